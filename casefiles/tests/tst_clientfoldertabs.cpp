// The case-file window with its classification tab, its state menu and its documents, used as a
// user would: the menu items open their dialogs by form name on the loaded case file, a deleted
// case file refuses the first two, and the window shows the stored state afterwards.
#include "FileStoreFixture.h"
#include "FinderTestData.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/ui/ClassificationTab.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/FolderStateForms.h"
#include "casefiles/ui/OtherDocsTab.h"
#include "casefiles/ui/ScanForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// The forms these tests register, taken out of the registry again in cleanup().
const QStringList StateForms = {QStringLiteral("ChangeFolderStateForm"), QStringLiteral("AutoInactiveFolderForm"),
                                QStringLiteral("DeleteFolderForm"), QStringLiteral("FolderPicForm")};

QAction *action(const TClientFolderForm &w, const QString &name)
{
    return w.findChild<QAction *>(name);
}

// Runs `act` on the modal dialog of type D once it is shown; gives up after two seconds.
template <class D> void onModal(const std::function<void(D *)> &act)
{
    // Has to be called before the action that opens the dialog: trigger() does not return until
    // the dialog closes, while the timer goes on firing inside the dialog's event loop.
    auto *timer = new QTimer;
    // Shared because the function returns long before the last tick, and a local counter would be
    // gone by then.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto *d = dynamic_cast<D *>(QApplication::activeModalWidget());
        // With a tick every 10 ms, the 200th miss comes after about 2 seconds. It falls through to
        // stop the timer, with no dialog to act on.
        if (!d && ++*tries < 200)
            return;
        // Stopped before `act` runs, since `act` may process events itself and another tick would
        // then run it a second time.
        timer->stop();
        timer->deleteLater();
        if (d)
            act(d);
    });
    timer->start(10);
}

// A stand-in dialog for `formName` recording the case file it was opened on and changing the
// case file's telephone, so the test sees whether the window read the case file again.
template <class In>
void registerFake(const QString &formName, qint64 In::*member, QList<qint64> &opened, db::Database &d)
{
    // The member pointer tells which field of the input holds the number, so one template serves
    // all three forms. The registered function keeps references to `opened` and `d`; both must
    // live as long as the form can be opened.
    FormRegistry::add<In>(formName, [member, &opened, &d](const In &in, QWidget *parent) -> QWidget * {
        opened << in.*member;
        // The telephone becomes the number of openings so far, "1" after the first and "2" after
        // the second, so each opening leaves a value of its own.
        d.exec(QStringLiteral("UPDATE Folder SET HomeTel = ? WHERE FolderId = ?"),
               {QString::number(opened.size()), in.*member});
        auto *dialog = new QDialog(parent);
        // Queued, so that the dialog is already running its event loop when it is told to close.
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return dialog;
    });
}

// The column name is joined into the text because a placeholder can stand only for a value. The
// result is compared as text, and a NULL reads as an empty string.
QString folderValue(db::Database &d, const char *column, qint64 folder)
{
    return d
        .scalar(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Folder WHERE FolderId = ?"),
                {folder})
        .toString();
}

} // namespace

// Messages are caught by a hook in all of these tests, so a question cannot hold up a run and its
// text can be checked afterwards. The forms, in contrast, are registered by the test that needs
// them, as the window's actions depend on which ones are there.
class TstClientFolderTabs : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    // The reply given to a caught question; true stands for Yes and lets the deletion go ahead.
    bool m_answer = true;

