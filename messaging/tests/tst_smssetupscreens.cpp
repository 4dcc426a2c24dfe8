// The messaging set-up screens driven as a user against the fake provider, on both engines: the
// line picker and the viewer, lines and users' rights, templates, the options, the register
// account and the single message.

#ifndef Q_MOC_RUN // moc misreads the raw strings of the fake provider
#include "SmsTestSupport.h"
#endif
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "messaging/MessagingScreens.h"
#include "messaging/data/SmsSetupData.h"
#include "messaging/sms/Tprojehsms.h"
#include "messaging/ui/EstelamForms.h"
#include "messaging/ui/SMSMessageForm.h"
#include "messaging/ui/SmsAutoForms.h"
#include "messaging/ui/SmsDialogs.h"
#include "messaging/ui/SmsLineForms.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace foundation;

using smstest::addLine;
using smstest::FakeProvider;
using smstest::GetData;
using smstest::OneToMany;
using smstest::Password;

namespace {

// The tests log in as this user and also give line rights to the same id, so a right added for
// User is a right of the person at the screen.
const qint64 User = -1;

// Presses an action by its object name, as its menu entry or button would. The enabled check
// matters because trigger() on a disabled action does nothing and says nothing. A failed check
// returns from this helper only, not from the test that called it.
void trigger(QWidget *form, const char *name)
{
    auto *a = form->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(a, name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
}

// Takes the single value of a query as a whole number, so it serves for plain columns such as
// Active or SMSLine as well as for COUNT(*). A null value comes out as 0, so an expected 0 proves
// something only where the row is known to be there.
qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// Replaces the text through key events, so a validator or a length limit of the field applies as
// it does for a user; setText() would go past a validator. The field is cleared first because
// keyClicks() adds to what is already there.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Counts line ends, which stands for the number of entries as long as an entry takes one line.
// Tests that need "written once" compare this number with the one taken before the action.
int errorLines(const ErrorLogFixture &log)
{
    return int(log.text().count(QLatin1Char('\n')));
}

// An error box of a refused write: the Persian sentence first, the database's words below it.
bool toldInPersian(const QString &box)
{
    // The sentence is all text before the first blank line. For a box "X", blank line, "refused",
    // the sentence has size 1 and "refused" starts at 3, so the order is right. Without a blank
    // line the whole box becomes the sentence, and the database's Latin letters in it make the
    // check fail.
    const QString sentence = box.section(QStringLiteral("\n\n"), 0, 0);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return !sentence.isEmpty() && !sentence.contains(latin) && box.indexOf(QLatin1String("refused")) > sentence.size();
}

// The button of that caption in the group box of that title.
QPushButton *buttonIn(const QWidget *form, const QString &box, const QString &caption)
{
    // The title is needed beside the caption: on the line screen the lines and the users' rights
    // each have a button "حذف", and the caption alone would not tell which list is meant. The
    // search also goes into nested widgets. With no match the result is null, which the caller has
    // to check.
    for (const QGroupBox *g : form->findChildren<QGroupBox *>())
        if (g->title() == box)
            for (QPushButton *b : g->findChildren<QPushButton *>())
                if (b->text() == caption)
                    return b;
    return nullptr;
}

// Runs the dialog modally as the screens do; the result once it is closed.
template <class Form> auto runDialog(Form &form)
{
    // This call comes back only when the dialog is closed. Whatever closes it must therefore be
    // arranged before, with uitest::whenModal, unless the dialog closes by itself; otherwise the
    // test hangs here.
    TLib::ShowDialog(&form);
    return form.formResult();
}

} // namespace

// Each test makes its own database first, then the fake provider and the hooks it needs, and only
// then the form, because forms read their data and may already show messages while they are being
// built. The functions ending in _data give the rows, in most cases one set for each available
// engine; a test without such a function runs once on the default engine. After an action the
// tests look at the tables, the grid, the messages and the logs, so a screen that shows one thing
// and stores another is caught.
class TestSmsSetupScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMessagingScreens(); }
    // Qt Test calls this before every data row, not just once per function, so no row depends on
    // the login of the row before it.
    void init() { loginTestUser(User); }
    void cleanup()
    {
        // The hooks outlive a test, and many of them hold references to local variables of the
        // test that set them. Left in place, the next message would write to a variable that is
        // gone. This runs after a failed test too, when an early return has skipped the rest of
        // its body.
        TLib::setInternetConnectionHook({});
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
    }

    // No permitted active line: the warning, the picker closes by itself, nothing chosen.
    void pickerWithoutLine_data()
    {
        // Each row breaks just one of the two conditions for a usable line: in the first the line
        // is active but the user has no right, in the second the right is there but the line is
        // inactive. Both must end in the same warning.
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("allowSend");
        QTest::addColumn<int>("active");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s no right", qPrintable(e)) << e << 0 << 1;
            QTest::addRow("%s inactive line", qPrintable(e)) << e << 1 << 0;
        }
    }
    void pickerWithoutLine()
    {
        QFETCH(QString, engine);
        QFETCH(int, allowSend);
        QFETCH(int, active);
        TestDatabase tdb(engine);
        FakeProvider p;
        TLib::setInternetConnectionHook([] { return true; });
        addLine(tdb.db(), 30001, User, allowSend, QStringLiteral("SMSMelli"), active);
        // The warning is compared before the dialog is run, so it has to come from building the
        // picker.
        TSMSLineSelectForm picker;
        QCOMPARE(p.shown, QStringList{QStringLiteral("شما برای ارسال پیامک دسترسی ندارید")});
        // No whenModal is set here on purpose: nobody presses a button, and a picker that failed
        // to close by itself would keep the test waiting.
        QVERIFY(!runDialog(picker));
        QVERIFY(!picker.isVisible());
    }

    // The credit of the chosen line from the provider; without a connection the label turns red
    // and the credit stays; another line shows its own credit.
    void pickerCredit_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void pickerCredit()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        FakeProvider p;
        // The hook holds this variable by reference, so the test can cut the connection later by
        // changing it, without setting a new hook.
        bool online = true;
        TLib::setInternetConnectionHook([&online] { return online; });
        addLine(tdb.db(), 30001, User, 1);
        addLine(tdb.db(), 30002, User, 1);
        TSMSLineSelectForm picker;
        QCOMPARE(picker.LineCombo()->count(), 2);
        // No answer has been set yet, so 5000 is what the fake provider gives by default. The
        // picker has asked for the credit of its first line while being built.
        QCOMPARE(picker.CreditLabel()->text(), QStringLiteral("موجودی: 5000 ریال"));
        QCOMPARE(picker.StatusLabel()->text(), QStringLiteral("اتصال به اینترنت"));
        online = false;
        picker.RefreshExecute();
        QCOMPARE(picker.StatusLabel()->text(), QStringLiteral("عدم اتصال به اینترنت"));
        QCOMPARE(picker.CreditLabel()->text(), QStringLiteral("موجودی: 5000 ریال"));
        // From here the server gives another amount, so the label can show 7000 only by a new
        // request. The variable online is still false: choosing a line asks for its credit
        // whatever the connection label says.
        p.server->answer(GetData, FakeAnswer::json(R"({"errCode":0,"result":{"credit":7000}})"));
        picker.LineCombo()->setCurrentIndex(1);
        QCOMPARE(picker.CreditLabel()->text(), QStringLiteral("موجودی: 7000 ریال"));
        // No amount is shown for a credit the provider did not give, nor for an incomplete account.
        p.server->answer(GetData, FakeAnswer::json(R"({"errCode":"3","result":"نام کاربری اشتباه است"})"));
        // Going back to the first line makes the picker ask again; setting the index it already
        // has would send no signal. The line showed 5000 earlier, and this old amount must not
        // come back when the provider now answers with an error.
        picker.LineCombo()->setCurrentIndex(0);
        QCOMPARE(picker.CreditLabel()->text(), kCreditUnknown);
        // The account is emptied in the table while the picker is open, so the picker must read it
        // when the line is chosen. The server still answers with error 3; getting kCreditNoAccount
        // and not kCreditUnknown shows that the missing user name decides before the provider's
        // answer does.
        tdb.db().exec(QStringLiteral("UPDATE SMSLine SET SMSUser = '' WHERE SMSLine = 30002"));
        picker.LineCombo()->setCurrentIndex(1);
        QCOMPARE(picker.CreditLabel()->text(), kCreditNoAccount);
        // Arranged before runDialog, which blocks. The combo stands on index 1, so the selected
        // line must be 30002, even though its credit could not be read: an unknown credit does not
        // stop the choice.
        uitest::whenModal([](QWidget *w) { trigger(w, "aSelect"); });
        const auto chosen = runDialog(picker);
        QVERIFY(chosen);
        QCOMPARE(chosen->SMSSelectedLine, 30002);
    }

    // The expected counter is taken from the composer's own counterText, so the test demands that
    // viewer and composer count alike and does not fix the wording of the label.
    void viewerCounter()
    {
        TestDatabase tdb;
        const QString text(71, QChar(u'س'));
        TsmsShowForm viewer(SmsShowInput{text});
        QVERIFY(viewer.MessageMemo()->isReadOnly());
        QCOMPARE(viewer.MessageMemo()->toPlainText(), text);
        QCOMPARE(viewer.CounterLabel()->text(), TSMSMessageForm::counterText(71));
    }

    // A new line saved twice is one row; its number is read-only once saved; the password never
    // reaches the list, the error log or the audit log.
    void lineEditor_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void lineEditor()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        ErrorLogFixture errors;
        // The flag true opens the editor for a new line, with 0 as there is no number yet. Further
        // down, false with a stored number opens an existing one.
        TSMSLineEditForm editor(SMSLineEditInput{true, 0});
        QCOMPARE(editor.PassEdit()->echoMode(), QLineEdit::Password);
        typeInto(editor.NumberEdit(), QStringLiteral("30004567"));
        typeInto(editor.UserEdit(), QStringLiteral("acct"));
        typeInto(editor.PassEdit(), Password);
        editor.aSaveExecute();
        QVERIFY(editor.NumberEdit()->isReadOnly());
        // The same editor now stands on a saved line. Its second save has to update that row:
        // still one row, with "acct2" in place of "acct". An editor that stayed in the "new" state
        // would try to insert the number again and fail, as the second editor below does.
        typeInto(editor.UserEdit(), QStringLiteral("acct2"));
        editor.aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSLine")), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT SMSUser FROM SMSLine WHERE SMSLine = 30004567")).toString(),
                 QStringLiteral("acct2"));
        QCOMPARE(p.shown.size(), 2);
        QCOMPARE(p.shown.first(), QStringLiteral("تنظیمات با موفقیت ذخیره شد"));

        // A second new line on the same number fails: the error log has no password.
        TSMSLineEditForm again(SMSLineEditInput{true, 0});
        typeInto(again.NumberEdit(), QStringLiteral("30004567"));
        typeInto(again.UserEdit(), QStringLiteral("acct"));
        typeInto(again.PassEdit(), Password);
        // The failure is expected, so its box is swallowed here; the test cares for what the error
        // log keeps of it.
        TLib::setErrorDisplayHook([](const QString &) {});
        again.aSaveExecute();
        TLib::setErrorDisplayHook({});
        // This check comes first because an empty log would pass the password check without
        // proving anything.
        QVERIFY(!errors.text().isEmpty());
        QVERIFY(!errors.text().contains(Password));
        const QString like = QStringLiteral("%") + Password + QStringLiteral("%");
        // The pattern is bound twice, once for each column, and has % on both sides, so a password
        // in the middle of a longer audit text is found as well.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Cmnt LIKE ? OR Work LIKE ?"),
                       QVariantList{like, like}),
                 0);
        TSMSLineForm list;
        QCOMPARE(list.LineGrid()->rowCount(), 1);
        // The field names are checked first, then the values: a password listed under a harmless
        // field name would pass the first loop but not the second.
        for (const GridColumn &c : list.LineGrid()->columns())
            QVERIFY(!c.field.contains(QLatin1String("Pass"), Qt::CaseInsensitive));
        for (const GridColumn &c : list.LineGrid()->columns())
            QVERIFY(!list.LineGrid()->value(0, c.field).toString().contains(Password));
        const SmsSetupData::Line stored = *SmsData::line(d, 30004567);
        // Opened as an existing line, the number is locked from the start, not only after a save,
        // and the user name is the one from the second save.
        TSMSLineEditForm edit(SMSLineEditInput{false, stored.line});
        QVERIFY(edit.NumberEdit()->isReadOnly());
        QCOMPARE(edit.UserEdit()->text(), QStringLiteral("acct2"));
    }

    // A line without its number or its provider is refused before anything is written, the
    // provider's list framed red; the editor stays open with what was typed.
    void lineRefused_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("said");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s number", qPrintable(e)) << e << "number"
                                                      << "شماره ارسال را وارد کنید";
            // The missing provider is told with the general sentence of FieldChecks, the missing
            // number with a sentence of its own, so the expected text is part of the row.
            QTest::addRow("%s provider", qPrintable(e)) << e << "provider" << FieldChecks::refusedText();
        }
    }
    void lineRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, missing);
        QFETCH(QString, said);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        // With the provider table emptied before the editor is built, its list has nothing to
        // choose from. This is how a line without a provider is brought about.
        if (missing == u"provider")
            d.exec(QStringLiteral("DELETE FROM SMSSamaneh"));
        // Taken after the table was prepared and before the editor exists, so that any audit row
        // from opening or from the refused save would show as a difference at the end.
        const qint64 logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        TSMSLineEditForm editor(SMSLineEditInput{true, 0});
        editor.show();
        if (missing != u"number")
            QTest::keyClicks(editor.NumberEdit(), QStringLiteral("30004567"));
        QTest::keyClicks(editor.UserEdit(), QStringLiteral("acct"));
        // A click on the real button is used instead of aSaveExecute(), so the way from the button
        // to the check is tested too.
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        QCOMPARE(editor.StatusLabel()->text(), said);
        if (missing == u"provider")
            QCOMPARE(TLib::frameOf(editor.SamanehCombo()), TLib::FieldFrame::Red);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.UserEdit()->text(), QStringLiteral("acct"));
        // A locked number is the sign of a saved line, as in lineEditor(). It must still be open
        // here, or the user could not correct a refused entry.
        QVERIFY(!editor.NumberEdit()->isReadOnly());
        QVERIFY(p.shown.isEmpty());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSLine")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
    }

    // Inactive: the account fields and all tests off; active again: fields and the internet test.
    void lineStateRule()
    {
        TestDatabase tdb;
        TSMSLineEditForm editor(SMSLineEditInput{true, 0});
        TLib::setInternetConnectionHook([] { return true; });
        // The internet test is what opens the web-service test. It is run first so that the button
        // is known to be enabled; otherwise finding it disabled after the change of state would
        // prove nothing.
        editor.aInternetExecute();
        QVERIFY(editor.WebServiceButton()->isEnabled());
        // Index 1 of the state list is inactive, index 0 active; the test depends on this order.
        editor.StateCombo()->setCurrentIndex(1);
        for (QWidget *w : QList<QWidget *>{editor.NumberEdit(), editor.UserEdit(), editor.PassEdit(),
                                           editor.InternetButton(), editor.WebServiceButton(), editor.CreditButton()})
            QVERIFY(!w->isEnabled());
        editor.StateCombo()->setCurrentIndex(0);
        QVERIFY(editor.NumberEdit()->isEnabled());
        QVERIFY(editor.InternetButton()->isEnabled());
    }

    // The web-service test asks the provider with the account as typed, saved or not.
    void webServiceTyped_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void webServiceTyped()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        FakeProvider p;
        addLine(tdb.db(), 30001, User, 1);
        TLib::setInternetConnectionHook([] { return true; });
        TSMSLineEditForm editor(SMSLineEditInput{false, 30001});
        // The row holds "acct" and the field now "typeduser". As they differ, the body of the
        // request shows which of the two was used.
        typeInto(editor.UserEdit(), QStringLiteral("typeduser"));
        // The three tests form a chain: a working connection opens the web-service test, and its
        // success opens the credit test. They have to be called in this order.
        editor.aInternetExecute();
        editor.aWebServiceExecute();
        QCOMPARE(editor.WebServiceLabel()->text(), QStringLiteral("وب سرویس فعال است"));
        const QList<FakeRequest> asked = p.server->requestsTo(GetData);
        // Just one request means that neither opening the editor nor the internet test has already
        // asked the provider for the account's data.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().body.contains("typeduser"));
        // Testing an account must not save it: the row keeps "acct" until the user presses save.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT SMSUser FROM SMSLine WHERE SMSLine = 30001")).toString(),
                 QStringLiteral("acct"));
        QVERIFY(editor.CreditButton()->isEnabled());
    }

    // A failed check says why: no address set (the key named), the provider's refusal, an
    // account not filled in.
    void webServiceReason_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("reason");
        for (const QString &e : TestDatabase::availableEngines()) {
            // The reason column holds the part of the label that must appear for this cause: the
            // name of the setting, the provider's own words or the fixed sentence for an
            // incomplete account.
            QTest::addRow("%s no address", qPrintable(e)) << e << "address"
                                                          << "SmsMelliUrl";
            QTest::addRow("%s refused", qPrintable(e)) << e << "refused"
                                                       << "کلمه عبور اشتباه است";
            QTest::addRow("%s no user", qPrintable(e)) << e << "user" << Tprojehsms::kIncompleteAccount;
        }
    }
    void webServiceReason()
    {
        QFETCH(QString, engine);
        QFETCH(QString, why);
        QFETCH(QString, reason);
        TestDatabase tdb(engine);
        FakeProvider p;
        addLine(tdb.db(), 30001, User, 1);
        TLib::setInternetConnectionHook([] { return true; });
        if (why == u"address")
            smsEndpoints().melliUrl.clear();
        // The expected reason is put into the provider's answer itself, so the label can contain
        // it only if the provider's text is passed on to the user.
        if (why == u"refused")
            p.server->answer(
                GetData, FakeAnswer::json(QStringLiteral(R"({"errCode":"12","result":"%1"})").arg(reason).toUtf8()));
        TSMSLineEditForm editor(SMSLineEditInput{false, 30001});
        // Only the field is emptied; the row still has its user name. The check must therefore go
        // by what is typed and not fall back on the stored account.
        if (why == u"user")
            editor.UserEdit()->clear();
        editor.aInternetExecute();
        editor.aWebServiceExecute();
        const QString label = editor.WebServiceLabel()->text();
        // The label needs both the fixed beginning and the reason after it. The credit test stays
        // closed as the chain is broken, and no message box repeats what the label already says.
        QVERIFY2(label.startsWith(QStringLiteral("وب سرویس فعال نیست: ")), qPrintable(label));
        QVERIFY2(label.contains(reason), qPrintable(label));
        QVERIFY(!editor.CreditButton()->isEnabled());
        QVERIFY(p.shown.isEmpty());
    }

    // Deleting a line asks, and takes its users' rights with it; No keeps both.
    void deleteLine_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("yes");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s yes", qPrintable(e)) << e << true;
            QTest::addRow("%s no", qPrintable(e)) << e << false;
        }
    }
    void deleteLine()
    {
        QFETCH(QString, engine);
        QFETCH(bool, yes);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addLine(d, 30001, User, 1);
        QStringList asked;
        // The hook answers in the user's place: true is Yes, false is No. Messages other than the
        // question pass through it too, so after a Yes the list may hold more than one text, and
        // the test asks only that it is not empty.
        TLib::setMessageHook([&](const QString &text, IMsgType, IMsgButton) {
            asked << text;
            return yes;
        });
        TSMSLineForm form;
        // The delete works on the current row of the grid, so a row has to be chosen first.
        form.LineGrid()->setCurrentRow(0);
        form.aDeleteLineExecute();
        QVERIFY(!asked.isEmpty());
        // With Yes all four counts go from 1 to 0, with No they stay at 1. The grids are checked
        // beside the tables because the screen must load both lists anew after the delete.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSLine")), yes ? 0 : 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSecurity")), yes ? 0 : 1);
        QCOMPARE(form.LineGrid()->rowCount(), yes ? 0 : 1);
        QCOMPARE(form.SecurityGrid()->rowCount(), yes ? 0 : 1);
    }

    // A line a template sends through stays, with the sentence that says where to change it.
    void deleteTemplateLine_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deleteTemplateLine()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addLine(d, 30001, User, 1);
        d.exec(QStringLiteral("UPDATE SMSAuto SET SMSLine = 30001 WHERE Name = 'BonCreate'"));
        QStringList shown;
        TLib::setMessageHook([&](const QString &text, IMsgType, IMsgButton) {
            shown << text;
            return true;
        });
        // Errors come through a hook of their own, apart from messages and questions. Keeping two
        // lists lets the test demand one exact error text and, separately, that no success message
        // was given.
        QStringList errorsShown;
        TLib::setErrorDisplayHook([&](const QString &text) { errorsShown << text; });
        TSMSLineForm form;
        form.LineGrid()->setCurrentRow(0);
        form.aDeleteLineExecute();
        TLib::setErrorDisplayHook({});
        QCOMPARE(errorsShown, QStringList{SmsSetupData::kLineOfTemplate});
        QVERIFY(!shown.contains(QStringLiteral("اطلاعات با موفقیت حذف شد")));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSLine")), 1);
        // The right must stay as well. Had the rights been removed before the template was found,
        // the line would remain but its users could no longer send.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSecurity")), 1);
    }

    // A delete the database refuses (a trigger standing for any failure) is told in the box with
    // its Persian sentence and written once to the error log; the line and its rights stay, with
    // no audit row, and the lists still show them.
    void failedDelete_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("box");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s line", qPrintable(e)) << e << "SMSLine"
                                                    << "خطوط ارسال پیامک";
            QTest::addRow("%s right", qPrintable(e)) << e << "SMSSecurity"
                                                     << "دسترسی کاربران به خطوط";
        }
    }
    void failedDelete()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(QString, box);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addLine(d, 30001, User, 1);
        // In the "line" rows the refusal sits on SMSLine alone, so removing the rights would still
        // succeed. That the right is found again at the end shows that the two deletes stand or
        // fall together.
        smstest::refuse(d, QStringLiteral("DELETE"), table);
        QStringList asked;
        TLib::setMessageHook([&asked](const QString &text, IMsgType, IMsgButton) {
            asked << text;
            return true;
        });
        QStringList boxes;
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        ErrorLogFixture log;
        TSMSLineForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The row's table decides which grid and which "حذف" button are used: the line with its
        // rights, or a single right.
        ListGrid *grid = table == u"SMSLine" ? form.LineGrid() : form.SecurityGrid();
        grid->setCurrentRow(0);
        QPushButton *remove = buttonIn(&form, box, QStringLiteral("حذف"));
        QVERIFY(remove);
        // Both numbers are taken after the form is open and just before the click, so the
        // differences belong to this delete alone.
        const int errorsBefore = errorLines(log);
        const qint64 logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(asked.size(), 1); // the question; nothing said deleted
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(toldInPersian(boxes.first()), qPrintable(boxes.first()));
        QCOMPARE(errorLines(log), errorsBefore + 1);
        // The entry must name the form, so that a reader of the log can tell on which screen the
        // delete failed.
        QVERIFY2(log.text().contains(QStringLiteral("/SMSLineForm/")), qPrintable(log.text()));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSLine")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSecurity")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
        QCOMPARE(form.LineGrid()->rowCount(), 1);
        QCOMPARE(form.SecurityGrid()->rowCount(), 1);
    }

    // A right: new, edited (its kind and its line), deleted after the question.
    void permissions_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void permissions()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // With user 0 the lines get no right that would show up later: the grid below has one row,
        // the one made through the form.
        addLine(d, 30001, 0, 0);
        addLine(d, 30002, 0, 0);
        TSMSSecurityForm created(SMSSecurityInput{true, 0, 0});
        created.UserCombo()->setCurrentIndex(created.UserCombo()->findData(User));
        created.LineCombo()->setCurrentIndex(0);
        created.aSaveExecute();
        QVERIFY(SmsSetupData::readPermission(d, User, 30001));
        // The kind of right was not touched in the form, so this also fixes the default: a new
        // right allows sending. The line before makes sure there is a record to read from.
        QVERIFY(SmsSetupData::readPermission(d, User, 30001)->allowSend);

        TSMSSecurityForm edited(SMSSecurityInput{false, User, 30001});
        QCOMPARE(edited.LineCombo()->currentData().toLongLong(), 30001);
        // User and line together identify a right, so changing the line changes its key. The save
        // has to move the record: nothing may be left for 30001, and 30002 gets the right with the
        // second kind, which does not allow sending.
        edited.LineCombo()->setCurrentIndex(1);
        edited.AllowCombo()->setCurrentIndex(1);
        edited.aSaveExecute();
        QVERIFY(!SmsSetupData::readPermission(d, User, 30001));
        QVERIFY(!SmsSetupData::readPermission(d, User, 30002)->allowSend);

        TSMSLineForm form;
        QCOMPARE(form.SecurityGrid()->rowCount(), 1);
        QCOMPARE(form.SecurityGrid()->value(0, QStringLiteral("Permission")).toString(), SmsSetupData::kRequestText);
        int questions = 0;
        TLib::setMessageHook([&](const QString &, IMsgType, IMsgButton b) {
            // Only boxes with Yes and No are counted, the comparison adding 1 or 0. A later
            // message that the delete is done has other buttons and does not disturb the count.
            questions += b == IMsgButton::YesNo;
            return true;
        });
        form.SecurityGrid()->setCurrentRow(0);
        form.aDeleteSecurityExecute();
        QCOMPARE(questions, 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSecurity")), 0);
    }

    // Templates: the state toggles; a composer closed without confirming keeps the text; a
    // confirmed one replaces it; a chosen line is stored.
    void templates_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void templates()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        TLib::setInternetConnectionHook([] { return true; });
        // The picker opened at the end of this test needs an active line that the user may send
        // through; without one it would warn and close, as in pickerWithoutLine().
        addLine(d, 30009, User, 1);
        const QString before = d.scalar(QStringLiteral("SELECT Message FROM SMSAuto WHERE SMSAutoId = 1")).toString();
        TSMSAutoForm form;
        QCOMPARE(form.Grid()->rowCount(), 1);
        form.Grid()->setCurrentRow(0);
        // The state is changed twice, from 1 to 0 and back to 1, so both directions are seen. The
        // mark in the grid is read without opening the form again, so the list must have been
        // refreshed by the action.
        form.aChangeStateExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT Active FROM SMSAuto WHERE SMSAutoId = 1")), 0);
        QCOMPARE(form.Grid()->value(0, QStringLiteral("StateMark")).toString(), SmsSetupData::kInactiveMark);
        form.aChangeStateExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT Active FROM SMSAuto WHERE SMSAutoId = 1")), 1);

        // This runs once the composer is open and modal, while aEditMessageExecute() below is
        // waiting for it. The cast relies on the composer being the only dialog that can open
        // here. The text is really changed before leaving, or an unwanted save would go unnoticed.
        uitest::whenModal([](QWidget *w) {
            static_cast<TSMSMessageForm *>(w)->MessageEdit()->setPlainText(QStringLiteral("تغییر"));
            trigger(w, "aReturn");
        });
        form.aEditMessageExecute();
        QCOMPARE(d.scalar(QStringLiteral("SELECT Message FROM SMSAuto WHERE SMSAutoId = 1")).toString(), before);
        // The helper is set anew for each opening. Only the closing action differs from the first
        // round, aOk in place of aReturn, so the different outcome is due to the confirmation.
        uitest::whenModal([](QWidget *w) {
            static_cast<TSMSMessageForm *>(w)->MessageEdit()->setPlainText(QStringLiteral("متن نو"));
            trigger(w, "aOk");
        });
        form.aEditMessageExecute();
        QCOMPARE(d.scalar(QStringLiteral("SELECT Message FROM SMSAuto WHERE SMSAutoId = 1")).toString(),
                 QStringLiteral("متن نو"));

        uitest::whenModal([](QWidget *w) { trigger(w, "aSelect"); });
        form.aChangeLineExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT SMSLine FROM SMSAuto WHERE SMSAutoId = 1")), 30009);
    }

    // The options on an empty table: both rows made with one space; saved as typed.
    void settings_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void settings()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Without its rows the form has to make them itself. They are counted before any save, so
        // they must come from building the form.
        d.exec(QStringLiteral("DELETE FROM SMSSetting"));
        TSMSSettingForm form;
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSetting WHERE SettingValue = ' ' AND SettingName IN "
                                         "('SMSEmza', 'BirthdayText')")),
                 2);
        // The space is shown as it is stored, not trimmed away; it would stay in front of or
        // behind a text typed without clearing the field.
        QCOMPARE(form.SignatureEdit()->text(), QStringLiteral(" "));
        form.SignatureEdit()->setText(QStringLiteral("خیریه"));
        form.BirthdayMemo()->setPlainText(QStringLiteral("تولدت مبارک"));
        form.aSaveExecute();
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT SettingValue FROM SMSSetting WHERE SettingName = 'SMSEmza'")).toString(),
            QStringLiteral("خیریه"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT SettingValue FROM SMSSetting WHERE SettingName = 'BirthdayText'"))
                     .toString(),
                 QStringLiteral("تولدت مبارک"));
    }

    // The options and the register account: "ذخیره" stores the typed text with one audit row and
    // closes; a write the database refuses is told in the box with its sentence, written once to
    // the error log, stores neither, and the dialog stays with what was typed.
    void settingsSave_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("refused");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Two editors with two outcomes give four rows for each engine, for instance "sms
            // stored" and "register refused".
            for (const char *editor : {"sms", "register"}) {
                QTest::addRow("%s %s stored", qPrintable(e), editor) << e << editor << false;
                QTest::addRow("%s %s refused", qPrintable(e), editor) << e << editor << true;
            }
        }
    }
    void settingsSave()
    {
        QFETCH(QString, engine);
        QFETCH(QString, editor);
        QFETCH(bool, refused);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        ErrorLogFixture log;
        QStringList boxes;
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        const bool sms = editor == u"sms";
        const QString table = sms ? QStringLiteral("SMSSetting") : QStringLiteral("Setting");
        const QString name = sms ? SmsSetupData::kSignature : QStringLiteral("KuvUsername");
        // Both dialogs are held through their common base, so showing, saving and reading the
        // result are the same code below. The field must be fetched while the concrete type is
        // still known; it belongs to the form and is valid only as long as the form lives.
        std::unique_ptr<EditorBase> form;
        QLineEdit *typed = nullptr;
        if (sms) {
            auto *f = new TSMSSettingForm;
            typed = f->SignatureEdit();
            form.reset(f);
        } else {
            auto *f = new TEstelamSettingForm;
            typed = f->UserNameEdit();
            form.reset(f);
        }
        // Read after the form is built, because building the options form adds missing rows. Read
        // earlier, the value could differ without any save.
        const QString before =
            d.scalar(QStringLiteral("SELECT SettingValue FROM %1 WHERE SettingName = ?").arg(table), {name}).toString();
        // Only UPDATE is refused, since saving changes a row that is already there. The refusal is
        // set after the form is built, so it concerns the save alone.
        if (refused)
            smstest::refuse(d, QStringLiteral("UPDATE"), table);
        const qint64 logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        form->show();
        typed->clear();
        QTest::keyClicks(typed, QStringLiteral("Kheirieh"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        const QString stored =
            d.scalar(QStringLiteral("SELECT SettingValue FROM %1 WHERE SettingName = ?").arg(table), {name}).toString();
        if (!refused) {
            QCOMPARE(form->result(), int(QDialog::Accepted));
            QCOMPARE(stored, QStringLiteral("Kheirieh"));
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs + 1);
            QVERIFY(boxes.isEmpty());
            QCOMPARE(errorLines(log), 0);
            return;
        }
        // Rejected is also the value a QDialog has before it is ever closed, so this line alone
        // would not tell an open dialog from a cancelled one. The check for visibility that
        // follows does.
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QVERIFY(form->isVisible());
        QCOMPARE(typed->text(), QStringLiteral("Kheirieh"));
        QCOMPARE(stored, before);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(toldInPersian(boxes.first()), qPrintable(boxes.first()));
        QCOMPARE(errorLines(log), 1);
    }

    // The single message: a 12-digit number refused; without the right "ارسال" stays off; each
    // answer told as what happened, never a refusal as sent; no line at all: the message, closed.
    void singleMessage_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("allowSend");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("sent");
        for (const QString &e : TestDatabase::availableEngines()) {
            // The last column is the number of rows marked as sent, not of rows written: a message
            // refused by the provider is recorded too, but with 0 here.
            QTest::addRow("%s sent", qPrintable(e)) << e << "09121234567" << 1 << false << "ارسال شد" << 1;
            QTest::addRow("%s refused", qPrintable(e)) << e << "09121234567" << 1 << true << "ارسال نشد" << 0;
            QTest::addRow("%s 12 digits", qPrintable(e))
                << e << "091212345678" << 1 << false << "اطلاعات ورودی اشکال دارد" << 0;
            QTest::addRow("%s no right", qPrintable(e)) << e << "09121234567" << 0 << false << "" << 0;
        }
    }
    void singleMessage()
    {
        QFETCH(QString, engine);
        QFETCH(QString, mobile);
        QFETCH(int, allowSend);
        QFETCH(bool, refuse);
        QFETCH(QString, said);
        QFETCH(int, sent);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FakeProvider p;
        TLib::setInternetConnectionHook([] { return true; });
        addLine(d, 30001, User, allowSend);
        // The refusal is set for the sending request alone. The credit request keeps its normal
        // answer, so the check for 5000 below holds in this row too.
        if (refuse)
            p.server->queue(OneToMany, FakeAnswer::json(R"({"errCode":"5","result":"اعتبار کافی نیست"})"));
        TsmsTestForm form;
        QCOMPARE(form.CreditLabel()->text(), QStringLiteral("موجودی: 5000 ریال"));
        // Number and text are still empty here, so the state of the action follows from the right
        // and not from what is typed. The row without the right ends after this check, as there is
        // nothing it could send.
        QCOMPARE(form.SendAction()->isEnabled(), allowSend == 1);
        if (allowSend == 0)
            return;
        // All 12 digits must get into the field for the refusal to be tested. A field that stopped
        // at 11 would turn 091212345678 into a valid number, and the row would fail by sending.
        QTest::keyClicks(form.MobileEdit(), mobile);
        form.MessageMemo()->setPlainText(QStringLiteral("سلام"));
        // Earlier messages are dropped so that the last one surely comes from sending. Only its
        // beginning is compared, as the provider's reason may follow it.
        p.shown.clear();
        form.aSendExecute();
        QVERIFY(!p.shown.isEmpty());
        QVERIFY2(p.shown.last().startsWith(said), qPrintable(p.shown.join(QLatin1Char('|'))));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = 1")), sent);
        // Sent or refused by the provider, the message leaves one record: tied to no folder or
        // object, with the same user as the one who asked and the one who allowed. The row with
        // the bad number is left out, as it never reached the provider.
        if (said != u"اطلاعات ورودی اشکال دارد")
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE FolderId IS NULL AND ObjectId IS "
                                             "NULL AND AllowSendUser = RequestSendUser")),
                     1);
    }

    void singleMessageWithoutLine()
    {
        TestDatabase tdb;
        FakeProvider p;
        TsmsTestForm form;
        QCOMPARE(p.shown, QStringList{QStringLiteral("هنوز هیچ خطی تعریف نشده است")});
        // As with the picker without a line, nothing is arranged to close the dialog. The call
        // returns only because the form closes by itself after its message.
        TLib::ShowDialog(&form);
        QVERIFY(!form.isVisible());
    }
};

// Forms can be built only while a QApplication exists; with the Widgets module in use, QTEST_MAIN
// creates it before the first test runs.
QTEST_MAIN(TestSmsSetupScreens)
#include "tst_smssetupscreens.moc"
