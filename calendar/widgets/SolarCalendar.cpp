/*
 * Shows one month of a solar or Gregorian calendar and keeps the chosen date in step with the day
 * grid, the captions, the month chooser and the today link. m_OutDate holds that date as text and
 * m_CurrYear, m_CurrMonth and m_CurrDay hold it as numbers, both read in the kind given by
 * m_DateKind. Code that moves to another month or year changes these first and then calls
 * fillGrid, which rebuilds cells and selection from the numbers. Layout is the larger refresh for
 * a new kind or month chooser and runs fillGrid as well. m_InDate stays blank until a date is set
 * or picked.
 */
#include "calendar/widgets/SolarCalendar.h"

#include "calendar/core/SolarCalendarPackage.h"
#include "calendar/widgets/CalendarNames.h"
#include "calendar/widgets/CalendarToday.h"
#include "calendar/widgets/InvalidDateMessage.h"
#include "calendar/widgets/SolarGrid.h"
#include "calendar/widgets/SolarTopPanel.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace calendar {

namespace {

// Lefts of the weekday captions, from the solar Saturday column (0) to the Friday column (6).
constexpr int CaptionLefts[7] = {188, 160, 135, 100, 67, 40, 2};

// Changes the WindowText role alone on a copy of the widget's palette, so its other colours stay
// as they are.
void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

} // namespace

TCustomSolarCalendar::TCustomSolarCalendar(QWidget *parent)
    : QWidget(parent), m_TopPanel(nullptr), m_Grid(nullptr), m_Menu(new QMenu(this)), m_MonthCombo(new QComboBox(this)),
      m_Month(new QLabel(this)), m_ToDay(new QLabel(this))
{
    // A widget that is not yet visible gets its resize event when it is shown, so resizeEvent does
    // not run here while m_TopPanel is still null.
    setFixedSize(CalendarWidth, CalendarHeight);
    setLayoutDirection(Qt::LeftToRight); // parts are placed by hand for each calendar kind
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    CalendarLook::colorsOfStyle(m_ColorStyle, m_Colors);

    m_TopPanel = new TSolarTopPanel(this);
    m_Grid = new TSolarGrid(this);
    for (auto &caption : m_DayCaptions) {
        caption = new QLabel(this);
        setTextColor(caption, QColor(0, 128, 0));
    }
    m_ToDay->setCursor(Qt::PointingHandCursor);
    QFont linkFont = m_ToDay->font();
    linkFont.setUnderline(true);
    m_ToDay->setFont(linkFont);
    setTextColor(m_ToDay, QColor(0, 0, 128));
    // QLabel has no clicked signal, so hover and click on the link are caught in eventFilter.
    m_ToDay->installEventFilter(this);
    setTextColor(m_Month, QColor(0, 0, 128));
    m_MonthCombo->setMaxVisibleItems(12);
    m_MonthCombo->setEditable(false);
    m_MonthCombo->hide();
    // activated fires for a choice by the user and not for setCurrentIndex, so fillGrid can set
    // the index without coming back here. Combo indexes start at 0 and months at 1.
    connect(m_MonthCombo, &QComboBox::activated, this, [this](int index) { chooseMonth(index + 1); });

    // Today's date until InDate says otherwise.
    m_Miladi = CalendarToday::todayText(dkGregorian);
    // m_InDate is left blank on purpose here: setDateKind takes a blank InDate to mean that the
    // shown date is just the default of today.
    m_Solar = CalendarToday::todayText(dkSolar);
    m_OutDate = m_Solar;
    readParts(m_Solar);
    Layout();
    updateYearCaption(false);
}

// ---------------------------------------------------------------- options

void TCustomSolarCalendar::setDateKind(TDateKind kind)
{
    if (kind == m_DateKind)
        return;
    m_DateKind = kind;
    // With no date given yet, today is written again in the new kind. The kind has to be set
    // before readParts, which splits the text by m_DateKind.
    if (m_InDate.isEmpty()) {
        m_OutDate = CalendarToday::todayText(kind);
        readParts(m_OutDate);
    }
    Layout();
    updateYearCaption(false);
}

