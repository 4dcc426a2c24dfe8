#pragma once
// Other supporting charities: their list with its print, the supporter editor, and the report of
// the help they gave to the case files.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/SupporterData.h"
#include "money/forms/MoneyScreenIds.h"

#include <QDialog>
#include <QWidget>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class QCheckBox;
namespace rpt {
class Report;
}

namespace money {

// The other charities supporting households; not TJahiziehKheiriehForm, the list of dowry funds.
class TKheiriehForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKheiriehForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();
    void aPrintExecute();
    // The list's print ready to preview or export.
    std::unique_ptr<rpt::Report> printedList() const;

private:
    ListGrid *m_grid = nullptr;
};

class TKheiriehEditForm : public RecordEditor<KheiriehRow>
{
    Q_OBJECT
public:
    TKheiriehEditForm(const KheiriehEditInput &input, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return edit(&KheiriehRow::Text); }
    QLineEdit *tellEdit() const { return edit(&KheiriehRow::Tell); }
    QLineEdit *addrEdit() const { return edit(&KheiriehRow::Addr); }

protected:
    SaveOutcome store(const KheiriehRow &row) override;
};

class TKheiriehHelpReportForm : public QWidget
{
    Q_OBJECT
public:
    explicit TKheiriehHelpReportForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    HelpFilter filter() const;
    void aLoadExecute();
    void aPrintExecute();
    void aDesignExecute();
    // The report ready to preview; nullptr (after the error box) when the design cannot be read.
    std::unique_ptr<rpt::Report> printedReport() const;

    // The filters' check boxes and fields, for the keyboard and tests.
    QCheckBox *kheiriehCheck = nullptr, *dateCheck = nullptr, *amountCheck = nullptr, *folderTypeCheck = nullptr,
              *helpTypeCheck = nullptr, *folderCheck = nullptr, *babatCheck = nullptr;
    QComboBox *kheiriehCombo = nullptr, *dateCompare = nullptr, *amountCompare = nullptr, *folderTypeCombo = nullptr,
              *helpTypeCombo = nullptr;
    TSolarDatePicker *dateFrom = nullptr, *dateTo = nullptr;
    QLineEdit *amountFrom = nullptr, *amountTo = nullptr, *folderEdit = nullptr, *babatEdit = nullptr,
              *titleEdit = nullptr;

private:
    void applyStates();

    ListGrid *m_grid = nullptr;
    bool m_applying = false;
};

} // namespace money
