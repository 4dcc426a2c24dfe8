/*
 * Turns the payment reports' filters into bound queries, reads whole results for printing, and
 * changes the classification of case files in bulk. Shared condition builders and join texts let a
 * payment list and its goods summary select the same payments. The list functions only return a
 * ListQuery; readAll wraps one in an ORDER BY, binds its values and collects the rows. applyBulk
 * is the only function here that writes, and it does so inside one transaction.
 */
#include "money/data/FinancialReportData.h"

#include "casefiles/data/ClassificationData.h"
#include "casefiles/data/OtherPaymentReportData.h"
#include "casefiles/data/ReportConditions.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace money {

using casefiles::ReportConditions;

namespace FinancialReportData {

namespace {

// Needs Folder joined as f in the query it is put into. A payment without a case file has a NULL
// Sayyed and takes the ELSE branch, so the text is never NULL.
const QString kSayyedText = QStringLiteral("CASE WHEN f.Sayyed = 1 THEN 'سید' ELSE 'غیر سید' END");
// Both descents group apart; no descent counts as not sayyed.
const QString kSayyedFlag = QStringLiteral("CASE WHEN f.Sayyed = 1 THEN 1 ELSE 0 END");

// Every payment is listed: the joins only add what each payment refers to.
const QString kHavalehFrom = QStringLiteral(
    " FROM HavalehPay hp LEFT JOIN Havaleh h ON h.HavalehId = hp.HavalehId"
    " LEFT JOIN Person p ON p.Person_Code = h.Person_Code LEFT JOIN Folder f ON f.FolderId = p.FolderId"
    " LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId LEFT JOIN Kala k ON k.Kala_Code = h.Kala_Code"
    " LEFT JOIN KalaGroup kg ON kg.KalaGroup_Code = k.KalaGroup_Code LEFT JOIN Hesab hs ON hs.HesabId = h.HesabId"
    " LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = h.KhadamatTypeId"
    " LEFT JOIN KhadamatGroup kgr ON kgr.KhadamatGroupID = kt.KhadamatGroupID");

// Uses the aliases p, f, ft, k, kg, hs, kt and kgr as kHavalehFrom does, so the descent texts and
// listOrder fit both. Here the person, goods, account and service type are the payment's own
// columns, with no remittance in between.
const QString kDirectFrom = QStringLiteral(
    " FROM DirectPayment dp LEFT JOIN Person p ON p.Person_Code = dp.Person_Code"
    " LEFT JOIN Folder f ON f.FolderId = p.FolderId LEFT JOIN Bank b ON b.BankId = f.BankId"
    " LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId LEFT JOIN Kala k ON k.Kala_Code = dp.Kala_Code"
    " LEFT JOIN KalaGroup kg ON kg.KalaGroup_Code = k.KalaGroup_Code LEFT JOIN Hesab hs ON hs.HesabId = dp.HesabId"
    " LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = dp.KhadamatTypeId"
    " LEFT JOIN KhadamatGroup kgr ON kgr.KhadamatGroupID = kt.KhadamatGroupID");

// The lists' order as one column compared as stored, so the grid pages through it and a title
// click can still re-sort: case-file type, service type, account, then descent and case file
// together, each key as eleven digits led by 1 (none: 0, first), by 2 for a sayyed case file.
QString listOrder(const QString &service, const QString &account)
{
    // Adding the lead gives each key the same length, so comparing as text gives number order: 7
    // becomes 10000000007 and 12 becomes 10000000012, while a bare "7" would sort after "12". This
    // holds for keys from 0 to 9999999999; a larger one would change the leading digit.
    const auto digits = [](const QString &key, const QString &lead = QStringLiteral("10000000000")) -> QString {
        return QStringLiteral("CAST(COALESCE(") + key + QStringLiteral(", 0) + ") + lead +
               QStringLiteral(" AS VARCHAR(20))");
    };
    // Because the parts have a fixed width, the joined text compares key by key from the left.
    // Case file 35 ends it with 10000000035, or with 20000000035 when sayyed, since (1 + 1) *
    // 10000000000 is added; so sayyed case files follow the others within the same type, service
    // and account.
    return digits(QStringLiteral("f.FolderTypeId")) + QStringLiteral(" || ") + digits(service) +
           QStringLiteral(" || ") + digits(account) + QStringLiteral(" || ") +
           digits(QStringLiteral("f.FolderId"),
                  QStringLiteral("(1 + ") + kSayyedFlag + QStringLiteral(") * 10000000000")) +
           QStringLiteral(" AS ") + kListOrder;
}

ReportConditions havalehConditions(const HavalehReportFilter &f)
{
    ReportConditions c(QStringLiteral("hp.HavalehPayID IS NOT NULL"));
    // The window is on the payment's date; the remittance's own date is only shown, as
    // HavalehDate.
    c.dateRange(QStringLiteral("hp.Date"), f.from, f.to);
    // These columns come from left joins, so a chosen value also drops payments whose remittance,
    // case file or goods row is absent.
    c.equals(QStringLiteral("h.HavalehTypeID"), f.havalehTypeId);
    c.equals(QStringLiteral("f.FolderTypeId"), f.folderTypeId);
    c.equals(QStringLiteral("k.KalaGroup_Code"), f.kalaGroupCode);
    c.equals(QStringLiteral("h.Kala_Code"), f.kalaCode);
    return c;
}

// Shared by directPayments and directGoods, so a filter added here changes the list and its
// summary together. It needs the aliases of kDirectFrom.
ReportConditions directConditions(const DirectReportFilter &f)
{
    ReportConditions c(QStringLiteral("dp.DirectPaymentId IS NOT NULL"));
    c.dateRange(QStringLiteral("dp.Date"), f.from, f.to);
    c.equals(QStringLiteral("dp.PaymentTypeID"), f.paymentTypeId);
    c.equals(QStringLiteral("f.FolderTypeId"), f.folderTypeId);
    c.equals(QStringLiteral("f.FinancialSituationId"), f.financialSituationId);
    c.equals(QStringLiteral("kt.KhadamatGroupID"), f.khadamatGroupId);
    c.equals(QStringLiteral("dp.KhadamatTypeId"), f.khadamatTypeId);
    c.equals(QStringLiteral("k.KalaGroup_Code"), f.kalaGroupCode);
    c.equals(QStringLiteral("dp.Kala_Code"), f.kalaCode);
    c.equals(QStringLiteral("dp.HesabId"), f.hesabId);
    return c;
}

// column = value for program SQL that is no plain column; nothing chosen adds nothing.
void equalsExpr(ReportConditions &c, const QString &expr, const QVariant &value)
{
    // An empty text is a valid QVariant, so it is tested apart; otherwise "nothing chosen" would
    // become a comparison with ''. A 0 counts as chosen, its text being "0".
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty())
        c.add(expr + QStringLiteral(" = ?"), {value});
}

// Tab 4's filters on one part's columns (or on the parts read as one); `year` is compared.
void totalConditions(ReportConditions &c, const TotalReportFilter &f,
                     const casefiles::OtherPaymentReportData::PartColumns &p, const QString &year)
{
    // The year expression comes apart from p so that the caller can alter it: totalPayments puts a
    // "+" before it for SQLite and passes it unchanged for PostgreSQL.
    equalsExpr(c, year, f.year);
    c.dateRange(p.date, f.from, f.to);
    // The limits are optionals, so 0 is a real limit and only an unset one adds nothing. Both ends
    // are inclusive.
    if (f.amountFrom)
        c.add(p.amount + QStringLiteral(" >= ?"), {*f.amountFrom});
    if (f.amountTo)
        c.add(p.amount + QStringLiteral(" <= ?"), {*f.amountTo});
    // These three conditions name kt and f directly, so a query that takes them must join
    // KhadamatType and Folder under those aliases.
    c.equals(QStringLiteral("kt.Cash"), f.cash);
    c.equals(QStringLiteral("f.FolderTypeId"), f.folderTypeId);
    c.equals(QStringLiteral("kt.KhadamatGroupID"), f.khadamatGroupId);
    // Service and account can be COALESCE expressions, as they are for PostgreSQL, hence
    // equalsExpr in place of equals.
    equalsExpr(c, p.service, f.khadamatTypeId);
    equalsExpr(c, p.account, f.hesabId);
}

// The rows and columns of paymentUnion, written for PostgreSQL: it plans each part of a union
// that joins other tables apart, for all its rows, so the first rows would wait for the whole
// year. Here each part is its payment table alone, the three merged by their number indexes;
// the remittance and the names are joined to the merged rows, the conditions after the joins.
const QString kTotalPaymentsPg = QStringLiteral(
    "SELECT p.Person_Code, f.Name, f.Family, u.HavalehType, kt.Text AS KhadamatType, hs.Text AS Hesab, "
    "COALESCE(h.Year, u.Year) AS Year, u.Date, u.Amount, kt.Cash, "
    "COALESCE(h.NationalCode, u.NationalCode) AS NationalCode, u.Comment, "
    "COALESCE(h.HavalehTitle, u.HavalehTitle) AS HavalehTitle, u.HavalehPayID, p.FolderId, u.PayKind, "
    "CAST(u.PayKind AS VARCHAR(1)) || '-' || CAST(u.HavalehPayID AS VARCHAR(20)) AS RowKey "
    "FROM (SELECT x.HavalehPayID, 1 AS PayKind, x.HavalehId, CAST(NULL AS BIGINT) AS Person_Code, "
    "CAST(NULL AS INTEGER) AS Year, x.Date, x.Amount, x.HavalehType, x.Comment, "
    "CAST(NULL AS VARCHAR(100)) AS HavalehTitle, CAST(NULL AS VARCHAR(10)) AS NationalCode, "
    "CAST(NULL AS INTEGER) AS KhadamatTypeId, CAST(NULL AS INTEGER) AS HesabId, 1 AS Listed FROM HavalehPay x "
    "UNION ALL SELECT x.VarizID, 2, NULL, x.Person_Code, x.Year, x.Date, ABS(x.Amount), "
    "CAST('واریز به بانک' AS VARCHAR(100)), x.Cmnt, x.VarizTitle, x.NationalCode, x.KhadamatTypeId, x.HesabId, "
    "CASE WHEN x.Bestankar = 0 THEN 1 ELSE 0 END FROM Variz x "
    "UNION ALL SELECT x.DirectPaymentId, 3, NULL, x.Person_Code, x.Year, x.Date, x.Amount, "
    "CAST('پرداخت مستقیم' AS VARCHAR(100)), x.Cmnt, x.DirectpaymentTitle, x.NationalCode, x.KhadamatTypeId, "
    "x.HesabId, 1 FROM DirectPayment x) u "
    "LEFT JOIN Havaleh h ON h.HavalehId = u.HavalehId "
    "LEFT JOIN Person p ON p.Person_Code = COALESCE(h.Person_Code, u.Person_Code) "
    "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
    "LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = COALESCE(h.KhadamatTypeId, u.KhadamatTypeId) "
    "LEFT JOIN Hesab hs ON hs.HesabId = COALESCE(h.HesabId, u.HesabId)");

} // namespace

