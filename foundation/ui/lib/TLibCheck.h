#pragma once
// TLib, field checks and live formatters.
//
// Checks: when a field is left, CheckEdit / CheckCombo / CheckMemo judge it by its kind and
// required flag, paint its frame green (valid) or red (invalid) and return the form's error
// counter adjusted: a frame turning red adds 1, a red frame turning green subtracts 1, an
// unchanged colour changes nothing. The save refuses while the counter is not 0.
// Frames are kept in the widget's dynamic property "velnoraFrame" ("red" / "green").
//
// Digits typed as Persian (U+06F0..) or Arabic-Indic (U+0660..) digits are read as digits.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QString>
#include <limits>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace foundation::TLib {

inline constexpr qint64 MinInt64 = std::numeric_limits<qint64>::min();
inline constexpr qint64 MaxInt64 = std::numeric_limits<qint64>::max();

// The frame a check left on a field.
enum class FieldFrame { None, Red, Green };
FieldFrame frameOf(const QWidget *field);
// Paints the frame and returns errorCounter adjusted by the rule above.
int setFrame(QWidget *field, FieldFrame frame, int errorCounter);
// Removes the frame (the field is no longer checked, e.g. the row was left).
void clearFrame(QWidget *field);

// `Edit`: any widget with a "text" property (QLineEdit, the date picker). Number: required and
// valid when the text is a whole number with Min <= value <= Max; a text that is no whole
// number (also a lone "-") is invalid. Sheba checks nothing.
int CheckEdit(QWidget *Edit, IMEditType EditType, bool Requier, int errorCounter, qint64 Min = MinInt64,
              qint64 Max = MaxInt64);
// Required: valid when the chosen item's value (its data, Qt::UserRole) is not empty.
int CheckCombo(QComboBox *Combo, bool Requier, int errorCounter);
// `Edit`: a QTextEdit or QPlainTextEdit; only AllText, TextFarsi and TextEnglish act.
int CheckMemo(QWidget *Edit, IMEditType EditType, bool Requier, int errorCounter);

// Iranian national code: 1 to 10 digits (padded with leading zeros to 10), not one digit
// repeated ten times, and a fitting check digit. Exactly "0000000000" passes: it is the stored
// "no code" value. An empty text, or zeros padded from a shorter text, fail.
bool CheckCodemeli(const QString &MelliCode);
// "ACCEPTED" or the Persian reason. Esfand 30 exists exactly in the calendar's leap years.
QString CheckDate(const QString &InputDate);
bool CheckFarsi(const QString &Str);   // the trimmed text holds no Latin letter
bool CheckEnglish(const QString &Str); // Latin letters, digits and . , ; _ - only
bool checkEmail(const QString &Str);
bool CheckTime(const QString &InputTime); // "hh:mm" or "h:mm", hours <= 23, minutes < 60
int CounterStr(const QString &Str);       // length of the trimmed text
QString GetNumber(const QString &Str);    // the digits of the text, in order, as 0-9
QString latinDigits(const QString &Str);  // Persian and Arabic-Indic digits replaced by 0-9

// Live formatters, called from the field's textEdited (or attached once with attachFormatter).
// Each keeps the caret at its place among the kept characters.
// Number: digits, and "-" when AllowMinus (plain edits); without it digits only.
void NumberEdit(QLineEdit *Edit, bool AllowMinus = true);
// Money: digits only; a typed blank becomes "000"; shown "#,##0"; empty when no digit remains.
void PriceEdit(QLineEdit *Edit);
// Date: digits (and "_") regrouped as yyyy/mm/dd while typing, at most 8 digits.
void DateEdit(QLineEdit *Edit);

enum class LiveFormat { Number, NumberDigitsOnly, Price, Date };
// Connects the formatter to the edit's textEdited signal.
void attachFormatter(QLineEdit *Edit, LiveFormat format);
// Insert in the date field writes today's solar date (todayDate().ShamsiToday).
void todayOnInsert(QLineEdit *DateField);
// Cuts what is typed or pasted into the memo past `max` characters: a memo has no length limit
// of its own, and PostgreSQL refuses a text longer than its column.
void limitMemo(QPlainTextEdit *Memo, int max);

// "#,##0" of a whole number ("1234567" -> "1,234,567"; separators in the input are ignored).
// Empty gives empty; a text that is no whole number gives empty and *ok false.
QString StringToPrice(const QString &Pstring, bool *ok = nullptr);
// The digits of the trimmed text: the stored form of a shown amount.
QString PriceToString(const QString &Pstring);

} // namespace foundation::TLib
