/*
 * Drives the other-documents tab through its own actions and then checks that the OtherDocs row,
 * the Log rows, the stored file and the preview agree. The tests create the database and a
 * FileStoreFixture before the tab, load a case file made by Fixtures::addFamily, and then go
 * through new or edit, upload and save. The fixture hands the upload its file through chosen and
 * collects the messages that a refused save shows. Later tests build on the same path to change,
 * replace and delete a document, and the last one breaks the file store or the audit table to
 * check that nothing is left half done.
 */
#include "FileStoreFixture.h"
#include "casefiles/data/OtherDocsData.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/ui/OtherDocsTab.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// A new row typed in: title, the member of the given index, the chosen file.
void enterNew(TOtherDocsTab &tab, FileStoreFixture &fs, const QString &title, int member, const QString &file)
{
    // Entry mode has to come first: outside it the title field is disabled.
    tab.aNewExecute();
    typeText(tab.edtTitle(), title);
    tab.cmbPerson()->setCurrentIndex(member);
    // Set before the upload, which takes its file from here.
    fs.chosen = file;
    tab.aUploadExecute();
}

} // namespace

class TestOtherDocsTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(); }
    void cleanup()
    {
        // The opener is shared by the whole process, and storedByExtension installs one that
        // writes to a local variable by reference. Replacing it after each test keeps a later one
        // from calling into a variable that no longer exists.
        TLib::setShellOpener([](const QString &) { return false; });
    }

    void storedByExtension_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        for (const QString &engine : TestEngines::availableEngines()) {
            QTest::newRow(qPrintable(engine + " jpg")) << engine << "scan.jpg" << true;
            QTest::newRow(qPrintable(engine + " pdf")) << engine << "report.pdf" << false;
            // Differs from the first row only in the case of the extension, which pins down that
            // the match with ".jpg" is case-sensitive.
            QTest::newRow(qPrintable(engine + " JPG")) << engine << "photo.JPG" << false;
        }
    }
    // Only ".jpg" is a picture; everything else is an attachment opened by the desktop.
    void storedByExtension()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(bool, picture);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        // Two members, so that index 1 of the person list exists.
        const qint64 folder = Fixtures::addFamily(d, 2);
        TOtherDocsTab tab;
        tab.loadCaseFile(folder);
        QVERIFY(!tab.isEntering());
        QVERIFY(!tab.edtTitle()->isEnabled());

        // photo.JPG goes through makeJpeg just like scan.jpg, so the different preview expected
        // for it comes from the name alone.
        const QString source = name.endsWith(QLatin1String(".pdf")) ? fs.makeFile(name, "%PDF-1.4 test")
                                                                    : fs.makeJpeg(name, Qt::darkGreen);
        // Picks the second member: a save that simply took the first one would fail the
        // Person_Code check below.
        enterNew(tab, fs, QStringLiteral("گواهی پزشکی"), 1, source);
        QVERIFY(tab.isEntering());
        // The list stays locked during entry, so the current row cannot move away under the
        // half-typed document.
        QVERIFY(!tab.Grid()->isEnabled());
        tab.aSaveExecute();
        QCOMPARE(tab.lblStatus()->text(), ListKit::kSaved);
        QVERIFY(!tab.isEntering());

        // suffix() returns the part after the last dot, without the dot and with its case kept:
        // photo.JPG gives ".JPG".
        const QString ext = QLatin1Char('.') + QFileInfo(name).suffix();
        QSqlQuery row = d.exec(QStringLiteral("SELECT OtherDocId, Person_Code, Title, Pic, Extention FROM OtherDocs"));
        QVERIFY(row.next());
        const qint64 id = row.value(0).toLongLong();
        QCOMPARE(row.value(1), tab.cmbPerson()->itemData(1));
        QCOMPARE(row.value(2).toString(), QStringLiteral("گواهی پزشکی"));
        // Pic holds only the row's id as text. The file name on disk is that id plus Extention, so
        // id 1 with ".pdf" is stored as 1.pdf.
        QCOMPARE(row.value(3).toString(), QString::number(id));
        QCOMPARE(row.value(4).toString(), ext);
        const QString stored = fs.stored(QStringLiteral("OtherDocs"), QStringLiteral("Pic"), QString::number(id) + ext);
        QVERIFY(QFileInfo::exists(stored));
        QCOMPARE(tab.Grid()->rowCount(), 1);
        // The grid shows the extension without its dot: ".pdf" becomes "pdf".
        QCOMPARE(tab.Grid()->currentValue(QStringLiteral("fileType")).toString(), ext.mid(1));
        // The preview label carries a dynamic property telling which picture it shows, so the test
        // need not compare pixels.
        QCOMPARE(tab.Image1()->property("velnoraPicture").toString(),
                 picture ? QStringLiteral("stored") : QStringLiteral("NoPreview"));
        // The audit text is matched whole, with both the document's id and the case file's number,
        // and has to occur exactly once.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"),
                       {QVariant(QStringLiteral("ثبت سایر مدرک به شماره ") + QString::number(id) +
                                 QStringLiteral(" در پرونده ") + QString::number(folder))}),
                 1);

        if (!picture) {
            QString opened;
            TLib::setShellOpener([&](const QString &path) {
                opened = path;
                return true;
            });
            tab.openPreview();
            // If the opener were never called, opened would stay empty and so would its canonical
            // path, which cannot equal that of the stored file, already known to exist.
            QCOMPARE(QFileInfo(opened).canonicalFilePath(), QFileInfo(stored).canonicalFilePath());
        }
    }

    // Each save is refused for the first thing still lacking, and the test then supplies just
    // that: title, then person, then file. Entry has to survive every refusal, or the next step
    // would have nothing to fill in.
    void savingChecksInOrder()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        TOtherDocsTab tab;
        tab.loadCaseFile(Fixtures::addFamily(d, 2));
        tab.aNewExecute();
        tab.aSaveExecute();
        typeText(tab.edtTitle(), QStringLiteral("اجاره"));
        tab.aSaveExecute();
        tab.cmbPerson()->setCurrentIndex(0);
        tab.aSaveExecute();
        // Three saves give exactly three messages, so a refused save stops at its first failed
        // check instead of listing all of them.
        QCOMPARE(fs.messages, (QStringList{QStringLiteral("عنوان مدارک وارد نشده است."),
                                           QStringLiteral("شخص مرتبط با مدرک انتخاب نشده است."),
                                           QStringLiteral("فایل انتخاب نشده است.")}));
        QVERIFY(tab.isEntering());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherDocs")), 0);
        tab.aCancelExecute();
        QVERIFY(!tab.isEntering());
    }

    void changeKeepsOrReplacesFile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // A changed title keeps the file; a new file of another type replaces the old one.
    void changeKeepsOrReplacesFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        TOtherDocsTab tab;
        const qint64 folder = Fixtures::addFamily(d, 2);
        tab.loadCaseFile(folder);
        enterNew(tab, fs, QStringLiteral("قرارداد"), 0, fs.makeFile(QStringLiteral("a.pdf"), "pdf"));
        tab.aSaveExecute();
        // The first document in a fresh database gets id 1, hence the fixed name.
        const QString pdf = fs.stored(QStringLiteral("OtherDocs"), QStringLiteral("Pic"), QStringLiteral("1.pdf"));
        QVERIFY(QFileInfo::exists(pdf));

        // This edit makes no upload, so the row must keep ".pdf" and the file must stay, although
        // title and person both change.
        tab.aEditExecute();
        tab.edtTitle()->clear();
        typeText(tab.edtTitle(), QStringLiteral("قرارداد اجاره"));
        tab.cmbPerson()->setCurrentIndex(1);
        tab.aSaveExecute();
        QCOMPARE(d.scalar(QStringLiteral("SELECT Title FROM OtherDocs")).toString(), QStringLiteral("قرارداد اجاره"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Person_Code FROM OtherDocs")), tab.cmbPerson()->itemData(1));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Extention FROM OtherDocs")).toString(), QStringLiteral(".pdf"));
        QVERIFY(QFileInfo::exists(pdf));

        tab.aEditExecute();
        // The row keeps id 1, so only the extension of the stored name changes. Comparing the
        // whole folder listing with 1.jpg also proves that 1.pdf is gone; checking for the new
        // file alone would miss a leftover.
        fs.chosen = fs.makeJpeg(QStringLiteral("b.jpg"), Qt::red);
        tab.aUploadExecute();
        tab.aSaveExecute();
        QCOMPARE(d.scalar(QStringLiteral("SELECT Extention FROM OtherDocs")).toString(), QStringLiteral(".jpg"));
        QCOMPARE(fs.filesIn(QStringLiteral("OtherDocs"), QStringLiteral("Pic")), QStringList{QStringLiteral("1.jpg")});
        QCOMPARE(tab.Image1()->property("velnoraPicture").toString(), QStringLiteral("stored"));

        // A caller naming another extension than its file's: the row takes the file's own, so
        // the stored document opens.
        OtherDoc doc;
        // Reusing the existing id makes this a change of the same row, so the stored name still
        // begins with 1.
        doc.OtherDocId = d.scalar(QStringLiteral("SELECT OtherDocId FROM OtherDocs")).toLongLong();
        doc.Person_Code = d.scalar(QStringLiteral("SELECT Person_Code FROM OtherDocs")).toLongLong();
        doc.Title = QStringLiteral("قرارداد");
        doc.Extention = QStringLiteral(".jpg");
        doc.sourceFile = fs.makeFile(QStringLiteral("c.pdf"), "pdf");
        // Calls the data layer directly, because the contradiction between Extention and
        // sourceFile is set up by hand here rather than through the tab.
        QVERIFY(OtherDocsData::save(d, doc, folder, &tab, QStringLiteral("aSave")).ok());
        QCOMPARE(d.scalar(QStringLiteral("SELECT Extention FROM OtherDocs")).toString(), QStringLiteral(".pdf"));
        QCOMPARE(fs.filesIn(QStringLiteral("OtherDocs"), QStringLiteral("Pic")), QStringList{QStringLiteral("1.pdf")});
    }

    void deleteWritesTwoLogsThenRemovesFile_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void deleteWritesTwoLogsThenRemovesFile()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 1);
        TOtherDocsTab tab;
        tab.loadCaseFile(folder);
        enterNew(tab, fs, QStringLiteral("فیش"), 0, fs.makeFile(QStringLiteral("f.docx"), "doc"));
        tab.aSaveExecute();
        // Counted after the save, which writes an audit row of its own, so that the difference
        // below belongs to the deletion alone.
        const int logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        tab.aDeleteExecute();
        QCOMPARE(tab.lblStatus()->text(), ListKit::kDeleted);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherDocs")), 0);
        QCOMPARE(fs.filesIn(QStringLiteral("OtherDocs"), QStringLiteral("Pic")), QStringList());
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs + 2);
        // Newest first: the first row read is the one written last. That one keeps the case file's
        // number in Cmnt, while the earlier one has it inside the text.
        QSqlQuery log = d.exec(QStringLiteral("SELECT Work, Cmnt FROM Log ORDER BY LogId DESC"));
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("حذف سایر مدارک پروندهفیش"));
        QCOMPARE(log.value(1).toString(), QString::number(folder));
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("حذف سایر اسنادفیش از پرونده ") + QString::number(folder));
    }

    void failuresLeaveNothingHalfWritten_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("fault");
        // Four steps with two faults each give eight rows per engine.
        for (const QString &engine : TestEngines::availableEngines())
            for (const char *step : {"new jpg", "new pdf", "replace", "delete"})
                for (const char *fault : {"file store", "row write"})
                    QTest::newRow(qPrintable(engine + ' ' + step + ", " + fault)) << engine << step << fault;
    }
    // Row, audit row and file are stored or removed together; a failure is shown in red and what
    // was typed stays.
    void failuresLeaveNothingHalfWritten()
    {
        QFETCH(QString, engine);
        QFETCH(QString, step);
        QFETCH(QString, fault);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        TOtherDocsTab tab;
        tab.loadCaseFile(Fixtures::addFamily(d, 1));
        // Replacing and deleting need a document to act on, so old.pdf is saved first, while
        // everything still works.
        const bool existing = step == QLatin1String("replace") || step == QLatin1String("delete");
        if (existing) {
            enterNew(tab, fs, QStringLiteral("قبض"), 0, fs.makeFile(QStringLiteral("old.pdf"), "old"));
            tab.aSaveExecute();
        }
        // Both snapshots are taken after that first save and before the fault, so they describe
        // the state a failed action must leave: no files for a new document, 1.pdf for an existing
        // one.
        const QStringList filesBefore = fs.filesIn(QStringLiteral("OtherDocs"), QStringLiteral("Pic"));
        const int logsBefore = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        if (fault == QLatin1String("file store")) {
            if (step == QLatin1String("delete"))
                return; // a removal after the commit cannot fail the row; nothing to inject
            QFile::remove(fs.dir->path() + "/Files/Scan/OtherDocs/Pic/1.pdf");
            // The scan folders go before the store is broken, so the stored file disappears here
            // through the test's own doing. That is why the file listing is compared further down
            // only for the other fault.
            QDir(fs.dir->path() + "/Files/Scan").removeRecursively();
            fs.breakStore(QStringLiteral("OtherDocs"));
        } else {
            // The fault sits in the audit table and not in OtherDocs, so the document's own row
            // could be written without trouble. It must still be undone when the audit row fails.
            breakColumn(d, QStringLiteral("Log"), QStringLiteral("Work"));
        }
        // A replacement is a JPEG over a PDF, so a row change that slipped through would show up
        // as ".jpg" in Extention.
        const QString file = step == QLatin1String("new pdf") ? fs.makeFile(QStringLiteral("n.pdf"), "new")
                                                              : fs.makeJpeg(QStringLiteral("n.jpg"), Qt::blue);
        if (step == QLatin1String("delete")) {
            tab.aDeleteExecute();
            // A failed deletion keeps both the row and its file; removing the file before the row
            // is settled would break the second check.
            QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherDocs")), 1);
            QCOMPARE(fs.filesIn(QStringLiteral("OtherDocs"), QStringLiteral("Pic")), filesBefore);
            QVERIFY(tab.lblStatus()->text() != ListKit::kDeleted);
            return;
        }
        if (step == QLatin1String("replace")) {
            tab.aEditExecute();
            fs.chosen = file;
            tab.aUploadExecute();
        } else {
            enterNew(tab, fs, QStringLiteral("سند"), 0, file);
        }
        tab.aSaveExecute();
        // Entry stays open after the failure, so the user can save again without retyping.
        QVERIFY(tab.isEntering());
        QVERIFY(!tab.lblStatus()->text().isEmpty());
        QVERIFY(tab.lblStatus()->text() != ListKit::kSaved);
        // A new document must leave no row at all, while a replaced one keeps its single row, with
        // the old extension checked next.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM OtherDocs")), existing ? 1 : 0);
        if (existing)
            QCOMPARE(d.scalar(QStringLiteral("SELECT Extention FROM OtherDocs")).toString(), QStringLiteral(".pdf"));
        if (fault == QLatin1String("row write"))
            QCOMPARE(fs.filesIn(QStringLiteral("OtherDocs"), QStringLiteral("Pic")), filesBefore);
        // COUNT(*) names no column, so it can still run after Work has been broken.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logsBefore);
        QVERIFY(!tab.edtTitle()->text().isEmpty());
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The Q_OBJECT class is
// defined in this .cpp, so its moc output is included at the end, after the class.
QTEST_MAIN(TestOtherDocsTab)
#include "tst_otherdocstab.moc"
