#pragma once
// A picture area that reports a double-click (the screens open the picture viewer with it).

#include <QLabel>
#include <functional>

namespace casefiles {

class PictureBox : public QLabel
{
public:
    explicit PictureBox(QWidget *parent = nullptr) : QLabel(parent)
    {
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::StyledPanel);
        setScaledContents(false);
    }
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (onDoubleClick)
            onDoubleClick();
    }
};

namespace CaseFilePics {

// The picture-open dialog's filter of the editors and the scans.
inline const QString kJpegFilter =
    QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;All Files (*.jpg *.jpeg)");

// Asks for a JPEG file and reads it; a null image when cancelled or unreadable.
QImage chooseJpeg(QWidget *parent);

// Shows the image scaled into the box, keeping its proportions.
void showScaled(PictureBox *box, const QImage &image);

} // namespace CaseFilePics

} // namespace casefiles
