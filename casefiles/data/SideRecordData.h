#pragma once
// The guardian (Ghayem) and the introducer (Moaref) of a case file: at most one row of each per
// case file (unique FolderId), keyed by maximum plus one. Database errors are thrown as
// db::DbError.

#include "casefiles/data/FoundationNamespaces.h"

#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

enum class SideKind { Guardian, Introducer };

namespace SideRecordData {

QString table(SideKind kind);     // "Ghayem" / "Moaref"
QString keyColumn(SideKind kind); // "GhayemId" / "MoarefId"
// The columns an editor shows and stores (the picture key is kept by the file store).
const QStringList &columns();

// The case file's row (the key included), or empty when it has none.
QVariantMap load(db::Database &database, SideKind kind, qint64 folderId);

// Stores the typed columns as the case file's row: inserted with a new key and CreateInfo when
// the case file has none, else changed; EditInfo is the stamp. The audit row names the case
// file and is written in the same transaction, so it exists exactly when the row was stored.
// Returns the row's key.
qint64 save(db::Database &database, SideKind kind, qint64 folderId, const QVariantMap &values, const QString &stamp,
            const QString &formName, const QString &actionName);

// The row as its editor shows it; columns without a field (IdCertNo, Description) are kept.
struct Side
{
    qint64 id = 0; // 0 while the case file has none
    std::optional<qint64> relationId;
    QString name;
    QString family;
    QString natCode;
    std::optional<qint64> jobId;
    QString tell;
    QString cell;
    QString addr;
    QString tellJob;
    QString addrJob;
    QString idCertNo;
    QString description;
};
// The case file's row; none when it has none.
std::optional<Side> read(db::Database &database, SideKind kind, qint64 folderId);
// As the column save above; empty texts are stored as no value.
qint64 save(db::Database &database, SideKind kind, qint64 folderId, const Side &side, const QString &stamp,
            const QString &formName, const QString &actionName);

// The audit texts of an insert and of a change, followed by the case-file number.
QString insertWork(SideKind kind);
QString editWork(SideKind kind);

} // namespace SideRecordData

} // namespace casefiles
