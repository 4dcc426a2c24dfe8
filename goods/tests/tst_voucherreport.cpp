// The voucher report's rows on both engines: each filter alone, the search kinds (a quote and a
// "%" taken literally), the row limit, the texts worked out for each row, the voucher print that
// marks only undelivered paper vouchers, and the summary by group, state and account.
#include "foundation/core/session/TodayDate.h"
#include "goods/data/VoucherReportData.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/VoucherReportTestData.h"
#include "platform/db/Database.h"
#include "testsupport/TestDatabase.h"

#include <QTest>

using namespace foundation;

using namespace goods;
using namespace goods::VoucherReportData;
using goodstest::count;

// QTest keeps table columns as meta types, so the filter struct is declared as one here, at global
// scope and ahead of the class whose filters() table carries it as a column.
Q_DECLARE_METATYPE(goods::VoucherReportFilter)

namespace {

// The listed rows as field -> value, in key order.
QList<QVariantMap> listed(db::Database &d, const VoucherReportFilter &filter)
{
    return listRows(d, list(filter, d.engine()), QStringLiteral("BonId"));
}

// Field names are looked up in lower case, because PostgreSQL returns unquoted names that way. A
// field missing from the map would read as 0, so a renamed key column shows up as zeros in the
// comparison.
QList<qint64> keys(db::Database &d, const VoucherReportFilter &filter)
{
    QList<qint64> out;
    for (const QVariantMap &row : listed(d, filter))
        out << row.value(QStringLiteral("bonid")).toLongLong();
    return out;
}

VoucherReportFilter searching(VoucherSearch kind, const QString &text)
{
    VoucherReportFilter f;
    f.searchKind = kind;
    f.searchText = text;
    return f;
}

} // namespace

