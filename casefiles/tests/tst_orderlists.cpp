// The order lists: the computed texts, the state filter, the state switch's rules, and runs
// from the list, on both engines.

#include "FileStoreFixture.h"
#include "RequestTestData.h"
#include "casefiles/data/OrderListData.h"
#include "casefiles/orders/OrdersListForm.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// One order row for addOrder. The tests fill it by position, as in {2, w.childA, 0} for an
// inactive order of childA, so a new field belongs at the end: one put in the middle would shift
// the later numbers without a compile error.
struct OrderSpec
{
    qint64 id;
    // Left invalid for a group order: addOrder then writes OrderTypeID 2 and a NULL Person_Code,
    // otherwise 1 and the person's code.
    QVariant person;
    int active = 1;
    int period = 2; // 1 one-off, 2 periodic
    int payment = 1;
    int credit = 1;
    int havaleh = 1;
};

// Inserts the row with plain SQL and an id chosen by the caller, so a test can state the exact ids
// it expects in a list. The binds follow the column list up to Active; RunNo is fixed at 0.
void addOrder(db::Database &d, const OrderSpec &o)
{
    d.exec(QStringLiteral("INSERT INTO Orders (OrderId, OrderTitle, OrderTypeID, Person_Code, PaymentTypeID, "
                          "CreditOrHavaleh, HavalehTypeID, PaymentPeriodTypeID, Active, RunNo) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
           {o.id, QString(QStringLiteral("دستور ") + QString::number(o.id)), o.person.isValid() ? 1 : 2, o.person,
            o.payment, o.credit, o.havaleh, o.period, o.active});
}

// Finds the action by its object name and fires it directly, without a button click. A missing
// action is recorded as a failure, but QVERIFY2 leaves only this helper, so the calling test goes
// on to its next line.
void trigger(QWidget *form, const char *action)
{
    auto *a = form->findChild<QAction *>(QLatin1String(action));
    QVERIFY2(a, action);
    a->trigger();
}

// The ids in display order, so comparing them checks the sorting as well as the filter. Tests also
// use indexOf on the result to turn an id into a grid row; an id that is not listed gives -1.
QList<qint64> shown(ListGrid *grid)
{
    QList<qint64> ids;
    for (int row = 0; row < grid->rowCount(); ++row)
        ids << grid->value(row, QStringLiteral("OrderId")).toLongLong();
    return ids;
}

} // namespace

class TestOrderLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each data row, not just once per test function, so every row starts
    // with a new fixture and none of the messages of the row before.
    void init()
    {
        m_files = std::make_unique<FileStoreFixture>();
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // The day set here and in the login is the one stateSwitch expects in DeactivateDate and
        // runs expects in LastRunDate; change them together.
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
    }
    // Drops the fixture before the next init. Without this, the assignment there would build the
    // new fixture while the old one still existed.
    void cleanup() { m_files.reset(); }

    // havaleh picks a suffix only for payment 1 with credit 1: 1, 1, 2 gives the remittance word
    // plus the cheque suffix. Payment 2 with credit 1 has a text for havaleh 4 and none for 1.
    // Credit 3 gives the same text for both payments.
    void payingType_data()
    {
        QTest::addColumn<int>("payment");
        QTest::addColumn<int>("credit");
        QTest::addColumn<int>("havaleh");
        QTest::addColumn<QString>("text");
        const QString h = QStringLiteral("حواله");
        QTest::newRow("cash remittance cash") << 1 << 1 << 1 << h + QStringLiteral("-نقدی");
        QTest::newRow("cash remittance cheque") << 1 << 1 << 2 << h + QStringLiteral("-چک");
        QTest::newRow("cash remittance drug") << 1 << 1 << 3 << h + QStringLiteral("-دارو");
        // Kinds 4 and 0 add no suffix, so the text must end with the word itself and carry no
        // trailing dash.
        QTest::newRow("cash remittance other") << 1 << 1 << 4 << h;
        QTest::newRow("cash remittance none") << 1 << 1 << 0 << h;
        QTest::newRow("cash deposit") << 1 << 2 << 3 << QStringLiteral("واریز");
        QTest::newRow("cash direct") << 1 << 3 << 1 << QStringLiteral("پرداخت مستقیم");
        QTest::newRow("goods") << 2 << 1 << 4 << QStringLiteral("کالا");
        QTest::newRow("goods other remittance") << 2 << 1 << 1 << QString();
        QTest::newRow("goods deposit") << 2 << 2 << 4 << QString();
        QTest::newRow("goods direct") << 2 << 3 << 2 << QStringLiteral("پرداخت مستقیم");
        // A payment kind of 0, or a way of 4 in the next row, gives an empty text and not some
        // fallback wording.
        QTest::newRow("no payment kind") << 0 << 1 << 1 << QString();
        QTest::newRow("unknown way") << 1 << 4 << 1 << QString();
    }
    // The list computes the same text in SQL as the table does.
    void payingType()
    {
        QFETCH(int, payment);
        QFETCH(int, credit);
        QFETCH(int, havaleh);
        QFETCH(QString, text);
        QCOMPARE(OrderListData::payingType(payment, credit, havaleh), text);
        // The engines are looped over here instead of being data rows, so the first engine that
        // differs ends the row and the row's name does not tell which one it was.
        for (const QString &engine : TestDatabase::availableEngines()) {
            TestDatabase tdb(engine);
            // With no person this is a group order, which needs no seeded people. It is active, so
            // the list's default filter shows it, and as the only order it is row 0.
            addOrder(tdb.db(), {1, {}, 1, 2, payment, credit, havaleh});
            TOrdersListForm list;
            QCOMPARE(list.grid()->value(0, QStringLiteral("PayingType")).toString(), text);
        }
    }

    // Active by default, inactive, all (newest first); group orders have no case file; a case
    // file's list has its members' orders only.
    void filters_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void filters()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        // Order 2 is the only inactive one and belongs to another member of mainA's case file, 3
        // is a group order, and 4 lies outside that case file. Each filter below therefore gives a
        // different list.
        addOrder(d, {1, w.mainA});
        addOrder(d, {2, w.childA, 0});
        addOrder(d, {3, {}});
        addOrder(d, {4, w.mainB});
        TOrdersListForm list;
        QCOMPARE(shown(list.grid()), (QList<qint64>{4, 3, 1}));
        // Row 1 is order 3, the group order, because the list reads 4, 3, 1.
        QVERIFY(list.grid()->value(1, QStringLiteral("FolderId")).isNull());
        QCOMPARE(list.grid()->value(0, QStringLiteral("ActiveStr")).toString(), QStringLiteral("فعال"));
        QCOMPARE(list.grid()->value(0, QStringLiteral("OrderType")).toString(), QStringLiteral("فردی"));
        QCOMPARE(list.grid()->value(1, QStringLiteral("OrderType")).toString(), QStringLiteral("گروهی"));
        // The state is looked up by its stored value, 0 for inactive and -1 for all, so the test
        // does not depend on the order of the entries. The list must be reloaded by the time
        // setCurrentIndex returns.
        list.stateCombo()->setCurrentIndex(list.stateCombo()->findData(0));
        QCOMPARE(shown(list.grid()), QList<qint64>{2});
        QCOMPARE(list.grid()->value(0, QStringLiteral("ActiveStr")).toString(), QStringLiteral("غير فعال"));
        list.stateCombo()->setCurrentIndex(list.stateCombo()->findData(-1));
        QCOMPARE(shown(list.grid()), (QList<qint64>{4, 3, 2, 1}));
        // Inactive order 2 is listed here without any filter being touched, unlike in the list of
        // all orders.
        TFolderOrderForm folder(FolderOrderInput{w.folderA});
        QCOMPARE(shown(folder.grid()), (QList<qint64>{2, 1}));
        // Opened without a caption, the case file's list shows its title itself.
        auto *title = folder.findChild<QLabel *>(QStringLiteral("TitleLabel"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("دستورات مالی پرونده"));
    }

    // A selected row keeps its green or red text on a light background, where it stays readable.
    void selectedRowReadable()
    {
        TestDatabase tdb(TestDatabase::availableEngines().first());
        const RequestWorld w = seedRequestWorld(tdb.db());
        addOrder(tdb.db(), {1, w.mainA});
        TOrdersListForm list;
        list.resize(900, 400);
        list.show();
        // The cell's rectangle and the grabbed picture are only meaningful once the window is laid
        // out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.grid()->setCurrentRow(0);
        QTableView *view = list.grid()->view();
        const QRect cell = view->visualRect(view->model()->index(0, 0));
        const QImage shot = view->viewport()->grab().toImage();
        const QColor shown = shot.pixelColor(cell.left() + 1, cell.center().y()); // the style shades it a little
        // Each colour channel may be off by at most 7: for a red of 200, 193 to 207 would pass.
        QVERIFY2(qAbs(shown.red() - Look::kSelectedRow.red()) < 8 &&
                     qAbs(shown.green() - Look::kSelectedRow.green()) < 8 &&
                     qAbs(shown.blue() - Look::kSelectedRow.blue()) < 8,
                 qPrintable(shown.name()));
    }

    // The switch: an active one-off order asks (No: nothing written); an inactive one-off one is
    // refused; a periodic one switches both ways with DeactivateDate and its audit row.
    void stateSwitch_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void stateSwitch()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        // Orders 1 and 2 are one-off, active and inactive; 3 is active and periodic. All belong to
        // mainA, so the case file's list shows them together.
        addOrder(d, {1, w.mainA, 1, 1});
        addOrder(d, {2, w.mainA, 0, 1});
        addOrder(d, {3, w.mainA, 1, 2});
        // Reads the stored row and not the grid, so the checks see what was really written. The
        // column name is pasted into the SQL because a name cannot be bound.
        auto column = [&](const char *c, qint64 id) {
            return d.scalar(QStringLiteral("SELECT %1 FROM Orders WHERE OrderId = ?").arg(QLatin1String(c)), {id});
        };
        auto logs = [&] { return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(); };
        TFolderOrderForm list(FolderOrderInput{w.folderA});
        // Selects by id, since the newest order comes first: with 3, 2, 1 listed, order 1 is on
        // row 2.
        auto select = [&](qint64 id) { list.grid()->setCurrentRow(shown(list.grid()).indexOf(id)); };

        select(1);
        // The answer must be set before the trigger, because the question is asked and answered
        // inside it.
        m_files->answerYes = false;
        trigger(&list, "aChangeOrder");
        QCOMPARE(m_files->messages.last(),
                 QStringLiteral("اگر دستور مقطعی غیرفعال شود، قابل برگشت نیست. به عملیات ادامه می دهید؟"));
        QCOMPARE(column("Active", 1).toInt(), 1);
        QCOMPARE(logs(), 0);
        m_files->answerYes = true;
        trigger(&list, "aChangeOrder");
        QCOMPARE(column("Active", 1).toInt(), 0);
        QCOMPARE(column("DeactivateDate", 1).toString(), QStringLiteral("1403/05/10"));
        QCOMPARE(list.status()->text(), QStringLiteral("عملیات انجام شد."));

        select(2);
        // The answer is still yes here, so order 2 stays as it is because of the rule and not
        // because of a No.
        trigger(&list, "aChangeOrder");
        QCOMPARE(m_files->messages.last(), QStringLiteral("امکان تغییر وضعیت دستورات مقطعی وجود ندارد."));
        QCOMPARE(column("Active", 2).toInt(), 0);

        select(3);
        // Earlier messages stay in the fixture, so only an unchanged count shows that nothing was
        // asked.
        const int before = m_files->messages.size();
        trigger(&list, "aChangeOrder");
        QCOMPARE(m_files->messages.size(), before); // periodic: no question
        QCOMPARE(column("Active", 3).toInt(), 0);
        QCOMPARE(column("DeactivateDate", 3).toString(), QStringLiteral("1403/05/10"));
        // Selected again so that the second switch does not depend on which row is current after
        // the first.
        select(3);
        trigger(&list, "aChangeOrder");
        QCOMPARE(column("Active", 3).toInt(), 1);
        QVERIFY(column("DeactivateDate", 3).isNull());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ? AND TableIdValue = 3"),
                          {QStringLiteral("فعال کردن دستور 3")})
                     .toInt(),
                 1);
        // One row each for switching 1 off, 3 off and 3 on; the No and the refusal add none.
        QCOMPARE(logs(), 3);
    }

    // The timed status text comes and goes beside the buttons; they stay where the user aims.
    void buttonsKeepTheirPlace_data()
    {
        QTest::addColumn<bool>("folderList");
        QTest::newRow("all orders") << false;
        QTest::newRow("case file's orders") << true;
    }
    void buttonsKeepTheirPlace()
    {
        QFETCH(bool, folderList);
        TestDatabase tdb(TestDatabase::availableEngines().first());
        const RequestWorld w = seedRequestWorld(tdb.db());
        // Holds either form. The status label is fetched through the concrete pointer first, since
        // QWidget has no status().
        std::unique_ptr<QWidget> form;
        QLabel *status = nullptr;
        if (folderList) {
            auto *f = new TFolderOrderForm(FolderOrderInput{w.folderA});
            status = f->status();
            form.reset(f);
        } else {
            auto *f = new TOrdersListForm;
            status = f->status();
            form.reset(f);
        }
        form->resize(1100, 500);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Both calls walk the same child widgets in the same order, so the two lists compare
        // button by button, and a button added or removed would show as well.
        auto places = [&] {
            QList<QRect> rects;
            for (const QPushButton *b : form->findChildren<QPushButton *>())
                rects << b->geometry();
            return rects;
        };
        // Taken after the window is exposed, when the layout has placed the buttons, and before
        // any status text is set.
        const QList<QRect> before = places();
        TLib::InformationLabel(status, QStringLiteral("عملیات انجام شد."), TLib::clGreen, 0);
        QTRY_VERIFY(status->isHidden());
        QCOMPARE(places(), before);
    }

    // The list of all orders names itself above its filter.
    void title()
    {
        TestDatabase tdb(TestDatabase::availableEngines().first());
        TOrdersListForm list;
        list.show();
        const QStringList shown = uitest::visibleLabelTexts(&list);
        // The whole label text must match, including its trailing space. On failure all the
        // visible labels are printed.
        QVERIFY2(shown.contains(QStringLiteral("لیست دستورات ")), qPrintable(shown.join(QLatin1Char('|'))));
    }

    // A run from the list: an inactive order does nothing; an active one runs after the question
    // and the list shows the new run count.
    void runs_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void runs()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        const qint64 inactive = Fixtures::addOrder(d, w.mainA, {{QStringLiteral("Active"), 0}});
        const qint64 active = Fixtures::addOrder(d, w.mainA);
        TOrdersListForm list;
        // The default filter hides inactive orders, so without this the inactive one would not be
        // found in the list.
        list.stateCombo()->setCurrentIndex(list.stateCombo()->findData(-1));
        list.grid()->setCurrentRow(shown(list.grid()).indexOf(inactive));
        trigger(&list, "aRun");
        QVERIFY(m_files->messages.isEmpty());
        QCOMPARE(d.scalar(QStringLiteral("SELECT RunNo FROM Orders WHERE OrderId = ?"), {inactive}).toInt(), 0);
        // No: nothing runs.
        list.grid()->setCurrentRow(shown(list.grid()).indexOf(active));
        m_files->answerYes = false;
        trigger(&list, "aRun");
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Havaleh")).toInt(), 0);
        m_files->answerYes = true;
        // Clears the question that was answered No, so that the full sequence of this run, the
        // question and then the result, can be compared.
        m_files->messages.clear();
        trigger(&list, "aRun");
        QCOMPARE(m_files->messages,
                 (QStringList{QStringLiteral("آيا از اجراي دستور اطمينان داريد"), QStringLiteral("دستور اجرا شد.")}));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Havaleh WHERE OrderId = ?"), {active}).toInt(), 1);
        // No row is selected again after the run: the list must keep the same order current when
        // it shows the new values.
        QCOMPARE(list.grid()->currentValue(QStringLiteral("OrderId")).toLongLong(), active);
        QCOMPARE(list.grid()->currentValue(QStringLiteral("RunNo")).toInt(), 1);
        QCOMPARE(list.grid()->currentValue(QStringLiteral("LastRunDate")).toString(), QStringLiteral("1403/05/10"));
        // Editing an inactive order is refused.
        list.grid()->setCurrentRow(shown(list.grid()).indexOf(inactive));
        trigger(&list, "aEdit");
        QCOMPARE(m_files->messages.last(), QStringLiteral("تنها دستورات فعال قابل ویرایش هستند."));
    }

private:
    // Tests set answerYes on it to answer questions, and read from messages both the questions and
    // the notices, in the order they came.
    std::unique_ptr<FileStoreFixture> m_files;
};

// The forms are widgets, so the test needs the QApplication this macro creates; the GUI-less
// variant would not do.
QTEST_MAIN(TestOrderLists)
#include "tst_orderlists.moc"
