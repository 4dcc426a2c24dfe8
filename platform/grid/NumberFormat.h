#pragma once
// Number formats in the style designers know: "#,##0", "#,##0.00", "0.0", with optional
// literal text around the digits and sections "positive;negative;zero". Grids, reports
// and sheets read the same patterns.

#include <QString>

QString formatNumber(double value, const QString &pattern);
