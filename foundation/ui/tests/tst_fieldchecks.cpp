// The field checks of an editor: a field is checked when left, the editing state switches the
// fields and the save action, the group's permission keeps the save off, a screen's own checks
// and refusal text, and optional lists emptied from the keyboard. The editor base built on them
// is driven in tst_recordeditor.cpp.

#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace foundation;

namespace {

// A bare editor: one Persian field, its save action and button, browsing until a row is edited.
struct Editor
{
    Editor()
    {
        name = new QLineEdit(&form);
        save = TLib::addScreenAction(&form, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey, {});
        saveButton = TLib::actionButton(save, &form);
        checks = new FieldChecks(save, &form);
        checks->addEdit(name, IMEditType::TextFarsi, true);
        checks->setEditing(false);
    }
    QWidget form;
    QLineEdit *name = nullptr;
    QAction *save = nullptr;
    QPushButton *saveButton = nullptr;
    FieldChecks *checks = nullptr;
};

} // namespace

class TstFieldChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavingFieldChecksIt()
    {
        Editor e;
        e.form.show();
        e.checks->setEditing(true);
        e.name->setText(QStringLiteral("abc"));
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(e.name, &out);
        QCOMPARE(TLib::frameOf(e.name), TLib::FieldFrame::Red);
        QCOMPARE(e.checks->errorCount(), 1);
        // Leaving the row clears the count.
        e.checks->setEditing(false);
        QCOMPARE(e.checks->errorCount(), 0);
        QVERIFY(!e.name->isEnabled());
    }

    void deniedSaveStaysOffWhileEditing()
    {
        Editor e;
        TLib::setActionPermitted(e.save, false);
        e.checks->setEditing(true);
        QVERIFY(e.name->isEnabled());
        QVERIFY(!e.save->isEnabled());
        QVERIFY(!e.saveButton->isEnabled());
    }

    // The group's permission, applied after the screen is built, leaves the save off while
    // browsing, and on again once a row is edited.
    void permittedSaveStaysOffWhileBrowsing()
    {
        Editor e;
        QVERIFY(!e.save->isEnabled());
        TLib::setActionPermitted(e.save, true);
        QVERIFY(!e.save->isEnabled());
        e.checks->setEditing(true);
        QVERIFY(e.save->isEnabled());
    }

    // A button follows its action: enabled and shown exactly while the action is.
    void buttonFollowsAction()
    {
        Editor e;
        e.form.show();
        e.checks->setEditing(true);
        QVERIFY(e.saveButton->isEnabled());
        QVERIFY(e.saveButton->isVisible());
        e.save->setVisible(false);
        QVERIFY(!e.saveButton->isVisible());
        e.save->setVisible(true);
        QVERIFY(e.saveButton->isVisible());
        auto *hidden = new QAction(QStringLiteral("x"), &e.form);
        hidden->setVisible(false);
        QVERIFY(TLib::actionButton(hidden, &e.form)->isHidden());
    }

    // A screen's own checks: run when left, by passes() unless leave-only; a message box or a
    // drop-down taking the focus is no leaving; the screen's refusal text replaces the shared one.
    void ownChecks()
    {
        QWidget form;
        auto *field = new QLineEdit(&form);
        auto *leaveOnly = new QLineEdit(&form);
        auto *status = new QLabel(&form);
        FieldChecks checks(nullptr, &form);
        int runs = 0, leaveRuns = 0;
        checks.addCheck(field, [&](int n) {
            ++runs;
            return TLib::setFrame(field, field->text().isEmpty() ? TLib::FieldFrame::Red : TLib::FieldFrame::Green, n);
        });
        checks.addCheck(
            leaveOnly, [&](int n) { return ++leaveRuns, n; }, false);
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
        QCOMPARE(runs, 2);
        QCOMPARE(leaveRuns, 1);
        QCOMPARE(status->text(), QStringLiteral("اطلاعات ورودي اشكال دارد"));
        field->setText(QStringLiteral("x"));
        QVERIFY(checks.passes(status));
    }

    // A window manager may move the focus to an opened drop-down with another reason: while a
    // popup is open the field is not left, so a choice being made is not framed red meanwhile.
    void openDropDownIsNoLeaving()
    {
        QWidget form;
        auto *kind = new QComboBox(&form);
        kind->addItems({QString(), QStringLiteral("نقدی")});
        FieldChecks checks(nullptr, &form);
        checks.addCombo(kind, true);
        checks.setEditing(true);
        form.show();
        QWidget list(nullptr, Qt::Popup);
        list.show();
        QVERIFY(QApplication::activePopupWidget());
        QFocusEvent toList(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(kind, &toList);
        QCOMPARE(TLib::frameOf(kind), TLib::FieldFrame::None);
        list.close();
        QCoreApplication::sendEvent(kind, &toList);
        QCOMPARE(TLib::frameOf(kind), TLib::FieldFrame::Red);
    }

    // A screen's save order: the fields named are checked in that order, the others only when
    // left; a replaced check runs in its field's place instead of the shared one, a look-up added
    // after it right after it.
    void saveOrderAndReplacedChecks()
    {
        QWidget form;
        auto *first = new QLineEdit(&form);
        auto *second = new QLineEdit(&form);
        auto *leftOnly = new QLineEdit(&form);
        auto *status = new QLabel(&form);
        FieldChecks checks(nullptr, &form);
        QStringList ran;
        for (QLineEdit *e : {first, second, leftOnly})
            checks.addEdit(e, IMEditType::TextFarsi, true);
        for (QLineEdit *e : {first, second, leftOnly})
            checks.replaceCheck(e, [&ran, e](int n) { return ran << e->objectName(), n; });
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        leftOnly->setObjectName(QStringLiteral("leftOnly"));
        checks.addAfter(second, [&ran] { ran << QStringLiteral("look-up"); });
        checks.checkOnSave({second, first});
        QVERIFY(checks.passes(status)); // the empty required fields are the replaced checks' to judge
        QCOMPARE(ran, (QStringList{QStringLiteral("second"), QStringLiteral("look-up"), QStringLiteral("first")}));
        ran.clear();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(leftOnly, &out);
        QCOMPARE(ran, QStringList{QStringLiteral("leftOnly")});
    }

    // A wizard's step checks its own fields only: a red field of another step neither runs nor
    // stops it, and the step is refused while one of its own is red, whatever the count says.
    void stepChecksItsOwnFields()
    {
        QWidget form;
        auto *one = new QLineEdit(&form);
        auto *other = new QLineEdit(&form);
        auto *status = new QLabel(&form);
        FieldChecks checks(nullptr, &form);
        checks.setRefusal(QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید."), false);
        for (QLineEdit *e : {one, other})
            checks.addEdit(e, IMEditType::AllText, true);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(other, &out);
        QCOMPARE(TLib::frameOf(other), TLib::FieldFrame::Red);

        QVERIFY(!checks.passes(status, {one}));
        QCOMPARE(status->text(), QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید."));
        one->setText(QStringLiteral("x"));
        QVERIFY(checks.passes(status, {one}));
        QCOMPARE(TLib::frameOf(one), TLib::FieldFrame::Green);
        QCOMPARE(TLib::frameOf(other), TLib::FieldFrame::Red);
        QVERIFY(!checks.passes(status, {one, other}));
        QVERIFY(!checks.passes(status));
    }

    // A chosen value of an optional list can be taken back from the keyboard, as a choice of the
    // user's; a required list, an editable one and a key with Ctrl keep their value.
    // A required number field as wide as a Sheba takes its 24 digits; a number field of no set
    // width still refuses a number too large for 64 bits.
    void longDigitCodes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("sheba") << 24 << QString(24, QLatin1Char('7')) << true;
        QTest::newRow("sheba empty") << 24 << QString() << false;
        QTest::newRow("relief") << 20 << QStringLiteral("12345678901234567890") << true;
        QTest::newRow("account") << 16 << QStringLiteral("1234567890123456") << true;
        QTest::newRow("no width, too large") << 0 << QString(20, QLatin1Char('9')) << false;
    }
    void longDigitCodes()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QWidget form;
        auto *code = new QLineEdit(&form);
        if (width > 0)
            code->setMaxLength(width);
        QAction *save = TLib::addScreenAction(&form, QStringLiteral("aSave"), QStringLiteral("ذخیره"), {}, {});
        FieldChecks checks(save, &form);
        checks.addEdit(code, IMEditType::Number, true);
        checks.setEditing(true);
        code->setText(text);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(code, &out);
        QCOMPARE(checks.errorCount() == 0, passes);
    }

    void optionalListEmptiedByDelete_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("optional, Delete") << false << false << int(Qt::Key_Delete) << 0 << true;
        QTest::newRow("optional, Backspace") << false << false << int(Qt::Key_Backspace) << 0 << true;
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
        connect(list, &QComboBox::activated, this, [&activated](int i) { activated << i; });
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(list->currentIndex(), emptied ? -1 : 1);
        QCOMPARE(activated, emptied ? QList<int>{-1} : QList<int>{});
        QCOMPARE(checks.passes(status), true);
    }
};

QTEST_MAIN(TstFieldChecks)
#include "tst_fieldchecks.moc"
