// The financial report screen on both engines: a tab filtered through its lists, the payment
// lists and their prints in the report's order, a cleared date leaving the grid as it was, the payment type narrowing
// "بابت :", the bulk actions' messages and a refused one told once, and each tab's print and goods-out print to PDF
// with its period and sums.

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/app/lists/ListForms.h"
#include "foundation/app/lists/SelectForms.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/reports/FinancialReportForm.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/RefusingTrigger.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace money;

namespace {

// Keys of the payments that world() inserts, so a test can check which row a filter left and not
// just how many. A key stays 0 until its insert has run.
struct World
{
    qint64 goodsPay = 0, cashPay = 0, direct1 = 0, direct2 = 0;
};

// Fills an empty database with a small month of data whose figures the tests repeat as literals:
// two remittance payments (700,000 + 800,000 = 1,500,000), two direct payments and one credit of
// 4,200,000. Changing an amount, a date or a count here means changing the expected values in
// filters(), bulkMessages(), prints() and bulkFailureToldOnce() too.
World world(db::Database &d)
{
    World w;
    const qint64 a = Fixtures::addFamily(d, 1, {.folderTypeId = 1, .extra = {{"Sayyed", 1}}});
    const qint64 b = Fixtures::addFamily(d, 1, {.folderTypeId = 2});
    // Remittances, direct payments and credits are booked on a person, while addFamily() returns
    // the case file, so the main person's key is looked up first.
    const qint64 headA =
        d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {a}).toLongLong();
    const qint64 headB =
        d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {b}).toLongLong();
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Active) VALUES (11, 'برنج', 1, 1)"));
    const qint64 cash = Fixtures::addRemittance(d, headA, {{"HavalehTypeID", 1}});
    w.cashPay = Fixtures::addRemittancePayment(d, cash, {{"Date", "1403/05/10"}, {"Amount", 700000}});
    // The count 37 is there to be found again in the text of the goods print, as is the 23 of the
    // direct payment below.
    const qint64 goods =
        Fixtures::addRemittance(d, headB, {{"HavalehTypeID", 4}, {"Kala_Code", 11}, {"KalaCount", 37}});
    w.goodsPay = Fixtures::addRemittancePayment(d, goods, {{"Date", "1403/05/20"}, {"Amount", 800000}});
    // No Amount is given, so the fixture's own figure applies. The sum of 3,500,000 expected in
    // prints() needs it to be 1,000,000 beside the 2,500,000 of the next payment.
    w.direct1 = Fixtures::addDirectPayment(d, headA, {{"Date", "1403/05/11"}, {"Kala_Code", 11}, {"KalaCount", 23}});
    w.direct2 = Fixtures::addDirectPayment(d, headA, {{"Date", "1403/05/12"}, {"Amount", 2500000}});
    Fixtures::addCredit(d, headA, {{"Date", "1403/05/03"}, {"Amount", 4200000}, {"Bestankar", 1}});
    return w;
}

