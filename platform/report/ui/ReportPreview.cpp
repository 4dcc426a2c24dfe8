/*
 * Shows a report one page at a time in a dialog, and sends it to a printer, a PDF or a
 * spreadsheet. The toolbar, the page box and the keys change the page through showPage, the zoom
 * box goes through setZoom or fitWidth, and these all end in render, which draws the current page
 * from m_page, m_zoom and m_fitWidth. While fit-to-width is on, a change in the scroll area's
 * width also leads to render. Pages count from 0 inside and from 1 in the page box and the print
 * dialog. The report is held as a bare pointer and used throughout, so it must outlive the dialog.
 */
#include "platform/report/ui/ReportPreview.h"

#include "platform/filechooser/FileChooser.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace rpt {

ReportPreview::ReportPreview(Report *report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(QStringLiteral("پیش نمایش گزارش"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 800);
    // At least 1 even for an empty report, so that the page box range and the clamp in showPage
    // stay valid; render separately skips an engine without pages.
    m_pageCount = std::max(1, m_report->pageCount());

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The object name identifies an action independently of its displayed text. The helper's
    // by-reference captures are used only inside this constructor, while the slots it connects
    // capture just the dialog.
    auto add = [&](const QString &name, const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("print"), QStringLiteral("چاپ"), QKeySequence::Print, [this] { print(); });
    add(QStringLiteral("pdf"), QStringLiteral("ذخیره PDF"), QKeySequence(), [this] { exportPdf(); });
    add(QStringLiteral("xlsx"), QStringLiteral("خروجی اکسل"), QKeySequence(), [this] { exportXlsx(); });
    bar->addSeparator();
    add(QStringLiteral("first"), QStringLiteral("صفحه اول"), QKeySequence(Qt::CTRL | Qt::Key_Home),
        [this] { showPage(0); });
    add(QStringLiteral("prev"), QStringLiteral("قبلی"), QKeySequence(), [this] { showPage(m_page - 1); });
    m_pageBox = new QSpinBox(this);
    m_pageBox->setRange(1, m_pageCount);
    bar->addWidget(m_pageBox);
    m_pageTotal = new QLabel(QStringLiteral(" از %1 ").arg(m_pageCount), this);
    bar->addWidget(m_pageTotal);
    // Connected only after setRange: raising the minimum to 1 changes the box's value and emits
    // valueChanged, which would reach showPage before m_pageView exists.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    add(QStringLiteral("next"), QStringLiteral("بعدی"), QKeySequence(), [this] { showPage(m_page + 1); });
    add(QStringLiteral("last"), QStringLiteral("صفحه آخر"), QKeySequence(Qt::CTRL | Qt::Key_End),
        [this] { showPage(m_pageCount - 1); });
    bar->addSeparator();
    m_zoomBox = new QComboBox(this);
    // The value 0.0 marks fit-to-width and is told apart from real factors by the z > 0 test
    // below. It is the first item, so the box agrees with m_fitWidth being true at the start.
    m_zoomBox->addItem(QStringLiteral("عرض صفحه"), 0.0);
    for (int z : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // The activated signal comes only from the user's choice, and also when the current item is
    // chosen again, so "fit width" can be reapplied.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        const double z = m_zoomBox->itemData(i).toDouble();
        if (z > 0)
            setZoom(z);
        else
            fitWidth();
    });
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    add(QStringLiteral("close"), QStringLiteral("بستن"), QKeySequence(), [this] { accept(); });

    m_pageView = new QLabel;
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_pageView);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // With resizing off, the label keeps the size render gives it, and pages larger than the view
    // get scroll bars.
    m_scroll->setWidgetResizable(false);
    // The page's width follows the scroll area's, which is known only once the dialog is laid out
    // and changes with every resize: watch the area itself rather than the dialog.
    m_scroll->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll);
    // Needs all the widgets above. The scroll area has no final width yet, so this zoom is
    // provisional until its resize event arrives.
    render();
}

void ReportPreview::showPage(int page)
{
    // Callers may step past either end: "previous" on page 0 asks for -1, is clamped to 0 and then
    // returns below without drawing again. The null pixmap test still lets a page that was never
    // drawn through.
    page = std::clamp(page, 0, m_pageCount - 1);
    if (page == m_page && !m_pageView->pixmap().isNull())
        return;
    m_page = page;
    render();
}

