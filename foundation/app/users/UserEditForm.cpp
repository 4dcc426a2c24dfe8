/*
 * Edits one user on top of RecordEditor, which supplies the fields, their checks and the save
 * sequence that the overrides here plug into. A save passes through readyToSave, which checks the
 * fields and looks for a taken id or name, then store, which writes through UsersData::saveUser,
 * then saved, which closes the dialog or keeps it open for a picture. m_userId ties these
 * together: at 0 or below the user is new, the password is required and the picture actions are
 * closed. Pictures are written at once by their own actions, apart from the save.
 */
#include "foundation/app/users/UserEditForm.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace foundation {

using UsersData::User;

namespace {

// Returned by reference so that setPictureChooser can replace the function held here. While it is
// empty, aLoadPicExecute falls back to the file dialog.
std::function<QString(QWidget *)> &pictureChooser()
{
    static std::function<QString(QWidget *)> chooser;
    return chooser;
}

// Each entry ties a control to a member of User. The header's accessors, such as edtUserId(), look
// the control up by that same member, so an entry cannot be dropped without its accessor.
const QList<EditorField<User>> &userFields()
{
    static const QList<EditorField<User>> fields{
        {"کد کاربری :", "edtUserId", FieldControl::Edit, 10, IMEditType::Number, kAlways, &User::UserId},
        {"نام :", "edtName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &User::Name},
        {"نام خانوادگی :", "edtFamily", FieldControl::Edit, 100, IMEditType::TextFarsi, kAlways, &User::Family},
        {"گروه کاربری :", "cmbGroupUser", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &User::GroupUserId},
        {"نام کاربری :", "edtUserName", FieldControl::Edit, 50, IMEditType::TextEnglish, kAlways, &User::UserName},
        // required for a new user only (see the constructor)
        {"کلمه عبور :", "edtPassword", FieldControl::Password, 32, IMEditType::TextEnglish, kNever, &User::Password},
    };
    return fields;
}

const QString kFixRed = QStringLiteral("مواردی که با رنگ قرمز مشخص شده را اصلاح کنید.");
// This text and kNameTaken serve twice: in the box of the early look-up and as the refusal of the
// save itself.
const QString kIdTaken = QStringLiteral("کد کاربری وارد شده تکراری است.");
const QString kNameTaken = QStringLiteral("نام کاربری وارد شده تکراری است.");
const QString kTable = QStringLiteral("Users");
const QString kPicColumn = QStringLiteral("Pic");
const QString kKeyColumn = QStringLiteral("UserId");

} // namespace

void TUserEditForm::setPictureChooser(std::function<QString(QWidget *)> chooser)
{
    pictureChooser() = std::move(chooser);
}

TUserEditForm::TUserEditForm(const UserEditInput &input, QWidget *parent)
    : RecordEditor({.formName = QStringLiteral("UserEditForm"),
                    .caption = QStringLiteral("مشخصات کاربر"),
                    .primaryText = QStringLiteral("کد کاربری "),
                    .failure = FailureShown::BoxAndStatus},
                   userFields(), parent),
      m_userId(input.UserEditUserId)
{
    // Filled before showRecord runs below, because a group can be selected only once it is in the
    // list. Index -1 then starts the form with no group chosen.
    TLib::CreateUserGroupList(cmbGroup());
    cmbGroup()->setCurrentIndex(-1);
    checks()->setRefusal(kFixRed, false);
    m_passwordRequired = m_userId <= 0;
    // The bounds are 1 and 2147483647. The lower one agrees with saveUser, which refuses an id
    // below 1.
    replaceCheck(&User::UserId, [this](int n) {
        return TLib::CheckEdit(edtUserId(), IMEditType::Number, true, n, 1, std::numeric_limits<qint32>::max());
    });
    replaceCheck(&User::Password, [this](int n) {
        return TLib::CheckEdit(edtPassword(), IMEditType::TextEnglish, m_passwordRequired, n);
    });
    // Both fields send their events through eventFilter, for the Insert key on the id and the
    // look-ups on leaving either one.
    edtUserId()->installEventFilter(this);
    edtUserName()->installEventFilter(this);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgPic"));
    m_picture->setFixedSize(130, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setScaledContents(true);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_aLoadPic = TLib::addScreenAction(this, QStringLiteral("aLoadPic"), QStringLiteral("بارگزاری"), {},
                                       [this] { aLoadPicExecute(); });
    m_aDeletePic = TLib::addScreenAction(this, QStringLiteral("aDeletePic"), QStringLiteral("حذف"), {},
                                         [this] { aDeletePicExecute(); });

    // The fields and the picture side by side in one box.
    auto *picColumn = new QVBoxLayout;
    picColumn->addWidget(m_picture, 0, Qt::AlignHCenter);
    auto *picButtons = new QHBoxLayout;
    picButtons->addWidget(TLib::actionButton(m_aLoadPic, this));
    picButtons->addWidget(TLib::actionButton(m_aDeletePic, this));
    picColumn->addLayout(picButtons);
    picColumn->addStretch();
    auto *box = new QGroupBox(QStringLiteral("مشخصات کاربر"), this);
    auto *boxLayout = new QHBoxLayout(box);
    // The fields are taken out of the base class's layout first, since a widget may sit in only
    // one layout at a time.
    body()->removeWidget(fieldsArea());
    boxLayout->addWidget(fieldsArea(), 1);
    boxLayout->addLayout(picColumn);
    body()->addWidget(box);

    if (m_userId > 0) {
        if (const std::optional<User> u = UsersData::user(SQLConn(), m_userId)) {
            showRecord(*u);
            m_loadedUserName = u->UserName;
        }
    } else {
        // A preset carrying nothing but the group. The id stays 0 when the list was not filtered,
        // and then names no group.
        User preset;
        preset.GroupUserId = input.UserEditGroupId;
        showRecord(preset);
    }
    TLib::installKafoYe(this);
    setPictureActions();
}

void TUserEditForm::enablePictureActions()
{
    TLib::setActionAvailable(m_aLoadPic, m_userId > 0);
    TLib::setActionAvailable(m_aDeletePic, m_userId > 0);
}

void TUserEditForm::showEvent(QShowEvent *event)
{
    // The group's permissions were applied after construction; a user not yet stored still has no picture.
    enablePictureActions();
    RecordEditor::showEvent(event);
}

// Called at the end of construction and again after a new user's first save, when m_userId has
// changed and a stored picture may be read by it.
void TUserEditForm::setPictureActions()
{
    enablePictureActions();
    if (m_userId > 0)
        TLib::LoadPic(kTable, kPicColumn, kKeyColumn, m_userId, m_picture, true);
    else
        TLib::LoadJPEGFromRes(QStringLiteral("NOImage"), m_picture);
}

// Tells the user and returns the focus when the id belongs to someone else. An empty id is no
// duplicate here; the field check deals with it. The user's own stored id passes, because m_userId
// is given as the one to leave out.
bool TUserEditForm::idIsDuplicate()
{
    const std::optional<qint64> id = collect().UserId;
    if (!id || !UsersData::userIdTaken(SQLConn(), *id, m_userId))
        return false;
    TLib::Message(kIdTaken, IMsgType::Error, IMsgButton::Ok);
    edtUserId()->setFocus();
    return true;
}

// Same pattern as idIsDuplicate, but a name equal to the one loaded or last saved is passed
// without asking the database.
bool TUserEditForm::userNameIsDuplicate()
{
    const QString name = collect().UserName;
    if (name.isEmpty() || name == m_loadedUserName || !UsersData::userNameTaken(SQLConn(), name, m_userId))
        return false;
    TLib::Message(kNameTaken, IMsgType::Error, IMsgButton::Ok);
    edtUserName()->setFocus();
    return true;
}

bool TUserEditForm::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *id = edtUserId();
    QLineEdit *userName = edtUserName();
    if (event->type() == QEvent::KeyPress) {
        // Insert proposes an id only into an empty field, so a typed one is never overwritten. The
        // key is consumed and does not reach the line edit.
        if (watched == id && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert &&
            id->text().trimmed().isEmpty()) {
            id->setText(QString::number(UsersData::proposedUserId(SQLConn())));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // Checked only when the text changed since the last warning, so leaving the dialog stays possible.
        if (watched == id && id->property("velnoraChecked").toString() != id->text()) {
            // Marked before the look-up, so focus changes caused by the message box do not start
            // it again. With 12 taken, leaving the field warns once; leaving again with 12 is
            // silent; changing it to 13 asks anew. An untouched empty field equals the unset
            // property and is skipped.
            id->setProperty("velnoraChecked", id->text());
            idIsDuplicate();
        } else if (watched == userName && userName->property("velnoraChecked").toString() != userName->text()) {
            userName->setProperty("velnoraChecked", userName->text());
            userNameIsDuplicate();
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

bool TUserEditForm::readyToSave()
{
    // The red fields first, then a taken id or name, each told in its own box.
    if (!checks()->passes(status()))
        return false;
    // Marked here too: the box opened by the check takes the focus from the field, and the
    // resulting FocusOut would otherwise warn a second time.
    edtUserId()->setProperty("velnoraChecked", edtUserId()->text());
    if (idIsDuplicate())
        return false;
    edtUserName()->setProperty("velnoraChecked", edtUserName()->text());
    return !userNameIsDuplicate();
}

SaveOutcome TUserEditForm::store(const User &user)
{
    // An original id of 0 makes saveUser insert; any other makes it update that row, even when the
    // id field now holds a new number.
    const UsersData::Saved saved = UsersData::saveUser(SQLConn(), user, m_userId > 0 ? m_userId : 0, this);
    // Taken at another workstation since the look-up above.
    switch (saved.refusal) {
    case UsersData::Refusal::None:
        return saved.outcome;
    case UsersData::Refusal::IdTaken:
        return {0, kIdTaken, {}};
    case UsersData::Refusal::NameTaken:
        return {0, kNameTaken, {}};
    // The remaining refusals concern the id, the group or the password, so the general text about
    // the fields is enough.
    default:
        return {0, kFixRed, {}};
    }
}

void TUserEditForm::saved(const SaveOutcome &outcome)
{
    // Read before the next line overwrites m_userId, which would make every user look like an
    // existing one.
    const bool wasNew = m_userId <= 0;
    // From here on a further save updates this row, and the look-ups leave it out as the user's
    // own.
    m_userId = outcome.key;
    m_loadedUserName = collect().UserName;
    if (!wasNew) {
        accept();
        return;
    }
    // A new user can get a picture only now that the row exists. On yes the dialog stays open with
    // the picture actions enabled.
    if (!TLib::Message(QStringLiteral("آیا تصویر را می خواهید وارد کنید؟"), IMsgType::Information, IMsgButton::YesNo)) {
        accept();
        return;
    }
    setPictureActions();
}

void TUserEditForm::aLoadPicExecute()
{
    if (m_userId <= 0)
        return;
    const QString path =
        pictureChooser() ? pictureChooser()(this)
                         : filechooser::chooseOpenFile(
                               this, QString(), QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (path.isEmpty())
        return;
    // Read strictly as JPEG, whatever the file's extension. A file that cannot be decoded gives a
    // null image, and SavePic is then not called.
    const QImage image(path, "JPEG");
    if (!image.isNull() && TLib::SavePic(image, kTable, kPicColumn, kKeyColumn, m_userId, true)) {
        m_picture->setPixmap(QPixmap::fromImage(image));
        TLib::showStatus(status(), TLib::Status::Done, QStringLiteral("تصویر ذخيره شد."));
        return;
    }
    m_picture->clear();
    TLib::showStatus(status(), TLib::Status::Refused, QStringLiteral("تصویر ذخيره نشد."));
}

void TUserEditForm::aDeletePicExecute()
{
    if (m_userId <= 0)
        return;
    m_picture->clear();
    // The null image asks SavePic to store no picture for this user.
    if (!TLib::SavePic(QImage(), kTable, kPicColumn, kKeyColumn, m_userId, true))
        TLib::showStatus(status(), TLib::Status::Refused, QStringLiteral("تصویر ذخيره نشد."));
}

} // namespace foundation
