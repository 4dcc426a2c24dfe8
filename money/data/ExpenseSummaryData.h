#pragma once
// What the expense statement prints read: the statement with its case file, its lines, its sums
// by service type, and the summary by the fifteen fixed service types ("Other" for the rest),
// for one statement or many. Values bound; amounts 64-bit.

#include "foundation/core/data/ListQuery.h"
#include "money/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Database;
}

namespace money::ExpenseSummaryData {

// The fixed service types of the summary, in the order of its columns; every other type adds to
// "Other".
struct ServiceColumn
{
    int KhadamatTypeId;
    const char *stem; // the columns are "Sum" + stem + "Amount", "FaktorAmount", ...
};
const QList<ServiceColumn> &serviceColumns();
inline constexpr const char *kOtherStem = "Other";

// The amounts summed per type: Amount, FaktorAmount, FullAmount, BimehAmount, AzadAmount.
const QStringList &amountNames();

// The statement with its case file (names, type, participation, bank): one row.
ListQuery headerQuery(int faktorId);
// The statement's lines as the editor lists them: DirectPaymentId, Date, FaktorAmount, Amount,
// KhadamatTypeName, HesabName, Cmnt, CreateInfo, EditInfo, Kala_Code, PaymentTypeID.
ListQuery linesQuery(int faktorId);
// Sums of Amount and FaktorAmount by service type, account and payee, with the case file's
// medicine state.
ListQuery typeSumsQuery(int faktorId);

struct Table
{
    QStringList fields;
    QList<QVariantList> rows;
};

// One row per statement with lines, by date then key: the case file's fields, the statement's
// date, per type (and "Other") the sums of the five amounts — 0 where there are none — or, with
// amountsOnly, of Amount alone; the totals SumAmount, SumFaktorAmount, SumFullAmount,
// SumBimehAmount, SumAzadAmount and FullAmount.
Table zeltoSummary(db::Database &d, const QList<int> &faktorIds, bool amountsOnly);

} // namespace money::ExpenseSummaryData
