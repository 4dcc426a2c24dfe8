// The money reference lists on the list editor: accounts with their ledger codes (shown joined,
// set only when all three are given, account 1 kept), payment methods and financial situations
// with their stamps and audit rows; on both engines.

#include "foundation/app/lists/ListData.h"
#include "foundation/app/main/MainMenuTable.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/MoneyListData.h"
#include "money/lists/MoneyListForms.h"
#include "platform/db/Database.h"
#include "platform/grid/DBGrid.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace money;

namespace {

// Reads the row through ListData::Rows, so a test sees the columns the list shows and not the raw
// table. Column 0 holds the key. When no row has it the result is an empty list, and value(3) on
// that gives an invalid QVariant that turns into an empty text.
QVariantList rowOf(db::Database &database, const ListDescriptor &d, qint64 key)
{
    for (const QVariantList &r : ListData::Rows(database, d))
        if (r.value(0).toLongLong() == key)
            return r;
    return {};
}

} // namespace

// Each test function opens a TestDatabase of its own, so rows written by one data row do not reach
// the next. What does outlive a database are the TLib hooks and m_messages, which init() and
// cleanup() set up and empty around every data row.
class TestMoneyLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // The texts are collected in order, so a test can compare the whole list and notice a
        // message too many as well as a missing one.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        // The hooks must go here and not at the end of a test, because a failed check returns
        // early. The one set in ledgerRefused() holds a reference to a local list that is gone
        // once that function has returned.
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        m_messages.clear();
    }

    void accounts_data()
    {
        // The column has to exist before rows are added. accounts() fetches it by the name
        // "engine" and runs once for each row.
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void accounts()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const ListDescriptor &h = hesabList();

        // Only the name is given. The returned key must be above 1, because account 1 is already
        // in the new database, as the count after the refused delete shows.
        const qint64 key = ListData::Insert(d, h, {QStringLiteral("حساب بانک ملت"), {}});
        QVERIFY(key > 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Active FROM Hesab WHERE HesabId = ?"), {key}).toInt(), 1);
        QVERIFY(
            !d.scalar(QStringLiteral("SELECT CreateInfo FROM Hesab WHERE HesabId = ?"), {key}).toString().isEmpty());
        // The audit text is the action joined to the key with nothing between them: key 2 would
        // give "ثبت حساب2".
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log WHERE TableName = 'Hesab' AND TableIdValue = ?"),
                          {QVariant(key)})
                     .toString(),
                 QStringLiteral("ثبت حساب") + QString::number(key));

        // Without Kol the joined codes are empty; all three given show "Kol-Moien-Tafsily".
        QCOMPARE(rowOf(d, h, key).value(3).toString(), QString());
        // Column 3 joins the codes in the order Kol, Moien, Tafsily, so 10, 20 and 30 read
        // "10-20-30". This check also proves that rowOf() finds the new account.
        QVERIFY(MoneyListData::setHesabLedger(d, key, {10, 20, 30}));
        QCOMPARE(rowOf(d, h, key).value(3).toString(), QStringLiteral("10-20-30"));
        // A code typed as 0 is not given: nothing changes.
        QVERIFY(!MoneyListData::setHesabLedger(d, key, {11, 0, 31}));
        // The refused call had new values on both sides of the zero, 11 and 31. Finding 10 and 30
        // still there shows that the codes are stored together or not at all.
        QCOMPARE(MoneyListData::hesabLedger(d, key).Kol, 10);
        QCOMPARE(MoneyListData::hesabLedger(d, key).Tafsily, 30);

        // Account 1 is booked by number: refused; another goes with its audit row.
        QVERIFY_THROWS_EXCEPTION(ListRefused, ListData::Delete(d, h, 1));
        // The exception alone would not show that the row survived, so it is counted as well.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Hesab WHERE HesabId = 1")).toInt(), 1);
        ListData::Delete(d, h, key);
        // The delete row in the log carries the account's name where the insert row carries its
        // key. "حذف حساب" is followed at once by "حساب بانک ملت", again with no space.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"),
                          {QVariant(QStringLiteral("حذف حسابحساب بانک ملت"))})
                     .toInt(),
                 1);
    }

    void otherLists_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void otherLists()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // A payment method without a name is stored; it has no stamps.
        const qint64 method = ListData::Insert(d, pardakhtTypeList(), {QString(), {}});
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM PardakhtType WHERE PardakhtTypeId = ?"), {method}).toInt(),
            1);
        const qint64 level = ListData::Insert(d, financialSituationList(), {QStringLiteral("متوسط"), {}});
        QVERIFY(!d.scalar(QStringLiteral("SELECT CreateInfo FROM FinancialSituation WHERE FinancialSituationId = ?"),
                          {level})
                     .toString()
                     .isEmpty());
        // The new name is read back through Text(), and EditInfo is filled by the update just as
        // CreateInfo was by the insert.
        ListData::Update(d, financialSituationList(), level, {QStringLiteral("ضعیف"), {}});
        QCOMPARE(ListData::Text(d, financialSituationList(), level), QStringLiteral("ضعیف"));
        QVERIFY(
            !d.scalar(QStringLiteral("SELECT EditInfo FROM FinancialSituation WHERE FinancialSituationId = ?"), {level})
                 .toString()
                 .isEmpty());
    }

    // "ثبت و ویرایش حساب" through the ledger-code dialog; returning leaves the codes as they were.
    void ledgerDialog_data()
    {
        // Moien and Tafsily are typed as 6 and 7 in all three cases, so Kol and the way out decide
        // the result. Kol 5 saved gives "5-6-7", while Kol 0, or leaving with Escape, keeps
        // "1-2-3".
        QTest::addColumn<QString>("kol");
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed") << QStringLiteral("5") << false << QStringLiteral("5-6-7");
        QTest::newRow("zero") << QStringLiteral("0") << false << QStringLiteral("1-2-3");
        QTest::newRow("returned") << QStringLiteral("5") << true << QStringLiteral("1-2-3");
    }
    void ledgerDialog()
    {
        QFETCH(QString, kol);
        QFETCH(bool, returns);
        QFETCH(QString, shown);
        TestDatabase tdb(QStringLiteral("sqlite"));
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // Stored before the form is built, so that the form's list and the dialog opened from it
        // start with known codes.
        QVERIFY(MoneyListData::setHesabLedger(d, 1, {1, 2, 3}));
        THesabForm form;
        QAction *extra = form.findAction(QStringLiteral("aHesabCode"));
        QVERIFY(extra);
        bool seen = false;
        // trigger() does not return while the modal dialog is open, so the typing has to be queued
        // first. The zero timer fires once the dialog's own event loop is running.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TGetHesabForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // A failed check inside this lambda leaves only the lambda. The flag lets the outer
            // function notice that the dialog never came up.
            seen = true;
            QCOMPARE(dialog->edKol()->text(), QStringLiteral("1"));
            dialog->edKol()->setText(kol);
            dialog->edMoien()->setText(QStringLiteral("6"));
            dialog->edTafsily()->setText(QStringLiteral("7"));
            if (returns)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->aSaveExecute();
            // A save refused for a zero code gives no result and can leave the dialog open.
            // Without this the modal loop would not end and trigger() would hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        extra->trigger();
        QVERIFY(seen);
        // Read from the form's grid and not from the table, so the test also covers the list
        // showing the new codes after the save.
        QCOMPARE(form.Grid()->currentValue(QStringLiteral("HesabCode")).toString(), shown);
    }

    // The database refusing the codes: the box explains it above the database's words, the error
    // log names the list, and the codes stay as they were.
    void ledgerRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void ledgerRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Must come before the trigger is created, which would refuse this update too.
        QVERIFY(MoneyListData::setHesabLedger(d, 1, {1, 2, 3}));
        // PostgreSQL needs a function for the trigger to call, while SQLite takes RAISE(ABORT) in
        // the trigger body. Both fail with "codes refused", so the checks below are the same for
        // the two engines.
        if (TestDatabase::isPostgres(engine)) {
            d.exec(QStringLiteral("CREATE FUNCTION refuse_codes() RETURNS trigger AS $$ BEGIN "
                                  "RAISE EXCEPTION 'codes refused'; END $$ LANGUAGE plpgsql"));
            d.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Hesab FOR EACH ROW "
                                  "EXECUTE FUNCTION refuse_codes()"));
        } else {
            d.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Hesab "
                                  "BEGIN SELECT RAISE(ABORT, 'codes refused'); END"));
        }
        ErrorLogFixture errorLog;
        QStringList boxes;
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        THesabForm form;
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<TGetHesabForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->edKol()->setText(QStringLiteral("5"));
            dialog->aSaveExecute();
            if (dialog->isVisible())
                dialog->reject();
        });
        form.findAction(QStringLiteral("aHesabCode"))->trigger();

        QCOMPARE(boxes.size(), 1);
        // The box holds two parts with an empty line between them: the program's own sentence,
        // then the database's text. The checks keep them apart: the first ends with a full stop
        // and has nothing of the database's words, the second must contain them.
        const QStringList parts = boxes.first().split(QStringLiteral("\n\n"));
        QCOMPARE(parts.size(), 2);
        QVERIFY2(parts.at(0).endsWith(QLatin1Char('.')) && !parts.at(0).contains(QLatin1String("refused")),
                 qPrintable(boxes.first())); // the sentence of its own
        QVERIFY2(parts.at(1).contains(QLatin1String("codes refused")), qPrintable(boxes.first()));
        QVERIFY(errorLog.text().contains(QLatin1String("codes refused")));
        QVERIFY(errorLog.text().contains(QLatin1String("/HesabForm/")));
        // The grid must not show 5 for a save that failed.
        QCOMPARE(form.Grid()->currentValue(QStringLiteral("HesabCode")).toString(), QStringLiteral("1-2-3"));
    }

    void ledgerDialogNeedsAllThree()
    {
        // A code of 0 opens as an empty field and 4 as "4", so "not given" looks the same on
        // opening as it does on saving. With two fields empty, the save gives one message and
        // leaves formResult() without a value.
        TGetHesabForm dialog(GetHesabInput{0, 4, 0});
        QCOMPARE(dialog.edKol()->text(), QString());
        QCOMPARE(dialog.edMoien()->text(), QStringLiteral("4"));
        dialog.aSaveExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("اطلاعات درخواستی وارد نشده است")});
        QVERIFY(!dialog.formResult());
    }

    // A new office's list holds method 1 as cash, which one-step sales store; an emptied list
    // names the menu entry that fills it.
    void paymentMethodDialog_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void paymentMethodDialog()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // User 1 is the one init() signs in. The disabled collector box is expected to hold this
        // user further down, and the result to carry the same id.
        tdb.db().exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Name, Family) VALUES (1, 'u', ?, ?)"),
                      {QStringLiteral("مریم"), QStringLiteral("احمدی")});
        {
            TPardakhtFactorForm fresh(PardakhtFactorInput{});
            QCOMPARE(fresh.cbPardakhtType()->count(), 1);
            QCOMPARE(fresh.cbPardakhtType()->itemText(0), QStringLiteral("نقدی"));
            QCOMPARE(fresh.cbPardakhtType()->itemData(0).toLongLong(), 1);
        }
        // The first form is closed by its block before the table is emptied, and the next one
        // reads the empty table when it is built.
        tdb.db().exec(QStringLiteral("DELETE FROM PardakhtType"));
        {
            TPardakhtFactorForm empty(PardakhtFactorInput{});
            empty.aSaveExecute();
            // The first check compares with the shared text function. The second pins the words
            // themselves, so the action name must really lead to the menu's "اطلاعات اولیه" and
            // "نحوه پرداخت".
            QCOMPARE(m_messages, QStringList{emptyListText(QStringLiteral("فهرست نحوه پرداخت"), "aPardakhtType")});
            QVERIFY(m_messages.first().contains(QStringLiteral("«اطلاعات اولیه»، «نحوه پرداخت»")));
            QVERIFY(!empty.formResult());
            m_messages.clear();
        }
        // With the table emptied before, this method is expected to get key 1, the value the
        // result is compared with below.
        ListData::Insert(tdb.db(), pardakhtTypeList(), {QStringLiteral("کارتخوان"), {}});
        TPardakhtFactorForm form(PardakhtFactorInput{});
        QVERIFY(!form.cbVosool()->isEnabled());
        QCOMPARE(form.cbVosool()->currentData().toLongLong(), 1);
        // A single method in the list is not chosen by itself. The first save therefore gives a
        // message, and only after an index is set does the second one produce a result.
        form.aSaveExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("نحوه پرداخت انتخاب نشده است")});
        form.cbPardakhtType()->setCurrentIndex(0);
        form.edCmnt()->setText(QStringLiteral("نقد"));
        form.aSaveExecute();
        QVERIFY(form.formResult());
        QCOMPARE(form.formResult()->PardakhtFactorTypeId, 1);
        QCOMPARE(form.formResult()->PardakhtFactorVosoolUserId, 1);
        QCOMPARE(form.formResult()->PardakhtFactorCmnt, QStringLiteral("نقد"));
    }

private:
    // Filled by the hook from init() and emptied in cleanup(). A test that compares the whole list
    // more than once clears it in between.
    QStringList m_messages;
};

QTEST_MAIN(TestMoneyLists)
#include "tst_moneylists.moc"
