// Other supporting charities: the help report's filters as bound conditions on both engines
// (amounts compared as numbers, dates of this century, "%" and "_" taken literally), the
// supporter editor, a delete refused while help rows name the supporter, and the list's and
// the report's prints.

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/data/SupporterData.h"
#include "money/supporters/SupporterForms.h"
#include "platform/db/Database.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "testsupport/AtOnce.h"
#include "testsupport/Fixtures.h"
#include "testsupport/ListRows.h"
#include "testsupport/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>
#include <QTest>

using namespace foundation;

using namespace money;

// Lets a HelpFilter be a column of the test table, stored by addColumn and read back by QFETCH.
// The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(money::HelpFilter)

namespace {

// Types through the field's key events, so its input rules apply: "021-66" typed into the
// telephone field ends up as "02166". Text goes in at the cursor, so clear the field first to
// replace its content.
void type(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
}

// Reads the first value of the result as a number, so it serves for a single key as well as for
// COUNT(*).
qint64 count(db::Database &d, const QString &sql)
{
    return d.scalar(sql).toLongLong();
}

// Case-file keys are handed out by the fixture, so tests take them from here instead of writing
// them as literals.
struct World
{
    qint64 folderA = 0, folderB = 0;
};

// Two supporters; five help rows over two case files of two types.
World world(db::Database &d)
{
    // Rows 1 and 2 belong to folderA, 3 to 5 to folderB; supporter 1 has rows 1, 2 and 5,
    // supporter 2 has 3 and 4. Many expected keys and counts below rest on this layout, so a
    // changed or added row means checking them all.
    World w;
    w.folderA = Fixtures::addFamily(d, 1, {.folderTypeId = 1});
    w.folderB = Fixtures::addFamily(d, 1, {.folderTypeId = 2});
    d.exec(QStringLiteral("INSERT INTO Kheirieh (KheiriehId, Text, Tell) VALUES (1, 'خیریه امام رضا', '02155'), "
                          "(2, 'بنیاد مهر', NULL)"));
    const QString insert = QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpTypeId, "
                                          "Date, HelpPrice, Babat, Year) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // The values are picked to expose wrong comparisons. As text "1000" sorts before "900"; "50%"
    // read as a pattern would also match row 4's "50"; "_" read as a wildcard would match every
    // row. Rows 3 and 5 lie just outside the year 1403 on either side.
    d.exec(insert, {1, w.folderA, 1, 1, QStringLiteral("1403/02/10"), 900, QStringLiteral("تخفیف 50% دارو"), 1403});
    d.exec(insert, {2, w.folderA, 1, 2, QStringLiteral("1403/05/01"), 1000, QStringLiteral("کمک_نقدی"), 1403});
    d.exec(insert, {3, w.folderB, 2, 1, QStringLiteral("1402/12/29"), 25000000, QStringLiteral("کمک نقدی"), 1402});
    d.exec(insert, {4, w.folderB, 2, 3, QStringLiteral("1403/05/01"), 500, QStringLiteral("ماهانه 50 درصد"), 1403});
    d.exec(insert, {5, w.folderB, 1, 1, QStringLiteral("1404/01/05"), 1000, QStringLiteral("عیدی"), 1404});
    return w;
}

// Runs the report's query in case-file and then help-key order and returns the help keys. Expected
// lists can be written in ascending order because folderA is added before folderB and its key
// sorts first. Column names in the returned rows are lower case.
QList<qint64> keysOf(db::Database &d, const ListQuery &q)
{
    QList<qint64> out;
    for (const QVariantMap &row : listRows(d, q, QStringLiteral("FolderId, KheiriehHelpId")))
        out << row.value(QStringLiteral("kheiriehhelpid")).toLongLong();
    return out;
}

} // namespace

