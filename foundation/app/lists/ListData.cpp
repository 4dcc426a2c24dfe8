/*
 * Builds and runs the SQL of any reference list from its ListDescriptor. Table and column names
 * from the descriptor are pasted into the statement, so they must be valid SQL names, while values
 * are bound to `?` marks in the order the marks appear. Insert, Update and Delete share one
 * pattern: open a transaction, write the row, write the audit row if the descriptor has a text for
 * it, and commit last, so an exception on the way skips the commit. The editor enters through
 * save, which chooses between Insert and Update.
 */
#include "foundation/app/lists/ListData.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Keys.h"
#include "platform/db/TextOrder.h"
#include "platform/db/Transaction.h"

namespace foundation {

namespace ListData {

namespace {

// Appends its values to `binds` in the order of its own marks, so call it only after the values of
// all earlier marks are in the list. A list with a part gives "key = ? AND PartName = ?" and adds
// the key, then the part name; the part keeps an equal key of another list in the same table
// untouched.
QString keyCondition(const ListDescriptor &d, QVariantList &binds, const QVariant &key)
{
    binds << key;
    QString where = d.keyColumn + QStringLiteral(" = ?");
    if (!d.partName.isEmpty()) {
        where += QStringLiteral(" AND PartName = ?");
        binds << d.partName;
    }
    return where;
}

LogData::LogEntry audit(const ListDescriptor &d, const QString &work, const QString &comment, qint64 key,
                        const char *action)
{
    return {.Work = work,
            .Cmnt = comment,
            .TableName = d.table,
            .TableIdName = d.keyColumn,
            .TableIdValue = key,
            .FormName = d.formName,
            .ActionName = QString::fromLatin1(action)};
}

// Goes with the part condition: one value when the list has a part, none otherwise, so marks and
// values agree in number.
QVariantList partBinds(const ListDescriptor &d)
{
    return d.partName.isEmpty() ? QVariantList{} : QVariantList{d.partName};
}

// For an audit text this must run before the UPDATE or DELETE; afterwards the old text can no
// longer be read.
QString oldText(db::Database &database, const ListDescriptor &d, const QVariant &key)
{
    QVariantList binds;
    const QString where = keyCondition(d, binds, key);
    return database
        .scalar(QStringLiteral("SELECT ") + d.textColumn + QStringLiteral(" FROM ") + d.table +
                    QStringLiteral(" WHERE ") + where,
                binds)
        .toString();
}

} // namespace

// A joined column counts as one field here, under its grid name. The order must stay equal to the
// order of values in each row built by Rows.
QStringList Fields(const ListDescriptor &d)
{
    QStringList fields{d.keyColumn, d.textColumn};
    for (const ListCheckColumn &c : d.checkColumns)
        fields << c.column;
    for (const ListJoinedColumn &j : d.joinedColumns)
        fields << j.name;
    return fields;
}

QList<QVariantList> Rows(db::Database &database, const ListDescriptor &d, const QVariant &parent)
{
    QList<QVariantList> rows;
    QStringList fields{d.keyColumn, d.textColumn};
    for (const ListCheckColumn &c : d.checkColumns)
        fields << c.column;
    // Counts the columns copied as they are. The stored columns behind the joined ones are
    // selected after them, so they start at index n.
    const int n = int(fields.size());
    for (const ListJoinedColumn &j : d.joinedColumns)
        fields << j.columns;
    QString sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + d.table;
    QVariantList binds = partBinds(d);
    if (!d.partName.isEmpty())
        sql += QStringLiteral(" WHERE PartName = ?");
    if (!d.parentColumn.isEmpty()) {
        // Without a chosen parent the list is empty and no query is run.
        if (!parent.isValid() || parent.isNull())
            return rows;
        sql += QStringLiteral(" WHERE ") + d.parentColumn + QStringLiteral(" = ?");
        binds << parent;
    }
    if (!d.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + db::ordered(d.orderBy);
    QSqlQuery q = database.exec(sql, binds);
    while (q.next()) {
        QVariantList row;
        row.reserve(n + d.joinedColumns.size());
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        int at = n;
        // Folds each group of stored columns into one value, with `at` marking where the group
        // starts. With n = 3 and joined columns of 2 and 1 parts, the first reads 3 and 4, `at`
        // becomes 5, and the second reads 5.
        for (const ListJoinedColumn &j : d.joinedColumns) {
            QStringList parts;
            // A NULL becomes an empty part but keeps its place, so 12, NULL, 7 shows as "12--7".
            // If the first part is empty the whole value is blank, whatever follows.
            for (int i = 0; i < j.columns.size(); ++i)
                parts << (q.isNull(at + i) ? QString() : q.value(at + i).toString());
            row << (parts.value(0).isEmpty() ? QString() : parts.join(QLatin1Char('-')));
            at += int(j.columns.size());
        }
        rows << row;
    }
    return rows;
}

QString Text(db::Database &database, const ListDescriptor &d, const QVariant &key)
{
    return oldText(database, d, key);
}

qint64 Insert(db::Database &database, const ListDescriptor &d, const Entry &entry, const QVariant &parent)
{
    db::Transaction tx(database);
    // Taken once outside the lambda, so the creation and edit stamps are equal and stay the same
    // if another key has to be tried.
    const QString stamp = TLib::UserInfo();
    // The lambda can run more than once, as a key taken by another workstation is retried. It
    // therefore builds its column and value lists afresh on each call and changes nothing outside
    // them.
    const qint64 key = db::insertWithNewKey(
        database, d.keyColumn, d.table,
        [&](qint64 k) {
            // Stops before the key column would overflow: with keyMax 255, key 255 is still stored
            // and 256 throws before the INSERT.
            if (k > d.keyMax)
                throw std::range_error("the list has no free key left");
            // Every name added to `columns` needs its value added to `values` at the same step,
            // because the marks are counted from `columns` and matched to the values by position.
            QStringList columns{d.keyColumn, d.textColumn};
            QVariantList values{k, entry.text};
            if (!d.partName.isEmpty()) {
                columns << QStringLiteral("PartName") << QStringLiteral("Visible");
                values << d.partName << 1;
            }
            if (!d.parentColumn.isEmpty()) {
                columns << d.parentColumn;
                values << parent;
            }
            if (!d.createStamp.isEmpty()) {
                columns << d.createStamp;
                values << stamp;
            }
            if (d.editStamp) {
                columns << QStringLiteral("EditInfo");
                values << stamp;
            }
            for (const ListCheckColumn &c : d.checkColumns) {
                columns << c.column;
                // The editor's value wins; a check column missing from the entry gets the
                // descriptor's newValue. toInt() stores a boolean as 0 or 1.
                values << entry.checks.value(c.column, c.newValue).toInt();
            }
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            database.exec(QStringLiteral("INSERT INTO ") + d.table + QStringLiteral(" (") +
                              columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                              marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                          values);
        },
        d.partCondition(), partBinds(d));
    // Comes after the insert because the log text and the log row both need the final key. It is
    // still before the commit, so a failing log write also drops the new entry.
    if (!d.log.insertWork.isEmpty())
        LogData::write(database, audit(d, d.log.insertWork + QString::number(key), entry.text, key, "aSave"));
    tx.commit();
    return key;
}

void Update(db::Database &database, const ListDescriptor &d, const QVariant &key, const Entry &entry)
{
    db::Transaction tx(database);
    const QString before = oldText(database, d, key);
    QStringList sets{d.textColumn + QStringLiteral(" = ?")};
    QVariantList binds{entry.text};
    if (d.editStamp) {
        sets << QStringLiteral("EditInfo = ?");
        binds << TLib::UserInfo();
    }
    for (const ListCheckColumn &c : d.checkColumns) {
        // Unlike Insert, a check column missing from the entry is left out of the SET list, so its
        // stored value stays.
        if (!entry.checks.contains(c.column))
            continue;
        sets << c.column + QStringLiteral(" = ?");
        binds << entry.checks.value(c.column).toInt();
    }
    // Must come after all SET values. With an edit stamp and no check columns or part, the binds
    // are text, stamp, key, matching the marks from left to right.
    const QString where = keyCondition(d, binds, key);
    // Throws when the row has been deleted meanwhile, so neither the log write nor the commit
    // below is reached.
    updateShownRow(database,
                   QStringLiteral("UPDATE ") + d.table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE ") + where,
                   binds);
    if (!d.log.editWork.isEmpty())
        LogData::write(database, audit(d, d.log.editWork + key.toString(), previousValueComment(before),
                                       key.toLongLong(), "aSave"));
    tx.commit();
}

SaveOutcome save(db::Database &database, const ListDescriptor &d, const QVariant &key, const Entry &entry,
                 const QVariant &parent, const QObject *form)
{
    return saveInTransaction(database, form, d.errorSubject, [&](db::Database &conn) {
        // Only an invalid QVariant means a new entry; a key of 0 is valid and goes to Update.
        if (!key.isValid())
            return Insert(conn, d, entry, parent);
        Update(conn, d, key, entry);
        return key.toLongLong();
    });
}

bool isProtected(const ListDescriptor &d, const QVariant &key)
{
    return d.protectedKeys.contains(key.toLongLong());
}

void Delete(db::Database &database, const ListDescriptor &d, const QVariant &key)
{
    // Checked before the transaction opens, so a refused delete runs no SQL.
    if (isProtected(d, key))
        throw Refused("the program relies on this entry");
    db::Transaction tx(database);
    // These references are unknown to the database, so they are counted here. A hit throws the
    // same error kind as a real foreign key, which lets callers treat both cases alike.
    for (const ListReference &r : d.usedBy) {
        const qint64 uses = database
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + r.table + QStringLiteral(" WHERE ") +
                                            r.column + QStringLiteral(" = ?"),
                                        {key})
                                .toLongLong();
        if (uses > 0)
            throw db::DbError(db::ErrorKind::ForeignKeyViolation, QString(),
                              QStringLiteral("%1.%2 still refers to this entry").arg(r.table, r.column));
    }
    // The log names the deleted entry, so its text is read while the row still exists; without a
    // log text the query is spared.
    const QString before = d.log.deleteWork.isEmpty() ? QString() : oldText(database, d, key);
    QVariantList binds;
    const QString where = keyCondition(d, binds, key);
    // Zero affected rows means the entry was already gone. Throwing here keeps a delete that did
    // not happen out of the audit log.
    if (database.exec(QStringLiteral("DELETE FROM ") + d.table + QStringLiteral(" WHERE ") + where, binds)
            .numRowsAffected() == 0)
        throw ListRowGone("the row was deleted meanwhile");
    if (!d.log.deleteWork.isEmpty())
        LogData::write(database, audit(d, d.log.deleteWork + before, {}, key.toLongLong(), "aDelete"));
    tx.commit();
}

namespace {
// Expects the key in the first selected column and the name in the second. It binds no values, so
// the statement must be complete as passed.
QList<LookupItem> namedRows(db::Database &database, const QString &sql)
{
    QList<LookupItem> rows;
    QSqlQuery q = database.exec(sql);
    while (q.next())
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}
} // namespace

QList<LookupItem> tagItems(db::Database &database)
{
    // The persian collation has to exist in the database, or the query fails.
    return namedRows(database, QStringLiteral("SELECT TagId, TagName FROM Tag ORDER BY TagName COLLATE persian"));
}

QList<LookupItem> propertyItems(db::Database &database)
{
    return namedRows(
        database,
        QStringLiteral("SELECT PropertyId, PropertyName FROM Property ORDER BY PropertyName COLLATE persian"));
}

QString previousValueComment(const QString &oldText)
{
    return QStringLiteral("مقدار قبلی : ") + oldText;
}

} // namespace ListData

} // namespace foundation
