/*
 * Gives goods writers a common frame: value checks that throw Refusal, a transaction wrapper that
 * turns exceptions into a SaveOutcome, and a helper that updates or inserts a row. Work passed to
 * writeGoods reports a refusal by throwing; the wrapper alone decides which text comes back.
 */
#include "goods/data/GoodsWrite.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/ValueGuard.h"
#include "goods/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

namespace goods {

// Stored as UTF-8 and read back as UTF-8 by text(), so Persian survives the trip through what().
Refusal::Refusal(const QString &text) : std::runtime_error(text.toStdString()) {}

QString Refusal::text() const
{
    return QString::fromStdString(what());
}

namespace {

// Only ValueGuard's refusal is translated, so writeGoods shows its text as a plain refusal instead
// of logging a failure; other exceptions pass through.
template <typename Check> qint64 refusedAsGoods(Check check)
{
    try {
        return check();
    } catch (const ValueGuard::Refused &r) {
        throw Refusal(r.text());
    }
}

} // namespace

qint64 checkedAmount(const QVariant &value, bool zeroTaken)
{
    return refusedAsGoods([&] { return ValueGuard::amount(value, zeroTaken); });
}

qint64 checkedCount(const QVariant &value, bool zeroTaken)
{
    return refusedAsGoods([&] { return ValueGuard::count(value, zeroTaken); });
}

qint64 checkedTimes(qint64 unitPrice, qint64 count)
{
    return refusedAsGoods([&] { return ValueGuard::mulMoney(unitPrice, count); });
}

QString cannotDeleteText()
{
    return QStringLiteral("امکان حذف وجود ندارد.");
}

QString duplicateCodeText()
{
    return QStringLiteral("شماره وارد شده تکراری می باشد.");
}

bool deleteListedRow(db::Database &d, const QString &sql, const QVariantList &binds)
{
    return d.exec(sql, binds).numRowsAffected() > 0;
}

SaveOutcome writeGoods(const QObject *form, const QString &primaryText,
                       const std::function<qint64(db::Database &)> &work,
                       const std::function<QString(const db::DbError &)> &known)
{
    SaveOutcome out;
    try {
        db::Database &conn = SQLConn();
        db::Transaction tx(conn);
        // The key is set before the commit, so a failing commit can leave it filled; the reset at
        // the end clears it.
        out.key = work(conn);
        tx.commit();
    } catch (const Refusal &r) {
        out.errorText = r.text();
    } catch (const db::DbError &e) {
        // An empty text from known means the error was not recognised, and it is then handled as
        // an unexpected failure.
        if (known)
            out.errorText = known(e);
        if (out.errorText.isEmpty())
            out = failedSave(e, form, primaryText);
    } catch (const std::exception &e) {
        out = failedSave(e, form, primaryText);
    }
    if (!out.ok())
        out.key = 0;
    return out;
}

QString activeTextSql(const QString &column)
{
    // arg() fills every %1, so the column name lands in both tests. Values other than NULL and 1
    // read as inactive.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN '' WHEN %1 = 1 THEN 'فعال' ELSE 'غیر فعال' END AS ActiveText")
        .arg(column);
}

qint64 writeRow(db::Database &d, const QString &table, const QString &key, const QStringList &columns,
                const QVariantList &values, std::optional<qint64> id, MissingKey missing)
{
    // The key is bound last for an update and first for an insert.
    if (id &&
        d.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + columns.join(QStringLiteral(" = ?, ")) +
                   QStringLiteral(" = ? WHERE ") + key + QStringLiteral(" = ?"),
               QVariantList(values) << *id)
                .numRowsAffected() > 0)
        return *id;
    // For columns A and B this gives (key, A, B) VALUES (?, ?, ?), so the key must precede the
    // values in the binds.
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + key + QStringLiteral(", ") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?") +
                           QStringLiteral(", ?").repeated(columns.size()) + QStringLiteral(")");
    // Reached when no id was given or the update matched nothing. With KeepGiven, a missing id 12
    // is inserted as 12, while 0 or no id falls through to a new key.
    if (missing == MissingKey::KeepGiven && id && *id > 0) {
        d.exec(insert, QVariantList{*id} << values);
        return *id;
    }
    return db::insertWithNewKey(d, key, table, [&](qint64 k) { d.exec(insert, QVariantList{k} << values); });
}

QString refusedByReference(const db::DbError &error)
{
    // Other kinds return an empty string, which sends writeGoods on to failedSave.
    return error.kind() == db::ErrorKind::ForeignKeyViolation ? cannotDeleteText() : QString();
}

} // namespace goods
