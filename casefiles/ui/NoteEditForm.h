#pragma once
// The note editors of a case file: one class and a description per kind (TSupporterEditForm,
// TReminderEditForm, TCommentEditForm). Each keeps one row and one attached picture; after the
// first save the same row is edited further.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/NoteData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

#include <QKeySequence>

class QAction;
class QLabel;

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
    QList<EditorField<Note>> fields;
    bool checksBeforeDate = false; // the fields are checked before the date is asked for
    QString missingDate;
    QKeySequence saveKey;
    bool noticeLasts = false; // the picture notice blinks until the next one, instead of a moment
    bool supporter = false;
    std::optional<qint64> Note::*dateEnterTo = nullptr; // the choice Enter in the date moves to

    static const NoteKind &supporterHelp();
    static const NoteKind &reminder();
    static const NoteKind &comment();
};

class TNoteEditForm : public RecordEditor<Note>
{
public:
    TNoteEditForm(const NoteKind &kind, qint64 rowId, qint64 folderId, int mode, QWidget *parent);

    void aSelectPicExecute();
    void aDeletePicExecute();
    void aZoomExecute();

    qint64 rowId() const { return m_rowId; }
    bool isReadOnly() const { return m_readOnly; }
    PictureBox *Image1() const { return m_image; }
    QAction *findAction(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool readyToSave() override;
    SaveOutcome store(const Note &note) override;
    void saved(const SaveOutcome &outcome) override;

private:
    bool needsRow();

    const NoteKind &m_kind;
    qint64 m_rowId;
    qint64 m_folderId;
    bool m_readOnly;
    PictureBox *m_image = nullptr;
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
