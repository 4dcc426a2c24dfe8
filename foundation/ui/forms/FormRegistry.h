#pragma once
// Screens registered by form name (the component name of the screen, e.g. "ClientFolderForm")
// and created by it, so a subsystem opens another's screen without linking it. Each subsystem
// registers its screens once at start-up.
//
// Instance names: every screen created here (or passed to TLib::ShowDialog) is a "screen" and
// carries its form name as objectName. When another screen of that name still exists anywhere
// (hosted or open as a dialog), the new one is named form name + "_" + the smallest free number;
// TLib::SecureForm refuses such a second instance. Form names must not contain "_".

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using FormFactory = std::function<QWidget *(QWidget *parent)>;

class FormRegistry
{
public:
    // Registers (or replaces) the factory of a form name.
    static void add(const QString &formName, FormFactory factory);
    static void remove(const QString &formName);
    static bool contains(const QString &formName);
    static QStringList names();

    // A new instance, parented to `parent`, marked as a screen and named uniquely (see above);
    // nullptr when the name is not registered. `ignore` does not count as an existing screen
    // (the hosted screen that the new one replaces).
    static QWidget *create(const QString &formName, QWidget *parent = nullptr, const QWidget *ignore = nullptr);

    // Marks `w` as a screen of `formName` and gives it its unique instance name.
    static void nameScreen(QWidget *w, const QString &formName, const QWidget *ignore = nullptr);
    // The form name of a screen instance: its objectName up to the first "_".
    static QString formNameOf(const QWidget *w);
};
