#pragma once
// The note editors of a case file: one class and a description per kind (TSupporterEditForm,
// TReminderEditForm, TCommentEditForm). Each keeps one row and one attached picture; after the
// first save the same row is edited further.

#include "casefiles/data/NoteData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/kit/FolderNewFields.h"

#include <QDialog>
#include <QHash>
#include <QKeySequence>

class FieldChecks;
class QAction;
class QLabel;
class QPushButton;

namespace casefiles {

class PictureBox;

struct NoteKind
{
    QString formName;
    QString caption;
    QString title;
    QString saveCaption;
    NoteTable table;
    QString picTable; // the picture's store name
    QList<FolderNewFields::Field> fields;
    QStringList early; // checked before the date test
    QStringList late;  // after it
    QString missingDate;
    QKeySequence saveKey;
    int noticeMs = 1500; // how long the picture notice stays; 0: blinking until the next one
    bool supporter = false;
    QString dateEnterTo{}; // the field Enter in the date moves to

    static const NoteKind &supporterHelp();
    static const NoteKind &reminder();
    static const NoteKind &comment();
};

class TNoteEditForm : public QDialog
{
public:
    TNoteEditForm(const NoteKind &kind, qint64 rowId, qint64 folderId, int mode, QWidget *parent);

    void aSaveExecute();
    void aSelectPicExecute();
    void aDeletePicExecute();
    void aZoomExecute();

    qint64 rowId() const { return m_rowId; }
    bool isReadOnly() const { return m_readOnly; }
    QWidget *field(const QString &name) const { return m_controls.value(name); }
    QLabel *lblStatus() const { return m_status; }
    PictureBox *Image1() const { return m_image; }
    QAction *findAction(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadRow();
    bool needsRow();

    const NoteKind &m_kind;
    qint64 m_rowId;
    qint64 m_folderId;
    bool m_readOnly;
    QHash<QString, QWidget *> m_controls;
    FieldChecks *m_early = nullptr;
    FieldChecks *m_late = nullptr;
    PictureBox *m_image = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_picStatus = nullptr;
};

class TSupporterEditForm : public TNoteEditForm
{
public:
    TSupporterEditForm(const SupporterEditInput &in, QWidget *parent = nullptr);
};

class TReminderEditForm : public TNoteEditForm
{
public:
    TReminderEditForm(const ReminderEditInput &in, QWidget *parent = nullptr);
};

class TCommentEditForm : public TNoteEditForm
{
public:
    TCommentEditForm(const CommentEditInput &in, QWidget *parent = nullptr);
};

} // namespace casefiles
