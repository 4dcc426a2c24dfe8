#include "foundation/app/users/UserEditForm.h"
#include "foundation/ui/forms/StatusText.h"

#include "foundation/app/users/UsersData.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {

std::function<QString(QWidget *)> &pictureChooser()
{
    static std::function<QString(QWidget *)> chooser;
    return chooser;
}

QLineEdit *field(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// The combo's data are group ids of whatever type the list filler used.
void selectGroup(QComboBox *combo, qint64 groupId)
{
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toLongLong() == groupId)
            combo->setCurrentIndex(i);
}

const QString kTable = QStringLiteral("Users");
const QString kPicColumn = QStringLiteral("Pic");
const QString kKeyColumn = QStringLiteral("UserId");

} // namespace

void TUserEditForm::setPictureChooser(std::function<QString(QWidget *)> chooser)
{
    pictureChooser() = std::move(chooser);
}

TUserEditForm::TUserEditForm(const UserEditInput &input, QWidget *parent)
    : QDialog(parent), m_userId(input.UserEditUserId), m_groupPreset(input.UserEditGroupId)
{
    setObjectName(QStringLiteral("UserEditForm"));
    setWindowTitle(QStringLiteral("مشخصات کاربر"));

    m_id = field(this, "edtUserId", 10);
    TLib::attachFormatter(m_id, TLib::LiveFormat::NumberDigitsOnly);
    m_name = field(this, "edtName", 50);
    m_family = field(this, "edtFamily", 100);
    m_userName = field(this, "edtUserName", 50);
    m_password = field(this, "edtPassword", 32);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cmbGroupUser"));
    TLib::CreateUserGroupList(m_group);
    m_group->setCurrentIndex(-1);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgPic"));
    m_picture->setFixedSize(130, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setScaledContents(true);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->hide();

    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    m_aLoadPic = TLib::addScreenAction(this, QStringLiteral("aLoadPic"), QStringLiteral("بارگزاری"), {},
                                       [this] { aLoadPicExecute(); });
    m_aDeletePic = TLib::addScreenAction(this, QStringLiteral("aDeletePic"), QStringLiteral("حذف"), {},
                                         [this] { aDeletePicExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {}, [this] { reject(); });

    m_passwordRequired = m_userId <= 0;
    m_checks = new FieldChecks(m_aSave, this);
    m_checks->addEdit(m_id, IMEditType::Number, true, 1, std::numeric_limits<qint32>::max());
    m_checks->addEdit(m_name, IMEditType::TextFarsi, true);
    m_checks->addEdit(m_family, IMEditType::TextFarsi, true);
    m_checks->addEdit(m_userName, IMEditType::TextEnglish, true);
    m_checks->addEdit(m_password, IMEditType::TextEnglish, m_passwordRequired);
    m_checks->addCombo(m_group, true);
    for (QWidget *w :
         {static_cast<QWidget *>(m_id), static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_family),
          static_cast<QWidget *>(m_userName), static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_group)})
        w->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("کد کاربری :"), m_id);
    form->addRow(QStringLiteral("نام :"), m_name);
    form->addRow(QStringLiteral("نام خانوادگی :"), m_family);
    form->addRow(QStringLiteral("گروه کاربری :"), m_group);
    form->addRow(QStringLiteral("نام کاربری :"), m_userName);
    form->addRow(QStringLiteral("کلمه عبور :"), m_password);
    auto *picColumn = new QVBoxLayout;
    picColumn->addWidget(m_picture, 0, Qt::AlignHCenter);
    auto *picButtons = new QHBoxLayout;
    picButtons->addWidget(TLib::actionButton(m_aLoadPic, this));
    picButtons->addWidget(TLib::actionButton(m_aDeletePic, this));
    picColumn->addLayout(picButtons);
    picColumn->addStretch();
    auto *box = new QGroupBox(QStringLiteral("مشخصات کاربر"), this);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->addLayout(form, 1);
    boxLayout->addLayout(picColumn);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(m_aSave, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);

    TLib::installKafoYe(this);
    load();
}

void TUserEditForm::load()
{
    if (m_userId > 0) {
        if (const std::optional<UsersData::User> u = UsersData::user(m_userId)) {
            m_id->setText(QString::number(u->UserId));
            m_name->setText(u->Name);
            m_family->setText(u->Family);
            m_userName->setText(u->UserName);
            m_loadedUserName = u->UserName;
            selectGroup(m_group, u->GroupUserId);
        }
    } else {
        selectGroup(m_group, m_groupPreset);
    }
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
    QDialog::showEvent(event);
}

