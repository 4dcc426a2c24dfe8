/*
 * Restores a backup archive in two stages that must run in order. prepare() checks the entries and
 * the manifest, measures the free space, unpacks into a private staging folder and builds the
 * database there or under a temporary PostgreSQL name, leaving the live data alone. apply() then
 * swaps the database, merges the files and reopens the result, keeping the old data aside so that
 * a failure can be rolled back. The methods pass results through members, chiefly m_staging,
 * m_bakEntry, m_fileEntries and m_restoredDatabase, and leave the text for the user in m_reason.
 * The destructor clears away what is still staged.
 */
#include "foundation/app/backup/RestoreArchive.h"

#include "foundation/app/backup/ArchiveDatabase.h"
#include "foundation/app/backup/BackupArchive.h"
#include "foundation/core/data/DatabaseFile.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Migrations.h"
#include "platform/sys/Archive.h"
#include "platform/sys/SysInfo.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace foundation {

namespace RestoreArchive {

namespace {

// 64 MiB, the most that is read into memory for the manifest, whatever size the archive claims for
// it.
constexpr qint64 kManifestLimit = 64 * 1024 * 1024;

// Holds a replacement for SysInfo::freeSpace, shared by all Restore objects; while it is empty,
// prepare() asks the system.
std::function<qint64(const QString &)> &freeSpaceQuery()
{
    static std::function<qint64(const QString &)> query;
    return query;
}

// When set, it is called with each file's path relative to the store before that file is merged.
// Answering false makes the merge fail there, which sends apply() into its rollback.
std::function<bool(const QString &)> &mergeHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

// Relative, forward slashes only, no drive, no "..": the entry cannot land outside its folder.
bool safeName(const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        drive.match(name).hasMatch())
        return false;
    // Control characters are refused, for example a line feed, which is 10.
    for (const QChar c : name)
        if (c.unicode() < 32)
            return false;
    // A folder entry ends in a slash, so "Files/a/" splits into "Files", "a" and an empty part.
    // Only that last part is dropped; the empty part in "Files//a" is still refused.
    QStringList parts = name.split(QLatin1Char('/'));
    if (name.endsWith(QLatin1Char('/')))
        parts.removeLast();
    for (const QString &p : parts)
        if (p.isEmpty() || p == QLatin1String("..") || p == QLatin1String("."))
            return false;
    return true;
}

// Only a name at the archive's root counts. A stored document such as "Files/old.bak" is an
// ordinary file of the store.
bool isBakName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && name.endsWith(QLatin1String(".bak"), Qt::CaseInsensitive);
}

QString filesPrefix()
{
    return BackupArchive::FilesFolderName + QLatin1Char('/');
}

// A database name cannot be bound as a parameter in CREATE, ALTER or DROP DATABASE, so it is
// quoted by hand: a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// PostgreSQL cannot rename or drop the database a session is connected to, so these commands run
// from the "postgres" database with the live login.
db::ConnectionParams adminParams(const db::ConnectionParams &live)
{
    db::ConnectionParams p = live;
    p.databaseName = QStringLiteral("postgres");
    return p;
}

// Renaming or dropping a database fails while others are connected to it. The session's own
// process is left out, or the command would end itself.
void endConnections(db::Database &admin, const QString &database)
{
    admin.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                              "WHERE datname = ? AND pid <> pg_backend_pid()"),
               {database});
}

void dropPostgres(const db::ConnectionParams &live, const QString &name)
{
    try {
        db::Database admin;
        admin.open(adminParams(live));
        endConnections(admin, name);
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted(name));
    } catch (const std::exception &) {
        // Left for the administrator; the live database is not touched by it.
    }
}

// A file moved, or copied and removed when the folders are on different file systems. The
// folders made for it are added to `made`, outermost first.
bool moveFile(const QString &from, const QString &to, QStringList *made = nullptr)
{
    // For "/s/a/b/f.txt" with only "/s" present, this collects "/s/a" and then "/s/a/b". mkdir
    // makes one level at a time, so the outer folder has to come first.
    QStringList missing;
    for (QFileInfo dir(QFileInfo(to).absolutePath()); !dir.exists() && !dir.isRoot();
         dir = QFileInfo(dir.absolutePath()))
        missing.prepend(dir.absoluteFilePath());
    for (const QString &dir : std::as_const(missing)) {
        if (!QDir().mkdir(dir))
            return false;
        // Noted as soon as it exists, so that a failure further down still leaves a full record
        // for undoMerge().
        if (made)
            made->append(dir);
    }
    // QFile::rename does not overwrite, so callers must have cleared the target before.
    return QFile::rename(from, to);
}

