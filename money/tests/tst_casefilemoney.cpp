// The case-file window's money screens on both engines: the financial history's three lists of
// the case file's persons and year (settled remittances red, open ones green, sums in the
// footers), the yearly list equal to the total-account union for that case file and year, the
// card of one case file with the case-file report's row, and the cardex with its persons.

#include "casefiles/data/FolderReportData.h"
#include "casefiles/data/OtherPaymentReportData.h"
#include "casefiles/data/ReportConditions.h"
#include "casefiles/tests/FileStoreFixture.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/casefile/CaseFileMoneyForms.h"
#include "money/data/CaseFileMoneyData.h"
#include "platform/db/Database.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"
#include "testsupport/Fixtures.h"
#include "testsupport/ListRows.h"
#include "testsupport/TestDatabase.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// Ids the tests look up after seeding: head and member belong to folder, while other is the main
// person of a second case file whose rows must stay out of each list.
struct World
{
    qint64 folder = 0, head = 0, member = 0, other = 0;
};

// Payments of 1403 and 1402 to the case file's two persons, and one of 1403 to another case file.
World world(db::Database &d)
{
    World w;
    w.folder = Fixtures::addFamily(d, 2);
    w.head = d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {w.folder}).toLongLong();
    // The highest Person_Code stands for the second person, so this holds as long as the head is
    // not the person added last.
    w.member =
        d.scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Person WHERE FolderId = ?"), {w.folder}).toLongLong();
    const qint64 otherFolder = Fixtures::addFamily(d, 1);
    w.other =
        d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {otherFolder}).toLongLong();
    // No Amount is given, so the fixture's default counts. The 2,000,000 footer in history()
    // relies on it being 1,000,000 a remittance, which also fits this one: 400,000 paid and
    // 600,000 left.
    const qint64 open = Fixtures::addRemittance(d, w.head, {{"RemainAmount", 600000}, {"Date", "1403/02/01"}});
    Fixtures::addRemittancePayment(d, open, {{"Amount", 400000}, {"Date", "1403/02/05"}});
    // Settled means RemainAmount 0 with Paid 1. Its date is later than the open one's, which puts
    // it in row 0 of a list sorted newest first.
    const qint64 settled =
        Fixtures::addRemittance(d, w.member, {{"RemainAmount", 0}, {"Paid", 1}, {"Date", "1403/06/01"}});
    Fixtures::addRemittancePayment(d, settled, {{"Amount", 1000000}, {"Date", "1403/06/02"}});
    // This remittance has no payment, so 1402 has one row among the remittances of the history but
    // none from it in the yearly list of payments.
    Fixtures::addRemittance(d, w.head, {{"Date", "1402/11/01"}});
    // A debit line is stored with Bestankar 0 and a negative amount. The screens show it as a
    // positive 250,000.
    Fixtures::addCredit(d, w.head, {{"Bestankar", 0}, {"Amount", -250000}, {"Date", "1403/03/01"}});
    Fixtures::addCredit(d, w.member, {{"Bestankar", 1}, {"Amount", 700000}, {"Date", "1403/03/02"}});
    Fixtures::addDirectPayment(d, w.member, {{"Amount", 3000000}, {"Date", "1403/04/01"}});
    Fixtures::addDirectPayment(d, w.head, {{"Amount", 90000}, {"Date", "1402/04/01"}});
    // Same year and date as the member's payment but from the other case file, so it shows up in a
    // count or sum as soon as the case file condition is lost.
    Fixtures::addDirectPayment(d, w.other, {{"Amount", 5000}, {"Date", "1403/04/01"}});
    return w;
}

// Adds the cell values themselves, not the formatted footer text. An empty cell converts to 0, so
// a column that is filled in just some rows can still be summed.
qint64 sumOf(ListGrid *grid, const QString &field)
{
    qint64 sum = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        sum += grid->value(r, field).toLongLong();
    return sum;
}

