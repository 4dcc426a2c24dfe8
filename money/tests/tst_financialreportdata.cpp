// The financial reports' queries on both engines: each tab's filters on a small month of
// payments, the goods-out summaries, the credit sums between two deposits, credit payments
// filtered on the amount shown, and the bulk classification of the listed case files (each once,
// ancestors added, sub-groups removed, a property's other value replaced, all or nothing).

#include "casefiles/data/ClassificationData.h"
#include "money/data/FinancialReportData.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "testsupport/Fixtures.h"
#include "testsupport/ListRows.h"
#include "testsupport/TestDatabase.h"

#include <QTest>

using namespace foundation;

using namespace money;
using namespace money::FinancialReportData;

namespace {

// Checks the queries of FinancialReportData and its applyBulk against a few rows whose results can
// be worked out by hand. Apart from bulk(), the tests fill a test database with world() and read a
// query's rows back through listRows or the print functions. World carries the keys of the
// inserted rows, so that a test can name the ones it expects. Rows from listRows are looked up by
// lower-case column names. Since the tests share world(), a row added there changes the counts and
// sums of several of them.
struct World
{
    // headA and headB are the main persons of the two case files; gone is a second person of A,
    // marked deleted.
    qint64 folderA = 0, folderB = 0, headA = 0, headB = 0, gone = 0;
    // p3 and p3early are payments of one remittance, dated the day after the month and the month's
    // first day, so a wrong edge shows up as a wrong key.
    qint64 p1 = 0, p2 = 0, p3 = 0, p3early = 0;
    qint64 d1 = 0, d2 = 0, d3 = 0;
    // The credit line of -3,000, the one payment in World that totalPayments expects between 1,000
    // and 5,000.
    qint64 bigCredit = 0;
};

// Remittances, credit lines and direct payments are made out to a person, so the fixtures need the
// head's key; the reports have to find the case file from that person.
qint64 mainPerson(db::Database &d, qint64 folder)
{
    return d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
}

// Case file A (type 1, sayyed) and B (type 2); rice (group 1) and shoes (group 2); a month of
// remittance payments, credit lines between the deposits of 1403/04/31 and 1403/05/31, and
// direct payments.
World world(db::Database &d)
{
    World w;
    w.folderA = Fixtures::addFamily(d, 1, {.folderTypeId = 1, .extra = {{"Sayyed", 1}}});
    w.folderB = Fixtures::addFamily(d, 1, {.folderTypeId = 2});
    w.headA = mainPerson(d, w.folderA);
    w.headB = mainPerson(d, w.folderB);
    // headB gets no number, which is what varizAccounts needs to show a prdakht of 0 beside an
    // estehghagh of 700.
    d.exec(QStringLiteral("UPDATE Person SET BankNumber = '123456' WHERE Person_Code = ?"), {w.headA});
    // This person does have a bank number, so being deleted is the reason for the prdakht of 0 in
    // varizAccounts.
    w.gone = Fixtures::addPerson(d, w.folderA, {.deleted = 1, .extra = {{"BankNumber", "777"}}});
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1), "
                          "(2, 'پوشاک', 1)"));
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Active) VALUES (11, 'برنج', 1, 1), "
                          "(12, 'کفش', 2, 1)"));

    // This remittance names no goods, so p1 must drop out as soon as a goods or goods group filter
    // is set.
    const qint64 r1 = Fixtures::addRemittance(d, w.headA, {{"HavalehTypeID", 1}});
    w.p1 = Fixtures::addRemittancePayment(d, r1, {{"Date", "1403/05/10"}});
    const qint64 r2 = Fixtures::addRemittance(d, w.headB, {{"HavalehTypeID", 4}, {"Kala_Code", 11}, {"KalaCount", 3}});
    w.p2 = Fixtures::addRemittancePayment(d, r2, {{"Date", "1403/05/31"}});
    const qint64 r3 = Fixtures::addRemittance(d, w.headA, {{"HavalehTypeID", 4}, {"Kala_Code", 12}, {"KalaCount", 2}});
    w.p3 = Fixtures::addRemittancePayment(d, r3, {{"Date", "1403/06/01"}});
    w.p3early = Fixtures::addRemittancePayment(d, r3, {{"Date", "1403/05/01"}});

    // Bestankar is derived from the sign, 1 for a positive amount and 0 for a negative one, so the
    // two can't disagree.
    const auto credit = [&](qint64 person, const char *date, qint64 amount, int service) {
        return Fixtures::addCredit(
            d, person,
            {{"Date", date}, {"Amount", amount}, {"Bestankar", amount > 0 ? 1 : 0}, {"KhadamatTypeId", service}});
    };
    credit(w.headA, "1403/04/31", 100, 1001); // on the previous deposit: not counted
    credit(w.headA, "1403/05/05", 1000, 1001);
    credit(w.headA, "1403/05/20", -200, 1001);
    credit(w.headA, "1403/05/31", -300, 110); // on the current deposit: counted
    credit(w.headB, "1403/05/10", 700, 1001); // no bank account number
    credit(w.gone, "1403/05/11", 400, 1001);  // no longer covered
    w.bigCredit = credit(w.headB, "1403/05/15", -3000, 1001);

    // d1 and d2 differ in case file, payment type, goods and service type, so one filter at a time
    // can tell them apart.
    w.d1 = Fixtures::addDirectPayment(
        d, w.headA,
        {{"Date", "1403/05/10"}, {"PaymentTypeID", 1}, {"Kala_Code", 11}, {"KalaCount", 1}, {"KhadamatTypeId", 1001}});
    w.d2 = Fixtures::addDirectPayment(
        d, w.headB,
        {{"Date", "1403/05/12"}, {"PaymentTypeID", 2}, {"Kala_Code", 12}, {"KalaCount", 4}, {"KhadamatTypeId", 5}});
    // Nine pieces dated after the month: if the end date were missed, the rice sum would jump from
    // 1 to 10.
    w.d3 = Fixtures::addDirectPayment(d, w.headA, {{"Date", "1403/06/05"}, {"Kala_Code", 11}, {"KalaCount", 9}});
    return w;
}

