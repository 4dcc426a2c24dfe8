#pragma once
// The lists of standing orders (all orders, one case file's) with their computed texts, and the
// switch between active and inactive. The switch writes the row and its audit row in one
// transaction.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"

#include <QString>

class QObject;

namespace casefiles {

namespace OrderListData {

// The payment way shown for an order ("حواله-نقدی", "واریز", "کالا", ...); "" for any other
// combination.
QString payingType(int paymentTypeId, int creditOrHavaleh, int havalehTypeId);

// Every order with the case file of its person (empty for group orders), newest first:
// state 1 active, 0 inactive, -1 all. Columns: OrderId, OrderCode, OrderTitle, FolderId,
// WriteDate, RunDate, LastRunDate, Active, ActiveStr, RunNo, OrderType, PaymentPeriodType,
// PaymentType, PayingType, PaymentPeriodTypeID.
ListQuery list(int state);
// The orders of the case file's members, newest first; the same columns.
ListQuery folderOrders(qint64 folderId);

struct OrderState
{
    bool exists = false;
    bool active = false;
    bool oneOff = false; // PaymentPeriodTypeID 1
};
OrderState state(qint64 orderId);

// Switches the order's state: off sets DeactivateDate to today, on clears it; EditInfo and the
// audit row ("غیرفعال کردن دستور " / "فعال کردن دستور " + id) go with it.
SaveOutcome switchState(qint64 orderId, const QObject *form, const QString &actionName);

} // namespace OrderListData

} // namespace casefiles
