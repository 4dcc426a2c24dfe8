#pragma once
// The frame the goods list dialogs share (goods groups, a shop's groups, ration packages): the
// list, the fields under it, the buttons New, (Edit,) Delete, Save and Cancel, the status line
// and Return; right to left with the Arabic-letter switch. A dialog builds its fields, then
// layOut(); the commands are its own.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "platform/grid/GridTypes.h"

#include <QDialog>
#include <QList>

namespace foundation {
class ListGrid;
} // namespace foundation
class QAction;
class QLabel;

namespace goods {

class GoodsListDialog : public QDialog
{
public:
    virtual void aNewExecute() = 0;
    virtual void aEditExecute() {}
    virtual void aSaveExecute() = 0;
    virtual void aCancelExecute() = 0;
    virtual void aDeleteExecute() = 0;

    ListGrid *grid() const { return m_grid; }
    QLabel *status() const { return m_status; }

protected:
    struct Setup
    {
        QString formName;
        QString caption;
        QList<GridColumn> columns;
        QString keyField;
        bool editing = false; // with "ویرایش" (renaming in place)
    };
    GoodsListDialog(const Setup &setup, QWidget *parent);

    // The list, `fields` under it, the buttons; m_buttons in the order of the actions.
    void layOut(QWidget *fields);
    // A dialog that adds in place (no "ویرایش"): New and Delete while browsing, Save and Cancel
    // while adding; the others hidden and off.
    void showAdding(bool adding);

    ListGrid *m_grid = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aNew = nullptr, *m_aEdit = nullptr, *m_aDelete = nullptr, *m_aSave = nullptr, *m_aCancel = nullptr;
    QList<QPushButton *> m_buttons; // New, (Edit,) Delete, Save, Cancel
    FailureReport m_failures;       // the one failure report, named by the caption

private:
    QAction *m_back = nullptr;
};

} // namespace goods