void TCustomSolarCalendar::setShowToDay(bool value)
{
    m_ShowToDay = value;
    updateToDay();
}

void TCustomSolarCalendar::setMonthObject(TMonthObject value)
{
    m_MonthObject = value;
    // The whole layout is redone because the choice also decides whether fillGrid writes the
    // neighbouring months' days.
    Layout();
}

void TCustomSolarCalendar::setVisibleLayoutSwitch(bool value)
{
    m_VisibleLayoutSwitch = value;
    m_TopPanel->btnLayoutSwitch->setVisible(value);
}

void TCustomSolarCalendar::setEnableYearButtons(bool value)
{
    m_EnabledYearButton = value;
    m_TopPanel->SetYearButton(value);
}

void TCustomSolarCalendar::setEnableYearMonth(bool value)
{
    m_EnabledMonthButton = value;
    m_TopPanel->SetMonthButton(value);
}

void TCustomSolarCalendar::setColors(const TCalendarColors &colors)
{
    m_Colors = colors;
    // Own colours turn the style into csCustom, so a caller that wants to keep a named style has
    // to call setColorStyle after this.
    m_ColorStyle = TColorStyle::csCustom;
    applyVacationColour();
    update();
}

void TCustomSolarCalendar::setColorStyle(TColorStyle style)
{
    m_ColorStyle = style;
    CalendarLook::colorsOfStyle(style, m_Colors);
    // The year caption turns nearly white for csWhiteBlack and black for the other styles.
    setTextColor(m_TopPanel->yearCaption(),
                 style == TColorStyle::csWhiteBlack ? QColor(240, 255, 255) : QColor(Qt::black));
    applyVacationColour();
    update();
}

void TCustomSolarCalendar::setButtonStyle(TButtonStyle style)
{
    m_ButtonStyle = style;
    update();
}

void TCustomSolarCalendar::applyVacationColour()
{
    // Caption 0 stands at the left edge in both kinds: Friday in the solar calendar, Sunday in the
    // Gregorian one.
    setTextColor(m_DayCaptions[0], m_Colors.ColorVacationDay);
}

// ---------------------------------------------------------------- layout

void TCustomSolarCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_TopPanel->Panel_Set_Object_Mode();
}

void TCustomSolarCalendar::Layout()
{
    // The order matters: rebuildChooser makes the menu actions and combo entries first, then
    // fillGrid marks the current month among them.
    m_PrevMenuItem = m_CurrMonth;
    m_TopPanel->Panel_Set_Object_Mode();
    m_Grid->setGeometry(0, 50, CalendarWidth, 96);
    m_Grid->placeCells();
    placeCaptions();
    rebuildChooser();
    fillGrid();
    m_TopPanel->SetHint();
}

void TCustomSolarCalendar::placeCaptions()
{
    const bool solar = m_DateKind == dkSolar;
    // m_DayCaptions[i] stands at CaptionLefts[6 - i]: index 0 is the caption at left 2.
    for (int i = 0; i < 7; ++i) {
        // The place depends on i alone, while the caption text depends on the kind. For i = 0 the
        // left is 2 and the column is 6 (Friday) for solar but 0 (Sunday) for Gregorian; for i = 6
        // the left is 188 and the column is 0 or 6, Saturday both times.
        const int solarColumn = 6 - i;
        const int column = solar ? solarColumn : i;
        QLabel *caption = m_DayCaptions[i];
        caption->setText(CalendarNames::columnCaption(m_DateKind, column));
        caption->adjustSize();
        caption->move(CaptionLefts[solarColumn], 30);
        setTextColor(caption, QColor(0, 128, 0));
    }
    // Has to follow the loop, which has just painted all seven captions green.
    applyVacationColour();
    updateToDay();
}