// Each test has a _data partner that repeats it per engine, and each data row builds its own
// TestDatabase and fills it again, so marks made by one print never reach another row. Only the
// login and today's date outlive a row.
class TestVoucherReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loginTestUser(); }
    // QTest calls this after each data row, even a failed one, so the 1403/07/01 set by
    // voucherPrintMarksPaperOnly() does not leak into the tests that follow.
    void cleanup() { todayDate().setToday(QStringLiteral("1403/05/10"), QString()); }

    void filters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<VoucherReportFilter>("filter");
        QTest::addColumn<QList<qint64>>("expected");
        // Adds one table row per available engine and puts the engine in the row's name, so a
        // failure tells which engine gave the wrong list. The filter is copied into the row, which
        // is why f can be reset and reused below.
        const auto row = [](const char *name, const VoucherReportFilter &f, const QList<qint64> &expected) {
            for (const QString &engine : TestDatabase::availableEngines())
                QTest::addRow("%s %s", name, qPrintable(engine)) << engine << f << expected;
        };
        VoucherReportFilter f;
        row("none", f, {1, 2, 3, 4, 5, 6});
        f = {};
        f.hesabId = 2;
        row("account", f, {2, 6});
        f = {};
        f.groupId = 2;
        row("group", f, {3, 4, 6});
        f = {};
        // 0 is a real choice here, not "unset": the untouched filter above lists all six, while 0
        // keeps 1, 3 and 6, and 1 keeps the other three.
        f.spend = 0;
        row("undelivered", f, {1, 3, 6});
        f.spend = 1;
        row("delivered", f, {2, 4, 5});
        f = {};
        // The two SMS rows are not complements. Vouchers 1, 2, 5 and 6 match neither value, so
        // "not sent" must not sweep in vouchers that have no SMS state.
        f.smsSend = 1;
        row("sms sent", f, {3});
        f.smsSend = 0;
        row("sms not sent", f, {4});
        f = {};
        f.bonFrom = 3;
        row("number from", f, {3, 4, 5, 6});
        f = {};
        f.bonTo = 2;
        row("number to", f, {1, 2});
        f = {};
        f.amountFrom = 3000000;
        row("amount from", f, {3, 4, 6});
        f = {};
        f.amountTo = 2000000;
        row("amount to", f, {1, 2, 5});
        // the from-date alone on the group's start, the to-date alone on its end
        f = {};
        // Vouchers 3, 4 and 6 are those of group 2. Both date bounds are inclusive; a strict
        // comparison would drop all three.
        f.dateFrom = QStringLiteral("1403/02/01");
        row("date from on start", f, {3, 4, 6});
        f = {};
        f.dateTo = QStringLiteral("1403/07/01");
        row("date to on end", f, {3, 4, 6});
        row("case file", searching(VoucherSearch::FolderId, QStringLiteral("101")), {2});
        // Text that is not a number must match nothing. Placed in the statement as it stands, its
        // OR would be true for every row and list all six.
        row("case file not a number", searching(VoucherSearch::FolderId, QStringLiteral("1 OR 1=1")), {});
        row("receiver", searching(VoucherSearch::Receiver, QStringLiteral("علی محمدی")), {2});
        row("receiver quote", searching(VoucherSearch::Receiver, QStringLiteral("'")), {3});
        // Read as a wildcard, "%" would also let in voucher 2, whose receiver "علی محمدی" contains
        // the letter before it. Only voucher 3 has the two characters side by side.
        row("receiver percent literal", searching(VoucherSearch::Receiver, QStringLiteral("ی%")), {3});
        row("receiver part", searching(VoucherSearch::Receiver, QStringLiteral("نوری")), {4});
        // The text is only part of the type name: voucher 3's type is "بی سرپرست", as rowTexts()
        // shows.
        row("receiver kind by type name", searching(VoucherSearch::FolderType, QStringLiteral("سرپرست")), {3});
        row("barcode", searching(VoucherSearch::Barcode, QString::number(reporttest::barcodeOf(5))), {5});
        row("barcode quote", searching(VoucherSearch::Barcode, QStringLiteral("1'")), {});
        f = {};
        f.folderTypeId = 2;
        row("case-file type", f, {3});
        f = {};
        f.printFrom = QStringLiteral("1403/03/01");
        row("printed from", f, {6});
        f = {};
        // Month and day are written without leading zeros on purpose. Compared as plain text,
        // "1403/2/1" sorts after "1403/05/01" and would let in voucher 6, so the date has to be
        // brought to the padded form first.
        f.printTo = QStringLiteral("1403/2/1");
        row("printed to", f, {2, 5});
        f = {};
        // This range and the next meet day to day, 1403/03/31 and 1403/04/01, so together they
        // take all delivered vouchers: 4 and 5 here, 2 there. Undelivered 1, 3 and 6 fall in
        // neither, even when only an upper bound is set.
        f.tahvilFrom = QStringLiteral("1403/04/01");
        row("delivered from", f, {4, 5});
        f = {};
        f.tahvilTo = QStringLiteral("1403/03/31");
        row("delivered to", f, {2});
        f = {};
        f.reasonId = 2;
        row("membership reason", f, {4});
        f = {};
        // Conditions are joined with AND: group 1 holds 1, 2 and 5, delivered leaves 2 and 5, and
        // account 1 drops 2.
        f.groupId = 1;
        f.spend = 1;
        f.hesabId = 1;
        row("three together", f, {5});
        f = {};
        // The limit counts rows that passed the filter. Delivered are 2, 4 and 5, so two remain;
        // cutting to the first two vouchers beforehand would leave only 2.
        f.limit = 2;
        f.spend = 1;
        row("limit", f, {2, 4});
    }
    void filters()
    {
        QFETCH(QString, engine);
        QFETCH(VoucherReportFilter, filter);
        QFETCH(QList<qint64>, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        reporttest::addSixVouchers(tdb.db());
        // Comparing whole lists also catches a join that returns a voucher twice.
        QCOMPARE(keys(tdb.db(), filter), expected);
    }

    // Of 30 matching vouchers a limit of 20 keeps the 20 lowest keys.
    void limitKeepsLowestKeys_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void limitKeepsLowestKeys()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        // inserted highest first, so neither storage order nor insert order is the key's
        for (qint64 id = 40; id >= 1; --id)
            reporttest::addVoucher(d, {id, 1, 1, id % 4 == 0 ? 1 : 0, {}, {}, {}, {}, {}});
        VoucherReportFilter f;
        f.spend = 0;
        f.limit = 20;
        QList<qint64> expected;
        // Every fourth voucher is delivered, so the expected keys are 1, 2, 3, 5 and so on up to
        // 26. A limit applied before the filter would see keys 1 to 20 and return only 15.
        for (qint64 id = 1; expected.size() < 20; ++id)
            if (id % 4 != 0)
                expected << id;
        QCOMPARE(keys(d, f), expected);
    }

    // State, receiver's name, descent and national code as each row works them out.
    void rowTexts_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void rowTexts()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        reporttest::addSixVouchers(tdb.db());
        const QList<QVariantMap> rows = listed(tdb.db(), {});
        QCOMPARE(rows.size(), 6);
        // The key serves as a row index, which works only because the rows come in key order and
        // the six keys run from 1 without gaps.
        const auto text = [&](int bonId, const char *field) {
            return rows.at(bonId - 1).value(QString::fromLatin1(field).toLower()).toString();
        };
        QCOMPARE(text(1, "SpendStr"), QStringLiteral("تحویل نشده"));
        QCOMPARE(text(1, "FolderNameStr"), QString());
        QCOMPARE(text(1, "SayyedStr"), QStringLiteral("عام"));
        QCOMPARE(text(2, "SpendStr"), QStringLiteral("تحویل شده"));
        QCOMPARE(text(2, "FolderNameStr"), QStringLiteral("علی محمدی"));
        // The code is compared as text because its leading zeros would be lost in a number.
        QCOMPARE(text(2, "NatCodeStr"), QStringLiteral("0011111111"));
        QCOMPARE(text(2, "HesabName"), QStringLiteral("حساب نذورات"));
        QCOMPARE(text(3, "SayyedStr"), QStringLiteral("سید"));
        QCOMPARE(text(3, "FolderType"), QStringLiteral("بی سرپرست"));
        // a person without a case file: that person's name, descent and code
        QCOMPARE(text(5, "FolderNameStr"), QStringLiteral("مریم حسینی"));
        QCOMPARE(text(5, "SayyedStr"), QStringLiteral("سید"));
        QCOMPARE(text(5, "NatCodeStr"), QStringLiteral("0012345679"));
        // FolderName and FolderNameStr differ here: the first names the general case file, the
        // second the person.
        QCOMPARE(text(5, "FolderName"), QStringLiteral("پرونده عمومی"));
        QCOMPARE(text(6, "BonAddress"), text(6, "Address"));
    }

    // Filters matching only delivered or SMS vouchers print and mark nothing; printing the same
    // paper vouchers twice counts two prints.
    void voucherPrintMarksPaperOnly_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void voucherPrintMarksPaperOnly()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        reporttest::addSixVouchers(d);
        // Differs from voucher 6's stored print date, so the checks below can tell a fresh mark
        // from an old one.
        todayDate().setToday(QStringLiteral("1403/07/01"), QString());
        const auto printed = [&] { return count(d, QStringLiteral("SELECT COALESCE(SUM(PrintNo), 0) FROM Bon")); };
        VoucherReportFilter f;
        f.spend = 1;
        QCOMPARE(printPaper(d, f).rows.size(), 0);
        f = {};
        // Voucher 3 is undelivered, so it is left out for being an SMS voucher and not for its
        // state.
        f.smsSend = 1;
        QCOMPARE(printPaper(d, f).rows.size(), 0);
        QCOMPARE(printed(), qint64(0));

        f = {};
        // Account 1 has vouchers 1, 3, 4 and 5. Vouchers 3 and 4 go by SMS and 5 is delivered,
        // which leaves 1.
        f.hesabId = 1;
        const Table once = printPaper(d, f);
        QCOMPARE(once.rows.size(), 1);
        QCOMPARE(once.rows.first().at(0).toLongLong(), qint64(1));
        for (const char *field : {"BonId", "BonGroupName", "Barcode", "Kala", "BonAddress", "Amount", "FolderName"})
            QVERIFY2(once.fields.contains(QLatin1String(field), Qt::CaseInsensitive), field);
        printPaper(d, f);
        QCOMPARE(count(d, QStringLiteral("SELECT PrintNo FROM Bon WHERE BonId = 1")), qint64(2));
        QCOMPARE(d.scalar(QStringLiteral("SELECT PrintDate FROM Bon WHERE BonId = 1")).toString(),
                 QStringLiteral("1403/07/01"));
        // The total over all vouchers equals voucher 1's own count, so neither print marked
        // another one.
        QCOMPARE(printed(), qint64(2));
        QCOMPARE(d.scalar(QStringLiteral("SELECT PrintDate FROM Bon WHERE BonId = 6")).toString(),
                 QStringLiteral("1403/05/01"));

        // the row limit holds: one of the two undelivered paper vouchers
        f = {};
        // Vouchers 1 and 6 both qualify and the lower key wins. Marking must obey the same limit
        // as the returned rows, or 6 would be counted as printed without being on paper.
        f.limit = 1;
        const Table limited = printPaper(d, f);
        QCOMPARE(limited.rows.size(), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT PrintNo FROM Bon WHERE BonId = 1")), qint64(3));
        QCOMPARE(count(d, QStringLiteral("SELECT PrintNo FROM Bon WHERE BonId = 6")), qint64(0));
    }

    // Two groups with delivered and undelivered vouchers on one account: four rows with their
    // counts, sums and case files; the filters play no part, the row limit does.
    void summaryRows_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void summaryRows()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1, 2000000);
        vouchertest::addGroup(d, 2, 5000000);
        reporttest::addCaseFile(d, 101, 1, 0, QStringLiteral("علی"), QStringLiteral("محمدی"), 0, QString());
        const QVariant none, folder(101);
        qint64 id = 0;
        // The running id is captured by reference, so keys stay unique across the calls, 1 to 8 in
        // total.
        const auto add = [&](qint64 group, int spend, const QVariant &f, int count) {
            for (int i = 0; i < count; ++i)
                reporttest::addVoucher(d, {++id, group, 1, spend, f, none, none, none, none});
        };
        add(1, 0, none, 2);
        // Same group and state as the two before it, so all three fold into one row: 3 vouchers at
        // 2,000,000 make 6,000,000, with 1 case file counted.
        add(1, 0, folder, 1);
        add(1, 1, folder, 1);
        add(2, 0, none, 1);
        // All three share case file 101 and PersonNumber is still 3: it counts vouchers that have
        // a case file, not distinct case files.
        add(2, 1, folder, 3);
        const Table t = summary(d);
        // PostgreSQL gives the names in lower case
        QCOMPARE(t.fields.join(QLatin1Char(',')).toLower(),
                 QStringLiteral("bonnumber,bongroupid,bongroupname,spend,sumamount,spendstr,hesabname,hesabid,"
                                "personnumber"));
        QCOMPARE(t.rows.size(), 4);
        // BonNumber, BonGroupId, Spend, SumAmount, SpendStr, PersonNumber
        const QList<QVariantList> expected{{3, 1, 0, 6000000, QStringLiteral("تحویل کالا نشده"), 1},
                                           {1, 1, 1, 2000000, QStringLiteral("تحویل کالا شده"), 1},
                                           {1, 2, 0, 5000000, QStringLiteral("تحویل کالا نشده"), 0},
                                           {3, 2, 1, 15000000, QStringLiteral("تحویل کالا شده"), 3}};
        for (int r = 0; r < 4; ++r) {
            // Rows are matched by position, so the order by group and then state is checked too.
            // Columns 2 and 7, the group's name and the account's key, are not compared.
            const QVariantList &row = t.rows.at(r);
            QCOMPARE(row.at(0).toLongLong(), expected[r][0].toLongLong());
            QCOMPARE(row.at(1).toLongLong(), expected[r][1].toLongLong());
            QCOMPARE(row.at(3).toInt(), expected[r][2].toInt());
            QCOMPARE(row.at(4).toLongLong(), expected[r][3].toLongLong());
            QCOMPARE(row.at(5).toString(), expected[r][4].toString());
            QCOMPARE(row.at(6).toString(), QStringLiteral("حساب اصلی"));
            QCOMPARE(row.at(8).toLongLong(), expected[r][5].toLongLong());
        }
        // The limit cuts summary rows, not the vouchers behind them.
        QCOMPARE(summary(d, 2).rows.size(), 2);
    }
};

// Runs with a QCoreApplication and needs no display, so tests that create widgets cannot live
// here.
QTEST_GUILESS_MAIN(TestVoucherReport)
#include "tst_voucherreport.moc"
