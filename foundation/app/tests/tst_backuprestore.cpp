// Backup archives and their restore on both engines: the three kinds round-trip, an archive of
// the old close-time backup restores, hostile archives are refused with nothing run and nothing
// changed (the live database, its roles and settings, the file store) and nothing left behind,
// and a failure in the files merge puts the database and the files back.

#include "foundation/app/backup/ArchiveDatabase.h"
#include "foundation/app/backup/BackupArchive.h"
#include "foundation/app/backup/RestoreArchive.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/sys/Archive.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

using namespace foundation;

using BackupArchive::Kind;
using RestoreArchive::Outcome;

namespace {

using Entries = QList<std::pair<QString, QByteArray>>;

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders first, so tests can name deep paths in a store that has none yet.
    // An existing file is replaced. A failed QVERIFY leaves this helper only: the test is marked
    // as failed but its next statement still runs.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that is missing or cannot be opened gives the same empty result as an empty file, so
// tests that care about existence ask QFileInfo.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a user would see of the data: the setting rows and the schema versions.
QByteArray databaseHash(db::Database &d)
{
    // Sorted by name, because a restored table may hand out its rows in another order. A change in
    // other tables does not show in this hash; rowsHash() is the wide comparison.
    QCryptographicHash h(QCryptographicHash::Sha256);
    QSqlQuery q = d.exec(QStringLiteral("SELECT SettingName, SettingValue FROM Setting ORDER BY SettingName"));
    while (q.next())
        h.addData((q.value(0).toString() + QLatin1Char('=') + q.value(1).toString() + QLatin1Char('\n')).toUtf8());
    QSqlQuery v = d.exec(QStringLiteral("SELECT Version FROM SchemaVersion ORDER BY Version"));
    while (v.next())
        h.addData(v.value(0).toByteArray());
    return h.result().toHex();
}

// Every row of every table the archive carries (not the version table, whose rows record when
// each version was applied, nor the search indexes' own tables), in any order.
QByteArray rowsHash(db::Database &d)
{
    // In SQLite the virtual search tables are left out by their CREATE text and their helper
    // tables by name, FolderSearch_data for example. The underscore is a LIKE wildcard, so it is
    // escaped with "!" to stand for itself; otherwise "Search" followed by any character would be
    // left out too.
    QSqlQuery t = d.exec(
        d.engine() == db::Engine::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' "
                             "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' AND name NOT LIKE '%Search!_%' ESCAPE '!'")
            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                             "AND table_type = 'BASE TABLE'"));
    // Compared and sorted without regard to case, since PostgreSQL folds unquoted names to lower
    // case and reports the version table as "schemaversion".
    QStringList tables;
    while (t.next())
        if (t.value(0).toString().compare(QLatin1String("SchemaVersion"), Qt::CaseInsensitive) != 0)
            tables << t.value(0).toString();
    tables.sort(Qt::CaseInsensitive);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString &table : std::as_const(tables)) {
        QStringList rows;
        QSqlQuery q = d.exec(QStringLiteral("SELECT * FROM ") + table);
        while (q.next()) {
            // NULL gets its own text so that it differs from an empty string, and the separator
            // 0x1f keeps the values "a", "bc" apart from "ab", "c".
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            rows << values.join(QChar(0x1f));
        }
        // The SELECT has no ORDER BY, and a restore may store the rows in another sequence;
        // sorting makes equal contents give equal hashes.
        rows.sort();
        h.addData((table.toLower() + QLatin1Char('\n') + rows.join(QLatin1Char('\n'))).toUtf8());
    }
    return h.result().toHex();
}

// Every file with its checksum and every folder, below root.
QStringList listing(const QString &root)
{
    // Hidden entries are listed too, so a leftover dot folder shows up. A folder is written as
    // "Scan/" and a file as "Reports/a.pdf:" with its checksum, so even an empty folder that was
    // added or removed changes the list. The final sort is needed because the iterator promises no
    // order.
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).isDir())
            out.append(QDir(root).relativeFilePath(f) + QLatin1Char('/'));
        else
            out.append(QDir(root).relativeFilePath(f) + QLatin1Char(':') +
                       QString::fromLatin1(QCryptographicHash::hash(readFile(f), QCryptographicHash::Md5).toHex()));
    }
    out.sort();
    return out;
}

// The organisation's name tells two states of the database apart: Scene sets one value before the
// backup and the tests set another after it, so reading it shows whether the archived or the live
// data is in place.
QString marker(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = 'OrganisationName'"))
        .toString();
}

void setMarker(db::Database &d, const QString &value)
{
    // An UPDATE alone: the row has to exist already, or nothing changes and marker() goes on
    // returning an empty text.
    d.exec(QStringLiteral("UPDATE Setting SET SettingValue = ? WHERE SettingName = 'OrganisationName'"), {value});
}

