#pragma once
// Draws report objects with a QPainter onto any device (PDF, printer, image, screen).
// Coordinates are millimetres from the paper's top-left corner; fonts are in points, so the
// device's logical resolution sets the scale.

#include "platform/report/core/ReportDesign.h"

#include <QFont>

#include <functional>

class QPainter;

namespace rpt {

// While one lives, every memo text drawn on its thread that holds a lam-alef is handed to it with
// its font, in the order drawn: the PDF writer names from them the letters of the glyphs a font
// draws a lam-alef with when its character map names none.
class LamAlefWitness
{
public:
    explicit LamAlefWitness(std::function<void(const QFont &, const QString &)> seen);
    ~LamAlefWitness();
    LamAlefWitness(const LamAlefWitness &) = delete;
    LamAlefWitness &operator=(const LamAlefWitness &) = delete;

    static bool holdsLamAlef(const QString &text);
    static void tell(const QFont &font, const QString &text);

private:
    std::function<void(const QFont &, const QString &)> m_seen;
    LamAlefWitness *m_before;
};

class ReportPainter
{
public:
    explicit ReportPainter(QPainter &painter);

    QRectF toDevice(const QRectF &mm) const;
    QPointF toDevice(const QPointF &mm) const;

    // error draws the text in red inside a red frame.
    void drawMemo(const ReportObject &o, const QRectF &mm, const QString &text, bool error = false);
    void drawPicture(const ReportObject &o, const QRectF &mm, const QImage &image);
    void drawLine(const ReportObject &o, const QPointF &from, const QPointF &to);
    void drawBarcode(const ReportObject &o, const QRectF &mm, const QString &data);

    static QFont memoFont(const ReportObject &o);
    // The height in mm that a memo of this width needs to show the whole text as drawMemo lays it out.
    static double memoTextHeightMm(const ReportObject &o, double widthMm, const QString &text);

private:
    void drawFrame(const ReportObject &o, const QRectF &device);
    // Sets the memo's font unless the painter has it already: a list sets the same few fonts
    // cell after cell, and a new font costs its lookup each time.
    void useFont(const ReportObject &o);
    QPainter &m_p;
    double m_sx, m_sy; // device pixels per mm
    struct FontKey
    {
        QString family;
        double size = 0;
        bool bold = false, italic = false;
        bool operator==(const FontKey &) const = default;
    };
    FontKey m_fontKey; // what the font set last was made of
    QFont m_font;      // the painter's font right after it was set
};

} // namespace rpt
