// Zip archives read as a restore reads them: an entry never inflates past the size it declares
// (a zip bomb is refused with nothing left on disk), and declared sizes its bytes cannot hold
// are told apart before anything is written.

#include "platform/sys/Archive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace {

// A file that cannot be opened reads as empty, so comparing a missing extraction with non-empty
// expected bytes fails.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip of one deflated entry whose headers declare `declared` bytes, whatever its data holds.
QString zipDeclaring(const QTemporaryDir &dir, const QByteArray &data, quint32 declared)
{
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
    // zip_close(), so data has to live until then.
    zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
    zip_file_add(z, "entry.txt", src, 0);
    zip_close(z);
    QByteArray bytes = readAll(path);
    // Zip numbers are little-endian: 1024 (0x400) is written as the bytes 00 04 00 00.
    const auto put = [&bytes](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (8 * i)) & 0xff);
    };
    // The uncompressed size stands twice: 22 bytes into the local header and 24 bytes into the
    // central directory's record. Both get the same value so that they agree, while the compressed
    // data and its checksum stay as libzip wrote them.
    put(bytes.indexOf("PK\x03\x04") + 22, declared);
    put(bytes.indexOf("PK\x01\x02") + 24, declared);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entryStopsAtItsDeclaredSize_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("declared");
        QTest::addColumn<bool>("ok");
        QTest::newRow("as declared") << 4096 << 4096 << true;
        // A run of one letter deflates to very little, so 32 << 20 = 33554432 bytes still make a
        // small archive.
        QTest::newRow("bomb: 32 MiB declared as 1 KiB") << (32 << 20) << 1024 << false;
        QTest::newRow("one byte more") << 4097 << 4096 << false;
        // Too little data is refused as well: 4000 bytes do not make up the 4096 declared.
        QTest::newRow("shorter than declared") << 4000 << 4096 << false;
    }
    void entryStopsAtItsDeclaredSize()
    {
        QFETCH(int, held);
        QFETCH(int, declared);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString zip = zipDeclaring(dir, QByteArray(held, 'A'), quint32(declared));
        Archive::Reader reader;
        QString error;
        QVERIFY(reader.open(zip, &error));
        QCOMPARE(reader.entries().value(0).size, qint64(declared));
        // Nothing creates the folder "out" beforehand, so the accepted row also needs extract() to
        // make it.
        const QString target = dir.filePath(QStringLiteral("out/entry.txt"));
        QByteArray sha;
        QCOMPARE(reader.extract(QStringLiteral("entry.txt"), target, &sha, &error), ok);
        if (ok) {
            QCOMPARE(readAll(target), QByteArray(held, 'A'));
        } else {
            QVERIFY(!error.isEmpty());
            QVERIFY(!QFile::exists(target));
        }
    }

    void sizeBelievable_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("compressed");
        QTest::addColumn<bool>("believable");
        QTest::newRow("stored as is") << int(ZIP_CM_STORE) << qint64(100) << qint64(100) << true;
        QTest::newRow("stored, larger than its bytes") << int(ZIP_CM_STORE) << qint64(101) << qint64(100) << false;
        // 1000000 / 1000 is a ratio of 1000, just under the roughly 1032 to 1 that deflate can
        // reach; the next row claims 3 GiB from 3 bytes.
        QTest::newRow("deflated 1000 times") << int(ZIP_CM_DEFLATE) << qint64(1000000) << qint64(1000) << true;
        QTest::newRow("deflated beyond deflate") << int(ZIP_CM_DEFLATE) << (qint64(3) << 30) << qint64(3) << false;
        QTest::newRow("another method") << int(ZIP_CM_BZIP2) << qint64(10) << qint64(10) << false;
    }
    void sizeBelievable()
    {
        QFETCH(int, method);
        QFETCH(qint64, size);
        QFETCH(qint64, compressed);
        QFETCH(bool, believable);
        // The check needs only an entry's numbers, so they are filled in by hand and no archive is
        // opened.
        Archive::EntryInfo e;
        e.method = method;
        e.size = size;
        e.compressedSize = compressed;
        QCOMPARE(Archive::sizeBelievable(e), believable);
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