void TCustomSolarCalendar::updateToDay()
{
    // Today is read anew on each call, so a calendar still open after midnight catches up at its
    // next layout.
    m_Miladi = CalendarToday::todayText(dkGregorian);
    m_Solar = CalendarToday::todayText(dkSolar);
    m_ToDay->setText(CalendarNames::toDayText(m_DateKind, m_DateKind == dkSolar ? m_Solar : m_Miladi));
    m_ToDay->setLayoutDirection(m_DateKind == dkSolar ? Qt::RightToLeft : Qt::LeftToRight);
    m_ToDay->adjustSize();
    // The link goes to the side opposite the month caption. Its width is needed for the Gregorian
    // case, so adjustSize comes first: a link 100 wide lands at 217 - 100 - 2 = 115.
    const int left = m_DateKind == dkSolar ? 5 : width() - m_ToDay->width() - 2;
    m_ToDay->move(left, 150);
    m_ToDay->setVisible(m_ShowToDay);
}

void TCustomSolarCalendar::rebuildChooser()
{
    const bool solar = m_DateKind == dkSolar;
    // Clearing the menu deletes the actions it owns and their connections with them. chooseMonth
    // refreshes through fillGrid and not Layout, so an action is not deleted while its own
    // triggered signal is running.
    m_Menu->clear();
    m_MonthCombo->clear();
    m_MonthCombo->setVisible(m_MonthObject == TMonthObject::moComboBox);
    m_Month->setVisible(m_MonthObject == TMonthObject::moPopupMenu);
    // Without a chooser both lists stay empty and both widgets are hidden; fillGrid copes with the
    // empty lists.
    if (m_MonthObject == TMonthObject::moNone)
        return;
    // An action group is exclusive by default, so checking one month unchecks the one before.
    auto *group = new QActionGroup(m_Menu);
    for (int m = 1; m <= 12; ++m) {
        const QString name = CalendarNames::monthShortName(m_DateKind, m);
        QAction *action = m_Menu->addAction(name);
        action->setCheckable(true);
        // fillGrid compares this number with m_CurrMonth to set the check mark.
        action->setData(m);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, m] { chooseMonth(m); });
        m_MonthCombo->addItem(name);
    }
    m_Menu->setLayoutDirection(solar ? Qt::RightToLeft : Qt::LeftToRight);
    m_MonthCombo->setLayoutDirection(solar ? Qt::RightToLeft : Qt::LeftToRight);
    m_MonthCombo->setGeometry(solar ? 135 : 2, 147, 80, 21);
}

// ---------------------------------------------------------------- the grid

