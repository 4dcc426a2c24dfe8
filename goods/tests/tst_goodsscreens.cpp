// The goods screens driven as a user would: the warehouse-mode refusals, the group and good
// editors (typed codes, duplicates, read-only codes, money typed with separators, audit rows),
// the shop's barcode labels, the goods picker and the ration packages; on both engines.
#include "GoodsTestData.h"
#include "foundation/app/main/MainMenuTable.h"
#include "foundation/app/main/MenuPresets.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/ui/KalaEditForm.h"
#include "goods/ui/KalaForm.h"
#include "goods/ui/KalaGroupForm.h"
#include "goods/ui/KalaListEditForm.h"
#include "goods/ui/KalaListGroupForm.h"
#include "goods/ui/KalaSearchForm.h"
#include "goods/ui/ShopKalaForm.h"
#include "goods/ui/ShopKalaGroupForm.h"
#include "platform/report/Report.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/OutsideCatalogue.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace goodstest;
using namespace goods;

namespace {

// Compared as a whole string, so it must match the refusal of the goods screens letter for letter.
const QString kWarehouseText = QStringLiteral("در حالت ارتباط با حسابداری این گزینه قابل استفاده نیست.");

// Closes every modal dialog as soon as it is open and keeps its name.
class ModalCloser
{
public:
    // A modal dialog's own event loop still runs timers, so the 5 ms tick reaches a dialog while
    // the test is blocked in the call that opened it. An object of this class must therefore exist
    // before such a call. The dialog is rejected, so the calling form sees a cancel and stores
    // nothing from it.
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened << d->objectName();
                d->reject();
            }
        });
        m_timer.start(5);
    }
    // Object names in the order the dialogs were closed. The list only grows, so a test that
    // checks a second step clears it first.
    QStringList opened;

private:
    QTimer m_timer;
};

// Replaces the text through key events, not setText, so the field's validators and its edit
// signals run as they do for a user. On a read-only field the keys change nothing.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Each character travels as the text of the event with an unknown key code, so Persian letters
    // need no key of their own.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, c, Qt::NoModifier);
}

// Makes a field believe the user has left it. The focus-out event is sent directly, so this does
// not depend on the test window being the active one. For a line edit editingFinished is emitted
// by hand as well, so a slot on it can run more than once; callers look for a message with
// contains and do not count.
void leave(QWidget *field)
{
    field->setFocus();
    QApplication::processEvents();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        Q_EMIT edit->editingFinished();
}

// A ledger-code dialog standing in for the money screens' one: keeps the codes it was opened
// with and hands back the codes set for it, at once.
class FakeGetHesabForm : public QDialog, public FormResult<GetHesabResult>
{
public:
    // The zero timer fires when the dialog's event loop starts, so the dialog accepts itself
    // without waiting for input. The input is copied into a static member because the registry
    // builds the dialog and the test never holds a pointer to it.
    explicit FakeGetHesabForm(const GetHesabInput &input, QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(screens::GetHesab.name());
        given = input;
        QTimer::singleShot(0, this, &QDialog::accept);
    }
    // Gives whatever the test last put in answer, even with a Kol of 0; leaving such a result
    // unstored is up to the form that opened the dialog.
    std::optional<GetHesabResult> formResult() const override { return answer; }
    static inline GetHesabInput given;
    // Shared by all dialogs of this class and kept between tests, so it is set before each
    // opening.
    static inline GetHesabResult answer;
};

// Makes the first row with this key the current one, as the form commands work on the current row.
// QFAIL in a helper marks the test as failed but returns only from the helper, so the calling test
// runs on with the old row still current.
void selectKey(ListGrid *grid, const QString &field, const QVariant &key)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, field) == key) {
            grid->setCurrentRow(r);
            return;
        }
    QFAIL("no such row");
}

// Tests take this count first and compare later counts with it, so audit rows that are already
// there do not matter.
qint64 logRows(db::Database &d)
{
    return count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
}

} // namespace

// Each test makes its own TestDatabase, mostly once per available engine, builds the forms on it
// and drives them through their execute methods and key events. Results are read back by SQL, from
// the widgets and from m_messages, where both the message hook and the error hook put their texts.
// init and cleanup set and undo the program-wide hooks around each test, while the outside
// database file is made once and shared.
class TestGoodsScreens : public QObject
{
    Q_OBJECT
    QStringList m_messages;
    // Returned for each message box that goes through the hook, so true lets a delete that asks
    // for confirmation go on.
    bool m_answer = true;
    QTemporaryDir m_folder;
    QTemporaryDir m_server;

