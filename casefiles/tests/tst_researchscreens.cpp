// The research, counselling, staff and report screens driven as a user would, and each
// report's default design printed; a failed delete of the year lists, requests too.

#include "FileStoreFixture.h"
#include "ResearchTestData.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/council/CouncilEditForm.h"
#include "casefiles/council/CouncilForms.h"
#include "casefiles/council/CouncilReportForm.h"
#include "casefiles/requests/RequestListForm.h"
#include "casefiles/requests/RequestReportForm.h"
#include "casefiles/research/ResearchEditForm.h"
#include "casefiles/research/ResearchForms.h"
#include "casefiles/research/ResearchReportForm.h"
#include "casefiles/staff/StaffForms.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/RecordListPage.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Actions are found by object name, at any depth below the form. The check that the action is
// enabled matters because triggering a disabled QAction does nothing, and the test would then fail
// later, far from the cause.
void trigger(QWidget *form, const char *action)
{
    auto *a = form->findChild<QAction *>(QLatin1String(action));
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

// findData gives -1 for a value the list does not hold, which empties the combo box, so the check
// afterwards catches a missing entry.
void choose(QComboBox *combo, const QVariant &value)
{
    combo->setCurrentIndex(combo->findData(value));
    QVERIFY(combo->currentIndex() >= 0);
}

// Returns the raw QVariant, so a caller can tell a null column from 0. The column name is placed
// in the SQL text, as names cannot be bound; the key is bound.
QVariant researchColumn(db::Database &d, const char *column, qint64 id)
{
    return d.scalar(QStringLiteral("SELECT %1 FROM Research WHERE ResearchId = ?").arg(QLatin1String(column)), {id});
}

// The report printed to PDF: its design file written, and each expected text in it.
void printsWith(rpt::Report *report, const QString &designFile, const QString &pdf, const QStringList &expected)
{
    // A missing report ends the helper here, before the pointer is used.
    QVERIFY(report);
    // The design file has to be on disk before the export starts, so it is the building of the
    // report that writes it.
    QVERIFY2(QFile::exists(designFile), qPrintable(designFile));
    QVERIFY(report->exportPdf(pdf));
    // The text is taken back out of the finished PDF, so a field missing from the design or left
    // without data is noticed, not just a failed export.
    const QString text = testkit::pdfText(pdf);
    for (const QString &e : expected)
        QVERIFY2(testkit::containsText(text, e), qPrintable(e + QStringLiteral(" in ") + text));
}

// A request, a research visit and a counselling session of 1403, and `list`'s year list of 1403
// with its one row current.
std::unique_ptr<CaseRecordListForm> yearListOfOne(db::Database &d, const QString &list)
{
    const RequestWorld w = seedResearchWorld(d);
    // All three tables get a record with the key 1, whichever list is opened, so the callers can
    // address the record of any list by that key.
    addRequest(d, 1, w.mainA, QStringLiteral("1403/02/01"), 1);
    addResearch(d, 1, w.mainA, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/03"), 1);
    addCouncil(d, 1, w.mainA, QStringLiteral("1403/02/01"), 1);
    std::unique_ptr<CaseRecordListForm> form;
    if (list == QLatin1String("RequestListForm"))
        form = std::make_unique<TRequestListForm>();
    else if (list == QLatin1String("ResearchListForm"))
        form = std::make_unique<TResearchListForm>();
    else
        form = std::make_unique<TCouncilListForm>();
    // The year decides which rows the grid holds, so it is set before a row is made current. The
    // Delete action works on the current row.
    form->page()->yearEdit()->setValue(1403);
    form->page()->grid()->setCurrentRow(0);
    return form;
}

} // namespace

// Qt Test calls a _data slot first and then runs its test once per data row, with init and cleanup
// around each run. The tests work on the forms through their widgets and actions, and then look at
// the database for what was really stored.
class TestResearchScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A new fixture for each run starts with an empty list of messages, so the tests can
        // compare the whole list and so prove that no other message was shown.
        m_files = std::make_unique<FileStoreFixture>();
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        // A program-wide setting, fixed here so that no test depends on the value another one
        // left.
        programSettings().KafoYeFlag = false;
    }
    // The hooks and the file chooser set by the tests hold references to local variables that no
    // longer exist by now, so they are cleared before anything else can call them.
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        PictureTabs::setFileChooser({});
        m_files.reset();
    }

    // New visit: pictures wait for the first save, which marks it new; a second save marks
    // it changed; Year follows the visit date; the detail shows the case file.
    void researchEditor_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void researchEditor()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString file = m_files->dir->filePath(QStringLiteral("page.jpg"));
        QVERIFY(picture.save(file, "JPEG"));
        // Stands in for the file dialog, which would otherwise wait for a user. The lambda refers
        // to the local path, so it is valid until the end of this test.
        PictureTabs::setFileChooser([&](QWidget *) { return file; });

        // An input of -1 opens the editor for a new record; a real key, as at the end of this
        // test, opens a stored one.
        TResearchEditForm e(ResearchEditInput{-1});
        e.show();
        // A picture is stored under the key of its visit, and this visit has none yet, so the
        // editor answers with a single request to save first.
        trigger(&e, "Load");
        QCOMPARE(m_files->messages, QStringList{QStringLiteral("ابتدا بايد اطلاعات ذخيره شود")});
        // Nothing typed: refused, nothing written.
        trigger(&e, "Save");
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Research")).toInt(), 0);

        // The case file is typed before the person is chosen, because choose fails unless the list
        // of members already holds childA.
        typeText(e.folderEdit(), QStringLiteral("10"));
        choose(e.memberCombo(), w.childA);
        choose(e.scholarCombo(), 2);
        // The two dates lie in different years on purpose: the stored Year of 1402 can come from
        // the visit date only, not from the referral of 1401.
        e.erjaDate()->setText(QStringLiteral("1401/12/01"));
        e.researchDate()->setText(QStringLiteral("1402/01/15"));
        typeText(e.viewMemo(), QStringLiteral("نیاز به کمک"));
        trigger(&e, "Save");
        QCOMPARE(e.status()->text(), QStringLiteral("تحقيق ثبت شد"));
        // After the save the form knows the key of its record. The pictures and the second save
        // depend on it.
        const qint64 id = e.storedId();
        QVERIFY(id > 0);
        QCOMPARE(researchColumn(d, "SyncState", id).toInt(), 1);
        QCOMPARE(researchColumn(d, "Year", id).toInt(), 1402);
        QCOMPARE(researchColumn(d, "Person_Code", id).toLongLong(), w.childA);
        // The same kind of action that was refused before the save now works. Load2 fills the
        // column Pic2, which holds the key of the visit as text.
        trigger(&e, "Load2");
        QCOMPARE(d.scalar(QStringLiteral("SELECT Pic2 FROM ResearchPics WHERE ResearchId = ?"), {id}).toString(),
                 QString::number(id));
        // Saving again from the open form must change the same row: the mark becomes 2 and there
        // is still one visit in the table.
        trigger(&e, "Save");
        QCOMPARE(researchColumn(d, "SyncState", id).toInt(), 2);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Research")).toInt(), 1);
        // The pattern matches the wording for a change followed by the case file and the person.
        // Just the second save may use it, so one row is expected out of all that were logged.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE ?"),
                          {QStringLiteral("ويرايش تحقیق پرونده 10 شخص%")})
                     .toInt(),
                 1);

        // The detail form is asked by the caption beside each value, so these checks depend on the
        // exact caption text, colon included.
        TResearchDetailForm detail(ResearchDetailInput{id});
        QCOMPARE(detail.shown(QStringLiteral("شماره پرونده :")), QStringLiteral("10"));
        QCOMPARE(detail.shown(QStringLiteral("محقق :")), QStringLiteral("سارا امینی"));
        QCOMPARE(detail.shown(QStringLiteral("نظر محقق :")), QStringLiteral("نیاز به کمک"));
        // Opened again, the editor shows the stored visit.
        TResearchEditForm again(ResearchEditInput{id});
        QCOMPARE(again.folderEdit()->text(), QStringLiteral("10"));
        QCOMPARE(again.memberCombo()->currentData().toLongLong(), w.childA);
        QCOMPARE(again.scholarCombo()->currentData().toInt(), 2);
    }

    // A companion or house state chosen by mistake is taken back with Delete or Backspace and
    // stored as nothing; the researcher, required, keeps its choice.
    void researchOptionalListsEmptied_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void researchOptionalListsEmptied()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        addResearch(d, 1, w.mainA, QStringLiteral("1403/01/10"), QStringLiteral("1403/01/12"), 1);
        // The companion and the house state are written directly, since the call that adds the
        // visit does not set them.
        d.exec(QStringLiteral("UPDATE Research SET HamrahId = 2, HomeStateId = 1 WHERE ResearchId = 1"));

        TResearchEditForm e(ResearchEditInput{1});
        e.show();
        // Both values must be seen in the form first; otherwise an empty list at the end could
        // simply mean that they were never loaded.
        QCOMPARE(e.hamrahCombo()->currentData().toInt(), 2);
        QCOMPARE(e.homeStateCombo()->currentData().toInt(), 1);
        // The optional lists are emptied with a different key each, so both keys are covered. The
        // researcher's list gets both keys and must ignore them.
        QTest::keyClick(e.hamrahCombo(), Qt::Key_Delete);
        QTest::keyClick(e.homeStateCombo(), Qt::Key_Backspace);
        QTest::keyClick(e.scholarCombo(), Qt::Key_Delete);
        QTest::keyClick(e.scholarCombo(), Qt::Key_Backspace);
        // An index of -1 is a combo box with nothing chosen.
        QCOMPARE(e.hamrahCombo()->currentIndex(), -1);
        QCOMPARE(e.homeStateCombo()->currentIndex(), -1);
        QCOMPARE(e.scholarCombo()->currentData().toInt(), 1);
        trigger(&e, "Save");
        QCOMPARE(e.status()->text(), QStringLiteral("تحقيق ثبت شد"));
        // Asked with isNull because toInt would give 0 for a null column and for a stored 0 alike.
        QVERIFY(researchColumn(d, "HamrahId", 1).isNull());
        QVERIFY(researchColumn(d, "HomeStateId", 1).isNull());
        QCOMPARE(researchColumn(d, "ScholarId", 1).toInt(), 1);
    }

    // The session editor warns of a missing date before anything is written; the list deletes
    // with its audit row.
    void councilEditor_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void councilEditor()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        TCouncilEditForm e(CouncilEditInput{-1});
        e.show();
        // No member is chosen after the case file is typed, and the session is still stored for
        // mainB, so the form offers that person by itself.
        typeText(e.folderEdit(), QStringLiteral("11"));
        choose(e.advisorCombo(), 1);
        trigger(&e, "Save");
        QCOMPARE(m_files->messages, QStringList{QStringLiteral("تاریخ مشاوره مشخص نشده است.")});
        // The warning has to come before the save: a session without a date would be accepted by
        // the data layer.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Council")).toInt(), 0);
        e.dateEdit()->setText(QStringLiteral("1402/07/07"));
        trigger(&e, "Save");
        QCOMPARE(e.status()->text(), QStringLiteral("مشاوره ثبت شد."));
        QVERIFY(e.storedId() > 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Person_Code FROM Council")).toLongLong(), w.mainB);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Year FROM Council")).toInt(), 1402);

        TCouncilListForm list;
        // The session belongs to 1402 while today is in 1403, so the list needs the year set to
        // show it.
        list.page()->yearEdit()->setValue(1402);
        QCOMPARE(list.page()->grid()->rowCount(), 1);
        // The column holds the first name and the family name of counsellor 1 joined together, not
        // the key.
        QCOMPARE(list.page()->grid()->value(0, QStringLiteral("moshaver")).toString(), QStringLiteral("مینا رحیمی"));
        list.page()->grid()->setCurrentRow(0);
        trigger(&list, "Delete");
        // The row leaves the grid without the test reloading anything, so the list refreshes
        // itself after a delete.
        QCOMPARE(list.page()->grid()->rowCount(), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE ?"),
                          {QStringLiteral("حذف مشاوره شماره%")})
                     .toInt(),
                 1);
    }

    void councilFailedSaveExplains_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The audit row cannot be written: the Persian sentence stands red, the error log has the
    // database's words, no session is stored and the editor keeps what was typed, still new.
    void councilFailedSaveExplains()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedResearchWorld(d);
        ErrorLogFixture errorLog;
        TCouncilEditForm e(CouncilEditInput{-1});
        e.show();
        typeText(e.folderEdit(), QStringLiteral("11"));
        choose(e.advisorCombo(), 1);
        e.dateEdit()->setText(QStringLiteral("1402/07/07"));
        // The table is renamed after the form is filled in, so the one thing that goes wrong is
        // the audit row. The session belongs to the same unit of work and must be undone with it,
        // which the empty Council table shows.
        d.exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        trigger(&e, "Save");
        QCOMPARE(e.status()->text(), TLib::saveImpossibleText());
        // The key stays 0, so the form does not take the undone session for a stored one, and
        // another Save would again add a new row.
        QCOMPARE(e.storedId(), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Council")).toInt(), 0);
        QCOMPARE(e.folderEdit()->text(), QStringLiteral("11"));
        QCOMPARE(e.dateEdit()->text(), QStringLiteral("1402/07/07"));
        // The form's name stands between slashes in the log entry, which tells where the failure
        // happened.
        QVERIFY(errorLog.text().contains(QLatin1String("/CouncilEditForm/")));
    }

    // The staff editor refuses empty names; the list finds by family and counts its rows.
    void staffScreens_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void staffScreens()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedResearchWorld(d);
        TMohagheghEditForm e(MohagheghEditInput{-1});
        e.show();
        // Both names are still empty, so the save stops at the form and the status line asks for
        // the marked fields to be corrected.
        trigger(&e, "aSave");
        QCOMPARE(e.status()->text(), QStringLiteral("موارد قرمز شده را اصلاح کنید."));
        typeText(e.nameEdit(), QStringLiteral("نرگس"));
        typeText(e.familyEdit(), QStringLiteral("نوروزی"));
        // The letter is dropped and the digits stay in order: 09a12 is stored as 0912.
        typeText(e.cellEdit(), QStringLiteral("09a12"));
        trigger(&e, "aSave");
        // Unlike the visit and session editors, which stay open and report in the status line, the
        // staff editor ends as an accepted dialog.
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cell FROM Scholar WHERE ScholarId = 3")).toString(),
                 QStringLiteral("0912"));

        TMohagheghListForm list;
        // The two seeded researchers and the one just saved make 3.
        QCOMPARE(list.countLabel()->text(), QStringLiteral("تعداد : 3"));
        typeText(list.searchEdit(), QStringLiteral("نور"));
        // The text fits the family names of the first seeded researcher and the new one. The count
        // label has to follow the search, not the whole table.
        QCOMPARE(list.grid()->rowCount(), 2);
        QCOMPARE(list.countLabel()->text(), QStringLiteral("تعداد : 2"));
        TMoshaverListForm advisors;
        QCOMPARE(advisors.grid()->rowCount(), 2);
        // The action exists in the counsellors' list but must not answer to a key there.
        QVERIFY(advisors.findChild<QAction *>(QStringLiteral("aNew"))->shortcut().isEmpty());
    }

    // Enter moves from field to field and Tab leaves the address, so the whole editor can be
    // filled from the keyboard.
    void staffEditorByKeyboard()
    {
        // One engine is enough here, as moving the focus has nothing to do with the database.
        TestDatabase tdb(QStringLiteral("SQLite"));
        seedResearchWorld(tdb.db());
        TMohagheghEditForm e(MohagheghEditInput{-1});
        e.show();
        // Qt reports a focus widget for the application just while one of its windows is active,
        // so the test waits for that before it presses a key.
        QApplication::setActiveWindow(&e);
        QVERIFY(QTest::qWaitForWindowActive(&e));
        // Focus may arrive some time after the window becomes active, so the check is repeated
        // until it holds or times out.
        QTRY_COMPARE(QApplication::focusWidget(), e.nameEdit());
        QTest::keyClick(e.nameEdit(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), e.familyEdit());
        QTest::keyClick(e.familyEdit(), Qt::Key_Return);
        // The key goes to whichever field has the focus, since one more field stands between the
        // family name and the cell number. Key_Enter with the keypad modifier is the number pad's
        // key, a different code from Key_Return, and must move the focus as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(QApplication::focusWidget(), e.cellEdit());
        QTest::keyClick(e.cellEdit(), Qt::Key_Return);
        // The field after the cell number has to be the multi-line address; for any other widget
        // the cast gives null and the next check fails.
        auto *address = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        QVERIFY(address);
        // A plain text editor normally takes Tab as a character. Here the text must stay empty and
        // the focus must move on.
        QTest::keyClick(address, Qt::Key_Tab);
        QCOMPARE(address->toPlainText(), QString());
        QVERIFY(QApplication::focusWidget() != address);
    }

    // An address typed or pasted past its 100-character column is cut in the memo, so the save
    // goes through on PostgreSQL too.
    void staffLongAddress_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("counsellor");
        // The loop is written out because each engine needs two rows, one for each kind of staff.
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s researcher", qPrintable(engine)) << engine << false;
            QTest::addRow("%s counsellor", qPrintable(engine)) << engine << true;
        }
    }
    void staffLongAddress()
    {
        QFETCH(QString, engine);
        QFETCH(bool, counsellor);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedResearchWorld(d);
        // Both editors are handled through their common base class, so the steps below are the
        // same for researchers and counsellors.
        std::unique_ptr<StaffEditForm> e;
        if (counsellor)
            e.reset(new TMoshaverEditForm(MoshaverEditInput{-1}));
        else
            e.reset(new TMohagheghEditForm(MohagheghEditInput{-1}));
        e->show();
        typeText(e->nameEdit(), QStringLiteral("نرگس"));
        typeText(e->familyEdit(), QStringLiteral("نوروزی"));
        const QString address = QStringLiteral("تهران، خیابان شهید بهشتی، خیابان قائم مقام فراهانی، کوچه "
                                               "دهم، پلاک ۲۴، طبقه سوم، واحد ۱۲، جنب داروخانه شبانه روزی");
        // Guards the test's own data: with a text of 100 characters or fewer there would be
        // nothing to cut.
        QVERIFY(address.size() > 100);
        // The text goes in as one piece, as a paste does, so a limit that counted key presses
        // would not catch it.
        e->addrEdit()->insertPlainText(address);
        trigger(e.get(), "aSave");
        QCOMPARE(e->result(), int(QDialog::Accepted));
        QCOMPARE(e->addrEdit()->toPlainText(), address.left(100));
        const QString table = counsellor ? QStringLiteral("Advisor") : QStringLiteral("Scholar");
        // The table name is chosen from two fixed words, and the family name is bound. The stored
        // text is compared after trimming, because a cut at 100 characters may leave a space at
        // the end that the save does not keep.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Addr FROM %1 WHERE Family = ?").arg(table), {QStringLiteral("نوروزی")})
                     .toString(),
                 address.left(100).trimmed());
    }

    // A researcher or counsellor still named on a visit or a session stays, and one box says in
    // Persian what must go first; one named nowhere is deleted.
    void staffStillReferredStays_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("counsellors");
        QTest::addColumn<QString>("expected");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s researchers", qPrintable(engine))
                << engine << false << QStringLiteral("جهت حذف ابتدا باید تحقیق های این محقق را حذف کنید.");
            QTest::addRow("%s counsellors", qPrintable(engine))
                << engine << true << QStringLiteral("جهت حذف ابتدا باید مشاوره های این مشاور را حذف کنید.");
        }
    }
    void staffStillReferredStays()
    {
        QFETCH(QString, engine);
        QFETCH(bool, counsellors);
        QFETCH(QString, expected);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        // Staff member 1 is put to use and member 2 stays free, so one list shows both the refusal
        // and the delete.
        if (counsellors)
            addCouncil(d, 1, w.mainA, QStringLiteral("1403/01/10"), 1);
        else
            addResearch(d, 1, w.mainA, QStringLiteral("1403/01/10"), QStringLiteral("1403/01/12"), 1);
        // Questions and failures are collected apart: this hook answers each question with yes,
        // and the error hook below keeps the failure boxes.
        QStringList messages;
        TLib::setMessageHook([&messages](const QString &m, IMsgType, IMsgButton) {
            messages << m;
            return true;
        });
        QStringList shown;
        TLib::setErrorDisplayHook([&shown](const QString &m) { shown << m; });
        // Each branch is wrapped in a pointer to the base class because the two sides of a
        // conditional expression need a common type, and the two list forms are different classes.
        const std::unique_ptr<StaffListForm> list = counsellors
                                                        ? std::unique_ptr<StaffListForm>(new TMoshaverListForm)
                                                        : std::unique_ptr<StaffListForm>(new TMohagheghListForm);
        const QString key = counsellors ? QStringLiteral("AdvisorId") : QStringLiteral("ScholarId");
        // The row is looked up by the key in column 0, so the test does not depend on how the list
        // is sorted.
        list->grid()->setCurrentRow(list->grid()->listModel()->rowOfValue(0, 1));
        list->aDeleteExecute();
        QCOMPARE(list->grid()->rowCount(), 2);
        QCOMPARE(shown.size(), 1); // one box, its reason first
        QVERIFY2(shown.first().startsWith(expected), qPrintable(shown.first()));
        QCOMPARE(messages.size(), 1); // the confirmation only

        messages.clear();
        list->grid()->setCurrentRow(list->grid()->listModel()->rowOfValue(0, 2));
        // Confirms that column 0 really is the key and that the free staff member is the one about
        // to be deleted.
        QCOMPARE(list->grid()->currentValue(key).toInt(), 2);
        list->aDeleteExecute();
        QCOMPARE(list->grid()->rowCount(), 1);
        QCOMPARE(messages.size(), 1); // the confirmation only
    }

    // The counselling report opens on every session with its count; the others wait for
    // "بارگذاری"; each default design prints its rows.
    void reportsPrint_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void reportsPrint()
    {
        // The printed text is read back with pdftotext. Where that program is missing, the test is
        // skipped instead of failing for a reason outside this code.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        addRequest(d, 1, w.mainA, QStringLiteral("1403/02/11"), 1, 0, QStringLiteral("هزینه درمان"));
        addResearch(d, 1, w.mainA, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/05"));
        d.exec(QStringLiteral("UPDATE Research SET ResearchView = ? WHERE ResearchId = 1"),
               {QStringLiteral("وضعیت نامناسب")});
        // The two sessions differ in case file, person and counsellor, so the filter on counsellor
        // 2 below must leave exactly the first.
        addCouncil(d, 1, w.mainB, QStringLiteral("1403/03/03"), 2);
        addCouncil(d, 2, w.childA, QStringLiteral("1403/03/04"), 1);
        // The designs are expected below the fixture's own directory, which is new for each run,
        // so each design file found there was written during this test.
        const QString files = m_files->dir->path() + QStringLiteral("/Files/");
        auto pdf = [this](const char *name) { return m_files->dir->filePath(QLatin1String(name)); };

        TRequestReportForm requests;
        // Nothing is loaded when the form opens, although a matching request is already stored.
        QCOMPARE(requests.grid()->rowCount(), 0);
        // The spaces around the word must be ignored, and the word stands at the end of the stored
        // subject, so the search is for a part of the text.
        requests.subjectEdit()->setText(QStringLiteral(" درمان "));
        trigger(&requests, "aFilter");
        QCOMPARE(requests.countLabel()->text(), QStringLiteral("تعداد : 1"));
        // The report returned here is a temporary object. It lives until the whole call has ended,
        // so the bare pointer is valid throughout printsWith.
        printsWith(requests.printedReport().get(), files + QStringLiteral("Request/RequestReport.fr3"),
                   pdf("requests.pdf"),
                   {QStringLiteral("لیست درخواستها"), QStringLiteral("زهرا کریمی"), QStringLiteral("هزینه درمان"),
                    QStringLiteral("ردیف"), QStringLiteral("1403/02/11")});

        TResearchReportForm research;
        trigger(&research, "aFilter");
        QCOMPARE(research.countLabel()->text(), QStringLiteral("تعداد : 1"));
        // The grid carries the number of the case file, reached through the visited person.
        QCOMPARE(research.grid()->value(0, QStringLiteral("FolderId")).toLongLong(), w.folderA);
        printsWith(research.printedReport().get(), files + QStringLiteral("Tahghighat/TahghighatReport.fr3"),
                   pdf("research.pdf"),
                   {QStringLiteral("گزارش از تحقیقها"), QStringLiteral("زهرا کریمی"), QStringLiteral("رضا نوری"),
                    QStringLiteral("وضعیت نامناسب")});

        TResearchListForm researchList;
        researchList.page()->yearEdit()->setValue(1403);
        printsWith(researchList.listReport().get(), files + QStringLiteral("Tahghighat/TahghighatList.fr3"),
                   pdf("researchlist.pdf"), {QStringLiteral("لیست تحقیق ها"), QStringLiteral("رضا نوری")});

        TCouncilReportForm councils;
        QCOMPARE(councils.grid()->rowCount(), 2);
        QCOMPARE(councils.countLabel()->text(), QStringLiteral("تعداد : 2"));
        // Counsellor 2 held session 1, so the count falls from 2 to 1 and the print must name that
        // session's person and counsellor.
        councils.advisorCombo()->setCurrentIndex(councils.advisorCombo()->findData(2));
        trigger(&councils, "aFilter");
        QCOMPARE(councils.countLabel()->text(), QStringLiteral("تعداد : 1"));
        printsWith(councils.printedReport().get(), files + QStringLiteral("Moshavereh/MoshaverehReport.fr3"),
                   pdf("councils.pdf"),
                   {QStringLiteral("لیست مشاورهها"), QStringLiteral("مریم احمدی"), QStringLiteral("حسن کاظمی")});

        TCouncilListForm councilList;
        councilList.page()->yearEdit()->setValue(1403);
        // The year list ignores the filter set in the report form: the names expected here come
        // from session 2, which that filter left out.
        printsWith(councilList.listReport().get(), files + QStringLiteral("Moshavereh/MoshaverehList.fr3"),
                   pdf("councillist.pdf"),
                   {QStringLiteral("لیست مشاوره ها"), QStringLiteral("علی"), QStringLiteral("مینا رحیمی")});
    }

    // A failed delete in the year lists: the row stays, the failure is shown once in the error box
    // with its sentence and written once to the error log under the list. The pictures' table is
    // taken away, so the delete's first statement fails.
    void failedDeleteToldOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sentence");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // The request list has its own sentence for a failed delete, while the other two share
            // the general one, so the expected text is part of the data row.
            QTest::addRow("%s requests", qPrintable(engine))
                << engine << QStringLiteral("RequestListForm") << QStringLiteral("RequestPics")
                << QStringLiteral("Request") << QStringLiteral("!!!امكان حذف اطلاعات وجود ندارد");
            QTest::addRow("%s research", qPrintable(engine))
                << engine << QStringLiteral("ResearchListForm") << QStringLiteral("ResearchPics")
                << QStringLiteral("Research") << TLib::saveImpossibleText();
            QTest::addRow("%s counselling", qPrintable(engine))
                << engine << QStringLiteral("CouncilListForm") << QStringLiteral("CouncilPics")
                << QStringLiteral("Council") << TLib::saveImpossibleText();
        }
    }
    void failedDeleteToldOnce()
    {
        QFETCH(QString, engine);
        QFETCH(QString, list);
        QFETCH(QString, pictures);
        QFETCH(QString, table);
        QFETCH(QString, sentence);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // The list is filled while the tables are still complete, so the one failure the test sees
        // is that of the delete.
        const std::unique_ptr<CaseRecordListForm> form = yearListOfOne(d, list);
        QCOMPARE(form->page()->grid()->rowCount(), 1);
        ErrorLogFixture errorLog;
        QStringList boxes;
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        // Renaming the pictures' table makes a real database error on each engine and leaves the
        // record itself in place to be counted afterwards.
        d.exec(QStringLiteral("ALTER TABLE %1 RENAME TO PicturesAway").arg(pictures));

        form->findChild<QAction *>(QStringLiteral("Delete"))->trigger();

        // The question comes before the failure, once, and is kept apart from the error box
        // counted next.
        QCOMPARE(m_files->messages, QStringList{QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟")});
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(sentence), qPrintable(boxes.first()));
        // The marker is counted instead of searched for, because a failure logged at two levels of
        // the code would also contain it.
        QCOMPARE(errorLog.text().count(QLatin1String("EDatabaseError---")), 1);
        QCOMPARE(errorLog.text().count(QLatin1Char('/') + list + QLatin1Char('/')), 1);
        // The record must outlive the failed delete in the database as well as in the grid.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
        QCOMPARE(form->page()->grid()->rowCount(), 1);
    }

    // A record another workstation deleted while the year list still shows it: the delete asks,
    // writes no audit row of a delete it did not do, tells no failure, and the list drops it.
    void deleteOfAGoneRecordLogsNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s requests", qPrintable(engine))
                << engine << QStringLiteral("RequestListForm") << QStringLiteral("Request")
                << QStringLiteral("Request_Code");
            QTest::addRow("%s research", qPrintable(engine))
                << engine << QStringLiteral("ResearchListForm") << QStringLiteral("Research")
                << QStringLiteral("ResearchId");
            QTest::addRow("%s counselling", qPrintable(engine))
                << engine << QStringLiteral("CouncilListForm") << QStringLiteral("Council")
                << QStringLiteral("CouncilId");
        }
    }
    void deleteOfAGoneRecordLogsNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(QString, key);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        // The row is in the grid before the record is deleted below, which is how the list comes
        // to show something that no longer exists.
        const std::unique_ptr<CaseRecordListForm> form = yearListOfOne(d, list);
        QStringList boxes;
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });
        // The record is removed behind the form's back. Each of the three tables has its record
        // under the key 1, so one statement fits all of them.
        d.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(table, key));

        form->findChild<QAction *>(QStringLiteral("Delete"))->trigger();

        // The user is still asked, as the list cannot know that the record is gone until it tries.
        QCOMPARE(m_files->messages, QStringList{QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟")});
        QVERIFY(boxes.isEmpty());
        // The audit row may be written only when the delete really removed a row; otherwise the
        // log would credit this user with another's work.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = ?"), {table}).toInt(), 0);
        QCOMPARE(form->page()->grid()->rowCount(), 0);
    }

private:
    // Built in init and dropped in cleanup, so it exists during a test only. The pointer lets each
    // run have a fresh fixture, although Qt Test uses one object of this class for all of them.
    std::unique_ptr<FileStoreFixture> m_files;
};

// These tests open windows and send keys, so they need the QApplication that QTEST_MAIN creates in
// a build with Qt Widgets.
QTEST_MAIN(TestResearchScreens)
#include "tst_researchscreens.moc"
