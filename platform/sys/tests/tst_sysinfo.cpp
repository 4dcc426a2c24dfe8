#include "platform/sys/Shell.h"
#include "platform/sys/SysInfo.h"

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>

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
        writeBytes(d.filePath(QStringLiteral("sub/deeper/c.bin")), qint64(3) * 1024 * 1024 * 1024);
        QCOMPARE(SysInfo::folderSize(d.path(), false), qint64(1000));
        QCOMPARE(SysInfo::folderSize(d.path(), true), qint64(3000) + qint64(3) * 1024 * 1024 * 1024);
        QCOMPARE(SysInfo::folderSize(d.filePath(QStringLiteral("missing")), true), qint64(0));
    }

    void computerNameAndAddress()
    {
        QVERIFY(!SysInfo::computerName().isEmpty());
        const QString ip = SysInfo::localIpAddress();
        QVERIFY(ip.isEmpty() || !QHostAddress(ip).isNull());
        QVERIFY(ip != QStringLiteral("127.0.0.1"));
    }

    void drivesAndFreeSpace()
    {
        QVERIFY(!SysInfo::drives().isEmpty());
        QTemporaryDir d;
        QVERIFY(SysInfo::freeSpace(d.path()) >= 0);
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
        QVERIFY(!Shell::startProgram(script, {marker}, &error)); // not executable yet
        QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
        QVERIFY2(Shell::startProgram(script, {marker}, &error), qPrintable(error));
        QTRY_VERIFY(QFile::exists(marker));
    }
};

QTEST_GUILESS_MAIN(TestSysInfo)
#include "tst_sysinfo.moc"
