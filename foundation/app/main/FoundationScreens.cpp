#include "foundation/app/main/FoundationScreens.h"

#include "foundation/app/backup/BackUpRestoreForm.h"
#include "foundation/app/lists/ListForms.h"
#include "foundation/app/log/LogForm.h"
#include "foundation/app/log/LogMenuForm.h"
#include "foundation/app/log/LogOnlineForm.h"
#include "foundation/app/log/ShowLogDataForm.h"
#include "foundation/app/login/LoginForm.h"
#include "foundation/app/login/MainMenuForm.h"
#include "foundation/app/main/MenuOpeners.h"
#include "foundation/app/settings/SettingForm.h"
#include "foundation/app/shared/AboutForms.h"
#include "foundation/app/shared/HistoryForm.h"
#include "foundation/app/shared/SamanehForm.h"
#include "foundation/app/users/GroupUserForm.h"
#include "foundation/app/users/PasswordForm.h"
#include "foundation/app/users/PermissionForm.h"
#include "foundation/app/users/SecurityMenuForm.h"
#include "foundation/app/users/UserForm.h"
#include "foundation/core/prj/CatalogueCopy.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/ui/forms/FormRegistry.h"

namespace {

template <typename T> void add(const char *formName)
{
    FormRegistry::add(QString::fromLatin1(formName), [](QWidget *parent) -> QWidget * { return new T(parent); });
}

} // namespace

void registerFoundationScreens()
{
    // The main menu's entries guard their screens wherever else they are opened from.
    installMenuOpeners();
    add<TLoginForm>("LoginForm");
    add<TMainMenuForm>("MainMenuForm");
    add<TLogMenuForm>("LogMenuForm");
    add<TLogOnlineForm>("LogOnlineForm");
    add<TLogForm>("LogForm");
    FormRegistry::addForm<TShowLogDataForm, ShowLogDataInput>(QStringLiteral("ShowLogDataForm"));
    add<TAboutSoftwareForm>("AboutSoftwareForm");
    add<TAboutForm>("AboutForm");
    add<TSamanehForm>("SamanehForm");
    FormRegistry::add(QStringLiteral("HistoryForm"),
                      [](QWidget *parent) -> QWidget * { return new THistoryForm(QString(), parent); });
    add<TSecurityMenuForm>("SecurityMenuForm");
    add<TUserForm>("UserForm");
    add<TGroupUserForm>("GroupUserForm");
    add<TPermissionForm>("PermissionForm");
    FormRegistry::addForm<TPasswordForm, PasswordInput>(QStringLiteral("PasswordForm"));
    add<TSettingForm>("SettingForm");
    add<TBackUpRestoreForm>("BackUpRestoreForm");
    registerListScreens();
    // The settings screen's warehouse box copies the outside catalogue when switched on.
    CatalogueCopy::setCopy(&Tfinancial::SyncKalaGroupANDKalaWithParsian);
}
