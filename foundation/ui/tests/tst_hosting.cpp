// Hosting top-level screens in the main window's tab, refusals, dialogs and the dimmer.

#include "UiTestSupport.h"

#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "testsupport/TestDatabase.h"

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace foundation;

using uitest::DemoScreen;

namespace {

// Checks that screens opened by name are hosted in the main window's tab, that a refused screen
// leaves the current one in place, and that modal dialogs pass the same checks, hand results back
// and dim the main window. Forms and permission rows are set up once for the run; init then gives
// each test a new main window, tab and message hook, and cleanup undoes the global state. TLib
// works on that shared state, so a test cannot call it before init has run. The screen factories
// count their calls, which tells a refusal made before creation from one made after.
struct DemoResult
{
    int answer = 0;
};
// The nested Result ties the input to what comes back: ShowDialog called with a DemoInput yields
// an optional DemoResult without the caller naming that type.
struct DemoInput
{
    using Result = DemoResult;
    int start = 0;
};
// Promises a DemoResult as well, but is registered with a plain QDialog that has no formResult,
// for the test where that mismatch must throw.
struct DemoOtherInput
{
    using Result = DemoResult;
};

// Hands back its start value plus two when "ok" is pressed.
class DemoDialog : public QDialog, public FormResult<DemoResult>
{
public:
    DemoDialog(const DemoInput &input, QWidget *parent) : QDialog(parent)
    {
        auto *ok = new QPushButton(QStringLiteral("ok"), this);
        ok->setObjectName(QStringLiteral("okButton"));
        // The input is captured by value, because the reference parameter may be gone by the time
        // the button is clicked.
        connect(ok, &QPushButton::clicked, this, [this, input] {
            // Stored before accept(), so the answer is in place when the modal loop ends and the
            // result is asked for.
            m_answer = input.start + 2;
            accept();
        });
    }
    // Empty unless "ok" was pressed, so closing the dialog another way gives no result instead of
    // a zero answer.
    std::optional<DemoResult> formResult() const override
    {
        if (m_answer == 0)
            return std::nullopt;
        return DemoResult{m_answer};
    }

private:
    // Zero stands for "no answer yet", so a test's start value plus two must not be zero; 40 gives
    // 42.
    int m_answer = 0;
};

// Both texts are matched letter for letter, so their Arabic yeh and kaf must not be swapped for
// the Persian letters that look alike.
const QString kRefused = QStringLiteral("دسترسي به اين فرم بسته شده است");
const QString kDuplicate = QStringLiteral("فرم تكراري ايجاد شده است");
} // namespace

class TstHosting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void hostsAndReplacesScreen();
    void sameScreenAgainReplacesItself();
    void refusedScreenLeavesCurrentOne();
    void noGroupIsRefusedWhereRowsExist();
    void showFromHandlerOfHostedScreenIsSafe();
    void secondInstanceIsRefused();
    void dialogsPassTheGate();
    void dialogRunsWithDimmer();
    void dimmerStaysWhileOuterDialogIsOpen();
    void dialogIsCentredOnItsOwner_data();
    void dialogIsCentredOnItsOwner();
    void dialogByNameHandsResultBack();
    void wrongInputTypeFailsAtOnce_data();
    void wrongInputTypeFailsAtOnce();
    void screenWithoutItsResultFailsAtOnce();

private:
    // Lives for the whole run: the permission rows stay fixed and the tests vary the session's
    // group instead.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QWidget> m_main;
    // Owned through m_main's widget tree, as is m_page; both pointers dangle from cleanup until
    // the next init.
    QTabWidget *m_tabs = nullptr;
    QWidget *m_page = nullptr;
    // What the message hook caught in place of real boxes, in order.
    QStringList m_messages;
    // Counts calls of the four DemoScreen factories; DemoDialog is registered without a counter.
    int m_created = 0;
};

