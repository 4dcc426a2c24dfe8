#pragma once
// TPersonEditForm ("PersonEditForm"): adds a person to a case file or edits one. Besides the
// row it keeps one head per case file, the case file's contact columns, the upload marks and
// the audit rows of changed choices, all stored by one save; it warns about possible
// duplicates (names and mobiles in other case files, another person's national code) without
// blocking. A failed save keeps the dialog with what was typed.

#include "casefiles/data/RequiredSwitches.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/kit/FieldForm.h"

#include <QDialog>
#include <QHash>
#include <QVariantMap>

class FieldChecks;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class TSolarDatePicker;

namespace casefiles {

class TPersonEditForm : public QDialog, private FieldForm::Controls
{
    Q_OBJECT
public:
    explicit TPersonEditForm(const PersonEditInput &input, QWidget *parent = nullptr);

    qint64 PersonEditFolderId = 0;
    qint64 PersonEditPersonCode = -1;

    QWidget *field(const QString &name) const { return m_fields.value(name); }
    QLabel *statusLabel() const { return m_status; }
    int errorCount() const;
    qint64 headAtOpening() const { return m_head; }
    void aSaveExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCombos();
    void showRow();
    void addChecks();
    void wireLiveBehaviour();
    int checkDate(const QString &name, int errors);
    void checkName();
    void checkNationalCode();
    void checkMobile();
    QVariantMap collect() const;
    QStringList changeLogs() const;

    RequiredSwitches m_switches;
    qint64 m_head = 0;
    QVariantMap m_row; // as stored; empty for a new person
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
    bool m_checkName = true;
    bool m_checkNatCode = true;
    bool m_checkMobile = true;
};

} // namespace casefiles