// Payments of one month whose dates, and keys, run against the report's order: by case-file
// type, service type, account (none first), descent and case file, then the key. Remittance
// payments (tab 0) or direct payments (tab 2); the keys in the order the list must show them.
QList<qint64> orderWorld(db::Database &d, int tab)
{
    // The second account lets k7 (account 1) and k6 (account 2) differ in nothing but account and
    // date, with the dates running the other way.
    d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, 'حساب دوم', 1)"));
    const auto head = [&d](qint64 folder) {
        return d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
    };
    const qint64 f1 = head(Fixtures::addFamily(d, 1, {.folderTypeId = 1}));
    // A sayyed case file comes after the others of its type, service and account, its lower number aside.
    const qint64 sayyed = head(Fixtures::addFamily(d, 1, {.folderTypeId = 1, .extra = {{"Sayyed", 1}}}));
    const qint64 f2 = head(Fixtures::addFamily(d, 1, {.folderTypeId = 1}));
    const qint64 typeTwo = head(Fixtures::addFamily(d, 1, {.folderTypeId = 2}));
    // Books one payment and returns its key. For tab 2 the service type and account sit on the
    // direct payment itself; for tab 0 they sit on the remittance, and the payment below it
    // carries just the date. Either way the same calls give the same expected order.
    const auto pay = [&](qint64 person, int service, const QVariant &account, const char *date) {
        const QVariantMap booked{{"KhadamatTypeId", service}, {"HesabId", account}};
        if (tab == 2) {
            QVariantMap row = booked;
            row.insert(QStringLiteral("Date"), QString::fromLatin1(date));
            return Fixtures::addDirectPayment(d, person, row);
        }
        return Fixtures::addRemittancePayment(d, Fixtures::addRemittance(d, person, booked),
                                              {{"Date", QString::fromLatin1(date)}});
    };
    // k1 and k2 agree in case file, service and account, so the key alone decides: k1 comes first
    // although its date, 05/15, is later than the 05/10 of k2.
    const qint64 k1 = pay(typeTwo, 5, 1, "1403/05/15");
    const qint64 k2 = pay(typeTwo, 5, 1, "1403/05/10");
    // Service 1001 must follow the rows of service 5 for the same case-file type. Comparing the
    // codes as text would turn that round, since "1001" sorts before "5".
    const qint64 k3 = pay(f1, 1001, 1, "1403/05/04");
    const qint64 k4 = pay(sayyed, 5, 2, "1403/05/02");
    const qint64 k5 = pay(f2, 5, 2, "1403/05/01");
    const qint64 k6 = pay(f1, 5, 2, "1403/05/03");
    const qint64 k7 = pay(f1, 5, 1, "1403/05/20");
    // A typed null stands for "no account". This row has the latest date and the highest key, yet
    // must be listed first, so a sort by date or by key cannot pass by chance.
    const qint64 k8 = pay(f1, 5, QVariant(QMetaType::fromType<int>()), "1403/05/25");
    // Type 1 comes first: service 5 without account (k8), with account 1 (k7), with account 2 (k6,
    // k5, then the sayyed k4), then service 1001 (k3). Type 2 closes with k1 and k2.
    return {k8, k7, k6, k5, k4, k3, k1, k2};
}

// Reads the keys from the top row down as the grid holds them now, so the result follows a re-sort
// of the grid.
QList<qint64> listedKeys(const DBGrid *grid)
{
    QList<qint64> keys;
    for (int r = 0; r < grid->rowCount(); ++r)
        keys << grid->value(r, grid->keyField()).toLongLong();
    return keys;
}

// Takes the same key column from the print's rows, in print order, so that the result can be
// compared directly with listedKeys().
QList<qint64> printedKeys(const FinancialReportData::Table &t, const QString &key)
{
    // The column name is tried as given and then in lower case, as the two engines may spell it
    // differently. If neither is found, the index stays -1 and value() yields an empty variant, so
    // the keys become 0 and the comparison fails without reading out of range.
    qsizetype at = t.columns.indexOf(key);
    if (at < 0)
        at = t.columns.indexOf(key.toLower());
    QList<qint64> keys;
    for (const QVariantList &row : t.rows)
        keys << row.value(at).toLongLong();
    return keys;
}

// Selects an entry by its stored key, not its text or position, and so sets off whatever the form
// does on a change of choice. QVERIFY leaves just this helper when the key is absent: the test is
// marked as failed, but its caller runs on.
void choose(QComboBox *combo, const QVariant &key)
{
    const int i = combo->findData(key);
    QVERIFY(i >= 0);
    combo->setCurrentIndex(i);
}

// Exports the report and reads the text back out of the PDF. A failed export returns its reason as
// the text, so the caller's search fails and prints that reason. Each call writes the same
// out.pdf, so the text must be read before the next export.
QString pdfText(rpt::Report &report, const QString &dir)
{
    const QString pdf = dir + QStringLiteral("/out.pdf");
    if (!report.exportPdf(pdf))
        return QStringLiteral("export failed: ") + report.errorString();
    return testkit::pdfText(pdf);
}

} // namespace

