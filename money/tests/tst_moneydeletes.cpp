// The money lists' deletes on each engine: each says what happened, deleted or gone already (a
// row another workstation deleted while the list still showed it), an allocation deleted at two
// workstations at once gives its share back once, and a failure (a delete the database refuses,
// a statement that cannot be read) is told with its sentence and written to the error log once.

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/tests/ToldMessages.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/FacilityData.h"
#include "money/data/FacilityMonth.h"
#include "money/data/PartnerData.h"
#include "money/expenses/FaktorForm.h"
#include "money/expenses/FaktorListForm.h"
#include "money/facilities/FacilityForms.h"
#include "money/facilities/PartnerForms.h"
#include "money/tests/FacilityTestData.h"
#include "platform/db/Database.h"
#include "testsupport/AtOnce.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/RefusingTrigger.h"
#include "testsupport/TestDatabase.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>
#include <optional>

using namespace foundation;

using namespace money;

namespace {

const QString kToday = QStringLiteral("1403/05/10");

qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

qint64 addSazman(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO TGroupWork (GroupWorkId, GroupWorkName) VALUES (1, 'درمانی')"));
    d.exec(QStringLiteral("INSERT INTO TTypeWork (TypeWorkId, TypeWorkName, GroupWorkId) VALUES (1, 'دندانپزشکی', 1)"));
    SazmanRow s;
    s.Sazman = QStringLiteral("درمانگاه مهر");
    s.MasterName = QStringLiteral("دکتر رضایی");
    s.TypeWorkId = 1;
    return PartnerData::insertSazman(d, s, nullptr).key;
}

qint64 addOffer(db::Database &d, qint64 sazman)
{
    MosaedatRow o;
    o.SazmanId = sazman;
    o.Type = 3;
    o.Subject = QStringLiteral("ویزیت");
    o.Number = 5;
    o.Darsad = 20;
    o.Price = 100000;
    return PartnerData::saveOffer(d, o, nullptr).key;
}

// The offer's facility row of this month.
qint64 addFacility(db::Database &d, qint64 offer)
{
    ServiceContext ctx{d, kToday, QStringLiteral("مدیر | admin")};
    FacilityMonth::generate(ctx, kToday.mid(5, 2));
    return count(d, QStringLiteral("SELECT TashilatId FROM TTashilat WHERE MosaedatId = ?"), {offer});
}

qint64 addAllocation(db::Database &d, qint64 tashilatId)
{
    return FacilityData::allocate(d, allocationRequest(tashilatId, 30000, 6000), nullptr).takhsisId;
}

// Clicks the screen's delete button on its list's first row.
void clickDelete(QWidget *screen, ListGrid *grid)
{
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QVERIFY(grid->rowCount() > 0);
    grid->setCurrentRow(0);
    QPushButton *remove = nullptr;
    for (QPushButton *b : screen->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("حذف"))
            remove = b;
    QVERIFY(remove && remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
}

// The list screen on a table whose deletes are refused, its first row's delete clicked; the row
// stays listed.
template <class List> void refusedDeleteClicked(db::Database &d, const QString &table, std::unique_ptr<QWidget> &screen)
{
    addRefusingTrigger(d, QStringLiteral("BEFORE DELETE ON ") + table, QStringLiteral("delete refused"));
    auto *list = new List;
    screen.reset(list);
    clickDelete(list, list->grid());
    QCOMPARE(list->grid()->rowCount(), 1);
}

// One list screen showing one row of its table, deleted through the screen.
struct DeleteCase
{
    std::unique_ptr<QWidget> screen;
    ListGrid *grid = nullptr;
    std::function<void()> remove;
    QString table, keyColumn;
    qint64 key = 0;
};

template <class Form> void take(DeleteCase &c, Form *form)
{
    c.screen.reset(form);
    c.grid = form->grid();
    c.remove = [form] { form->aDeleteExecute(); };
}

DeleteCase open(db::Database &d, const QString &list)
{
    DeleteCase c;
    const qint64 sazman = addSazman(d);
    if (list == QLatin1String("institution")) {
        c.table = QStringLiteral("TSazman"), c.keyColumn = QStringLiteral("SazmanId"), c.key = sazman;
        take(c, new TSazmanListForm);
        return c;
    }
    const qint64 offer = addOffer(d, sazman);
    if (list == QLatin1String("offer")) {
        c.table = QStringLiteral("TMosaedat"), c.keyColumn = QStringLiteral("MosaedatId"), c.key = offer;
        take(c, new TMosaedatListForm(MosaedatListInput{sazman}));
        return c;
    }
    const qint64 facility = addFacility(d, offer);
    if (list == QLatin1String("facility")) {
        c.table = QStringLiteral("TTashilat"), c.keyColumn = QStringLiteral("TashilatId"), c.key = facility;
        take(c, new TTashilatListForm);
        return c;
    }
    c.table = QStringLiteral("TTakhsis"), c.keyColumn = QStringLiteral("TakhsisId");
    c.key = addAllocation(d, facility);
    take(c, new TTakhsisListForm);
    return c;
}

} // namespace

class TestMoneyDeletes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    void init()
    {
        loginTestUser(1, kToday);
        m_told.emplace();
    }
    void cleanup() { m_told.reset(); }

