/*
 * Shows the groups as a tree and switches between two states, browsing and editing one group. New
 * and Edit fill the fields and set m_editId; Save or Cancel leads back to browsing, and showFields
 * keeps buttons, actions and tree in step with m_editing. Tree items carry their group id, with 0
 * for the root, and selection goes by that id because buildTree replaces the items. After a save
 * or a deletion the tree is read again from the database.
 */
#include "foundation/app/lists/GroupListForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/StatusText.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace foundation {

namespace {

// Shown for an empty name or a parent not chosen, and also when the save refuses a move under the
// group itself.
const QString kIncomplete = QStringLiteral("اطلاعات ورودی به صورت صحیح کامل نشده است");
constexpr int kIdRole = Qt::UserRole;

// Both are needed; the save tells what is missing itself.
const QList<EditorField<GroupData::Group>> &groupFields()
{
    using G = GroupData::Group;
    // The member pointers tie each control to its field. NameEdit() and parentCombo() look the
    // controls up by the same pointers, so an entry cannot be dropped here without changing them.
    static const QList<EditorField<G>> fields{
        {"نام گروه :", "NameEdit", FieldControl::Edit, 100, IMEditType::AllText, kNever, &G::name},
        {"والد :", "ParentCombo", FieldControl::Choice, 0, IMEditType::AllText, kNever, &G::parentId},
    };
    return fields;
}

} // namespace

TGroupListForm::TGroupListForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(foundation::screens::GroupList.name());
    setWindowTitle(QStringLiteral("گروه ها"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("GroupTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setLayoutDirection(Qt::RightToLeft);

    m_fields = new RecordPanel<GroupData::Group>(
        {.form = this, .failure = FailureShown::BoxAndStatus, .checkFields = false}, groupFields(), this);
    parentCombo()->setMinimumWidth(220);

    const ListKit::EditActions acts =
        ListKit::editActions(this, QKeySequence(Qt::CTRL | Qt::Key_Backspace), QKeySequence(Qt::Key_Escape));
    m_aSave = acts.aSave;
    m_aCancel = acts.aCancel;
    ListKit::connectEditActions(acts, this);
    connect(acts.aReturn, &QAction::triggered, this, &QDialog::reject);
    ListKit::keepShortcut(NameEdit(), m_aCancel->shortcut());
    const ListKit::ActionRow row = ListKit::actionRow(this, acts);
    m_listButtons = row.listButtons;
    m_saveButton = row.save;
    m_cancelButton = row.cancel;
    m_status = row.status;
    // The status label is made by actionRow, after the panel, and is therefore handed over here.
    m_fields->setStatus(m_status);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_fields);
    layout->addLayout(row.layout);

    // showFields uses the buttons and actions stored above, so this block has to stay behind them.
    buildTree();
    selectGroup(0);
    showFields(false);
    resize(480, 560);
}

void TGroupListForm::buildTree()
{
    // Taken before clear(), which deletes the items and with them the selection. On the first call
    // there is none and the root is selected.
    const qint64 selected = selectedGroup();
    m_nodes = GroupData::treeOrder(SQLConn());
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("گروه ها")});
    root->setData(0, kIdRole, qint64(0));
    // The root stands under 0, the parent id of top-level groups, so these need no special case.
    QHash<qint64, QTreeWidgetItem *> items{{0, root}};
    for (const GroupData::Node &n : std::as_const(m_nodes)) {
        // The parent's item already exists here, because treeOrder lists a parent before its
        // children.
        auto *item = new QTreeWidgetItem(items.value(n.parentId, root), {n.name});
        item->setData(0, kIdRole, n.id);
        items.insert(n.id, item);
    }
    m_tree->expandAll();
    // When the selected group is gone, for instance just deleted, the root is selected instead.
    if (selected < 0 || !selectGroup(selected))
        selectGroup(0);
}