void TstHosting::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    // A failure here makes Qt Test skip every test of the class, so none runs without its
    // database.
    QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
    uitest::addGroup(m_db->db(), 5);
    uitest::addScreenRows(m_db->db(), 900, QStringLiteral("SecretForm"));
    // Three permission cases result: SecretForm has rows and a 0 for group 5, OpenRowsForm has
    // rows but nothing for the group, and the two list forms have no rows at all.
    uitest::setFormSecurity(m_db->db(), 900, 5, 0);
    uitest::addScreenRows(m_db->db(), 901, QStringLiteral("OpenRowsForm"));

    for (const QString &name : {QStringLiteral("DemoListForm"), QStringLiteral("OtherListForm"),
                                QStringLiteral("SecretForm"), QStringLiteral("OpenRowsForm")}) {
        // The registry keeps this lambda after the loop has ended, so the name is captured by
        // value.
        FormRegistry::add(name, [this, name](QWidget *parent) {
            ++m_created;
            return new DemoScreen(name + QStringLiteral(" title"), parent);
        });
    }
    FormRegistry::addForm<DemoDialog, DemoInput>(QStringLiteral("DemoDialogForm"));
}

void TstHosting::init()
{
    m_main = std::make_unique<QWidget>();
    m_main->setGeometry(100, 100, 800, 600);
    m_tabs = new QTabWidget(m_main.get());
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("TabSheet1"));
    m_tabs->addTab(m_page, QString());
    // Shown because isVisible() on a hosted screen is true only while its parents are visible too.
    m_main->show();
    TLib::setMainWindow(m_main.get());
    TLib::setHost(m_tabs, m_page);
    m_messages.clear();
    // Answers every message at once with false, so no test hangs on a box that nobody closes.
    TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
        m_messages << msg;
        return false;
    });
    session().CurrentUserGroupId = QStringLiteral("5");
    // Starts off, so that dialogRunsWithDimmer can see ShowDialog switch it on.
    programSettings().UseDimmer = false;
    m_created = 0;
}

void TstHosting::cleanup()
{
    TLib::setMessageHook({});
    // Cleared before the window is destroyed, so TLib is not left pointing at a dead widget.
    TLib::setMainWindow(nullptr);
    m_main.reset();
    // Replaced screens are released by deferred deletion, which otherwise waits for an event loop.
    // Flushing it here keeps a leftover screen from holding its name into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstHosting::hostsAndReplacesScreen()
{
    QVERIFY(TLib::show(QStringLiteral("DemoListForm")));
    // A QPointer turns null when the widget is deleted, which lets the test follow the old screen
    // past its release.
    QPointer<QWidget> first = TLib::currentTabForm();
    QVERIFY(first);
    QCOMPARE(first->objectName(), QStringLiteral("DemoListForm"));
    QCOMPARE(first->parentWidget(), m_page);
    QVERIFY(first->isVisible());
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("DemoListForm title"));

    QVERIFY(TLib::show(QStringLiteral("OtherListForm")));
    QCOMPARE(TLib::currentTabForm()->objectName(), QStringLiteral("OtherListForm"));
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("OtherListForm title"));
    // Until deferred deletions are flushed the old screen may still exist, but it must no longer
    // show.
    QVERIFY(!first || !first->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(m_messages.isEmpty());
}

void TstHosting::sameScreenAgainReplacesItself()
{
    QVERIFY(TLib::show(QStringLiteral("DemoListForm")));
    QWidget *first = TLib::currentTabForm();
    // The hosted instance is being replaced, so it does not make the new one a second instance.
    QVERIFY(TLib::show(QStringLiteral("DemoListForm")));
    // The old pointer is compared but not followed, since its screen may already be released.
    QVERIFY(TLib::currentTabForm() != first);
    QCOMPARE(TLib::currentTabForm()->objectName(), QStringLiteral("DemoListForm"));
    QVERIFY(m_messages.isEmpty());
}

void TstHosting::refusedScreenLeavesCurrentOne()
{
    QVERIFY(TLib::show(QStringLiteral("DemoListForm")));
    QPointer<QWidget> current = TLib::currentTabForm();
    // Restarted after the first screen, so the count below belongs to SecretForm alone.
    m_created = 0;

    QVERIFY(!TLib::show(QStringLiteral("SecretForm")));
    QCOMPARE(m_messages, QStringList{kRefused});
    QCOMPARE(m_created, 0); // asked before anything was created
    // Flushed so that a deletion wrongly queued for the current screen would turn the QPointer
    // null before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(current);
    QCOMPARE(TLib::currentTabForm(), current.data());
    QVERIFY(current->isVisible());
    QCOMPARE(m_tabs->tabText(0), QStringLiteral("DemoListForm title"));
}

