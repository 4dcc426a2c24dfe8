/*
 * Builds the outbox screen and runs its actions. One filter panel feeds both lists: aShowExecute
 * turns the ticked conditions into a filter and runs the waiting and the sent list with it. The
 * actions take the selected rows, ask for confirmation, hand the messages to Tprojehsms or
 * SmsOutboxData and report counts; an approval gathers its counts in a Tally. The panel's check
 * boxes, captions and controls share the index of the Condition enum, so the three orders must
 * stay the same. The pages and the panel have to be built before the first show, because the
 * filter and the lists are read from them.
 */
#include "messaging/ui/SMSSendForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "messaging/forms/MessagingScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsSetupData.h"
#include "messaging/sms/Tprojehsms.h"
#include "messaging/sms/Tsms.h"
#include "messaging/ui/SmsDialogs.h"
#include "platform/grid/SqlListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace messaging {

namespace {

const QString kNoneSelected = QStringLiteral("هیچ پیامکی انتخاب نشده است");
const QString kSentCount = QStringLiteral("تعداد پیامک های ارسال شده : ");
const QString kFailedCount = QStringLiteral("تعداد پیامک های دارای اشکال : ");

// The parts of the program that queue messages (shown text, value), and the object kinds of each.
struct Item
{
    // Holds UTF-8, so it is read with QString::fromUtf8; the value is plain ASCII and is kept as
    // the combo entry's data, which is what the filter receives.
    const char *text;
    const char *value;
};
const QList<Item> kParts{{"مدیریت نیکوکاران", "Person"}, {"قبوض موردی", "Cash"},  {"امور مشترکین", "Eshterak"},
                         {"قلک هدایا", "Gholak"},        {"پرونده ها", "Folder"}, {"کالابرگ", "Bon"},
                         {"همه قسمت ها", "All"}};
const QList<Item> kObjects{{"ش نیکوکار", "Person"},
                           {"ش قبض موردی", "Cash"},
                           {"ش اشتراک", "Eshterak"},
                           {"ش قبض اشتراک", "EshterakGhabz"},
                           {"ش تحویل گیرنده", "GholakPerson"},
                           {"ش قبض قلک", "GholakGhabz"},
                           {"ش پرونده", "Folder"},
                           {"ش کالابرگ", "Bon"}};
// Gives the object values a part can have. They must be spelled as in kObjects, because
// fillObjects keeps an entry only when its value is in this list. For the first two parts the
// object has the same value as the part itself.
QStringList objectsOf(const QString &part)
{
    if (part == u"Person" || part == u"Cash")
        return {part};
    if (part == u"Eshterak")
        return {QStringLiteral("Eshterak"), QStringLiteral("EshterakGhabz")};
    if (part == u"Gholak")
        return {QStringLiteral("GholakPerson"), QStringLiteral("GholakGhabz")};
    // Folder borrows the Person object; fillObjects gives that entry another caption while its
    // value stays Person.
    if (part == u"Folder")
        return {QStringLiteral("Folder"), QStringLiteral("Person")};
    if (part == u"Bon")
        return {QStringLiteral("Bon")};
    // "All" ends here too. With the part condition ticked and "All" chosen, the object combo is
    // therefore empty and filter() leaves the object unset.
    return {};
}

// These texts are both the captions and the data of the state combo, so the filter carries the
// Persian text itself. Rewording an entry changes the value that is searched for, not just its
// label.
const QStringList kStates{QStringLiteral("در انتظار تایید ارسال"),
                          QStringLiteral("پیام یافت نشد"),
                          QStringLiteral("بدون وضعیت"),
                          QStringLiteral("رسیده به گوشی"),
                          QStringLiteral("نرسیده به گوشی"),
                          QStringLiteral("ارسال نشده به مخابرات"),
                          QStringLiteral("ارسال شده به مخابرات"),
                          QStringLiteral("لیست سیاه مخابرات")};

// Both lists use the same column keys, so the code that reads a row by name works on either grid.
// The sent list differs in a few captions and in the extra send-time column.
QList<GridColumn> columns(bool sent)
{
    GridColumn part(QStringLiteral("PartText"), QStringLiteral("قسمت"), 70);
    part.sortable = false;
    QList<GridColumn> out{
        {QStringLiteral("SMSId"), QStringLiteral("شماره"), 80},
        {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 70},
        {QStringLiteral("FolderName"), QStringLiteral("نام و نام خانوادگی"), 150},
        {QStringLiteral("Date"), QStringLiteral("تاریخ"), 80},
        {QStringLiteral("Time"), QStringLiteral("زمان"), 65},
        {QStringLiteral("Mobile"), QStringLiteral("همراه"), 95},
        part,
        {QStringLiteral("ObjectId"), sent ? QStringLiteral("شماره آبجکت") : QStringLiteral("ش آبجکت"), 70},
        {QStringLiteral("RequestSendUser"), QStringLiteral("کاربر درخواست کننده"), 120},
        {QStringLiteral("Message"), sent ? QStringLiteral("متن پیام") : QStringLiteral("متن"), 320},
        {QStringLiteral("RefId"), QStringLiteral("ش ارجاع"), 90},
        {QStringLiteral("State"), QStringLiteral("وضعیت"), 120},
        {QStringLiteral("SMSLine"), sent ? QStringLiteral("خط ارسال") : QStringLiteral("شماره ارسال"), 100},
        {QStringLiteral("AllowSendUser"), QStringLiteral("کاربر تایید کننده"), 120}};
    if (sent) {
        GridColumn when(QStringLiteral("SendWhen"), QStringLiteral("زمان ارسال"), 110);
        when.sortable = false;
        out << when;
    }
    // The list's order, never shown: compared as stored (digits, "/" and "-" fall in the same
    // order either way), so the index on its expression serves the first page.
    GridColumn key(SmsOutboxData::kSortKey);
    key.visible = false;
    key.sortable = false;
    key.plainOrder = true;
    out << key;
    return out;
}

// What happened to the rows of one action.
struct Tally
{
    // A row belongs in one counter only: text() adds up the six counters below as the "not sent"
    // total, so a row counted twice would inflate it.
    int sent = 0;
    int noPermission = 0;
    int refused = 0;     // refused by the provider, a bad number, a line that cannot be used
    int unconfirmed = 0; // asked, no answer came: the provider may have it
    int elsewhere = 0;   // claimed by another computer's send
    int notTried = 0;    // left after a failure that would only repeat
    int leftOut = 0;     // unconfirmed before, not sent again at the user's word

