#pragma once
// The designer's page: bands one under the other, each under its caption strip, with their
// objects. Objects are selected, moved and resized with the mouse (the square at an object's
// bottom corner resizes), and with the arrow keys (Shift resizes); Delete removes one and a
// double-click edits a memo's text. It shows the document's current page.

#include <QWidget>

namespace rpt {

class DesignDocument;

class DesignCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DesignCanvas(DesignDocument *doc, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Top of a band's area on the design page, in mm from the paper's top.
    double bandTop(int band) const;
    // Where an object lies on the widget.
    QRectF objectRect(int band, int object) const;
    QSize sizeHint() const override;
    // A memo's text as the designer shows it: in a right-to-left memo each [expression] is kept
    // left to right as one isolated run, so "[Page#]" does not come out mirrored. Print is
    // unaffected, since there the expressions are replaced by their values.
    static QString shownText(const QString &text, bool rtl);

    static constexpr double CaptionMm = 5;
    static constexpr double GridMm = 0.5;

Q_SIGNALS:
    void editTextRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double pxPerMm() const;
    QPointF toMm(const QPointF &px) const;
    QRectF handleRect(const QRectF &objectPx) const;
    void hitTest(const QPointF &px, int *band, int *object) const;
    double pageHeightMm() const;

    DesignDocument *m_doc;
    double m_zoom = 1.0;
    enum class Drag { None, Move, Resize } m_drag = Drag::None;
    QPointF m_pressMm;
    QRectF m_startRect;
    QRectF m_liveRect; // the dragged object's rectangle while the mouse is down
};

} // namespace rpt
