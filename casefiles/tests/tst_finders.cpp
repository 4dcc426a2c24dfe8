// The case-file list and the two searches: their filters on both engines, and the list driven
// as a user would (open a row's case file, register a new household).
#include "FinderTestData.h"
#include "ListRows.h"
#include "casefiles/data/FolderListData.h"
#include "casefiles/ui/CaseFileSearchForms.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/FolderListForm.h"
#include "casefiles/ui/FolderNewForm.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

using Keys = QList<qint64>;

// Gives the keys in the order the rows came back, so a test that compares the result also pins the
// sort order. The field name is lowered because the row maps are read by lower-case column names
// throughout these tests. The 64-bit conversion lets a number such as 3000000001 through whole; a
// key missing from the map would come out as 0.
Keys keys(db::Database &d, const ListQuery &query)
{
    Keys out;
    for (const QVariantMap &row : listRows(d, query))
        out.append(row.value(query.keyField.toLower()).toLongLong());
    return out;
}

// Reads folderid whatever key field the query declares, and gives one entry per row rather than
// one per case file. A household with three persons therefore shows up as 1, 1, 1, which lets a
// test see that no person was lost or doubled.
Keys folderOfPersons(db::Database &d, const ListQuery &query)
{
    Keys out;
    for (const QVariantMap &row : listRows(d, query))
        out.append(row.value(QStringLiteral("folderid")).toLongLong());
    return out;
}

// The case files whose window opened while `act` ran; each window is closed at once.
QList<qint64> opensCaseFiles(const std::function<void()> &act)
{
    // The list is filled from inside the timer while act() is still running, and returned once
    // act() is back. An empty list means that no case-file window was seen as the active modal
    // window at a tick.
    QList<qint64> opened;
    QTimer watch;
    // The lambda holds references to locals of this function. That holds up because the timer is a
    // local too and stops when the function returns.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // A tick that finds no modal window, or one of another type, does nothing and leaves it to
        // the next tick.
        if (auto *w = qobject_cast<TClientFolderForm *>(QApplication::activeModalWidget())) {
            // The number is taken before the window is rejected, while the window is certain to
            // exist.
            opened << w->CurrentFolderId;
            w->reject();
        }
    });
    // The timer has to run before act(): a modal window keeps its own event loop going inside
    // act(), and the ticks delivered there are what close it. Started afterwards, the test would
    // hang on the open window.
    watch.start(5);
    act();
    return opened;
}

} // namespace

