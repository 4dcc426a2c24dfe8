#pragma once
// The whole log with filters: year and month, and optionally day, user, operation and details.
// "حذف كامل Log" empties the log after a question, leaving one row that records the purge.

#include <QWidget>

class ListGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class SqlListModel;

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
    QComboBox *MonthCombo() const { return m_month; }
    QCheckBox *DayCheck() const { return m_dayCheck; }
    QLineEdit *DayEdit() const { return m_day; }
    QCheckBox *UserCheck() const { return m_userCheck; }
    QComboBox *UserCombo() const { return m_user; }
    QCheckBox *WorkCheck() const { return m_workCheck; }
    QLineEdit *WorkEdit() const { return m_work; }
    QCheckBox *CmntCheck() const { return m_cmntCheck; }
    QLineEdit *CmntEdit() const { return m_cmnt; }
    SqlListModel *Model() const;
    ListGrid *Grid() const { return m_grid; }
    QAction *DeleteAction() const { return m_aDelete; }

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
