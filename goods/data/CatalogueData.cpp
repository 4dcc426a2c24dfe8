/*
 * Reads and writes the goods catalogue, held in the tables KalaGroup (groups) and Kala (goods).
 * List functions only build a ListQuery for the caller to run, while lookups and the next-code
 * functions query SQLConn() at once. Each write passes writeGoods a lambda that does its work on
 * the Database it is handed: checks come first and throw to stop the write, then the row is
 * changed. Group writes and the deletion of a good then add a log entry through that same
 * Database. The lambda returns the code written, or 0 when a delete found its row already gone.
 */
#include "goods/data/CatalogueData.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "platform/db/Keys.h"
#include "platform/db/TextFold.h"

#include <QSqlQuery>

namespace goods::CatalogueData {

namespace {

// The SQL must have one placeholder and select a constant such as 1: the test is whether a value
// came back, not what it is.
bool exists(db::Database &d, const QString &sql, qint64 code)
{
    return d.scalar(sql, {code}).isValid();
}

// The form may be null, which leaves FormName empty; the key's column name and value are kept so
// that the entry can be tied to its row.
LogData::LogEntry logEntry(const QString &table, const QString &keyName, qint64 key, const QString &work,
                           const QString &comment, const QObject *form, const QString &actionName)
{
    return LogData::LogEntry{.Work = work,
                             .Cmnt = comment,
                             .TableName = table,
                             .TableIdName = keyName,
                             .TableIdValue = key,
                             .FormName = form ? form->objectName() : QString(),
                             .ActionName = actionName};
}

// Covers the gap between an insert's own duplicate check and the insert itself: if another
// connection stores the same code in between, the unique key refuses it and the user gets the same
// text as from the check. Other kinds of error give an empty string.
QString duplicateOnUnique(const db::DbError &e)
{
    return e.kind() == db::ErrorKind::UniqueViolation ? duplicateCodeText() : QString();
}

// Deletes the one row of `table` whose `keyName` is `key`; false when it was gone already.
bool deleteShownRow(db::Database &d, const QString &table, const QString &keyName, qint64 key)
{
    // Table and column names cannot be bound, so they are joined into the statement and must be
    // constants of the code, never typed text; the key is bound.
    return deleteListedRow(
        d, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keyName + QStringLiteral(" = ?"),
        {key});
}

// Empty text is stored as NULL, so the column does not hold two forms of "nothing".
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Only a missing number becomes NULL; 0 is stored as 0.
QVariant orNull(const std::optional<qint64> &number)
{
    return number ? QVariant(*number) : QVariant();
}

// The reverse of orNull for numbers: a price of 0 and no price stay distinct when a good is read
// and saved again.
std::optional<qint64> optionalNumber(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

} // namespace

// ---- groups -------------------------------------------------------------------------------

ListQuery groups()
{
    return {QStringLiteral("SELECT KalaGroup_Code, KalaGroupName, ") + activeTextSql(QStringLiteral("Active")) +
                QStringLiteral(" FROM KalaGroup"),
            {},
            QStringLiteral("KalaGroup_Code")};
}

// Nothing is reserved: two users can be given the same number before either saves, which is why
// insertGroup checks the code again.
qint64 nextGroupCode()
{
    return db::maxPlusOne(SQLConn(), QStringLiteral("KalaGroup_Code"), QStringLiteral("KalaGroup"));
}

bool groupExists(qint64 code)
{
    return exists(SQLConn(), QStringLiteral("SELECT 1 FROM KalaGroup WHERE KalaGroup_Code = ?"), code);
}

SaveOutcome insertGroup(qint64 code, const QString &name, const QObject *form, const QString &actionName)
{
    return writeGoods(
        form, QStringLiteral("شماره"),
        [&](db::Database &d) {
            if (exists(d, QStringLiteral("SELECT 1 FROM KalaGroup WHERE KalaGroup_Code = ?"), code))
                throw Refusal(duplicateCodeText());
            // Taken once, so a new row has identical CreateInfo and EditInfo.
            const QString stamp = TLib::UserInfo();
            d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active, CreateInfo, "
                                  "EditInfo) VALUES (?, ?, 1, ?, ?)"),
                   {code, name, stamp, stamp});
            LogData::write(d,
                           logEntry(QStringLiteral("KalaGroup"), QStringLiteral("KalaGroup_Code"), code,
                                    QStringLiteral("ثبت گروه کالا") + QString::number(code), name, form, actionName));
            return code;
        },
        duplicateOnUnique);
}