void TCustomSolarCalendar::fillGrid()
{
    m_Grid->clearCells();
    m_Grid->clearSelection();
    // These values mean that no month is shown. If the check below fails, the cells stay blank and
    // isNeighbourCell answers false for every cell.
    m_FirstCell = -1;
    m_LastCell = QPoint(-1, -1);
    if (!TPublicUtils::IsDateValid(m_DateKind, m_CurrYear, m_CurrMonth, 1)) {
        return;
    }
    const QString first = TPublicUtils::ConcatenateDate(m_CurrYear, m_CurrMonth, 1, m_DateKind);
    const int weekday = TPublicUtils::IntDayOfWeek(first, m_DateKind);
    // Solar weekdays run Friday 1 .. Thursday 7 and the solar grid starts at Saturday;
    // Gregorian weekdays run Sunday 1 .. Saturday 7 and the grid starts at Sunday.
    const int startCol = m_DateKind == dkSolar ? (weekday + 5) % 7 : weekday - 1;
    const int length = TPublicUtils::DaysOfMonth(m_DateKind, m_CurrYear, m_CurrMonth);
    m_FirstCell = startCol;
    int col = startCol, row = 0;
    for (int day = 1; day <= length && row < TSolarGrid::RowCount; ++day) {
        m_Grid->setCellText(col, row, QString::number(day));
        if (day == m_CurrDay)
            m_Grid->selectCell(col, row);
        m_LastCell = QPoint(col, row);
        // After the loop, col and row point at the cell behind the last day; the filling of the
        // next month's days goes on from there.
        if (++col == TSolarGrid::ColCount) {
            col = 0;
            ++row;
        }
    }
    if (m_MonthObject != TMonthObject::moNone) {
        // The grey days before the first count back from the previous month's real length,
        // so 30 Esfand of a leap year stands before 1 Farvardin.
        const Word prevMonth = m_CurrMonth == 1 ? 12 : m_CurrMonth - 1;
        const Word prevYear = m_CurrMonth == 1 ? m_CurrYear - 1 : m_CurrYear;
        int prevDay = TPublicUtils::DaysOfMonth(m_DateKind, prevYear, prevMonth);
        // A length of 0 would make the countdown run into negative numbers, so the month's entry
        // in the fixed table is used instead.
        if (prevDay == 0)
            prevDay = CalendarTables::MonthDays[m_DateKind][prevMonth - 1];
        // Runs from right to left in column numbers: with startCol 3 and a previous month of 30
        // days, columns 2, 1 and 0 get 30, 29 and 28.
        for (int c = startCol - 1; c >= 0; --c)
            m_Grid->setCellText(c, 0, QString::number(prevDay--));
        int next = 1;
        // The column is reset in the outer step and not at the start, so the first row continues
        // at col and the later rows begin at 0.
        for (; row < TSolarGrid::RowCount; ++row, col = 0)
            for (; col < TSolarGrid::ColCount; ++col)
                m_Grid->setCellText(col, row, QString::number(next++));
    }
    m_Month->setText(CalendarNames::monthLongName(m_DateKind, m_CurrMonth));
    m_Month->adjustSize();
    m_Month->move(m_DateKind == dkSolar ? width() - m_Month->width() - 5 : 4, 150);
    // The count is 12 when rebuildChooser has filled the list and 0 when there is no chooser.
    if (m_MonthCombo->count() == 12)
        m_MonthCombo->setCurrentIndex(m_CurrMonth - 1);
    for (QAction *action : m_Menu->actions())
        action->setChecked(action->data().toInt() == m_CurrMonth);
    m_Grid->update();
}

// Decides by position alone, so blank cells outside the month count too. With the first day in
// column 3 and the last day at column 1 of row 4, the cells (2, 0), (2, 4) and all of row 5 are
// neighbours.
bool TCustomSolarCalendar::isNeighbourCell(int col, int row) const
{
    if (m_FirstCell < 0)
        return false;
    if (row == 0 && col < m_FirstCell)
        return true;
    return row > m_LastCell.y() || (row == m_LastCell.y() && col > m_LastCell.x());
}

bool TCustomSolarCalendar::isTodayCell(int col, int row) const
{
    // The check below compares day numbers as text, and the same number can stand in the grid
    // twice, such as a 30 of the previous month and a 30 of this one. Neighbours have to be ruled
    // out first.
    if (isNeighbourCell(col, row))
        return false;
    Word y = 0, m = 0, d = 0;
    TPublicUtils::SeparateYMD(CalendarToday::todayText(m_DateKind), y, m, d, m_DateKind);
    return y == m_CurrYear && m == m_CurrMonth && m_Grid->cellText(col, row) == QString::number(d);
}

// ---------------------------------------------------------------- the date

void TCustomSolarCalendar::readParts(const QString &date)
{
    TPublicUtils::SeparateYMD(date, m_CurrYear, m_CurrMonth, m_CurrDay, m_DateKind);
}

// numberFirst affects the solar text alone and puts the year before the word. setInDate asks for
// it; the other callers here do not.
void TCustomSolarCalendar::updateYearCaption(bool numberFirst)
{
    const QString year = QString::number(m_CurrYear);
    QString text;
    if (m_DateKind == dkGregorian)
        text = QStringLiteral("Year %1").arg(year);
    else
        text = numberFirst ? year + QStringLiteral(" سال") : QStringLiteral("سال ") + year;
    m_TopPanel->yearCaption()->setLayoutDirection(m_DateKind == dkSolar ? Qt::RightToLeft : Qt::LeftToRight);
    m_TopPanel->setYearCaption(text);
}

