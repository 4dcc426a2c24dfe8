/*
 * Lists the facility rows of TTashilat and books allocations in TTakhsis against their remaining
 * capacity. The list functions return SQL with bound values for the caller to run, while the reads
 * and writes go through the database passed in. A facility's Type decides what an allocation uses
 * up: 1 the person counter, 2 the money counter, 3 both. Allocating and deleting an allocation are
 * mirror images over those counters, so a change to what one takes for a type must be matched in
 * what the other returns. Each write runs inside saveInTransaction, whose key is 0 when nothing
 * was stored or deleted.
 */
#include "money/data/FacilityData.h"

#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Product.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "money/data/FacilityMonth.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/TextFold.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace money {

// Works on the cost's magnitude and puts the sign back at the end, so halves round away from zero
// on both sides. For type 1, 15 percent and 1250: 12 hundreds give 180, the remaining 50 gives
// 750, which adds 7 and leaves 50; that is half or more, so the result is 188. A cost of -1250
// gives -188.
qint64 discountFor(int type, int darsad, qint64 cost)
{
    // Type 2 and a percentage of 0 skip the calculation: 1250 comes back as 1250, not as 0.
    if ((type != 1 && type != 3) || darsad == 0)
        return cost;
    // Whole hundreds and the rest apart, so a cost near the 64-bit limit does not overflow.
    const qint64 sign = cost < 0 ? -1 : 1;
    const qint64 c = cost * sign;
    const qint64 rest = (c % 100) * darsad;
    qint64 whole = (c / 100) * darsad + rest / 100;
    if ((rest % 100) * 2 >= 100)
        ++whole;
    return whole * sign;
}

namespace FacilityData {

QString noPersonsText()
{
    return QStringLiteral("ظرفيت نفرات براي تخفيف كافي نيست");
}

// The carriage return puts the remaining amount on its own line below the message.
QString noMoneyText(qint64 left)
{
    return QStringLiteral("ظرفيت مالي اين سازمان كافي نيست") + QLatin1Char('\r') + QString::number(left);
}

QString noCapacityText()
{
    return QStringLiteral("ظرفيت كافي نيست");
}

namespace {

// Shared by search and monthList, so both lists deliver the same fields.
const char *const kFacilityColumns =
    "TashilatId, SazmanId, Sazman, MasterName, GroupWorkId, GroupWorkName, TypeWorkId, TypeWorkName, Comment, "
    "Mounth, MosaedatId, Type, Number, Darsad, Price, TypeComment, NumberCounter, PriceCounter, AddrMorajee, "
    "ZamanPaziresh, Date, Active";

// The column name goes into the SQL as it is and also names the placeholder: "Sazman" gives " AND
// Sazman LIKE :Sazman". It must therefore be a constant from the code, used once per query. The
// user's text travels solely as a bound value, and an empty text adds no condition.
void addLike(ListQuery &q, const QString &column, const QString &text)
{
    if (text.isEmpty())
        return;
    const QString name = QLatin1Char(':') + column;
    q.sql += QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ") + name + db::likeEscape();
    q.params.insert(name, db::likeContains(text));
}

} // namespace

// Dates are text and compared as such. The year sets a lower bound only, so rows of a later year
// with the same month number would match too.
ListQuery search(const FacilitySearch &s)
{
    ListQuery q{QStringLiteral("SELECT ") + QLatin1String(kFacilityColumns) +
                    QStringLiteral(" FROM TTashilat WHERE Mounth = :Mounth AND Active = 1 AND Date >= :YearStart"),
                {{QStringLiteral(":Mounth"), s.month},
                 {QStringLiteral(":YearStart"), QString(s.year + QStringLiteral("/01/01"))}},
                QStringLiteral("TashilatId")};
    // An unset group adds no condition, whereas a group set to 0 does filter on 0.
    if (s.group) {
        q.sql += QStringLiteral(" AND GroupWorkId = :GroupWorkId");
        q.params.insert(QStringLiteral(":GroupWorkId"), *s.group);
    }
    if (s.typeWork) {
        q.sql += QStringLiteral(" AND TypeWorkId = :TypeWorkId");
        q.params.insert(QStringLiteral(":TypeWorkId"), *s.typeWork);
    }
    // The name condition depends on the flag, even when the three texts are empty. It also drops
    // rows whose Sazman is null, since a comparison with null is not true.
    if (s.filtered) {
        q.sql += QStringLiteral(" AND Sazman <> ''");
        addLike(q, QStringLiteral("Sazman"), s.sazman);
        addLike(q, QStringLiteral("MasterName"), s.masterName);
        addLike(q, QStringLiteral("AddrMorajee"), s.addrMorajee);
    }
    return q;
}

// Unlike search, this has an upper bound too and does not look at Active.
ListQuery monthList(int month, const QString &year)
{
    return {QStringLiteral("SELECT ") + QLatin1String(kFacilityColumns) +
                QStringLiteral(" FROM TTashilat WHERE Mounth = :Mounth AND Date >= :From AND Date < :To"),
            {{QStringLiteral(":Mounth"), month},
             {QStringLiteral(":From"), FacilityMonth::yearFrom(year)},
             {QStringLiteral(":To"), FacilityMonth::yearTo(year)}},
            QStringLiteral("TashilatId")};
}

// Left joins keep an allocation whose facility row is gone or that has no case file member.
// COALESCE is needed because joining a null name with || would make the whole name null. The year
// must be four characters long to equal the start of the date.
ListQuery allocationList(const QString &year)
{
    return {QStringLiteral("SELECT K.TakhsisId, K.TashilatId, F.Sazman, F.MasterName, P.FolderId, "
                           "COALESCE(K.SickName, '') || ' ' || COALESCE(K.SickFamily, '') AS shakhs, K.Mounth, "
                           "K.Date, K.SumPrice, K.Takhfif, F.GroupWorkName, F.TypeWorkName, F.Type, K.Comment "
                           "FROM TTakhsis K "
                           "LEFT JOIN TTashilat F ON F.TashilatId = K.TashilatId "
                           "LEFT JOIN Person P ON P.Person_Code = K.SickCode "
                           "WHERE substr(K.Date, 1, 4) = :Year"),
            {{QStringLiteral(":Year"), year}},
            QStringLiteral("TakhsisId")};
}

// Columns are read by a running index, so the SELECT list and the assignments below must change
// together and in the same order. Gives nullopt when no row has this id.
std::optional<FacilityRow> read(db::Database &database, qint64 tashilatId)
{
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT TashilatId, Active, Sazman, GroupWorkName, TypeWorkName, MasterName, Comment, "
                       "MosaedatId, TypeComment, ZamanPaziresh, AddrMorajee, Mounth, Date, Type, Darsad, "
                       "NumberCounter, PriceCounter FROM TTashilat WHERE TashilatId = ?"),
        {tashilatId});
    if (!q.next())
        return std::nullopt;
    FacilityRow r;
    int i = 0;
    r.TashilatId = q.value(i++).toLongLong();
    r.Active = q.value(i++).toInt() == 1;
    // The pointers stand for neighbouring text columns; their order in the braces is the column
    // order.
    for (QString *t : {&r.Sazman, &r.GroupWorkName, &r.TypeWorkName, &r.MasterName, &r.Comment})
        *t = q.value(i++).toString();
    r.MosaedatId = q.value(i++).toLongLong();
    for (QString *t : {&r.TypeComment, &r.ZamanPaziresh, &r.AddrMorajee})
        *t = q.value(i++).toString();
    r.Mounth = q.value(i++).toInt();
    r.Date = q.value(i++).toString();
    r.Type = q.value(i++).toInt();
    r.Darsad = q.value(i++).toInt();
    r.NumberCounter = q.value(i++).toLongLong();
    r.PriceCounter = q.value(i++).toLongLong();
    return r;
}

