// The editing-screen template driven as a user would: type, save, and what reaches the database
// (the row and its audit row together, or neither).

#include "ExampleEditor.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Session.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// Presses the buttons and keys of a sample form, then reads the result from the form and from the
// tables. Each test that needs a database builds it before the form, so the form is destroyed
// first. Every test starts logged in and with an empty error list, and the errors raised meanwhile
// are collected in that list. The tests of what a save writes repeat for each engine; the others
// use the default database or none.
class TstEditorTemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Checked first because the error log of the whole run goes into this temporary folder.
        QVERIFY(m_logDir.isValid());
        TLib::setErrorLogFolder(m_logDir.path());
    }
    void init()
    {
        // The user has to be logged in before a save, since the audit row records the user's id.
        loginTestUser();
        m_errors.clear();
        // Errors are gathered instead of displayed, so a test can count them. The hook holds this
        // object's address, which is why cleanup takes it out again after every test, failed ones
        // included.
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors.append(text); });
    }
    void cleanup()
    {
        TLib::setErrorDisplayHook({});
        session().clearUser();
    }

    void saveStoresRowAndAuditRow_data() { engines(); }
    void saveStoresRowAndAuditRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TExampleTagForm form;
        form.show();
        // A new form is browsing: both the save action and the field stay off until the new-row
        // button is pressed.
        QVERIFY(!form.m_aSave->isEnabled());
        QVERIFY(!form.m_name->isEnabled());

        button(form, "جدید")->click();
        QVERIFY(form.m_aSave->isEnabled());
        typeText(form.m_name, QStringLiteral("کتاب درسی"));
        button(form, "ذخیره")->click();

        QCOMPARE(form.m_status->text(), QStringLiteral("اطلاعات ذخیره شد."));
        QVERIFY(m_errors.isEmpty());
        QSqlQuery tag = tdb.db().exec(QStringLiteral("SELECT TagId, TagName FROM Tag"));
        QVERIFY(tag.next());
        // The key comes from the stored row, as the audit row must name this very key, both in its
        // text and in its id column.
        const qint64 key = tag.value(0).toLongLong();
        QCOMPARE(tag.value(1).toString(), QStringLiteral("کتاب درسی"));
        QSqlQuery log =
            tdb.db().exec(QStringLiteral("SELECT Work, Cmnt, TableName, TableIdName, TableIdValue, FormName, "
                                         "ActionName, UserId FROM Log"));
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("ثبت کلید واژه ") + QString::number(key));
        QCOMPARE(log.value(1).toString(), QStringLiteral("کتاب درسی"));
        QCOMPARE(log.value(2).toString(), QStringLiteral("Tag"));
        QCOMPARE(log.value(3).toString(), QStringLiteral("TagId"));
        QCOMPARE(log.value(4).toLongLong(), key);
        QCOMPARE(log.value(5).toString(), QStringLiteral("ExampleTagForm"));
        QCOMPARE(log.value(6).toString(), QStringLiteral("aSave"));
        QCOMPARE(log.value(7).toLongLong(), 1);
        // One save writes one audit row, no more.
        QVERIFY(!log.next());
        // Back to browsing, the new row listed.
        QVERIFY(!form.m_aSave->isEnabled());
        QCOMPARE(form.m_grid->rowCount(), 1);
    }

    void failedAuditRowLeavesNothing_data() { engines(); }
    void failedAuditRowLeavesNothing()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TExampleTagForm form;
        form.show();
        // The audit row cannot be written: its table is gone.
        tdb.db().exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));

        button(form, "جدید")->click();
        typeText(form.m_name, QStringLiteral("کتاب"));
        button(form, "ذخیره")->click();

        // The tag itself could have been written; it has to be gone because its audit row failed.
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), 0);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LogAway")).toInt(), 0);
        // The failure is reported once, not once for each of the two rows.
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(form.m_status->text(), QStringLiteral("ذخیره اطلاعات امکان پذیر نیست."));
        // Still editing: the user may correct and save again.
        QVERIFY(form.m_aSave->isEnabled());
        QCOMPARE(form.m_name->text(), QStringLiteral("کتاب"));
    }

    void redFieldRefusesSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("Latin letters in a Persian field") << "book" << false;
        QTest::newRow("Persian") << "کتاب" << true;
    }
    void redFieldRefusesSave()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TExampleTagForm form;
        form.show();
        button(form, "جدید")->click();
        typeText(form.m_name, typed);
        button(form, "ذخیره")->click();
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), stored ? 1 : 0);
        QCOMPARE(form.m_checks->errorCount(), stored ? 0 : 1);
        // After a stored row the form is browsing again and the field has no frame, not a green
        // one. A refused save leaves the frame red and the count at 1.
        QCOMPARE(TLib::frameOf(form.m_name), stored ? TLib::FieldFrame::None : TLib::FieldFrame::Red);
        if (!stored) {
            QCOMPARE(form.m_status->text(), QStringLiteral("موارد قرمز شده را اصلاح کنید."));
            // Corrected, the frame turns green and the counter is back at 0.
            form.m_name->setText(QStringLiteral("کتاب"));
            button(form, "ذخیره")->click();
            QCOMPARE(form.m_checks->errorCount(), 0);
            // One row in all: the refused attempt before it stored nothing.
            QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), 1);
        }
    }

    void leavingFieldChecksIt()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TExampleTagForm form;
        form.show();
        button(form, "جدید")->click();
        typeText(form.m_name, QStringLiteral("abc"));
        // The event is sent straight to the field, so the test does not depend on the window
        // really having the focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(form.m_name, &out);
        QCOMPARE(TLib::frameOf(form.m_name), TLib::FieldFrame::Red);
        QCOMPARE(form.m_checks->errorCount(), 1);
        // Leaving the row clears the count.
        button(form, "انصراف")->click();
        QCOMPARE(form.m_checks->errorCount(), 0);
        QVERIFY(!form.m_name->isEnabled());
    }

    void deniedSaveStaysOffWhileEditing()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TExampleTagForm form;
        // The denial comes before editing starts and must outlast it: the field opens, but the
        // save action and its button stay off.
        TLib::setActionPermitted(form.m_aSave, false);
        button(form, "جدید")->click();
        QVERIFY(form.m_name->isEnabled());
        QVERIFY(!form.m_aSave->isEnabled());
        QVERIFY(!button(form, "ذخیره")->isEnabled());
    }

    // The group's permission, applied after the screen is built, leaves the save off while
    // browsing, and on again once a row is edited.
    void permittedSaveStaysOffWhileBrowsing()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TExampleTagForm form;
        QVERIFY(!form.m_aSave->isEnabled());
        TLib::setActionPermitted(form.m_aSave, true);
        QVERIFY(!form.m_aSave->isEnabled());
        button(form, "جدید")->click();
        QVERIFY(form.m_aSave->isEnabled());
    }

    // A screen's own checks: run when left, by passes() unless leave-only; a message box or a
    // drop-down taking the focus is no leaving; the screen's refusal text replaces the shared one.
    void ownChecks()
    {
        QWidget form;
        auto *field = new QLineEdit(&form);
        auto *leaveOnly = new QLineEdit(&form);
        auto *status = new QLabel(&form);
        // There is no save action here, so the checks must also work without one.
        FieldChecks checks(nullptr, &form);
        int runs = 0, leaveRuns = 0;
        // A check receives the current error count and returns the new one. setFrame works it out
        // from the change of frame: an empty field turns red and adds 1.
        checks.addCheck(field, [&](int n) {
            ++runs;
            return TLib::setFrame(field, field->text().isEmpty() ? TLib::FieldFrame::Red : TLib::FieldFrame::Green, n);
        });
        checks.addCheck(
            leaveOnly, [&](int n) { return ++leaveRuns, n; }, false);
        // The window losing the focus and a popup opening are both sent first, and neither may run
        // the check.
        for (Qt::FocusReason why : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent away(QEvent::FocusOut, why);
            QCoreApplication::sendEvent(field, &away);
        }
        QCOMPARE(runs, 0);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &out);
        QCoreApplication::sendEvent(leaveOnly, &out);
        QCOMPARE(runs, 1);
        QCOMPARE(leaveRuns, 1);
        checks.setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد"), true);
        QVERIFY(!checks.passes(status));
        // passes() ran the field's check a second time, while the leave-only one stays at its
        // single run.
        QCOMPARE(runs, 2);
        QCOMPARE(leaveRuns, 1);
        QCOMPARE(status->text(), QStringLiteral("اطلاعات ورودي اشكال دارد"));
        field->setText(QStringLiteral("x"));
        QVERIFY(checks.passes(status));
    }

    // A chosen value of an optional list can be taken back from the keyboard, as a choice of the
    // user's; a required list, an editable one and a key with Ctrl keep their value.
    void optionalListEmptiedByDelete_data()
    {
        // The columns have plain types, so keys and modifiers are stored as int and cast back for
        // the key press.
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("optional, Delete") << false << false << int(Qt::Key_Delete) << 0 << true;
        QTest::newRow("optional, Backspace") << false << false << int(Qt::Key_Backspace) << 0 << true;
        // The keypad flag only says where the key sits, so it does not block the emptying as Ctrl
        // does.
        QTest::newRow("optional, keypad Delete")
            << false << false << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << true;
        QTest::newRow("optional, Ctrl+Delete")
            << false << false << int(Qt::Key_Delete) << int(Qt::ControlModifier) << false;
        QTest::newRow("optional, editable") << false << true << int(Qt::Key_Delete) << 0 << false;
        QTest::newRow("required, Delete") << true << false << int(Qt::Key_Delete) << 0 << false;
        QTest::newRow("required, Backspace") << true << false << int(Qt::Key_Backspace) << 0 << false;
    }
    void optionalListEmptiedByDelete()
    {
        QFETCH(bool, required);
        QFETCH(bool, editable);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, emptied);
        QWidget form;
        auto *list = new QComboBox(&form);
        list->addItem(QStringLiteral("یک"), 1);
        list->addItem(QStringLiteral("دو"), 2);
        list->setEditable(editable);
        list->setCurrentIndex(1);
        auto *status = new QLabel(&form);
        FieldChecks checks(nullptr, &form);
        checks.addCombo(list, required);
        form.show();
        QList<int> activated;
        // QComboBox emits activated for a choice of the user's, not for a change made by code. The
        // emptying therefore has to emit it with -1, or handlers of the list would miss it.
        connect(list, &QComboBox::activated, this, [&activated](int i) { activated << i; });
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(list->currentIndex(), emptied ? -1 : 1);
        QCOMPARE(activated, emptied ? QList<int>{-1} : QList<int>{});
        // Passes in every row: an optional list may be empty, and a required one has kept its
        // second entry.
        QCOMPARE(checks.passes(status), true);
    }

private:
    // Types each character as a key press (QTest::keyClicks takes Latin-1 only).
    static void typeText(QWidget *w, const QString &text)
    {
        // Click stands for a press followed by a release.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void engines()
    {
        // The column has to exist before rows are added to it.
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    static QPushButton *button(const QWidget &form, const char *caption)
    {
        // Finds the button by its visible caption and takes the first match, so captions used here
        // must be unique on the form.
        for (QPushButton *b : form.findChildren<QPushButton *>())
            if (b->text() == QString::fromUtf8(caption))
                return b;
        // qFatal ends the program, so callers may use the result without a null check.
        qFatal("no button %s", caption);
    }

    // Lives as long as the test object and deletes the folder with it, so the log has a place to
    // go during every test.
    QTemporaryDir m_logDir;
    // Filled by the error hook and emptied before each test.
    QStringList m_errors;
};

QTEST_MAIN(TstEditorTemplate)
#include "tst_editortemplate.moc"
