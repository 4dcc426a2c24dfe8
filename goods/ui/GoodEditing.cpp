/*
 * Shows groups of goods beside the goods of the selected group, and lets the user add, edit or
 * delete a good. The constructor builds the lists and actions from a Setup but loads nothing;
 * layOut places them, and start loads the groups and ties the goods list to the current one. After
 * that, each change of group runs the goods query again, while edits and successful deletions
 * refresh it in place.
 */
#include "goods/ui/GoodEditing.h"

#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/ui/KalaEditForm.h"

#include <QAction>
#include <QLabel>

namespace goods {

GoodsOfGroupsScreen::GoodsOfGroupsScreen(const Setup &setup, QWidget *parent)
    : QWidget(parent), m_failures(this, setup.caption, FailureShown::MessageBox), m_newNeedsGoods(setup.newNeedsGoods),
      m_groupsList(setup.groupsList)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    m_groups = new ListGrid({{QStringLiteral("KalaGroup_Code"), setup.groupCodeCaption, 60},
                             {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), setup.groupNameWidth}},
                            QStringLiteral("KalaGroup_Code"), this);
    m_groups->setObjectName(QStringLiteral("GroupGrid"));
    // the group names stay in sight beside the wider goods list (room for row numbers and a scroll bar)
    m_groups->setMinimumWidth(60 + setup.groupNameWidth + 70);
    m_goods = new ListGrid(setup.goods, QStringLiteral("Kala_Code"), this);
    m_goods->setObjectName(QStringLiteral("KalaGrid"));
    m_goods->setSearchPanelVisible(true);
    // a group's goods show at once, counted after (as in the goods picker)
    m_goods->setCountAfterRows(true);
    m_aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                   [this] { aNewExecute(); });
    m_aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                    [this] { aEditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                      [this] { aDeleteExecute(); });
    m_back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    connect(m_goods, &DBGrid::rowActivated, this, [this] { aEditExecute(); });
    m_status = statusLabel(this);
    m_failures.setStatus(m_status);
}

QList<QWidget *> GoodsOfGroupsScreen::layOut(const QList<QAction *> &more)
{
    return layOutListScreen(this, m_groups, m_goods, QList<QAction *>{m_aNew, m_aEdit, m_aDelete} + more, m_back,
                            m_status);
}

void GoodsOfGroupsScreen::start(const ListQuery &groups)
{
    // Connected before the query runs so that a row selected by loading is noticed. The direct
    // call afterwards also covers an empty group list, where there may be no row change to report.
    connect(m_groups, &DBGrid::currentRowChanged, this, [this] { showGoods(); });
    m_groups->Run(groups);
    showGoods();
}

void GoodsOfGroupsScreen::showGoods()
{
    const QVariant group = m_groups->currentValue(QStringLiteral("KalaGroup_Code"));
    // With no current group the query runs for group -1, so the goods of the previous group do not
    // stay on screen.
    m_goods->Run(goodsOf(group.isValid() ? group.toLongLong() : -1));
}

void GoodsOfGroupsScreen::editGood(qint64 code)
{
    // Code 0 opens the editor for a new good. The list is refreshed however the dialog was closed.
    TKalaEditForm editor(KalaEditInput{code}, this);
    TLib::ShowDialog(&editor);
    m_goods->Refresh();
}

void GoodsOfGroupsScreen::aNewExecute()
{
    if (refusedInWarehouseMode())
        return;
    // A group made meanwhile (at this workstation or another) counts.
    if (m_groups->rowCount() == 0) {
        m_groups->Refresh();
        showGoods();
    }
    if (m_groups->rowCount() == 0 && m_groupsList) {
        tellEmptyList(*m_groupsList);
        return;
    }
    // Setup decides which list must have rows. For a group without goods, the editor opens when
    // newNeedsGoods is false and nothing happens when it is true.
    if ((m_newNeedsGoods ? m_goods : m_groups)->rowCount() > 0)
        editGood(0);
}

void GoodsOfGroupsScreen::aEditExecute()
{
    if (m_goods->currentRow() >= 0)
        editGood(m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong());
}

void GoodsOfGroupsScreen::aDeleteExecute()
{
    // The checks run left to right, so the user is asked to confirm only when deletion is allowed
    // here and a good is selected.
    if (refusedInWarehouseMode() || m_goods->currentRow() < 0 || !askDelete())
        return;
    const SaveOutcome removed = CatalogueData::deleteGood(
        m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong(),
        m_goods->currentValue(QStringLiteral("Text")).toString(), this, m_aDelete->objectName());
    // The goods are read again only when the outcome counts as a deletion; otherwise the list and
    // its selection stay as they were.
    if (showDeleteOutcome(m_failures, removed))
        m_goods->Refresh();
}

} // namespace goods
