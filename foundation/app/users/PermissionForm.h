#pragma once
// The permission editor ("تنظيم دسترسي كاربران"): the groups above 0 beside the tree of screens
// and actions with the chosen group's permission on each; Enter on a node flips it. Opens on the
// first listed group; with none, Enter does nothing.

#include "foundation/app/users/PermissionTree.h"
#include "foundation/text/FoundationNamespace.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace foundation {

class ListGrid;

class TPermissionForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPermissionForm(QWidget *parent = nullptr);

    ListGrid *groupGrid() const { return m_groups; }
    QTreeWidget *tree() const { return m_view; }
    qint64 currentGroup() const { return m_permissions.groupId(); }
    const PermissionTree &permissionTree() const { return m_permissions; }

    // Reads the group's tree afresh from the database (also on a click on the group shown).
    void buildTree(qint64 groupId);
    // Flips the current node (Enter).
    void flipCurrent();

    // The item roles: node kind, id and index in the PermissionTree.
    static constexpr int KindRole = Qt::UserRole;
    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int NodeRole = Qt::UserRole + 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMarks(int node);

    ListGrid *m_groups = nullptr;
    QTreeWidget *m_view = nullptr;
    PermissionTree m_permissions;
    QList<QTreeWidgetItem *> m_items; // by node index
    bool m_clickOnShown = false;      // the last press on the groups fell on the group shown
};

// Fills `view` with the tree's nodes (emptied first); returns the items by node index.
QList<QTreeWidgetItem *> fillPermissionTree(QTreeWidget *view, const PermissionTree &tree);
// The picture of a mark.
QIcon permissionMarkIcon(PermissionTree::Mark mark);

} // namespace foundation
