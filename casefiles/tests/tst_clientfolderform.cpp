// The case-file window driven as a user would: the number box's keys over case files, gaps and
// a deleted case file; the main person; actions by form name and the deleted-file refusal.
#include "FinderTestData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/kit/CaseFileTab.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Finds an action by its object name anywhere below the window, and gives null when there is none
// of that name.
QAction *action(TClientFolderForm &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

// The bar shows the case file's state through its palette, so the colour can be read without
// drawing anything.
QColor barColour(TClientFolderForm &w)
{
    return w.headerBar()->palette().color(QPalette::Window);
}

// Turns a key name from the test data into a key. A text that is not in the table, such as "10",
// gives Key_unknown, which tells navigation() to type it character by character.
Qt::Key keyOf(const QString &name)
{
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("Left"), Qt::Key_Left}, {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},     {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},   {QStringLiteral("Enter"), Qt::Key_Return}};
    return keys.value(name, Qt::Key_unknown);
}

} // namespace

// Tests with a _data partner run once for each row, and the rows name the database engine, so the
// same steps are checked on the engines available. The window is built after the rows are seeded,
// because its constructor already loads the case file it is given.
class TstClientFolderForm : public QObject
{
    Q_OBJECT

    QStringList m_messages;

    // Collects message texts instead of showing boxes and answers no. Only tests that expect a
    // message call it; cleanup() takes the hook away again.
    void hookMessages()
    {
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return false;
        });
    }

