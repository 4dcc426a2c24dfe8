/*
 * Shows the catalogue's goods by group and adds one command, setting a good's ledger codes, to the
 * new, edit and delete it inherits. The base class owns the grids and the flow; this class gives
 * it the columns, the groups query and, through goodsOf(), the goods query for a group. The ledger
 * command reads the current row, lets another registered screen choose the codes, writes them and
 * reads the goods again.
 */
#include "goods/ui/KalaForm.h"

#include "foundation/core/data/RecordSave.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QLabel>

namespace goods {

TKalaForm::TKalaForm(QWidget *parent)
    : GoodsOfGroupsScreen({.formName = screens::Kala.name(),
                           .caption = QStringLiteral("تعریف كالا"),
                           .groupCodeCaption = QStringLiteral("شماره"),
                           .groupNameWidth = 200,
                           .goods = {{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 70},
                                     {QStringLiteral("Text"), QStringLiteral("نام کالا"), 220},
                                     {QStringLiteral("Details"), QStringLiteral("جزئیات"), 200},
                                     moneyColumn(QStringLiteral("Price"), QStringLiteral("قیمت فروش"), 110),
                                     {QStringLiteral("Hesab"), QStringLiteral("حساب"), 110},
                                     {QStringLiteral("ActiveText"), QStringLiteral("وضعیت"), 70}},
                           .newNeedsGoods = false,
                           .groupsList = FreshList::GoodsGroups},
                          parent)
{
    TLib::installKafoYe(this);
    m_aHesab = TLib::addScreenAction(this, QStringLiteral("aHesab"), QStringLiteral("ثبت و ویرایش حساب"), {},
                                     [this] { aHesabExecute(); });
    // The accounts dialog belongs to the money screens: until they register it, no ledger codes.
    TLib::setActionAvailable(m_aHesab, FormRegistry::contains(screens::GetHesab));
    layOut({m_aHesab});
    // start() needs goodsOf() to show the first group's goods. It is called here and not in the
    // base constructor, where a virtual call would not reach this class's version.
    start(CatalogueData::groups());
}

ListQuery TKalaForm::goodsOf(qint64 group) const
{
    return CatalogueData::goodsOfGroup(group);
}

void TKalaForm::aHesabExecute()
{
    // The method is public, so it tests the row and the registration itself and does not count on
    // the action being disabled.
    if (m_goods->currentRow() < 0 || !FormRegistry::contains(screens::GetHesab))
        return;
    // Taken before the dialog opens, so the codes are written to the good chosen now, whatever row
    // is current afterwards.
    const qint64 code = m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong();
    // A blank ledger column converts to 0, so a good without ledger codes opens the dialog with
    // zeros.
    auto codeOf = [this](const char *column) { return m_goods->currentValue(QLatin1String(column)).toLongLong(); };
    const auto chosen =
        TLib::ShowDialog(screens::GetHesab, GetHesabInput{codeOf("Kol"), codeOf("Moien"), codeOf("Tafsily")});
    // the dialog's return gives Kol 0: nothing is written
    if (chosen && chosen->GetHesabKol != 0) {
        const SaveOutcome saved =
            CatalogueData::setLedger(code, chosen->GetHesabKol, chosen->GetHesabMoien, chosen->GetHesabTafsily, this);
        if (!saved.ok())
            showSaveFailure(m_failures, saved);
        else
            showSaved(m_status);
    }
    // Runs after a cancelled, failed or successful choice alike, so the list shows what is stored.
    m_goods->Refresh();
}

} // namespace goods
