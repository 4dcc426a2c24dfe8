#pragma once
// The state dialogs of a case file: TChangeFolderStateForm (activate or deactivate),
// TAutoInactiveFolderForm (schedule or cancel the automatic deactivation) and TDeleteFolderForm.
// Each shows the stored state, checks its required boxes, and saves in one transaction with
// its audit row; "بازگشت" closes without saving (also a changed description).

#include "casefiles/data/FolderStateData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

class QCheckBox;

namespace casefiles {

// What the three dialogs edit; each shows the members it has a field for.
struct FolderStateChange
{
    std::optional<qint64> active;   // 1 active, 0 inactive
    std::optional<qint64> reasonId; // the deactivation's or the delete's reason
    QString date;                   // the automatic deactivation's, solar
    QString description;
};

class TFolderStateDialog : public RecordEditor<FolderStateChange>
{
    Q_OBJECT
public:
    QPlainTextEdit *description() const { return memo(&FolderStateChange::description); }
    QComboBox *reasonBox() const { return combo(&FolderStateChange::reasonId); }
    qint64 folderId() const { return m_folderId; }

protected:
    TFolderStateDialog(const QString &formName, const QString &title, qint64 folderId,
                       const QList<EditorField<FolderStateChange>> &fields, QWidget *parent);
    // Fills the reason box from the Types list `partName`, then shows `change`.
    void showChange(const QString &partName, FolderStateChange change);
    // Makes the reason box required only while it is enabled.
    void reasonRequiredWhileEnabled();
    FolderStateData::Saver saver() const;

    qint64 m_folderId = 0;
    FolderStateData::Row m_row;
};

class TChangeFolderStateForm : public TFolderStateDialog
{
    Q_OBJECT
public:
    TChangeFolderStateForm(const ChangeFolderStateInput &input, QWidget *parent = nullptr);
    QComboBox *stateBox() const { return combo(&FolderStateChange::active); }

protected:
    SaveOutcome store(const FolderStateChange &change) override;
};

class TAutoInactiveFolderForm : public TFolderStateDialog
{
    Q_OBJECT
public:
    TAutoInactiveFolderForm(const AutoInactiveFolderInput &input, QWidget *parent = nullptr);
    QCheckBox *scheduleBox() const { return m_schedule; }
    TSolarDatePicker *datePicker() const { return date(&FolderStateChange::date); }

protected:
    bool readyToSave() override;
    SaveOutcome store(const FolderStateChange &change) override;

private:
    void followSchedule();
    QCheckBox *m_schedule = nullptr;
};

class TDeleteFolderForm : public TFolderStateDialog
{
    Q_OBJECT
public:
    TDeleteFolderForm(const DeleteFolderInput &input, QWidget *parent = nullptr);

protected:
    bool readyToSave() override;
    SaveOutcome store(const FolderStateChange &change) override;
};

} // namespace casefiles
