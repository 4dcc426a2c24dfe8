#include "foundation/app/shared/MaximizeForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TMaximizeForm::TMaximizeForm(const MaximizeInput &input, QWidget *parent)
    : QDialog(parent)
    , m_input(input)
{
    setObjectName(QStringLiteral("MaximizeForm"));
    setWindowTitle(QStringLiteral(" "));
    resize(702, 562);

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

void TMaximizeForm::loadPicture()
{
    m_loaded = true;
    // LoadPic puts the placeholder there when the record has no readable picture.
    TLib::LoadPic(m_input.MaximizeTableName, m_input.MaximizeFieldName, m_input.keys, m_image, m_input.fromDB);
    const QPixmap shown = m_image->pixmap();
    m_picture = shown.isNull() ? TLib::ResourcePicture(QStringLiteral("NOImage")) : shown.toImage();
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
    if (m_picture.isNull())
        return;
    const QSize room = m_image->parentWidget() ? m_image->parentWidget()->size() : size();
    m_image->setPixmap(
        QPixmap::fromImage(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TMaximizeForm::paintPage(QPrinter &printer, const QImage &picture)
{
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const QSize fitted = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.x() + (page.width() - fitted.width()) / 2, page.y() + (page.height() - fitted.height()) / 2,
                       fitted.width(), fitted.height());
    painter.drawImage(target, picture);
}

namespace {

void setUpPage(QPrinter &printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
}

} // namespace

void TMaximizeForm::aPrintExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    paintPage(printer, m_picture);
}

void TMaximizeForm::aPreviewExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    QPrintPreviewDialog preview(&printer, this);
    const QImage picture = m_picture;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [picture](QPrinter *p) { paintPage(*p, picture); });
    preview.exec();
}
