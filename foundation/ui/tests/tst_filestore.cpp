// The file store: pictures and attachments with their rows, written together or not at all.

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Dialect.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace {

// Names the test table and also a level of the store's path: a picture of column Pic lands in
// Files/Scan/PicTest/Pic.
const QString kTable = QStringLiteral("PicTest");

// The default colour has no red in it, so a later save in Qt::red can be told from the first by
// the red channel alone.
QImage samplePicture(QColor colour = Qt::darkCyan)
{
    // A QImage made from a size holds undefined pixels until it is filled. The uneven 40 by 30
    // size lets a test see that a loaded picture kept its width and height.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Runs the TLib picture and attachment calls against a real test database and a temporary program
// folder, then compares three things: the return value, the row, and the files on disk. Each test
// makes its own TestDatabase and table, while init() and cleanup() renew the folder, the settings
// and the hooks that are shared by the whole process. Several tests make the row write fail on
// purpose, to show that the file side is undone with it. The tests with a _data partner run once
// for each database engine.
class TstFileStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the files of the one before.
    void init();
    void cleanup();

    void pictureRoundTrip_data();
    void pictureRoundTrip();
    void failedRowWriteLeavesNoFile_data();
    void failedRowWriteLeavesNoFile();
    void failedClearKeepsFile_data();
    void failedClearKeepsFile();
    void failedReplaceKeepsOldFile();
    void placeholders();
    void blobRoundTrip();
    void compositeKeyAndDelete();
    void attachmentSaveAndOpen();
    void networkRootFallsBackToAddress();
    void keysThatLeaveTheFolderAreRefused();
    void keyWithNulIsRefused_data();
    void keyWithNulIsRefused();

private:
    // Call this before the first save to PicTest, because a new TestDatabase is not expected to
    // hold the table.
    void makeTable(db::Database &db);
    // Store folder of column Pic only; Pic2 has a folder of its own beside it. It reads m_dir, so
    // it is valid only between init() and cleanup().
    QString folder() const { return m_dir->path() + QStringLiteral("/Files/Scan/PicTest/Pic"); }
    // Names of working files a save has left behind; an empty list means it tidied up after
    // itself.
    QStringList leftovers() const;

    // Held by pointer so that each test can have a new folder. Destroying the QTemporaryDir
    // removes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Texts passed to the message hook since init(), in order, so a test can check both what was
    // reported and that nothing was.
    QStringList m_messages;
};

void TstFileStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ProgramSettings &p = programSettings();
    p.ProgramFolder = m_dir->path();
    // Written with a backslash on purpose: the tests look for the files under Files/Scan, so the
    // store has to turn the separator into a folder level.
    p.IniPicPath = QStringLiteral("Files\\Scan");
    p.IniNetworkPath = false;
    p.IniDirectPath = false;
    m_messages.clear();
    // Takes the place of the message box, which would otherwise wait for a user. Every message is
    // recorded and answered with false.
    TLib::setMessageHook([this](const QString &m, IMsgType, IMsgButton) {
        m_messages << m;
        return false;
    });
}

// Undoes what would outlive the test. The message hook holds this object, and the opener set in
// attachmentSaveAndOpen holds a local variable of that test, so both are replaced before another
// test can reach them.
void TstFileStore::cleanup()
{
    TLib::setMessageHook({});
    TLib::setShellOpener([](const QString &) { return false; });
    programSettings().IniNetworkPath = false;
    m_dir.reset();
}

// The column Pic stores the key as text, so saving record 13 breaks the CHECK, while NULL passes
// it and clearing still works. Pic2 has a default so that a row created for another column is
// accepted, yet setting it to NULL fails. The blob type comes from the dialect because engines
// name it differently.
void TstFileStore::makeTable(db::Database &db)
{
    // Key text "13" is refused by the database, and Pic2 may not be cleared: two failing writes.
    db.exec(QStringLiteral("CREATE TABLE PicTest (Id INTEGER PRIMARY KEY, OwnerId INTEGER, TypeId INTEGER, "
                           "Pic VARCHAR(50) CHECK (Pic <> '13'), Pic2 VARCHAR(50) NOT NULL DEFAULT 'x', "
                           "Extention VARCHAR(10), Data ") +
            db.dialect().blobType() + QStringLiteral(")"));
}

