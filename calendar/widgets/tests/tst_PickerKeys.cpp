// Arrow-key and Delete editing of a complete date, and the calendar switch with Ctrl+Enter.
#include "calendar/widgets/SolarDatePicker.h"

#include "PickerTestSupport.h"

#include <QTest>

using namespace calendar;

// Each test builds its own picker, which is never shown: the key events are sent to it directly,
// so no active window is needed.
class TestPickerKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mask_data();
    void mask();
    void maskNeedsCompleteText();
    void maskOff();
    void ctrlEnterSwitchesCalendar();
    void ctrlEnterOnInvalidDate();

private:
    // Provides the 1403, 09 and 21 that the rows with a blank part expect. The recorded messages
    // are not emptied between tests, so a test that counts them has to clear them itself.
    PickerTestEnvironment m_env;
};

// In 1403/01/15 the year occupies positions 0 to 3, the month 5 and 6 and the day 8 and 9, so a
// selected part is (0, 4), (5, 2) or (8, 2). A selLength of 0 means a bare cursor at selStart.
void TestPickerKeys::mask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedLength");

    const int up = Qt::Key_Up, down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right, del = Qt::Key_Delete;
    // Year part.
    QTest::newRow("year up") << "1403/01/15" << 2 << 0 << up << "1404/01/15" << 0 << 4;
    // Down stops at 1340, but a year already below that is left alone and not raised to it.
    QTest::newRow("year down") << "1341/01/15" << 0 << 4 << down << "1340/01/15" << 0 << 4;
    QTest::newRow("year floor") << "1340/01/15" << 0 << 4 << down << "1340/01/15" << 0 << 4;
    QTest::newRow("year below floor stays") << "1339/01/15" << 0 << 4 << down << "1339/01/15" << 0 << 4;
    // The blank part becomes today's value itself, with no step added: Up gives 1403, not 1404.
    QTest::newRow("blank year takes today's") << "    /01/15" << 0 << 4 << up << "1403/01/15" << 0 << 4;
    // Month part.
    QTest::newRow("month up") << "1403/05/15" << 5 << 2 << up << "1403/06/15" << 5 << 2;
    // Parts neither wrap nor carry into each other, so month 12 does not become month 1 of the
    // next year.
    QTest::newRow("month 12 stays") << "1403/12/05" << 5 << 2 << up << "1403/12/05" << 5 << 2;
    // Even a key that changes nothing selects the whole part around the cursor, here from position
    // 6 to (5, 2).
    QTest::newRow("month 1 stays") << "1403/01/05" << 6 << 0 << down << "1403/01/05" << 5 << 2;
    QTest::newRow("blank month takes today's") << "1403/  /05" << 5 << 2 << up << "1403/09/05" << 5 << 2;
    // Day part: the common-year month length bounds Up.
    QTest::newRow("day up") << "1403/07/29" << 8 << 2 << up << "1403/07/30" << 8 << 2;
    QTest::newRow("day 30 of Mehr stays") << "1403/07/30" << 8 << 2 << up << "1403/07/30" << 8 << 2;
    QTest::newRow("day 31 of Farvardin stays") << "1403/01/31" << 9 << 0 << up << "1403/01/31" << 8 << 2;
    // The 30th exists in 1403, but Up uses the common-year length of 29 for month 12.
    QTest::newRow("29 Esfand stays in a leap year") << "1403/12/29" << 8 << 2 << up << "1403/12/29" << 8 << 2;
    QTest::newRow("day 1 stays") << "1403/01/01" << 8 << 2 << down << "1403/01/01" << 8 << 2;
    QTest::newRow("blank day takes today's") << "1403/01/  " << 8 << 2 << down << "1403/01/21" << 8 << 2;
    // Moving between parts.
    QTest::newRow("right from year") << "1403/01/15" << 1 << 0 << right << "1403/01/15" << 5 << 2;
    QTest::newRow("right from month") << "1403/01/15" << 5 << 2 << right << "1403/01/15" << 8 << 2;
    // Moving stops at the outer parts: Right stays on the day and Left stays on the year.
    QTest::newRow("right from day") << "1403/01/15" << 8 << 2 << right << "1403/01/15" << 8 << 2;
    QTest::newRow("left from day") << "1403/01/15" << 8 << 2 << left << "1403/01/15" << 5 << 2;
    QTest::newRow("left from month") << "1403/01/15" << 5 << 2 << left << "1403/01/15" << 0 << 4;
    QTest::newRow("left from year") << "1403/01/15" << 0 << 4 << left << "1403/01/15" << 0 << 4;
    // Delete blanks the selected part.
    QTest::newRow("delete all") << "1403/01/15" << 0 << 10 << del << "    /  /  " << 0 << 4;
    // The digits are replaced by as many spaces, so the other parts keep their positions.
    QTest::newRow("delete year") << "1403/01/15" << 0 << 4 << del << "    /01/15" << 0 << 4;
    QTest::newRow("delete month") << "1403/01/15" << 5 << 2 << del << "1403/  /15" << 5 << 2;
    QTest::newRow("delete day") << "1403/01/15" << 8 << 2 << del << "1403/01/  " << 8 << 2;
    // Positions 2 to 4 cover "03/", which is neither one part nor the whole date, so both text and
    // selection stay.
    QTest::newRow("delete other selection") << "1403/01/15" << 2 << 3 << del << "1403/01/15" << 2 << 3;
}