void ReportPreview::setZoom(double zoom)
{
    // Cleared before render, which would otherwise replace the chosen zoom with the fitted one.
    m_fitWidth = false;
    m_zoom = std::clamp(zoom, 0.1, 5.0);
    render();
}

void ReportPreview::fitWidth()
{
    m_fitWidth = true;
    render();
}

void ReportPreview::render()
{
    // Setting the box would emit valueChanged and call back into showPage.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page + 1);
    ReportEngine *engine = m_report->engine();
    // Leaves the label as it was when there is nothing to draw.
    if (!engine || engine->pageCount() == 0)
        return;
    const double screenDpi = logicalDpiX();
    if (m_fitWidth) {
        // Page width in pixels at zoom 1. A page 210 mm wide at 96 dpi gives 210 / 25.4 * 96,
        // about 794 pixels; with 635 pixels available the zoom becomes about 0.8.
        const double widthPx = engine->pageSizeMm(m_page).width() / 25.4 * screenDpi;
        // Room for the vertical scroll bar whether it shows or not, so its coming and going
        // never changes the width asked for.
        const int avail =
            m_scroll->width() - 2 * m_scroll->frameWidth() - m_scroll->verticalScrollBar()->sizeHint().width() - 8;
        m_zoom = std::clamp(avail / widthPx, 0.1, 5.0);
    }
    // On a high-density screen the page is drawn with more pixels and shown at the same logical
    // size: at ratio 2, zoom 1 and 96 dpi it is rendered at 192 dpi, and the label gets half the
    // image's pixel size.
    const double ratio = devicePixelRatioF();
    QImage img = m_report->renderPage(m_page, screenDpi * m_zoom * ratio);
    img.setDevicePixelRatio(ratio);
    m_pageView->setPixmap(QPixmap::fromImage(img));
    m_pageView->resize(img.size() / ratio);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only the width matters to the fitted zoom, so a change of height alone draws nothing. The
    // event is passed on in either case, because the scroll area still has to lay itself out.
    if (m_fitWidth && event->type() == QEvent::Resize && watched == m_scroll) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width())
            render();
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("چاپ"));
    dialog.setMinMax(1, m_pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the dialog knows which page is on screen, so "current page" is turned into a range
    // here: m_page 4 prints from 5 to 5.
    if (printer.printRange() == QPrinter::CurrentPage)
        printer.setFromTo(m_page + 1, m_page + 1);
    m_report->print(printer);
}

QString ReportPreview::suggestedName(const QString &suffix) const
{
    // Only the last suffix is dropped: "sales.q1.rpt" suggests "sales.q1.pdf", and a report
    // without a file name suggests "report.pdf".
    const QString base = QFileInfo(m_report->fileName()).completeBaseName();
    return (base.isEmpty() ? QStringLiteral("report") : base) + suffix;
}

bool ReportPreview::exportPdfTo(const QString &path)
{
    if (m_report->exportPdf(path))
        return true;
    QMessageBox::warning(this, QStringLiteral("ذخیره PDF"), m_report->errorString());
    return false;
}

bool ReportPreview::exportXlsxTo(const QString &path)
{
    if (m_report->exportXlsx(path))
        return true;
    QMessageBox::warning(this, QStringLiteral("خروجی اکسل"), m_report->errorString());
    return false;
}

void ReportPreview::exportPdf()
{
    QString path = filechooser::chooseSaveFile(this, suggestedName(QStringLiteral(".pdf")),
                                               QStringLiteral("PDF (*.pdf)"), QStringLiteral("ذخیره PDF"));
    if (path.isEmpty())
        return;
    // The check ignores case, so "a.PDF" is kept, while "a" becomes "a.pdf" and "a.txt" becomes
    // "a.txt.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    exportPdfTo(path);
}

void ReportPreview::exportXlsx()
{
    QString path = filechooser::chooseSaveFile(this, suggestedName(QStringLiteral(".xlsx")),
                                               QStringLiteral("Excel (*.xlsx)"), QStringLiteral("خروجی اکسل"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QLatin1String(".xlsx");
    exportXlsxTo(path);
}

} // namespace rpt