// Ends in one of three ways: takhsisId set, refusal set because too little capacity was left, or
// failure holding what went wrong in the save. The discount is taken as the request gives it and
// is not recalculated here.
AllocationOutcome allocate(db::Database &database, const AllocationRequest &r, const QObject *form)
{
    AllocationOutcome out;
    out.failure = saveInTransaction(database, form, QStringLiteral("شماره تخصیص"), [&](db::Database &d) -> qint64 {
        // a negative cost or discount would give the facility back what it never lent
        ValueGuard::amount(r.sumPrice, true);
        ValueGuard::amount(r.takhfif, true);
        const QVariant type =
            d.scalar(QStringLiteral("SELECT Type FROM TTashilat WHERE TashilatId = ?"), {r.tashilatId});
        // Thrown rather than returned, so a vanished facility is not mistaken for one with too
        // little capacity.
        if (!type.isValid())
            throw TLib::SaveRefusal(rowGoneText());
        // The test and the taking are one statement: a row another workstation has just emptied
        // no longer matches, and the engine's row lock makes the second one wait for the first.
        QString take;
        // The values are bound by position. Type 1 starts with the date and appends the id; the
        // other cases replace the whole list because the discount comes first there.
        QVariantList binds{r.today};
        switch (type.toInt()) {
        case 1:
            take = QStringLiteral("NumberCounter = NumberCounter - 1, Date = ? WHERE TashilatId = ? "
                                  "AND NumberCounter >= 1");
            binds << r.tashilatId;
            break;
        case 2:
            take = QStringLiteral("PriceCounter = PriceCounter - ?, Date = ? WHERE TashilatId = ? "
                                  "AND PriceCounter >= ?");
            // The discount is bound twice, once to subtract and once to test. With 500 left, a
            // discount of 500 leaves 0, and a further discount of 1 then matches no row.
            binds = {r.takhfif, r.today, r.tashilatId, r.takhfif};
            break;
        default:
            // Both tests stand in the same WHERE, so a lack of either persons or money leaves both
            // counters untouched.
            take = QStringLiteral("NumberCounter = NumberCounter - 1, PriceCounter = PriceCounter - ?, Date = ? "
                                  "WHERE TashilatId = ? AND NumberCounter >= 1 AND PriceCounter >= ?");
            binds = {r.takhfif, r.today, r.tashilatId, r.takhfif};
            break;
        }
        if (d.exec(QStringLiteral("UPDATE TTashilat SET ") + take, binds).numRowsAffected() == 0) {
            switch (type.toInt()) {
            case 1:
                out.refusal = noPersonsText();
                break;
            case 2:
                // Read after the failed update, so the message names the amount left now and not
                // an earlier one.
                out.refusal = noMoneyText(
                    d.scalar(QStringLiteral("SELECT PriceCounter FROM TTashilat WHERE TashilatId = ?"), {r.tashilatId})
                        .toLongLong());
                break;
            default:
                out.refusal = noCapacityText();
            }
            // The 0 becomes the key, so ok() stays false and the caller finds the reason in
            // refusal.
            return 0;
        }
        // Shares the transaction with the update above, so capacity taken and allocation stored
        // belong together. A request without a member stores a typed null in SickCode.
        return db::insertWithNewKey(d, QStringLiteral("TakhsisId"), QStringLiteral("TTakhsis"), [&](qint64 key) {
            d.exec(QStringLiteral("INSERT INTO TTakhsis (TakhsisId, TashilatId, SickCode, SickName, SickFamily, "
                                  "Mounth, Date, SumPrice, Takhfif, Comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {key, r.tashilatId, r.sickCode ? QVariant(*r.sickCode) : QVariant(QMetaType(QMetaType::LongLong)),
                    r.sickName, r.sickFamily, r.month, r.today, r.sumPrice, r.takhfif, r.comment});
        });
    });
    if (out.failure.ok())
        out.takhsisId = out.failure.key;
    return out;
}