ListQuery havalehPayments(const HavalehReportFilter &filter)
{
    // The remittance has an amount, date and national code beside the payment's, so its own are
    // renamed to keep each result name single. AmountDate is the remittance's amount, not a date.
    return havalehConditions(filter).query(
        QStringLiteral("SELECT hp.HavalehPayID, hp.HavalehId, hp.Amount, hp.HavalehType, hp.Date, hp.Cheque, "
                       "hp.Comment, hp.NationalCode, hs.Text AS Hesab, kt.Text AS KhadamatType, kt.KhadamatGroupID, "
                       "kgr.KhadamatGroup, h.OrderId, h.HavalehTitle, h.Person_Code, h.KhadamatTypeId, h.Kala_Code, "
                       "h.HesabId, h.HavalehTypeID, h.PaymentTypeID, h.KalaCount, h.Amount AS AmountDate, "
                       "h.Date AS HavalehDate, h.Cmnt, h.Paid, h.Active, h.RemainAmount, h.Year, "
                       "h.NationalCode AS HavalehNationalCode, p.Name, p.Family, p.FatherName, f.FolderId, "
                       "f.FolderTypeId, ft.FolderType, k.Text AS KalaName, k.KalaGroup_Code, kg.KalaGroupName, ") +
            kSayyedText + QStringLiteral(" AS sayyedText, ") +
            listOrder(QStringLiteral("h.KhadamatTypeId"), QStringLiteral("h.HesabId")) + kHavalehFrom,
        {}, QStringLiteral("HavalehPayID"));
}