    void add(const SmsSendResult &r)
    {
        switch (r.outcome) {
        case SmsOutcome::Sent:
            ++sent;
            break;
        case SmsOutcome::NoPermission:
            ++noPermission;
            break;
        case SmsOutcome::Unconfirmed:
            ++unconfirmed;
            break;
        case SmsOutcome::Skipped:
            ++elsewhere;
            break;
        // An outcome without a case of its own counts as refused, so it still shows up in the
        // not-sent total instead of vanishing from the report.
        default:
            ++refused;
            break;
        }
    }
    // Two totals come first, then a line for each reason that occurred. With 3 sent, 1 refused and
    // 1 claimed elsewhere it says 3 sent, 2 not sent, and adds just those two reason lines.
    QString text() const
    {
        QString out = kSentCount + QString::number(sent) + QLatin1Char('\n') +
                      QStringLiteral("تعداد پیامک های ارسال نشده : ") +
                      QString::number(noPermission + refused + unconfirmed + elsewhere + notTried + leftOut);
        const auto line = [&out](int n, const QString &why) {
            if (n > 0)
                out += QLatin1Char('\n') + why + QString::number(n);
        };
        line(noPermission, QStringLiteral("بدون مجوز ارسال با این خط : "));
        line(refused, kRefusedCount);
        line(unconfirmed, kNoAnswerCount);
        line(elsewhere, kElsewhereCount);
        line(notTried, kNotTriedCount);
        line(leftOut, QStringLiteral("ارسال شده و تایید نشده، دوباره ارسال نشد : "));
        return out;
    }
};

// What an approval needs of a row, copied out of the grid, so that the dialogs and sends that
// follow work on values and not on row numbers that may shift.
struct Selected
{
    qint64 id = 0;
    QString mobile, message;
    bool unconfirmed = false;
};

void warnNoneSelected()
{
    TLib::Message(kNoneSelected, IMsgType::Warning, IMsgButton::Ok);
}

// "Unconfirmed" is not among the columns of columns(); it has to come with the row's data from the
// list's query. The red row style in page() reads it the same way.
QList<Selected> rowsOf(ListGrid *grid)
{
    QList<Selected> out;
    for (const int row : grid->selectedRows())
        out.append({grid->value(row, QStringLiteral("SMSId")).toLongLong(),
                    grid->value(row, QStringLiteral("Mobile")).toString().trimmed(),
                    grid->value(row, QStringLiteral("Message")).toString(),
                    grid->value(row, QStringLiteral("Unconfirmed")).toInt() == 1});
    return out;
}

} // namespace

