/*
 * Keeps a process-wide map from action name to the function that opens the entry. addOpener()
 * fills it after checking the name and screen against the menu table, so a mismatch shows at
 * registration and not at the click; find() reads it and remove() takes an entry out.
 */
#include "foundation/app/main/MenuPresets.h"

#include "foundation/app/main/MainMenuTable.h"
#include "foundation/text/FoundationNamespace.h"

#include <QByteArray>
#include <QHash>
#include <stdexcept>

namespace foundation {

namespace MenuPresets {

namespace {

QHash<QByteArray, Opener> &openers()
{
    // Created on first use, so it exists however early a library registers.
    static QHash<QByteArray, Opener> map;
    return map;
}

} // namespace

void addOpener(const char *actionName, const QString &screen, Opener open)
{
    const QByteArray action(actionName);
    for (const MainMenuEntry &e : mainMenuEntries()) {
        if (action != e.actionName)
            continue;
        if (!screen.isEmpty() && screen != QString::fromUtf8(e.formName))
            throw std::logic_error("menu entry " + action.toStdString() + " opens " + e.formName + ", not " +
                                   screen.toStdString());
        // A second registration for the same action replaces the first.
        openers().insert(action, std::move(open));
        return;
    }
    throw std::logic_error("no main-menu entry " + action.toStdString());
}

Opener find(const MainMenuEntry &entry)
{
    // An action without a contribution yields an empty function, which the caller must test before
    // calling.
    return openers().value(QByteArray(entry.actionName));
}

void remove(const char *actionName)
{
    openers().remove(QByteArray(actionName));
}

} // namespace MenuPresets

} // namespace foundation
