#pragma once
// TFolderNewForm ("FolderNewForm"): registers a household in one dialog: the case file's main
// data and its first person, stored together by one save. While typing, duplicate checks warn
// about the case-file number, the national code, and open the list of similar case files for
// the name, the mobile and the home telephone; none of them blocks the save. After a save,
// NewFolderId holds the new case file's number (the form's result); it stays 0 when nothing
// was saved.

#include "casefiles/data/RequiredSwitches.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/kit/FieldForm.h"
#include "foundation/ui/forms/FormRegistry.h"

#include <QDialog>
#include <QHash>

class FieldChecks;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TSolarDatePicker;

namespace casefiles {

struct NewCaseFile;

class TFolderNewForm : public QDialog, private FieldForm::Controls, public FormResult<FolderNewResult>
{
    Q_OBJECT
public:
    explicit TFolderNewForm(const FolderNewInput &input = {}, QWidget *parent = nullptr);

    qint64 NewFolderId = 0;
    std::optional<FolderNewResult> formResult() const override;

    // The control of a field by object name ("edtNatCode", "cmbBank", ...); nullptr if none.
    QWidget *field(const QString &name) const { return m_fields.value(name); }
    int errorCount() const;
    QLabel *statusLabel() const { return m_status; }
    QAction *saveAction() const { return m_aSave; }

    void aSaveExecute();

    static const QString MsgFieldsWrong;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void fillCombos();
    void addChecks();
    void wireLiveBehaviour();
    bool required(const char *require) const;
    int checkDate(const QString &name, int errors);
    bool checkFolderNumber();
    void checkNationalCode();
    void checkName();
    void checkMobile();
    void checkHomeTel();
    qint64 typedFolderId() const;
    NewCaseFile collect() const;

    RequiredSwitches m_switches;
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
    // Re-check switches: on at opening, off after their warning, on again by an edit.
    bool m_checkName = true;
    bool m_checkHomeTel = true;
    bool m_checkMobile = true;
    bool m_checkNatCode = true;
};

} // namespace casefiles