// How many pixels of the row are near the colour.
int inked(ListGrid *grid, int row, const QColor &colour)
{
    QTableView *view = grid->view();
    // The rectangle is in viewport coordinates and spans the full width, so the row has to be laid
    // out and scrolled into view before its pixels mean anything.
    const QRect rect(0, view->rowViewportPosition(row), view->viewport()->width(), view->rowHeight(row));
    // The loops below run over the image's own size, because a grab on a high-density screen has
    // more pixels than the rectangle has units.
    const QImage image = view->viewport()->grab(rect).toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by up to 39. For red (255, 0, 0) a pixel of (220, 30, 30)
            // counts, while (255, 60, 0) does not, so glyph edges blended strongly with the
            // background drop out. Red and the green (0, 128, 0) lie too far apart for one pixel
            // to count as both.
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace

// Tests that come with a _data slot run once for each engine row. Each run builds its own
// database, and its forms are declared after it, so they are destroyed while the database still
// exists.
class TestCaseFileMoney : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Registration happens once, before the first test, and registered() depends on it.
    void initTestCase() { registerMoneyScreens(); }
    void init()
    {
        // The year of this working date is the one history() and yearly() expect in the year box
        // of a newly opened form.
        loginTestUser(1, QStringLiteral("1403/07/10"));
        m_store = std::make_unique<FileStoreFixture>();
    }
    // Dropping the store here means that init() never builds a new one while the previous one is
    // still alive.
    void cleanup() { m_store.reset(); }

    // The comma keeps the order: the engine column has to exist before rows are added to it. The
    // other _data slots here do the same.
    void history_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void history()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        TClientFinancailHistoryListForm form(casefiles::FinancialHistoryInput{w.folder});
        QCOMPARE(form.yearBox()->value(), 1403);
        QCOMPARE(form.tabs()->count(), 3);
        ListGrid *r = form.remittances();
        // The head's open remittance and the member's settled one. The head's third remittance
        // belongs to 1402.
        QCOMPARE(r->rowCount(), 2);
        QCOMPARE(r->value(0, QStringLiteral("Date")).toString(), QStringLiteral("1403/06/01")); // newest first
        // 600,000 from the open remittance and 0 from the settled one.
        QCOMPARE(sumOf(r, QStringLiteral("RemainAmount")), 600000);
        QCOMPARE(r->footerText(r->columnOf(QStringLiteral("Amount"))), QStringLiteral("2,000,000"));
        ListGrid *c = form.credits();
        QCOMPARE(c->rowCount(), 2);
        // The stored -250,000 appears under Bedehkar without its sign, and the 700,000 of the
        // other line under BestankarVal, so each column sums to one line's amount.
        QCOMPARE(sumOf(c, QStringLiteral("Bedehkar")), 250000);
        QCOMPARE(sumOf(c, QStringLiteral("BestankarVal")), 700000);
        // Of the three direct payments seeded, the 90,000 is from 1402 and the 5,000 belongs to
        // the other case file, which leaves the 3,000,000.
        QCOMPARE(form.directPayments()->rowCount(), 1);
        QCOMPARE(form.directPayments()->footerText(form.directPayments()->columnOf(QStringLiteral("Hesab"))),
                 QStringLiteral("جمع کل"));

        // The settled remittance in red, the open one in green.
        form.resize(1200, 600);
        form.show();
        // Rows are measured and painted reliably once the window is exposed; the pixel counts
        // below need that.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With no current row, a selection highlight cannot change the text colours being counted.
        r->setCurrentRow(-1);
        // Each row is checked for its own colour and for the absence of the other, so swapped
        // colours fail as well as missing ones.
        QVERIFY(inked(r, 0, QColor(255, 0, 0)) > 0);
        QCOMPARE(inked(r, 0, QColor(0, 128, 0)), 0);
        QVERIFY(inked(r, 1, QColor(0, 128, 0)) > 0);
        QCOMPARE(inked(r, 1, QColor(255, 0, 0)), 0);

        // Another year on Enter.
        form.yearBox()->setValue(1402);
        // Here the new year is confirmed with Enter, whereas yearly() expects its list to follow
        // setValue alone.
        QTest::keyClick(form.yearBox(), Qt::Key_Return);
        QCOMPARE(r->rowCount(), 1);
        QCOMPARE(form.directPayments()->rowCount(), 1);
        // Both credit lines are dated 1403, so this also covers a list that becomes empty on a
        // change of year.
        QCOMPARE(form.credits()->rowCount(), 0);
    }

    void yearly_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void yearly()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const World w = world(d);
        TSickPaidForm form(casefiles::SickPaidInput{w.folder});
        QCOMPARE(form.yearBox()->value(), 1403);
        // Two remittance payments, the debit credit line (not the credit one), one direct payment.
        QCOMPARE(form.grid()->rowCount(), 4);
        // Comes to 4,650,000. The 700,000 credit line or the other case file's 5,000 would push it
        // higher.
        QCOMPARE(sumOf(form.grid(), QStringLiteral("Amount")), 400000 + 1000000 + 250000 + 3000000);

        // The callback puts the same two limits on the union that the form applies: the year
        // through the column name handed over in p, and the case file through p.FolderId.
        const QList<QVariantMap> union_ = listRows(
            d, casefiles::OtherPaymentReportData::paymentUnion(
                   [&](casefiles::ReportConditions &c, const casefiles::OtherPaymentReportData::PartColumns &p) {
                       c.equals(p.year, 1403);
                       c.equals(QStringLiteral("p.FolderId"), w.folder);
                   }));
        // Each row becomes one text of key and amount. Lists are compared rather than sets, so a
        // row that appears twice on one side is noticed too.
        QStringList expected, shown;
        for (const QVariantMap &row : union_)
            expected << row.value(QStringLiteral("rowkey")).toString() + QLatin1Char(' ') +
                            row.value(QStringLiteral("amount")).toString();
        for (int i = 0; i < form.grid()->rowCount(); ++i)
            shown << form.grid()->value(i, QStringLiteral("RowKey")).toString() + QLatin1Char(' ') +
                         form.grid()->value(i, QStringLiteral("Amount")).toString();
        // Both sides are sorted because the test is about the same rows, not the same order.
        expected.sort();
        shown.sort();
        QCOMPARE(shown, expected);

        form.yearBox()->setValue(1402);
        // The 90,000 direct payment is left; the 1402 remittance was never paid, so it adds
        // nothing.
        QCOMPARE(form.grid()->rowCount(), 1);

        // The caller owns the returned report and has to prepare it before asking for its page
        // count.
        std::unique_ptr<rpt::Report> report = form.printedReport();
        QVERIFY(report);
        QVERIFY(report->prepare());
        QCOMPARE(report->pageCount(), 1);
        QVERIFY(
            QFile::exists(m_store->dir->filePath(QStringLiteral("Files/Reports/Financial/FolderFinancialTotal.fr3"))));
    }

    // Pictures of the yearly list and the financial history for a look by eye, when VELNORA_SHOTS
    // names a folder.
    void shot()
    {
        // An unset variable and an empty one both read as an empty string, and either one skips
        // the test.
        const QString dir = qEnvironmentVariable("VELNORA_SHOTS");
        if (dir.isEmpty())
            QSKIP("VELNORA_SHOTS not set");
        TestDatabase tdb;
        const World w = world(tdb.db());
        TSickPaidForm yearly(casefiles::SickPaidInput{w.folder});
        TClientFinancailHistoryListForm history(casefiles::FinancialHistoryInput{w.folder});
        // The casts give both forms one common pointer type, without which the braced list would
        // not compile in this loop.
        for (QWidget *form : {static_cast<QWidget *>(&yearly), static_cast<QWidget *>(&history)}) {
            form->resize(1366, 700);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
        // Nothing creates the folder, so saving fails, and the test with it, when the named folder
        // does not exist.
        QVERIFY(yearly.grab().save(QDir(dir).filePath(QStringLiteral("yearly-list.png"))));
        QVERIFY(history.grab().save(QDir(dir).filePath(QStringLiteral("financial-history.png"))));
    }

    // The card shows the case file's row of the case-file report; without a portrait the picture
    // address is empty.
    void card_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void card()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const World w = world(d);
        TCartForm card(casefiles::CartInput{w.folder});
        QVERIFY(m_store->messages.isEmpty());
        QCOMPARE(card.pageCount(), 1);
        QAbstractItemModel *rows = card.rows();
        QCOMPARE(rows->rowCount(), 1);
        // The report is read without conditions, so it holds the other case file as well and the
        // right row has to be picked by folderid.
        const QList<QVariantMap> report = listRows(d, casefiles::FolderReportData::folderReport({}));
        QVariantMap reportRow;
        for (const QVariantMap &r : report)
            if (r.value(QStringLiteral("folderid")).toLongLong() == w.folder)
                reportRow = r;
        // Without this check, a row that was not found would compare as empty texts and give
        // misleading failures further down.
        QVERIFY(!reportRow.isEmpty());
        for (int c = 0; c < rows->columnCount(); ++c) {
            const QString name = rows->headerData(c, Qt::Horizontal).toString();
            if (name == QLatin1String("PicAddress")) {
                QVERIFY(rows->index(0, c).data().toString().isEmpty());
                continue;
            }
            // The result rows are keyed by lower-case names, hence toLower(). EditRole gives the
            // raw value instead of a text formatted for display.
            QCOMPARE(rows->index(0, c).data(Qt::EditRole).toString(), reportRow.value(name.toLower()).toString());
        }
    }

    void cardex_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void cardex()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Twelve persons give the cardex a longer list to lay out. The page count is checked just
        // for a minimum, since it depends on the design.
        const qint64 folder = Fixtures::addFamily(d, 12);
        TCartexForm cardex(casefiles::CartexInput{folder});
        QVERIFY(m_store->messages.isEmpty());
        QVERIFY(cardex.pageCount() >= 1);
        QVERIFY(QFile::exists(m_store->dir->filePath(QStringLiteral("Files/Reports/Folder/Cartex.fr3"))));
        const QString pdf = m_store->dir->filePath(QStringLiteral("cartex.pdf"));
        QVERIFY(cardex.report()->exportPdf(pdf));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // The fields a cardex design names hold the case file's, its head's and its introducer's
    // values, and the persons' flags as texts.
    void cardexFields_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void cardexFields()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        const qint64 head =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
        d.exec(QStringLiteral("INSERT INTO Job (JobId, Job) VALUES (7, 'نجار')"));
        d.exec(QStringLiteral("INSERT INTO City (CityId, City) VALUES (9, 'کاشان')"));
        // Raw codes go in here, and the cardex is expected to give back the job and city names and
        // the texts for the flags.
        d.exec(
            QStringLiteral("UPDATE Person SET JobId = 7, BirthCityId = 9, Sex = 1, Married = 1 WHERE Person_Code = ?"),
            {head});
        d.exec(QStringLiteral("UPDATE Folder SET UpdateDate = '1403/02/02' WHERE FolderId = ?"), {folder});
        d.exec(QStringLiteral("INSERT INTO Moaref (MoarefId, FolderId, Name, Family, Tell, Cell) "
                              "VALUES (1, ?, 'حسن', 'رضایی', '02155556666', '09120001111')"),
               {folder});
        const qint64 daughter = Fixtures::addPerson(d, folder, {.name = QStringLiteral("مریم"), .extra = {{"Sex", 0}}});
        d.exec(QStringLiteral("UPDATE Person SET Married = 0 WHERE Person_Code = ?"), {daughter});
        // A deleted person still belongs in the cardex rows; the last check on texts looks for
        // this one.
        const qint64 gone =
            Fixtures::addPerson(d, folder, {.name = QStringLiteral("رفته"), .deleted = 1, .extra = {{"Sex", 1}}});
        TCartexForm cardex(casefiles::CartexInput{folder});
        QAbstractItemModel *f = cardex.folderRows();
        QCOMPARE(f->rowCount(), 1);
        const auto field = [f](const char *name) {
            for (int c = 0; c < f->columnCount(); ++c)
                if (f->headerData(c, Qt::Horizontal).toString().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return f->index(0, c).data(Qt::EditRole);
            return QVariant(QStringLiteral("<none>"));
        };
        QCOMPARE(field("MoarefName").toString(), QStringLiteral("حسن"));
        QCOMPARE(field("MoarefFamily").toString(), QStringLiteral("رضایی"));
        QCOMPARE(field("MoarefTell").toString(), QStringLiteral("02155556666"));
        QCOMPARE(field("MoarefCell").toString(), QStringLiteral("09120001111"));
        QCOMPARE(field("MainPersonJob").toString(), QStringLiteral("نجار"));
        QCOMPARE(field("MainPersonBirthCity").toString(), QStringLiteral("کاشان"));
        QCOMPARE(field("UpdateDate").toString(), QStringLiteral("1403/02/02"));
        QCOMPARE(field("MainPersonSarparast").toInt(), 1);
        QCOMPARE(field("PicAddress").toString(), QString()); // no portrait stored
        MemoryTableModel *p = cardex.personRows();
        // Keyed by Person_Code, so the checks do not depend on row order. A person who is missing
        // yields an empty list and fails the comparison.
        QHash<qint64, QStringList> texts;
        for (int row = 0; row < p->rowCount(); ++row)
            texts.insert(p->value(row, QStringLiteral("Person_Code")).toLongLong(),
                         {p->value(row, QStringLiteral("Gender")).toString(),
                          p->value(row, QStringLiteral("Married")).toString(),
                          p->value(row, QStringLiteral("Sarparast")).toString(),
                          p->value(row, QStringLiteral("deletedStr")).toString()});
        // The trailing space in the head's third text is part of the expected value.
        QCOMPARE(texts.value(head), (QStringList{"مرد", "متاهل", "سرپرست ", "بلی"}));
        QCOMPARE(texts.value(daughter), (QStringList{"زن", "مجرد", "غیر سرپرست", "بلی"}));
        // deletedStr reads بلی for persons still present and خیر for a deleted one.
        QCOMPARE(texts.value(gone).value(3), QStringLiteral("خیر"));
        // The cardex and the card for a look by eye, when VELNORA_SHOTS names a folder.
        if (const QString shots = qEnvironmentVariable("VELNORA_SHOTS"); !shots.isEmpty()) {
            QVERIFY(cardex.report()->exportPdf(QDir(shots).filePath(QStringLiteral("cardex-%1.pdf").arg(engine))));
            TCartForm card(casefiles::CartInput{folder});
            QVERIFY(card.report()->exportPdf(QDir(shots).filePath(QStringLiteral("card-%1.pdf").arg(engine))));
        }
    }

    void registered()
    {
        // Three of these forms are opened by no test in this class, so the lookup by name is their
        // sole check here. The name is passed as the failure message to show which one is missing.
        for (const QString &name :
             {casefiles::MoneyScreens::ClientFinancailHistoryListForm.name(),
              casefiles::MoneyScreens::SickPaidForm.name(), casefiles::MoneyScreens::CartForm.name(),
              casefiles::MoneyScreens::CartexForm.name(), casefiles::MoneyScreens::SickVamForm.name(),
              casefiles::MoneyScreens::GhestForm.name(), casefiles::MoneyScreens::SorateHesabEditForm.name()})
            QVERIFY2(FormRegistry::contains(name), qPrintable(name));
    }

private:
    // Null between tests: init() fills it and cleanup() empties it.
    std::unique_ptr<FileStoreFixture> m_store;
};

// The class is declared in a source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestCaseFileMoney)
#include "tst_casefilemoney.moc"
