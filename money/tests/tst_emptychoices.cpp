// A new office's money screens before the goods groups are filled: each goods-group choice that
// offers nothing names, when clicked, the main-menu entry that fills it; on both engines.
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/app/tests/EmptyChoiceTest.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/ExpenseStatementData.h"
#include "money/directpayment/DirectPaymentNoPriceForm.h"
#include "money/expenses/StatementLineForms.h"
#include "money/grouppay/DirectPayGroupForm.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QTest>
#include <memory>

using namespace foundation;
using namespace money;

// Opens three money screens on a database that has no goods groups and clicks the empty
// goods-group combo of each. One data-driven test serves them all: the row names the engine and
// the screen, the test builds that screen behind a plain QWidget pointer, and a shared helper does
// the click and the check. The screens differ only in what they need before they can be built.
class TestMoneyEmptyChoices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        organisation().GeneralFolderId = 0;
        // Answers every message with true, so none waits for a click; the texts are not kept.
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
    }
    void cleanup() { TLib::setMessageHook({}); }

    void goodsGroupNamesItsEntry_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("screen");
        // One row for each pair of engine and screen: two engines would give six rows.
        for (const QString &e : TestDatabase::availableEngines())
            for (const char *screen : {"statement goods line", "direct goods payment", "group direct payment"})
                QTest::addRow("%s %s", qPrintable(e), screen) << e << QString::fromLatin1(screen);
    }
    void goodsGroupNamesItsEntry()
    {
        QFETCH(QString, engine);
        QFETCH(QString, screen);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        // Declared after the database, so the screen is destroyed first, while its connection
        // still exists.
        std::unique_ptr<QWidget> w;
        if (screen == u"statement goods line") {
            // A goods line belongs to a statement, so a header is saved first and its key passed
            // on.
            const int key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/01"), folder, {}, {}});
            w = std::make_unique<TDirectPayNoPriceForm>(DirectPayNoPriceInput{true, 0, folder, key, {}});
        } else if (screen == u"direct goods payment") {
            w = std::make_unique<TDirectPaymentNoPriceForm>(DirectPaymentNoPriceInput{true, 0, -1, folder, {}});
        } else {
            // Takes any remaining screen name, so a fourth name in the data needs its own branch
            // above.
            w = std::make_unique<TDirectPayGroupForm>();
        }
        emptychoicetest::clickEmptyChoice(w.get(), QStringLiteral("cmbKalaGroup"), FreshList::GoodsGroups);
    }
};

QTEST_MAIN(TestMoneyEmptyChoices)
#include "tst_emptychoices.moc"
