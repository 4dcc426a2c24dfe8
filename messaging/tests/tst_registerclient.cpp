// The central register's client and screens against a fake register on loopback: when a search
// is allowed, how an upload's answer is read, the token, the search and detail requests with
// what they carry and show, and the register account dialog.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fake register
#include "RegisterTestSupport.h"
#endif
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "messaging/MessagingScreens.h"
#include "messaging/forms/MessagingScreenIds.h"
#include "messaging/register/RegisterGate.h"
#include "messaging/ui/EstelamForms.h"
#include "platform/net/JsonTable.h"
#include "platform/net/RestClient.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QUrlQuery>

using namespace foundation;

using namespace messaging;
using registertest::FakeRegister;
using registertest::path;

// QTest columns and QFETCH carry their values in a QVariant, which needs these types declared at
// global scope before their first use.
Q_DECLARE_METATYPE(FakeAnswer)
Q_DECLARE_METATYPE(RegisterReply::Kind)

namespace {

// Turns the callback upload into a blocking call. The callback writes to locals by reference,
// which is sound because the function does not return until it has run.
RegisterReply uploadOnce(RegisterClient &client)
{
    RegisterReply reply;
    bool done = false;
    QEventLoop loop;
    client.upload(RegisterPaths::Payment, R"({"FolderId":"1"})", [&](const RegisterReply &r) {
        reply = r;
        done = true;
        loop.quit();
    });
    // The callback may run before upload() returns. Its quit() would then come before exec() and
    // have no effect, and the loop would wait forever, so the flag is checked first.
    if (!done)
        loop.exec();
    return reply;
}

// A position without an item reads as empty text, so comparing with QString() accepts both a
// missing item and an empty one.
QString cell(const QStandardItemModel *m, int row, int column)
{
    return m->item(row, column) ? m->item(row, column)->text() : QString();
}

// Sends a real click to the middle of the row's first column, so the selection changes as it would
// for a user. The view must be shown first, or the row has no usable rectangle.
void clickRow(QTableView *view, int row)
{
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

void trigger(QWidget *form, const char *action)
{
    QAction *a = form->findChild<QAction *>(QLatin1String(action));
    // A failed check returns from this helper only: the test is marked failed, but its caller goes
    // on with the next line.
    QVERIFY2(a, action);
    a->trigger();
}

// The first element is complete. The second leaves out FatherName, Sayyed, Address, PhoneNumber
// and MobileNumber, which gives the search test its empty cells, and is inactive where the first
// is active.
const QByteArray kTwoResults = R"({"IsSuccess":true,"Data":[
  {"NationalCode":"0012345678","Name":"مریم","Family":"کریمی","FatherName":"علی","Gender":false,"Sayyed":true,
   "FolderId":120,"KheiriehId":9,"KheiriehName":"خیریه امید","Address":"تهران، خیابان آزادی","PhoneNumber":"02144556677",
   "MobileNumber":"09121234567","IsActive":true,"Sarparast":true},
  {"NationalCode":"0012345678","Name":"مریم","Family":"کریمی","Gender":false,"FolderId":31,"KheiriehId":4,
   "KheiriehName":"خیریه نور","IsActive":false,"Sarparast":false}]})";

} // namespace

