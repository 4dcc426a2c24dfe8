#pragma once
// Other charities and supporters (Kheirieh) and the report of the help they gave (KheiriehHelp,
// recorded per case file): the list, one supporter read and stored, a delete refused while help
// rows still name the supporter, and the report's filters as bound conditions.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace money {

struct KheiriehRow
{
    std::optional<qint64> KheiriehId; // none for a new supporter
    QString Text;
    QString Tell;
    QString Addr;
    QString Comment; // shown and printed, kept as it is by the editor
};

// How a filter compares: "برابر", "بزرگتر" (the value or more), "كوچكتر" (the value or less),
// "تا" (from the first to the second, both included).
enum class Compare { None = 0, Equal = 1, AtLeast = 2, AtMost = 3, Between = 4 };

// The help report's filters; each left empty (or Compare::None) adds nothing.
struct HelpFilter
{
    std::optional<qint64> kheiriehId;
    Compare dateCompare = Compare::None;
    QString dateFrom, dateTo;
    Compare amountCompare = Compare::None;
    std::optional<qint64> amountFrom, amountTo;
    std::optional<qint64> folderTypeId;
    std::optional<qint64> helpTypeId;
    std::optional<qint64> folderId;
    QString babat; // contained, "%" and "_" taken literally
};

namespace SupporterData {

// Every supporter: KheiriehId, Text, Tell, Addr, Comment.
ListQuery supporters();
std::optional<KheiriehRow> read(db::Database &database, qint64 kheiriehId);
// A new supporter (key maximum plus one) or a change of a stored one; the outcome's key is its.
SaveOutcome save(db::Database &database, const KheiriehRow &row, const QObject *form);
// "!!!امكان حذف اطلاعات وجود ندارد"
QString cannotDeleteText();
// Refused with cannotDeleteText() while help rows name the supporter (the database holds the
// reference, so also when one is written at the same moment). The outcome's key is 0 when the
// supporter was already gone.
SaveOutcome remove(db::Database &database, qint64 kheiriehId, const QObject *form);

// The help rows the filters select (the report lists them by case-file number): KheiriehHelpId, KheiriehId, HelpPrice,
// Cmnt, HelpTypeId, Date, Babat, Year, EditInfo, CreateInfo, FolderId, HelpTypeName, Name,
// Family, FolderType, KheiriehName, Tell, Addr, Comment.
ListQuery helpReport(const HelpFilter &filter);

} // namespace SupporterData

} // namespace money
