// The outbox driven as a user against the fake provider, on both engines: its lists and filter,
// the index its first page is read through,
// the approvals and what they report, the delete, the state check, the resend and the export.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fake provider
#include "SmsTestSupport.h"
#endif
#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "foundation/ui/widgets/MessageDialog.h"
#include "messaging/MessagingScreens.h"
#include "messaging/data/SmsOutboxData.h"
#include "messaging/sms/Tprojehsms.h"
#include "messaging/ui/SMSSendForm.h"
#include "platform/filechooser/FileChooser.h"
#include "platform/grid/tests/XlsxCells.h"
#include "platform/testing/StatementTrace.h"
#include "testsupport/QueryPlan.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace foundation;

using smstest::addLine;
using smstest::FakeProvider;
using smstest::GetStatus;
using smstest::OneToMany;

namespace {

// The user that init() logs in and that WithLine gives its sending line to. filterConditions()
// also renames the row with UserId -1, so this value and that statement have to change together.
const qint64 User = -1;
// Handed to loginTestUser() as the date of the session, so the "today" the form filters on opening
// does not depend on the machine's clock. Dates are fixed-width text, year first, so comparing
// them as text gives calendar order.
const QString Today = QStringLiteral("1403/05/10");
const qint64 Line = 30001;

// One row of SMSSend as a test wants it. It stays an aggregate with default member values, so
// {101} is a message of today still waiting, and {301, Today, "11:00:00", 1} a sent one. The tests
// fill the first four members by position, so their order must not change.
struct Msg
{
    qint64 id;
    QString date = Today;
    QString time = QStringLiteral("10:00:00");
    int send = 0;
    QString mobile = QStringLiteral("09121234567");
    QString part = QStringLiteral("Bon");
    QString object = QStringLiteral("Bon");
    QString requester = QStringLiteral("علی احمدی");
    QString state = QStringLiteral("بدون وضعیت");
    qint64 line = Line;
    // A null that still carries the type LongLong, so the insert binds NULL unless a test sets a
    // reference. The state check depends on this difference: messages with no reference are
    // counted apart and not asked about.
    QVariant refId = QVariant(QMetaType(QMetaType::LongLong));
};

// Writes the message straight into the table, past the program's own request path, so a test can
// set up any state. BranchId 1 and ObjectId 5 are fixed in the text; the other twelve columns are
// bound in the order of the list. The claim columns and AllowSendUser are not written here, so
// tests that need them follow with an UPDATE.
void add(db::Database &d, const Msg &m)
{
    d.exec(QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId, Date, Time, Message, Mobile, State, PartName, "
                          "ObjectName, ObjectId, SMSLine, RequestSendUser, Send, RefId) "
                          "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, 5, ?, ?, ?, ?)"),
           QVariantList{m.id, m.date, m.time, QString(QStringLiteral("متن پیامک ") + QString::number(m.id)), m.mobile,
                        m.state, m.part, m.object, m.line, m.requester, m.send, m.refId});
}

