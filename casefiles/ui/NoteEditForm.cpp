#include "casefiles/ui/NoteEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/kit/PictureBox.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ArabicLetters.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

namespace {

const QString kRefused = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");
constexpr int kLong = 4000; // memos of long-text columns

using F = FieldControl;
using T = IMEditType;

} // namespace

const NoteKind &NoteKind::supporterHelp()
{
    static const NoteKind k{
        .formName = screens::SupporterEdit.name(),
        .caption = QStringLiteral("حاميان"),
        .title = QStringLiteral("جزئيات ياري حاميان"),
        .saveCaption = QStringLiteral("ذخیره"),
        .table = {QStringLiteral("KheiriehHelp"), QStringLiteral("KheiriehHelpId"),
                  QStringLiteral("ثبت اطلاعات حامي پرونده "), QStringLiteral(" ويرايش اطلاعات حاميان پرونده "),
                  QStringLiteral("FolderId")},
        .picTable = QStringLiteral("KheiriehHelpPics"),
        .fields = {{"نام حامي  :", "KheiriehId", F::Choice, 0, T::AllText, kAlways, &Note::kheiriehId},
                   {"تاريخ كمك :", "Date", F::Date, 0, T::Date, kNever, &Note::date},
                   {"مبلغ كمك :", "HelpPrice", F::Edit, 15, T::Price, kAlways, &Note::helpPrice},
                   {"نحوه كمك :", "HelpTypeId", F::Choice, 0, T::AllText, kAlways, &Note::helpTypeId},
                   {"بابت :", "Babat", F::Edit, 50, T::TextFarsi, kNever, &Note::babat},
                   {"جزئيات بيشتر :", "Cmnt", F::Memo, kLong, T::TextFarsi, kNever, &Note::cmnt}},
        .missingDate = QStringLiteral("تاریخ کمک مشخص نشده است."),
        .saveKey = TLib::kSaveKey,
        .noticeLasts = true,
        .supporter = true};
    return k;
}

const NoteKind &NoteKind::reminder()
{
    static const NoteKind k{
        .formName = screens::ReminderEdit.name(),
        .caption = QStringLiteral("جزئيات دستورات پرونده"),
        .title = QStringLiteral("جزئيات دستورات مدیریت"),
        .saveCaption = QStringLiteral("ذخيره"),
        .table = {QStringLiteral("Reminder"), QStringLiteral("ReminderId"), QStringLiteral("ثبت دستورات پرونده "),
                  QStringLiteral("ويرايش دستورات پرونده "), QStringLiteral("Person_Code")},
        .picTable = QStringLiteral("ReminderPics"),
        .fields = {{"دستور دهنده :", "Writer", F::Edit, 100, T::TextFarsi, kAlways, &Note::writer},
                   {"تاريخ ثبت :", "Date", F::Date, 0, T::Date, kNever, &Note::date},
                   {"انتخاب شخص :", "Person_Code", F::Choice, 0, T::AllText, kAlways, &Note::personCode},
                   {"متن دستور :", "ReminderText", F::Memo, 100, T::AllText, kNever, &Note::reminderText},
                   {"شرح :", "Cmnt", F::Memo, kLong, T::TextFarsi, kNever, &Note::cmnt}},
        .checksBeforeDate = true,
        .missingDate = QStringLiteral("تاریخ ثبت مشخص نشده است."),
        .saveKey = TLib::kSaveKey,
        .dateEnterTo = &Note::personCode};
    return k;
}

