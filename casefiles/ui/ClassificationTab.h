#pragma once
// The classification page of the case-file window: the group tree with the case file's
// memberships (toggled by double-click or Space), its tags and its property values. Every
// change is written at once, in its own transaction.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/CaseFileTab.h"
#include "foundation/ui/forms/EditorPanel.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace foundation {
class FlowLayout;
} // namespace foundation
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace casefiles {

// A property value of the case file as the property fields edit it.
struct FolderPropertyRow
{
    std::optional<qint64> propertyId;
    QString value;
};

class ClassificationTab : public QWidget, public CaseFileTab
{
    Q_OBJECT
public:
    explicit ClassificationTab(QWidget *parent = nullptr);

    void loadCaseFile(qint64 folderId) override;
    void clearCaseFile() override; // empties the tree, the tags and the properties

    enum class PropertyState { Idle, Adding, Editing };
    PropertyState propertyState() const { return m_state; }

    QTreeWidget *tree() const { return m_tree; }
    QWidget *tagPanel() const { return m_tags; }
    QList<QLabel *> tagLabels() const; // one per tag, named "Tag" + its id, in order
    QComboBox *tagBox() const { return m_tagBox; }
    QTableWidget *propertyGrid() const { return m_grid; }
    QComboBox *propertyBox() const { return m_fields->combo(&FolderPropertyRow::propertyId); }
    QLineEdit *valueEdit() const { return m_fields->edit(&FolderPropertyRow::value); }
    QLabel *statusLabel() const { return m_status; }

    void toggleCurrentGroup();
    void addTag();
    void removeTag();
    void removeTagItem(qint64 tagId);
    void addProperty();
    void editProperty();
    void saveProperty();
    void cancelProperty();
    void deleteProperty();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTree();
    void loadTags();
    void loadProperties();
    void setState(PropertyState state);
    // Runs a change of the case file's classification; a failure is written to the error log,
    // shown in the error box and its sentence red. False when refused or failed.
    bool write(const std::function<bool()> &change, const QString &primaryText = {});

    qint64 m_folderId = 0;
    PropertyState m_state = PropertyState::Idle;
    QTreeWidget *m_tree = nullptr;
    QWidget *m_tags = nullptr;
    FlowLayout *m_tagFlow = nullptr;
    QComboBox *m_tagBox = nullptr;
    QTableWidget *m_grid = nullptr;
    RecordPanel<FolderPropertyRow> *m_fields = nullptr; // the property and its value
    QLabel *m_status = nullptr;
    QPushButton *m_add = nullptr, *m_edit = nullptr, *m_delete = nullptr, *m_save = nullptr, *m_cancel = nullptr;
};

} // namespace casefiles
