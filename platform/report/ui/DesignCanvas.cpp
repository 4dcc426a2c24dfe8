/*
 * Draws the current page of a report design and turns mouse and key input into edits of it.
 * Geometry is kept in millimetres and scaled by pxPerMm, so hit testing and dragging agree with
 * what is painted. A drag changes only m_liveRect; the release hands the result to the document as
 * one edit, and the document's signals then resize and repaint the widget. The selection lives in
 * the document, so a press selects there first and then reads the object back.
 */
#include "platform/report/ui/DesignCanvas.h"

#include "platform/report/core/Expression.h"
#include "platform/report/render/ReportPainter.h"
#include "platform/report/ui/DesignDocument.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace rpt {
namespace {
// Rounds to the nearest grid step: 12.3 / 0.5 is 24.6, which rounds to 25 and gives 12.5 mm.
double snap(double mm)
{
    return std::round(mm / DesignCanvas::GridMm) * DesignCanvas::GridMm;
}
} // namespace

DesignCanvas::DesignCanvas(DesignDocument *doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The page is paper: it keeps its own left and right whatever the window's direction.
    setLayoutDirection(Qt::LeftToRight);
    connect(doc, &DesignDocument::designChanged, this, [this] {
        updateGeometry();
        resize(sizeHint());
        update();
    });
    connect(doc, &DesignDocument::pageChanged, this, [this] {
        // The drag belongs to an object of the page being left; kept alive, objectRect would lay
        // m_liveRect over the new page's selection.
        m_drag = Drag::None;
        updateGeometry();
        resize(sizeHint());
        update();
    });
    connect(doc, &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    resize(sizeHint());
}

double DesignCanvas::pxPerMm() const
{
    // An inch is 25.4 mm, so 96 DPI at zoom 1 gives about 3.78 px per mm.
    return logicalDpiX() / 25.4 * m_zoom;
}

void DesignCanvas::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

// Adds up the captions and heights of the bands before this one. With a 10 mm top margin and bands
// of 20 and 30 mm, band 0 starts at 15 and band 1 at 40. An index equal to the band count is
// allowed and gives where a further band would start, here 75.
double DesignCanvas::bandTop(int band) const
{
    const ReportPage &page = m_doc->page();
    double y = page.setup.marginTop;
    for (int i = 0; i < band && i < int(page.bands.size()); ++i)
        y += CaptionMm + page.bands[size_t(i)].height;
    return y + CaptionMm;
}

double DesignCanvas::pageHeightMm() const
{
    const ReportPage &page = m_doc->page();
    // Asks for the band after the last and takes off its caption, as no such band exists: 75 - 5
    // plus a 10 mm bottom margin is 80 mm. The page grows past the paper only when its bands
    // overflow it.
    const double used = bandTop(int(page.bands.size())) - CaptionMm + page.setup.marginBottom;
    return std::max(used, page.setup.paperSizeMm().height());
}

QSize DesignCanvas::sizeHint() const
{
    const double s = pxPerMm();
    return QSize(int(m_doc->page().setup.paperSizeMm().width() * s) + 1, int(pageHeightMm() * s) + 1);
}

QString DesignCanvas::shownText(const QString &text, bool rtl)
{
    if (!rtl)
        return text;
    // In "a [b] c" the bracket opens at 2 and closes at 4, so three characters go between the
    // marks and the scan resumes at 5. Text outside brackets is copied unchanged.
    QString out;
    out.reserve(text.size() + 8);
    int i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            out += text[i++];
            continue;
        }
        const int j = int(closingBracket(text, i));
        if (j < 0) { // no closing bracket: plain text
            out += QStringView(text).mid(i);
            break;
        }
        out += QChar(0x2066); // LEFT-TO-RIGHT ISOLATE
        out += QStringView(text).mid(i, j - i + 1);
        out += QChar(0x2069); // POP DIRECTIONAL ISOLATE
        i = j + 1;
    }
    return out;
}

QRectF DesignCanvas::objectRect(int band, int object) const
{
    const ReportPage &page = m_doc->page();
    QRectF r = page.bands[size_t(band)].objects[size_t(object)].rect.translated(page.setup.marginLeft, bandTop(band));
    // During a drag the selected object is reported where the mouse has it, while the document
    // still holds the old rectangle.
    if (band == m_doc->selectedBand() && object == m_doc->selectedObject() && m_drag != Drag::None)
        r = m_liveRect.translated(page.setup.marginLeft, bandTop(band));
    const double s = pxPerMm();
    r = QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s).normalized();
    // A flat line would have no area to show or hit, so each side is at least 3 px.
    return r.adjusted(0, 0, std::max(0.0, 3 - r.width()), std::max(0.0, 3 - r.height()));
}

QPointF DesignCanvas::toMm(const QPointF &px) const
{
    return px / pxPerMm();
}

QRectF DesignCanvas::handleRect(const QRectF &r) const
{
    return QRectF(r.right() - 4, r.bottom() - 4, 8, 8);
}

