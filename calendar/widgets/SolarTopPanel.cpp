/*
 * Builds the header of the month calendar: the year and month buttons, the layout switch, and a
 * year caption that turns into a small edit box when clicked. Buttons pass their presses to the
 * panel, which translates them into steps on the calendar. The caption and the box take turns:
 * CaptionOnClick() remembers the current year and shows the box, and Enter, Escape or a press on
 * the panel brings the caption back. Panel_Set_Object_Mode() lines everything up again with the
 * calendar's width and kind.
 */
#include "calendar/widgets/SolarTopPanel.h"

#include "calendar/widgets/SolarCalendar.h"
#include "calendar/widgets/SolarGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace calendar {

namespace {

constexpr int ButtonWidth = 21;
constexpr int ButtonHeight = 15;

bool isYearButton(TButtonType t)
{
    return t == TButtonType::btLeftYear || t == TButtonType::btRightYear;
}

} // namespace

// ---------------------------------------------------------------- TSolarButton

TSolarButton::TSolarButton(TSolarTopPanel *panel, TButtonType type) : QWidget(panel), m_pPanel(panel), m_Type(type)
{
    resize(ButtonWidth, ButtonHeight);
    setAttribute(Qt::WA_Hover);
}

void TSolarButton::paintEvent(QPaintEvent *)
{
    const TCustomSolarCalendar *cal = m_pPanel->Calendar();
    const TCalendarColors &c = cal->colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled button is never lit, even if the pointer was already over it when it was
    // disabled.
    const bool hover = m_Enter && isEnabled();
    const qreal radius = CalendarLook::cornerRadius(cal->ButtonStyle()) / 2.0;

    // The caption gradient is laid over the whole header height, so the button blends in.
    QLinearGradient back(0, -y(), 0, TSolarTopPanel::PanelHeight - y());
    back.setColorAt(0, c.ColorCaptionStart);
    back.setColorAt(1, c.ColorCaptionStop);
    p.fillRect(rect(), back);
    if (hover) {
        QColor start = c.ColorCaptionStart, stop = c.ColorCaptionStop;
        // ChangeColor() is given local copies, so the calendar's own colours stay as they are.
        CalendarLook::ChangeColor(start, stop);
        QLinearGradient lit(0, 1, 0, height() - 1);
        lit.setColorAt(0, start);
        lit.setColorAt(1, stop);
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }
    const bool whiteBlack = cal->ColorStyle() == TColorStyle::csWhiteBlack;
    p.setPen(whiteBlack ? QColor(166, 202, 240) : QColor(Qt::black));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    drawSymbol(p);
}

void TSolarButton::drawSymbol(QPainter &p) const
{
    const bool solar = m_pPanel->Calendar()->DateKind() == dkSolar;
    // The letter stands for the calendar a click leads to, not the one on show: C while the solar
    // one is shown.
    if (m_Type == TButtonType::btLayout) {
        QFont f = font();
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(Qt::black);
        // The Persian letter sits lower in its box, so it is raised a little.
        p.drawText(rect().translated(0, solar ? 0 : -2), Qt::AlignCenter,
                   solar ? QStringLiteral("C") : QStringLiteral("ش"));
        return;
    }
    QColor color = isYearButton(m_Type) ? QColor(Qt::black) : QColor(0, 0, 255);
    if (!isEnabled())
        color = QColor(128, 128, 128);
    const bool pointsLeft = m_Type == TButtonType::btLeftYear || m_Type == TButtonType::btLeftMonth;
    const qreal cx = width() / 2.0, cy = height() / 2.0;
    // The arrow is 3 wide and 6 high around the middle. In a 21 by 15 button the centre is (10.5,
    // 7.5), so a left arrow has its tip at x 9 and its base at x 12, from y 4.5 to 10.5.
    const qreal tip = pointsLeft ? cx - 1.5 : cx + 1.5;
    const qreal base = pointsLeft ? cx + 1.5 : cx - 1.5;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({QPointF(tip, cy), QPointF(base, cy - 3), QPointF(base, cy + 3)}));
}

// Qt delivers no mouse events to a disabled widget, so isEnabled() is not tested here. The event
// stays accepted and does not go on to the panel's mousePressEvent(), which would close the year
// box.
void TSolarButton::mousePressEvent(QMouseEvent *)
{
    switch (m_Type) {
    case TButtonType::btLeftYear:
        m_pPanel->ClickNextBtn();
        break;
    case TButtonType::btRightYear:
        m_pPanel->ClickPriorBtn();
        break;
    case TButtonType::btLeftMonth:
        m_pPanel->ClickNextMonthBtn();
        break;
    case TButtonType::btRightMonth:
        m_pPanel->ClickPriorMonthBtn();
        break;
    case TButtonType::btLayout:
        m_pPanel->ClickLayout();
        break;
    }
    update();
}

void TSolarButton::enterEvent(QEnterEvent *)
{
    m_Enter = true;
    setCursor(Qt::PointingHandCursor);
    update();
}

