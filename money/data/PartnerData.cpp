/*
 * Reads and stores partner institutions (TSazman) and their offers (TMosaedat), and builds the
 * list queries and captions shown for them. The list builders return SQL text with its key column
 * and run nothing, while the readers turn one stored row into a struct in which NULL in an
 * optional number stays distinct from 0. The writers take such a struct back, lay out its values
 * with the key last, and run inside saveInTransaction, whose callback returns the row's key, or 0
 * when a delete found no row. An offer goes through offerAsSaved before it is checked and stored,
 * so figures its type does not use are cleared first.
 */
#include "money/data/PartnerData.h"

#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/session/Product.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/TextFold.h"

#include <QSqlQuery>

namespace money {

namespace {

using casefiles::RowAccess::read;

// Keeps "not set" apart from zero: a NULL column, or one absent from the row map (an invalid
// QVariant), gives nullopt, while a stored 0 gives 0.
std::optional<qint64> number(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// The inverse of number(): an empty optional becomes a null that still carries the 64-bit integer
// type, so the column receives SQL NULL and not 0.
QVariant bound(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong));
}

// Blank or all-space text counts as "0"; other text comes back as it was given, outer spaces
// included.
QString orZero(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

QStringList columns(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QLatin1String(n);
    return out;
}

// readSazman looks its values up by these same names. A name dropped or misspelt here would still
// compile, and the field would come out empty or nullopt.
const QStringList kSazmanColumns =
    columns({"SazmanId", "Sazman", "MasterName", "TypeWorkId", "Comment", "Tel1", "Tel2", "Mobile", "Addr"});
const QStringList kOfferColumns = columns({"MosaedatId", "SazmanId", "Type", "Subject", "Number", "Darsad", "Price",
                                           "TypeComment", "AddrMorajee", "ZamanPaziresh", "MounthLastRun", "Active"});

// Eight values in the column order shared by the INSERT and the UPDATE of TSazman. Both callers
// append the key as the ninth, which fits because the INSERT names SazmanId last and the UPDATE
// has it in its WHERE. Reordering here means reordering both statements.
QVariantList sazmanValues(const SazmanRow &r)
{
    return {r.Sazman,         r.MasterName,     bound(r.TypeWorkId), r.Comment,
            r.Tel1.trimmed(), r.Tel2.trimmed(), r.Mobile.trimmed(),  r.Addr};
}

} // namespace

// The ordering relies on a collation named persian, which the connected database has to provide.
QList<LookupItem> TTashilat::sazmanRows()
{
    return TPrjLib::lookupRows(QStringLiteral("SELECT SazmanId, Sazman FROM TSazman ORDER BY Sazman COLLATE persian"));
}

QString TTashilat::SazmanIdToSazman(qint64 sazmanId)
{
    return SQLConn().scalar(QStringLiteral("SELECT Sazman FROM TSazman WHERE SazmanId = ?"), {sazmanId}).toString();
}

// The id arrives as text. Text that is not a whole number returns empty without a query, and so
// does a type with no group; " 12 " is trimmed and looked up as 12.
QString TTashilat::TypeWorkIdToGroupWorkId(const QString &typeWorkId)
{
    bool ok = false;
    const qint64 id = typeWorkId.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    const QVariant v = SQLConn().scalar(QStringLiteral("SELECT GroupWorkId FROM TTypeWork WHERE TypeWorkId = ?"), {id});
    return v.isNull() ? QString() : v.toString();
}

// Blank persons and amount are written as "0", but the percentage goes in exactly as given. Type 1
// with "10" and blank persons reads as 10 percent for 0 persons a month; a type outside 1 to 3
// gives empty text.
QString ComposeOfferText(int type, const QString &percentage, const QString &persons, const QString &amount)
{
    switch (type) {
    case PercentForPersons:
        return QStringLiteral("تخفيف ") + percentage + QStringLiteral(" درصد به ") + orZero(persons) +
               QStringLiteral(" نفر در ماه");
    case CashUpToAmount:
        return QStringLiteral("تخفيف نقدي به ميزان ") + orZero(amount) + QStringLiteral(" ريـال در ماه");
    case PercentOrCash:
        return QStringLiteral("تخفيف ") + percentage + QStringLiteral(" درصد به ") + orZero(persons) +
               QStringLiteral(" نفر يا تخفيف نقدي به ميزان ") + orZero(amount) + QStringLiteral(" ريال در ماه ");
    default:
        return {};
    }
}

// Works on its own copy, so the caller's row keeps its figures. Given Number 5, Darsad 10 and
// Price 500000, type 1 loses the price, type 2 loses the 5 and the 10, and type 3 or an unset type
// keeps all three.
MosaedatRow offerAsSaved(MosaedatRow row)
{
    if (row.Type == PercentForPersons) {
        row.Price.reset();
    } else if (row.Type == CashUpToAmount) {
        row.Number.reset();
        row.Darsad.reset();
    }
    return row;
}

namespace PartnerData {

// The left joins keep institutions that have no service type or no active offer; for the latter
// COALESCE turns the missing count into 0. An institution with three offers, one of them switched
// off, shows 2.
ListQuery sazmanList()
{
    // The active offers are counted once for all institutions, not once per row.
    return {QStringLiteral("SELECT S.SazmanId, S.Sazman, S.MasterName, W.GroupWorkName, T.TypeWorkName, "
                           "COALESCE(M.MosaedatNo, 0) AS MosaedatNo, S.Tel1, S.Tel2, S.Addr, S.Comment, S.Mobile, "
                           "S.TypeWorkId FROM TSazman S "
                           "LEFT JOIN TTypeWork T ON T.TypeWorkId = S.TypeWorkId "
                           "LEFT JOIN TGroupWork W ON W.GroupWorkId = T.GroupWorkId "
                           "LEFT JOIN (SELECT SazmanId, COUNT(MosaedatId) AS MosaedatNo FROM TMosaedat "
                           "WHERE Active = 1 GROUP BY SazmanId) M ON M.SazmanId = S.SazmanId"),
            {},
            QStringLiteral("SazmanId")};
}

std::optional<SazmanRow> readSazman(db::Database &database, qint64 sazmanId)
{
    const QVariantMap m =
        read(database, QStringLiteral("TSazman"), QStringLiteral("SazmanId"), sazmanId, kSazmanColumns);
    if (m.isEmpty())
        return std::nullopt;
    auto text = [&](const char *c) { return m.value(QLatin1String(c)).toString().trimmed(); };
    // The initialisers are positional and must follow the field order of SazmanRow. The nullopt
    // holds the place of GroupWorkId, which is not a column of TSazman and is filled in below.
    SazmanRow r{number(m.value(QStringLiteral("SazmanId"))),
                m.value(QStringLiteral("Sazman")).toString(),
                m.value(QStringLiteral("MasterName")).toString(),
                number(m.value(QStringLiteral("TypeWorkId"))),
                std::nullopt,
                m.value(QStringLiteral("Comment")).toString(),
                text("Tel1"),
                text("Tel2"),
                text("Mobile"),
                m.value(QStringLiteral("Addr")).toString()};
    // The group is looked up through the service type, so an institution without a type has no
    // group either.
    if (r.TypeWorkId)
        r.GroupWorkId = number(
            database.scalar(QStringLiteral("SELECT GroupWorkId FROM TTypeWork WHERE TypeWorkId = ?"), {*r.TypeWorkId}));
    return r;
}

// One matching row is enough, so the result is whether the first step of the query succeeds. An
// institution's own stored name counts as a match too.
bool similarNameExists(db::Database &database, const QString &name)
{
    return database
        .exec(QStringLiteral("SELECT Sazman FROM TSazman WHERE Sazman LIKE ?") + db::likeEscape(),
              {db::likeContains(name)})
        .next();
}

SaveOutcome insertSazman(db::Database &database, const SazmanRow &row, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("شماره موسسه"), [&](db::Database &d) {
        // The key is handed out inside the transaction and passed to the callback, which appends
        // it to the eight values as SazmanId.
        return db::insertWithNewKey(d, QStringLiteral("SazmanId"), QStringLiteral("TSazman"), [&](qint64 key) {
            d.exec(QStringLiteral("INSERT INTO TSazman (Sazman, MasterName, TypeWorkId, Comment, Tel1, Tel2, Mobile, "
                                  "Addr, SazmanId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   sazmanValues(row) << key);
        });
    });
}

// The key is bound last, for the WHERE. A row without a SazmanId is addressed as key 0, so callers
// pass a row that was read from the table.
SaveOutcome updateSazman(db::Database &database, const SazmanRow &row, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("شماره موسسه"), [&](db::Database &d) {
        updateShownRow(d,
                       QStringLiteral("UPDATE TSazman SET Sazman = ?, MasterName = ?, TypeWorkId = ?, Comment = ?, "
                                      "Tel1 = ?, Tel2 = ?, Mobile = ?, Addr = ? WHERE SazmanId = ?"),
                       sazmanValues(row) << row.SazmanId.value_or(0));
        return row.SazmanId.value_or(0);
    });
}

SaveOutcome deleteSazman(db::Database &database, qint64 sazmanId, const QObject *form)
{
    // A refused delete names what holds the institution: "…باید پیشنهادهای این موسسه را حذف کنید."
    return saveInTransaction(database, form, QStringLiteral("پیشنهادهای این موسسه"), [&](db::Database &d) {
        // The name is read while the row still exists, because the audit text written after the
        // delete needs it.
        const QString name =
            d.scalar(QStringLiteral("SELECT Sazman FROM TSazman WHERE SazmanId = ?"), {sazmanId}).toString();
        // The delete comes first: an institution still offering is refused before anything is logged.
        if (d.exec(QStringLiteral("DELETE FROM TSazman WHERE SazmanId = ?"), {sazmanId}).numRowsAffected() == 0)
            return qint64(0);
        LogData::write(d, {.Work = QStringLiteral("حذف"),
                           .Cmnt = QStringLiteral("موسسه ") + name,
                           .TableName = QStringLiteral("TSazman"),
                           .TableIdName = QStringLiteral("SazmanId"),
                           .TableIdValue = sazmanId,
                           .FormName = QStringLiteral("SazmanListForm"),
                           .ActionName = QStringLiteral("aDelete")});
        return sazmanId;
    });
}

// A missing type or group leaves its place empty but keeps the separators, so an institution X
// without a type reads "X |  / ". An unknown id gives empty text.
QString sazmanHeader(db::Database &database, qint64 sazmanId)
{
    QSqlQuery q = database.exec(QStringLiteral("SELECT S.Sazman, W.GroupWorkName, T.TypeWorkName FROM TSazman S "
                                               "LEFT JOIN TTypeWork T ON T.TypeWorkId = S.TypeWorkId "
                                               "LEFT JOIN TGroupWork W ON W.GroupWorkId = T.GroupWorkId "
                                               "WHERE S.SazmanId = ?"),
                                {sazmanId});
    if (!q.next())
        return {};
    return q.value(0).toString() + QStringLiteral(" | ") + q.value(1).toString() + QStringLiteral(" / ") +
           q.value(2).toString();
}

// Returns nullopt for an unknown institution, which a caller can tell from a stored one whose
// fields are blank: that one still yields the separators.
std::optional<QString> sazmanAddress(db::Database &database, qint64 sazmanId)
{
    QSqlQuery q = database.exec(QStringLiteral("SELECT Addr, Tel1, Tel2 FROM TSazman WHERE SazmanId = ?"), {sazmanId});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString().trimmed() + QLatin1Char(' ') +
           q.value(2).toString().trimmed();
}

// The id travels as a named parameter inside the ListQuery, so whoever runs the list binds it
// together with the SQL.
ListQuery offerList(qint64 sazmanId)
{
    return {QStringLiteral("SELECT O.MosaedatId, S.MasterName, W.GroupWorkName, T.TypeWorkName, O.Subject, "
                           "O.TypeComment, O.MounthLastRun, O.Active, S.Sazman FROM TMosaedat O "
                           "LEFT JOIN TSazman S ON S.SazmanId = O.SazmanId "
                           "LEFT JOIN TTypeWork T ON T.TypeWorkId = S.TypeWorkId "
                           "LEFT JOIN TGroupWork W ON W.GroupWorkId = T.GroupWorkId "
                           "WHERE O.SazmanId = :SazmanId"),
            {{QStringLiteral(":SazmanId"), sazmanId}},
            QStringLiteral("MosaedatId")};
}

// The optional figures keep NULL as nullopt, but a NULL SazmanId becomes 0.
std::optional<MosaedatRow> readOffer(db::Database &database, qint64 mosaedatId)
{
    const QVariantMap m =
        read(database, QStringLiteral("TMosaedat"), QStringLiteral("MosaedatId"), mosaedatId, kOfferColumns);
    if (m.isEmpty())
        return std::nullopt;
    auto v = [&](const char *c) { return m.value(QLatin1String(c)); };
    MosaedatRow r;
    r.MosaedatId = number(v("MosaedatId"));
    r.SazmanId = v("SazmanId").toLongLong();
    r.Type = number(v("Type"));
    r.Subject = v("Subject").toString();
    r.Number = number(v("Number"));
    r.Darsad = number(v("Darsad"));
    r.Price = number(v("Price"));
    r.TypeComment = v("TypeComment").toString();
    r.AddrMorajee = v("AddrMorajee").toString();
    r.ZamanPaziresh = v("ZamanPaziresh").toString();
    r.MounthLastRun = number(v("MounthLastRun"));
    // A value other than 1, NULL included, reads as switched off, in line with the Active = 1 test
    // in sazmanList().
    r.Active = v("Active").toInt() == 1;
    return r;
}

SaveOutcome saveOffer(db::Database &database, const MosaedatRow &given, const QObject *form)
{
    // Clearing comes before the ValueGuard checks, so a leftover percentage of 150 on a type 2
    // offer is dropped and not checked, while on type 1 it meets the 0 to 100 range.
    const MosaedatRow row = offerAsSaved(given);
    const QVariantList values{row.SazmanId,     bound(row.Type), row.Subject,     bound(row.Number), bound(row.Darsad),
                              bound(row.Price), row.TypeComment, row.AddrMorajee, row.ZamanPaziresh};
    return saveInTransaction(database, form, QStringLiteral("شماره خدمت"), [&](db::Database &d) -> qint64 {
        // persons, a percentage and an amount as the offer editor takes them
        if (row.Number)
            ValueGuard::count(*row.Number, true);
        if (row.Darsad)
            ValueGuard::whole(*row.Darsad, ValueGuard::Kind::Whole, 0, 100);
        if (row.Price)
            ValueGuard::amount(*row.Price, true);
        // A present key means a change. The UPDATE leaves MounthLastRun and Active as stored, so
        // values for them in the given row have no effect; switchOffer() changes Active.
        if (row.MosaedatId) {
            updateShownRow(d,
                           QStringLiteral("UPDATE TMosaedat SET SazmanId = ?, Type = ?, Subject = ?, Number = ?, "
                                          "Darsad = ?, Price = ?, TypeComment = ?, AddrMorajee = ?, "
                                          "ZamanPaziresh = ? WHERE MosaedatId = ?"),
                           QVariantList(values) << *row.MosaedatId);
            return *row.MosaedatId;
        }
        // The nine shared values come first and the new key last; the 0 and 1 between them are
        // literals in the SQL, so only ten values are bound.
        return db::insertWithNewKey(d, QStringLiteral("MosaedatId"), QStringLiteral("TMosaedat"), [&](qint64 key) {
            d.exec(QStringLiteral("INSERT INTO TMosaedat (SazmanId, Type, Subject, Number, Darsad, Price, TypeComment, "
                                  "AddrMorajee, ZamanPaziresh, MounthLastRun, Active, MosaedatId) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)"),
                   QVariantList(values) << key);
        });
    });
}

SaveOutcome deleteOffer(db::Database &database, qint64 mosaedatId, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("شماره خدمت"), [&](db::Database &d) {
        d.exec(QStringLiteral("DELETE FROM TMosaedatPics WHERE MosaedatId = ?"), {mosaedatId});
        if (d.exec(QStringLiteral("DELETE FROM TMosaedat WHERE MosaedatId = ?"), {mosaedatId}).numRowsAffected() == 0)
            return qint64(0);
        // Reached once the offer row has really been deleted, so an offer that was already gone
        // queues no file removal.
        TLib::deleteStoredFileAfterCommit(QStringLiteral("TMosaedatPics"), QStringLiteral("Pic"),
                                          {{QStringLiteral("MosaedatId"), mosaedatId}}, prjVars::PicExtension);
        return mosaedatId;
    });
}

// The flip happens within the UPDATE itself, without reading the old state first. A NULL Active
// falls to the ELSE and becomes 1.
SaveOutcome switchOffer(db::Database &database, qint64 mosaedatId, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("شماره خدمت"), [&](db::Database &d) {
        updateShownRow(d,
                       QStringLiteral("UPDATE TMosaedat SET Active = CASE WHEN Active = 1 THEN 0 ELSE 1 END "
                                      "WHERE MosaedatId = ?"),
                       {mosaedatId});
        return mosaedatId;
    });
}

} // namespace PartnerData

} // namespace money
