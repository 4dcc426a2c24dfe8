/*
 * Collects the rows of the main menu and the separate log entry into a map from form name to
 * action names and gives it to ScreenGate.
 */
#include "foundation/app/main/MenuOpeners.h"

#include "foundation/app/main/MainMenuTable.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/ScreenGate.h"

namespace foundation {

void installMenuOpeners()
{
    // A multi-hash, because ShopKalaForm and its like are opened by several actions and all of
    // them must be kept.
    QMultiHash<QString, QString> openers;
    const auto add = [&openers](const MainMenuEntry &e) {
        const QString form = QString::fromUtf8(e.formName);
        // Shell entries open no form and have no key here.
        if (!form.isEmpty())
            openers.insert(form, QString::fromUtf8(e.actionName));
    };
    for (const MainMenuEntry &e : mainMenuEntries())
        add(e);
    add(logMenuEntry());
    ScreenGate::setMenuOpeners(openers);
}

} // namespace foundation