void TCustomSolarCalendar::setInDate(const QString &date)
{
    const QString text = date.trimmed();
    if (text.isEmpty())
        return;
    // The parts go into locals first, so a refused text does not touch the shown date.
    Word y = 0, m = 0, d = 0;
    TPublicUtils::SeparateYMD(text, y, m, d, m_DateKind);
    // A date that does not exist (1404/12/30) is refused like a zero part: the grid
    // could not select it.
    if (TPublicUtils::IsDateValid(m_DateKind, y, m, d)) {
        m_CurrYear = y;
        m_CurrMonth = m;
        m_CurrDay = d;
        // The date is put together again from its parts, so InDate and OutDate have the form that
        // ConcatenateDate gives, however the text was typed.
        m_InDate = TPublicUtils::ConcatenateDate(y, m, d, m_DateKind);
        m_OutDate = m_InDate;
    } else {
        showInvalidDate();
        // The last accepted date stays in OutDate, and the numbers are read back from it.
        readParts(m_OutDate);
    }
    updateYearCaption(true);
    m_PrevMenuItem = m_CurrMonth;
    fillGrid();
}

void TCustomSolarCalendar::showInvalidDate() const
{
    InvalidDateMessage::Show(CalendarNames::defaultInvalidDateMessage(m_DateKind));
}

QString TCustomSolarCalendar::MonthName() const
{
    Word y = 0, m = 0, d = 0;
    TPublicUtils::SeparateYMD(m_OutDate, y, m, d, m_DateKind);
    return CalendarNames::monthLongName(m_DateKind, m);
}

QString TCustomSolarCalendar::DayName() const
{
    // The name follows the selected column and not OutDate, so it depends on fillGrid or dayClick
    // having selected the day.
    return CalendarNames::columnDayName(m_DateKind, m_Grid->selectedCol());
}

void TCustomSolarCalendar::applyStepped(const QString &date)
{
    // Year steps keep the day; a day past the real month length (30 Esfand into a common
    // year) is brought back to the month's last day.
    Word y = 0, m = 0, d = 0;
    TPublicUtils::SeparateYMD(date, y, m, d, m_DateKind);
    // Example: 1403/12/30 stepped by one year arrives as 1404/12/30; the month has 29 days, so
    // 1404/12/29 is shown. Without the cap setInDate would refuse the date with a message. A
    // length of 0 skips the cap and leaves the refusal to setInDate.
    const Word length = TPublicUtils::DaysOfMonth(m_DateKind, y, m);
    if (length > 0 && d > length)
        d = length;
    setInDate(TPublicUtils::ConcatenateDate(y, m, d, m_DateKind));
}

// This and the step methods after it take the text from their const twin with the L prefix and
// send it through applyStepped. If the result is refused, the returned OutDate is the old date.
QString TCustomSolarCalendar::IncYear(int count)
{
    applyStepped(LIncYear(count));
    return m_OutDate;
}
QString TCustomSolarCalendar::DecYear(int count)
{
    applyStepped(LDecYear(count));
    return m_OutDate;
}
QString TCustomSolarCalendar::IncMonth(int count)
{
    applyStepped(LIncMonth(count));
    return m_OutDate;
}
QString TCustomSolarCalendar::DecMonth(int count)
{
    applyStepped(LDecMonth(count));
    return m_OutDate;
}
QString TCustomSolarCalendar::IncDay(int count)
{
    applyStepped(LIncDay(count));
    return m_OutDate;
}
QString TCustomSolarCalendar::DecDay(int count)
{
    applyStepped(LDecDay(count));
    return m_OutDate;
}

QString TCustomSolarCalendar::GotoYear(int year)
{
    applyStepped(TPublicUtils::GotoYear(m_OutDate, year, m_DateKind));
    return m_OutDate;
}

QString TCustomSolarCalendar::GotoMonth(int month)
{
    applyStepped(TPublicUtils::GotoMonth(m_OutDate, quint8(month), m_DateKind));
    return m_OutDate;
}

