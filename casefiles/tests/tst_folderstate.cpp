/*
 * Checks how a case file is activated, deactivated, scheduled for deactivation and marked as
 * deleted. The first tests call the data functions directly on each database engine; the later
 * ones drive the three dialogs and look at both the dialog and the stored row. Each test starts
 * with its own case file, makes a change, and reads the Folder row and, for the direct saves, the
 * Log rows back as plain strings. The login before each test fixes the day, and a message hook,
 * where a test sets one, answers the dialogs' questions and is removed afterwards.
 */
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FolderStateData.h"
#include "casefiles/ui/FolderStateForms.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// The solar day used both for the login and for the saver, so the dates written by a change can be
// compared with a fixed text.
const QString Today = QStringLiteral("1403/05/10");

// Returns the state columns keyed by lower-case name, so the spelling an engine reports does not
// matter. Values become strings, which lets "1" match whatever number type the driver gives.
QVariantMap folderRow(db::Database &d, qint64 folder)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Active, DeactiveReasonId, DeactiveDate, AutoInactivate, "
                                        "AutoInactivateDate, Hazf, HazfDate, HazfReasonId, Description, EditInfo, "
                                        "SyncState FROM Folder WHERE FolderId = ?"),
                         {folder});
    QVariantMap row;
    // An unknown case file yields an empty map. Reading a key that is not in the map gives an
    // invalid QVariant, the same as a NULL column, so the keys in the tests must be spelled in
    // lower case.
    if (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toLower(), q.value(i).isNull() ? QVariant() : q.value(i).toString());
    }
    return row;
}

// Joins action and comment as "Work|Cmnt". The query sets no order, so compare the result as a
// whole only where a single row is expected.
QStringList logWorks(db::Database &d, qint64 folder)
{
    QStringList works;
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT Work, Cmnt FROM Log WHERE TableName = 'Folder' AND TableIdValue = ?"), {folder});
    while (q.next())
        works << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    return works;
}

// An inactive case file with a reason given by hand, and a schedule.
qint64 inactiveFolder(db::Database &d)
{
    // Fills the state columns with values that differ from those the tests write, so a column left
    // alone can be told from a changed one: reason 1 against 2, SyncState 0 against 2.
    // DeactiveDate is a solar date while AutoInactivateDate is Gregorian, and expected values must
    // keep to that.
    Fixtures::Household h;
    h.active = 0;
    h.extra = {{QStringLiteral("DeactiveReasonId"), 1},
               {QStringLiteral("DeactiveDate"), QStringLiteral("1402/01/01")},
               {QStringLiteral("AutoInactivate"), 1},
               {QStringLiteral("AutoInactivateDate"), QStringLiteral("2025/01/01")},
               {QStringLiteral("SyncState"), 0}};
    return Fixtures::addHousehold(d, h);
}

} // namespace

