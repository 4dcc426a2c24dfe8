#pragma once
// The user-group list ("لیست گروه هاي كاربري"): the groups above 0 with new, edit and delete;
// "بازگشت" returns to the users menu.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

class QLabel;

namespace foundation {

class ListGrid;

class TGroupUserForm : public QWidget
{
    Q_OBJECT
public:
    explicit TGroupUserForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }

    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();

private:
    ListGrid *m_grid = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace foundation
