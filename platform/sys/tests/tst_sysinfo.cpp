/*
 * Checks the system queries and program launching against the real machine: folder sizes, computer
 * name, address, drives, and starting programs or the web browser. Where the answer depends on the
 * machine, the tests check only what holds everywhere, such as an address that is either empty or
 * parses. Files and shell scripts are made in temporary folders, and a started script leaves a
 * file behind as proof that it ran. Started programs run on their own, so their traces are waited
 * for.
 */
#include "platform/sys/Shell.h"
#include "platform/sys/SysInfo.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestSysInfo : public QObject
{
    Q_OBJECT
private:
    static void writeBytes(const QString &path, qint64 n)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(n)); // sparse: size counts, disk does not
    }

private Q_SLOTS:
    void folderSize()
    {
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath(QStringLiteral("sub/deeper")));
        writeBytes(d.filePath(QStringLiteral("a.bin")), 1000);
        writeBytes(d.filePath(QStringLiteral("sub/b.bin")), 2000);
        // The qint64 factor comes first so that the product, 3221225472, is not computed in int;
        // the size is also beyond 32 bits, so a sum kept in 32 bits would fail here.
        writeBytes(d.filePath(QStringLiteral("sub/deeper/c.bin")), qint64(3) * 1024 * 1024 * 1024);
        QCOMPARE(SysInfo::folderSize(d.path(), false), qint64(1000));
        QCOMPARE(SysInfo::folderSize(d.path(), true), qint64(3000) + qint64(3) * 1024 * 1024 * 1024);
        // A folder that does not exist counts as 0 bytes, not as an error value.
        QCOMPARE(SysInfo::folderSize(d.filePath(QStringLiteral("missing")), true), qint64(0));
    }

    void computerNameAndAddress()
    {
        QVERIFY(!SysInfo::computerName().isEmpty());
        const QString ip = SysInfo::localIpAddress();
        // A machine without a network may give an empty address; anything else has to parse as an
        // IP address, and the next check rules out loopback.
        QVERIFY(ip.isEmpty() || !QHostAddress(ip).isNull());
        QVERIFY(ip != QStringLiteral("127.0.0.1"));
    }

    void drivesAndFreeSpace()
    {
        QVERIFY(!SysInfo::drives().isEmpty());
        QTemporaryDir d;
        QVERIFY(SysInfo::freeSpace(d.path()) >= 0);
        // The system disk is no flash drive; whatever is listed is a writable root with a label.
        for (const SysInfo::Drive &drive : SysInfo::removableDrives()) {
            QVERIFY(drive.root != QLatin1String("/"));
            QVERIFY(drive.root.endsWith(QLatin1Char('/')));
            QVERIFY(!drive.label.isEmpty());
        }
    }

    void startProgram()
    {
        QTemporaryDir d;
        QString error;
        QVERIFY(!Shell::startProgram(d.filePath(QStringLiteral("Fennick")), {}, &error));
        QVERIFY(error.contains(QStringLiteral("not found")));

        const QString script = d.filePath(QStringLiteral("tool.sh"));
        const QString marker = d.filePath(QStringLiteral("ran"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$1\"\n");
        f.close();
        // The file exists now but lacks the execute permission, so this refusal has another cause
        // than the "not found" one above.
        QVERIFY(!Shell::startProgram(script, {marker}, &error)); // not executable yet
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
        QVERIFY2(Shell::startProgram(script, {marker}, &error), qPrintable(error));
        // The script creates the marker in its own process, possibly after startProgram() has
        // returned.
        QTRY_VERIFY(QFile::exists(marker));
    }

    // The desktop's opener stands in as a script on PATH: its exit code says whether a browser
    // came up, and a failure is reported even though the opener itself started.
    void webAddressOpenerExitCode_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("reported");
        QTest::newRow("browser started") << 0 << false;
        QTest::newRow("no browser found") << 3 << true;
        QTest::newRow("browser failed") << 4 << true;
    }
    void webAddressOpenerExitCode()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, reported);
        QTemporaryDir d;
        const QString opener = d.filePath(QStringLiteral("xdg-open"));
        QFile f(opener);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script writes the address it was given into the file "asked" in its own folder, then
        // ends with the row's exit code.
        f.write("#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/asked\"\nexit " + QByteArray::number(exitCode) + "\n");
        f.close();
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // The temporary folder goes in front, so this xdg-open is found first, while the rest of
        // PATH still serves dirname.
        qputenv("PATH", QFile::encodeName(d.path()) + ':' + path);
        QObject context;
        int failures = 0;
        Shell::openWebAddress(QUrl(QStringLiteral("https://portal.example/a b")), &context,
                              [&failures](const QString &) { ++failures; });
        // Restored before any check can leave the function, so a failing row does not pass its
        // PATH on to later ones.
        qputenv("PATH", path);
        QTRY_VERIFY(QFile::exists(d.filePath(QStringLiteral("asked"))));
        if (reported) {
            QTRY_COMPARE(failures, 1);
        } else {
            // No failure has no signal to wait for, so a late report gets 300 ms to show up.
            QTest::qWait(300);
            QCOMPARE(failures, 0);
        }
        QFile asked(d.filePath(QStringLiteral("asked")));
        QVERIFY(asked.open(QIODevice::ReadOnly));
        // The space in "a b" has to reach the opener encoded as %20; trimmed() takes off the
        // newline that echo adds.
        QCOMPARE(asked.readAll().trimmed(), QByteArray("https://portal.example/a%20b"));
    }
};

QTEST_GUILESS_MAIN(TestSysInfo)
#include "tst_sysinfo.moc"