bool TGroupListForm::selectGroup(qint64 id)
{
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        if ((*it)->data(0, kIdRole).toLongLong() == id) {
            m_tree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

qint64 TGroupListForm::selectedGroup() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // 0 is the root, so "nothing selected" needs a value of its own, -1.
    return item ? item->data(0, kIdRole).toLongLong() : -1;
}

void TGroupListForm::showFields(bool editing)
{
    m_editing = editing;
    m_fields->setVisible(editing);
    for (QPushButton *b : std::as_const(m_listButtons))
        b->setVisible(!editing);
    m_saveButton->setVisible(editing);
    m_cancelButton->setVisible(editing);
    m_aSave->setEnabled(editing);
    m_aCancel->setEnabled(editing);
    // The tree is locked while editing, so the selection cannot move away from the group that is
    // being edited.
    m_tree->setEnabled(!editing);
}

void TGroupListForm::New()
{
    const qint64 selected = selectedGroup();
    if (m_editing || selected < 0)
        return;
    m_editId = 0;
    // The selected group is proposed as the parent of the new one. On the root no parent is passed
    // as a proposal, although the top can be chosen from the list.
    TPrjLib::Fill(parentCombo(), GroupData::parentItems(m_nodes), selected > 0 ? QVariant(selected) : QVariant());
    NameEdit()->clear();
    showFields(true);
    NameEdit()->setFocus();
}

void TGroupListForm::Edit()
{
    const qint64 selected = selectedGroup();
    GroupData::Group group;
    // The root is not a stored group and cannot be edited. Name and parent are read afresh, and a
    // group deleted meanwhile leaves the form in browsing.
    if (m_editing || selected <= 0 || !GroupData::Load(SQLConn(), selected, &group))
        return;
    m_editId = selected;
    // The group itself and its descendants are no parent for it: choosing one would cut the
    // subtree off the tree.
    TPrjLib::Fill(parentCombo(), GroupData::parentItems(m_nodes, selected), QVariant());
    // Follows the filling of the combo, since the stored parent can be shown only once it is among
    // the items.
    m_fields->showRecord(group);
    showFields(true);
    NameEdit()->setFocus();
}

void TGroupListForm::Save()
{
    if (!m_editing)
        return;
    const GroupData::Group group = m_fields->collect();
    // parentId is an optional: this refuses a parent that was not chosen, while 0, the top level,
    // passes.
    if (group.name.isEmpty() || !group.parentId) {
        TLib::showStatus(m_status, TLib::Status::Refused, kIncomplete);
        return;
    }
    SaveOutcome outcome;
    try {
        outcome = GroupData::save(SQLConn(), m_editId, group, this);
    } catch (const GroupData::Refused &) {
        TLib::showStatus(m_status, TLib::Status::Refused, kIncomplete);
        return;
    } catch (const std::exception &e) {
        outcome = m_fields->failureOf(e); // the tree read before the save failed
    }
    if (!outcome.ok()) {
        m_fields->reportFailure(outcome); // what was typed stays
        return;
    }
    const qint64 id = outcome.key;
    showFields(false);
    buildTree();
    // buildTree has restored the old selection; this moves it to the saved group, which for a new
    // one is known from the outcome's key.
    selectGroup(id);
    TLib::showStatus(m_status, TLib::Status::Saved);
}

void TGroupListForm::Cancel()
{
    if (!m_editing)
        return;
    // The tree needs no reload: nothing was written, and its selection was locked during the edit.
    NameEdit()->clear();
    parentCombo()->clear();
    showFields(false);
}

void TGroupListForm::Delete()
{
    const qint64 selected = selectedGroup();
    if (m_editing || selected <= 0)
        return;
    // The tree is rebuilt only after a successful deletion; if the group still has sub-groups,
    // GroupData::Delete throws and the tree stays as it is.
    if (ListKit::deleteRow(m_status, this, [selected] { GroupData::Delete(SQLConn(), selected); }))
        buildTree();
}

} // namespace foundation
