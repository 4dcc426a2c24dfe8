/*
 * Checks that ReportConditions turns optional report filters into SQL that picks the right
 * requests, and that it rejects malformed conditions. The data-driven test runs each filter
 * combination on every available database engine, seeding a new TestDatabase per row and comparing
 * the request keys returned. The other two tests need no database: they inspect the generated
 * WHERE text and parameters, or expect an exception.
 */
#include "RequestTestData.h"
#include "casefiles/data/FolderState.h"
#include "casefiles/data/ReportConditions.h"
#include "testsupport/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace casefiles {
}
using namespace casefiles;

namespace {

// The LEFT JOINs keep a request that has no person, with NULL folder columns. Request 4 relies on
// this to appear whenever no folder state is chosen.
const QString Select = QStringLiteral("SELECT Request.Request_Code FROM Request "
                                      "LEFT JOIN Person ON Person.Person_Code = Request.Person_Code "
                                      "LEFT JOIN Folder ON Folder.FolderId = Person.FolderId");

} // namespace

class TestReportConditions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Requests 1-2 of an active case file, 3 of an inactive one, 4 of nobody.
    void filters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QList<qint64>>("expected");
        // An invalid QVariant stands for no folder state chosen, so that filter must add no
        // condition.
        const QVariant none;
        for (const QString &e : TestDatabase::availableEngines()) {
            // Names the row after the engine and fills the first column, so each row streams only
            // the remaining five values, in the order the columns were added.
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", qPrintable(e), name) << e;
            };
            row("nothing") << none << QString() << QString() << QString() << QList<qint64>{1, 2, 3, 4};
            row("subject literal and trimmed")
                << none << QString() << QString() << QStringLiteral(" a'b%_ ") << QList<qint64>{1, 3, 4};
            row("subject in the other case")
                << none << QString() << QString() << QStringLiteral("A'B%_") << QList<qint64>{1, 3, 4};
            row("both bounds inclusive") << none << QStringLiteral("1402/01/01") << QStringLiteral("1402/06/15")
                                         << QString() << QList<qint64>{1, 2, 4};
            // Needs both trimming and zero padding: compared as text, "1402/6/15" sorts after
            // "1402/12/29", so an unpadded lower bound would lose request 3.
            row("short date forms") << none << QStringLiteral(" 1402/6/15") << QStringLiteral("1402/12/29 ")
                                    << QString() << QList<qint64>{2, 3, 4};
            row("to only") << none << QString() << QStringLiteral("1402/01/01") << QString() << QList<qint64>{1};
            row("active drops orphans") << QVariant(FolderState::Active) << QString() << QString() << QString()
                                        << QList<qint64>{1, 2};
            row("inactive") << QVariant(FolderState::Inactive) << QString() << QString() << QString()
                            << QList<qint64>{3};
            row("deleted") << QVariant(FolderState::Deleted) << QString() << QString() << QString() << QList<qint64>{};
            row("all together") << QVariant(FolderState::Active) << QStringLiteral("1402/01/01")
                                << QStringLiteral("1402/01/01") << QStringLiteral("a'b%_") << QList<qint64>{1};
        }
    }
    void filters()
    {
        QFETCH(QString, engine);
        QFETCH(QVariant, state);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QList<qint64>, expected);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        d.exec(QStringLiteral("UPDATE Folder SET Active = 0 WHERE FolderId = ?"), {w.folderB});
        addRequest(d, 1, w.mainA, QStringLiteral("1402/01/01"), 1, 0, QStringLiteral("x a'b%_ y"));
        // The decoy for literal matching: if % and _ acted as wildcards, a'b%_ would match this
        // text too, but the expected lists leave request 2 out.
        addRequest(d, 2, w.childA, QStringLiteral("1402/06/15"), 1, 0, QStringLiteral("a'bcd a'b%x"));
        addRequest(d, 3, w.mainB, QStringLiteral("1402/12/29"), 2, 0, QStringLiteral(" a'b%_"));
        // Inserted directly so that Person_Code is left out, which makes this the request of
        // nobody.
        d.exec(QStringLiteral("INSERT INTO Request (Request_Code, RequestDate, Request, Year) VALUES (4, ?, ?, 1402)"),
               {QStringLiteral("1402/06/15"), QStringLiteral("a'b%_")});

        ReportConditions c(QStringLiteral("Request.Request_Code IS NOT NULL"));
        c.folderState(state).contains(QStringLiteral("Request.Request"), subject);
        c.dateRange(QStringLiteral("Request.RequestDate"), from, to);
        // QCOMPARE on lists is order-sensitive, so the keys must come back ascending, as the
        // expected lists are written.
        QCOMPARE(listKeys(d, c.query(Select, {}, QStringLiteral("Request_Code"))), expected);
    }

    void equalsSkipsNothingChosen()
    {
        ReportConditions c;
        c.equals(QStringLiteral("Folder.FolderTypeId"), QVariant()).folderState(QVariant());
        QCOMPARE(c.where(), QString());
        // The skipped calls above must not use up a placeholder number, so the first real
        // condition still gets :c1.
        c.equals(QStringLiteral("Folder.FolderTypeId"), 3);
        QCOMPARE(c.where(), QStringLiteral(" WHERE (Folder.FolderTypeId = :c1)"));
        QCOMPARE(c.params().value(QStringLiteral(":c1")), QVariant(3));
    }

    void refusesBadText()
    {
        ReportConditions c;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, c.equals(QStringLiteral("Folder.Id; DROP"), 1));
        // The number of ? marks must equal the number of values: two marks with one value is
        // refused here, and no marks with one value below.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, c.add(QStringLiteral("a = ? AND b = ?"), {1}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, c.add(QStringLiteral("a = 1"), {1}));
    }
};

QTEST_GUILESS_MAIN(TestReportConditions)
#include "tst_reportconditions.moc"
