/*
 * Builds a backup zip from a Request and reports the result as an Outcome. make() drives it: the
 * database is dumped into a work folder, then the dump, the stored files and the program file go
 * into one Archive::Writer, and the manifest comes last because it is drawn from the writer's own
 * entry list. The kind predicates decide which of these parts take place. copyTo() and
 * runOffThread() stand beside that path, the first for a second copy of a finished archive, the
 * second for running such work while the caller waits.
 */
#include "foundation/app/backup/BackupArchive.h"

#include "foundation/app/backup/ArchiveDatabase.h"
#include "foundation/core/data/DatabaseFile.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Migrations.h"
#include "platform/sys/Archive.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace foundation {

namespace BackupArchive {

namespace {

// Gives back an empty string on success and the reason otherwise. Opening and executing may also
// throw, so make() calls this inside its try block and handles both forms of failure alike.
QString dumpDatabase(const db::ConnectionParams &params, const QString &target)
{
    if (params.engine == db::Engine::SQLite) {
        // A damaged file would be copied as it is and taken for a good backup later.
        const QString damage = DatabaseFile::pageProblem(params.databaseFile);
        if (!damage.isEmpty())
            return QDir::toNativeSeparators(params.databaseFile) + QLatin1Char('\n') + damage;
        // VACUUM INTO takes a consistent snapshot through SQLite itself, so pages still in the
        // write-ahead log are included, which a plain file copy would miss.
        db::Database own;
        own.open(params);
        own.exec(QStringLiteral("VACUUM INTO ?"), {target});
        return {};
    }
    return ArchiveDatabase::dumpPostgres(params, target);
}

// Called for every kind, also for a files-only backup, so the manifest records the schema versions
// even when no dump is carried.
QList<int> schemaVersions(const db::ConnectionParams &params)
{
    db::Database own;
    own.open(params);
    return db::Migrations::applied(own);
}

// Asked by make() and by manifest(), so that the program file and its "program" key appear
// together or not at all.
bool carriesProgram(const Request &r)
{
    return r.kind == Kind::Full && !r.programFile.isEmpty();
}

QByteArray manifest(const Request &r, const QList<int> &versions, const QList<Archive::EntryInfo> &entries)
{
    // Indexed by the value of Kind, so the order must follow the enumerators: Kind::Full is 2 and
    // gives "full".
    static const char *kinds[] = {"database", "files", "full"};
    QJsonArray v;
    for (int n : versions)
        v.append(n);
    QJsonArray e;
    // JSON numbers are doubles, which hold whole sizes exactly up to 2^53 bytes. The restore
    // compares these sizes for equality.
    for (const Archive::EntryInfo &i : entries)
        e.append(QJsonObject{{QStringLiteral("name"), i.name},
                             {QStringLiteral("size"), double(i.size)},
                             {QStringLiteral("sha256"), QString::fromLatin1(i.sha256)}});
    QJsonObject root{{QStringLiteral("kind"), QString::fromLatin1(kinds[int(r.kind)])},
                     {QStringLiteral("engine"), db::engineName(r.params.engine)},
                     {QStringLiteral("schemaVersions"), v},
                     {QStringLiteral("programVersion"), r.programVersion},
                     {QStringLiteral("organisation"), r.organisation},
                     {QStringLiteral("date"), r.date},
                     {QStringLiteral("entries"), e}};
    // The bare file name equals the name of the entry at the archive's root, and the restore
    // compares the two.
    if (carriesProgram(r))
        root.insert(ProgramKey, QFileInfo(r.programFile).fileName());
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Every file under root (links left out: they could lead out of the store).
bool addFiles(Archive::Writer &w, const QString &root, QString *error)
{
    if (!QFileInfo(root).isDir())
        return true; // an empty store
    // Hidden files are taken too. Only files are listed, so an empty folder leaves no trace in the
    // archive.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (f.isSymLink())
            continue;
        // Names are relative to root with forward slashes: for root "D:/Store", the file
        // "D:/Store/a/b.pdf" becomes "Files/a/b.pdf".
        if (!w.addFile(FilesFolderName + QLatin1Char('/') + base.relativeFilePath(f.filePath()), f.filePath(), error))
            return false;
    }
    return true;
}

} // namespace

QString prefix(Kind kind)
{
    switch (kind) {
    case Kind::Database:
        return QStringLiteral("DatabaseBackup_");
    case Kind::Files:
        return QStringLiteral("FilesBackup_");
    case Kind::Full:
        break;
    }
    return QStringLiteral("FullBackup_");
}

bool hasDatabase(Kind kind)
{
    return kind != Kind::Files;
}

bool hasFiles(Kind kind)
{
    return kind != Kind::Database;
}

// The second form of the path is used only when IniNetworkPath is set and the first is not an
// existing folder. The result itself is not checked, so it may name a folder that does not exist,
// which addFiles() treats as an empty store.
QString filesFolder()
{
    const ProgramSettings &p = programSettings();
    const QString byName = TLib::storeFolder(p.IniFilesPath, false);
    if (p.IniNetworkPath && !QFileInfo(byName).isDir())
        return TLib::storeFolder(p.IniFilesPath, true);
    return byName;
}

// For SQLite, 250 pages of 4096 bytes give 1,024,000.
qint64 databaseSize(db::Database &database)
{
    if (database.engine() == db::Engine::SQLite)
        return database.scalar(QStringLiteral("PRAGMA page_count")).toLongLong() *
               database.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    return database.scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
}

// Each failing step sets failedAt and error and returns at once; a caller that tests ok() relies
// on failedAt being set on every such path.
Outcome make(const Request &r)
{
    Outcome out;
    QDir folder(r.folder);
    const QString work = folder.filePath(r.baseName);
    if (!folder.mkpath(r.baseName)) {
        out.failedAt = Outcome::Step::Archive;
        out.error = QStringLiteral("cannot create %1").arg(work);
        return out;
    }
    // Set up once the work folder exists, and runs on success as well: the dump is needed only
    // until it has been added to the archive.
    const auto cleanUp = qScopeGuard([&work] { QDir(work).removeRecursively(); });
    const QString dumpFile = QDir(work).filePath(r.baseName + QStringLiteral(".bak"));
    QList<int> versions;
    try {
        if (hasDatabase(r.kind))
            out.error = dumpDatabase(r.params, dumpFile);
        // Skipped after a failed dump, so that the first reason is the one reported.
        if (out.error.isEmpty())
            versions = schemaVersions(r.params);
    } catch (const std::exception &e) {
        out.error = QString::fromUtf8(e.what());
    }
    if (!out.error.isEmpty()) {
        out.failedAt = Outcome::Step::Database;
        return out;
    }
    const QString archive = folder.filePath(prefix(r.kind) + r.baseName + QStringLiteral(".zip"));
    Archive::Writer w(archive);
    if (!w.open(&out.error) ||
        (hasDatabase(r.kind) && !w.addFile(QFileInfo(dumpFile).fileName(), dumpFile, &out.error))) {
        out.failedAt = Outcome::Step::Archive;
        return out;
    }
    // Kept apart from the archive step above because the dialog words a Files failure differently.
    if ((hasFiles(r.kind) && !addFiles(w, r.filesRoot, &out.error)) ||
        (carriesProgram(r) && !w.addFile(QFileInfo(r.programFile).fileName(), r.programFile, &out.error))) {
        out.failedAt = Outcome::Step::Files;
        return out;
    }
    // The manifest must be the last entry: w.entries() then holds the size and hash of everything
    // added before it, and the manifest does not list itself. commit() follows only when that
    // worked.
    if (!w.addData(ManifestName, manifest(r, versions, w.entries()), &out.error) || !w.commit(&out.error)) {
        out.failedAt = Outcome::Step::Archive;
        return out;
    }
    out.archive = archive;
    return out;
}

bool copyTo(const QString &archive, const QString &folder, QString *error)
{
    const QString target = QDir(folder).filePath(QFileInfo(archive).fileName());
    if (QFileInfo::exists(target)) {
        if (error)
            *error = QStringLiteral("%1 already exists").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // QFile::copy does not overwrite, so a partial file left by an interrupted copy has to go
    // first.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(archive, part) || !QFile::rename(part, target)) {
        QFile::remove(part);
        if (error)
            *error = QStringLiteral("cannot copy to %1").arg(QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}

// Blocks the caller until work has ended, so work may capture the caller's locals by reference. An
// exception must not leave work, since nothing here catches it.
void runOffThread(const std::function<void()> &work, bool keepPainting)
{
    QEventLoop loop;
    QThread *thread = QThread::create(work);
    // The loop lives in the calling thread, so quit arrives as a queued event. Work that ends
    // before exec() starts therefore still ends the loop instead of leaving it waiting.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (keepPainting)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Without keepPainting this is the whole wait. With it, the call makes sure that the thread
    // has fully stopped, because a QThread must not be deleted while running.
    thread->wait();
    delete thread;
}

} // namespace BackupArchive

} // namespace foundation
