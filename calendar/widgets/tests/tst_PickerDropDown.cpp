// The picker with its form: the check on leaving the field, the drop-down and taking a day from it.
#include "calendar/widgets/PopupForm.h"
#include "calendar/widgets/SolarCalendar.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "calendar/widgets/SolarGrid.h"

#include "PickerTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace calendar;

// Each test gets a fresh form from init, holding the picker and a second field to move the focus
// to; cleanup removes it and checks that no popup is left behind.
class TestPickerDropDown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void exitCheck_data();
    void exitCheck();
    void ownInvalidDateMessage();
    void dropOpensOnDate_data();
    void dropOpensOnDate();
    void dropOnInvalidText();
    void dropPlacement_data();
    void dropPlacement();
    void ctrlDownAndButtonOpen();
    void doubleClickChoosesDay();
    void enterTakesSteppedDay();
    void escapeKeepsText();
    void outsideClickCloses();
    void onePopupInTheProgram();
    void defaultDate();
    void partsAndNames();
    void monthRemainDay_data();
    void monthRemainDay();

private:
    QPoint cellCentre(TSolarGrid *grid, const QString &number) const;

    // Shared by all the tests, so init empties the recorded messages to let each test count its
    // own.
    PickerTestEnvironment m_env;
    // Owns the picker and the second field through its layout, so deleting the form deletes them
    // too and the two pointers below are valid only between init and cleanup.
    QWidget *m_form = nullptr;
    TSolarDatePicker *m_picker = nullptr;
    QLineEdit *m_next = nullptr;
};

// The exit check and the return of focus can only be observed in an active window, so the test
// starts only once the window is active and the picker really has the focus.
void TestPickerDropDown::init()
{
    m_env.Messages.clear();
    m_form = new QWidget;
    auto *layout = new QVBoxLayout(m_form);
    m_picker = new TSolarDatePicker;
    m_next = new QLineEdit;
    layout->addWidget(m_picker);
    layout->addWidget(m_next);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_picker->setFocus();
    QTRY_VERIFY(m_picker->hasFocus());
}

void TestPickerDropDown::cleanup()
{
    delete m_form;
    m_form = nullptr;
    // Popups may be waiting for a deferred delete; running those deletes now keeps one test's
    // popup from reaching the next and makes the check below meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!TPopupForm::Current());
}

// Finds the cell of the shown month that carries the number, skipping neighbour days because the
// same number can appear twice. The point is in grid coordinates, ready for a mouse event sent to
// the grid. The grid's parent must be a TCustomSolarCalendar, and a number that is not found gives
// (0, 0).
QPoint TestPickerDropDown::cellCentre(TSolarGrid *grid, const QString &number) const
{
    for (int r = 0; r < TSolarGrid::RowCount; ++r)
        for (int c = 0; c < TSolarGrid::ColCount; ++c)
            if (grid->cellText(c, r) == number &&
                !qobject_cast<TCustomSolarCalendar *>(grid->parentWidget())->isNeighbourCell(c, r))
                return grid->cellRect(c, r).center();
    return {};
}

// Empty text counts as "no date" and may be left; anything else must be a complete, existing date.
// Esfand has 30 days only in leap years, so the same day passes in 1403 and fails in 1404.
void TestPickerDropDown::exitCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("valid") << "1403/12/30" << true; // 1403 is a leap year
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanked parts") << "    /  /  " << false; // not "no date": the separators remain
    QTest::newRow("30 Esfand of a common year") << "1404/12/30" << false;
    QTest::newRow("month 13") << "1403/13/01" << false;
    QTest::newRow("half typed") << "1403/01/" << false;
}