// Holds no members: a test that needs a database, a case file or a dialog creates its own, so the
// tests can run in any order or alone.
class TestFolderState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(1, Today); }
    // The hooks set below capture local variables by reference and must not outlive their test,
    // even a failed one.
    void cleanup() { TLib::setMessageHook({}); }

    // Each change: its columns, one audit row with the case-file number, EditInfo and the
    // upload mark.
    void saves_data()
    {
        // The columns are declared in the order in which the rows below stream their values:
        // engine, change, expected, work. A new column must be added at the same place in both.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<QString>("work");
        for (const QString &e : TestDatabase::availableEngines()) {
            // Activating clears the reason and the date of the deactivation but leaves the
            // schedule as it was. An empty {} stands for a NULL column.
            QTest::addRow("%s activate", qPrintable(e)) << e << QStringLiteral("activate")
                                                        << QVariantMap{{"active", "1"},
                                                                       {"deactivereasonid", {}},
                                                                       {"deactivedate", {}},
                                                                       {"autoinactivate", "1"},
                                                                       {"autoinactivatedate", "2025/01/01"}}
                                                        << FolderStateData::activateWork();
            // The case file is inactive already; deactivating it again replaces reason 1 with 2
            // and the old date with today's.
            QTest::addRow("%s deactivate again", qPrintable(e))
                << e << QStringLiteral("deactivate")
                << QVariantMap{{"active", "0"}, {"deactivereasonid", "2"}, {"deactivedate", Today}}
                << FolderStateData::deactivateWork();
            // Setting a schedule stores its reason and its Gregorian date but does not touch the
            // present state, so Active is still 0.
            QTest::addRow("%s schedule", qPrintable(e)) << e << QStringLiteral("schedule")
                                                        << QVariantMap{{"autoinactivate", "1"},
                                                                       {"deactivereasonid", "2"},
                                                                       {"autoinactivatedate", "2024/08/21"},
                                                                       {"active", "0"}}
                                                        << FolderStateData::scheduleWork();
            // The hand-given reason of an inactive case file stays.
            QTest::addRow("%s cancel schedule", qPrintable(e))
                << e << QStringLiteral("cancel")
                << QVariantMap{{"autoinactivate", "0"}, {"autoinactivatedate", {}}, {"deactivereasonid", "1"}}
                << FolderStateData::unscheduleWork();
            // Deletion also deactivates. The 3 passed by the test goes to HazfReasonId, while the
            // deactivation reason 4 is put there by markDeleted itself. The apostrophe in the
            // description checks that such text is stored unchanged.
            QTest::addRow("%s delete", qPrintable(e))
                << e << QStringLiteral("delete")
                << QVariantMap{{"active", "0"},     {"deactivereasonid", "4"}, {"deactivedate", Today}, {"hazf", "1"},
                               {"hazfdate", Today}, {"hazfreasonid", "3"},     {"description", "x'y"}}
                << FolderStateData::deleteWork();
        }
    }
    void saves()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(QVariantMap, expected);
        QFETCH(QString, work);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = inactiveFolder(d);
        // The first field ends up in EditInfo and the last is the day written as the deactivation
        // and deletion date.
        const FolderStateData::Saver saver{QStringLiteral("stamp"), QStringLiteral("Screen"), Today};
        // The same arguments are passed whether a state is switched on or off. Activating must
        // therefore ignore reason 2, and cancelling must ignore both reason 2 and the date, as the
        // expected rows show.
        if (change == QLatin1String("activate") || change == QLatin1String("deactivate"))
            FolderStateData::setActive(d, folder, change == QLatin1String("activate"), 2, QString(), saver);
        else if (change == QLatin1String("schedule") || change == QLatin1String("cancel"))
            FolderStateData::setSchedule(d, folder, change == QLatin1String("schedule"), 2,
                                         QStringLiteral("2024/08/21"), QString(), saver);
        else
            FolderStateData::markDeleted(d, folder, 3, QStringLiteral("x'y"), saver);
        const QVariantMap row = folderRow(d, folder);
        // Compares just the columns named in the data row; a column that must stay unchanged has
        // to be listed there to be checked.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.value(it.key()), it.value());
        QCOMPARE(row.value("editinfo").toString(), QStringLiteral("stamp"));
        // Started as 0 in inactiveFolder(), so the 2 was written by the change.
        QCOMPARE(row.value("syncstate").toString(), QStringLiteral("2"));
        // The list must hold exactly one entry, so a change that logged twice, or not at all,
        // fails here.
        QCOMPARE(logWorks(d, folder), QStringList{work + QLatin1Char('|') + QString::number(folder)});
    }

    // Cancelling the schedule of an active case file clears its reason.
    void cancelOnActiveClearsReason_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void cancelOnActiveClearsReason()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = inactiveFolder(d);
        // Activates by plain SQL on purpose: setActive would clear reason 1 itself, and the call
        // below would have nothing left to clear.
        d.exec(QStringLiteral("UPDATE Folder SET Active = 1 WHERE FolderId = ?"), {folder});
        FolderStateData::setSchedule(d, folder, false, 0, QString(), QString(), {});
        QVERIFY(folderRow(d, folder).value("deactivereasonid").isNull());
    }

    // The dialogs: required boxes, the date, the deletion question.
    void stateDialogRequiresReason()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        Fixtures::Household h;
        h.active = 1;
        const qint64 folder = Fixtures::addHousehold(d, h);
        // The dialog takes a list of case files; here it holds one. It starts from the stored
        // state, and the reason box is locked while that state is active.
        TChangeFolderStateForm form({folder});
        QCOMPARE(form.stateBox()->currentText(), QStringLiteral("فعال"));
        QVERIFY(!form.reasonBox()->isEnabled());
        form.stateBox()->setCurrentIndex(1);
        QVERIFY(form.reasonBox()->isEnabled());
        // Takes away whatever reason may be preselected, so that the save meets an empty required
        // box.
        form.reasonBox()->setCurrentIndex(-1);
        // The refused save leaves a sentence in the status line and the row untouched. The same
        // dialog must then accept the save once a reason is chosen.
        form.aSaveExecute();
        QCOMPARE(form.status()->text(), QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید."));
        QCOMPARE(folderRow(d, folder).value("active").toString(), QStringLiteral("1"));
        form.reasonBox()->setCurrentIndex(0);
        form.aSaveExecute();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(folderRow(d, folder).value("active").toString(), QStringLiteral("0"));
    }

    void failedSaveExplains_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The audit row cannot be written: the Persian sentence stands red, the error log has the
    // database's words, the case file keeps its state and the dialog what was chosen.
    void failedSaveExplains()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Created before the save so that it is in place when the error is written.
        ErrorLogFixture errorLog;
        Fixtures::Household h;
        h.active = 1;
        const qint64 folder = Fixtures::addHousehold(d, h);
        // Moves the audit table out of the way, so that the insert into Log fails while the Folder
        // table itself is still usable. Active staying 1 below thus shows that the state change
        // does not survive without its audit row.
        d.exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        TChangeFolderStateForm form({folder});
        form.stateBox()->setCurrentIndex(1);
        form.reasonBox()->setCurrentIndex(0);
        form.aSaveExecute();
        QCOMPARE(form.status()->text(), TLib::saveImpossibleText());
        // The dialog has not closed as accepted and the chosen state is still in the box, so the
        // user can try again without entering it anew.
        QVERIFY(form.result() != int(QDialog::Accepted));
        QCOMPARE(form.stateBox()->currentIndex(), 1);
        QCOMPARE(folderRow(d, folder).value("active").toString(), QStringLiteral("1"));
        QVERIFY(errorLog.text().contains(QLatin1String("/ChangeFolderStateForm/")));
    }

    void scheduleWithoutDateRefused()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        Fixtures::Household h;
        h.active = 1;
        const qint64 folder = Fixtures::addHousehold(d, h);
        QStringList messages;
        // Answers false and keeps the texts, so the test can tell that the one message shown was
        // about the missing date.
        TLib::setMessageHook([&](const QString &msg, IMsgType, IMsgButton) {
            messages << msg;
            return false;
        });
        TAutoInactiveFolderForm form({folder});
        // The date and the description are locked until the schedule box is ticked.
        QVERIFY(!form.datePicker()->isEnabled());
        QVERIFY(!form.description()->isEnabled());
        form.scheduleBox()->setChecked(true);
        form.reasonBox()->setCurrentIndex(0);
        form.aSaveExecute();
        QCOMPARE(messages, QStringList{QStringLiteral("تاریخ غیرفعال سازی مشخص نشده است.")});
        QCOMPARE(folderRow(d, folder).value("autoinactivate").toString(), QStringLiteral("0"));
        // Typed as a solar date and stored as a Gregorian one: 1403/05/31 becomes 2024/08/21. The
        // save is repeated on the same dialog, which the refusal left usable.
        form.datePicker()->setText(QStringLiteral("1403/05/31"));
        form.aSaveExecute();
        QCOMPARE(folderRow(d, folder).value("autoinactivatedate").toString(), QStringLiteral("2024/08/21"));
        // Opened again, the stored Gregorian date shows as the solar one.
        TAutoInactiveFolderForm again({folder});
        QCOMPARE(again.datePicker()->text(), QStringLiteral("1403/05/31"));
        QVERIFY(again.scheduleBox()->isChecked());
    }

    // Pictures of the three dialogs for a look by eye, when VELNORA_SHOTS names a folder.
    void shots()
    {
        // Skipped in ordinary runs. The folder has to exist already, because saving a picture does
        // not create it and the result of the save is not checked.
        const QString dir = qEnvironmentVariable("VELNORA_SHOTS");
        if (dir.isEmpty())
            QSKIP("VELNORA_SHOTS not set");
        TestDatabase tdb;
        const qint64 folder = inactiveFolder(tdb.db());
        TChangeFolderStateForm a({folder});
        TAutoInactiveFolderForm b({folder});
        TDeleteFolderForm c({folder});
        int n = 0;
        for (QWidget *w : {static_cast<QWidget *>(&a), static_cast<QWidget *>(&b), static_cast<QWidget *>(&c)}) {
            w->show();
            // Waits until the window is really on screen before the picture is taken. The files
            // are numbered in the order of the list: state1 for the state, state2 for the
            // schedule, state3 for the deletion.
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->grab().save(dir + QStringLiteral("/state%1.png").arg(++n));
        }
    }

    void deleteAsksFirst()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d);
        bool answer = false;
        // The hook reads answer by reference, so changing the variable later changes the reply
        // without setting a new hook.
        TLib::setMessageHook([&](const QString &, IMsgType, IMsgButton) { return answer; });
        {
            // The inner block destroys the first dialog before a second one is opened. With the
            // answer "no" the result is Rejected and the row keeps Hazf 0.
            TDeleteFolderForm form({folder});
            form.reasonBox()->setCurrentIndex(1);
            form.aSaveExecute();
            QCOMPARE(form.result(), int(QDialog::Rejected));
            QCOMPARE(folderRow(d, folder).value("hazf").toString(), QStringLiteral("0"));
        }
        answer = true;
        TDeleteFolderForm form({folder});
        form.reasonBox()->setCurrentIndex(1);
        form.aSaveExecute();
        QCOMPARE(folderRow(d, folder).value("hazf").toString(), QStringLiteral("1"));
        // The second entry of the reason box carries the id 2; it is the id that is stored, not
        // the position 1.
        QCOMPARE(folderRow(d, folder).value("hazfreasonid").toString(), QStringLiteral("2"));
    }
};

QTEST_MAIN(TestFolderState)
#include "tst_folderstate.moc"
