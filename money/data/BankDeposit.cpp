/*
 * Moves the members' positive credit out of Variz into the deposit list tmpVariz, and reads that
 * list back by date. run checks the date, opens the transaction, takes the lock and notes the
 * greatest Variz key, then executes what statements builds. The later statements find the lines of
 * the first by that key, so the key must be read before the first one runs. DepositList only
 * reads, either as a query for a list or as all rows at once.
 */
#include "money/data/BankDeposit.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/core/services/ServiceContext.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/TextOrder.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSqlQuery>

namespace money {

namespace BankDeposit {

// what() carries the same text as message(), in UTF-8.
InvalidDate::InvalidDate() : std::runtime_error(message().toStdString()) {}

QString InvalidDate::message()
{
    return QStringLiteral("تاریخ واریز فعلی نامعتبر است.");
}

namespace {

// Names both dates only when the old one has a positive day number below the new one. Day numbers
// 100 and 130 give a "from, to" text, while 130 and 130 give the new date alone.
QString depositComment(const QString &newDate, const QString &oldDate)
{
    const int from = SolarUtl::SolarStrToDayNumber(oldDate.trimmed());
    const int to = SolarUtl::SolarStrToDayNumber(newDate);
    if (from > 0 && from < to)
        return QStringLiteral("واریز به حساب بانکی از ") + oldDate.trimmed() + QStringLiteral(" تا ") + newDate;
    return QStringLiteral("واریز به حساب بانکی ") + newDate;
}

} // namespace

// Builds the SQL without running it. The placeholders are positional, so each bind list must
// follow the order of the question marks in the joined text. The debit is the negated balance:
// credits of 700 and 300 are booked as -1000, the year's sum becomes 0, and the HAVING clause
// passes the member over in a second run until new credit arrives.
QList<Statement> statements(const QString &stamp, int year, const QString &newDate, const QString &oldDate,
                            qint64 generalFolder, qint64 lastKeyBefore)
{
    // Each member's balance, read before anything is booked; the account is the one the latest
    // credit of the year came in on, else account 1.
    const QString members =
        QStringLiteral("SELECT P.Person_Code, B.Bal FROM (SELECT Person_Code, SUM(Amount) AS Bal FROM Variz "
                       "WHERE Year = ? GROUP BY Person_Code HAVING SUM(Amount) > 0) B "
                       "JOIN Person P ON P.Person_Code = B.Person_Code "
                       "JOIN Folder F ON F.FolderId = P.FolderId "
                       "WHERE F.Active = 1 AND COALESCE(F.Hazf, 0) = 0 AND F.FolderId <> ? "
                       "AND COALESCE(P.Deleted, 0) = 0 AND TRIM(COALESCE(P.BankNumber, '')) <> ''");
    const QString comment = depositComment(newDate, oldDate).left(150);
    // the lines this run wrote: those above the greatest key before it
    const QString booked = QStringLiteral("SELECT V.Person_Code, -V.Amount AS Amount FROM Variz V WHERE V.VarizID > ? "
                                          "AND V.KhadamatTypeId = ? AND V.Bestankar = 0 AND V.Date = ? "
                                          "AND V.CreateInfo = ?");
    // One value for each placeholder of booked, in its order. A statement that contains booked
    // twice needs these values twice.
    const QVariantList bookedBinds{lastKeyBefore, kDepositService, newDate, stamp};
    // The order matters. The UPDATE must come before the INSERT into tmpVariz, because a row just
    // inserted with 1000 would also match the UPDATE and grow to 2000. In the first statement the
    // year is bound three times: for the account lookup, for the new line and for the balances,
    // whose binds come last because members stands at the end of the text.
    return {
        {QStringLiteral("INSERT INTO Variz (Person_Code, OrderId, KhadamatTypeId, HesabId, Date, Year, Amount, "
                        "Bestankar, VarizTitle, Cmnt, CreateInfo, EditInfo, SyncState, NationalCode) "
                        "SELECT M.Person_Code, NULL, ?, COALESCE((SELECT V.HesabId FROM Variz V "
                        "WHERE V.Person_Code = M.Person_Code AND V.Year = ? AND V.Bestankar = 1 "
                        "ORDER BY V.Date DESC, V.VarizID DESC LIMIT 1), 1), ?, ?, -M.Bal, 0, ?, ?, ?, ?, 1, "
                        "NULL FROM (") +
             members + QStringLiteral(") M ORDER BY M.Person_Code"),
         {kDepositService, year, newDate, year, QStringLiteral("واریز به حساب بانکی"), comment, stamp, stamp, year,
          generalFolder}},
        // one row per member and date: an earlier run's row of the date grows
        {QStringLiteral("UPDATE tmpVariz SET Amount = Amount + (SELECT SUM(N.Amount) FROM (") + booked +
             QStringLiteral(") N WHERE N.Person_Code = tmpVariz.Person_Code) WHERE Date = ? AND Person_Code IN "
                            "(SELECT N.Person_Code FROM (") +
             booked + QStringLiteral(") N)"),
         QVariantList(bookedBinds) << newDate << bookedBinds},
        {QStringLiteral("INSERT INTO tmpVariz (Person_Code, Amount, Date) SELECT N.Person_Code, N.Amount, ? FROM (") +
             booked +
             QStringLiteral(") N WHERE NOT EXISTS (SELECT 1 FROM tmpVariz T WHERE T.Date = ? "
                            "AND T.Person_Code = N.Person_Code) ORDER BY N.Person_Code"),
         QVariantList{newDate} << bookedBinds << newDate},
        {QStringLiteral("SELECT COUNT(*), COALESCE(SUM(N.Amount), 0) FROM (") + booked + QStringLiteral(") N"),
         bookedBinds},
    };
}

// Returns zeros when no member has anything to deposit. A bad date throws before the transaction
// is opened.
Result run(ServiceContext &ctx, int year, const QString &newDateText, const QString &oldDate)
{
    const QString newDate = newDateText.trimmed();
    Word y = 0, m = 0, dd = 0;
    // The date is stored and compared as text, so only the ten-character form is let through. A
    // shorter spelling of the same day would not match the rows already listed for it.
    if (newDate.size() != 10 || !SolarUtl::SplitSolarDate(newDate, y, m, dd))
        throw InvalidDate();
    db::Database &d = ctx.db;
    db::Transaction tx(d);
    // CreditData::payOut takes the same lock, so no cash payment can change a balance while it is
    // being booked out here. Another run has to wait too, which keeps its lines from landing above
    // the key read below.
    tx.lock(ServiceLocks::BankDeposit);

    bool ok = false;
    // When the setting is missing or is no number, ok stays false and 0 is passed as the folder to
    // leave out.
    const qint64 general = d.scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                    {QStringLiteral("OtherPersonFolderId")})
                               .toString()
                               .trimmed()
                               .toLongLong(&ok);
    // An empty Variz gives 0, so every line booked by this run lies above it.
    const qint64 before = d.scalar(QStringLiteral("SELECT COALESCE(MAX(VarizID), 0) FROM Variz")).toLongLong();
    const QList<Statement> steps = statements(ctx.stamp, year, newDate, oldDate, ok ? general : 0, before);
    Result r;
    // nobody to pay: the list rows need not be looked at
    if (d.exec(steps.at(0).sql, steps.at(0).binds).numRowsAffected() > 0) {
        d.exec(steps.at(1).sql, steps.at(1).binds);
        d.exec(steps.at(2).sql, steps.at(2).binds);
        // Sums the lines just booked, not the list rows, which may also hold amounts of earlier
        // runs for the date.
        QSqlQuery sum = d.exec(steps.at(3).sql, steps.at(3).binds);
        if (sum.next()) {
            r.members = sum.value(0).toInt();
            r.total = sum.value(1).toLongLong();
        }
    }
    // An exception in any step above skips this commit, so the debit lines and the list rows are
    // kept together or not at all.
    tx.commit();
    return r;
}

} // namespace BankDeposit

