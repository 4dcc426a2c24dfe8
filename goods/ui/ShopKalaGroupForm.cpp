/*
 * Keeps the list of goods groups that one shop sells, on top of a general list dialog that
 * supplies the grid and the command buttons. Adding has two steps: the new command fills the group
 * combo and shows it, and saving stores the chosen group for the shop and hides it again. After a
 * successful save or delete the grid is read again, so it follows the database rather than being
 * edited in place.
 */
#include "goods/ui/ShopKalaGroupForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/ShopGoodsData.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace goods {

TShopKalaGroupForm::TShopKalaGroupForm(const ShopKalaGroupInput &input, QWidget *parent)
    : GoodsListDialog({.formName = screens::ShopKalaGroup.name(),
                       .caption = QStringLiteral(" گروه کالاهای فروشگاه"),
                       .columns = {{QStringLiteral("KalaGroup_Code"), QStringLiteral("کد"), 60},
                                   {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 240},
                                   {QStringLiteral("ActiveText"), QStringLiteral("وضعیت"), 70}},
                       .keyField = QStringLiteral("KalaGroup_Code")},
                      parent),
      m_shop(input.ShopKalaGroupShopId)
{
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cmbKalaGroup"));
    deleteKeyRuns(m_grid->view(), m_aDelete);
    // The combo has to exist before this call, as it is handed to the layout; setAdding then hides
    // it until a group is being added.
    layOut(m_group);

    m_grid->Run(ShopGoodsData::shopGroups(m_shop));
    setAdding(false);
    resize(480, 460);
}

// Switches the combo and the base dialog's adding state together, so the two cannot disagree.
void TShopKalaGroupForm::setAdding(bool adding)
{
    m_group->setVisible(adding);
    showAdding(adding);
}

void TShopKalaGroupForm::aNewExecute()
{
    // Filled at each new command, not in the constructor, so catalogue groups added while the
    // dialog is open are offered too.
    Tfinancial::CreateKalaGroupCombo(m_group);
    if (m_group->count() == 0) { // the shop takes its groups from the catalogue's
        tellEmptyList(FreshList::GoodsGroups);
        return;
    }
    setAdding(true);
    m_group->setFocus();
}

void TShopKalaGroupForm::aSaveExecute()
{
    // Index -1 means no group is chosen, which is also the state of the combo before it is first
    // filled.
    if (m_group->currentIndex() < 0) {
        TLib::InformationLabel(m_status, QStringLiteral("گزینه ای انتخاب نشده است"), TLib::clRed, true);
        return;
    }
    const SaveOutcome saved = ShopGoodsData::addShopGroup(m_shop, m_group->currentData().toLongLong(), this);
    if (!saved.ok()) {
        // The adding state is left on after a failure, so the user can pick another group or
        // cancel.
        showSaveFailure(m_failures, saved, ShopGoodsData::alreadyChosenText());
        return;
    }
    m_grid->Refresh();
    showSaved(m_status);
    setAdding(false);
}

void TShopKalaGroupForm::aCancelExecute()
{
    setAdding(false);
}

void TShopKalaGroupForm::aDeleteExecute()
{
    // The row test comes first, so without a current row the question is not asked.
    if (m_grid->currentRow() < 0 ||
        !TLib::Message(QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟"), IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    const SaveOutcome removed = ShopGoodsData::removeShopGroup(
        m_shop, m_grid->currentValue(QStringLiteral("KalaGroup_Code")).toLongLong(), this);
    if (!removed.ok()) {
        showSaveFailure(m_failures, removed);
        return;
    }
    m_grid->Refresh();
    // The removal can succeed and still have key 0, which is told as a row already deleted. The
    // grid is refreshed in both cases, so a row that was gone disappears from the list too.
    if (removed.key == 0)
        tellAlreadyDeleted();
    else
        TLib::Message(QStringLiteral("ردیف مورد نظر حذف شد"), IMsgType::Information, IMsgButton::Ok);
}

} // namespace goods
