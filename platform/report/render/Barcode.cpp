/*
 * Encodes a text with libzint and scales the resulting vector rectangles to the given area, less a
 * strip at the bottom when the text is shown. Painting starts only once encoding has succeeded, so
 * a failed call draws nothing.
 */
#include "platform/report/render/Barcode.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <zint.h>

#include <memory>

namespace rpt {

bool drawBarcode(QPainter &painter, const QRectF &rect, BarcodeType type, const QString &data, bool showText,
                 QString *error)
{
    if (data.isEmpty()) {
        *error = QStringLiteral("empty barcode");
        return false;
    }
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> sym(ZBarcode_Create(), &ZBarcode_Delete);
    sym->symbology = type == BarcodeType::Code39 ? BARCODE_CODE39 : BARCODE_CODE128;
    sym->input_mode = UNICODE_MODE;
    sym->show_hrt = 0;
    sym->whitespace_width = 10; // quiet zone on both sides, so scanners find the edges
    const QByteArray utf8 = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        sym.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), 0);
    // Codes below ZINT_ERROR are warnings, and their symbol is still drawn.
    if (rc >= ZINT_ERROR || !sym->vector || sym->vector->width <= 0) {
        *error = QString::fromLatin1(sym->errtxt);
        return false;
    }

    QRectF bars = rect;
    QFont font(QStringLiteral("DejaVu Sans"));
    if (showText) {
        // Limited by height and by width: in a 300 by 100 rectangle, 12 characters get min(20, 35)
        // = 20 pixels, 30 characters min(20, 14) = 14.
        font.setPixelSize(
            std::max(1, int(std::min(rect.height() * 0.2, rect.width() / std::max<qsizetype>(data.size(), 1) * 1.4))));
        const double textHeight = QFontMetricsF(font, painter.device()).height();
        bars.setHeight(std::max(1.0, rect.height() - textHeight));
    }
    // Each axis scales on its own, so the symbol fills the area whatever its proportions.
    const double sx = bars.width() / sym->vector->width;
    const double sy = bars.height() / sym->vector->height;
    painter.save();
    // An outline would widen the bars and narrow the gaps that scanners measure.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (auto *r = sym->vector->rectangles; r; r = r->next)
        painter.drawRect(QRectF(bars.x() + r->x * sx, bars.y() + r->y * sy, r->width * sx, r->height * sy));
    if (showText) {
        painter.setPen(Qt::black);
        painter.setFont(font);
        painter.drawText(QRectF(rect.x(), bars.bottom(), rect.width(), rect.bottom() - bars.bottom()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, data);
    }
    painter.restore();
    return true;
}

} // namespace rpt