ListQuery havalehGoods(const HavalehReportFilter &filter)
{
    // Only the descent flag and goods code are grouped. The names go through MAX because
    // PostgreSQL rejects plain columns outside the GROUP BY; sayyedText follows from the flag, so
    // MAX picks among equal texts.
    ListQuery q = havalehConditions(filter).query(
        QStringLiteral("SELECT ") + kSayyedFlag + QStringLiteral(" AS SayyedFlag, MAX(") + kSayyedText +
            QStringLiteral(") AS sayyedText, MAX(kg.KalaGroupName) AS KalaGroupName, MAX(k.Text) AS KalaName, "
                           "SUM(h.KalaCount) AS Number, h.Kala_Code") +
            kHavalehFrom,
        QStringLiteral(" GROUP BY ") + kSayyedFlag + QStringLiteral(", h.Kala_Code"));
    // A grouped row has no number of its own, so the wrapper makes a key from the two grouping
    // columns: sayyed with goods 120 gives "1-120". The wrapper adds no placeholder, so the values
    // already bound in q still fit.
    q.sql = QStringLiteral("SELECT g.*, CAST(g.SayyedFlag AS VARCHAR(2)) || '-' || COALESCE(CAST(g.Kala_Code AS "
                           "VARCHAR(20)), '') AS GoodsKey FROM (") +
            q.sql + QStringLiteral(") g");
    // The inner query was built without a key, because GoodsKey exists only in the outer SELECT.
    q.keyField = QStringLiteral("GoodsKey");
    return q;
}

