#pragma once
// The voucher report: the vouchers under its filters with their group, account, case file, main
// person and the four texts worked out for each (state, receiver's name, descent, national
// code); the undelivered paper vouchers printed and marked in one transaction; the summary by
// group, delivery state and account. Every filter and search text is a bound value.

#include "foundation/core/data/ListQuery.h"
#include "goods/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace goods {

// What the search text is compared with.
enum class VoucherSearch {
    FolderId = 1,   // "ش. پرونده": the voucher's case file
    Receiver = 2,   // "تحویل گیرنده": the main person's name and family
    FolderType = 3, // "نوع تحویل گیرنده": the case file's type name
    Barcode = 4     // "کد انحصاری"
};

// Each member left empty adds no condition. Dates are solar "yyyy/mm/dd" texts.
struct VoucherReportFilter
{
    std::optional<qint64> hesabId, groupId;
    std::optional<int> spend;   // 0 undelivered, 1 delivered
    std::optional<int> smsSend; // 1 sent, 0 not
    std::optional<qint64> bonFrom, bonTo;
    std::optional<qint64> amountFrom, amountTo; // the group's amount
    QString dateFrom, dateTo;                   // the group's StartDate from, its EndDate to
    VoucherSearch searchKind = VoucherSearch::Receiver;
    QString searchText;
    std::optional<qint64> folderTypeId;
    QString printFrom, printTo;
    QString tahvilFrom, tahvilTo;
    std::optional<qint64> reasonId; // the case file's membership reason
    int limit = -1;                 // -1: every row; else that many with the lowest keys
};

namespace VoucherReportData {

// "تحویل شده" / "تحویل نشده", "سید" / "عام": the texts the list works out.
QString deliveredText();
QString undeliveredText();

// The list, key BonId, in key order, written for the engine that runs it.
ListQuery list(const VoucherReportFilter &filter, db::Engine engine);

struct Table
{
    QStringList fields;
    QList<QVariantList> rows;
};

// The undelivered paper vouchers among those the filter lists (the row limit kept), each given
// PrintNo + 1 and today's PrintDate in the same transaction as it is read.
Table printPaper(db::Database &d, const VoucherReportFilter &filter);

// One row per group, delivery state and account over every voucher (the filters do not apply;
// the row limit does): BonNumber, BonGroupId, BonGroupName, Spend, SumAmount, SpendStr,
// HesabName, HesabId, PersonNumber.
Table summary(db::Database &d, int limit = -1);

} // namespace VoucherReportData

} // namespace goods
