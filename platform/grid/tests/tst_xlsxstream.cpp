/*
 * Writes workbooks through XlsxStream, closes them and checks what came out. Where the path is
 * good, the archive first goes to the unzip program, then cells or raw entries are read back with
 * the xlsxtest helpers and compared with what was written. The stream counts rows and columns from
 * zero, while cells read back carry sheet names, so (0, 0) is A1. An empty string from close()
 * means success, and the file is read after that call.
 */
#include "platform/grid/XlsxStream.h"

#include "XlsxCells.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// unzip's own check of every entry's checksum and length.
bool zipIntact(const QString &file)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), file});
    // An unzip that cannot be started, or that runs past a minute, makes waitForFinished return
    // false, so these tests need the program installed. The exit code has a meaning only after a
    // normal exit, hence the order.
    return unzip.waitForFinished(60000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

} // namespace

class TestXlsxStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // as a reader shows it
        QTest::newRow("persian") << QStringLiteral("علي رضايي") << QStringLiteral("علي رضايي");
        QTest::newRow("reserved") << QStringLiteral("a<b & \"c\" >d'") << QStringLiteral("a<b & \"c\" >d'");
        QTest::newRow("spaces at the ends") << QStringLiteral("  x ") << QStringLiteral("  x ");
        QTest::newRow("tab and line") << QStringLiteral("a\tb\nc") << QStringLiteral("a\tb\nc");
        // XML cannot carry other control characters: the sheet format's escape, as Excel writes it.
        QTest::newRow("control") << QStringLiteral("a\rb\x01") << QStringLiteral("a_x000D_b_x0001_");
        QTest::newRow("outside the BMP") << QStringLiteral("x😀y") << QStringLiteral("x😀y");
        // Excel allows 32767 characters in a cell: the last 7233 of these 40000 are cut, and
        // close() still reports success.
        QTest::newRow("longer than a cell") << QString(40000, QLatin1Char('z')) << QString(32767, QLatin1Char('z'));
    }
    void textsReadBackAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("t.xlsx"));
        XlsxStream sheet(file);
        sheet.writeText(0, 0, text);
        // An empty text leaves no cell behind, which is why B1 must be missing below rather than
        // present and empty.
        sheet.writeText(0, 1, QString()); // nothing
        QCOMPARE(sheet.close(), QString());
        QVERIFY(zipIntact(file));
        const QHash<QString, QString> cells = xlsxtest::cells(file);
        QCOMPARE(cells.value(QStringLiteral("A1")), expected);
        QVERIFY(!cells.contains(QStringLiteral("B1")));
    }

    void numbersStylesAndLayout()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("n.xlsx"));
        XlsxStream sheet(file);
        // The same format asked for twice gives the same index, and the plain one is 0. Plain,
        // grouped and bold make the three styles counted in cellXfs below.
        const int grouped = sheet.format(QStringLiteral("#,##0"));
        const int bold = sheet.format(QString(), true);
        QCOMPARE(sheet.format(QStringLiteral("#,##0")), grouped);
        QCOMPARE(sheet.format(QString()), 0);
        // The width expected below is 100 / 7 = 14.2857 cut down to 256ths: 3657 / 256 =
        // 14.28515625.
        sheet.setColumnPixels(0, 100);
        sheet.freezeTopRow();
        sheet.writeText(0, 0, QStringLiteral("مبلغ"), bold);
        sheet.writeNumber(1, 0, 1500000, grouped);
        sheet.writeNumber(1, 1, 0.1);
        sheet.writeNumber(1, 2, 1e20);
        // Column 27 is AB, since A to Z are 0 to 25 and AA is 26. Skipping columns forward is
        // allowed.
        sheet.writeNumber(1, 27, -12.5);
        sheet.writeNumber(1, 3, 7); // before the row's last cell: left out
        sheet.writeNumber(0, 5, 7); // an earlier row: left out
        QCOMPARE(sheet.close(), QString());
        QVERIFY(zipIntact(file));

        const QHash<QString, QString> cells = xlsxtest::cells(file);
        const QHash<QString, QString> expected = {{QStringLiteral("A1"), QStringLiteral("مبلغ")},
                                                  {QStringLiteral("A2"), QStringLiteral("1500000")},
                                                  {QStringLiteral("B2"), QStringLiteral("0.1")},
                                                  {QStringLiteral("C2"), QStringLiteral("1E+20")},
                                                  {QStringLiteral("AB2"), QStringLiteral("-12.5")}};
        // Comparing the whole table also proves that the two late numbers left no cell at D2 or
        // F1.
        QCOMPARE(cells, expected);
        const QByteArray xml = xlsxtest::entry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(xml.contains("rightToLeft=\"1\""));
        QVERIFY(xml.contains("state=\"frozen\""));
        QVERIFY(xml.contains("<col min=\"1\" max=\"1\" width=\"14.28515625\" customWidth=\"1\"/>"));
        const QByteArray styles = xlsxtest::entry(file, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains("<numFmt numFmtId=\"164\" formatCode=\"#,##0\"/>"));
        QVERIFY(styles.contains("<cellXfs count=\"3\">"));
    }

    // Several blocks go through the compressing thread: every row arrives, in order.
    void longSheetStaysWhole()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("long.xlsx"));
        XlsxStream sheet(file);
        const int rows = 60000;
        for (int r = 0; r < rows; ++r) {
            sheet.writeNumber(r, 0, r);
            sheet.writeText(r, 1, QStringLiteral("ردیف %1").arg(r));
        }
        QCOMPARE(sheet.close(), QString());
        QVERIFY(zipIntact(file));
        const QHash<QString, QString> cells = xlsxtest::cells(file);
        QCOMPARE(cells.size(), 2 * rows);
        // Row r of the loop is sheet row r + 1, so A60000 holds 59999 and B31234 holds the text
        // for 31233.
        QCOMPARE(cells.value(QStringLiteral("A60000")), QStringLiteral("59999"));
        QCOMPARE(cells.value(QStringLiteral("B31234")), QStringLiteral("ردیف 31233"));
    }

    void aBadPathFails()
    {
        // A file that cannot be opened shows in isOpen() and again in the text from close(); a
        // write in between must do no harm.
        XlsxStream sheet(QStringLiteral("/nonexistent-folder/x.xlsx"));
        QVERIFY(!sheet.isOpen());
        sheet.writeNumber(0, 0, 1);
        QVERIFY(!sheet.close().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestXlsxStream)
#include "tst_xlsxstream.moc"