void TstHosting::noGroupIsRefusedWhereRowsExist()
{
    session().CurrentUserGroupId.clear();
    QVERIFY(TLib::show(QStringLiteral("DemoListForm"))); // no Form row: open to all
    QVERIFY(!TLib::show(QStringLiteral("OpenRowsForm")));
    QCOMPARE(m_messages, QStringList{kRefused});
    QCOMPARE(TLib::currentTabForm()->objectName(), QStringLiteral("DemoListForm"));

    // Text that is not a plain number opens nothing on a screen with rows, although it begins with
    // the valid group 5.
    session().CurrentUserGroupId = QStringLiteral("5 OR 1=1");
    QVERIFY(!TLib::show(QStringLiteral("OpenRowsForm")));

    session().CurrentUserGroupId = QStringLiteral("5");
    QVERIFY(TLib::show(QStringLiteral("OpenRowsForm"))); // rows, but none for the group
}

void TstHosting::showFromHandlerOfHostedScreenIsSafe()
{
    QVERIFY(TLib::show(QStringLiteral("DemoListForm")));
    // The cast relies on the factory registered for this name creating a DemoScreen.
    auto *screen = static_cast<DemoScreen *>(TLib::currentTabForm());
    QPointer<QWidget> guard(screen);
    QAction *back = screen->action(QStringLiteral("aSave"));
    bool after = false;
    // The return action of a hosted screen hosts another screen from its own handler.
    connect(back, &QAction::triggered, screen, [&after, screen] {
        TLib::show(QStringLiteral("OtherListForm"));
        // Reads the old screen after it was replaced, which works only if its deletion is
        // deferred. The title "DemoListForm title" is not empty, so the flag becomes true.
        after = screen->windowTitle().size() > 0; // the old screen is still alive here
    });
    // The handler runs inside trigger(), so the flag is already set when this call returns.
    back->trigger();
    QVERIFY(after);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QCOMPARE(TLib::currentTabForm()->objectName(), QStringLiteral("OtherListForm"));
}

void TstHosting::secondInstanceIsRefused()
{
    QVERIFY(TLib::show(QStringLiteral("DemoListForm")));
    const int created = m_created;
    const int result = TLib::ShowDialog(QStringLiteral("DemoListForm"), true);
    QCOMPARE(result, int(QDialog::Rejected));
    // Unlike a permission refusal, a duplicate is found after the factory has run, so exactly one
    // more screen was created.
    QCOMPARE(m_created, created + 1);
    // The message carries the refused instance's name on its second line: the screen name with
    // "_1" added.
    QCOMPARE(m_messages, QStringList{kDuplicate + QLatin1Char('\n') + QStringLiteral("DemoListForm_1")});
    QCOMPARE(TLib::currentTabForm()->objectName(), QStringLiteral("DemoListForm"));

    // Once the hosted one is gone the name is free again.
    QVERIFY(TLib::show(QStringLiteral("OtherListForm")));
    m_messages.clear();
    // Armed before ShowDialog, because that call blocks in its modal loop until something closes
    // the dialog.
    uitest::whenModal([](QWidget *w) { w->close(); });
    TLib::ShowDialog(QStringLiteral("DemoListForm"), true);
    QVERIFY(m_messages.isEmpty());
}

// A dialog, opened by name or made by its caller, is refused by the screen's permission as a
// hosted screen is, and never shows.
void TstHosting::dialogsPassTheGate()
{
    QCOMPARE(TLib::ShowDialog(QStringLiteral("SecretForm"), true), int(QDialog::Rejected));
    QCOMPARE(m_messages, QStringList{kRefused});
    m_messages.clear();
    // Made without the registry, so the name set on it is what links this dialog to SecretForm's
    // rows.
    DemoScreen made(QStringLiteral("SecretForm"));
    made.setObjectName(QStringLiteral("SecretForm"));
    QCOMPARE(TLib::ShowDialog(&made, true), int(QDialog::Rejected));
    QCOMPARE(m_messages, QStringList{kRefused});
    QVERIFY(!made.isVisible());
}