ListQuery varizAccounts(const VarizReportFilter &filter)
{
    // A person's lines from the earliest to the latest date inside the window are exactly the
    // person's lines inside it, so one pass over the window gives the four sums.
    ReportConditions c(QStringLiteral("v.Person_Code IS NOT NULL"));
    // The window is open at the previous deposit and closed at the current one, so a line dated on
    // a deposit day belongs to the window ending that day and not to the next. Adjoining windows
    // neither repeat nor lose it.
    c.add(QStringLiteral("v.Date > ?"), {ReportConditions::solarDateText(filter.previousDeposit)});
    c.add(QStringLiteral("v.Date <= ?"), {ReportConditions::solarDateText(filter.currentDeposit)});
    c.equals(QStringLiteral("f.FolderTypeId"), filter.folderTypeId);
    // The CASE gives NULL for other lines and SUM skips them; a person with no credited line in
    // the window would get NULL, which COALESCE turns into 0.
    const QString credit = QStringLiteral("COALESCE(SUM(CASE WHEN v.Bestankar = 1 THEN v.Amount END), 0)");
    // Credits of 500 and 300, a debit of -200 with service type 110 and one of -50 with another
    // type give estehghagh 800, variz 200 and kosorat 50. prdakht is then 800, or 0 for a deleted
    // person or one without a bank number. A NULL Deleted counts as not deleted, a NULL BankNumber
    // as none. MAX lets the person's columns stand beside the sums.
    return c.query(
        QStringLiteral("SELECT v.Person_Code, MAX(p.Name) AS Name, MAX(p.Family) AS Family, "
                       "MAX(ft.FolderType) AS FolderType, MAX(f.FolderId) AS FolderId, ") +
            credit +
            QStringLiteral(" AS estehghagh, CASE WHEN MAX(COALESCE(p.Deleted, 0)) <> 1 AND "
                           "MAX(COALESCE(p.BankNumber, '')) <> '' THEN ") +
            credit +
            QStringLiteral(" ELSE 0 END AS prdakht, "
                           "ABS(COALESCE(SUM(CASE WHEN v.Bestankar = 0 AND v.KhadamatTypeId <> 110 THEN v.Amount "
                           "END), 0)) AS kosorat, "
                           "ABS(COALESCE(SUM(CASE WHEN v.Bestankar = 0 AND v.KhadamatTypeId = 110 THEN v.Amount "
                           "END), 0)) AS variz "
                           "FROM Variz v LEFT JOIN Person p ON p.Person_Code = v.Person_Code "
                           "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
                           "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId"),
        QStringLiteral(" GROUP BY v.Person_Code"), QStringLiteral("Person_Code"));
}