// Leaving with an accepted text emits OnExit once and lets the focus go. A rejected text gives one
// message, brings the focus back, emits no OnExit and stays as typed so that the user can correct
// it.
void TestPickerDropDown::exitCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    m_picker->setCheckInputOnExit(true);
    m_picker->setText(text);
    QSignalSpy exits(m_picker, &TSolarDatePicker::OnExit);
    m_next->setFocus(Qt::TabFocusReason);
    // Gives queued work time to run; without it the accepted rows could pass before a late message
    // or a late return of focus shows up.
    QTest::qWait(20);
    if (accepted) {
        QCOMPARE(exits.size(), 1);
        QVERIFY(m_env.Messages.isEmpty());
        QVERIFY(m_next->hasFocus());
    } else {
        // The message and the return of focus may arrive through the event loop, so both are
        // polled for rather than checked once.
        QTRY_COMPARE(m_env.Messages.size(), 1);
        QCOMPARE(m_env.Messages.first(),
                 QStringLiteral(".تاريخ وارد شده معتبر نميباشد، لطفاً تاريخ صحيح را وارد نمائيد"));
        QTRY_VERIFY(m_picker->hasFocus());
        QCOMPARE(exits.size(), 0);
        QCOMPARE(m_picker->text(), text);
    }
}

// The own Persian text is reported without its surrounding spaces, and it applies to the solar
// calendar only: after the switch to Gregorian the English message is returned.
void TestPickerDropDown::ownInvalidDateMessage()
{
    m_picker->setCheckInputOnExit(true);
    m_picker->setPersianInvalidDateMessage(QStringLiteral("  تاریخ وارد شده صحیح نمی باشد "));
    // Month 00 makes the date invalid although the text has its full length.
    m_picker->setText(QStringLiteral("1403/00/10"));
    m_next->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(m_env.Messages, QStringList{QStringLiteral("تاریخ وارد شده صحیح نمی باشد")});
    m_picker->setDateKind(dkGregorian);
    QCOMPARE(m_picker->InvalidDateMessage(), QStringLiteral("Invalid date, Enter correct date please."));
}

// The selected column holds the grid's text, which has no leading zero: 1403/1/5 opens as
// 1403/01/05 with cell 5 selected. Empty text opens on the fixed today.
void TestPickerDropDown::dropOpensOnDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outDate");
    QTest::addColumn<QString>("selected");

    QTest::newRow("empty shows today") << ""
                                       << "1403/09/21"
                                       << "21";
    QTest::newRow("given date") << "1403/12/30"
                                << "1403/12/30"
                                << "30";
    QTest::newRow("one-digit parts") << "1403/1/5"
                                     << "1403/01/05"
                                     << "5";
}

void TestPickerDropDown::dropOpensOnDate()
{
    QFETCH(QString, text);
    QFETCH(QString, outDate);
    QFETCH(QString, selected);
    m_picker->setText(text);
    m_picker->Drop();
    TCustomSolarCalendar *cal = m_picker->SolarCalendar();
    QVERIFY(cal);
    QVERIFY(TPopupForm::Current()->isVisible());
    QCOMPARE(cal->OutDate(), outDate);
    TSolarGrid *grid = cal->Grid();
    QCOMPARE(grid->cellText(grid->selectedCol(), grid->selectedRow()), selected);
    // Neither empty text nor one-digit parts may be reported as invalid when dropping down.
    QVERIFY(m_env.Messages.isEmpty());
    // The drop-down opens under the field, lined up with its right edge.
    const QRect field(m_picker->mapToGlobal(QPoint(0, 0)), m_picker->size());
    // QRect::bottom() is the last row inside the field, so one more is the first row below it.
    // Only the vertical position is compared here; dropPlacement checks the horizontal one.
    QCOMPARE(TPopupForm::Current()->y(), field.bottom() + 1);
}

// Where the drop-down opens: under the field lined up with its right edge, kept on the screen.
void TestPickerDropDown::dropPlacement_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("where");
    // Holds a label, not a number, because the screen and field positions are known only at run
    // time; dropPlacement turns it into a coordinate, and a label it does not know counts as
    // "right - 215".
    QTest::addColumn<QString>("expectedLeft");
    QTest::addColumn<bool>("above");

    QTest::newRow("middle") << true << "middle"
                            << "right - 215" << false;
    QTest::newRow("middle left to right") << false << "middle"
                                          << "right - 215" << false;
    QTest::newRow("screen's right edge") << true << "right"
                                         << "right - 217" << false;
    QTest::newRow("screen's left edge") << true << "left"
                                        << "field left + 5" << false;
    QTest::newRow("screen's left edge left to right") << false << "left"
                                                      << "screen left" << false;
    QTest::newRow("screen's bottom") << true << "bottom"
                                     << "right - 215" << true;
}

