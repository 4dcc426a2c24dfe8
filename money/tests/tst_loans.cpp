// A case file's loans: the schedule a new loan makes (the last instalment the remainder, Gregorian
// months with a shortened day kept, a refused instalment of 0), a new loan with its schedule and
// audit row all or nothing, an edit that leaves the schedule alone, an instalment paid once only
// (also from a second connection), and the three screens driven as a user would, on both engines.

#include "calendar/core/CalendarTypes.h"
#include "calendar/core/SolarUtl.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/data/LoanData.h"
#include "money/loans/LoanForms.h"
#include "platform/db/Database.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QDate>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>

using namespace foundation;
using namespace calendar;

using namespace money;

namespace {

const QString kToday = QStringLiteral("1403/05/10");

// Sends one key click per character, so the text passes through the widget's own key handling as a
// user's typing would. It adds to what the field already holds, so callers clear a filled field
// first.
void type(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
}

// Also used to read a single value such as a key or an amount, not only a COUNT. A NULL result
// comes back as 0.
qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// Lets the expected dates be written as Gregorian days, the calendar the schedule steps its months
// in, and compared as the solar strings the schedule returns.
QString solarOf(int y, int m, int day)
{
    return SolarUtl::DateTimeToSolarStr(QDate(y, m, day));
}

// Builds a row in memory only; nothing is saved until a test passes it to insertLoan. The end date
// is fixed, whatever schedule the amounts lead to.
VamRow loan(qint64 folder, qint64 amount, qint64 instalment, const QString &start)
{
    VamRow r;
    r.FolderId = folder;
    r.VamDahande = QStringLiteral("صندوق قرض الحسنه");
    r.VamAmount = amount;
    r.GhestAmount = instalment;
    r.StartDate = start;
    r.EndDate = QStringLiteral("1404/05/10");
    r.VamCmnt = QStringLiteral("وام درمان");
    return r;
}

// Ordering by key gives the instalments in the order they were inserted, so the remainder is
// expected last.
QList<qint64> amountsOf(db::Database &d, qint64 vamId)
{
    QList<qint64> out;
    QSqlQuery q = d.exec(QStringLiteral("SELECT Amount FROM Ghest WHERE VamId = ? ORDER BY GhestId"), {vamId});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// Refuses the third instalment of any loan, as a failing write would.
void refuseThirdInstalment(db::Database &d)
{
    if (d.engine() == db::Engine::SQLite) {
        // The trigger counts the rows already stored: the first insert sees 0 and the second sees
        // 1, so both pass; the third sees 2 and is refused. ABORT undoes only the refused
        // statement, so the two earlier instalments disappear only if the save itself rolls back.
        d.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON Ghest "
                              "WHEN (SELECT COUNT(*) FROM Ghest WHERE VamId = NEW.VamId) >= 2 "
                              "BEGIN SELECT RAISE(ABORT, 'third refused'); END"));
    } else {
        // PostgreSQL triggers call a function, so this must exist before the trigger below. RETURN
        // NEW lets the first two rows through; returning NULL would drop them without an error.
        d.exec(QStringLiteral("CREATE FUNCTION refuse_third() RETURNS trigger AS $$ BEGIN "
                              "IF (SELECT COUNT(*) FROM Ghest WHERE VamId = NEW.VamId) >= 2 THEN "
                              "RAISE EXCEPTION 'third refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        // FOR EACH ROW is needed because the function reads NEW.VamId, which a statement-level
        // trigger does not supply.
        d.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON Ghest FOR EACH ROW "
                              "EXECUTE FUNCTION refuse_third()"));
    }
}

} // namespace