    // The row deleted at another workstation between the listing and the delete: the delete says
    // it was gone already and the list drops it; else it is deleted and says nothing more.
    void deleteSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("goneBefore");
        for (const QString &e : TestDatabase::availableEngines()) {
            for (const char *list : {"institution", "offer", "facility", "allocation"}) {
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(list) + " deleted"))
                    << e << QString::fromLatin1(list) << false;
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(list) + " gone already"))
                    << e << QString::fromLatin1(list) << true;
            }
        }
    }
    void deleteSaysWhatHappened()
    {
        QFETCH(QString, engine);
        QFETCH(QString, list);
        QFETCH(bool, goneBefore);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        DeleteCase c = open(d, list);
        QVERIFY(c.key > 0);
        QCOMPARE(c.grid->rowCount(), 1);
        c.grid->setCurrentRow(0);
        const qint64 facility =
            list == QLatin1String("allocation")
                ? count(d, QStringLiteral("SELECT TashilatId FROM TTakhsis WHERE TakhsisId = ?"), {c.key})
                : 0;
        const auto left = [&] {
            return count(d, QStringLiteral("SELECT NumberCounter + PriceCounter FROM TTashilat WHERE TashilatId = ?"),
                         {facility});
        };
        const qint64 leftBefore = left();
        if (goneBefore) {
            const std::unique_ptr<db::Database> other = tdb.openAnother();
            other->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(c.table, c.keyColumn), {c.key});
        }
        m_told->messages.clear();
        c.remove();
        QCOMPARE(m_told->messages.size(), goneBefore ? 2 : 1);
        if (goneBefore)
            QCOMPARE(m_told->messages.last(), alreadyDeletedText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(c.table, c.keyColumn), {c.key}),
                 0);
        QCOMPARE(c.grid->rowCount(), 0);
        // Only a delete that took the allocation gives its share back: one place and its discount.
        if (facility)
            QCOMPARE(left() - leftBefore, goneBefore ? 0 : 1 + 6000);
    }

    // Two workstations delete the same allocation at once: the second finds it gone and gives
    // nothing back (before, both gave its share back on PostgreSQL).
    void allocationDeletedAtOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void allocationDeletedAtOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 facility = addFacility(d, addOffer(d, addSazman(d)));
        const qint64 allocation = addAllocation(d, facility);
        const auto left = [&] {
            return count(d, QStringLiteral("SELECT NumberCounter + PriceCounter FROM TTashilat WHERE TashilatId = ?"),
                         {facility});
        };
        const qint64 before = left();
        SaveOutcome first, second;
        const QStringList errors = runWhileHeld(
            tdb.params(), [&](db::Database &own) { first = FacilityData::deleteAllocation(own, allocation, nullptr); },
            [&](db::Database &own) { second = FacilityData::deleteAllocation(own, allocation, nullptr); });
        QVERIFY2(errors.join(QString()).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY2(first.ok() && second.ok(), qPrintable(first.detail + second.detail));
        QCOMPARE(first.key, allocation);
        QCOMPARE(second.key, 0);
        QCOMPARE(left() - before, 1 + 6000);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsis")), 0);
    }

    // A failure driven as the user would: the box shows the Persian sentence first and the
    // database's words below it, and the error log gets exactly one line naming the screen. The
    // statement's opening and its list's delete once showed a text of their own without the log.
    void toldOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kase");
        QTest::addColumn<QString>("sentence"); // what the box says first
        QTest::addColumn<QString>("words");    // the database's, below it
        for (const QString &e : TestDatabase::availableEngines()) {
            // SQLite reports a trigger's refusal as a broken reference, PostgreSQL's as any error.
            QTest::newRow(qPrintable(e + " institution deleted"))
                << e << QStringLiteral("institution deleted")
                << (TestDatabase::isPostgres(e)
                        ? TLib::saveImpossibleText()
                        : QStringLiteral("جهت حذف ابتدا باید پیشنهادهای این موسسه را حذف کنید."))
                << QStringLiteral("delete refused");
            QTest::newRow(qPrintable(e + " statement deleted"))
                << e << QStringLiteral("statement deleted") << QStringLiteral("!!!امكان حذف اطلاعات وجود ندارد")
                << QStringLiteral("delete refused");
            QTest::newRow(qPrintable(e + " statement opened"))
                << e << QStringLiteral("statement opened") << TLib::saveImpossibleText() << QStringLiteral("EditInfo");
        }
    }
    void toldOnce()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kase);
        QFETCH(QString, sentence);
        QFETCH(QString, words);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        ErrorLogFixture errorLog;
        const qint64 audits = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        std::unique_ptr<QWidget> screen;
        QString table;
        if (kase == QLatin1String("institution deleted")) {
            QVERIFY(addSazman(d) > 0);
            table = QStringLiteral("TSazman");
            refusedDeleteClicked<TSazmanListForm>(d, table, screen);
        } else {
            const qint64 folder = Fixtures::addFamily(d, 1);
            const int key = ExpenseStatementData::saveHeader(d, ExpenseStatement{0, kToday, folder, {}, {}});
            table = QStringLiteral("Faktor");
            if (kase == QLatin1String("statement deleted")) {
                refusedDeleteClicked<TFaktorListForm>(d, table, screen);
            } else {
                d.exec(QStringLiteral("ALTER TABLE Faktor RENAME COLUMN EditInfo TO EditInfoGone"));
                screen = std::make_unique<TFaktorForm>(FaktorInput{false, key});
            }
        }
        const qint64 rows = count(d, QStringLiteral("SELECT COUNT(*) FROM ") + table);

        QCOMPARE(m_told->messages.size(), kase.endsWith(QLatin1String("deleted")) ? 1 : 0); // the question only
        QCOMPARE(m_told->boxes.size(), 1);
        const QStringList parts = m_told->boxes.first().split(QStringLiteral("\n\n"));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0), sentence);
        QVERIFY2(parts.at(1).contains(words), qPrintable(m_told->boxes.first()));
        const QString line = QStringLiteral("/%1/").arg(screen->objectName());
        QVERIFY(!screen->objectName().isEmpty());
        QCOMPARE(errorLog.text().count(line), 1);
        QVERIFY(errorLog.text().contains(words));
        QCOMPARE(rows, 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), audits);
    }

private:
    std::optional<ToldMessages> m_told;
};

QTEST_MAIN(TestMoneyDeletes)
#include "tst_moneydeletes.moc"
