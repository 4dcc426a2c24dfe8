#pragma once
// Functions that report expressions may call by name (case-insensitive). The program installs
// the ones that need other layers at start-up, e.g. "SolarToday" (today's solar date, used by
// the variable Date too) and "NumberToWords" (an amount in Persian words).

#include <QVariant>
#include <functional>

namespace rpt {

using ReportFunction = std::function<QVariant(const QVariantList &args)>;

void registerFunction(const QString &name, ReportFunction fn);
void unregisterFunction(const QString &name);
// The function registered under this name, or nullptr.
const ReportFunction *findFunction(const QString &name);

} // namespace rpt
