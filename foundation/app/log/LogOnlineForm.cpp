#include "foundation/app/log/LogOnlineForm.h"

#include "foundation/app/log/LogViewData.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>

TLogOnlineForm::TLogOnlineForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LogOnlineForm"));
    setWindowTitle(QStringLiteral("نمايش زنده عملکرد کاربران"));

    auto *heading = new QLabel(QStringLiteral("نمایش زنده عملکرد امروز کاربران"), this);
    QFont headingFont(QStringLiteral("B Nazanin"), 14);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_users = new QComboBox(this);
    m_users->setObjectName(QStringLiteral("UserCombo"));
    m_users->setMinimumWidth(200);
    const auto users = LogViewData::Users();
    if (!users.isEmpty()) {
        m_users->addItem(QStringLiteral("همه كاربران"), qint64(-1));
        for (const auto &[id, name] : users)
            m_users->addItem(name, id);
        m_users->setCurrentIndex(0);
    }

    auto *back = new QAction(QStringLiteral("بازگشت"), this);
    back->setObjectName(QStringLiteral("aReturn"));
    addAction(back);
    connect(back, &QAction::triggered, this, [] { TLib::show(QStringLiteral("LogMenuForm")); });
    auto *backButton = new QPushButton(back->text(), this);
    connect(backButton, &QPushButton::clicked, back, &QAction::trigger);

    m_model = new QSqlQueryModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("انتخاب کاربر : "), this));
    top->addWidget(m_users);
    top->addWidget(backButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    connect(m_users, &QComboBox::currentIndexChanged, this, &TLogOnlineForm::LoadRows);
    LoadRows();

    // Lives and dies with the screen.
    m_timer = new QTimer(this);
    m_timer->setInterval(RefreshIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TLogOnlineForm::LoadRows);
    m_timer->start();
}

void TLogOnlineForm::LoadRows()
{
    const Session &s = session();
    const qint64 userId = m_users->count() ? m_users->currentData().toLongLong() : -1;
    m_model->setQuery(LogViewData::Today(s.ShamsiYear.toInt(), s.ShamsiMonth.toInt(), s.ShamsiDay.toInt(), userId));
    const QStringList headers{QStringLiteral("شماره"),        QStringLiteral("زمان"),   QStringLiteral("نام كامپيوتر"),
                              QStringLiteral("ش كاربر"),      QStringLiteral("كاربر"),  QStringLiteral("عمليات"),
                              QStringLiteral("جزئیات")};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers.at(i));
}