// Tests the supporter screens at three levels: the query and save functions of SupporterData, the
// forms driven without a user, and the database's own constraint. Each data row opens its own
// database, most tests fill it with world(), and the messages the program raises are collected in
// m_messages.
class TestSupporters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        // Takes the place of the message box: it records the text and returns true, which also
        // answers the delete confirmation with yes. Without it a delete would wait for a user.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        // The hook captures this object, so it is removed before the messages are cleared.
        TLib::setMessageHook({});
        m_messages.clear();
    }

    void filters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<HelpFilter>("filter");
        QTest::addColumn<QList<qint64>>("keys");
        // Bounds are inclusive: at most 900 keeps 900 and 500, rows 1 and 4. The short date
        // 1403/5/1 has to be padded before it is compared, because as text "1403/05/01" sorts
        // before it and rows 2 and 4 would drop out. Case-file number -1 must match nothing
        // instead of counting as not set. In the last case the supporter removes rows 3 and 4 and
        // the date removes row 5.
        const QList<std::pair<const char *, std::pair<HelpFilter, QList<qint64>>>> cases{
            {"nothing ticked", {HelpFilter{}, {1, 2, 3, 4, 5}}},
            {"amount at least 900 lists 1,000",
             {HelpFilter{.amountCompare = Compare::AtLeast, .amountFrom = 900}, {1, 2, 3, 5}}},
            {"amount at most 900", {HelpFilter{.amountCompare = Compare::AtMost, .amountFrom = 900}, {1, 4}}},
            {"amount equal", {HelpFilter{.amountCompare = Compare::Equal, .amountFrom = 1000}, {2, 5}}},
            {"amount from to",
             {HelpFilter{.amountCompare = Compare::Between, .amountFrom = 900, .amountTo = 1000}, {1, 2, 5}}},
            {"date of 1403",
             {HelpFilter{.dateCompare = Compare::Between,
                         .dateFrom = QStringLiteral("1403/01/01"),
                         .dateTo = QStringLiteral("1403/12/30")},
              {1, 2, 4}}},
            {"date from, typed short",
             {HelpFilter{.dateCompare = Compare::AtLeast, .dateFrom = QStringLiteral("1403/5/1")}, {2, 4, 5}}},
            {"date equal",
             {HelpFilter{.dateCompare = Compare::Equal, .dateFrom = QStringLiteral("1403/05/01")}, {2, 4}}},
            {"supporter", {HelpFilter{.kheiriehId = 2}, {3, 4}}},
            {"help type", {HelpFilter{.helpTypeId = 1}, {1, 3, 5}}},
            {"case-file number", {HelpFilter{.folderId = -1}, {}}},
            {"for what with %", {HelpFilter{.babat = QStringLiteral("50%")}, {1}}},
            {"for what with _", {HelpFilter{.babat = QStringLiteral("_")}, {2}}},
            {"for what, plain", {HelpFilter{.babat = QStringLiteral("نقدی")}, {2, 3}}},
            {"two filters together",
             {HelpFilter{.kheiriehId = 1, .dateCompare = Compare::AtMost, .dateFrom = QStringLiteral("1403/12/29")},
              {1, 2}}},
        };
        // Every case runs on each available engine. The engine's name leads the row name, so names
        // stay distinct and a failure shows where it happened.
        for (const QString &e : TestDatabase::availableEngines())
            for (const auto &[name, c] : cases)
                QTest::newRow(qPrintable(e + QLatin1Char(' ') + QLatin1String(name))) << e << c.first << c.second;
    }
    void filters()
    {
        QFETCH(QString, engine);
        QFETCH(HelpFilter, filter);
        QFETCH(QList<qint64>, keys);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        // Comparing whole lists catches a missing row, an extra row and a wrong order alike.
        QCOMPARE(keysOf(d, SupporterData::helpReport(filter)), keys);
    }

    // The case-file number and case-file type filters, whose keys the fixture chooses.
    void folderFilters_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void folderFilters()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const World w = world(d);
        // The help rows hold no case-file type, so the second filter has to reach it through the
        // case file: type 1 is folderA, with rows 1 and 2.
        QCOMPARE(keysOf(d, SupporterData::helpReport({.folderId = w.folderB})), (QList<qint64>{3, 4, 5}));
        QCOMPARE(keysOf(d, SupporterData::helpReport({.folderTypeId = 1})), (QList<qint64>{1, 2}));
    }

    // The screen: a ticked box enables its fields, the second value only for "تا"; cleared, they
    // empty; the load shows what the filters select.
    void reportScreen_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void reportScreen()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        world(d);
        TKheiriehHelpReportForm form;
        // Opening the screen loads nothing; rows appear after aLoadExecute().
        QCOMPARE(form.grid()->rowCount(), 0);
        QVERIFY(!form.amountFrom->isEnabled());
        form.amountCheck->setChecked(true);
        QVERIFY(form.amountFrom->isEnabled());
        // The comparison starts at "برابر" (equal), which takes one value, so the second field
        // stays disabled although the box is ticked.
        QVERIFY(!form.amountTo->isEnabled());
        QCOMPARE(form.amountCompare->currentText(), QStringLiteral("برابر"));
        // The entry is found by its data value, not its position. Value 2 is "at least": with 900
        // and supporter 1 the load gives rows 1, 2 and 5.
        form.amountCompare->setCurrentIndex(form.amountCompare->findData(2));
        type(form.amountFrom, QStringLiteral("900"));
        form.kheiriehCheck->setChecked(true);
        QCOMPARE(form.kheiriehCombo->count(), 2);
        form.kheiriehCombo->setCurrentIndex(form.kheiriehCombo->findData(1));
        form.aLoadExecute();
        QCOMPARE(form.grid()->rowCount(), 3); // 900, 1,000 and 1,000 of the first supporter
        QCOMPARE(form.grid()->value(0, QStringLiteral("KheiriehName")).toString(), QStringLiteral("خیریه امام رضا"));

        // Value 4 is the from-to comparison, the one that needs the second field.
        form.amountCompare->setCurrentIndex(form.amountCompare->findData(4));
        QVERIFY(form.amountTo->isEnabled());
        form.amountCheck->setChecked(false);
        QVERIFY(form.amountFrom->text().isEmpty());
        QVERIFY(!form.amountCompare->isEnabled());
        // The supporter box is still ticked and the amount box no longer is. Rows 2 and 4 have
        // this date and row 2 is supporter 1's, so one row remains; that also shows the date
        // comparison starting at equal.
        form.dateCheck->setChecked(true);
        form.dateFrom->setText(QStringLiteral("1403/05/01"));
        form.aLoadExecute();
        QCOMPARE(form.grid()->rowCount(), 1);

        // Printed with the filters still set; the one remaining row fits on a page.
        std::unique_ptr<rpt::Report> report = form.printedReport();
        QVERIFY(report);
        QVERIFY(report->prepare());
        QCOMPARE(report->pageCount(), 1);
    }

    // A report longer than a page shows its first rows at once; the count and its footer follow.
    void longReport_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void longReport()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const World w = world(d);
        // Copies folderA's two rows three times under keys raised by 10, 20 and 30, which gives
        // 11, 21, 31 and 12, 22, 32. The five rows become eleven.
        d.exec(QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpTypeId, Date, "
                              "HelpPrice, Babat, Year) SELECT KheiriehHelpId + 10 * k, FolderId, KheiriehId, "
                              "HelpTypeId, Date, HelpPrice, Babat, Year FROM KheiriehHelp, (SELECT 1 AS k UNION "
                              "ALL SELECT 2 UNION ALL SELECT 3) m WHERE FolderId = ?"),
               {w.folderA});
        // Each pass copies the whole table, so 11 rows become 11 * 64 = 704. The key offset
        // doubles too, from 1000 to 32000, and stays above the highest key so far (32, then 1032,
        // then 3032), so no copy meets an existing key.
        for (int i = 0; i < 6; ++i)
            d.exec(QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpTypeId, Date, "
                                  "HelpPrice, Babat, Year) SELECT KheiriehHelpId + ?, FolderId, KheiriehId, "
                                  "HelpTypeId, Date, HelpPrice, Babat, Year FROM KheiriehHelp"),
                   {qint64(1000) << i});
        const qint64 all = count(d, QStringLiteral("SELECT COUNT(*) FROM KheiriehHelp"));
        QCOMPARE(all, 704); // (5 + 6) rows doubled six times
        TKheiriehHelpReportForm form;
        form.aLoadExecute();
        auto *list = qobject_cast<SqlListModel *>(form.grid()->model());
        QVERIFY(list);
        // Checked before waiting, so the first rows must already be there. The test is "at least"
        // because more may have arrived by now.
        QVERIFY(form.grid()->rowCount() >= 200);
        QCOMPARE(form.grid()->value(0, QStringLiteral("FolderId")).toLongLong(), w.folderA);
        // Waits for the rest of the rows, then lets the event loop deliver what is still queued
        // for the grid. Without both steps the counts below could be read too early.
        list->waitForSearch();
        QCoreApplication::processEvents();
        QCOMPARE(form.grid()->rowCount(), int(all));
        QCOMPARE(list->rowCount(), int(all));
    }

    // The list reads its first page by case file with empty values first; on PostgreSQL an index
    // must give that order, or every help row is sorted before the first page shows.
    void firstPageFollowsAnIndex_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void firstPageFollowsAnIndex()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // The check reads a PostgreSQL plan and uses PostgreSQL settings, so the SQLite row ends
        // here.
        if (d.engine() != db::Engine::PostgreSQL)
            QSKIP("SQLite orders empty values first by itself");
        const ListQuery q = SupporterData::helpReport({});
        QVERIFY(q.params.isEmpty());                     // EXPLAIN takes no bound values
        d.exec(QStringLiteral("SET enable_sort = off")); // a sort is then taken only where nothing else gives the order
        QSqlQuery plan(d.handle());
        // The order and the limit of 200 have to stay the same as the list's own, or the plan
        // tested is not the one users get. NULLS FIRST matters: a plain ascending PostgreSQL index
        // puts empty values last and can't supply this order.
        QVERIFY(plan.exec(QStringLiteral("EXPLAIN SELECT * FROM (") + q.sql +
                          QStringLiteral(") q ORDER BY q.\"folderid\" ASC NULLS FIRST, q.\"kheiriehhelpid\" ASC NULLS "
                                         "FIRST LIMIT 200")));
        QStringList lines;
        while (plan.next())
            lines << plan.value(0).toString();
        // The setting lasts for the whole session. It is put back before the check because a
        // failed QVERIFY2 leaves the function at once.
        d.exec(QStringLiteral("RESET enable_sort"));
        // Any plan line with "Sort" fails, an incremental sort included, and the whole plan is
        // printed as the reason.
        QVERIFY2(!lines.join(QLatin1Char('\n')).contains(QLatin1String("Sort")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // New and changed supporters; no name draws only the red frame.
    void editor_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void editor()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        {
            // The inner scope closes the first editor before the second one opens on the stored
            // row. Key -1 starts a new supporter.
            TKheiriehEditForm editor(KheiriehEditInput{-1});
            type(editor.tellEdit(), QStringLiteral("021-66"));
            QCOMPARE(editor.tellEdit()->text(), QStringLiteral("02166"));
            // Saved with a telephone number but no name: nothing may be stored, and no message may
            // appear either.
            editor.aSaveExecute();
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kheirieh")), 0);
            QVERIFY(m_messages.isEmpty());
            type(editor.nameEdit(), QStringLiteral("بنیاد نیکوکاری"));
            type(editor.addrEdit(), QStringLiteral("تهران"));
            editor.aSaveExecute();
            // A successful save closes this editor with Accepted.
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        const qint64 id = count(d, QStringLiteral("SELECT KheiriehId FROM Kheirieh"));
        QCOMPARE(id, 1);
        // Comment is filled behind the editor's back, so the next save shows whether it keeps a
        // value this test never enters in the form.
        d.exec(QStringLiteral("UPDATE Kheirieh SET Comment = 'توضیح' WHERE KheiriehId = 1"));
        TKheiriehEditForm editor(KheiriehEditInput{id});
        QCOMPARE(editor.nameEdit()->text(), QStringLiteral("بنیاد نیکوکاری"));
        editor.addrEdit()->clear();
        type(editor.addrEdit(), QStringLiteral("مشهد"));
        editor.aSaveExecute();
        QSqlQuery q = d.exec(QStringLiteral("SELECT Text, Tell, Addr, Comment FROM Kheirieh"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("بنیاد نیکوکاری"));
        // Trimmed, so padding around the stored number makes no difference.
        QCOMPARE(q.value(1).toString().trimmed(), QStringLiteral("02166"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("مشهد"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("توضیح"));
        // A second row would mean that the changed supporter was inserted again.
        QVERIFY(!q.next());
    }

    // A name pasted with a line break, NUL or bidi override: the editor frames it red and saves
    // nothing; the data class, called directly, refuses it too.
    void forgingName_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("name");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // Adds one name under the engine of the current loop pass, with engine and case in the
            // row name.
            const auto row = [&](const char *what, const QString &name) {
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(what))) << engine << name;
            };
            // The break is followed by text shaped like a comma-separated record, which would read
            // as a line of its own wherever names are written out line by line.
            row("CR LF", QStringLiteral("بنیاد\r\n900000000,IR999999999999999999999999,,x"));
            // The name goes on after the NUL, so a check that stops at the first NUL would miss
            // the rest.
            row("NUL", QStringLiteral("بنیاد") + QChar(0) + QStringLiteral("x"));
            // U+202E can't be seen itself but reverses how the text after it is shown.
            row("right-to-left override", QStringLiteral("بنیاد") + QChar(0x202E));
        }
    }
    void forgingName()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        {
            TKheiriehEditForm editor(KheiriehEditInput{-1});
            editor.nameEdit()->setText(name); // as pasted
            editor.aSaveExecute();
            QCOMPARE(TLib::frameOf(editor.nameEdit()), TLib::FieldFrame::Red);
            QVERIFY(editor.result() != int(QDialog::Accepted));
        }
        // Bypasses the form, so the refusal has to come from the data class. The row has no key,
        // which makes it a new supporter, and the refusal comes back as errorText instead of an
        // exception.
        const SaveOutcome out = SupporterData::save(d, KheiriehRow{std::nullopt, name, {}, {}, {}}, nullptr);
        QCOMPARE(out.errorText, ValueGuard::MsgName);
        // Covers both attempts, the editor's and the direct one.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kheirieh")), 0);
    }

    // Refused while help rows name the supporter; allowed once they are gone.
    void deleteSupporter_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deleteSupporter()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        world(d);
        TKheiriehForm list;
        QCOMPARE(list.grid()->rowCount(), 2);
        // Selects supporter 2 whichever way the list is sorted: with two rows, if it isn't in row
        // 0 it is in row 1.
        list.grid()->setCurrentRow(list.grid()->value(0, QStringLiteral("KheiriehId")).toInt() == 2 ? 0 : 1);
        list.aDeleteExecute();
        // Only the last message is compared, since the hook also records a confirmation asked
        // before the refusal.
        QCOMPARE(m_messages.last(), SupporterData::cannotDeleteText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kheirieh")), 2);

        // Removes rows 3 and 4, which held supporter 2. The same list then deletes again without
        // selecting anew, so the refused delete must have left the current row in place.
        d.exec(QStringLiteral("DELETE FROM KheiriehHelp WHERE KheiriehId = 2"));
        m_messages.clear();
        list.aDeleteExecute();
        // The full list is compared: the question is asked and no refusal follows it.
        QCOMPARE(m_messages, QStringList{QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟")});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kheirieh")), 1);
        QCOMPARE(list.grid()->rowCount(), 1);

        std::unique_ptr<rpt::Report> print = list.printedList();
        QVERIFY(print->prepare());
        QCOMPARE(print->pageCount(), 1);
    }

    // A supporter deleted at another workstation while the list still shows it: the delete says
    // it was gone already and the list drops it.
    void deleteGoneSupporter_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deleteGoneSupporter()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        // The help rows go first, because the database refuses to delete a supporter they still
        // name.
        d.exec(QStringLiteral("DELETE FROM KheiriehHelp WHERE KheiriehId = 2"));
        TKheiriehForm list;
        list.grid()->setCurrentRow(list.grid()->value(0, QStringLiteral("KheiriehId")).toInt() == 2 ? 0 : 1);
        // Deleted after the list was read, so the list still shows the row and its key now points
        // to nothing.
        d.exec(QStringLiteral("DELETE FROM Kheirieh WHERE KheiriehId = 2"));
        m_messages.clear();
        list.aDeleteExecute();
        // The user still gets the question first, and learns that the row was gone after answering
        // it.
        QCOMPARE(m_messages, (QStringList{QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"), alreadyDeletedText()}));
        QCOMPARE(list.grid()->rowCount(), 1);
    }

    // A help row is written for a supporter while another workstation deletes it: the delete
    // waits for it and is refused, so no help row names a deleted supporter (on PostgreSQL the
    // count before the delete saw no help row and the supporter went).
    void deleteWhileHelpIsWritten_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void deleteWhileHelpIsWritten()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const World w = world(d);
        // Clears supporter 2's own help rows, so the row written below is the one thing that can
        // stop the delete.
        d.exec(QStringLiteral("DELETE FROM KheiriehHelp WHERE KheiriehId = 2"));
        SaveOutcome out;
        // Each step gets a Database of its own, as two workstations would have. The first writes
        // help row 9 for supporter 2; the second tries to remove that supporter and keeps the
        // outcome for the checks below.
        const QStringList errors = runWhileHeld(
            tdb.params(),
            [&](db::Database &own) {
                own.exec(QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, KheiriehId, HelpTypeId, "
                                        "Date, HelpPrice, Year) VALUES (9, ?, 2, 1, '1403/05/10', 700, 1403)"),
                         {w.folderA});
            },
            [&](db::Database &own) { out = SupporterData::remove(own, 2, nullptr); });
        // The delete has to be refused through its outcome; a database error raised in either step
        // fails the test here.
        QVERIFY2(errors.join(QString()).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(out.errorText, SupporterData::cannotDeleteText());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kheirieh WHERE KheiriehId = 2")), 1);
        // Looks for help rows without a matching supporter in the whole table. A row with an empty
        // KheiriehId would count as well, but this test has none.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KheiriehHelp h WHERE NOT EXISTS "
                                         "(SELECT 1 FROM Kheirieh k WHERE k.KheiriehId = h.KheiriehId)")),
                 0);
    }

    // The database refuses a help row naming no supporter, and a supporter's delete or new key
    // while help rows name it, whoever writes.
    void referenceHeld_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        // No supporter has key 77, while help row 1 and supporter 1 exist in world(), and
        // supporter 1 is named by rows 1, 2 and 5. Each statement therefore breaks the reference
        // and nothing else.
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(e + " help naming none"))
                << e << QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, KheiriehId) VALUES (20, 77)");
            QTest::newRow(qPrintable(e + " help moved to none"))
                << e << QStringLiteral("UPDATE KheiriehHelp SET KheiriehId = 77 WHERE KheiriehHelpId = 1");
            QTest::newRow(qPrintable(e + " supporter deleted"))
                << e << QStringLiteral("DELETE FROM Kheirieh WHERE KheiriehId = 1");
            QTest::newRow(qPrintable(e + " supporter rekeyed"))
                << e << QStringLiteral("UPDATE Kheirieh SET KheiriehId = 77 WHERE KheiriehId = 1");
        }
    }
    void referenceHeld()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        world(d);
        try {
            d.exec(sql);
            // Reached when the statement went through; QFAIL then ends the test.
            QFAIL("the database took it");
        } catch (const db::DbError &e) {
            // The kind is checked too, so a statement refused for another reason, such as a
            // missing column, doesn't pass.
            QCOMPARE(e.kind(), db::ErrorKind::ForeignKeyViolation);
        }
        // a help row naming no supporter at all stays possible
        d.exec(QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, KheiriehId) VALUES (21, NULL)"));
    }

    // Depends on initTestCase having registered the screens; the forms elsewhere in this class are
    // built directly and wouldn't notice a missing registration.
    void registered()
    {
        QVERIFY(FormRegistry::contains(screens::Kheirieh));
        QVERIFY(FormRegistry::contains(screens::KheiriehHelpReport));
    }

private:
    // Filled by the hook set in init(), in the order the messages were raised. Tests clear it
    // between steps to compare one step's messages.
    QStringList m_messages;
};

QTEST_MAIN(TestSupporters)
#include "tst_supporters.moc"
