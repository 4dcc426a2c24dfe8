/*
 * Builds the queries behind the order lists and flips an order between active and inactive. list
 * and folderOrders collect their conditions and pass them to withTexts, which joins them to the
 * one shared SELECT and adds the display texts as bound values. The payment wording comes from
 * payingType, while the SELECT's CASE picks which of those texts applies, so the two must agree.
 * state and switchState work on a single order directly, the latter inside a transaction.
 */
#include "casefiles/data/OrderListData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QSqlQuery>

namespace casefiles {

namespace OrderListData {

namespace {

const QString kTable = QStringLiteral("Orders");
const QString kKey = QStringLiteral("OrderId");

// The texts as bound values, so the statement stays free of literals the two engines read alike.
QVariantMap textParams()
{
    // Each name must match a placeholder in select(). The payment texts are taken from payingType
    // with sample codes: 1, 1, 0 falls into its default branch and gives the plain word for
    // :havaleh, while 1, 1, 2 gives the cheque text for :hcheque.
    return {
        {QStringLiteral(":active"), QStringLiteral("فعال")},  {QStringLiteral(":inactive"), QStringLiteral("غير فعال")},
        {QStringLiteral(":single"), QStringLiteral("فردی")},  {QStringLiteral(":group"), QStringLiteral("گروهی")},
        {QStringLiteral(":cash"), QStringLiteral("نقدی")},    {QStringLiteral(":noncash"), QStringLiteral("غیرنقدی")},
        {QStringLiteral(":oneoff"), QStringLiteral("مقطعی")}, {QStringLiteral(":periodic"), QStringLiteral("دوره ای")},
        {QStringLiteral(":hcash"), payingType(1, 1, 1)},      {QStringLiteral(":hcheque"), payingType(1, 1, 2)},
        {QStringLiteral(":hdrug"), payingType(1, 1, 3)},      {QStringLiteral(":havaleh"), payingType(1, 1, 0)},
        {QStringLiteral(":variz"), payingType(1, 2, 0)},      {QStringLiteral(":direct"), payingType(1, 3, 0)},
        {QStringLiteral(":kala"), payingType(2, 1, 4)}};
}

QString select()
{
    // The PayingType CASE repeats the branches of payingType; a new combination has to be added in
    // both, and its text in textParams. With PaymentTypeID 2, CreditOrHavaleh 3 gives :direct,
    // CreditOrHavaleh 1 with HavalehTypeID 4 gives :kala, and 1 with 1 ends in the empty text. An
    // order whose Active is NULL shows as inactive.
    return QStringLiteral(
        "SELECT o.OrderId, o.OrderCode, o.OrderTitle, p.FolderId, o.WriteDate, o.RunDate, o.LastRunDate, o.Active, "
        "CASE WHEN o.Active = 1 THEN :active ELSE :inactive END AS ActiveStr, o.RunNo, "
        "CASE o.OrderTypeID WHEN 1 THEN :single WHEN 2 THEN :group END AS OrderType, "
        "CASE o.PaymentPeriodTypeID WHEN 1 THEN :oneoff WHEN 2 THEN :periodic END AS PaymentPeriodType, "
        "CASE o.PaymentTypeID WHEN 1 THEN :cash WHEN 2 THEN :noncash END AS PaymentType, "
        "CASE WHEN o.PaymentTypeID = 1 AND o.CreditOrHavaleh = 1 THEN "
        "CASE o.HavalehTypeID WHEN 1 THEN :hcash WHEN 2 THEN :hcheque WHEN 3 THEN :hdrug ELSE :havaleh END "
        "WHEN o.PaymentTypeID = 1 AND o.CreditOrHavaleh = 2 THEN :variz "
        "WHEN o.PaymentTypeID IN (1, 2) AND o.CreditOrHavaleh = 3 THEN :direct "
        "WHEN o.PaymentTypeID = 2 AND o.CreditOrHavaleh = 1 AND o.HavalehTypeID = 4 THEN :kala "
        "ELSE '' END AS PayingType, o.PaymentPeriodTypeID "
        "FROM Orders o LEFT JOIN Person p ON p.Person_Code = o.Person_Code");
}

ListQuery withTexts(const ReportConditions &c)
{
    ListQuery q = c.query(select(), QStringLiteral(" ORDER BY o.OrderId DESC"), kKey);
    q.params.insert(textParams());
    return q;
}

} // namespace

QString payingType(int paymentTypeId, int creditOrHavaleh, int havalehTypeId)
{
    const QString havaleh = QStringLiteral("حواله");
    if (paymentTypeId == 1 && creditOrHavaleh == 1) {
        switch (havalehTypeId) {
        case 1:
            return havaleh + QStringLiteral("-نقدی");
        case 2:
            return havaleh + QStringLiteral("-چک");
        case 3:
            return havaleh + QStringLiteral("-دارو");
        // Any other type, 0 and 4 included, shows the bare word.
        default:
            return havaleh;
        }
    }
    if (paymentTypeId == 1 && creditOrHavaleh == 2)
        return QStringLiteral("واریز");
    if ((paymentTypeId == 1 || paymentTypeId == 2) && creditOrHavaleh == 3)
        return QStringLiteral("پرداخت مستقیم");
    if (paymentTypeId == 2 && creditOrHavaleh == 1 && havalehTypeId == 4)
        return QStringLiteral("کالا");
    return {};
}

ListQuery list(int state)
{
    ReportConditions c;
    // Any value besides 0 and 1 adds no condition and so lists all orders.
    if (state == 0 || state == 1)
        c.add(QStringLiteral("o.Active = ?"), {state});
    return withTexts(c);
}

ListQuery folderOrders(qint64 folderId)
{
    ReportConditions c;
    // FolderId comes from the left-joined person, so an order without a matching person has NULL
    // there and drops out of this list.
    c.add(QStringLiteral("p.FolderId = ?"), {folderId});
    return withTexts(c);
}

OrderState state(qint64 orderId)
{
    QSqlQuery q =
        SQLConn().exec(QStringLiteral("SELECT Active, PaymentPeriodTypeID FROM Orders WHERE OrderId = ?"), {orderId});
    if (!q.next())
        return {};
    return {true, q.value(0).toInt() == 1, q.value(1).toInt() == 1};
}

SaveOutcome switchState(qint64 orderId, const QObject *form, const QString &actionName)
{
    return saveInTransaction(form, QStringLiteral("دستور"), [&](db::Database &d) {
        // The state is read inside the transaction rather than taken from the caller, so the
        // switch goes by what is stored now. A NULL state counts as inactive and becomes active.
        const bool active =
            d.scalar(QStringLiteral("SELECT Active FROM Orders WHERE OrderId = ?"), {orderId}).toInt() == 1;
        // An active order gets 0 and today's solar date, any other gets 1 and NULL.
        updateShownRow(
            d, QStringLiteral("UPDATE Orders SET Active = ?, DeactivateDate = ?, EditInfo = ? WHERE OrderId = ?"),
            {active ? 0 : 1, active ? QVariant(todayDate().ShamsiToday) : QVariant(), TLib::UserInfo(), orderId});
        // The flag still holds the state before the update, so true means the order has just been
        // switched off.
        LogData::write(d, LogData::LogEntry{.Work = (active ? QStringLiteral("غیرفعال کردن دستور ")
                                                            : QStringLiteral("فعال کردن دستور ")) +
                                                    QString::number(orderId),
                                            .TableName = kTable,
                                            .TableIdName = kKey,
                                            .TableIdValue = orderId,
                                            .FormName = form ? form->objectName() : QString(),
                                            .ActionName = actionName});
        return orderId;
    });
}

} // namespace OrderListData

} // namespace casefiles