TSMSSendForm::TSMSSendForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::SMSSend.name());
    setWindowTitle(QStringLiteral("پیامک های ارسالی"));
    QAction *show = TLib::addScreenAction(this, QStringLiteral("aShow"), QStringLiteral("نمایش"),
                                          QKeySequence(Qt::Key_F5), [this] { aShowExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    m_tabs->addTab(page(false), QStringLiteral("پیام های منتظر ارسال"));
    m_tabs->addTab(page(true), QStringLiteral("پیام های ارسال شده"));

    auto *top = new QHBoxLayout;
    top->addWidget(filterPanel(), 1);
    auto *topButtons = new QVBoxLayout;
    topButtons->addWidget(TLib::actionButton(show, this));
    topButtons->addStretch();
    topButtons->addWidget(TLib::actionButton(back, this));
    top->addLayout(topButtons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("پیامک های ارسالی"), this));
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);

    // Opening shows today's messages.
    m_checks.at(Date)->setChecked(true);
    // The tick above has already run conditionToggled, which put today's date into the picker, so
    // this first run is filtered by it.
    aShowExecute();
}

QWidget *TSMSSendForm::filterPanel()
{
    auto *box = new QGroupBox(QStringLiteral("شرایط نمایش"), this);
    m_date = new TSolarDatePicker(box);
    m_date->setObjectName(QStringLiteral("DateEdit"));
    const auto timeEdit = [box](const char *name) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QLatin1String(name));
        e->setInputMask(QStringLiteral("99:99:99;_"));
        e->setLayoutDirection(Qt::LeftToRight);
        return e;
    };
    m_fromTime = timeEdit("FromTimeEdit");
    m_toTime = timeEdit("ToTimeEdit");
    const auto combo = [box](const char *name) {
        auto *c = new QComboBox(box);
        c->setObjectName(QLatin1String(name));
        c->setMinimumContentsLength(12);
        return c;
    };
    m_part = combo("PartCombo");
    for (const Item &i : kParts)
        m_part->addItem(QString::fromUtf8(i.text), QLatin1String(i.value));
    m_object = combo("ObjectCombo");
    m_requestUser = combo("RequestUserCombo");
    m_allowUser = combo("AllowUserCombo");
    // One read of the names serves both user combos, the requester's and the approver's.
    for (const QString &name : SmsOutboxData::userNames(SQLConn())) {
        m_requestUser->addItem(name, name);
        m_allowUser->addItem(name, name);
    }
    m_line = combo("LineCombo");
    for (const qint64 line : SmsSetupData::lineNumbers(SQLConn()))
        m_line->addItem(QString::number(line), line);
    m_state = combo("StateCombo");
    for (const QString &s : kStates)
        m_state->addItem(s, s);
    // The order must be that of the Condition enum, as must the captions below: the loop, filter()
    // and conditionToggled all find a control by its condition's number.
    m_controls = {m_date, m_fromTime, m_toTime, m_part, m_object, m_requestUser, m_allowUser, m_line, m_state};
    const QStringList captions{
        QStringLiteral("تاریخ ارسال :"), QStringLiteral("از زمان ارسال :"), QStringLiteral("تا زمان ارسال :"),
        QStringLiteral("قسمت :"),        QStringLiteral("آبجکت :"),         QStringLiteral("درخواست کننده :"),
        QStringLiteral("تایید کننده :"), QStringLiteral("خط ارسال :"),      QStringLiteral("وضعیت ارسال :")};
    auto *grid = new QGridLayout(box);
    for (int c = 0; c < kConditions; ++c) {
        auto *check = new QCheckBox(captions.at(c), box);
        check->setObjectName(QStringLiteral("Check") + QString::number(c));
        m_checks << check;
        // Three conditions a row, each its check box and control.
        grid->addWidget(check, c / 3, (c % 3) * 2);
        // For example, Line is condition 7: row 2, its check box in column 2 and its control in
        // column 3.
        grid->addWidget(m_controls.at(c), c / 3, (c % 3) * 2 + 1);
        // Called by hand because a new check box is already unticked and would emit no toggled
        // signal. It gives each control its starting state, disabled and blank, and undoes the
        // first entry that a combo selects by itself when it is filled.
        conditionToggled(Condition(c), false);
        connect(check, &QCheckBox::toggled, this, [this, c](bool on) { conditionToggled(Condition(c), on); });
    }
    // Connected after the loop, so blanking the part combo during construction does not come
    // through here. From then on, choosing another part refills the objects.
    connect(m_part, &QComboBox::currentIndexChanged, this, [this] { fillObjects(); });
    return box;
}