void TestPickerKeys::mask()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, key);
    TSolarDatePicker picker;
    picker.setMaskEnabled(true);
    picker.setText(text);
    // A bare cursor is set separately because the picker has to work out the part from the cursor
    // position.
    if (selLength > 0)
        picker.setSelection(selStart, selLength);
    else
        picker.setCursorPosition(selStart);
    QTest::keyClick(&picker, Qt::Key(key));
    QTEST(picker.text(), "expected");
    // selectionStart() is -1 without a selection, so this also proves that a part is selected
    // after the key.
    QTEST(picker.selectionStart(), "expectedStart");
    // The column is an int, and QTEST needs the same type on both sides.
    QTEST(int(picker.selectedText().size()), "expectedLength");
}

// The part positions are fixed, so 1403/1/5, with only 8 characters, is left as it is.
void TestPickerKeys::maskNeedsCompleteText()
{
    TSolarDatePicker picker;
    picker.setMaskEnabled(true);
    picker.setText(QStringLiteral("1403/1/5"));
    picker.setCursorPosition(0);
    QTest::keyClick(&picker, Qt::Key_Up);
    QCOMPARE(picker.text(), QStringLiteral("1403/1/5"));
    // Ctrl leaves the keys to the edit box.
    picker.setText(QStringLiteral("1403/01/15"));
    picker.setCursorPosition(0);
    QTest::keyClick(&picker, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(picker.text(), QStringLiteral("1403/01/15"));
}

// The mask is off unless it is enabled, so Delete removes just the character after the cursor, as
// in a plain line edit.
void TestPickerKeys::maskOff()
{
    TSolarDatePicker picker;
    picker.setText(QStringLiteral("1403/01/15"));
    picker.setCursorPosition(0);
    QTest::keyClick(&picker, Qt::Key_Up);
    QCOMPARE(picker.text(), QStringLiteral("1403/01/15"));
    QTest::keyClick(&picker, Qt::Key_Delete);
    QCOMPARE(picker.text(), QStringLiteral("403/01/15"));
}

// Both Enter keys convert the text and the kind together, and the round trip must end on the
// starting date: 1403/01/01 is 2024/03/20. With the layout switch hidden the shortcut does
// nothing.
void TestPickerKeys::ctrlEnterSwitchesCalendar()
{
    TSolarDatePicker picker;
    picker.setText(QStringLiteral("1403/01/01"));
    QTest::keyClick(&picker, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(picker.text(), QStringLiteral("2024/03/20"));
    QCOMPARE(picker.DateKind(), dkGregorian);
    QTest::keyClick(&picker, Qt::Key_Enter, Qt::ControlModifier);
    QCOMPARE(picker.text(), QStringLiteral("1403/01/01"));
    QCOMPARE(picker.DateKind(), dkSolar);
    // Nothing empties the list first, so this also requires the tests that ran before to have
    // reported no message.
    QVERIFY(m_env.Messages.isEmpty());

    picker.setVisibleLayoutSwitch(false);
    QTest::keyClick(&picker, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(picker.text(), QStringLiteral("1403/01/01"));
    QCOMPARE(picker.DateKind(), dkSolar);
}

// A date that cannot be converted must leave both text and kind as they were; changing only the
// kind would give the same digits another meaning.
void TestPickerKeys::ctrlEnterOnInvalidDate()
{
    m_env.Messages.clear();
    TSolarDatePicker picker;
    picker.setText(QStringLiteral("1403/13/01"));
    QTest::keyClick(&picker, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(picker.text(), QStringLiteral("1403/13/01"));
    QCOMPARE(picker.DateKind(), dkSolar);
    QCOMPARE(m_env.Messages.size(), 1);
    QCOMPARE(m_env.Messages.first(), picker.InvalidDateMessage());
}

// The widgets need the QApplication that this main creates.
QTEST_MAIN(TestPickerKeys)
#include "tst_PickerKeys.moc"