void TstHosting::dialogRunsWithDimmer()
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("DemoEditForm"));
    dialog.setWindowTitle(QStringLiteral("caption"));
    bool dimmed = false;
    bool dimmerIsWindow = true;
    QRect dimmerRect;
    QColor seen;
    QWindow *owner = nullptr;
    // Runs inside the dialog's modal loop. It copies what it sees into locals and the checks
    // follow later, since a failing QVERIFY in here would only leave the lambda.
    uitest::whenModal([&](QWidget *w) {
        auto *dimmer = m_main->findChild<QWidget *>(QStringLiteral("DimmerForm"));
        dimmed = dimmer && dimmer->isVisible();
        if (dimmer) {
            dimmerIsWindow = dimmer->isWindow();
            dimmerRect = dimmer->geometry();
            // What the user sees of the main window: its own colour under the veil.
            seen = m_main->grab().toImage().pixelColor(5, 5);
        }
        owner = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        static_cast<QDialog *>(w)->accept();
    });
    QCOMPARE(TLib::ShowDialog(&dialog, true), int(QDialog::Accepted));
    QVERIFY(dimmed);
    // Painted inside the main window: no compositor or window manager can put it above the dialog.
    QVERIFY(!dimmerIsWindow);
    QCOMPARE(dimmerRect, m_main->rect());
    const QColor under = m_main->grab().toImage().pixelColor(5, 5); // the same spot undimmed
    // Mixes a veil of alpha 200 over the window's colour: 255 under a veil of 217 gives (255 * 55
    // + 217 * 200) / 255 = 225. The checks below allow 2 either way for rounding.
    const auto blend = [](int below, int veil) { return (below * 55 + veil * 200) / 255; };
    QVERIFY2(qAbs(seen.red() - blend(under.red(), 217)) <= 2, qPrintable(seen.name()));
    QVERIFY2(qAbs(seen.blue() - blend(under.blue(), 225)) <= 2, qPrintable(seen.name()));
    // The dialog itself is a window of its own, owned by the main window.
    QCOMPARE(owner, m_main->windowHandle());
    // init had set this to false, so the dialog call itself turned it on.
    QVERIFY(programSettings().UseDimmer);
    QVERIFY(dialog.windowTitle().isEmpty()); // AutoSetting
    // The dimmer is hidden, not deleted, so the next dialog finds the same widget by name.
    QVERIFY(!m_main->findChild<QWidget *>(QStringLiteral("DimmerForm"))->isVisible());

    // From now on every modal window is dimmed, Qt's own boxes too.
    bool dimmedAgain = false;
    QDialog plain;
    uitest::whenModal([&](QWidget *w) {
        dimmedAgain = m_main->findChild<QWidget *>(QStringLiteral("DimmerForm"))->isVisible();
        w->close();
    });
    // Plain exec() bypasses TLib, so the dimming seen here does not depend on ShowDialog.
    plain.exec();
    QVERIFY(dimmedAgain);
}

void TstHosting::dialogIsCentredOnItsOwner_data()
{
    QTest::addColumn<bool>("autoSetting");
    QTest::addColumn<QSize>("resizedTo"); // empty: laid out at its own size
    // A default QSize is invalid, and the test reads that as "not resized".
    QTest::newRow("auto setting, own size") << true << QSize();
    QTest::newRow("own frame, own size") << false << QSize();
    QTest::newRow("auto setting, resized by its form") << true << QSize(500, 350);
}

void TstHosting::dialogIsCentredOnItsOwner()
{
    QFETCH(bool, autoSetting);
    QFETCH(QSize, resizedTo);
    QDialog dialog;
    auto *content = new QWidget(&dialog);
    // With the layout's margins this comes out a little above 300 x 200, hence the upper bounds of
    // 400 x 300 at the end.
    content->setMinimumSize(300, 200);
    (new QVBoxLayout(&dialog))->addWidget(content);
    // Resized before it is shown, as a form would do itself; the size must survive being shown and
    // centred.
    if (resizedTo.isValid())
        dialog.resize(resizedTo);
    QRect shown;
    QSize inner;
    uitest::whenModal([&](QWidget *w) {
        shown = w->frameGeometry();
        inner = w->size();
        static_cast<QDialog *>(w)->accept();
    });
    TLib::ShowDialog(&dialog, autoSetting);
    // Frames are compared, so title bars count on both sides; the 2 pixels allowed cover rounding
    // of the centres.
    const QPoint off = shown.center() - m_main->frameGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2 off").arg(off.x()).arg(off.y())));
    if (resizedTo.isValid())
        QCOMPARE(inner, resizedTo);
    else
        QVERIFY2(inner.width() < 400 && inner.height() < 300, "laid out at its own size");
}

