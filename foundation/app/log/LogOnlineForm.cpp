/*
 * Shows today's log and keeps it current with a timer. loadRows builds the query from today's date
 * and the chosen user, and runs once at the start and again whenever another user is picked.
 * Between those runs, refreshRows has the grid repeat its query at each tick, so loadRows must
 * have run before the timer starts.
 */
#include "foundation/app/log/LogOnlineForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace foundation {

TLogOnlineForm::TLogOnlineForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::LogOnline.name());
    setWindowTitle(QStringLiteral("نمايش زنده عملکرد کاربران"));

    auto *heading = new QLabel(QStringLiteral("نمایش زنده عملکرد امروز کاربران"), this);
    heading->setFont(Look::headingFont(14));

    m_users = new QComboBox(this);
    m_users->setObjectName(QStringLiteral("UserCombo"));
    m_users->setMinimumWidth(200);
    const auto users = LogData::Users();
    if (!users.isEmpty()) {
        // The value -1 stands for all users and is given as qint64 so that it reads back through
        // toLongLong like the real ids. When there are no users at all, the combo stays empty and
        // loadRows falls back to the same -1.
        m_users->addItem(QStringLiteral("همه كاربران"), qint64(-1));
        for (const auto &[id, name] : users)
            m_users->addItem(name, id);
        m_users->setCurrentIndex(0);
    }

    QAction *back = TLib::addReturnAction(this, foundation::screens::LogMenu.name());
    QPushButton *backButton = TLib::actionButton(back, this);

    const QList<GridColumn> columns{{QStringLiteral("LogId"), QStringLiteral("شماره"), 80},
                                    {QStringLiteral("Time"), QStringLiteral("زمان"), 80},
                                    {QStringLiteral("PCName"), QStringLiteral("نام كامپيوتر"), 120},
                                    {QStringLiteral("UserId"), QStringLiteral("ش كاربر"), 70},
                                    {QStringLiteral("Karbar"), QStringLiteral("كاربر"), 150},
                                    {QStringLiteral("Work"), QStringLiteral("عمليات"), 200},
                                    {QStringLiteral("Cmnt"), QStringLiteral("جزئیات"), 300}};
    // Newest first until the user clicks a title.
    m_grid = new ListGrid(columns, QStringLiteral("LogId"), this, QStringLiteral("LogId"), Qt::DescendingOrder);

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("انتخاب کاربر : "), this));
    top->addWidget(m_users);
    top->addWidget(backButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    // Connected only after the combo is filled: adding the first item changes the current index,
    // and loadRows would then run while m_grid is still null. Since no signal has reached it so
    // far, the first load is called directly.
    connect(m_users, &QComboBox::currentIndexChanged, this, &TLogOnlineForm::loadRows);
    loadRows();

    // Lives and dies with the screen.
    m_timer = new QTimer(this);
    m_timer->setInterval(RefreshIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TLogOnlineForm::refreshRows);
    m_timer->start();
}

SqlListModel *TLogOnlineForm::model() const
{
    return m_grid->listModel();
}

void TLogOnlineForm::loadRows()
{
    // The date is held as text and converted part by part; toInt gives 0 for a part that is not a
    // number.
    const TodayDate &t = todayDate();
    const qint64 userId = m_users->count() ? m_users->currentData().toLongLong() : -1;
    m_grid->Run(LogData::Today(t.ShamsiYear.toInt(), t.ShamsiMonth.toInt(), t.ShamsiDay.toInt(), userId));
}

// The user is not read again here, because a change in the combo has already gone through
// loadRows.
void TLogOnlineForm::refreshRows()
{
    m_grid->Refresh();
}

} // namespace foundation
