#pragma once
// What the data layer stores in number columns, whoever calls it: a screen, an import, an update
// script's row or a second program. The screens check the same before a save; here a value they
// would have painted red is refused with a Persian text and nothing is written.
//
//   ValueGuard::checkRow(database, QStringLiteral("Folder"), values); // throws ValueGuard::Refused
//
// Rules, for a column the schema declares as a whole number (SMALLINT, INTEGER, BIGINT):
//   - a number, or a text of digits (Persian digits read as digits); no sign, no fraction, no
//     other character: none of these columns holds less than 0; within the column's own size;
//     stored as a number;
//   - money (a name ending in "Price", or holding "Amount"): 0 to MaxMoney, the 15 digits the
//     money fields take;
//   - a case-file number (FolderId): 1 or more;
//   - null, or an empty text, stays null (the column's own NOT NULL decides).
// A name (Name, Family, FatherName) holds no control character (a line break, NUL, ...) and no
// bidi override, which would forge a line or reorder a bank file's fields.

#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace foundation {

namespace ValueGuard {

inline constexpr qint64 MaxMoney = 999'999'999'999'999;

inline const QString MsgMoney = QStringLiteral("مبلغ وارد شده معتبر نیست.");
inline const QString MsgNumber = QStringLiteral("عدد وارد شده معتبر نیست.");
inline const QString MsgFolderNo = QStringLiteral("شماره پرونده معتبر نیست.");
inline const QString MsgSum = QStringLiteral("جمع مبالغ از حد مجاز بیشتر است.");
inline const QString MsgCount = QStringLiteral("تعداد وارد شده معتبر نیست.");
inline const QString MsgName = QStringLiteral("نام یا نام خانوادگی نویسه غیرمجاز دارد.");
inline const QString MsgNameBlank = QStringLiteral("نام یا نام خانوادگی فقط فاصله است.");

// The widest count the goods screens take (nine digits).
inline constexpr qint64 MaxCount = 999'999'999;

// A value refused before anything was written; text() is for the user. A save refusal, so a
// screen's save shows it as it is.
class Refused : public TLib::SaveRefusal
{
public:
    explicit Refused(const QString &text, const QString &column = {});
    QString column() const { return m_column; }

private:
    QString m_column;
};

enum class Kind { Whole, Count, Money, FolderNo };

// The value as a whole number by the rules above; nullopt-like invalid QVariant for null or empty.
// `min`/`max`: the column's size. Throws Refused.
QVariant whole(const QVariant &value, Kind kind, qint64 min, qint64 max, const QString &column = {});
// Money as stored (null stays null).
QVariant money(const QVariant &value, const QString &column = {});
// A case-file number (1 or more).
qint64 folderNo(const QVariant &value);
// a + b, refused with MsgSum past MaxMoney (and so long before 64 bits).
qint64 addMoney(qint64 a, qint64 b);
// a × b (a unit price times a count), refused with MsgSum past MaxMoney.
qint64 mulMoney(qint64 a, qint64 b);

// An amount of money written by a money or goods data class: a whole number of 1 to MaxMoney
// (0 too when `zeroTaken`); NaN, infinities and fractions are refused. Throws Refused(MsgMoney).
qint64 amount(const QVariant &value, bool zeroTaken = false);
// A count of goods: a whole number of 1 to MaxCount (0 too when `zeroTaken`). Throws
// Refused(MsgCount).
qint64 count(const QVariant &value, bool zeroTaken = false);

// A whole amount as typed: digits (Persian and Arabic-Indic too), thousands separators between
// them and blanks around; nullopt for anything else ("-500", "1.5", "۱٫۵", "12abc34").
std::optional<qint64> typedWhole(const QString &typed);

// True when the text holds no control character (line breaks, NUL, tab, ...), no line or
// paragraph separator and no bidi embedding, override or isolate.
bool plainLine(const QString &text);
// A stored name: refused with MsgName unless plainLine, with MsgNameBlank when it is blanks only.
void name(const QString &text, const QString &column = {});

// Checks and normalises every value of `values` bound for a whole-number column of `table`.
// Columns are read from the schema once per table and engine.
void checkRow(db::Database &database, const QString &table, QVariantMap &values);

} // namespace ValueGuard

} // namespace foundation
