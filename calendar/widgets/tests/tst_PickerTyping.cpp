// Typing rules of the date picker: automatic separators, refused characters and Backspace.
#include "calendar/widgets/SolarDatePicker.h"

#include "PickerTestSupport.h"

#include <QKeyEvent>
#include <QTest>

using namespace calendar;

namespace {

// Sends each character as a key press with its text, like a keyboard layout would,
// so non-ASCII digits can be typed too.
void typeText(QWidget *w, const QString &text)
{
    // sendEvent delivers each press before it returns, so the picker's text can be compared as
    // soon as the loop ends.
    for (QChar ch : text) {
        // Qt numbers letter keys by their capitals, so 'a' is sent as 65, Qt::Key_A. A character
        // beyond ASCII gets key 0 and can be judged by its text alone.
        const int key = ch.unicode() < 128 ? ch.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
    }
}

} // namespace

class TestPickerTyping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void typingOverSelection();
    void backspace_data();
    void backspace();
    void plainEditWithoutAutoCheck();

private:
    PickerTestEnvironment m_env;
};

void TestPickerTyping::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    QTest::newRow("digits only") << "14030115"
                                 << "1403/01/15";
    // The picker has already added the separator after 1403 when the typed one arrives, so the
    // typed one must not double it.
    QTest::newRow("with separators") << "1403/01/15"
                                     << "1403/01/15";
    QTest::newRow("year supplies separator") << "1403"
                                             << "1403/";
    QTest::newRow("month supplies separator") << "140301"
                                              << "1403/01/";
    // The typed separator ends the month after one digit, and the month stays "1" without being
    // padded to "01".
    QTest::newRow("one-digit month closed by hand") << "14031/5"
                                                    << "1403/1/5";
    // The date is full at ten characters, so the final 9 is dropped.
    QTest::newRow("eleventh digit refused") << "140301159"
                                            << "1403/01/15";
    QTest::newRow("letter refused") << "14a03x01"
                                    << "1403/01/";
    // The leading slash is dropped; the one in the result was added after the fourth digit.
    QTest::newRow("separator at start refused") << "/1403"
                                                << "1403/";
    QTest::newRow("blank refused") << "1403 01"
                                   << "1403/01/";
    QTest::newRow("other digit forms refused") << QStringLiteral("۱۴۰۳") << "";
}

void TestPickerTyping::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    TSolarDatePicker picker;
    picker.setAutoCheck(true);
    typeText(&picker, keys);
    QCOMPARE(picker.text(), expected);
    // The cursor has to end up behind an added separator, or the next digit would land in front of
    // it.
    QCOMPARE(picker.cursorPosition(), expected.size());
}

void TestPickerTyping::typingOverSelection()
{
    TSolarDatePicker picker;
    picker.setAutoCheck(true);
    picker.setText(QStringLiteral("1403/01/15"));
    // With everything selected, the first key replaces the full date, so the ten-character limit
    // must not refuse it.
    picker.selectAll();
    QTest::keyClicks(&picker, QStringLiteral("14040220"));
    QCOMPARE(picker.text(), QStringLiteral("1404/02/20"));
}

void TestPickerTyping::backspace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("autoDelete");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    QTest::newRow("after separator deletes nothing") << "1403/" << 5 << false << "1403/" << 5;
    QTest::newRow("digit without auto delete") << "1403/01/1" << 9 << false << "1403/01/" << 8;
    // Deleting the 1 leaves "1403/01/" with a separator at the end, which goes too: the cursor
    // moves from 9 to 8 to 7.
    QTest::newRow("digit and exposed separator") << "1403/01/1" << 9 << true << "1403/01" << 7;
    QTest::newRow("month digit and separator") << "1403/0" << 6 << true << "1403" << 4;
    // Cursor 3 stands behind the 0, so only that digit goes; the rest is not regrouped into a
    // four-digit year.
    QTest::newRow("middle digit") << "1403/01/15" << 3 << true << "143/01/15" << 2;
    QTest::newRow("at start") << "1403/01/15" << 0 << true << "1403/01/15" << 0;
}

void TestPickerTyping::backspace()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(bool, autoDelete);
    TSolarDatePicker picker;
    picker.setAutoCheck(true);
    picker.setAutoDeleteDelimiter(autoDelete);
    picker.setText(text);
    picker.setCursorPosition(cursor);
    QTest::keyClick(&picker, Qt::Key_Backspace);
    // QTEST fetches the named column of the current row itself, so these two need no QFETCH.
    QTEST(picker.text(), "expected");
    QTEST(picker.cursorPosition(), "expectedCursor");
}

void TestPickerTyping::plainEditWithoutAutoCheck()
{
    // Auto check is left at its default here, and the test relies on that being off: the letter
    // stays and Backspace removes a separator like any other character.
    TSolarDatePicker picker;
    QTest::keyClicks(&picker, QStringLiteral("14a"));
    QCOMPARE(picker.text(), QStringLiteral("14a"));
    picker.setText(QStringLiteral("1403/"));
    QTest::keyClick(&picker, Qt::Key_Backspace);
    QCOMPARE(picker.text(), QStringLiteral("1403"));
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here as
// well.
QTEST_MAIN(TestPickerTyping)
#include "tst_PickerTyping.moc"