// Moves a narrow form to the middle or an edge of the screen, opens the drop-down and compares its
// corner with one worked out from the field's real position.
void TestPickerDropDown::dropPlacement()
{
    QFETCH(bool, rightToLeft);
    QFETCH(QString, where);
    QFETCH(QString, expectedLeft);
    QFETCH(bool, above);
    m_form->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A fixed width makes the edge positions computable. It is also less than 215, so at the left
    // screen edge "right - 215" falls off the screen: with the screen starting at 0, a field
    // ending at 140 would give -75.
    m_form->setFixedWidth(150);
    const QRect screen = m_picker->screen()->availableGeometry();
    // Half of the form's width of 150 is taken off to centre it.
    QPoint at(screen.center().x() - 75, screen.top() + 100);
    // QRect::right() is the last pixel inside, hence the + 1: on a screen covering 0 to 799 the
    // form starts at 650 and ends at 799. The bottom case works the same way with the height.
    if (where == QLatin1String("right"))
        at.setX(screen.right() + 1 - 150);
    else if (where == QLatin1String("left"))
        at.setX(screen.left());
    else if (where == QLatin1String("bottom"))
        at.setY(screen.bottom() + 1 - m_form->height());
    m_form->move(at);
    // A window system may carry out a move later, so the position is polled before anything is
    // measured from it.
    QTRY_COMPARE(m_form->pos(), at);
    // The layout's margin keeps the field short of the form's edge, so the form is pushed further
    // by that gap: a field ending at 788 on a screen ending at 799 moves it by 11.
    if (where == QLatin1String("right")) {
        // The field itself ends at the screen's right edge.
        at.rx() += screen.right() - m_picker->mapToGlobal(QPoint(m_picker->width() - 1, 0)).x();
        m_form->move(at);
        QTRY_COMPARE(m_form->pos(), at);
    }

    m_picker->Drop();
    TPopupForm *popup = TPopupForm::Current();
    QVERIFY(popup);
    const QRect field(m_picker->mapToGlobal(QPoint(0, 0)), m_picker->size());
    // One past the field's last pixel, unlike QRect::right(). A field at 300 with width 128 gives
    // 428, and the usual popup position is then 213.
    const int right = field.left() + field.width();
    int left = right - 215;
    if (expectedLeft == QLatin1String("right - 217"))
        left = right - 217;
    else if (expectedLeft == QLatin1String("field left + 5"))
        left = field.left() + 5;
    else if (expectedLeft == QLatin1String("screen left"))
        left = screen.left();
    QCOMPARE(popup->x(), left);
    // When there is no room below, the popup's top lies one calendar height above the field, so
    // that it ends just where the field begins.
    QCOMPARE(popup->y(), above ? field.top() - TCustomSolarCalendar::CalendarHeight : field.bottom() + 1);
    QVERIFY(screen.contains(popup->geometry()));
}

// Text that is no date is reported once and nothing opens, unlike empty text, which opens on
// today.
void TestPickerDropDown::dropOnInvalidText()
{
    m_picker->setText(QStringLiteral("1404/12/30"));
    m_picker->Drop();
    QVERIFY(!TPopupForm::Current());
    QCOMPARE(m_env.Messages.size(), 1);
}

