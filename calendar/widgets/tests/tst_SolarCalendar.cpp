// The month calendar: filling the grid, clicks, keys, the month chooser, the header and the year box.
#include "calendar/core/SolarCalendarPackage.h"
#include "calendar/widgets/SolarCalendar.h"
#include "calendar/widgets/SolarGrid.h"
#include "calendar/widgets/SolarTopPanel.h"

#include "PickerTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace calendar;

// Each test gets a calendar of its own from init(), drives it through real widget events or its
// setters, and reads the result back from OutDate() and the grid cells. Grid positions are given
// as column, then row, both from 0.
class TestSolarCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void farvardinLayout();
    void monthLength_data();
    void monthLength();
    void greyDaysBefore_data();
    void greyDaysBefore();
    void keys_data();
    void keys();
    void chooserCapsDay_data();
    void chooserCapsDay();
    void neighbourClickMovesMonth_data();
    void neighbourClickMovesMonth();
    void disabledColumn();
    void monthMenu();
    void todayLink();
    void headerSteps();
    void gregorianHeader();
    void yearStepCapsEsfand();
    void yearBox_data();
    void yearBox();
    void yearBoxUpDown();
    void layoutSwitch();
    void dateOperations();

private:
    QPoint find(const QString &number, bool neighbour = false) const;

    PickerTestEnvironment m_env;
    TCustomSolarCalendar *m_cal = nullptr;
};

// Qt Test runs this before every test function and again before every data row, so no row sees the
// date, calendar kind or signals left by another. The messages are cleared first, so that
// cleanup() sees just those of the current run.
void TestSolarCalendar::init()
{
    m_env.Messages.clear();
    m_cal = new TCustomSolarCalendar;
    // The calendar has to be shown because yearBox() checks isVisible(), which is false for a
    // child of a hidden window.
    m_cal->show();
}

void TestSolarCalendar::cleanup()
{
    // Deleting before the check means a message raised during destruction also fails the test. The
    // pointer dangles until the next init() sets it again.
    delete m_cal;
    QVERIFY(m_env.Messages.isEmpty());
}

// Scans row by row and returns the first match as column and row. The flag is needed because a
// number can stand in the grid twice: with 1403/01/01 chosen, 26 is both a grey day in the first
// row and a day of the month itself. If nothing matches, both coordinates are -1, so check x()
// before using the cell.
QPoint TestSolarCalendar::find(const QString &number, bool neighbour) const
{
    for (int r = 0; r < TSolarGrid::RowCount; ++r)
        for (int c = 0; c < TSolarGrid::ColCount; ++c)
            if (m_cal->Grid()->cellText(c, r) == number && m_cal->isNeighbourCell(c, r) == neighbour)
                return {c, r};
    return {-1, -1};
}

void TestSolarCalendar::farvardinLayout()
{
    m_cal->setInDate(QStringLiteral("1403/01/01")); // a Wednesday: column 4 from Saturday
    TSolarGrid *grid = m_cal->Grid();
    QCOMPARE(m_cal->firstCell(), 4);
    // The four grey cells end at 29 because Esfand 1402 has 29 days.
    const QStringList row0 = {"26", "27", "28", "29", "1", "2", "3"};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(grid->cellText(c, 0), row0[c]);
    for (int c = 0; c < 4; ++c)
        QVERIFY(m_cal->isNeighbourCell(c, 0));
    QVERIFY(!m_cal->isNeighbourCell(4, 0));
    QCOMPARE(grid->selectedCol(), 4);
    QCOMPARE(grid->selectedRow(), 0);
    // The solar grid runs right to left: Saturday's column is the rightmost.
    QVERIFY(grid->cellRect(0, 0).left() > grid->cellRect(6, 0).left());
    QCOMPARE(m_cal->MonthName(), QStringLiteral("فروردين ماه"));
    QCOMPARE(m_cal->DayName(), QStringLiteral("چهارشنبه"));
}

void TestSolarCalendar::monthLength_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("lastDay");

    QTest::newRow("Esfand of leap 1403") << "1403/12/10"
                                         << "30";
    QTest::newRow("Esfand of common 1404") << "1404/12/10"
                                           << "29";
    QTest::newRow("Mehr") << "1403/07/10"
                          << "30";
    QTest::newRow("February 2024") << "2024/02/10"
                                   << "29";
}