void TSolarButton::leaveEvent(QEvent *)
{
    m_Enter = false;
    update();
}

// ---------------------------------------------------------------- TYearEdit

TYearEdit::TYearEdit(TSolarTopPanel *panel) : QLineEdit(panel), m_pPanel(panel)
{
    setFrame(false);
    setMaxLength(4);
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(36, 15);
    hide();
}

int TYearEdit::yInt() const
{
    bool ok = false;
    const int value = text().toInt(&ok);
    // An empty box has no number and counts as 1340. With the limits in yearEditEnter(), Enter
    // then goes to 1340 in the solar calendar and beeps in the Gregorian one.
    return ok ? value : 1340;
}

void TYearEdit::setYInt(int value)
{
    setText(QString::number(value));
}

void TYearEdit::keyPressEvent(QKeyEvent *event)
{
    TCustomSolarCalendar *cal = m_pPanel->Calendar();
    switch (event->key()) {
    case Qt::Key_Up:
        // Up and Down move the calendar at once, without waiting for Enter; Escape can still go
        // back because the panel remembers the year from before editing. At the limit the key is
        // swallowed.
        if (yInt() < yMax) {
            setYInt(yInt() + 1);
            cal->stepYear(+1);
        }
        return;
    case Qt::Key_Down:
        if (yInt() > yMin) {
            setYInt(yInt() - 1);
            cal->stepYear(-1);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_pPanel->yearEditEnter();
        return;
    case Qt::Key_Escape:
        m_pPanel->yearEditEscape();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString t = event->text();
    // Only the digits 0 to 9 reach the box, so digits of other scripts are refused as well.
    if (t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9')
        QLineEdit::keyPressEvent(event);
    else if (!t.isEmpty() || event->matches(QKeySequence::Paste))
        event->accept(); // refused silently
    else
        QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- TSolarTopPanel

TSolarTopPanel::TSolarTopPanel(TCustomSolarCalendar *calendar)
    : QWidget(calendar), btnNextYear(new TSolarButton(this, TButtonType::btLeftYear)),
      btnPriorYear(new TSolarButton(this, TButtonType::btRightYear)),
      btnNextMonth(new TSolarButton(this, TButtonType::btLeftMonth)),
      btnPriorMonth(new TSolarButton(this, TButtonType::btRightMonth)),
      btnLayoutSwitch(new TSolarButton(this, TButtonType::btLayout)), m_pCalendar(calendar), m_Year(new QLabel(this)),
      m_YearEdit(new TYearEdit(this))
{
    setLayoutDirection(Qt::LeftToRight);
    m_Year->setToolTip(QStringLiteral("سال جاري - كليك كنيد"));
    m_Year->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the panel watches the label's mouse presses in eventFilter().
    m_Year->installEventFilter(this);
    QPalette pal = m_Year->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_Year->setPalette(pal);
    resize(TCustomSolarCalendar::CalendarWidth, PanelHeight);
    // Qt holds back the resize event of a hidden widget until it is shown, so the buttons are
    // placed here directly.
    SetBounds();
}

void TSolarTopPanel::SetBounds()
{
    const int top = (PanelHeight - ButtonHeight) / 2 + 1;
    btnNextMonth->move(2, top);
    btnLayoutSwitch->move(26, top);
    // With buttons 21 wide, the left group covers 2 to 23 and 26 to 47, and the year button starts
    // at 3 * 21 + 6 = 69.
    btnNextYear->move(3 * ButtonWidth + 6, top);
    btnPriorYear->move(width() - (3 * ButtonWidth + 6), top);
    btnPriorMonth->move(width() - 23, top);
}

void TSolarTopPanel::resizeEvent(QResizeEvent *)
{
    SetBounds();
}

void TSolarTopPanel::Panel_Set_Object_Mode()
{
    setGeometry(0, 0, m_pCalendar->width(), PanelHeight);
    SetBounds();
    btnLayoutSwitch->setVisible(m_pCalendar->VisibleLayoutSwitch());
    // Must follow SetBounds(), because the caption is centred between the year buttons' positions.
    placeYearCaption();
    // A year still being typed is dropped here without being applied.
    hideYearEdit();
    SetHint();
    update();
}

// Disabling the year buttons also locks the caption, since CaptionOnClick() checks btnNextYear
// before it opens the box.
void TSolarTopPanel::SetYearButton(bool enabled)
{
    btnNextYear->setEnabled(enabled);
    btnPriorYear->setEnabled(enabled);
}

void TSolarTopPanel::SetMonthButton(bool enabled)
{
    btnNextMonth->setEnabled(enabled);
    btnPriorMonth->setEnabled(enabled);
}

void TSolarTopPanel::SetHint()
{
    const bool solar = m_pCalendar->DateKind() == dkSolar;
    btnNextYear->setToolTip(solar ? QStringLiteral("سال بعد") : QStringLiteral("Next Year"));
    btnPriorYear->setToolTip(solar ? QStringLiteral("سال قبل") : QStringLiteral("Prior Year"));
    btnNextMonth->setToolTip(solar ? QStringLiteral("ماه بعد") : QStringLiteral("Next Month"));
    btnPriorMonth->setToolTip(solar ? QStringLiteral("ماه قبل") : QStringLiteral("Prior Month"));
    btnLayoutSwitch->setToolTip(solar ? QStringLiteral("ميلادي") : QStringLiteral("Persian"));
    // The button's letter depends on the calendar kind too, so it is repainted along with the new
    // hint.
    btnLayoutSwitch->update();
}

void TSolarTopPanel::setYearCaption(const QString &text)
{
    m_Year->setText(text);
    placeYearCaption();
}

void TSolarTopPanel::placeYearCaption()
{
    m_Year->adjustSize();
    // Centred between the year buttons (about left 95 with the designed font), so a wider
    // stand-in font does not run into the buttons.
    const int from = btnNextYear->x() + btnNextYear->width();
    const int gap = btnPriorYear->x() - from;
    // In a panel 218 wide the gap runs from 90 to 149, which is 59; a caption 30 wide then lands
    // at 90 + 29 / 2 = 104. A caption wider than the gap starts at 90, so it never slides under
    // the left button.
    m_Year->move(from + qMax(0, gap - m_Year->width()) / 2, 7);
}

// In the Gregorian calendar the left button goes back a year, in the solar one forward.
void TSolarTopPanel::ClickNextBtn()
{
    m_pCalendar->stepYear(m_pCalendar->DateKind() == dkSolar ? +1 : -1);
}

void TSolarTopPanel::ClickPriorBtn()
{
    m_pCalendar->stepYear(m_pCalendar->DateKind() == dkSolar ? -1 : +1);
}

void TSolarTopPanel::ClickNextMonthBtn()
{
    m_pCalendar->stepMonth(+1);
}

void TSolarTopPanel::ClickPriorMonthBtn()
{
    m_pCalendar->stepMonth(-1);
}

void TSolarTopPanel::ClickLayout()
{
    m_pCalendar->switchLayout();
}

void TSolarTopPanel::CaptionOnClick()
{
    if (!btnNextYear->isEnabled())
        return;
    // Kept for yearEditEscape(), since Up and Down change the calendar's year while the box is
    // open.
    m_TempYear = m_pCalendar->currYear();
    m_YearEdit->setYInt(m_TempYear);
    const int top = btnPriorYear->y() + 1;
    if (m_pCalendar->DateKind() == dkSolar) {
        m_YearEdit->setLayoutDirection(Qt::RightToLeft);
        m_YearEdit->move(btnNextYear->x() + btnNextYear->width() + 10, top);
    } else {
        m_YearEdit->setLayoutDirection(Qt::LeftToRight);
        m_YearEdit->move((width() - m_YearEdit->width() - m_Year->width()) / 2 + btnLayoutSwitch->width() + 10, top);
    }
    m_Year->hide();
    // The box has to be visible before setFocus() for it to take the keyboard right away.
    m_YearEdit->show();
    m_YearEdit->setFocus();
    m_YearEdit->deselect();
    // With nothing selected and the cursor at the end, the first Backspace removes just the last
    // digit. A four-digit year already fills the box, so a digit must be deleted before another
    // can be typed.
    m_YearEdit->setCursorPosition(m_YearEdit->text().size());
}

void TSolarTopPanel::hideYearEdit()
{
    m_YearEdit->hide();
    m_Year->show();
}

void TSolarTopPanel::yearEditEnter()
{
    const int year = m_YearEdit->yInt();
    // The limit itself is refused: the first years accepted are 1301 and 1900.
    const int floor = m_pCalendar->DateKind() == dkSolar ? 1300 : 1899;
    if (year > floor)
        m_pCalendar->goToYear(year);
    else
        QApplication::beep();
    hideYearEdit();
    // Hiding the box takes the focus away from it, so the focus is given to the grid explicitly
    // and the keyboard works on the days again.
    m_pCalendar->Grid()->setFocus();
}

void TSolarTopPanel::yearEditEscape()
{
    // Undoes whatever Up and Down did since the box was opened.
    m_pCalendar->goToYear(m_TempYear);
    hideYearEdit();
    m_pCalendar->Grid()->setFocus();
}

void TSolarTopPanel::paintEvent(QPaintEvent *)
{
    const TCalendarColors &c = m_pCalendar->colors();
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, c.ColorCaptionStart);
    g.setColorAt(1, c.ColorCaptionStop);
    p.fillRect(rect(), g);
}

void TSolarTopPanel::mousePressEvent(QMouseEvent *)
{
    // Closes the box without goToYear(): typed digits are lost, but steps already made with Up or
    // Down stay, unlike with Escape.
    hideYearEdit();
}

bool TSolarTopPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Year && event->type() == QEvent::MouseButtonPress) {
        CaptionOnClick();
        // Returning true ends the press here. Otherwise the label would pass it on to the panel,
        // whose mousePressEvent() would hide the box that was just opened.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace calendar