class TstFinders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A state or type of -1 switches that filter off. The rows for single states show the codes: 1
    // active, 0 inactive, 2 deleted. The whole set is repeated for each available engine, and the
    // engine's name in the tag keeps the row names apart.
    void folderList_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<Keys>("expected");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // The texts come as UTF-8 literals and are decoded here, so that the rows below can be
            // written with plain Persian strings.
            auto row = [&](const char *tag, int state, int type, const char *number, const char *name,
                           const char *family, const Keys &expected) {
                QTest::addRow("%s %s", qPrintable(engine), tag)
                    << engine << state << type << QString::fromUtf8(number) << QString::fromUtf8(name)
                    << QString::fromUtf8(family) << expected;
            };
            // The expected numbers stand in ascending order and are compared as a list, so a
            // change in the query's sorting fails these rows as well as a change in its filter.
            row("opening: active, all types", 1, -1, "", "", "", {1, 10, BigFolderId});
            row("all states and types", -1, -1, "", "", "", {1, 2, 4, 10, BigFolderId});
            // Case file 4 appears under state 2 and under -1 but not here, so state 0 must not be
            // read as "everything that is not active".
            row("inactive leaves deleted out", 0, -1, "", "", "", {2});
            row("deleted", 2, -1, "", "", "", {4});
            row("type 2 active", 1, 2, "", "", "", {10});
            row("number trimmed", -1, -1, " 4 ", "", "", {4});
            // 3000000001 is beyond 2147483647, the largest signed 32-bit value. A number narrowed
            // to int on its way to the query would miss this case file.
            row("number above 32 bits", -1, -1, "3000000001", "", "", {BigFolderId});
            // The filters are joined by "and": case file 2 exists but is inactive, so asking for
            // number 2 among the active ones gives nothing.
            row("number of another state", 1, -1, "2", "", "", {});
            row("name inside", -1, -1, "", "ار", "", {10});
            row("family inside", -1, -1, "", "", "حمد", {1});
            // Unlike the number, the name texts are not trimmed. The row above finds case file 1
            // by a piece of this family name; with a blank at its end the text is no longer
            // contained in it.
            row("blank typed takes part", -1, -1, "", "", "محمدی ", {});
            // The typed letter is U+064A and the stored one U+06CC. They look alike but are
            // different characters, so the search has to bring both to one form before comparing.
            row("Arabic yeh finds Persian yeh", -1, -1, "", "", "رضاي", {4});
            // In SQL LIKE a bare % matches any text, so without escaping this row would return the
            // whole list instead of nothing.
            row("typed % is a letter", -1, -1, "", "", "%", {});
            // An unescaped _ matches any single character and would find each case file with a
            // family name. One result shows that it was looked for as itself.
            row("typed _ is a letter", -1, -1, "", "", "_", {10});
        }
    }
    void folderList()
    {
        QFETCH(QString, engine);
        QFETCH(int, state);
        QFETCH(int, type);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(Keys, expected);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        // The filter is filled by position, so the order of state, type, number, name and family
        // here depends on the order of its fields.
        QCOMPARE(keys(tdb.db(), FolderListData::folderList({state, type, number, name, family})), expected);
    }

    // The head column takes one head even when old data has two (the lowest code).
    void folderListTwoHeads_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderListTwoHeads()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        // A second person marked as head joins case file 1, beside the head that the shared test
        // data already gave it.
        Fixtures::PersonSpec second;
        second.name = QStringLiteral("دوم");
        second.family = QStringLiteral("سرپرست");
        second.sarparast = 1;
        Fixtures::addPerson(tdb.db(), 1, second);
        const QList<QVariantMap> rows =
            listRows(tdb.db(), FolderListData::folderList({-1, -1, QStringLiteral("1"), {}, {}}));
        // A plain join to the heads would return case file 1 twice, once per head. One row shows
        // that the head is picked before or within the join.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("sarparast")).toString(), QStringLiteral("علی محمدی"));
        QCOMPARE(rows[0].value(QStringLiteral("area")).toString(), QStringLiteral("منطقه ۱"));
    }

    // The filter's positions are the number, the name, the national code, and the place as
    // province, city and area. An empty one does not narrow the result, so {} finds everybody.
    void personSearch_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<PersonSearchFilter>("filter");
        QTest::addColumn<Keys>("folders");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto row = [&](const char *tag, const PersonSearchFilter &f, const Keys &folders) {
                QTest::addRow("%s %s", qPrintable(engine), tag) << engine << f << folders;
            };
            row("everybody, deleted file and uncovered person too", {}, {1, 1, 1, 2, 4, 10, BigFolderId});
            row("number trimmed", {QStringLiteral(" 1 "), {}, {}, {}}, {1, 1, 1});
            // The text spans two columns: it is contained in "علی محمدی", the name and family
            // joined by a blank, and in neither of them alone.
            row("name and family together", {{}, QStringLiteral("علی محمد"), {}, {}}, {1});
            // The final yeh of "علی" and the joining blank match this text. Trimmed to a single
            // yeh it would also match the other persons of the family "محمدی" and give more than
            // one row.
            row("blank kept in the name", {{}, QStringLiteral("ی "), {}, {}}, {1});
            row("national code inside", {{}, {}, QStringLiteral("555"), {}}, {4});
            row("province", {{}, {}, {}, {QStringLiteral("1"), {}, {}}}, {1, 1, 1, 4, 10});
            row("province and city", {{}, {}, {}, {QStringLiteral("1"), QStringLiteral("2"), {}}}, {4});
            // Area 1 is not looked up by itself; it has to hold together with province 2, and no
            // person has both.
            row("area of another province: none", {{}, {}, {}, {QStringLiteral("2"), {}, QStringLiteral("1")}}, {});
            row("typed %", {{}, QStringLiteral("%"), {}, {}}, {});
        }
    }
    void personSearch()
    {
        QFETCH(QString, engine);
        QFETCH(PersonSearchFilter, filter);
        QFETCH(Keys, folders);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        QCOMPARE(folderOfPersons(tdb.db(), FolderListData::personSearch(filter)), folders);
    }

    // The computed texts of a person of a deleted case file and of one who left the cover.
    void personSearchTexts_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void personSearchTexts()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        const QList<QVariantMap> rows = listRows(tdb.db(), FolderListData::personSearch({}));
        // The number of columns is pinned, so a column added to or dropped from the query has to
        // be followed here.
        QCOMPARE(rows.first().size(), 36); // with the two order twins
        // Returns the first row with that name. For a name that is not there it returns an empty
        // map, so the comparisons below fail on an empty text instead of reading a row that does
        // not exist.
        auto of = [&](const QString &name) {
            for (const QVariantMap &r : rows)
                if (r.value(QStringLiteral("name")).toString() == name)
                    return r;
            return QVariantMap();
        };
        const QVariantMap hasan = of(QStringLiteral("حسن"));
        QCOMPARE(hasan.value(QStringLiteral("folderstatetext")).toString(), QStringLiteral("حذفی"));
        QCOMPARE(hasan.value(QStringLiteral("province")).toString(), QStringLiteral("تهران"));
        QCOMPARE(hasan.value(QStringLiteral("city")).toString(), QStringLiteral("ری"));
        const QVariantMap reza = of(QStringLiteral("رضا"));
        QCOMPARE(reza.value(QStringLiteral("personstatetext")).toString(), QStringLiteral("خروج از پوشش"));
        QCOMPARE(reza.value(QStringLiteral("sarparasttext")).toString(), QStringLiteral("خیر"));
        const QVariantMap ali = of(QStringLiteral("علی"));
        QCOMPARE(ali.value(QStringLiteral("personstatetext")).toString(), QStringLiteral("تحت پوشش"));
        QCOMPARE(ali.value(QStringLiteral("sarparasttext")).toString(), QStringLiteral("بلی"));
        QCOMPARE(ali.value(QStringLiteral("sextext")).toString(), QStringLiteral("مذکر"));
        QCOMPARE(ali.value(QStringLiteral("marriedtext")).toString(), QStringLiteral("مجرد")); // missing counts as 0
        QCOMPARE(of(QStringLiteral("مریم")).value(QStringLiteral("folderstatetext")).toString(),
                 QStringLiteral("غیرفعال"));
    }

    // The positions are the number, the referral number, the name, and the place as province, city
    // and area. The result has one entry per case file, where the person search repeats the number
    // for each member.
    void folderSearch_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<FolderSearchFilter>("filter");
        QTest::addColumn<Keys>("expected");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto row = [&](const char *tag, const FolderSearchFilter &f, const Keys &expected) {
                QTest::addRow("%s %s", qPrintable(engine), tag) << engine << f << expected;
            };
            row("all states", {}, {1, 2, 4, 10, BigFolderId});
            row("number trimmed", {QStringLiteral(" 10"), {}, {}, {}}, {10});
            // This row depends on the UPDATE in the test body, which gives case file 2 the
            // referral number 77. The blank typed after it is trimmed, as with the case-file
            // number.
            row("referral number", {{}, QStringLiteral("77 "), {}, {}}, {2});
            row("name and family", {{}, {}, QStringLiteral("سارا نیک"), {}}, {10});
            row("province, city, area", {{}, {}, {}, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}},
                {10});
            row("province only", {{}, {}, {}, {QStringLiteral("2"), {}, {}}}, {2});
            row("typed %", {{}, {}, QStringLiteral("%"), {}}, {});
        }
    }
    void folderSearch()
    {
        QFETCH(QString, engine);
        QFETCH(FolderSearchFilter, filter);
        QFETCH(Keys, expected);
        TestDatabase tdb(engine);
        addFinderHouseholds(tdb.db());
        tdb.db().exec(QStringLiteral("UPDATE Folder SET ErjaeeNumber = '77' WHERE FolderId = 2"));
        const QList<QVariantMap> rows = listRows(tdb.db(), FolderListData::folderSearch(filter));
        Keys got;
        for (const QVariantMap &r : rows)
            got.append(r.value(QStringLiteral("folderid")).toLongLong());
        QCOMPARE(got, expected);
        // The rows that expect nothing have no first row to measure, and first() must not be
        // called on an empty list.
        if (!rows.isEmpty())
            QCOMPARE(rows.first().size(), 27); // the 24 shown and three texts for the search panel
    }

    // The two searches as a user drives them: a name typed and Enter lists its rows, the grid's
    // search panel narrows them while typing, Ctrl+Enter opens the chosen row's case file.
    void searchScreens_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("persons");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("narrowed");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // The family name typed first finds the three persons of case file 1; the panel text
            // then leaves one of them. In the case-file search the same name gives one row, which
            // the panel text "سارا" does not match, so none remains.
            QTest::addRow("%s persons", qPrintable(engine)) << engine << true << 3 << QStringLiteral("زهرا") << 1;
            QTest::addRow("%s case files", qPrintable(engine)) << engine << false << 1 << QStringLiteral("سارا") << 0;
        }
    }
    void searchScreens()
    {
        QFETCH(QString, engine);
        QFETCH(bool, persons);
        QFETCH(int, found);
        QFETCH(QString, panel);
        QFETCH(int, narrowed);
        TestDatabase tdb(engine);
        loginTestUser();
        addFinderHouseholds(tdb.db());
        // Both screens share this base class, so one test body can drive either of them through
        // the same grid and name box.
        std::unique_ptr<TCaseFileSearchForm> form;
        if (persons)
            form = std::make_unique<TPersonSearchForm>();
        else
            form = std::make_unique<TFolderSearchForm>();
        form->show();
        // Focus and key handling depend on an active window, so the test waits for activation
        // before it types anything.
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(form->grid()->isSearchPanelVisible());

        auto *name = form->findChild<QLineEdit *>(QStringLiteral("TchFamilyEdit"));
        name->setFocus();
        name->insert(QStringLiteral("محمدی")); // as typed (keyClicks takes Latin letters only)
        QTest::keyClick(name, Qt::Key_Return);
        // The comparison is retried for a while, so the rows may also arrive after the key press
        // has returned.
        QTRY_COMPARE(form->grid()->rowCount(), found);
        for (int r = 0; r < found; ++r)
            QCOMPARE(form->grid()->value(r, QStringLiteral("FolderId")).toLongLong(), 1);

        // Ctrl+Enter acts on the current row, so one is chosen explicitly instead of relying on
        // where the grid stands after the search.
        form->grid()->setCurrentRow(0);
        QCOMPARE(opensCaseFiles([&] { QTest::keyClick(form->grid()->view(), Qt::Key_Return, Qt::ControlModifier); }),
                 QList<qint64>{1});

        form->grid()->setSearchText(panel);
        QTRY_COMPARE(form->grid()->rowCount(), narrowed);
    }

    // Ctrl+Enter on a row opens the case-file window on that row; a double-click opens nothing.
    void listOpensWindow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void listOpensWindow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser();
        addFinderHouseholds(tdb.db());
        TFolderListForm list;
        list.show();
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        // The list opens on the active case files of all types: 1, 10 and BigFolderId. Row 1,
        // chosen below, is therefore case file 10.
        QCOMPARE(list.grid()->rowCount(), 3);
        QVERIFY(list.grid()->isSearchPanelVisible());
        list.grid()->setCurrentRow(1);
        QCOMPARE(opensCaseFiles([&] { QTest::keyClick(list.grid()->view(), Qt::Key_Return, Qt::ControlModifier); }),
                 QList<qint64>{10});
        QCOMPARE(opensCaseFiles([&] {
                     // The click goes to the viewport, because that is the widget which receives a
                     // table's mouse events, and visualRect gives its position in the viewport's
                     // coordinates.
                     QTest::mouseDClick(list.grid()->view()->viewport(), Qt::LeftButton, {},
                                        list.grid()->view()->visualRect(list.grid()->view()->currentIndex()).center());
                     // Proving that nothing opens takes some time: 30 ms leaves room for about six
                     // ticks of the 5 ms watch, so a window opened with a delay would still be
                     // noticed.
                     QTest::qWait(30);
                 }),
                 QList<qint64>{});
        // Digits only in the number box.
        auto *no = list.findChild<QLineEdit *>(QStringLiteral("NoEdit"));
        no->setFocus();
        QTest::keyClicks(no, "1x0'");
        QCOMPARE(no->text(), QStringLiteral("10"));
    }

    // "جديد": a saved dialog lists the new case file, goes to it and opens its window; a
    // cancelled one opens nothing.
    void listNew_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("save");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s saved", qPrintable(engine)) << engine << true;
            QTest::addRow("%s cancelled", qPrintable(engine)) << engine << false;
        }
    }
    void listNew()
    {
        QFETCH(QString, engine);
        QFETCH(bool, save);
        TestDatabase tdb(engine);
        loginTestUser();
        addFinderHouseholds(tdb.db());
        TFolderListForm list;
        // The new household is stored as inactive, so the opening choice of active case files
        // would hide it. With all states shown the list starts with 5 rows.
        list.findChild<QComboBox *>(QStringLiteral("FolderState"))->setCurrentIndex(3); // همه
        list.show();
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QList<qint64> opened;
        QTimer watch;
        // One timer serves two windows in turn: first the new-household dialog, then, after a
        // save, the case-file window. Both run while the key press below is still being handled.
        connect(&watch, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *n = qobject_cast<TFolderNewForm *>(modal)) {
                if (save) { // what a save leaves behind: the row and the dialog's number
                    Fixtures::Household h;
                    h.folderId = 20;
                    h.active = 0;
                    Fixtures::addHousehold(tdb.db(), h);
                    // The number must be in place before accept(), since accepting ends the dialog
                    // and its caller goes on to use the number.
                    n->NewFolderId = 20;
                    n->accept();
                } else {
                    n->reject();
                }
            } else if (auto *w = qobject_cast<TClientFolderForm *>(modal)) {
                opened << w->CurrentFolderId;
                // Checked while the case-file window is still open: by then the list must already
                // have been read again and moved to case file 20.
                QCOMPARE(list.grid()->currentValue(QStringLiteral("FolderId")).toLongLong(), 20);
                w->reject();
            }
        });
        watch.start(5);
        QTest::keyClick(list.grid()->view(), Qt::Key_N, Qt::ControlModifier);
        QTest::qWait(20);
        QCOMPARE(opened, save ? QList<qint64>{20} : QList<qint64>{});
        // The shared data gives 5 case files; a save adds number 20 and makes 6, a cancel leaves
        // 5.
        QCOMPARE(list.grid()->rowCount(), save ? 6 : 5);
        if (save)
            QCOMPARE(list.grid()->currentValue(QStringLiteral("FolderId")).toLongLong(), 20);
    }
};

// Written out instead of using QTEST_MAIN so that the right-to-left direction is set before a
// window is created. The application object comes first because widgets cannot exist without it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TstFinders t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_finders.moc"
