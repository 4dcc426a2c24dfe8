/*
 * Paints the program's fixed pictures at the size the caller asks for. The square ones share a
 * helper that prepares the background and a smoothing painter, while the banner fills its own
 * pixmap. Most coordinates are fractions of the size, so the proportions hold when it changes.
 */
#include "foundation/app/shared/Pictures.h"
#include "foundation/text/FoundationNamespace.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace foundation {

namespace {

// A square picture on `background`, drawn by `draw` with smooth edges.
template <typename Draw> QPixmap square(int size, const QColor &background, Draw draw)
{
    QPixmap pix(size, size);
    pix.fill(background);
    {
        // The inner block ends the painter before the pixmap is returned, since a pixmap should
        // not be handed on while it is still being painted.
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return pix;
}

} // namespace

namespace AppPictures {

QPixmap logo(int size)
{
    return square(size, Qt::transparent, [size](QPainter &p) {
        QLinearGradient g(0, 0, size, size);
        g.setColorAt(0, QColor(24, 110, 160));
        g.setColorAt(1, QColor(16, 60, 110));
        QPainterPath path;
        path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
        p.fillPath(path, g);
        p.setPen(QPen(QColor(250, 214, 90), size / 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A stylised "V": two strokes meeting low in the middle.
        const qreal m = size * 0.25;
        p.drawLine(QPointF(m, m), QPointF(size / 2.0, size - m));
        p.drawLine(QPointF(size - m, m), QPointF(size / 2.0, size - m));
    });
}

QPixmap banner(const QSize &size)
{
    QPixmap pix(size);
    QPainter p(&pix);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(16, 60, 110));
    g.setColorAt(1, QColor(36, 130, 180));
    p.fillRect(pix.rect(), g);
    return pix;
}

QPixmap maker(int size)
{
    return square(size, Qt::transparent, [size](QPainter &p) {
        p.setBrush(QColor(60, 130, 90));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
        p.setPen(QPen(Qt::white, size / 12.0));
        // Qt counts these angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // start 30, span 300, which leaves a 60 degree gap open on the right.
        p.drawArc(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5), 30 * 16, 300 * 16);
    });
}

QPixmap noUser(int size)
{
    return square(size, QColor(236, 236, 236), [size](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 170, 170));
        p.drawEllipse(QRectF(size * 0.35, size * 0.15, size * 0.3, size * 0.3));
        // The ellipse reaches past the lower edge, but the pie is its upper half: at size 100 it
        // spans y 50 to 85, below the circle that ends at 45.
        p.drawPie(QRectF(size * 0.2, size * 0.5, size * 0.6, size * 0.7), 0, 180 * 16);
    });
}

} // namespace AppPictures

} // namespace foundation