    // The outside accounting program's catalogue (its SQLite stand-in): the same groups.
    void makeOutside()
    {
        // The two groups have the codes 1 and 2, which the tests also use for the groups of the
        // program's own database. shopGroupsInWarehouseMode counts on exactly these two in its
        // combo box.
        QString failed;
        QVERIFY2(makeOutsideDatabase(m_server.path(),
                                     outsideAccountingTables() << QStringLiteral(
                                         "INSERT INTO tbl_GoodsGroup VALUES (1, 'خوراکی'), (2, 'پوشاک')"),
                                     &failed),
                 qPrintable(failed));
    }

    // Tests only switch the link; cleanup disconnects it and resets its settings.
    void warehouse(bool on) { useOutsideDatabase(m_server.path(), on); }

private Q_SLOTS:
    void initTestCase()
    {
        // The outside catalogue is an SQLite file here, so the driver is chosen before any test
        // connects to it.
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
        TPrjLib::setMessageHook([](const QString &) {});
        makeOutside();
        // Errors land in the same list as ordinary messages, so a test that expects a single entry
        // also proves that no second box was shown by the other way. This hook stays for the whole
        // run, unlike the message hook, which init sets again for each test.
        TLib::setErrorDisplayHook([this](const QString &text) { m_messages << text; });
        programSettings().ProgramFolder = m_folder.path();
    }
    void init()
    {
        loginTestUser();
        m_messages.clear();
        m_answer = true;
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answer;
        });
    }
    void cleanup()
    {
        // Runs after a failed test too, so hooks and link settings do not reach the next test when
        // a check returns early.
        TLib::setMessageHook({});
        TPrjLib::parsianDisconnect();
        accountingLink() = {};
        // The preview set by barcodeLabels holds a reference to a local counter, so it must be
        // dropped once that test has returned.
        TShopKalaForm::setPreview({});
    }

    // "جدید" with no goods group says which menu entry fills the groups; a group made while the
    // catalogue is open is seen by the next "جدید".
    void newWithoutGroup_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // No catalogue is added, so the group table starts empty and the first attempt has to stop at
    // the message.
    void newWithoutGroup()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        ModalCloser modals;
        TKalaForm form;
        QCOMPARE(form.groupGrid()->rowCount(), 0);
        form.aNewExecute();
        QCOMPARE(m_messages, QStringList{emptyListText(QStringLiteral("فهرست گروه کالا"), "GroupKala")});
        QVERIFY(m_messages.first().contains(QStringLiteral("«اطلاعات اولیه»، «گروه کالا»")));
        QVERIFY(modals.opened.isEmpty());
        // Written straight to the database while the form is open, so the form can learn of the
        // group only by reading the table again in its next aNewExecute.
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1)"));
        form.aNewExecute();
        QCOMPARE(form.groupGrid()->rowCount(), 1);
        QCOMPARE(modals.opened, QStringList{QStringLiteral("KalaEditForm")});
        // Still the one message from the first attempt: the second one opened the editor without a
        // word.
        QCOMPARE(m_messages.size(), 1);
    }

    void warehouseMode_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("on");
        // Each command runs with the mode on and off, which gives 14 rows per engine. The first
        // word of the command decides which form the test builds.
        const QStringList commands{QStringLiteral("group new"),        QStringLiteral("group edit"),
                                   QStringLiteral("group delete"),     QStringLiteral("goods new"),
                                   QStringLiteral("goods delete"),     QStringLiteral("shop goods new"),
                                   QStringLiteral("shop goods delete")};
        for (const QString &engine : TestDatabase::availableEngines())
            for (const QString &c : commands)
                for (const bool on : {true, false})
                    QTest::newRow(qPrintable(engine + QLatin1Char(' ') + c + (on ? " on" : " off")))
                        << engine << c << on;
    }
    // Runs one command and sets wentOn when its effect is seen: a proposed code, a filled name
    // field, an opened editor or one row less. With the mode on the refusal must appear and wentOn
    // stay false; with it off it is the other way round, so a command that silently does nothing
    // fails as well.
    void warehouseMode()
    {
        QFETCH(QString, engine);
        QFETCH(QString, command);
        QFETCH(bool, on);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        // Group 5 has no goods, so with the mode off nothing stands in the way of deleting it. It
        // is also the highest code, which makes 6 the next one proposed.
        d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName) VALUES (5, 'خالی')"));
        // Shop 1 needs a group before its form has goods to select; group 1 holds good 12.
        d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
        warehouse(on);
        const qint64 groups = count(d, QStringLiteral("SELECT COUNT(*) FROM KalaGroup"));
        const qint64 goodsCount = count(d, QStringLiteral("SELECT COUNT(*) FROM Kala"));
        ModalCloser modals;
        bool wentOn = false;
        // The commands for shop goods begin with "shop", so they match neither this test nor the
        // one for "goods" and end in the last branch.
        if (command.startsWith(QLatin1String("group"))) {
            TKalaGroupForm form;
            selectKey(form.grid(), QStringLiteral("KalaGroup_Code"), 5);
            if (command == QLatin1String("group new")) {
                form.aNewExecute();
                // The code field is filled with the highest code plus one, 5 + 1, only when the
                // form has really begun a new group.
                wentOn = form.codeEdit()->text() == QLatin1String("6");
            } else if (command == QLatin1String("group edit")) {
                form.aEditExecute();
                wentOn = form.nameEdit()->text() == QStringLiteral("خالی");
            } else {
                form.aDeleteExecute();
                wentOn = count(d, QStringLiteral("SELECT COUNT(*) FROM KalaGroup")) == groups - 1;
            }
        } else if (command.startsWith(QLatin1String("goods"))) {
            TKalaForm form;
            selectKey(form.groupGrid(), QStringLiteral("KalaGroup_Code"), 1);
            selectKey(form.goodsGrid(), QStringLiteral("Kala_Code"), 12);
            if (command == QLatin1String("goods new")) {
                form.aNewExecute();
                // The editor being opened is the whole proof here. ModalCloser cancels it, so no
                // good is added.
                wentOn = modals.opened.contains(QStringLiteral("KalaEditForm"));
            } else {
                form.aDeleteExecute();
                wentOn = count(d, QStringLiteral("SELECT COUNT(*) FROM Kala")) == goodsCount - 1;
            }
            // Editing a good stays open in warehouse mode.
            modals.opened.clear();
            // The list was cleared because "goods new" may already have left the same dialog name
            // in it. After a delete that went through, good 12 is gone and the editor opens for
            // the row that is current by then.
            form.aEditExecute();
            QCOMPARE(modals.opened, QStringList{QStringLiteral("KalaEditForm")});
        } else {
            TShopKalaForm form(ShopKalaInput{1});
            selectKey(form.goodsGrid(), QStringLiteral("Kala_Code"), 12);
            if (command == QLatin1String("shop goods new")) {
                form.aNewExecute();
                wentOn = modals.opened.contains(QStringLiteral("KalaEditForm"));
            } else {
                form.aDeleteExecute();
                wentOn = count(d, QStringLiteral("SELECT COUNT(*) FROM Kala")) == goodsCount - 1;
            }
        }
        // Looks for the refusal anywhere in the list, as a command that goes on may put other
        // messages there, and compares with on so that a refusal in the normal mode fails too.
        QCOMPARE(m_messages.contains(kWarehouseText), on);
        QCOMPARE(wentOn, !on);
        if (on) {
            // A refusal must also leave the tables alone, so the row counts are compared with
            // those taken before the command.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KalaGroup")), groups);
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kala")), goodsCount);
        }
    }

    void shopGroupsInWarehouseMode_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Choosing groups for a shop stays possible in warehouse mode, where the choice comes from the
    // outside catalogue. The test follows the form from browsing to adding and back, then tries a
    // duplicate and an empty choice.
    void shopGroupsInWarehouseMode()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        warehouse(true);
        TShopKalaGroupForm form(ShopKalaGroupInput{2});
        // isVisible is false for any child of a window that is not shown, so the checks on the
        // combo box need this.
        form.show();
        // Finds an action by its object name; a name that does not exist gives a null pointer,
        // which the checks below would use at once.
        const auto action = [&form](const char *name) { return form.findChild<QAction *>(QLatin1String(name)); };
        QVERIFY(action("aNew")->isEnabled());
        QVERIFY(!action("aSave")->isEnabled());
        form.aNewExecute();
        QVERIFY(form.groupCombo()->isVisible());
        // adding: save and cancel in place of new and delete
        QVERIFY(!action("aNew")->isEnabled());
        QVERIFY(!action("aDelete")->isEnabled());
        QVERIFY(action("aSave")->isEnabled());
        QVERIFY(action("aCancel")->isEnabled());
        QCOMPARE(form.groupCombo()->count(), 2); // the outside program's groups
        // Looks the entry up by its group code, not by its position, so the order of the list does
        // not matter.
        form.groupCombo()->setCurrentIndex(form.groupCombo()->findData(2));
        form.aSaveExecute();
        QVERIFY(!m_messages.contains(kWarehouseText));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM ShopKalaGroup WHERE ShopId = 2 AND KalaGroup_Code = 2")),
                 1);
        // A successful save ends the adding state: the combo box is hidden and the actions are
        // back as they were at the start.
        QVERIFY(!form.groupCombo()->isVisible());
        QVERIFY(action("aNew")->isEnabled());
        QVERIFY(!action("aCancel")->isEnabled());
        // The same group again: refused with the Persian text.
        form.aNewExecute();
        form.groupCombo()->setCurrentIndex(form.groupCombo()->findData(2));
        form.aSaveExecute();
        QCOMPARE(m_messages.last(), QStringLiteral("این گروه قبلا انتخاب شده است"));
        // With nothing chosen the status line asks for a choice.
        form.groupCombo()->setCurrentIndex(-1);
        // The refused duplicate leaves the form adding, so the save can be tried again without
        // another aNewExecute. This refusal goes to the status line, not to a message box.
        form.aSaveExecute();
        QCOMPARE(form.status()->text(), QStringLiteral("گزینه ای انتخاب نشده است"));
    }

    void groupEditor_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void groupEditor()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        TKalaGroupForm form;
        form.show();
        // Later checks count from here: 1 more after the insert, 2 after the edit, 3 after the
        // delete. Refused steps in between must not move the number.
        const qint64 logs = logRows(d);
        form.aNewExecute();
        // The catalogue's highest group code is 2, so 3 is proposed.
        QCOMPARE(form.codeEdit()->text(), QStringLiteral("3"));
        // A code already used: told when the field is left, refused by the save, no audit row.
        typeInto(form.codeEdit(), QStringLiteral("2"));
        leave(form.codeEdit());
        QVERIFY(m_messages.contains(QStringLiteral("شماره وارد شده تکراری می باشد.")));
        typeInto(form.nameEdit(), QStringLiteral("لبنیات"));
        // Drops the warning given on leaving the field, so the next check sees only what the save
        // itself says, and that it says it once.
        m_messages.clear();
        form.aSaveExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("شماره وارد شده تکراری می باشد.")});
        QCOMPARE(logRows(d), logs);
        // Group 2 must keep its old name: a save with a used code may not turn into an update of
        // the group that has it.
        QCOMPARE(d.scalar(QStringLiteral("SELECT KalaGroupName FROM KalaGroup WHERE KalaGroup_Code = 2")).toString(),
                 QStringLiteral("پوشاک"));

        typeInto(form.codeEdit(), QStringLiteral("40"));
        // The form is still adding after the refusal, with the typed name in place, so correcting
        // the code is enough.
        form.aSaveExecute();
        // Typed under the Arabic-letter switch.
        QCOMPARE(d.scalar(QStringLiteral("SELECT KalaGroupName FROM KalaGroup WHERE KalaGroup_Code = 40")).toString(),
                 TLib::toArabicLetters(QStringLiteral("لبنیات")));
        QCOMPARE(logRows(d), logs + 1);

        // A saved group keeps its code.
        selectKey(form.grid(), QStringLiteral("KalaGroup_Code"), 40);
        form.aEditExecute();
        QVERIFY(form.codeEdit()->isReadOnly());
        typeInto(form.nameEdit(), QStringLiteral("لبنیات تازه"));
        form.aSaveExecute();
        QCOMPARE(logRows(d), logs + 2);
        // The newest row comes first, so scalar reads the audit row of the edit just made. It
        // keeps the name from before the edit, in the letters it was stored with.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cmnt FROM Log ORDER BY LogId DESC")).toString(),
                 QStringLiteral("مقدار قبلی : ") + TLib::toArabicLetters(QStringLiteral("لبنیات")));

        // A refused delete leaves no audit row; an allowed one writes one.
        selectKey(form.grid(), QStringLiteral("KalaGroup_Code"), 1);
        // Group 1 still has goods, which is why it cannot be deleted; group 40 below has none.
        form.aDeleteExecute();
        QCOMPARE(form.status()->text(), QStringLiteral("امکان حذف وجود ندارد."));
        QCOMPARE(logRows(d), logs + 2);
        selectKey(form.grid(), QStringLiteral("KalaGroup_Code"), 40);
        form.aDeleteExecute();
        QCOMPARE(form.status()->text(), QStringLiteral("یک ردیف حذف شد."));
        QCOMPARE(logRows(d), logs + 3);
    }

    void goodEditor_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void goodEditor()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        const qint64 logs = logRows(d);
        {
            TKalaEditForm editor(KalaEditInput{0});
            editor.show();
            // Entering the empty code proposes the next one.
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            // Sent directly, so the proposal does not depend on the window getting real focus.
            QApplication::sendEvent(editor.codeEdit(), &in);
            // The highest good code in the catalogue is 21, so the proposal is 22.
            QCOMPARE(editor.codeEdit()->text(), QStringLiteral("22"));
            typeInto(editor.codeEdit(), QStringLiteral("11"));
            leave(editor.codeEdit());
            QVERIFY(m_messages.contains(QStringLiteral("شماره وارد شده تکراری می باشد.")));
            typeInto(editor.nameEdit(), QStringLiteral("چای"));
            editor.groupCombo()->setCurrentIndex(editor.groupCombo()->findData(2));
            typeInto(editor.priceEdit(), QStringLiteral("1250000"));
            // The separators are put in while typing, and the save has to take them out again: the
            // column is checked below for the plain number 1250000.
            QCOMPARE(editor.priceEdit()->text(), QStringLiteral("1,250,000"));
            m_messages.clear();
            editor.aSaveExecute();
            // Rejected is also the value of a dialog that has not been closed yet, so this says
            // that the save did not accept the editor.
            QCOMPARE(editor.result(), int(QDialog::Rejected));
            QCOMPARE(m_messages, QStringList{QStringLiteral("شماره وارد شده تکراری می باشد.")});
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Kala")), 3);

            typeInto(editor.codeEdit(), QStringLiteral("30"));
            // The editor survives the refusal with its other fields filled, so only the code is
            // typed again before the second save.
            editor.aSaveExecute();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        QCOMPARE(d.scalar(QStringLiteral("SELECT Price FROM Kala WHERE Kala_Code = 30")).toLongLong(),
                 Q_INT64_C(1250000));
        QCOMPARE(d.scalar(QStringLiteral("SELECT KalaGroup_Code FROM Kala WHERE Kala_Code = 30")).toInt(), 2);
        // Unlike a new group, a new good writes no audit row.
        QCOMPARE(logRows(d), logs);

        // A second editor is opened by the code just saved, so its fields show what was stored,
        // not what the first editor still held.
        TKalaEditForm editor(KalaEditInput{30});
        editor.show();
        QVERIFY(editor.codeEdit()->isReadOnly());
        QCOMPARE(editor.priceEdit()->text(), QStringLiteral("1,250,000"));
        QCOMPARE(editor.groupCombo()->currentData().toInt(), 2);
        typeInto(editor.nameEdit(), QStringLiteral("چای سیاه"));
        editor.priceEdit()->clear();
        editor.aSaveExecute();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        // An emptied price is stored as null, not as 0, so "no price" stays apart from a price of
        // zero.
        QVERIFY(d.scalar(QStringLiteral("SELECT Price FROM Kala WHERE Kala_Code = 30")).isNull());
        QCOMPARE(d.scalar(QStringLiteral("SELECT Text FROM Kala WHERE Kala_Code = 30")).toString(),
                 TLib::toArabicLetters(QStringLiteral("چای سیاه")));
    }

    // A write the database cannot do: told once in the error box, the Persian sentence first and
    // the database's words below it (red on the group dialog's status line too), written to the
    // error log, nothing stored, the dialog left open.
    void failedWriteExplains_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("groupDialog");
        for (const QString &engine : TestDatabase::availableEngines())
            for (const bool group : {true, false})
                QTest::newRow(
                    qPrintable(engine + (group ? QStringLiteral(" group dialog") : QStringLiteral(" good editor"))))
                    << engine << group;
    }
    void failedWriteExplains()
    {
        QFETCH(QString, engine);
        QFETCH(bool, groupDialog);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        // Made before the write that fails, so that the error is caught in the log the test reads.
        ErrorLogFixture errorLog;
        const QString table = groupDialog ? QStringLiteral("KalaGroup") : QStringLiteral("Kala");
        const qint64 rows = count(d, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        // With a column of the table renamed, the form's insert is refused by the database itself
        // with a real error text. The row count is taken first and does not need the column.
        // EditInfo is used for groups and Details for goods.
        d.exec(QStringLiteral("ALTER TABLE ") + table +
               (groupDialog ? QStringLiteral(" RENAME COLUMN EditInfo TO EditInfoGone")
                            : QStringLiteral(" RENAME COLUMN Details TO DetailsGone")));
        m_messages.clear();
        if (groupDialog) {
            TKalaGroupForm form;
            form.show();
            form.aNewExecute();
            typeInto(form.nameEdit(), QStringLiteral("لبنیات"));
            form.aSaveExecute();
            QCOMPARE(form.status()->text(), TLib::saveImpossibleText());
            // The name field stays open for input, so the user can try again without typing it
            // anew.
            QVERIFY(form.nameEdit()->isEnabled());
        } else {
            TKalaEditForm editor(KalaEditInput{0});
            editor.show();
            typeInto(editor.codeEdit(), QStringLiteral("30"));
            typeInto(editor.nameEdit(), QStringLiteral("چای"));
            editor.groupCombo()->setCurrentIndex(editor.groupCombo()->findData(2));
            editor.aSaveExecute();
            QCOMPARE(editor.result(), int(QDialog::Rejected));
            QVERIFY(editor.isVisible());
        }
        // Covers both hooks, so the failure is told in one box and not once more by another layer.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith(TLib::saveImpossibleText() + QStringLiteral("\n\n")),
                 qPrintable(m_messages.first()));
        // The 2 stands for the two line breaks after the Persian sentence; anything beyond them is
        // the text of the database.
        QVERIFY(m_messages.first().size() > TLib::saveImpossibleText().size() + 2);
        // The log entry has to name the form where the write failed.
        QVERIFY(errorLog.text().contains(groupDialog ? QStringLiteral("/KalaGroupForm/")
                                                     : QStringLiteral("/KalaEditForm/")));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM ") + table), rows);
    }

    // "ثبت و ویرایش حساب": closed until a ledger-code dialog is registered; then opened with the
    // good's codes, and the codes it hands back stored, unless its Kol is 0.
    void ledgerCodes_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void ledgerCodes()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        // Three different numbers, so codes passed in the wrong order would be noticed.
        d.exec(QStringLiteral("UPDATE Kala SET Kol = 1, Moien = 2, Tafsily = 3 WHERE Kala_Code = 12"));
        // Starts from a registry without the dialog, whatever was registered before.
        FormRegistry::remove(screens::GetHesab);
        {
            TKalaForm form;
            QVERIFY(!form.findChild<QAction *>(QStringLiteral("aHesab"))->isEnabled());
        }
        FormRegistry::addForm<FakeGetHesabForm>(screens::GetHesab);
        // Reads the codes from the table itself, so the check does not rest on what the grid
        // shows.
        auto ledger = [&d](qint64 code) {
            QSqlQuery q = d.exec(QStringLiteral("SELECT Kol, Moien, Tafsily FROM Kala WHERE Kala_Code = ?"), {code});
            q.next();
            return QVariantList{q.value(0), q.value(1), q.value(2)};
        };
        // A new form is built after the registration, to see the action open this time.
        TKalaForm form;
        QVERIFY(form.findChild<QAction *>(QStringLiteral("aHesab"))->isEnabled());
        selectKey(form.groupGrid(), QStringLiteral("KalaGroup_Code"), 1);
        selectKey(form.goodsGrid(), QStringLiteral("Kala_Code"), 12);
        // Set before the command, because the dialog closes itself and the form takes the result
        // before aHesabExecute returns.
        FakeGetHesabForm::answer = {10, 20, 30};
        form.aHesabExecute();
        QCOMPARE(FakeGetHesabForm::given.GetHesabKol, 1);
        QCOMPARE(FakeGetHesabForm::given.GetHesabMoien, 2);
        QCOMPARE(FakeGetHesabForm::given.GetHesabTafsily, 3);
        QCOMPARE(ledger(12), (QVariantList{10, 20, 30}));
        // The grid shows the new codes with the same good still current, without the test asking
        // for a refresh.
        QCOMPARE(form.goodsGrid()->currentValue(QStringLiteral("Hesab")).toString(), QStringLiteral("10-20-30"));
        // a good without codes is opened with zeros; a Kol of 0 writes nothing
        selectKey(form.goodsGrid(), QStringLiteral("Kala_Code"), 11);
        // Moien and Tafsily are not 0 here, so it is the Kol alone that keeps the answer from
        // being stored.
        FakeGetHesabForm::answer = {0, 5, 6};
        form.aHesabExecute();
        // The earlier opening left 1 and 3 in given, so the zeros can only come from this one.
        QCOMPARE(FakeGetHesabForm::given.GetHesabKol, 0);
        QCOMPARE(FakeGetHesabForm::given.GetHesabTafsily, 0);
        QVERIFY(ledger(11).at(0).isNull());
        FormRegistry::remove(screens::GetHesab);
    }

    void barcodeLabels_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void barcodeLabels()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        // Shop 3 gets both groups, as the goods needed here are split: 21 is in group 2 and 11 in
        // group 1.
        d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (3, 2), (3, 1)"));
        int previews = 0;
        // Stands in for the preview window, so printing does not wait for a user and the calls can
        // be counted.
        TShopKalaForm::setPreview([&previews](rpt::Report &, QWidget *) { ++previews; });
        TShopKalaForm form(ShopKalaInput{3});
        selectKey(form.groupGrid(), QStringLiteral("KalaGroup_Code"), 2);
        // A good without a stock value prints nothing.
        selectKey(form.goodsGrid(), QStringLiteral("Kala_Code"), 21);
        form.aPrintBarcodeExecute();
        QCOMPARE(previews, 0);
        // No report was made at all, not merely one that was not shown.
        QVERIFY(!form.lastReport());
        // A stock below zero is shown red.
        selectKey(form.groupGrid(), QStringLiteral("KalaGroup_Code"), 1);
        bool red = false;
        // Checks the flag on the column rather than the painted colour, so no cell has to be
        // drawn.
        for (const GridColumn &c : form.goodsGrid()->columns())
            red = red || (c.field == QLatin1String("Number") && c.negativeRed);
        QVERIFY(red);
        selectKey(form.goodsGrid(), QStringLiteral("Kala_Code"), 11);
        form.aPrintBarcodeExecute();
        QCOMPARE(previews, 1);
        QVERIFY(form.lastReport());
        QCOMPARE(form.lastReport()->pageCount(), 1);
        form.aPrintNumberExecute();
        // The stock list goes through the same preview hook, which brings the count from 1 to 2.
        QCOMPARE(previews, 2);
    }

    void picker_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void picker()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        addCatalogue(tdb.db());
        {
            TKalaSearchForm picker;
            // The picker lists nothing until something is typed.
            QCOMPARE(picker.grid()->rowCount(), 0);
            typeInto(picker.nameEdit(), QStringLiteral("روغن"));
            // Polls until the row appears, so the search may run a little after the last key.
            QTRY_COMPARE(picker.grid()->rowCount(), 1);
            picker.aSelectExecute();
            QVERIFY(picker.formResult());
            QCOMPARE(picker.formResult()->KalaSearchKalaCode, 12);
        }
        {
            TKalaSearchForm picker;
            typeInto(picker.nameEdit(), QStringLiteral("زیتون"));
            // That no row appears cannot be polled for, as the grid is empty from the start; a
            // short wait gives the search time to run first.
            QTest::qWait(50);
            QCOMPARE(picker.grid()->rowCount(), 0);
            picker.aSelectExecute();
            // Choosing with nothing found still gives a result, with the code 0, while the
            // cancelled picker below gives none. Callers have to tell the two apart.
            QCOMPARE(picker.formResult()->KalaSearchKalaCode, 0);
        }
        {
            TKalaSearchForm picker;
            typeInto(picker.nameEdit(), QStringLiteral("روغن"));
            picker.reject();
            QVERIFY(!picker.formResult());
        }
    }

    void packages_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void packages()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        addCatalogue(d);
        // Links group 1 to shop 2, so the package editor has a group to offer.
        d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (2, 1)"));
        TKalaListGroupForm groups;
        groups.show();
        groups.aNewExecute();
        QVERIFY(groups.nameEdit()->isVisible());
        typeInto(groups.nameEdit(), QStringLiteral("سبد ماهانه"));
        groups.aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KalaListGroup")), 1);
        QVERIFY(!groups.nameEdit()->isVisible());

        {
            TKalaListEditForm editor(KalaListEditInput{0});
            editor.show();
            m_messages.clear();
            // Nothing is chosen yet, so the save stops with one message and the editor stays
            // usable for the steps below.
            editor.aSaveExecute();
            QCOMPARE(m_messages, QStringList{QStringLiteral("اطلاعات ورودی دارای اشکال است")});
            editor.packageCombo()->setCurrentIndex(0);
            editor.groupCombo()->setCurrentIndex(editor.groupCombo()->findData(1));
            // The goods follow the chosen group, so the group is set first. Group 1 has two goods,
            // 11 and 12.
            QCOMPARE(editor.goodCombo()->count(), 2);
            editor.goodCombo()->setCurrentIndex(editor.goodCombo()->findData(12));
            editor.aSaveExecute();
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        }
        // The number was left empty and is stored as null. The id is 1 because this is the first
        // row in a new database.
        QVERIFY(d.scalar(QStringLiteral("SELECT Number FROM KalaList WHERE KalaListId = 1")).isNull());
        {
            // Opened by the row's id, the editor has to find the group of the stored good by
            // itself and choose both entries.
            TKalaListEditForm editor(KalaListEditInput{1});
            QCOMPARE(editor.groupCombo()->currentData().toInt(), 1);
            QCOMPARE(editor.goodCombo()->currentData().toInt(), 12);
        }

        selectKey(groups.grid(), QStringLiteral("KalaListGroupId"), 1);
        // The package still holds a good, and deleting it takes that row along, so both tables end
        // empty.
        groups.aDeleteExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KalaList")), 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM KalaListGroup")), 0);
    }
    // The shop and dowry entries of the main menu open the goods screens with their shop.
    void menuPresets_data()
    {
        // One row for each menu entry, with the screen it must open and the shop it must pass: 2
        // for the food entries, 1 for the shop, 3 for the dowry. For the new dowry the last column
        // is not a shop but the id in its input, 0.
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<qint64>("shop");
        QTest::newRow("food groups") << QByteArray("aArzaghKalaGroup") << screens::ShopKalaGroup.name() << qint64(2);
        QTest::newRow("food goods") << QByteArray("aArzaghKala") << screens::ShopKala.name() << qint64(2);
        QTest::newRow("food in") << QByteArray("aArzaghInList") << screens::ShopInList.name() << qint64(2);
        QTest::newRow("food out") << QByteArray("aArzaghOutList") << screens::ShopOutList.name() << qint64(2);
        QTest::newRow("shop groups") << QByteArray("aShopKalaGroup") << screens::ShopKalaGroup.name() << qint64(1);
        QTest::newRow("shop goods") << QByteArray("aShopKala") << screens::ShopKala.name() << qint64(1);
        QTest::newRow("shop in") << QByteArray("aShopInList") << screens::ShopInList.name() << qint64(1);
        QTest::newRow("shop out") << QByteArray("aShopOutList") << screens::ShopOutList.name() << qint64(1);
        QTest::newRow("dowry groups") << QByteArray("aJahiziehKalaGroup") << screens::ShopKalaGroup.name() << qint64(3);
        QTest::newRow("dowry goods") << QByteArray("aJahiziehKala") << screens::ShopKala.name() << qint64(3);
        QTest::newRow("dowry out") << QByteArray("aJahiziehOutList") << screens::ShopOutList.name() << qint64(3);
        QTest::newRow("dowry in") << QByteArray("aJahiziehInList") << screens::ShopInList.name() << qint64(3);
        QTest::newRow("new dowry") << QByteArray("aJahiziehNew") << screens::JahiziehNew.name() << qint64(0);
    }
    void menuPresets()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, screen);
        QFETCH(qint64, shop);
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        registerGoodsScreens();
        QString opened;
        // No entry expects -1, so a screen that was never opened cannot pass for the new dowry's
        // 0.
        qint64 seen = -1;
        // Notes the screen and the value it was given, then returns a dialog that rejects itself
        // when its event loop starts, so opening an entry does not block the test.
        const auto fake = [&](const QString &name, qint64 value, QWidget *parent) -> QWidget * {
            opened = name;
            seen = value;
            auto *d = new QDialog(parent);
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        };
        using namespace screens;
        FormRegistry::add(ShopKalaGroup, [&](const ShopKalaGroupInput &in, QWidget *p) {
            return fake(ShopKalaGroup.name(), in.ShopKalaGroupShopId, p);
        });
        FormRegistry::add(
            ShopKala, [&](const ShopKalaInput &in, QWidget *p) { return fake(ShopKala.name(), in.ShopKalaShopId, p); });
        FormRegistry::add(ShopInList, [&](const ShopInListInput &in, QWidget *p) {
            return fake(ShopInList.name(), in.ShopInListShopId, p);
        });
        FormRegistry::add(ShopOutList, [&](const ShopOutListInput &in, QWidget *p) {
            return fake(ShopOutList.name(), in.ShopOutListShopId, p);
        });
        FormRegistry::add(JahiziehNew, [&](const JahiziehNewInput &in, QWidget *p) {
            return fake(JahiziehNew.name(), in.JahiziehNewId, p);
        });
        bool found = false;
        // The table is searched by the text of the action name, and the opener is called just as
        // the menu would get it from the presets.
        for (const MainMenuEntry &e : mainMenuEntries())
            if (QByteArray(e.actionName) == entry) {
                const MenuPresets::Opener open = MenuPresets::find(e);
                QVERIFY(open);
                open(false, false);
                found = true;
            }
        // Without this an entry missing from the menu would show only as an empty screen name.
        QVERIFY(found);
        QCOMPARE(opened, screen);
        QCOMPARE(seen, shop);
        // The registered functions hold references to local variables of this test, so they must
        // leave the registry before it returns.
        for (const QString &name :
             {ShopKalaGroup.name(), ShopKala.name(), ShopInList.name(), ShopOutList.name(), JahiziehNew.name()})
            FormRegistry::remove(name);
    }
};

QTEST_MAIN(TestGoodsScreens)
#include "tst_goodsscreens.moc"
