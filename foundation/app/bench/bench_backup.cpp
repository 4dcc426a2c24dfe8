// Full backup and full restore (with its verification) of a large database and file store, on
// SQLite and (with VELNORA_TEST_PG) PostgreSQL.
// Targets at full size (100,000 case files, 400,000 persons, 20,000 JPEGs of 100 KB = 2 GB):
// backup < 60 s, restore < 90 s, memory growth < 100 MB. Sizes and targets scale together:
//   bench_backup [case files] [JPEGs]      (default 20000 4000: a fifth of the full size)
// Memory growth is the peak resident size during the work above the size before it.
#include "foundation/app/backup/BackupArchive.h"
#include "foundation/app/backup/RestoreArchive.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace foundation;

namespace {

// Finds the line of /proc/self/status that starts with key and returns its number in kB. The key
// carries its colon: "VmRSS: 51200 kB" loses the key, is trimmed to "51200 kB" and gives 51200
// from its first word. A file that cannot be opened or a key that is not found gives 0, so without
// /proc the growth prints as 0.0.
qint64 statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts a new peak: the kernel resets the high-water mark to the current size.
qint64 startPeak()
{
    // Without this reset VmHWM would still hold the peak of earlier work, such as filling the
    // fixture, and count it as growth.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusKb("VmRSS:");
}

// Needs the size startPeak() returned just before the work: with 51200 kB then and a peak of 71680
// kB since, the result is 20.0 MB.
double peakGrowthMb(qint64 startKb)
{
    return double(statusKb("VmHWM:") - startKb) / 1024.0;
}

// Writes files of 102,400 random bytes each. Random data hardly compresses, so the archive stays
// about as large as the store, and the fixed seed gives the same bytes on every run.
void fillStore(const QString &root, int pictures)
{
    QRandomGenerator gen(11);
    QByteArray jpeg(100 * 1024, Qt::Uninitialized);
    for (int i = 0; i < pictures; ++i) {
        auto *words = reinterpret_cast<quint32 *>(jpeg.data());
        gen.fillRange(words, jpeg.size() / 4);
        // The JPEG start marker goes in after the fill, which would otherwise overwrite it.
        jpeg[0] = char(0xff);
        jpeg[1] = char(0xd8);
        // A thousand pictures share a folder: picture 2345 becomes Pic/2/2345.jpg.
        const QString path = QStringLiteral("%1/Scan/Person/Pic/%2/%3.jpg").arg(root).arg(i / 1000).arg(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(jpeg);
    }
}

void run(const QString &engine, int caseFiles, const QString &store, double scale)
{
    TestDatabase tdb(engine);
    if (!tdb.isValid()) {
        std::printf("%s: no database (%s)\n", qPrintable(engine), qPrintable(tdb.error()));
        return;
    }
    QElapsedTimer t;
    t.start();
    Fixtures::bulkHouseholds(tdb.db(), caseFiles, 4, 5);
    std::printf("%s: fixture of %d case files, %d persons in %.1f s; database %.0f MB\n", qPrintable(engine), caseFiles,
                caseFiles * 4, t.elapsed() / 1000.0, double(BackupArchive::databaseSize(tdb.db())) / (1024 * 1024));

    // Holds the archive and is removed when run() returns, early returns included.
    QTemporaryDir out;
    BackupArchive::Request r;
    r.kind = BackupArchive::Kind::Full;
    r.params = tdb.params();
    r.folder = out.path();
    r.baseName = QStringLiteral("bench_Velnora_1403_07_15");
    r.filesRoot = store;
    r.date = QStringLiteral("1403/07/15");
    qint64 before = startPeak();
    t.restart();
    const BackupArchive::Outcome made = BackupArchive::make(r);
    const double backupS = t.elapsed() / 1000.0;
    const double backupMb = peakGrowthMb(before);
    if (!made.ok()) {
        std::printf("%s: backup failed: %s\n", qPrintable(engine), qPrintable(made.error));
        return;
    }
    std::printf("%s: full backup %.1f s (target %.1f s), archive %.0f MB, memory growth %.1f MB (target 100)\n",
                qPrintable(engine), backupS, 60 * scale, double(QFileInfo(made.archive).size()) / (1024 * 1024),
                backupMb);

    // For SQLite the staging folder is made in the database file's own folder, so what is built
    // there lies beside the file it replaces. PostgreSQL has no such file here and stages in the
    // temporary folder.
    const QString staging =
        tdb.params().engine == db::Engine::SQLite ? QFileInfo(tdb.params().databaseFile).absolutePath() : out.path();
    before = startPeak();
    t.restart();
    RestoreArchive::Restore restore(made.archive, {tdb.params(), store, staging});
    RestoreArchive::Outcome o = restore.prepare();
    // The timer keeps running, so this time is a part of restoreS: 30 s here and 10 s more up to
    // the end of apply() print as 40 and 30.
    const double prepareS = t.elapsed() / 1000.0;
    if (o == RestoreArchive::Outcome::Ok) {
        tdb.db().close();
        o = restore.apply();
    }
    const double restoreS = t.elapsed() / 1000.0;
    const double restoreMb = peakGrowthMb(before);
    if (o != RestoreArchive::Outcome::Ok) {
        std::printf("%s: restore failed: %s\n", qPrintable(engine), qPrintable(restore.reason()));
        return;
    }
    // Opened again only after both figures are taken, so reconnecting is not counted in the
    // restore.
    tdb.db().open(tdb.params());
    std::printf("%s: full restore %.1f s (check, extract and verify %.1f s; target %.1f s), memory growth %.1f MB "
                "(target 100)\n",
                qPrintable(engine), restoreS, prepareS, 90 * scale, restoreMb);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int caseFiles = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    const int pictures = argc > 2 ? QByteArray(argv[2]).toInt() : 4000;
    // The larger share sets the targets: 50,000 case files (0.5) with 4,000 pictures (0.2) give
    // 0.5, so 30 s for the backup and 45 s for the restore. Targets are only printed; missing one
    // does not change the exit code.
    const double scale = std::max(double(caseFiles) / 100000.0, double(pictures) / 20000.0);
    QTemporaryDir storeDir;
    const QString store = QDir(storeDir.path()).filePath(QStringLiteral("Files"));
    QElapsedTimer t;
    t.start();
    fillStore(store, pictures);
    std::printf("file store: %d JPEGs, %.0f MB in %.1f s\n", pictures, pictures * 100.0 / 1024, t.elapsed() / 1000.0);
    for (const QString &engine : TestDatabase::availableEngines())
        run(engine, caseFiles, store, scale);
    return 0;
}
