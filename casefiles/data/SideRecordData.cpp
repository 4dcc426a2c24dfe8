/*
 * Loads and saves the guardian or introducer of a case file, kept in two tables of the same shape
 * between which SideKind chooses. The work is done on maps: load reads the row by FolderId, and
 * the map form of save checks it, then updates or inserts it with an audit row in one transaction.
 * The forms using Side are a typed layer on top, converting to and from those maps. columns() ties
 * both together as the list of what is loaded and stored.
 */
#include "casefiles/data/SideRecordData.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

namespace casefiles {

namespace SideRecordData {

// Whatever is not Guardian gets the second table. insertWork and editWork choose the same way, so
// a third kind would need all three changed.
QString table(SideKind kind)
{
    return kind == SideKind::Guardian ? QStringLiteral("Ghayem") : QStringLiteral("Moaref");
}

// Relies on both tables naming their key after themselves: Ghayem gives GhayemId.
QString keyColumn(SideKind kind)
{
    return table(kind) + QStringLiteral("Id");
}

// The key, FolderId and the two stamps are left out because load and save add them where needed. A
// column added here must also go into Side and both of its conversions, or the typed save would
// pass no value for it.
const QStringList &columns()
{
    static const QStringList c = {
        QStringLiteral("Name"),    QStringLiteral("Family"),     QStringLiteral("IdCertNo"),
        QStringLiteral("NatCode"), QStringLiteral("RelationId"), QStringLiteral("JobId"),
        QStringLiteral("Tell"),    QStringLiteral("Cell"),       QStringLiteral("Addr"),
        QStringLiteral("TellJob"), QStringLiteral("AddrJob"),    QStringLiteral("Description")};
    return c;
}

QVariantMap load(db::Database &database, SideKind kind, qint64 folderId)
{
    return RowAccess::read(database, table(kind), QStringLiteral("FolderId"), folderId,
                           QStringList{keyColumn(kind)} + columns());
}

QString insertWork(SideKind kind)
{
    return kind == SideKind::Guardian ? QStringLiteral("ثبت اطلاعات قيم پرونده ")
                                      : QStringLiteral("ثبت اطلاعات معرف پرونده ");
}

QString editWork(SideKind kind)
{
    return kind == SideKind::Guardian ? QStringLiteral("ويرايش اطلاعات قيم پرونده ")
                                      : QStringLiteral("ويرايش اطلاعات معرف پرونده ");
}

qint64 save(db::Database &database, SideKind kind, qint64 folderId, const QVariantMap &values, const QString &stamp,
            const QString &formName, const QString &actionName)
{
    // Takes exactly the listed columns: other entries of values are dropped, and a missing one
    // becomes an invalid QVariant. Callers must therefore pass the full set, not just the changes.
    QVariantMap row;
    for (const QString &c : columns())
        row.insert(c, values.value(c));
    row.insert(QStringLiteral("EditInfo"), stamp);
    // The checks come before the transaction is opened, so a refused value leaves nothing to undo.
    ValueGuard::folderNo(folderId);
    ValueGuard::checkRow(database, table(kind), row);
    const QString number = QString::number(folderId);

    db::Transaction tx(database);
    // Decides between update and insert by the case file, not by a key from the caller, so saving
    // again changes the existing row.
    const QVariant existing = database.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE FolderId = ?").arg(keyColumn(kind), table(kind)), {folderId});
    qint64 key = existing.toLongLong();
    if (existing.isValid()) {
        RowAccess::update(database, table(kind), keyColumn(kind), key, row);
    } else {
        // Set for a new row only; an update leaves the stored FolderId and CreateInfo as they are.
        row.insert(QStringLiteral("FolderId"), folderId);
        row.insert(QStringLiteral("CreateInfo"), stamp);
        // insert replaces an earlier entry, so the lambda can be run again with another key and
        // still write a consistent row.
        key = db::insertWithNewKey(database, keyColumn(kind), table(kind), [&](qint64 k) {
            row.insert(keyColumn(kind), k);
            db::insertRow(database, table(kind), row);
        });
    }
    // existing still tells the state before the write, which picks the wording. For case file 1200
    // the text ends in 1200 and the comment is "1200".
    LogData::write(database, {(existing.isValid() ? editWork(kind) : insertWork(kind)) + number, number, table(kind),
                              QStringLiteral("FolderId"), folderId, formName, actionName});
    tx.commit();
    return key;
}

std::optional<Side> read(db::Database &database, SideKind kind, qint64 folderId)
{
    const QVariantMap row = load(database, kind, folderId);
    if (row.isEmpty())
        return std::nullopt;
    // A null column becomes an empty string here, and textOrNull is its counterpart on the way
    // back.
    auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    auto key = [&row](const char *column) { return ColumnValue::keyOf(row.value(QLatin1String(column))); };
    return Side{.id = row.value(keyColumn(kind)).toLongLong(),
                .relationId = key("RelationId"),
                .name = text("Name"),
                .family = text("Family"),
                .natCode = text("NatCode"),
                .jobId = key("JobId"),
                .tell = text("Tell"),
                .cell = text("Cell"),
                .addr = text("Addr"),
                .tellJob = text("TellJob"),
                .addrJob = text("AddrJob"),
                .idCertNo = text("IdCertNo"),
                .description = text("Description")};
}

// Side's id is not used: the row is found through folderId.
qint64 save(db::Database &database, SideKind kind, qint64 folderId, const Side &s, const QString &stamp,
            const QString &formName, const QString &actionName)
{
    using ColumnValue::orNull;
    using ColumnValue::textOrNull;
    // as typed: blanks only are refused before trimming empties them
    ValueGuard::name(s.name, QStringLiteral("Name"));
    ValueGuard::name(s.family, QStringLiteral("Family"));
    // The names must match columns() letter for letter, since the map form looks values up by them
    // and ignores any it does not know.
    const QVariantMap values{{QStringLiteral("RelationId"), orNull(s.relationId)},
                             {QStringLiteral("Name"), textOrNull(s.name)},
                             {QStringLiteral("Family"), textOrNull(s.family)},
                             {QStringLiteral("NatCode"), textOrNull(s.natCode)},
                             {QStringLiteral("JobId"), orNull(s.jobId)},
                             {QStringLiteral("Tell"), textOrNull(s.tell)},
                             {QStringLiteral("Cell"), textOrNull(s.cell)},
                             {QStringLiteral("Addr"), textOrNull(s.addr)},
                             {QStringLiteral("TellJob"), textOrNull(s.tellJob)},
                             {QStringLiteral("AddrJob"), textOrNull(s.addrJob)},
                             {QStringLiteral("IdCertNo"), textOrNull(s.idCertNo)},
                             {QStringLiteral("Description"), textOrNull(s.description)}};
    return save(database, kind, folderId, values, stamp, formName, actionName);
}

} // namespace SideRecordData

} // namespace casefiles
