#pragma once
// The beneficiary search (TPersonSearchForm, "PersonSearchForm") and the case-file search
// (TFolderSearchForm, "FolderSearchForm"), hosted in the main tab: filter edits, the province,
// city and area boxes (a province refills the cities, a city the areas), "جستجو" (Ctrl+F),
// "مشاهده پرونده" (Ctrl+Enter, F1) opening the case-file window on the row's case file. The
// grid stays empty until the first search; a failed search is shown in a warning box.

#include "casefiles/data/FolderListData.h"
#include "casefiles/data/FoundationNamespaces.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QHBoxLayout;
class QLineEdit;
struct GridColumn;

namespace casefiles {

class TCaseFileSearchForm : public QWidget
{
    Q_OBJECT
public:
    void search();
    void aShowFolderExecute();
    ListGrid *grid() const { return m_grid; }
    QComboBox *provinceCombo() const { return m_province; }
    QComboBox *cityCombo() const { return m_city; }
    QComboBox *areaCombo() const { return m_area; }

protected:
    TCaseFileSearchForm(const QString &formName, const QString &title, const QList<GridColumn> &columns,
                        const QString &keyField, QWidget *parent);
    // Adds a captioned filter edit to the bar (digits only when asked).
    QLineEdit *addEdit(const QString &name, const QString &caption, bool digitsOnly);
    PlaceFilter place() const;
    virtual ListQuery query() const = 0;

private:
    void finishLayout();

    QHBoxLayout *m_filters = nullptr;
    QComboBox *m_province = nullptr;
    QComboBox *m_city = nullptr;
    QComboBox *m_area = nullptr;
    ListGrid *m_grid = nullptr;
    bool m_laidOut = false;
};

class TPersonSearchForm : public TCaseFileSearchForm
{
    Q_OBJECT
public:
    explicit TPersonSearchForm(QWidget *parent = nullptr);
    PersonSearchFilter filter() const;

protected:
    ListQuery query() const override;

private:
    QLineEdit *m_no = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_nat = nullptr;
};

class TFolderSearchForm : public TCaseFileSearchForm
{
    Q_OBJECT
public:
    explicit TFolderSearchForm(QWidget *parent = nullptr);
    FolderSearchFilter filter() const;

protected:
    ListQuery query() const override;

private:
    QLineEdit *m_no = nullptr;
    QLineEdit *m_erjaee = nullptr;
    QLineEdit *m_name = nullptr;
};

} // namespace casefiles