// Reads one number for a check. A NULL or an invalid value converts to 0, so comparing with 0 does
// not tell an empty result from a stored zero.
qint64 scalar(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// Selects by message id rather than by row, so a test does not depend on the list's order. The old
// selection is cleared first because each matching row is then added with Select. An id that is
// not among the grid's rows is passed over without an error.
void selectRows(ListGrid *grid, const QList<qint64> &ids)
{
    grid->view()->clearSelection();
    for (int row = 0; row < grid->rowCount(); ++row)
        if (ids.contains(grid->value(row, QStringLiteral("SMSId")).toLongLong()))
            grid->view()->selectionModel()->select(grid->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Returns the ids sorted, so tests of which rows are shown do not also test their order.
// orderAndUnsortable() reads the grid itself for that reason.
QList<qint64> listed(ListGrid *grid)
{
    QList<qint64> ids;
    for (int row = 0; row < grid->rowCount(); ++row)
        ids << grid->value(row, QStringLiteral("SMSId")).toLongLong();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The line of a report that counts the sent messages. approvalReport() uses it twice: as text to
// find in the report, and to work out from the expected lines whether one message or none should
// be marked sent.
QString sentCount(int n)
{
    return QStringLiteral("تعداد پیامک های ارسال شده : ") + QString::number(n);
}

// Answers the line picker with its first line when it opens.
void pickFirstLine()
{
    // The picker runs modally inside the approval, so the code after the approval call cannot
    // answer it. The handler has to be set up beforehand and then triggers the picker's own
    // aSelect action.
    uitest::whenModal([](QWidget *w) {
        auto *a = w->findChild<QAction *>(QStringLiteral("aSelect"));
        QVERIFY(a);
        a->trigger();
    });
}

// Selects the waiting rows, answers the line picker with its first line and approves them singly
// or in one group.
void approve(TSMSSendForm &form, const QList<qint64> &ids, bool group)
{
    // The order matters: the approval acts on the selected rows, and the handler for the picker
    // must be waiting before the action that opens it starts.
    selectRows(form.WaitingGrid(), ids);
    pickFirstLine();
    group ? form.aAcceptGroupExecute() : form.aAcceptSingleExecute();
}

// A database of the engine, the fake provider, and a line the user may send on.
struct WithLine
{
    // The members are built in this order: d refers to the database owned by tdb, so tdb has to be
    // declared before it. The line is added in the constructor body, once all three exist, which
    // means a form created after this object finds a line to choose.
    TestDatabase tdb;
    db::Database &d;
    FakeProvider p;
    explicit WithLine(const QString &engine) : tdb(engine), d(tdb.db()) { addLine(d, Line, User, 1); }
};

// The questions and messages of the screen, answered Yes unless `no` holds part of the text.
struct Answers
{
    QStringList shown;
    QString no;
    // The hook captures this, so the object has to stay in place while the test shows messages;
    // cleanup() drops the hook afterwards. Each text is recorded before it is answered, which lets
    // a test check both which questions came and in what order.
    Answers()
    {
        TLib::setMessageHook([this](const QString &text, IMsgType, IMsgButton) {
            shown << text;
            // True stands for Yes. The isEmpty() test is needed because every text contains an
            // empty string: without it, leaving `no` unset would refuse every question instead of
            // accepting it.
            return no.isEmpty() || !text.contains(no);
        });
    }
    QString last() const { return shown.isEmpty() ? QString() : shown.last(); }
};

} // namespace

// Each test slot takes its rows from the _data slot of the same name, and init() and cleanup() run
// around every row. The usual path is: make a database, add messages, open the form, act through
// its actions, then check the recorded messages, the table and the number of requests the provider
// got. The form is mostly created after the rows, because it reads its lists on opening.
class TestSmsOutbox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests, while the login and the hooks are set again for every data row.
    void initTestCase() { registerMessagingScreens(); }
    // The connection hook answers true, so whether a send goes ahead does not depend on the
    // network of the machine running the tests.
    void init()
    {
        loginTestUser(User, Today);
        TLib::setInternetConnectionHook([] { return true; });
    }
    // The hooks are global and capture objects local to a test. They are reset here and not at the
    // end of each test because a failing QCOMPARE returns from the test at once, while cleanup()
    // still runs.
    void cleanup()
    {
        TLib::setInternetConnectionHook({});
        TLib::setMessageHook({});
        filechooser::setChooserHook({});
    }

    // Opening lists today's messages; the date condition off lists all; the sent tab its own.
    void openingShowsToday_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // Three messages separate the two conditions: 101 waits today, 201 waits from the day before
    // and 301 is sent today. On opening, the tabs show 101 and 301; with the date off, 201 joins
    // 101 while 301 still stays out of the waiting tab.
    void openingShowsToday()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        add(d, {101});
        add(d, {201, QStringLiteral("1403/05/09")});
        add(d, {301, Today, QStringLiteral("11:00:00"), 1});
        TSMSSendForm form;
        QVERIFY(form.conditionCheck(TSMSSendForm::Date)->isChecked());
        QCOMPARE(form.DateEdit()->text(), Today);
        QCOMPARE(listed(form.WaitingGrid()), (QList<qint64>{101}));
        QCOMPARE(listed(form.SentGrid()), (QList<qint64>{301}));
        form.conditionCheck(TSMSSendForm::Date)->setChecked(false);
        QVERIFY(form.DateEdit()->text().isEmpty());
        // Unticking the date has already emptied its box; the list is checked only after it has
        // been asked for again.
        form.aShowExecute();
        QCOMPARE(listed(form.WaitingGrid()), (QList<qint64>{101, 201}));
    }

    // Date ascending, then time descending; the computed columns refuse a title click with the warning.
    void orderAndUnsortable_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void orderAndUnsortable()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        add(d, {101, Today, QStringLiteral("09:00:00")});
        add(d, {201, Today, QStringLiteral("11:00:00")});
        add(d, {301, QStringLiteral("1403/05/09"), QStringLiteral("10:00:00")});
        TSMSSendForm form;
        form.conditionCheck(TSMSSendForm::Date)->setChecked(false);
        form.aShowExecute();
        // Read row by row, as listed() would sort the ids and hide the order. 301 comes first for
        // its earlier day; of the two messages of 1403/05/10, 201 at 11:00 comes before 101 at
        // 09:00.
        QList<qint64> order;
        for (int row = 0; row < form.WaitingGrid()->rowCount(); ++row)
            order << form.WaitingGrid()->value(row, QStringLiteral("SMSId")).toLongLong();
        QCOMPARE(order, (QList<qint64>{301, 201, 101}));
        QStringList warned;
        // The handler is static and captures a local list, and cleanup() does not reset it, so it
        // is removed directly after the one click it is meant to record.
        DBGrid::setWarningHandler([&warned](QWidget *, const QString &text) { warned << text; });
        form.WaitingGrid()->sortByColumn(form.WaitingGrid()->columnOf(QStringLiteral("PartText")));
        DBGrid::setWarningHandler({});
        QCOMPARE(warned, QStringList{DBGrid::unsortableText()});
    }

    // The first page in the list's order walks the index on the order's own expression, with the
    // date unticked and with a line or state chosen: no sort of every message, no full read.
    void firstPageThroughTheIndex_data()
    {
        // Gives eight rows per engine: two tabs, each with four filters. The number in "filter" is
        // decoded only in the test body: 0 is no condition, 1 a line, 2 a state and 3 a day.
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("filter");
        for (const QString &e : TestDatabase::availableEngines())
            for (const bool sent : {false, true}) {
                const char *tab = sent ? "sent" : "waiting";
                QTest::addRow("%s %s, no condition", qPrintable(e), tab) << e << sent << 0;
                QTest::addRow("%s %s, a line", qPrintable(e), tab) << e << sent << 1;
                QTest::addRow("%s %s, a state", qPrintable(e), tab) << e << sent << 2;
                QTest::addRow("%s %s, a day", qPrintable(e), tab) << e << sent << 3;
            }
    }
    void firstPageThroughTheIndex()
    {
        QFETCH(QString, engine);
        QFETCH(bool, sent);
        QFETCH(int, filter);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Spreads 40 messages over nine days and ten hours, the odd ones sent. For example 11 gets
        // day 1 + 11 % 9 = 3 and hour 11, so it is a sent message of 1403/05/03 at 11:00:00.
        for (int i = 1; i <= 40; ++i)
            add(d, {i, QStringLiteral("1403/05/%1").arg(1 + i % 9, 2, 10, QLatin1Char('0')),
                    QStringLiteral("1%1:00:00").arg(i % 10), i % 2});
        SmsOutboxData::Filter f;
        if (filter == 1)
            f.line = Line;
        if (filter == 2)
            f.state = QStringLiteral("بدون وضعیت");
        if (filter == 3)
            f.date = QStringLiteral("1403/05/03");
        const ListQuery q = SmsOutboxData::list(sent, f, 0);
        const bool pg = d.engine() == db::Engine::PostgreSQL;
        // PostgreSQL puts nulls last in an ascending order unless told otherwise, and SQLite puts
        // them first, so only PostgreSQL needs the clause; an index serves an order without a sort
        // only if the place of the nulls agrees too. Both arguments go into one arg() call, so a
        // percent sign inside the list's own SQL is not taken for a place to fill.
        const QString plan = queryPlan(d,
                                       QStringLiteral("SELECT * FROM (%1) q ORDER BY q.SortKey%2, q.SMSId%2 LIMIT 200")
                                           .arg(q.sql, pg ? QStringLiteral(" ASC NULLS FIRST") : QString()),
                                       q.params);
        // Compared without case because PostgreSQL folds unquoted names to lower case in its
        // plans.
        QVERIFY2(plan.contains(QLatin1String("IX_SMSSend_Outbox"), Qt::CaseInsensitive), qPrintable(plan));
        // "TEMP B-TREE" is how SQLite's plan names a sort; the other two are PostgreSQL's words
        // for a sort and for a full read of the table. One list serves both engines, since the
        // words of one do not turn up in the other's plan.
        for (const char *whole : {"TEMP B-TREE", "Sort", "Seq Scan on smssend"})
            QVERIFY2(!plan.contains(QLatin1String(whole)), qPrintable(plan));
        if (filter == 3) {
            // A day is a bounded run of the index, not a walk through every earlier day.
            QVERIFY2(plan.contains(pg ? QLatin1String(">=") : QLatin1String("<expr>>?")), qPrintable(plan));
            // A good plan alone does not show that the bounds are right, so the same SQL is also
            // run and its rows compared. The list's parameters are named, which is why they are
            // bound by key.
            QSqlQuery rows(d.handle());
            QVERIFY(rows.prepare(
                QStringLiteral("SELECT q.SMSId, q.Time FROM (%1) q ORDER BY q.SortKey, q.SMSId").arg(q.sql)));
            for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
                rows.bindValue(it.key(), it.value());
            QVERIFY2(rows.exec(), qPrintable(rows.lastError().text()));
            QList<qint64> ids;
            QStringList times;
            while (rows.next()) {
                ids << rows.value(0).toLongLong();
                times << rows.value(1).toString();
            }
            // Rows 2, 11, 20, 29, 38 fall on the 3rd; the tab holds the odd or the even ones.
            QList<qint64> expected;
            // A message is kept when its being odd agrees with the tab: the sent tab expects 29
            // and 11, the waiting tab 38, 2 and 20.
            for (const qint64 id : {38, 29, 20, 11, 2})
                if ((id % 2 == 1) == sent)
                    expected << id;
            // Within one day the latest time comes first, and the hour is 10 + id % 10, so the
            // last digit of the id decides. 38 at 18:00 comes before 2 at 12:00 and 20 at 10:00;
            // no two of these ids share a last digit.
            std::sort(expected.begin(), expected.end(), [](qint64 a, qint64 b) { return a % 10 > b % 10; });
            QCOMPARE(ids, expected);
            // Ascending when read from the back means descending from the front, which is the
            // order of times the list promises within a day.
            QVERIFY(std::is_sorted(times.rbegin(), times.rend()));
        }

        // The screen's own first page orders by the same expression, compared as stored.
        if (pg)
            return;
        TSMSSendForm form;
        form.conditionCheck(TSMSSendForm::Date)->setChecked(false);
        QStringList pages;
        // Catches the statements the form really runs while it shows the list, not the ones the
        // test builds, and keeps those that read SMSSend in an order.
        for (const QString &sql : tracedStatements(d.handle(), [&] { form.aShowExecute(); }))
            if (sql.contains(QLatin1String("ORDER BY")) && sql.contains(QLatin1String("SMSSend")))
                pages << sql;
        // Without this check the loop below would pass with nothing to look at, if the trace
        // caught no matching statement.
        QVERIFY(!pages.isEmpty());
        for (const QString &sql : std::as_const(pages)) {
            // SQLite can take the order from an index only when the collation is the same. A
            // COLLATE added to the order would bring back the sort that the next check rules out.
            QVERIFY2(!sql.contains(QLatin1String("COLLATE")), qPrintable(sql));
            const QString screenPlan = queryPlan(d, sql, {});
            QVERIFY2(!screenPlan.contains(QLatin1String("TEMP B-TREE")), qPrintable(sql + '\n' + screenPlan));
        }
    }

    // Each condition alone, its control set as a user would.
    void filterConditions_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("value"); // the text to choose, or to type
        QTest::addColumn<QList<qint64>>("expected");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Both time bounds include the time itself: 201 is at exactly 11:00:00 and is expected
            // from "from time" and from "to time" alike. The values are the texts a user sees, so
            // the part "Folder" is chosen here by its displayed name.
            const auto row = [&e](const char *name, int c, const QString &v, const QList<qint64> &ids) {
                QTest::addRow("%s %s", qPrintable(e), name) << e << c << v << ids;
            };
            row("from time", TSMSSendForm::FromTime, QStringLiteral("11:00:00"), {201, 301});
            row("to time", TSMSSendForm::ToTime, QStringLiteral("11:00:00"), {101, 201});
            row("part", TSMSSendForm::Part, QStringLiteral("پرونده ها"), {201});
            row("object", TSMSSendForm::Object, QStringLiteral("ش پرونده"), {201});
            row("requester", TSMSSendForm::RequestUser, QStringLiteral("مدیر سیستم"), {301});
            row("approver", TSMSSendForm::AllowUser, QStringLiteral("مدیر سیستم"), {101});
            row("line", TSMSSendForm::Line, QStringLiteral("30002"), {301});
            row("state", TSMSSendForm::State, QStringLiteral("پیام یافت نشد"), {301});
        }
    }
    // All three messages are of today, so the date condition, which is ticked on opening, removes
    // none of them and only the condition under test decides. Each message differs from the others
    // in the fields its rows look for.
    void filterConditions()
    {
        QFETCH(QString, engine);
        QFETCH(int, condition);
        QFETCH(QString, value);
        QFETCH(QList<qint64>, expected);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The second line is needed so that the line list offers 30002. Likewise user -1 is
        // renamed below to the name the requester and approver rows look for.
        addLine(d, Line, User, 1);
        addLine(d, 30002, User, 1);
        d.exec(QStringLiteral("UPDATE Users SET Name = 'مدیر', Family = 'سیستم' WHERE UserId = -1"));
        add(d, {101, Today, QStringLiteral("09:00:00")});
        d.exec(QStringLiteral("UPDATE SMSSend SET AllowSendUser = 'مدیر سیستم' WHERE SMSId = 101"));
        Msg folder{201, Today, QStringLiteral("11:00:00")};
        folder.part = folder.object = QStringLiteral("Folder");
        add(d, folder);
        Msg other{301, Today, QStringLiteral("12:00:00")};
        other.requester = QStringLiteral("مدیر سیستم");
        other.line = 30002;
        other.state = QStringLiteral("پیام یافت نشد");
        add(d, other);
        TSMSSendForm form;
        const auto c = TSMSSendForm::Condition(condition);
        // What the object list offers depends on the chosen part, so the part is set first. Its
        // condition then filters as well, but 201 is of that part, so the expected result does not
        // change.
        if (c == TSMSSendForm::Object) {
            // The object list of the part "Folder".
            form.conditionCheck(TSMSSendForm::Part)->setChecked(true);
            form.PartCombo()->setCurrentIndex(form.PartCombo()->findText(QStringLiteral("پرونده ها")));
        }
        form.conditionCheck(c)->setChecked(true);
        QVERIFY(form.conditionControl(c)->isEnabled());
        // Ticking a condition with a list selects its first entry. findText() gives -1 for a text
        // the list does not have, and the check after it turns that into a failure that names the
        // text.
        if (auto *combo = qobject_cast<QComboBox *>(form.conditionControl(c))) {
            QCOMPARE(combo->currentIndex(), 0);
            combo->setCurrentIndex(combo->findText(value));
            QVERIFY2(combo->currentIndex() >= 0, qPrintable(value));
        } else {
            auto *edit = qobject_cast<QLineEdit *>(form.conditionControl(c));
            // The time box has a mask that supplies the colons itself, so the cursor is put at the
            // start and only the digits are typed: "11:00:00" goes in as 110000.
            edit->setCursorPosition(0);
            QTest::keyClicks(edit, QString(value).remove(QLatin1Char(':')));
        }
        form.aShowExecute();
        QCOMPARE(listed(form.WaitingGrid()), expected);
        // Off again: the control empties and the condition goes.
        form.conditionCheck(c)->setChecked(false);
        QVERIFY(!form.conditionControl(c)->isEnabled());
        if (auto *combo = qobject_cast<QComboBox *>(form.conditionControl(c)))
            QCOMPARE(combo->currentIndex(), -1);
        else
            QCOMPARE(qobject_cast<QLineEdit *>(form.conditionControl(c))->text(), QStringLiteral("::"));
    }

    // "همه قسمت ها" offers no object kind; the part condition off offers them all.
    void objectsOfPart()
    {
        TestDatabase tdb;
        TSMSSendForm form;
        form.conditionCheck(TSMSSendForm::Object)->setChecked(true);
        // With only the object ticked, no part narrows the list and all eight kinds are offered.
        // Parts are then chosen by their stored key and not by their displayed text: "All" leaves
        // none and "Eshterak" leaves two.
        QCOMPARE(form.ObjectCombo()->count(), 8);
        form.conditionCheck(TSMSSendForm::Part)->setChecked(true);
        form.PartCombo()->setCurrentIndex(form.PartCombo()->findData(QStringLiteral("All")));
        QCOMPARE(form.ObjectCombo()->count(), 0);
        form.PartCombo()->setCurrentIndex(form.PartCombo()->findData(QStringLiteral("Eshterak")));
        QCOMPARE(form.ObjectCombo()->count(), 2);
    }

    // Nothing selected: the warning, before any question, also for a delete.
    void noneSelected_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("action");
        for (const QString &e : TestDatabase::availableEngines())
            for (const char *a : {"aAcceptSingle", "aAcceptGroup", "aDelete", "aCheckState", "aResend"})
                QTest::addRow("%s %s", qPrintable(e), a) << e << QString::fromLatin1(a);
    }
    // Both tabs are cleared, since the actions do not all work on the same one. The list of
    // messages has to equal the single warning, so a question asked before or after it would fail
    // the test too; the count then shows the delete removed nothing.
    void noneSelected()
    {
        QFETCH(QString, engine);
        QFETCH(QString, action);
        TestDatabase tdb(engine);
        add(tdb.db(), {101});
        Answers answers;
        TSMSSendForm form;
        form.findChild<QAction *>(QStringLiteral("aSelectNoneWaiting"))->trigger();
        form.findChild<QAction *>(QStringLiteral("aSelectNoneSent"))->trigger();
        form.findChild<QAction *>(action)->trigger();
        QCOMPARE(answers.shown, QStringList{QStringLiteral("هیچ پیامکی انتخاب نشده است")});
        QCOMPARE(scalar(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM SMSSend")), 1);
    }

    // The single approval with one refusal reports one sent and one not; the refused one waits.
    void singleApprovalWithRefusal_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void singleApprovalWithRefusal()
    {
        QFETCH(QString, engine);
        WithLine w(engine);
        db::Database &d = w.d;
        FakeProvider &p = w.p;
        add(d, {101});
        add(d, {201});
        // Only one answer is queued, so it goes to the first of the two requests; the second gets
        // the provider's usual answer and counts as sent. The refusal therefore must not stop the
        // run, and the progress ends at 2 because it counts messages tried, not messages sent.
        p.server->queue(OneToMany, FakeAnswer::json(R"({"errCode":"5","result":"اعتبار کافی نیست"})"));
        Answers answers;
        TSMSSendForm form;
        approve(form, {101, 201}, false);
        QVERIFY2(answers.last().startsWith(QStringLiteral("تعداد پیامک های ارسال شده : 1\nتعداد پیامک های ارسال "
                                                          "نشده : 1")),
                 qPrintable(answers.last()));
        QCOMPARE(scalar(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = 1")), 1);
        QCOMPARE(form.WaitingGrid()->rowCount(), 1);
        QCOMPARE(form.WaitingProgress()->value(), 2);
    }

    // A gsm line: the single approval says why it does not send; the group approval sends.
    void gsmLine_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // The same message is approved twice. The first approval must send no request and leave it
    // waiting, or the group approval after it would have nothing to send. The text looked for in
    // the first report is the name of the group action the user is pointed to.
    void gsmLine()
    {
        QFETCH(QString, engine);
        WithLine w(engine);
        db::Database &d = w.d;
        FakeProvider &p = w.p;
        d.exec(QStringLiteral("UPDATE SMSLine SET gsm = 1"));
        add(d, {101});
        Answers answers;
        TSMSSendForm form;
        approve(form, {101}, false);
        QVERIFY2(answers.last().contains(QStringLiteral("تایید و ارسال گروهی")), qPrintable(answers.last()));
        QCOMPARE(p.sends(), 0);
        approve(form, {101}, true);
        QCOMPARE(p.sends(), 1);
        QCOMPARE(scalar(d, QStringLiteral("SELECT Send FROM SMSSend WHERE SMSId = 101")), 1);
        QVERIFY(answers.last().startsWith(QStringLiteral("تعداد پیامک های ارسال شده : 1\n")));
    }

    // A bad number in a group is left out and counted; the others go.
    void badNumberInGroup_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // The number 12345 is too short for a mobile number. The report has to count it as not sent,
    // and its row must keep Send 0, so it stays in the waiting tab.
    void badNumberInGroup()
    {
        QFETCH(QString, engine);
        WithLine w(engine);
        db::Database &d = w.d;
        add(d, {101});
        Msg bad{201};
        bad.mobile = QStringLiteral("12345");
        add(d, bad);
        Answers answers;
        TSMSSendForm form;
        approve(form, {101, 201}, true);
        QVERIFY2(answers.last().startsWith(QStringLiteral("تعداد پیامک های ارسال شده : 1\nتعداد پیامک های ارسال "
                                                          "نشده : 1")),
                 qPrintable(answers.last()));
        QCOMPARE(scalar(d, QStringLiteral("SELECT Send FROM SMSSend WHERE SMSId = 201")), 0);
    }

    // A message claimed by another workstation's send is left out and counted.
    void claimedElsewhere_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void claimedElsewhere()
    {
        QFETCH(QString, engine);
        WithLine w(engine);
        db::Database &d = w.d;
        FakeProvider &p = w.p;
        add(d, {101});
        add(d, {201});
        // The form is opened before the claim is written through a second connection, so its list
        // still shows 201 as free. The approval therefore has to find the claim in the table at
        // the time of sending. ClaimedAt is the current time in seconds, which makes the claim a
        // running one and not an unconfirmed one.
        TSMSSendForm form;
        std::unique_ptr<db::Database> other = w.tdb.openAnother();
        other->exec(QStringLiteral("UPDATE SMSSend SET ClaimedBy = 'other #1', ClaimedAt = ? WHERE SMSId = 201"),
                    {QDateTime::currentSecsSinceEpoch()});
        Answers answers;
        approve(form, {101, 201}, false);
        QVERIFY2(answers.last().contains(kElsewhereCount + QStringLiteral("1")), qPrintable(answers.last()));
        QCOMPARE(p.sends(), 1);
        QCOMPARE(scalar(d, QStringLiteral("SELECT Send FROM SMSSend WHERE SMSId = 201")), 0);
    }

    // A message whose send never ended shows marked and goes only after its own question.
    void unconfirmedAsked_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("yes");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s yes", qPrintable(e)) << e << true;
            QTest::addRow("%s no", qPrintable(e)) << e << false;
        }
    }
    void unconfirmedAsked()
    {
        QFETCH(QString, engine);
        QFETCH(bool, yes);
        WithLine w(engine);
        db::Database &d = w.d;
        FakeProvider &p = w.p;
        add(d, {101});
        // A claim from an hour ago that no send ever ended. The Unconfirmed column read from the
        // form below confirms that this is old enough to be treated as unconfirmed.
        d.exec(QStringLiteral("UPDATE SMSSend SET ClaimedBy = 'gone #1', ClaimedAt = ?"),
               {QDateTime::currentSecsSinceEpoch() - 3600});
        Answers answers;
        if (!yes)
            answers.no = QStringLiteral("دوباره ارسال شوند؟");
        TSMSSendForm form;
        QCOMPARE(form.WaitingGrid()->value(0, QStringLiteral("Unconfirmed")).toInt(), 1);
        approve(form, {101}, false);
        // Exactly one such question must come, whichever way it is answered. After a No, nothing
        // is requested, the message keeps Send 0 and the report counts it as not sent again.
        QVERIFY(answers.shown.filter(QStringLiteral("دوباره ارسال شوند؟")).size() == 1);
        QCOMPARE(p.sends(), yes ? 1 : 0);
        QCOMPARE(scalar(d, QStringLiteral("SELECT Send FROM SMSSend WHERE SMSId = 101")), yes ? 1 : 0);
        if (!yes)
            QVERIFY(answers.last().contains(QStringLiteral("دوباره ارسال نشد : 1")));
    }

    // The delete takes only what still waits unclaimed, and says how many went.
    void deleteWithSentMeanwhile_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deleteWithSentMeanwhile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        add(d, {101});
        add(d, {201});
        add(d, {301});
        Answers answers;
        TSMSSendForm form;
        // The rows are selected first and changed in the table afterwards, so the question still
        // speaks of 3 while the delete has to look again at each row. 201 is sent by then and 301
        // claimed, so only 101 goes and two rows stay. The claim's time of 1 is long past, which
        // shows that an old claim also keeps a message from being deleted.
        selectRows(form.WaitingGrid(), {101, 201, 301});
        d.exec(QStringLiteral("UPDATE SMSSend SET Send = 1 WHERE SMSId = 201"));
        d.exec(QStringLiteral("UPDATE SMSSend SET ClaimedBy = 'x', ClaimedAt = 1 WHERE SMSId = 301"));
        form.aDeleteExecute();
        QCOMPARE(answers.shown.first(), QStringLiteral("تعداد 3 رکورد انتخاب شده اند از انجام عملیات اطمینان دارید؟"));
        QVERIFY2(answers.last().startsWith(QStringLiteral("تعداد پیامک های حذف شده : 1\n")),
                 qPrintable(answers.last()));
        QCOMPARE(scalar(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend")), 2);
    }

    // A delete of more rows than one statement binds takes them all.
    void deleteMany_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deleteMany()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The ids run from 101 to 90001. When all the selected rows go, the screen gives a plain
        // message of success and not the count of deleteWithSentMeanwhile().
        for (int i = 1; i <= 900; ++i)
            add(d, {qint64(i) * 100 + 1});
        Answers answers;
        TSMSSendForm form;
        form.findChild<QAction *>(QStringLiteral("aSelectAllWaiting"))->trigger();
        form.aDeleteExecute();
        QCOMPARE(answers.last(), QStringLiteral("پیامک های انتخابی حذف شدند"));
        QCOMPARE(scalar(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend")), 0);
    }

    // Resending two of which one fails: one sent, one with a problem.
    void resendTwo_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void resendTwo()
    {
        QFETCH(QString, engine);
        WithLine w(engine);
        db::Database &d = w.d;
        FakeProvider &p = w.p;
        add(d, {101, Today, QStringLiteral("10:00:00"), 1});
        add(d, {201, Today, QStringLiteral("10:00:00"), 1});
        // The first resend takes the queued refusal and the second gets the provider's usual
        // answer. Two requests must arrive, so a refusal does not end the run.
        p.server->queue(OneToMany, FakeAnswer::json(R"({"errCode":"5","result":"اعتبار کافی نیست"})"));
        Answers answers;
        TSMSSendForm form;
        selectRows(form.SentGrid(), {101, 201});
        form.aResendExecute();
        QCOMPARE(answers.last(), QStringLiteral("تعداد پیامک های ارسال شده : 1\nتعداد پیامک های دارای اشکال : 1"));
        QCOMPARE(p.sends(), 2);
    }

    // The state check writes the state of the selected rows only and keeps the current row.
    void stateCheck_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void stateCheck()
    {
        QFETCH(QString, engine);
        WithLine w(engine);
        db::Database &d = w.d;
        // The shared reference is the point of the setup: if the new state were written by
        // reference, 301 would change along with the two selected rows. Only writing by message id
        // leaves it with its old state.
        for (const qint64 id : {101, 201, 301}) {
            Msg m{id, Today, QStringLiteral("10:00:00"), 1};
            m.refId = 13; // one group answer: the same reference
            m.state = QStringLiteral("ارسال شده به مخابرات");
            add(d, m);
        }
        Answers answers;
        TSMSSendForm form;
        form.SentGrid()->setCurrentRow(2);
        // The id is kept, not the row number, because the check refreshes the list and what must
        // survive is the message the user stood on.
        const qint64 current = form.SentGrid()->currentValue(QStringLiteral("SMSId")).toLongLong();
        selectRows(form.SentGrid(), {101, 201});
        // The current row stays where it was, apart from the selection.
        form.SentGrid()->view()->selectionModel()->setCurrentIndex(form.SentGrid()->model()->index(2, 0),
                                                                   QItemSelectionModel::NoUpdate);
        form.aCheckStateExecute();
        QCOMPARE(answers.last(), kStatesRead + QStringLiteral("2"));
        QCOMPARE(scalar(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE State = 'ارسال شده به مخابرات'")), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT State FROM SMSSend WHERE SMSId = 301")).toString(),
                 QStringLiteral("ارسال شده به مخابرات"));
        QCOMPARE(form.SentGrid()->currentValue(QStringLiteral("SMSId")).toLongLong(), current);
    }

    // The report tells apart what was refused, what got no answer and what was not tried after
    // the send stopped; a group send with no answer leaves its messages unconfirmed, not refused.
    void approvalReport_data()
    {
        // Each row lists lines the report must contain. With a single send, silence on the first
        // message stops the run, so one has no answer and one was not tried. A group goes out as
        // one request, so its answer, or the lack of one, counts for both messages.
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("answer"); // "refuse", "silent"
        QTest::addColumn<QStringList>("lines");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s single refused then sent", qPrintable(e))
                << e << false << "refuse" << QStringList{sentCount(1), kRefusedCount + "1"};
            QTest::addRow("%s single no answer", qPrintable(e))
                << e << false << "silent" << QStringList{sentCount(0), kNoAnswerCount + "1", kNotTriedCount + "1"};
            QTest::addRow("%s group no answer", qPrintable(e))
                << e << true << "silent" << QStringList{sentCount(0), kNoAnswerCount + "2"};
            QTest::addRow("%s group refused", qPrintable(e))
                << e << true << "refuse" << QStringList{sentCount(0), kRefusedCount + "2"};
        }
    }
    void approvalReport()
    {
        QFETCH(QString, engine);
        QFETCH(bool, group);
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        WithLine w(engine);
        db::Database &d = w.d;
        FakeProvider &p = w.p;
        add(d, {101});
        add(d, {201});
        // Single and group sends use different paths of the provider, and answers are queued per
        // path. Queued on the other path, the answer would stay unused and the send would get the
        // usual one.
        const QByteArray path = group ? smstest::ManyToManyV2 : OneToMany;
        if (answer == u"refuse")
            p.server->queue(path, FakeAnswer::json(R"({"errCode":"5","result":"اعتبار کافی نیست"})"));
        else
            p.server->queue(path, FakeAnswer::silence());
        Answers answers;
        TSMSSendForm form;
        approve(form, {101, 201}, group);
        const QString report = answers.last();
        for (const QString &l : lines)
            QVERIFY2(report.contains(l), qPrintable(report + QStringLiteral(" / ") + l));
        // The loop above only proves that the expected lines are there. This proves that a missing
        // answer is not also reported as a refusal, which would invite the user to send the
        // messages again.
        QVERIFY2(!report.contains(kRefusedCount) || answer == u"refuse", qPrintable(report));
        // The table has to agree with the report: one message is marked sent only in the rows
        // whose first expected line says so, and none in the others.
        QCOMPARE(scalar(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = 1")),
                 lines.first() == sentCount(1) ? 1 : 0);
        // The outbox and its report for a look by eye, when VELNORA_SHOTS names a folder.
        if (const QString shots = qEnvironmentVariable("VELNORA_SHOTS"); group && !shots.isEmpty()) {
            form.resize(1366, 700);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            const QString name = QStringLiteral("outbox-%1-%2").arg(answer, engine);
            QVERIFY(form.grab().save(QDir(shots).filePath(name + QStringLiteral(".png"))));
            // Built here from the text the hook recorded, so the picture shows exactly the report
            // that was checked above.
            TAMessageDlgForm box(report, IMsgType::Information, IMsgButton::Ok);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QVERIFY(box.grab().save(QDir(shots).filePath(name + QStringLiteral("-report.png"))));
        }
    }

    // A state check counts the states read and the group-sent messages it cannot ask about.
    void stateCheckReport_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void stateCheckReport()
    {
        QFETCH(QString, engine);
        WithLine w(engine);
        db::Database &d = w.d;
        Msg single{101, Today, QStringLiteral("10:00:00"), 1};
        // Larger than 32 bits can hold, so the reference has to pass through the table and the
        // request as a 64-bit number.
        single.refId = 9000000001LL;
        add(d, single);
        add(d, {201, Today, QStringLiteral("10:00:00"), 1}); // sent in a group: no reference
        add(d, {301, Today, QStringLiteral("10:00:00"), 1});
        Answers answers;
        TSMSSendForm form;
        selectRows(form.SentGrid(), {101, 201, 301});
        form.aCheckStateExecute();
        QCOMPARE(answers.last(), kStatesRead + QStringLiteral("1\n") + kNoReference + QStringLiteral("2"));
        // One request for three selected messages: those without a reference are counted in the
        // report and never asked about.
        QCOMPARE(w.p.server->requestsTo(GetStatus).size(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT State FROM SMSSend WHERE SMSId = 101")).toString(),
                 QStringLiteral("وضعیت : delivered"));
    }

    // The export and the selection hold every row of the list, more than one page read.
    void exportAll_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void exportAll()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        for (int i = 1; i <= 450; ++i)
            add(d, {qint64(i) * 100 + 1});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("outbox.xlsx"));
        QString filter;
        // Stands in for the file dialog: it returns the path in the temporary folder and keeps the
        // filter it was given, so the test can check that xlsx files are offered.
        filechooser::setChooserHook([&](filechooser::ChooserKind, const QString &, const QString &f) {
            filter = f;
            return file;
        });
        Answers answers;
        TSMSSendForm form;
        form.findChild<QAction *>(QStringLiteral("aExcelWaiting"))->trigger();
        QCOMPARE(answers.last(), QStringLiteral("فایل اکسل با موفقیت ساخته شد"));
        QVERIFY(filter.contains(QLatin1String("*.xlsx")));
        const QHash<QString, QString> cells = xlsxtest::cells(file);
        // Row 1 holds the titles, so 450 messages fill rows 2 to 451. A451 shows that the last one
        // was written and the missing A452 that nothing follows it.
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("شماره"));
        QVERIFY(cells.contains(QStringLiteral("A451")));
        QVERIFY(!cells.contains(QStringLiteral("A452")));
        // "انتخاب همه" takes every row of the list, not only those read so far.
        form.findChild<QAction *>(QStringLiteral("aSelectAllWaiting"))->trigger();
        QCOMPARE(form.WaitingGrid()->selectedRows().size(), 450);
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is declared in a .cpp file, so its generated code has to
// be compiled here.
QTEST_MAIN(TestSmsOutbox)
#include "tst_smsoutbox.moc"