namespace DepositList {

namespace {

// Ends at the open comparison so that each reader adds its own placeholder: rows a named one,
// allRows a positional one. The LEFT JOINs keep a deposit row whose person or folder is gone. The
// selected columns must stay in the order of kColumns, since allRows pairs them by position.
const QString kListed = QStringLiteral(
    "SELECT t.VarizId, t.Person_Code, t.Date, t.Amount, p.Name, p.Family, p.FamilyOrder, p.BankNumber, p.NatCode, "
    "p.FolderId, f.BankSheba, ft.FolderType FROM tmpVariz t "
    "LEFT JOIN Person p ON p.Person_Code = t.Person_Code "
    "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
    "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId WHERE t.Date = ");

// Named here, not taken from the driver: PostgreSQL gives unquoted names in lower case.
const QStringList kColumns = {
    QStringLiteral("VarizId"),     QStringLiteral("Person_Code"), QStringLiteral("Date"),
    QStringLiteral("Amount"),      QStringLiteral("Name"),        QStringLiteral("Family"),
    QStringLiteral("FamilyOrder"), QStringLiteral("BankNumber"),  QStringLiteral("NatCode"),
    QStringLiteral("FolderId"),    QStringLiteral("BankSheba"),   QStringLiteral("FolderType")};

// The ORDER BY term of a listed column as the list sorts it; empty for none.
QString orderTerm(const QString &field)
{
    // The caller's field name only picks an entry here and never becomes part of the SQL. Family
    // sorts by the FamilyOrder column, while Name and FolderType go through db::ordered.
    static const QHash<QString, QString> terms = {
        {QStringLiteral("varizid"), QStringLiteral("t.VarizId")},
        {QStringLiteral("person_code"), QStringLiteral("t.Person_Code")},
        {QStringLiteral("date"), QStringLiteral("t.Date")},
        {QStringLiteral("amount"), QStringLiteral("t.Amount")},
        {QStringLiteral("name"), db::ordered(QStringLiteral("p.Name"))},
        {QStringLiteral("family"), QStringLiteral("p.FamilyOrder")},
        {QStringLiteral("familyorder"), QStringLiteral("p.FamilyOrder")},
        {QStringLiteral("banknumber"), QStringLiteral("p.BankNumber")},
        {QStringLiteral("natcode"), QStringLiteral("p.NatCode")},
        {QStringLiteral("folderid"), QStringLiteral("p.FolderId")},
        {QStringLiteral("banksheba"), QStringLiteral("f.BankSheba")},
        {QStringLiteral("foldertype"), db::ordered(QStringLiteral("ft.FolderType"))}};
    return terms.value(field.toLower());
}

} // namespace

ListQuery rows(const QString &date)
{
    return {kListed + QStringLiteral(":Date"), {{QStringLiteral(":Date"), date}}, QStringLiteral("VarizId")};
}

QList<QVariantMap> allRows(db::Database &d, const QString &date, const QString &sortField, Qt::SortOrder order)
{
    QString term = orderTerm(sortField);
    // An unknown or empty field falls back to the family name, ascending even if descending was
    // asked for.
    if (term.isEmpty()) {
        term = orderTerm(QStringLiteral("Family"));
        order = Qt::AscendingOrder;
    }
    // The direction also goes to the key that breaks ties, so descending is the exact reverse. Two
    // rows of amount 500 with keys 7 and 9 come as 7, 9 ascending and as 9, 7 descending.
    const QString direction = order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString();
    QSqlQuery q = d.exec(
        kListed + QStringLiteral("? ORDER BY ") + term + direction + QStringLiteral(", t.VarizId") + direction, {date});
    QList<QVariantMap> out;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < kColumns.size(); ++i)
            row.insert(kColumns.at(i), q.value(i));
        out.append(row);
    }
    return out;
}

} // namespace DepositList

} // namespace money
