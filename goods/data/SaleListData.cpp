/*
 * Turns a sales filter into SQL and reads a shop's sales with it, for the sales list and for the
 * reports on paid sales. The filter's text and values come from conditions(), which every query
 * here uses. list() binds by name and only returns its query, while the report functions bind by
 * position and run theirs on the database they are given. Positional values must therefore be
 * collected in the order in which their question marks stand in the finished statement. Report
 * rows come back as bare value lists, so the names in a report's Fields function and the columns
 * of its SELECT have to be changed together.
 */
#include "goods/data/SaleListData.h"

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/InvoiceStates.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"

#include <QSqlQuery>

namespace goods::SaleListData {

namespace {

// The filter's conditions after "WHERE", each value bound by name into `named` or, without it,
// in order into `ordered`.
QString conditions(const SaleListFilter &filter, QVariantMap *named, QVariantList *ordered)
{
    // Shop 1, user 7, a start date of 1402/01/01 and no end date give "s.ShopId = ? AND s.UserId =
    // ? AND s.SaleDate >= ?" with the values 1, 7 and 1402/01/01 in that order; in the named form
    // the marks are :shop, :user and :fromDate.
    QString where;
    // Writes one condition and stores its value in the same step, which keeps the n-th question
    // mark and the n-th value together. `ordered` is touched only when `named` is null, so one of
    // the two must be given.
    auto add = [&](const QString &clause, const QString &name, const QVariant &value) {
        where +=
            (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + clause + (named ? name : QStringLiteral("?"));
        if (named)
            named->insert(name, value);
        else
            ordered->append(value);
    };
    // The shop is added unconditionally, so the text is never empty. The callers depend on that:
    // they put "WHERE " before it and some put " AND ..." straight after it.
    add(QStringLiteral("s.ShopId = "), QStringLiteral(":shop"), filter.shopId);
    if (filter.userId != 0)
        add(QStringLiteral("s.UserId = "), QStringLiteral(":user"), filter.userId);
    // Dates are compared as text, which follows the calendar only because they are written
    // yyyy/mm/dd with leading zeros. Both bounds are inclusive, so the same day in both fields
    // selects that one day.
    if (!filter.fromDate.trimmed().isEmpty())
        add(QStringLiteral("s.SaleDate >= "), QStringLiteral(":fromDate"), filter.fromDate.trimmed());
    if (!filter.toDate.trimmed().isEmpty())
        add(QStringLiteral("s.SaleDate <= "), QStringLiteral(":toDate"), filter.toDate.trimmed());
    return where;
}

// FolderIdStr, FolderNameStr, SayyedStr and NatCodeStr, each with a comma after it; four
// bound values, the general case file. A case file without the flag is `notSayyed`.
QString personColumns(const QString &notSayyed)
{
    // Each CASE asks whether the sale is on the general case file and, if so, takes the person
    // from OtherPerson (op), else from the case file (f) and its main person (p). The statement
    // using this text must join those three aliases. A person not found in op gives an empty name
    // and counts as without the flag. `notSayyed` is spliced in as a quoted literal and not bound,
    // so it has to be a fixed word without a quote mark.
    return QStringLiteral(
               "CASE WHEN s.FolderId = ? THEN s.NationalCode ELSE CAST(s.FolderId AS VARCHAR(20)) END, "
               "CASE WHEN s.FolderId = ? THEN CASE WHEN op.NationalCode IS NULL THEN '' "
               "ELSE COALESCE(op.Name, '') || ' ' || COALESCE(op.Family, '') END "
               "ELSE COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, '') END, "
               "CASE WHEN s.FolderId = ? THEN CASE WHEN COALESCE(op.Sayyed, 0) <> 0 THEN 'سید' ELSE 'عام' END "
               "WHEN COALESCE(f.Sayyed, 0) <> 0 THEN 'سید' ELSE '") +
           notSayyed + QStringLiteral("' END, CASE WHEN s.FolderId = ? THEN NULL ELSE p.NatCode END, ");
}

} // namespace

// Gives one row per sale: the other tables are left joined, so a missing user, payment type or
// case file does not drop the sale, and the discounts are summed in a subquery because joining
// SaleOff would repeat a sale for each of its discounts. OtherPerson is matched only for sales on
// the general case file with a national code.
ListQuery list(const SaleListFilter &filter, qint64 generalFolderId)
{
    QVariantMap params;
    const QString where = conditions(filter, &params, nullptr);
    // The general case file is needed at three places in the statement; each place has its own
    // name, so no placeholder occurs twice.
    params.insert(QStringLiteral(":general1"), generalFolderId);
    params.insert(QStringLiteral(":general2"), generalFolderId);
    params.insert(QStringLiteral(":general3"), generalFolderId);
    // The discount is the sale's discount rows: total minus paid would count an unpaid sale's
    // whole total as a discount.
    return {QStringLiteral(
                "SELECT s.SaleNo, s.ID, s.SaleDate, s.FolderId, s.NationalCode, s.SaleStateId, st.SaleStateName, "
                "pt.PardakhtTypeName, COALESCE(u.Name, '') || ' ' || COALESCE(u.Family, '') AS UserName, "
                "CASE WHEN v.UserId IS NULL THEN NULL ELSE COALESCE(v.Name, '') || ' ' || COALESCE(v.Family, '') "
                "END AS VosoolUserName, s.SumFaktor, "
                "COALESCE((SELECT SUM(o.Amount) FROM SaleOff o WHERE o.SaleNo = s.SaleNo), 0) AS OffFaktor, "
                "s.PayFaktor, "
                "CASE WHEN s.FolderId = :general1 THEN s.NationalCode ELSE CAST(s.FolderId AS VARCHAR(20)) END "
                "AS FolderIdStr, "
                "CASE WHEN s.FolderId = :general2 THEN CASE WHEN op.NationalCode IS NULL THEN '' "
                "ELSE COALESCE(op.Name, '') || ' ' || COALESCE(op.Family, '') END "
                "ELSE COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, '') END AS FolderNameStr "
                "FROM Sale s LEFT JOIN SaleState st ON st.SaleStateId = s.SaleStateId "
                "LEFT JOIN PardakhtType pt ON pt.PardakhtTypeId = s.PardakhtTypeId "
                "LEFT JOIN Users u ON u.UserId = s.UserId LEFT JOIN Users v ON v.UserId = s.VosoolUserId "
                "LEFT JOIN Folder f ON f.FolderId = s.FolderId "
                "LEFT JOIN OtherPerson op ON op.NationalCode = s.NationalCode AND s.FolderId = :general3 "
                "AND s.NationalCode <> '' WHERE ") +
                where,
            params, QStringLiteral("SaleNo")};
}

// The names stand in the order of the columns goodsOut() selects, with the two sums last.
QStringList goodsOutFields()
{
    return {QStringLiteral("SaleDate"),       QStringLiteral("SaleStateName"), QStringLiteral("UserName"),
            QStringLiteral("VosoolUserName"), QStringLiteral("Kala_Code"),     QStringLiteral("Text"),
            QStringLiteral("KalaGroup_Code"), QStringLiteral("KalaGroupName"), QStringLiteral("LastSalePrice"),
            QStringLiteral("UnitPrice"),      QStringLiteral("SumNumber"),     QStringLiteral("SumPrice")};
}

namespace {

// The goods-out rows of the filter: what follows SELECT (`columns`), the bound values in `binds`.
QString goodsOutStatement(const SaleListFilter &filter, const QString &columns, QVariantList *binds)
{
    // conditions() appends the filter's values first and the paid state follows, just as " AND
    // s.SaleStateId = ?" follows the filter's text below. Text passed as `columns` stands before
    // both, so it must not contain a question mark of its own.
    const QString where = conditions(filter, nullptr, binds);
    binds->append(int(SalePaid));
    // Lines are merged when all the grouped columns agree. Two lines of one good on the same day
    // with the same users, 2 and 3 pieces at 100, become one row of 5 pieces and 500, while a
    // piece sold at 120 gets its own row. A plain column added to the SELECT must be added to
    // GROUP BY too. Sales without lines do not appear, but a line whose good or group is not found
    // does.
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral(" FROM Sale s JOIN SaleDetails sd ON sd.SaleNo = s.SaleNo "
                          "LEFT JOIN Kala k ON k.Kala_Code = sd.Kala_Code "
                          "LEFT JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code "
                          "LEFT JOIN SaleState st ON st.SaleStateId = s.SaleStateId "
                          "LEFT JOIN Users u ON u.UserId = s.UserId LEFT JOIN Users v ON v.UserId = s.VosoolUserId "
                          "WHERE ") +
           where +
           QStringLiteral(" AND s.SaleStateId = ? GROUP BY s.SaleDate, st.SaleStateName, u.Name, u.Family, v.Name, "
                          "v.Family, sd.Kala_Code, k.Text, k.KalaGroup_Code, g.KalaGroupName, k.LastSalePrice, "
                          "sd.UnitPrice");
}

} // namespace

// Without a receiving user the name column is a single space here, not NULL as in list() and
// paidSales(), since both name parts are coalesced to empty text.
QList<QVariantList> goodsOut(db::Database &d, const SaleListFilter &filter)
{
    QVariantList binds;
    QSqlQuery q = d.exec(
        goodsOutStatement(filter,
                          QStringLiteral("s.SaleDate, st.SaleStateName, COALESCE(u.Name, '') || ' ' || "
                                         "COALESCE(u.Family, ''), COALESCE(v.Name, '') || ' ' || COALESCE(v.Family, "
                                         "''), sd.Kala_Code, k.Text, k.KalaGroup_Code, g.KalaGroupName, "
                                         "k.LastSalePrice, sd.UnitPrice, SUM(sd.Number), SUM(sd.SumPrice)"),
                          &binds) +
            QStringLiteral(" ORDER BY s.SaleDate, sd.Kala_Code, sd.UnitPrice"),
        binds);
    return db::readRows(q);
}

// Wraps the same grouped statement with a constant as its only column. The inner query yields one
// row for each group, so the outer COUNT(*) counts groups and not sale lines: 3 lines merged into
// 2 rows count as 2. Sharing goodsOutStatement() keeps this figure in step with what goodsOut()
// returns.
qint64 goodsOutCount(db::Database &d, const SaleListFilter &filter)
{
    QVariantList binds;
    return d
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (") + goodsOutStatement(filter, QStringLiteral("1"), &binds) +
                    QStringLiteral(") r"),
                binds)
        .toLongLong();
}

QStringList paidSaleFields()
{
    return {QStringLiteral("SaleNo"),           QStringLiteral("SaleDate"),      QStringLiteral("FolderType"),
            QStringLiteral("FolderIdStr"),      QStringLiteral("FolderNameStr"), QStringLiteral("SayyedStr"),
            QStringLiteral("NatCodeStr"),       QStringLiteral("UserName"),      QStringLiteral("VosoolUserName"),
            QStringLiteral("PardakhtTypeName"), QStringLiteral("SumFaktor"),     QStringLiteral("OffFaktor"),
            QStringLiteral("PayFaktor")};
}

// Discounts come from a subquery, so a sale with several of them stays one row, and one with none
// shows 0. The case file, its type and main person are left joined, so the sale is kept without
// them.
QList<QVariantList> paidSales(db::Database &d, const SaleListFilter &filter, qint64 generalFolderId)
{
    // The general case file is bound five times: four for the marks in personColumns() and one for
    // the OtherPerson join. They come first because the SELECT list and the joins stand before
    // WHERE; the filter's values and then the paid state follow. Another mark before WHERE needs
    // its value at the matching place here.
    QVariantList binds{generalFolderId, generalFolderId, generalFolderId, generalFolderId, generalFolderId};
    const QString where = conditions(filter, nullptr, &binds);
    binds.append(int(SalePaid));
    QSqlQuery q = d.exec(
        QStringLiteral("SELECT s.SaleNo, s.SaleDate, ft.FolderType, ") + personColumns(QStringLiteral("غیر سید")) +
            QStringLiteral(
                "COALESCE(u.Name, '') || ' ' || COALESCE(u.Family, ''), "
                "CASE WHEN v.UserId IS NULL THEN NULL ELSE COALESCE(v.Name, '') || ' ' || COALESCE(v.Family, '') END, "
                "pt.PardakhtTypeName, s.SumFaktor, "
                "COALESCE((SELECT SUM(o.Amount) FROM SaleOff o WHERE o.SaleNo = s.SaleNo), 0), s.PayFaktor "
                "FROM Sale s LEFT JOIN Folder f ON f.FolderId = s.FolderId "
                "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                "LEFT JOIN Person p ON p.Person_Code = f.MainPersonId "
                "LEFT JOIN OtherPerson op ON op.NationalCode = s.NationalCode AND s.FolderId = ? "
                "LEFT JOIN PardakhtType pt ON pt.PardakhtTypeId = s.PardakhtTypeId "
                "LEFT JOIN Users u ON u.UserId = s.UserId LEFT JOIN Users v ON v.UserId = s.VosoolUserId WHERE ") +
            where +
            QStringLiteral(" AND s.SaleStateId = ? ORDER BY f.FolderTypeId, s.SaleDate, f.Sayyed, op.Sayyed, s.SaleNo"),
        binds);
    return db::readRows(q);
}

// The first seven names match those of paidSaleFields(), because both reports start with the same
// sale and person columns; the line's own columns follow.
QStringList paidLineFields()
{
    return {QStringLiteral("SaleNo"),        QStringLiteral("SaleDate"),      QStringLiteral("FolderType"),
            QStringLiteral("FolderIdStr"),   QStringLiteral("FolderNameStr"), QStringLiteral("SayyedStr"),
            QStringLiteral("NatCodeStr"),    QStringLiteral("Kala_Code"),     QStringLiteral("Text"),
            QStringLiteral("KalaGroupName"), QStringLiteral("Number"),        QStringLiteral("UnitPrice"),
            QStringLiteral("SumPrice")};
}

// Gives one row per sale line, with the sale and person columns repeated on each, so a paid sale
// without lines is absent here although paidSales() lists it.
QList<QVariantList> paidLines(db::Database &d, const SaleListFilter &filter, qint64 generalFolderId)
{
    // The five values serve the same marks as in paidSales(): four in the person columns, one in
    // the OtherPerson join.
    QVariantList binds{generalFolderId, generalFolderId, generalFolderId, generalFolderId, generalFolderId};
    const QString where = conditions(filter, nullptr, &binds);
    binds.append(int(SalePaid));
    // The Sayyed flags lead the sort here, where paidSales() sorts by case-file type and date
    // first. Sale number and good code come last, which keeps the lines of one sale together.
    QSqlQuery q = d.exec(
        QStringLiteral("SELECT s.SaleNo, s.SaleDate, ft.FolderType, ") + personColumns(QStringLiteral("عام")) +
            QStringLiteral("sd.Kala_Code, k.Text, g.KalaGroupName, sd.Number, sd.UnitPrice, sd.SumPrice "
                           "FROM Sale s JOIN SaleDetails sd ON sd.SaleNo = s.SaleNo "
                           "LEFT JOIN Kala k ON k.Kala_Code = sd.Kala_Code "
                           "LEFT JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code "
                           "LEFT JOIN Folder f ON f.FolderId = s.FolderId "
                           "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                           "LEFT JOIN Person p ON p.Person_Code = f.MainPersonId "
                           "LEFT JOIN OtherPerson op ON op.NationalCode = s.NationalCode AND s.FolderId = ? WHERE ") +
            where +
            QStringLiteral(" AND s.SaleStateId = ? ORDER BY f.Sayyed, op.Sayyed, f.FolderTypeId, s.SaleDate, "
                           "s.SaleNo, sd.Kala_Code"),
        binds);
    return db::readRows(q);
}

QStringList payByMethodFields()
{
    return {QStringLiteral("PardakhtTypeName"), QStringLiteral("SumPayFaktor")};
}

// Rows are grouped by receiving user as well, although that user is not among the columns. A
// method used by two receivers therefore appears twice: 300 and 200 stay two rows under the same
// name and are not added up to 500.
QList<QVariantList> payByMethod(db::Database &d, const SaleListFilter &filter)
{
    QVariantList binds;
    const QString where = conditions(filter, nullptr, &binds);
    binds.append(int(SalePaid));
    QSqlQuery q = d.exec(QStringLiteral("SELECT pt.PardakhtTypeName, SUM(s.PayFaktor) FROM Sale s "
                                        "LEFT JOIN PardakhtType pt ON pt.PardakhtTypeId = s.PardakhtTypeId WHERE ") +
                             where +
                             QStringLiteral(" AND s.SaleStateId = ? GROUP BY s.PardakhtTypeId, pt.PardakhtTypeName, "
                                            "s.VosoolUserId ORDER BY s.PardakhtTypeId, s.VosoolUserId"),
                         binds);
    return db::readRows(q);
}

} // namespace goods::SaleListData
