// Two workstations on one database: a row one of them shows is deleted at the other before the
// save. The save must say so and write nothing, neither the row again nor its audit row.

#include "EditorFixture.h"
#include "RequestTestData.h"
#include "casefiles/data/CouncilData.h"
#include "casefiles/data/IncomeData.h"
#include "casefiles/data/OrderData.h"
#include "casefiles/data/OrderListData.h"
#include "casefiles/data/PersonData.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/data/StaffData.h"
#include "casefiles/ui/PersonEditForm.h"
#include "foundation/core/lib/TLibData.h"
#include "testsupport/Fixtures.h"

#include <QTemporaryDir>
#include <functional>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// One row shown at both workstations. The table and key column name the row the second connection
// deletes, and the save lambda then writes to that same row through the first connection, so the
// two must agree on the key.
struct Case
{
    QString name;
    QString table, keyColumn;
    qint64 key;
    std::function<QString()> save; // the error text the save gave, empty when it reported success
};

// Brings the saves that report by throwing into the same form as those that return an errorText.
// No exception gives an empty string, which the test reads as success; an exception whose text is
// empty would look the same. Anything not derived from std::exception passes through and ends the
// test.
QString failureOf(const std::function<void()> &save)
{
    try {
        save();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The count is taken through the connection given, so the tests see what the first workstation
// would see after the save.
qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

} // namespace

// Each test sets up its rows, lets a second connection delete one, and then saves through the
// first. The first test calls the data classes directly, case by case; the second goes through the
// member editor to check what the user is left with.
class TestDeletedMeanwhile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after every data row, also after a failed one. The display hook set below
    // holds a reference to a fixture local to the test, and the log folder is a temporary
    // directory of that test, so neither may stay set for the next row.
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        TLib::setErrorLogFolder(QString());
    }

    void saveOfDeletedRowIsRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void saveOfDeletedRowIsRefused()
    {
        QFETCH(QString, engine);
        // A fresh fixture is made for each engine, so the fixed keys used below cannot collide
        // with rows from an earlier run.
        EditorFixture fx(engine);
        QTemporaryDir logs;
        TLib::setErrorLogFolder(logs.path());
        // Error boxes are written into the fixture's event list with the prefix "error: ", so the
        // check in the loop can search the box text as well as the text the save returned.
        TLib::setErrorDisplayHook([&fx](const QString &text) { fx.events << QStringLiteral("error: ") + text; });
        db::Database &d = fx.db();
        const RequestWorld w = seedRequestWorld(d);
        // The keys given here and in the inserts below (50, 7, 9 and 4) are repeated as the keys
        // of the cases, so change both together. Advisor 8 is no case of its own; the council row
        // refers to it.
        addRequest(d, 50, w.childA, QStringLiteral("1403/05/01"), 1);
        d.exec(QStringLiteral("INSERT INTO Scholar (ScholarId, Name, Family) VALUES (7, 'رضا', 'نوری')"));
        d.exec(QStringLiteral("INSERT INTO Advisor (AdvisorId, Name, Family) VALUES (8, 'مینا', 'صدری')"));
        d.exec(QStringLiteral("INSERT INTO Council (CouncilId, Person_Code, AdvisorId, CouncilDate, Year) "
                              "VALUES (9, ?, 8, '1403/05/02', 1403)"),
               {w.childA});
        d.exec(QStringLiteral("INSERT INTO Daramad (DaramadId, FolderId, Year, Price, AsarGozar) "
                              "VALUES (4, ?, 1403, 500, 1)"),
               {w.folderA});
        const qint64 order = Fixtures::addOrder(d, w.childA);
        // Read while the order still exists, as a screen would have loaded it. The save later gets
        // this stale copy, not a fresh read that would find nothing.
        const std::optional<OrderRecord> orderRow = OrderData::read(d, order);

        // The lambdas capture by reference and run in the loop below, while w, order and orderRow
        // are still alive. Two cases share one order: the first deletes it, the second DELETE
        // matches no row, and the switch still meets a missing order.
        const QList<Case> cases = {
            {QStringLiteral("request"), QStringLiteral("Request"), QStringLiteral("Request_Code"), 50,
             [&] {
                 return RequestData::update(d, {50, 2, w.mainA, QStringLiteral("1403/05/03"), QStringLiteral("دارو")},
                                            QStringLiteral("ويرايش درخواست"), QString(), nullptr)
                     .errorText;
             }},
            {QStringLiteral("researcher"), QStringLiteral("Scholar"), QStringLiteral("ScholarId"), 7,
             [&] {
                 return StaffData::save(d, StaffData::researchers(),
                                        {7, QStringLiteral("رضا"), QStringLiteral("نوری"), {}, {}, {}}, nullptr)
                     .errorText;
             }},
            {QStringLiteral("counsel session"), QStringLiteral("Council"), QStringLiteral("CouncilId"), 9,
             [&] {
                 return CouncilData::save(d, {9, w.childA, 8, QStringLiteral("1403/05/02"), {}, QStringLiteral("خوب")},
                                          QStringLiteral("ويرايش مشاوره"), QString(), nullptr)
                     .errorText;
             }},
            {QStringLiteral("standing order"), QStringLiteral("Orders"), QStringLiteral("OrderId"), order,
             [&] { return OrderData::save(d, *orderRow, {}, nullptr, QStringLiteral("aSave")).errorText; }},
            {QStringLiteral("order switched"), QStringLiteral("Orders"), QStringLiteral("OrderId"), order,
             [&] { return OrderListData::switchState(order, nullptr, QStringLiteral("aActive")).errorText; }},
            {QStringLiteral("income"), QStringLiteral("Daramad"), QStringLiteral("DaramadId"), 4,
             [&] {
                 // The price of 900 differs from the stored 500, so the save carries a real change
                 // to a row that is no longer there.
                 Income income;
                 income.DaramadId = 4;
                 income.FolderId = w.folderA;
                 income.Price = 900;
                 return failureOf([&] { IncomeData::save(d, income); });
             }},
            // Last: the rows above referred to this member.
            {QStringLiteral("member"), QStringLiteral("Person"), QStringLiteral("Person_Code"), w.childA,
             [&] {
                 // The member's key is filled in, so this is a save of an existing person and not
                 // the entry of a new one.
                 PersonSave p;
                 p.folderId = w.folderA;
                 p.personCode = w.childA;
                 p.row = {.Name = QStringLiteral("علی"), .Family = QStringLiteral("کریمی")};
                 return failureOf([&] { PersonData::save(d, p); });
             }},
        };

        // A second connection to the same database plays the other workstation. It stays open for
        // the whole loop.
        const std::unique_ptr<db::Database> other = fx.tdb.openAnother();
        for (const Case &c : cases) {
            // One tail serves both the DELETE and the later count, so they cannot look at
            // different rows. For the income case it reads " FROM Daramad WHERE DaramadId = ?",
            // with 4 bound as the key.
            const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(c.table, c.keyColumn);
            // The number of audit rows is taken afresh for each case, so the comparison after the
            // save concerns this save alone.
            const qint64 logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
            other->exec(QStringLiteral("DELETE") + where, {c.key});
            // Without this, a message left by an earlier case could satisfy the text check for a
            // save that explained nothing.
            fx.events.clear();
            const QString error = c.save();
            // An empty text means the save claimed success on a row that was gone.
            QVERIFY2(!error.isEmpty(), qPrintable(c.name));
            // The box explains it; a status text may be the shorter "cannot save".
            QVERIFY2(error.contains(rowGoneText()) || fx.events.join(u'\n').contains(rowGoneText()),
                     qPrintable(c.name + QStringLiteral(": ") + error + fx.events.join(u'\n')));
            // A save that fell back to inserting the row after its update matched nothing would
            // give 1 here.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*)") + where, {c.key}), 0);
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
        }
    }

    // The member editor open at one workstation, the member deleted at the other: the save keeps
    // the dialog with what was typed and says why.
    void memberDeletedWhileEdited_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void memberDeletedWhileEdited()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        TLib::installUiHooks(); // the error box as the program shows it
        const RequestWorld w = seedRequestWorld(fx.db());
        // The editor is built with the member's key before the DELETE, because it has to load a
        // row that still exists.
        TPersonEditForm form(PersonEditInput{w.folderA, w.childA});
        EditorFixture::show(form);
        EditorFixture::type(form, "edtFatherName", QStringLiteral("کاظم"));
        // The second connection is a temporary that ends with this statement, so it is already
        // closed when the save runs.
        fx.tdb.openAnother()->exec(QStringLiteral("DELETE FROM Person WHERE Person_Code = ?"), {w.childA});
        form.aSaveExecute();
        QVERIFY(form.isVisible());
        // The whole list is compared, so a second box or any other recorded event fails the test
        // too, as does extra text in the box.
        QCOMPARE(fx.events, QStringList{QStringLiteral("message: ") + rowGoneText()});
        QCOMPARE(count(fx.db(), QStringLiteral("SELECT COUNT(*) FROM Person WHERE Person_Code = ?"), {w.childA}), 0);
        // Compared with zero and not with an earlier count, so the seeding above must not write
        // audit rows.
        QCOMPARE(count(fx.db(), QStringLiteral("SELECT COUNT(*) FROM Log")), 0);
    }
};

// QTEST_MAIN supplies the main function and the application object that the widgets need. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDeletedMeanwhile)
#include "tst_deletedmeanwhile.moc"