SaveOutcome deleteAllocation(db::Database &database, qint64 takhsisId, const QObject *form)
{
    // The left join lets an allocation be deleted even when its facility row is missing; the type
    // then reads as 0 and no counter is changed.
    return saveInTransaction(database, form, QStringLiteral("شماره تخصیص"), [&](db::Database &d) {
        QSqlQuery q = d.exec(QStringLiteral("SELECT K.TashilatId, K.Takhfif, F.Type FROM TTakhsis K "
                                            "LEFT JOIN TTashilat F ON F.TashilatId = K.TashilatId "
                                            "WHERE K.TakhsisId = ?"),
                             {takhsisId});
        if (!q.next())
            return qint64(0);
        const qint64 tashilatId = q.value(0).toLongLong();
        const qint64 takhfif = q.value(1).toLongLong();
        const int type = q.value(2).toInt();
        // The three values are copied out first, as the query gives no more after this. Finishing
        // it releases the open result before the same connection writes.
        q.finish();
        // The delete first: of two workstations deleting the allocation at once, only the one
        // that deleted its row gives its share back.
        d.exec(QStringLiteral("DELETE FROM TTakhsisPics WHERE TakhsisId = ?"), {takhsisId});
        if (d.exec(QStringLiteral("DELETE FROM TTakhsis WHERE TakhsisId = ?"), {takhsisId}).numRowsAffected() == 0)
            return qint64(0);
        // Relative updates: allocations made since this one keep what they took.
        if (type == 1)
            d.exec(QStringLiteral("UPDATE TTashilat SET NumberCounter = NumberCounter + 1 WHERE TashilatId = ?"),
                   {tashilatId});
        else if (type == 2)
            d.exec(QStringLiteral("UPDATE TTashilat SET PriceCounter = PriceCounter + ? WHERE TashilatId = ?"),
                   {takhfif, tashilatId});
        else if (type == 3)
            d.exec(QStringLiteral("UPDATE TTashilat SET NumberCounter = NumberCounter + 1, "
                                  "PriceCounter = PriceCounter + ? WHERE TashilatId = ?"),
                   {takhfif, tashilatId});
        // Waiting for the commit matters: after a rollback the picture row would still be there
        // and would point to a file already removed.
        TLib::deleteStoredFileAfterCommit(QStringLiteral("TTakhsisPics"), QStringLiteral("Pic"),
                                          {{QStringLiteral("TakhsisId"), takhsisId}}, prjVars::PicExtension);
        return takhsisId;
    });
}

SaveOutcome deleteFacility(db::Database &database, qint64 tashilatId, const QObject *form)
{
    // A refused delete names what holds the facility row: its allocations.
    return saveInTransaction(database, form, QStringLiteral("تخصیص های این تسهيلات"), [&](db::Database &d) {
        const int deleted =
            d.exec(QStringLiteral("DELETE FROM TTashilat WHERE TashilatId = ?"), {tashilatId}).numRowsAffected();
        // Qt reports -1 when it cannot tell the number of rows, so just a positive count passes as
        // a deletion.
        return deleted > 0 ? tashilatId : qint64(0);
    });
}

} // namespace FacilityData

} // namespace money
