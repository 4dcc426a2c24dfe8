/*
 * Builds two about dialogs whose texts and pictures are put together in their constructors. Both
 * rest on a base class that sets the object name, window flags and starting size and closes the
 * dialog when a mouse button is released. That release has to arrive at the dialog itself, so the
 * child widgets are made transparent to the mouse. A child added without that attribute could keep
 * the click for itself.
 */
#include "foundation/app/shared/AboutForms.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/app/shared/Pictures.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/FoundationNamespace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace foundation {

namespace {

// Labels pass clicks on to the dialog so that a click anywhere closes it.
QLabel *clickThroughLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The size is only a starting size: resize() sets no limits, so the layout may still ask for more
// room and the user may change it.
TAboutBox::TAboutBox(const QString &objectName, const QSize &size, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(size);
}

// Closing a visible QDialog goes through reject(), so a caller that used exec() gets Rejected, the
// same result as after Escape.
void TAboutBox::mouseReleaseEvent(QMouseEvent *)
{
    close();
}

TAboutSoftwareForm::TAboutSoftwareForm(QWidget *parent)
    : TAboutBox(foundation::screens::AboutSoftware.name(), QSize(416, 279), parent)
{
    auto *picture = clickThroughLabel(QString(), this);
    picture->setPixmap(AppPictures::logo(96));

    auto *nameEn = clickThroughLabel(prjVars::ProductNameEn, this);
    // The new font starts from the label's own, so the family stays and only weight and size
    // change: 9 points become 12.
    QFont bold = nameEn->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    nameEn->setFont(bold);
    nameEn->setLayoutDirection(Qt::LeftToRight);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(nameEn);
    layout->addWidget(clickThroughLabel(QStringLiteral("Version : ") + programSettings().ProgramVersion, this));
    layout->addWidget(
        clickThroughLabel(prjVars::ProductNameFa + QStringLiteral(" - نسخه : ") + prjVars::VersionYear, this));
    layout->addWidget(clickThroughLabel(organisation().OrganisationName, this));
}

TAboutForm::TAboutForm(QWidget *parent) : TAboutBox(foundation::screens::About.name(), QSize(581, 331), parent)
{
    auto *makerPicture = clickThroughLabel(QString(), this);
    makerPicture->setPixmap(AppPictures::maker(96));
    auto *productPicture = clickThroughLabel(QString(), this);
    productPicture->setPixmap(AppPictures::logo(96));

    auto *text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("RichEdit1"));
    // The attribute also covers the browser's inner viewport, which would otherwise take the click
    // for text selection. The text therefore cannot be selected with the mouse.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setFrameShape(QFrame::NoFrame);
    text->setHtml(QStringLiteral("<div dir='rtl' align='center'>"
                                 "<h3>Dorvalin</h3>"
                                 "<p>طراحی و تولید نرم افزارهای مددکاری و خدمات خیریه</p>"
                                 "<p>پشتیبانی، آموزش و به روز رسانی نرم افزار Velnora</p>"
                                 "</div>"));

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(makerPicture);
    pictures->addWidget(productPicture);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    // Stretch 1 gives spare height to the text, while the row of pictures keeps its natural
    // height.
    layout->addWidget(text, 1);
}

} // namespace foundation
