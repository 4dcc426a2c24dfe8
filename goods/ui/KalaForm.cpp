#include "goods/ui/KalaForm.h"

#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/ui/KalaEditForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace goods {

namespace {

const QString kAccountsForm = QStringLiteral("GetHesabForm");

} // namespace

TKalaForm::TKalaForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KalaForm"));
    setWindowTitle(QStringLiteral("تعریف كالا"));
    TLib::installKafoYe(this);

    m_groups = new ListGrid({{QStringLiteral("KalaGroup_Code"), QStringLiteral("شماره"), 60},
                             {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 200}},
                            QStringLiteral("KalaGroup_Code"), this);
    m_groups->setObjectName(QStringLiteral("GroupGrid"));
    GridColumn price(QStringLiteral("Price"), QStringLiteral("قیمت فروش"), 110);
    price.format = QStringLiteral("#,##0");
    m_goods = new ListGrid({{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 70},
                            {QStringLiteral("Text"), QStringLiteral("نام کالا"), 220},
                            {QStringLiteral("Details"), QStringLiteral("جزئیات"), 200},
                            price,
                            {QStringLiteral("Hesab"), QStringLiteral("حساب"), 110},
                            {QStringLiteral("ActiveText"), QStringLiteral("وضعیت"), 70}},
                           QStringLiteral("Kala_Code"), this);
    m_goods->setObjectName(QStringLiteral("KalaGrid"));
    m_goods->setSearchPanelVisible(true);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_groups);
    split->addWidget(m_goods);
    split->setStretchFactor(1, 3);

    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                      [this] { aDeleteExecute(); });
    m_aHesab = TLib::addScreenAction(this, QStringLiteral("aHesab"), QStringLiteral("ثبت و ویرایش حساب"), {},
                                     [this] { aHesabExecute(); });
    // The accounts dialog belongs to the money screens: until they register it, no ledger codes.
    TLib::setActionAvailable(m_aHesab, FormRegistry::contains(kAccountsForm));
    QAction *back = TLib::addReturnAction(this, QStringLiteral("MainMenuForm"), TLib::kReturnKey);
    connect(m_goods, &DBGrid::rowActivated, this, [this] { aEditExecute(); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->hide();
    TLib::keepButtonsInPlace(m_status);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aNew, aEdit, m_aDelete, m_aHesab})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(windowTitle(), this);
    title->setFont(Look::titleFont(14));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    connect(m_groups, &DBGrid::currentRowChanged, this, [this] { showGoods(); });
    m_groups->Run(CatalogueData::groups());
    showGoods();
}

void TKalaForm::showGoods()
{
    const QVariant group = m_groups->currentValue(QStringLiteral("KalaGroup_Code"));
    m_goods->Run(CatalogueData::goodsOfGroup(group.isValid() ? group.toLongLong() : -1));
}

void TKalaForm::aNewExecute()
{
    if (refusedInWarehouseMode() || m_groups->rowCount() == 0)
        return;
    TKalaEditForm editor(KalaEditInput{0}, this);
    TLib::ShowDialog(&editor);
    m_goods->Refresh();
}

void TKalaForm::aEditExecute()
{
    if (m_goods->currentRow() < 0)
        return;
    TKalaEditForm editor(KalaEditInput{m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong()}, this);
    TLib::ShowDialog(&editor);
    m_goods->Refresh();
}

void TKalaForm::aDeleteExecute()
{
    if (refusedInWarehouseMode() || m_goods->currentRow() < 0 || !askDelete())
        return;
    const SaveOutcome removed = CatalogueData::deleteGood(
        m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong(),
        m_goods->currentValue(QStringLiteral("Text")).toString(), this, m_aDelete->objectName());
    if (showDeleteOutcome(m_status, removed))
        m_goods->Refresh();
}

void TKalaForm::aHesabExecute()
{
    if (m_goods->currentRow() < 0 || !FormRegistry::contains(kAccountsForm))
        return;
    m_goods->Refresh();
}

} // namespace goods
