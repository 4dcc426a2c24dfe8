#pragma once
// The goods groups dialog: the list with its search panel and, under it, the code and name of
// the group being created or renamed. A saved group's code is read-only: goods, payments and
// orders name it without a reference.

#include <QDialog>

class FieldChecks;
class ListGrid;
class QAction;
class QLabel;
class QLineEdit;

namespace goods {

class TKalaGroupForm : public QDialog
{
public:
    explicit TKalaGroupForm(QWidget *parent = nullptr);

    void aNewExecute();
    void aEditExecute();
    void aSaveExecute();
    void aCancelExecute();
    void aDeleteExecute();

    ListGrid *grid() const { return m_grid; }
    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    QLabel *status() const { return m_status; }

private:
    enum class Mode { Browse, Insert, Edit };
    void setMode(Mode mode);
    void codeLeft();

    ListGrid *m_grid = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aNew = nullptr, *m_aEdit = nullptr, *m_aSave = nullptr, *m_aCancel = nullptr, *m_aDelete = nullptr;
    FieldChecks *m_checks = nullptr;
    Mode m_mode = Mode::Browse;
    QString m_nameBefore;
};

} // namespace goods