const QString kStagedDatabase = QStringLiteral("restored.sqlite");

// The first entry adds nothing and stands for the database file itself. The log can hold committed
// data that is not yet in the main file, and beside another database it would not fit, so the
// three are treated as one unit.
const QStringList kSqliteCompanions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

} // namespace

Restore::Restore(const QString &archive, const Target &target) : m_archive(archive), m_target(target) {}

// m_restoredDatabase is set only while a spare PostgreSQL database may exist: one that was never
// swapped in, or one that apply() moved out again. The staging folder also holds the live files
// that the merge replaced, so after a successful restore they go here, and a rollback has to
// happen earlier.
Restore::~Restore()
{
    if (!m_restoredDatabase.isEmpty())
        dropPostgres(m_target.params, m_restoredDatabase);
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

void Restore::setFreeSpaceQuery(std::function<qint64(const QString &)> query)
{
    freeSpaceQuery() = std::move(query);
}

void Restore::setMergeHook(std::function<bool(const QString &)> hook)
{
    mergeHook() = std::move(hook);
}

Outcome Restore::refuse(const QString &why)
{
    m_reason = why;
    return Outcome::Refused;
}

// Judges the archive by its directory and manifest alone, before anything is written to disk. It
// also sorts the entries into the members that extract() and apply() use, and adds up the space
// needed. On false, m_reason says why.
bool Restore::checkEntries()
{
    Archive::Reader reader;
    QString error;
    if (!reader.open(m_archive, &error)) {
        m_reason = QStringLiteral("فایل انتخاب شده پشتیبان این برنامه نیست (فایل zip خوانا نیست).");
        return false;
    }
    // Results of an earlier call are dropped, since entries are appended and sizes are added up.
    m_bakEntry.clear();
    m_programEntry.clear();
    m_fileEntries.clear();
    m_hasManifest = false;
    m_needed = 0;
    for (const Archive::EntryInfo &e : reader.entries()) {
        if (!safeName(e.name)) {
            m_reason = QStringLiteral("مسیر یکی از فایلهای پشتیبان مجاز نیست: ") + e.name;
            return false;
        }
        if (e.isLink) {
            m_reason = QStringLiteral("پشتیبان شامل پیوند (link) است: ") + e.name;
            return false;
        }
        if (!e.isDirectory && !Archive::sizeBelievable(e)) {
            m_reason = QStringLiteral("اندازه ای که پشتیبان برای فایل %1 می گوید با داده آن جور نیست.").arg(e.name);
            return false;
        }
        // Counted for every entry and corrected below. With SQLite, a dump of 100 MB counts as
        // 200, files of 50 MB as 50 and a program file of 40 MB as 0, which makes 250 MB besides
        // the small manifest.
        m_needed += e.size;
        if (e.name == BackupArchive::ManifestName) {
            m_hasManifest = true;
        } else if (isBakName(e.name)) {
            if (!m_bakEntry.isEmpty()) {
                m_reason = QStringLiteral("پشتیبان بیش از یک فایل پایگاه داده دارد.");
                return false;
            }
            m_bakEntry = e.name;
            // The SQLite database is built again beside the copy taken from the archive.
            if (m_target.params.engine == db::Engine::SQLite)
                m_needed += e.size;
        } else if (e.name.startsWith(filesPrefix())) {
            if (!e.isDirectory)
                m_fileEntries.append(e.name);
        } else if (!e.isDirectory && !e.name.contains(QLatin1Char('/')) && m_programEntry.isEmpty()) {
            // Taken for the program file only when the manifest names it so (below).
            m_programEntry = e.name;
            // The program file is never unpacked, so its size is taken off again.
            m_needed -= e.size;
        } else {
            m_reason = QStringLiteral("پشتیبان فایلی دارد که جزو پشتیبان نیست: ") + e.name;
            return false;
        }
    }
    if (m_bakEntry.isEmpty() && m_fileEntries.isEmpty()) {
        m_reason = QStringLiteral("پشتیبان نه پایگاه داده دارد و نه فایل.");
        return false;
    }
    // An archive of the close-time backup made before manifests: one database file only.
    if (!m_hasManifest && (!m_fileEntries.isEmpty() || !m_programEntry.isEmpty())) {
        m_reason = QStringLiteral("فهرست محتوای پشتیبان (manifest) پیدا نشد.");
        return false;
    }
    // Nothing is left to compare. The format of the lone database file is still examined in
    // loadDatabase().
    if (!m_hasManifest)
        return true;
    QByteArray text;
    if (!reader.read(BackupArchive::ManifestName, kManifestLimit, &text, &error)) {
        m_reason = QStringLiteral("فهرست محتوای پشتیبان خوانا نیست.");
        return false;
    }
    const QJsonObject m = QJsonDocument::fromJson(text).object();
    const QJsonArray entries = m.value(QStringLiteral("entries")).toArray();
    // A text that is not valid JSON gives an empty object, so damage and missing content are
    // refused together.
    if (m.isEmpty() || entries.isEmpty()) {
        m_reason = QStringLiteral("فهرست محتوای پشتیبان خوانا نیست.");
        return false;
    }
    // Asked only when a database is present: a files-only backup can be restored under either
    // engine.
    if (!m_bakEntry.isEmpty() &&
        m.value(QStringLiteral("engine")).toString() != db::engineName(m_target.params.engine)) {
        m_reason =
            QStringLiteral("پشتیبان از پایگاه داده نوع دیگری است: ") + m.value(QStringLiteral("engine")).toString();
        return false;
    }
    if (!m_programEntry.isEmpty() && m.value(BackupArchive::ProgramKey).toString() != m_programEntry) {
        m_reason = QStringLiteral("پشتیبان فایلی دارد که جزو پشتیبان نیست: ") + m_programEntry;
        return false;
    }
    m_manifestVersions.clear();
    for (const QJsonValue v : m.value(QStringLiteral("schemaVersions")).toArray())
        m_manifestVersions.append(v.toInt());
    m_listed.clear();
    // Keyed by entry name, with the size and the hash as a pair. A missing size becomes -1, which
    // does not match a real one. The size is compared below, the hash only in extract(), once the
    // data has been read.
    for (const QJsonValue v : entries) {
        const QJsonObject o = v.toObject();
        m_listed.insert(o.value(QStringLiteral("name")).toString(),
                        {qint64(o.value(QStringLiteral("size")).toDouble(-1)),
                         o.value(QStringLiteral("sha256")).toString().toLatin1()});
    }
    // Every entry listed with its size, and nothing listed that is missing.
    int found = 0;
    for (const Archive::EntryInfo &e : reader.entries()) {
        if (e.isDirectory || e.name == BackupArchive::ManifestName)
            continue;
        const auto listed = m_listed.constFind(e.name);
        if (listed == m_listed.cend() || listed->first != e.size) {
            m_reason = QStringLiteral("اندازه فایل با فهرست پشتیبان نمی خواند: ") + e.name;
            return false;
        }
        ++found;
    }
    // With three names listed and two entries matched, found is 2 and the archive is refused.
    if (found != m_listed.size()) {
        m_reason = QStringLiteral("فایلی از فهرست پشتیبان در آن نیست.");
        return false;
    }
    return true;
}

// Every schema version in the backup must be known to this program. With 1 to 5 known, a backup
// holding 1 to 4 passes and is migrated later in reopenAndCheck(), while one holding 6 is refused.
bool Restore::readManifest()
{
    if (!m_hasManifest)
        return true;
    QList<int> known;
    for (const db::Migration &m : db::Migrations::available(m_target.params.engine))
        known.append(m.version);
    for (int v : m_manifestVersions)
        if (!known.contains(v)) {
            m_reason = QStringLiteral("پشتیبان از نسخه جدیدتری از برنامه است (نسخه پایگاه داده %1).").arg(v);
            return false;
        }
    return true;
}

bool Restore::extract()
{
    // The random part keeps two restores apart. The member is set before the folder is made, so
    // the destructor also removes a folder that was only partly filled.
    m_staging =
        QDir(m_target.stagingParent).filePath(QStringLiteral(".restore-") + QUuid::createUuid().toString(QUuid::Id128));
    if (!QDir().mkpath(m_staging)) {
        m_reason = QStringLiteral("پوشه موقت ساخته نشد: ") + QDir::toNativeSeparators(m_staging);
        return false;
    }
    Archive::Reader reader;
    QString error;
    if (!reader.open(m_archive, &error)) {
        m_reason = error;
        return false;
    }
    QStringList names = m_fileEntries;
    if (!m_bakEntry.isEmpty())
        names.prepend(m_bakEntry);
    for (const QString &name : names) {
        // The database gets a fixed name, so loadDatabase() need not know the entry's. Stored
        // files keep their "Files/..." path, on which mergeFiles() builds.
        const QString target = QDir(m_staging).filePath(name == m_bakEntry ? QStringLiteral("database.bak") : name);
        QByteArray sha;
        if (!reader.extract(name, target, &sha, &error)) {
            m_reason = QStringLiteral("فایل از پشتیبان خارج نشد: ") + name + QLatin1Char('\n') + error;
            return false;
        }
        // The hash comes from the data as it was unpacked, so content that changed at the same
        // size is caught here.
        if (m_hasManifest && m_listed.value(name).second != sha) {
            m_reason = QStringLiteral("کد کنترل فایل با فهرست پشتیبان نمی خواند: ") + name;
            return false;
        }
    }
    return true;
}

// Builds a complete database from the unpacked copy beside the live one: a file in the staging
// folder for SQLite, a new database on the same server for PostgreSQL. swapSqlite() or
// swapPostgres() later only has to rename it into place.
bool Restore::loadDatabase()
{
    const QString source = QDir(m_staging).filePath(QStringLiteral("database.bak"));
    // The file's own first bytes say which engine made it, also without a manifest.
    const ArchiveDatabase::Format format = ArchiveDatabase::formatOf(source);
    if (format == ArchiveDatabase::Format::Unknown) {
        m_reason = ArchiveDatabase::MsgNotOurs;
        return false;
    }
    if (ArchiveDatabase::engineOf(format) != m_target.params.engine) {
        m_reason = QStringLiteral("پشتیبان از پایگاه داده نوع دیگری است: ") +
                   db::engineName(ArchiveDatabase::engineOf(format));
        return false;
    }
    if (format == ArchiveDatabase::Format::OldPostgresDump) {
        m_reason = ArchiveDatabase::MsgOldDump;
        return false;
    }
    db::ConnectionParams built = m_target.params;
    if (built.engine == db::Engine::SQLite) {
        built.databaseFile = QDir(m_staging).filePath(kStagedDatabase);
    } else {
        built.databaseName = (m_target.params.databaseName + QStringLiteral("_restore_") +
                              QUuid::createUuid().toString(QUuid::Id128).left(12))
                                 .toLower();
        try {
            db::Database admin;
            admin.open(adminParams(m_target.params));
            // template0 is used because PostgreSQL allows an encoding other than the template's
            // own only with it.
            admin.exec(QStringLiteral("CREATE DATABASE ") + quoted(built.databaseName) +
                       QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
        } catch (const std::exception &e) {
            m_reason = QString::fromUtf8(e.what());
            return false;
        }
        // Recorded only after the creation succeeded; from here on the destructor drops the
        // database unless the swap clears the name.
        m_restoredDatabase = built.databaseName;
    }
    // An empty text means success. Without a manifest there are no versions to hand over, hence
    // the null pointer.
    m_reason = ArchiveDatabase::load(source, built, m_hasManifest ? &m_manifestVersions : nullptr);
    QFile::remove(source);
    return m_reason.isEmpty();
}

// The cheap checks come first, and space is measured before the first byte is written. Nothing
// live has been replaced when this returns, whatever the outcome, so the caller can still stop.
Outcome Restore::prepare()
{
    m_reason.clear();
    if (!checkEntries() || !readManifest())
        return Outcome::Refused;
    const qint64 free =
        freeSpaceQuery() ? freeSpaceQuery()(m_target.stagingParent) : SysInfo::freeSpace(m_target.stagingParent);
    // A negative figure means that the query failed, which is reported apart from a disk that is
    // really full.
    if (free < 0)
        return refuse(QStringLiteral("فضای خالی دیسک خوانده نشد: ") + QDir::toNativeSeparators(m_target.stagingParent));
    // Exactly as much free space as needed is refused too: 250 MB free for 250 MB needed gives
    // NoSpace.
    if (free <= m_needed) {
        m_reason = MsgNoSpace;
        return Outcome::NoSpace;
    }
    if (!extract())
        return Outcome::Refused;
    if (!m_bakEntry.isEmpty() && !loadDatabase())
        return Outcome::Refused;
    return Outcome::Ok;
}

// Renames the live files aside and moves the staged database to the live path. After the renames,
// kept holds the stamp first and then the suffixes that were moved, and apply() reads it in that
// order.
bool Restore::swapSqlite(QStringList *kept)
{
    const QString live = m_target.params.databaseFile;
    const QString stamp = QStringLiteral(".kept-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    for (const QString &suffix : kSqliteCompanions) {
        // The log files exist only at times, so a missing one is passed over and not recorded.
        if (!QFileInfo::exists(live + suffix))
            continue;
        if (!QFile::rename(live + suffix, live + stamp + suffix))
            return false;
        kept->append(suffix);
    }
    kept->prepend(stamp);
    return moveFile(QDir(m_staging).filePath(kStagedDatabase), live);
}

// Two renames: live to the kept name, then restored to live. PostgreSQL does not join them into
// one step, so *kept is set between them and tells apply() that the old database has to be named
// back if the second one fails.
bool Restore::swapPostgres(QString *kept)
{
    const QString live = m_target.params.databaseName;
    const QString keptName =
        (live + QStringLiteral("_kept_") + QUuid::createUuid().toString(QUuid::Id128).left(8)).toLower();
    try {
        db::Database admin;
        admin.open(adminParams(m_target.params));
        endConnections(admin, live);
        endConnections(admin, m_restoredDatabase);
        admin.exec(QStringLiteral("ALTER DATABASE ") + quoted(live) + QStringLiteral(" RENAME TO ") + quoted(keptName));
        *kept = keptName;
        admin.exec(QStringLiteral("ALTER DATABASE ") + quoted(m_restoredDatabase) + QStringLiteral(" RENAME TO ") +
                   quoted(live));
        // The restored database is now the live one, so the destructor must no longer drop it.
        m_restoredDatabase.clear();
        return true;
    } catch (const std::exception &e) {
        m_reason = QString::fromUtf8(e.what());
        return false;
    }
}

// Adds and overwrites only: files in the live store that the backup does not hold stay as they
// are. Each change is noted in undo as the target and the place of the old file, with an empty
// place where there was none.
bool Restore::mergeFiles(QList<std::pair<QString, QString>> *undo, QStringList *madeFolders)
{
    const QString staged = QDir(m_staging).filePath(BackupArchive::FilesFolderName);
    const QString aside = QDir(m_staging).filePath(QStringLiteral("aside"));
    for (const QString &entry : std::as_const(m_fileEntries)) {
        // The entry "Files/a/b.pdf" gives "a/b.pdf", which is used alike under the live store, the
        // staging folder and "aside".
        const QString rel = entry.mid(filesPrefix().size());
        const QString target = QDir(m_target.filesRoot).filePath(rel);
        if (mergeHook() && !mergeHook()(rel)) {
            m_reason = QStringLiteral("فایل جایگزین نشد: ") + rel;
            return false;
        }
        // An overwritten file is moved aside first, so that it can be put back.
        if (QFileInfo::exists(target)) {
            if (!moveFile(target, QDir(aside).filePath(rel))) {
                m_reason = QStringLiteral("فایل جایگزین نشد: ") + rel;
                return false;
            }
            undo->append({target, QDir(aside).filePath(rel)});
        } else {
            undo->append({target, QString()});
        }
        // The undo note is written before this move, so a move that fails halfway is also cleaned
        // up.
        if (!moveFile(QDir(staged).filePath(rel), target, madeFolders)) {
            m_reason = QStringLiteral("فایل جایگزین نشد: ") + rel;
            return false;
        }
    }
    return true;
}

// Works backwards from the newest change. The new file is removed before the old one is moved
// back, because moveFile() does not overwrite.
void Restore::undoMerge(const QList<std::pair<QString, QString>> &undo, const QStringList &madeFolders)
{
    for (auto it = undo.crbegin(); it != undo.crend(); ++it) {
        QFile::remove(it->first);
        if (!it->second.isEmpty())
            moveFile(it->second, it->first);
    }
    // Innermost first; a folder that holds anything else stays.
    for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it)
        QDir().rmdir(*it);
}

// Runs on the live path after the swap, while the old database is still kept. Migrations therefore
// run on the restored data, and if one fails, apply() can go back to the old database. The
// connection is local and gone by the time apply() renames anything.
bool Restore::reopenAndCheck()
{
    try {
        if (m_target.params.engine == db::Engine::SQLite) {
            const QString problem = DatabaseFile::problem(m_target.params.databaseFile, true);
            if (!problem.isEmpty()) {
                m_reason = problem;
                return false;
            }
        }
        db::Database reopened;
        reopened.open(m_target.params);
        db::Migrations::migrate(reopened);
        if (reopened.engine() == db::Engine::SQLite &&
            reopened.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
            m_reason = QStringLiteral("پایگاه داده برگردانده شده آسیب دیده است.");
            return false;
        }
        // The number is not used; the query proves that the Setting table is there and can be
        // read.
        reopened.scalar(QStringLiteral("SELECT COUNT(*) FROM Setting"));
        return true;
    } catch (const std::exception &e) {
        m_reason = QString::fromUtf8(e.what());
        return false;
    }
}

// Needs a prepare() that returned Ok, since it works from the staged data. On failure it undoes
// its steps, the files first and then the database, and returns Failed with the cause in m_reason.
Outcome Restore::apply()
{
    m_reason.clear();
    const bool sqlite = m_target.params.engine == db::Engine::SQLite;
    QStringList keptFiles; // stamp, then the companions moved
    QString keptDatabase;
    bool swapped = false;
    if (hasDatabase()) {
        swapped = sqlite ? swapSqlite(&keptFiles) : swapPostgres(&keptDatabase);
        // swapSqlite() sets no reason of its own, so a general one is given; the text from
        // swapPostgres() is kept.
        if (!swapped && m_reason.isEmpty())
            m_reason = QStringLiteral("پایگاه داده جایگزین نشد.");
    }
    QList<std::pair<QString, QString>> undo;
    QStringList madeFolders;
    // The order matters: && stops at the first failure, so no file is merged after a failed swap.
    // For an archive without a database only the merge remains.
    bool ok = (!hasDatabase() || swapped) && mergeFiles(&undo, &madeFolders) && (!hasDatabase() || reopenAndCheck());
    if (ok) {
        // Only now that the restored data passed its checks does the old go.
        if (sqlite && !keptFiles.isEmpty())
            for (const QString &suffix : keptFiles.mid(1))
                QFile::remove(m_target.params.databaseFile + keptFiles.first() + suffix);
        if (!keptDatabase.isEmpty())
            dropPostgres(m_target.params, keptDatabase);
        return Outcome::Ok;
    }
    // Runs after a failed swap as well; both lists are then empty and nothing happens.
    undoMerge(undo, madeFolders);
    const QString live = m_target.params.databaseFile;
    if (sqlite && !keptFiles.isEmpty()) {
        for (const QString &suffix : kSqliteCompanions)
            QFile::remove(live + suffix);
        for (const QString &suffix : keptFiles.mid(1))
            QFile::rename(live + keptFiles.first() + suffix, live + suffix);
    }
    if (!keptDatabase.isEmpty()) {
        try {
            db::Database admin;
            admin.open(adminParams(m_target.params));
            const QString name = m_target.params.databaseName;
            endConnections(admin, name);
            // After a full swap the live name belongs to the restored database, which must give it
            // up first. It gets a "_failed_" name, and the destructor drops it through
            // m_restoredDatabase. If only the first rename went through, the live name is free and
            // this is skipped.
            if (swapped) {
                m_restoredDatabase =
                    name + QStringLiteral("_failed_") + QUuid::createUuid().toString(QUuid::Id128).left(8).toLower();
                admin.exec(QStringLiteral("ALTER DATABASE ") + quoted(name) + QStringLiteral(" RENAME TO ") +
                           quoted(m_restoredDatabase));
            }
            admin.exec(QStringLiteral("ALTER DATABASE ") + quoted(keptDatabase) + QStringLiteral(" RENAME TO ") +
                       quoted(name));
        } catch (const std::exception &e) {
            // Added below the first reason, so the user sees both why the restore failed and that
            // the old database could not be named back.
            m_reason += QLatin1Char('\n') + QString::fromUtf8(e.what());
        }
    }
    return Outcome::Failed;
}

} // namespace RestoreArchive

} // namespace foundation