QString TCustomSolarCalendar::GotoDay(int day)
{
    applyStepped(TPublicUtils::GotoDay(m_OutDate, quint8(day), m_DateKind));
    return m_OutDate;
}

// The L methods work from OutDate and give back text without showing it. The cap on the day is
// applied later, in applyStepped.
QString TCustomSolarCalendar::LIncYear(int count) const
{
    return TPublicUtils::IncYear(m_OutDate, m_DateKind, count);
}
QString TCustomSolarCalendar::LDecYear(int count) const
{
    return TPublicUtils::DecYear(m_OutDate, m_DateKind, count);
}
QString TCustomSolarCalendar::LIncMonth(int count) const
{
    return TPublicUtils::IncMonth(m_OutDate, m_DateKind, count);
}
QString TCustomSolarCalendar::LDecMonth(int count) const
{
    return TPublicUtils::DecMonth(m_OutDate, m_DateKind, count);
}

QString TCustomSolarCalendar::LIncDay(int count) const
{
    // A date that cannot be stepped comes back unchanged, so the key handling that leads here does
    // not let the exception out into Qt's event loop.
    try {
        return TPublicUtils::IncDay(m_OutDate, m_DateKind, count);
    } catch (const EConvertError &) {
        return m_OutDate;
    }
}

QString TCustomSolarCalendar::LDecDay(int count) const
{
    try {
        return TPublicUtils::DecDay(m_OutDate, m_DateKind, count);
    } catch (const EConvertError &) {
        return m_OutDate;
    }
}

// ---------------------------------------------------------------- user actions

void TCustomSolarCalendar::dayClick(int col, int row)
{
    if (!columnEnabled(m_EnabledDays, col) || row < 0 || row >= TSolarGrid::RowCount)
        return;
    m_Grid->selectCell(col, row);
    const QString cellText = m_Grid->cellText(col, row);
    // Both flags have to be worked out before fillGrid runs, because it replaces m_FirstCell and
    // m_LastCell. isNeighbourCell is also true for the leading cells, hence the !before.
    const bool before = row == 0 && col < m_FirstCell;
    const bool after = !before && isNeighbourCell(col, row);
    if (cellText.isEmpty()) {
        // Neighbouring cells are empty without a month chooser: they only take the selection.
        m_TopPanel->hideYearEdit();
        return;
    }
    Word y = m_CurrYear, m = m_CurrMonth;
    if (before) {
        // The month wraps around and takes the year along: a grey day before 1404/1 belongs to
        // 1403/12, one after 1404/12 to 1405/1.
        m = m == 1 ? 12 : m - 1;
        if (m == 12)
            --y;
    } else if (after) {
        m = m == 12 ? 1 : m + 1;
        if (m == 1)
            ++y;
    }
    const Word day = Word(cellText.toInt());
    m_OutDate = TPublicUtils::ConcatenateDate(y, m, day, m_DateKind);
    // A picked day counts as a given date, so from here on setDateKind no longer falls back to
    // today.
    m_InDate = m_OutDate;
    readParts(m_OutDate);
    m_TopPanel->hideYearEdit();
    if (before || after) {
        // The grid moves to the clicked day's month and selects that day there.
        m_PrevMenuItem = m_CurrMonth;
        updateYearCaption(false);
        fillGrid();
    }
    m_LastCol = m_Grid->selectedCol();
    m_LastRow = m_Grid->selectedRow();
    m_Grid->setToolTip(QStringLiteral("%1 %2 %3")
                           .arg(m_CurrDay)
                           .arg(CalendarNames::monthLongName(m_DateKind, m_CurrMonth))
                           .arg(m_CurrYear));
}

bool TCustomSolarCalendar::gridKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Left:
        // Left goes forward and Right goes back in both kinds, which suits the solar grid with its
        // days running from right to left. Ctrl wins when Shift is held as well.
        ctrl ? IncMonth(1) : shift ? IncYear(1) : IncDay(1);
        return true;
    case Qt::Key_Right:
        ctrl ? DecMonth(1) : shift ? DecYear(1) : DecDay(1);
        return true;
    case Qt::Key_Down:
        // Seven days keep the weekday, so the selection stays in its column, also when it moves
        // into the next month.
        IncDay(7);
        return true;
    case Qt::Key_Up:
        DecDay(7);
        return true;
    default:
        return false;
    }
}

