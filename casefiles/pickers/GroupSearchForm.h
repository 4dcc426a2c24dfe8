#pragma once
// The group picker (TGroupSearchForm, "GroupSearchForm", "جستجوی گروه ها"): every case-file group
// with its number, name and path ("ریشه گروه"), a search panel, "انتخاب" handing the row's
// group back and "بازگشت" (Esc).

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/FormRegistry.h"

#include <QDialog>

class DBGrid;

namespace casefiles {

class TGroupSearchForm : public QDialog, public FormResult<GroupSearchResult>
{
    Q_OBJECT
public:
    explicit TGroupSearchForm(const GroupSearchInput &input = {}, QWidget *parent = nullptr);
    std::optional<GroupSearchResult> formResult() const override;
    DBGrid *grid() const { return m_grid; }
    void aSelectExecute();

private:
    DBGrid *m_grid = nullptr;
    qint64 m_chosen = 0;
};

} // namespace casefiles
