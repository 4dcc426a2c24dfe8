#pragma once
// The live view of today's activity: today's Log rows of every user or of one, newest first,
// re-read every 9 seconds while the screen is open. "Today" is the start-up day.

#include "foundation/text/FoundationNamespace.h"

#include <QWidget>

class QComboBox;
class QTimer;
class SqlListModel;

namespace foundation {

class ListGrid;

class TLogOnlineForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLogOnlineForm(QWidget *parent = nullptr);

    // Runs the query for the chosen user.
    void loadRows();
    // The timer's tick: the same query again, keeping the user's order and place.
    void refreshRows();

    QComboBox *userCombo() const { return m_users; }
    ListGrid *Grid() const { return m_grid; }
    SqlListModel *model() const;
    QTimer *refreshTimer() const { return m_timer; }

    static constexpr int RefreshIntervalMs = 9000;

private:
    QComboBox *m_users = nullptr;
    ListGrid *m_grid = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace foundation
