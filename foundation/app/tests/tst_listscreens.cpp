// The list screens driven as a user would: every list's dialog, the keyboard on a plain list, the
// area editor's boxes, the group tree, the pickers and the service screens.
#include "ListTestSupport.h"
#include "foundation/app/lists/FolderTypeKhadamatGroupEditForm.h"
#include "foundation/app/lists/GroupData.h"
#include "foundation/app/lists/GroupListForm.h"
#include "foundation/app/lists/KhadamatTypeListForm.h"
#include "foundation/app/lists/ListData.h"
#include "foundation/app/lists/ListForms.h"
#include "foundation/app/lists/SelectForms.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/DBGrid.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace foundation;

namespace {

// Types each character as a key press carrying it (QTest::keyClicks drops non-Latin letters).
void typeText(QWidget *target, const QString &text)
{
    // The character travels as the event's text, which is what a line edit inserts. A space also
    // gets its real key code; the other characters go out as an unknown key. Sending is
    // synchronous, so the text is in place when the function returns.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier,
                        QString(c));
        QCoreApplication::sendEvent(target, &press);
    }
}

// Sends the key to the widget that has the focus, as a keyboard would, and falls back to the
// window when nothing is focused. The window should be active first (see showActive), because both
// focus and shortcuts depend on it.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

// Returns false if the window does not become active before Qt's timeout, so callers verify it
// before they send keys.
bool showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Runs on the current connection, with the binds filling the question marks in order. An answer
// that is not a number reads as 0.
qint64 count(const QString &sql, const QVariantList &binds = {})
{
    return SQLConn().scalar(sql, binds).toLongLong();
}

// Selects by the item's stored key, not by its text or position. A missing key gives index -1, so
// the box ends up with no choice and the checks that follow see an empty selection.
void choose(QComboBox *box, const QVariant &key)
{
    box->setCurrentIndex(box->findData(key));
}

} // namespace

