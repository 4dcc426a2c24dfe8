/*
 * Searches the user log by the filters on the screen and can empty it. Year and month always take
 * part, while day, user, operation and details count only when their check boxes are ticked.
 * aShowExecute gathers the fields into a LogData::Filter and gives the resulting query to the
 * grid; aDeleteExecute empties the log and then calls aShowExecute, so the grid shows what is
 * left.
 */
#include "foundation/app/log/LogForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace foundation {

namespace {

// A filter check box enables its field while checked; clearing it also empties the field.
void bindFilter(QCheckBox *check, QWidget *field, const std::function<void()> &clear)
{
    // toggled is emitted only on a change, so the field has to be disabled here to match a box
    // that starts unticked.
    field->setEnabled(false);
    QObject::connect(check, &QCheckBox::toggled, field, [field, clear](bool on) {
        field->setEnabled(on);
        if (!on)
            clear();
    });
}

} // namespace

TLogForm::TLogForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::Log.name());
    setWindowTitle(QStringLiteral("مشاهده کامل عملکرد کاربران"));
    // One validator serves both the year and the day. It takes the digits 0 to 9 only, so Persian
    // digits cannot be typed. The star also lets an empty field pass, which matters because
    // QLineEdit emits returnPressed only for acceptable input.
    const auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

    m_year = new QLineEdit(todayDate().ShamsiYear, this);
    m_year->setObjectName(QStringLiteral("YearEdit"));
    m_year->setValidator(digits);
    m_year->setMaxLength(4);
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("MonthCombo"));
    const QStringList months{QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"),
                             QStringLiteral("تير"),     QStringLiteral("مرداد"),    QStringLiteral("شهريور"),
                             QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
                             QStringLiteral("دي"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};
    // Each item carries its month number, one more than its index: index 6, the seventh month,
    // carries 7. aShowExecute reads that number, so the captions can change without touching the
    // query.
    for (int i = 0; i < months.size(); ++i)
        m_month->addItem(months.at(i), i + 1);
    m_month->setCurrentIndex(0);

    m_dayCheck = new QCheckBox(QStringLiteral("روز :"), this);
    m_day = new QLineEdit(this);
    m_day->setObjectName(QStringLiteral("DayEdit"));
    m_day->setValidator(digits);
    m_day->setMaxLength(2);
    m_userCheck = new QCheckBox(QStringLiteral("انتخاب کاربر : "), this);
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("UserCombo"));
    m_user->setMinimumWidth(160);
    m_workCheck = new QCheckBox(QStringLiteral("عملیات :"), this);
    m_work = new QLineEdit(this);
    m_work->setObjectName(QStringLiteral("WorkEdit"));
    m_cmntCheck = new QCheckBox(QStringLiteral("جزئیات :"), this);
    m_cmnt = new QLineEdit(this);
    m_cmnt->setObjectName(QStringLiteral("CmntEdit"));
    bindFilter(m_dayCheck, m_day, [this] { m_day->clear(); });
    bindFilter(m_userCheck, m_user, [this] { m_user->clear(); });
    bindFilter(m_workCheck, m_work, [this] { m_work->clear(); });
    bindFilter(m_cmntCheck, m_cmnt, [this] { m_cmnt->clear(); });
    // This is connected after bindFilter, and Qt calls slots in the order of connection, so the
    // combo is enabled first and filled next. The users are read at each tick of the box, which
    // picks up accounts added since the screen opened and spares the query when the filter is not
    // used.
    connect(m_userCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_user->clear();
        for (const auto &[id, name] : LogData::Users())
            m_user->addItem(name, id);
        // With no users the index is -1, and aShowExecute then leaves the user filter out.
        m_user->setCurrentIndex(m_user->count() ? 0 : -1);
    });

    QAction *show =
        TLib::addScreenAction(this, QStringLiteral("aShow"), QStringLiteral("نمایش"), {}, [this] { aShowExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDeleteLog"), QStringLiteral("حذف كامل Log"), {},
                                      [this] { aDeleteExecute(); });
    // Guarded: only a group whose permission row allows it may empty the log.
    m_aDelete->setEnabled(false);
    QAction *back = TLib::addReturnAction(this, foundation::screens::LogMenu.name());
    QPushButton *showButton = TLib::actionButton(show, this);
    showButton->setDefault(true);
    // Enter in a text field runs the same action as the button, so both ways lead to aShowExecute.
    for (QLineEdit *e : {m_year, m_day, m_work, m_cmnt})
        connect(e, &QLineEdit::returnPressed, show, &QAction::trigger);

    const QList<GridColumn> columns{{QStringLiteral("LogId"), QStringLiteral("شماره"), 80},
                                    {QStringLiteral("LogDate"), QStringLiteral("تاريخ"), 90},
                                    {QStringLiteral("Time"), QStringLiteral("زمان"), 80},
                                    {QStringLiteral("Karbar"), QStringLiteral("كاربر"), 150},
                                    {QStringLiteral("PCName"), QStringLiteral("نام كامپيوتر"), 120},
                                    {QStringLiteral("UserId"), QStringLiteral("ش كاربر"), 70},
                                    {QStringLiteral("Work"), QStringLiteral("عمليات"), 200},
                                    {QStringLiteral("Cmnt"), QStringLiteral("جزئیات"), 300}};
    m_grid = new ListGrid(columns, QStringLiteral("LogId"), this);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("سال :"), this), 0, 0);
    filters->addWidget(m_year, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("ماه :"), this), 0, 2);
    filters->addWidget(m_month, 0, 3);
    filters->addWidget(m_dayCheck, 0, 4);
    filters->addWidget(m_day, 0, 5);
    filters->addWidget(m_userCheck, 0, 6);
    filters->addWidget(m_user, 0, 7);
    filters->addWidget(m_workCheck, 1, 0);
    // The field spans columns 1 to 3 and the details field below spans 5 to 7, so the second row
    // lines up with the eight columns of the first.
    filters->addWidget(m_work, 1, 1, 1, 3);
    filters->addWidget(m_cmntCheck, 1, 4);
    filters->addWidget(m_cmnt, 1, 5, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(showButton);
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(m_aDelete, this));
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    // The stretch of 1 gives the grid the spare height; the filters and buttons keep their own.
    layout->addWidget(m_grid, 1);
}

