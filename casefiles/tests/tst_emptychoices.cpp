// A new office's case-file screens before their lists are filled: a financial situation or a
// goods group that offers nothing names, when clicked, the main-menu entry that fills it; on both
// engines.
#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/ui/FolderEditForm.h"
#include "casefiles/ui/FolderNewForm.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/app/tests/EmptyChoiceTest.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QTest>
#include <memory>

using namespace foundation;
using namespace casefiles;

// Each row opens one screen on a database whose choice lists were not filled, then hands it to the
// shared helper, which clicks the empty choice and checks the entry named.
class TestCaseFileEmptyChoices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // Any message is answered with true at once, so no box waits for a user.
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
    }
    void cleanup() { TLib::setMessageHook({}); }

    void emptyChoiceNamesItsEntry_data()
    {
        // Each entry gives the screen, the object name of its choice and the list that feeds it.
        // The screen texts must match those compared in the test.
        emptychoicetest::addChoiceRows({
            {"new case file", "cmbFinancialSituation", FreshList::FinancialSituations},
            {"case file edit", "cmbFinancialSituation", FreshList::FinancialSituations},
            {"order", "KalaGroupCombo", FreshList::GoodsGroups},
        });
    }
    void emptyChoiceNamesItsEntry()
    {
        QFETCH(QString, engine);
        QFETCH(QString, screen);
        QFETCH(QString, choice);
        QFETCH(int, list);
        // Declared before the widget, so the widget is destroyed first and the database outlives
        // it.
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        std::unique_ptr<QWidget> w;
        // Editing needs an existing case file, so a family is added for it. A screen text not
        // matched here opens the order form.
        if (screen == u"new case file")
            w = std::make_unique<TFolderNewForm>();
        else if (screen == u"case file edit")
            w = std::make_unique<TFolderEditForm>(FolderEditInput{Fixtures::addFamily(tdb.db(), 1)});
        else
            w = std::make_unique<TOrderEditForm>(OrderEditInput{});
        // The list travels through the test data as an int and is turned back into its enum here.
        emptychoicetest::clickEmptyChoice(w.get(), choice, FreshList(list));
    }
};

QTEST_MAIN(TestCaseFileEmptyChoices)
#include "tst_emptychoices.moc"