// Looks in the folders of Pic and Pic2 for names holding the marks .tmp- or .del-. A folder that
// was never created lists as empty, so it counts as having no leftovers.
QStringList TstFileStore::leftovers() const
{
    QStringList names = QDir(folder()).entryList(QDir::Files);
    names += QDir(m_dir->path() + QStringLiteral("/Files/Scan/PicTest/Pic2")).entryList(QDir::Files);
    QStringList temp;
    for (const QString &n : names) {
        if (n.contains(QStringLiteral(".tmp-")) || n.contains(QStringLiteral(".del-")))
            temp << n;
    }
    return temp;
}

void TstFileStore::pictureRoundTrip_data()
{
    // The column has to exist before rows are added to it; the test then reads it back as
    // "engine".
    TestDatabase::addEngineColumn();
    TestDatabase::addEngineRows();
}

void TstFileStore::pictureRoundTrip()
{
    QFETCH(QString, engine);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());

    QString error;
    // No row with Id 1 exists yet, so this save has to create the row as well as the file. The
    // false before the error pointer selects the file store; true would keep the picture in the
    // column.
    QVERIFY2(TLib::SavePic(samplePicture(), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, false, &error),
             qPrintable(error));
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/1.jpg")));
    // The column holds the bare key, "1", without folder or extension; the file name 1.jpg is
    // built from it.
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT Pic FROM PicTest WHERE Id = 1")).toString(), QStringLiteral("1"));

    QLabel label;
    TLib::LoadPic(kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, &label, false);
    // LoadPic records on the label which picture it chose, so the test need not compare pixels to
    // tell a stored picture from a placeholder.
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("stored"));
    QCOMPARE(label.pixmap().size(), QSize(40, 30));

    // Saved again: the row is updated, not doubled, and the file replaced.
    QVERIFY(TLib::SavePic(samplePicture(Qt::red), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, false));
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PicTest")).toInt(), 1);
    const QImage stored(folder() + QStringLiteral("/1.jpg"));
    // JPEG is lossy, so the red of 255 is checked against a limit and not for equality. The first
    // picture's red was 0, so an old file would fail here.
    QVERIFY(qRed(stored.pixel(5, 5)) > 200);

    // Saved without a picture: file deleted, column NULL, NOImage shown.
    QVERIFY(TLib::SavePic(QImage(), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, false));
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/1.jpg")));
    // NULL is expected, not an empty text, since a null QVariant is what the database gives back
    // for NULL.
    QVERIFY(tdb.db().scalar(QStringLiteral("SELECT Pic FROM PicTest WHERE Id = 1")).isNull());
    TLib::LoadPic(kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, &label, false);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("NOImage"));
    QVERIFY(leftovers().isEmpty());
}

void TstFileStore::failedRowWriteLeavesNoFile_data()
{
    TestDatabase::addEngineColumn();
    TestDatabase::addEngineRows();
}

// Key 13 gives the column text '13', which the CHECK refuses. The save must then report an error
// and leave neither 13.jpg, nor a row, nor a working file.
void TstFileStore::failedRowWriteLeavesNoFile()
{
    QFETCH(QString, engine);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    QString error;
    QVERIFY(!TLib::SavePic(samplePicture(), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 13, false, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/13.jpg")));
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PicTest")).toInt(), 0);
    QVERIFY(leftovers().isEmpty());
}

void TstFileStore::failedClearKeepsFile_data()
{
    TestDatabase::addEngineColumn();
    TestDatabase::addEngineRows();
}

// The reverse of a failed save: the file exists and the row refuses to let go of it. Saving an
// empty picture asks for NULL in Pic2, which is NOT NULL, so the file must be there again
// afterwards.
void TstFileStore::failedClearKeepsFile()
{
    QFETCH(QString, engine);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    // Pic2 has no CHECK, so this first save succeeds and writes '2' over the default 'x'.
    QVERIFY(TLib::SavePic(samplePicture(), kTable, QStringLiteral("Pic2"), QStringLiteral("Id"), 2, false));
    const QString file = m_dir->path() + QStringLiteral("/Files/Scan/PicTest/Pic2/2.jpg");
    QVERIFY(QFileInfo::exists(file));
    QString error;
    QVERIFY(!TLib::SavePic(QImage(), kTable, QStringLiteral("Pic2"), QStringLiteral("Id"), 2, false, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo::exists(file)); // put back: the row still names it
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT Pic2 FROM PicTest WHERE Id = 2")).toString(), QStringLiteral("2"));
    QVERIFY(leftovers().isEmpty());
}

// A failed replacement must bring back the old file byte for byte, not just leave some file under
// that name.
void TstFileStore::failedReplaceKeepsOldFile()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    QVERIFY(TLib::SavePic(samplePicture(Qt::blue), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 3, false));
    QFile f(folder() + QStringLiteral("/3.jpg"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed so that the same QFile can be opened again after the save. It then opens by name and
    // reads whatever file stands there by that time.
    f.close();
    // With the table gone under that name, the row write fails for a reason no column rule is
    // involved in.
    tdb.db().exec(QStringLiteral("ALTER TABLE PicTest RENAME TO PicTestGone"));
    QVERIFY(!TLib::SavePic(samplePicture(Qt::red), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 3, false));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(leftovers().isEmpty());
}

// Tells the two placeholders apart: NOImage when nothing is stored, ImageNotFound when something
// is stored but cannot be shown.
void TstFileStore::placeholders()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    // Written directly and not through SavePic, so the row names picture 5 while no 5.jpg exists,
    // and Data holds bytes that do not decode.
    tdb.db().exec(QStringLiteral("INSERT INTO PicTest (Id, Pic, Data) VALUES (5, '5', ?)"),
                  {QByteArray("no picture here")});
    QLabel label;
    // The column names a file deleted outside the program.
    TLib::LoadPic(kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 5, &label, false);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("ImageNotFound"));
    // A blob that is no picture.
    TLib::LoadPic(kTable, QStringLiteral("Data"), QStringLiteral("Id"), 5, &label, true);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("ImageNotFound"));
    // No row at all.
    TLib::LoadPic(kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 99, &label, false);
    // A missing row ends the same way as a column that is NULL.
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("NOImage"));
    TLib::LoadJPEGFromRes(QStringLiteral("NoUser"), &label);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("NoUser"));
    QVERIFY(!label.pixmap().isNull());
}