// Builds one tab and stores its grid and progress bar in the members for that list. The actions
// are registered on the form itself, while their buttons sit on the tab.
QWidget *TSMSSendForm::page(bool sent)
{
    auto *w = new QWidget(this);
    // The sort key is the hidden column that columns() appends last; the two must stay the same.
    ListGrid *grid = new ListGrid(columns(sent), QStringLiteral("SMSId"), w, SmsOutboxData::kSortKey);
    grid->setObjectName(sent ? QStringLiteral("SentGrid") : QStringLiteral("WaitingGrid"));
    grid->setMultiSelect(true);
    grid->setRowCountVisible(true);
    grid->setCountAfterRows(true);
    auto *progress = new QProgressBar(w);
    progress->setObjectName(sent ? QStringLiteral("SentProgress") : QStringLiteral("WaitingProgress"));
    progress->setValue(0);
    (sent ? m_sent : m_waiting) = grid;
    (sent ? m_sentProgress : m_waitingProgress) = progress;
    if (!sent) {
        // A message whose send never ended may have reached its recipient: it stands out.
        grid->setRowStyle([grid](int row, QStyleOptionViewItem *cell) {
            if (grid->value(row, QStringLiteral("Unconfirmed")).toInt() == 1) {
                cell->palette.setColor(QPalette::Text, Look::kRed);
                // A selected cell is drawn with the highlighted text colour, so without this line
                // the red would disappear as soon as the row is selected.
                cell->palette.setColor(QPalette::HighlightedText, Look::kRed);
            }
        });
    }
    // Both pages add their actions to the same form, so the ones they have in common need a suffix
    // to keep their names apart.
    const QString suffix = sent ? QStringLiteral("Sent") : QStringLiteral("Waiting");
    // This helper captures by reference and is used only while the page is being built. The
    // handlers passed to it live on with the actions, so they must capture `this` or the grid
    // pointer by value, not the locals of this method.
    const auto action = [&](const QString &name, const QString &caption, std::function<void()> handler) {
        return TLib::addScreenAction(this, name, caption, {}, std::move(handler));
    };
    QList<QAction *> actions;
    if (!sent) {
        actions << action(QStringLiteral("aAcceptSingle"), QStringLiteral("تایید و ارسال تکی"), [this] {
            aAcceptSingleExecute();
        }) << action(QStringLiteral("aAcceptGroup"), QStringLiteral("تایید و ارسال گروهی"), [this] {
            aAcceptGroupExecute();
        }) << action(QStringLiteral("aDelete"), QStringLiteral("رد و حذف پیامک ها"), [this] { aDeleteExecute(); });
    } else {
        actions << action(QStringLiteral("aCheckState"), QStringLiteral("بررسی وضعیت ارسال"), [this] {
            aCheckStateExecute();
        }) << action(QStringLiteral("aResend"), QStringLiteral("ارسال مجدد"), [this] { aResendExecute(); });
    }
    actions << action(QStringLiteral("aSelectAll") + suffix, QStringLiteral("انتخاب همه"), [grid] {
        // Every row of the list, also those it has not counted yet.
        grid->listModel()->waitForSearch();
        grid->view()->selectAll();
    }) << action(QStringLiteral("aSelectNone") + suffix, QStringLiteral("عدم انتخاب"), [grid] {
        grid->view()->clearSelection();
    }) << action(QStringLiteral("aShowText") + suffix, QStringLiteral("نمایش متن پیامک"), [this, grid] {
        showText(grid);
    }) << action(QStringLiteral("aExcel") + suffix, QStringLiteral("انتقال داده ها به اکسل"), [this, grid] {
        exportList(grid);
    });
    auto *buttons = new QHBoxLayout;
    for (QAction *a : actions)
        buttons->addWidget(TLib::actionButton(a, w));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(grid, 1);
    layout->addWidget(progress);
    layout->addLayout(buttons);
    return w;
}