void TestSolarCalendar::monthLength()
{
    QFETCH(QString, date);
    QFETCH(QString, lastDay);
    // The solar years in the table start with 1, so a leading 2 marks a Gregorian row. The
    // calendar kind is set before the date, which is written in that calendar.
    if (date.startsWith(u'2'))
        m_cal->setDateKind(dkGregorian);
    m_cal->setInDate(date);
    const QPoint last = m_cal->lastCell();
    QCOMPARE(m_cal->Grid()->cellText(last.x(), last.y()), lastDay);
    // The days after the last one start again at 1, in grey.
    const int next = last.x() == 6 ? 0 : last.x() + 1;
    // Column 6 ends a row, so the following day wraps to column 0 of the next one. If the month
    // ends in the very last cell there is no following cell, and the check below is skipped.
    const int nextRow = last.x() == 6 ? last.y() + 1 : last.y();
    if (nextRow < TSolarGrid::RowCount) {
        QCOMPARE(m_cal->Grid()->cellText(next, nextRow), QStringLiteral("1"));
        QVERIFY(m_cal->isNeighbourCell(next, nextRow));
    }
}

void TestSolarCalendar::greyDaysBefore_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("lastGrey");

    QTest::newRow("after leap Esfand 1403") << "1404/01/10"
                                            << "30";
    // 1405 is a common year, so its Esfand ends at 29; in the row above, the leap year 1403 gives
    // 30.
    QTest::newRow("after common Esfand 1405") << "1406/01/10"
                                              << "29";
    QTest::newRow("after Shahrivar") << "1403/07/10"
                                     << "31";
    QTest::newRow("after February 2024") << "2024/03/10"
                                         << "29";
    QTest::newRow("after February 2023") << "2023/03/10"
                                         << "28";
}

// The grey days before the first of the month are the real last days of the previous month.
void TestSolarCalendar::greyDaysBefore()
{
    QFETCH(QString, date);
    QFETCH(QString, lastGrey);
    if (date.startsWith(u'2'))
        m_cal->setDateKind(dkGregorian);
    m_cal->setInDate(date);
    const int first = m_cal->firstCell();
    // A month that starts in column 0 has no grey day in front of it, and first - 1 would point
    // outside the grid. New rows must use months that start later in the week; Farvardin 1404, for
    // example, starts on a Friday, column 6.
    QVERIFY(first > 0);
    QCOMPARE(m_cal->Grid()->cellText(first - 1, 0), lastGrey);
    QVERIFY(m_cal->isNeighbourCell(first - 1, 0));
}

// The date operations work on the chosen day; here the leap day 1403/12/30, a Thursday.
void TestSolarCalendar::dateOperations()
{
    m_cal->setInDate(QStringLiteral("1403/12/30"));
    QCOMPARE(m_cal->ConvertDate(), QStringLiteral("2025/03/20"));
    QCOMPARE(m_cal->ConvertYear(), 2025);
    QCOMPARE(m_cal->ConvertMonth(), 3);
    QCOMPARE(m_cal->GetRawDate(), QStringLiteral("14031230"));
    QCOMPARE(m_cal->GetDateWithDiv(QStringLiteral("-")), QStringLiteral("1403-12-30"));
    // This number is not the grid column: Thursday is 7 here, with no days of the week remaining,
    // while the grid has it in column 5.
    QCOMPARE(m_cal->DayOfWeek(), 7);
    QCOMPARE(m_cal->GetWeekRemainDays(), 0);
    // The leap day closes both the month and the year, so nothing remains of either.
    QCOMPARE(m_cal->GetMonthRemainDay(), 0);
    QCOMPARE(m_cal->GetYearRemainDays(), 0);
    QCOMPARE(m_cal->WeekOfTheYear(), 53);
    // An empty first date stands for the chosen day, so this counts from 1403/12/30 to the day
    // after it.
    QCOMPARE(m_cal->DaysBetween(QString(), QStringLiteral("1404/01/01")), 1);
    QCOMPARE(m_cal->DaysBetween(QStringLiteral("1403/01/01"), QStringLiteral("1403/01/08")), 7);
    QCOMPARE(m_cal->DaysBetween(QString(), QString()), -1);
    // 1404 is a common year, so 1404/12/30 does not exist and the result is -1 as well.
    QCOMPARE(m_cal->DaysBetween(QString(), QStringLiteral("1404/12/30")), -1);
    QCOMPARE(m_cal->DayScript(), QStringLiteral(u"سي"));
    QCOMPARE(m_cal->MonthScript(), QStringLiteral(u"دوازده "));
    // Year 0 stands for the year of the chosen day, here 1403.
    QCOMPARE(m_cal->YearScript(0, fShort), m_cal->YearScript(1403));
    QCOMPARE(m_cal->YMDScript(mtAlphabet, QStringLiteral("/")),
             QStringLiteral(u"سي /اسفند ماه/") + TPublicUtils::ConvertToPersianAlpha(1403));
}

