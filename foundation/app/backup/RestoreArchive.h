#pragma once
// Restoring a backup archive, all or nothing. prepare() changes nothing live: it refuses an
// archive with an unsafe or unexpected entry, an entry larger than its bytes can hold, another
// engine, an unknown schema version, a database that is not ours or an entry disagreeing with
// the manifest; checks the free space against the declared sizes before anything is written;
// extracts to a staging folder beside the data (no entry beyond its declared size) and builds
// the database there from the archive's rows alone (ArchiveDatabase: SQLite a new file,
// PostgreSQL a new database). apply() swaps the database in, merges the files, reopens and migrates;
// any failure puts the database and the files back. Kept data goes only after the reopened
// database has passed its checks. Neither needs widgets: both run off the user-interface thread
// on connections of their own (the program's connection must be closed before apply()).

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace foundation {

namespace RestoreArchive {

inline const QString MsgRefused = QStringLiteral("!!! اطلاعات بدرستي برگردانده نشده است");
inline const QString MsgNoSpace =
    QStringLiteral("فضای کافی برای برگرداندن پشتیبان وجود ندارد، محلی را برای ادامه عملیات مشخص کنید.");
inline const QString MsgDone = QStringLiteral("عملیات برگرداندن پشتیبان با موفقیت به پایان رسید.");
// A restore never installs a program: the one a full backup carries stays in the archive.
inline const QString MsgProgramKept =
    QStringLiteral("فایل برنامه داخل پشتیبان جایگزین برنامه فعلی نشد؛ برنامه فقط با نصاب خودش نصب می شود.");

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
    // The archive carries a program file (checked against the manifest, never extracted).
    bool carriesProgram() const { return !m_programEntry.isEmpty(); }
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
    bool loadDatabase();
    bool swapSqlite(QStringList *kept);
    bool swapPostgres(QString *kept);
    // madeFolders: the folders of the file store the merge made, outermost first.
    bool mergeFiles(QList<std::pair<QString, QString>> *undo, QStringList *madeFolders);
    void undoMerge(const QList<std::pair<QString, QString>> &undo, const QStringList &madeFolders);
    bool reopenAndCheck();

    QString m_archive;
    Target m_target;
    QString m_reason;
    QString m_bakEntry;
    QString m_programEntry;
    bool m_hasManifest = false;
    QList<int> m_manifestVersions;
    QHash<QString, std::pair<qint64, QByteArray>> m_listed; // manifest: name -> size, checksum
    QStringList m_fileEntries;
    qint64 m_needed = 0;
    QString m_staging;
    QString m_restoredDatabase; // PostgreSQL: the database built, until swapped in
};

} // namespace RestoreArchive

} // namespace foundation
