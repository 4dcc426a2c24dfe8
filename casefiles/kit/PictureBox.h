#pragma once
// A picture area that reports a double-click (the screens open the picture viewer with it).

#include "casefiles/data/FoundationNamespaces.h"

#include <QLabel>
#include <functional>

namespace casefiles {

// The whole picture is shown, scaled down to the box keeping its proportions (a scanned page
// larger than the box is never cut to a corner); a smaller one keeps its own size.
class PictureBox : public QLabel
{
public:
    explicit PictureBox(QWidget *parent = nullptr);
    std::function<void()> onDoubleClick;

    // The box's size does not follow the picture's: a page the size of a scanner's would
    // otherwise stretch the dialog past the screen.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the picture is drawn inside the box (empty when there is none).
    QRect pictureRect() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (onDoubleClick)
            onDoubleClick();
    }
    void paintEvent(QPaintEvent *event) override;
};

namespace CaseFilePics {

// The picture-open dialog's filter of the editors and the scans.
// "All Files" lists all files, so a scan saved as PNG can be chosen too; it is read by its
// content, whatever its name says.
inline const QString kJpegFilter = QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;All Files (*)");

// Asks for a picture file and reads it; a null image when cancelled or unreadable.
QImage chooseJpeg(QWidget *parent);

// Shows the image scaled into the box, keeping its proportions.
void showScaled(PictureBox *box, const QImage &image);

} // namespace CaseFilePics

} // namespace casefiles