// Drives the list forms through their public methods, their actions and simulated keys, then
// checks the widgets and the database behind them. Hooks take the place of the message and error
// boxes: they collect the texts, and m_answer supplies the reply to a question. Most tests open a
// fresh TestDatabase before they make a form, because the form reads its rows from the current
// connection; everyDialog takes its database from the shared test support instead.
class TestListScreens : public QObject
{
    Q_OBJECT
private:
    // Texts passed to the message hook, oldest first, covering both questions and plain notices.
    QStringList m_messages;
    QStringList m_errors; // the error box's texts
    // The reply the hook gives to a question. With false a delete is called off, with true it goes
    // ahead.
    bool m_answer = true;

private Q_SLOTS:
    // Runs before each test function and again before each of its data rows, so a changed answer
    // or a collected message does not carry over to the next one.
    void init()
    {
        loginTestUser();
        programSettings().KafoYeFlag = false;
        m_messages.clear();
        m_errors.clear();
        m_answer = true;
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors << text; });
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            // The member is read at the moment of the call, so a test can change the answer
            // between two deletes without setting the hook again.
            m_messages << msg;
            return m_answer;
        });
    }
    // The hooks capture this object, so they are taken off after each test. Qt Test also calls
    // this when the test has failed.
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
    }
    // Registration must come before any form is created or shown by name, and once for the whole
    // run is enough.
    void initTestCase() { registerListScreens(); }
    // Released here, while the application object made by QTEST_MAIN still exists, instead of at
    // static destruction.
    void cleanupTestCase() { listtest::sharedDatabase().reset(); }

    // Every list's dialog: title, captions, shortcuts, switch, the text check, cancel.
    void everyDialog_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("formName");
        // Crosses engines with lists: two engines and ten descriptors would give twenty rows, each
        // named after its engine and form so that a failure shows both.
        for (const QString &engine : TestDatabase::availableEngines()) {
            for (const ListDescriptor &d : listDescriptors())
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + d.formName)) << engine << d.formName;
        }
    }
    void everyDialog()
    {
        QFETCH(QString, engine);
        QFETCH(QString, formName);
        TestDatabase &tdb = listtest::databaseFor(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const ListDescriptor &d = listDescriptor(formName);
        // These two lists hang below a province, so their boxes need rows to choose from. The
        // counts keep the inserts from repeating keys 7 and 9 when the database already holds
        // them, as the city and area rows ask for the same ones.
        if (d.table == QLatin1String("City") || d.table == QLatin1String("Area")) {
            if (!count(QStringLiteral("SELECT COUNT(*) FROM Province WHERE ProvinceID = 7")))
                SQLConn().exec(
                    QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (7, 'فارس', 1)"));
            if (!count(QStringLiteral("SELECT COUNT(*) FROM City WHERE CityId = 9")))
                SQLConn().exec(QStringLiteral("INSERT INTO City (CityId, City, ProvinceId) VALUES (9, 'شیراز', 7)"));
        }
        // The registry hands back a plain widget that the pointer owns. The cast below only gives
        // a typed view of it and must not be deleted separately.
        std::unique_ptr<QWidget> made(FormRegistry::create(formName));
        QVERIFY(made);
        auto *form = qobject_cast<TListEditForm *>(made.get());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), d.title);
        QCOMPARE(form->objectName(), formName);
        // Column 0 of the grid carries the key and column 1 the text; other tests rely on the same
        // order when they look up a row by value.
        QCOMPARE(form->Grid()->view()->model()->headerData(0, Qt::Horizontal).toString(), d.keyCaption);
        QCOMPARE(form->Grid()->view()->model()->headerData(1, Qt::Horizontal).toString(), d.textCaption);
        QCOMPARE(form->findAction(QStringLiteral("aNew"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(form->findAction(QStringLiteral("aSave"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(form->findAction(QStringLiteral("aDelete"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(form->findAction(QStringLiteral("aCancel"))->shortcut(), d.cancelKey);
        QCOMPARE(form->findAction(QStringLiteral("aReturn"))->shortcut(), d.returnKey);
        QCOMPARE(form->property("velnoraKafoYe").toBool(), d.arabicLetters);
        // A list without a search caption has no search box at all, so SearchEdit returns null
        // there and callers must check it.
        QCOMPARE(form->SearchEdit() != nullptr, !d.searchCaption.isEmpty());
        QCOMPARE(form->Grid()->isSearchPanelVisible(), d.searchPanel);
        // Nothing is being edited yet, so saving is off until New turns it on.
        QVERIFY(!form->findAction(QStringLiteral("aSave"))->isEnabled());

        // Chosen from the top down: country 1 brings province 7 into the second box, and province
        // 7 brings city 9 into the third. In another order the key would not be found and the box
        // would stay empty.
        if (!d.parents.isEmpty()) {
            choose(form->parentBoxes().at(0), 1);
            if (form->parentBoxes().size() > 1)
                choose(form->parentBoxes().at(1), 7);
            if (form->parentBoxes().size() > 2)
                choose(form->parentBoxes().at(2), 9);
        }
        // Counted after the parents are chosen, because a choice reloads the grid. With 4 rows,
        // New shows 5 and Cancel goes back to 4.
        const int before = form->Grid()->rowCount();
        form->New();
        QVERIFY(form->isEditing());
        QCOMPARE(form->Grid()->rowCount(), before + 1);
        QVERIFY(form->findAction(QStringLiteral("aSave"))->isEnabled());
        form->Cancel(); // the new row disappears
        QCOMPARE(form->Grid()->rowCount(), before);
        QVERIFY(!form->isEditing());

        form->New();
        form->textEdit()->setText(QStringLiteral("Latin 1"));
        form->Save();
        // Lists with the Persian text check refuse this Latin text; the others store it at once.
        const bool latinTaken = d.check != ListTextCheck::TextFarsi;
        // After a refusal the form stays in editing with the unsaved row still in the grid, so the
        // row count below is the same in both cases.
        QCOMPARE(form->isEditing(), !latinTaken);
        QCOMPARE(form->Grid()->rowCount(), before + 1);
        if (!latinTaken) {
            QCOMPARE(form->statusLabel()->text(), QStringLiteral("موارد قرمز شده را اصلاح کنید."));
            // Corrects the row that is still open. No second New is called, which is why the last
            // count is still one more than before.
            form->textEdit()->setText(QStringLiteral("فارسی"));
            form->Save();
            QVERIFY(!form->isEditing());
            // The counter has to fall back to zero once the text is corrected, or the earlier
            // refusal would linger.
            QCOMPARE(form->errorCounter(), 0);
        }
        QCOMPARE(form->statusLabel()->text(), QStringLiteral("اطلاعات ذخیره شد."));
        QCOMPARE(form->Grid()->rowCount(), before + 1);
    }

    // Takes one entry through its whole life by keyboard: add, cancelled edit, refused delete,
    // confirmed delete. The order matters, since each step works on the row left current by the
    // one before.
    void keyboardOnPlainList()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TDalileOzviatForm form;
        QVERIFY(showActive(&form));
        press(&form, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(form.isEditing());
        // New puts the focus in the text box, so a user can type at once without the mouse.
        QCOMPARE(QApplication::focusWidget(), form.textEdit());
        typeText(form.textEdit(), QStringLiteral("معرفی بهزیستی"));
        press(&form, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != form.textEdit());
        QVERIFY(form.isEditing()); // Enter only moves on
        press(&form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form.isEditing());
        // In a fresh database the first stored entry gets key 1, so the text is read back by that
        // key.
        QCOMPARE(ListData::Text(tdb.db(), form.descriptor(), 1), QStringLiteral("معرفی بهزیستی"));
        QCOMPARE(form.Grid()->rowCount(), 1);

        press(&form, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(form.isEditing());
        // Selecting everything makes the typed text replace the old one, so the cancel has a real
        // change to throw away.
        form.textEdit()->selectAll();
        typeText(form.textEdit(), QStringLiteral("معرفی خیریه"));
        press(&form, Qt::Key_Backspace, Qt::AltModifier); // cancel keeps the stored text
        QVERIFY(!form.isEditing());
        QCOMPARE(ListData::Text(tdb.db(), form.descriptor(), 1), QStringLiteral("معرفی بهزیستی"));

        // Answering no must leave the row in the grid. The question has to appear even though
        // nothing is deleted.
        m_answer = false;
        press(&form, Qt::Key_Delete, Qt::ControlModifier);
        // Reading with value gives an empty text when no question came, so a missing message fails
        // the comparison instead of stopping the program on a bad index.
        QCOMPARE(m_messages.value(0), QStringLiteral("آیا از حذف مطمئن هستید؟"));
        QCOMPARE(form.Grid()->rowCount(), 1);
        m_answer = true;
        press(&form, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form.Grid()->rowCount(), 0);
        QCOMPARE(form.statusLabel()->text(), QStringLiteral("یک ردیف حذف شد."));
        // The grid alone could be out of step with the table, so the table is counted as well.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DalileOzviat")), 0);
    }

    // A save the database refuses: the Persian sentence in the error box and red on the status
    // line, the database's words in the error log, nothing stored, the text kept for another try.
    void failedSaveExplains_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedSaveExplains()
    {
        QFETCH(QString, engine);
        // Each engine row gets its own database, because the test changes the table's structure.
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        ErrorLogFixture errorLog;
        TDalileOzviatForm form;
        // Renamed after the form has loaded its list, so opening works and it is the save that
        // meets the missing column.
        SQLConn().exec(QStringLiteral("ALTER TABLE DalileOzviat RENAME COLUMN Text TO TextGone"));
        form.New();
        form.textEdit()->setText(QStringLiteral("معرفی بهزیستی"));
        form.Save();
        QVERIFY(form.isEditing());
        QCOMPARE(form.textEdit()->text(), QStringLiteral("معرفی بهزیستی"));
        QCOMPARE(form.statusLabel()->text(), TLib::saveImpossibleText());
        // Exactly one box: the failure must not be reported a second time on its way up.
        QCOMPARE(m_errors.size(), 1);
        // Only the start is compared, which leaves room for further text after the fixed sentence.
        QVERIFY(m_errors.first().startsWith(TLib::saveImpossibleText()));
        // Counting rows does not touch the renamed column, so this query still works.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DalileOzviat")), 0);
        // The log entry carries the form's name between slashes, which tells a maintainer which
        // screen the failure came from.
        QVERIFY(errorLog.text().contains(QLatin1String("/DalileOzviatForm/")));
    }

    void searchBoxFiltersLoadedRows()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        const ListDescriptor &d = listDescriptor(QStringLiteral("RequestTypeForm"));
        // Inserted before the form is made, since the form loads its rows when it opens. Two of
        // the three texts contain the searched word, so the filter leaves 2 rows and clearing it
        // brings back 3.
        for (const char *t : {"کمک هزینه درمان", "جهیزیه", "کمک هزینه تحصیل"})
            ListData::Insert(tdb.db(), d, {QString::fromUtf8(t), {}});
        TRequestTypeForm form;
        form.SearchEdit()->setText(QStringLiteral("هزینه"));
        QCOMPARE(form.Grid()->rowCount(), 2);
        form.SearchEdit()->clear();
        QCOMPARE(form.Grid()->rowCount(), 3);
    }

    // Checks how a choice in one box fills the next. Country 1 comes with the fresh database;
    // province 7 lies under it, province 8 under country 2, and city 9 under province 7.
    void geographyBoxes()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        SQLConn().exec(QStringLiteral("INSERT INTO Country (CountryId, Country) VALUES (2, 'افغانستان')"));
        SQLConn().exec(QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (7, 'فارس', 1)"));
        SQLConn().exec(QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (8, 'هرات', 2)"));
        SQLConn().exec(QStringLiteral("INSERT INTO City (CityId, City, ProvinceId) VALUES (9, 'شیراز', 7)"));

        // The province editor opens on country 1 and adds under it.
        {
            TProvinceListForm form;
            QCOMPARE(form.parentBoxes().at(0)->currentData().toInt(), 1);
            // Two provinces exist, but 8 belongs to country 2, so the grid shows one row for
            // country 1.
            QCOMPARE(form.Grid()->rowCount(), 1);
            form.New();
            QVERIFY(form.isEditing());
            form.Cancel();
        }
        // The city editor: country 1, no province; New waits for one.
        {
            TCityListForm form;
            QCOMPARE(form.parentBoxes().at(0)->currentData().toInt(), 1);
            // Country 1 is preselected and already fills the province box, yet the single province
            // is offered and not chosen for the user.
            QCOMPARE(form.parentBoxes().at(1)->count(), 1);
            QCOMPARE(form.parentBoxes().at(1)->currentIndex(), -1);
            form.New();
            QVERIFY(!form.isEditing());
            choose(form.parentBoxes().at(1), 7);
            QCOMPARE(form.Grid()->rowCount(), 1);
        }
        // The area editor by keyboard: nothing chosen, then the chain, then Latin text taken.
        TBaseAreaForm form;
        QVERIFY(showActive(&form));
        const QList<QComboBox *> boxes = form.parentBoxes();
        QCOMPARE(boxes.size(), 3);
        // Unlike the city editor, this form preselects no country, so the boxes below it start
        // empty.
        for (QComboBox *b : boxes)
            QCOMPARE(b->currentIndex(), -1);
        QCOMPARE(boxes.at(1)->count(), 0);
        // New is refused while the chain is incomplete. The same key is tried again after the
        // province and once more after the city, and it is the last try that starts editing.
        press(&form, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!form.isEditing());
        choose(boxes.at(0), 2);
        QCOMPARE(boxes.at(1)->count(), 1); // Herat only
        choose(boxes.at(0), 1);
        // Going back to country 1 must replace Herat's entry, not add to it, so the first item is
        // province 7.
        QCOMPARE(boxes.at(1)->itemData(0).toInt(), 7);
        // The city box waits for a chosen province, even when the province box holds a single
        // entry.
        QCOMPARE(boxes.at(2)->count(), 0);
        choose(boxes.at(1), 7);
        QCOMPARE(boxes.at(2)->count(), 1);
        press(&form, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!form.isEditing()); // still no city
        choose(boxes.at(2), 9);
        press(&form, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(form.isEditing());
        // Mixes Latin letters, a digit, spaces and Persian, so the area list must take text that a
        // Persian-only list refuses.
        typeText(form.textEdit(), QStringLiteral("Zone 5 منطقه"));
        press(&form, Qt::Key_Return);
        press(&form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form.isEditing());
        // Looking for the city key together with the text proves that the row was stored under the
        // box's choice.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Area WHERE CityId = 9 AND Area = ?"),
                       {QStringLiteral("Zone 5 منطقه")}),
                 1);
        QCOMPARE(form.Grid()->rowCount(), 1);
        // A box left without a choice empties the boxes below and the list.
        boxes.at(0)->setCurrentIndex(-1);
        QCOMPARE(boxes.at(1)->count(), 0);
        QCOMPARE(boxes.at(2)->count(), 0);
        QCOMPARE(form.Grid()->rowCount(), 0);
    }

    // Country 1 may be renamed but not deleted, so the refusal concerns the entry's existence and
    // not its text.
    void protectedAndUsedEntriesStay()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TCountryListForm form;
        // The fresh database holds one country, so row 0 is the one with key 1.
        form.Grid()->setCurrentRow(0);
        form.Delete();
        QCOMPARE(form.statusLabel()->text(), QStringLiteral("امکان حذف وجود ندارد."));
        QCOMPARE(form.Grid()->rowCount(), 1);
        form.Edit();
        form.textEdit()->setText(QStringLiteral("ایران اسلامی"));
        form.Save();
        QCOMPARE(ListData::Text(tdb.db(), form.descriptor(), 1), QStringLiteral("ایران اسلامی"));
    }

    // A row another workstation deleted after the list showed it (a country, a group, a service
    // type): the delete says nothing was deleted, writes no audit row and reads the list again; a
    // listed one is deleted as before.
    void deleteOfRowGoneMeanwhile_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("goneMeanwhile");
        // Three lists, each with the row present and gone, make six rows per engine.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *list : {"country", "group", "service type"})
                for (const bool gone : {false, true})
                    QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(list) +
                                             (gone ? QStringLiteral(", gone meanwhile") : QString())))
                        << engine << QString::fromLatin1(list) << gone;
    }
    void deleteOfRowGoneMeanwhile()
    {
        QFETCH(QString, engine);
        QFETCH(QString, list);
        QFETCH(bool, goneMeanwhile);
        // Declared before the form, so the form is destroyed first and its database is still there
        // while it goes.
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        std::unique_ptr<QWidget> form;
        // The three forms are reached through these two functions, so the checks below are written
        // once. They capture plain pointers into the form and must not be called after it is
        // reset.
        std::function<void()> remove;
        std::function<QLabel *()> status;
        QString row; // counts the listed row
        if (list == QLatin1String("country")) {
            SQLConn().exec(QStringLiteral("INSERT INTO Country (CountryId, Country) VALUES (2, 'افغانستان')"));
            auto *countries = new TCountryListForm;
            form.reset(countries);
            // Selected before the outside delete, so the form is left holding a row that the
            // database no longer has.
            QVERIFY(selectKey(countries->Grid(), QStringLiteral("CountryId"), 2));
            remove = [countries] { countries->Delete(); };
            status = [countries] { return countries->statusLabel(); };
            row = QStringLiteral("FROM Country WHERE CountryId = 2");
        } else if (list == QLatin1String("group")) {
            SQLConn().exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId) VALUES (90, 'ایتام', 0)"));
            auto *groups = new TGroupListForm;
            form.reset(groups);
            QVERIFY(groups->selectGroup(90));
            remove = [groups] { groups->Delete(); };
            status = [groups] { return groups->statusLabel(); };
            row = QStringLiteral("FROM Groups WHERE GroupId = 90");
        } else {
            SQLConn().exec(QStringLiteral("INSERT INTO KhadamatType (KhadamatTypeId, Text, KhadamatGroupID) "
                                          "VALUES (900, 'عینک', 2)"));
            auto *types = new TKhadamatTypeListForm;
            form.reset(types);
            // The type grid shows the types of the current group, so group 2 must be current
            // before type 900 can be found.
            types->groupGrid()->setCurrentRow(types->groupGrid()->source()->rowOfValue(0, 2));
            QVERIFY(selectKey(types->typeGrid(), QStringLiteral("KhadamatTypeId"), 900));
            remove = [types] { types->Delete(); };
            status = [types] { return types->statusLabel(); };
            row = QStringLiteral("FROM KhadamatType WHERE KhadamatTypeId = 900");
        }
        // Deletes through a second connection, so the form gets no sign of it. The row text starts
        // at FROM, which lets it serve this delete as well as the count further down.
        if (goneMeanwhile)
            tdb.openAnother()->exec(QStringLiteral("DELETE ") + row);
        // Taken just before the form's own delete, so a difference later can come only from that
        // delete.
        const qint64 logRows = count(QStringLiteral("SELECT COUNT(*) FROM Log"));
        ErrorLogFixture errorLog;
        // Drops anything collected while the form was being set up, so the counts below cover the
        // delete alone.
        m_messages.clear();
        remove();
        // A present row gives one message, the question, which the hook answers with yes. A
        // vanished row gives a second one, the notice that it was already deleted.
        QCOMPARE(m_messages.size(), goneMeanwhile ? 2 : 1); // the question first
        if (goneMeanwhile) {
            QCOMPARE(m_messages.last(), alreadyDeletedText());
            // The status line must not claim a deletion that this form did not make.
            QVERIFY(status()->text() != TLib::deletedText());
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log")), logRows);
        } else {
            QCOMPARE(status()->text(), TLib::deletedText());
        }
        // Holds in both cases: the row is gone whether this form or the other connection removed
        // it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) ") + row), 0);
        // A row that has vanished is an expected outcome, so it must not reach the error log.
        QVERIFY(errorLog.text().isEmpty());
    }

    // Builds a chain of three groups by keyboard, then edits its top and deletes its end. Later
    // steps depend on the ids kept in top and parent.
    void groupTreeByKeyboard()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TGroupListForm form;
        QVERIFY(showActive(&form));
        // Id 0 stands for the root, which is an item of the tree but not a row of the table.
        QCOMPARE(form.selectedGroup(), 0);
        QVERIFY(!form.NameEdit()->isVisible());

        // Under the root nothing is preselected: the save asks for a parent.
        press(&form, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(form.NameEdit()->isVisible());
        QCOMPARE(form.parentCombo()->currentIndex(), -1);
        typeText(form.NameEdit(), QStringLiteral("ایتام"));
        press(&form, Qt::Key_Return);
        press(&form, Qt::Key_S, Qt::ControlModifier);
        // The missing parent stops the save and the fields stay open with the typed name, so
        // choosing a parent and saving again is enough.
        QCOMPARE(form.statusLabel()->text(), QStringLiteral("اطلاعات ورودی به صورت صحیح کامل نشده است"));
        form.parentCombo()->setCurrentIndex(0); // "0: بدون والد"
        press(&form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form.NameEdit()->isVisible());
        // After a save the new group is selected, which is how the test learns its id.
        const qint64 top = form.selectedGroup();
        QVERIFY(top > 0);

        // Two levels below it, each preselecting the selected group as parent.
        qint64 parent = top;
        // Each pass adds under the group saved by the previous one. When the loop ends, parent
        // holds the id of the deepest group, the leaf deleted at the end.
        for (const QString &name : {QStringLiteral("کودکان"), QStringLiteral("نوزادان")}) {
            QVERIFY(form.selectGroup(parent));
            press(&form, Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(form.parentCombo()->currentData().toLongLong(), parent);
            typeText(form.NameEdit(), name);
            press(&form, Qt::Key_S, Qt::ControlModifier);
            parent = form.selectedGroup();
            QCOMPARE(form.Tree()->currentItem()->text(0), name);
        }
        // Item 0 is the root, and the three steps down from it are the top group and the two
        // groups added in the loop.
        QCOMPARE(form.Tree()->topLevelItem(0)->child(0)->child(0)->child(0)->text(0), QStringLiteral("نوزادان"));

        // Editing the top group offers neither it nor its descendants as parent.
        QVERIFY(form.selectGroup(top));
        press(&form, Qt::Key_E, Qt::ControlModifier);
        // With the root entry and three groups the box could hold four items. The edited group and
        // its two descendants are left out, since choosing one would close a loop, so the root
        // entry remains.
        QCOMPARE(form.parentCombo()->count(), 1);
        QCOMPARE(form.NameEdit()->text(), QStringLiteral("ایتام"));
        // Cancel is Ctrl+Backspace on this form, while the plain list above uses Alt+Backspace.
        press(&form, Qt::Key_Backspace, Qt::ControlModifier);
        QVERIFY(!form.NameEdit()->isVisible());

        // A group with sub-groups is not deleted; a leaf is.
        press(&form, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form.statusLabel()->text(), QStringLiteral("امکان حذف وجود ندارد."));
        // The status text alone would not prove that the rows survived, so all three are counted.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Groups")), 3);
        QVERIFY(form.selectGroup(parent));
        press(&form, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form.statusLabel()->text(), QStringLiteral("یک ردیف حذف شد."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Groups")), 2);
    }

    // Opens the pickers directly and calls Select as their button would. A picker without a
    // complete choice must stay open, with result code 0 and an empty result.
    void pickers()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // The returned id is the parent of the next group, and the test expects that group to get
        // the id after it. If g is 1, the second item reads as id 2, a colon and the indented
        // name.
        const qint64 g = GroupData::Insert(tdb.db(), {QStringLiteral("ایتام"), 0});
        GroupData::Insert(tdb.db(), {QStringLiteral("کودکان"), g});
        SQLConn().exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (3, 'اضطراری'), (4, 'ب')"));
        SQLConn().exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (6, 'قد')"));

        TGroupSelectForm groups;
        QVERIFY(!groups.Combo()->isEditable());
        QCOMPARE(groups.Combo()->currentIndex(), -1);
        QCOMPARE(groups.Combo()->itemText(1), QStringLiteral("%1: |کودکان").arg(g + 1));
        groups.Select(); // nothing chosen: nothing happens
        QCOMPARE(groups.Result().SelectedGroupId, 0);
        QCOMPARE(groups.result(), 0);
        // Item 0 is the top group, so index 1 is its sub-group and the result carries g + 1.
        groups.Combo()->setCurrentIndex(1);
        groups.Select();
        QCOMPARE(groups.Result().SelectedGroupId, g + 1);
        QCOMPARE(groups.result(), int(QDialog::Accepted));

        TTagSelectForm tags;
        QVERIFY(!tags.Combo()->isEditable());
        // Unlike the group picker, this one starts with a choice, so Select works at once.
        QCOMPARE(tags.Combo()->currentData().toInt(), 3); // the first by name
        tags.Select();
        QCOMPARE(tags.Result().SelectedTagId, 3);

        TPropertySelectForm properties;
        // The property box needs no choice from the test, since the later result is 6 without one;
        // it is the missing value that holds this Select back.
        properties.Select(); // no value yet
        QCOMPARE(properties.Result().SelectedPropertyId, 0);
        QCOMPARE(properties.result(), 0);
        properties.ValueEdit()->setText(QStringLiteral("۱۷۰"));
        properties.Select();
        QCOMPARE(properties.Result().SelectedPropertyId, 6);
        // The value comes back as typed, with its Persian digits not turned into Latin ones.
        QCOMPARE(properties.Result().SelectedPropertyValue, QStringLiteral("۱۷۰"));
    }

    // Covers the way callers use a picker: ShowDialog takes a form name and an input object and
    // returns the matching result type, empty when the user goes back.
    void pickerResultsThroughTheRegistry()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        SQLConn().exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (3, 'اضطراری')"));
        // Queued first because ShowDialog blocks until the picker closes. The cast gives null if
        // another window is in front, and then nothing is pressed.
        QTimer::singleShot(0, [] {
            if (auto *picker = qobject_cast<TTagSelectForm *>(QApplication::activeModalWidget()))
                picker->Select();
        });
        const std::optional<TagSelectResult> chosen =
            TLib::ShowDialog(QStringLiteral("TagSelectForm"), TagSelectInput{});
        QVERIFY(chosen);
        QCOMPARE(chosen->SelectedTagId, 3);
        QTimer::singleShot(0, [] {
            if (auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                picker->reject(); // "بازگشت"
        });
        QVERIFY(!TLib::ShowDialog(QStringLiteral("GroupSelectForm"), GroupSelectInput{}));
        // An input that belongs to another form is a programming error and throws. No timer is
        // waiting to close a dialog here, so the throw has to come before one opens.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 TLib::ShowDialog(QStringLiteral("GroupSelectForm"), TagSelectInput{}));
    }

    // Works first in group 2, where deleting is allowed, and then in group 1, which holds the
    // protected type 110.
    void serviceTypes()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TKhadamatTypeListForm form;
        form.groupGrid()->setCurrentRow(form.groupGrid()->source()->rowOfValue(0, 2));
        const int types = form.typeGrid()->rowCount();
        QVERIFY(types > 3);
        form.New();
        // A new type starts as active and not for cash. The cash box left unchecked is what later
        // gives the saved row its non-cash kind.
        QVERIFY(!form.cashBox()->isChecked());
        QVERIFY(form.activeBox()->isChecked());
        // The group list is locked during editing, so the new type's group cannot change under it.
        QVERIFY(!form.groupGrid()->isEnabled());
        form.NameEdit()->setText(QStringLiteral("عینک"));
        form.Save();
        QVERIFY(!form.isEditing());
        QCOMPARE(form.typeGrid()->rowCount(), types + 1);
        QCOMPARE(form.typeGrid()->currentValue(QStringLiteral("Kind")).toString(), QStringLiteral("غیرنقدی"));

        // After a delete the selection stays at the deleted row's place.
        for (const QString &name : {QStringLiteral("عصا"), QStringLiteral("سمعک")}) {
            form.New();
            form.NameEdit()->setText(name);
            form.Save();
        }
        const int first = form.typeGrid()->source()->rowOfValue(1, QStringLiteral("عینک"));
        form.typeGrid()->setCurrentRow(first);
        // The neighbour's key is read before the delete. If the deleted type sits at row 10, the
        // row at 11 moves up to 10 and must become the current one.
        const QVariant next = form.typeGrid()->value(first + 1, QStringLiteral("KhadamatTypeId"));
        form.Delete();
        QCOMPARE(form.statusLabel()->text(), QStringLiteral("یک ردیف حذف شد."));
        QCOMPARE(form.typeGrid()->currentRow(), first);
        QCOMPARE(form.typeGrid()->currentValue(QStringLiteral("KhadamatTypeId")), next);
        // Counted after the first delete, so it points at the last row that is left.
        const int last = form.typeGrid()->rowCount() - 1;
        QCOMPARE(form.typeGrid()->currentValue(QStringLiteral("Text")).toString(), QStringLiteral("عصا"));
        form.typeGrid()->setCurrentRow(last);
        form.Delete();
        // The last row has no successor to move up, so the selection steps back by one instead of
        // running past the end.
        QCOMPARE(form.typeGrid()->currentRow(), last - 1);

        // A type the program books by id stays.
        form.groupGrid()->setCurrentRow(form.groupGrid()->source()->rowOfValue(0, 1));
        // Column 0 holds the key, so the row is found by id. The group above must be current
        // first, or type 110 is not in the grid.
        form.typeGrid()->setCurrentRow(form.typeGrid()->source()->rowOfValue(0, 110));
        form.Delete();
        QCOMPARE(form.statusLabel()->text(), QStringLiteral("امکان حذف وجود ندارد."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM KhadamatType WHERE KhadamatTypeId = 110")), 1);
    }

    void folderTypeGroups()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        SQLConn().exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (3, 'ایتام')"));
        {
            // The case-file type list opens the type's service groups for its current row.
            TFolderTypeListForm types;
            types.Grid()->setCurrentRow(types.Grid()->source()->rowOfValue(0, 3));
            QString opened;
            // The trigger blocks while the dialog is open, so this runs from inside it, reads the
            // title and then closes it. If no dialog opens, the text stays empty and the
            // comparison below fails.
            QTimer::singleShot(0, [&opened] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    opened = modal->findChild<QLabel *>(QStringLiteral("TitleLabel"))->text();
                    static_cast<QDialog *>(modal)->reject();
                }
            });
            types.findAction(QStringLiteral("aFolderTypeKhadamat"))->trigger();
            QCOMPARE(opened, QStringLiteral("خدمات نوع پرونده :ایتام"));
        }
        // Opened directly with the folder type's key as its input, and expected to build the same
        // title as when the list opens it.
        TFolderTypeKhadamatGroupEditForm form({3});
        QCOMPARE(form.titleLabel()->text(), QStringLiteral("خدمات نوع پرونده :ایتام"));
        choose(form.GroupCombo(), 2);
        form.Add();
        // The second add of the same group must change nothing: one row in the grid and one in the
        // table.
        form.Add();
        QCOMPARE(form.Grid()->rowCount(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM FolderTypeKhadamat WHERE FolderTypeId = 3")), 1);
        {
            // Opened again, the combo shows the group of the grid's current row.
            TFolderTypeKhadamatGroupEditForm again({3});
            // No choice is made in this second form, so the value must come from the stored row.
            QCOMPARE(again.GroupCombo()->currentData().toInt(), 2);
        }
        // Removing asks no question, unlike the deletes in the lists, so the collected messages
        // stay empty.
        form.Remove();
        QVERIFY(m_messages.isEmpty()); // no question
        QCOMPARE(form.Grid()->rowCount(), 0);
        // The audit text is compared whole, with the group's and the folder type's names in it, so
        // a change to its wording or spacing shows up here.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"),
                       {QStringLiteral("حذف گروه خدمتخدمات درمانی از نوع پروندهایتام")}),
                 1);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestListScreens)
#include "tst_listscreens.moc"
