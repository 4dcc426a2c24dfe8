#pragma once
// The lists of standing orders: all orders (tab), and one case file's orders (a dialog from the
// case-file window). Both view, run and switch orders; the list of all orders also registers
// and edits them. Active rows are drawn green, inactive red, the cell under the pointer light
// blue.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QDialog>
#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLabel;

namespace casefiles {

// What both lists do with their current order; each does nothing on an empty list.
class OrderListActions
{
public:
    OrderListActions(QWidget *screen, ListGrid *grid, QLabel *status, IMsgType runQuestion);
    qint64 current() const;
    bool currentActive() const;
    void view();
    // An active order only: asks, runs it now and reads the list again.
    void run();
    // Switches the state by the one-off and periodic rules, then reads the list again.
    void switchState(const QString &actionName);

private:
    QWidget *m_screen;
    ListGrid *m_grid;
    QLabel *m_status;
    IMsgType m_runQuestion;
};

class TOrdersListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TOrdersListForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    QComboBox *stateCombo() const { return m_state; }
    QLabel *status() const { return m_status; }
    void aNewExecute();
    void aEditExecute();

private:
    void run();

    ListGrid *m_grid = nullptr;
    QComboBox *m_state = nullptr;
    QLabel *m_status = nullptr;
    OrderListActions *m_actions = nullptr;
};

class TFolderOrderForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFolderOrderForm(const FolderOrderInput &input, QWidget *parent = nullptr);
    ~TFolderOrderForm() override;

    ListGrid *grid() const { return m_grid; }
    QLabel *status() const { return m_status; }

private:
    ListGrid *m_grid = nullptr;
    QLabel *m_status = nullptr;
    std::unique_ptr<OrderListActions> m_actions;
};

} // namespace casefiles
