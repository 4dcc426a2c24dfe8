/*
 * Shows a grid of user groups beside a tree of screens and actions, and lets Enter flip the chosen
 * group's permission on a node. buildTree reads one group into m_permissions and fills the tree
 * widget from it; m_items keeps the widget items under the same indexes as the nodes. flipCurrent
 * changes the node through PermissionTree, which also writes to the database, and showMarks then
 * repaints the items concerned without rebuilding, so expansion and selection survive. Both the
 * group grid's viewport and the tree widget send their events through eventFilter.
 */
#include "foundation/app/users/PermissionForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/app/users/UsersData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace foundation {

namespace {

using Mark = PermissionTree::Mark;

// Screens are squares, actions circles; allowed green with a tick, denied red with a cross,
// not securable grey and empty.
QIcon drawMark(Mark mark)
{
    constexpr int size = 18;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool screen = mark == Mark::PlainScreen || mark == Mark::ScreenAllowed || mark == Mark::ScreenDenied;
    const bool allowed = mark == Mark::ScreenAllowed || mark == Mark::ActionAllowed;
    const bool denied = mark == Mark::ScreenDenied || mark == Mark::ActionDenied;
    const QColor fill = allowed ? Look::kAllowed : denied ? Look::kDenied : Look::kUnset;
    p.setPen(QPen(allowed || denied ? fill.darker(130) : Look::kUnsetBorder, 1.2));
    p.setBrush(fill);
    // The inset leaves room for the border: the shape runs from 1.5 to 16.5, and half of the 1.2
    // pen reaches 0.9 and 17.1, still inside the 18 pixels.
    const QRectF r(1.5, 1.5, size - 3, size - 3);
    if (screen)
        p.drawRoundedRect(r, 3, 3);
    else
        p.drawEllipse(r);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (allowed)
        p.drawPolyline(QPolygonF({QPointF(5, 9.5), QPointF(8, 12.5), QPointF(13, 6)}));
    else if (denied) {
        p.drawLine(QPointF(6, 6), QPointF(12, 12));
        p.drawLine(QPointF(12, 6), QPointF(6, 12));
    }
    return QIcon(pm);
}

void applyMark(QTreeWidgetItem *item, const PermissionTree::Node &n)
{
    // Every look is set on each call, also back to its default, because showMarks applies marks
    // again to items that may carry the colour, italics or tooltip of an earlier state.
    item->setIcon(0, permissionMarkIcon(n.mark));
    const bool denied = n.mark == Mark::ScreenDenied || n.mark == Mark::ActionDenied;
    item->setForeground(0, denied ? QBrush(Look::kDeniedText) : QBrush());
    // A screen its group opens with every button closed stands out, and says what to do.
    QFont font = item->font(0);
    font.setItalic(n.actionsAllClosed);
    item->setFont(0, font);
    item->setToolTip(0, n.actionsAllClosed ? PermissionTree::actionsClosedHint() : QString());
}

} // namespace

QIcon permissionMarkIcon(PermissionTree::Mark mark)
{
    // Drawn once, on the first call, which must come after the application object exists because
    // QPixmap needs it. The order of this list has to match the numeric values of Mark, since the
    // icon is picked by int(mark); changing one without the other shows wrong pictures.
    static const QList<QIcon> icons = [] {
        QList<QIcon> out;
        for (Mark m : {Mark::PlainScreen, Mark::ScreenAllowed, Mark::ScreenDenied, Mark::PlainAction,
                       Mark::ActionAllowed, Mark::ActionDenied})
            out.append(drawMark(m));
        return out;
    }();
    return icons.at(int(mark));
}

QList<QTreeWidgetItem *> fillPermissionTree(QTreeWidget *view, const PermissionTree &tree)
{
    // Clearing deletes the old items, so a list returned by an earlier call holds dangling
    // pointers from here on. The caller must replace it with the new one, as buildTree does with
    // m_items.
    view->clear();
    const QList<PermissionTree::Node> &nodes = tree.nodes();
    QList<QTreeWidgetItem *> items(nodes.size(), nullptr);
    // Parents come before their children in the node list.
    for (int i = 0; i < nodes.size(); ++i) {
        const PermissionTree::Node &n = nodes[i];
        auto *item = new QTreeWidgetItem(QStringList{n.caption});
        item->setData(0, TPermissionForm::KindRole, int(n.kind));
        item->setData(0, TPermissionForm::IdRole, n.id);
        // This index leads from a widget item back to its node; flipCurrent reads it.
        item->setData(0, TPermissionForm::NodeRole, i);
        applyMark(item, n);
        items[i] = item;
        if (n.parent >= 0)
            items[n.parent]->addChild(item);
    }
    if (!items.isEmpty()) {
        // Node 0 is the root. The other items already hang below it through their parents, so
        // adding it brings in the whole tree.
        view->addTopLevelItem(items[0]);
        items[0]->setExpanded(true);
        view->setCurrentItem(items[0]);
    }
    return items;
}

