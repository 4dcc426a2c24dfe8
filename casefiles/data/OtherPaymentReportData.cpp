#include "casefiles/data/OtherPaymentReportData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "foundation/ui/lib/TLibCheck.h"

#include <QStringList>

namespace casefiles {

namespace {

// One part of the union: its rows, the columns its filters and the union's names use. A column
// has the same declared type in every part (kinds and amounts are cast), so SQLite reads the
// union inside a list's page statement rather than building it whole first.
struct Part
{
    QString from; // FROM ... (aliases x for the payment, h for its remittance)
    QString base; // what every row of the part meets
    QString id, kind, title, comment, person;
    OtherPaymentReportData::PartColumns columns;
};

QString select(const QString &kind, const Part &p)
{
    const OtherPaymentReportData::PartColumns &c = p.columns;
    return QStringLiteral("SELECT p.Person_Code, f.Name, f.Family, %1 AS HavalehType, kt.Text AS KhadamatType, "
                          "hs.Text AS Hesab, %2 AS Year, %3 AS Date, %4 AS Amount, kt.Cash, %5 AS NationalCode, "
                          "%6 AS Comment, %7 AS HavalehTitle, %8 AS HavalehPayID, p.FolderId, ")
               .arg(p.kind, c.year, c.date, c.amount, c.code, p.comment, p.title, p.id) +
           QStringLiteral("%1 AS PayKind, '%1-' || CAST(%2 AS VARCHAR(20)) AS RowKey ").arg(kind, p.id) + p.from +
           QStringLiteral(" LEFT JOIN Person p ON p.Person_Code = %3"
                          " LEFT JOIN Folder f ON f.FolderId = p.FolderId"
                          " LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = %1"
                          " LEFT JOIN Hesab hs ON hs.HesabId = %2")
               .arg(p.columns.service, p.columns.account, p.person);
}

} // namespace

namespace OtherPaymentReportData {

std::optional<qint64> typedAmount(const QString &text)
{
    bool ok = false;
    const qint64 amount = TLib::GetNumber(text).toLongLong(&ok);
    return ok ? std::optional<qint64>(amount) : std::nullopt;
}

ListQuery paymentUnion(const std::function<void(ReportConditions &, const PartColumns &)> &conditions)
{
    const QList<std::pair<QString, Part>> parts{
        {QStringLiteral("1"),
         {QStringLiteral("FROM HavalehPay x JOIN Havaleh h ON h.HavalehId = x.HavalehId"),
          QStringLiteral("x.HavalehPayID IS NOT NULL"),
          QStringLiteral("x.HavalehPayID"),
          QStringLiteral("x.HavalehType"),
          QStringLiteral("h.HavalehTitle"),
          QStringLiteral("x.Comment"),
          QStringLiteral("h.Person_Code"),
          {QStringLiteral("h.Year"), QStringLiteral("x.Date"), QStringLiteral("x.Amount"),
           QStringLiteral("h.KhadamatTypeId"), QStringLiteral("h.HesabId"), QStringLiteral("h.NationalCode")}}},
        {QStringLiteral("2"),
         {QStringLiteral("FROM Variz x"),
          QStringLiteral("x.Bestankar = 0"),
          QStringLiteral("x.VarizID"),
          QStringLiteral("CAST('واریز به بانک' AS VARCHAR(100))"),
          QStringLiteral("x.VarizTitle"),
          QStringLiteral("x.Cmnt"),
          QStringLiteral("x.Person_Code"),
          {QStringLiteral("x.Year"), QStringLiteral("x.Date"), QStringLiteral("CAST(ABS(x.Amount) AS BIGINT)"),
           QStringLiteral("x.KhadamatTypeId"), QStringLiteral("x.HesabId"), QStringLiteral("x.NationalCode")}}},
        {QStringLiteral("3"),
         {QStringLiteral("FROM DirectPayment x"),
          QString(),
          QStringLiteral("x.DirectPaymentId"),
          QStringLiteral("CAST('پرداخت مستقیم' AS VARCHAR(100))"),
          QStringLiteral("x.DirectpaymentTitle"),
          QStringLiteral("x.Cmnt"),
          QStringLiteral("x.Person_Code"),
          {QStringLiteral("x.Year"), QStringLiteral("x.Date"), QStringLiteral("x.Amount"),
           QStringLiteral("x.KhadamatTypeId"), QStringLiteral("x.HesabId"), QStringLiteral("x.NationalCode")}}}};
    QStringList statements;
    ListQuery q;
    for (const auto &[kind, p] : parts) {
        ReportConditions c(p.base, QStringLiteral("p%1c").arg(kind));
        conditions(c, p.columns);
        statements << select(kind, p) + c.where();
        q.params.insert(c.params());
    }
    // A row's kind and number set it apart from every other, so no row repeats: nothing is
    // sorted to remove duplicates, and the list's first rows come from each part in its order.
    q.sql = statements.join(QStringLiteral(" UNION ALL "));
    q.keyField = QStringLiteral("RowKey");
    return q;
}

ListQuery report(const OtherPaymentFilter &f)
{
    ListQuery q = paymentUnion([&f](ReportConditions &c, const PartColumns &p) {
        c.add(QStringLiteral("TRIM(") + p.code + QStringLiteral(") <> ''"));
        c.equals(p.year, f.year);
        c.dateRange(p.date, f.from, f.to);
        if (f.amountFrom)
            c.add(p.amount + QStringLiteral(" >= ?"), {*f.amountFrom});
        if (f.amountTo)
            c.add(p.amount + QStringLiteral(" <= ?"), {*f.amountTo});
        c.equals(QStringLiteral("kt.Cash"), f.cash);
        c.equals(QStringLiteral("f.FolderTypeId"), f.folderTypeId);
        c.equals(QStringLiteral("kt.KhadamatGroupID"), f.khadamatGroupId);
        c.equals(p.service, f.khadamatTypeId);
        c.equals(p.account, f.hesabId);
    });
    // One name look-up per row; a code without a person shows no name and "عام".
    q.sql = QStringLiteral("SELECT u.*, CASE WHEN COALESCE(op.Family, '') <> '' THEN COALESCE(op.Name, '') || ' ' || "
                           "op.Family END AS OtherPersonStr, CASE WHEN op.Sayyed = 1 THEN 'سید' ELSE 'عام' END "
                           "AS OtherPersonSayyesStr FROM (") +
            q.sql + QStringLiteral(") u LEFT JOIN OtherPerson op ON op.NationalCode = u.NationalCode");
    return q;
}

} // namespace OtherPaymentReportData

} // namespace casefiles