ListQuery directPayments(const DirectReportFilter &filter)
{
    // PaymentTypeID 1 is shown as cash and anything else, NULL included, as non-cash. The bank
    // columns here are the case file's, while varizAccounts tests the person's own BankNumber.
    return directConditions(filter).query(
        QStringLiteral("SELECT dp.DirectPaymentId, dp.OrderId, dp.Amount, CASE WHEN dp.PaymentTypeID = 1 THEN "
                       "'نقدی' ELSE 'غیرنقدی' END AS PaymentType, dp.Date, dp.Cmnt, hs.Text AS Hesab, "
                       "kt.Text AS KhadamatType, dp.DirectpaymentTitle, p.Name, p.Family, p.FatherName, ") +
            kSayyedText +
            QStringLiteral(" AS sayyedText, dp.Person_Code, dp.KhadamatTypeId, kgr.KhadamatGroup, "
                           "kt.KhadamatGroupID, ft.FolderType, f.FolderId, f.FolderTypeId, dp.HesabId, "
                           "dp.PaymentTypeID, dp.Year, dp.Kala_Code, dp.KalaCount, dp.NationalCode, dp.FaktorAmount, "
                           "k.Text AS KalaName, kg.KalaGroupName, f.BankNumber, f.BankSheba, f.BankOwner, "
                           "b.Bank, ") +
            listOrder(QStringLiteral("dp.KhadamatTypeId"), QStringLiteral("dp.HesabId")) + kDirectFrom,
        {}, QStringLiteral("DirectPaymentId"));
}

ListQuery directGoods(const DirectReportFilter &filter)
{
    // KalaCount is the payment's own count: payments of 2 and 3 pieces of goods 120 to sayyed case
    // files become one row with 5.
    ListQuery q = directConditions(filter).query(
        QStringLiteral("SELECT ") + kSayyedFlag + QStringLiteral(" AS SayyedFlag, MAX(") + kSayyedText +
            QStringLiteral(") AS sayyedText, dp.Kala_Code, SUM(dp.KalaCount) AS KalaCount, "
                           "MAX(kg.KalaGroupName) AS KalaGroupName, MAX(k.Text) AS KalaName") +
            kDirectFrom,
        QStringLiteral(" GROUP BY ") + kSayyedFlag + QStringLiteral(", dp.Kala_Code"));
    // Payments without a goods code form a group of their own for each descent, keyed "0-" or
    // "1-". Without the COALESCE, joining a NULL code would make the whole key NULL.
    q.sql = QStringLiteral("SELECT g.*, CAST(g.SayyedFlag AS VARCHAR(2)) || '-' || COALESCE(CAST(g.Kala_Code AS "
                           "VARCHAR(20)), '') AS GoodsKey FROM (") +
            q.sql + QStringLiteral(") g");
    q.keyField = QStringLiteral("GoodsKey");
    return q;
}

