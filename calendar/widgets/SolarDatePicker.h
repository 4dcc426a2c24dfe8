#pragma once

#include "calendar/core/CalendarTypes.h"
#include "calendar/widgets/CalendarLook.h"
#include "calendar/widgets/CalendarOptions.h"
#include "calendar/widgets/CustomButtonEdit.h"
#include "calendar/widgets/PickerGlyphs.h"

class QPoint;

namespace calendar {

class TCustomSolarCalendar;
struct TEditState;

// The date field of every screen: an edit box holding a "yyyy/mm/dd" text, with a button that
// drops down a month calendar. Screens read and write the date with text() and setText();
// an empty text means "no date".
class TSolarDatePicker : public TCustomButtonEdit
{
    Q_OBJECT
public:
    explicit TSolarDatePicker(QWidget *parent = nullptr);
    ~TSolarDatePicker() override;

    // --- options ---
    TDateKind DateKind() const { return m_DateKind; }
    void setDateKind(TDateKind kind) { m_DateKind = kind; }
    QString PersianInvalidDateMessage() const { return m_PersianInvalidDateMessage; }
    void setPersianInvalidDateMessage(const QString &text) { m_PersianInvalidDateMessage = text; }
    QString EnglishInvalidDateMessage() const { return m_EnglishInvalidDateMessage; }
    void setEnglishInvalidDateMessage(const QString &text) { m_EnglishInvalidDateMessage = text; }
    bool CheckInputOnExit() const { return m_CheckInputOnExit; }
    void setCheckInputOnExit(bool value) { m_CheckInputOnExit = value; }
    TDivider Divider() const { return m_Divider; }
    void setDivider(TDivider divider);
    QString dividerStr() const { return m_DividerStr; }
    bool ShowToDay() const { return m_ShowToDay; }
    void setShowToDay(bool value) { m_ShowToDay = value; }
    TMonthObject MonthObject() const { return m_MonthObject; }
    void setMonthObject(TMonthObject value) { m_MonthObject = value; }
    TGlyphType Glyph() const { return m_Glyph; }
    void setGlyph(TGlyphType glyph);
    bool ShowDefaultDate() const { return m_ShowDefaultDate; }
    void setShowDefaultDate(bool value);
    bool AutoCheck() const { return m_AutoCheck; }
    void setAutoCheck(bool value);
    bool AutoDeleteDelimiter() const { return m_AutoDeleteDelimiter; }
    void setAutoDeleteDelimiter(bool value) { m_AutoDeleteDelimiter = value; }
    TMonthCaptionSet EnabledDays() const { return m_EnabledDays; }
    void setEnabledDays(TMonthCaptionSet days) { m_EnabledDays = days; }
    bool MaskEnabled() const { return m_MaskEnabled; }
    void setMaskEnabled(bool value) { m_MaskEnabled = value; }
    const TCalendarColors &colors() const { return m_Colors; }
    void setColors(const TCalendarColors &colors) { m_Colors = colors; }
    TColorStyle ColorStyle() const { return m_ColorStyle; }
    void setColorStyle(TColorStyle style);
    TButtonStyle ButtonStyle() const { return m_ButtonStyle; }
    void setButtonStyle(TButtonStyle style) { m_ButtonStyle = style; }

    // --- the date's parts; 0 when the text is empty or a part is 0 ---
    int Year() const;
    void setYear(int value);
    int Month() const;
    void setMonth(int value);
    int Day() const;
    void setDay(int value);
    QString MonthName() const;
    QString DayName() const;
    // The calendar of the open drop-down, or nullptr.
    TCustomSolarCalendar *SolarCalendar() const;

    // --- date operations on the text; a blank text is left alone ---
    QString IncYear(int count = 1);
    QString IncMonth(int count = 1);
    QString IncDay(int count = 1);
    QString DecYear(int count = 1);
    QString DecMonth(int count = 1);
    QString DecDay(int count = 1);
    QString GotoYear(int year);
    QString GotoMonth(int month);
    QString GotoDay(int day);
    // The text in the other calendar (empty when not valid); the text itself is not changed.
    QString ConvertDate() const;
    int ConvertYear() const;
    int ConvertMonth() const;
    QString GetRawDate() const;
    QString GetDateWithDiv(const QString &divider) const;
    // Calendar numbers of the text (or of a given text and kind); -1 for a blank or invalid date.
    int GetWeekRemainDays() const;
    int GetWeekRemainDays(const QString &date, TDateKind kind) const;
    int DayOfWeek() const;
    int DayOfWeek(const QString &date, TDateKind kind) const;
    int GetMonthRemainDay() const;
    int GetMonthRemainDay(const QString &date, TDateKind kind) const;
    int GetYearRemainDays() const;
    int GetYearRemainDays(const QString &date, TDateKind kind) const;
    int WeekOfTheYear() const;
    int WeekOfTheYear(const QString &date, TDateKind kind) const;
    // -1 unless both are given; an empty now stands for the text.
    int DaysBetween(const QString &now, const QString &then) const;
    QString YearScript(int year = 0, TFormat format = fLong) const;
    QString MonthScript(int month = 0) const;
    QString DayScript(int day = 0) const;
    QString YMDScript(TMonthType monthType, const QString &divider) const;
    int Len() const { return int(text().size()); }

    // Opens the calendar under the field (or at a given screen point); Close closes it.
    void Drop();
    void Drop(const QPoint &screenPos);
    void Close();
    // The invalid-date message of the current kind, own wording first.
    QString InvalidDateMessage() const;

Q_SIGNALS:
    void OnButtonClick();
    void OnNextClick();
    void OnPrevClick();
    void OnNextMonthClick();
    void OnPrevMonthClick();
    void OnLayoutClick();
    // The focus left the field with an accepted (or empty) text.
    void OnExit();

protected:
    void buttonClick() override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textChanged();
    void dropAt(const QPoint *screenPos);
    void takeCalendarDate(bool fromDoubleClick);
    void switchCalendar();
    void showInvalidDate() const;
    bool textIsValidDate() const;
    TEditState editState() const;
    void applyEditState(const TEditState &state);
    QString stepped(const QString &date);
    void setPart(int part, int value);

    TDateKind m_DateKind = dkSolar;
    Word m_CurrYear = 0, m_CurrMonth = 0, m_CurrDay = 0;
    bool m_CheckInputOnExit = false;
    QString m_PersianInvalidDateMessage;
    QString m_EnglishInvalidDateMessage;
    TDivider m_Divider = dSlash;
    QString m_DividerStr = QStringLiteral("/");
    bool m_ShowToDay = true;
    TMonthObject m_MonthObject = TMonthObject::moPopupMenu;
    TGlyphType m_Glyph = TGlyphType::gtCalendar;
    bool m_ShowDefaultDate = false;
    bool m_AutoCheck = false;
    bool m_AutoDeleteDelimiter = false;
    TMonthCaptionSet m_EnabledDays = AllMonthCaptions;
    bool m_MaskEnabled = false;
    TColorStyle m_ColorStyle = TColorStyle::csWhiteGray;
    TCalendarColors m_Colors = CalendarLook::defaultColors();
    TButtonStyle m_ButtonStyle = TButtonStyle::bsRound;
};

} // namespace calendar