void TLogForm::aShowExecute()
{
    // The filter starts afresh on each run, so an unticked box leaves its member at the default
    // and nothing carries over from the previous search.
    LogData::Filter f;
    f.year = m_year->text();
    f.month = m_month->currentData().toInt();
    if (m_dayCheck->isChecked())
        f.day = m_day->text();
    // A ticked box is not enough, since the combo may be empty. With index -1 there is no id to
    // read, so byUser stays unset.
    if (m_userCheck->isChecked() && m_user->currentIndex() >= 0) {
        f.byUser = true;
        f.userId = m_user->currentData().toLongLong();
    }
    if (m_workCheck->isChecked())
        f.work = m_work->text();
    if (m_cmntCheck->isChecked())
        f.cmnt = m_cmnt->text();
    m_grid->Run(LogData::Search(f));
}

SqlListModel *TLogForm::model() const
{
    return m_grid->listModel();
}

// The method is public and can be called without going through the action, so it checks the
// enabled state itself. That state is the permission: the constructor switches it off, and it has
// to be switched on from outside this class.
void TLogForm::aDeleteExecute()
{
    if (!m_aDelete->isEnabled())
        return;
    if (!TLib::Message(QStringLiteral("آيا از اين كار اطمينان داريد\nعمليات غير قابل باز گشت مي باشد"),
                       IMsgType::Warning, IMsgButton::YesNo))
        return;
    // The object names of the screen and the action go along with the call, so renaming either one
    // changes what deleteAll receives.
    LogData::deleteAll(objectName(), m_aDelete->objectName());
    // The search runs again with the filters as they stand, so the purged rows leave the grid. If
    // deleteAll throws, this step is skipped and the grid keeps its rows.
    aShowExecute();
}

} // namespace foundation
