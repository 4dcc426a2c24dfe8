#include "goods/ui/KalaForm.h"

#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/ui/GoodEditing.h"

#include <QLabel>

namespace goods {

TKalaForm::TKalaForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::Kala.name());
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
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                      [this] { aDeleteExecute(); });
    m_aHesab = TLib::addScreenAction(this, QStringLiteral("aHesab"), QStringLiteral("ثبت و ویرایش حساب"), {},
                                     [this] { aHesabExecute(); });
    // The accounts dialog belongs to the money screens: until they register it, no ledger codes.
    TLib::setActionAvailable(m_aHesab, FormRegistry::contains(screens::GetHesab));
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    connect(m_goods, &DBGrid::rowActivated, this, [this] { aEditExecute(); });

    m_status = statusLabel(this);
    layOutListScreen(this, m_groups, m_goods, {aNew, aEdit, m_aDelete, m_aHesab}, back, m_status);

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
    if (!refusedInWarehouseMode() && m_groups->rowCount() > 0)
        editGood(m_goods, 0, this);
}

void TKalaForm::aEditExecute()
{
    editChosenGood(m_goods, this);
}

void TKalaForm::aDeleteExecute()
{
    deleteChosenGood(m_goods, m_status, this, m_aDelete);
}

void TKalaForm::aHesabExecute()
{
    if (m_goods->currentRow() < 0 || !FormRegistry::contains(screens::GetHesab))
        return;
    const qint64 code = m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong();
    auto codeOf = [this](const char *column) { return m_goods->currentValue(QLatin1String(column)).toLongLong(); };
    const auto chosen = TLib::ShowDialog(screens::GetHesab, GetHesabInput{codeOf("Kol"), codeOf("Moien"),
                                                                          codeOf("Tafsily")});
    // the dialog's return gives Kol 0: nothing is written
    if (chosen && chosen->GetHesabKol != 0) {
        const SaveOutcome saved =
            CatalogueData::setLedger(code, chosen->GetHesabKol, chosen->GetHesabMoien, chosen->GetHesabTafsily, this);
        if (!saved.ok())
            showRefused(m_status, saved.errorText);
        else
            showSaved(m_status);
    }
    m_goods->Refresh();
}

} // namespace goods
