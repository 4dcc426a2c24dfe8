#pragma once
// The user list ("لیست کاربران"): users of the groups above 0, filtered by one group, with new,
// edit and delete; "بازگشت" returns to the users menu.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;

namespace foundation {

class ListGrid;

class TUserForm : public QWidget
{
    Q_OBJECT
public:
    explicit TUserForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    QComboBox *groupFilter() const { return m_group; }

    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();

private:
    qint64 chosenGroup() const;
    void loadList();

    QComboBox *m_group = nullptr;
    ListGrid *m_grid = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace foundation