// Gives the key column of a query's rows, sorted so that the query's own order doesn't matter.
// Duplicates are kept, so a row doubled by a join makes the comparison fail. A field the row lacks
// reads as 0.
QList<qint64> keys(db::Database &d, const ListQuery &q, const char *field)
{
    QList<qint64> out;
    for (const QVariantMap &row : listRows(d, q))
        out << row.value(QString::fromLatin1(field).toLower()).toLongLong();
    std::sort(out.begin(), out.end());
    return out;
}

// Takes its list by value, so a braced list of keys can be passed and the caller's list stays as
// it is.
QList<qint64> sorted(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Makes the database itself refuse a tag for one case file, so that applyBulk fails partway
// through its writes. The trigger stays for the rest of the test, but touches only inserts into
// FolderTag.
void refuseFolder(db::Database &d, qint64 folderId)
{
    // The number goes into the statement's text because a trigger or function body can't take
    // bound values.
    const QString id = QString::number(folderId);
    if (d.engine() == db::Engine::SQLite) {
        d.exec(QStringLiteral("CREATE TRIGGER refuse_tag BEFORE INSERT ON FolderTag WHEN NEW.FolderId = ") + id +
               QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'tag refused'); END"));
    } else {
        // PostgreSQL keeps a trigger's body in a function, which must exist before the trigger
        // that names it. RETURN NEW lets the inserts for other case files through.
        d.exec(QStringLiteral("CREATE FUNCTION refuse_tag() RETURNS trigger AS $$ BEGIN IF NEW.FolderId = ") + id +
               QStringLiteral(" THEN RAISE EXCEPTION 'tag refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        d.exec(QStringLiteral("CREATE TRIGGER refuse_tag BEFORE INSERT ON FolderTag FOR EACH ROW "
                              "EXECUTE FUNCTION refuse_tag()"));
    }
}

// Ordered by GroupId, so the result can be compared directly with a written list.
QList<qint64> groupsOf(db::Database &d, qint64 folder)
{
    QList<qint64> out;
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT GroupId FROM FolderGroup WHERE FolderId = ? ORDER BY GroupId"), {folder});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

} // namespace

class TestFinancialReportData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Logs in again before every data row, with the month's last day as the date.
    void init() { loginTestUser(1, QStringLiteral("1403/05/31")); }

    void havalehPayments_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QVariant>("havalehType");
        QTest::addColumn<QVariant>("folderType");
        QTest::addColumn<QVariant>("kalaGroup");
        QTest::addColumn<QVariant>("kala");
        // Names stand in for keys here because the rows don't exist until the test itself calls
        // world().
        QTest::addColumn<QStringList>("expected"); // names of World's payments
        // An empty QVariant leaves its filter off, so each case sets at most one filter beside the
        // dates.
        struct Case
        {
            const char *name;
            const char *from;
            QVariant type, folderType, group, kala;
            QStringList expected;
        };
        // The period always ends on 1403/05/31, so p3 of 1403/06/01 is in no expected list. Moving
        // the start from 05/01 to 05/02 drops p3early alone.
        const QList<Case> cases{
            {"month, both edges in", "1403/05/01", {}, {}, {}, {}, {"p1", "p2", "p3early"}},
            {"goods remittances (4)", "1403/05/01", 4, {}, {}, {}, {"p2", "p3early"}},
            {"case-file type 2", "1403/05/01", {}, 2, {}, {}, {"p2"}},
            {"goods group 2", "1403/05/01", {}, {}, 2, {}, {"p3early"}},
            {"goods 11", "1403/05/01", {}, {}, {}, 11, {"p2"}},
            {"from after the first day", "1403/05/02", {}, {}, {}, {}, {"p1", "p2"}},
        };
        for (const QString &engine : TestDatabase::availableEngines())
            for (const Case &c : cases)
                QTest::addRow("%s %s", qPrintable(engine), c.name) << engine << QString::fromLatin1(c.from) << c.type
                                                                   << c.folderType << c.group << c.kala << c.expected;
    }
    void havalehPayments()
    {
        QFETCH(QString, engine);
        QFETCH(QString, from);
        QFETCH(QVariant, havalehType);
        QFETCH(QVariant, folderType);
        QFETCH(QVariant, kalaGroup);
        QFETCH(QVariant, kala);
        QFETCH(QStringList, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        // A name missing from this table would give key 0 and fail the comparison instead of
        // passing unseen.
        const QHash<QString, qint64> ids{{"p1", w.p1}, {"p2", w.p2}, {"p3", w.p3}, {"p3early", w.p3early}};
        QList<qint64> want;
        for (const QString &e : expected)
            want << ids.value(e);
        // The filter is filled by position: the last four are all QVariant, so swapping two of
        // them would still compile.
        const HavalehReportFilter f{from, QStringLiteral("1403/05/31"), havalehType, folderType, kalaGroup, kala};
        QCOMPARE(keys(d, FinancialReportData::havalehPayments(f), "HavalehPayID"), sorted(want));
    }

    void goodsSummaries_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void goodsSummaries()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        // Goods remittances of the month: rice to a non-sayyed case file, shoes to a sayyed one.
        const QList<QVariantMap> goods =
            listRows(d, havalehGoods({QStringLiteral("1403/05/01"), QStringLiteral("1403/05/31"), 4, {}, {}, {}}),
                     QStringLiteral("SayyedFlag, Kala_Code"));
        // Sorted by SayyedFlag, case file B comes first. Its 3 rice come from p2, and the 2 shoes
        // from p3early; p3 belongs to the same remittance but lies outside the month.
        QCOMPARE(goods.size(), 2);
        QCOMPARE(goods[0].value("sayyedtext").toString(), QStringLiteral("غیر سید"));
        QCOMPARE(goods[0].value("kalaname").toString(), QStringLiteral("برنج"));
        QCOMPARE(goods[0].value("number").toLongLong(), 3);
        QCOMPARE(goods[1].value("sayyedtext").toString(), QStringLiteral("سید"));
        QCOMPARE(goods[1].value("kalagroupname").toString(), QStringLiteral("پوشاک"));
        QCOMPARE(goods[1].value("number").toLongLong(), 2);

        DirectReportFilter df;
        df.from = QStringLiteral("1403/05/01");
        df.to = QStringLiteral("1403/05/31");
        const QList<QVariantMap> direct = listRows(d, directGoods(df), QStringLiteral("SayyedFlag, Kala_Code"));
        QCOMPARE(direct.size(), 2); // the ninth rice of 1403/06 is outside
        // The 4 are B's shoes from d2 and the 1 is A's rice from d1. No payment type is set, so
        // both types are counted.
        QCOMPARE(direct[0].value("kalacount").toLongLong(), 4);
        QCOMPARE(direct[1].value("kalacount").toLongLong(), 1);
        QCOMPARE(direct[1].value("sayyedtext").toString(), QStringLiteral("سید"));
        // world() is called for the rows it inserts; their keys aren't needed here.
        Q_UNUSED(w);
    }

    void varizAccounts_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void varizAccounts()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        // The first date is the previous deposit and stays out, the second is the current one and
        // counts; this lets periods follow one another without counting a line twice.
        VarizReportFilter f{QStringLiteral("1403/04/31"), QStringLiteral("1403/05/31"), {}};
        QHash<qint64, QVariantMap> byPerson;
        for (const QVariantMap &row : listRows(d, FinancialReportData::varizAccounts(f)))
            byPerson.insert(row.value("person_code").toLongLong(), row);
        // One row each for headA, headB and gone, who is listed although deleted.
        QCOMPARE(byPerson.size(), 3);
        const QVariantMap a = byPerson.value(w.headA);
        QCOMPARE(a.value("estehghagh").toLongLong(), 1000); // the line on 1403/04/31 is not counted
        // headA has a bank number, so the whole 1,000 appears here; the 200 of kosorat is not
        // taken off.
        QCOMPARE(a.value("prdakht").toLongLong(), 1000);
        // Negative lines are shown without their sign and split by service type: -200 for service
        // 1001 lands here, while -300 for service 110 goes to variz.
        QCOMPARE(a.value("kosorat").toLongLong(), 200);
        QCOMPARE(a.value("variz").toLongLong(), 300); // on 1403/05/31: counted
        QCOMPARE(a.value("folderid").toLongLong(), w.folderA);
        const QVariantMap b = byPerson.value(w.headB);
        QCOMPARE(b.value("estehghagh").toLongLong(), 700);
        QCOMPARE(b.value("prdakht").toLongLong(), 0); // no bank account number
        QCOMPARE(b.value("kosorat").toLongLong(), 3000);
        QCOMPARE(b.value("variz").toLongLong(), 0);
        const QVariantMap gone = byPerson.value(w.gone);
        QCOMPARE(gone.value("estehghagh").toLongLong(), 400);
        QCOMPARE(gone.value("prdakht").toLongLong(), 0); // no longer covered

        // The same dates with case-file type 2 leave B's person; headA and gone both belong to A,
        // which is of type 1.
        f.folderTypeId = 2;
        QCOMPARE(keys(d, FinancialReportData::varizAccounts(f), "Person_Code"), QList<qint64>{w.headB});
    }

    void directPayments_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void directPayments()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        DirectReportFilter f;
        f.from = QStringLiteral("1403/05/01");
        f.to = QStringLiteral("1403/05/31");
        // d3 of 1403/06/05 falls outside the month.
        QCOMPARE(keys(d, FinancialReportData::directPayments(f), "DirectPaymentId"), sorted({w.d1, w.d2}));
        f.paymentTypeId = 2;
        const QList<QVariantMap> nonCash = listRows(d, FinancialReportData::directPayments(f));
        QCOMPARE(nonCash.size(), 1);
        QCOMPARE(nonCash[0].value("paymenttype").toString(), QStringLiteral("غیرنقدی"));
        QCOMPARE(nonCash[0].value("folderid").toLongLong(), w.folderB);
        // Each filter is emptied before the next is set. Left at 2, the payment type would allow
        // only d2, which service group 2 excludes, and the list would be empty.
        f.paymentTypeId = {};
        f.khadamatGroupId = 2;
        QCOMPARE(keys(d, FinancialReportData::directPayments(f), "DirectPaymentId"), QList<qint64>{w.d1});
        f.khadamatGroupId = {};
        // Goods group 2 is reached through the goods: d2 is for goods 12, which belongs to that
        // group.
        f.kalaGroupCode = 2;
        QCOMPARE(keys(d, FinancialReportData::directPayments(f), "DirectPaymentId"), QList<qint64>{w.d2});
    }

    // The prints' rows: case-file type, service type, account, descent, case file, then the key,
    // whatever the dates; the same on both engines.
    void printOrder_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void printOrder()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const World w = world(d);
        // Reads one column of a print table in row order, without sorting, because the order is
        // what this test checks.
        const auto keysOf = [](const FinancialReportData::Table &t, const QString &key) {
            const qsizetype c = t.columns.indexOf(key, 0);
            // PostgreSQL folds unquoted column names to lower case, so the name is tried as
            // written and then in lower case.
            const qsizetype at = c >= 0 ? c : t.columns.indexOf(key.toLower());
            QList<qint64> out;
            for (const QVariantList &row : t.rows)
                out << row.value(at).toLongLong();
            return out;
        };
        HavalehReportFilter h;
        h.from = QStringLiteral("1403/05/01");
        h.to = QStringLiteral("1403/05/31");
        // By date the early payment of A comes first; by type A's payments come in key order.
        QCOMPARE(keysOf(FinancialReportData::havalehPrintRows(d, h), QStringLiteral("HavalehPayID")),
                 (QList<qint64>{w.p1, w.p3early, w.p2}));
        // A later payment of A with a lower service type comes before A's others.
        const qint64 later = Fixtures::addDirectPayment(d, w.headA, {{"Date", "1403/05/20"}, {"KhadamatTypeId", 5}});
        // d2 has service type 5 as well, yet must come last: its case file is of type 2, and
        // case-file type ranks above service type. The later payment beats d1 because 5 is below
        // 1001, although d1 has the earlier date.
        DirectReportFilter f;
        f.from = QStringLiteral("1403/05/01");
        f.to = QStringLiteral("1403/05/31");
        QCOMPARE(keysOf(FinancialReportData::directPrintRows(d, f), QStringLiteral("DirectPaymentId")),
                 (QList<qint64>{later, w.d1, w.d2}));
    }

    void totalPayments_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void totalPayments()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        // Of World's credit lines, the negative ones (-200, -300 and -3,000) count as payments;
        // the positive ones must not appear.
        TotalReportFilter f;
        f.year = 1403;
        // 4 remittance payments, 3 credit payments, 3 direct payments.
        QCOMPARE(listRows(d, FinancialReportData::totalPayments(f, d.engine())).size(), 10);
        // A credit payment of -3,000 is shown as 3,000 and caught by "from 1000".
        f.amountFrom = 1000;
        f.amountTo = 5000;
        const QList<QVariantMap> rows = listRows(d, FinancialReportData::totalPayments(f, d.engine()));
        QCOMPARE(rows.size(), 1);
        // Whatever its kind, a payment's number comes back in the havalehpayid column, here the
        // key of a credit line.
        QCOMPARE(rows[0].value("havalehpayid").toLongLong(), w.bigCredit);
        QCOMPARE(rows[0].value("amount").toLongLong(), 3000);
        QCOMPARE(rows[0].value("havalehtype").toString(), QStringLiteral("واریز به بانک"));
        // Starting from an empty filter drops the amount limits too, so the year alone has to
        // account for the empty list.
        f = {};
        f.year = 1402;
        QVERIFY(listRows(d, FinancialReportData::totalPayments(f, d.engine())).isEmpty());
        f = {};
        f.from = QStringLiteral("1403/05/12");
        f.to = QStringLiteral("1403/05/15");
        // bigCredit of 1403/05/15 is inside these dates as well, but has service type 1001, so the
        // cash filter is what leaves d2 alone.
        f.cash = 0; // non-cash service types: the direct payment for service 5
        QCOMPARE(keys(d, FinancialReportData::totalPayments(f, d.engine()), "HavalehPayID"), QList<qint64>{w.d2});
    }

    void totalPaymentsKeepEveryPart_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // Guards against payments being merged because they look alike: an SQL UNION, for one, folds
    // rows that are equal in every column into one.
    void totalPaymentsKeepEveryPart()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        // Payment number 500 three times over, alike in all the list shows but its kind: a
        // remittance payment, a payment out of the credit account and a direct payment.
        const QString title = QStringLiteral("کمک معیشتی ماهانه");
        // The title is set on the remittance for the first kind, and on the line itself for the
        // other two.
        const qint64 r = Fixtures::addRemittance(d, w.headA, {{"HavalehTitle", title}});
        Fixtures::addRemittancePayment(
            d, r, {{"HavalehPayID", 500}, {"Date", "1403/05/20"}, {"Amount", 7000}, {"Comment", "یکسان"}});
        // Stored as -7,000 with Bestankar 0, since a payment out of the credit account is a
        // negative line; the list must show 7,000 like the other two.
        Fixtures::addCredit(d, w.headA,
                            {{"VarizID", 500},
                             {"Date", "1403/05/20"},
                             {"Amount", -7000},
                             {"Bestankar", 0},
                             {"VarizTitle", title},
                             {"Cmnt", "یکسان"}});
        Fixtures::addDirectPayment(d, w.headA,
                                   {{"DirectPaymentId", 500},
                                    {"Date", "1403/05/20"},
                                    {"Amount", 7000},
                                    {"DirectpaymentTitle", title},
                                    {"Cmnt", "یکسان"}});
        TotalReportFilter f;
        f.year = 1403;
        const QList<QVariantMap> rows = listRows(d, FinancialReportData::totalPayments(f, d.engine()));
        // World's 10 payments and the three numbered 500.
        QCOMPARE(rows.size(), 13);
        QStringList keys, shared;
        for (const QVariantMap &row : rows) {
            // Collects the row keys of the whole list, and separately those of number 500, to
            // check both that keys are unique and how they are built.
            keys << row.value("rowkey").toString();
            if (row.value("havalehpayid").toLongLong() == 500) {
                QCOMPARE(row.value("amount").toLongLong(), 7000);
                shared << row.value("rowkey").toString();
            }
        }
        // If any two of the 13 keys were equal, the list would now be shorter than the rows.
        keys.removeDuplicates();
        QCOMPARE(keys.size(), rows.size());
        // The query is given no order here, so the three keys are sorted before comparing. The
        // digit in front sets the kinds apart when the number is the same.
        shared.sort();
        QCOMPARE(shared, (QStringList{"1-500", "2-500", "3-500"}));
    }

    // Each engine's statement lists the same rows with the same values, under every filter.
    void totalPaymentsAlikeOnEitherEngine_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariantMap>("filter");
        // The names in these maps must match those read in the test, or a filter would silently
        // stay off. The amount limits 300 and 3,000 sit exactly on two credit payments, so an edge
        // treated differently by one statement would show.
        const QList<std::pair<const char *, QVariantMap>> filters{
            {"none", {}},
            {"year", {{"year", 1403}}},
            {"dates", {{"from", "1403/05/10"}, {"to", "1403/05/31"}}},
            {"amounts", {{"amountFrom", 300}, {"amountTo", 3000}}},
            {"cash", {{"cash", 1}}},
            {"folder type", {{"folderTypeId", 2}}},
            {"service group", {{"khadamatGroupId", 2}}},
            {"service", {{"khadamatTypeId", 5}}},
            {"account", {{"hesabId", 1}}}};
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &[name, filter] : filters)
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name))) << engine << filter;
    }
    void totalPaymentsAlikeOnEitherEngine()
    {
        QFETCH(QString, engine);
        QFETCH(QVariantMap, filter);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        TotalReportFilter f;
        // A name missing from the map gives an empty QVariant, which leaves that filter off.
        f.year = filter.value("year");
        f.from = filter.value("from").toString();
        f.to = filter.value("to").toString();
        // The amounts are set only when given, because toLongLong on a missing value would write 0
        // into the field.
        if (filter.contains("amountFrom"))
            f.amountFrom = filter.value("amountFrom").toLongLong();
        if (filter.contains("amountTo"))
            f.amountTo = filter.value("amountTo").toLongLong();
        f.cash = filter.value("cash");
        f.folderTypeId = filter.value("folderTypeId");
        f.khadamatGroupId = filter.value("khadamatGroupId");
        f.khadamatTypeId = filter.value("khadamatTypeId");
        f.hesabId = filter.value("hesabId");
        // RowKey is unique within the list, so ordering by it puts the same payment at the same
        // index in both results.
        const QString order = QStringLiteral("RowKey");
        // Both statements run on the same database, whichever engine that is, so each must be
        // valid SQL on the other engine too. Differences then come from the statements and not
        // from the data.
        const QList<QVariantMap> sqlite = listRows(d, FinancialReportData::totalPayments(f, db::Engine::SQLite), order);
        const QList<QVariantMap> postgres =
            listRows(d, FinancialReportData::totalPayments(f, db::Engine::PostgreSQL), order);
        // Without this, two empty lists would count as alike and the filter would go untested.
        QVERIFY(!sqlite.isEmpty());
        QCOMPARE(postgres.size(), sqlite.size());
        // Values are compared as text, since the two statements may give a column different types.
        // The message names the row and the column that differ.
        for (int i = 0; i < sqlite.size(); ++i)
            for (auto it = sqlite[i].cbegin(); it != sqlite[i].cend(); ++it)
                QVERIFY2(postgres[i].value(it.key()).toString() == it.value().toString(),
                         qPrintable(sqlite[i].value("rowkey").toString() + QLatin1Char(' ') + it.key()));
    }

    void bulk_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // The steps build on one another: tags, groups and properties left by one step are counted by
    // a later one, so their order matters.
    void bulk()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        QList<qint64> folders;
        for (int i = 0; i < 8; ++i)
            folders << Fixtures::addHousehold(d);
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (5, 'نیازمند فوری')"));
        // A chain four deep, 1 above 2 above 3 above 4, long enough to tell a parent from all
        // ancestors and a child from all sub-groups.
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (1, 'شهر', 0, 1), "
                              "(2, 'محله', 1, 1), (3, 'کوچه', 2, 1), (4, 'پلاک', 3, 1)"));
        d.exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (9, 'مسکن')"));
        // The statement passed in must have exactly one placeholder, for the case file.
        const auto count = [&](const char *sql, qint64 folder) {
            return d.scalar(QString::fromLatin1(sql), {folder}).toInt();
        };

        // One case file listed twice (two payments) and a row without a case file.
        QCOMPARE(applyBulk(d, BulkAction::AddTag, {folders[0], folders[0], folders[1], 0}, {5, {}}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM FolderTag WHERE FolderId = ?", folders[0]), 1);
        // One tag each for the first two case files and none for the 0, matching the 2 that
        // applyBulk returned.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderTag")).toInt(), 2);
        applyBulk(d, BulkAction::AddTag, {folders[0]}, {5, {}}); // already there: nothing doubled
        QCOMPARE(count("SELECT COUNT(*) FROM FolderTag WHERE FolderId = ?", folders[0]), 1);
        // After this the second case file holds the only tag left, which the refused write further
        // down relies on.
        applyBulk(d, BulkAction::RemoveTag, {folders[0]}, {5, {}});
        QCOMPARE(count("SELECT COUNT(*) FROM FolderTag WHERE FolderId = ?", folders[0]), 0);

        // A third-level group brings its parent and grandparent.
        applyBulk(d, BulkAction::AddGroup, {folders[2]}, {3, {}});
        QCOMPARE(groupsOf(d, folders[2]), (QList<qint64>{1, 2, 3}));
        // Makes the case file hold 1, 2, 3 and 4, so that removing 2 has two levels below it to
        // take along.
        applyBulk(d, BulkAction::AddGroup, {folders[2]}, {4, {}});
        // Removing a group takes its sub-groups, never its parent.
        applyBulk(d, BulkAction::RemoveGroup, {folders[2]}, {2, {}});
        QCOMPARE(groupsOf(d, folders[2]), QList<qint64>{1});

        // A property already held with another value takes the new one.
        d.exec(
            QStringLiteral("INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) VALUES (?, 9, 'اجاره')"),
            {folders[3]});
        // One case file holds the old value and the other has no such property, so replacing and
        // adding are covered by one call.
        applyBulk(d, BulkAction::AddProperty, {folders[3], folders[4]}, {9, QStringLiteral("ملکی")});
        QCOMPARE(d.scalar(QStringLiteral("SELECT PropertyValue FROM FolderProperty WHERE FolderId = ?"), {folders[3]})
                     .toString(),
                 QStringLiteral("ملکی"));
        // The old row must be replaced, not joined by a second one.
        QCOMPARE(count("SELECT COUNT(*) FROM FolderProperty WHERE FolderId = ?", folders[3]), 1);
        // Removal goes by property and value together: both now hold the other value, so neither
        // row matches.
        applyBulk(d, BulkAction::RemoveProperty, {folders[3], folders[4]}, {9, QStringLiteral("اجاره")});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderProperty")).toInt(), 2); // other value kept
        applyBulk(d, BulkAction::RemoveProperty, {folders[3], folders[4]}, {9, QStringLiteral("ملکی")});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderProperty")).toInt(), 0);

        // A write refused at the seventh case file leaves nothing of the action.
        refuseFolder(d, folders[6]);
        QVERIFY_THROWS_EXCEPTION(db::DbError, applyBulk(d, BulkAction::AddTag, folders, {5, {}}));
        // The one left is the second case file's tag from the first step. Those written for other
        // case files before the refusal must have been rolled back.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderTag")).toInt(), 1);

        // A looping group tree is refused before anything is written.
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (7, 'الف', 8, 1), "
                              "(8, 'ب', 7, 1)"));
        // Climbing from group 7 leads to 8 and back to 7 without end, so the ancestors can't be
        // worked out and the action must stop.
        QVERIFY_THROWS_EXCEPTION(casefiles::ClassificationData::Refused,
                                 applyBulk(d, BulkAction::AddGroup, {folders[5]}, {7, {}}));
        QVERIFY(groupsOf(d, folders[5]).isEmpty());
    }
};

// Only data is tested here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestFinancialReportData)
#include "tst_financialreportdata.moc"
