/*
 * Paints a label's pixmap whole inside its frame and reads image files for such boxes.
 * pictureRect() works out where the picture goes and paintEvent() draws exactly there, so a caller
 * asking for the rectangle gets what is on screen. The size hints leave the pixmap out, which
 * keeps a layout from growing with it.
 */
#include "casefiles/kit/PictureBox.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "platform/filechooser/FileChooser.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace casefiles {

PictureBox::PictureBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setScaledContents(false);
}

QSize PictureBox::sizeHint() const
{
    return minimumSize().expandedTo(QSize(160, 120));
}

QSize PictureBox::minimumSizeHint() const
{
    return QSize(60, 60);
}

QRect PictureBox::pictureRect() const
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return {};
    const QRect area = contentsRect();
    // Measured in device-independent pixels, the unit of contentsRect(). Too large on either side,
    // it shrinks on both: 1000x2000 in an area of 160x120 becomes 60x120.
    QSize size = pm.deviceIndependentSize().toSize();
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, area);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // The frame's own painting, not QLabel's, which would also draw the pixmap unscaled beneath
    // this one.
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(pictureRect(), pm);
}

namespace CaseFilePics {

QImage chooseJpeg(QWidget *parent)
{
    const QString file = filechooser::chooseOpenFile(parent, QString(), kJpegFilter);
    if (file.isEmpty())
        return {};
    return QImage(file);
}

void showScaled(PictureBox *box, const QImage &image)
{
    // Fits the box's size at the time of the call; painting can later shrink the result but not
    // enlarge it.
    box->setPixmap(QPixmap::fromImage(image).scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace CaseFilePics

} // namespace casefiles
