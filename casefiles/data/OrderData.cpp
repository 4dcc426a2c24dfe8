#include "casefiles/data/OrderData.h"

#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"

#include <stdexcept>

namespace casefiles {

namespace {

const QString kTable = QStringLiteral("Orders");
const QString kKey = QStringLiteral("OrderId");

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
    if (!TLib::SavePic(scan.kind == OrderScanChange::Store ? scan.image : QImage(), kTable, QStringLiteral("OrderScan"),
                       QStringLiteral("OrderID"), id, false, &why))
        throw std::runtime_error(why.toStdString());
}

} // namespace

namespace OrderData {

const QStringList &editorColumns()
{
    static const QStringList columns = {QStringLiteral("OrderCode"),
                                        QStringLiteral("OrderTitle"),
                                        QStringLiteral("OrderTypeID"),
                                        QStringLiteral("Person_Code"),
                                        QStringLiteral("NationalCode"),
                                        QStringLiteral("HasCondition"),
                                        QStringLiteral("FolderStateID"),
                                        QStringLiteral("FolderTypeID"),
                                        QStringLiteral("SayyedStateID"),
                                        QStringLiteral("FinancialStateID"),
                                        QStringLiteral("MostamribegirID"),
                                        QStringLiteral("FolderGroupTitleID"),
                                        QStringLiteral("DalileOzviatStateID"),
                                        QStringLiteral("ZamaneMorajeeStateID"),
                                        QStringLiteral("HomeStateID"),
                                        QStringLiteral("CountryStateID"),
                                        QStringLiteral("ProvinceStateID"),
                                        QStringLiteral("CityStateID"),
                                        QStringLiteral("AreaStateID"),
                                        QStringLiteral("ActiveNoStart"),
                                        QStringLiteral("ActiveNoEnd"),
                                        QStringLiteral("GroupId"),
                                        QStringLiteral("TagId"),
                                        QStringLiteral("FolderFirstTypeID"),
                                        QStringLiteral("PaymentTypeID"),
                                        QStringLiteral("KhadamatTypeID"),
                                        QStringLiteral("HesabID"),
                                        QStringLiteral("CreditOrHavaleh"),
                                        QStringLiteral("HavalehTypeID"),
                                        QStringLiteral("CreditTypeID"),
                                        QStringLiteral("Amount"),
                                        QStringLiteral("Kala_Code"),
                                        QStringLiteral("KalaCount"),
                                        QStringLiteral("PaymentDescription"),
                                        QStringLiteral("PaymentPeriodTypeID"),
                                        QStringLiteral("DorehTypeID"),
                                        QStringLiteral("RunDate"),
                                        QStringLiteral("MiladiRunDate"),
                                        QStringLiteral("StartDate"),
                                        QStringLiteral("MiladiSartDate"),
                                        QStringLiteral("EndDate"),
                                        QStringLiteral("MiladiEndDate"),
                                        QStringLiteral("WriteDate"),
                                        QStringLiteral("Active"),
                                        QStringLiteral("EditInfo"),
                                        QStringLiteral("Cmnt")};
    return columns;
}

QVariantMap read(qint64 orderId)
{
    QStringList columns = editorColumns();
    columns << QStringLiteral("CreateInfo") << QStringLiteral("RunNo");
    return RowAccess::read(SQLConn(), kTable, kKey, orderId, columns);
}

SaveOutcome save(qint64 orderId, const QVariantMap &row, const OrderScanChange &scan, const QObject *form,
                 const QString &actionName)
{
    QVariantMap own;
    for (const QString &c : editorColumns())
        own.insert(c, row.value(c));
    if (orderId == -1) {
        return saveInTransaction(form, QStringLiteral("دستور"), [&](db::Database &d) {
            ValueGuard::checkRow(d, kTable, own);
            const qint64 key = db::insertWithNewKey(d, kKey, kTable, [&](qint64 k) {
                QVariantMap fresh = own;
                fresh.insert(kKey, k);
                fresh.insert(QStringLiteral("RunNo"), 0);
                fresh.insert(QStringLiteral("CreateInfo"), row.value(QStringLiteral("CreateInfo")));
                db::insertRow(d, kTable, fresh);
            });
            storeScan(scan, key);
            LogData::write(d, audit(QStringLiteral("ثبت دستور "), key, form, actionName));
            return key;
        });
    }
    return saveInTransaction(form, QStringLiteral("دستور"), [&](db::Database &d) {
        ValueGuard::checkRow(d, kTable, own);
        LogData::write(d, audit(QStringLiteral("ویرایش دستور "), orderId, form, actionName));
        RowAccess::update(d, kTable, kKey, orderId, own);
        storeScan(scan, orderId);
        return orderId;
    });
}

std::optional<FolderBrief> folder(qint64 folderId)
{
    const QVariantMap m = RowAccess::read(SQLConn(), QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId,
                                          {QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("Active")});
    if (m.isEmpty())
        return std::nullopt;
    return FolderBrief{m.value(QStringLiteral("Name")).toString(), m.value(QStringLiteral("Family")).toString(),
                       m.value(QStringLiteral("Active")).toInt() == 1};
}

} // namespace OrderData

} // namespace casefiles