// QTest runs each private slot as a test, once per row of its _data twin. The endpoints, token and
// hooks are globals shared by all of them, so the tests depend on cleanup() to stay independent.
class TestRegisterClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each data row, also when a check has ended the test early. It is what restores
    // the globals for tests that change them without a FakeRegister, such as address() and
    // settings().
    void cleanup()
    {
        registerEndpoints() = {};
        InquiryToken().clear();
        TLib::setInternetConnectionHook({});
        TLib::setMessageHook({});
    }

    // Both main-menu entries open their screens for the first group.
    void entriesLive_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void entriesLive()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        registerMessagingScreens();
        for (const QString &name : {screens::Estelam.name(), screens::EstelamSetting.name()}) {
            QVERIFY(FormRegistry::contains(name));
            QVERIFY(TLib::SecureFormShow(name, QStringLiteral("-1")));
        }
        // The detail forms are built from a folder and a kheirieh id, so only their registration
        // is checked here; their own tests open them.
        QVERIFY(FormRegistry::contains(screens::EstelamFolderAccDetail.name()));
        QVERIFY(FormRegistry::contains(screens::EstelamResearchDetail.name()));
    }

    // A search needs an upload within six days of today, either way.
    void searchGate_data()
    {
        QTest::addColumn<QString>("lastUpdate");
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("today") << "1403/05/10"
                               << "1403/05/10" << true;
        QTest::newRow("6 days ago") << "1403/05/04"
                                    << "1403/05/10" << true;
        QTest::newRow("6 days ahead") << "1403/05/16"
                                      << "1403/05/10" << true;
        // Month 6 of this calendar has 31 days: three days from 28 to 31, then three more to
        // 07/03, make six. Comparing day numbers alone would not give that.
        QTest::newRow("6 days across a month") << "1403/06/28"
                                               << "1403/07/03" << true;
        // 10 - 3 = 7, the first distance past the limit; the next row checks the same on the other
        // side.
        QTest::newRow("7 days ago") << "1403/05/03"
                                    << "1403/05/10" << false;
        QTest::newRow("7 days ahead") << "1403/05/17"
                                      << "1403/05/10" << false;
        // This row and the two below hold no valid date. They must close the gate rather than be
        // counted as some distance from today.
        QTest::newRow("never") << "0"
                               << "1403/05/10" << false;
        QTest::newRow("empty") << ""
                               << "1403/05/10" << false;
        QTest::newRow("no such month") << "1403/13/01"
                                       << "1403/05/10" << false;
    }
    void searchGate()
    {
        QFETCH(QString, lastUpdate);
        QFETCH(QString, today);
        QFETCH(bool, allowed);
        // Today is passed in, so the rows give the same result whatever the computer's clock says.
        QCOMPARE(searchAllowed(lastUpdate, today), allowed);
    }

    // Only a 2xx answer saying so accepts a row; a word "true" elsewhere does not.
    void uploadAnswer_data()
    {
        QTest::addColumn<FakeAnswer>("answer");
        QTest::addColumn<RegisterReply::Kind>("kind");
        QTest::addColumn<QString>("message");
        FakeAnswer html = FakeAnswer::json("<html><body>true</body></html>");
        html.contentType = "text/html";
        QTest::newRow("IsSuccess true") << FakeAnswer::json(R"({"IsSuccess":true})") << RegisterReply::Kind::Accepted
                                        << "";
        // Here the whole body is the JSON value true, which accepts. In the next row the word is
        // only the message beside IsSuccess false, and must not.
        QTest::newRow("literal true") << FakeAnswer::json("true") << RegisterReply::Kind::Accepted << "";
        QTest::newRow("IsSuccess false, message true")
            << FakeAnswer::json(R"({"IsSuccess":false,"Message":"true"})") << RegisterReply::Kind::Refused << "true";
        QTest::newRow("refusal with its message")
            << FakeAnswer::json(R"({"IsSuccess":false,"Message":"کد ملی نامعتبر است"})") << RegisterReply::Kind::Refused
            << "کد ملی نامعتبر است";
        QTest::newRow("html page holding true") << html << RegisterReply::Kind::Refused << "";
        // The status decides the kind: 400 is a refusal and keeps its message, 401 below is
        // Unauthorized, and 500 is a failure even when the body says IsSuccess true.
        QTest::newRow("400 with a message")
            << FakeAnswer::json(R"({"Message":"اطلاعات ناقص"})", 400) << RegisterReply::Kind::Refused << "اطلاعات ناقص";
        QTest::newRow("malformed") << FakeAnswer::malformed() << RegisterReply::Kind::Refused << "";
        QTest::newRow("500 with IsSuccess true")
            << FakeAnswer::json(R"({"IsSuccess":true})", 500) << RegisterReply::Kind::Failed << "";
        // The text speaks of success, but the answer was cut off, so the row must not be taken as
        // accepted.
        QTest::newRow("cut") << FakeAnswer::cut(R"({"IsSuccess":true,"Message":"ثبت شد"})")
                             << RegisterReply::Kind::Failed << "";
        // Nothing comes back, so this row lasts until the 600 ms timeout the test gives its
        // FakeRegister.
        QTest::newRow("silence") << FakeAnswer::silence() << RegisterReply::Kind::Failed << "";
        QTest::newRow("401") << FakeAnswer::json(R"({"Message":"token expired"})", 401)
                             << RegisterReply::Kind::Unauthorized << "";
    }
    void uploadAnswer()
    {
        QFETCH(FakeAnswer, answer);
        QFETCH(RegisterReply::Kind, kind);
        QFETCH(QString, message);
        FakeRegister f(FakeHttpServer::Scheme::Http, 600);
        f.server->answer(path(RegisterPaths::Payment), answer);
        // Set after the fake is built, because its constructor empties the token. The upload must
        // then carry this one, which the Authorization check below confirms.
        InquiryToken() = QStringLiteral("tok-1");
        RegisterClient client;
        const RegisterReply r = uploadOnce(client);
        QCOMPARE(r.kind, kind);
        // An empty expected message means the text is not checked for that row, not that it must
        // be empty.
        if (!message.isEmpty())
            QCOMPARE(r.message, message);
        // Failed rows leave the message column empty; for them only the beginning of the text is
        // fixed, and what follows may differ by failure.
        if (kind == RegisterReply::Kind::Failed)
            QVERIFY(r.message.startsWith(kNoConnection));
        // value(0) gives a default request if none arrived, so the header checks fail in the
        // normal way instead of the list access aborting the run.
        const FakeRequest req = f.server->requestsTo(path(RegisterPaths::Payment)).value(0);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(req.header("Accept"), QByteArray("application/json, text/plain; q=0.9, text/html;q=0.8,"));
        QCOMPARE(req.header("Accept-Charset"), QByteArray("UTF-8, *;q=0.8"));
        // The value identity asks the server to send the body uncompressed.
        QCOMPARE(req.header("Accept-Encoding"), QByteArray("identity"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
    }

    // The token: taken only from a successful answer whose Data can travel in a header.
    void token_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("error");
        QTest::newRow("good") << QByteArray(registertest::TokenOk) << "tok-1"
                              << "";
        QTest::newRow("refused with a message")
            << QByteArray(R"({"IsSuccess":false,"StatusCode":401,"Message":"نام کاربری نامعتبر است"})") << ""
            << "نام کاربری نامعتبر است";
        QTest::newRow("no Data") << QByteArray(R"({"IsSuccess":true,"StatusCode":200})") << "" << kTokenRefused;
        QTest::newRow("Data empty") << QByteArray(R"({"IsSuccess":true,"Data":""})") << "" << kTokenRefused;
        // The token goes into the Authorization header. A line break inside it would end that
        // header and start another, so such Data counts as no token.
        QTest::newRow("control characters")
            << QByteArray(R"({"IsSuccess":true,"Data":"ab\r\nX-Evil: 1"})") << "" << kTokenRefused;
        // An answer that cannot be parsed has its own text, separate from the one for a readable
        // answer without a usable token.
        QTest::newRow("not JSON") << QByteArray("<html>true</html>") << "" << kUnreadableAnswer;
    }
    void token()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, token);
        QFETCH(QString, error);
        FakeRegister f;
        f.server->answer(path(RegisterPaths::Token), FakeAnswer::json(answer));
        RegisterClient client;
        // The return value is the error text, empty on success; the token itself is left in
        // InquiryToken(). The quote in the user name tests the escaping in the request body.
        const QString got = client.ensureTokenSync({QStringLiteral("u\"ser"), registertest::Password, {}});
        QCOMPARE(got, error);
        QCOMPARE(InquiryToken(), token);
        const QJsonObject body = registertest::bodyOf(f.server->requests().at(0));
        // Compared byte for byte, which also fixes the order of the members. A QJsonObject sorts
        // its keys and would write password before userName.
        QCOMPARE(f.server->requests().at(0).body,
                 QByteArray(R"({"userName":"u\"ser","password":")") + registertest::Password.toUtf8() + "\"}");
        // Parsing the body back to exactly two members shows that the quote in the name did not
        // break the structure.
        QCOMPARE(body.keys().size(), 2);
        // A token held is used for the rest of the run: no second request.
        if (!token.isEmpty()) {
            // The empty account shows that a held token is returned before the account matters.
            // The count stays at one, so no request was made.
            QVERIFY(client.ensureTokenSync({}).isEmpty());
            QCOMPARE(f.tokens(), 1);
        }
    }

    // https always; plain http only on loopback.
    void address_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("problem");
        QTest::newRow("https") << "https://register.example.org/"
                               << "";
        QTest::newRow("http loopback") << "http://127.0.0.1:8080"
                                       << "";
        // The host name localhost counts as loopback just like the numeric address.
        QTest::newRow("http localhost") << "http://localhost:8080"
                                        << "";
        QTest::newRow("http elsewhere") << "http://register.example.org" << kRegisterInsecureAddress;
        // Loopback excuses only plain http. Another scheme is refused even there, with the same
        // text as http to a remote host.
        QTest::newRow("ftp") << "ftp://127.0.0.1" << kRegisterInsecureAddress;
        // The expected text is built with the same helper that names the empty key, so the message
        // must point to RegisterUrl.
        QTest::newRow("empty") << "" << SettingsIni::emptyKeyText(kRegisterNoAddress, QStringLiteral("RegisterUrl"));
    }
    void address()
    {
        QFETCH(QString, url);
        QFETCH(QString, problem);
        registerEndpoints().fromSettings = false;
        registerEndpoints().baseUrl = url;
        // Nothing is sent here: the check is static and judges the configured address alone, so no
        // fake server is needed.
        QCOMPARE(RegisterClient::addressProblem(), problem);
    }

    // The search screen: gated, the request it sends, each search replacing the results, a
    // missing member an empty cell, a malformed answer a message and nothing shown.
    void search_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // One form goes through all the searches in turn. The messages, the token count and the rows
    // carry over from step to step, so moving or adding a step changes the numbers expected after
    // it.
    void search()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        db::Database &d = tdb.db();
        registertest::setAccount(d);
        FakeRegister f(FakeHttpServer::Scheme::Https);
        TEstelamForm form;
        // The leading zeros matter: the code is handled as text and must reach the query as
        // 0012345678.
        QTest::keyClicks(form.NationalCodeEdit(), QStringLiteral("0012345678"));

        // No upload yet: refused before anything is sent.
        trigger(&form, "aSearch");
        QCOMPARE(f.shown, QStringList{kUploadFirst});
        QCOMPARE(f.server->requests().size(), 0);

        // Changed after the form was built, yet the next search passes, so the date has to be read
        // at each search and not kept from the form's creation.
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '1403/05/05' WHERE SettingName = 'KuvLastUpdate'"));
        f.server->answer(path(RegisterPaths::Search), FakeAnswer::json(kTwoResults));
        trigger(&form, "aSearch");
        // Still one, the refusal from before: a successful search shows no message.
        QCOMPARE(f.shown.size(), 1);
        QCOMPARE(form.Results()->rowCount(), 2);
        QCOMPARE(cell(form.Results(), 0, 0), QStringLiteral("خیریه امید"));
        QCOMPARE(cell(form.Results(), 0, 1), QStringLiteral("120"));
        // Booleans appear as words. Gender false gives "زن", Sayyed true gives "بلي", and IsActive
        // gives "فعال" or "غير فعال".
        QCOMPARE(cell(form.Results(), 0, 8), QStringLiteral("زن"));
        QCOMPARE(cell(form.Results(), 0, 9), QStringLiteral("بلي"));
        QCOMPARE(cell(form.Results(), 0, 10), QStringLiteral("فعال"));
        QCOMPARE(cell(form.Results(), 1, 10), QStringLiteral("غير فعال"));
        // Members the second element lacks stay empty.
        QCOMPARE(cell(form.Results(), 1, 4), QString());
        // Column 9 below is the telling one: a missing boolean must stay empty and not turn into
        // the word for false.
        QCOMPARE(cell(form.Results(), 1, 5), QString());
        QCOMPARE(cell(form.Results(), 1, 9), QString());
        registertest::grabForLook(&form, QStringLiteral("register-search.png"), QSize(1366, 600));
        const FakeRequest req = f.server->requestsTo(path(RegisterPaths::Search)).at(0);
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.query, QByteArray("nationalCode=0012345678"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-1"));

        // A second search replaces the rows.
        f.server->answer(path(RegisterPaths::Search),
                         FakeAnswer::json(R"({"Data":[{"Name":"رضا","FolderId":5,"KheiriehId":2}]})"));
        // This answer has no IsSuccess member and its Data is still read. Appending would give
        // three rows; replacing gives one.
        trigger(&form, "aSearch");
        QCOMPARE(form.Results()->rowCount(), 1);
        QCOMPARE(cell(form.Results(), 0, 2), QStringLiteral("رضا"));

        // A malformed answer: a message, no rows.
        f.server->answer(path(RegisterPaths::Search), FakeAnswer::malformed());
        trigger(&form, "aSearch");
        QCOMPARE(f.shown.last(), kUnreadableAnswer);
        // The row of the search before must go as well, or it would look like the result of this
        // one.
        QCOMPARE(form.Results()->rowCount(), 0);
        // Three searches have been sent by now, and all of them shared one token request.
        QCOMPARE(f.tokens(), 1);

        // An expired token: one new token and the search once more.
        f.server->queue(path(RegisterPaths::Search), FakeAnswer::json("{}", 401));
        // The queued 401 is used up by the first attempt, and this standing answer serves the
        // repeat. One click therefore gives two search requests with a token request between them.
        f.server->answer(path(RegisterPaths::Search), FakeAnswer::json(kTwoResults));
        trigger(&form, "aSearch");
        QCOMPARE(f.tokens(), 2);
        QCOMPARE(form.Results()->rowCount(), 2);

        // No national code, then no internet: each says so, nothing is sent.
        const qsizetype sent = f.server->requests().size();
        form.NationalCodeEdit()->clear();
        trigger(&form, "aSearch");
        QCOMPARE(f.shown.last(), QStringLiteral("کد ملی را وارد کنید"));
        // The code is typed in again so that the missing connection is the only reason left for
        // the next refusal.
        QTest::keyClicks(form.NationalCodeEdit(), QStringLiteral("0012345678"));
        TLib::setInternetConnectionHook([] { return false; });
        trigger(&form, "aSearch");
        QCOMPARE(f.shown.last(), kNoInternet);
        // Compares all requests, not only searches, so neither refusal may have asked for a token
        // either.
        QCOMPARE(f.server->requests().size(), sent);
    }

    // The payments dialog: the account in the query, encoded; the rows as the grid shows them.
    void paymentsDetail_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void paymentsDetail()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        // Each special character would damage an unencoded query: & starts a new parameter, =
        // splits name from value, + can be read as a space and # starts the fragment. The Persian
        // digit needs UTF-8 before percent-encoding.
        const QString password = QStringLiteral("p&ss+w=rd ۱#");
        registertest::setAccount(tdb.db(), QStringLiteral("user name"), password);
        FakeRegister f(FakeHttpServer::Scheme::Https);
        f.server->answer(path(RegisterPaths::FolderAccDetail), FakeAnswer::json(R"([
          {"FolderAccId":11,"FolderId":120,"KheiriehId":9,"KheiriehName":"خیریه امید","KhadamatGroupName":"خدمات عمومی",
           "KhadamatTypeName":"کمک نقدی","Cmnt":"ماهانه","Amount":1250000,"Date":"1403/04/01","Year":"1403","Naghd":true,
           "FactorId":77},
          {"FolderAccId":12,"FolderId":120,"KheiriehId":9,"KheiriehName":"خیریه امید","Amount":-300,"Naghd":false}])"));
        TEstelamFolderAccDetailForm form(EstelamFolderAccDetailInput{120, 9});
        form.show();
        // There is no wait here, so the request must be finished and the rows filled by the time
        // show() returns.
        QCOMPARE(f.shown, QStringList());
        const FakeRequest req = f.server->requestsTo(path(RegisterPaths::FolderAccDetail)).at(0);
        // This request carries the account in its query and no token, unlike the search.
        QCOMPARE(req.header("Authorization"), QByteArray());
        const QUrlQuery q(QString::fromLatin1(req.query));
        // The value is taken fully encoded and decoded once. The default form of queryItemValue
        // decodes only part of the escapes, and the comparison would then be unclear.
        QCOMPARE(QUrl::fromPercentEncoding(q.queryItemValue(QStringLiteral("password"), QUrl::FullyEncoded).toLatin1()),
                 password);
        // Traced through: "p&ss+w=rd " becomes p%26ss%2Bw%3Drd%20. The digit and the # come after
        // this prefix and are covered by the decoded comparison above.
        QVERIFY(req.query.startsWith("userName=user%20name&password=p%26ss%2Bw%3Drd%20"));
        QVERIFY(req.query.endsWith("&folderId=120&kheiriehId=9"));
        QStandardItemModel *rows = form.Rows();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(cell(rows, 0, 0), QStringLiteral("11"));
        QCOMPARE(cell(rows, 0, 7), QStringLiteral("بلي"));
        QCOMPARE(cell(rows, 0, 9), QStringLiteral("1,250,000"));
        QCOMPARE(cell(rows, 1, 7), QStringLiteral("خير"));
        // The second payment lacks several members, and a column without its member stays empty
        // here as in the search results.
        QCOMPARE(cell(rows, 1, 6), QString());
        registertest::grabForLook(&form, QStringLiteral("register-payments.png"));
    }

    // The research dialog and its "نظر محقق" panel.
    void researchDetail_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void researchDetail()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        registertest::setAccount(tdb.db());
        FakeRegister f;
        // The list is wrapped in an object's Data here, while the payments answer above is a bare
        // array. The dialogs have to read their rows from both shapes.
        f.server->answer(path(RegisterPaths::ResearchDetail), FakeAnswer::json(R"({"IsSuccess":true,"Data":[
          {"ResearchId":3,"FolderId":120,"KheiriehId":9,"KheiriehName":"خیریه امید","ResearchName":"زهرا احمدی",
           "ResearchDate":"1403/02/11","ResearchResult":"خانواده نیازمند است. کمک ماهانه پیشنهاد می شود"},
          {"ResearchId":4,"KheiriehName":"خیریه امید","ResearchResult":"وضعیت بهتر شده است"}]})"));
        TEstelamResearchDetailForm form(EstelamResearchDetailInput{120, 9});
        form.show();
        QCOMPARE(form.Rows()->rowCount(), 2);
        QCOMPARE(cell(form.Rows(), 0, 2), QStringLiteral("زهرا احمدی"));
        // isHidden() reports the panel's own state, whereas isVisible() would also depend on the
        // windows around it.
        QVERIFY(form.OpinionPanel()->isHidden());
        // The second row is chosen so that a panel that simply took the first row's text would
        // fail the check below.
        clickRow(form.DetailGrid(), 1);
        trigger(&form, "aOpinion");
        QVERIFY(!form.OpinionPanel()->isHidden());
        QCOMPARE(form.OpinionMemo()->toPlainText(), QStringLiteral("وضعیت بهتر شده است"));
        QVERIFY(form.OpinionMemo()->isReadOnly());
        registertest::grabForLook(&form, QStringLiteral("register-research.png"));
        // The button is found by its object name, so renaming it in the form breaks this line. It
        // closes the panel and empties the memo, so no old opinion is left for the next row.
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("OpinionBack")), Qt::LeftButton);
        QVERIFY(form.OpinionPanel()->isHidden());
        QCOMPARE(form.OpinionMemo()->toPlainText(), QString());
        // Going back leaves only the panel; the dialog with its grid stays open.
        QVERIFY(form.isVisible());
    }

    // No failure of a request shows the password or writes it to the error log.
    void failuresKeepThePassword_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("detail 500") << "detail";
        QTest::newRow("detail silence") << "silence";
        QTest::newRow("detail no connection") << "closed";
        QTest::newRow("token refused echoing the password") << "token";
    }
    void failuresKeepThePassword()
    {
        QFETCH(QString, what);
        TestDatabase tdb;
        loginTestUser(-1);
        ErrorLogFixture log;
        registertest::setAccount(tdb.db());
        FakeRegister f(FakeHttpServer::Scheme::Http, 500);
        // The server repeats the password in its own message. Passing a server's text on unchanged
        // would therefore put it on the screen or into the log.
        const QByteArray echo = "{\"Message\":\"bad password " + registertest::Password.toUtf8() + "\"}";
        if (what == u"detail")
            f.server->answer(path(RegisterPaths::FolderAccDetail), FakeAnswer::json(echo, 500));
        else if (what == u"silence")
            f.server->answer(path(RegisterPaths::FolderAccDetail), FakeAnswer::silence());
        else if (what == u"closed")
            registerEndpoints().baseUrl = QStringLiteral("http://127.0.0.1:1");
        // The payments dialog sends the password in its query and asks for no token, so the token
        // row has to go through the search form.
        if (what == u"token") {
            f.server->answer(path(RegisterPaths::Token), FakeAnswer::json(echo));
            // Without an upload date the gate would stop the search with its own single message,
            // and the checks below would pass although no token was ever requested.
            tdb.db().exec(QStringLiteral("UPDATE Setting SET SettingValue = '1403/05/10' WHERE SettingName = "
                                         "'KuvLastUpdate'"));
            TEstelamForm form;
            QTest::keyClicks(form.NationalCodeEdit(), QStringLiteral("0012345678"));
            trigger(&form, "aSearch");
        } else {
            TEstelamFolderAccDetailForm form(EstelamFolderAccDetailInput{1, 2});
            form.show();
        }
        // Exactly one message proves that the failure was reported at all. It also protects
        // first() on the next line, which needs a non-empty list.
        QCOMPARE(f.shown.size(), 1);
        QVERIFY(!f.shown.first().contains(registertest::Password));
        QVERIFY(!log.text().contains(registertest::Password));
    }

    // An upload whose account cannot be read ends before any request, says why in its summary and
    // writes that failure once to the error log.
    void uploadWithoutAccount_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void uploadWithoutAccount()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        db::Database &d = tdb.db();
        registertest::setAccount(d);
        FakeRegister f;
        ErrorLogFixture log;
        // With the table renamed, reading the account fails on both engines in the same way while
        // the connection stays usable.
        d.exec(QStringLiteral("ALTER TABLE Setting RENAME TO SettingAway"));
        const UploadSummary s = RegisterUpload::runToEnd(d);
        // Put back before the checks, because a failing check leaves the function at once.
        d.exec(QStringLiteral("ALTER TABLE SettingAway RENAME TO Setting"));
        QVERIFY(!s.endedWith.isEmpty());
        QVERIFY(!s.completed);
        QVERIFY(f.server->requests().isEmpty());
        // One line break means one log entry, so a failure written at two levels would be noticed
        // here.
        QCOMPARE(log.text().count(QLatin1Char('\n')), 1);
        QVERIFY2(log.text().contains(QLatin1String("Setting")), qPrintable(log.text()));
    }

    // The account dialog: a quote in the name is stored as typed; the password is masked; two
    // empty fields store nothing.
    void settings_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void settings()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser(-1);
        db::Database &d = tdb.db();
        registertest::setAccount(d, QStringLiteral("old"), QStringLiteral("old-pass"));
        // There is no FakeRegister in this test, so it installs its own hook to answer the boxes;
        // cleanup() removes it.
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
        {
            TEstelamSettingForm form;
            QCOMPARE(form.UserNameEdit()->text(), QStringLiteral("old"));
            QCOMPARE(form.PasswordEdit()->echoMode(), QLineEdit::Password);
            form.UserNameEdit()->clear();
            form.PasswordEdit()->clear();
            trigger(&form, "aSave");
            QCOMPARE(registertest::setting(d, QStringLiteral("KuvUsername")), QStringLiteral("old"));
            // Rejected is also the value a QDialog starts with, so this shows that the refused
            // save did not accept the dialog, not that it was closed.
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        TEstelamSettingForm form;
        // The form opens with the stored account and keyClicks adds to the text present, so
        // without clearing the name would begin with "old".
        form.UserNameEdit()->clear();
        form.PasswordEdit()->clear();
        // Single quotes would end a string literal if the value were pasted into the SQL text, and
        // the password adds a double quote.
        QTest::keyClicks(form.UserNameEdit(), QStringLiteral("kheirieh's 'name'"));
        QTest::keyClicks(form.PasswordEdit(), QStringLiteral("p'w\"d"));
        registertest::grabForLook(&form, QStringLiteral("register-settings.png"));
        // Stands for a token obtained with the previous account. Saving must drop it, or later
        // requests would go on under that account until the token was refused.
        InquiryToken() = QStringLiteral("old-token");
        trigger(&form, "aSave");
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvUsername")), QStringLiteral("kheirieh's 'name'"));
        QCOMPARE(registertest::setting(d, QStringLiteral("KuvPassword")), QStringLiteral("p'w\"d"));
        QCOMPARE(InquiryToken(), QString());
    }
};

// The application object must exist before the tests create widgets. The return value comes from
// qExec and is nonzero when a test fails, which tells the caller of the program.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestRegisterClient test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registerclient.moc"
