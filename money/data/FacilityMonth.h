#pragma once
// The month's facility rows: every active partner offer gets one row of the month in the current
// year with its full capacity. Called before each facility search and after each offer save, so
// repeated calls in a month add nothing. Rows of the month whose offer is gone or switched off
// are switched off; switched on again, the same row returns with its counters.

#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <stdexcept>

namespace foundation {
struct ServiceContext;
} // namespace foundation

namespace money::FacilityMonth {

// A month text other than "01" to "12"; nothing was written.
class InvalidMonth : public std::runtime_error
{
public:
    InvalidMonth();
    static QString message(); // "ماه نامعتبر است."
};

struct Result
{
    int inserted = 0;
    int reactivated = 0;
    int deactivated = 0;
};

// One transaction under the facilities' lock, taken before anything is read; ctx.today gives the
// year and the new rows' date. Throws InvalidMonth, or db::DbError with nothing written.
Result generate(ServiceContext &ctx, const QString &month);

// The year's bounds as texts: a row belongs to the year when from <= Date < to.
QString yearFrom(const QString &year);
QString yearTo(const QString &year);

} // namespace money::FacilityMonth
