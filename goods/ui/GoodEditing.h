#pragma once
// What the goods screen and a shop's goods screen share: the groups beside the goods of the
// group chosen, and new, edit and delete of goods. Each screen names its columns and adds its own
// commands after these three.

#include "foundation/app/main/EmptyChoice.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "platform/grid/GridTypes.h"

#include <QWidget>
#include <optional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QAction;
class QLabel;
namespace foundation {
struct ListQuery;
} // namespace foundation

namespace goods {

class GoodsOfGroupsScreen : public QWidget
{
public:
    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();

    ListGrid *groupGrid() const { return m_groups; }
    ListGrid *goodsGrid() const { return m_goods; }
    QLabel *status() const { return m_status; }

protected:
    struct Setup
    {
        QString formName;
        QString caption;
        QString groupCodeCaption; // "شماره" / "کد"
        int groupNameWidth;
        QList<GridColumn> goods;
        bool newNeedsGoods; // "جدید" only while the group shows goods (else: while there are groups)
        // With no group at all "جدید" names the list and the main-menu entry that fills it;
        // none: it stays silent.
        std::optional<FreshList> groupsList = {};
    };
    GoodsOfGroupsScreen(const Setup &setup, QWidget *parent);

    // The groups, the goods, the buttons of New, Edit, Delete then `more`, the status line and
    // Return; the buttons in that order.
    QList<QWidget *> layOut(const QList<QAction *> &more);
    // Reads the groups and shows the goods of the first.
    void start(const ListQuery &groups);
    virtual ListQuery goodsOf(qint64 group) const = 0;

    ListGrid *m_groups = nullptr;
    ListGrid *m_goods = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failures; // the one failure report, named by the caption

private:
    void showGoods();
    void editGood(qint64 code);

    const bool m_newNeedsGoods;
    std::optional<FreshList> m_groupsList;
    QAction *m_aNew = nullptr, *m_aEdit = nullptr, *m_aDelete = nullptr, *m_back = nullptr;
};

} // namespace goods