void TestSolarCalendar::keys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    // The key and modifier columns hold plain int, so the Qt enum values are converted here and
    // cast back in keys(). Left means later and Right earlier, because the solar grid runs right
    // to left. Ctrl turns the step into a month and Shift into a year.
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("day later into leap day") << "1403/12/29" << int(Qt::Key_Left) << none << "1403/12/30";
    QTest::newRow("day later over year end") << "1403/12/30" << int(Qt::Key_Left) << none << "1404/01/01";
    QTest::newRow("no leap day in 1404") << "1404/12/29" << int(Qt::Key_Left) << none << "1405/01/01";
    QTest::newRow("day earlier into leap day") << "1404/01/01" << int(Qt::Key_Right) << none << "1403/12/30";
    QTest::newRow("day earlier into common Esfand") << "1405/01/01" << int(Qt::Key_Right) << none << "1404/12/29";
    // Day 25 plus 7 is 32; Esfand 1403 has 30 days, so 2 are left over for Farvardin.
    QTest::newRow("week later over year end") << "1403/12/25" << int(Qt::Key_Down) << none << "1404/01/02";
    // Day 3 less 7 is -4, counted back from the 30 days of Mehr: 26.
    QTest::newRow("week earlier over month") << "1403/08/03" << int(Qt::Key_Up) << none << "1403/07/26";
    QTest::newRow("month later capped") << "1403/11/30" << int(Qt::Key_Left) << ctrl << "1403/12/29";
    QTest::newRow("month earlier over year") << "1403/01/15" << int(Qt::Key_Right) << ctrl << "1402/12/15";
    QTest::newRow("year later") << "1403/05/10" << int(Qt::Key_Left) << shift << "1404/05/10";
    QTest::newRow("year earlier") << "1403/05/10" << int(Qt::Key_Right) << shift << "1402/05/10";
    // Esfand 1404 has no day 30, so the day drops to 29 instead of running over into 1405.
    QTest::newRow("year later from leap day") << "1403/12/30" << int(Qt::Key_Left) << shift << "1404/12/29";
}

void TestSolarCalendar::keys()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    m_cal->setInDate(start);
    // The key goes to the grid, since that is the widget that has to handle it, while the result
    // is read from the calendar.
    QTest::keyClick(m_cal->Grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_cal->OutDate(), expected);
    // The grid follows and selects the new day.
    TSolarGrid *grid = m_cal->Grid();
    // Cells show days without a leading zero, so "01" from the date has to become "1" before
    // comparing.
    QCOMPARE(grid->cellText(grid->selectedCol(), grid->selectedRow()), QString::number(expected.right(2).toInt()));
}

void TestSolarCalendar::chooserCapsDay_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("expected");

    // Mehr has 30 days, so 31 is cut to 30; the last row keeps its 31 because Shahrivar has that
    // many.
    QTest::newRow("31 into Mehr") << "1403/06/31" << 7 << "1403/07/30";
    QTest::newRow("30 into common Esfand") << "1404/11/30" << 12 << "1404/12/29";
    QTest::newRow("30 into leap Esfand") << "1403/11/30" << 12 << "1403/12/30";
    QTest::newRow("31 into Shahrivar") << "1403/01/31" << 6 << "1403/06/31";
}

