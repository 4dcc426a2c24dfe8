#pragma once
// Shared by the new-case-file tests: a database with the reference lists, a logged-in user,
// messages recorded instead of shown (the test's cleanup() removes the hook), the duplicate lists closed as soon as
// they open (their name and row count recorded), and helpers that type into the dialog as a user would.

#include "CaseFileTestData.h"
#include "casefiles/ui/FolderNewForm.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

struct FolderNewFixture
{
    explicit FolderNewFixture(const QString &engine) : tdb(engine)
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        programSettings().KafoYeFlag = false; // typed letters are stored as typed
        seedReferenceLists(tdb.db());
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            events << QStringLiteral("message: ") + msg;
            return false;
        });
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (auto *list = qobject_cast<TSameListForm *>(QApplication::activeModalWidget())) {
                events << QStringLiteral("list: %1 %2").arg(list->objectName()).arg(list->grid()->rowCount());
                list->reject();
            }
        });
        watch.start(5);
    }

    db::Database &db() { return tdb.db(); }

    // A form shown and active, so the focus moves as it does for a user.
    std::unique_ptr<TFolderNewForm> openForm()
    {
        auto form = std::make_unique<TFolderNewForm>();
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the dialog did not become active");
        return form;
    }

    // The dialog's control of that object name ("edtNatCode", "cmbBank", ...); nullptr if none.
    static QWidget *field(const TFolderNewForm &f, const QString &name) { return f.findChild<QWidget *>(name); }

    static void type(TFolderNewForm &f, const char *name, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(field(f, QLatin1String(name)));
        QApplication::setActiveWindow(&f);
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            keyText(e, text);
    }
    // Letter by letter (QTest's text helpers know only ASCII).
    static void keyText(QWidget *w, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void choose(TFolderNewForm &f, const char *name, const QVariant &value)
    {
        auto *c = qobject_cast<QComboBox *>(field(f, QLatin1String(name)));
        c->setCurrentIndex(c->findData(value));
    }
    // Leaves the field with Tab, as a user does.
    static void leave(TFolderNewForm &f, const char *name)
    {
        QWidget *w = field(f, QLatin1String(name));
        QApplication::setActiveWindow(&f); // back from a list that was shown
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key_Tab);
    }

    TestDatabase tdb;
    QStringList events; // messages and lists, in order
    QTimer watch;
};