// Runs the loan code directly and through its forms. Hooks set before each test row collect
// messages and errors in lists instead of showing boxes, so a test can call a form's action and
// then check what it told the user. Each database test opens its own TestDatabase for the engine
// named in its data row.
class TestLoans : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    void init()
    {
        loginTestUser(1, kToday);
        // Records the text and answers at once with m_answer, so no modal box waits for a click
        // that would never come.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answer;
        });
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors << text; });
    }
    void cleanup()
    {
        // The hooks capture this test object, so they are taken down after each test row. The
        // lists are emptied too, because tests compare their exact size and content.
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        m_messages.clear();
        m_errors.clear();
        m_answer = true;
    }

    void schedule_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("instalment");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<QStringList>("dates");
        // This is 3 April 2024, so the following instalments fall on 3 May, 3 June and 3 July.
        const QString s = QStringLiteral("1403/01/15");
        // Three instalments of 3,000,000 leave 1,000,000 of the 10,000,000, which becomes the
        // fourth.
        QTest::newRow("remainder last") << qint64(10000000) << qint64(3000000) << s
                                        << QList<qint64>{3000000, 3000000, 3000000, 1000000}
                                        << QStringList{s, solarOf(2024, 5, 3), solarOf(2024, 6, 3),
                                                       solarOf(2024, 7, 3)};
        // 9,000,000 divides evenly into three, and no fourth instalment of 0 may follow.
        QTest::newRow("exact") << qint64(9000000) << qint64(3000000) << s << QList<qint64>{3000000, 3000000, 3000000}
                               << QStringList{s, solarOf(2024, 5, 3), solarOf(2024, 6, 3)};
        QTest::newRow("no loan") << qint64(0) << qint64(3000000) << s << QList<qint64>{} << QStringList{};
        // An instalment of 0 is accepted here because there is nothing to split; scheduleRefusals
        // shows it refused once the amount is positive.
        QTest::newRow("no loan, no instalment") << qint64(0) << qint64(0) << s << QList<qint64>{} << QStringList{};
        // 31 January, then 29 February (2024 is leap), then the 29th on.
        const QString jan31 = solarOf(2024, 1, 31);
        // Each date steps from the one before it, not from the start. Counting from 31 January
        // would give 31 March as the third date, where 29 March is expected.
        QTest::newRow("31st shortened and kept")
            << qint64(4) << qint64(1) << jan31 << QList<qint64>{1, 1, 1, 1}
            << QStringList{jan31, solarOf(2024, 2, 29), solarOf(2024, 3, 29), solarOf(2024, 4, 29)};
        // The only instalment is cut to the loan's 500, so the instalments never add up to more
        // than was lent.
        QTest::newRow("one instalment larger than the loan")
            << qint64(500) << qint64(3000000) << s << QList<qint64>{500} << QStringList{s};
    }
    void schedule()
    {
        QFETCH(qint64, amount);
        QFETCH(qint64, instalment);
        QFETCH(QString, start);
        QFETCH(QList<qint64>, amounts);
        QFETCH(QStringList, dates);
        const QList<ScheduledInstalment> got = loanSchedule(amount, instalment, start);
        QList<qint64> gotAmounts;
        QStringList gotDates;
        for (const ScheduledInstalment &g : got) {
            gotAmounts << g.Amount;
            gotDates << g.GhestDate;
        }
        QCOMPARE(gotAmounts, amounts);
        QCOMPARE(gotDates, dates);
    }

    void scheduleRefusals()
    {
        // With 1000 to split, instalments of 0 or -5 would never use up the amount, so they must
        // throw and not return a list.
        QVERIFY_THROWS_EXCEPTION(LoanRefused, loanSchedule(1000, 0, QStringLiteral("1403/01/15")));
        QVERIFY_THROWS_EXCEPTION(LoanRefused, loanSchedule(1000, -5, QStringLiteral("1403/01/15")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, loanSchedule(1000, 100, QStringLiteral("1403/13/40")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, loanSchedule(1000, 100, QString()));
    }

    void newLoanAllOrNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("fault");
        for (const QString &e : TestDatabase::availableEngines())
            for (const char *f : {"none", "third instalment", "zero instalment", "bad start"})
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(f))) << e << QString::fromLatin1(f);
    }
    void newLoanAllOrNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, fault);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        // Taken before the save, so a failed save is checked against what the log held then and
        // not against an assumed 0.
        const qint64 logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        VamRow row = loan(folder, 10000000, 3000000, QStringLiteral("1403/01/15"));
        // The faults strike in different ways: the trigger lets two instalments in first, while
        // the other two put a value in the row that loanSchedule cannot accept.
        if (fault == QLatin1String("third instalment"))
            refuseThirdInstalment(d);
        if (fault == QLatin1String("zero instalment"))
            row.GhestAmount = 0;
        // The second solar month has 31 days, so day 32 does not exist.
        if (fault == QLatin1String("bad start"))
            row.StartDate = QStringLiteral("1403/02/32");

        // A failure comes back in the outcome and is not thrown, so the same call serves the good
        // case and all three faults.
        const SaveOutcome out = LoanData::insertLoan(d, row, nullptr);
        if (fault == QLatin1String("none")) {
            QVERIFY2(out.ok(), qPrintable(out.errorText + out.detail));
            QCOMPARE(amountsOf(d, out.key), (QList<qint64>{3000000, 3000000, 3000000, 1000000}));
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Vam WHERE FolderId = ?"), {folder}), 1);
            const QVariantList logged{QString(QStringLiteral("ثبت جزئیات وام مددجو") + QString::number(folder)),
                                      QString::number(folder)};
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ? AND Cmnt = ?"), logged), 1);
            // All four instalments start unpaid and carry their creation stamp. No loan filter is
            // needed, as this is the only loan in the database.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Ghest WHERE Paid = 0 AND CreateInfo IS NOT NULL")),
                     4);
            return;
        }
        QVERIFY(!out.ok());
        if (fault == QLatin1String("zero instalment"))
            QCOMPARE(out.errorText, instalmentNotPositiveText());
        // The loan, its instalments and the audit row must all be missing. A leftover Vam row
        // would mean the loan was committed apart from its schedule.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Vam")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Ghest")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
    }

    void editKeepsSchedule_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void editKeepsSchedule()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        const SaveOutcome made = LoanData::insertLoan(d, loan(folder, 9000000, 3000000, kToday), nullptr);
        QVERIFY(made.ok());

        // The existing loan's key with false opens it for editing; editorNewLoan passes key 0 with
        // true for a new one.
        TSickVamForm editor(casefiles::SickVamInput{folder, made.key, false});
        QCOMPARE(editor.lenderEdit()->text(), QStringLiteral("صندوق قرض الحسنه"));
        QCOMPARE(editor.startDate()->text(), kToday);
        editor.instalmentEdit()->clear();
        type(editor.instalmentEdit(), QStringLiteral("1000000"));
        editor.aSaveExecute();
        QVERIFY(m_errors.isEmpty());
        // The new instalment is stored on the loan, yet the three instalments of 3,000,000 stay.
        // Rebuilding the schedule from 1,000,000 would have made nine.
        QCOMPARE(count(d, QStringLiteral("SELECT GhestAmount FROM Vam WHERE VamId = ?"), {made.key}), 1000000);
        QCOMPARE(amountsOf(d, made.key), (QList<qint64>{3000000, 3000000, 3000000}));
        const QVariantList logged{QString(QStringLiteral("ویرایش اطلاعات وام") + QString::number(folder))};
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"), logged), 1);
    }

    // A new loan typed in the editor; an instalment of 0 is refused in the editor's box.
    void editorNewLoan_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void editorNewLoan()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        TSickVamForm editor(casefiles::SickVamInput{folder, 0, true});
        type(editor.lenderEdit(), QStringLiteral("بانک"));
        type(editor.loanEdit(), QStringLiteral("10000000"));
        // The field groups digits while they are typed. The amounts checked at the end show that
        // the separators do not reach the saved value.
        QCOMPARE(editor.loanEdit()->text(), QStringLiteral("10,000,000"));
        type(editor.instalmentEdit(), QStringLiteral("0"));
        editor.startDate()->setText(QStringLiteral("1403/01/15"));
        editor.aSaveExecute();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors.first().contains(instalmentNotPositiveText()));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Vam")), 0);

        // The refused save left the other fields as they were, so only the instalment is retyped.
        // The error count staying at 1 shows that the second save added none.
        editor.instalmentEdit()->clear();
        type(editor.instalmentEdit(), QStringLiteral("3000000"));
        editor.aSaveExecute();
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        const qint64 vamId = count(d, QStringLiteral("SELECT VamId FROM Vam WHERE FolderId = ?"), {folder});
        QCOMPARE(amountsOf(d, vamId), (QList<qint64>{3000000, 3000000, 3000000, 1000000}));
    }

    // The list pays through the dialog; a second payment is refused, by the list and by the
    // database when another workstation paid meanwhile.
    void payOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void payOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        const SaveOutcome made = LoanData::insertLoan(d, loan(folder, 6000000, 3000000, kToday), nullptr);
        QVERIFY(made.ok());
        const qint64 first = count(d, QStringLiteral("SELECT MIN(GhestId) FROM Ghest"));

        // The dialog opens with today's date and the full instalment already filled in.
        TGhestEditForm pay(GhestEditInput{first});
        QCOMPARE(pay.payDate()->text(), kToday);
        QCOMPARE(pay.amountEdit()->text(), QStringLiteral("3,000,000"));
        // An empty amount is answered with a message, not an error, and the dialog stays usable
        // for the next attempt.
        pay.amountEdit()->clear();
        pay.aSaveExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("اطلاعات بدرستی تکمیل نشده است")});
        // Paying 2,500,000 of 3,000,000 still marks the instalment paid. The sum received goes to
        // AmountPay, while Amount keeps what was due.
        type(pay.amountEdit(), QStringLiteral("2500000"));
        type(pay.commentEdit(), QStringLiteral("نقدی"));
        pay.aSaveExecute();
        QCOMPARE(pay.result(), int(QDialog::Accepted));
        QSqlQuery q = d.exec(
            QStringLiteral("SELECT Paid, AmountPay, PayDate, PayCmnt, Amount FROM Ghest WHERE GhestId = ?"), {first});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toLongLong(), 2500000);
        QCOMPARE(q.value(2).toString(), kToday);
        QCOMPARE(q.value(3).toString(), QStringLiteral("نقدی"));
        QCOMPARE(q.value(4).toLongLong(), 3000000);
        // Ends the read before other connections write; on SQLite an unfinished SELECT can hold a
        // lock that blocks them.
        q.finish();

        // The list refuses the paid one before asking.
        m_messages.clear();
        {
            TGhestForm list(casefiles::GhestInput{made.key});
            QCOMPARE(list.grid()->rowCount(), 2);
            list.grid()->setCurrentRow(0);
            QCOMPARE(list.grid()->currentValue(QStringLiteral("State")).toString(), QStringLiteral("پرداخت شده"));
            list.aPayExecute();
            // Exactly one message means that the refusal came without a question before it.
            QCOMPARE(m_messages, QStringList{LoanData::alreadyPaidText()});
        }

        // Both workstations opened the second one unpaid; the later payment is refused.
        const qint64 second = first + 1;
        // Must be opened before the other connection pays, so that it still holds the instalment
        // as unpaid. Opened afterwards, it would not test the check made at save time.
        TGhestEditForm mine(GhestEditInput{second});
        std::unique_ptr<db::Database> other = tdb.openAnother();
        QVERIFY(LoanData::payInstalment(*other, second, kToday, 3000000, QStringLiteral("اول"), nullptr).ok());
        mine.aSaveExecute();
        // Rejected is also a dialog's result before it closes, so this shows that the save was not
        // accepted, not that the dialog was cancelled.
        QCOMPARE(mine.result(), int(QDialog::Rejected));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(LoanData::alreadyPaidText()), qPrintable(m_errors.first()));
        // The first payer's comment is still there, so the refused payment overwrote nothing.
        QCOMPARE(d.scalar(QStringLiteral("SELECT PayCmnt FROM Ghest WHERE GhestId = ?"), {second}).toString(),
                 QStringLiteral("اول"));
    }

    void registered()
    {
        // Relies on initTestCase having registered the money screens before any test runs.
        QVERIFY(FormRegistry::contains(casefiles::MoneyScreens::SickVamForm));
        QVERIFY(FormRegistry::contains(casefiles::MoneyScreens::GhestForm));
    }

private:
    QStringList m_messages;
    QStringList m_errors;
    bool m_answer = true;
};

// Supplies main with the application object that the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestLoans)
#include "tst_loans.moc"
