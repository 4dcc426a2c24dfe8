/*
 * A date edit box with a button that drops down the month calendar. The text is the working value:
 * m_CurrYear, m_CurrMonth and m_CurrDay follow it when it holds a valid date of the kind in
 * m_DateKind. dropAt copies the options and the text into a new popup, and takeCalendarDate brings
 * the chosen date and its kind back. The popup is shared by all pickers through
 * TPopupForm::Current, so its owner is checked before it is used. Keys pass through the shortcuts,
 * the mask and the checked typing, in that order, before the plain edit box sees them.
 */
#include "calendar/widgets/SolarDatePicker.h"

#include "calendar/core/SolarCalendarPackage.h"
#include "calendar/widgets/CalendarNames.h"
#include "calendar/widgets/CalendarToday.h"
#include "calendar/widgets/DateMask.h"
#include "calendar/widgets/DateTyping.h"
#include "calendar/widgets/InvalidDateMessage.h"
#include "calendar/widgets/PopupForm.h"
#include "calendar/widgets/SolarCalendar.h"
#include "calendar/widgets/SolarGrid.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace calendar {

TSolarDatePicker::TSolarDatePicker(QWidget *parent) : TCustomButtonEdit(parent)
{
    setGlyph(m_Glyph);
    // The textChanged method of this class hides the signal of the same name, so the signal is
    // named through QLineEdit.
    connect(this, &QLineEdit::textChanged, this, [this] { textChanged(); });
}

TSolarDatePicker::~TSolarDatePicker()
{
    // A popup that belongs to another picker is left open.
    if (TPopupForm::Current() && TPopupForm::Current()->Owner() == this)
        TPopupForm::closeCurrent();
}

// ---------------------------------------------------------------- options

void TSolarDatePicker::setDivider(TDivider divider)
{
    m_Divider = divider;
    m_DividerStr = QString(QChar(CalendarTables::dividerChar(divider)));
}

void TSolarDatePicker::setGlyph(TGlyphType glyph)
{
    m_Glyph = glyph;
    Button()->setIcon(PickerGlyphs::glyphIcon(glyph));
}

void TSolarDatePicker::setShowDefaultDate(bool value)
{
    // Setting the same value again must not clear the field or write today over a date already
    // entered.
    if (value == m_ShowDefaultDate)
        return;
    m_ShowDefaultDate = value;
    if (!value) {
        clear();
        return;
    }
    setText(CalendarToday::todayText(m_DateKind));
}

void TSolarDatePicker::setAutoCheck(bool value)
{
    m_AutoCheck = value;
    // Switching this on empties the field, even if it was on before.
    if (value)
        clear();
}

void TSolarDatePicker::setColorStyle(TColorStyle style)
{
    m_ColorStyle = style;
    // For csWhiteBlack m_Colors stays as it is; the drop-down still gets that style's colours
    // through its own setColorStyle.
    if (style != TColorStyle::csWhiteBlack)
        CalendarLook::colorsOfStyle(style, m_Colors);
}

// ---------------------------------------------------------------- validity and messages

bool TSolarDatePicker::textIsValidDate() const
{
    return TPublicUtils::IsDateValid(m_DateKind, text().trimmed());
}

QString TSolarDatePicker::InvalidDateMessage() const
{
    const QString own = (m_DateKind == dkSolar ? m_PersianInvalidDateMessage : m_EnglishInvalidDateMessage).trimmed();
    // A message made up of blanks counts as not set and gives way to the default of the current
    // kind.
    return own.isEmpty() ? CalendarNames::defaultInvalidDateMessage(m_DateKind) : own;
}

void TSolarDatePicker::showInvalidDate() const
{
    // In front of :: a name is looked up among types and namespaces alone, so the method of the
    // same name does not get in the way.
    InvalidDateMessage::Show(InvalidDateMessage());
}

void TSolarDatePicker::textChanged()
{
    const QString t = text().trimmed();
    // Half-typed text is passed over, so the fields keep the last valid date. The shortest text
    // let through has 8 characters, as in 1404/1/1.
    if (t.size() <= 7 || !textIsValidDate())
        return;
    TPublicUtils::SeparateYMD(t, m_CurrYear, m_CurrMonth, m_CurrDay, m_DateKind);
}

