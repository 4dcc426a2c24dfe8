#include "goods/data/VoucherReportData.h"

#include "casefiles/data/ReportConditions.h"
#include "foundation/core/session/TodayDate.h"
#include "goods/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/TextFold.h"
#include "platform/db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace goods::VoucherReportData {

namespace {

using casefiles::ReportConditions;

const QString kFolderName = QStringLiteral(
    "CASE WHEN f.FolderId IS NULL THEN NULL ELSE COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, '') END");
// A voucher handed to a person without a case file carries that person's national code: the
// name and descent are that person's, else the case file's and its main person's.
const QString kHasCode = QStringLiteral("COALESCE(b.NationalCode, '') <> ''");

const QString kSelect = QStringLiteral(
    "SELECT b.BonId, b.BonGroupId, b.Barcode, b.Spend, b.HesabId, b.FolderId, b.NationalCode, b.TahvilDate, "
    "b.CreateInfo, b.EditInfo, b.PrintDate, b.GirandehTypeId, b.PrintNo, b.SMSSend, g.BonGroupName, g.StartDate, "
    "g.EndDate, g.Amount, g.Kala, g.Address, g.Address AS BonAddress, g.Phone, g.Comment, g.Time, h.Text AS HesabName, "
    "f.FolderTypeId, f.HomeTel, %1 AS FolderName, f.FolderMobile, f.HomeAddress, ft.FolderType, p.Name, p.Family, "
    "p.Sayyed, p.NatCode, CASE WHEN b.Spend = 1 THEN '%2' ELSE '%3' END AS SpendStr, "
    "CASE WHEN %4 THEN CASE WHEN COALESCE(op.Family, '') = '' THEN '' "
    "ELSE COALESCE(op.Name, '') || ' ' || op.Family END ELSE %1 END AS FolderNameStr, "
    "CASE WHEN (CASE WHEN %4 THEN op.Sayyed ELSE p.Sayyed END) = 1 THEN 'سید' ELSE 'عام' END AS SayyedStr, "
    "CASE WHEN %4 THEN b.NationalCode ELSE p.NatCode END AS NatCodeStr "
    "FROM Bon b LEFT JOIN Folder f ON f.FolderId = b.FolderId LEFT JOIN Person p ON p.Person_Code = f.MainPersonId "
    "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId LEFT JOIN Hesab h ON h.HesabId = b.HesabId "
    "LEFT JOIN BonGroup g ON g.BonGroupId = b.BonGroupId LEFT JOIN OtherPerson op ON op.NationalCode = b.NationalCode");

QString select()
{
    return kSelect.arg(kFolderName, deliveredText(), undeliveredText(), kHasCode);
}

QVariant value(const std::optional<qint64> &n)
{
    return n ? QVariant(*n) : QVariant();
}

// A key typed into the search: a whole number, else no voucher can match.
void numberSearch(ReportConditions &c, const QString &column, const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        c.add(column + QStringLiteral(" = ?"), {n});
    else
        c.add(QStringLiteral("1 = 0"));
}

// The conditions in the order the filter panel lists them.
ReportConditions conditions(const VoucherReportFilter &f, db::Engine engine)
{
    ReportConditions c(QStringLiteral("b.BonId IS NOT NULL"));
    c.equals(QStringLiteral("b.HesabId"), value(f.hesabId));
    c.equals(QStringLiteral("b.BonGroupId"), value(f.groupId));
    if (f.spend)
        c.add(QStringLiteral("b.Spend = ?"), {*f.spend});
    if (f.smsSend)
        c.add(QStringLiteral("b.SMSSend = ?"), {*f.smsSend});
    if (f.bonFrom)
        c.add(QStringLiteral("b.BonId >= ?"), {*f.bonFrom});
    if (f.bonTo)
        c.add(QStringLiteral("b.BonId <= ?"), {*f.bonTo});
    if (f.amountFrom)
        c.add(QStringLiteral("g.Amount >= ?"), {*f.amountFrom});
    if (f.amountTo)
        c.add(QStringLiteral("g.Amount <= ?"), {*f.amountTo});
    if (!f.dateFrom.trimmed().isEmpty())
        c.add(QStringLiteral("g.StartDate >= ?"), {ReportConditions::solarDateText(f.dateFrom)});
    if (!f.dateTo.trimmed().isEmpty())
        c.add(QStringLiteral("g.EndDate <= ?"), {ReportConditions::solarDateText(f.dateTo)});
    const QString text = f.searchText.trimmed();
    if (!text.isEmpty()) {
        switch (f.searchKind) {
        case VoucherSearch::FolderId:
            numberSearch(c, QStringLiteral("b.FolderId"), text);
            break;
        case VoucherSearch::Receiver: {
            // Through the case files whose main person is named so: the persons are far fewer
            // than the vouchers, and the vouchers are then found by their case file's index.
            // PostgreSQL takes the case files as one array first; with the subquery in place it
            // walks every voucher in key order to fill the first page.
            const QString named =
                QStringLiteral("SELECT sf.FolderId FROM Folder sf JOIN Person sp "
                               "ON sp.Person_Code = sf.MainPersonId WHERE COALESCE(sp.") +
                db::foldedName(QStringLiteral("Name")) + QStringLiteral(", '') || ' ' || COALESCE(sp.") +
                db::foldedName(QStringLiteral("Family")) + QStringLiteral(", '') LIKE ?") + db::likeEscape();
            const QString condition =
                engine == db::Engine::PostgreSQL
                    ? QString(QStringLiteral("b.FolderId = ANY(ARRAY(") + named + QStringLiteral("))"))
                    : QString(QStringLiteral("b.FolderId IN (") + named + QStringLiteral(")"));
            c.add(condition, {db::likeContains(db::foldText(text))});
            break;
        }
        case VoucherSearch::FolderType:
            c.contains(QStringLiteral("ft.FolderType"), text);
            break;
        case VoucherSearch::Barcode:
            numberSearch(c, QStringLiteral("b.Barcode"), text);
            break;
        }
    }
    c.equals(QStringLiteral("f.FolderTypeId"), value(f.folderTypeId));
    c.dateRange(QStringLiteral("b.PrintDate"), f.printFrom, f.printTo);
    c.dateRange(QStringLiteral("b.TahvilDate"), f.tahvilFrom, f.tahvilTo);
    c.equals(QStringLiteral("f.DalileOzviatId"), value(f.reasonId));
    return c;
}

// " ORDER BY b.BonId", with the row limit when there is one.
QString ordered(int limit, QVariantMap &params)
{
    if (limit < 0)
        return QStringLiteral(" ORDER BY b.BonId");
    params.insert(QStringLiteral(":Top"), limit);
    return QStringLiteral(" ORDER BY b.BonId LIMIT :Top");
}

Table readAll(db::Database &d, const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        d.raise(q.lastError(), sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec())
        d.raise(q.lastError(), sql);
    Table t;
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        t.fields << record.fieldName(c);
    t.rows = db::readRows(q);
    return t;
}

} // namespace