// The earlier name comes from the caller and is not read again here, so the log shows what the
// caller passed. The code itself cannot be changed by this update.
SaveOutcome updateGroup(qint64 code, const QString &name, const QString &nameBefore, const QObject *form,
                        const QString &actionName)
{
    return writeGoods(form, QStringLiteral("شماره"), [&](db::Database &d) {
        updateShownRow(d,
                       QStringLiteral("UPDATE KalaGroup SET KalaGroupName = ?, EditInfo = ? WHERE KalaGroup_Code = ?"),
                       {name, TLib::UserInfo(), code});
        LogData::write(d, logEntry(QStringLiteral("KalaGroup"), QStringLiteral("KalaGroup_Code"), code,
                                   QStringLiteral("ویرایش گروه کالا") + QString::number(code),
                                   QStringLiteral("مقدار قبلی : ") + nameBefore, form, actionName));
        return code;
    });
}

SaveOutcome deleteGroup(qint64 code, const QString &name, const QObject *form, const QString &actionName)
{
    return writeGoods(
        form, cannotDeleteText(),
        [&](db::Database &d) {
            // Goods name their group without a reference (copied goods may name an uncopied group).
            if (exists(d, QStringLiteral("SELECT 1 FROM Kala WHERE KalaGroup_Code = ?"), code))
                throw Refusal(cannotDeleteText());
            // A row already gone is not logged. The cast is needed because both returns of the
            // lambda must have the same type; a plain 0 would be an int and not compile.
            if (!deleteShownRow(d, QStringLiteral("KalaGroup"), QStringLiteral("KalaGroup_Code"), code))
                return qint64(0);
            LogData::write(d, logEntry(QStringLiteral("KalaGroup"), QStringLiteral("KalaGroup_Code"), code,
                                       QStringLiteral("حذف گروه کالا ") + name, QString(), form, actionName));
            return code;
        },
        refusedByReference);
}

// ---- goods --------------------------------------------------------------------------------

ListQuery goodsOfGroup(qint64 group)
{
    // Hesab joins the three ledger numbers with dashes. Joining NULL with || gives NULL, hence the
    // COALESCE on the later parts: Kol 11, no Moien and Tafsily 5 show as "11--5", while a good
    // without Kol shows an empty text.
    return {QStringLiteral("SELECT Kala_Code, Text, Details, Price, "
                           "CASE WHEN Kol IS NULL THEN '' ELSE CAST(Kol AS VARCHAR(12)) || '-' || "
                           "COALESCE(CAST(Moien AS VARCHAR(12)), '') || '-' || "
                           "COALESCE(CAST(Tafsily AS VARCHAR(12)), '') END AS Hesab, "
                           "Kol, Moien, Tafsily, Number, ") +
                activeTextSql(QStringLiteral("Active")) +
                QStringLiteral(" FROM Kala WHERE KalaGroup_Code = :KalaGroup_Code"),
            {{QStringLiteral(":KalaGroup_Code"), group}},
            QStringLiteral("Kala_Code")};
}

// Values are read by position, so the order of the SELECT must match the fields of Good. Stock and
// ledger numbers are not included.
std::optional<Good> good(qint64 code)
{
    QSqlQuery q = SQLConn().exec(
        QStringLiteral("SELECT Kala_Code, Text, KalaGroup_Code, Details, Price FROM Kala WHERE Kala_Code = ?"), {code});
    if (!q.next())
        return std::nullopt;
    return Good{q.value(0).toLongLong(), q.value(1).toString(), optionalNumber(q.value(2)), q.value(3).toString(),
                optionalNumber(q.value(4))};
}

qint64 nextGoodCode()
{
    return db::maxPlusOne(SQLConn(), QStringLiteral("Kala_Code"), QStringLiteral("Kala"));
}

bool goodExists(qint64 code)
{
    return exists(SQLConn(), QStringLiteral("SELECT 1 FROM Kala WHERE Kala_Code = ?"), code);
}

SaveOutcome insertGood(const Good &g, const QObject *form)
{
    return writeGoods(
        form, QStringLiteral("شماره"),
        [&](db::Database &d) {
            // A good may have no price; the amount is checked only when there is one.
            if (g.price)
                checkedAmount(*g.price, true);
            const qint64 code = g.code.value_or(0);
            if (exists(d, QStringLiteral("SELECT 1 FROM Kala WHERE Kala_Code = ?"), code))
                throw Refusal(duplicateCodeText());
            // Stock and ledger columns are not listed, so a new good starts with the table's
            // defaults for them.
            d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Details, Price) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {code, g.name, orNull(g.group), orNull(g.details), orNull(g.price)});
            return code;
        },
        duplicateOnUnique);
}

