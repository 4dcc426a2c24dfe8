/*
 * Edits a ten-character date one part at a time in answer to a key. applyKey() picks the part from
 * the selection or the caret; Up and Down split the text, step that part and join it again, Left
 * and Right move the selection, and Delete blanks it. Each successful edit ends in selectPart(),
 * so the next key finds the same part selected. The text must stay ten characters long, or further
 * keys are refused.
 */
#include "calendar/widgets/DateMask.h"

#include "calendar/core/DateText.h"
#include "calendar/core/SolarCalendarPackage.h"

#include <QDate>
#include <QStringList>

namespace calendar {

namespace DateMask {

namespace {

// The order matters: the values index the tables in selectPart(), and Left and Right move by
// subtracting or adding one.
enum Part { YearPart, MonthPart, DayPart };

struct Parts
{
    QString Year, Month, Day;
};

Parts split(const QString &text)
{
    const QStringList p = text.split(u'/');
    if (p.size() == 3)
        return {p[0], p[1], p[2]};
    // Without exactly two slashes the parts are taken from their fixed places in yyyy/mm/dd.
    return {text.mid(0, 4), text.mid(5, 2), text.mid(8, 2)};
}

Part partAt(int pos)
{
    // A caret at 4 stands just after the year's last digit and one at 7 just after the month's, so
    // each still belongs to the part on its left.
    return pos <= 4 ? YearPart : pos <= 7 ? MonthPart : DayPart;
}

void selectPart(TEditState &s, Part part)
{
    static constexpr int starts[] = {0, 5, 8};
    static constexpr int lengths[] = {4, 2, 2};
    s.SelStart = starts[part];
    s.SelLength = lengths[part];
    s.Cursor = s.SelStart + s.SelLength;
}

void todayParts(TDateKind kind, const QDate &today, int &y, int &m, int &d)
{
    Word ty = Word(today.year()), tm = Word(today.month()), td = Word(today.day());
    if (kind == dkSolar)
        TPublicUtils::GregorianToSolar(ty, tm, td);
    y = ty;
    m = tm;
    d = td;
}

// Steps one part up (+1) or down (-1); blank parts take today's value.
void stepPart(Parts &p, Part part, int delta, TDateKind kind, const QDate &today)
{
    int ty, tm, td;
    todayParts(kind, today, ty, tm, td);
    bool ok = false;
    switch (part) {
    case YearPart: {
        const QString year = p.Year.trimmed();
        const int value = year.toInt(&ok);
        // Anything but a four-character number is replaced by today's year, whichever way the step
        // goes.
        if (year.size() != 4 || !ok)
            p.Year = QString::number(ty);
        else if (delta > 0 && value < 9999)
            p.Year = QString::number(value + 1);
        else if (delta < 0 && value > YearFloor)
            p.Year = QString::number(value - 1);
        break;
    }
    case MonthPart: {
        const QString month = p.Month.trimmed();
        const int value = month.toInt(&ok);
        // Only a blank month takes today's; a single digit is left alone. There is no wrapping: Up
        // stays at 12 and Down at 01.
        if (month.isEmpty())
            p.Month = DateText::Pad(tm, 2);
        else if (month.size() == 2 && ok && delta > 0 && value < 12)
            p.Month = DateText::Pad(value + 1, 2);
        else if (month.size() == 2 && ok && delta < 0 && value > 1)
            p.Month = DateText::Pad(value - 1, 2);
        break;
    }
    case DayPart: {
        const QString day = p.Day.trimmed();
        const int value = day.toInt(&ok);
        const int month = p.Month.trimmed().toInt();
        // The common-year length: Up stops at 29 Esfand and 28 February.
        const int length = month >= 1 && month <= 12 ? CalendarTables::MonthDays[kind][month - 1] : 0;
        if (day.isEmpty())
            p.Day = DateText::Pad(td, 2);
        else if (day.size() == 2 && ok && delta > 0 && value < length)
            p.Day = DateText::Pad(value + 1, 2);
        else if (day.size() == 2 && ok && delta < 0 && value > 1)
            p.Day = DateText::Pad(value - 1, 2);
        break;
    }
    }
}

bool deleteSelected(TEditState &s)
{
    // The whole text is selected, so all digits go but both slashes stay.
    if (s.SelLength == 10) {
        s.Text = QStringLiteral("    /  /  ");
        selectPart(s, YearPart);
        return true;
    }
    Part part;
    if (s.SelStart == 0 && s.SelLength == 4)
        part = YearPart;
    else if (s.SelStart == 5 && s.SelLength == 2)
        part = MonthPart;
    else if (s.SelStart == 8 && s.SelLength == 2)
        part = DayPart;
    else
        return false;
    // Spaces replace the digits one for one, keeping the length at 10 and the slashes in place.
    s.Text.replace(s.SelStart, s.SelLength, QString(s.SelLength, u' '));
    selectPart(s, part);
    return true;
}

} // namespace

bool applyKey(TEditState &state, int key, TDateKind kind, const QDate &today)
{
    if (state.Text.size() != 10)
        return false;
    // With the whole text selected the start is 0, so the year is stepped, even if the caret
    // stands at 10.
    const int pos = state.SelLength > 0 ? state.SelStart : state.Cursor;
    const Part part = partAt(pos);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        Parts p = split(state.Text);
        stepPart(p, part, key == Qt::Key_Up ? 1 : -1, kind, today);
        state.Text = p.Year + u'/' + p.Month + u'/' + p.Day;
        selectPart(state, part);
        return true;
    }
    case Qt::Key_Right:
        if (part != DayPart)
            selectPart(state, Part(part + 1));
        return true;
    case Qt::Key_Left:
        if (part != YearPart)
            selectPart(state, Part(part - 1));
        return true;
    case Qt::Key_Delete:
        deleteSelected(state);
        return true;
    default:
        return false;
    }
}

} // namespace DateMask

} // namespace calendar