private Q_SLOTS:
    void init() { m_messages.clear(); }
    void cleanup()
    {
        TLib::setMessageHook({});
        // The registry is shared by the whole process. A form left in it would switch its action
        // on in the next row, where actions() first expects that action to be off.
        for (const char *name : {"FolderEditForm", "FolderRequestListForm", "ShowLogDataForm"})
            FormRegistry::remove(QLatin1String(name));
    }

    // keys: pressed in the number box in turn ("7" types a digit). Then the box, the bar's
    // colour, the state label (empty: hidden) and the type label.
    void navigation_data()
    {
        QTest::addColumn<QString>("engine");
        // True seeds the reference lists only, so that Home and End have no case file to go to.
        QTest::addColumn<bool>("empty");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("type");
        const QColor none = TClientFolderForm::NoneColour, active = TClientFolderForm::ActiveColour,
                     inactive = TClientFolderForm::InactiveColour;
        const QString type1 = QStringLiteral("نوع پرونده : عادی"), type2 = QStringLiteral("نوع پرونده : ایتام");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // Puts the engine's name in front of the tag, which keeps the row names apart when the
            // same cases are added for several engines.
            auto row = [&](const char *tag, bool empty, qint64 start, const QStringList &keys, const QString &number,
                           const QColor &colour, const QString &state, const QString &type) {
                QTest::addRow("%s %s", qPrintable(engine), tag)
                    << engine << empty << start << keys << number << colour << state << type;
            };
            row("opened on 0", false, 0, {}, QStringLiteral("0"), none, {}, {});
            // A negative start ends on 0, the same state as a window opened without a case file.
            row("opened on -1", false, -1, {}, QStringLiteral("0"), none, {}, {});
            row("opened on an active file", false, 1, {}, QStringLiteral("1"), active, {}, type1);
            row("right to an inactive file", false, 1, {QStringLiteral("Right")}, QStringLiteral("2"), inactive,
                QStringLiteral("غیرفعال"), type2);
            // Number 3 has no case file. The box still moves on to it, while the colour and both
            // labels go back to those of an empty window.
            row("right onto a gap clears", false, 2, {QStringLiteral("Right")}, QStringLiteral("3"), none, {}, {});
            // Starts on the gap itself: the step goes from 3 to 4 although nothing is loaded.
            row("right onto a deleted file", false, 3, {QStringLiteral("Right")}, QStringLiteral("4"), inactive,
                QStringLiteral("حذف شده"), type1);
            row("left from 1 to 0", false, 1, {QStringLiteral("Left")}, QStringLiteral("0"), none, {}, {});
            row("left on 0 stays", false, 0, {QStringLiteral("Left")}, QStringLiteral("0"), none, {}, {});
            row("home", false, 4, {QStringLiteral("Home")}, QStringLiteral("1"), active, {}, type1);
            // The last number does not fit in 32 bits, so a narrower type on the way from the
            // database to the box would show a wrong one.
            row("end, above 32 bits", false, 0, {QStringLiteral("End")}, QString::number(BigFolderId), active, {},
                type1);
            // Right does not stop at the last case file; it goes one further, onto a number that
            // has none.
            row("right of the last", false, BigFolderId, {QStringLiteral("Right")}, QString::number(BigFolderId + 1),
                none, {}, {});
            // Up clears only the box. Enter on an empty box loads nothing, so case file 10 keeps
            // its colour and type while the number stays empty.
            row("up empties, enter keeps", false, 10, {QStringLiteral("Up"), QStringLiteral("Enter")}, {}, active, {},
                type2);
            row("typed then enter", false, 0, {QStringLiteral("Up"), QStringLiteral("10"), QStringLiteral("Enter")},
                QStringLiteral("10"), active, {}, type2);
            // The box reads 9, but without Enter case file 1 is still the one loaded. Right
            // therefore goes to 1 + 1 = 2 and not to 10.
            row("arrows step from the file loaded", false, 1,
                {QStringLiteral("Up"), QStringLiteral("9"), QStringLiteral("Right")}, QStringLiteral("2"), inactive,
                QStringLiteral("غیرفعال"), type2);
            // With no case file to find, End leaves the box empty rather than on the 0 it started
            // with.
            row("end without case files", true, 0, {QStringLiteral("End")}, {}, none, {}, {});
            row("home without case files", true, 0, {QStringLiteral("Home")}, {}, none, {}, {});
        }
    }
    void navigation()
    {
        QFETCH(QString, engine);
        QFETCH(bool, empty);
        QFETCH(qint64, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, number);
        QFETCH(QColor, colour);
        QFETCH(QString, state);
        QFETCH(QString, type);
        TestDatabase tdb(engine);
        loginTestUser();
        // The reference lists are seeded in both cases' window runs or come with the households;
        // what differs is whether any case file exists.
        if (empty)
            seedReferenceLists(tdb.db());
        else
            addFinderHouseholds(tdb.db());
        TClientFolderForm w(ClientFolderInput{start});
        w.show();
        // Key handling and the focus check below need an active window, which a test window is not
        // sure to become by itself.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The user can type a number straight after opening, without a click into the box.
        QCOMPARE(QApplication::focusWidget(), w.numberBox());
        for (const QString &k : keys) {
            // Named keys are pressed as such, anything else is typed. For {"Up", "10", "Enter"}
            // the box is cleared, gets 1 and 0, and then Return loads case file 10.
            if (keyOf(k) != Qt::Key_unknown)
                QTest::keyClick(w.numberBox(), keyOf(k));
            else
                QTest::keyClicks(w.numberBox(), qPrintable(k));
        }
        QCOMPARE(w.numberBox()->text(), number);
        QCOMPARE(barColour(w), colour);
        // The label is judged by what the user sees: a hidden one counts as empty whatever text it
        // still holds.
        QCOMPARE(w.stateLabel()->isVisible() ? w.stateLabel()->text() : QString(), state);
        QCOMPARE(w.typeLabel()->text(), type);
        // Nothing of another case file stays: the fields show this one or nothing.
        const qint64 shown = w.header().value(QStringLiteral("FolderId")).toLongLong();
        // The telephone must be filled exactly when a case file is loaded, so both a leftover
        // value and a missing one fail here.
        QCOMPARE(w.field(QStringLiteral("HomeTel"))->text().isEmpty(), !w.hasCaseFile());
        // The tabs have to follow the header. This one records the number it was last given, which
        // is 0 when the header has no FolderId.
        auto *debt = dynamic_cast<EmptyCaseFileTab *>(w.tab(TClientFolderForm::Tab::Debt));
        QCOMPARE(debt->loadedFolderId(), shown);
        if (w.hasCaseFile())
            QCOMPARE(session().CurrentFolderId, shown);
    }

    // The count of covered members follows the persons; reading changes nothing else.
    void recount_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void recount()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser();
        addFinderHouseholds(tdb.db());
        // A wrong 9 is stored on purpose: the 2 shown below can then only come from counting the
        // persons. SyncState starts at 0 so that any marking for upload would be seen.
        tdb.db().exec(QStringLiteral("UPDATE Folder SET ActiveMemberNum = 9, SyncState = 0 WHERE FolderId = 1"));
        TClientFolderForm w(ClientFolderInput{1});
        QCOMPARE(w.field(QStringLiteral("ActiveMemberNum"))->text(), QStringLiteral("2"));
        // Marking one covered member as deleted must take the count from 2 to 1 at the next
        // reading.
        tdb.db().exec(QStringLiteral("UPDATE Person SET Deleted = 1 WHERE FolderId = 1 AND Name = ?"),
                      {QStringLiteral("زهرا")});
        w.ReloadCaseFile();
        QCOMPARE(w.field(QStringLiteral("ActiveMemberNum"))->text(), QStringLiteral("1"));
        // Showing a corrected count is not an edit, so the case file must not be marked for
        // upload.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = 1")).toInt(), 0);
        QCOMPARE(w.personCombo()->count(), 3); // every person, covered or not
        QCOMPARE(w.personCombo()->currentText(), QStringLiteral("علی محمدی"));
        QCOMPARE(w.field(QStringLiteral("MostamariStr"))->text(), QStringLiteral("بدون مستمری"));
        QCOMPARE(w.field(QStringLiteral("SayyedStr"))->text(), QStringLiteral("غیر سید"));
        QCOMPARE(w.field(QStringLiteral("Area"))->text(), QStringLiteral("منطقه ۱"));
    }

    // Numbers never entered show empty on every engine, not as a zero.
    void emptyNumbers_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void emptyNumbers()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser();
        addFinderHouseholds(tdb.db());
        // All four columns are made NULL, since a NULL read as a number would otherwise turn into
        // 0.
        tdb.db().exec(QStringLiteral("UPDATE Folder SET BoysNo = NULL, GirlsNo = NULL, DarsadMosharekat = NULL, "
                                     "RentAmount = NULL WHERE FolderId = 1"));
        TClientFolderForm w(ClientFolderInput{1});
        for (const char *column : {"BoysNo", "GirlsNo", "DarsadMosharekat", "RentAmount"})
            QVERIFY2(w.field(QLatin1String(column))->text().isEmpty(), column);
        // The opposite case: a 0 that was entered is real data and has to show as "0".
        tdb.db().exec(QStringLiteral("UPDATE Folder SET BoysNo = 0, GirlsNo = 2 WHERE FolderId = 1"));
        w.ReloadCaseFile();
        QCOMPARE(w.field(QStringLiteral("BoysNo"))->text(), QStringLiteral("0"));
        QCOMPARE(w.field(QStringLiteral("GirlsNo"))->text(), QStringLiteral("2"));
    }

    // Choosing another main person changes the header at once, marks the case file for upload
    // and writes one log row naming both contacts.
    void mainPerson_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void mainPerson()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser();
        addFinderHouseholds(tdb.db());
        // Gives the other person a mobile number of her own, so that the header's mobile field can
        // show whose data it took.
        tdb.db().exec(QStringLiteral("UPDATE Person SET Cell = '09351112233' WHERE Name = ?"),
                      {QStringLiteral("زهرا")});
        // Seeding or logging in may already have written log rows, so the check later compares
        // with this count and not with a fixed number.
        const int logsBefore = tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt();
        TClientFolderForm w(ClientFolderInput{1});
        w.show();
        w.personCombo()->setCurrentIndex(w.personCombo()->findText(QStringLiteral("زهرا محمدی")));
        // Looks up the first push button below the window without a name, so the test relies on
        // the header's button coming before the others.
        QTest::mouseClick(w.findChild<QPushButton *>(), Qt::LeftButton); // the header's "ذخیره"
        QCOMPARE(w.field(QStringLiteral("Name"))->text(), QStringLiteral("زهرا"));
        QCOMPARE(w.field(QStringLiteral("FolderMobile"))->text(), QStringLiteral("09351112233"));
        QCOMPARE(w.personCombo()->currentText(), QStringLiteral("زهرا محمدی"));
        // The value 2 is the mark for upload; the window has to set it together with the new main
        // person.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = 1")).toInt(), 2);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), logsBefore + 1);
        // Takes the newest log row of this case file by its LogId, so older rows about it do not
        // matter.
        const QString cmnt = tdb.db()
                                 .scalar(QStringLiteral("SELECT Cmnt FROM Log WHERE TableName = 'Folder' AND "
                                                        "TableIdValue = 1 ORDER BY LogId DESC"))
                                 .toString();
        QVERIFY2(cmnt.contains(QStringLiteral("علی محمدی")) && cmnt.contains(QStringLiteral("زهرا محمدی")),
                 qPrintable(cmnt));
        // A name with a quote is stored as typed, never spliced into the statement.
        tdb.db().exec(QStringLiteral("UPDATE Person SET Family = ? WHERE Name = ?"),
                      {QStringLiteral("O'Neil"), QStringLiteral("علی")});
        // Goes back to the first person, whose family name was changed in the table after the list
        // was filled. The header must show the new name, so it is read from the database again.
        w.personCombo()->setCurrentIndex(0);
        QTest::mouseClick(w.findChild<QPushButton *>(), Qt::LeftButton);
        QCOMPARE(w.field(QStringLiteral("Family"))->text(), QStringLiteral("O'Neil"));
    }

    // Actions open their screens by form name with the 64-bit number; unregistered ones stay
    // off; a deleted case file refuses its main-data editor.
    void actions_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void actions()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser();
        addFinderHouseholds(tdb.db());
        hookMessages();
        QList<qint64> edits;
        FormRegistry::add<FolderEditInput>(QStringLiteral("FolderEditForm"),
                                           [&edits, &tdb](const FolderEditInput &in, QWidget *parent) -> QWidget * {
                                               edits << in.FolderEditFolderId;
                                               tdb.db().exec(QStringLiteral("UPDATE Folder SET HomeTel = '0311' "
                                                                            "WHERE FolderId = ?"),
                                                             {in.FolderEditFolderId});
                                               auto *d = new QDialog(parent);
                                               // The close is queued so that it runs inside the
                                               // dialog's own event loop. Called directly here, it
                                               // would come before the dialog is opened, and the
                                               // dialog would then wait for a user.
                                               QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
                                               return d;
                                           });
        {
            TClientFolderForm empty(ClientFolderInput{0});
            QVERIFY(!action(empty, "aFolderEdit")->isEnabled()); // no case file
            QVERIFY(!action(empty, "aShowLog")->isEnabled());    // not registered
        }
        // With the log form registered, a window on no case file must still keep the action off:
        // both conditions are needed.
        FormRegistry::add<ShowLogDataInput>(
            QStringLiteral("ShowLogDataForm"),
            [](const ShowLogDataInput &, QWidget *parent) { return new QDialog(parent); });
        {
            TClientFolderForm empty(ClientFolderInput{0});
            QVERIFY(!action(empty, "aShowLog")->isEnabled()); // no case file shown, no history to open
        }

        // Opened only after the two forms are registered, so their actions are on while those of
        // the missing forms stay off.
        TClientFolderForm w(ClientFolderInput{BigFolderId});
        QVERIFY(action(w, "aFolderEdit")->isEnabled());
        QVERIFY(action(w, "aShowLog")->isEnabled());
        QVERIFY(!action(w, "aRequests")->isEnabled());
        QVERIFY(!action(w, "aSickPaid")->isEnabled());
        // The first group may use every action; its permissions, applied as the window is shown,
        // still leave off the buttons whose screens are missing.
        QVERIFY(TLib::SecureForm(&w, QStringLiteral("-1")));
        w.show();
        QVERIFY(action(w, "aFolderEdit")->isEnabled());
        QVERIFY(!action(w, "aRequests")->isEnabled());
        QVERIFY(!action(w, "aSickPaid")->isEnabled());
        w.hide();
        action(w, "aFolderEdit")->trigger();
        // The full 64-bit number has to arrive in the editor's input, and exactly once.
        QCOMPARE(edits, QList<qint64>{BigFolderId});
        QCOMPARE(w.field(QStringLiteral("HomeTel"))->text(), QStringLiteral("0311")); // reloaded after the editor

        // Setting the text does not press Enter, so ReloadCaseFile() is called to load case file
        // 4, the deleted one.
        w.numberBox()->setText(QStringLiteral("4"));
        w.ReloadCaseFile();
        // A disabled action would ignore trigger() in silence. The message below shows that the
        // action stays on and the refusal happens when it is used.
        action(w, "aFolderEdit")->trigger();
        QCOMPARE(edits.size(), 1);
        QCOMPARE(m_messages, QStringList{TClientFolderForm::MsgDeletedFile});

        FormRegistry::add<FolderRequestListInput>(
            QStringLiteral("FolderRequestListForm"),
            [](const FolderRequestListInput &, QWidget *parent) { return new QDialog(parent); });
        // The reload makes the window look at its actions again, now with the form registered. The
        // deleted case file 4 is still shown, and its requests may be opened all the same.
        w.ReloadCaseFile();
        QVERIFY(action(w, "aRequests")->isEnabled());
        // Opening with another input type is a programming error, caught at once.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 TLib::ShowDialog(QStringLiteral("FolderRequestListForm"), FolderEditInput{1}));
    }

    // The tabs in their order; the side page opens on the supporters.
    void layout()
    {
        TestDatabase tdb;
        loginTestUser();
        TClientFolderForm w;
        QCOMPARE(w.outerTabs()->tabText(0), QStringLiteral("اطلاعات اصلی"));
        QCOMPARE(w.sideTabs()->tabText(w.sideTabs()->currentIndex()), QStringLiteral("اطلاعات حامیان"));
        // The first outer page is itself a tab widget, which holds the case file's own tabs.
        auto *inner = qobject_cast<QTabWidget *>(w.outerTabs()->widget(0));
        QStringList captions;
        for (int i = 0; i < inner->count(); ++i)
            captions << inner->tabText(i);
        QCOMPARE(captions, (QStringList{"اطلاعات پرونده", "مددجویان پرونده", "طبقه بندی", "دستورات مدیریت", "توضيحات",
                                        "پرونده پزشکی", "معرف", "سایر مستندات", "وام", "درآمد", "بدهی"}));
        // The bars stay on the screen: the tabs scroll instead of making the window taller.
        const int frame = 40;
        // On the 700 pixel high screen set up in main(), if all of it is available, the window may
        // ask for at most 700 - 40 = 660 pixels.
        QVERIFY2(w.minimumSizeHint().height() + frame <= w.screen()->availableGeometry().height(),
                 qPrintable(QString::number(w.minimumSizeHint().height())));
        // Nor does a tab push its own buttons out of view: only a tall part of it scrolls.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QScrollArea *outer = nullptr;
        // Climbs through the parents to the nearest scroll area around the tabs, and ends with
        // null if there is none.
        for (QWidget *p = w.outerTabs(); p && !outer; p = p->parentWidget())
            outer = qobject_cast<QScrollArea *>(p);
        QVERIFY(outer);
        for (int i = 0; i < inner->count(); ++i) {
            inner->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // A maximum of 0 means there is nothing to scroll, so the page fits. Events are
            // processed first because the new page's layout has to settle.
            QVERIFY2(outer->verticalScrollBar()->maximum() == 0, qPrintable(inner->tabText(i)));
        }
        // The header's last fields, address and stamps, are in sight without scrolling.
        inner->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QScrollArea *fields = nullptr;
        // The same climb from one of the header's last fields finds the scroll area that holds the
        // header data.
        for (QWidget *p = w.findChild<QLineEdit *>(QStringLiteral("edtEditInfo")); p && !fields; p = p->parentWidget())
            fields = qobject_cast<QScrollArea *>(p);
        QVERIFY(fields);
        QVERIFY2(fields->verticalScrollBar()->maximum() == 0,
                 qPrintable(QString::number(fields->verticalScrollBar()->maximum())));
    }
};

// Written out instead of using QTEST_MAIN because the screen size must be set before the
// application object exists: the platform plugin reads its settings while that object is built.
int main(int argc, char **argv)
{
    // A screen lower than the window's pages: the window must still fit on it.
    QTemporaryFile screens;
    // Only the offscreen platform takes such a file. On any other platform the real screen is used
    // and nothing is written. The file object lives until main() returns, as its destructor
    // removes the file.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "low", "x": 0, "y": 0, "width": 1366, "height": 700}]})");
        // Closing writes out the buffered text, so the platform plugin finds the whole file.
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TstClientFolderForm t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_clientfolderform.moc"