// ---------------------------------------------------------------- the drop-down

TCustomSolarCalendar *TSolarDatePicker::SolarCalendar() const
{
    TPopupForm *popup = TPopupForm::Current();
    return popup && popup->Owner() == this ? popup->Calendar() : nullptr;
}

void TSolarDatePicker::buttonClick()
{
    // The signal comes first and is sent for a read-only field too, so a receiver can still change
    // the text before Drop reads it.
    Q_EMIT OnButtonClick();
    if (!isReadOnly())
        Drop();
}

void TSolarDatePicker::Drop()
{
    dropAt(nullptr);
}

void TSolarDatePicker::Drop(const QPoint &screenPos)
{
    dropAt(&screenPos);
}

void TSolarDatePicker::Close()
{
    if (SolarCalendar())
        TPopupForm::Current()->hide();
}

void TSolarDatePicker::dropAt(const QPoint *screenPos)
{
    const QString date = text().trimmed();
    // A blank field may open the calendar, which then starts at today; a wrong date is reported
    // and nothing opens.
    if (!date.isEmpty() && !textIsValidDate()) {
        showInvalidDate();
        return;
    }
    // The old popup has to go before a new one is made, since just one may exist.
    TPopupForm::closeCurrent();
    auto *popup = new TPopupForm(this);

    const int w = TCustomSolarCalendar::CalendarWidth, h = TCustomSolarCalendar::CalendarHeight;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int right = topLeft.x() + width();
    const QRect screenRect = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The calendar opens under the field, lined up with the field's right edge, and stays on screen.
    int left = screenPos ? screenPos->x() : right - 215;
    int top = screenPos ? screenPos->y() : topLeft.y() + height();
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 1920 wide, a field
    // ending at 1919 gives left 1704; 1704 + 217 is 1921, so left becomes 1919 - 217 = 1702.
    if (screenRect.right() + 1 < left + w)
        left = right - w;
    if (layoutDirection() == Qt::RightToLeft) {
        if (left < screenRect.left())
            left = topLeft.x() + 5;
        if (screenRect.right() + 1 < right)
            left = screenRect.right() + 1 - w;
    } else if (left < screenRect.left()) {
        left = screenRect.left();
    }
    // With no room below, the calendar goes above the field: for a field at y 900 that is 25 high,
    // on a screen ending at 1040, 925 + 170 is too far down and top becomes 730.
    if (screenRect.bottom() + 1 < top + h)
        top = topLeft.y() - h;
    popup->move(left, top);

    TCustomSolarCalendar *cal = popup->Calendar();
    cal->setMonthObject(m_MonthObject);
    connect(cal->Grid(), &TSolarGrid::dayDoubleClicked, this, [this] { takeCalendarDate(true); });
    connect(cal->Grid(), &TSolarGrid::enterPressed, this, [this] { takeCalendarDate(false); });
    // The kind has to be set before setInDate, which reads the text in that kind.
    cal->setDateKind(m_DateKind);
    cal->setShowToDay(m_ShowToDay);
    cal->setVisibleLayoutSwitch(VisibleLayoutSwitch());
    cal->setEnabledDays(m_EnabledDays);
    cal->setColors(m_Colors);
    // Has to come after setColors, which resets the style to csCustom.
    cal->setColorStyle(m_ColorStyle);
    cal->setButtonStyle(m_ButtonStyle);
    cal->setInDate(date);
    connect(cal, &TCustomSolarCalendar::OnNextClick, this, &TSolarDatePicker::OnNextClick);
    connect(cal, &TCustomSolarCalendar::OnPrevClick, this, &TSolarDatePicker::OnPrevClick);
    connect(cal, &TCustomSolarCalendar::OnNextMonthClick, this, &TSolarDatePicker::OnNextMonthClick);
    connect(cal, &TCustomSolarCalendar::OnPrevMonthClick, this, &TSolarDatePicker::OnPrevMonthClick);
    connect(cal, &TCustomSolarCalendar::OnLayoutClick, this, &TSolarDatePicker::OnLayoutClick);
    popup->show();
}

