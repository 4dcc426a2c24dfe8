#pragma once
// The payments to persons without a case file, over every case file: remittance payments,
// payments out of the credit account (positive amounts) and direct payments whose row carries a
// national code, with the person's name and descent from OtherPerson. Every value is bound.

#include "foundation/core/data/ListQuery.h"

#include <QString>
#include <QVariant>
#include <optional>

struct OtherPaymentFilter
{
    QVariant year; // invalid: any year
    QString from, to;
    std::optional<qint64> amountFrom, amountTo;
    // Chosen list values; invalid = not chosen.
    QVariant cash, folderTypeId, khadamatGroupId, khadamatTypeId, hesabId;
};

namespace OtherPaymentReportData {

// Key RowKey (the part's kind and the payment's number). A blank national code counts as none.
ListQuery report(const OtherPaymentFilter &filter);

// An amount as typed: separators and blanks ignored, Persian digits read; none when no digit.
std::optional<qint64> typedAmount(const QString &text);

} // namespace OtherPaymentReportData