void TUserEditForm::setPictureActions()
{
    const bool exists = m_userId > 0;
    enablePictureActions();
    if (exists)
        TLib::LoadPic(kTable, kPicColumn, kKeyColumn, m_userId, m_picture, true);
    else
        TLib::LoadJPEGFromRes(QStringLiteral("NOImage"), m_picture);
}

bool TUserEditForm::idIsDuplicate()
{
    const QString text = TLib::latinDigits(m_id->text().trimmed());
    if (text.isEmpty() || !UsersData::userIdTaken(text.toLongLong(), m_userId))
        return false;
    TLib::Message(QStringLiteral("کد کاربری وارد شده تکراری است."), IMsgType::Error, IMsgButton::Ok);
    m_id->setFocus();
    return true;
}

bool TUserEditForm::userNameIsDuplicate()
{
    const QString name = m_userName->text().trimmed();
    if (name.isEmpty() || name == m_loadedUserName || !UsersData::userNameTaken(name, m_userId))
        return false;
    TLib::Message(QStringLiteral("نام کاربری وارد شده تکراری است."), IMsgType::Error, IMsgButton::Ok);
    m_userName->setFocus();
    return true;
}

bool TUserEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_id && key->key() == Qt::Key_Insert && m_id->text().trimmed().isEmpty()) {
            m_id->setText(QString::number(UsersData::proposedUserId()));
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        // Checked only when the text changed since the last warning, so leaving the dialog stays possible.
        if (watched == m_id && m_id->property("velnoraChecked").toString() != m_id->text()) {
            m_id->setProperty("velnoraChecked", m_id->text());
            idIsDuplicate();
        } else if (watched == m_userName && m_userName->property("velnoraChecked").toString() != m_userName->text()) {
            m_userName->setProperty("velnoraChecked", m_userName->text());
            userNameIsDuplicate();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TUserEditForm::aSaveExecute()
{
    if (!m_checks->passes(nullptr)) {
        TLib::InformationLabel(m_status, QStringLiteral("مواردی که با رنگ قرمز مشخص شده را اصلاح کنید."), TLib::clRed,
                               3000);
        return;
    }
    const UsersData::User u{TLib::latinDigits(m_id->text().trimmed()).toLongLong(), m_userName->text().trimmed(),
                            m_group->currentData().toLongLong(), m_name->text().trimmed(), m_family->text().trimmed()};
    UsersData::Refusal refusal = UsersData::Refusal::None;
    try {
        refusal = UsersData::saveUser(u, m_password->text(), m_userId > 0 ? m_userId : 0);
    } catch (const std::exception &e) {
        TLib::showFailure(m_status, TLib::recordError(e, this, QStringLiteral("کد کاربری ")));
        return;
    }
    if (refusal == UsersData::Refusal::IdTaken) {
        m_id->setProperty("velnoraChecked", m_id->text());
        idIsDuplicate();
        return;
    }
    if (refusal == UsersData::Refusal::NameTaken) {
        m_userName->setProperty("velnoraChecked", m_userName->text());
        userNameIsDuplicate();
        return;
    }
    if (refusal != UsersData::Refusal::None) {
        TLib::InformationLabel(m_status, QStringLiteral("مواردی که با رنگ قرمز مشخص شده را اصلاح کنید."), TLib::clRed,
                               3000);
        return;
    }
    const bool wasNew = m_userId <= 0;
    m_userId = u.UserId;
    m_loadedUserName = u.UserName;
    if (!wasNew) {
        accept();
        return;
    }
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
                         : TLib::chooseOpenFile(this, QString(),
                                                QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (path.isEmpty())
        return;
    const QImage image(path, "JPEG");
    if (!image.isNull() && TLib::SavePic(image, kTable, kPicColumn, kKeyColumn, m_userId, true)) {
        m_picture->setPixmap(QPixmap::fromImage(image));
        TLib::InformationLabel(m_status, QStringLiteral("تصویر ذخيره شد."), TLib::clGreen, 3000);
        return;
    }
    m_picture->clear();
    TLib::InformationLabel(m_status, QStringLiteral("تصویر ذخيره نشد."), TLib::clRed, 3000);
}

void TUserEditForm::aDeletePicExecute()
{
    if (m_userId <= 0)
        return;
    m_picture->clear();
    if (!TLib::SavePic(QImage(), kTable, kPicColumn, kKeyColumn, m_userId, true))
        TLib::InformationLabel(m_status, QStringLiteral("تصویر ذخيره نشد."), TLib::clRed, 3000);
}
