#pragma once
// One payment as its receipt prints it: a cash payment out of the credit account (a Variz line,
// CreditData::receiptRow) or a remittance's payment (a HavalehPay row,
// PaymentDeskData::paymentReceiptRow). The prints (money/kit/PaymentReceipts.h) take it as one
// dataset row keyed by the column names their designs use, the users' own designs included:
// receiptDataset makes that row. It sits with the data classes, which fill it; the kit's prints
// rank above them and may not be reached from here.

#include "money/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace money {

struct ReceiptRow
{
    enum class Of { CreditPayment, RemittancePayment };
    Of of = Of::CreditPayment;

    // Both kinds. Each value as the database gave it; a NULL stays no value.
    QVariant key;    // VarizID or HavalehPayID
    QVariant Amount; // rials; a credit payment's is below 0
    QVariant Date;
    QVariant Year;
    QVariant Person_Code;
    QVariant OrderId;
    QVariant OrderCode;
    QVariant KhadamatType; // the service's name
    QVariant Hesab;        // the account's name
    QVariant FolderId;
    QVariant FolderType;

    // A credit payment's own.
    QVariant VarizTitle;
    QVariant KhadamatTypeId;
    QVariant HesabId;
    QVariant Bestankar;
    QVariant Cmnt;
    QVariant CreateInfo;
    QVariant EditInfo;
    QVariant PersonInfo; // "name family"

    // A remittance payment's own.
    QVariant HavalehId;
    QVariant HavalehType;
    QVariant Cheque;
    QVariant Comment;
    QVariant KhadamatGroup;
    QVariant Name;
    QVariant Family;
    QVariant PaymentTypeID;
    QVariant HavalehTypeID;
};

// The first row of `sql`, its columns taken in order into `columns`; none when it finds no row.
std::optional<ReceiptRow> readReceiptRow(db::Database &d, const QString &sql, const QVariantList &binds,
                                         ReceiptRow::Of of, const QList<QVariant ReceiptRow::*> &columns);

// The row as the receipt's dataset has it, column name -> value: the columns of its kind, and
// for a credit payment ABSAmount, the amount's absolute digits.
QVariantMap receiptDataset(const ReceiptRow &row);

} // namespace money
