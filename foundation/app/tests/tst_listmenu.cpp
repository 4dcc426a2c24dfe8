// Every main-menu entry of the lists opens its screen for the first group, and the list takes a
// new row there, on each engine.
#include "ShellFixture.h"

#include "foundation/app/lists/KhadamatTypeListForm.h"
#include "foundation/app/lists/ListForms.h"
#include "foundation/app/main/MainMenuTable.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/DBGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

using namespace foundation;

// Logs a user in through the shell fixture and walks the main-menu table once per engine,
// triggering the action of each entry whose form is one of the lists. A tab entry is checked in
// the shell itself, a dialog entry from a timer that runs inside the dialog's own event loop. Both
// paths add a row and count the entry as opened.
class TestListMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuEntriesOpenAndEdit_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void menuEntriesOpenAndEdit()
    {
        QFETCH(QString, engine);
        ShellFixture f(engine);
        QVERIFY2(f.tdb.isValid(), qPrintable(f.tdb.error()));
        f.addUser(10, QStringLiteral("maryam"), QStringLiteral("pw"), -1);
        QVERIFY(f.login(QStringLiteral("maryam"), QStringLiteral("pw")));
        // The city and area dialogs need a parent to choose before they take a new row, so
        // province 7 and city 9 must exist before the walk starts.
        f.db().exec(QStringLiteral("INSERT INTO Province (ProvinceID, Province, CountryId) VALUES (7, 'فارس', 1)"));
        f.db().exec(QStringLiteral("INSERT INTO City (CityId, City, ProvinceId) VALUES (9, 'شیراز', 7)"));

        // These two screens are named by hand and the others come from the descriptors. The final
        // count relies on a name standing here once.
        QStringList names{QStringLiteral("GroupListForm"), QStringLiteral("KhadamatTypeListForm")};
        for (const ListDescriptor &d : listDescriptors())
            names << d.formName;
        int opened = 0;
        for (const MainMenuEntry &entry : mainMenuEntries()) {
            const QString formName = QString::fromUtf8(entry.formName);
            if (!names.contains(formName))
                continue;
            QAction *action = f.window->findAction(QString::fromUtf8(entry.actionName));
            QVERIFY2(action && action->isEnabled(), entry.actionName);
            if (entry.how == MenuOpen::Tab) {
                action->trigger();
                QCoreApplication::processEvents();
                QCOMPARE(f.hostedName(), formName);
                // A tab entry is expected to host this class, so another list opened as a tab
                // stops the test here.
                auto *types = qobject_cast<TKhadamatTypeListForm *>(TLib::currentTabForm());
                QVERIFY(types);
                const int before = types->typeGrid()->rowCount();
                types->New();
                types->NameEdit()->setText(QStringLiteral("عینک"));
                types->Save();
                QCOMPARE(types->typeGrid()->rowCount(), before + 1);
                // Shift+Esc goes back to the home page.
                types->findChild<QAction *>(QStringLiteral("aReturn"))->trigger();
                QCoreApplication::processEvents();
                QCOMPARE(f.hostedName(), QStringLiteral("MainMenuForm"));
                ++opened;
                continue;
            }
            // The dialogs opened with their own frame are the ones whose list says so.
            for (const ListDescriptor &d : listDescriptors()) {
                // A form named by hand matches no descriptor, so nothing is compared for it.
                if (d.formName == formName)
                    QCOMPARE(entry.how == MenuOpen::Dialog, d.autoSetting);
            }
            QString seen;
            bool added = false;
            // Queued before the trigger because a modal dialog blocks until it closes. With no
            // modal window the name stays empty and the comparison after the trigger fails.
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                seen = FormRegistry::formNameOf(modal);
                if (auto *list = qobject_cast<TListEditForm *>(modal)) {
                    QList<QComboBox *> boxes = list->parentBoxes();
                    for (QComboBox *box : boxes) {
                        // Going from the top box down matters, since choosing a parent fills the
                        // box below it.
                        if (box->currentIndex() < 0 && box->count() > 0)
                            box->setCurrentIndex(0);
                    }
                    const int before = list->Grid()->rowCount();
                    list->New();
                    list->textEdit()->setText(QStringLiteral("نمونه"));
                    list->Save();
                    // The result is carried out in a flag: a failed check macro would leave the
                    // lambda before the reject and the dialog would stay open.
                    added = list->Grid()->rowCount() == before + 1;
                } else {
                    added = true;
                }
                // Ends the dialog's event loop, which lets the trigger return.
                static_cast<QDialog *>(modal)->reject();
            });
            action->trigger();
            QCOMPARE(seen, formName);
            QVERIFY2(added, entry.actionName);
            ++opened;
        }
        // A list without a menu entry makes this count too small, and a second entry for the same
        // list makes it too large.
        QCOMPARE(opened, int(names.size()));
    }
};

QTEST_MAIN(TestListMenu)
#include "tst_listmenu.moc"