void TstHosting::dimmerStaysWhileOuterDialogIsOpen()
{
    programSettings().UseDimmer = true;
    // Looked up before either dialog opens and used without a null check, so the dimmer must exist
    // ahead of its first use.
    QWidget *dimmer = m_main->findChild<QWidget *>(QStringLiteral("DimmerForm"));
    bool dimmedAfterInner = false;
    QDialog outer;
    outer.setObjectName(QStringLiteral("OuterForm"));
    uitest::whenModal(
        [&](QWidget *) {
            QDialog inner(&outer);
            inner.setObjectName(QStringLiteral("InnerForm"));
            // Armed from within the outer dialog's handler. The name filter keeps it from firing
            // on the outer dialog, which is already modal.
            uitest::whenModal([](QWidget *w) { w->close(); }, uitest::named(QStringLiteral("InnerForm")));
            inner.exec();
            // Read between the two closings: the inner dialog is gone and the outer one still
            // open.
            dimmedAfterInner = dimmer->isVisible();
            outer.close();
        },
        uitest::named(QStringLiteral("OuterForm")));
    outer.exec();
    QVERIFY(dimmedAfterInner);
    QVERIFY(!dimmer->isVisible());
}

void TstHosting::dialogByNameHandsResultBack()
{
    uitest::whenModal([](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("okButton"))->click(); },
                      uitest::named(QStringLiteral("DemoDialogForm")));
    // DemoInput{40} travels through the registry into the dialog, and the click turns it into 42.
    const std::optional<DemoResult> result = TLib::ShowDialog(QStringLiteral("DemoDialogForm"), DemoInput{40});
    QVERIFY(result.has_value());
    QCOMPARE(result->answer, 42);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Released after the call: the name is free for the next one.
    const QWidgetList all = QApplication::allWidgets();
    // Searches all widgets of the application, so a dialog left without a parent would be found
    // too.
    for (QWidget *w : all)
        QVERIFY(w->objectName() != QStringLiteral("DemoDialogForm"));
}

void TstHosting::wrongInputTypeFailsAtOnce_data()
{
    QTest::addColumn<QString>("how");
    // Three rows misuse DemoDialogForm, which takes a DemoInput; the last gives an input to
    // DemoListForm, which takes none.
    QTest::newRow("dialog, other input") << "dialog";
    QTest::newRow("dialog, no input") << "plain dialog";
    QTest::newRow("hosted, other input") << "show";
    QTest::newRow("no-input screen given one") << "show input";
}

void TstHosting::wrongInputTypeFailsAtOnce()
{
    QFETCH(QString, how);
    const int before = m_created;
    QString what;
    try {
        if (how == QLatin1String("dialog"))
            TLib::ShowDialog(QStringLiteral("DemoDialogForm"), PasswordInput{7});
        else if (how == QLatin1String("plain dialog"))
            TLib::ShowDialog(QStringLiteral("DemoDialogForm"));
        else if (how == QLatin1String("show"))
            TLib::show(QStringLiteral("DemoDialogForm"), PasswordInput{7});
        else
            TLib::show(QStringLiteral("DemoListForm"), DemoInput{1});
        // QFAIL returns from the test and throws nothing, so the catch below cannot swallow it.
        QFAIL("no exception");
    } catch (const std::logic_error &e) {
        what = QString::fromUtf8(e.what());
    }
    QVERIFY2(what.contains(QStringLiteral("takes")), qPrintable(what));
    QVERIFY2(what.contains(QStringLiteral("Input")), qPrintable(what));
    // Guards the last row, whose factory counts; DemoDialogForm has no counter and is covered by
    // the tab check that follows.
    QCOMPARE(m_created, before);
    QVERIFY(!TLib::currentTabForm() || TLib::currentTabForm()->objectName() != QStringLiteral("DemoDialogForm"));
}

void TstHosting::screenWithoutItsResultFailsAtOnce()
{
    // Registering succeeds even though a QDialog cannot deliver a DemoResult; the mismatch shows
    // when the form is opened.
    FormRegistry::add<DemoOtherInput>(QStringLiteral("NoResultForm"),
                                      [](const DemoOtherInput &, QWidget *parent) { return new QDialog(parent); });
    QVERIFY_THROWS_EXCEPTION(std::logic_error, TLib::ShowDialog(QStringLiteral("NoResultForm"), DemoOtherInput{}));
    // The registry outlives the test, so the broken entry is taken out again.
    FormRegistry::remove(QStringLiteral("NoResultForm"));
}

QTEST_MAIN(TstHosting)
#include "tst_hosting.moc"
