#pragma once
// The service types ("بابت") of each service group: the group grid, the linked type grid, and a
// name field with the boxes "فعال" and "نقدی". Hosted in the main tab.

#include "foundation/app/lists/KhadamatData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"

#include <QWidget>

class QAction;
class QLabel;

namespace foundation {

class ListGrid;

class TKhadamatTypeListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TKhadamatTypeListForm(QWidget *parent = nullptr);

    void New();
    void Edit();
    void Save();
    void Cancel();
    void Delete();

    ListGrid *groupGrid() const { return m_groupGrid; }
    ListGrid *typeGrid() const { return m_typeGrid; }
    QLineEdit *NameEdit() const { return m_fields->edit(&KhadamatData::Type::text); }
    QCheckBox *activeBox() const { return m_fields->check(&KhadamatData::Type::active); }
    QCheckBox *cashBox() const { return m_fields->check(&KhadamatData::Type::cash); }
    QLabel *statusLabel() const { return m_status; }
    bool isEditing() const { return m_editing; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openTypes();
    void setEditing(bool editing);
    qint64 currentGroup() const; // 0 when none

    bool m_editing = false;
    qint64 m_editId = 0; // 0: a new type
    ListGrid *m_groupGrid = nullptr;
    ListGrid *m_typeGrid = nullptr;
    RecordPanel<KhadamatData::Type> *m_fields = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    QAction *m_aCancel = nullptr;
};

} // namespace foundation
