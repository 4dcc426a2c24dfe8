#pragma once
// The state dialogs of a case file: TChangeFolderStateForm (activate or deactivate),
// TAutoInactiveFolderForm (schedule or cancel the automatic deactivation) and TDeleteFolderForm.
// Each shows the stored state, checks its required boxes, and saves in one transaction with
// its audit row; "بازگشت" closes without saving (also a changed description).

#include "casefiles/data/FolderStateData.h"
#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>
#include <functional>

class FieldChecks;
class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class TSolarDatePicker;

namespace casefiles {

class TFolderStateDialog : public QDialog
{
    Q_OBJECT
public:
    QLabel *statusLabel() const { return m_status; }
    QPlainTextEdit *description() const { return m_description; }
    virtual void aSaveExecute() = 0;

protected:
    TFolderStateDialog(const QString &formName, const QString &title, qint64 folderId, QWidget *parent);
    // Adds a reason box of the Types list `partName` showing `stored`.
    QComboBox *addReasonBox(const QString &caption, const QString &partName, const QVariant &stored);
    FolderStateData::Saver saver() const;
    bool checksPass();
    // Runs the save; a failure is recorded and shown in red, and the dialog stays open.
    bool store(const std::function<void()> &write);

    qint64 m_folderId = 0;
    FolderStateData::Row m_row;
    QFormLayout *m_fields = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
};

class TChangeFolderStateForm : public TFolderStateDialog
{
    Q_OBJECT
public:
    TChangeFolderStateForm(const ChangeFolderStateInput &input, QWidget *parent = nullptr);
    qint64 ChangeFolderStateFolderId = 0;
    QComboBox *stateBox() const { return m_state; }
    QComboBox *reasonBox() const { return m_reason; }
    void aSaveExecute() override;

private:
    QComboBox *m_state = nullptr;
    QComboBox *m_reason = nullptr;
};

class TAutoInactiveFolderForm : public TFolderStateDialog
{
    Q_OBJECT
public:
    TAutoInactiveFolderForm(const AutoInactiveFolderInput &input, QWidget *parent = nullptr);
    qint64 AutoInactiveFolderId = 0;
    QCheckBox *scheduleBox() const { return m_schedule; }
    TSolarDatePicker *datePicker() const { return m_date; }
    QComboBox *reasonBox() const { return m_reason; }
    void aSaveExecute() override;

private:
    void followSchedule();
    QCheckBox *m_schedule = nullptr;
    TSolarDatePicker *m_date = nullptr;
    QComboBox *m_reason = nullptr;
};

class TDeleteFolderForm : public TFolderStateDialog
{
    Q_OBJECT
public:
    TDeleteFolderForm(const DeleteFolderInput &input, QWidget *parent = nullptr);
    qint64 DeleteFolderFolderId = 0;
    QComboBox *reasonBox() const { return m_reason; }
    void aSaveExecute() override;

private:
    QComboBox *m_reason = nullptr;
};

} // namespace casefiles
