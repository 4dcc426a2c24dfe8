/*
 * Drives the classification tab on its own, outside the case-file window, against a database that
 * holds just the rows a test puts in. A test seeds groups, tags or properties, adds a household
 * and then loads its number into a new tab, so the lists the tab shows come from those rows.
 * Actions go in through key presses, mouse clicks or the tab's own methods, and the results are
 * read back from the widgets and, for stored changes, from the tables. The message and error hooks
 * are shared by the whole process, so a test that sets one has to have it cleared before the next
 * test starts.
 */
#include "casefiles/ui/ClassificationTab.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Reads a single number. A result that is null or not a number comes back as 0, so a check against
// 0 cannot tell an empty count from a missing one.
int count(db::Database &d, const QString &sql)
{
    return d.scalar(sql).toInt();
}

} // namespace

class TestClassificationTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(); }
    // Runs even when a failed check leaves a test early, so the hook that answers yes to deletions
    // does not reach the next test.
    void cleanup() { TLib::setMessageHook({}); }

    // A case file without members shows its groups; Space toggles the current group and marks
    // it red with its parent.
    void treeToggle()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        // ParentId 0 puts a group at the top level. Group 2 names group 1 as its parent, which
        // gives the two levels the toggle needs.
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (1, 'ایتام', 0, 1)"));
        d.exec(
            QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (2, 'دانش آموز', 1, 1)"));
        const qint64 folder = Fixtures::addHousehold(d);
        // Only the parent is assigned at first, so the toggle of the child below has exactly one
        // row to add.
        d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, 1)"), {folder});
        ClassificationTab tab;
        tab.loadCaseFile(folder);
        // The single top item is a caption row; the groups with ParentId 0 hang below it, hence
        // the extra child(0) to reach group 1.
        QTreeWidgetItem *root = tab.tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("گروه ها"));
        QTreeWidgetItem *top = root->child(0);
        // This role holds the group's mark, and 2 stands for a group the case file belongs to.
        QCOMPARE(top->data(0, Qt::UserRole + 1).toInt(), 2);
        tab.tree()->setCurrentItem(top->child(0));
        QTest::keyClick(tab.tree(), Qt::Key_Space);
        // One row for group 1 was there already and the toggle adds one for group 2, so the parent
        // is not stored a second time.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderGroup")), 2);
        // The path is walked again from the root instead of through `top`, so the check also holds
        // if the toggle rebuilt the tree.
        QCOMPARE(tab.tree()->topLevelItem(0)->child(0)->child(0)->data(0, Qt::UserRole + 1).toInt(), 2);
        tab.clearCaseFile();
        QCOMPARE(tab.tree()->topLevelItemCount(), 0);
    }

    // A picture for a look by eye, when VELNORA_SHOTS names a folder.
    void shot()
    {
        const QString dir = qEnvironmentVariable("VELNORA_SHOTS");
        if (dir.isEmpty())
            QSKIP("VELNORA_SHOTS not set");
        TestDatabase tdb;
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (1, 'ایتام', 0, 1)"));
        d.exec(
            QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (2, 'دانش آموز', 1, 1)"));
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (3, 'بیماران', 0, 2)"));
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (7, 'بیمار خاص')"));
        d.exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (3, 'شغل پدر')"));
        const qint64 folder = Fixtures::addHousehold(d);
        d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, 1)"), {folder});
        d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, 7)"), {folder});
        d.exec(
            QStringLiteral("INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) VALUES (?, 3, 'کارگر')"),
            {folder});
        ClassificationTab tab;
        tab.loadCaseFile(folder);
        tab.resize(1000, 420);
        tab.show();
        // The picture is taken only after the window is exposed, when its layout has its final
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        tab.grab().save(dir + QStringLiteral("/classification.png"));
    }

    // The tag labels run right to left and wrap to a new row when the panel is full.
    void tagsFlowRightToLeft()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d);
        // Twelve labels are meant to be more than one row of a 900 pixel wide tab can hold, so the
        // flow has to wrap.
        for (int i = 1; i <= 12; ++i) {
            d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"),
                   {i, QStringLiteral("کلید واژه %1").arg(i)});
            d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, ?)"), {folder, i});
        }
        ClassificationTab tab;
        // Set on the tab itself because this program does not set a direction for the whole
        // application.
        tab.setLayoutDirection(Qt::RightToLeft);
        tab.loadCaseFile(folder);
        tab.resize(900, 400);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        const QList<QLabel *> labels = tab.tagLabels();
        QCOMPARE(labels.size(), 12);
        // In a right to left flow the first label lies furthest right, so its right edge has the
        // larger x.
        QVERIFY(labels.at(0)->geometry().right() > labels.at(1)->geometry().right());
        QVERIFY(labels.last()->geometry().top() > labels.first()->geometry().top()); // wrapped
        // Wrapping alone is not enough: a label placed outside the panel's rectangle would be cut
        // off.
        for (QLabel *l : labels)
            QVERIFY(tab.tagPanel()->rect().contains(l->geometry()));
    }

    // Follows one case file through a tag added twice, then a property added, edited, cancelled
    // and deleted, and last the tag removed by a double click. The steps build on each other, so
    // their order matters.
    void tagsAndProperties()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (7, 'بیمار')"));
        d.exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (3, 'شغل پدر')"));
        const qint64 folder = Fixtures::addHousehold(d);
        ClassificationTab tab;
        tab.loadCaseFile(folder);
        tab.tagBox()->setCurrentIndex(tab.tagBox()->findText(QStringLiteral("بیمار")));
        tab.addTag();
        // The same tag is chosen again: there must still be one label and one FolderTag row.
        tab.tagBox()->setCurrentIndex(tab.tagBox()->findText(QStringLiteral("بیمار")));
        tab.addTag();
        QCOMPARE(tab.tagLabels().size(), 1);
        QCOMPARE(tab.tagLabels().at(0)->objectName(), QStringLiteral("Tag7"));
        QCOMPARE(tab.tagLabels().at(0)->text(), QStringLiteral("بیمار"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderTag")), 1);

        tab.addProperty();
        QCOMPARE(tab.propertyState(), ClassificationTab::PropertyState::Adding);
        QVERIFY(!tab.propertyGrid()->isEnabled());
        QCOMPARE(tab.propertyGrid()->rowCount(), 1); // the blank row of the new value
        tab.propertyBox()->setCurrentIndex(tab.propertyBox()->findText(QStringLiteral("شغل پدر")));
        // The quote shows that the value reaches the table as data and not as part of the
        // statement text.
        tab.valueEdit()->setText(QStringLiteral("a'b"));
        tab.saveProperty();
        QCOMPARE(tab.propertyGrid()->rowCount(), 1);
        QCOMPARE(tab.propertyGrid()->item(0, 1)->text(), QStringLiteral("a'b"));
        tab.editProperty();
        // An edit changes the value only; the property itself is locked, so the save updates the
        // row and the count stays 1.
        QVERIFY(!tab.propertyBox()->isEnabled());
        tab.valueEdit()->setText(QStringLiteral("کارگر"));
        tab.saveProperty();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderProperty")), 1);
        QCOMPARE(tab.propertyGrid()->item(0, 1)->text(), QStringLiteral("کارگر"));
        tab.addProperty();
        QCOMPARE(tab.propertyGrid()->rowCount(), 2);
        // Cancelling drops the blank row, from 2 back to 1, and locks both entry fields.
        tab.cancelProperty();
        QCOMPARE(tab.propertyGrid()->rowCount(), 1);
        QVERIFY(!tab.propertyBox()->isEnabled());
        QVERIFY(!tab.valueEdit()->isEnabled());
        // Answers yes to the deletion question, which would otherwise wait for a user.
        TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
        tab.deleteProperty();
        QCOMPARE(tab.propertyGrid()->rowCount(), 0);

        QTest::mouseDClick(tab.tagLabels().at(0), Qt::LeftButton);
        // Retries while events are processed, so the label may also go a little after the double
        // click itself.
        QTRY_COMPARE(tab.tagLabels().size(), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderTag")), 0);
    }

    // A value the database cannot store: the error box and the red status line say so in Persian,
    // the error log has the line, nothing is stored and the value typed stays for another try.
    void propertySaveFailure_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void propertySaveFailure()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        d.exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (3, 'شغل پدر')"));
        const qint64 folder = Fixtures::addHousehold(d);
        ErrorLogFixture errorLog;
        QStringList boxes;
        // The hook writes into a local list, so it is cleared right after the save and before the
        // first check, as a failed check returns from the test at once.
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        ClassificationTab tab;
        tab.loadCaseFile(folder);
        tab.addProperty();
        tab.propertyBox()->setCurrentIndex(tab.propertyBox()->findText(QStringLiteral("شغل پدر")));
        tab.valueEdit()->setText(QStringLiteral("کارگر"));
        // The column is renamed after the tab has loaded, so that loading works and only the save
        // fails. COUNT(*) names no column and still works afterwards.
        d.exec(QStringLiteral("ALTER TABLE FolderProperty RENAME COLUMN PropertyValue TO PropertyValueGone"));
        tab.saveProperty();
        TLib::setErrorDisplayHook({});

        const QString sentence = TLib::saveImpossibleText();
        QCOMPARE(boxes.size(), 1);
        // The box has the general sentence first, then a blank line and further text; the status
        // line below holds the sentence alone.
        QVERIFY2(boxes.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(boxes.first()));
        QCOMPARE(tab.statusLabel()->text(), sentence);
        QVERIFY(errorLog.text().contains(QLatin1String("/tabClassification/")));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderProperty")), 0);
        // Still in the adding state with the text in place, so the user can save again without
        // typing it anew.
        QCOMPARE(tab.propertyState(), ClassificationTab::PropertyState::Adding);
        QCOMPARE(tab.valueEdit()->text(), QStringLiteral("کارگر"));
    }
};

QTEST_MAIN(TestClassificationTab)
#include "tst_classificationtab.moc"
