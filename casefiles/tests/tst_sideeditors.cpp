/*
 * Drives the case file's side dialogs for the guardian, the introducer and the household income as
 * a user would, then compares the tables, the log and the widgets with what was entered. A test
 * creates its EditorFixture first, adds a household through the fixture's database and only then
 * builds the form, which gets the household's id in its input struct. Widgets are reached by
 * object name, so renaming one in a form breaks the test that types into it. Saving and the
 * picture actions run through the forms' own execute methods, and the outcome is read back with
 * separate queries. The program settings and the two hooks are shared between tests, so init() and
 * cleanup() set and reset them around each run. The save and income tests repeat for each
 * available engine; the others use SQLite.
 */
#include "EditorFixture.h"
#include "casefiles/ui/FamilyDaramadEditForm.h"
#include "casefiles/ui/GhayemEditForm.h"
#include "casefiles/ui/SameListForm.h"
#include "platform/filechooser/FileChooser.h"
#include "testsupport/Fixtures.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCursor>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Compares the whole Work text, so a caller has to append the case file number exactly as the form
// does. A text that was never logged gives 0.
int logRows(db::Database &d, const QString &work)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"), {work}).toInt();
}

} // namespace

class TestSideEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Qt Test calls init() before each data row as well as each test function, so no row sees
        // the files of the one before.
        m_dir = std::make_unique<QTemporaryDir>();
        ProgramSettings &p = programSettings();
        // The settings are held by reference: these values stay in force for whatever reads them
        // afterwards, until the next init().
        p.ProgramFolder = m_dir->path();
        p.IniPicPath = QStringLiteral("Files\\Scan");
        p.IniNetworkPath = false;
        p.IniDirectPath = false;
    }
    // Runs after a failed test too, which is why the hooks are reset here and not at the end of a
    // test. The chooser hook of guardianPicture() refers to that function's locals and would
    // dangle if a later test called it.
    void cleanup()
    {
        TLib::setMessageHook({});
        filechooser::setChooserHook({});
        m_dir.reset();
    }

    // A case file without a guardian: the first save inserts and logs the insert text, the
    // next logs the edit text; the dialog stays open. The introducer the same with its texts.
    void saveInsertsThenEdits_data()
    {
        // The engine column comes first, so each row below must stream the engine name before the
        // flag.
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("guardian");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("guardian %s", qPrintable(e)) << e << true;
            QTest::addRow("introducer %s", qPrintable(e)) << e << false;
        }
    }
    void saveInsertsThenEdits()
    {
        QFETCH(QString, engine);
        QFETCH(bool, guardian);
        EditorFixture fx(engine);
        // The 30 given here is the case file number that the log texts checked below end with.
        const qint64 folder = Fixtures::addHousehold(fx.db(), {30});
        // Both dialogs are driven through their common base, so one set of steps serves both; just
        // the table, the log texts and the picture depend on the kind.
        std::unique_ptr<TSideRecordEditForm> form;
        if (guardian)
            form = std::make_unique<TGhayemEditForm>(GhayemEditInput{folder});
        else
            form = std::make_unique<TMoarefEditForm>(MoarefEditInput{folder});
        EditorFixture::show(*form);
        QCOMPARE(form->picture() != nullptr, guardian);
        form->aSaveExecute(); // nothing typed: refused, with its text read whole
        // Layout may settle only after events have run, so the width is polled. A label narrower
        // than its size hint would cut the refusal text.
        QTRY_VERIFY(form->status()->width() >= form->status()->sizeHint().width());
        QCOMPARE(fx.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                             SideRecordData::table(guardian ? SideKind::Guardian : SideKind::Introducer))
                     .toInt(),
                 0);
        // The 2 picked here and the 2 for the job are compared with the stored RelationId and
        // JobId further down.
        EditorFixture::choose(*form, "cmbRelation", 2);
        EditorFixture::type(*form, "edtName", QStringLiteral("محمود"));
        EditorFixture::type(*form, "edtFamily", QStringLiteral("صادقی"));
        EditorFixture::type(*form, "edtCell", QStringLiteral("09351234567"));
        EditorFixture::choose(*form, "cmbJob", 2);
        // This save goes through the button, the later one through the method, so the button's
        // connection is tested as well.
        form->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        QVERIFY(form->isVisible());
        QCOMPARE(form->status()->text(), QStringLiteral("اطلاعات ذخیره شد."));
        const SideKind kind = guardian ? SideKind::Guardian : SideKind::Introducer;
        QVariantMap row = SideRecordData::load(fx.db(), kind, folder);
        QCOMPARE(row.value(QStringLiteral("Name")).toString(), QStringLiteral("محمود"));
        QCOMPARE(row.value(QStringLiteral("RelationId")).toInt(), 2);
        QCOMPARE(row.value(QStringLiteral("JobId")).toInt(), 2);
        QCOMPARE(row.value(QStringLiteral("Cell")).toString(), QStringLiteral("09351234567"));
        // The number follows the text with nothing in between. A count of 1 also shows that the
        // refused attempt did not log this text.
        QCOMPARE(logRows(fx.db(), SideRecordData::insertWork(kind) + QStringLiteral("30")), 1);
        EditorFixture::type(*form, "edtAddr", QStringLiteral("قم، خیابان صفائیه"));
        // The same form object saves again and has to know that its row now exists: the log gets
        // the edit text and the table still holds one row.
        form->aSaveExecute();
        QCOMPARE(logRows(fx.db(), SideRecordData::editWork(kind) + QStringLiteral("30")), 1);
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + SideRecordData::table(kind)).toInt(), 1);
    }

    // These dialogs open without a caption, so each shows its title in the dialog itself.
    void titles_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");
        QTest::newRow("guardian") << "GhayemEditForm" << QStringLiteral("اطلاعات قیـم");
        QTest::newRow("introducer") << "MoarefEditForm" << QStringLiteral("اطلاعات معرف");
        QTest::newRow("income") << "FamilyDaramadEditForm" << QStringLiteral("درآمد خانواده");
        QTest::newRow("same case files") << "SameFolderForm" << QStringLiteral("ليست پرونده ها");
        QTest::newRow("same persons") << "SamePersonForm" << QStringLiteral("ليست مددجویان");
    }
    void titles()
    {
        QFETCH(QString, form);
        QFETCH(QString, title);
        EditorFixture fx(QStringLiteral("SQLite"));
        const qint64 folder = Fixtures::addHousehold(fx.db(), {30});
        // Factories instead of finished dialogs, so that just the one named by the data row is
        // built. The household id is copied into those that need it.
        const QHash<QString, std::function<QDialog *()>> make = {
            {QStringLiteral("GhayemEditForm"), [=] { return new TGhayemEditForm(GhayemEditInput{folder}); }},
            {QStringLiteral("MoarefEditForm"), [=] { return new TMoarefEditForm(MoarefEditInput{folder}); }},
            {QStringLiteral("FamilyDaramadEditForm"),
             [=] {
                 // True with id 0 opens the editor for a new row; income() passes false and an
                 // existing DaramadId to reopen one.
                 return new TFamilyDaramadEditForm(FamilyDaramadEditInput{true, folder, 0});
             }},
            {QStringLiteral("SameFolderForm"), [] { return new TSameFolderForm(SameFolderInput{}); }},
            {QStringLiteral("SamePersonForm"), [] { return new TSamePersonForm(SamePersonInput{}); }},
        };
        // A name without an entry would yield an empty std::function, and calling that throws, so
        // each name in titles_data() needs its factory above. Declared after the fixture, the
        // dialog is destroyed before it.
        std::unique_ptr<QDialog> dialog(make.value(form)());
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("TitleLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), title);
    }

    // The guardian's picture: refused before the first save, stored at once when chosen, and
    // cleared for good (file and column) after the question.
    void guardianPicture()
    {
        EditorFixture fx(QStringLiteral("SQLite"));
        const qint64 folder = Fixtures::addHousehold(fx.db(), {31});
        const QString jpeg = m_dir->filePath(QStringLiteral("ghayem.jpg"));
        QImage image(90, 120, QImage::Format_RGB32);
        image.fill(QColor(70, 110, 160));
        // The temporary painter ends with this statement and has let go of the image before save()
        // reads it.
        QPainter(&image).fillRect(25, 20, 40, 50, QColor(230, 200, 170));
        QVERIFY(image.save(jpeg, "JPG"));
        QString filter;
        // Answers in place of the file dialog with the picture made above, and keeps the filter it
        // was handed for the check below.
        filechooser::setChooserHook([&](filechooser::ChooserKind, const QString &, const QString &f) {
            filter = f;
            return jpeg;
        });
        TGhayemEditForm form(GhayemEditInput{folder});
        EditorFixture::show(form);
        form.aLoadPicExecute();
        // A message box is recorded as "message: " followed by its text, so the prefix belongs to
        // the expected string.
        QVERIFY(fx.events.contains(QStringLiteral("message: ابتدا بايد اطلاعات ذخيره شود")));
        EditorFixture::choose(form, "cmbRelation", 1);
        EditorFixture::type(form, "edtName", QStringLiteral("محمود"));
        EditorFixture::type(form, "edtFamily", QStringLiteral("صادقی"));
        EditorFixture::type(form, "edtTell", QStringLiteral("02537712345"));
        EditorFixture::type(form, "edtAddr", QStringLiteral("قم، خیابان صفائیه، کوچه ۱۲"));
        form.aSaveExecute();
        form.aLoadPicExecute();
        // The dialog offers each JPEG name on its own and every file, as the other pictures do.
        QCOMPARE(filter.split(QStringLiteral(";;")),
                 QStringList({QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("JPEG Image File (*.jpeg)"),
                              QStringLiteral("All Files (*)")}));
        // The property tells which image the widget shows: "stored" after loading, "NOImage" when
        // there is none.
        QCOMPARE(form.picture()->property("velnoraPicture").toString(), QStringLiteral("stored"));
        QVERIFY(!fx.db().scalar(QStringLiteral("SELECT Pic FROM Ghayem WHERE FolderId = 31")).toString().isEmpty());
        EditorFixture::shot(form, QStringLiteral("guardian-edit"));
        fx.answerYes = false;
        form.aClearPicExecute(); // "no": kept
        QCOMPARE(form.picture()->property("velnoraPicture").toString(), QStringLiteral("stored"));
        fx.answerYes = true;
        form.aClearPicExecute();
        QVERIFY(fx.events.contains(QStringLiteral("message: آیا از حذف مطمئن هستید؟")));
        // A NULL column also converts to an empty string, so NULL and empty both count as cleared.
        QVERIFY(fx.db().scalar(QStringLiteral("SELECT Pic FROM Ghayem WHERE FolderId = 31")).toString().isEmpty());
        // A second dialog reads the row afresh, which proves the removal was saved and not just
        // shown in the first one.
        TGhayemEditForm again(GhayemEditInput{folder});
        QCOMPARE(again.picture()->property("velnoraPicture").toString(), QStringLiteral("NOImage"));
    }

    // The income editor from the keyboard: Enter moves from the type to the amount and on to the
    // description, which reads from the right like the rest of the form.
    void incomeByKeyboard()
    {
        EditorFixture fx(QStringLiteral("SQLite"));
        const qint64 folder = Fixtures::addHousehold(fx.db(), {33});
        TFamilyDaramadEditForm form(FamilyDaramadEditInput{true, folder, 0});
        EditorFixture::show(form);
        auto *type = form.findChild<QComboBox *>(QStringLiteral("cmbDaramadType"));
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Return);
        // Focus may move later than the key press, so it is polled.
        QTRY_COMPARE(QApplication::focusWidget(), form.amountEdit());
        QTest::keyClick(form.amountEdit(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), form.detailsMemo());
        // Return can trigger a dialog's default button; still being visible means neither key
        // press closed the form.
        QVERIFY(form.isVisible());
        form.detailsMemo()->setPlainText(QStringLiteral("حقوق"));
        // A new cursor stands at position 0, so its rectangle marks where the text begins.
        // Right-to-left text begins in the right half of the viewport.
        QTextCursor start(form.detailsMemo()->document());
        QVERIFY(form.detailsMemo()->cursorRect(start).x() > form.detailsMemo()->viewport()->width() / 2);
    }

    // Income: "فاقد درآمد" puts 1 into the amount; the monthly income is the sum of every row;
    // reopening a row shows its own effective flag and keeps it; an empty amount is refused.
    void income_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void income()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        const qint64 folder = Fixtures::addHousehold(fx.db(), {32});
        fx.db().exec(QStringLiteral("INSERT INTO DaramadType (DaramadTypeId, DaramadTypeName) VALUES (1, 'یارانه'), "
                                    "(2, 'فاقد درآمد'), (3, 'حقوق')"));
        {
            TFamilyDaramadEditForm form(FamilyDaramadEditInput{true, folder, 0});
            EditorFixture::show(form);
            QCOMPARE(form.effectiveBox()->currentText(), QStringLiteral("بلی"));
            form.aSaveExecute(); // no amount
            QVERIFY(form.isVisible());
            QCOMPARE(form.status()->text(), QStringLiteral("اطلاعات ورودي اشكال دارد"));
            EditorFixture::choose(form, "cmbDaramadType", 3);
            EditorFixture::type(form, "edtPrice", QStringLiteral("12500000"));
            form.detailsMemo()->setPlainText(QStringLiteral("حقوق بازنشستگی"));
            EditorFixture::choose(form, "cmbAsarGozar", 0);
            form.aSaveExecute();
            // Unlike the guardian dialog, this one closes with Accepted once the save succeeds.
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        TFamilyDaramadEditForm none(FamilyDaramadEditInput{true, folder, 0});
        EditorFixture::choose(none, "cmbDaramadType", 2);
        QCOMPARE(none.amountEdit()->text(), QStringLiteral("1"));
        none.aSaveExecute();
        // 12,500,000 + 1 = 12,500,001: the first row counts although it was saved as not
        // effective.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT AmountMonth FROM Folder WHERE FolderId = 32")).toLongLong(),
                 12500001LL);
        const qint64 first =
            fx.db().scalar(QStringLiteral("SELECT MIN(DaramadId) FROM Daramad WHERE FolderId = 32")).toLongLong();
        TFamilyDaramadEditForm edit(FamilyDaramadEditInput{false, folder, first});
        // A new form starts with "بلی", so "خیر" here must come from the stored row. Saving again
        // must not put the default back.
        QCOMPARE(edit.effectiveBox()->currentText(), QStringLiteral("خیر"));
        QCOMPARE(edit.amountEdit()->text(), QStringLiteral("12,500,000"));
        EditorFixture::type(edit, "edtPrice", QStringLiteral("13000000"));
        edit.aSaveExecute();
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT AsarGozar FROM Daramad WHERE DaramadId = ?"), {first}).toInt(),
                 0);
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT Year FROM Daramad WHERE DaramadId = ?"), {first}).toString(),
                 QStringLiteral("1403"));
        // The edited row replaces its old amount in the sum: 13,000,000 + 1 = 13,000,001.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT AmountMonth FROM Folder WHERE FolderId = 32")).toLongLong(),
                 13000001LL);
    }

private:
    // Resetting it deletes the folder with everything the test stored there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The forms are widgets and need the full application object that QTEST_MAIN creates.
QTEST_MAIN(TestSideEditors)
#include "tst_sideeditors.moc"