// Ticking a condition enables its control with a starting value: the first entry of a combo, today
// for the date, nothing for a time. Unticking disables and blanks it, so an old choice does not
// come back when the box is ticked again.
void TSMSSendForm::conditionToggled(Condition c, bool on)
{
    QWidget *control = m_controls.at(c);
    control->setEnabled(on);
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (c == Object)
            fillObjects();
        // Index -1 means no choice, which filter() turns into an unset field. An empty combo gets
        // it even when its condition is ticked.
        combo->setCurrentIndex(on && combo->count() > 0 ? 0 : -1);
    } else if (control == m_date) {
        m_date->setText(on ? todayDate().ShamsiToday : QString());
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->clear();
    }
    // Ticking Part narrows the object combo to that part's kinds; unticking it brings the full
    // list back.
    if (c == Part)
        fillObjects();
}

// Rebuilds the object combo from the part condition and the chosen part. The earlier choice is
// lost: afterwards the first entry is chosen if the object condition is ticked, otherwise none.
void TSMSSendForm::fillObjects()
{
    const bool byPart = m_checks.size() > Part && m_checks.at(Part)->isChecked();
    const QStringList allowed = byPart ? objectsOf(m_part->currentData().toString()) : QStringList();
    m_object->clear();
    for (const Item &i : kObjects)
        if (!byPart || allowed.contains(QLatin1String(i.value)))
            m_object->addItem(QString::fromUtf8(i.text), QLatin1String(i.value));
    // In the Folder part the Person entry is shown under a different caption. Its data is
    // untouched, so the filter still gets "Person".
    if (byPart && allowed.contains(QStringLiteral("Person")) && m_part->currentData().toString() == u"Folder")
        m_object->setItemText(m_object->findData(QStringLiteral("Person")), QStringLiteral("ش مددجو"));
    // The size test matters during construction: the first call comes while Part is being set up,
    // when the boxes 0 to 3 exist and Object, number 4, does not. Without it, at() would be asked
    // for a missing index.
    const bool on = m_checks.size() > Object && m_checks.at(Object)->isChecked();
    m_object->setCurrentIndex(on && m_object->count() > 0 ? 0 : -1);
}

// Fills a field only when its box is ticked and its control holds a usable value; otherwise the
// field stays unset. Ticking a box alone therefore does not guarantee a condition.
SmsOutboxData::Filter TSMSSendForm::filter() const
{
    SmsOutboxData::Filter f;
    const auto on = [this](Condition c) { return m_checks.at(c)->isChecked(); };
    const auto chosen = [](QComboBox *c) {
        return c->currentIndex() >= 0 ? std::optional<QString>(c->currentData().toString()) : std::nullopt;
    };
    const auto time = [](QLineEdit *e) {
        QString t = e->text();
        t.replace(QLatin1Char('_'), QLatin1Char('0'));
        // Only a complete time of eight characters, such as 08:30:00, is used. A ticked but empty
        // time field holds little more than its colons and gives no bound.
        return t.size() == 8 ? std::optional<QString>(t) : std::nullopt;
    };
    if (on(Date) && !m_date->text().trimmed().isEmpty())
        f.date = m_date->text().trimmed();
    if (on(FromTime))
        f.fromTime = time(m_fromTime);
    if (on(ToTime))
        f.toTime = time(m_toTime);
    if (on(Part))
        f.part = chosen(m_part);
    if (on(Object))
        f.object = chosen(m_object);
    if (on(RequestUser))
        f.requestUser = chosen(m_requestUser);
    if (on(AllowUser))
        f.allowUser = chosen(m_allowUser);
    if (on(Line) && m_line->currentIndex() >= 0)
        f.line = m_line->currentData().toLongLong();
    if (on(State))
        f.state = chosen(m_state);
    return f;
}

