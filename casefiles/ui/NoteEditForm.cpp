#include "casefiles/ui/NoteEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/TClient.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/kit/RowFields.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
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

using FolderNewFields::Control;
using FolderNewFields::Field;

namespace {

const QString kRefused = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");
constexpr int kLong = 4000; // memos of long-text columns

} // namespace

const NoteKind &NoteKind::supporterHelp()
{
    static const NoteKind k{screens::SupporterEdit.name(),
                            QStringLiteral("حاميان"),
                            QStringLiteral("جزئيات ياري حاميان"),
                            QStringLiteral("ذخیره"),
                            {QStringLiteral("KheiriehHelp"), QStringLiteral("KheiriehHelpId"),
                             QStringLiteral("ثبت اطلاعات حامي پرونده "),
                             QStringLiteral(" ويرايش اطلاعات حاميان پرونده "), QStringLiteral("FolderId")},
                            QStringLiteral("KheiriehHelpPics"),
                            {{"نام حامي  :", "KheiriehId", Control::Combo, IMEditType::AllText, "always"},
                             {"تاريخ كمك :", "Date", Control::Date, IMEditType::Date, ""},
                             {"مبلغ كمك :", "HelpPrice", Control::Edit, IMEditType::Price, "always", 15},
                             {"نحوه كمك :", "HelpTypeId", Control::Combo, IMEditType::AllText, "always"},
                             {"بابت :", "Babat", Control::Edit, IMEditType::TextFarsi, "", 50},
                             {"جزئيات بيشتر :", "Cmnt", Control::Memo, IMEditType::TextFarsi, "", kLong}},
                            {},
                            {QStringLiteral("KheiriehId"), QStringLiteral("HelpPrice"), QStringLiteral("Babat"),
                             QStringLiteral("HelpTypeId"), QStringLiteral("Cmnt")},
                            QStringLiteral("تاریخ کمک مشخص نشده است."),
                            TLib::kSaveKey,
                            0,
                            true};
    return k;
}

const NoteKind &NoteKind::reminder()
{
    static const NoteKind k{screens::ReminderEdit.name(),
                            QStringLiteral("جزئيات دستورات پرونده"),
                            QStringLiteral("جزئيات دستورات مدیریت"),
                            QStringLiteral("ذخيره"),
                            {QStringLiteral("Reminder"), QStringLiteral("ReminderId"),
                             QStringLiteral("ثبت دستورات پرونده "), QStringLiteral("ويرايش دستورات پرونده "),
                             QStringLiteral("Person_Code")},
                            QStringLiteral("ReminderPics"),
                            {{"دستور دهنده :", "Writer", Control::Edit, IMEditType::TextFarsi, "always", 100},
                             {"تاريخ ثبت :", "Date", Control::Date, IMEditType::Date, ""},
                             {"انتخاب شخص :", "Person_Code", Control::Combo, IMEditType::AllText, "always"},
                             {"متن دستور :", "ReminderText", Control::Memo, IMEditType::AllText, "", 100},
                             {"شرح :", "Cmnt", Control::Memo, IMEditType::TextFarsi, "", kLong}},
                            {QStringLiteral("Cmnt"), QStringLiteral("ReminderText"), QStringLiteral("Writer")},
                            {QStringLiteral("Person_Code")},
                            QStringLiteral("تاریخ ثبت مشخص نشده است."),
                            TLib::kSaveKey,
                            1500,
                            false,
                            QStringLiteral("Person_Code")};
    return k;
}

const NoteKind &NoteKind::comment()
{
    static const NoteKind k{screens::CommentEdit.name(),
                            QStringLiteral("جزئيات توضيحات پرونده"),
                            QStringLiteral("جزئيات توضيحات پرونده"),
                            QStringLiteral("ذخيره"),
                            {QStringLiteral("Comment"), QStringLiteral("CommentId"),
                             QStringLiteral("ثبت توضيحات در پرونده  "), QStringLiteral("ويرايش توضيحات پرونده  "),
                             QStringLiteral("Person_Code")},
                            QStringLiteral("CommentPics"),
                            {{"توضيح دهنده :", "Writer", Control::Edit, IMEditType::TextFarsi, "always", 100},
                             {"تاريخ ثبت :", "Date", Control::Date, IMEditType::Date, ""},
                             {"شخص :", "Person_Code", Control::Combo, IMEditType::AllText, "always"},
                             {"توضیحات :", "CommentText", Control::Edit, IMEditType::TextFarsi, "always", 150},
                             {"شرح :", "Cmnt", Control::Memo, IMEditType::TextFarsi, "", kLong}},
                            {},
                            {QStringLiteral("Cmnt"), QStringLiteral("CommentText"), QStringLiteral("Writer"),
                             QStringLiteral("Person_Code")},
                            QStringLiteral("تاریخ ثبت مشخص نشده است."),
                            {}};
    return k;
}