private Q_SLOTS:
    void init()
    {
        m_messages.clear();
        m_answer = true;
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answer;
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        // Leaves the registry as it was, because the next row of stateMenu() begins by checking
        // that nothing is registered.
        for (const QString &name : StateForms)
            FormRegistry::remove(name);
    }

    // item: the menu action; each opens its form on the header's 64-bit number and reloads.
    void stateMenu_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        // False for the delete item only: its dialog still opens on a case file that is already
        // deleted.
        QTest::addColumn<bool>("refusedWhenDeleted");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s change", qPrintable(engine)) << engine << "aChangeFolderState"
                                                           << "فعال/غیرفعال کردن پرونده" << true;
            QTest::addRow("%s schedule", qPrintable(engine)) << engine << "aAutoInactiveFolder"
                                                             << "غیرفعال سازی خودکار" << true;
            QTest::addRow("%s delete", qPrintable(engine)) << engine << "aDeleteFolder"
                                                           << "حذف پرونده" << false;
        }
    }
    void stateMenu()
    {
        QFETCH(QString, engine);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(bool, refusedWhenDeleted);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        loginTestUser();
        addFinderHouseholds(d);
        {
            // Nothing registered: the items and the menu button stay off.
            TClientFolderForm w(ClientFolderInput{BigFolderId});
            // The forms are looked up when the window is built, so this window stands in a block
            // of its own and is gone before any form is registered.
            QVERIFY(!action(w, item)->isEnabled());
            QVERIFY(!w.stateButton()->isEnabled());
        }
        QList<qint64> opened;
        // Only the form behind the tested item is registered. The menu button must come on for
        // that one alone.
        if (item == QLatin1String("aChangeFolderState"))
            registerFake(QStringLiteral("ChangeFolderStateForm"), &ChangeFolderStateInput::ChangeFolderStateFolderId,
                         opened, d);
        else if (item == QLatin1String("aAutoInactiveFolder"))
            registerFake(QStringLiteral("AutoInactiveFolderForm"), &AutoInactiveFolderInput::AutoInactiveFolderId,
                         opened, d);
        else
            registerFake(QStringLiteral("DeleteFolderForm"), &DeleteFolderInput::DeleteFolderFolderId, opened, d);
        {
            TClientFolderForm empty(ClientFolderInput{0});
            QVERIFY(!action(empty, item)->isEnabled()); // no case file loaded
        }
        // A new window, built after the registration, so that it finds the form.
        TClientFolderForm w(ClientFolderInput{BigFolderId});
        QVERIFY(w.stateButton()->isEnabled());
        QAction *a = action(w, item);
        QVERIFY(w.stateButton()->menu()->actions().contains(a));
        QCOMPARE(a->text(), caption);
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(opened, QList<qint64>{BigFolderId});
        QCOMPARE(w.field(QStringLiteral("HomeTel"))->text(), QStringLiteral("1")); // read again after the dialog

        w.numberBox()->setText(QStringLiteral("4")); // a deleted case file
        w.ReloadCaseFile();
        a->trigger();
        if (refusedWhenDeleted) {
            // The count is still 1, so the refusal came before the form was created.
            QCOMPARE(opened.size(), 1);
            QCOMPARE(m_messages, QStringList{TClientFolderForm::MsgDeletedFile});
        } else {
            // The delete form is opened a second time, now on number 4, and no message is shown on
            // the way.
            QCOMPARE(opened, (QList<qint64>{BigFolderId, 4}));
            QVERIFY(m_messages.isEmpty());
        }
    }

    // The real dialogs from the window: deactivate, schedule, delete; the header follows each,
    // and a deleted case file then refuses the state dialog.
    void stateDialogsFromWindow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void stateDialogsFromWindow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        loginTestUser();
        addFinderHouseholds(d);
        FormRegistry::addForm<TChangeFolderStateForm, ChangeFolderStateInput>(QStringLiteral("ChangeFolderStateForm"));
        FormRegistry::addForm<TAutoInactiveFolderForm, AutoInactiveFolderInput>(
            QStringLiteral("AutoInactiveFolderForm"));
        FormRegistry::addForm<TDeleteFolderForm, DeleteFolderInput>(QStringLiteral("DeleteFolderForm"));
        // The three steps below run on this one window and build on each other: the deletion comes
        // last because the other two dialogs are refused after it.
        TClientFolderForm w(ClientFolderInput{1});
        w.show();
        QVERIFY(!w.stateLabel()->isVisible());

        // onModal() gives up quietly when no dialog appears, so this flag proves that the dialog
        // came up and was opened on case file 1.
        bool seen = false;
        onModal<TChangeFolderStateForm>([&seen](TChangeFolderStateForm *f) {
            seen = f->folderId() == 1;
            f->stateBox()->setCurrentIndex(1); // "غیرفعال"
            // The reason is chosen by its stored id and not by its place in the list. The same id
            // is expected in DeactiveReasonId below.
            f->reasonBox()->setCurrentIndex(f->reasonBox()->findData(2));
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        });
        // Blocks until the save button has closed the dialog, which is why the clicks were set up
        // beforehand.
        action(w, QStringLiteral("aChangeFolderState"))->trigger();
        QVERIFY(seen);
        QCOMPARE(folderValue(d, "Active", 1), QStringLiteral("0"));
        QCOMPARE(folderValue(d, "DeactiveReasonId", 1), QStringLiteral("2"));
        QCOMPARE(w.stateLabel()->text(), QStringLiteral("غیرفعال"));
        QVERIFY(w.stateLabel()->isVisible());
        // The window was not told to reload here; the label and the bar's colour show that it did
        // so by itself after the dialog.
        QCOMPARE(w.headerBar()->palette().color(QPalette::Window), TClientFolderForm::InactiveColour);

        onModal<TAutoInactiveFolderForm>([](TAutoInactiveFolderForm *f) {
            f->scheduleBox()->setChecked(true);
            // Typed as a solar date and stored as a Gregorian one. The year 1403 began on
            // 2024/03/20, and five months of 31 days make 155 days, which leads to 2024/08/22.
            f->datePicker()->setText(QStringLiteral("1403/06/01"));
            f->reasonBox()->setCurrentIndex(f->reasonBox()->findData(1));
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        });
        action(w, QStringLiteral("aAutoInactiveFolder"))->trigger();
        QCOMPARE(folderValue(d, "AutoInactivate", 1), QStringLiteral("1"));
        QCOMPARE(folderValue(d, "AutoInactivateDate", 1), QStringLiteral("2024/08/22"));

        onModal<TDeleteFolderForm>([](TDeleteFolderForm *f) {
            f->reasonBox()->setCurrentIndex(f->reasonBox()->findData(3));
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        });
        action(w, QStringLiteral("aDeleteFolder"))->trigger();
        // One message for all three steps together, so deactivating and scheduling asked nothing.
        QCOMPARE(m_messages.size(), 1); // the deletion question, answered Yes
        QCOMPARE(folderValue(d, "Hazf", 1), QStringLiteral("1"));
        QCOMPARE(w.stateLabel()->text(), QStringLiteral("حذف شده"));
        // Counts the log rows under the three kinds of work: three steps leave three rows.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE TableName = 'Folder' AND TableIdValue = 1 "
                                         "AND Work IN (?, ?, ?)"),
                          {QStringLiteral("غیرفعال کردن پرونده"), QStringLiteral("ثبت غیرفعال کردن خودکار پرونده"),
                           QStringLiteral("حذف کردن پرونده")})
                     .toInt(),
                 3);

        // Kept for comparison: the refused action must not touch the stamp of the last edit.
        const QString editInfo = folderValue(d, "EditInfo", 1);
        // No onModal() is prepared here. Should the dialog open after all, this call would not
        // return until somebody closed it.
        action(w, QStringLiteral("aChangeFolderState"))->trigger(); // refused, nothing opens
        QCOMPARE(m_messages.last(), TClientFolderForm::MsgDeletedFile);
        QCOMPARE(folderValue(d, "EditInfo", 1), editInfo);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The classification is a tab of the window: it follows the case file shown, built from the
    // header's number, and a toggle there is stored for that case file.
    void classificationTab_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void classificationTab()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        loginTestUser();
        addFinderHouseholds(d);
        // Group 2 lies below group 1, and only the parent is given to the large case file. Case
        // file 10 gets no group, so the two differ in their marks.
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (1, 'ایتام', 0, 1)"));
        d.exec(
            QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (2, 'دانش آموز', 1, 1)"));
        d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, 1)"), {BigFolderId});
        TClientFolderForm w(ClientFolderInput{BigFolderId});
        // The window hands out its tabs through a common type, so the cast also proves that this
        // page really is the classification.
        auto *tab = dynamic_cast<ClassificationTab *>(w.tab(TClientFolderForm::Tab::Classification));
        QVERIFY(tab);
        auto *inner = qobject_cast<QTabWidget *>(w.outerTabs()->widget(0));
        QCOMPARE(inner->tabText(inner->indexOf(tab)), QStringLiteral("طبقه بندی"));
        QCOMPARE(tab->tree()->topLevelItem(0)->child(0)->data(0, Qt::UserRole + 1).toInt(), 2);

        // After the change the same group must lose its mark: 2 for the first case file, 1 for
        // number 10, which has no group.
        w.numberBox()->setText(QStringLiteral("10"));
        w.ReloadCaseFile();
        // Fetched again after the reload, as items held from the earlier case file may be gone.
        QTreeWidgetItem *top = tab->tree()->topLevelItem(0)->child(0);
        QCOMPARE(top->data(0, Qt::UserRole + 1).toInt(), 1);
        tab->tree()->setCurrentItem(top->child(0));
        QTest::keyClick(tab->tree(), Qt::Key_Space);
        // Case file 10 had no rows, so the one key press stored two: the child and its parent.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderGroup WHERE FolderId = 10")).toInt(), 2);

        w.numberBox()->setText(QStringLiteral("3")); // no such case file: nothing of 10 stays
        w.ReloadCaseFile();
        QCOMPARE(tab->tree()->topLevelItemCount(), 0);
        QCOMPARE(tab->propertyGrid()->rowCount(), 0);
    }

    // Pictures for a look by eye, when VELNORA_SHOTS names a folder: the window on its
    // classification tab (shown and editing a property), its members tab, and its state menu's
    // first dialog.
    void shots()
    {
        const QString dir = qEnvironmentVariable("VELNORA_SHOTS");
        if (dir.isEmpty())
            QSKIP("VELNORA_SHOTS not set");
        TestDatabase tdb;
        db::Database &d = tdb.db();
        loginTestUser();
        addFinderHouseholds(d);
        const QStringList groups = {"ایتام", "دانش آموز", "دبستان", "دبیرستان", "بیماران خاص", "سالمندان"};
        // Parent ids in the order of the names above, where the entry at i belongs to group i + 1.
        // So groups 3 and 4 lie below 2, which lies below 1, and groups 5 and 6 are at the top
        // level.
        const QList<int> parents = {0, 1, 2, 2, 0, 0};
        for (int i = 0; i < groups.size(); ++i)
            d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (?, ?, ?, ?)"),
                   {i + 1, groups.at(i), parents.at(i), i});
        // A whole branch from the top level down to the third, so the picture shows marks on all
        // three levels.
        for (int g : {1, 2, 3})
            d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (1, ?)"), {g});
        const QStringList tags = {"بیمار خاص", "اجاره نشین", "بدسرپرست", "نیازمند فوری"};
        for (int i = 0; i < tags.size(); ++i) {
            d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {i + 1, tags.at(i)});
            d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (1, ?)"), {i + 1});
        }
        d.exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (1, 'شغل پدر'), (2, 'مدرسه')"));
        d.exec(QStringLiteral("INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) VALUES "
                              "(1, 1, 'کارگر ساختمانی'), (1, 2, 'دبستان شهید بهشتی')"));
        // Registered before the window is built, so that the first item of the state menu appears
        // switched on in the picture.
        FormRegistry::addForm<TChangeFolderStateForm, ChangeFolderStateInput>(QStringLiteral("ChangeFolderStateForm"));
        TClientFolderForm w(ClientFolderInput{1});
        auto *inner = qobject_cast<QTabWidget *>(w.outerTabs()->widget(0));
        // The tab's common type is not the widget type the tab widget asks for, hence the cast
        // across to QWidget.
        inner->setCurrentWidget(dynamic_cast<QWidget *>(w.tab(TClientFolderForm::Tab::Classification)));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.grab().save(dir + QStringLiteral("/window-classification.png"));
        auto *classification = dynamic_cast<ClassificationTab *>(w.tab(TClientFolderForm::Tab::Classification));
        classification->propertyGrid()->setCurrentCell(0, 0);
        classification->editProperty();
        // Lets the layout and repaints caused by the edit state happen before the picture is
        // taken.
        QApplication::processEvents();
        w.grab().save(dir + QStringLiteral("/window-classification-editing.png"));
        // Ends the edit before the page changes, so nothing half entered is left behind in the
        // window.
        classification->cancelProperty();
        inner->setCurrentWidget(dynamic_cast<QWidget *>(w.tab(TClientFolderForm::Tab::Members)));
        QApplication::processEvents();
        w.grab().save(dir + QStringLiteral("/window-members.png"));
        QMenu *menu = w.stateButton()->menu();
        // popup() returns at once, where exec() would wait for a choice and the picture could not
        // be taken. The point is the button's lower left corner, turned into screen coordinates.
        menu->popup(w.stateButton()->mapToGlobal(QPoint(0, w.stateButton()->height())));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->grab().save(dir + QStringLiteral("/window-state-menu.png"));
        menu->hide();
        // Built directly and shown without blocking, so it can be photographed like any other
        // window.
        TChangeFolderStateForm dialog(ChangeFolderStateInput{1});
        dialog.stateBox()->setCurrentIndex(1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(dir + QStringLiteral("/window-state-dialog.png"));
    }

    // Pictures of the documents for a look by eye: the window's other-documents tab with a
    // picture row and a PDF row (shown and being changed), and the scans dialog with a stored scan.
    void documentShots()
    {
        const QString dir = qEnvironmentVariable("VELNORA_SHOTS");
        if (dir.isEmpty())
            QSKIP("VELNORA_SHOTS not set");
        TestDatabase tdb;
        loginTestUser();
        addFinderHouseholds(tdb.db());
        FileStoreFixture fs;
        TClientFolderForm w(ClientFolderInput{1});
        auto *tab = dynamic_cast<TOtherDocsTab *>(w.tab(TClientFolderForm::Tab::OtherDocs));
        auto *inner = qobject_cast<QTabWidget *>(w.outerTabs()->widget(0));
        inner->setCurrentWidget(tab);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<std::pair<QString, QString>> docs = {
            {QStringLiteral("اجاره نامه منزل"), fs.makeJpeg(QStringLiteral("lease.jpg"), Qt::darkCyan)},
            {QStringLiteral("گواهی پزشکی بیمارستان"), fs.makeFile(QStringLiteral("report.pdf"), "%PDF-1.4 test")}};
        // Stores the documents one after the other through the steps a user takes: new, title,
        // person, file, save. The save ends the entry, so the next round can start with new again.
        for (const auto &[title, file] : docs) {
            tab->aNewExecute();
            typeText(tab->edtTitle(), title);
            tab->cmbPerson()->setCurrentIndex(1);
            // Stands in for the file the user would pick, so it has to be set before the upload
            // asks for one.
            fs.chosen = file;
            tab->aUploadExecute();
            tab->aSaveExecute();
        }
        tab->Grid()->setCurrentRow(0); // the picture row, previewed
        QApplication::processEvents();
        w.grab().save(dir + QStringLiteral("/window-other-documents.png"));
        // Puts the selected row into editing for the second picture; the cancel afterwards leaves
        // the stored document as it was.
        tab->aEditExecute();
        QApplication::processEvents();
        w.grab().save(dir + QStringLiteral("/window-other-documents-entering.png"));
        tab->aCancelExecute();

        TFolderPicForm scans(FolderPicInput{1});
        // Picks the kind of scan by its stored id, before the picture is chosen.
        scans.cmbPicType()->setCurrentIndex(scans.cmbPicType()->findData(2));
        fs.chosen = fs.makeJpeg(QStringLiteral("scan.jpg"), Qt::darkYellow);
        scans.aSelectPicExecute();
        scans.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scans));
        scans.grab().save(dir + QStringLiteral("/scans.png"));
    }

    // "اصل مدارك پرونده" opens the scans of the loaded case file (above 32 bits); a scan stored
    // there belongs to that case file.
    void scansFromWindow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void scansFromWindow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        loginTestUser();
        addFinderHouseholds(d);
        FileStoreFixture fs;
        {
            TClientFolderForm w(ClientFolderInput{BigFolderId});
            // This window was built with no form registered, so the action is off; the next one is
            // built after the registration and has it on.
            QVERIFY(!action(w, QStringLiteral("aFolderPic"))->isEnabled()); // not registered
        }
        FormRegistry::addForm<TFolderPicForm, FolderPicInput>(QStringLiteral("FolderPicForm"));
        TClientFolderForm w(ClientFolderInput{BigFolderId});
        QAction *scans = action(w, QStringLiteral("aFolderPic"));
        QCOMPARE(scans->text(), QStringLiteral("اصل مدارك پرونده"));
        QVERIFY(scans->isEnabled());
        // Set before the dialog opens, because the code run on the dialog takes its picture from
        // here.
        fs.chosen = fs.makeJpeg(QStringLiteral("lease.jpg"), Qt::red);
        // Chooses the kind of scan, adds the picture and closes the dialog. Without the reject()
        // at the end, trigger() below would not return.
        onModal<TFolderPicForm>([](TFolderPicForm *f) {
            f->cmbPicType()->setCurrentIndex(f->cmbPicType()->findData(2));
            f->aSelectPicExecute();
            f->reject();
        });
        scans->trigger();
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderPic WHERE FolderId = ? AND PicTypeId = 2"),
                          {BigFolderId})
                     .toInt(),
                 1);
        // Together with the count before, this shows that the only row in the table is the one
        // under the full 64-bit number; a number cut to 32 bits would have put it elsewhere.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderPic")).toInt(), 1);
    }

    // The other-documents tab of the window: the covered members of the case file shown, a
    // document stored there, and the list following the number box.
    void otherDocsFromWindow_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void otherDocsFromWindow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        loginTestUser();
        addFinderHouseholds(d);
        FileStoreFixture fs;
        TClientFolderForm w(ClientFolderInput{1});
        auto *tab = dynamic_cast<TOtherDocsTab *>(w.tab(TClientFolderForm::Tab::OtherDocs));
        QVERIFY(tab);
        auto *inner = qobject_cast<QTabWidget *>(w.outerTabs()->widget(0));
        QCOMPARE(inner->tabText(inner->indexOf(tab)), QStringLiteral("سایر مستندات"));
        // The names are gathered first so that the whole list can be printed if the check fails.
        QStringList members;
        for (int i = 0; i < tab->cmbPerson()->count(); ++i)
            members << tab->cmbPerson()->itemText(i);
        QVERIFY2(!members.join(u',').contains(QStringLiteral("رضا")), qPrintable(members.join(u','))); // not covered
        // Exactly two covered members are offered, with no blank entry among them, so index 1 used
        // below is the second person.
        QCOMPARE(members.size(), 2);

        w.show();
        inner->setCurrentWidget(tab);
        tab->aNewExecute();
        typeText(tab->edtTitle(), QStringLiteral("گواهی پزشکی"));
        tab->cmbPerson()->setCurrentIndex(1);
        // The content only needs to start like a PDF; the test stores the file and does not open
        // it.
        fs.chosen = fs.makeFile(QStringLiteral("report.pdf"), "%PDF-1.4 test");
        tab->aUploadExecute();
        tab->aSaveExecute();
        // The status text confirms the save to the user, and the two counts after it check the
        // table and the list.
        QCOMPARE(tab->lblStatus()->text(), ListKit::kSaved);
        // Documents are stored by person and not by case file, so the count goes through the
        // persons of case file 1.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM OtherDocs WHERE Person_Code IN "
                                         "(SELECT Person_Code FROM Person WHERE FolderId = 1)"))
                     .toInt(),
                 1);
        QCOMPARE(tab->Grid()->rowCount(), 1);

        // The key goes straight to the number box, although the documents tab is the page in
        // front.
        QTest::keyClick(w.numberBox(), Qt::Key_Right); // case file 2 has no documents
        QCOMPARE(tab->Grid()->rowCount(), 0);
        QTest::keyClick(w.numberBox(), Qt::Key_Left);
        // Coming back to case file 1 lists the stored document again, so leaving it emptied only
        // the view.
        QCOMPARE(tab->Grid()->rowCount(), 1);
    }
};

// Written out instead of using QTEST_MAIN so that the right to left direction is set for the whole
// application before any window is built.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TstClientFolderTabs t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_clientfoldertabs.moc"
