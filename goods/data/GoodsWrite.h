#pragma once
// The writes of the goods screens: each in one transaction on the program's connection, with a
// refusal the program makes itself (a code already used, a row still named elsewhere) or one
// the database makes for a known reason shown as the screen's own text, without an error box.

#include "foundation/core/data/RecordSave.h"
#include "goods/data/FoundationNamespaces.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class Database;
class DbError;
} // namespace db

namespace goods {

// A write refused before or while it runs; what() is the Persian text to show (UTF-8).
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString &text);
    QString text() const;
};

// An amount or a count a goods writer is handed, checked as ValueGuard checks it (whole, from 1,
// or from 0 when `zeroTaken`, up to the money or count limit; NaN, infinities, fractions and
// text refused) and refused as a Refusal with ValueGuard's text: "مبلغ وارد شده معتبر نیست."
// or "تعداد وارد شده معتبر نیست.".
qint64 checkedAmount(const QVariant &value, bool zeroTaken = false);
qint64 checkedCount(const QVariant &value, bool zeroTaken = false);
// unit price × count, refused ("جمع مبالغ از حد مجاز بیشتر است.") past the money limit.
qint64 checkedTimes(qint64 unitPrice, qint64 count);

// "امکان حذف وجود ندارد." : a delete of a row other rows still name.
QString cannotDeleteText();
// "شماره وارد شده تکراری می باشد." : a typed code already used.
QString duplicateCodeText();
// Deletes the row a screen listed; false when none matched (deleted meanwhile). A goods delete
// then writes nothing else and hands back key 0, for the screen to say alreadyDeletedText()
// (foundation/core/data/RecordSave.h).
bool deleteListedRow(db::Database &d, const QString &sql, const QVariantList &binds);

// Runs work(connection) in one transaction. A Refusal, or a database error for which
// known(error) gives a text, rolls back and comes back as that text; any other failure rolls
// back, is written to the error log (TLib::recordError(error, form, primaryText)) and comes back
// with its sentence and the database's words (detail). Nothing is shown here.
SaveOutcome writeGoods(const QObject *form, const QString &primaryText,
                       const std::function<qint64(db::Database &)> &work,
                       const std::function<QString(const db::DbError &)> &known = {});

// The state column of a group or good: "فعال", "غیر فعال" or empty, named ActiveText.
QString activeTextSql(const QString &column);

// What writeRow does with a given key that names no row: adds the row under the next key
// (maximum plus one), or under the key given when above zero (a number the user typed).
enum class MissingKey { AddNext, KeepGiven };
// Rewrites the row `id` of `table` when given and present, else inserts one keyed as `missing`
// says. `values` are bound to `columns` in order. Returns the row's key.
qint64 writeRow(db::Database &d, const QString &table, const QString &key, const QStringList &columns,
                const QVariantList &values, std::optional<qint64> id, MissingKey missing);

// known() of a delete: a reference refusing it reads as cannotDeleteText().
QString refusedByReference(const db::DbError &error);

} // namespace goods
