#pragma once
// The permission editor's tree for one group, built in memory from the rows of
// UsersData::permissionRows: screens with their actions first, then their sub-screens, each in
// Sort order, under the root "فرم ها". Every node carries its kind and its id; its mark says what
// is stored for the group. Flips go through UsersData, and marks change only after they commit.

#include "foundation/app/users/UsersData.h"
#include "foundation/text/FoundationNamespace.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace foundation {

class PermissionTree
{
public:
    enum class Kind { Screen, Action };
    enum class Mark { PlainScreen, ScreenAllowed, ScreenDenied, PlainAction, ActionAllowed, ActionDenied };

    struct Node
    {
        Kind kind = Kind::Screen;
        qint64 id = 0; // FormId (0 for the root) or ActionId
        QString caption;
        Mark mark = Mark::PlainScreen;
        int parent = -1;
        QList<int> children;
        QString name = {}; // FormName or ActionName
        // A screen an open main-menu entry reaches whose own actions are all closed: the group
        // opens it and can press nothing.
        bool actionsAllClosed = false;
    };

    PermissionTree() = default;
    PermissionTree(const UsersData::PermissionRows &rows, qint64 groupId);

    qint64 groupId() const { return m_group; }
    const QList<Node> &nodes() const { return m_nodes; } // node 0 is the root
    const Node &node(int index) const { return m_nodes.at(index); }
    int findNode(Kind kind, qint64 id) const; // -1 when absent

    static bool isFlippable(Mark mark);
    // Flips the node's permission in the database (one transaction) and then its marks: a
    // screen's new value reaches the childless actions below it that have a row. Plain nodes do
    // nothing (false). Database errors throw db::DbError and leave every mark as it was.
    bool flip(int index);

    // The childless actions below a screen node, the ones a screen flip carries down to.
    QList<qint64> carryDownActions(int index) const;

    // What the editor tells beside a screen whose actions are all closed (actionsAllClosed).
    static QString actionsClosedHint();

private:
    int addNode(Kind kind, qint64 id, const QString &caption, Mark mark, int parent);
    void fillScreen(int index, qint64 formId);
    void fillActions(int index, const QList<int> &actionRows);
    void markClosedScreens();

    const UsersData::PermissionRows *m_rows = nullptr; // only while building
    qint64 m_group = 0;
    QList<Node> m_nodes;
    QHash<qint64, QList<int>> m_formsByParent;   // ParentId -> form row indexes
    QHash<qint64, QList<int>> m_actionsByForm;   // FormId -> action row indexes with ParentId 0
    QHash<qint64, QList<int>> m_actionsByParent; // ParentId -> action row indexes
    QHash<qint64, int> m_actionNode;             // ActionId -> node
    QSet<qint64> m_formsPlaced;                  // a parent loop in the rows is not followed twice
};

} // namespace foundation