// The key and the button go through the same signal, so one spy counts both: 1 after Ctrl+Down, 2
// after the button click.
void TestPickerDropDown::ctrlDownAndButtonOpen()
{
    QSignalSpy clicks(m_picker, &TSolarDatePicker::OnButtonClick);
    QTest::keyClick(m_picker, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(m_picker->SolarCalendar());
    QCOMPARE(clicks.size(), 1);
    m_picker->Close();
    // The calendar goes away with a deferred delete, so SolarCalendar() is expected to be null
    // only after that has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_picker->SolarCalendar());

    // A read-only field fires the event but opens nothing.
    m_picker->setReadOnly(true);
    m_picker->Button()->click();
    QCOMPARE(clicks.size(), 2);
    QVERIFY(!m_picker->SolarCalendar());
}

// A single click only selects the day in the calendar; the double click writes it to the field,
// closes the popup and returns the focus with the whole text selected.
void TestPickerDropDown::doubleClickChoosesDay()
{
    m_picker->setText(QStringLiteral("1403/09/05"));
    m_picker->Drop();
    TCustomSolarCalendar *cal = m_picker->SolarCalendar();
    QVERIFY(cal);
    const QPoint at = cellCentre(cal->Grid(), QStringLiteral("10"));
    QTest::mouseClick(cal->Grid(), Qt::LeftButton, {}, at);
    QCOMPARE(cal->OutDate(), QStringLiteral("1403/09/10"));
    QTest::mouseDClick(cal->Grid(), Qt::LeftButton, {}, at);
    QCOMPARE(m_picker->text(), QStringLiteral("1403/09/10"));
    // The popup may be hidden but not yet deleted at this point, so either state counts as closed.
    QVERIFY(!TPopupForm::Current() || !TPopupForm::Current()->isVisible());
    QTRY_VERIFY(m_picker->hasFocus());
    QCOMPARE(m_picker->selectedText(), QStringLiteral("1403/09/10"));
    QCOMPARE(m_picker->Day(), 10);
}

// The two steps cross a month and a year end: 1403 is a leap year, so 1403/12/29 goes to
// 1403/12/30 and then to 1404/01/01, and Enter writes that date to the field.
void TestPickerDropDown::enterTakesSteppedDay()
{
    m_picker->setText(QStringLiteral("1403/12/29"));
    m_picker->Drop();
    TSolarGrid *grid = m_picker->SolarCalendar()->Grid();
    QTest::keyClick(grid, Qt::Key_Left); // one day later
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(m_picker->text(), QStringLiteral("1404/01/01"));
    QVERIFY(m_env.Messages.isEmpty());
}

// The step moves the calendar's day away from the 5th, so the unchanged text shows that Escape
// drops the choice and does not merely find nothing to take.
void TestPickerDropDown::escapeKeepsText()
{
    m_picker->setText(QStringLiteral("1403/09/05"));
    m_picker->Drop();
    // A QPointer turns null when the popup is deleted, so the check after Escape works whether the
    // popup was hidden or destroyed.
    QPointer<TPopupForm> popup = TPopupForm::Current();
    QTest::keyClick(m_picker->SolarCalendar()->Grid(), Qt::Key_Left);
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup || !popup->isVisible());
    QCOMPARE(m_picker->text(), QStringLiteral("1403/09/05"));
}

void TestPickerDropDown::outsideClickCloses()
{
    m_picker->setText(QStringLiteral("1403/09/05"));
    m_picker->Drop();
    QPointer<TPopupForm> popup = TPopupForm::Current();
    QVERIFY(popup && popup->isVisible());
    // Qt hands a click outside to the active popup, so the popup must be registered as such for
    // the click below to close it.
    QCOMPARE(QApplication::activePopupWidget(), popup);
    // Through the window, as a real click arrives, so the popup sees it first.
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, m_next->mapTo(m_form, m_next->rect().center()));
    QTRY_VERIFY(!popup || !popup->isVisible());
    QCOMPARE(m_picker->text(), QStringLiteral("1403/09/05"));
    // The offscreen platform does not give the form its activation back, so ask the form.
    QTRY_COMPARE(m_form->focusWidget(), m_picker);
    QCOMPARE(m_picker->selectedText(), QStringLiteral("1403/09/05"));
}

