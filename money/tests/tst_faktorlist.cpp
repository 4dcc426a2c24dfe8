// The expense statements list as a user works it: today's statements at first, the date
// operators' fields, choosing all and none, a statement with lines refused on delete and one
// without deleted.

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

using namespace money;

class TestFaktorList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        m_messages.clear();
    }

    void registered() { QVERIFY(FormRegistry::contains(screens::FaktorList)); }

    void list_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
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
        header(QStringLiteral("1403/04/01"));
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
        QStringList footers;
        for (int c = 0; c < 12; ++c)
            footers << form.grid()->footerText(c);
        QVERIFY2(footers.contains(QStringLiteral("6,000,000,000")), qPrintable(footers.join(QLatin1Char('|'))));
        QVERIFY2(footers.contains(QStringLiteral("5,000,000,000")), qPrintable(footers.join(QLatin1Char('|'))));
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
        form.aDeleteExecute();
        QCOMPARE(form.grid()->rowCount(), 2);
        QVERIFY(!ExpenseStatementData::read(d, empty));

        form.dateCheck->setChecked(false);
        QVERIFY(!form.dateCompare->isEnabled());
        form.folderCheck->setChecked(true);
        QTest::keyClicks(form.folderEdit, QString::number(folder));
        form.aFilterExecute();
        QCOMPARE(form.grid()->rowCount(), 3);
        form.hesabCheck->setChecked(true);
        form.hesabCombo->setCurrentIndex(form.hesabCombo->findData(2));
        form.aFilterExecute();
        QCOMPARE(form.grid()->rowCount(), 1);
        QCOMPARE(form.grid()->value(0, QStringLiteral("HesabName")).toString(), QStringLiteral("دوم"));
    }

private:
    QStringList m_messages;
};

QTEST_MAIN(TestFaktorList)
#include "tst_faktorlist.moc"
