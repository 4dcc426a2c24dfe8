/*
 * Paints the drop-down button's pictures into small transparent pixmaps and wraps them as icons.
 * glyphIcon() chooses the drawing, size and colour; every call paints anew.
 */
#include "calendar/widgets/PickerGlyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace calendar {

namespace PickerGlyphs {

namespace {

QPixmap arrowDown(int size, const QColor &color)
{
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined, so it must be cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // At size 16 the flat top runs from x 3.2 to 12.8 at y 5.6, and the tip is at (8, 12).
    const qreal m = size * 0.2;
    p.drawPolygon(
        QPolygonF({QPointF(m, size * 0.35), QPointF(size - m, size * 0.35), QPointF(size / 2.0, size * 0.75)}));
    return pm;
}

// A small calendar page with a red top strip and the number 12, like a desk calendar.
QPixmap calendarPage(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The outline adds a pixel to the rectangle's width and height: at size 16 it covers 1 to 14,
    // leaving a clear pixel on each side.
    const QRect page(1, 1, size - 3, size - 3);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.fillRect(QRect(page.left() + 1, page.top() + 1, page.width() - 1, size / 4), QColor(200, 40, 40));
    QFont f;
    // A pixel size ties the digits to the pixmap, not to the screen's resolution.
    f.setPixelSize(size / 2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(page.left(), page.top() + size / 4, page.width() + 1, page.height() - size / 4 + 1),
               Qt::AlignCenter, QStringLiteral("12"));
    return pm;
}

} // namespace

QIcon glyphIcon(TGlyphType glyph)
{
    switch (glyph) {
    case TGlyphType::gtBlackArrowDown:
        return QIcon(arrowDown(12, Qt::black));
    case TGlyphType::gtCalendar:
        return QIcon(calendarPage(16));
    case TGlyphType::gtBlueArrowDown:
        return QIcon(arrowDown(16, QColor(0, 0, 255)));
    case TGlyphType::gtGreenArrowDown:
        return QIcon(arrowDown(16, QColor(0, 128, 0)));
    }
    return {};
}

} // namespace PickerGlyphs

} // namespace calendar
