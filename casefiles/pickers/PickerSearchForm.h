#pragma once
// The person and case-file picker (TFolderSelectForm, "FolderSelectForm") and the case-file
// picker (TMadadjooSearchForm, "MadadjooSearchForm"): modal dialogs with a search edit and its
// type box searching on every change, a grid (title-click sorting, search panel), "انتخاب"
// (the default button, Enter) handing the row's case file back and "بازگشت" (Esc). Down in the
// search edit moves to the grid.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "platform/grid/GridTypes.h"

#include <QDialog>

#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QHBoxLayout;
class QLineEdit;

namespace casefiles {

// The pickers' buttons: "انتخاب" running `select` (the default button when asked) and
// "بازگشت" (Esc) closing the dialog.
QHBoxLayout *pickerButtons(QDialog *dialog, const std::function<void()> &select, bool selectIsDefault);

class TPickerSearchForm : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *searchEdit() const { return m_search; }
    QComboBox *searchTypeCombo() const { return m_type; }
    ListGrid *grid() const { return m_grid; }
    void aSelectExecute();
    // The case file chosen by "انتخاب"; 0 while none.
    qint64 chosenFolderId() const { return m_chosen; }

protected:
    TPickerSearchForm(const QString &formName, const QString &title, const QList<GridColumn> &columns,
                      const QStringList &searchTypes, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    int searchType() const;
    // Shows the query's rows; a failing query is reported and the grid kept.
    void run(const ListQuery &query);
    virtual void search() = 0;

private:
    QLineEdit *m_search = nullptr;
    QComboBox *m_type = nullptr;
    ListGrid *m_grid = nullptr;
    qint64 m_chosen = 0;
};

class TFolderSelectForm : public TPickerSearchForm, public FormResult<FolderSelectResult>
{
    Q_OBJECT
public:
    explicit TFolderSelectForm(const FolderSelectInput &input = {}, QWidget *parent = nullptr);
    std::optional<FolderSelectResult> formResult() const override;

protected:
    void search() override;
};

class TMadadjooSearchForm : public TPickerSearchForm, public FormResult<MadadjooSearchResult>
{
    Q_OBJECT
public:
    explicit TMadadjooSearchForm(const MadadjooSearchInput &input = {}, QWidget *parent = nullptr);
    std::optional<MadadjooSearchResult> formResult() const override;

protected:
    void search() override;
};

} // namespace casefiles
