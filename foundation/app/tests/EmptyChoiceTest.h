#pragma once
// A new office's empty choice lists as each library's tests check them: the choice offers
// nothing, and a click on it says which main-menu entry fills its list, and nothing else.

#include "foundation/app/main/EmptyChoice.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <initializer_list>

namespace emptychoicetest {

struct ChoiceRow
{
    const char *screen, *choice;
    foundation::FreshList list;
};

// The test table: each engine with each screen's empty choice (columns engine, screen, choice, list).
inline void addChoiceRows(std::initializer_list<ChoiceRow> rows)
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("list");
    for (const QString &e : TestDatabase::availableEngines())
        for (const ChoiceRow &r : rows)
            QTest::addRow("%s %s %s", qPrintable(e), r.screen, r.choice)
                << e << QString::fromLatin1(r.screen) << QString::fromLatin1(r.choice) << int(r.list);
}

// Shows `screen` and clicks its choice `choice` (switched on, as a screen may keep it off until
// another choice is made). The messages the screen gave before are not counted.
inline void clickEmptyChoice(QWidget *screen, const QString &choice, foundation::FreshList list)
{
    using namespace foundation;
    screen->show();
    auto *box = screen->findChild<QComboBox *>(choice);
    QVERIFY2(box, qPrintable(choice));
    QCOMPARE(box->count(), 0); // a new office's list
    box->setEnabled(true);
    QStringList said;
    TLib::setMessageHook([&said](const QString &msg, IMsgType, IMsgButton) {
        said << msg;
        return true;
    });
    const auto reset = qScopeGuard([] { TLib::setMessageHook({}); });
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(said, QStringList{emptyListText(list)});
    QVERIFY2(said.first().contains(QStringLiteral("از منوی «")), qPrintable(said.first()));
    // once the list has a row the box opens as any other
    box->addItem(QStringLiteral("یک"), 1);
    said.clear();
    QTest::keyClick(box, Qt::Key_F4);
    box->hidePopup();
    QVERIFY(said.isEmpty());
}

} // namespace emptychoicetest
