/*
 * Shows one stored picture scaled to the window and can print or preview it on an A4 page. The
 * picture is loaded once, by whichever comes first: showing the dialog, printing or previewing. An
 * unscaled copy is kept in m_picture and handed to the report, while the label only holds a
 * version scaled from it. The report's design is set in the constructor, before loading puts the
 * image into it by object name.
 */
#include "foundation/app/shared/MaximizeForm.h"

#include "foundation/text/FoundationNamespace.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace foundation {

TMaximizeForm::TMaximizeForm(const MaximizeInput &input, QWidget *parent)
    : QDialog(parent), m_input(input), m_report(std::make_unique<rpt::Report>())
{
    m_report->setDesign(pictureDesign());
    setObjectName(QStringLiteral("MaximizeForm"));
    setWindowTitle(QStringLiteral(" "));
    resize(702, 562);

    // Made without a parent because setWidget() below hands the label to the scroll area, which
    // then owns it.
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setAutoFillBackground(true);
    QPalette pal = m_image->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_image->setPalette(pal);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_image);
    scroll->setWidgetResizable(true);

    auto *print = new QPushButton(QStringLiteral("چاپ"), this);
    print->setObjectName(QStringLiteral("aPrint"));
    auto *preview = new QPushButton(QStringLiteral("پيش نمايش"), this);
    preview->setObjectName(QStringLiteral("aPreview"));
    for (QPushButton *b : {print, preview})
        b->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &TMaximizeForm::aPrintExecute);
    connect(preview, &QPushButton::clicked, this, &TMaximizeForm::aPreviewExecute);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(preview);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
}

// Defined here, where rpt::Report is a complete type, as the unique_ptr needs when it deletes the
// report.
TMaximizeForm::~TMaximizeForm() = default;

rpt::ReportDesign TMaximizeForm::pictureDesign()
{
    rpt::DesignBuilder b(rpt::PaperSize::A4);
    const rpt::PageSetup &page = b.design().pages.front().setup;
    const double height = page.printableHeight();
    // The single band is as high as the printable page and the picture fills the band, so one
    // picture takes one page. With keepAspect its proportions are kept.
    b.band(rpt::BandKind::ReportTitle, height);
    rpt::ReportObject &picture = b.picture(QStringLiteral("Picture1"), QRectF(0, 0, b.width(), height));
    picture.keepAspect = true;
    return b.design();
}

void TMaximizeForm::loadPicture()
{
    // Set before the work starts, so loading is tried once only, even if it ends with the
    // placeholder.
    m_loaded = true;
    // LoadPic puts the placeholder there when the record has no readable picture.
    TLib::LoadPic(m_input.MaximizeTableName, m_input.MaximizeFieldName, m_input.keys, m_image, m_input.fromDB);
    // The label must be read before fitPicture() replaces its pixmap with a scaled one; otherwise
    // the report would get the reduced picture. If the label is empty, the "NOImage" resource
    // stands in.
    const QPixmap shown = m_image->pixmap();
    m_picture = shown.isNull() ? TLib::resourcePicture(QStringLiteral("NOImage")) : shown.toImage();
    m_report->setPicture(QStringLiteral("Picture1"), m_picture);
    fitPicture();
}

void TMaximizeForm::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        loadPicture();
    QDialog::showEvent(event);
}

void TMaximizeForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitPicture();
}

void TMaximizeForm::fitPicture()
{
    // A resize can arrive before the picture is loaded, and then there is nothing to scale.
    if (m_picture.isNull())
        return;
    // Inside the scroll area the label's parent is the viewport, so this is the visible room. A
    // 2000x1000 picture in 700x500 becomes 700x350. Scaling starts from m_picture each time, so
    // repeated resizing does not add up losses.
    const QSize room = m_image->parentWidget() ? m_image->parentWidget()->size() : size();
    m_image->setPixmap(QPixmap::fromImage(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TMaximizeForm::aPrintExecute()
{
    // Printing also works on a dialog that was never shown, since the picture is then loaded here.
    if (!m_loaded)
        loadPicture();
    QPrinter printer(QPrinter::HighResolution);
    m_report->print(printer);
}

void TMaximizeForm::aPreviewExecute()
{
    if (!m_loaded)
        loadPicture();
    m_report->showPreview(this);
}

} // namespace foundation
