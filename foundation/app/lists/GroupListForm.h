#pragma once
// The case-file group tree under "گروه ها", with a name field and a parent combo for editing.

#include "foundation/app/lists/GroupData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"

#include <QDialog>
#include <QList>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace foundation {

class TGroupListForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGroupListForm(QWidget *parent = nullptr);

    void New();
    void Edit();
    void Save();
    void Cancel();
    void Delete();
    // Reads every group again and lays the tree out, keeping the selected group.
    void buildTree();

    QTreeWidget *Tree() const { return m_tree; }
    QLineEdit *NameEdit() const { return m_fields->edit(&GroupData::Group::name); }
    QComboBox *parentCombo() const { return m_fields->combo(&GroupData::Group::parentId); }
    QLabel *statusLabel() const { return m_status; }
    // Selects the node of a group (0: the root); false when it is not in the tree.
    bool selectGroup(qint64 id);
    qint64 selectedGroup() const; // -1 when nothing is selected

private:
    void showFields(bool editing);

    QList<GroupData::Node> m_nodes;
    qint64 m_editId = 0; // 0: a new group
    bool m_editing = false;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_status = nullptr;
    RecordPanel<GroupData::Group> *m_fields = nullptr;
    QList<QPushButton *> m_listButtons;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QAction *m_aSave = nullptr;
    QAction *m_aCancel = nullptr;
};

} // namespace foundation