// With the last flag true the picture lives in the row alone: it is saved, loaded and cleared
// without the store folder being created.
void TstFileStore::blobRoundTrip()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    QVERIFY(TLib::SavePic(samplePicture(), kTable, QStringLiteral("Data"), QStringLiteral("Id"), 6, true));
    // FF D8 are the two bytes every JPEG starts with, so the column holds an encoded picture and
    // not raw pixels.
    QVERIFY(
        tdb.db().scalar(QStringLiteral("SELECT Data FROM PicTest WHERE Id = 6")).toByteArray().startsWith("\xFF\xD8"));
    QVERIFY(!QDir(m_dir->path() + QStringLiteral("/Files")).exists()); // nothing written to the store
    QLabel label;
    TLib::LoadPic(kTable, QStringLiteral("Data"), QStringLiteral("Id"), 6, &label, true);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("stored"));
    QVERIFY(TLib::SavePic(QImage(), kTable, QStringLiteral("Data"), QStringLiteral("Id"), 6, true));
    TLib::LoadPic(kTable, QStringLiteral("Data"), QStringLiteral("Id"), 6, &label, true);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("NOImage"));
}

void TstFileStore::compositeKeyAndDelete()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    // The values are joined with a hyphen in list order, so 7 and 3 give "7-3". Listing TypeId
    // first would name another file.
    const QList<TLib::TIDValue> keys{{QStringLiteral("OwnerId"), 7}, {QStringLiteral("TypeId"), 3}};
    // The row comes first here because the key columns are not the primary key; the save has to
    // find it by OwnerId and TypeId and update it.
    tdb.db().exec(QStringLiteral("INSERT INTO PicTest (Id, OwnerId, TypeId) VALUES (1, 7, 3)"));
    QVERIFY(TLib::SavePic(samplePicture(), kTable, QStringLiteral("Pic"), keys, false));
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/7-3.jpg")));
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT Pic FROM PicTest WHERE Id = 1")).toString(), QStringLiteral("7-3"));
    QLabel label;
    TLib::LoadPic(kTable, QStringLiteral("Pic"), keys, &label, false);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("stored"));
    QVERIFY(TLib::DeleteFromFileFolder(kTable, QStringLiteral("Pic"), keys));
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/7-3.jpg")));
    QVERIFY(TLib::DeleteFromFileFolder(kTable, QStringLiteral("Pic"), keys)); // nothing left to delete
    // Deleting from the folder leaves the row as it was, so the column still says "7-3". Code that
    // wants it cleared has to do that itself.
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT Pic FROM PicTest WHERE Id = 1")).toString(), QStringLiteral("7-3"));
}