void DesignCanvas::hitTest(const QPointF &px, int *band, int *object) const
{
    const auto &bands = m_doc->page().bands;
    *band = -1;
    *object = -1;
    const double ymm = toMm(px).y();
    for (int b = 0; b < int(bands.size()); ++b) {
        // The caption strip counts as part of its band. The scan goes on after a band match,
        // because an object may reach outside its own band and an object hit overrides the band
        // found here.
        if (ymm >= bandTop(b) - CaptionMm && ymm < bandTop(b) + bands[size_t(b)].height)
            *band = b;
        // Objects are painted in list order, so going backwards finds the topmost one in the band
        // first.
        for (int o = int(bands[size_t(b)].objects.size()) - 1; o >= 0; --o)
            if (objectRect(b, o).adjusted(-2, -2, 2, 2).contains(px)) {
                *band = b;
                *object = o;
                return;
            }
    }
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    const ReportPage &page = m_doc->page();
    const double s = pxPerMm();
    QImage img(size(), QImage::Format_RGB32);
    // Pixels per mm times 1000 is pixels per metre. Fonts sized in points follow the image's
    // resolution, so text grows with the zoom like the rest.
    img.setDotsPerMeterX(int(std::lround(s * 1000)));
    img.setDotsPerMeterY(int(std::lround(s * 1000)));
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        ReportPainter rp(p);
        const double left = page.setup.marginLeft, width = page.setup.printableWidth();
        for (int b = 0; b < int(page.bands.size()); ++b) {
            const Band &band = page.bands[size_t(b)];
            const double top = bandTop(b);
            const QRectF caption = rp.toDevice(QRectF(left, top - CaptionMm, width, CaptionMm));
            p.fillRect(caption, b == m_doc->selectedBand() ? QColor(0xc8, 0xdc, 0xf5) : QColor(0xee, 0xee, 0xee));
            p.setPen(Qt::darkGray);
            QFont f = font();
            f.setPointSizeF(8);
            p.setFont(f);
            // Read right to left, with the band's name, dataset and condition each kept whole.
            auto isolated = [](const QString &part) -> QString { return QChar(0x2066) + part + QChar(0x2069); };
            QString title = bandKindCaption(band.kind) + QStringLiteral(" — ") + isolated(band.name);
            if (!band.dataset.isEmpty())
                title += QStringLiteral(" : ") + isolated(band.dataset);
            if (!band.condition.isEmpty())
                title += QStringLiteral(" : ") + isolated(band.condition);
            // With right-to-left text the leading edge is the right one. A long title is not
            // wrapped but cut at the strip by the clip below.
            QTextOption captionOption(Qt::AlignLeading | Qt::AlignVCenter);
            captionOption.setTextDirection(Qt::RightToLeft);
            captionOption.setWrapMode(QTextOption::NoWrap);
            p.save();
            p.setClipRect(caption);
            p.drawText(caption.adjusted(4, 0, -4, 0), title, captionOption);
            p.restore();
            const QRectF area = rp.toDevice(QRectF(left, top, width, band.height));
            p.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), 1, Qt::DotLine));
            p.drawRect(area);
            for (const ReportObject &o : band.objects) {
                // Uses the stored rectangle, so during a drag the object stays put and only the
                // selection frame follows the mouse.
                const QRectF r = o.rect.translated(left, top);
                switch (o.kind) {
                case ObjectKind::Memo:
                    rp.drawMemo(o, r, shownText(o.text, o.rtl));
                    break;
                case ObjectKind::Picture:
                    rp.drawPicture(o, r, o.image);
                    if (o.image.isNull()) {
                        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
                        p.drawRect(rp.toDevice(r));
                        p.drawText(rp.toDevice(r), Qt::AlignCenter, o.name);
                    }
                    break;
                case ObjectKind::Line:
                    // The rectangle is passed as stored, not normalized, so a line running up or
                    // left keeps its slope.
                    rp.drawLine(o, r.topLeft(), r.bottomRight());
                    break;
                case ObjectKind::Barcode: {
                    // A sample, since the data comes from an expression.
                    ReportObject sample = o;
                    rp.drawBarcode(sample, r,
                                   o.barcode == BarcodeType::Code39 ? QStringLiteral("CODE39")
                                                                    : QStringLiteral("Code128"));
                    break;
                }
                }
            }
        }
        if (page.bands.empty()) {
            QFont f = font();
            f.setPointSizeF(10);
            p.setFont(f);
            p.setPen(Qt::darkGray);
            QTextOption opt(Qt::AlignCenter);
            opt.setTextDirection(Qt::RightToLeft);
            opt.setWrapMode(QTextOption::WordWrap);
            p.drawText(rp.toDevice(QRectF(left, page.setup.marginTop, width, 30)),
                       QStringLiteral("این صفحه خالی است؛ با «افزودن نوار» یا «متن» چیزی در آن بگذارید."), opt);
        }
        // Margins
        p.setPen(QPen(QColor(0x99, 0xbb, 0xdd), 1, Qt::DashLine));
        p.drawLine(QPointF(left * s, 0), QPointF(left * s, img.height()));
        p.drawLine(QPointF((left + width) * s, 0), QPointF((left + width) * s, img.height()));
    }
    QPainter p(this);
    p.drawImage(0, 0, img);
    if (m_doc->object()) {
        const QRectF r = objectRect(m_doc->selectedBand(), m_doc->selectedObject());
        p.setPen(QPen(QColor(0x1e, 0x64, 0xc8), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.fillRect(handleRect(r), QColor(0x1e, 0x64, 0xc8));
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    // The selected object's resize handle wins over anything beneath it.
    if (const ReportObject *o = m_doc->object();
        o && handleRect(objectRect(m_doc->selectedBand(), m_doc->selectedObject())).contains(pos)) {
        m_drag = Drag::Resize;
        // Both rectangles stay equal until the mouse moves, so a plain click releases an unchanged
        // one and change() adds no undo step.
        m_startRect = m_liveRect = o->rect;
        m_pressMm = toMm(pos);
        return;
    }
    int band = -1, object = -1;
    hitTest(pos, &band, &object);
    m_doc->select(band, object);
    // Null when the press hit a bare band or nothing; then no drag begins.
    if (const ReportObject *o = m_doc->object()) {
        m_drag = Drag::Move;
        m_startRect = m_liveRect = o->rect;
        m_pressMm = toMm(pos);
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (m_drag == Drag::None) {
        const bool onHandle =
            m_doc->object() && handleRect(objectRect(m_doc->selectedBand(), m_doc->selectedObject())).contains(pos);
        setCursor(onHandle ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        return;
    }
    // Measured from the press, not from the last event, so rounding does not build up along the
    // way.
    const QPointF d = toMm(pos) - m_pressMm;
    QRectF r = m_startRect;
    if (m_drag == Drag::Move) {
        // Snaps the position, not the distance: x 10.2 moved by 0.1 gives 10.3 and lands on 10.5.
        r.moveTopLeft(QPointF(snap(r.x() + d.x()), snap(r.y() + d.y())));
    } else if (m_doc->object()->kind == ObjectKind::Line) {
        // A line's end may pass its start, so no minimum applies and width or height can turn
        // negative.
        r.setBottomRight(QPointF(snap(r.right() + d.x()), snap(r.bottom() + d.y())));
    } else {
        r.setWidth(std::max(GridMm * 2, snap(r.width() + d.x())));
        r.setHeight(std::max(GridMm * 2, snap(r.height() + d.y())));
    }
    m_liveRect = r;
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *)
{
    if (m_drag == Drag::None)
        return;
    const Drag drag = m_drag;
    // Cleared before the edit because changeObject can emit designChanged at once, and from then
    // on objectRect must read the stored rectangle.
    m_drag = Drag::None;
    const QRectF r = m_liveRect;
    m_doc->changeObject(drag == Drag::Move ? QStringLiteral("جابجایی") : QStringLiteral("تغییر اندازه"),
                        [r](ReportObject &o) { o.rect = r; });
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *)
{
    // The first press of the double-click has already selected the object. The base handler is not
    // called, since it would pass the event to mousePressEvent and start a drag.
    if (m_doc->object() && (m_doc->object()->kind == ObjectKind::Memo || m_doc->object()->kind == ObjectKind::Barcode))
        Q_EMIT editTextRequested();
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    if (!m_doc->object()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        const int b = m_doc->selectedBand(), o = m_doc->selectedObject(), page = m_doc->pageIndex();
        m_doc->change(QStringLiteral("حذف"), [=](ReportDesign &d) {
            auto &objects = d.pages[size_t(page)].bands[size_t(b)].objects;
            objects.erase(objects.begin() + o);
        });
        // The edit leaves the old object index in place, which may now mean the next object: with
        // object 1 of 0 to 2 removed, the former 2 sits at 1.
        m_doc->select(b, -1);
        return;
    }
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -GridMm;
        break;
    case Qt::Key_Right:
        dx = GridMm;
        break;
    case Qt::Key_Up:
        dy = -GridMm;
        break;
    case Qt::Key_Down:
        dy = GridMm;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Keys add 0.5 mm without snapping, so an object at 10.2 goes to 10.7. The merge key joins
    // repeated presses on one object into one undo step; moves and resizes have different keys and
    // stay apart.
    if (event->modifiers() & Qt::ShiftModifier) {
        m_doc->changeObject(
            QStringLiteral("تغییر اندازه"),
            [=](ReportObject &o) {
                o.rect.setWidth(std::max(o.kind == ObjectKind::Line ? 0.0 : GridMm, o.rect.width() + dx));
                o.rect.setHeight(std::max(o.kind == ObjectKind::Line ? 0.0 : GridMm, o.rect.height() + dy));
            },
            QStringLiteral("resize-key"));
    } else {
        m_doc->changeObject(
            QStringLiteral("جابجایی"), [=](ReportObject &o) { o.rect.translate(dx, dy); }, QStringLiteral("move-key"));
    }
}

} // namespace rpt
