/*
 * Brings one month's facility rows in TTashilat into line with the offers in TMosaedat. Rows of
 * offers that are on again are switched on, missing rows are added and rows of offers no longer on
 * are switched off, in one transaction under a lock. Running it again for the same month with
 * unchanged offers changes no facility row.
 */
#include "money/data/FacilityMonth.h"

#include "foundation/core/services/ServiceContext.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace money::FacilityMonth {

InvalidMonth::InvalidMonth() : std::runtime_error(message().toStdString()) {}

QString InvalidMonth::message()
{
    return QStringLiteral("ماه نامعتبر است.");
}

// For 1403 the bounds are "1403/" and "14030", and "1403/12/29" lies between them as text.
QString yearFrom(const QString &year)
{
    return year + QLatin1Char('/');
}

QString yearTo(const QString &year)
{
    // "yyyy/" sorts below "yyyy0", so every date of the year lies below this bound.
    return year + QLatin1Char('0');
}

namespace {

// Takes exactly two digits: "07" gives 7, while "7", "00" and "13" throw.
int monthOf(const QString &text)
{
    if (text.size() != 2 || !text.at(0).isDigit() || !text.at(1).isDigit())
        throw InvalidMonth();
    const int m = text.toInt();
    if (m < 1 || m > 12)
        throw InvalidMonth();
    return m;
}

// The row of an offer in month M of year Y: "R" in the conditions below.
const char *const kThisMonth = "Mounth = ? AND Date >= ? AND Date < ?";

} // namespace

// The month is checked before the transaction opens, so a bad one throws with the database
// untouched. The year comes from the first four characters of today's date.
Result generate(ServiceContext &ctx, const QString &month)
{
    const int m = monthOf(month);
    const QString year = ctx.today.left(4);
    const QVariantList monthBinds{m, yearFrom(year), yearTo(year)};
    db::Database &d = ctx.db;
    Result r;

    db::Transaction tx(d);
    // The insert below tests for a missing row and then adds it; two runs at once could otherwise
    // both find it missing.
    tx.lock(ServiceLocks::Facilities);

    // Switched off earlier (its offer was off at an earlier call) and on again now: the same row returns.
    r.reactivated = d.exec(QStringLiteral("UPDATE TTashilat SET Active = 1 WHERE ") + QLatin1String(kThisMonth) +
                               QStringLiteral(" AND Active = 0 AND EXISTS (SELECT 1 FROM TMosaedat O "
                                              "WHERE O.MosaedatId = TTashilat.MosaedatId AND O.Active = 1)"),
                           monthBinds)
                        .numRowsAffected();

    // Five values in the order of the marks: month and date for the new row, then month and year
    // bounds for the NOT EXISTS test.
    QVariantList insertBinds{m, ctx.today};
    insertBinds << monthBinds;
    // The test ignores Active, so a switched-off row still prevents a second one for the same
    // offer. The counters start at the offer's number and price, with null as 0, so that later
    // allocations can subtract from them.
    r.inserted =
        d.exec(QStringLiteral(
                   "INSERT INTO TTashilat (SazmanId, Sazman, MasterName, GroupWorkId, GroupWorkName, TypeWorkId, "
                   "TypeWorkName, Comment, Mounth, MosaedatId, Type, Number, Darsad, Price, TypeComment, "
                   "NumberCounter, PriceCounter, AddrMorajee, ZamanPaziresh, Date, Active) "
                   "SELECT S.SazmanId, S.Sazman, S.MasterName, W.GroupWorkId, W.GroupWorkName, T.TypeWorkId, "
                   "T.TypeWorkName, CASE WHEN COALESCE(O.Subject, '') = '' THEN S.Comment ELSE O.Subject END, "
                   "CAST(? AS INTEGER), "
                   "O.MosaedatId, O.Type, O.Number, O.Darsad, O.Price, O.TypeComment, COALESCE(O.Number, 0), "
                   "COALESCE(O.Price, 0), O.AddrMorajee, O.ZamanPaziresh, CAST(? AS VARCHAR(10)), 1 "
                   "FROM TMosaedat O "
                   "LEFT JOIN TSazman S ON S.SazmanId = O.SazmanId "
                   "LEFT JOIN TTypeWork T ON T.TypeWorkId = S.TypeWorkId "
                   "LEFT JOIN TGroupWork W ON W.GroupWorkId = T.GroupWorkId "
                   "WHERE O.Active = 1 AND NOT EXISTS (SELECT 1 FROM TTashilat R "
                   "WHERE R.MosaedatId = O.MosaedatId AND R.Mounth = ? AND R.Date >= ? AND R.Date < ?) "
                   "ORDER BY O.MosaedatId"),
               insertBinds)
            .numRowsAffected();

    // The null test is needed because NULL <> ? is not true and would pass over offers that have
    // never run.
    d.exec(QStringLiteral("UPDATE TMosaedat SET MounthLastRun = ? "
                          "WHERE Active = 1 AND (MounthLastRun IS NULL OR MounthLastRun <> ?)"),
           {m, m});

    // Also catches rows whose offer was deleted. The counters stay as they are, so a row switched
    // on again continues with what was left.
    r.deactivated = d.exec(QStringLiteral("UPDATE TTashilat SET Active = 0 WHERE ") + QLatin1String(kThisMonth) +
                               QStringLiteral(" AND Active = 1 AND NOT EXISTS (SELECT 1 FROM TMosaedat O "
                                              "WHERE O.MosaedatId = TTashilat.MosaedatId AND O.Active = 1)"),
                           monthBinds)
                        .numRowsAffected();
    tx.commit();
    return r;
}

} // namespace money::FacilityMonth
