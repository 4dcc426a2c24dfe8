/*
 * Drives the in-family state list editor on a test database, with engines supplied as data rows.
 * The test seeds three states and a person, then works the form as a user would: New opens the
 * text box, key events fill it, Save stores the row, and Delete is tried on a state in use.
 * Results are read from both the database and the grid, and the steps build on one another, so
 * their order matters.
 */
#include "EditorFixture.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/ui/InFamilyStateForm.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "platform/grid/DBGrid.h"
#include "testsupport/Fixtures.h"

#include <QAction>
#include <QLabel>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

class TestInFamilyStateForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { TLib::setMessageHook({}); }

    // Typed through the list: a new state is stored with the next key; a state a person holds
    // is refused with the delete-conflict text and stays.
    void addAndRefuseDelete_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void addAndRefuseDelete()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        registerCaseFileScreens();
        QVERIFY(FormRegistry::contains(QStringLiteral("InFamilyStateForm")));
        fx.db().exec(
            QStringLiteral("INSERT INTO InFamilyState (InFamilyStateId, InFamilyStateName) VALUES (1, 'ساکن'), "
                           "(2, 'مهاجر'), (3, 'زندانی')"));
        Fixtures::PersonSpec p;
        // The person holds state 1, which turns the delete further down into a conflict.
        p.extra = {{QStringLiteral("InFamilyStateId"), 1}};
        Fixtures::addPerson(fx.db(), Fixtures::addHousehold(fx.db()), p);
        TInFamilyStateForm form;
        EditorFixture::show(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("وضعیت در خانواده"));
        QCOMPARE(form.Grid()->rowCount(), 3);
        QVERIFY(!form.textEdit()->isVisible());
        form.New();
        QVERIFY(form.textEdit()->isVisible());
        // The letters go in one at a time as the text of a key event, since the key code itself is
        // Key_unknown.
        for (const QChar c : QStringLiteral("ازدواج کرده"))
            QTest::sendKeyEvent(QTest::Click, form.textEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        form.Save();
        // Keys 1 to 3 are seeded, so the new state gets 4.
        QCOMPARE(fx.db()
                     .scalar(QStringLiteral("SELECT InFamilyStateName FROM InFamilyState WHERE InFamilyStateId = 4"))
                     .toString(),
                 QStringLiteral("ازدواج کرده"));
        QCOMPARE(form.Grid()->rowCount(), 4);
        EditorFixture::shot(form, QStringLiteral("in-family-states"));
        form.Grid()->setCurrentRow(0);
        form.Delete();
        // Three seeded states plus the added one: a refused delete leaves 4.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM InFamilyState")).toInt(), 4);
        QVERIFY(!form.statusLabel()->text().isEmpty());
        QCOMPARE(form.findAction(QStringLiteral("aCancel"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    }
};

QTEST_MAIN(TestInFamilyStateForm)
#include "tst_infamilystateform.moc"
