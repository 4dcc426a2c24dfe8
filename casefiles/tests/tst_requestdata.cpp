/*
 * Checks the request data layer against real tables: state names, guarded state moves, list
 * queries, saves, and deletion with its pictures. Each database test takes an engine name from its
 * data method, opens its own TestDatabase, seeds people and case files through seedRequestWorld,
 * then calls RequestData and compares what the tables hold afterwards. Some calls, such as read,
 * nextCode and remove, take no database argument yet must see the same rows, so the TestDatabase
 * has to exist before them. The two helpers at the top read results back with plain SQL, so a
 * stored value is not judged by the layer that wrote it.
 */
#include "RequestTestData.h"
#include "casefiles/data/RequestData.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

using RequestData::Move;

namespace {

// Wraps the list's SQL as a derived table and returns just the codes in ascending order, so the
// expected lists do not depend on the query's own sorting. The SQL must therefore be valid as a
// subselect and expose Request_Code. A database error ends the program through qFatal; returning
// an empty list instead could pass for a correct answer where a test expects no rows.
QList<qint64> codes(db::Database &d, const ListQuery &q)
{
    QSqlQuery query(d.handle());
    // The alias x has to stay, since some engines reject a derived table without a name.
    query.prepare(QStringLiteral("SELECT Request_Code FROM (") + q.sql + QStringLiteral(") x ORDER BY Request_Code"));
    for (auto it = q.params.begin(); it != q.params.end(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec())
        qFatal("%s", qPrintable(query.lastError().text()));
    QList<qint64> out;
    while (query.next())
        out << query.value(0).toLongLong();
    return out;
}

// The column name is placed in the SQL text because a name cannot be a bound parameter, so pass
// fixed names from the tests here. The code is bound to the question mark, which arg leaves alone.
QVariant column(db::Database &d, const char *col, qint64 code)
{
    return d.scalar(QStringLiteral("SELECT %1 FROM Request WHERE Request_Code = ?").arg(QLatin1String(col)), {code});
}

} // namespace

// Qt Test pairs each slot with its _data slot and runs it once per row, with init and cleanup
// around each run. The class has no fields, so nothing passes from one row to the next through it.
class TestRequestData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The hook answers false to whatever message comes, so a test does not depend on someone
    // answering it.
    void init()
    {
        loginTestUser();
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return false; });
    }
    void cleanup() { TLib::setMessageHook({}); }

    // A variant without a value is expected to read as under review, so a request with no state
    // still has a name. The rows 5 and -1 lie just outside the numbers 1 to 4 and must give an
    // empty string rather than a neighbour's name.
    void stateNames_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QVariant() << QStringLiteral("درحال بررسی");
        QTest::newRow("1") << QVariant(1) << QStringLiteral("درحال پردازش");
        QTest::newRow("2") << QVariant(2) << QStringLiteral("درحال تصمیم گیری");
        QTest::newRow("3") << QVariant(3) << QStringLiteral("تایید شده");
        QTest::newRow("4") << QVariant(4) << QStringLiteral("رد شده");
        QTest::newRow("5") << QVariant(5) << QString();
        QTest::newRow("-1") << QVariant(-1) << QString();
    }
    void stateNames()
    {
        QFETCH(QVariant, id);
        QFETCH(QString, name);
        QCOMPARE(RequestData::stateName(id), name);
    }

    // The schema and permission rows, and the key guarding against two requests under one code.
    void schema_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void schema()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Form WHERE FormName IN ('RequestListForm', "
                                         "'RequestBarresiListForm', 'RequestTasmimEditForm', 'NazarModirEditForm')"))
                     .toInt(),
                 4);
        // Action rows know their form by FormId, so the count goes through Form to find the three
        // actions of the decision editor.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Action a JOIN Form f ON f.FormId = a.FormId "
                                         "WHERE f.FormName = 'RequestTasmimEditForm'"))
                     .toInt(),
                 3);
        // The insert leaves the state out: a request entered this way has to read back as 0, the
        // state from which review starts.
        d.exec(QStringLiteral("INSERT INTO Request (Request_Code, Person_Code) VALUES (1, ?)"), {w.mainA});
        QCOMPARE(column(d, "RequestStateId", 1).toInt(), 0);
        bool refused = false;
        try {
            // Same code, different person. Another kind of DbError leaves refused false and fails
            // the test, so the refusal must come from the unique key and not, for instance, from a
            // bad column.
            d.exec(QStringLiteral("INSERT INTO Request (Request_Code, Person_Code) VALUES (1, ?)"), {w.mainB});
        } catch (const db::DbError &e) {
            refused = e.kind() == db::ErrorKind::UniqueViolation;
        }
        QVERIFY(refused);
    }

    // Five rows are allowed steps: 0 to 1, 0 to 2, 1 to 0, 2 to 3 and 2 to 4. The other six start
    // from a state the move does not accept, and there the state after equals the state stored.
    // The textColumn value names where the move's text is kept; it is empty for approve and
    // reject, which skips the text check.
    void transitions_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("textColumn");
        const QList<std::tuple<const char *, int, Move, bool, int, const char *>> rows = {
            {"review to processing", 0, Move::ToProcessing, true, 1, "DarmanOrder"},
            {"review to decision", 0, Move::ToDecision, true, 2, "DarmanView"},
            {"processing back", 1, Move::BackToReview, true, 0, "MadadKaryReply"},
            {"approve", 2, Move::Approve, true, 3, ""},
            {"reject", 2, Move::Reject, true, 4, ""},
            {"stale referral", 1, Move::ToProcessing, false, 1, "DarmanOrder"},
            {"stale opinion", 2, Move::ToDecision, false, 2, "DarmanView"},
            {"stale back", 0, Move::BackToReview, false, 0, "MadadKaryReply"},
            {"approved is final", 3, Move::Reject, false, 3, ""},
            {"rejected is final", 4, Move::Approve, false, 4, ""},
            {"approved by the other", 3, Move::Approve, false, 3, ""},
        };
        // Each of the eleven rows is repeated per available engine, with the engine in the row's
        // name to tell failures apart. The move travels as an int and transitions casts it back.
        for (const QString &e : TestDatabase::availableEngines())
            for (const auto &[name, stored, move, done, after, text] : rows)
                QTest::addRow("%s %s", name, qPrintable(e))
                    << e << stored << int(move) << done << after << QString::fromLatin1(text);
    }
    void transitions()
    {
        QFETCH(QString, engine);
        QFETCH(int, stored);
        QFETCH(int, move);
        QFETCH(bool, done);
        QFETCH(int, after);
        QFETCH(QString, textColumn);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 7, w.mainA, QStringLiteral("1403/02/01"), 1, stored);
        const QString text = QStringLiteral("بررسی وضعیت درمان");
        // A move that finds the request in another state is not an error: ok() is true and the key
        // tells whether a row changed. For "stale referral" the request is in 1, ToProcessing
        // expects 0, so the key is not 1, the state stays 1 and DarmanOrder stays empty.
        const SaveOutcome moved = RequestData::move(d, Move(move), 7, text, nullptr);
        QVERIFY(moved.ok());
        QCOMPARE(moved.key == 1, done);
        QCOMPARE(column(d, "RequestStateId", 7).toInt(), after);
        // For a refused move the column must still be empty, so the text cannot be written apart
        // from the state change.
        if (!textColumn.isEmpty())
            QCOMPARE(column(d, qPrintable(textColumn), 7).toString(), done ? text : QString());
        // The moves write no stamp and no audit row.
        QVERIFY(column(d, "EditInfo", 7).isNull());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 0);
    }

    // The reply is stored only while the request is still in processing.
    void reply_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void reply()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        // The two requests differ in code and state, 1 for processing and 0 for review, so the
        // different outcomes below come from the state.
        addRequest(d, 1, w.mainA, QStringLiteral("1403/02/01"), 1, 1);
        addRequest(d, 2, w.mainA, QStringLiteral("1403/02/01"), 1, 0);
        QCOMPARE(RequestData::saveReply(d, 1, QStringLiteral("پرونده پزشکی دریافت شد"), nullptr).key, 1);
        QCOMPARE(column(d, "MadadKaryReply", 1).toString(), QStringLiteral("پرونده پزشکی دریافت شد"));
        // A reply that comes too late is reported as ok with key 0, so a caller has to read the
        // key to know whether the text was stored.
        const SaveOutcome refused = RequestData::saveReply(d, 2, QStringLiteral("x"), nullptr);
        QVERIFY(refused.ok());
        QCOMPARE(refused.key, 0);
        QVERIFY(column(d, "MadadKaryReply", 2).isNull());
    }

    void lists_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void lists()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        // After the date come the type and the state. Requests 1, 2, 5, 6 and 8 belong to folder
        // A, 3 and 4 to folder B, and 6 is the one from 1402. Changing a row here shifts several
        // expected lists below.
        addRequest(d, 1, w.mainA, QStringLiteral("1403/01/15"), 1, 0);
        addRequest(d, 2, w.childA, QStringLiteral("1403/03/20"), 2, 1);
        addRequest(d, 3, w.mainB, QStringLiteral("1403/05/01"), 1, 2);
        addRequest(d, 4, w.mainB, QStringLiteral("1403/06/01"), 1, 3);
        addRequest(d, 5, w.mainA, QStringLiteral("1403/07/01"), 2, 3);
        addRequest(d, 6, w.mainA, QStringLiteral("1402/11/01"), 1, 3);
        addRequest(d, 8, w.childA, QStringLiteral("1403/08/01"), 1, 4);
        // Queues: only their state.
        QCOMPARE(codes(d, RequestData::queue(0)), QList<qint64>({1}));
        QCOMPARE(codes(d, RequestData::queue(1)), QList<qint64>({2}));
        QCOMPARE(codes(d, RequestData::queue(2)), QList<qint64>({3}));
        // The one request in state 2 is number 3, of folder B, so narrowing that queue to folder A
        // leaves nothing.
        QCOMPARE(codes(d, RequestData::queue(2, w.folderA)), QList<qint64>());
        // Year list with its filters.
        QCOMPARE(codes(d, RequestData::list({.year = 1403, .typeId = {}, .from = {}, .to = {}})),
                 QList<qint64>({1, 2, 3, 4, 5, 8}));
        QCOMPARE(codes(d, RequestData::list({.year = 1403, .typeId = 2, .from = {}, .to = {}})), QList<qint64>({2, 5}));
        // Both ends of the range are included: request 2 lies on the first date and request 4 on
        // the last. Year first and zero padding make these date texts sort in calendar order.
        QCOMPARE(codes(d, RequestData::list({1403, {}, QStringLiteral("1403/03/20"), QStringLiteral("1403/06/01")})),
                 QList<qint64>({2, 3, 4}));
        // An empty start leaves the range open below, yet request 6 stays out because the year
        // still applies.
        QCOMPARE(codes(d, RequestData::list({1403, {}, {}, QStringLiteral("1403/03/20")})), QList<qint64>({1, 2}));
        QCOMPARE(codes(d, RequestData::list({1403, {}, {}, {}, w.folderB})), QList<qint64>({3, 4}));
        // The approved page: state 3 of the year, type and dates.
        QCOMPARE(codes(d, RequestData::list({1403, {}, {}, {}, 0, 3})), QList<qint64>({4, 5}));
        QCOMPARE(codes(d, RequestData::list({1402, {}, {}, {}, 0, 3})), QList<qint64>({6}));
        QCOMPARE(codes(d, RequestData::list({1403, 1, {}, {}, 0, 3})), QList<qint64>({4}));
        QCOMPARE(codes(d, RequestData::list({1403, {}, QStringLiteral("1403/06/15"), {}, 0, 3})), QList<qint64>({5}));
        // A case file's requests, of one member or of all.
        QCOMPARE(codes(d, RequestData::folderRequests(w.folderA, w.mainA)), QList<qint64>({1, 5, 6}));
        // A variant without a value stands for all members, which adds requests 2 and 8 of the
        // child to the main person's 1, 5 and 6, whatever their year or state.
        QCOMPARE(codes(d, RequestData::folderRequests(w.folderA, QVariant())), QList<qint64>({1, 2, 5, 6, 8}));
        const QVariantMap row = RequestData::read(2);
        QCOMPARE(row.value(QStringLiteral("State")).toString(), QStringLiteral("درحال پردازش"));
        QCOMPARE(row.value(QStringLiteral("Shakhs")).toString(), QStringLiteral("علی کریمی"));
        QCOMPARE(row.value(QStringLiteral("FolderId")).toLongLong(), w.folderA);
        QCOMPARE(row.value(QStringLiteral("RequestType")).toString(), QStringLiteral("جهیزیه"));
        // An unknown code gives an empty map, so callers can test for emptiness before using the
        // fields.
        QVERIFY(RequestData::read(99).isEmpty());
    }

    // The save: state 0 and the date's year on insert, the year kept in step on edit, the audit
    // row with the row; a duplicate code is refused with nothing written.
    void save_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void save()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        // A bare QObject carrying the editor's object name stands in for the calling form, so the
        // save runs without a window.
        QObject form;
        form.setObjectName(QStringLiteral("RequestEditForm"));
        // The fields are code, type, person, date and subject. There is no year among them: the
        // 1402 checked below has to come out of the date.
        RequestData::Request r{5, 1, w.mainA, QStringLiteral("1402/12/20"), QStringLiteral("کمک هزینه عمل")};
        QVERIFY(RequestData::insert(d, r, QStringLiteral("ثبت درخواست پرونده 10 شخص زهرا کریمی"), QStringLiteral("10"),
                                    &form)
                    .ok());
        QCOMPARE(column(d, "RequestStateId", 5).toInt(), 0);
        QCOMPARE(column(d, "Year", 5).toInt(), 1402);
        QVERIFY(!column(d, "CreateInfo", 5).toString().isEmpty());
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log")).toString(),
                 QStringLiteral("ثبت درخواست پرونده 10 شخص زهرا کریمی"));
        // The new date crosses into the next year, so the stored Year must go from 1402 to 1403
        // with it.
        r.date = QStringLiteral("1403/01/05");
        QVERIFY(
            RequestData::update(d, r, QStringLiteral("ويرايش درخواست پرونده 10"), QStringLiteral("10"), &form).ok());
        QCOMPARE(column(d, "Year", 5).toInt(), 1403);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 2);
        // The twin reuses code 5 for another person. Afterwards the row must still belong to the
        // first person and Log must still hold two rows, one from the insert and one from the
        // update.
        RequestData::Request twin{5, 2, w.mainB, QStringLiteral("1403/01/06"), QStringLiteral("دیگر")};
        const SaveOutcome dup = RequestData::insert(d, twin, QStringLiteral("ثبت"), QStringLiteral("11"), &form);
        QVERIFY(!dup.ok());
        QCOMPARE(column(d, "Person_Code", 5).toLongLong(), w.mainA);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 2);
        // With 5 as the sole stored code the next one is 6, so it follows the code and not the
        // number of rows.
        QCOMPARE(RequestData::nextCode(), 6);
    }

    // Delete: pictures row, request and one audit row together, then the files.
    void remove_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void remove()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QTemporaryDir folder;
        // Set before any picture is saved. The temporary folder is deleted with its contents when
        // the test returns.
        programSettings().ProgramFolder = folder.path();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 3, w.mainA, QStringLiteral("1403/02/01"), 1);
        addRequest(d, 4, w.mainA, QStringLiteral("1403/02/02"), 1);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QString error;
        QVERIFY2(TLib::SavePic(picture, QStringLiteral("RequestPics"), QStringLiteral("Pic"),
                               QStringLiteral("Request_Code"), 3, false, &error),
                 qPrintable(error));
        QVERIFY(TLib::SavePic(picture, QStringLiteral("RequestPics"), QStringLiteral("Pic2"),
                              QStringLiteral("Request_Code"), 3, false));
        const QString file = QDir(TLib::fileStoreRoot()).filePath(QStringLiteral("RequestPics/Pic/3.jpg"));
        // The file is checked before the delete too, since its absence afterwards would otherwise
        // prove nothing.
        QVERIFY(QFile::exists(file));
        // The form and action names identify the delete in the audit row; 'Delete' is matched
        // again in the last query.
        RequestData::remove(3, QStringLiteral("RequestListForm"), QStringLiteral("Delete"));
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QFile::exists(QDir(TLib::fileStoreRoot()).filePath(QStringLiteral("RequestPics/Pic2/3.jpg"))));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM RequestPics")).toInt(), 0);
        // Request 4 is the one left, which shows that the delete is limited to the given code.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Request")).toInt(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Request' AND TableIdValue = 3 "
                                         "AND ActionName = 'Delete'"))
                     .toInt(),
                 1);
    }
};

// Supplies main and the application object. The moc include after it is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestRequestData)
#include "tst_requestdata.moc"
