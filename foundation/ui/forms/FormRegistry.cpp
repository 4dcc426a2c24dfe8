#include "foundation/ui/forms/FormRegistry.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QWidget>

namespace {

const char *const kScreenProperty = "velnoraScreen";

QHash<QString, FormFactory> &factories()
{
    static QHash<QString, FormFactory> map;
    return map;
}

} // namespace

void FormRegistry::add(const QString &formName, FormFactory factory)
{
    factories().insert(formName, std::move(factory));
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

QWidget *FormRegistry::create(const QString &formName, QWidget *parent, const QWidget *ignore)
{
    const auto it = factories().constFind(formName);
    if (it == factories().constEnd() || !*it)
        return nullptr;
    QWidget *w = (*it)(parent);
    if (w)
        nameScreen(w, formName, ignore);
    return w;
}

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
