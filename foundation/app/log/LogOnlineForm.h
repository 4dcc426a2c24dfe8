#pragma once
// The live view of today's activity: today's Log rows of every user or of one, newest first,
// re-read every 9 seconds while the screen is open. "Today" is the start-up day.

#include <QWidget>

class QComboBox;
class QSqlQueryModel;
class QTableView;
class QTimer;

class TLogOnlineForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLogOnlineForm(QWidget *parent = nullptr);

    // Re-runs the query for the chosen user.
    void LoadRows();

    QComboBox *UserCombo() const { return m_users; }
    QTableView *Grid() const { return m_grid; }
    QSqlQueryModel *Model() const { return m_model; }
    QTimer *RefreshTimer() const { return m_timer; }

    static constexpr int RefreshIntervalMs = 9000;

private:
    QComboBox *m_users = nullptr;
    QTableView *m_grid = nullptr;
    QSqlQueryModel *m_model = nullptr;
    QTimer *m_timer = nullptr;
};
