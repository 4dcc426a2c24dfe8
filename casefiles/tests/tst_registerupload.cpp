// The upload to the central register against a fake register on loopback, on both engines: the
// bodies of the five passes from one household, which rows are marked and when, how a run ends,
// a run killed halfway and taken up again, and the screen's upload with its progress and cancel.
// (Here and not with the messaging tests: the research pass needs the case files' tables.)

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fake register
#include "RegisterUploadBodies.h"
#endif
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/widgets/MessageDialog.h"
#include "messaging/register/RegisterBodies.h"
#include "messaging/register/RegisterUpload.h"
#include "messaging/ui/EstelamForms.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace messaging;
using registertest::FakeRegister;
using registertest::path;

// Lets a FakeAnswer be a column of test data, as failureEndsTheRun uses it. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FakeAnswer)

namespace {

// The environment variable that makes main() run as the child of killedMidPass. Its value is the
// database name on PostgreSQL and the database file on SQLite.
const char ChildDb[] = "VELNORA_REGISTER_KILL_DB";
const QByteArray Payment = path(RegisterPaths::Payment);
const QByteArray FolderApi = path(RegisterPaths::Folder);

// Table and column names cannot be bound as parameters, so they are put into the text and only the
// id is bound. Callers must pass fixed names.
QVariant syncState(db::Database &d, const QString &table, const QString &key, qint64 id)
{
    return d.scalar(QStringLiteral("SELECT SyncState FROM %1 WHERE %2 = ?").arg(table, key), {id});
}

// The database refuses to mark a row of `table` sent when `when` holds (a trigger, as each engine
// writes one).
void refuseMarks(db::Database &d, const QString &table, const QString &when)
{
    // PostgreSQL triggers call a function, so that is created first; SQLite carries the body in
    // the trigger itself. `when` must be an expression both engines accept. The names are fixed,
    // so this can be called once per database. Being limited to updates of SyncState, the trigger
    // lets changes to other columns through.
    if (d.engine() == db::Engine::PostgreSQL) {
        d.exec(QStringLiteral("CREATE FUNCTION RefuseMark() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                              "'no mark'; END $$ LANGUAGE plpgsql"));
        d.exec(QStringLiteral("CREATE TRIGGER RefuseMark BEFORE UPDATE OF SyncState ON %1 FOR EACH ROW WHEN (%2) "
                              "EXECUTE FUNCTION RefuseMark()")
                   .arg(table, when));
    } else {
        // RAISE(ABORT) makes the UPDATE fail and takes back what that statement changed.
        d.exec(QStringLiteral("CREATE TRIGGER RefuseMark BEFORE UPDATE OF SyncState ON %1 WHEN %2 BEGIN "
                              "SELECT RAISE(ABORT, 'no mark'); END")
                   .arg(table, when));
    }
}

// A mark of 0 means sent. Null, as well as a number above 0, means still to send: null and 2 are
// pending, 0 is not. longRun writes the same condition in SQL.
bool pending(db::Database &d, const QString &table, const QString &key, qint64 id)
{
    const QVariant v = syncState(d, table, key, id);
    return v.isNull() || v.toInt() > 0;
}

// An entry is the path, a space and the body, so comparing the list checks where a body went and
// in which order as well as its text. Token requests are left out because they carry no row.
QList<QByteArray> sentBodies(const FakeRegister &f)
{
    QList<QByteArray> out;
    for (const FakeRequest &r : f.server->requests())
        if (r.path != path(RegisterPaths::Token))
            out << r.path + ' ' + r.body;
    return out;
}

// For a direct payment this is the DirectPaymentId as text, so the tests compare it with
// QString::number of the row's id.
QString factorOf(const FakeRequest &r)
{
    return registertest::bodyOf(r).value(QStringLiteral("FactorId")).toString();
}

// A person with a national code and a recorded sex, in its own case file.
qint64 personWithCode(db::Database &d, const QString &code)
{
    // Both the code and the sex are needed for a person to be sent; the bodies test shows that one
    // without either stays pending.
    const qint64 folder = Fixtures::addHousehold(d);
    Fixtures::PersonSpec p;
    p.sarparast = 1;
    p.extra = {{QStringLiteral("NatCode"), code}, {QStringLiteral("Sex"), 1}};
    return Fixtures::addPerson(d, folder, p);
}

// Clears every pending mark: the rows a test adds afterwards are the only ones to send.
void markAllSent(db::Database &d)
{
    // Has to run before a test adds its own rows, since it sets every row then in these six tables
    // to 0.
    for (const char *t : {"Folder", "Person", "Research", "DirectPayment", "HavalehPay", "Variz"})
        d.exec(QStringLiteral("UPDATE %1 SET SyncState = 0").arg(QLatin1String(t)));
}

// A database with the register account and one person with a code, everything sent before.
struct UploadFixture
{
    explicit UploadFixture(const QString &engine = QStringLiteral("SQLite")) : tdb(engine), d(tdb.db())
    {
        // The account comes before any run because a run without a charity id ends before it
        // sends, as runEnds shows. The person is marked as sent along with the rest, so the
        // accepted counts in the tests cover just the rows they add.
        loginTestUser(-1);
        registertest::setAccount(d);
        who = personWithCode(d, QStringLiteral("0012345678"));
        markAllSent(d);
    }
    // The order of these members matters: `d` refers into `tdb`, and members are initialised in
    // the order they are declared.
    TestDatabase tdb;
    db::Database &d;
    qint64 who = 0;
};

// The child's side of killedMidPass. It opens the parent's database on a connection of its own,
// aims the upload at the parent's fake register and runs it until the parent kills it.
int runChild()
{
    db::ConnectionParams p;
    // On PostgreSQL the server's parameters come from TestDatabase and just the database name is
    // replaced; on SQLite the file is enough.
    if (qEnvironmentVariable("VELNORA_REGISTER_KILL_ENGINE") == QLatin1String("PostgreSQL")) {
        p = TestDatabase::postgresServer();
        p.databaseName = qEnvironmentVariable(ChildDb);
    } else {
        p.databaseFile = qEnvironmentVariable(ChildDb);
    }
    ConnectionForm().SQLConn.open(p);
    loginTestUser(-1);
    RegisterEndpoints &e = registerEndpoints();
    // The address comes from the parent and not from the program's settings, so fromSettings is
    // switched off before it is set.
    e.fromSettings = false;
    e.baseUrl = qEnvironmentVariable("VELNORA_REGISTER_KILL_URL");
    // Long enough that the unanswered request does not time out first: the run must still be
    // waiting for it when the parent kills the process.
    e.timeoutMs = 60000;
    // Makes the internet check succeed, so the child does not depend on the machine being online.
    TLib::setInternetConnectionHook([] { return true; });
    RegisterUpload::runToEnd(SQLConn(), 7);
    // Reached only if nobody killed the child. The process then ends normally, and the parent's
    // check for CrashExit fails.
    return 0;
}

} // namespace

class TestRegisterUpload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each data row. Endpoints, token and hooks belong to the whole process: a token
    // left over would make the next test's count of token requests wrong, and a hook left over
    // would answer for it.
    void cleanup()
    {
        registerEndpoints() = {};
        InquiryToken().clear();
        TLib::setInternetConnectionHook({});
        TLib::setMessageHook({});
    }

    // One household with every case the bodies must get right, sent pass by pass.
    void bodies_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void bodies()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        db::Database &d = tdb.db();
        registertest::setAccount(d);
        // Clears whatever the new database and the account bring along, so the counts below come
        // from this test's rows alone.
        markAllSent(d);

        Fixtures::Household h;
        // The quotes and the backslash have to be escaped in a JSON body, and the Persian digit
        // has to arrive unchanged.
        h.extra = {{QStringLiteral("HomeAddress"), QStringLiteral("تهران، خیابان \"آزادی\" \\ پلاک ۲")},
                   {QStringLiteral("HomeTel"), QStringLiteral("02144556677")}};
        const qint64 folder = Fixtures::addHousehold(d, h);
        // Puts everyone in the same case file, which the checks on the folder's mark further down
        // rely on.
        const auto person = [&](const QString &name, const QVariantMap &extra, int sarparast = 0) {
            Fixtures::PersonSpec p;
            p.name = name;
            p.sarparast = sarparast;
            p.extra = extra;
            return Fixtures::addPerson(d, folder, p);
        };
        // The name holds a tab, quotes and a control character, which JSON does not allow
        // unescaped inside a string. Sayyed is null here and 1 for the daughter, so both cases
        // appear in the bodies.
        const qint64 head = person(QStringLiteral("علی\t\"رضا\"\x01"),
                                   {{QStringLiteral("NatCode"), QStringLiteral("0012345678")},
                                    {QStringLiteral("Sex"), 1},
                                    {QStringLiteral("Sayyed"), QVariant()},
                                    {QStringLiteral("Cell"), QStringLiteral("09121234567")},
                                    {QStringLiteral("FatherName"), QStringLiteral("حسن")}},
                                   1);
        // Three people count as having no code: one with none, one with blanks and one with zeros.
        // They are neither counted nor sent, nor named in the summary.
        const qint64 noCode = person(QStringLiteral("بی کد"), {{QStringLiteral("Sex"), 1}});
        person(QStringLiteral("خالی"), {{QStringLiteral("NatCode"), QStringLiteral("  ")}, {QStringLiteral("Sex"), 1}});
        person(QStringLiteral("صفر"),
               {{QStringLiteral("NatCode"), QStringLiteral("0000000000")}, {QStringLiteral("Sex"), 1}});
        // A code without a sex is a different case: the person is counted as pending but held
        // back, and the summary names them.
        const qint64 noSex =
            person(QStringLiteral("نامعلوم"), {{QStringLiteral("NatCode"), QStringLiteral("0098765432")}});
        const qint64 daughter =
            person(QStringLiteral("فاطمه"), {{QStringLiteral("NatCode"), QStringLiteral("0011111111")},
                                             {QStringLiteral("Sex"), 0},
                                             {QStringLiteral("Sayyed"), 1}});
        // A person without a case file (the editor of persons outside the charity's households).
        const qint64 alone = daughter + 100;
        // Inserted directly because the fixture call used above takes a case file. The id lies 100
        // past the last one given out so the two cannot clash. SyncState is left at its default,
        // which counts as pending.
        d.exec(QStringLiteral("INSERT INTO Person (Person_Code, Name, Family, NatCode, Sex, Deleted, Sarparast) "
                              "VALUES (?, 'تنها', 'محمدی', '0022222222', 1, 0, 0)"),
               {alone});

        // The research rows below refer to this scholar as number 1.
        d.exec(QStringLiteral("INSERT INTO Scholar (ScholarId, Name, Family) VALUES (1, 'زهرا', 'احمدی')"));
        const auto research = [&](qint64 id, qint64 who, const QString &view) {
            d.exec(
                QStringLiteral("INSERT INTO Research (ResearchId, Person_Code, ScholarId, ResearchDate, ResearchView, "
                               "HelpComment, Year) VALUES (?, ?, 1, '1403/02/11', ?, 'کمک ماهانه', 1403)"),
                {id, who, view});
        };
        // The views use the three kinds of line break, \n, \r\n and \r, so the expected bodies fix
        // what becomes of each. The third row belongs to the person without a code and must stay
        // behind.
        research(1, head, QStringLiteral("خط اول\nخط دوم"));
        research(2, daughter, QStringLiteral("الف\r\nب\rج"));
        research(3, noCode, QStringLiteral("ارسال نمی شود"));

        // Of the four direct payments one is plain, one is of payment type 2, one has no case file
        // and one belongs to the person without a code. The first three are sent.
        const qint64 cash = Fixtures::addDirectPayment(d, head, {{QStringLiteral("Cmnt"), QStringLiteral("ماهانه")}});
        const qint64 goods = Fixtures::addDirectPayment(
            d, daughter, {{QStringLiteral("PaymentTypeID"), 2}, {QStringLiteral("KhadamatTypeId"), 5}});
        const qint64 group = Fixtures::addDirectPayment(d, daughter, {{QStringLiteral("FolderId"), QVariant()}});
        Fixtures::addDirectPayment(d, noCode);
        // The remittance and its payment have different dates, so the expected body shows which of
        // them is used.
        const qint64 remittance = Fixtures::addRemittance(d, head,
                                                          {{QStringLiteral("Date"), QStringLiteral("1402/12/25")},
                                                           {QStringLiteral("Cmnt"), QStringLiteral("حواله دارو")}});
        const qint64 remittancePay =
            Fixtures::addRemittancePayment(d, remittance, {{QStringLiteral("Date"), QStringLiteral("1403/01/15")}});
        const qint64 goodsRemittance = Fixtures::addRemittance(d, daughter, {{QStringLiteral("PaymentTypeID"), 2}});
        const qint64 goodsPay = Fixtures::addRemittancePayment(d, goodsRemittance);
        // Two rows of the same table that the credit pass treats differently: the one with
        // Bestankar 0 and a negative amount is sent, while the plain credit is neither counted nor
        // sent and is still pending at the end.
        const qint64 credit = Fixtures::addCredit(d, head);
        const qint64 spent = Fixtures::addCredit(d, head,
                                                 {{QStringLiteral("Bestankar"), 0},
                                                  {QStringLiteral("Amount"), -250000},
                                                  {QStringLiteral("Cmnt"), QStringLiteral("برداشت")}});

        // The progress counts: persons with a code (sent or held back), research and payments to go.
        QCOMPARE(RegisterData::pendingCount(d, RegisterData::Pass::Persons), 4);
        // Worked through: research has three rows less the one without a code, so 2, and direct
        // payments four less one, so 3. The four persons counted above are the head, the one
        // without a sex, the daughter and the one without a case file.
        QCOMPARE(RegisterData::pendingCount(d, RegisterData::Pass::Research), 2);
        QCOMPARE(RegisterData::pendingCount(d, RegisterData::Pass::DirectPayments), 3);
        QCOMPARE(RegisterData::pendingCount(d, RegisterData::Pass::RemittancePayments), 2);
        QCOMPARE(RegisterData::pendingCount(d, RegisterData::Pass::CreditPayments), 1);

        FakeRegister f;
        const UploadSummary s = RegisterUpload::runToEnd(d, 2);
        QVERIFY2(s.endedWith.isEmpty(), qPrintable(s.endedWith));
        QVERIFY(s.completed);
        // The ids go in the order of the passes, since the bodies contain them and the comparison
        // is by position.
        const QList<QByteArray> expected =
            registertest::expectedBodies({folder, cash, goods, group, remittancePay, goodsPay, spent});
        const QList<QByteArray> got = sentBodies(f);
        // Sizes are compared first, so indexing `expected` below stays in range. Bodies are then
        // compared one at a time as text, which makes a difference readable in the test output.
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            QCOMPARE(QString::fromUtf8(got.at(i)), QString::fromUtf8(expected.at(i)));
        // The token is asked for once and then carried by all the uploads; the token request
        // itself has none to show yet.
        for (const FakeRequest &r : f.server->requests())
            if (r.path != path(RegisterPaths::Token))
                QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-1"));

        QCOMPARE(s.accepted, qint64(got.size()));
        QCOMPARE(s.refused, 0);
        // The person, the case file and where to enter the sex.
        QCOMPARE(s.notSent, QStringList{QStringLiteral("نامعلوم محمدی (0098765432) : جنسیت ثبت نشده؛ در پرونده ") +
                                        QString::number(folder) + RegisterBodies::kNoSexWhere});
        QVERIFY(s.text().contains(QStringLiteral("جنسیت ثبت نشده")));
        // The head and the person without a case file were accepted and are marked. The two checks
        // after these show that neither a missing sex nor a missing code lets a person be marked.
        QVERIFY(!pending(d, QStringLiteral("Person"), QStringLiteral("Person_Code"), head));
        QVERIFY(!pending(d, QStringLiteral("Person"), QStringLiteral("Person_Code"), alone));
        QVERIFY(pending(d, QStringLiteral("Person"), QStringLiteral("Person_Code"), noSex));
        QVERIFY(pending(d, QStringLiteral("Person"), QStringLiteral("Person_Code"), noCode));
        // The case file is marked although two kinds of its members were not sent. Holding a
        // person back does not keep the folder pending; a refusal by the register does, as
        // editsAndRefusalsKeepRowsPending shows.
        QVERIFY(!pending(d, QStringLiteral("Folder"), QStringLiteral("FolderId"), folder));
        QVERIFY(pending(d, QStringLiteral("Research"), QStringLiteral("ResearchId"), 3));
        QVERIFY(!pending(d, QStringLiteral("Variz"), QStringLiteral("VarizID"), spent));
        QVERIFY(pending(d, QStringLiteral("Variz"), QStringLiteral("VarizID"), credit));
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("1403/05/10"));
        // Of the four persons counted before the run, the one without a sex is left.
        QCOMPARE(RegisterData::pendingCount(d, RegisterData::Pass::Persons), 1);