void TCustomSolarCalendar::chooseMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    // The year is not touched, so its caption needs no update.
    m_PrevMenuItem = month;
    m_CurrMonth = Word(month);
    // The day is capped at the chosen month's real length (31 into Mehr gives 30).
    const Word length = TPublicUtils::DaysOfMonth(m_DateKind, m_CurrYear, m_CurrMonth);
    if (m_CurrDay > length)
        m_CurrDay = length;
    m_OutDate = TPublicUtils::ConcatenateDate(m_CurrYear, m_CurrMonth, m_CurrDay, m_DateKind);
    m_InDate = m_OutDate;
    fillGrid();
}

void TCustomSolarCalendar::toDayClick()
{
    setInDate(CalendarToday::todayText(m_DateKind));
    m_TopPanel->hideYearEdit();
}

void TCustomSolarCalendar::stepYear(int delta)
{
    // The signals report the step and not a changed year: at year 1 a step of -1 is ignored by
    // goToYear, yet OnPrevClick is emitted.
    goToYear(m_CurrYear + delta);
    if (delta > 0)
        Q_EMIT OnNextClick();
    else if (delta < 0)
        Q_EMIT OnPrevClick();
}

void TCustomSolarCalendar::goToYear(int year)
{
    // The range is checked on the int, before the cast to Word. An unchanged or refused year
    // returns here without closing the year edit.
    if (year == m_CurrYear || year < 1 || year > 65535)
        return;
    m_CurrYear = Word(year);
    // 30 Esfand of a leap year becomes 29 Esfand of a common year.
    const Word length = TPublicUtils::DaysOfMonth(m_DateKind, m_CurrYear, m_CurrMonth);
    if (m_CurrDay > length)
        m_CurrDay = length;
    updateYearCaption(false);
    m_OutDate = TPublicUtils::ConcatenateDate(m_CurrYear, m_CurrMonth, m_CurrDay, m_DateKind);
    m_InDate = m_OutDate;
    fillGrid();
    m_TopPanel->hideYearEdit();
}

void TCustomSolarCalendar::stepMonth(int delta)
{
    if (delta > 0)
        IncMonth(delta);
    else
        DecMonth(-delta);
    // The month events belong to the solar calendar only.
    if (m_DateKind != dkSolar)
        return;
    if (delta > 0)
        Q_EMIT OnNextMonthClick();
    else
        Q_EMIT OnPrevMonthClick();
}

void TCustomSolarCalendar::switchLayout()
{
    const TDateKind from = m_DateKind;
    const TDateKind to = from == dkSolar ? dkGregorian : dkSolar;
    // The conversion needs the old kind. An empty result means there is nothing to show in the
    // other calendar, and today takes its place.
    QString date = TPublicUtils::ConvertDate(m_OutDate, from);
    if (date.isEmpty())
        date = CalendarToday::todayText(to);
    // The new kind has to be in place before readParts and Layout, since both go by m_DateKind.
    m_DateKind = to;
    m_OutDate = date;
    // A blank InDate stays blank, so the date still counts as the default.
    if (!m_InDate.isEmpty())
        m_InDate = date;
    readParts(date);
    Layout();
    updateYearCaption(false);
    m_TopPanel->hideYearEdit();
    // Emitted last, so a receiver already finds the new kind, date and layout.
    Q_EMIT OnLayoutClick();
}

bool TCustomSolarCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ToDay) {
        switch (event->type()) {
        case QEvent::Enter:
            setTextColor(m_ToDay, QColor(0, 0, 255));
            break;
        case QEvent::Leave:
            setTextColor(m_ToDay, QColor(75, 75, 75));
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                toDayClick();
                // The press is used up here and does not reach the label; the hover events are
                // passed on.
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace calendar
