#pragma once
// The service groups that apply to one case-file type: add from the combo, remove the chosen one.

#include <QDialog>

class DBGrid;
class MemoryTableModel;
class QComboBox;
class QLabel;

struct FolderTypeKhadamatGroupInput
{
    qint64 FolderTypeKhadamatTypeId = 0; // the case-file type whose groups are edited
};

class TFolderTypeKhadamatGroupEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFolderTypeKhadamatGroupEditForm(const FolderTypeKhadamatGroupInput &input, QWidget *parent = nullptr);

    void Add();    // "افزودن": the chosen group, once
    void Remove(); // "حذف": the chosen group, without a question

    QComboBox *GroupCombo() const { return m_groups; }
    DBGrid *Grid() const { return m_grid; }
    QLabel *TitleLabel() const { return m_title; }

private:
    void openGrid();
    bool listed(const QVariant &groupId) const;

    FolderTypeKhadamatGroupInput m_in;
    QLabel *m_title = nullptr;
    QComboBox *m_groups = nullptr;
    MemoryTableModel *m_model = nullptr;
    DBGrid *m_grid = nullptr;
};