        // A sent person whose case file changes is counted (and sent) again.
        d.exec(QStringLiteral("UPDATE Folder SET SyncState = 2 WHERE FolderId = ?"), {folder});
        // The changed folder brings back its two sent persons, the head and the daughter, beside
        // the one without a sex: 3. The person without a case file is not affected.
        QCOMPARE(RegisterData::pendingCount(d, RegisterData::Pass::Persons), 3);
        // Put back so that the run below really has nothing to send.
        d.exec(QStringLiteral("UPDATE Folder SET SyncState = 0 WHERE FolderId = ?"), {folder});

        // Sent again, only what is still pending and can go: nothing.
        f.server->clearRequests();
        const UploadSummary again = RegisterUpload::runToEnd(d);
        QCOMPARE(again.accepted, 0);
        QCOMPARE(f.uploads(), 0);
        // The person without a sex is reported again on each run until the sex is recorded.
        QCOMPARE(again.notSent.size(), 1);
    }

    // Every third payment refused: only the accepted marked; the next run sends the refused only.
    void refusedStayPending_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void refusedStayPending()
    {
        QFETCH(QString, engine);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        const qint64 who = fx.who;
        QList<qint64> rows;
        // The amounts run from 1000 to 9000, so no two of the nine payments are alike.
        for (int i = 0; i < 9; ++i)
            rows << Fixtures::addDirectPayment(d, who, {{QStringLiteral("Amount"), 1000 * (i + 1)}});
        FakeRegister f;
        int n = 0;
        // The counter goes up with each request, so requests 3, 6 and 9 are refused. Those are the
        // rows with index 2, 5 and 8, which is what i % 3 == 2 picks out below.
        f.server->handle(Payment, [&n](const FakeRequest &) {
            return ++n % 3 == 0 ? FakeAnswer::json(R"({"IsSuccess":false,"Message":"مبلغ نامعتبر است"})")
                                : FakeAnswer::json(registertest::Accepted);
        });
        const UploadSummary s = RegisterUpload::runToEnd(d, 4);
        QCOMPARE(s.accepted, 6);
        QCOMPARE(s.refused, 3);
        // Three refusals with the same text give one message; the number of refusals is kept
        // separately.
        QCOMPARE(s.refusedMessages, QStringList{QStringLiteral("مبلغ نامعتبر است")});
        QVERIFY(s.completed);
        QVERIFY(s.text().contains(QStringLiteral("پذیرفته نشده : 3")));
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), rows.at(i)),
                     i % 3 == 2);
        // Refusals do not stop a run from completing, so the date is written even though three
        // rows remain.
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("1403/05/10"));

        f.server->clearRequests();
        // A bare `true` as the body counts as accepted, just like the object with IsSuccess.
        f.server->handle(Payment, [](const FakeRequest &) { return FakeAnswer::json("true"); });
        // The first run has already written the date. Setting it back lets the check at the end
        // prove that the second run wrote it too.
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '0' WHERE SettingName = 'KuvLastUpdate'"));
        const UploadSummary next = RegisterUpload::runToEnd(d);
        QCOMPARE(next.accepted, 3);
        QStringList sent;
        // The requests were cleared between the runs, so these are the second run's alone; they
        // come in the order of the rows.
        for (const FakeRequest &r : f.server->requestsTo(Payment))
            sent << factorOf(r);
        QCOMPARE(sent,
                 QStringList({QString::number(rows.at(2)), QString::number(rows.at(5)), QString::number(rows.at(8))}));
        QCOMPARE(f.tokens(), 0); // the token is kept for the program run
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("1403/05/10"));
    }

    // What a run sends, and whether it writes the date, when there is nothing to send, when the
    // token is refused, when the internet or the charity's id is missing.
    void runEnds_data()
    {
        // `tokens` is how many token requests the register should see, and `endedWith` is the text
        // the run ends with, empty for a normal end.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("tokens");
        QTest::addColumn<bool>("dateWritten");
        QTest::addColumn<QString>("endedWith");
        for (const QString &engine : TestDatabase::availableEngines()) {
            const auto row = [&](const char *name, int tokens, bool written, const QString &ended) {
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name)))
                    << engine << QString::fromLatin1(name) << tokens << written << ended;
            };
            // Having nothing to send still asks for a token and writes the date. A refused token
            // gives the register's own message if there is one and the fixed text if not. Without
            // internet or a charity id the run stops before the token is asked for, hence the 0.
            row("nothing pending", 1, true, {});
            row("token refused", 1, false, QStringLiteral("کاربر نامعتبر"));
            row("token without Data", 1, false, kTokenRefused);
            row("no internet", 0, false, kNoInternet);
            row("no charity id", 0, false,
                QStringLiteral("شناسه خیریه در سامانه استعلام تنظیم نشده است؛ اطلاعاتی ارسال نشد"));
        }
    }
    void runEnds()
    {
        QFETCH(QString, engine);
        QFETCH(QString, situation);
        QFETCH(int, tokens);
        QFETCH(bool, dateWritten);
        QFETCH(QString, endedWith);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        const qint64 who = fx.who;
        qint64 row = 0;
        FakeRegister f;
        // In the situation with nothing pending no payment is added; `row` stays 0 and the check
        // of its mark further down is skipped.
        if (situation != u"nothing pending")
            row = Fixtures::addDirectPayment(d, who);
        // Each branch sets up its one obstacle after the fixture has stored a working account. The
        // missing charity id is a single blank, so blanks have to count as missing.
        if (situation == u"token refused")
            f.server->answer(path(RegisterPaths::Token),
                             FakeAnswer::json(R"({"IsSuccess":false,"StatusCode":401,"Message":"کاربر نامعتبر"})"));
        else if (situation == u"token without Data")
            f.server->answer(path(RegisterPaths::Token), FakeAnswer::json(R"({"IsSuccess":true})"));
        else if (situation == u"no internet")
            TLib::setInternetConnectionHook([] { return false; });
        else if (situation == u"no charity id")
            registertest::setAccount(d, QStringLiteral("u"), registertest::Password, QStringLiteral(" "));
        const UploadSummary s = RegisterUpload::runToEnd(d);
        QCOMPARE(s.endedWith, endedWith);
        QCOMPARE(f.tokens(), tokens);
        // No situation here may let a row out: either there is none, or the run has no token to
        // send it with.
        QCOMPARE(f.uploads(), 0);
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")),
                 dateWritten ? QStringLiteral("1403/05/10") : QStringLiteral("0"));
        if (row)
            QVERIFY(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), row));
        if (!endedWith.isEmpty())
            QVERIFY(s.text().contains(endedWith));
    }

    // A failure that says nothing of the row ends the run with one message: the row before it is
    // marked, it and the rows out after it stay pending, and the date is not written.
    void failureEndsTheRun_data()
    {
        // What happens after the answer does not depend on the engine, so the kinds of failure are
        // the rows and the fixture uses its default, SQLite.
        QTest::addColumn<FakeAnswer>("answer");
        QTest::newRow("silence") << FakeAnswer::silence();
        // The body claims success but the status is 500, so the status has to win.
        QTest::newRow("500") << FakeAnswer::json(R"({"IsSuccess":true})", 500);
        // The answer breaks off inside the body, after the part that says success.
        QTest::newRow("cut") << FakeAnswer::cut(R"({"IsSuccess":true,"Message":"..."})");
        QTest::newRow("dropped") << FakeAnswer::drop();
    }
    void failureEndsTheRun()
    {
        QFETCH(FakeAnswer, answer);
        UploadFixture fx;
        db::Database &d = fx.d;
        const qint64 who = fx.who;
        QList<qint64> rows;
        for (int i = 0; i < 4; ++i)
            rows << Fixtures::addDirectPayment(d, who);
        FakeRegister f(FakeHttpServer::Scheme::Http, 500);
        // Queued answers are used up in order: the first payment is accepted, the second gets the
        // failure under test, and later ones get the fake register's usual answer.
        f.server->queue(Payment, FakeAnswer::json(registertest::Accepted));
        f.server->queue(Payment, answer);
        const UploadSummary s = RegisterUpload::runToEnd(d);
        // Just the beginning is compared, because details of the failure may follow the fixed
        // text.
        QVERIFY(s.endedWith.startsWith(kNoConnection));
        QVERIFY(!s.completed);
        QCOMPARE(s.accepted, 1);
        QVERIFY(f.server->requestsTo(Payment).size() >= 2); // the rest were out at once
        QVERIFY(!pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), rows.at(0)));
        // The rows after the failure may have been taken by the register, but none of them may be
        // marked.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), rows.at(i)));
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("0"));
    }

    // Up to kInFlight rows go out at once over the run's one connection, each marked only after
    // its own answer: a failing answer in the middle of them leaves the rows answered before it
    // marked, it and the rows out after it (taken by the register or not) pending; the next run
    // sends exactly those, again over one connection.
    void answersInFlight_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void answersInFlight()
    {
        QFETCH(QString, engine);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        QList<qint64> rows;
        for (int i = 0; i < 12; ++i)
            rows << Fixtures::addDirectPayment(d, fx.who, {{QStringLiteral("Amount"), 100 + i}});
        FakeRegister f;
        int seen = 0;
        // The fifth payment gets the failure. The delay of 100 ms holds back the answers, so the
        // run can fill its window before the first one arrives.
        f.server->handle(Payment, [&seen](const FakeRequest &) {
            FakeAnswer a =
                ++seen == 5 ? FakeAnswer::json(R"({"IsSuccess":true})", 500) : FakeAnswer::json(registertest::Accepted);
            a.delayMs = 100;
            return a;
        });
        const auto markedCount = [&] {
            // Looks at the table itself, so it sees marks at the moment they are written and not
            // when the summary is made.
            return d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE SyncState = 0")).toInt();
        };
        // Starts at -1 so that a window that never fills fails the comparison with 0 instead of
        // passing by accident.
        int markedWhenWindowFull = -1;
        f.server->onRequest = [&](const FakeRequest &r) {
            // `seen` does not yet include the request being looked at, hence the + 1.
            if (r.path == Payment && seen + 1 == RegisterUpload::kInFlight)
                markedWhenWindowFull = markedCount();
        };
        const UploadSummary s = RegisterUpload::runToEnd(d);
        QCOMPARE(markedWhenWindowFull, 0); // the window filled before the first answer came
        QVERIFY(s.endedWith.startsWith(kNoConnection));
        // Answers 1 to 4 came before the failure, so rows 0 to 3 are marked and rows 4 to 11 are
        // not.
        QCOMPARE(s.accepted, 4);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), rows.at(i)),
                     i >= 4);
        const qsizetype sent = f.server->requestsTo(Payment).size();
        // At least a full window went out, and the four answers that were marked can each have
        // made room for one more row. With a window of 8, for example, that is between 8 and 12
        // requests.
        QVERIFY2(sent >= RegisterUpload::kInFlight && sent <= 4 + RegisterUpload::kInFlight,
                 qPrintable(QString::number(sent)));
        QCOMPARE(f.server->connectionCount(), 1);
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("0"));

        f.server->clearRequests();
        // The hook and the failing handler belong to the first run; the handler's counter and the
        // hook must not touch the second.
        f.server->onRequest = {};
        f.server->handle(Payment, [](const FakeRequest &) { return FakeAnswer::json(registertest::Accepted); });
        const UploadSummary next = RegisterUpload::runToEnd(d);
        QVERIFY(next.completed);
        // Twelve rows less the four marked. Rows the register took during the first run without
        // being marked are included, so they go a second time.
        QCOMPARE(next.accepted, 8);
        QStringList again;
        for (const FakeRequest &r : f.server->requestsTo(Payment))
            again << factorOf(r);
        QStringList expected;
        for (int i = 4; i < rows.size(); ++i)
            expected << QString::number(rows.at(i));
        QCOMPARE(again, expected);
        // Clearing the requests does not reset the count of connections, so 2 means one connection
        // for each run.
        QCOMPARE(f.server->connectionCount(), 2);
    }

    // A mark the database refuses ends the run: its row stays pending, and so does the next row,
    // out at the same time and taken by the register: no answer is marked after one was not.
    void failedMarkEndsTheRun_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedMarkEndsTheRun()
    {
        QFETCH(QString, engine);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        // The trigger below looks for this comment, so it refuses the mark of this row and would
        // allow that of the next.
        const qint64 refused =
            Fixtures::addDirectPayment(d, fx.who, {{QStringLiteral("Cmnt"), QStringLiteral("no mark")}});
        const qint64 after = Fixtures::addDirectPayment(d, fx.who);
        // Set up after the rows are inserted and before the run; it reacts to updates of the mark,
        // not to inserts.
        refuseMarks(d, QStringLiteral("DirectPayment"), QStringLiteral("OLD.Cmnt = 'no mark'"));
        FakeRegister f;
        const UploadSummary s = RegisterUpload::runToEnd(d);
        QCOMPARE(s.endedWith, QStringLiteral("ثبت وضعیت ارسال در پایگاه داده ممکن نشد"));
        QVERIFY(!s.completed);
        // The register took both payments, yet neither counts as accepted: a row counts once its
        // mark is stored.
        QCOMPARE(s.accepted, 0);
        const QList<FakeRequest> sent = f.server->requestsTo(Payment);
        // Both were out before the first answer was dealt with, which is what makes the second
        // row's mark worth checking.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(factorOf(sent.at(0)), QString::number(refused));
        QCOMPARE(factorOf(sent.at(1)), QString::number(after));
        QVERIFY(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), refused));
        QVERIFY(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), after));
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("0"));
    }

    // A refused case-file mark leaves its last person pending too: the two are written together.
    void folderMarkWithItsPerson_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderMarkWithItsPerson()
    {
        QFETCH(QString, engine);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        const qint64 folder =
            d.scalar(QStringLiteral("SELECT FolderId FROM Person WHERE Person_Code = ?"), {fx.who}).toLongLong();
        // The fixture left both the person and the folder marked as sent, so they are made pending
        // again to have the persons pass send them.
        d.exec(QStringLiteral("UPDATE Person SET SyncState = 1 WHERE Person_Code = ?"), {fx.who});
        d.exec(QStringLiteral("UPDATE Folder SET SyncState = 1 WHERE FolderId = ?"), {folder});
        // The condition matches the step to 0 alone, so it is the marking as sent that fails. The
        // two updates above have already run.
        refuseMarks(d, QStringLiteral("Folder"), QStringLiteral("NEW.SyncState = 0"));
        FakeRegister f;
        const UploadSummary s = RegisterUpload::runToEnd(d);
        QCOMPARE(s.endedWith, QStringLiteral("ثبت وضعیت ارسال در پایگاه داده ممکن نشد"));
        QVERIFY(pending(d, QStringLiteral("Folder"), QStringLiteral("FolderId"), folder));
        // The person was accepted and the trigger is not on that table. The mark is missing
        // because it is undone together with the folder's.
        QVERIFY(pending(d, QStringLiteral("Person"), QStringLiteral("Person_Code"), fx.who));
    }

    // A run long enough for its journal to be copied into the database as it goes (on SQLite, by
    // a second connection) and for many pages read ahead: every row sent once, every one marked,
    // the token and every row over one connection.
    void longRun_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longRun()
    {
        QFETCH(QString, engine);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        {
            // One transaction for the thousand inserts saves a commit for each. The block ends it
            // before the run starts, so the run does not work inside it.
            db::Transaction tx(d);
            for (int i = 0; i < 1000; ++i)
                Fixtures::addDirectPayment(d, fx.who, {{QStringLiteral("Amount"), 100 + i}});
            tx.commit();
        }
        FakeRegister f;
        const UploadSummary s = RegisterUpload::runToEnd(d, 50);
        QVERIFY(s.completed);
        QCOMPARE(s.accepted, 1000);
        const QList<FakeRequest> sent = f.server->requestsTo(Payment);
        QCOMPARE(sent.size(), 1000);
        QSet<QString> factors;
        for (const FakeRequest &r : sent)
            factors << factorOf(r);
        // A thousand requests with a thousand different ids means that no row was sent twice and
        // none was left out.
        QCOMPARE(factors.size(), 1000);
        QCOMPARE(f.server->connectionCount(), 1);
        // The same condition as pending(), written in SQL so that the table is checked with one
        // query.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE SyncState IS NULL OR SyncState > 0"))
                     .toLongLong(),
                 0);
    }

    // A 401 takes one new token, once the answers out are in, and sends its row once more; the
    // row out beside it, taken with the old token, is not sent again.
    void expiredToken()
    {
        UploadFixture fx;
        db::Database &d = fx.d;
        const qint64 who = fx.who;
        const qint64 a = Fixtures::addDirectPayment(d, who);
        const qint64 b = Fixtures::addDirectPayment(d, who);
        FakeRegister f;
        // The first token request uses up the queued answer and gets tok-1; later ones get the
        // standing answer, tok-2.
        f.server->queue(path(RegisterPaths::Token), FakeAnswer::json(registertest::TokenOk));
        f.server->answer(path(RegisterPaths::Token),
                         FakeAnswer::json(R"({"IsSuccess":true,"StatusCode":200,"Data":"tok-2"})"));
        // Queued once, so just the first payment meets the 401 and its second attempt gets the
        // usual answer.
        f.server->queue(Payment, FakeAnswer::json("{}", 401));
        const UploadSummary s = RegisterUpload::runToEnd(d);
        QVERIFY(s.completed);
        QCOMPARE(s.accepted, 2);
        QCOMPARE(f.tokens(), 2);
        const QList<FakeRequest> sent = f.server->requestsTo(Payment);
        // Row a and row b go out together with the old token, then a goes alone with the new one:
        // three requests for two accepted rows. A fourth would mean that b was sent again.
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(0).header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(factorOf(sent.at(0)), QString::number(a));
        QCOMPARE(sent.at(1).header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(factorOf(sent.at(1)), QString::number(b));
        QCOMPARE(sent.at(2).header("Authorization"), QByteArray("Bearer tok-2"));
        QCOMPARE(factorOf(sent.at(2)), QString::number(a));

        // A second 401 on the same row ends the run.
        InquiryToken().clear();
        // Makes both payments pending again. With the token cleared as well, the second run starts
        // from the beginning.
        d.exec(QStringLiteral("UPDATE DirectPayment SET SyncState = 1"));
        // A standing answer this time, so the retry with the new token gets a 401 too.
        f.server->answer(Payment, FakeAnswer::json("{}", 401));
        const UploadSummary refused = RegisterUpload::runToEnd(d);
        QCOMPARE(refused.endedWith, kTokenRefused);
        QVERIFY(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), a));
    }

    // A row edited while its request is out stays pending; a case file stays pending while one
    // of the persons sent for it was refused.
    void editsAndRefusalsKeepRowsPending_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void editsAndRefusalsKeepRowsPending()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        db::Database &d = tdb.db();
        registertest::setAccount(d);
        // Built by hand because the test needs two persons in one case file, and UploadFixture
        // makes one.
        const qint64 folder = Fixtures::addHousehold(d);
        Fixtures::PersonSpec p1, p2;
        p1.extra = {{QStringLiteral("NatCode"), QStringLiteral("0012345678")}, {QStringLiteral("Sex"), 1}};
        p2.extra = {{QStringLiteral("NatCode"), QStringLiteral("0011111111")}, {QStringLiteral("Sex"), 0}};
        const qint64 taken = Fixtures::addPerson(d, folder, p1);
        const qint64 refused = Fixtures::addPerson(d, folder, p2);
        const qint64 edited = Fixtures::addDirectPayment(d, taken);
        const qint64 kept = Fixtures::addDirectPayment(d, taken);
        FakeRegister f;
        // Answers by national code, so the outcome does not depend on which person is sent first.
        f.server->handle(FolderApi, [&](const FakeRequest &r) {
            return registertest::bodyOf(r).value(QStringLiteral("NationalCode")).toString() == u"0011111111"
                       ? FakeAnswer::json(R"({"IsSuccess":false,"Message":"تکراری"})")
                       : FakeAnswer::json(registertest::Accepted);
        });
        // The cashier changes the first payment while its request is at the register.
        f.server->onRequest = [&](const FakeRequest &r) {
            // The run has read the row before this change, so its mark must not overwrite the new
            // SyncState of 2; otherwise the edit would never be sent.
            if (r.path == Payment && factorOf(r) == QString::number(edited))
                d.exec(QStringLiteral("UPDATE DirectPayment SET Cmnt = 'اصلاح شد', SyncState = 2 WHERE "
                                      "DirectPaymentId = ?"),
                       {edited});
        };
        const UploadSummary s = RegisterUpload::runToEnd(d);
        QVERIFY(s.completed);
        QCOMPARE(s.refused, 1);
        QVERIFY(!pending(d, QStringLiteral("Person"), QStringLiteral("Person_Code"), taken));
        QVERIFY(pending(d, QStringLiteral("Person"), QStringLiteral("Person_Code"), refused));
        // One accepted person is not enough: the folder waits for the refused one, so that both go
        // again next time.
        QVERIFY(pending(d, QStringLiteral("Folder"), QStringLiteral("FolderId"), folder));
        QVERIFY(pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), edited));
        QVERIFY(!pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), kept));

        // Next time the case file goes again with both persons; the edit goes as it is now.
        f.server->clearRequests();
        // Without this the second run would edit the payment again while it is out, and it would
        // stay pending.
        f.server->onRequest = {};
        f.server->handle(FolderApi, [](const FakeRequest &) { return FakeAnswer::json(registertest::Accepted); });
        const UploadSummary next = RegisterUpload::runToEnd(d);
        // The accepted person is already marked, yet goes again because the folder is still
        // pending.
        QCOMPARE(f.server->requestsTo(FolderApi).size(), 2);
        // The edited payment is the only one left, so the first request is its own, and it has to
        // carry the new comment.
        QCOMPARE(registertest::bodyOf(f.server->requestsTo(Payment).at(0)).value(QStringLiteral("Cmnt")).toString(),
                 QStringLiteral("اصلاح شد"));
        // Two persons and one payment.
        QCOMPARE(next.accepted, 3);
        QVERIFY(!pending(d, QStringLiteral("Folder"), QStringLiteral("FolderId"), folder));
        QVERIFY(!pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), edited));
    }

    // The program killed while the register holds an answer: a later run sends the rest, and at
    // most the rows that were out go twice.
    void killedMidPass_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void killedMidPass()
    {
        QFETCH(QString, engine);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        const qint64 who = fx.who;
        QList<qint64> rows;
        for (int i = 0; i < 20; ++i)
            rows << Fixtures::addDirectPayment(d, who, {{QStringLiteral("Amount"), 100 + i}});

        FakeRegister f;
        int seen = 0;
        // The ninth payment is left without an answer. The counter goes on in the later run, so
        // the silence happens once and the rows sent again are answered.
        f.server->handle(Payment, [&seen](const FakeRequest &) {
            return ++seen == 9 ? FakeAnswer::silence() : FakeAnswer::json(registertest::Accepted);
        });
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child finds the database, the engine and the register's address in its environment.
        // This first variable is also what makes main() take the child's path.
        env.insert(QLatin1String(ChildDb),
                   engine == u"PostgreSQL" ? fx.tdb.params().databaseName : fx.tdb.params().databaseFile);
        env.insert(QStringLiteral("VELNORA_REGISTER_KILL_ENGINE"), engine);
        env.insert(QStringLiteral("VELNORA_REGISTER_KILL_URL"), f.server->baseUrl().toString());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Killed once the eight answers before the silent one are marked: no more can be.
        const auto marked = [&] {
            // Reads through the parent's connection, so it counts what the child has committed.
            int n = 0;
            for (qint64 r : rows)
                n += pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), r) ? 0 : 1;
            return n;
        };
        QTimer watch;
        // Eight is a resting point: the ninth answer never comes, and rows after it may not be
        // marked before it. The poll therefore cannot miss the moment, however late it looks.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (child.state() == QProcess::Running && marked() == 8)
                child.kill();
        });
        watch.start(10);
        QEventLoop loop;
        connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
        // Leaves the loop after a minute if the child neither finishes nor reaches eight marks, so
        // the test fails instead of hanging.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        // Starts this same executable without arguments.
        child.start(QCoreApplication::applicationFilePath(), {});
        loop.exec();
        watch.stop();
        // A killed process reports CrashExit; NormalExit would mean that the run had ended by
        // itself and nothing was interrupted.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(marked(), 8);
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("0"));

        const UploadSummary s = RegisterUpload::runToEnd(d, 5);
        QVERIFY(s.completed);
        QHash<QString, int> times;
        // The requests were not cleared after the kill, so the counts cover both runs together.
        for (const FakeRequest &r : f.server->requestsTo(Payment))
            ++times[factorOf(r)];
        int twice = 0;
        for (qint64 r : rows) {
            QVERIFY(!pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), r));
            const int n = times.value(QString::number(r));
            // Twice is allowed for a row that was out when the process died: nothing recorded
            // whether the register took it.
            QVERIFY(n == 1 || n == 2);
            twice += n == 2 ? 1 : 0;
        }
        // The ninth row was out without an answer and is sent again, so there is at least one.
        // Rows out beside it are repeated too, but together they cannot be more than the window
        // holds.
        QVERIFY(twice >= 1);
        QVERIFY(twice <= RegisterUpload::kInFlight);
    }

    // The screen: the upload's window with its progress, the summary at the end; cancel stops
    // after the request in flight, and the next upload goes on from the marks committed.
    void screenUpload_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void screenUpload()
    {
        QFETCH(QString, engine);
        UploadFixture fx(engine);
        db::Database &d = fx.d;
        const qint64 who = fx.who;
        QList<qint64> rows;
        for (int i = 0; i < 20; ++i)
            rows << Fixtures::addDirectPayment(d, who);
        FakeRegister f;
        FakeAnswer slow = FakeAnswer::json(registertest::Accepted);
        // The delay keeps the payments pass going long enough for the click on cancel to arrive
        // while rows are still left.
        slow.delayMs = 60;
        f.server->answer(Payment, slow);

        TEstelamForm form;
        form.resize(1000, 600);
        form.show();
        // Attached before the upload starts, so the finishing signal cannot be missed.
        QSignalSpy done(&form, &TEstelamForm::uploadFinished);
        int progressSeen = 0;
        bool windowShown = false;
        // With the test object as context the lambda runs in the test's own thread, which it must,
        // since it touches widgets.
        connect(form.Upload(), &RegisterUpload::progress, this, [&](int pass, qint64 doneRows, qint64 pendingRows) {
            if (pass == 2 && pendingRows == 20)
                ++progressSeen;
            // Cancelled by the user as the payments begin, in the window the first rows opened.
            if (pass == 2 && doneRows == 0) {
                windowShown = form.UploadWindow()->isVisible();
                registertest::grabForLook(form.UploadWindow(), QStringLiteral("register-upload.png"));
                // Cancels through the real button, so the way from the window to the run is tested
                // as well.
                QTest::mouseClick(form.UploadWindow()->findChild<QPushButton *>(QStringLiteral("CancelUpload")),
                                  Qt::LeftButton);
            }
        });
        form.findChild<QAction *>(QStringLiteral("aUpdate"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 10000);
        QVERIFY(windowShown);
        // The window has to close by itself once the run has ended, also after a cancel.
        QVERIFY(!form.UploadWindow()->isVisible());
        const UploadSummary s = done.at(0).at(0).value<UploadSummary>();
        QVERIFY(s.cancelled);
        // The run had its first rows out before the cancel reached its thread; never more.
        QVERIFY(s.accepted <= RegisterUpload::kInFlight);
        QCOMPARE(f.shown.size(), 1);
        QVERIFY(f.shown.first().contains(QStringLiteral("به درخواست کاربر متوقف شد")));
        QVERIFY(progressSeen >= 1);
        // A cancelled run is not a complete one, so the date stays as it was.
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("0"));

        // The handler would cancel the second upload as well.
        disconnect(form.Upload(), &RegisterUpload::progress, this, nullptr);
        f.server->clearRequests();
        form.findChild<QAction *>(QStringLiteral("aUpdate"))->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 10000);
        // If the first run had 6 payments accepted, 14 go now. A row accepted before the cancel
        // but left unmarked would show up here as one request too many.
        QCOMPARE(f.server->requestsTo(Payment).size(), 20 - s.accepted);
        for (qint64 r : rows)
            QVERIFY(!pending(d, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"), r));
        QVERIFY(f.shown.last().contains(QStringLiteral("پذیرفته شده : %1").arg(20 - s.accepted)));
        // Only for looking at the result: when a folder for pictures is set, a copy of the summary
        // gets made-up refusals and held-back persons so that the picture shows these lines too.
        // Nothing is checked here.
        if (qEnvironmentVariableIsSet("VELNORA_GRAB_DIR")) {
            UploadSummary look = done.at(1).at(0).value<UploadSummary>();
            look.refused = 2;
            look.refusedMessages = {QStringLiteral("کد ملی در سامانه ثبت احوال یافت نشد")};
            look.notSent = {QStringLiteral("مریم کریمی (0012345678) : جنسیت ثبت نشده")};
            TAMessageDlgForm box(look.text(), IMsgType::Information, IMsgButton::Ok);
            box.show();
            registertest::grabForLook(&box, QStringLiteral("register-summary.png"));
        }
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvLastUpdate")), QStringLiteral("1403/05/10"));
    }
};

// Written out instead of using QTEST_MAIN because the executable has two roles: with the child's
// variable set it runs one upload, otherwise the tests.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Registered at run time so that the summary can travel in signals between threads and be
    // recorded by QSignalSpy.
    qRegisterMetaType<messaging::UploadSummary>();
    if (qEnvironmentVariableIsSet(ChildDb))
        return runChild();
    TestRegisterUpload test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registerupload.moc"
