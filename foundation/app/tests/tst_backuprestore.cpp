// Backup archives and their restore on both engines: the three kinds round-trip, an archive of
// the old close-time backup restores, hostile archives are refused with nothing changed, and a
// failure in the files merge puts the database and the files back.

#include "foundation/app/backup/BackupArchive.h"
#include "foundation/app/backup/RestoreArchive.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/sys/Archive.h"
#include "testsupport/TestDatabase.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

using BackupArchive::Kind;
using RestoreArchive::Outcome;

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a user would see of the data: the setting rows and the schema versions.
QByteArray databaseHash(db::Database &d)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QSqlQuery q = d.exec(QStringLiteral("SELECT SettingName, SettingValue FROM Setting ORDER BY SettingName"));
    while (q.next())
        h.addData((q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + QLatin1Char('\n')).toUtf8());
    QSqlQuery v = d.exec(QStringLiteral("SELECT Version FROM SchemaVersion ORDER BY Version"));
    while (v.next())
        h.addData(v.value(0).toByteArray());
    return h.result().toHex();
}

QStringList listing(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        out.append(QDir(root).relativeFilePath(f) + QLatin1Char(':') +
                   QString::fromLatin1(QCryptographicHash::hash(readFile(f), QCryptographicHash::Md5).toHex()));
    }
    out.sort();
    return out;
}

QString marker(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = 'OrganisationName'"))
        .toString();
}

void setMarker(db::Database &d, const QString &value)
{
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'OrganisationName'"), {value});
}

// Writes a zip of the entries as given (names unchecked); `link` is stored as a symbolic link.
void writeZip(const QString &path, const Entries &entries, const QString &link = {})
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(z);
    std::list<QByteArray> keep;
    for (const auto &e : entries) {
        keep.push_back(e.second);
        zip_source_t *src = zip_source_buffer(z, keep.back().constData(), keep.back().size(), 0);
        const zip_int64_t i = zip_file_add(z, e.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        QVERIFY(i >= 0);
        if (e.first == link)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    QCOMPARE(zip_close(z), 0);
}

Entries readZip(const QString &path)
{
    Archive::Reader r;
    QString error;
    Entries out;
    if (!r.open(path, &error))
        return out;
    for (const Archive::EntryInfo &e : r.entries()) {
        QByteArray data;
        r.read(e.name, 1 << 30, &data, &error);
        out.append({e.name, data});
    }
    return out;
}

QJsonObject manifestOf(const Entries &entries)
{
    for (const auto &e : entries)
        if (e.first == BackupArchive::ManifestName)
            return QJsonDocument::fromJson(e.second).object();
    return {};
}

void putManifest(Entries &entries, const QJsonObject &m)
{
    for (auto &e : entries)
        if (e.first == BackupArchive::ManifestName)
            e.second = QJsonDocument(m).toJson();
}

// Sets an entry's listed size and checksum to those of its (new) bytes.
void relist(Entries &entries, const QString &name)
{
    QJsonObject m = manifestOf(entries);
    QJsonArray list = m.value(QStringLiteral("entries")).toArray();
    for (const auto &e : entries)
        if (e.first == name)
            for (int i = 0; i < list.size(); ++i) {
                QJsonObject o = list.at(i).toObject();
                if (o.value(QStringLiteral("name")).toString() == name) {
                    o.insert(QStringLiteral("size"), double(e.second.size()));
                    o.insert(
                        QStringLiteral("sha256"),
                        QString::fromLatin1(QCryptographicHash::hash(e.second, QCryptographicHash::Sha256).toHex()));
                    list.replace(i, o);
                }
            }
    m.insert(QStringLiteral("entries"), list);
    putManifest(entries, m);
}

struct Scene
{
    explicit Scene(const QString &engine) : tdb(engine)
    {
        files = QDir(dir.path()).filePath(QStringLiteral("Files"));
        backups = QDir(dir.path()).filePath(QStringLiteral("BackUp"));
        QDir().mkpath(backups);
        writeFile(QDir(files).filePath(QStringLiteral("Scan/Person/Pic/12.jpg")), QByteArray(5000, 'j'));
        writeFile(QDir(files).filePath(QStringLiteral("Scan/نامه ها/متن.txt")), QByteArray("نامه اول").repeated(50));
        writeFile(QDir(files).filePath(QStringLiteral("Reports/a.pdf")), QByteArray("%PDF-1.4 a"));
        setMarker(tdb.db(), QStringLiteral("خیریه الف"));
    }

    BackupArchive::Outcome backup(Kind kind)
    {
        BackupArchive::Request r;
        r.kind = kind;
        r.params = tdb.params();
        r.folder = backups;
        r.baseName = QStringLiteral("mehr_Velnora_1403_07_15");
        r.filesRoot = files;
        r.programVersion = QStringLiteral("1.2.3.4");
        r.organisation = QStringLiteral("mehr");
        r.date = QStringLiteral("1403/07/15");
        return BackupArchive::make(r);
    }

    RestoreArchive::Target target() const
    {
        // Beside the database file, or in this scene's own folder: never a folder that tests
        // running in parallel share, where their staging folders would be seen as left over.
        return {tdb.params(), files,
                tdb.params().engine == db::Engine::SQLite ? QFileInfo(tdb.params().databaseFile).absolutePath()
                                                          : dir.path()};
    }

    // prepare and apply as the screen does: the program's connection closed for the swap.
    Outcome restore(const QString &archive, QString *reason = nullptr)
    {
        RestoreArchive::Restore r(archive, target());
        Outcome o = r.prepare();
        if (o == Outcome::Ok) {
            tdb.db().close();
            o = r.apply();
            tdb.db().open(tdb.params());
        }
        if (reason)
            *reason = r.reason();
        return o;
    }

    QTemporaryDir dir;
    TestDatabase tdb;
    QString files, backups;
};

} // namespace

