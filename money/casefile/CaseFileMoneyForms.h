#pragma once
// The case-file window's money screens for one household: its financial history of a year, its
// yearly payment list with its print, and its membership card and cardex prints.

#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"

#include <QDialog>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class MemoryTableModel;
class QAbstractItemModel;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
namespace rpt {
class Report;
}

namespace money {

class TClientFinancailHistoryListForm : public QDialog
{
    Q_OBJECT
public:
    TClientFinancailHistoryListForm(const casefiles::FinancialHistoryInput &input, QWidget *parent = nullptr);

    QSpinBox *yearBox() const { return m_year; }
    QTabWidget *tabs() const { return m_tabs; }
    ListGrid *remittances() const { return m_remittances; }
    ListGrid *credits() const { return m_credits; }
    ListGrid *directPayments() const { return m_direct; }
    void loadLists();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 m_folderId;
    QSpinBox *m_year = nullptr;
    QTabWidget *m_tabs = nullptr;
    ListGrid *m_remittances = nullptr, *m_credits = nullptr, *m_direct = nullptr;
};

class TSickPaidForm : public QDialog
{
    Q_OBJECT
public:
    TSickPaidForm(const casefiles::SickPaidInput &input, QWidget *parent = nullptr);

    QSpinBox *yearBox() const { return m_year; }
    ListGrid *grid() const { return m_grid; }
    void loadList();
    // The print ready to preview; nullptr (after the error box) when the design cannot be read.
    std::unique_ptr<rpt::Report> printedReport() const;
    void aPrintExecute();
    void aDesignExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 m_folderId;
    QSpinBox *m_year = nullptr;
    ListGrid *m_grid = nullptr;
};

// A print shown as soon as the screen opens, with "چاپ کارت" straight to the printer and
// "ویرایش چاپ" for the design.
class CaseFilePrintForm : public QDialog
{
    Q_OBJECT
public:
    ~CaseFilePrintForm() override;
    rpt::Report *report() const { return m_report.get(); }
    // The pages shown (0 when the design could not be read).
    int pageCount() const;
    void aPrintExecute();
    virtual void aDesignExecute() = 0;

protected:
    CaseFilePrintForm(const QString &name, const QString &caption, QWidget *parent);
    // Shows the report's pages; called by the screens once the report is made.
    void showReport();

    std::unique_ptr<rpt::Report> m_report;

private:
    QVBoxLayout *m_pages = nullptr;
    int m_pageCount = 0;
};

class TCartForm : public CaseFilePrintForm
{
    Q_OBJECT
public:
    TCartForm(const casefiles::CartInput &input, QWidget *parent = nullptr);
    ~TCartForm() override;
    QAbstractItemModel *rows() const { return m_rows.get(); }
    void aDesignExecute() override;

private:
    std::unique_ptr<MemoryTableModel> m_folder;
    std::unique_ptr<QAbstractItemModel> m_rows;
};

class TCartexForm : public CaseFilePrintForm
{
    Q_OBJECT
public:
    TCartexForm(const casefiles::CartexInput &input, QWidget *parent = nullptr);
    ~TCartexForm() override;
    void aDesignExecute() override;
    // What the design is given: the case file's row (with PicAddress) and its persons.
    QAbstractItemModel *folderRows() const { return m_folderShown.get(); }
    MemoryTableModel *personRows() const { return m_persons.get(); }

private:
    std::unique_ptr<MemoryTableModel> m_folder, m_persons;
    std::unique_ptr<QAbstractItemModel> m_folderShown;
};

} // namespace money
