#pragma once
// Shared by the case-file editor tests: a database with the reference lists, a logged-in user,
// messages recorded instead of shown (cleanup() removes the hook), duplicate lists closed as
// soon as they open, and helpers that type into an editor as a user would.

#include "CaseFileTestData.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

struct EditorFixture
{
    explicit EditorFixture(const QString &engine) : tdb(engine)
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        programSettings().KafoYeFlag = false;
        seedReferenceLists(tdb.db());
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            events << QStringLiteral("message: ") + msg;
            return answerYes;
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

    template <class Form> static void show(Form &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        if (!QTest::qWaitForWindowActive(&f))
            qWarning("the dialog did not become active");
    }
    template <class Form> static void type(Form &f, const char *name, const QString &text)
    {
        auto *e = qobject_cast<QLineEdit *>(f.template findChild<QWidget *>(QLatin1String(name)));
        QApplication::setActiveWindow(&f);
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Chooses as a user does (the box's activated signal included); -1 empties it.
    template <class Form> static void choose(Form &f, const char *name, const QVariant &key)
    {
        auto *c = qobject_cast<QComboBox *>(f.template findChild<QWidget *>(QLatin1String(name)));
        int index = -1;
        for (int i = 0; i < c->count(); ++i)
            if (key.isValid() && c->itemData(i).toString() == key.toString())
                index = i;
        c->setCurrentIndex(index);
        Q_EMIT c->activated(index);
    }
    // With VELNORA_SHOTS set, the widget as a picture in that folder.
    static void shot(QWidget &w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELNORA_SHOTS");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    TestDatabase tdb;
    QStringList events;
    QTimer watch;
    bool answerYes = true;
};
