/*
 * Offers one button for each SMS portal and one to go back. A portal button hands its fixed
 * address to the desktop's browser and leaves the dialog open, so both portals can be opened in
 * one visit. The form keeps no state of its own.
 */
#include "foundation/app/shared/SamanehForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibFiles.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace foundation {

QUrl TSamanehForm::zarvenkPortal()
{
    return QUrl(QStringLiteral("https://panel.zarvenk.example"));
}

QUrl TSamanehForm::bartarPortal()
{
    return QUrl(QStringLiteral("https://sms.bartar.example"));
}

TSamanehForm::TSamanehForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(foundation::screens::Samaneh.name());
    resize(502, 225);

    auto *zarvenk = new QPushButton(QStringLiteral("پیامک Zarvenk"), this);
    zarvenk->setObjectName(QStringLiteral("ZarvenkButton"));
    auto *bartar = new QPushButton(QStringLiteral("پیامک برتر"), this);
    bartar->setObjectName(QStringLiteral("BartarButton"));
    auto *back = new QPushButton(QStringLiteral("بازگشت"), this);
    back->setObjectName(QStringLiteral("aReturn"));
    for (QPushButton *b : {zarvenk, bartar, back}) {
        // QDialog makes an auto-default button its default when shown, and a stray Enter would
        // then open a portal.
        b->setAutoDefault(false);
        b->setMinimumHeight(48);
    }
    connect(zarvenk, &QPushButton::clicked, this, [] { TLib::openWebPage(zarvenkPortal().toString()); });
    connect(bartar, &QPushButton::clicked, this, [] { TLib::openWebPage(bartarPortal().toString()); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto *portals = new QHBoxLayout;
    portals->addWidget(zarvenk);
    portals->addWidget(bartar);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(portals);
    layout->addStretch();
    // Trailing follows the layout direction: the button sits at the left in a right-to-left window
    // and at the right otherwise.
    layout->addWidget(back, 0, Qt::AlignTrailing);
}

} // namespace foundation