QString deliveredText()
{
    return QStringLiteral("تحویل شده");
}

QString undeliveredText()
{
    return QStringLiteral("تحویل نشده");
}

ListQuery list(const VoucherReportFilter &filter, db::Engine engine)
{
    const ReportConditions c = conditions(filter, engine);
    QVariantMap params = c.params();
    // Without a row limit the list's own order (the key's, or the title clicked) is the only one.
    const QString tail = filter.limit < 0 ? QString() : ordered(filter.limit, params);
    return {select() + c.where() + tail, params, QStringLiteral("BonId")};
}

Table printPaper(db::Database &d, const VoucherReportFilter &filter)
{
    ReportConditions c = conditions(filter, d.engine());
    c.add(QStringLiteral("b.Spend = 0 AND b.FolderId IS NULL"));
    QVariantMap params = c.params();
    const QString sql = select() + c.where() + ordered(filter.limit, params);
    db::Transaction t(d);
    Table vouchers = readAll(d, sql, params);
    const QString today = todayDate().ShamsiToday;
    for (const QVariantList &row : std::as_const(vouchers.rows))
        // BonId comes first; a voucher delivered meanwhile by another workstation is left as it is.
        d.execPrepared(QStringLiteral("UPDATE Bon SET PrintNo = PrintNo + 1, PrintDate = ? "
                                      "WHERE BonId = ? AND Spend = 0 AND FolderId IS NULL"),
                       {today, row.at(0)});
    t.commit();
    return vouchers;
}

Table summary(db::Database &d, int limit)
{
    // Counted on the vouchers alone (an index holds every column needed), then named.
    QVariantMap params;
    QString sql = QStringLiteral(
        "SELECT s.BonNumber, s.BonGroupId, g.BonGroupName, s.Spend, s.BonNumber * g.Amount AS SumAmount, "
        "CASE WHEN s.Spend = 1 THEN 'تحویل کالا شده' ELSE 'تحویل کالا نشده' END AS SpendStr, "
        "h.Text AS HesabName, s.HesabId, s.PersonNumber FROM (SELECT BonGroupId, Spend, HesabId, "
        "COUNT(*) AS BonNumber, COUNT(FolderId) AS PersonNumber FROM Bon "
        "GROUP BY BonGroupId, Spend, HesabId) s LEFT JOIN BonGroup g ON g.BonGroupId = s.BonGroupId "
        "LEFT JOIN Hesab h ON h.HesabId = s.HesabId ORDER BY s.BonGroupId, s.Spend, s.HesabId");
    if (limit >= 0) {
        sql += QStringLiteral(" LIMIT :Top");
        params.insert(QStringLiteral(":Top"), limit);
    }
    return readAll(d, sql, params);
}

} // namespace goods::VoucherReportData
