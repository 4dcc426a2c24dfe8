#include "platform/report/render/ReportPainter.h"

#include "platform/report/core/Expression.h"
#include "platform/report/render/Barcode.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <cmath>
#include <optional>

namespace rpt {
namespace {
constexpr double kMmPerInch = 25.4;
constexpr double kPadMm = 1.0; // gap between a memo's frame and its text
thread_local LamAlefWitness *t_witness = nullptr;
} // namespace

LamAlefWitness::LamAlefWitness(std::function<void(const QFont &, const QString &)> seen)
    : m_seen(std::move(seen)), m_before(t_witness)
{
    t_witness = this;
}

LamAlefWitness::~LamAlefWitness()
{
    t_witness = m_before;
}

bool LamAlefWitness::holdsLamAlef(const QString &text)
{
    for (qsizetype i = text.indexOf(u'\u0644'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'\u0644', i + 1)) {
        const char16_t next = text.at(i + 1).unicode();
        if (next == 0x0627 || next == 0x0622 || next == 0x0623 || next == 0x0625)
            return true;
    }
    return false;
}

void LamAlefWitness::tell(const QFont &font, const QString &text)
{
    if (t_witness && holdsLamAlef(text))
        t_witness->m_seen(font, text);
}

ReportPainter::ReportPainter(QPainter &painter)
    : m_p(painter), m_sx(painter.device()->logicalDpiX() / kMmPerInch),
      m_sy(painter.device()->logicalDpiY() / kMmPerInch)
{
}

QRectF ReportPainter::toDevice(const QRectF &mm) const
{
    return {mm.x() * m_sx, mm.y() * m_sy, mm.width() * m_sx, mm.height() * m_sy};
}

QPointF ReportPainter::toDevice(const QPointF &mm) const
{
    return {mm.x() * m_sx, mm.y() * m_sy};
}

QFont ReportPainter::memoFont(const ReportObject &o)
{
    QFont f(o.fontFamily);
    f.setPointSizeF(o.fontSize);
    f.setBold(o.bold);
    f.setItalic(o.italic);
    return f;
}

double ReportPainter::memoTextHeightMm(const ReportObject &o, double widthMm, const QString &text)
{
    // Measured at a print resolution, where glyph hinting no longer changes the line breaks much.
    constexpr double kDpi = 600;
    static const QImage probe = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
        return img;
    }();
    const double pxPerMm = kDpi / kMmPerInch;
    // A list measures the same few fonts row after row; resolving a font's metrics costs more than
    // comparing fonts.
    thread_local QFont lastFont;
    thread_local std::optional<QFontMetricsF> lastMetrics;
    const QFont font = memoFont(o);
    if (!lastMetrics || font != lastFont) {
        lastFont = font;
        lastMetrics.emplace(font, &probe);
    }
    const QFontMetricsF &fm = *lastMetrics;
    const double width = std::max(1.0, (widthMm - 2 * kPadMm) * pxPerMm);
    const int flags = o.wordWrap ? int(Qt::TextWordWrap) : 0;
    const QRectF used = fm.boundingRect(QRectF(0, 0, width, 1e7), flags, text);
    // A little room below the last line, as the frame sits right on the memo's edge.
    return used.height() / pxPerMm + kPadMm;
}

void ReportPainter::useFont(const ReportObject &o)
{
    FontKey key{o.fontFamily, o.fontSize, o.bold, o.italic};
    // Someone else may have set the painter's font since (a barcode's text, the designer).
    if (key == m_fontKey && m_p.font() == m_font)
        return;
    m_p.setFont(memoFont(o));
    m_fontKey = std::move(key);
    m_font = m_p.font();
}

void ReportPainter::drawFrame(const ReportObject &o, const QRectF &r)
{
    if (!o.frame.any())
        return;
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, o.frame.widthPt / 72.0 * kMmPerInch * m_sx));
    m_p.setPen(pen); // unchanged pens cost nothing
    // One path for the sides: each side still its own stroke with its own ends.
    QLineF sides[4];
    int n = 0;
    if (o.frame.left)
        sides[n++] = QLineF(r.topLeft(), r.bottomLeft());
    if (o.frame.right)
        sides[n++] = QLineF(r.topRight(), r.bottomRight());
    if (o.frame.top)
        sides[n++] = QLineF(r.topLeft(), r.topRight());
    if (o.frame.bottom)
        sides[n++] = QLineF(r.bottomLeft(), r.bottomRight());
    m_p.drawLines(sides, n);
}

void ReportPainter::drawMemo(const ReportObject &o, const QRectF &mm, const QString &text, bool error)
{
    const QRectF r = toDevice(mm);
    if (o.fill.isValid() && o.fill.alpha() > 0)
        m_p.fillRect(r, o.fill);
    drawFrame(o, r);
    if (error) {
        QPen pen(Qt::red);
        pen.setStyle(Qt::DashLine);
        pen.setWidthF(std::max(1.0, 0.3 * m_sx));
        m_p.setPen(pen);
        m_p.drawRect(r);
    }
    if (text.isEmpty())
        return;
    Qt::Alignment align;
    switch (o.hAlign) {
    case HAlign::Start:
        align = Qt::AlignLeading;
        break;
    case HAlign::Center:
        align = Qt::AlignHCenter;
        break;
    case HAlign::End:
        align = Qt::AlignTrailing;
        break;
    case HAlign::Justify:
        align = Qt::AlignJustify;
        break;
    }
    align |= o.vAlign == VAlign::Top ? Qt::AlignTop : o.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignVCenter;
    QTextOption opt(align);
    // A failed memo reads left to right, so its error mark (an expression) is not mirrored.
    opt.setTextDirection(o.rtl && !error ? Qt::RightToLeft : Qt::LeftToRight);
    // Wrap between words only: a number or a date never breaks in the middle.
    opt.setWrapMode(o.wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    useFont(o);
    // Text is filled with the pen's colour only: a frame's pen of that colour serves as it is.
    const QColor ink = error ? QColor(Qt::red) : o.color;
    if (m_p.pen().style() == Qt::NoPen || m_p.pen().color() != ink)
        m_p.setPen(ink);
    // drawText clips the text to its rectangle itself, and only when it spills over.
    m_p.drawText(r.adjusted(kPadMm * m_sx, 0, -kPadMm * m_sx, 0), text, opt);
    LamAlefWitness::tell(m_p.font(), text);
}

void ReportPainter::drawPicture(const ReportObject &o, const QRectF &mm, const QImage &image)
{
    const QRectF r = toDevice(mm);
    if (!image.isNull()) {
        QRectF target = r;
        if (o.keepAspect) {
            QSizeF s = image.size();
            s.scale(r.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF(), s);
            target.moveCenter(r.center());
        }
        m_p.save();
        m_p.setRenderHint(QPainter::SmoothPixmapTransform);
        m_p.drawImage(target, image);
        m_p.restore();
    }
    drawFrame(o, r);
}

void ReportPainter::drawLine(const ReportObject &o, const QPointF &from, const QPointF &to)
{
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, o.lineWidthPt / 72.0 * kMmPerInch * m_sx));
    m_p.setPen(pen);
    m_p.drawLine(toDevice(from), toDevice(to));
}

void ReportPainter::drawBarcode(const ReportObject &o, const QRectF &mm, const QString &data)
{
    QString error;
    if (!rpt::drawBarcode(m_p, toDevice(mm), o.barcode, data, o.showText, &error)) {
        ReportObject mark = o;
        mark.fontSize = std::min(o.fontSize, 8.0);
        drawMemo(mark, mm, errorMark(data), true);
    }
}

} // namespace rpt
