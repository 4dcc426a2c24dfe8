/*
 * Keeps one process-wide table from form name to input type and maker, and builds screens from it.
 * Registrations end in addErased; creation runs requireErased, then the maker, then nameScreen.
 * The input travels as a plain const void *, so the type comparison in requireErased is what makes
 * the maker's cast back to its own type valid, and a maker must not be called without it.
 */
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/text/FoundationNamespace.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <stdexcept>

#if __has_include(<cxxabi.h>)
#include <cstdlib>
#include <cxxabi.h>
#endif

namespace foundation {

namespace {

const char *const kScreenProperty = "velnoraScreen";

struct Entry
{
    std::type_index input = typeid(NoInput);
    QString inputName;
    std::function<QWidget *(const void *, QWidget *)> make;
};

// The map is built on the first call, so a registration made during the static initialisation of
// another source file still finds it ready.
QHash<QString, Entry> &factories()
{
    static QHash<QString, Entry> map;
    return map;
}

} // namespace

// An empty factory is stored as an empty maker: the name then counts as registered, but
// createErased returns nullptr for it.
void FormRegistry::add(const QString &formName, FormFactory factory)
{
    if (!factory) {
        addErased(formName, typeid(NoInput), {});
        return;
    }
    addErased(formName, typeid(NoInput), [f = std::move(factory)](const void *, QWidget *parent) { return f(parent); });
}

void FormRegistry::addErased(const QString &formName, const std::type_info &input, ErasedFactory factory)
{
    factories().insert(formName, Entry{std::type_index(input), typeName(input), std::move(factory)});
}

void FormRegistry::remove(const QString &formName)
{
    factories().remove(formName);
}

bool FormRegistry::contains(const QString &formName)
{
    return factories().contains(formName);
}

QStringList FormRegistry::names()
{
    QStringList list = factories().keys();
    list.sort();
    return list;
}

QString FormRegistry::typeName(const std::type_info &type)
{
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the text is copied into a QString and the
    // buffer released with free, not delete.
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        const QString text = QString::fromLatin1(name);
        std::free(name);
        return text;
    }
#endif
    return QString::fromLatin1(type.name());
}

// An unregistered name passes here without a throw; createErased answers it with nullptr.
void FormRegistry::requireErased(const QString &formName, const std::type_info &input)
{
    const auto it = factories().constFind(formName);
    if (it == factories().constEnd() || it->input == std::type_index(input))
        return;
    throw std::logic_error(QStringLiteral("Form \"%1\" takes %2 but was opened with %3")
                               .arg(formName, it->inputName, typeName(input))
                               .toStdString());
}

QWidget *FormRegistry::createErased(const QString &formName, const std::type_info &input, const void *value,
                                    QWidget *parent, const QWidget *ignore)
{
    requireErased(formName, input);
    const auto it = factories().constFind(formName);
    if (it == factories().constEnd() || !it->make)
        return nullptr;
    QWidget *w = it->make(value, parent);
    if (w)
        nameScreen(w, formName, ignore);
    return w;
}

// Only widgets carrying the screen property count, so a plain child with the same objectName takes
// no name. With "ClientFolderForm" and "ClientFolderForm_2" open, the next one becomes
// "ClientFolderForm_1": a number freed by a closed screen is used again.
void FormRegistry::nameScreen(QWidget *w, const QString &formName, const QWidget *ignore)
{
    QSet<QString> taken;
    const QWidgetList all = QApplication::allWidgets();
    for (const QWidget *other : all) {
        if (other != w && other != ignore && other->property(kScreenProperty).toBool() && formNameOf(other) == formName)
            taken.insert(other->objectName());
    }
    QString name = formName;
    for (int n = 1; taken.contains(name); ++n)
        name = formName + QLatin1Char('_') + QString::number(n);
    w->setProperty(kScreenProperty, true);
    w->setObjectName(name);
}

QString FormRegistry::formNameOf(const QWidget *w)
{
    return w ? w->objectName().section(QLatin1Char('_'), 0, 0) : QString();
}

} // namespace foundation
