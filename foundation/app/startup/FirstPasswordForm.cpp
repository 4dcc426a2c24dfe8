/*
 * Asks for the first password and its repetition on top of the shared record editor, and holds the
 * accepted one in memory for the caller. Pressing Enter or the confirm button leads to the
 * editor's save action. The entries are checked in readyToSave(), store() has nothing to write,
 * and saved() keeps the password and closes the dialog. A refused entry empties both edits and
 * shows the reason in the message line.
 */
#include "foundation/app/startup/FirstPasswordForm.h"
#include "foundation/ui/Look.h"

#include "foundation/core/session/Product.h"
#include "foundation/text/FoundationNamespace.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace foundation {

const QString TFirstPasswordForm::MsgEmpty = QStringLiteral("رمز عبور نمی تواند خالی باشد.");
const QString TFirstPasswordForm::MsgMismatch =
    QStringLiteral("رمز عبور و تکرار آن یکسان نیستند؛ هر دو را دوباره وارد کنید.");

namespace {

const QList<EditorField<FirstPasswordEntry>> &firstPasswordFields()
{
    using E = FirstPasswordEntry;
    // Built once and shared by later dialogs. Each row ties an edit to a member of the entry, and
    // passwordEdit() and repeatEdit() find their edits through those same members.
    static const QList<EditorField<E>> fields{
        {"رمز عبور کاربر admin :", "PasswordEdit", FieldControl::Password, 0, IMEditType::AllText, kNever,
         &E::Password},
        {"تکرار رمز عبور :", "RepeatEdit", FieldControl::Password, 0, IMEditType::AllText, kNever, &E::Repeat},
    };
    return fields;
}

} // namespace

TFirstPasswordForm::TFirstPasswordForm(QWidget *parent)
    : RecordEditor({.formName = QStringLiteral("FirstPasswordForm"),
                    .caption = prjVars::ProductNameFa,
                    .saveCaption = QStringLiteral("تأیید"),
                    .returnCaption = QStringLiteral("انصراف"),
                    .statusFirst = true,
                    .checkFields = false},
                   firstPasswordFields(), parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setLayoutDirection(Qt::RightToLeft);
    okButton()->setObjectName(QStringLiteral("OkButton"));
    cancelButton()->setObjectName(QStringLiteral("CancelButton"));

    auto *intro =
        new QLabel(QStringLiteral("پایگاه داده برنامه ساخته می شود. برای کاربر admin رمز عبور تعیین کنید."), this);
    intro->setWordWrap(true);
    body()->insertWidget(0, intro);
    for (QLineEdit *e : {passwordEdit(), repeatEdit()}) {
        // Passwords are typed from left to right even though the dialog around them runs from
        // right to left.
        e->setLayoutDirection(Qt::LeftToRight);
        e->setMinimumWidth(180);
        e->installEventFilter(this);
    }

    // The line is always there, so a message appearing does not move the buttons.
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("MessageLabel"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(Look::css(Look::kNotice)));
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing());
    body()->addWidget(m_message);
    setFixedWidth(440);
    passwordEdit()->setFocus();
}

bool TFirstPasswordForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves from the password to its repetition, and confirms from there.
    if (event->type() == QEvent::KeyPress && (watched == passwordEdit() || watched == repeatEdit())) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Focus moves on just when the password is filled and the repetition is still empty.
            // An empty password, or Enter with both filled, goes to the save action, which can
            // then give the reason for a refusal.
            if (watched == passwordEdit() && !passwordEdit()->text().isEmpty() && repeatEdit()->text().isEmpty())
                repeatEdit()->setFocus();
            else
                aSaveExecute();
            // The key is consumed here; passed on, it could also reach the dialog's default button
            // and trigger a second action.
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

void TFirstPasswordForm::placeBelow(const QWidget *above, int keepVisible)
{
    const QScreen *screen = above ? above->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before the first showing the size may not be settled yet, and height() and width() are used
    // right below.
    adjustSize();
    // Before the first showing the window manager's frame is unknown; room for a title bar.
    const int frameHeight = height() + 32;
    QPoint topLeft(area.center().x() - width() / 2, area.center().y() - frameHeight / 2);
    if (above) {
        const QRect splash = above->frameGeometry();
        topLeft.setX(splash.center().x() - width() / 2);
        // With a screen bottom of 1039, a frame height of 232 and a splash from 400 to 899, the
        // wish is 907 but the lowest fit is 807, so the dialog overlaps the splash. The outer max
        // comes last: the top keepVisible pixels stay free even if the dialog then runs off the
        // screen.
        topLeft.setY(std::max(std::min(splash.bottom() + 8, area.bottom() - frameHeight), splash.top() + keepVisible));
    }
    move(topLeft);
}

void TFirstPasswordForm::refuse(const QString &why)
{
    m_message->setText(why);
    // Both edits are cleared because hidden characters do not show which of the two was mistyped.
    passwordEdit()->clear();
    repeatEdit()->clear();
    passwordEdit()->setFocus();
}

bool TFirstPasswordForm::readyToSave()
{
    const FirstPasswordEntry entry = collect();
    // Emptiness is tested first, since two empty entries are equal and would pass the comparison.
    if (entry.Password.isEmpty()) {
        refuse(MsgEmpty);
        return false;
    }
    if (entry.Password != entry.Repeat) {
        refuse(MsgMismatch);
        return false;
    }
    return true;
}

void TFirstPasswordForm::saved(const SaveOutcome &)
{
    // Stored before accept(), so password() is already filled when exec() returns to the caller. A
    // cancelled dialog leaves it empty.
    m_accepted = collect().Password;
    accept();
}

} // namespace foundation
