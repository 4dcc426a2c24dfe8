/*
 * Turns one payment, of either kind, from a query result into the named values a receipt design
 * binds to. readReceiptRow fills the members its caller lists, by position, and marks the row with
 * its kind. receiptDataset then uses that mark to choose the column tables, which pair each design
 * name with a pointer to a member of ReceiptRow.
 */
#include "money/data/ReceiptRow.h"

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <cstdlib>
#include <utility>

namespace money {

namespace {

using Column = std::pair<const char *, QVariant ReceiptRow::*>;

// The names the designs know each member by.
const QList<Column> &bothColumns()
{
    static const QList<Column> columns = {
        {"Amount", &ReceiptRow::Amount},
        {"Date", &ReceiptRow::Date},
        {"Year", &ReceiptRow::Year},
        {"Person_Code", &ReceiptRow::Person_Code},
        {"OrderId", &ReceiptRow::OrderId},
        {"OrderCode", &ReceiptRow::OrderCode},
        {"KhadamatType", &ReceiptRow::KhadamatType},
        {"Hesab", &ReceiptRow::Hesab},
        {"FolderId", &ReceiptRow::FolderId},
        {"FolderType", &ReceiptRow::FolderType},
    };
    return columns;
}

const QList<Column> &ownColumns(ReceiptRow::Of of)
{
    // The shared member key goes out as VarizID here and as HavalehPayID in the other table, so a
    // design sees the key under the name of its own kind.
    static const QList<Column> credit = {
        {"VarizID", &ReceiptRow::key},
        {"VarizTitle", &ReceiptRow::VarizTitle},
        {"KhadamatTypeId", &ReceiptRow::KhadamatTypeId},
        {"HesabId", &ReceiptRow::HesabId},
        {"Bestankar", &ReceiptRow::Bestankar},
        {"Cmnt", &ReceiptRow::Cmnt},
        {"CreateInfo", &ReceiptRow::CreateInfo},
        {"EditInfo", &ReceiptRow::EditInfo},
        {"PersonInfo", &ReceiptRow::PersonInfo},
    };
    static const QList<Column> remittance = {
        {"HavalehPayID", &ReceiptRow::key},
        {"HavalehId", &ReceiptRow::HavalehId},
        {"HavalehType", &ReceiptRow::HavalehType},
        {"Cheque", &ReceiptRow::Cheque},
        {"Comment", &ReceiptRow::Comment},
        {"KhadamatGroup", &ReceiptRow::KhadamatGroup},
        {"Name", &ReceiptRow::Name},
        {"Family", &ReceiptRow::Family},
        {"PaymentTypeID", &ReceiptRow::PaymentTypeID},
        {"HavalehTypeID", &ReceiptRow::HavalehTypeID},
    };
    return of == ReceiptRow::Of::CreditPayment ? credit : remittance;
}

} // namespace

std::optional<ReceiptRow> readReceiptRow(db::Database &d, const QString &sql, const QVariantList &binds,
                                         ReceiptRow::Of of, const QList<QVariant ReceiptRow::*> &columns)
{
    QSqlQuery q = d.exec(sql, binds);
    if (!q.next())
        return std::nullopt;
    ReceiptRow row;
    row.of = of;
    // A NULL comes back from PostgreSQL as a typed zero: kept as no value.
    for (int i = 0; i < columns.size(); ++i)
        row.*columns.at(i) = q.isNull(i) ? QVariant() : q.value(i);
    return row;
}

QVariantMap receiptDataset(const ReceiptRow &row)
{
    QVariantMap dataset;
    // Members that were not read still go in, as invalid values, so each name of the row's kind is
    // present in the map.
    for (const QList<Column> *columns : {&bothColumns(), &ownColumns(row.of)})
        for (const auto &[name, member] : *columns)
            dataset.insert(QString::fromLatin1(name), row.*member);
    // An Amount of -250000 gives the text "250000", without sign or digit grouping; an Amount with
    // no value gives "0".
    if (row.of == ReceiptRow::Of::CreditPayment)
        dataset.insert(QStringLiteral("ABSAmount"), QString::number(std::llabs(row.Amount.toLongLong())));
    return dataset;
}

} // namespace money
