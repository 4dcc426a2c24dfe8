/*
 * Reads and writes the rows of the Orders table for the order editor and looks up a case file's
 * name and state. One list pairs column names with OrderRecord members, and read and save both
 * walk it, converting through fromValue and valueOf. save decides by OrderId between a new row and
 * a change; either way the row, the scan and the audit entry are handled inside one
 * saveInTransaction call. RunNo and CreateInfo are kept out of the list: they are read, but
 * written only when the order is created.
 */
#include "casefiles/data/OrderData.h"

#include "calendar/core/SolarUtl.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"

#include <QList>
#include <QStringList>
#include <stdexcept>
#include <variant>

namespace casefiles {

namespace {

const QString kTable = QStringLiteral("Orders");
const QString kKey = QStringLiteral("OrderId");

// The work text ends in the order's number: id 42 gives the given words followed by 42. Without a
// form, the form name stays empty.
LogData::LogEntry audit(const QString &work, qint64 id, const QObject *form, const QString &actionName)
{
    return LogData::LogEntry{.Work = work + QString::number(id),
                             .TableName = kTable,
                             .TableIdName = kKey,
                             .TableIdValue = id,
                             .FormName = form ? form->objectName() : QString(),
                             .ActionName = actionName};
}

// The scan follows the row: written into the open transaction, the file renamed or removed on commit.
void storeScan(const OrderScanChange &scan, qint64 id)
{
    if (scan.kind == OrderScanChange::Keep)
        return;
    QString why;
    // Clear is passed on as a null image, so a Store whose image is null looks the same to
    // SavePic. A failure is thrown with its reason, which keeps the save's lambda from reaching
    // its return.
    if (!TLib::SavePic(scan.kind == OrderScanChange::Store ? scan.image : QImage(), kTable, QStringLiteral("OrderScan"),
                       QStringLiteral("OrderID"), id, false, &why))
        throw std::runtime_error(why.toStdString());
}

using Member = std::variant<QString OrderRecord::*, std::optional<qint64> OrderRecord::*>;
struct Column
{
    const char *name;
    Member member;
};

// The columns the editor writes on every save (EditInfo, WriteDate and Active included).
const QList<Column> &columns()
{
    using R = OrderRecord;
    // A new member of OrderRecord is neither loaded nor saved until it has an entry here. Each
    // entry is rewritten on every change of an order, so a column that something else updates in
    // the meantime must stay out, as RunNo does.
    static const QList<Column> list = {{"OrderCode", &R::OrderCode},
                                       {"OrderTitle", &R::OrderTitle},
                                       {"OrderTypeID", &R::OrderTypeID},
                                       {"Person_Code", &R::Person_Code},
                                       {"NationalCode", &R::NationalCode},
                                       {"HasCondition", &R::HasCondition},
                                       {"FolderStateID", &R::FolderStateID},
                                       {"FolderTypeID", &R::FolderTypeID},
                                       {"SayyedStateID", &R::SayyedStateID},
                                       {"FinancialStateID", &R::FinancialStateID},
                                       {"MostamribegirID", &R::MostamribegirID},
                                       {"FolderGroupTitleID", &R::FolderGroupTitleID},
                                       {"DalileOzviatStateID", &R::DalileOzviatStateID},
                                       {"ZamaneMorajeeStateID", &R::ZamaneMorajeeStateID},
                                       {"HomeStateID", &R::HomeStateID},
                                       {"CountryStateID", &R::CountryStateID},
                                       {"ProvinceStateID", &R::ProvinceStateID},
                                       {"CityStateID", &R::CityStateID},
                                       {"AreaStateID", &R::AreaStateID},
                                       {"ActiveNoStart", &R::ActiveNoStart},
                                       {"ActiveNoEnd", &R::ActiveNoEnd},
                                       {"GroupId", &R::GroupId},
                                       {"TagId", &R::TagId},
                                       {"FolderFirstTypeID", &R::FolderFirstTypeID},
                                       {"PaymentTypeID", &R::PaymentTypeID},
                                       {"KhadamatTypeID", &R::KhadamatTypeID},
                                       {"HesabID", &R::HesabID},
                                       {"CreditOrHavaleh", &R::CreditOrHavaleh},
                                       {"HavalehTypeID", &R::HavalehTypeID},
                                       {"CreditTypeID", &R::CreditTypeID},
                                       {"Amount", &R::Amount},
                                       {"Kala_Code", &R::Kala_Code},
                                       {"KalaCount", &R::KalaCount},
                                       {"PaymentDescription", &R::PaymentDescription},
                                       {"PaymentPeriodTypeID", &R::PaymentPeriodTypeID},
                                       {"DorehTypeID", &R::DorehTypeID},
                                       {"RunDate", &R::RunDate},
                                       {"StartDate", &R::StartDate},
                                       {"EndDate", &R::EndDate},
                                       {"WriteDate", &R::WriteDate},
                                       {"Active", &R::Active},
                                       {"EditInfo", &R::EditInfo},
                                       {"Cmnt", &R::Cmnt}};
    return list;
}

QVariant valueOf(const OrderRecord &order, const Member &member)
{
    if (auto text = std::get_if<QString OrderRecord::*>(&member))
        return (order.**text).isEmpty() ? QVariant() : QVariant(order.**text);
    // Only an unset number becomes NULL; 0 is stored as 0.
    const std::optional<qint64> &n = order.*std::get<std::optional<qint64> OrderRecord::*>(member);
    return n ? QVariant(qlonglong(*n)) : QVariant();
}

// The reverse of valueOf. A stored empty text and NULL both load as an empty text, so the next
// save writes NULL for either. A number column that holds 0 loads as a set 0, distinct from none.
void fromValue(OrderRecord &order, const Member &member, const QVariant &value)
{
    if (auto text = std::get_if<QString OrderRecord::*>(&member))
        order.**text = value.isNull() ? QString() : value.toString();
    else
        order.*std::get<std::optional<qint64> OrderRecord::*>(member) =
            value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

// An empty solar date gives NULL, so clearing a date in the editor clears its Gregorian twin with
// the same save rather than leaving the old one.
QVariant miladi(const QString &solar)
{
    return solar.isEmpty() ? QVariant() : QVariant(SolarUtl::SolarStrToDateTime(solar));
}

} // namespace

namespace OrderData {

std::optional<OrderRecord> read(db::Database &database, qint64 orderId)
{
    QStringList names;
    for (const Column &c : columns())
        names << QLatin1String(c.name);
    // These two are not in the list that save writes, so they must be asked for by name and filled
    // separately below.
    names << QStringLiteral("CreateInfo") << QStringLiteral("RunNo");
    const QVariantMap m = RowAccess::read(database, kTable, kKey, orderId, names);
    if (m.isEmpty())
        return std::nullopt;
    OrderRecord order;
    // The key is not among the columns read, so it is taken from the argument; save relies on it
    // to treat the record as an existing order.
    order.OrderId = orderId;
    for (const Column &c : columns())
        fromValue(order, c.member, m.value(QLatin1String(c.name)));
    order.CreateInfo = m.value(QStringLiteral("CreateInfo")).toString();
    fromValue(order, &OrderRecord::RunNo, m.value(QStringLiteral("RunNo")));
    return order;
}

SaveOutcome save(db::Database &database, const OrderRecord &order, const OrderScanChange &scan, const QObject *form,
                 const QString &actionName)
{
    // Filled before the transaction starts and shared by both branches. EditInfo and WriteDate
    // come from the record as they are; no stamp is added here, so the caller must set them.
    QVariantMap own;
    for (const Column &c : columns())
        own.insert(QLatin1String(c.name), valueOf(order, c.member));
    // the Gregorian twins, for the database's runs
    own.insert(QStringLiteral("MiladiRunDate"), miladi(order.RunDate));
    own.insert(QStringLiteral("MiladiSartDate"), miladi(order.StartDate));
    own.insert(QStringLiteral("MiladiEndDate"), miladi(order.EndDate));
    if (!order.OrderId) {
        return saveInTransaction(database, form, QStringLiteral("دستور"), [&](db::Database &d) {
            ValueGuard::checkRow(d, kTable, own);
            // The row comes first because the scan and the audit entry both need the key chosen
            // here.
            const qint64 key = db::insertWithNewKey(d, kKey, kTable, [&](qint64 k) {
                QVariantMap fresh = own;
                fresh.insert(kKey, k);
                // Starts at 0 whatever order.RunNo holds.
                fresh.insert(QStringLiteral("RunNo"), 0);
                fresh.insert(QStringLiteral("CreateInfo"), order.CreateInfo);
                db::insertRow(d, kTable, fresh);
            });
            storeScan(scan, key);
            LogData::write(d, audit(QStringLiteral("ثبت دستور "), key, form, actionName));
            return key;
        });
    }
    const qint64 orderId = *order.OrderId;
    return saveInTransaction(database, form, QStringLiteral("دستور"), [&](db::Database &d) {
        ValueGuard::checkRow(d, kTable, own);
        // The key is already known here, so unlike for a new order the audit entry need not wait
        // for the row.
        LogData::write(d, audit(QStringLiteral("ویرایش دستور "), orderId, form, actionName));
        // Only the columns in own are passed, so order.RunNo and order.CreateInfo have no effect
        // on a change.
        RowAccess::update(d, kTable, kKey, orderId, own);
        storeScan(scan, orderId);
        return orderId;
    });
}

std::optional<FolderBrief> folder(db::Database &database, qint64 folderId)
{
    const QVariantMap m = RowAccess::read(database, QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId,
                                          {QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("Active")});
    if (m.isEmpty())
        return std::nullopt;
    // Only 1 counts as active; NULL converts to 0 and so reads as inactive.
    return FolderBrief{m.value(QStringLiteral("Name")).toString(), m.value(QStringLiteral("Family")).toString(),
                       m.value(QStringLiteral("Active")).toInt() == 1};
}

} // namespace OrderData

} // namespace casefiles
