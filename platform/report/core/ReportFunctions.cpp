/*
 * Keeps the report functions in one process-wide table, which gets its built-in ones on first use.
 * Names are lowered on the way in and on lookup, so case does not matter.
 */
#include "platform/report/core/ReportFunctions.h"

#include "platform/grid/NumberFormat.h"

#include <QHash>
#include <cmath>

namespace rpt {
namespace {

QHash<QString, ReportFunction> &registry()
{
    static QHash<QString, ReportFunction> functions = [] {
        QHash<QString, ReportFunction> f;
        f.insert(QStringLiteral("formatfloat"), [](const QVariantList &a) -> QVariant {
            // A wrong argument count yields an invalid value rather than an error.
            if (a.size() != 2)
                return {};
            return formatNumber(a[1].toDouble(), a[0].toString());
        });
        f.insert(QStringLiteral("abs"), [](const QVariantList &a) -> QVariant {
            return a.size() == 1 ? QVariant(std::fabs(a[0].toDouble())) : QVariant();
        });
        f.insert(QStringLiteral("trim"), [](const QVariantList &a) -> QVariant {
            return a.size() == 1 ? QVariant(a[0].toString().trimmed()) : QVariant();
        });
        return f;
    }();
    return functions;
}

} // namespace

void registerFunction(const QString &name, ReportFunction fn)
{
    // Registering a name again replaces its function, built-in ones included.
    registry().insert(name.toLower(), std::move(fn));
}

void unregisterFunction(const QString &name)
{
    registry().remove(name.toLower());
}

const ReportFunction *findFunction(const QString &name)
{
    const auto &r = registry();
    const auto it = r.constFind(name.toLower());
    // The pointer leads into the table, so use it before the next registration or removal.
    return it == r.cend() ? nullptr : &it.value();
}

} // namespace rpt