class TestBackupRestore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_logs;

private Q_SLOTS:
    void initTestCase() { TLib::setErrorLogFolder(m_logs.path()); }
    void cleanup()
    {
        RestoreArchive::Restore::setFreeSpaceQuery({});
        RestoreArchive::Restore::setMergeHook({});
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        for (const QString &engine : TestDatabase::availableEngines()) {
            if (!BackupArchive::databaseKindsAvailable(engine == QLatin1String("SQLite") ? db::Engine::SQLite
                                                                                         : db::Engine::PostgreSQL))
                continue;
            QTest::newRow(qPrintable(engine + QStringLiteral(" database"))) << engine << int(Kind::Database);
            QTest::newRow(qPrintable(engine + QStringLiteral(" files"))) << engine << int(Kind::Files);
            QTest::newRow(qPrintable(engine + QStringLiteral(" full"))) << engine << int(Kind::Full);
        }
    }
    void roundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(int, kind);
        Scene s(engine);
        const Kind k = Kind(kind);
        const QStringList filesBefore = listing(s.files);
        const BackupArchive::Outcome made = s.backup(k);
        QVERIFY2(made.ok(), qPrintable(made.error));
        QCOMPARE(QFileInfo(made.archive).fileName(),
                 BackupArchive::prefix(k) + QStringLiteral("mehr_Velnora_1403_07_15.zip"));
        QCOMPARE(QDir(s.backups).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1); // no work folder

        const QJsonObject m = manifestOf(readZip(made.archive));
        QCOMPARE(m.value(QStringLiteral("engine")).toString(), engine);
        QCOMPARE(m.value(QStringLiteral("organisation")).toString(), QStringLiteral("mehr"));
        QVERIFY(!m.value(QStringLiteral("schemaVersions")).toArray().isEmpty());
        QCOMPARE(m.value(QStringLiteral("entries")).toArray().size(),
                 (BackupArchive::hasDatabase(k) ? 1 : 0) + (BackupArchive::hasFiles(k) ? 3 : 0));

        // Changed after the backup: the marker, one file; one file added.
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        writeFile(QDir(s.files).filePath(QStringLiteral("Scan/Person/Pic/12.jpg")), QByteArray("changed"));
        writeFile(QDir(s.files).filePath(QStringLiteral("new.txt")), QByteArray("new"));

        QString reason;
        QCOMPARE(s.restore(made.archive, &reason), Outcome::Ok);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QCOMPARE(marker(s.tdb.db()),
                 BackupArchive::hasDatabase(k) ? QStringLiteral("خیریه الف") : QStringLiteral("تغییر"));
        QStringList expected = filesBefore;
        if (!BackupArchive::hasFiles(k))
            expected = listing(s.files); // untouched
        else
            expected.append(QStringLiteral("new.txt:") +
                            QString::fromLatin1(QCryptographicHash::hash("new", QCryptographicHash::Md5).toHex()));
        expected.sort();
        QCOMPARE(listing(s.files), expected);
        // No staging or kept data left beside the data.
        const QStringList beside =
            QDir(s.target().stagingParent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : beside)
            QVERIFY2(!name.startsWith(QLatin1String(".restore-")), qPrintable(name));
        if (engine == QLatin1String("SQLite"))
            QCOMPARE(QDir(s.target().stagingParent).entryList({QStringLiteral("*.kept-*")}, QDir::Files).size(), 0);
    }

    void oldCloseTimeArchiveRestores()
    {
        Scene s(QStringLiteral("SQLite"));
        const QString copy = QDir(s.dir.path()).filePath(QStringLiteral("old.bak"));
        s.tdb.db().exec(QStringLiteral("VACUUM INTO ?"), {copy});
        const QString archive = QDir(s.backups).filePath(QStringLiteral("DatabaseBackup_old.zip"));
        writeZip(archive, {{QStringLiteral("mehr_Velnora_1403_01_01.bak"), readFile(copy)}});
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        QString reason;
        QCOMPARE(s.restore(archive, &reason), Outcome::Ok);
        QCOMPARE(marker(s.tdb.db()), QStringLiteral("خیریه الف"));
    }

    void hostileArchiveRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("hostile");
        const QStringList cases{QStringLiteral("../x"),          QStringLiteral("/x"),
                                QStringLiteral("Files/../../x"), QStringLiteral("C:\\x"),
                                QStringLiteral("link"),          QStringLiteral("program file"),
                                QStringLiteral("two bak"),       QStringLiteral("other engine"),
                                QStringLiteral("newer schema"),  QStringLiteral("random bak"),
                                QStringLiteral("bad checksum"),  QStringLiteral("bad size"),
                                QStringLiteral("not a zip"),     QStringLiteral("too little space"),
                                QStringLiteral("space unknown")};
        for (const QString &engine : TestDatabase::availableEngines()) {
            if (!BackupArchive::databaseKindsAvailable(engine == QLatin1String("SQLite") ? db::Engine::SQLite
                                                                                         : db::Engine::PostgreSQL))
                continue;
            for (const QString &c : cases)
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + c)) << engine << c;
        }
    }
    void hostileArchiveRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, hostile);
        Scene s(engine);
        const BackupArchive::Outcome made = s.backup(Kind::Full);
        QVERIFY2(made.ok(), qPrintable(made.error));
        Entries entries = readZip(made.archive);
        QString bak;
        for (const auto &e : entries)
            if (e.first.endsWith(QLatin1String(".bak")))
                bak = e.first;
        QString link;
        Outcome expected = Outcome::Refused;
        const QString archive = QDir(s.dir.path()).filePath(QStringLiteral("hostile.zip"));
        if (hostile == QLatin1String("link")) {
            entries.append({QStringLiteral("Files/link"), QByteArray("/etc/passwd")});
            link = QStringLiteral("Files/link");
        } else if (hostile == QLatin1String("program file")) {
            entries.append({QStringLiteral("Velnora.exe"), QByteArray("MZ")});
        } else if (hostile == QLatin1String("two bak")) {
            entries.append({QStringLiteral("second.bak"), entries.at(0).second});
        } else if (hostile == QLatin1String("other engine")) {
            QJsonObject m = manifestOf(entries);
            m.insert(QStringLiteral("engine"),
                     engine == QLatin1String("SQLite") ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
            putManifest(entries, m);
        } else if (hostile == QLatin1String("newer schema")) {
            QJsonObject m = manifestOf(entries);
            QJsonArray v = m.value(QStringLiteral("schemaVersions")).toArray();
            v.append(99999);
            m.insert(QStringLiteral("schemaVersions"), v);
            putManifest(entries, m);
        } else if (hostile == QLatin1String("random bak")) {
            for (auto &e : entries)
                if (e.first == bak) {
                    e.second.resize(8192);
                    QRandomGenerator gen(7);
                    for (char &c : e.second)
                        c = char(gen.bounded(256));
                }
            relist(entries, bak);
        } else if (hostile == QLatin1String("bad checksum")) {
            for (auto &e : entries)
                if (e.first == QLatin1String("Files/Reports/a.pdf"))
                    e.second = QByteArray("%PDF-1.4 b"); // same size, other bytes
        } else if (hostile == QLatin1String("bad size")) {
            for (auto &e : entries)
                if (e.first == QLatin1String("Files/Reports/a.pdf"))
                    e.second += "more";
        } else if (hostile == QLatin1String("too little space")) {
            RestoreArchive::Restore::setFreeSpaceQuery([](const QString &) { return qint64(10); });
            expected = Outcome::NoSpace;
        } else if (hostile == QLatin1String("space unknown")) {
            RestoreArchive::Restore::setFreeSpaceQuery([](const QString &) { return qint64(-1); });
        } else if (hostile != QLatin1String("not a zip")) {
            entries.append({hostile, QByteArray("x")}); // an entry name that leads elsewhere
        }
        if (hostile == QLatin1String("not a zip"))
            writeFile(archive, QByteArray("PK\x03\x04 this is no archive"));
        else
            writeZip(archive, entries, link);

        // What the restore must leave as it is: the data after the backup was changed.
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        const QByteArray hash = databaseHash(s.tdb.db());
        const QStringList files = listing(s.files);
        QString reason;
        QCOMPARE(s.restore(archive, &reason), expected);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(databaseHash(s.tdb.db()), hash);
        QCOMPARE(listing(s.files), files);
        QVERIFY(!QFileInfo::exists(QDir(s.dir.path()).filePath(QStringLiteral("x"))));
        const QStringList beside =
            QDir(s.target().stagingParent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : beside)
            QVERIFY2(!name.startsWith(QLatin1String(".restore-")), qPrintable(name));
    }

    void mergeFailurePutsEverythingBack_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void mergeFailurePutsEverythingBack()
    {
        QFETCH(QString, engine);
        Scene s(engine);
        if (!BackupArchive::databaseKindsAvailable(s.tdb.params().engine))
            QSKIP("pg_dump/pg_restore are not installed");
        const BackupArchive::Outcome made = s.backup(Kind::Full);
        QVERIFY2(made.ok(), qPrintable(made.error));
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        writeFile(QDir(s.files).filePath(QStringLiteral("Reports/a.pdf")), QByteArray("%PDF-1.4 changed"));
        writeFile(QDir(s.files).filePath(QStringLiteral("new.txt")), QByteArray("new"));
        const QByteArray hash = databaseHash(s.tdb.db());
        const QStringList files = listing(s.files);
        int moves = 0;
        RestoreArchive::Restore::setMergeHook([&moves](const QString &) { return ++moves < 3; });
        QString reason;
        QCOMPARE(s.restore(made.archive, &reason), Outcome::Failed);
        QCOMPARE(moves, 3);
        QCOMPARE(marker(s.tdb.db()), QStringLiteral("تغییر"));
        QCOMPARE(databaseHash(s.tdb.db()), hash);
        QCOMPARE(listing(s.files), files);
        if (engine == QLatin1String("SQLite"))
            QCOMPARE(QDir(s.target().stagingParent).entryList({QStringLiteral("*.kept-*")}, QDir::Files).size(), 0);
    }

    void failedDatabaseStepLeavesNoArchive()
    {
        Scene s(QStringLiteral("SQLite"));
        const QString earlier = QDir(s.backups).filePath(QStringLiteral("DatabaseBackup_mehr_Velnora_1403_07_15.zip"));
        writeFile(earlier, QByteArray("an earlier archive"));
        // The database file is cut: its page check fails before anything is written.
        QFile::resize(s.tdb.params().databaseFile, 1000);
        const BackupArchive::Outcome made = s.backup(Kind::Database);
        QCOMPARE(made.failedAt, BackupArchive::Outcome::Step::Database);
        QCOMPARE(readFile(earlier), QByteArray("an earlier archive")); // not deleted before a new one exists
        QCOMPARE(QDir(s.backups).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QFileInfo(earlier).fileName()});
    }

    void entriesStoredOrDeflated()
    {
        QCOMPARE(Archive::storedAsIs(QStringLiteral("Files/a/B.JPG")), true);
        QCOMPARE(Archive::storedAsIs(QStringLiteral("x.pdf")), true);
        QCOMPARE(Archive::storedAsIs(QStringLiteral("db.bak")), false);
        Scene s(QStringLiteral("SQLite"));
        const BackupArchive::Outcome made = s.backup(Kind::Files);
        QVERIFY(made.ok());
        int err = 0;
        zip_t *z = zip_open(QFile::encodeName(made.archive).constData(), ZIP_RDONLY, &err);
        QVERIFY(z);
        zip_stat_t st;
        QCOMPARE(zip_stat(z, "Files/Scan/Person/Pic/12.jpg", 0, &st), 0);
        QCOMPARE(int(st.comp_method), ZIP_CM_STORE);
        QCOMPARE(zip_stat(z, "Files/Scan/نامه ها/متن.txt", 0, &st), 0);
        QCOMPARE(int(st.comp_method), ZIP_CM_DEFLATE);
        zip_discard(z);
    }

    void filesFolderFollowsTheStoreRules()
    {
        ProgramSettings &p = programSettings();
        const ProgramSettings saved = p;
        QTemporaryDir mounts;
        TLib::setNetworkMountBase(mounts.path());
        p.IniFilesPath = QStringLiteral("Files");
        p.IniNetworkPath = true;
        p.IniServerName = QStringLiteral("srv");
        p.IniServerIP = QStringLiteral("10.0.0.9");
        QCOMPARE(BackupArchive::filesFolder(), mounts.path() + QStringLiteral("/10.0.0.9/Files"));
        QVERIFY(QDir().mkpath(mounts.path() + QStringLiteral("/srv/Files")));
        QCOMPARE(BackupArchive::filesFolder(), mounts.path() + QStringLiteral("/srv/Files"));
        p.IniNetworkPath = false;
        p.ProgramFolder = QStringLiteral("/data");
        QCOMPARE(BackupArchive::filesFolder(), QStringLiteral("/data/Files"));
        p.IniDirectPath = true;
        p.IniFilesPath = QStringLiteral("/srv/store");
        QCOMPARE(BackupArchive::filesFolder(), QStringLiteral("/srv/store"));
        p = saved;
        TLib::setNetworkMountBase(QStringLiteral("/mnt"));
    }

    void flashCopyKeepsAnExistingFile()
    {
        QTemporaryDir from, drive;
        const QString archive = QDir(from.path()).filePath(QStringLiteral("FullBackup_a.zip"));
        writeFile(archive, QByteArray("archive"));
        QString error;
        QVERIFY(BackupArchive::copyTo(archive, drive.path(), &error));
        QCOMPARE(readFile(QDir(drive.path()).filePath(QStringLiteral("FullBackup_a.zip"))), QByteArray("archive"));
        writeFile(archive, QByteArray("newer"));
        QVERIFY(!BackupArchive::copyTo(archive, drive.path(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(QDir(drive.path()).filePath(QStringLiteral("FullBackup_a.zip"))), QByteArray("archive"));
        QCOMPARE(QDir(drive.path()).entryList(QDir::Files).size(), 1);
    }
};

QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
