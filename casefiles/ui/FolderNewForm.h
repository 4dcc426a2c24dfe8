#pragma once
// TFolderNewForm ("FolderNewForm"): registers a household in one dialog: the case file's main
// data and its first person, stored together by one save. While typing, duplicate checks warn
// about the case-file number, the national code, and open the list of similar case files for
// the name, the mobile and the home telephone; none of them blocks the save. After a save,
// NewFolderId holds the new case file's number (the form's result); it stays 0 when nothing
// was saved.

#include "casefiles/data/FolderData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

class TFolderNewForm : public RecordEditor<FolderNewRow>, public FormResult<FolderNewResult>
{
    Q_OBJECT
public:
    explicit TFolderNewForm(const FolderNewInput &input = {}, QWidget *parent = nullptr);

    qint64 NewFolderId = 0;
    std::optional<FolderNewResult> formResult() const override;

    int errorCount() const;
    QLabel *statusLabel() const { return status(); }

    static const QString MsgFieldsWrong;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    SaveOutcome store(const FolderNewRow &row) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void fillCombos();
    void addChecks();
    void wireLiveBehaviour();
    bool checkFolderNumber();
    // The look-ups of look-alikes: true once they have spoken.
    bool checkNationalCode();
    bool checkName();
    bool checkMobile();
    bool checkHomeTel();
    qint64 typedFolderId() const;
};

} // namespace casefiles
