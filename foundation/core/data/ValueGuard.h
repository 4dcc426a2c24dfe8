#pragma once
// What the data layer stores in number columns, whoever calls it: a screen, an import, an update
// script's row or a second program. The screens check the same before a save; here a value they
// would have painted red is refused with a Persian text and nothing is written.
//
//   ValueGuard::checkRow(database, QStringLiteral("Folder"), values); // throws ValueGuard::Refused
//
// Rules, for a column the schema declares as a whole number (SMALLINT, INTEGER, BIGINT):
//   - a number, or a text of digits with an optional leading "-" (Persian digits read as digits);
//     no fraction, no other character; within the column's own size; stored as a number;
//   - money (a name ending in "Price", or holding "Amount"): 0 to MaxMoney, the 15 digits the
//     money fields take;
//   - a case-file number (FolderId): 1 or more;
//   - null, or an empty text, stays null (the column's own NOT NULL decides).

#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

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

enum class Kind { Whole, Money, FolderNo };

// The value as a whole number by the rules above; nullopt-like invalid QVariant for null or empty.
// `min`/`max`: the column's size. Throws Refused.
QVariant whole(const QVariant &value, Kind kind, qint64 min, qint64 max, const QString &column = {});
// Money as stored (null stays null).
QVariant money(const QVariant &value, const QString &column = {});
// A case-file number (1 or more).
qint64 folderNo(const QVariant &value);
// a + b, refused with MsgSum past MaxMoney (and so long before 64 bits).
qint64 addMoney(qint64 a, qint64 b);

// Checks and normalises every value of `values` bound for a whole-number column of `table`.
// Columns are read from the schema once per table and engine.
void checkRow(db::Database &database, const QString &table, QVariantMap &values);

} // namespace ValueGuard

} // namespace foundation