void TestSolarCalendar::chooserCapsDay()
{
    QFETCH(QString, start);
    QFETCH(int, month);
    QFETCH(QString, expected);
    m_cal->setMonthObject(TMonthObject::moComboBox);
    m_cal->setInDate(start);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand. Indexes start at 0: Mehr, month 7, is index 6.
    m_cal->monthCombo()->setCurrentIndex(month - 1);
    Q_EMIT m_cal->monthCombo()->activated(month - 1);
    QCOMPARE(m_cal->OutDate(), expected);
    TSolarGrid *grid = m_cal->Grid();
    // A selected column below 0 would mean that the capped day was not selected in the new month.
    QVERIFY(grid->selectedCol() >= 0);
    QCOMPARE(grid->cellText(grid->selectedCol(), grid->selectedRow()), expected.right(2));
}

void TestSolarCalendar::neighbourClickMovesMonth_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");

    // Mehr 1403 starts on a Sunday, so a single grey cell precedes it, holding the 31 of
    // Shahrivar.
    QTest::newRow("grey 31 before Mehr") << "1403/07/10"
                                         << "31"
                                         << "1403/06/31";
    // 2 is also a day of Mehr; the search for a grey cell finds the one from Aban.
    QTest::newRow("grey 2 after Mehr") << "1403/07/10"
                                       << "2"
                                       << "1403/08/02";
    QTest::newRow("grey day before Farvardin") << "1403/01/10"
                                               << "29"
                                               << "1402/12/29";
    // 1403 is a leap year, so the grey cell holds 30 and the click has to land on the leap day, a
    // year back from the month shown.
    QTest::newRow("grey leap day before Farvardin") << "1404/01/10"
                                                    << "30"
                                                    << "1403/12/30";
    QTest::newRow("grey day after Esfand") << "1403/12/10"
                                           << "1"
                                           << "1404/01/01";
}

