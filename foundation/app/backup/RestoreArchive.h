#pragma once
// Restoring a backup archive, all or nothing. prepare() changes nothing live: it refuses an
// archive with an unsafe or unexpected entry, another engine, an unknown schema version, a
// database file that is not ours or an entry disagreeing with the manifest; checks the free
// space; extracts to a staging folder beside the data and verifies the database there
// (SQLite: integrity check and version table; PostgreSQL: pg_restore into a new database, then
// its version table). apply() swaps the database in, merges the files, reopens and migrates;
// any failure puts the database and the files back. Kept data goes only after the reopened
// database has passed its checks. Neither needs widgets: both run off the user-interface thread
// on connections of their own (the program's connection must be closed before apply()).

#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace RestoreArchive {

inline const QString MsgRefused = QStringLiteral("!!! اطلاعات بدرستي برگردانده نشده است");
inline const QString MsgNoSpace =
    QStringLiteral("فضای کافی برای برگرداندن پشتیبان وجود ندارد، محلی را برای ادامه عملیات مشخص کنید.");
inline const QString MsgDone = QStringLiteral("عملیات برگرداندن پشتیبان با موفقیت به پایان رسید.");

struct Target
{
    db::ConnectionParams params; // the live database
    QString filesRoot;           // the file store folder
    QString stagingParent;       // the folder the staging folder is made in
};

enum class Outcome { Ok, Refused, NoSpace, Failed };

class Restore
{
public:
    Restore(const QString &archive, const Target &target);
    ~Restore(); // removes the staging folder and a restored database not swapped in
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;

    Outcome prepare();
    Outcome apply();
    // Why prepare() or apply() did not succeed (Persian, for the user).
    QString reason() const { return m_reason; }
    bool hasDatabase() const { return !m_bakEntry.isEmpty(); }
    qint64 neededBytes() const { return m_needed; }
    void setStagingParent(const QString &folder) { m_target.stagingParent = folder; }

    // Test seams: the free-space query, and a check before each file of the merge is moved
    // (false makes that move fail). Pass {} to restore the defaults.
    static void setFreeSpaceQuery(std::function<qint64(const QString &folder)> query);
    static void setMergeHook(std::function<bool(const QString &relativePath)> hook);

private:
    Outcome refuse(const QString &why);
    bool checkEntries();
    bool readManifest();
    bool extract();
    bool verifySqlite();
    bool verifyPostgres();
    bool knownVersions(db::Database &database);
    bool swapSqlite(QStringList *kept);
    bool swapPostgres(QString *kept);
    bool mergeFiles(QList<std::pair<QString, QString>> *undo);
    void undoMerge(const QList<std::pair<QString, QString>> &undo);
    bool reopenAndCheck();

    QString m_archive;
    Target m_target;
    QString m_reason;
    QString m_bakEntry;
    bool m_hasManifest = false;
    QList<int> m_manifestVersions;
    QHash<QString, std::pair<qint64, QByteArray>> m_listed; // manifest: name -> size, checksum
    QStringList m_fileEntries;
    qint64 m_needed = 0;
    QString m_staging;
    QString m_restoredDatabase; // PostgreSQL: the verified copy, until swapped in
};

} // namespace RestoreArchive
