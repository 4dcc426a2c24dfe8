// The statement-of-account editor on both engines: a new statement saved twice is one row with a
// "new" and a "changed" audit row; the date and title are required; its pages wait for the first
// save, then are stored and cleared; a statement opened to view offers no save and no page
// change, yet its viewer opens.

#include "casefiles/kit/PictureTabs.h"
#include "casefiles/tests/FileStoreFixture.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/MoneyScreens.h"
#include "money/statements/StatementForms.h"
#include "platform/db/Database.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace money;

namespace {

// Sends the text key by key, a press and a release for each character, so it passes through the
// field's own key handling as a user's typing would; setText() skips that. The characters go in at
// the cursor, so a caller that wants to replace a text clears the field first.
void type(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
}

// Finds an action by its object name, which must match exactly: a name the form doesn't have gives
// null, and the callers use the result unchecked.
QAction *action(QWidget *form, const char *name)
{
    return form->findChild<QAction *>(QLatin1String(name));
}

} // namespace

// Drives the real editor against a fresh database for each engine row. Messages the form would
// show are read from m_store->messages and stored rows through SQL, so each step checks both what
// the user sees and what was written.
class TestStatements : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    // Runs before every data row, so messages and stored files start empty for each engine.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        m_store = std::make_unique<FileStoreFixture>();
    }
    void cleanup()
    {
        // The chooser is static and outlives a test, while the one set in newSavedTwice refers to
        // a local variable; it is emptied here even after a failed check.
        casefiles::PictureTabs::setFileChooser({});
        m_store.reset();
    }

    void newSavedTwice_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void newSavedTwice()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        // Key -1 opens a statement not yet stored. The second value, 1, opens it for editing;
        // viewOnly passes 2 to open one for viewing.
        TSorateHesabEditForm form(casefiles::SorateHesabEditInput{-1, 1, folder});

        // Pages wait for the first save.
        action(&form, "aLoadPic1")->trigger();
        QCOMPARE(m_store->messages, QStringList{QStringLiteral("ابتدا اطلاعات را ذخیره کنید.")});

        m_store->messages.clear();
        // Each refused save lacks one field: first the date with the title filled, then the title
        // with the date filled. The expected message therefore doesn't depend on which check runs
        // first.
        type(form.titleEdit(), QStringLiteral("صورتحساب بیمارستان"));
        form.aSaveExecute();
        QCOMPARE(m_store->messages, QStringList{QStringLiteral("تاریخ صورتحساب مشخص نشده است.")});
        m_store->messages.clear();
        form.datePicker()->setText(QStringLiteral("1403/05/01"));
        form.titleEdit()->clear();
        form.aSaveExecute();
        QCOMPARE(m_store->messages, QStringList{QStringLiteral("عنوان صورتحساب مشخص نشده است.")});
        // Neither refused save may leave a row behind.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SorateHesab")), 0);

        m_store->messages.clear();
        type(form.titleEdit(), QStringLiteral("صورتحساب بیمارستان"));
        form.aSaveExecute();
        // A successful save leaves the dialog open, so the next save comes from the same form and
        // has to update the row the first one made.
        QVERIFY(form.result() != QDialog::Accepted);
        QCOMPARE(form.status()->text(), QStringLiteral("اطلاعات ذخيره شد"));
        form.titleEdit()->clear();
        type(form.titleEdit(), QStringLiteral("صورتحساب داروخانه"));
        form.aSaveExecute();
        QVERIFY(m_store->messages.isEmpty());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SorateHesab WHERE FolderId = ?"), {folder}), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Title FROM SorateHesab")).toString(),
                 QStringLiteral("صورتحساب داروخانه"));
        // The audit texts end in the case-file number, and the "new" row carries that number in
        // Cmnt as well. The comparison is exact, so Arabic and Persian forms of the same letter
        // count as different.
        const QString f = QString::number(folder);
        const QVariantList made{QString(QStringLiteral("ثبت اطلاعات صورت حساب پرونده ") + f), f};
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ? AND Cmnt = ?"), made), 1);
        const QVariantList changed{QString(QStringLiteral("ويرايش اطلاعات صورت حساب پرونده ") + f)};
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"), changed), 1);

        // A page stored under the statement just saved, then cleared.
        QImage page(40, 30, QImage::Format_RGB32);
        page.fill(Qt::darkCyan);
        const QString file = m_store->dir->filePath(QStringLiteral("page.jpg"));
        QVERIFY(page.save(file, "JPEG"));
        // Stands in for the file dialog, so the trigger below returns without a user. The path is
        // captured by reference and must live until the last load.
        casefiles::PictureTabs::setFileChooser([&](QWidget *) { return file; });
        action(&form, "aLoadPic2")->trigger();
        QVERIFY(m_store->messages.isEmpty());
        QVERIFY(!d.scalar(QStringLiteral("SELECT Pic2 FROM SorateHesabPic")).toString().isEmpty());
        action(&form, "aDeletePic2")->trigger();
        QCOMPARE(form.status()->text(), QStringLiteral("تصوير حذف شد"));
        // NULL and an empty text both pass here.
        QVERIFY(d.scalar(QStringLiteral("SELECT Pic2 FROM SorateHesabPic")).toString().isEmpty());
    }

    void viewOnly_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void viewOnly()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addFamily(d, 1);
        // Written by SQL under a fixed key, so the forms below are tested on reading a row they
        // didn't save.
        d.exec(QStringLiteral("INSERT INTO SorateHesab (SorateHesabId, FolderId, SorateHesabDate, Title) "
                              "VALUES (7, ?, '1403/04/01', 'قبض')"),
               {folder});
        TSorateHesabEditForm view(casefiles::SorateHesabEditInput{7, 2, 0});
        QCOMPARE(view.titleEdit()->text(), QStringLiteral("قبض"));
        QCOMPARE(view.datePicker()->text(), QStringLiteral("1403/04/01"));
        QVERIFY(view.titleEdit()->isReadOnly());
        QVERIFY(!view.datePicker()->isEnabled());
        // Saving, loading and deleting a page must be both disabled and hidden; the action's name
        // is the failure text.
        for (const char *name : {"aSave", "aLoadPic1", "aDeletePic3"}) {
            QVERIFY2(!action(&view, name)->isEnabled(), name);
            QVERIFY2(!action(&view, name)->isVisible(), name);
        }
        QVERIFY(action(&view, "aZoomPic1")->isEnabled());
        // The pages need the statement's key even in a view, since the viewer stays usable.
        QCOMPARE(view.pages()->key(), 7);

        // The same row opened for editing: the save must change row 7 and leave the count at 1.
        TSorateHesabEditForm edit(casefiles::SorateHesabEditInput{7, 1, 0});
        QVERIFY(!edit.titleEdit()->isReadOnly());
        edit.titleEdit()->clear();
        type(edit.titleEdit(), QStringLiteral("قبض برق"));
        edit.aSaveExecute();
        QCOMPARE(d.scalar(QStringLiteral("SELECT Title FROM SorateHesab WHERE SorateHesabId = 7")).toString(),
                 QStringLiteral("قبض برق"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SorateHesab")), 1);
    }

private:
    std::unique_ptr<FileStoreFixture> m_store;
};

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestStatements)
#include "tst_statements.moc"
