#pragma once
// The financial reports: remittance payments, the credit account per person between two bank
// deposits, direct payments and all payments of a year, each one bound query built from its
// filters, with the goods-out summaries of the first and third; and the bulk classification of
// the case files of a direct-payment list, each action one transaction.

#include "foundation/core/data/ListQuery.h"
#include "money/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Database;
enum class Engine;
} // namespace db

namespace money {

// Chosen list values are invalid (or null) when nothing is chosen; dates are solar texts.
struct HavalehReportFilter
{
    QString from, to;
    QVariant havalehTypeId, folderTypeId, kalaGroupCode, kalaCode;
};

struct VarizReportFilter
{
    QString previousDeposit, currentDeposit; // after the first, up to and with the second
    QVariant folderTypeId;
};

struct DirectReportFilter
{
    QString from, to;
    QVariant paymentTypeId, folderTypeId, financialSituationId, khadamatGroupId, khadamatTypeId, kalaGroupCode,
        kalaCode, hesabId;
};

struct TotalReportFilter
{
    QVariant year;
    QString from, to;
    std::optional<qint64> amountFrom, amountTo; // compared with the amount shown
    QVariant cash, folderTypeId, khadamatGroupId, khadamatTypeId, hesabId;
};

namespace FinancialReportData {

// The column of havalehPayments and directPayments that lists them in the report's order (by
// case-file type, service type, account, descent and case file, a row without one of them
// first): digits compared as stored, the same on both engines; the key breaks its ties.
inline const QString kListOrder = QStringLiteral("ListOrder");

// One row per remittance payment, key HavalehPayID. Empty (no rows) without both dates.
ListQuery havalehPayments(const HavalehReportFilter &filter);
// The goods paid out through those payments: sayyedText, KalaGroupName, KalaName, Number,
// Kala_Code; ordered by descent, then goods code.
ListQuery havalehGoods(const HavalehReportFilter &filter);

// One row per person with credit lines in the window, key Person_Code: estehghagh, prdakht
// (0 for a person no longer covered or without a bank account number), kosorat, variz.
ListQuery varizAccounts(const VarizReportFilter &filter);

// One row per direct payment, key DirectPaymentId.
ListQuery directPayments(const DirectReportFilter &filter);
// sayyedText, Kala_Code, KalaCount, KalaGroupName, KalaName by descent and goods.
ListQuery directGoods(const DirectReportFilter &filter);

// Remittance payments, payments out of the credit account and direct payments together, key
// RowKey; a credit payment is shown, and filtered, as a positive amount. Written for `engine`, so
// its first rows in payment-number order come without reading the whole list.
ListQuery totalPayments(const TotalReportFilter &filter, db::Engine engine);

// A summary's rows whole (they are few), in `order` (result columns), with its column names.
struct Table
{
    QStringList columns;
    QList<QVariantList> rows;
};
Table readAll(db::Database &database, const ListQuery &query, const QString &order);
// The rows of havalehPayments / directPayments whole, as their lists show them: by kListOrder,
// then the key.
Table havalehPrintRows(db::Database &database, const HavalehReportFilter &filter);
Table directPrintRows(db::Database &database, const DirectReportFilter &filter);

enum class BulkAction { AddTag, RemoveTag, AddGroup, RemoveGroup, AddProperty, RemoveProperty };
struct BulkChoice
{
    qint64 id = 0;         // tag, group or property
    QString propertyValue; // properties only
};
// Applies the action to every case file listed (each once; 0 skipped), all in one transaction:
// a group added brings its missing ancestors, a group removed takes its sub-groups, a property
// added replaces the case file's other value of it. Throws db::DbError (nothing written) or
// ClassificationData::Refused when the group's ancestors loop. Returns the case files handled.
int applyBulk(db::Database &database, BulkAction action, const QList<qint64> &folderIds, const BulkChoice &choice);

} // namespace FinancialReportData

} // namespace money
