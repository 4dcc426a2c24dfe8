#pragma once
// TFolderEditForm ("FolderEditForm"): the main data of an existing case file, its rent deposit,
// the date of its last update and its contact person. The case-file number is shown, not
// edited: persons and side records hang on it. One save stores the row, its audit rows and
// the upload mark together; a failure keeps what was typed on screen.

#include "casefiles/data/FolderEditData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

class TFolderEditForm : public RecordEditor<FolderEditRow>
{
public:
    explicit TFolderEditForm(const FolderEditInput &input, QWidget *parent = nullptr);

    qint64 FolderEditFolderId = 0;

    QLabel *statusLabel() const { return status(); }
    int errorCount() const;

protected:
    SaveOutcome store(const FolderEditRow &row) override;

private:
    void fillCombos();
    void addChecks();
    void contactChosen();
    bool checkHomeTel(); // true once it has spoken

    QString m_contactName;
    QString m_contactFamily;
};

} // namespace casefiles
