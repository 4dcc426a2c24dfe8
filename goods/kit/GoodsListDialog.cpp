/*
 * Builds the common frame of the goods list dialogs in two steps. The constructor makes the grid,
 * the screen actions and the status line, and ties each command to a virtual method that the
 * concrete dialog supplies. The dialog then creates its own fields and calls layOut(), which
 * places everything and fills m_buttons. showAdding() reads that list by position, so it can run
 * only after layOut().
 */
#include "goods/kit/GoodsListDialog.h"

#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace goods {

GoodsListDialog::GoodsListDialog(const Setup &setup, QWidget *parent)
    : QDialog(parent), m_failures(this, setup.caption, FailureShown::MessageBox)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_grid = new ListGrid(setup.columns, setup.keyField, this);
    m_aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                   [this] { aNewExecute(); });
    // Without setup.editing m_aEdit stays null, which layOut() checks before it adds the action to
    // the row.
    if (setup.editing)
        m_aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                        [this] { aEditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                      [this] { aDeleteExecute(); });
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    m_aCancel = TLib::addScreenAction(this, QStringLiteral("aCancel"), QStringLiteral("انصراف"), TLib::kCancelKey,
                                      [this] { aCancelExecute(); });
    m_back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                   [this] { reject(); });
    m_status = statusLabel(this);
    m_failures.setStatus(m_status);
}

void GoodsListDialog::layOut(QWidget *fields)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(fields);
    QList<QAction *> actions{m_aNew};
    if (m_aEdit)
        actions << m_aEdit;
    actions << m_aDelete << m_aSave << m_aCancel;
    auto *row = new ButtonRow(this, actions, m_back, m_status);
    layout->addLayout(row);
    m_buttons = row->buttons();
}

// Pairs its four actions with m_buttons by position, so it suits only a dialog built without
// editing: an edit button would sit at position 1 and shift the rest.
void GoodsListDialog::showAdding(bool adding)
{
    const QList<QAction *> all{m_aNew, m_aDelete, m_aSave, m_aCancel};
    for (int i = 0; i < all.size(); ++i) {
        // Positions 0 and 1 are shown while browsing, 2 and 3 while adding: for i = 2 and adding =
        // true both sides are true, so Save appears.
        const bool shown = (i >= 2) == adding;
        TLib::setActionAvailable(all.at(i), shown);
        m_buttons.at(i)->setVisible(shown);
    }
}

} // namespace goods
