/*
 * Connects the foundation's screen ids to the widget classes behind them, so that a screen can be
 * opened by code that knows only its id or form name. One function does the wiring in sequence:
 * menu openers first, then the forms, then the reference lists, and last the function that the
 * catalogue copy is to run. The main window looks its menu entries up in the same registry and
 * disables those whose form name it cannot find.
 */
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/FoundationScreenIds.h"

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
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FormRegistry.h"

namespace foundation {

void registerFoundationScreens()
{
    // The main menu's entries guard their screens wherever else they are opened from.
    installMenuOpeners();
    // The name held in the id, here "LoginForm", is what a menu entry's formName has to match.
    // Changing it on one side alone leaves that entry disabled.
    FormRegistry::addForm<TLoginForm>(foundation::screens::Login);
    FormRegistry::addForm<TMainMenuForm>(foundation::screens::MainMenu);
    FormRegistry::addForm<TLogMenuForm>(foundation::screens::LogMenu);
    FormRegistry::addForm<TLogOnlineForm>(foundation::screens::LogOnline);
    FormRegistry::addForm<TLogForm>(foundation::screens::Log);
    FormRegistry::addForm<TShowLogDataForm>(foundation::screens::ShowLogData);
    FormRegistry::addForm<TAboutSoftwareForm>(foundation::screens::AboutSoftware);
    FormRegistry::addForm<TAboutForm>(foundation::screens::About);
    FormRegistry::addForm<TSamanehForm>(foundation::screens::Samaneh);
    // THistoryForm takes a QString ahead of its parent, so a lambda supplies that argument and
    // passes the parent on.
    FormRegistry::add(foundation::screens::History,
                      [](QWidget *parent) -> QWidget * { return new THistoryForm(QString(), parent); });
    FormRegistry::addForm<TSecurityMenuForm>(foundation::screens::SecurityMenu);
    FormRegistry::addForm<TUserForm>(foundation::screens::User);
    FormRegistry::addForm<TGroupUserForm>(foundation::screens::GroupUser);
    FormRegistry::addForm<TPermissionForm>(foundation::screens::Permission);
    FormRegistry::addForm<TPasswordForm>(foundation::screens::Password);
    FormRegistry::addForm<TSettingForm>(foundation::screens::Setting);
    FormRegistry::addForm<TBackUpRestoreForm>(foundation::screens::BackUpRestore);
    // The reference lists do not use the ids above, so a new list is added in their own table and
    // not here.
    registerListScreens();
    // The settings screen's warehouse box copies the outside catalogue when switched on.
    CatalogueCopy::setCopy(&Tfinancial::SyncKalaGroupANDKalaWithParsian);
}

} // namespace foundation