// Opening a second picker's drop-down must destroy the first one's, not just hide it, and the
// first picker must forget its calendar.
void TestPickerDropDown::onePopupInTheProgram()
{
    // Parented to the form, so cleanup deletes it as well; it is not in the layout.
    auto *second = new TSolarDatePicker(m_form);
    second->setText(QStringLiteral("1400/01/01"));
    m_picker->Drop();
    QPointer<TPopupForm> first = TPopupForm::Current();
    second->Drop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!m_picker->SolarCalendar());
    QCOMPARE(second->SolarCalendar()->OutDate(), QStringLiteral("1400/01/01"));
}

// Switching the default date on writes today in the current calendar kind, and switching it off
// empties the field. Turning on AutoCheck also empties a field that shows the default date.
void TestPickerDropDown::defaultDate()
{
    m_picker->setShowDefaultDate(true);
    QCOMPARE(m_picker->text(), QStringLiteral("1403/09/21"));
    m_picker->setShowDefaultDate(false);
    QCOMPARE(m_picker->text(), QString());
    m_picker->setDateKind(dkGregorian);
    m_picker->setShowDefaultDate(true);
    QCOMPARE(m_picker->text(), QStringLiteral("2024/12/11"));
    m_picker->setAutoCheck(true);
    QCOMPARE(m_picker->text(), QString());
}

void TestPickerDropDown::partsAndNames()
{
    m_picker->setText(QStringLiteral("1403/01/01"));
    QCOMPARE(m_picker->Year(), 1403);
    QCOMPARE(m_picker->Month(), 1);
    QCOMPARE(m_picker->Day(), 1);
    QCOMPARE(m_picker->MonthName(), QStringLiteral("فروردين ماه"));
    QCOMPARE(m_picker->DayName(), QStringLiteral("چهارشنبه")); // a Wednesday
    // Setting one part rewrites the text and keeps the others. Day 31 is possible afterwards
    // because the first six solar months have 31 days.
    m_picker->setMonth(2);
    QCOMPARE(m_picker->text(), QStringLiteral("1403/02/01"));
    m_picker->setDay(31);
    QCOMPARE(m_picker->text(), QStringLiteral("1403/02/31"));
    QCOMPARE(m_picker->DayName(), QStringLiteral("دوشنبه"));

    // Without a date the numbers read 0 and the names and the stepped date are empty strings.
    m_picker->clear();
    QCOMPARE(m_picker->Year(), 0);
    QCOMPARE(m_picker->MonthName(), QString());
    QCOMPARE(m_picker->DayName(), QString());
    QCOMPARE(m_picker->IncDay(3), QString());

    m_picker->setDateKind(dkGregorian);
    m_picker->setText(QStringLiteral("2024/03/22"));
    QCOMPARE(m_picker->MonthName(), QStringLiteral("March"));
    // Gregorian day names are abbreviated while month names are written in full.
    QCOMPARE(m_picker->DayName(), QStringLiteral("Fri"));
}

// The result is the month's length less the day, so 1 Farvardin gives 31 - 1 = 30 and the last day
// gives 0. Empty text gives -1, which keeps "no date" apart from "last day".
void TestPickerDropDown::monthRemainDay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("remain");

    QTest::newRow("30 Esfand of a leap year") << "1403/12/30" << 0;
    QTest::newRow("29 Esfand of a leap year") << "1403/12/29" << 1;
    QTest::newRow("29 Esfand of a common year") << "1404/12/29" << 0;
    QTest::newRow("1 Farvardin") << "1403/01/01" << 30;
    QTest::newRow("empty") << "" << -1;
}

void TestPickerDropDown::monthRemainDay()
{
    QFETCH(QString, text);
    m_picker->setText(text);
    QTEST(m_picker->GetMonthRemainDay(), "remain");
}

// Supplies main with a QApplication, which focus, popups and widgets depend on.
QTEST_MAIN(TestPickerDropDown)
#include "tst_PickerDropDown.moc"
