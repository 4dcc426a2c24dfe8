#pragma once
// Number formats in the style designers know: "#,##0", "#,##0.00", "0.0", with optional
// literal text around the digits and sections "positive;negative;zero".

#include <QString>

namespace rpt {

QString formatNumber(double value, const QString &pattern);

} // namespace rpt
