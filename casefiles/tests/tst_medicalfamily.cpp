/*
 * Tests two editors that work on a family's folder: the medical record of a person and the entry
 * for a relative. Each test builds a database for its engine, opens a form on a new record, tries
 * something the form must refuse, fills the fields and saves, then opens a second form on the
 * stored row. The checks go past the widgets to the stored rows, the picture files and the newest
 * log line. Controls are looked up by object name, so renaming one breaks these tests.
 */
#include "CaseFileTestData.h"
#include "FileStoreFixture.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/ui/FamilyEditForm.h"
#include "casefiles/ui/PersonMedicalForm.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

namespace casefiles {
}
using namespace casefiles;

namespace {

// The cast is unchecked: the caller must name a control that really is a combo box, and a null
// from findChild stays null.
QComboBox *combo(QWidget *w)
{
    return static_cast<QComboBox *>(w);
}

// Sorting by LogId downwards puts the newest line first, so call this before another logged action
// adds one.
QString lastWork(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString();
}

} // namespace

class TestMedicalFamily : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(); }

    void medicalRecord_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Covered persons only, head first; pictures only after the first save; the second save
    // changes the same record.
    void medicalRecord()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        FileStoreFixture fs;
        d.exec(QStringLiteral("INSERT INTO MedicineState (MedicineStateId, Text) VALUES (1, ?), (2, ?)"),
               {QStringLiteral("دیابت"), QStringLiteral("آسم")});
        const qint64 folder = Fixtures::addFamily(d, 2);
        // A deleted person in the same folder. The list must still count 2, the family made by
        // addFamily, and findData must not find this one.
        Fixtures::PersonSpec gone;
        gone.deleted = 1;
        gone.name = QStringLiteral("رفته");
        const qint64 deleted = Fixtures::addPerson(d, folder, gone);
        const qint64 head =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();

        // The last value selects the record: -1 starts a new one, and the form reopened at the end
        // passes 1.
        TPersonMedicalForm f(PersonMedicalInput{folder, 1, -1});
        QComboBox *person = combo(f.findChild<QWidget *>(QStringLiteral("Person_Code")));
        QCOMPARE(person->count(), 2);
        QVERIFY(person->findData(deleted) < 0);
        QCOMPARE(person->itemData(0).toLongLong(), head);

        fs.chosen = fs.makeJpeg(QStringLiteral("x.jpg"), Qt::red);
        f.aSelectPicExecute(2); // its tab is not shown: nothing happens
        QVERIFY(fs.messages.isEmpty());
        // With tab 2 shown the command does run, but there is no saved record to attach a picture
        // to, so it answers with a message and inserts nothing.
        f.tabs()->setCurrentIndex(2);
        f.aSelectPicExecute(2);
        QCOMPARE(fs.messages, QStringList{QStringLiteral("ابتدا اطلاعات را ذخیره کنید.")});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM MedicineData")), 0);

        // Index 1 is the second person, not the head. The log line must end with the code from
        // item 1, which proves it names the person chosen.
        person->setCurrentIndex(1);
        combo(f.findChild<QWidget *>(QStringLiteral("MedicineStateId")))->setCurrentIndex(0);
        typeText(f.findChild<QWidget *>(QStringLiteral("Doctor")), QStringLiteral("دکتر احمدی"));
        f.aSaveExecute();
        QCOMPARE(fs.messages.last(), QStringLiteral("اطلاعات با موفقیت ذخیره شد"));
        const QString code = person->itemData(1).toString();
        QCOMPARE(lastWork(d), QStringLiteral("ثبت اطلاعات پزشكي پرونده") + code);
        QCOMPARE(f.recordId(), 1);

        f.aSelectPicExecute(2);
        // The file is kept under the table and column names as 1.jpg, while the Pic2 column holds
        // 1.
        QVERIFY(QFileInfo::exists(fs.stored(QStringLiteral("MedicineData"), QStringLiteral("Pic2"), "1.jpg")));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Pic2 FROM MedicineData")).toString(), QStringLiteral("1"));

        typeText(f.findChild<QWidget *>(QStringLiteral("Bimarestan")), QStringLiteral("امام"));
        f.aSaveExecute();
        // Still one row, and Pic2 keeps its 1: the picture column sits in the same row as the
        // fields, so saving the fields must not wipe it.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM MedicineData")), 1);
        QCOMPARE(lastWork(d), QStringLiteral("ويرايش اطلاعات پزشكي پرونده") + code);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Pic2 FROM MedicineData")).toString(), QStringLiteral("1"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT FolderId FROM MedicineData")).toLongLong(), folder);

        // Nothing is chosen in this second form, so its person and its picture state come from the
        // stored record.
        TPersonMedicalForm again(PersonMedicalInput{folder, 0, 1});
        QCOMPARE(combo(again.findChild<QWidget *>(QStringLiteral("Person_Code")))->currentData().toString(), code);
        QCOMPARE(again.picture(2)->property("velnoraPicture").toString(), QStringLiteral("stored"));
    }

    void relative_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Kinship and names are required; the rest may stay empty. The form closes after a save.
    void relative()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 1);
        TFamilyEditForm f(FamilyEditInput{folder, -1});
        // Nothing is filled in yet, so the save stops with the error text in the status label and
        // leaves the table empty.
        f.aSaveExecute();
        QCOMPARE(f.status()->text(), QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM PersonFamily")), 0);

        combo(f.findChild<QWidget *>(QStringLiteral("RelationId")))->setCurrentIndex(1);
        typeText(f.findChild<QWidget *>(QStringLiteral("Name")), QStringLiteral("حسن"));
        typeText(f.findChild<QWidget *>(QStringLiteral("Family")), QStringLiteral("رضایی"));
        f.aSaveExecute();
        // Accepted shows that the form closed itself. The object lives on, so its controls can
        // still be read further down.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QSqlQuery row = d.exec(QStringLiteral("SELECT FolderId, RelationId, NatCode, Tell, JobId FROM PersonFamily"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toLongLong(), folder);
        QCOMPARE(row.value(1), combo(f.findChild<QWidget *>(QStringLiteral("RelationId")))->itemData(1));
        // Fields left empty must arrive as NULL, not as empty strings or 0.
        QVERIFY(row.value(2).isNull());
        QVERIFY(row.value(3).isNull());
        QVERIFY(row.value(4).isNull());
        QCOMPARE(lastWork(d), QStringLiteral("ثبت اطلاعات بستگان پرونده ") + QString::number(folder));

        // Opens row 1, the one just stored, so the save below must update it: the count stays 1
        // and the log text changes to the edit wording.
        TFamilyEditForm edit(FamilyEditInput{folder, 1});
        QCOMPARE(static_cast<QLineEdit *>(edit.findChild<QWidget *>(QStringLiteral("Name")))->text(),
                 static_cast<QLineEdit *>(f.findChild<QWidget *>(QStringLiteral("Name")))->text());
        typeText(edit.findChild<QWidget *>(QStringLiteral("Cell")), QStringLiteral("09121234567"));
        edit.aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM PersonFamily")), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Cell FROM PersonFamily")).toString(), QStringLiteral("09121234567"));
        QCOMPARE(lastWork(d), QStringLiteral("ويرايش اطلاعات بستگان پرونده ") + QString::number(folder));
    }
};

QTEST_MAIN(TestMedicalFamily)
#include "tst_medicalfamily.moc"