void TSMSSendForm::aShowExecute()
{
    const SmsOutboxData::Filter f = filter();
    // The moment kClaimSeconds ago, in epoch seconds. It is taken once, like the filter, so both
    // lists are measured against the same instant.
    const qint64 stale = QDateTime::currentSecsSinceEpoch() - Tprojehsms::kClaimSeconds;
    m_waiting->Run(SmsOutboxData::list(false, f, stale));
    m_sent->Run(SmsOutboxData::list(true, f, stale));
}

QList<qint64> TSMSSendForm::selectedKeys(ListGrid *grid) const
{
    QList<qint64> keys;
    for (const int row : grid->selectedRows())
        keys << grid->value(row, QStringLiteral("SMSId")).toLongLong();
    if (keys.isEmpty())
        warnNoneSelected();
    return keys;
}

bool TSMSSendForm::confirm(qsizetype rows) const
{
    return TLib::Message(QStringLiteral("تعداد ") + QString::number(rows) +
                             QStringLiteral(" رکورد انتخاب شده اند از انجام عملیات اطمینان دارید؟"),
                         IMsgType::Warning, IMsgButton::YesNo);
}

// The approval, deletion and resend call this before they run the lists again, so the next action
// starts from a fresh selection. The state check keeps its selection.
void TSMSSendForm::clearSelections()
{
    m_waiting->view()->clearSelection();
    m_sent->view()->clearSelection();
}

void TSMSSendForm::aAcceptSingleExecute()
{
    approve(false);
}

void TSMSSendForm::aAcceptGroupExecute()
{
    approve(true);
}

