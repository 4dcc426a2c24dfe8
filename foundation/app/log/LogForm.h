#pragma once
// The whole log with filters: year and month, and optionally day, user, operation and details.
// "حذف كامل Log" empties the log after a question, leaving one row that records the purge.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class SqlListModel;

namespace foundation {

class ListGrid;

class TLogForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLogForm(QWidget *parent = nullptr);

    // "نمایش": runs the query the filters describe.
    void aShowExecute();
    // "حذف كامل Log".
    void aDeleteExecute();

    QLineEdit *YearEdit() const { return m_year; }
    QComboBox *monthCombo() const { return m_month; }
    QCheckBox *dayCheck() const { return m_dayCheck; }
    QLineEdit *dayEdit() const { return m_day; }
    QCheckBox *userCheck() const { return m_userCheck; }
    QComboBox *userCombo() const { return m_user; }
    QCheckBox *workCheck() const { return m_workCheck; }
    QLineEdit *workEdit() const { return m_work; }
    QCheckBox *cmntCheck() const { return m_cmntCheck; }
    QLineEdit *cmntEdit() const { return m_cmnt; }
    SqlListModel *model() const;
    ListGrid *Grid() const { return m_grid; }
    QAction *deleteAction() const { return m_aDelete; }

private:
    QLineEdit *m_year = nullptr;
    QComboBox *m_month = nullptr;
    QCheckBox *m_dayCheck = nullptr;
    QLineEdit *m_day = nullptr;
    QCheckBox *m_userCheck = nullptr;
    QComboBox *m_user = nullptr;
    QCheckBox *m_workCheck = nullptr;
    QLineEdit *m_work = nullptr;
    QCheckBox *m_cmntCheck = nullptr;
    QLineEdit *m_cmnt = nullptr;
    ListGrid *m_grid = nullptr;
    QAction *m_aDelete = nullptr;
};

} // namespace foundation