TNoteEditForm::TNoteEditForm(const NoteKind &kind, qint64 rowId, qint64 folderId, int mode, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_rowId(rowId), m_folderId(folderId), m_readOnly(rowId != -1 && mode != 1)
{
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    FieldForm::buildGrid(page, kind.fields, m_controls, 1);
    tabs->addTab(page, QStringLiteral("اطلاعـات"));
    auto *picPage = new QWidget(tabs);
    m_image = new PictureBox(picPage);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setMinimumSize(320, 240);
    m_picStatus = new QLabel(picPage);
    m_picStatus->setObjectName(QStringLiteral("lblPicStatus"));
    tabs->addTab(picPage, QStringLiteral("تصـویر مدرك"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), kind.saveCaption, kind.saveKey,
                                          [this] { aSaveExecute(); });
    QAction *select = TLib::addScreenAction(this, QStringLiteral("aSelectPic"), QStringLiteral("انتخاب تصوير"), {},
                                            [this] { aSelectPicExecute(); });
    QAction *remove = TLib::addScreenAction(this, QStringLiteral("aDeletePic"), QStringLiteral("حذف تصوير"), {},
                                            [this] { aDeletePicExecute(); });
    QAction *zoom = TLib::addScreenAction(this, QStringLiteral("aZoom"), QStringLiteral("بزرگنمايي تصوير"), {},
                                          [this] { aZoomExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { close(); });

    auto *picButtons = new QHBoxLayout;
    QPushButton *selectButton = TLib::actionButton(select, picPage);
    QPushButton *removeButton = TLib::actionButton(remove, picPage);
    for (QPushButton *b : {TLib::actionButton(zoom, picPage), removeButton, selectButton})
        picButtons->addWidget(b);
    picButtons->addWidget(m_picStatus, 1);
    auto *picLayout = new QVBoxLayout(picPage);
    picLayout->addWidget(m_image, 1);
    picLayout->addLayout(picButtons);
    QPushButton *saveButton = TLib::actionButton(save, this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(saveButton);
    bottom->addWidget(TLib::actionButton(back, this));
    bottom->addWidget(m_status, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(kind.title, this));
    layout->addWidget(tabs, 1);
    layout->addLayout(bottom);

    m_early = new FieldChecks(nullptr, this);
    m_late = new FieldChecks(save, this);
    RowFields::addChecks(m_early, kind.fields, m_controls, kind.early);
    RowFields::addChecks(m_late, kind.fields, m_controls, kind.late);
    m_early->setRefusal(kRefused, false);
    m_late->setRefusal(kRefused, false);

    if (auto *c = qobject_cast<QComboBox *>(field(QStringLiteral("KheiriehId"))))
        TClient::CreateKheiriehCombo(c);
    if (auto *c = qobject_cast<QComboBox *>(field(QStringLiteral("HelpTypeId"))))
        TClient::CreateHelpTypeCombo(c);
    if (auto *c = qobject_cast<QComboBox *>(field(QStringLiteral("Person_Code"))))
        TPrjLib::CreateFolderActiveMemembersCombo(c, folderId);
    for (const char *name : {"KheiriehId", "HelpTypeId"})
        if (auto *c = qobject_cast<QComboBox *>(field(QLatin1String(name))))
            c->setCurrentIndex(-1);

    auto *date = static_cast<QLineEdit *>(field(QStringLiteral("Date")));
    TLib::todayOnInsert(date);
    if (!kind.dateEnterTo.isEmpty())
        date->installEventFilter(this);
    if (m_rowId != -1)
        loadRow();
    if (m_readOnly) {
        m_early->setEditing(false);
        m_late->setEditing(false);
        field(QStringLiteral("Date"))->setEnabled(false);
        for (QAction *a : {save, select, remove}) {
            TLib::setActionAvailable(a, false);
            a->setVisible(false);
        }
        for (QPushButton *b : {saveButton, selectButton, removeButton})
            b->hide();
    } else if (kind.supporter) {
        field(QStringLiteral("KheiriehId"))->setFocus();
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
    if (event->type() == QEvent::KeyPress && watched == field(QStringLiteral("Date"))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            field(m_kind.dateEnterTo)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNoteEditForm::loadRow()
{
    RowFields::show(m_kind.fields, m_controls,
                    NoteData::read(m_kind.table, m_rowId, RowFields::columns(m_kind.fields)));
}

void TNoteEditForm::aSaveExecute()
{
    if (m_readOnly)
        return;
    const bool earlyOk = m_kind.early.isEmpty() || m_early->passes(m_status);
    const QString date = static_cast<QLineEdit *>(field(QStringLiteral("Date")))->text().trimmed();
    if (date.isEmpty()) {
        TLib::Message(m_kind.missingDate, IMsgType::Information, IMsgButton::Ok);
        return;
    }
    if (!m_late->passes(m_status) || !earlyOk)
        return;
    QVariantMap row = RowFields::read(m_kind.fields, m_controls);
    if (m_kind.supporter) {
        if (m_rowId == -1)
            row.insert(QStringLiteral("FolderId"), m_folderId);
        // the help's own year, not the year it was typed in
        row.insert(QStringLiteral("Year"), date.left(4).toInt());
    }
    const SaveOutcome out = NoteData::save(m_kind.table, m_rowId, row, this, QStringLiteral("aSave"));
    if (!out.ok()) {
        // what was typed stays for another try
        TLib::Message(QStringLiteral("اطلاعات ذخیره نشد. شرح خطا: ") + QLatin1Char('\n') + out.errorText,
                      IMsgType::Error, IMsgButton::Ok);
        return;
    }
    m_rowId = out.key;
    TLib::InformationLabel(m_status, QStringLiteral("اطلاعات ذخیره شد"), TLib::clGreen, 1500);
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
    if (m_kind.noticeMs == 0)
        TLib::InformationLabel(m_picStatus, QStringLiteral("تصوير ذخيره شد"), TLib::clGreen, true);
    else
        TLib::InformationLabel(m_picStatus, QStringLiteral("تصوير ذخيره شد"), TLib::clGreen, m_kind.noticeMs);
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
    TLib::InformationLabel(m_picStatus, QStringLiteral("تصوير حذف شد"), TLib::clGreen, 1500);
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
