#pragma once
// The ration packages dialog (" گروه بسته ارزاق"): the list, and a name field shown by "جدید" to
// add a package. A package is not renamed; deleting one takes its lines with it.

#include <QDialog>

class FieldChecks;
class ListGrid;
class QAction;
class QLabel;
class QLineEdit;

namespace goods {

class TKalaListGroupForm : public QDialog
{
public:
    explicit TKalaListGroupForm(QWidget *parent = nullptr);

    void aNewExecute();
    void aSaveExecute();
    void aCancelExecute();
    void aDeleteExecute();

    ListGrid *grid() const { return m_grid; }
    QLineEdit *nameEdit() const { return m_name; }
    QLabel *status() const { return m_status; }

private:
    void setAdding(bool adding);

    ListGrid *m_grid = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aNew = nullptr, *m_aDelete = nullptr, *m_aSave = nullptr, *m_aCancel = nullptr;
    QList<QWidget *> m_buttons; // New, Delete, Save, Cancel
    FieldChecks *m_checks = nullptr;
};

} // namespace goods