ListQuery totalPayments(const TotalReportFilter &f, db::Engine engine)
{
    using casefiles::OtherPaymentReportData::PartColumns;
    // In SQLite a unary plus keeps the value but turns the column into an expression that an index
    // on it cannot serve. The lambda holds f by reference, so paymentUnion has to call it before
    // this function returns.
    if (engine == db::Engine::SQLite)
        return casefiles::OtherPaymentReportData::paymentUnion([&f](ReportConditions &c, const PartColumns &p) {
            // The year is compared as a value, not through its index: each part is then read in
            // its own number's order, one payment after another, and the first rows come without
            // reading the whole year (a remittance payment's year is its remittance's).
            totalConditions(c, f, p, QStringLiteral("+") + p.year);
        });
    // Listed is 0 for lines of Variz whose Bestankar is not 0, which are no payments out. A
    // payment of kind 1 whose remittance is not found is dropped, as an inner join would do; kinds
    // 2 and 3 carry no HavalehId, so the PayKind test must let them pass.
    ReportConditions c(QStringLiteral("u.Listed = 1 AND (u.PayKind <> 1 OR h.HavalehId IS NOT NULL)"));
    // For kind 1 the year, service, account and national code are NULL in u and come from h; for
    // the other kinds h is empty and u supplies them. u.Amount is already ABS for credit lines, so
    // a stored -500 meets a lower limit of 500. The values fill PartColumns by position and must
    // keep its member order.
    const PartColumns all{QStringLiteral("COALESCE(h.Year, u.Year)"),
                          QStringLiteral("u.Date"),
                          QStringLiteral("u.Amount"),
                          QStringLiteral("COALESCE(h.KhadamatTypeId, u.KhadamatTypeId)"),
                          QStringLiteral("COALESCE(h.HesabId, u.HesabId)"),
                          QStringLiteral("COALESCE(h.NationalCode, u.NationalCode)")};
    totalConditions(c, f, all, all.year);
    // Numbers repeat across the three tables, so the kind is part of the key: payment 15 of each
    // gives 1-15, 2-15 and 3-15.
    return c.query(kTotalPaymentsPg, {}, QStringLiteral("RowKey"));
}

Table readAll(db::Database &database, const ListQuery &query, const QString &order)
{
    QSqlQuery q(database.handle());
    // The rows are read once from first to last, so the driver need not keep them for moving back.
    q.setForwardOnly(true);
    // Wrapping the query lets the order use result names such as ListOrder or GoodsKey. Column
    // names cannot be bound, so `order` goes into the SQL as it stands and has to be program text,
    // not user input.
    const QString sql = QStringLiteral("SELECT * FROM (") + query.sql + QStringLiteral(") r ORDER BY ") + order;
    // The steps below rely on raise() throwing: they go on as if the statement were prepared and
    // then executed.
    if (!q.prepare(sql))
        database.raise(q.lastError(), sql);
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        database.raise(q.lastError(), sql);
    Table t;
    // The names come from the result's record and not from a row, so an empty result still has its
    // columns.
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        t.columns << record.fieldName(c);
    t.rows = db::readRows(q);
    return t;
}

Table havalehPrintRows(db::Database &database, const HavalehReportFilter &filter)
{
    // Two payments for the same case file, service and account have equal ListOrder texts; the
    // payment number then fixes their order, which could otherwise differ from one print to the
    // next.
    return readAll(database, havalehPayments(filter), kListOrder + QStringLiteral(", HavalehPayID"));
}

Table directPrintRows(db::Database &database, const DirectReportFilter &filter)
{
    return readAll(database, directPayments(filter), kListOrder + QStringLiteral(", DirectPaymentId"));
}

