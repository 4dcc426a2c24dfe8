#pragma once
// The service groups that apply to one case-file type: add from the combo, remove the chosen one.

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenInputs.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace foundation {

class ListGrid;

class TFolderTypeKhadamatGroupEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFolderTypeKhadamatGroupEditForm(const FolderTypeKhadamatGroupInput &input, QWidget *parent = nullptr);

    void Add();    // "افزودن": the chosen group, once
    void Remove(); // "حذف": the chosen group, without a question

    QComboBox *GroupCombo() const { return m_groups; }
    ListGrid *Grid() const { return m_grid; }
    QLabel *titleLabel() const { return m_title; }

private:
    void openGrid();
    void showRowGroup(int row); // the grid's row chosen in the combo
    bool listed(const QVariant &groupId) const;

    FolderTypeKhadamatGroupInput m_in;
    QLabel *m_title = nullptr;
    QComboBox *m_groups = nullptr;
    ListGrid *m_grid = nullptr;
};

} // namespace foundation