const NoteKind &NoteKind::comment()
{
    static const NoteKind k{
        .formName = screens::CommentEdit.name(),
        .caption = QStringLiteral("جزئيات توضيحات پرونده"),
        .title = QStringLiteral("جزئيات توضيحات پرونده"),
        .saveCaption = QStringLiteral("ذخيره"),
        .table = {QStringLiteral("Comment"), QStringLiteral("CommentId"), QStringLiteral("ثبت توضيحات در پرونده  "),
                  QStringLiteral("ويرايش توضيحات پرونده  "), QStringLiteral("Person_Code")},
        .picTable = QStringLiteral("CommentPics"),
        .fields = {{"توضيح دهنده :", "Writer", F::Edit, 100, T::TextFarsi, kAlways, &Note::writer},
                   {"تاريخ ثبت :", "Date", F::Date, 0, T::Date, kNever, &Note::date},
                   {"شخص :", "Person_Code", F::Choice, 0, T::AllText, kAlways, &Note::personCode},
                   {"توضیحات :", "CommentText", F::Edit, 150, T::TextFarsi, kAlways, &Note::commentText},
                   {"شرح :", "Cmnt", F::Memo, kLong, T::TextFarsi, kNever, &Note::cmnt}},
        .missingDate = QStringLiteral("تاریخ ثبت مشخص نشده است.")};
    return k;
}

TNoteEditForm::TNoteEditForm(const NoteKind &kind, qint64 rowId, qint64 folderId, int mode, QWidget *parent)
    : RecordEditor({.formName = kind.formName,
                    .caption = kind.caption,
                    .primaryText = kind.table.table,
                    .failure = FailureShown::MessageBox,
                    .title = kind.title,
                    .saveCaption = kind.saveCaption},
                   kind.fields, parent),
      m_kind(kind), m_rowId(rowId), m_folderId(folderId), m_readOnly(rowId != -1 && mode != 1)
{
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    saveAction()->setShortcut(kind.saveKey);

    // The fields on the first tab, the picture on the second.
    auto *tabs = new QTabWidget(this);
    body()->removeWidget(fieldsPage());
    tabs->addTab(fieldsPage(), QStringLiteral("اطلاعـات"));
    auto *picPage = new QWidget(tabs);
    m_image = new PictureBox(picPage);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setMinimumSize(320, 240);
    m_picStatus = new QLabel(picPage);
    m_picStatus->setObjectName(QStringLiteral("lblPicStatus"));
    tabs->addTab(picPage, QStringLiteral("تصـویر مدرك"));
    body()->addWidget(tabs, 1);

    QAction *select = TLib::addScreenAction(this, QStringLiteral("aSelectPic"), QStringLiteral("انتخاب تصوير"), {},
                                            [this] { aSelectPicExecute(); });
    QAction *remove = TLib::addScreenAction(this, QStringLiteral("aDeletePic"), QStringLiteral("حذف تصوير"), {},
                                            [this] { aDeletePicExecute(); });
    QAction *zoom = TLib::addScreenAction(this, QStringLiteral("aZoom"), QStringLiteral("بزرگنمايي تصوير"), {},
                                          [this] { aZoomExecute(); });
    auto *picButtons = new QHBoxLayout;
    for (QAction *a : {zoom, remove, select})
        picButtons->addWidget(TLib::actionButton(a, picPage));
    picButtons->addWidget(m_picStatus, 1);
    auto *picLayout = new QVBoxLayout(picPage);
    picLayout->addWidget(m_image, 1);
    picLayout->addLayout(picButtons);

    checks()->setRefusal(kRefused, false);

    if (kind.supporter) {
        TClient::CreateKheiriehCombo(combo(&Note::kheiriehId));
        TClient::CreateHelpTypeCombo(combo(&Note::helpTypeId));
        combo(&Note::kheiriehId)->setCurrentIndex(-1);
        combo(&Note::helpTypeId)->setCurrentIndex(-1);
    } else {
        TPrjLib::CreateFolderActiveMemembersCombo(combo(&Note::personCode), folderId);
    }

    TSolarDatePicker *dateField = date(&Note::date);
    TLib::todayOnInsert(dateField);
    if (kind.dateEnterTo)
        dateField->installEventFilter(this);
    if (m_rowId != -1)
        showRecord(NoteData::readNote(SQLConn(), kind.table, m_rowId).value_or(Note{}));
    if (m_readOnly) {
        checks()->setEditing(false);
        dateField->setEnabled(false);
        for (QAction *a : {saveAction(), select, remove}) {
            TLib::setActionAvailable(a, false);
            a->setVisible(false);
        }
    } else if (kind.supporter) {
        combo(&Note::kheiriehId)->setFocus();
    }
    TLib::LoadPic(kind.picTable, QStringLiteral("Pic"), kind.table.keyColumn, m_rowId, m_image, false);
    TLib::installKafoYe(this);
}

