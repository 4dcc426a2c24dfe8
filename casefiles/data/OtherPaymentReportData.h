#pragma once
// The payments to persons without a case file, over every case file: remittance payments,
// payments out of the credit account (positive amounts) and direct payments whose row carries a
// national code, with the person's name and descent from OtherPerson. Every value is bound.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"

#include <functional>

#include <QString>
#include <QVariant>
#include <optional>

namespace casefiles {

struct OtherPaymentFilter
{
    QVariant year; // invalid: any year
    QString from, to;
    std::optional<qint64> amountFrom, amountTo;
    // Chosen list values; invalid = not chosen.
    QVariant cash, folderTypeId, khadamatGroupId, khadamatTypeId, hesabId;
};

class ReportConditions;

namespace OtherPaymentReportData {

// The columns of one part of the union that conditions are written on.
struct PartColumns
{
    QString year, date, amount, service, account, code;
};
// Every row of the three parts (none repeats: kind and number differ): remittance payments,
// payments out of the credit account (kind "واریز به بانک", positive amounts) and direct payments
// (kind "پرداخت مستقیم"), with the columns named after the first part, PayKind (OtherPaymentKind)
// and RowKey; `conditions` adds each part's own conditions (values bound under the part's own
// names).
ListQuery paymentUnion(const std::function<void(ReportConditions &, const PartColumns &)> &conditions);

// Key RowKey (the part's kind and the payment's number). A blank national code counts as none.
ListQuery report(const OtherPaymentFilter &filter);

// An amount as typed: separators and blanks ignored, Persian digits read; none when no digit.
std::optional<qint64> typedAmount(const QString &text);

} // namespace OtherPaymentReportData

} // namespace casefiles
