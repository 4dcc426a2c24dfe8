#pragma once
// TPersonEditForm ("PersonEditForm"): adds a person to a case file or edits one. Besides the
// row it keeps one head per case file, the case file's contact columns, the upload marks and
// the audit rows of changed choices, all stored by one save; it warns about possible
// duplicates (names and mobiles in other case files, another person's national code) without
// blocking. A failed save keeps the dialog with what was typed.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PersonData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

class TPersonEditForm : public RecordEditor<PersonRow>
{
public:
    explicit TPersonEditForm(const PersonEditInput &input, QWidget *parent = nullptr);

    qint64 PersonEditFolderId = 0;
    qint64 PersonEditPersonCode = -1;

    QLabel *statusLabel() const { return status(); }
    int errorCount() const;
    qint64 headAtOpening() const { return m_head; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    SaveOutcome store(const PersonRow &row) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void fillCombos();
    void addChecks();
    void wireLiveBehaviour();
    // The look-ups of look-alikes: true once they have spoken.
    bool checkName();
    bool checkNationalCode();
    bool checkMobile();
    QStringList changeLogs(const PersonRow &row) const;

    qint64 m_head = 0;
    PersonRow m_stored; // flags as stored, for the audit rows of changed choices
};

} // namespace casefiles