TPermissionForm::TPermissionForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::Permission.name());
    setWindowTitle(QStringLiteral("تنظيم دسترسي كاربران"));

    auto *heading =
        new QLabel(QStringLiteral("نمایش دسترسی گروه کاربری انتخابی بر فرم ها ، منوها و کلیدهای نرم افزار"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    auto *hint = new QLabel(QStringLiteral("برای تغییر در  دسترسی گروه کاربری انتخابی به فرم ، منو  و یا کلید انتخابی  "
                                           "فقط کافی است بر روی آن کلید Enter را بزنید !"),
                            this);
    hint->setWordWrap(true);

    m_groups = new ListGrid({{QStringLiteral("GroupName"), QStringLiteral("گروه كاربري"), 200}},
                            QStringLiteral("GroupUserId"), this);
    m_groups->setMinimumWidth(240);
    m_view = new QTreeWidget(this);
    m_view->setObjectName(QStringLiteral("TreeView1"));
    m_view->setLayoutDirection(Qt::RightToLeft);
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setIconSize(QSize(18, 18));
    m_view->setUniformRowHeights(true);
    m_view->installEventFilter(this);

    QAction *back = TLib::addReturnAction(this, foundation::screens::SecurityMenu.name(), TLib::kReturnKey);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_groups);
    middle->addWidget(m_view, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // The grid is filled and its first row chosen before currentRowChanged is connected, so the
    // first tree is built once, by the direct call below. With no groups the id is 0: the tree
    // still appears, but flipCurrent refuses to act on it.
    m_groups->Run(UsersData::permissionGroups());
    if (m_groups->rowCount() > 0)
        m_groups->setCurrentRow(0);
    buildTree(m_groups->rowCount() > 0 ? m_groups->value(0, QStringLiteral("GroupUserId")).toLongLong() : 0);
    connect(m_groups, &DBGrid::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            buildTree(m_groups->value(row, QStringLiteral("GroupUserId")).toLongLong());
    });
    // A click on the group already shown reads it again (another workstation may have changed
    // it); a click that moves to another group is read once, by the row change.
    m_groups->view()->viewport()->installEventFilter(this);
    // By the time clicked arrives, the row change has already built the new group, so comparing
    // ids here would always match. The press decides instead. With group 3 shown, a press on 5
    // clears m_clickOnShown and the row change builds 5; a second click on 5 sets it and reads 5
    // again.
    connect(m_groups->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (m_clickOnShown && index.isValid())
            buildTree(m_groups->value(index.row(), QStringLiteral("GroupUserId")).toLongLong());
    });
}

void TPermissionForm::buildTree(qint64 groupId)
{
    // The rows are a temporary that lives until the end of this statement, which is enough because
    // PermissionTree drops its pointer to them before its constructor ends. If reading them
    // throws, the old tree and its items both remain and still match.
    m_permissions = PermissionTree(UsersData::permissionRows(groupId), groupId);
    m_items = fillPermissionTree(m_view, m_permissions);
}

void TPermissionForm::flipCurrent()
{
    QTreeWidgetItem *item = m_view->currentItem();
    if (!item || m_permissions.groupId() <= 0)
        return;
    const int node = item->data(0, NodeRole).toInt();
    try {
        // False means the node carries no permission, so nothing needs repainting. After an
        // exception the marks are still the old ones, because PermissionTree sets them after the
        // database call has returned.
        if (!m_permissions.flip(node))
            return;
    } catch (const std::exception &e) {
        FailureReport(this, QString(), FailureShown::MessageBox).reportError(e);
        return;
    }
    showMarks(node);
}

void TPermissionForm::showMarks(int node)
{
    // Walks the flipped node and everything below it, since flipping a screen can carry over to
    // actions at any depth. The order of the walk does not matter.
    QList<int> pending{node};
    while (!pending.isEmpty()) {
        const int i = pending.takeLast();
        applyMark(m_items[i], m_permissions.node(i));
        pending.append(m_permissions.node(i).children);
    }
    // A flip below a screen can close or open the last of its buttons.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_permissions.node(i).kind == PermissionTree::Kind::Screen)
            applyMark(m_items[i], m_permissions.node(i));
}

bool TPermissionForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_groups->view()->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The press comes from the viewport, so its position is already in the coordinates indexAt
        // expects. The filter sees it before the view moves its current row, while m_permissions
        // still holds the group shown until now. A press on empty space clears the flag.
        const QModelIndex at = m_groups->view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        m_clickOnShown =
            at.isValid() && !m_items.isEmpty() &&
            m_groups->value(at.row(), QStringLiteral("GroupUserId")).toLongLong() == m_permissions.groupId();
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            flipCurrent();
            // Consumed, so the tree widget does not also treat Enter as activating the item.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace foundation
