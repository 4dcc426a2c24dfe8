#pragma once
// TFolderEditForm ("FolderEditForm"): the main data of an existing case file, its rent deposit,
// the date of its last update and its contact person. The case-file number is shown, not
// edited: persons and side records hang on it. One save stores the row, its audit rows and
// the upload mark together; a failure keeps what was typed on screen.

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
class QPlainTextEdit;
class TSolarDatePicker;

namespace casefiles {

class TFolderEditForm : public QDialog, private FieldForm::Controls
{
    Q_OBJECT
public:
    explicit TFolderEditForm(const FolderEditInput &input, QWidget *parent = nullptr);

    qint64 FolderEditFolderId = 0;

    QWidget *field(const QString &name) const { return m_fields.value(name); }
    QLabel *statusLabel() const { return m_status; }
    int errorCount() const;
    void aSaveExecute();

private:
    void fillCombos();
    void addChecks();
    void wireLiveBehaviour();
    void showRow();
    void selectAddress();
    void contactChosen();
    void checkHomeTel();
    QVariantMap collect() const;

    RequiredSwitches m_switches;
    QVariantMap m_row; // as stored
    QString m_contactName;
    QString m_contactFamily;
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
    bool m_checkHomeTel = true;
};

} // namespace casefiles