// Runs the form against a fresh database for each engine row. init() and cleanup() surround each
// data row, not just each test function, so the login, program folder, recorded messages and
// preset answer start anew every time.
class TestFinancialReportForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        registerMoneyScreens();
        registerListScreens(); // the tag picker of the bulk changes
    }
    void init()
    {
        // The login must come before a form is built: its working date, 1403/05/31, is what the
        // date fields are expected to show at first.
        loginTestUser(1, QStringLiteral("1403/05/31"));
        m_dir = std::make_unique<QTemporaryDir>();
        // A new, empty program folder for each row means that a report file found in it by
        // prints() was put there during that row.
        programSettings().ProgramFolder = m_dir->path();
        m_answer = false;
        // Message boxes are replaced by this hook, which records the text and gives m_answer as
        // the reply. Without it a question would wait for a user and the run would hang.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answer;
        });
    }
    void cleanup()
    {
        // The hook holds a pointer to this object's members, so it is taken out before they are
        // emptied.
        TLib::setMessageHook({});
        m_messages.clear();
        m_dir.reset();
    }

    void filters_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void filters()
    {
        QFETCH(QString, engine);
        // The database is declared before the form; locals are destroyed in reverse order, so the
        // form goes first, while its database still exists.
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        TFinancialReportForm form;
        QCOMPARE(form.tabs()->count(), 4);
        QCOMPARE(form.fromDate(0)->text(), QStringLiteral("1403/05/31")); // today in both dates
        QCOMPARE(form.toDate(3)->text(), QStringLiteral("1403/05/31"));
        QCOMPARE(form.havalehType->itemText(form.havalehType->count() - 1), QStringLiteral("کالا"));

        // The "to" date stays at today, 05/31, so the period covers both payments, of 05/10 and
        // 05/20.
        form.fromDate(0)->setText(QStringLiteral("1403/05/01"));
        form.runFilter(0);
        QCOMPARE(form.grid(0)->rowCount(), 2);
        QCOMPARE(form.grid(0)->footerText(form.grid(0)->columnOf(QStringLiteral("Amount"))),
                 QStringLiteral("1,500,000"));
        choose(form.havalehType, 4);
        form.runFilter(0);
        QCOMPARE(form.grid(0)->rowCount(), 1);
        QCOMPARE(form.grid(0)->value(0, QStringLiteral("HavalehPayID")).toLongLong(), w.goodsPay);
        // Without its "to" date the tab does nothing: the grid stays as it was.
        form.havalehType->setCurrentIndex(-1);
        // The remittance type was cleared just before, so a filter that did run would bring back
        // the cash payment and show 2 rows. The 1 row left from the earlier run shows that nothing
        // was read.
        form.toDate(0)->setText(QString());
        form.runFilter(0);
        QCOMPARE(form.grid(0)->rowCount(), 1);

        // A goods group fills its goods; the payment type narrows "بابت :" to its kind.
        choose(form.kalaGroup[1], 1);
        QCOMPARE(form.kala[1]->count(), 1);
        choose(form.khadamatGroup[0], 1);
        const int all = form.khadamatType[0]->count();
        QVERIFY(all > 1);
        choose(form.paymentType, 1);
        const int cash = form.khadamatType[0]->count();
        // Both bounds matter: were cash equal to 0 or to all, the subtraction checked below for
        // the other payment type would hold without any narrowing.
        QVERIFY(cash > 0 && cash < all);
        QVERIFY(form.khadamatType[0]->findData(110) >= 0); // the bank deposit is a cash type
        choose(form.paymentType, 2);
        // The two payment types split the services between them with no overlap, so what is left
        // for type 2 is the full count less the cash ones.
        QCOMPARE(form.khadamatType[0]->count(), all - cash);
        QCOMPARE(form.khadamatType[0]->findData(110), -1);

        form.fromDate(2)->setText(QStringLiteral("1403/05/01"));
        // The choices made above are cleared, so that tab 2 is limited by its dates and finds both
        // direct payments, of 05/11 and 05/12.
        form.paymentType->setCurrentIndex(-1);
        form.khadamatGroup[0]->setCurrentIndex(-1);
        form.khadamatType[0]->setCurrentIndex(-1);
        form.kalaGroup[1]->setCurrentIndex(-1);
        form.runFilter(2);
        QCOMPARE(form.grid(2)->rowCount(), 2);

        form.fromDate(1)->setText(QStringLiteral("1403/04/31"));
        form.runFilter(1);
        QCOMPARE(form.grid(1)->rowCount(), 1);
        QCOMPARE(form.grid(1)->footerText(form.grid(1)->columnOf(QStringLiteral("estehghagh"))),
                 QStringLiteral("4,200,000"));

        form.fromDate(3)->setText(QString());
        form.toDate(3)->setText(QString());
        // Unlike tab 0, tab 3 runs with both dates empty. The limit is typed with its thousands
        // separators and leaves just the 2,500,000 payment, whose key appears under HavalehPayID
        // although it is a direct payment.
        form.amountFrom->setText(QStringLiteral("2,000,000"));
        form.runFilter(3);
        QCOMPARE(form.grid(3)->rowCount(), 1);
        QCOMPARE(form.grid(3)->value(0, QStringLiteral("HavalehPayID")).toLongLong(), w.direct2);
    }

    // The remittance and direct-payment lists come in the report's order, not by date, and
    // their prints in the same; a title click still re-sorts the list, not the print.
    void listOrder_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("tab");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s remittance payments", qPrintable(engine)) << engine << 0;
            QTest::addRow("%s direct payments", qPrintable(engine)) << engine << 2;
        }
    }
    void listOrder()
    {
        QFETCH(QString, engine);
        QFETCH(int, tab);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const QList<qint64> expected = orderWorld(d, tab);
        TFinancialReportForm form;
        form.fromDate(tab)->setText(QStringLiteral("1403/05/01"));
        form.runFilter(tab);
        ListGrid *grid = form.grid(tab);
        QCOMPARE(listedKeys(grid), expected);
        // Reads the print rows anew from the form's current filter at each call, so the same check
        // can be made before and after the grid is sorted.
        const auto printed = [&] {
            return tab == 0 ? FinancialReportData::havalehPrintRows(d, form.havalehFilter())
                            : FinancialReportData::directPrintRows(d, form.directFilter());
        };
        QCOMPARE(printedKeys(printed(), grid->keyField()), expected);

        grid->sortByColumn(grid->columnOf(QStringLiteral("Date")));
        QCOMPARE(grid->value(0, QStringLiteral("Date")).toString(), QStringLiteral("1403/05/01"));
        QCOMPARE(grid->value(int(expected.size()) - 1, QStringLiteral("Date")).toString(),
                 QStringLiteral("1403/05/25"));
        // The grid now starts with k5, dated 05/01, but the print must still start with k8.
        QCOMPARE(printedKeys(printed(), grid->keyField()), expected);
    }

    void bulkMessages_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void bulkMessages()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        TFinancialReportForm form;
        QCOMPARE(form.bulkMenu()->actions().size(), 6);
        // An empty list: the removals tell it, the additions do nothing.
        form.bulkMenu()->actions().at(1)->trigger();
        form.bulkMenu()->actions().at(3)->trigger();
        form.bulkMenu()->actions().at(0)->trigger();
        QCOMPARE(m_messages, (QStringList{QStringLiteral("هیچ سطری انتخاب نشده است."),
                                          QStringLiteral("هیچ سطری انتخاب نشده است")}));
        // The hook appends to the list, so it is emptied to let the next check see just the new
        // question.
        m_messages.clear();
        form.fromDate(2)->setText(QStringLiteral("1403/05/01"));
        form.runFilter(2);
        m_answer = false; // "No" ends the action before the picker
        form.bulkMenu()->actions().at(0)->trigger();
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("تعداد 2 رکورد انتخاب شده اند از انجام عملیات اطمینان دارید؟")});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderTag")).toInt(), 0);
    }

    void prints_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void prints()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        TFinancialReportForm form;
        for (int t = 0; t < 4; ++t) {
            form.fromDate(t)->setText(QStringLiteral("1403/05/01"));
            // The end is set one day before the default, so finding 05/30 in a print proves that
            // it came from the field and not from today's date.
            form.toDate(t)->setText(QStringLiteral("1403/05/30")); // today is 1403/05/31
        }
        for (int t = 0; t < 4; ++t)
            form.runFilter(t);
        const char *files[4] = {"FinancialHavalehPrint.fr3", "FinancialVarizPrint.fr3",
                                "FinancialDirectpaymentPrint.fr3", "FinancialTotalPrint.fr3"};
        // The sums follow from world(): 700,000 + 800,000, the single credit, 2,500,000 +
        // 1,000,000, and for the last tab both kinds of payment, 1,500,000 + 3,500,000, without
        // the credit.
        const char *sums[4] = {"1,500,000", "4,200,000", "3,500,000", "5,000,000"};
        for (int t = 0; t < 4; ++t) {
            auto report = form.tabPrint(t);
            QVERIFY(report);
            QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/Files/Reports/Financial/") +
                                  QString::fromLatin1(files[t])));
            const QString text = pdfText(*report, m_dir->path());
            QVERIFY2(testkit::containsText(text, QString::fromLatin1(sums[t])), qPrintable(QString::number(t) + text));
            QVERIFY2(testkit::containsText(text, QStringLiteral("1403/05/01")), qPrintable(text)); // "Memo24"
            QVERIFY2(testkit::containsText(text, QStringLiteral("1403/05/30")), qPrintable(text)); // "Memo25"
            // The print for a look by eye, when VELNORA_SHOTS names a folder.
            if (const QString shots = qEnvironmentVariable("VELNORA_SHOTS"); !shots.isEmpty())
                QVERIFY(report->exportPdf(
                    QDir(shots).filePath(QStringLiteral("financial-print-%1-%2.pdf").arg(t).arg(engine))));
        }
        auto goods = form.goodsPrint(0);
        QVERIFY(goods);
        QVERIFY2(testkit::containsText(pdfText(*goods, m_dir->path()), QStringLiteral("37")), "remittance goods count");
        auto directGoods = form.goodsPrint(2);
        QVERIFY(directGoods);
        const QString directText = pdfText(*directGoods, m_dir->path());
        QVERIFY2(testkit::containsText(directText, QStringLiteral("23")) &&
                     testkit::containsText(directText, QStringLiteral("1403/05/01")),
                 qPrintable(directText));
    }

    // A tag the database refuses for one case file while tagging the list: nothing is tagged, the
    // box says "خطایی رخ داده است !!!" with the database's words below it, and the error log gets
    // one line (before, it got none).
    void bulkFailureToldOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void bulkFailureToldOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (5, 'نیازمند فوری')"));
        addRefusingTrigger(d, QStringLiteral("BEFORE INSERT ON FolderTag"), QStringLiteral("tag refused"));
        ErrorLogFixture errorLog;
        QStringList boxes;
        // Errors pass through a hook of their own, apart from the questions caught in init(). It
        // refers to the local list, so it must be removed before this function ends.
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        TFinancialReportForm form;
        form.fromDate(2)->setText(QStringLiteral("1403/05/01"));
        form.runFilter(2);
        QCOMPARE(form.grid(2)->rowCount(), 2);
        // "Yes" to the confirmation lets the action go on to the tag picker.
        m_answer = true;
        // Queued before the action is triggered, because trigger() does not return while the modal
        // picker is open. The timer fires inside the picker's own event loop, where it chooses tag
        // 5 and confirms.
        QTimer::singleShot(0, [] {
            auto *picker = qobject_cast<TTagSelectForm *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            picker->Combo()->setCurrentIndex(picker->Combo()->findData(5));
            picker->Select();
        });
        form.bulkMenu()->actions().at(0)->trigger();
        TLib::setErrorDisplayHook({});

        QCOMPARE(boxes.size(), 1);
        // A blank line parts the general heading from the database's words; exactly two parts
        // means that neither was added twice.
        const QStringList parts = boxes.first().split(QStringLiteral("\n\n"));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0), QStringLiteral("خطایی رخ داده است !!!"));
        QVERIFY2(parts.at(1).contains(QLatin1String("tag refused")), qPrintable(boxes.first()));
        // The log line carries the form's object name between slashes, so counting that mark shows
        // that the failure was logged once.
        QCOMPARE(errorLog.text().count(QStringLiteral("/%1/").arg(form.objectName())), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderTag")).toInt(), 0);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_messages;
    // The reply the message hook gives to each question; false is "No". A test sets it before it
    // triggers the action that asks.
    bool m_answer = false;
};

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFinancialReportForm)
#include "tst_financialreportform.moc"