// Writes a zip of the entries as given (names unchecked); `link` is stored as a symbolic link.
void writeZip(const QString &path, const Entries &entries, const QString &link = {})
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(z);
    // libzip does not copy these buffers, and the last argument 0 says it does not own them
    // either. It reads them in zip_close(), so the bytes have to stay alive and in place until
    // then.
    std::list<QByteArray> keep;
    for (const auto &e : entries) {
        keep.push_back(e.second);
        zip_source_t *src = zip_source_buffer(z, keep.back().constData(), keep.back().size(), 0);
        const zip_int64_t i = zip_file_add(z, e.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        QVERIFY(i >= 0);
        // The Unix file mode sits in the upper 16 bits of the attributes: S_IFLNK | 0777 is
        // 0xA1FF, stored as 0xA1FF0000. The entry's bytes are then the path the link points to.
        if (e.first == link)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // The archive is written here, so most write errors show up at this call and not at the adds
    // above.
    QCOMPARE(zip_close(z), 0);
}

// An archive that does not open gives an empty list; manifestOf() turns that into an empty object,
// and the comparisons in the test then fail.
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

// Replaces the manifest's bytes in place and keeps the order of the entries. A list without a
// manifest is left as it is.
void putManifest(Entries &entries, const QJsonObject &m)
{
    for (auto &e : entries)
        if (e.first == BackupArchive::ManifestName)
            e.second = QJsonDocument(m).toJson();
}

// Lists the entry (again) with the size and checksum of its bytes, or with size when given.
void relist(Entries &entries, const QString &name, qint64 size = -1)
{
    // The old listing goes first, from the back because removeAt() shifts what follows, so the
    // name is not listed twice. This is what makes a spoiled entry agree with its manifest again,
    // leaving its content as the reason for a refusal.
    QJsonObject m = manifestOf(entries);
    QJsonArray list = m.value(QStringLiteral("entries")).toArray();
    for (int i = list.size() - 1; i >= 0; --i)
        if (list.at(i).toObject().value(QStringLiteral("name")).toString() == name)
            list.removeAt(i);
    // The checksum is taken from the real bytes even when another size is given. -1 asks for the
    // real size, while 0 would be listed as 0. A name without an entry ends up unlisted.
    for (const auto &e : entries)
        if (e.first == name)
            list.append(QJsonObject{
                {QStringLiteral("name"), name},
                {QStringLiteral("size"), double(size >= 0 ? size : e.second.size())},
                {QStringLiteral("sha256"),
                 QString::fromLatin1(QCryptographicHash::hash(e.second, QCryptographicHash::Sha256).toHex())}});
    m.insert(QStringLiteral("entries"), list);
    putManifest(entries, m);
}

// Gives access to the bytes themselves; the manifest still describes the old ones until relist()
// is called. A name that is not there yields a shared dummy, and writing to that reaches no entry.
QByteArray &entryData(Entries &entries, const QString &name)
{
    for (auto &e : entries)
        if (e.first == name)
            return e.second;
    static QByteArray none;
    return none;
}

// Makes the entry declare `size` uncompressed bytes in its local and central headers, whatever
// its compressed bytes inflate to: a zip bomb.
void declareSize(const QString &zipPath, const QString &name, quint32 size)
{
    QByteArray z = readFile(zipPath);
    // Zip numbers are little-endian, so the highest byte is taken first: the bytes 2C 01 give
    // 0x012C, which is 300.
    const auto get = [&z](qsizetype at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | uchar(z.at(at + i));
        return v;
    };
    // The reverse of get, lowest byte first and four bytes wide: 1024 becomes 00 04 00 00.
    const auto put = [&z](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            z[at + i] = char((v >> (8 * i)) & 0xff);
    };
    int patched = 0;
    const QByteArray central("PK\x01\x02");
    // Walks the central headers by their signature. The name starts 46 bytes in and its length is
    // at 28, which identifies the entry. The search resumes 4 bytes on, behind the signature just
    // found.
    for (qsizetype at = z.indexOf(central); at >= 0; at = z.indexOf(central, at + 4)) {
        if (z.mid(at + 46, get(at + 28, 2)) != name.toUtf8())
            continue;
        put(at + 24, size);
        // The central header holds at 42 where the entry's local header begins, and the size is 22
        // bytes into that one. Both copies must agree, or a reader could refuse the entry for the
        // difference and not for its real length.
        put(get(at + 42, 4) + 22, size);
        ++patched;
    }
    // None would mean the name was not found and the archive is unchanged; more than one, that the
    // signature also matched elsewhere.
    QCOMPARE(patched, 1);
    writeFile(zipPath, z);
}

// The PostgreSQL server's roles, the live database's own settings and the databases named after
// it (a restore's work databases): what a hostile archive must not change.
QString serverState(const db::ConnectionParams &live)
{
    // SQLite has no server, so both readings are empty and the comparison in the test holds by
    // itself.
    if (live.engine != db::Engine::PostgreSQL)
        return {};
    db::Database admin;
    admin.open(TestEngines::postgresAdmin());
    // Three readings joined by "|". Each role is listed with its superuser flag, so a promoted
    // role shows as well as a new one. The database names are matched with left() and not LIKE,
    // because an underscore in the name would act as a wildcard there.
    return admin
               .scalar(
                   QStringLiteral("SELECT string_agg(rolname || ':' || rolsuper, ',' ORDER BY rolname) FROM pg_roles"))
               .toString() +
           QLatin1Char('|') +
           admin
               .scalar(
                   QStringLiteral("SELECT string_agg(array_to_string(s.setconfig, ','), ';') FROM pg_db_role_setting s "
                                  "JOIN pg_database d ON d.oid = s.setdatabase WHERE d.datname = ?"),
                   {live.databaseName})
               .toString() +
           QLatin1Char('|') +
           admin
               .scalar(QStringLiteral("SELECT string_agg(datname, ',' ORDER BY datname) FROM pg_database "
                                      "WHERE left(datname, ?) = ?"),
                       {int(live.databaseName.size()), live.databaseName})
               .toString();
}

// A small office to back up and restore: a test database, a file store, a backup folder and a
// program file. A test calls backup(), changes the data, calls restore() and then looks at which
// state it finds.
struct Scene
{
    explicit Scene(const QString &engine, bool program = true) : tdb(engine, program)
    {
        files = QDir(dir.path()).filePath(QStringLiteral("Files"));
        backups = QDir(dir.path()).filePath(QStringLiteral("BackUp"));
        QDir().mkpath(backups);
        // Three files, a number the manifest count in roundTrip() depends on. They cover a
        // picture, a text in a folder with a Persian name and a space, and a PDF;
        // entriesStoredOrDeflated() looks at how the first two are packed.
        writeFile(QDir(files).filePath(QStringLiteral("Scan/Person/Pic/12.jpg")), QByteArray(5000, 'j'));
        writeFile(QDir(files).filePath(QStringLiteral("Scan/نامه ها/متن.txt")), QByteArray("نامه اول").repeated(50));
        writeFile(QDir(files).filePath(QStringLiteral("Reports/a.pdf")), QByteArray("%PDF-1.4 a"));
        setMarker(tdb.db(), QStringLiteral("خیریه الف"));
    }

    BackupArchive::Outcome backup(Kind kind)
    {
        // The names are fixed so that tests can predict the archive: the kind's prefix, then
        // baseName and ".zip". Two backups of one kind in the same scene therefore aim at the same
        // file.
        BackupArchive::Request r;
        r.kind = kind;
        r.params = tdb.params();
        r.folder = backups;
        r.baseName = QStringLiteral("mehr_Velnora_1403_07_15");
        r.filesRoot = files;
        r.programVersion = QStringLiteral("1.2.3.4");
        r.organisation = QStringLiteral("mehr");
        r.date = QStringLiteral("1403/07/15");
        r.programFile = programFile();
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
    // A stand-in for the running program, beside the data.
    QString programFile() const
    {
        // Written at the first call and left alone afterwards, so a test can compare its bytes
        // before and after a restore.
        const QString path = QDir(dir.path()).filePath(QStringLiteral("velnora"));
        // The literal is split behind the escape because the E of "ELF" is a hex digit and would
        // be read as part of it. The file is 12 bytes repeated 40 times, 480 in all.
        if (!QFileInfo::exists(path))
            writeFile(path, QByteArray("\x7f"
                                       "ELF program")
                                .repeated(40));
        return path;
    }

    Outcome restore(const QString &archive, QString *reason = nullptr, bool *carriedProgram = nullptr)
    {
        RestoreArchive::Restore r(archive, target());
        Outcome o = r.prepare();
        if (carriedProgram)
            *carriedProgram = r.carriesProgram();
        // The live connection is closed only after prepare() has accepted the archive, so a
        // refused one leaves it open throughout. After apply() it is opened again whatever the
        // result, because the tests read the database after a failure too.
        if (o == Outcome::Ok) {
            tdb.db().close();
            o = r.apply();
            tdb.db().open(tdb.params());
        }
        if (reason)
            *reason = r.reason();
        return o;
    }

    // Declared before tdb, so it is destroyed after it: the test database is gone before the
    // folder with the files is removed.
    QTemporaryDir dir;
    TestDatabase tdb;
    QString files, backups;
};

} // namespace

// Each test builds its own Scene, so the database and files are not shared between rows. What is
// shared are the hooks of RestoreArchive::Restore, which is why cleanup() resets them.
class TestBackupRestore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_logs;

private Q_SLOTS:
    // Several tests provoke failures on purpose; their log entries go to a temporary folder that
    // disappears with this object.
    void initTestCase() { TLib::setErrorLogFolder(m_logs.path()); }
    void cleanup()
    {
        // Runs after each data row, also after a failed one. The hooks are static: without this,
        // the 10 free bytes of one row would still be reported to the next.
        RestoreArchive::Restore::setFreeSpaceQuery({});
        RestoreArchive::Restore::setMergeHook({});
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        for (const QString &engine : TestDatabase::availableEngines()) {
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
        // Must come before the hash and the backup, so that the rows compared at the end are the
        // ones that were archived.
        Fixtures::bulkHouseholds(s.tdb.db(), 30, 4, 9);
        const QByteArray rowsBefore = rowsHash(s.tdb.db());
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
        // A full backup carries the program under its own name; a restore never puts it anywhere.
        const bool full = k == Kind::Full;
        // The manifest does not list itself: a database backup has 1 entry, a files backup 3, and
        // a full one 1 + 3 + 1 = 5 with the program.
        QCOMPARE(m.value(QStringLiteral("entries")).toArray().size(),
                 (BackupArchive::hasDatabase(k) ? 1 : 0) + (BackupArchive::hasFiles(k) ? 3 : 0) + (full ? 1 : 0));
        QCOMPARE(m.value(BackupArchive::ProgramKey).toString(), full ? QStringLiteral("velnora") : QString());
        const QByteArray program = readFile(s.programFile());

        // Changed after the backup: the marker, one file; one file added.
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        // The two changes have different ends. The picture is in the archive and must get its old
        // bytes back; new.txt is not, and a files restore must leave it where it is.
        writeFile(QDir(s.files).filePath(QStringLiteral("Scan/Person/Pic/12.jpg")), QByteArray("changed"));
        writeFile(QDir(s.files).filePath(QStringLiteral("new.txt")), QByteArray("new"));

        QString reason;
        bool carriedProgram = false;
        QCOMPARE(s.restore(made.archive, &reason, &carriedProgram), Outcome::Ok);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QCOMPARE(carriedProgram, full);
        QCOMPARE(readFile(s.programFile()), program);
        QVERIFY(!QFileInfo::exists(QDir(s.files).filePath(QStringLiteral("velnora"))));
        // A files backup carries no database, so the later marker has to survive its restore.
        QCOMPARE(marker(s.tdb.db()),
                 BackupArchive::hasDatabase(k) ? QStringLiteral("خیریه الف") : QStringLiteral("تغییر"));
        if (BackupArchive::hasDatabase(k)) {
            // Every row back as it was, and the search indexes built again over them.
            QCOMPARE(rowsHash(s.tdb.db()), rowsBefore);
            // The search tables take commands through a column with the table's own name, hence
            // the same index name twice. The command fails when an index does not agree with its
            // content.
            if (engine == QLatin1String("SQLite"))
                for (const QString &index : {QStringLiteral("FolderSearch"), QStringLiteral("PersonSearch")})
                    s.tdb.db().exec(QStringLiteral("INSERT INTO %1 (%1) VALUES ('integrity-check')").arg(index));
        }
        // A restore of files merges and does not replace the folder: the expected list is the one
        // from before the backup plus the file added since.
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
        // Writes the whole live database into one new file, including changes still in a
        // write-ahead log, which a plain file copy could miss.
        s.tdb.db().exec(QStringLiteral("VACUUM INTO ?"), {copy});
        const QString archive = QDir(s.backups).filePath(QStringLiteral("DatabaseBackup_old.zip"));
        // One .bak and no manifest: the restore has to recognise the database without being told
        // its engine, versions or checksum.
        writeZip(archive, {{QStringLiteral("mehr_Velnora_1403_01_01.bak"), readFile(copy)}});
        // Changed after the copy was taken, so the old name at the end can come only from the
        // archive.
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        QString reason;
        QCOMPARE(s.restore(archive, &reason), Outcome::Ok);
        QCOMPARE(marker(s.tdb.db()), QStringLiteral("خیریه الف"));
    }

    void hostileArchiveRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("hostile");
        // The first four texts are entry names and are used as such; the others select a branch in
        // the test. A new case that is not an entry name needs its own branch, or it falls into
        // the last one and merely adds a file of that name.
        const QStringList cases{QStringLiteral("../x"),
                                QStringLiteral("/x"),
                                QStringLiteral("Files/../../x"),
                                QStringLiteral("C:\\x"),
                                QStringLiteral("link"),
                                QStringLiteral("program file"),
                                QStringLiteral("two bak"),
                                QStringLiteral("other engine"),
                                QStringLiteral("newer schema"),
                                QStringLiteral("random bak"),
                                QStringLiteral("bad checksum"),
                                QStringLiteral("bad size"),
                                QStringLiteral("not a zip"),
                                QStringLiteral("too little space"),
                                QStringLiteral("space unknown"),
                                QStringLiteral("dump creates a role"),
                                QStringLiteral("dump alters a setting"),
                                QStringLiteral("dump runs a program"),
                                QStringLiteral("statements as a dump"),
                                QStringLiteral("rows end early"),
                                QStringLiteral("zip bomb in a file"),
                                QStringLiteral("zip bomb in the database"),
                                QStringLiteral("size beyond its bytes"),
                                QStringLiteral("manifest versions lie"),
                                QStringLiteral("truncated archive"),
                                QStringLiteral("truncated database"),
                                QStringLiteral("another engine's archive")};
        const QStringList engines = TestDatabase::availableEngines();
        // The last case needs an archive made on a second engine, so it is left out when there is
        // one alone: 26 rows with one engine, 54 with two.
        for (const QString &engine : engines)
            for (const QString &c : cases)
                if (c != QLatin1String("another engine's archive") || engines.size() > 1)
                    QTest::newRow(qPrintable(engine + QLatin1Char(' ') + c)) << engine << c;
    }
    // Starts from a good full backup, spoils one thing in it, packs it again and restores it. Each
    // case must end with the expected outcome and a reason, and with the database, files and
    // server as they were just before.
    void hostileArchiveRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, hostile);
        Scene s(engine);
        const bool sqlite = engine == QLatin1String("SQLite");
        const BackupArchive::Outcome made = s.backup(Kind::Full);
        QVERIFY2(made.ok(), qPrintable(made.error));
        Entries entries = readZip(made.archive);
        QString bak;
        // Found by its ending, so the test does not depend on how the backup names the database
        // entry.
        for (const auto &e : entries)
            if (e.first.endsWith(QLatin1String(".bak")))
                bak = e.first;
        // A reference into the list: appending to entries or assigning to it may move the bytes,
        // so a branch must not use database after that.
        QByteArray &database = entryData(entries, bak);
        // What a hostile statement would leave behind had it run.
        const QString ran = QDir(s.dir.path()).filePath(QStringLiteral("ran"));
        QString link;
        QString said; // part of the reason the user must see
        Outcome expected = Outcome::Refused;
        const QString archive = QDir(s.dir.path()).filePath(QStringLiteral("hostile.zip"));
        // For changes to the packed file itself. The size in a zip header is set when the archive
        // is written, so a false one can be put in only afterwards.
        std::function<void()> afterZip;
        // A copy of the archive's database file changed by statements, for SQLite's cases.
        const auto alteredSqlite = [&](const QString &statement) {
            const QString file = QDir(s.dir.path()).filePath(QStringLiteral("altered.db"));
            writeFile(file, database);
            {
                // The inner block closes the connection before the file is read back. Leaving
                // write-ahead mode moves pending changes into the main file; otherwise the bytes
                // read could lack the statement's effect.
                db::Database d;
                db::ConnectionParams p;
                p.databaseFile = file;
                d.open(p);
                d.exec(statement);
                d.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            }
            database = readFile(file);
            // With size and checksum right again, the refusal has to come from what the database
            // contains.
            relist(entries, bak);
        };
        const auto alteredData = [&](const QByteArray &from, const QByteArray &to) {
            // Guards against a case that changes nothing: if the dump's layout moved on and the
            // text is missing, the test fails here instead of restoring a good archive. Only the
            // first occurrence is replaced.
            QVERIFY(database.contains(from));
            database.replace(database.indexOf(from), from.size(), to);
            relist(entries, bak);
        };
        const QByteArray liveName = s.tdb.params().databaseName.toUtf8();
        if (hostile == QLatin1String("link")) {
            // The content is the link's target, a file outside the store; writeZip() marks the
            // entry as a link by this name.
            entries.append({QStringLiteral("Files/link"), QByteArray("/etc/passwd")});
            link = QStringLiteral("Files/link");
        } else if (hostile == QLatin1String("program file")) {
            entries.append({QStringLiteral("Velnora.exe"), QByteArray("MZ")});
        } else if (hostile == QLatin1String("two bak")) {
            entries.append({QStringLiteral("second.bak"), entries.at(0).second});
        } else if (hostile == QLatin1String("other engine")) {
            // Only the manifest's word is changed; the database entry is still the one made on
            // this engine.
            QJsonObject m = manifestOf(entries);
            m.insert(QStringLiteral("engine"), sqlite ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
            putManifest(entries, m);
        } else if (hostile == QLatin1String("newer schema")) {
            QJsonObject m = manifestOf(entries);
            QJsonArray v = m.value(QStringLiteral("schemaVersions")).toArray();
            // A version beyond those the program has, as if a later program had made the backup.
            v.append(99999);
            m.insert(QStringLiteral("schemaVersions"), v);
            putManifest(entries, m);
        } else if (hostile == QLatin1String("manifest versions lie")) {
            QJsonObject m = manifestOf(entries);
            QJsonArray v = m.value(QStringLiteral("schemaVersions")).toArray();
            // The manifest now claims one version fewer than the database holds. The checksum
            // still fits, so the difference shows only when the versions inside the database are
            // read.
            v.removeLast();
            m.insert(QStringLiteral("schemaVersions"), v);
            putManifest(entries, m);
        } else if (hostile == QLatin1String("random bak")) {
            // The seed is fixed, so each run tests the same 8192 bytes.
            database.resize(8192);
            QRandomGenerator gen(7);
            for (char &c : database)
                c = char(gen.bounded(256));
            relist(entries, bak);
        } else if (hostile == QLatin1String("bad checksum")) {
            // Both texts are 10 bytes long, so the listed size still fits and the checksum alone
            // gives the change away.
            entryData(entries, QStringLiteral("Files/Reports/a.pdf")) = QByteArray("%PDF-1.4 b"); // same size
        } else if (hostile == QLatin1String("bad size")) {
            entryData(entries, QStringLiteral("Files/Reports/a.pdf")) += "more";
        } else if (hostile == QLatin1String("too little space")) {
            // Far less than any of the archives needs, and the one case that ends in NoSpace. The
            // answer -1 in the next case stands for an unknown amount and is an ordinary refusal.
            RestoreArchive::Restore::setFreeSpaceQuery([](const QString &) { return qint64(10); });
            expected = Outcome::NoSpace;
        } else if (hostile == QLatin1String("space unknown")) {
            RestoreArchive::Restore::setFreeSpaceQuery([](const QString &) { return qint64(-1); });
        } else if (hostile == QLatin1String("dump creates a role")) {
            if (sqlite) {
                // An object the program's own schema does not have; it would act later, at the
                // first change of a setting in the restored database.
                alteredSqlite(QStringLiteral("CREATE TRIGGER Evil AFTER UPDATE ON Setting BEGIN INSERT INTO Users "
                                             "(UserId, UserName) VALUES (666, 'evil'); END"));
            } else {
                // The earlier archives' pg_dump format, whose statements the old restore ran.
                database = QByteArray("PGDMP\x01\x0e\x00\x04\x08\x01\x01\x01") +
                           "CREATE ROLE velnora_evil SUPERUSER LOGIN PASSWORD 'x';\n";
                relist(entries, bak);
                said = ArchiveDatabase::MsgOldDump;
            }
        } else if (hostile == QLatin1String("dump alters a setting")) {
            // For SQLite a column too many. For PostgreSQL a statement on its own line before the
            // first table header, which would take effect if unknown lines were executed.
            if (sqlite)
                alteredSqlite(QStringLiteral("ALTER TABLE Setting ADD COLUMN Evil TEXT DEFAULT 'x'"));
            else
                alteredData("\nTABLE\t", "\nALTER DATABASE " + liveName + " SET work_mem TO '77MB';\nTABLE\t");
        } else if (hostile == QLatin1String("dump runs a program")) {
            // The PostgreSQL text is shaped as a table header that would become COPY ... FROM
            // PROGRAM if it were pasted into a statement; the "--" hides the rest of the line. The
            // genuine header follows, so the remaining dump stays readable.
            if (sqlite)
                alteredSqlite(QStringLiteral("CREATE VIEW Evil AS SELECT load_extension('%1')").arg(ran));
            else
                alteredData("\nTABLE\t", "\nTABLE\tsetting (settingname) FROM PROGRAM 'touch " + ran.toUtf8() +
                                             "'; --\tsettingname\nTABLE\t");
        } else if (hostile == QLatin1String("statements as a dump")) {
            // Nothing here has the form of the archive's own data, so a restore that hands the
            // entry to the server would run all three statements.
            database = "CREATE ROLE velnora_evil SUPERUSER LOGIN;\nALTER DATABASE " + liveName +
                       " SET work_mem TO '77MB';\nCOPY (SELECT 1) TO PROGRAM 'touch " + ran.toUtf8() + "';\n";
            relist(entries, bak);
        } else if (hostile == QLatin1String("rows end early")) {
            // In PostgreSQL's row data a line with \. ends the rows. Here a statement follows it
            // on the same line, and a proper end comes after, so a reader that looks just at the
            // start of the line would take the rest for SQL.
            if (sqlite)
                alteredSqlite(QStringLiteral("CREATE TABLE Evil (x TEXT)"));
            else
                alteredData("\n\\.\n", "\n\\.; COPY (SELECT 1) TO PROGRAM 'touch " + ran.toUtf8() + "';\n\\.\n");
        } else if (hostile == QLatin1String("zip bomb in a file")) {
            // 64 MiB of one letter, 67,108,864 bytes, packs into very little. Manifest and headers
            // both say 1024, so the excess appears only while the entry is being unpacked.
            entries.append({QStringLiteral("Files/bomb.txt"), QByteArray(64 << 20, 'A')});
            relist(entries, QStringLiteral("Files/bomb.txt"), 1024);
            said = QStringLiteral("larger than it says");
            afterZip = [&] { declareSize(archive, QStringLiteral("Files/bomb.txt"), 1024); };
        } else if (hostile == QLatin1String("zip bomb in the database")) {
            // Captured by value below, because this variable is gone when afterZip runs; archive
            // and bak belong to the whole test and may be captured by reference. Without a
            // relist() the manifest keeps the size and checksum of the good database.
            const quint32 listed = quint32(database.size()); // the manifest keeps its size and checksum
            database += QByteArray(64 << 20, '\0');
            said = QStringLiteral("larger than it says");
            afterZip = [&, listed] { declareSize(archive, bak, listed); };
        } else if (hostile == QLatin1String("size beyond its bytes")) {
            // Declares 3 GiB that a few bytes of deflate cannot hold: refused before any space is asked for.
            entries.append({QStringLiteral("Files/huge.txt"), QByteArray("x")});
            // 3 << 30 is 3,221,225,472, too large for a signed 32-bit number but within an
            // unsigned one; hence qint64 here and 3u in the header patch.
            relist(entries, QStringLiteral("Files/huge.txt"), qint64(3) << 30);
            afterZip = [&] { declareSize(archive, QStringLiteral("Files/huge.txt"), 3u << 30); };
        } else if (hostile == QLatin1String("truncated database")) {
            database.chop(sqlite ? database.size() / 2 : 4); // SQLite: half its pages; PostgreSQL: its end
            // The checksum is renewed for the shortened bytes, so the cut has to be noticed in the
            // database itself.
            relist(entries, bak);
        } else if (hostile == QLatin1String("another engine's archive")) {
            // That archive is complete and consistent in itself; what makes it unfit is the engine
            // of the database it is restored into.
            Scene other(sqlite ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"), false);
            const BackupArchive::Outcome theirs = other.backup(Kind::Full);
            QVERIFY2(theirs.ok(), qPrintable(theirs.error));
            entries = readZip(theirs.archive);
        } else if (hostile != QLatin1String("not a zip") && hostile != QLatin1String("truncated archive")) {
            entries.append({hostile, QByteArray("x")}); // an entry name that leads elsewhere
        }
        // Begins like a zip so that a look at the first bytes is not enough to reject it. The
        // truncated archive is the first half of the real one, which loses the directory that a
        // zip keeps at its end.
        if (hostile == QLatin1String("not a zip"))
            writeFile(archive, QByteArray("PK\x03\x04 this is no archive"));
        else if (hostile == QLatin1String("truncated archive"))
            writeFile(archive, readFile(made.archive).left(QFileInfo(made.archive).size() / 2));
        else
            writeZip(archive, entries, link);
        if (afterZip)
            afterZip();

        // What the restore must leave as it is: the data after the backup was changed.
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        const QByteArray hash = databaseHash(s.tdb.db());
        const QStringList files = listing(s.files);
        const QString server = serverState(s.tdb.params());
        QString reason;
        // Scene::restore() opens the database again when it was closed, so the comparisons below
        // read the live database in either case.
        QCOMPARE(s.restore(archive, &reason), expected);
        QVERIFY(!reason.isEmpty());
        if (!said.isEmpty())
            QVERIFY2(reason.contains(said), qPrintable(reason));
        QCOMPARE(databaseHash(s.tdb.db()), hash);
        QCOMPARE(listing(s.files), files);
        QCOMPARE(serverState(s.tdb.params()), server);
        // Where "../x" would land if it were taken from the file store: Files/../x is x in the
        // scene's folder.
        QVERIFY(!QFileInfo::exists(QDir(s.dir.path()).filePath(QStringLiteral("x"))));
        QVERIFY(!QFileInfo::exists(ran));
        const QStringList beside =
            QDir(s.target().stagingParent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : beside)
            QVERIFY2(!name.startsWith(QLatin1String(".restore-")) && !name.contains(QLatin1String(".kept-")),
                     qPrintable(name));
    }

    void mergeFailurePutsEverythingBack_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void mergeFailurePutsEverythingBack()
    {
        QFETCH(QString, engine);
        Scene s(engine);
        const BackupArchive::Outcome made = s.backup(Kind::Full);
        QVERIFY2(made.ok(), qPrintable(made.error));
        setMarker(s.tdb.db(), QStringLiteral("تغییر"));
        // Folders the archive brings that the store no longer has: the merge makes them, and
        // they go again when it fails.
        QVERIFY(QDir(QDir(s.files).filePath(QStringLiteral("Scan"))).removeRecursively());
        // A file the merge has to replace, beside those it has to create, so undoing it means both
        // bringing back old bytes and removing new files.
        writeFile(QDir(s.files).filePath(QStringLiteral("Reports/a.pdf")), QByteArray("%PDF-1.4 changed"));
        writeFile(QDir(s.files).filePath(QStringLiteral("new.txt")), QByteArray("new"));
        const QByteArray hash = databaseHash(s.tdb.db());
        const QStringList files = listing(s.files);
        int moves = 0;
        // The first two calls return true and the third false, so the failure comes when part of
        // the merge has been let through. The count of 3 checked below shows that nothing is
        // attempted after it.
        RestoreArchive::Restore::setMergeHook([&moves](const QString &) { return ++moves < 3; });
        QString reason;
        QCOMPARE(s.restore(made.archive, &reason), Outcome::Failed);
        QCOMPARE(moves, 3);
        QCOMPARE(marker(s.tdb.db()), QStringLiteral("تغییر"));
        QCOMPARE(databaseHash(s.tdb.db()), hash);
        // The list contains folders as well, so a Scan folder made by the merge and left empty
        // would be noticed.
        QCOMPARE(listing(s.files), files);
        if (engine == QLatin1String("SQLite"))
            QCOMPARE(QDir(s.target().stagingParent).entryList({QStringLiteral("*.kept-*")}, QDir::Files).size(), 0);
    }

    void failedDatabaseStepLeavesNoArchive()
    {
        Scene s(QStringLiteral("SQLite"));
        // Carries the base name Scene::backup() uses, so the new archive would take its place if
        // the backup succeeded.
        const QString earlier = QDir(s.backups).filePath(QStringLiteral("DatabaseBackup_mehr_Velnora_1403_07_15.zip"));
        writeFile(earlier, QByteArray("an earlier archive"));
        // The database file is cut: its page check fails before anything is written.
        QFile::resize(s.tdb.params().databaseFile, 1000);
        const BackupArchive::Outcome made = s.backup(Kind::Database);
        QCOMPARE(made.failedAt, BackupArchive::Outcome::Step::Database);
        QCOMPARE(readFile(earlier), QByteArray("an earlier archive")); // not deleted before a new one exists
        // Just the earlier file may remain: neither a half-written archive nor a work folder.
        QCOMPARE(QDir(s.backups).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QFileInfo(earlier).fileName()});
    }

    void entriesStoredOrDeflated()
    {
        // The choice goes by the ending, whatever its case: formats that are already compressed
        // are stored, while a database is worth deflating.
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
        // Names in the archive are the paths in the store with "Files/" in front. libzip is asked
        // directly for the method, so the check does not lean on the program's own reader.
        QCOMPARE(zip_stat(z, "Files/Scan/Person/Pic/12.jpg", 0, &st), 0);
        QCOMPARE(int(st.comp_method), ZIP_CM_STORE);
        QCOMPARE(zip_stat(z, "Files/Scan/نامه ها/متن.txt", 0, &st), 0);
        QCOMPARE(int(st.comp_method), ZIP_CM_DEFLATE);
        // Closes the archive without writing; it was opened just to be looked at.
        zip_discard(z);
    }

    void filesFolderFollowsTheStoreRules()
    {
        ProgramSettings &p = programSettings();
        // The settings belong to the whole process, so a copy is kept and put back at the end
        // together with the mount base.
        const ProgramSettings saved = p;
        QTemporaryDir mounts;
        TLib::setNetworkMountBase(mounts.path());
        p.IniFilesPath = QStringLiteral("Files");
        p.IniNetworkPath = true;
        p.IniServerName = QStringLiteral("srv");
        p.IniServerIP = QStringLiteral("10.0.0.9");
        // No folder exists yet under the server's name, so the one named after its address is
        // used. As soon as the next lines make "srv/Files", the name takes precedence.
        QCOMPARE(BackupArchive::filesFolder(), mounts.path() + QStringLiteral("/10.0.0.9/Files"));
        QVERIFY(QDir().mkpath(mounts.path() + QStringLiteral("/srv/Files")));
        QCOMPARE(BackupArchive::filesFolder(), mounts.path() + QStringLiteral("/srv/Files"));
        p.IniNetworkPath = false;
        p.ProgramFolder = QStringLiteral("/data");
        // Without a network path a relative folder is taken from the program's folder: "/data" and
        // "Files" give "/data/Files".
        QCOMPARE(BackupArchive::filesFolder(), QStringLiteral("/data/Files"));
        p.IniDirectPath = true;
        p.IniFilesPath = QStringLiteral("/srv/store");
        // A direct path is used as it stands, with nothing put in front.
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
        // The source now differs from the copy on the drive, so an overwrite would show in the
        // content. The second copy has to fail with a message, keep the first file and leave no
        // partial one beside it.
        writeFile(archive, QByteArray("newer"));
        QVERIFY(!BackupArchive::copyTo(archive, drive.path(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFile(QDir(drive.path()).filePath(QStringLiteral("FullBackup_a.zip"))), QByteArray("archive"));
        QCOMPARE(QDir(drive.path()).entryList(QDir::Files).size(), 1);
    }
};

// The test class is declared in a source file, so its generated meta-object code has to be
// included below, after the class is complete.
QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