// Follows one attachment through its life: a source that is missing, a save, an open, a file lost
// from the store, a cleared attachment, and last the blob form.
void TstFileStore::attachmentSaveAndOpen()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    const QString source = m_dir->path() + QStringLiteral("/letter.pdf");
    QFile src(source);
    QVERIFY(src.open(QIODevice::WriteOnly));
    src.write("%PDF-1.4 test");
    src.close();

    QString error;
    QVERIFY(!TLib::SaveFile(m_dir->path() + QStringLiteral("/missing.pdf"), kTable, QStringLiteral("Pic"),
                            QStringLiteral("Id"), 20, false, &error));
    // The message has to name the file that could not be read.
    QVERIFY(error.contains(QStringLiteral("missing.pdf")));
    QVERIFY2(TLib::SaveFile(source, kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 20, false, &error),
             qPrintable(error));
    // The name is the key plus the extension of the source file, so letter.pdf is stored as
    // 20.pdf.
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/20.pdf")));
    // The column Pic holds only the key, so the test puts the extension in the row before asking
    // ExeFile to open the attachment.
    tdb.db().exec(QStringLiteral("UPDATE PicTest SET Extention = '.pdf' WHERE Id = 20"));

    QString opened;
    // Stands in for the desktop's opener: it notes the path and reports success, so no program is
    // started.
    TLib::setShellOpener([&opened](const QString &path) {
        opened = path;
        return true;
    });
    const QList<TLib::TIDValue> key{{QStringLiteral("Id"), 20}};
    QVERIFY(TLib::ExeFile(kTable, QStringLiteral("Pic"), key, false));
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link. They are empty for a file that does not exist, which the check after the save has
    // ruled out.
    QCOMPARE(QFileInfo(opened).canonicalFilePath(),
             QFileInfo(folder() + QStringLiteral("/20.pdf")).canonicalFilePath());
    QVERIFY(m_messages.isEmpty());

    // Deleted outside the program: reported, not passed over.
    QFile::remove(folder() + QStringLiteral("/20.pdf"));
    // Emptied first, so that finding it still empty shows the opener was not called at all.
    opened.clear();
    QVERIFY(!TLib::ExeFile(kTable, QStringLiteral("Pic"), key, false));
    QVERIFY(opened.isEmpty());
    QCOMPARE(m_messages, QStringList{QStringLiteral("فایل پیوست پیدا نشد.")});

    // No attachment stored.
    m_messages.clear();
    // An empty source path clears the attachment, as an empty picture does in SavePic. The message
    // that follows differs from the one for a lost file.
    QVERIFY(TLib::SaveFile(QString(), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 20, false));
    QVERIFY(!TLib::ExeFile(kTable, QStringLiteral("Pic"), key, false));
    QCOMPARE(m_messages, QStringList{QStringLiteral("فایل پیوستی وجود ندارد.")});

    // Blob form keeps the bytes in the row.
    QVERIFY(TLib::SaveFile(source, kTable, QStringLiteral("Data"), QStringLiteral("Id"), 21, true));
    // The attachment is stored unchanged, so the column equals the source bytes exactly.
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT Data FROM PicTest WHERE Id = 21")).toByteArray(),
             QByteArray("%PDF-1.4 test"));
}

// The server is tried under its name and under its address. With neither folder present the save
// fails; once the address folder exists, saving and loading both go through it.
void TstFileStore::networkRootFallsBackToAddress()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    ProgramSettings &p = programSettings();
    p.IniNetworkPath = true;
    p.IniServerName = QStringLiteral("server1");
    p.IniServerIP = QStringLiteral("10.0.0.5");
    // Puts the network mounts inside the temporary folder, so server1 is looked for as net/server1
    // there and no real share is needed.
    TLib::setNetworkMountBase(m_dir->path() + QStringLiteral("/net"));

    QString error;
    QVERIFY(!TLib::SavePic(samplePicture(), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, false, &error));
    QVERIFY(error.contains(QStringLiteral("not reachable")));
    QVERIFY(!QDir(m_dir->path() + QStringLiteral("/net/server1")).exists()); // no local stand-in made

    // Reachable only by address.
    const QString byAddress = m_dir->path() + QStringLiteral("/net/10.0.0.5/Files/Scan");
    QVERIFY(QDir().mkpath(byAddress));
    // The root is the mount base, then the server, then IniPicPath, with the table and column
    // folders below it.
    QCOMPARE(TLib::fileStoreRoot(true), byAddress);
    QVERIFY2(TLib::SavePic(samplePicture(), kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, false, &error),
             qPrintable(error));
    QVERIFY(QFileInfo::exists(byAddress + QStringLiteral("/PicTest/Pic/1.jpg")));
    QLabel label;
    TLib::LoadPic(kTable, QStringLiteral("Pic"), QStringLiteral("Id"), 1, &label, false);
    QCOMPARE(label.property("velnoraPicture").toString(), QStringLiteral("stored"));
    // The mount base is shared by the process and cleanup() does not set it, so the test changes
    // it back itself.
    TLib::setNetworkMountBase(QStringLiteral("/mnt"));
}