void TSolarDatePicker::takeCalendarDate(bool fromDoubleClick)
{
    TCustomSolarCalendar *cal = SolarCalendar();
    if (!cal)
        return;
    // Date and kind are copied before Close, so nothing is read from the calendar once its popup
    // is hidden.
    const QString date = cal->OutDate();
    const TDateKind kind = cal->DateKind();
    setText(date);
    Close();
    m_DateKind = kind;
    // setText has already run textChanged, but with the old kind. If the user switched the
    // calendar in the drop-down, the parts have to be read again in the new one.
    TPublicUtils::SeparateYMD(date, m_CurrYear, m_CurrMonth, m_CurrDay, m_DateKind);
    if (fromDoubleClick && !TPublicUtils::IsDateValid(m_DateKind, m_CurrYear, m_CurrMonth, m_CurrDay))
        showInvalidDate();
}

// ---------------------------------------------------------------- keys and focus

TEditState TSolarDatePicker::editState() const
{
    TEditState s;
    s.Text = text();
    s.Cursor = cursorPosition();
    s.SelLength = hasSelectedText() ? int(selectedText().size()) : 0;
    // selectionStart() is -1 without a selection, so the cursor position is used then.
    s.SelStart = s.SelLength > 0 ? selectionStart() : s.Cursor;
    return s;
}

void TSolarDatePicker::applyEditState(const TEditState &s)
{
    // The text goes first because setText moves the cursor to the end and drops the selection.
    // Equal text is not set again, which also keeps the undo history.
    if (s.Text != text())
        setText(s.Text);
    if (s.SelLength > 0)
        setSelection(s.SelStart, s.SelLength);
    else
        setCursorPosition(s.Cursor);
}

void TSolarDatePicker::switchCalendar()
{
    if (!textIsValidDate()) {
        showInvalidDate();
        setFocus();
        return;
    }
    // ConvertDate needs the old kind, and setText needs the new one because textChanged checks the
    // text by it. The kind therefore changes between the two.
    const QString converted = TPublicUtils::ConvertDate(text().trimmed(), m_DateKind);
    m_DateKind = m_DateKind == dkSolar ? dkGregorian : dkSolar;
    setText(converted);
}

void TSolarDatePicker::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter) && VisibleLayoutSwitch() &&
        !text().trimmed().isEmpty()) {
        switchCalendar();
        return;
    }
    if (ctrl && key == Qt::Key_Down) {
        buttonClick();
        return;
    }
    // The mask works on full dates of 10 characters, such as 1404/01/01; other lengths fall
    // through to the checks below.
    if (m_MaskEnabled && !ctrl && text().size() == 10) {
        TEditState s = editState();
        if (DateMask::applyKey(s, key, m_DateKind, CalendarToday::Today())) {
            // In a read-only field a key may still move the cursor or the selection, but a change
            // of text is dropped. The key counts as handled either way.
            if (!isReadOnly() || s.Text == text())
                applyEditState(s);
            return;
        }
    }
    if (m_AutoCheck && !ctrl) {
        if (key == Qt::Key_Backspace) {
            if (!isReadOnly()) {
                TEditState s = editState();
                DateTyping::Backspace(s, m_AutoDeleteDelimiter);
                applyEditState(s);
            }
            return;
        }
        const QString typed = event->text();
        // Tab, Enter and the arrows produce no printable character and go on to the edit box, as
        // do Ctrl shortcuts such as copy.
        if (typed.size() == 1 && typed.at(0).isPrint()) {
            TEditState s = editState();
            if (!isReadOnly() && DateTyping::typeChar(s, typed.at(0)))
                applyEditState(s);
            return; // the character never reaches the edit box directly
        }
    }
    TCustomButtonEdit::keyPressEvent(event);
}

void TSolarDatePicker::focusOutEvent(QFocusEvent *event)
{
    TCustomButtonEdit::focusOutEvent(event);
    // Opening the drop-down or switching windows is not leaving the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_CheckInputOnExit && !text().trimmed().isEmpty() && !textIsValidDate()) {
        // The message and the return of the focus wait until the focus change is complete.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                return;
            showInvalidDate();
            setFocus(Qt::OtherFocusReason);
        });
        // OnExit is not sent for a refused date, because the focus is about to come back.
        return;
    }
    Q_EMIT OnExit();
}

} // namespace calendar
