// The expense statements list as a user works it: today's statements at first, the date
// operators' fields, choosing all and none, a statement with lines refused on delete and one
// without deleted; the footer's totals as lines change.

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/data/ExpenseStatementData.h"
#include "money/expenses/FaktorListForm.h"
#include "money/forms/MoneyScreenIds.h"
#include "platform/db/Database.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace foundation;

using namespace money;

// Drives TFaktorListForm through its widgets and Execute methods on a test database of each
// engine, then compares grid rows, footers and stored statements. Statements and lines go in
// through ExpenseStatementData before the form is built; later changes are looked at after
// aFilterExecute has run again. The grid has one row for each account a statement's lines use, and
// one for a statement without lines, which explains the row counts. Messages reach m_messages
// through a hook that init sets and cleanup takes away.
class TestFaktorList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    // Runs before every data row, so each engine starts with the same user and the same day,
    // 1403/05/10, which the list's date filter opens with.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // The hook stores the text and answers true, so a step that raises a message goes on
        // without a user.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        // The hook captures this, so it must not outlive the test; clearing the texts keeps
        // m_messages.last() from finding a message of an earlier run.
        TLib::setMessageHook({});
        m_messages.clear();
    }

    // Relies on initTestCase having filled the registry.
    void registered() { QVERIFY(FormRegistry::contains(screens::FaktorList)); }

    void list_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // One form goes through all the steps, each starting from what the one before left: the
    // deleted statement, for one, is missing from the later counts.
    void list()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, ?, 1)"), {QStringLiteral("دوم")});
        const qint64 folder = Fixtures::addFamily(d, 2);
        const auto header = [&](const QString &date) {
            return ExpenseStatementData::saveHeader(d, ExpenseStatement{0, date, folder, {}, {}});
        };
        const int withLines = header(QStringLiteral("1403/05/10"));
        const int empty = header(QStringLiteral("1403/05/10"));
        // Left out by the opening date filter, and brought back further down when only the case
        // file filters.
        header(QStringLiteral("1403/04/01"));
        // A line on each account makes two grid rows of one statement. Each amount is above
        // 2,147,483,647, so a value kept in 32 bits would show up here.
        for (int hesab : {1, 2}) {
            DirectPayment p;
            p.FolderId = folder;
            p.KhadamatTypeId = 1001;
            p.HesabId = hesab;
            p.Date = QStringLiteral("1403/05/10");
            p.Amount = 2500000000LL;
            DirectPaymentData::InvoiceAmounts invoice;
            invoice.FaktorAmount = 3000000000LL;
            ExpenseStatementData::saveLine(d, withLines, p, invoice, 0);
        }

        TFaktorListForm form;
        QCOMPARE(form.grid()->rowCount(), 3); // today's: one with two accounts, one without lines
        QVERIFY(form.dateCheck->isChecked());
        QCOMPARE(form.dateCompare->currentText(), QStringLiteral("برابر"));
        QCOMPARE(form.dateFrom->text(), QStringLiteral("1403/05/10"));
        QVERIFY(!form.dateTo->isEnabled());
        QVERIFY(!form.folderEdit->isEnabled());
        // Looks through twelve footers instead of fixed columns: 2 x 3,000,000,000 invoiced and 2
        // x 2,500,000,000 paid, with nothing added by the statement without lines.
        QStringList footers;
        for (int c = 0; c < 12; ++c)
            footers << form.grid()->footerText(c);
        QVERIFY2(footers.contains(QStringLiteral("6,000,000,000")), qPrintable(footers.join(QLatin1Char('|'))));
        QVERIFY2(footers.contains(QStringLiteral("5,000,000,000")), qPrintable(footers.join(QLatin1Char('|'))));
        // Operator 4 opens the second date; going on to operator 2 must both close and empty it,
        // so no old end date stays behind.
        form.dateCompare->setCurrentIndex(form.dateCompare->findData(4));
        QVERIFY(form.dateTo->isEnabled());
        form.dateCompare->setCurrentIndex(form.dateCompare->findData(2));
        QVERIFY(!form.dateTo->isEnabled());
        QVERIFY(form.dateTo->text().isEmpty());

        form.aSelectAllExecute();
        QCOMPARE(form.grid()->selectedRows().size(), 3);
        form.aSelectNoneExecute();
        QVERIFY(form.grid()->selectedRows().isEmpty());

        form.dateCompare->setCurrentIndex(form.dateCompare->findData(1));
        form.aFilterExecute();
        form.grid()->setCurrentRow(0);
        QCOMPARE(form.grid()->currentValue(QStringLiteral("FaktorId")).toInt(), withLines);
        form.aDeleteExecute();
        QCOMPARE(m_messages.last(), ExpenseStatementData::hasLinesText());
        QCOMPARE(form.grid()->rowCount(), 3);
        form.grid()->setCurrentRow(2);
        QCOMPARE(form.grid()->currentValue(QStringLiteral("FaktorId")).toInt(), empty);
        // Row 2 has no lines, so the delete goes through, and its row leaves the grid without
        // another aFilterExecute.
        form.aDeleteExecute();
        QCOMPARE(form.grid()->rowCount(), 2);
        QVERIFY(!ExpenseStatementData::read(d, empty));

        // With the date off, the case file alone decides: two rows of withLines and one of the
        // 1403/04/01 statement make 3.
        form.dateCheck->setChecked(false);
        QVERIFY(!form.dateCompare->isEnabled());
        // The box is ticked before typing because the field starts disabled, and a disabled widget
        // takes no keys.
        form.folderCheck->setChecked(true);
        QTest::keyClicks(form.folderEdit, QString::number(folder));
        form.aFilterExecute();
        QCOMPARE(form.grid()->rowCount(), 3);
        // Account 2 is on one line only, so the row of account 1 and the statement without lines
        // drop out.
        form.hesabCheck->setChecked(true);
        form.hesabCombo->setCurrentIndex(form.hesabCombo->findData(2));
        form.aFilterExecute();
        QCOMPARE(form.grid()->rowCount(), 1);
        QCOMPARE(form.grid()->value(0, QStringLiteral("HesabName")).toString(), QStringLiteral("دوم"));
    }

    // The footer adds up the kept sums, which follow each line added, changed (also from the
    // payment's own editor, moved to another account) and deleted.
    void footerFollowsLines_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void footerFollowsLines()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, ?, 1)"), {QStringLiteral("دوم")});
        const qint64 folder = Fixtures::addFamily(d, 2);
        const int first =
            ExpenseStatementData::saveHeader(d, ExpenseStatement{0, QStringLiteral("1403/05/10"), folder, {}, {}});
        const int second =
            ExpenseStatementData::saveHeader(d, ExpenseStatement{0, QStringLiteral("1403/05/10"), folder, {}, {}});
        // With id 0 a line is added and its key returned; passing a key back, as done with a,
        // changes that line instead.
        const auto line = [&](int statement, int hesab, qint64 amount, qint64 invoice, qint64 id = 0) {
            DirectPayment p;
            p.DirectPaymentId = id;
            p.FolderId = folder;
            p.KhadamatTypeId = 1001;
            p.HesabId = hesab;
            p.Date = QStringLiteral("1403/05/10");
            p.Amount = amount;
            DirectPaymentData::InvoiceAmounts a;
            a.FaktorAmount = invoice;
            return ExpenseStatementData::saveLine(d, statement, p, a, 0);
        };
        const qint64 a = line(first, 1, 2000000000LL, 2500000000LL);
        const qint64 b = line(first, 2, 300000, 400000);
        line(second, 1, 5000, 6000);

        TFaktorListForm form;
        // Columns are found by name, so their order in the grid doesn't matter here.
        const auto footers = [&] {
            return QStringList{form.grid()->footerText(form.grid()->columnOf(QStringLiteral("SumFaktorAmount"))),
                               form.grid()->footerText(form.grid()->columnOf(QStringLiteral("SumAmount")))};
        };
        QCOMPARE(form.grid()->rowCount(), 3);
        // Invoiced: 2,500,000,000 + 400,000 + 6,000. Paid: 2,000,000,000 + 300,000 + 5,000.
        QCOMPARE(footers(), (QStringList{"2,500,406,000", "2,000,305,000"}));

        // Both amounts of a grow by 100,000,000 and so must the footers; adding the new amount
        // beside the old one would show 4,100,305,000 paid.
        line(first, 1, 2100000000LL, 2600000000LL, a);
        form.aFilterExecute();
        QCOMPARE(footers(), (QStringList{"2,600,406,000", "2,100,305,000"}));

        // the payment's own editor moves the line to the first account: one row less
        DirectPayment moved = *DirectPaymentData::read(d, b);
        // This save goes through DirectPaymentData, not the statement's saveLine, and the kept
        // sums must still follow: paid rises by 50,000 and invoiced stays. Both lines of the first
        // statement now share account 1, hence one row less.
        moved.HesabId = 1;
        moved.Amount = 350000;
        DirectPaymentData::save(d, moved, DirectPaymentData::Opened::ToEdit, 0);
        form.aFilterExecute();
        QCOMPARE(form.grid()->rowCount(), 2);
        QCOMPARE(footers(), (QStringList{"2,600,406,000", "2,100,355,000"}));

        QVERIFY(ExpenseStatementData::removeLine(d, first, a));
        form.aFilterExecute();
        // What remains is b with 400,000 and 350,000, and the second statement's line with 6,000
        // and 5,000.
        QCOMPARE(footers(), (QStringList{"406,000", "355,000"}));
    }

private:
    QStringList m_messages;
};

// Widgets need the application object QTEST_MAIN sets up. The .moc is included because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFaktorList)
#include "tst_faktorlist.moc"