// Asks for everything first: the row count, the line, the line again by number, and what to do
// with unconfirmed rows. A refusal at any of the first three ends the method with nothing sent.
// Confirmed-new rows then go in one group call or one by one; unconfirmed ones that the user wants
// repeated go one by one in both modes, after the others.
void TSMSSendForm::approve(bool group)
{
    // The selection read once: its rows are what is asked about and sent.
    QList<Selected> rows = rowsOf(m_waiting);
    if (rows.isEmpty()) {
        warnNoneSelected();
        return;
    }
    if (!confirm(rows.size()))
        return;
    TSMSLineSelectForm picker({}, this);
    TLib::ShowDialog(&picker);
    const std::optional<SMSLineSelectResult> chosen = picker.formResult();
    if (!chosen)
        return;
    const qint64 line = chosen->SMSSelectedLine;
    const std::optional<SmsSetupData::Line> account = SmsData::line(SQLConn(), line);
    if (!group && account && account->gsm) {
        // Said, not ended silently: this line sends only in a group.
        TLib::Message(QStringLiteral("با این خط ارسال تکی امکان پذیر نیست؛ پیامک ها را با «تایید و ارسال گروهی» "
                                     "ارسال کنید"),
                      IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    if (!TLib::Message(QStringLiteral("تمامی پیامک های انتخابی با خط  ") + QString::number(line) +
                           QStringLiteral(" ارسال می شود ") + QLatin1Char('\n') + QStringLiteral("ارسال شود؟"),
                       IMsgType::Information, IMsgButton::YesNo))
        return;
    Tally tally;
    QList<Selected> again;
    const qsizetype unconfirmed =
        std::count_if(rows.cbegin(), rows.cend(), [](const Selected &s) { return s.unconfirmed; });
    if (unconfirmed > 0) {
        const bool resend = TLib::Message(
            QStringLiteral("تعداد ") + QString::number(unconfirmed) +
                QStringLiteral(" پیامک پیش از این ارسال شده و پاسخ سامانه نرسیده است؛ شاید به گیرنده رسیده باشند.") +
                QLatin1Char('\n') + QStringLiteral("این پیامک ها هم دوباره ارسال شوند؟"),
            IMsgType::Warning, IMsgButton::YesNo);
        // Runs backwards because removeAt shifts the rows behind it, and prepends so that the
        // order is kept. With A, B, C, D where B and D are unconfirmed, it takes D, then B,
        // leaving A, C in rows and B, D in again.
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            if (!rows.at(i).unconfirmed)
                continue;
            if (resend)
                again.prepend(rows.at(i));
            else
                ++tally.leftOut;
            rows.removeAt(i);
        }
    }
    // Set after the split, so rows the user chose to leave out do not count towards the bar; no
    // send would advance it for them.
    m_waitingProgress->setRange(0, int(rows.size() + again.size()));
    m_waitingProgress->setValue(0);
    SmsNoticeScope once;
    int done = 0;
    bool stopped = false;
    // Sends one row and counts it. Both loops below share it, and with it the stopped flag: if the
    // second of five rows fails in a way that would repeat, two rows are tried and the other three
    // are counted as not tried.
    const auto sendOne = [&](const Selected &s, bool repeat) {
        if (stopped) {
            ++tally.notTried;
            return;
        }
        const SmsSendResult r = Tprojehsms::send(s.id, line, repeat);
        tally.add(r);
        stopped = Tprojehsms::failsTheRest(r);
        m_waitingProgress->setValue(++done);
    };
    // If all the selected rows are unconfirmed, rows is empty here. The group call is then
    // skipped, the loop in the other branch does nothing, and only the repeats are sent.
    if (group && !rows.isEmpty()) {
        // The three lists run in parallel: entry i of each belongs to the same message, and the
        // answers below are matched by that index too.
        QList<qint64> ids;
        QStringList to, texts;
        for (const Selected &s : rows) {
            ids << s.id;
            to << s.mobile;
            texts << s.message;
        }
        const QStringList answers = Tprojehsms::SendGroupSMS(ids, to, texts, line, 0, 0, 0, 0, 0);
        if (answers.isEmpty()) {
            // Nothing went, or the answer never came: the claims still held tell which.
            const int open = int(SmsData::stillClaimed(SQLConn(), ids));
            tally.unconfirmed += open;
            // For example, with 5 messages of which 2 are still claimed, 2 count as unconfirmed
            // and 3 as refused.
            tally.refused += int(ids.size()) - open;
        }
        // An error answer does not say why, so the number is checked again: a bad number counts as
        // refused, any other error as claimed by another computer. This relies on the answers
        // coming in the order of the ids, with no more answers than messages.
        for (qsizetype i = 0; i < answers.size(); ++i) {
            if (!answers.at(i).contains(QLatin1String("error")))
                ++tally.sent;
            else if (Tprojehsms::checkmobile(to.at(i)) == u"error")
                ++tally.refused;
            else
                ++tally.elsewhere;
        }
        // The group counts as one step. The repeats continue from this value, so the bar ends at
        // the sum of both lists.
        done = int(ids.size());
        m_waitingProgress->setValue(done);
    } else {
        for (const Selected &s : rows)
            sendOne(s, false);
    }
    // The true marks a wanted repeat of a message that was already attempted. A stop in the
    // one-by-one pass carries over to these rows; the group call does not set it.
    for (const Selected &s : again)
        sendOne(s, true);
    clearSelections();
    TLib::Message(tally.text(), IMsgType::Information, IMsgButton::Ok);
    aShowExecute();
}

void TSMSSendForm::aDeleteExecute()
{
    const QList<qint64> keys = selectedKeys(m_waiting);
    if (keys.isEmpty() || !confirm(keys.size()))
        return;
    const SaveOutcome out = SmsOutboxData::removeWaiting(SQLConn(), keys, this);
    // On failure the selection and the lists stay as they are, so the user can try the same rows
    // again.
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    clearSelections();
    QString text = QStringLiteral("پیامک های انتخابی حذف شدند");
    // On success out.key holds the number of rows removed, not a key. With 10 selected and 7
    // removed, the message reports 7 deleted and 3 that were sent or being sent in the meantime.
    if (out.key < keys.size())
        text = QStringLiteral("تعداد پیامک های حذف شده : ") + QString::number(out.key) + QLatin1Char('\n') +
               QStringLiteral("تعداد پیامک هایی که در این میان ارسال شده یا در حال ارسال بودند و حذف نشدند : ") +
               QString::number(keys.size() - out.key);
    TLib::Message(text, IMsgType::Information, IMsgButton::Ok);
    aShowExecute();
}

void TSMSSendForm::aCheckStateExecute()
{
    const QList<qint64> keys = selectedKeys(m_sent);
    if (keys.isEmpty() || !confirm(keys.size()))
        return;
    // Sent in a group: the one answer carried no reference, so there is nothing to ask about.
    QSet<qint64> withoutReference;
    // Only a null RefId puts a message here; an empty but non-null text would still be asked
    // about.
    for (const int row : m_sent->selectedRows())
        if (m_sent->value(row, QStringLiteral("RefId")).isNull())
            withoutReference.insert(m_sent->value(row, QStringLiteral("SMSId")).toLongLong());
    m_sentProgress->setRange(0, int(keys.size()));
    SmsNoticeScope once;
    int done = 0, read = 0, unread = 0;
    for (const qint64 id : keys) {
        // Messages without a reference are passed over but still advance the bar, so it reaches
        // its end.
        if (!withoutReference.contains(id)) {
            const QString state = Tprojehsms::checksms(id);
            state.isEmpty() || state == u"error" ? ++unread : ++read;
        }
        m_sentProgress->setValue(++done);
    }
    // The three counts add up to the rows selected. Of 5 rows, with 2 lacking a reference and 1
    // answered with "error", it reports 2 read, 1 unread and 2 without reference.
    QString text = kStatesRead + QString::number(read);
    if (unread > 0)
        text += QLatin1Char('\n') + kStatesUnread + QString::number(unread);
    if (!withoutReference.isEmpty())
        text += QLatin1Char('\n') + kNoReference + QString::number(withoutReference.size());
    TLib::Message(text, IMsgType::Information, IMsgButton::Ok);
    // Back to the row that was current.
    m_sent->Refresh();
}

void TSMSSendForm::aResendExecute()
{
    const QList<qint64> keys = selectedKeys(m_sent);
    if (keys.isEmpty() || !confirm(keys.size()))
        return;
    m_sentProgress->setRange(0, int(keys.size()));
    SmsNoticeScope once;
    int done = 0, sent = 0;
    // Unlike an approval, this goes on to the next message whatever the last one gave. A send
    // counts as done only when its code is the message's own id; all else lands in the failed
    // count, which is the selection less those sent.
    for (const qint64 id : keys) {
        // Through each message's own line, sent once more at the user's word.
        if (Tprojehsms::send(id, 0, true).code == id)
            ++sent;
        m_sentProgress->setValue(++done);
    }
    clearSelections();
    TLib::Message(kSentCount + QString::number(sent) + QLatin1Char('\n') + kFailedCount +
                      QString::number(keys.size() - sent),
                  IMsgType::Information, IMsgButton::Ok);
    aShowExecute();
}

// Works on the current row, not on the selection, so one text is shown even when many rows are
// selected. With no current row or an empty message nothing opens.
void TSMSSendForm::showText(ListGrid *grid)
{
    if (grid->currentRow() < 0)
        return;
    const QString text = grid->currentValue(QStringLiteral("Message")).toString();
    if (text.isEmpty())
        return;
    TsmsShowForm viewer(SmsShowInput{text}, this);
    TLib::ShowDialog(&viewer);
}

void TSMSSendForm::exportList(ListGrid *grid)
{
    ListKit::exportGrid(grid, this, QStringLiteral("فایل اکسل با موفقیت ساخته شد"));
}

} // namespace messaging