void TstFileStore::keysThatLeaveTheFolderAreRefused()
{
    TestDatabase tdb;
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    makeTable(tdb.db());
    // The key of PicTest is a whole number; a text key is needed to hold something that reads as a
    // path.
    tdb.db().exec(QStringLiteral("CREATE TABLE PicText (Code VARCHAR(20) PRIMARY KEY, Pic VARCHAR(50))"));
    QString error;
    QVERIFY(!TLib::SavePic(samplePicture(), QStringLiteral("PicText"), QStringLiteral("Pic"), QStringLiteral("Code"),
                           QStringLiteral("../../x"), false, &error));
    QVERIFY(!QFileInfo::exists(m_dir->path() + QStringLiteral("/Files/x.jpg")));
    // A refused key must not leave a row behind either.
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PicText")).toInt(), 0);
    // Names are never taken from input.
    QVERIFY(!TLib::SavePic(samplePicture(), QStringLiteral("PicTest; DROP TABLE PicTest"), QStringLiteral("Pic"),
                           QStringLiteral("Id"), 1, false));
    // The table name becomes part of the SQL text, so a name carrying a second statement has to be
    // refused before anything runs.
    QVERIFY(tdb.db().tableExists(kTable));
}

void TstFileStore::keyWithNulIsRefused_data()
{
    TestDatabase::addEngineColumn();
    TestDatabase::addEngineRows();
}

void TstFileStore::keyWithNulIsRefused()
{
    // "1<NUL>x" would name the file of record "1" once the name is cut at the NUL.
    QFETCH(QString, engine);
    TestDatabase tdb(engine);
    QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
    tdb.db().exec(QStringLiteral("CREATE TABLE PicText (Code VARCHAR(20) PRIMARY KEY, Pic VARCHAR(50), Data ") +
                  tdb.db().dialect().blobType() + QStringLiteral(")"));
    const QString table = QStringLiteral("PicText");
    const QString textFolder = m_dir->path() + QStringLiteral("/Files/Scan/PicText/Pic");
    // Record "1" gets a red picture first; it is the one a shortened key would overwrite.
    QVERIFY(TLib::SavePic(samplePicture(Qt::red), table, QStringLiteral("Pic"), QStringLiteral("Code"),
                          QStringLiteral("1"), false));
    // Joined from three parts so the NUL sits inside the text: the QString has three characters,
    // and only code that stops at a NUL sees "1".
    const QString nulKey = QStringLiteral("1") + QChar(u'\0') + QStringLiteral("x");
    QString error;
    QVERIFY(!TLib::SavePic(samplePicture(Qt::blue), table, QStringLiteral("Pic"), QStringLiteral("Code"), nulKey, false,
                           &error));
    // The message shows the NUL as a backslash and a zero, two visible characters, so it does not
    // cut the message short.
    QVERIFY2(error.contains(QStringLiteral("\\0")), qPrintable(error));
    // Still red, so the blue picture, whose red is 0, did not replace it.
    QVERIFY(qRed(QImage(textFolder + QStringLiteral("/1.jpg")).pixel(5, 5)) > 200);
    // The exact list also rules out a second picture or a working file in the folder.
    QCOMPARE(QDir(textFolder).entryList(QDir::Files), QStringList{QStringLiteral("1.jpg")});
    // Kept in the row instead: the database layer refuses the key the same way on both engines.
    QVERIFY(!TLib::SavePic(samplePicture(Qt::blue), table, QStringLiteral("Data"), QStringLiteral("Code"), nulKey, true,
                           &error));
    QVERIFY2(error.contains(QStringLiteral("NUL")), qPrintable(error));
    // Only the row of record "1" remains, so neither refused save added one.
    QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PicText")).toInt(), 1);
}

// Supplies main() with the application object that QLabel and QPixmap need before they can be
// used.
QTEST_MAIN(TstFileStore)
#include "tst_filestore.moc"