void TestSolarCalendar::neighbourClickMovesMonth()
{
    QFETCH(QString, start);
    QFETCH(QString, number);
    QFETCH(QString, expected);
    m_cal->setInDate(start);
    const QPoint cell = find(number, true);
    QVERIFY(cell.x() >= 0);
    // The click both picks a day and changes the month shown; the count below makes sure this is
    // reported as one click.
    QSignalSpy clicks(m_cal, &TCustomSolarCalendar::OnDayClick);
    QTest::mouseClick(m_cal->Grid(), Qt::LeftButton, {}, m_cal->Grid()->cellRect(cell.x(), cell.y()).center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(m_cal->OutDate(), expected);
    TSolarGrid *grid = m_cal->Grid();
    QCOMPARE(grid->cellText(grid->selectedCol(), grid->selectedRow()), number);
    // The grid has been refilled, so the same number must now sit in a cell of the month itself
    // and no longer in a grey one.
    QVERIFY(!m_cal->isNeighbourCell(grid->selectedCol(), grid->selectedRow()));
}

void TestSolarCalendar::disabledColumn()
{
    // The set starts with all the weekdays and takes Friday out, leaving the other six clickable.
    m_cal->setEnabledDays(AllMonthCaptions & ~TMonthCaptionSet(mcFriday));
    m_cal->setInDate(QStringLiteral("1403/09/05"));
    // 1403/09/02 is a Friday, column 6.
    const QPoint friday = find(QStringLiteral("2"));
    QCOMPARE(friday.x(), 6);
    QTest::mouseClick(m_cal->Grid(), Qt::LeftButton, {}, m_cal->Grid()->cellRect(6, friday.y()).center());
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1403/09/05"));
    // The same kind of click on a day that is still enabled must work; otherwise the refused
    // Friday could just as well be a click that missed the grid.
    const QPoint thursday = find(QStringLiteral("1"));
    QTest::mouseClick(m_cal->Grid(), Qt::LeftButton, {}, m_cal->Grid()->cellRect(thursday.x(), thursday.y()).center());
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1403/09/01"));
}

void TestSolarCalendar::monthMenu()
{
    m_cal->setMonthObject(TMonthObject::moPopupMenu);
    m_cal->setInDate(QStringLiteral("1403/09/05"));
    const QList<QAction *> actions = m_cal->monthMenu()->actions();
    QCOMPARE(actions.size(), 12);
    QCOMPARE(actions.first()->text(), QStringLiteral("فروردين"));
    // Each action carries its month number, counted from 1, as data. Only Azar, month 9, may be
    // ticked.
    for (QAction *a : actions)
        QCOMPARE(a->isChecked(), a->data().toInt() == 9);
    // The caption adds a word to the month name, while the menu entries above show the bare name.
    QCOMPARE(m_cal->monthCaption()->text(), QStringLiteral("آذر ماه"));
    // trigger() acts like a user's choice: the month changes, and the year and day 5 stay.
    actions[0]->trigger();
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1403/01/05"));
    // This reads an action fetched before the change, so the menu has to move its tick between the
    // existing actions and not rebuild them.
    QVERIFY(actions[0]->isChecked());
}

void TestSolarCalendar::todayLink()
{
    m_cal->setInDate(QStringLiteral("1400/02/03"));
    // The expected texts hold a fixed date, so this test and layoutSwitch() pass only while the
    // calendar takes 1403/09/21 as today.
    QCOMPARE(m_cal->toDayLink()->text(), QStringLiteral("امروز : 1403/09/21"));
    QTest::mouseClick(m_cal->toDayLink(), Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1403/09/21"));
    const QPoint today = find(QStringLiteral("21"));
    QVERIFY(m_cal->isTodayCell(today.x(), today.y()));
    m_cal->setShowToDay(false);
    // isHidden() looks at the link's own state, so it does not depend on whether the window is on
    // screen.
    QVERIFY(m_cal->toDayLink()->isHidden());
}

void TestSolarCalendar::headerSteps()
{
    m_cal->setInDate(QStringLiteral("1403/09/05"));
    TSolarTopPanel *panel = m_cal->topPanel();
    // OnNextClick reports a year step, and OnNextMonthClick and OnPrevMonthClick report month
    // steps, so the counts below also show that the kinds are not mixed up.
    QSignalSpy next(m_cal, &TCustomSolarCalendar::OnNextClick);
    QSignalSpy nextMonth(m_cal, &TCustomSolarCalendar::OnNextMonthClick);
    QSignalSpy prevMonth(m_cal, &TCustomSolarCalendar::OnPrevMonthClick);
    QTest::mouseClick(panel->btnNextYear, Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1404/09/05"));
    QCOMPARE(panel->yearCaption()->text(), QStringLiteral("سال 1404"));
    QCOMPARE(next.size(), 1);
    QTest::mouseClick(panel->btnNextMonth, Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1404/10/05"));
    QTest::mouseClick(panel->btnPriorMonth, Qt::LeftButton);
    QTest::mouseClick(panel->btnPriorMonth, Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1404/08/05"));
    QCOMPARE(nextMonth.size(), 1);
    QCOMPARE(prevMonth.size(), 2);

    // With the year buttons switched off, the click must leave the date where the month steps put
    // it.
    m_cal->setEnableYearButtons(false);
    QTest::mouseClick(panel->btnPriorYear, Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1404/08/05"));
}

void TestSolarCalendar::gregorianHeader()
{
    m_cal->setDateKind(dkGregorian);
    m_cal->setInDate(QStringLiteral("2024/05/10"));
    TSolarTopPanel *panel = m_cal->topPanel();
    QSignalSpy nextMonth(m_cal, &TCustomSolarCalendar::OnNextMonthClick);
    // The left year button goes back, the right one forward; the left month button still goes forward.
    QTest::mouseClick(panel->btnNextYear, Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("2023/05/10"));
    // Two clicks are needed to get past the starting year: 2023 to 2024 to 2025.
    QTest::mouseClick(panel->btnPriorYear, Qt::LeftButton);
    QTest::mouseClick(panel->btnPriorYear, Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("2025/05/10"));
    QCOMPARE(panel->yearCaption()->text(), QStringLiteral("Year 2025"));
    QTest::mouseClick(panel->btnNextMonth, Qt::LeftButton);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("2025/06/10"));
    // The date moved a month forward, yet OnNextMonthClick stays silent in the Gregorian calendar,
    // while headerSteps() counts it in the solar one.
    QCOMPARE(nextMonth.size(), 0);
    QCOMPARE(panel->btnNextYear->toolTip(), QStringLiteral("Next Year"));
    // Sunday leads the Gregorian grid from the left.
    QVERIFY(m_cal->Grid()->cellRect(0, 0).left() < m_cal->Grid()->cellRect(6, 0).left());
}

void TestSolarCalendar::yearStepCapsEsfand()
{
    m_cal->setInDate(QStringLiteral("1403/12/30"));
    // This calls the year step directly, without a button or key. The leap day has no match in
    // 1404, so both the date and the selected cell must show 29.
    m_cal->stepYear(1);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1404/12/29"));
    TSolarGrid *grid = m_cal->Grid();
    QCOMPARE(grid->cellText(grid->selectedCol(), grid->selectedRow()), QStringLiteral("29"));
}

void TestSolarCalendar::yearBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("enter a year") << "1390" << int(Qt::Key_Return) << "1390/09/05";
    // Enter takes a typed year only from 1301 on; a refused year leaves the date unchanged. The
    // Down key has a different lower end, see yearBoxUpDown().
    QTest::newRow("1300 refused") << "1300" << int(Qt::Key_Return) << "1403/09/05";
    QTest::newRow("1301 accepted") << "1301" << int(Qt::Key_Return) << "1301/09/05";
    // The letters are dropped while typing and the digits around them join up to 1390.
    QTest::newRow("letters refused") << "13a9b0" << int(Qt::Key_Return) << "1390/09/05";
    QTest::newRow("escape goes back") << "1390" << int(Qt::Key_Escape) << "1403/09/05";
}

void TestSolarCalendar::yearBox()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    m_cal->setInDate(QStringLiteral("1403/09/05"));
    TSolarTopPanel *panel = m_cal->topPanel();
    // A click on the year caption puts the edit box in its place, already filled with the current
    // year.
    QTest::mouseClick(panel->yearCaption(), Qt::LeftButton);
    TYearEdit *box = panel->YearEdit();
    QVERIFY(box->isVisible());
    QCOMPARE(box->yInt(), 1403);
    // Without this the typed digits would be added to the 1403 already in the box.
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key(key));
    QTEST(m_cal->OutDate(), "expected");
    // The box closes and the caption returns in every row, also after Escape and after the refused
    // 1300.
    QVERIFY(box->isHidden());
    QVERIFY(panel->yearCaption()->isVisible());
}

void TestSolarCalendar::yearBoxUpDown()
{
    // The start is one year above the lower end, so the first Down still moves and the second one
    // meets the limit.
    m_cal->setInDate(QStringLiteral("1301/05/05"));
    QSignalSpy prev(m_cal, &TCustomSolarCalendar::OnPrevClick);
    QSignalSpy next(m_cal, &TCustomSolarCalendar::OnNextClick);
    QTest::mouseClick(m_cal->topPanel()->yearCaption(), Qt::LeftButton);
    TYearEdit *box = m_cal->topPanel()->YearEdit();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->yInt(), 1300);
    // The arrow keys change the calendar at once, without Enter.
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1300/05/05"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->yInt(), 1300);
    // The second Down changed nothing, so it must not be reported either: the count stays at 1.
    QCOMPARE(prev.size(), 1);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1301/05/05"));
    QCOMPARE(next.size(), 1);
    box->clear();
    // An empty box still gives a usable year, the fixed 1340, and not 0 or the year shown before.
    QCOMPARE(box->yInt(), 1340);
}

void TestSolarCalendar::layoutSwitch()
{
    m_cal->setInDate(QStringLiteral("1403/01/01"));
    QSignalSpy switched(m_cal, &TCustomSolarCalendar::OnLayoutClick);
    QTest::mouseClick(m_cal->topPanel()->btnLayoutSwitch, Qt::LeftButton);
    QCOMPARE(m_cal->DateKind(), dkGregorian);
    // The switch keeps the chosen day and rewrites it in the other calendar: 1403/01/01 is
    // 2024/03/20. Switching back must return exactly the starting date.
    QCOMPARE(m_cal->OutDate(), QStringLiteral("2024/03/20"));
    QCOMPARE(m_cal->toDayLink()->text(), QStringLiteral("Today : 2024/12/11"));
    // The tooltip names the calendar that the next click leads to, not the one on show.
    QCOMPARE(m_cal->topPanel()->btnLayoutSwitch->toolTip(), QStringLiteral("Persian"));
    QTest::mouseClick(m_cal->topPanel()->btnLayoutSwitch, Qt::LeftButton);
    QCOMPARE(m_cal->DateKind(), dkSolar);
    QCOMPARE(m_cal->OutDate(), QStringLiteral("1403/01/01"));
    QCOMPARE(switched.size(), 2);
}

QTEST_MAIN(TestSolarCalendar)
#include "tst_SolarCalendar.moc"
