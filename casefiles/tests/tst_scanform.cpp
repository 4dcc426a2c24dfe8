/*
 * Drives the folder and person picture forms against a test database and a test file store, then
 * compares the row, the stored file and what the form displays. A test that uses a form builds the
 * database first, the file fixture next and the form last, so the form is destroyed before the
 * things it works on. The file to pick is set up before the select action runs, because that
 * action asks for it and stores it in one call. The failure cases break the store or a column
 * between building the form and acting on it.
 */
#include "FileStoreFixture.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/data/ScanData.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/ui/ScanForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/filechooser/FileChooser.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Selects by the type number kept as item data, so the display text does not matter. An absent
// type gives -1 from findData, which leaves the box with no selection.
void chooseType(TScanForm &form, int type)
{
    form.cmbPicType()->setCurrentIndex(form.cmbPicType()->findData(type));
}

} // namespace

// QtTest runs the private slots. A slot ending in _data fills the table for the slot of the same
// name, which then runs once per row, with init before each run.
class TestScanForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(); }

    void storeAndReplace_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // A scan of a type is stored with its file; a second one replaces it in the same row.
    void storeAndReplace()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 2);
        TFolderPicForm form(FolderPicInput{folder});
        QCOMPARE(form.Grid()->rowCount(), 0);
        QVERIFY(form.Image1()->pixmap().isNull());

        chooseType(form, 2);
        fs.chosen = fs.makeJpeg(QStringLiteral("lease.jpg"), Qt::red);
        form.aSelectPicExecute();
        QCOMPARE(form.lblStatus()->text(), ListKit::kSaved);
        // The key is the owner id and the type number: folder 5 with type 2 gives 5-2. The row
        // holds this key without an extension, while the file on disk is 5-2.jpg.
        const QString key = QString::number(folder) + QStringLiteral("-2");
        QCOMPARE(d.scalar(QStringLiteral("SELECT Pic FROM FolderPic WHERE FolderId = ? AND PicTypeId = 2"), {folder})
                     .toString(),
                 key);
        QVERIFY(QFileInfo::exists(fs.stored(QStringLiteral("FolderPic"), QStringLiteral("Pic"), key + ".jpg")));
        QCOMPARE(form.Grid()->rowCount(), 1);
        QCOMPARE(form.Grid()->currentValue(QStringLiteral("PicType")).toString(), QStringLiteral("اجاره نامه"));
        QCOMPARE(form.Image1()->property("velnoraPicture").toString(), QStringLiteral("stored"));

        // Marks the row so that the second store can be seen to rewrite it: a replace that only
        // swapped the file would leave the marker in EditInfo.
        d.exec(QStringLiteral("UPDATE FolderPic SET EditInfo = 'old'"));
        fs.chosen = fs.makeJpeg(QStringLiteral("lease2.jpg"), Qt::blue);
        form.aSelectPicExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderPic")), 1);
        QVERIFY(d.scalar(QStringLiteral("SELECT EditInfo FROM FolderPic")).toString() != QStringLiteral("old"));
        // Reads the picture back from disk. Pure blue has a blue part of 255 and red has 0; JPEG
        // is lossy, so the check asks for more than 200 instead of an exact colour.
        const QImage kept(fs.stored(QStringLiteral("FolderPic"), QStringLiteral("Pic"), key + ".jpg"));
        QVERIFY(qBlue(kept.pixel(10, 10)) > 200);
        // Compares the whole list of files, so a leftover under another name would fail too.
        QCOMPARE(fs.filesIn(QStringLiteral("FolderPic"), QStringLiteral("Pic")), QStringList{key + ".jpg"});

        // A picture that did not load is refused; the stored scan stays, row and file.
        const SaveOutcome empty = ScanData::store(ScanOwner::folder(folder), 2, QImage(), &form);
        // The null image went straight to the store, past the form, so the refusal comes from
        // ScanData itself.
        QVERIFY(!empty.ok());
        QCOMPARE(empty.errorText, ScanData::NoPicture);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderPic")), 1);
        QCOMPARE(fs.filesIn(QStringLiteral("FolderPic"), QStringLiteral("Pic")), QStringList{key + ".jpg"});

        // A cancelled file dialog changes nothing.
        fs.chosen.clear();
        // Type 3 has no row yet, so a wrongly stored scan would raise the count to 2 instead of
        // replacing the type 2 row unnoticed.
        chooseType(form, 3);
        form.aSelectPicExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM FolderPic")), 1);
    }

    // A page scanned as PNG can be chosen ("All Files" lists every file) and its preview shows
    // the whole page, scaled down into the box with its proportions kept.
    void pngPageShownWhole()
    {
        TestDatabase tdb;
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(tdb.db(), 1);
        QImage page(1240, 1754, QImage::Format_RGB32);
        page.fill(Qt::white);
        const QString path = fs.dir->filePath(QStringLiteral("page.png"));
        QVERIFY(page.save(path, "PNG"));
        // Filled by the hook when the form opens the chooser. The hook holds filter and path by
        // reference, so both have to outlive the select action.
        QString filter;
        filechooser::setChooserHook([&](filechooser::ChooserKind, const QString &, const QString &f) {
            filter = f;
            return path;
        });
        TFolderPicForm form(FolderPicInput{folder});
        chooseType(form, 2);
        form.aSelectPicExecute();
        // Qt separates filter entries with two semicolons; splitting first demands a whole entry,
        // not a piece of a longer one.
        QVERIFY(filter.split(QStringLiteral(";;")).contains(QStringLiteral("All Files (*)")));
        QCOMPARE(form.lblStatus()->text(), ListKit::kSaved);
        QCOMPARE(form.Image1()->property("velnoraPicture").toString(), QStringLiteral("stored"));

        form.Image1()->resize(360, 300);
        // The page's width is about 0.707 of its height and the box's is 1.2, so height is the
        // limit: a 300 high area gives a picture about 212 wide.
        const QRect shown = form.Image1()->pictureRect();
        QVERIFY(form.Image1()->contentsRect().contains(shown));
        QCOMPARE(shown.height(), form.Image1()->contentsRect().height());
        // Rounding to whole pixels shifts the ratio slightly, hence a tolerance.
        QVERIFY(qAbs(double(shown.width()) / shown.height() - 1240.0 / 1754.0) < 0.02);
        // The box does not grow with the page.
        QVERIFY(form.Image1()->sizeHint().height() < 400);
    }

    void failuresLeaveNothingHalfWritten_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("fault");
        for (const QString &engine : TestEngines::availableEngines()) {
            for (const char *fault : {"file store", "row write"})
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(fault))) << engine << fault;
        }
    }
    // A store that fails leaves neither row nor file, and says so in red.
    void failuresLeaveNothingHalfWritten()
    {
        QFETCH(QString, engine);
        QFETCH(QString, fault);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        const qint64 person = Fixtures::addPerson(d, Fixtures::addHousehold(d));
        TPersonPicForm form(PersonPicInput{person});
        // The fault comes after the form is built, so the form loads from intact tables and the
        // store is the step that meets it.
        if (fault == QLatin1String("file store"))
            fs.breakStore(QStringLiteral("PersonPic"));
        else
            breakColumn(d, QStringLiteral("PersonPic"), QStringLiteral("Pic"));
        chooseType(form, 8);
        fs.chosen = fs.makeJpeg(QStringLiteral("face.jpg"), Qt::green);
        form.aSelectPicExecute();
        QVERIFY(form.lblStatus()->text() != ListKit::kSaved);
        // An empty text would also differ from kSaved, so this makes sure that something is said.
        QVERIFY(!form.lblStatus()->text().isEmpty());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM PersonPic")), 0);
        QCOMPARE(fs.filesIn(QStringLiteral("PersonPic"), QStringLiteral("Pic")), QStringList());
        QCOMPARE(form.Grid()->rowCount(), 0);
    }

    void deleteRemovesRowThenFile_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("logFails");
        for (const QString &engine : TestEngines::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(" stored"))) << engine << false;
            QTest::newRow(qPrintable(engine + QStringLiteral(" refused"))) << engine << true;
        }
    }
    // The row and its audit row go together; the file goes only after they are stored.
    void deleteRemovesRowThenFile()
    {
        QFETCH(QString, engine);
        QFETCH(bool, logFails);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        const qint64 person = Fixtures::addPerson(d, Fixtures::addHousehold(d));
        TPersonPicForm form(PersonPicInput{person});
        chooseType(form, 8);
        fs.chosen = fs.makeJpeg(QStringLiteral("face.jpg"), Qt::green);
        form.aSelectPicExecute();
        const QString file =
            fs.stored(QStringLiteral("PersonPic"), QStringLiteral("Pic"), QString::number(person) + "-8.jpg");
        QVERIFY(QFileInfo::exists(file));
        // Counted after the scan is stored, so an entry written by storing is not taken for the
        // delete's own.
        const int logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        if (logFails)
            breakColumn(d, QStringLiteral("Log"), QStringLiteral("Work"));

        // Answering no comes first, while the row still exists, so the count of 1 shows that the
        // question stopped the delete.
        fs.answerYes = false;
        form.aDeletePicExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM PersonPic")), 1);

        fs.answerYes = true;
        form.aDeletePicExecute();
        QVERIFY(fs.messages.contains(ListKit::kAskDelete));
        // With the audit row refused, the scan's row must survive, and the file with it, because
        // that row still refers to it.
        if (logFails) {
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM PersonPic")), 1);
            QVERIFY(QFileInfo::exists(file));
            QVERIFY(form.lblStatus()->text() != ListKit::kDeleted);
            return;
        }
        QCOMPARE(form.lblStatus()->text(), ListKit::kDeleted);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM PersonPic")), 0);
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs + 1);
        // Descending LogId puts the newest entry first. The person id is joined to the text
        // without a space.
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString(),
                 QStringLiteral("حذف مدرک عکس پرسنلی از شخص") + QString::number(person));
        QCOMPARE(form.Grid()->rowCount(), 0);
        QVERIFY(form.Image1()->pixmap().isNull());
    }

    // The window opens the case file's scans by name with a typed input.
    void openedByName()
    {
        TestDatabase tdb;
        registerCaseFileScreens();
        QVERIFY(FormRegistry::contains(QStringLiteral("FolderPicForm")));
        QVERIFY(FormRegistry::contains(QStringLiteral("PersonPicForm")));
        // A bare number is not a FolderPicInput, even if it could be a folder id, so create must
        // throw.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 FormRegistry::create(QStringLiteral("FolderPicForm"), qint64(5), nullptr));
    }
};

QTEST_MAIN(TestScanForm)
#include "tst_scanform.moc"
