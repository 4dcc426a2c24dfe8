#include "casefiles/kit/PictureBox.h"

#include "platform/filechooser/FileChooser.h"

#include <QImage>
#include <QPixmap>

namespace casefiles {

namespace CaseFilePics {

QImage chooseJpeg(QWidget *parent)
{
    const QString file = TLib::chooseOpenFile(parent, QString(), kJpegFilter);
    if (file.isEmpty())
        return {};
    return QImage(file, "JPG");
}

void showScaled(PictureBox *box, const QImage &image)
{
    box->setPixmap(QPixmap::fromImage(image).scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace CaseFilePics

} // namespace casefiles
