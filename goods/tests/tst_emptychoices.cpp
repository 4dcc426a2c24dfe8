// A new office's goods screens before their lists are filled: each choice that offers nothing
// names, when clicked, the main-menu entry that fills it; on both engines.
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/app/tests/EmptyChoiceTest.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/dowry/DowryLedgerForms.h"
#include "goods/dowry/JahiziehNewForm.h"
#include "goods/ui/KalaListEditForm.h"
#include "goods/ui/ShopKalaGroupForm.h"
#include "goods/vouchers/BonCreateForm.h"
#include "testsupport/TestDatabase.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace foundation;
using namespace goods;

namespace {

// The names match the screen column of emptyChoiceNamesItsEntry_data. An unknown name gives a null
// pointer, which the test's QVERIFY(w) reports before anything is clicked.
std::unique_ptr<QWidget> screenOf(const QString &name)
{
    if (name == u"package line")
        return std::make_unique<TKalaListEditForm>(KalaListEditInput{});
    if (name == u"voucher issue")
        return std::make_unique<TBonCreateForm>();
    if (name == u"new dowry")
        return std::make_unique<TJahiziehNewForm>(JahiziehNewInput{});
    if (name == u"pledge")
        return std::make_unique<TJahiziehHamyEditForm>(JahiziehHamyEditInput{});
    return {};
}

} // namespace

class TestGoodsEmptyChoices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        loginTestUser();
        // Answers every message with true. shopGroupWithoutCatalogueGroups later puts its own hook
        // in this one's place.
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
    }
    // Runs after each data row, failed ones too, so a hook that captured a test's local list by
    // reference doesn't stay set for the next row.
    void cleanup() { TLib::setMessageHook({}); }

    void emptyChoiceNamesItsEntry_data()
    {
        // The screen is part of the key because cmbKalaGroup occurs twice with different lists:
        // ration goods groups on a package line, goods groups on a pledge.
        emptychoicetest::addChoiceRows({
            {"package line", "cmbKalaListGroup", FreshList::PackageGroups},
            {"package line", "cmbKalaGroup", FreshList::RationGoodsGroups},
            {"voucher issue", "cmbBonGroup", FreshList::VoucherGroups},
            {"voucher issue", "cmbSmsBonGroup", FreshList::VoucherGroups},
            {"new dowry", "cmbSarparastState", FreshList::DowryHeadStates},
            {"new dowry", "cmbJahiziehKheirieh", FreshList::DowryFunds},
            {"pledge", "cmbHamy", FreshList::DowrySupporters},
            {"pledge", "cmbKalaGroup", FreshList::GoodsGroups},
        });
    }
    void emptyChoiceNamesItsEntry()
    {
        QFETCH(QString, engine);
        QFETCH(QString, screen);
        QFETCH(QString, choice);
        QFETCH(int, list);
        // Declared before the screen, so the form is built on an open database and destroyed
        // before it.
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        std::unique_ptr<QWidget> w = screenOf(screen);
        QVERIFY(w);
        emptychoicetest::clickEmptyChoice(w.get(), choice, FreshList(list));
    }

    // A shop's "جدید" takes a group of the catalogue: with none it names the entry that fills them.
    void shopGroupWithoutCatalogueGroups_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void shopGroupWithoutCatalogueGroups()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        QStringList said;
        TLib::setMessageHook([&said](const QString &msg, IMsgType, IMsgButton) {
            said << msg;
            return true;
        });
        TShopKalaGroupForm shop(ShopKalaGroupInput{1});
        // Needed for the last check: a child of a window that was never shown isn't visible, so
        // the check would pass whatever aNewExecute did.
        shop.show();
        shop.aNewExecute();
        // Compares the whole list, so a second message fails as much as a wrong or missing one.
        QCOMPARE(said, QStringList{emptyListText(FreshList::GoodsGroups)});
        QVERIFY(!shop.findChild<QWidget *>(QStringLiteral("cmbKalaGroup"))->isVisible());
    }
};

QTEST_MAIN(TestGoodsEmptyChoices)
#include "tst_emptychoices.moc"