// All four columns are overwritten, so the caller must pass the whole good: a group, details or
// price left empty is cleared to NULL.
SaveOutcome updateGood(const Good &g, const QObject *form)
{
    return writeGoods(form, QStringLiteral("شماره"), [&](db::Database &d) {
        if (g.price)
            checkedAmount(*g.price, true);
        updateShownRow(d,
                       QStringLiteral("UPDATE Kala SET Text = ?, KalaGroup_Code = ?, Details = ?, Price = ? "
                                      "WHERE Kala_Code = ?"),
                       {g.name, orNull(g.group), orNull(g.details), orNull(g.price), g.code.value_or(0)});
        return g.code.value_or(0);
    });
}

// The three numbers are replaced together; this call cannot set them back to NULL.
SaveOutcome setLedger(qint64 code, qint64 kol, qint64 moien, qint64 tafsily, const QObject *form)
{
    return writeGoods(form, QStringLiteral("حساب"), [&](db::Database &d) {
        updateShownRow(d, QStringLiteral("UPDATE Kala SET Kol = ?, Moien = ?, Tafsily = ? WHERE Kala_Code = ?"),
                       {kol, moien, tafsily, code});
        return code;
    });
}

SaveOutcome deleteGood(qint64 code, const QString &name, const QObject *form, const QString &actionName)
{
    return writeGoods(
        form, cannotDeleteText(),
        [&](db::Database &d) {
            // Payments, remittances and orders name goods without a reference (with the warehouse
            // link on, an outside code): looked for here, in the delete's transaction.
            for (const char *table : {"DirectPayment", "Havaleh", "Orders"})
                if (exists(d,
                           QStringLiteral("SELECT 1 FROM ") + QLatin1String(table) +
                               QStringLiteral(" WHERE Kala_Code = ?"),
                           code))
                    throw Refusal(cannotDeleteText());
            // Runs after the loop has found no use of the code, and still returns 0 without a log
            // entry if the row has gone.
            if (!deleteShownRow(d, QStringLiteral("Kala"), QStringLiteral("Kala_Code"), code))
                return qint64(0);
            LogData::write(d, logEntry(QStringLiteral("Kala"), QStringLiteral("Kala_Code"), code,
                                       QStringLiteral("حذف کالا ") + name, QString(), form, actionName));
            return code;
        },
        refusedByReference);
}

// ---- picker -------------------------------------------------------------------------------

ListQuery search(const std::optional<QString> &text)
{
    db::Database &d = SQLConn();
    // The list's key, sorting as name then code within a group.
    const QString code = d.engine() == db::Engine::PostgreSQL
                             ? QStringLiteral("lpad(CAST(Kala.Kala_Code AS TEXT), 20, '0')")
                             : QStringLiteral("printf('%020d', Kala.Kala_Code)");
    // Character 1 stands between name and code. Compared by character value it sorts before a
    // space or letter, so "Ab" comes before "Ab c" whatever their codes.
    const QString separator =
        d.engine() == db::Engine::PostgreSQL ? QStringLiteral("chr(1)") : QStringLiteral("char(1)");
    ListQuery q;
    // The code at the end makes SortKey unique even for goods of the same name. Its zeros make
    // text order follow number order: unpadded, "12" would sort before "7".
    q.keyField = QStringLiteral("SortKey");
    // The inner join leaves out goods whose group is NULL or has no row in KalaGroup.
    q.sql = QStringLiteral("SELECT Kala.Kala_Code, Kala.Text, KalaGroup.KalaGroupName, Kala.Details, Kala.Number, "
                           "Kala.KalaGroup_Code, COALESCE(Kala.Text, '') || ") +
            separator + QStringLiteral(" || ") + code +
            QStringLiteral(" AS SortKey FROM Kala INNER JOIN KalaGroup ON Kala.KalaGroup_Code = "
                           "KalaGroup.KalaGroup_Code WHERE ");
    // No text at all lists group 0 only; an empty but present text goes on to the LIKE search
    // below.
    if (!text) {
        q.sql += QStringLiteral("Kala.KalaGroup_Code = 0");
        return q;
    }
    // The column and the typed text are both folded, since folding one side alone would miss
    // matches. The pattern is bound, and likeEscape() has to follow the LIKE operand directly.
    const QString folded = db::foldText(*text);
    q.sql += db::foldSql(QStringLiteral("Kala.Text"), folded) + QStringLiteral(" LIKE :Text") + db::likeEscape();
    q.params.insert(QStringLiteral(":Text"), db::likeContains(folded));
    return q;
}

} // namespace goods::CatalogueData