int applyBulk(db::Database &database, BulkAction action, const QList<qint64> &folderIds, const BulkChoice &choice)
{
    // Keeps the first occurrence of each positive number in the given order: 5, 0, 5, 8 becomes 5,
    // 8.
    QList<qint64> folders;
    QSet<qint64> seen;
    for (qint64 id : folderIds)
        if (id > 0 && !seen.contains(id)) {
            seen.insert(id);
            folders.append(id);
        }
    // Opened before the group tree is read, so the groups found and the rows written from them
    // belong to the same transaction.
    db::Transaction tx(database);
    // AddGroup appends the ancestors to the chosen group, while RemoveGroup replaces the list, so
    // subtreeOf has to return the chosen group as well. Tags and properties do not use this list.
    QList<qint64> groups{choice.id};
    if (action == BulkAction::AddGroup)
        groups += casefiles::ClassificationData::ancestorsOf(database, choice.id);
    else if (action == BulkAction::RemoveGroup)
        groups = casefiles::ClassificationData::subtreeOf(database, choice.id);

    // A few hundred case files a statement: the whole list in a handful of round trips.
    constexpr int kChunk = 400;
    // mid() stops at the list's end, so 900 case files go as 400, 400 and 100. An empty list runs
    // no statement and returns 0. A statement binds at most 402 values: 400 case files and the two
    // of AddProperty.
    for (int start = 0; start < folders.size(); start += kChunk) {
        const QList<qint64> part = folders.mid(start, kChunk);
        QStringList marks;
        QVariantList ids;
        for (qint64 id : part) {
            marks << QStringLiteral("?");
            ids << id;
        }
        // Each statement has the choice's own placeholders before this list, so the ids must come
        // last in its bound values.
        const QString in = QStringLiteral("(") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
        switch (action) {
        case BulkAction::AddTag:
            // Selecting from Folder means a number without a case file inserts nothing. The CAST
            // gives the bound value a type, which a bare placeholder in a SELECT list lacks. A tag
            // already present is skipped; ON CONFLICT needs a unique key on exactly these two
            // columns.
            database.exec(QStringLiteral(
                              "INSERT INTO FolderTag (FolderId, TagId) SELECT FolderId, CAST(? AS INTEGER) FROM Folder "
                              "WHERE FolderId IN ") +
                              in + QStringLiteral(" ON CONFLICT (FolderId, TagId) DO NOTHING"),
                          QVariantList{choice.id} + ids);
            break;
        case BulkAction::RemoveTag:
            database.exec(QStringLiteral("DELETE FROM FolderTag WHERE TagId = ? AND FolderId IN ") + in,
                          QVariantList{choice.id} + ids);
            break;
        case BulkAction::AddGroup:
            // One statement per group and chunk: a group with 3 ancestors over 900 case files
            // takes 4 * 3 = 12. Groups a case file already has are skipped.
            for (qint64 g : groups)
                database.exec(
                    QStringLiteral(
                        "INSERT INTO FolderGroup (FolderId, GroupId) SELECT FolderId, CAST(? AS INTEGER) FROM "
                        "Folder WHERE FolderId IN ") +
                        in + QStringLiteral(" ON CONFLICT (FolderId, GroupId) DO NOTHING"),
                    QVariantList{g} + ids);
            break;
        case BulkAction::RemoveGroup:
            // Takes the group and its sub-groups off the case files; ancestors that AddGroup once
            // brought stay.
            for (qint64 g : groups)
                database.exec(QStringLiteral("DELETE FROM FolderGroup WHERE GroupId = ? AND FolderId IN ") + in,
                              QVariantList{g} + ids);
            break;
        case BulkAction::AddProperty:
            // SQLite's CAST does not enforce the length, so left(250) makes both engines store the
            // same text. A case file keeps one value per property: adding "B" where "A" stands
            // leaves "B".
            database.exec(
                QStringLiteral(
                    "INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) "
                    "SELECT FolderId, CAST(? AS INTEGER), CAST(? AS VARCHAR(250)) FROM Folder WHERE FolderId IN ") +
                    in +
                    QStringLiteral(" ON CONFLICT (FolderId, PropertyId) DO UPDATE SET PropertyValue = "
                                   "excluded.PropertyValue"),
                QVariantList{choice.id, choice.propertyValue.left(250)} + ids);
            break;
        case BulkAction::RemoveProperty:
            // The value must match too, so a case file with another value of the same property
            // keeps it.
            database.exec(QStringLiteral("DELETE FROM FolderProperty WHERE PropertyId = ? AND PropertyValue = ? AND "
                                         "FolderId IN ") +
                              in,
                          QVariantList{choice.id, choice.propertyValue} + ids);
            break;
        }
    }
    // Reached only after the last chunk, so a failure in the third also leaves the first two
    // unwritten.
    tx.commit();
    // Counts the distinct positive numbers given, not the rows changed; a case file that already
    // had the tag is counted too.
    return int(folders.size());
}

} // namespace FinancialReportData

} // namespace money
