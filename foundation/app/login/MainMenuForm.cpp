/*
 * Builds a fixed page of centred labels in a middle panel: banner, program name, logo, version and
 * organisation name. Everything happens in the constructor, and nothing is refreshed when the page
 * is shown again.
 */
#include "foundation/app/login/MainMenuForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/app/shared/Pictures.h"
#include "foundation/app/shared/ScreenLayout.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Product.h"
#include "foundation/text/FoundationNamespace.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace foundation {

TMainMenuForm::TMainMenuForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::MainMenu.name());
    setWindowTitle(QStringLiteral("صفحه اصلي"));
    // The labels and their layout belong to this inner panel, not to the form itself, so a new
    // item needs cell as its parent.
    QFrame *cell = ScreenLayout::middlePanel(this, QStringLiteral("HomePanel"));
    cell->setMinimumWidth(360);

    auto *picture = new QLabel(cell);
    picture->setPixmap(AppPictures::banner(QSize(320, 8)));
    picture->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(QStringLiteral("نرم افزار Velnora"), cell);
    name->setFont(Look::font(Look::kTitleFamily, 18));
    name->setAlignment(Qt::AlignCenter);
    auto *logo = new QLabel(cell);
    logo->setObjectName(QStringLiteral("LogoImage"));
    logo->setPixmap(AppPictures::logo(120));
    logo->setAlignment(Qt::AlignCenter);
    // Kept as a member, like the organisation label, because the header hands both out; the other
    // labels are reached only through their parent.
    m_verLabel = new QLabel(QStringLiteral("نسخه ") + prjVars::VersionYear, cell);
    m_verLabel->setObjectName(QStringLiteral("VerLabel"));
    m_verLabel->setAlignment(Qt::AlignCenter);
    // The name is read once, at construction. A later change in organisation() does not reach the
    // label by itself; its text has to be set again through RzLabel4().
    m_orgLabel = new QLabel(organisation().OrganisationName, cell);
    m_orgLabel->setObjectName(QStringLiteral("RzLabel4"));
    m_orgLabel->setAlignment(Qt::AlignCenter);
    // Wrapping lets a long organisation name run over several lines instead of widening the panel.
    m_orgLabel->setWordWrap(true);
    m_orgLabel->setFont(Look::headingFont(14));

    auto *inner = new QVBoxLayout(cell);
    inner->setContentsMargins(24, 16, 24, 16);
    inner->addWidget(picture);
    inner->addWidget(name);
    inner->addWidget(logo);
    inner->addWidget(m_verLabel);
    inner->addWidget(m_orgLabel);
}

} // namespace foundation
