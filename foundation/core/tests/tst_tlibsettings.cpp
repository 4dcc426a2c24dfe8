/*
 * Checks the TLib helpers for text coding, folder size, Persian dates, version details and start
 * values. Most are tables of input and expected text; the folder and version tests use temporary
 * files, and the last test reads what VariablesInitialization leaves in the global session and
 * settings.
 */
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

class TestTLibSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codeRoundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString();
        QTest::newRow("digits") << QStringLiteral("123");
        QTest::newRow("latin and signs") << QStringLiteral("Pa$$w0rd !~");
        QTest::newRow("persian") << QStringLiteral("گذرواژه ۱۲۳");
        QTest::newRow("control kept") << QStringLiteral("\t\n");
    }
    void codeRoundTrip()
    {
        QFETCH(QString, plain);
        const QString coded = TLib::Code(plain);
        // Coding works character by character, so the length never changes.
        QCOMPARE(coded.size(), plain.size());
        QCOMPARE(TLib::Decode(coded), plain);
        // Control characters are coded as themselves, so the "\t\n" row would equal its coded
        // form. The length test comes first and keeps at(0) off the empty text.
        if (plain.size() >= 3 && plain.at(0) >= QLatin1Char(' '))
            QVERIFY(coded != plain);
    }

    void codeKeepsControlCharacters() { QCOMPARE(TLib::Code(QStringLiteral("\t")), QStringLiteral("\t")); }

    void dirSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Sizes are rounded to the nearest whole MB: 3.4 gives 3 and 2.6 gives 3.
        QTest::newRow("3.4 MB") << qint64(3.4 * 1024 * 1024) << QStringLiteral("3 MB");
        QTest::newRow("2.6 MB") << qint64(2.6 * 1024 * 1024) << QStringLiteral("3 MB");
        // The cast comes before the multiplication because 2500 * 1024 * 1024 = 2621440000 does
        // not fit in a 32-bit int.
        QTest::newRow("over 2 GB") << qint64(2500) * 1024 * 1024 << QStringLiteral("2500 MB");
        QTest::newRow("empty") << qint64(0) << QStringLiteral("0 MB");
    }
    void dirSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QTemporaryDir d;
        if (bytes) {
            QFile f(d.filePath(QStringLiteral("x.bin")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Sets the file length without writing the content, which keeps the 2500 MB row quick.
            QVERIFY(f.resize(bytes));
        }
        QCOMPARE(TLib::GetDirSize(d.path(), true), text);
    }

    void dateToStringDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("monday") << QDate(2024, 8, 26) << QStringLiteral("دوشنبه 5 شهریور 1403");
        QTest::newRow("new year, wednesday") << QDate(2024, 3, 20) << QStringLiteral("چهارشنبه 1 فروردین 1403");
        // This weekday is written with a zero-width non-joiner, while Sunday below has a plain
        // space; the two must not be unified.
        QTest::newRow("tuesday, zwnj") << QDate(2025, 3, 18) << QStringLiteral("سه\u200cشنبه 28 اسفند 1403");
        QTest::newRow("sunday") << QDate(2024, 12, 22) << QStringLiteral("یک شنبه 2 دی 1403");
        QTest::newRow("saturday") << QDate(2024, 12, 21) << QStringLiteral("شنبه 1 دی 1403");
    }
    void dateToStringDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // One minute before midnight must still give the same day.
        QCOMPARE(TLib::DateToStringDate(QDateTime(date, QTime(23, 59))), text);
        QVERIFY(TLib::DateToStringDate(QDateTime()).isEmpty());
    }

    void versionFromTheBuild()
    {
        QCOMPARE(TLib::getVersion(), QStringLiteral("1.0.0.0"));
        QCOMPARE(TLib::iGetFileVersion(QCoreApplication::applicationFilePath(), QStringLiteral("v%d-%d")),
                 QStringLiteral("v1-0"));
        QTemporaryDir d;
        QFile other(d.filePath(QStringLiteral("Velnora.exe")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        // A file without version details gives an empty text, not zeros.
        QVERIFY(TLib::iGetFileVersion(other.fileName(), QStringLiteral("%d.%d.%d.%d")).isEmpty());
        const QString built = TLib::getDateBuild();
        QCOMPARE(built.size(), 10);
        QVERIFY(built.startsWith(QLatin1String("14")));
        QCOMPARE(todayDate().AppFormatSettings.ShortDateFormat, QStringLiteral("yyyy/mm/dd"));
    }

    void variablesInitialization()
    {
        session().CurrentUserFirstName.clear();
        session().CurrentUserFamily.clear();
        TLib::VariablesInitialization();
        // First name and family are joined with a space, so two empty names leave just that space.
        QCOMPARE(session().CurrentUserDisplayName, QStringLiteral(" "));
        QVERIFY(!programSettings().ThisComputerName.isEmpty());
        QCOMPARE(programSettings().ProgramVersion, QStringLiteral("1.0.0.0"));
        QVERIFY(!programSettings().ProgramFolder.isEmpty());
    }
};

QTEST_MAIN(TestTLibSettings)
#include "tst_tlibsettings.moc"
