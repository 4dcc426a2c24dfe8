#pragma once
// The service types ("بابت") of each service group: the group grid, the linked type grid, and a
// name field with the boxes "فعال" and "نقدی". Hosted in the main tab.

#include <QWidget>

class ListGrid;
class FieldChecks;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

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
    QLineEdit *NameEdit() const { return m_name; }
    QCheckBox *activeBox() const { return m_active; }
    QCheckBox *cashBox() const { return m_cash; }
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
    FieldChecks *m_fieldChecks = nullptr;
    ListGrid *m_groupGrid = nullptr;
    ListGrid *m_typeGrid = nullptr;
    QLineEdit *m_name = nullptr;
    QCheckBox *m_active = nullptr;
    QCheckBox *m_cash = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aSave = nullptr;
    QAction *m_aCancel = nullptr;
};
