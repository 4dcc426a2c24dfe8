/*
 * Runs message texts through isolateLtrRuns and compares them with expected texts in which
 * brackets make the invisible isolate characters readable. A separate check covers ltr, which
 * wraps its text whole.
 */
#include "platform/bidi/Bidi.h"

#include <QTest>

// Left-to-right runs inside right-to-left messages become isolated islands.
class TestBidi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isolateLtrRuns_data()
    {
        // "[" and "]" stand for the isolate and its end in the expected texts.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("path on its own line") << QStringLiteral("برنامه پیدا نشد :\n/opt/velnora/Tools/AnyDesk")
                                              << QStringLiteral("برنامه پیدا نشد :\n[/opt/velnora/Tools/AnyDesk]");
        QTest::newRow("path inside a sentence") << QStringLiteral("فایل C:\\Files\\Scan\\12.jpg پیدا نشد.")
                                                << QStringLiteral("فایل [C:\\Files\\Scan\\12.jpg] پیدا نشد.");
        // The colon touches "Connection", so both are one word and the colon is trimmed off
        // afterwards. The address has no letter but joins the run of the words before it.
        QTest::newRow("several words stay one run") << QStringLiteral("خطا رخ داد :Connection refused by 127.0.0.1")
                                                    << QStringLiteral("خطا رخ داد :[Connection refused by 127.0.0.1]");
        // "3" has no letter of either direction, so it starts a run that "files" then makes
        // left-to-right.
        QTest::newRow("a number before the words")
            << QStringLiteral("خطا 3 files copied") << QStringLiteral("خطا [3 files copied]");
        QTest::newRow("parentheses and full stop stay outside")
            << QStringLiteral("برنامه بروزرسانی (Fennick) در پوشه نیست. Velnora.")
            << QStringLiteral("برنامه بروزرسانی ([Fennick]) در پوشه نیست. [Velnora].");
        QTest::newRow("two runs on one line")
            << QStringLiteral("از SQLite یا PostgreSQL") << QStringLiteral("از [SQLite] یا [PostgreSQL]");
        // A lone carriage return ends a line just as a line feed does, and both breaks come back
        // unchanged.
        QTest::newRow("each line on its own") << QStringLiteral("a b\rج\nc") << QStringLiteral("[a b]\rج\n[c]");
        QTest::newRow("digits alone") << QStringLiteral("تاریخ 1403/07/15 و 3 مورد")
                                      << QStringLiteral("تاریخ 1403/07/15 و 3 مورد");
        QTest::newRow("Persian only") << QStringLiteral("رمز عبور نمی تواند خالی باشد.")
                                      << QStringLiteral("رمز عبور نمی تواند خالی باشد.");
        // The brackets expected here come from the marks in the input. "/tmp/b" would be a run by
        // itself but stays bare, because one mark stops all wrapping.
        QTest::newRow("already marked") << QStringLiteral("فایل \u2066/tmp/a\u2069 و /tmp/b")
                                        << QStringLiteral("فایل [/tmp/a] و /tmp/b");
        QTest::newRow("empty") << QString() << QString();
    }
    void isolateLtrRuns()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString shown = Bidi::isolateLtrRuns(text);
        // A bracket in an input would look like an isolate after this step, so the texts above
        // contain none.
        shown.replace(QChar(0x2066), QLatin1Char('[')).replace(QChar(0x2069), QLatin1Char(']'));
        QCOMPARE(shown, expected);
    }

    // No trimming and no search for runs: the slash and the space stay inside the island.
    void ltrWrapsTheWholeText() { QCOMPARE(Bidi::ltr(QStringLiteral("/a b")), QStringLiteral("\u2066/a b\u2069")); }
};

QTEST_APPLESS_MAIN(TestBidi)
#include "tst_bidi.moc"