QAction *TNoteEditForm::findAction(const QString &name) const
{
    return findChild<QAction *>(name);
}

bool TNoteEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == date(&Note::date)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            combo(m_kind.dateEnterTo)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

bool TNoteEditForm::readyToSave()
{
    if (m_readOnly)
        return false;
    // The instruction's own fields are checked before its date is asked for.
    if (m_kind.checksBeforeDate)
        checks()->passes(status());
    if (date(&Note::date)->text().trimmed().isEmpty()) {
        TLib::Message(m_kind.missingDate, IMsgType::Information, IMsgButton::Ok);
        return false;
    }
    return true;
}

SaveOutcome TNoteEditForm::store(const Note &shownNote)
{
    Note note = shownNote;
    if (m_kind.supporter) {
        if (m_rowId == -1)
            note.folderId = m_folderId;
        // the help's own year, not the year it was typed in
        note.year = note.date.left(4).toInt();
    }
    return NoteData::saveNote(SQLConn(), m_kind.table, m_rowId, note, this, saveAction()->objectName());
}

void TNoteEditForm::saved(const SaveOutcome &outcome)
{
    // the editor stays on the stored row
    m_rowId = outcome.key;
    TLib::showStatus(status(), TLib::Status::Saved, QStringLiteral("اطلاعات ذخیره شد"));
}

bool TNoteEditForm::needsRow()
{
    if (m_rowId != -1)
        return false;
    TLib::Message(QStringLiteral("ابتدا بايد اطلاعات ذخيره شود"), IMsgType::Information, IMsgButton::Ok);
    return true;
}

void TNoteEditForm::aSelectPicExecute()
{
    if (m_readOnly || needsRow())
        return;
    const QImage picture = CaseFilePics::chooseJpeg(this);
    if (picture.isNull())
        return;
    QString why;
    if (!TLib::SavePic(picture, m_kind.picTable, QStringLiteral("Pic"), m_kind.table.keyColumn, m_rowId, false, &why)) {
        TLib::Message(why, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    TLib::LoadPic(m_kind.picTable, QStringLiteral("Pic"), m_kind.table.keyColumn, m_rowId, m_image, false);
    TLib::showStatus(m_picStatus, m_kind.noticeLasts ? TLib::Status::Lasting : TLib::Status::Done,
                     QStringLiteral("تصوير ذخيره شد"));
}

void TNoteEditForm::aDeletePicExecute()
{
    if (m_readOnly || needsRow())
        return;
    QString why;
    if (!TLib::SavePic(QImage(), m_kind.picTable, QStringLiteral("Pic"), m_kind.table.keyColumn, m_rowId, false,
                       &why)) {
        TLib::Message(why, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    m_image->clear();
    TLib::showStatus(m_picStatus, TLib::Status::Done, QStringLiteral("تصوير حذف شد"));
}

void TNoteEditForm::aZoomExecute()
{
    if (needsRow())
        return;
    TMaximizeForm viewer(MaximizeInput{m_kind.picTable, QStringLiteral("Pic"), {{m_kind.table.keyColumn, m_rowId}}},
                         this);
    TLib::ShowDialog(&viewer);
}

TSupporterEditForm::TSupporterEditForm(const SupporterEditInput &in, QWidget *parent)
    : TNoteEditForm(NoteKind::supporterHelp(), in.SupporterEditHelpId, in.SupporterEditFolderId, in.SupporterEditMode,
                    parent)
{
}

TReminderEditForm::TReminderEditForm(const ReminderEditInput &in, QWidget *parent)
    : TNoteEditForm(NoteKind::reminder(), in.ReminderEditId, in.ReminderEditFolderId, in.ReminderEditMode, parent)
{
}

TCommentEditForm::TCommentEditForm(const CommentEditInput &in, QWidget *parent)
    : TNoteEditForm(NoteKind::comment(), in.CommentEditId, in.CommentEditFolderId, in.CommentEditMode, parent)
{
}

} // namespace casefiles
