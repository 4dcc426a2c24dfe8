/*
 * Drives the dialog that edits a stored case file against a test database, then reads back what
 * the save left there. A helper first stores case file 40 with two persons, so that the dialog has
 * a row to load. The tests leave the fields alone or change them through the fixture, save by the
 * button or by calling the save method, and compare the Folder and Log tables. SyncState tells the
 * outcomes apart: it starts at 0, a completed save makes it 2 and a refused one leaves it at 0.
 * All but the sayyed test run once per engine.
 */
#include "EditorFixture.h"
#include "casefiles/ui/FolderEditForm.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/Fixtures.h"

#include <QPushButton>
#include <QSqlQuery>

namespace casefiles {
}
using namespace casefiles;

namespace {

// A household of the city of Rey without a district: a contact, a second member, a home
// telephone and an update date.
qint64 household(db::Database &d)
{
    // The values are chosen to be easy to lose in a load and save: a city with no AreaId, a bank
    // that is null, a Sayyed of 0 that must not turn into "no answer", and an old update date.
    Fixtures::Household h;
    h.folderId = 40;
    h.extra = {{QStringLiteral("OstanId"), 1},
               {QStringLiteral("CityId"), 2},
               {QStringLiteral("HomeTel"), QStringLiteral("02133445566")},
               {QStringLiteral("UpdateDate"), QStringLiteral("1402/01/01")},
               {QStringLiteral("RentAmount"), 25000000},
               {QStringLiteral("HomeAddress"), QStringLiteral("تهران، شهر ری، خیابان فدائیان اسلام")},
               {QStringLiteral("Mostamribegir"), 1},
               {QStringLiteral("Sayyed"), 0},
               {QStringLiteral("BankId"), QVariant()}};
    const qint64 folder = Fixtures::addHousehold(d, h);
    Fixtures::PersonSpec p;
    p.personCode = 401;
    p.name = QStringLiteral("فاطمه");
    p.family = QStringLiteral("حسینی");
    p.sarparast = 1;
    p.extra = {{QStringLiteral("Cell"), QStringLiteral("09121111111")}};
    Fixtures::addPerson(d, folder, p);
    // The same spec is used again, so the second person keeps the family name "حسینی" and the log
    // text expected later reads "علی حسینی". The code, name, head mark and mobile are replaced.
    p.personCode = 402;
    p.name = QStringLiteral("علی");
    p.sarparast = 0;
    p.extra = {{QStringLiteral("Cell"), QStringLiteral("09122222222")}};
    Fixtures::addPerson(d, folder, p);
    // The contact is linked once person 401 exists, and the folder's copies of the name and mobile
    // are set to match. SyncState is put at 0 so that the mark made by a save can be seen.
    d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = 401, Name = 'فاطمه', Family = 'حسینی', "
                          "FolderMobile = '09121111111', SyncState = 0 WHERE FolderId = 40"));
    return folder;
}

} // namespace

class TestFolderEditForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row, so a message hook left from one of them cannot
    // receive the messages of the next.
    void cleanup() { TLib::setMessageHook({}); }

    // Open and save: every value stays (the city without a district, the update date), the
    // case file is marked for the register and no contact change is logged.
    void openAndSaveKeepsEverything_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void openAndSaveKeepsEverything()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        household(fx.db());
        // Taken before the dialog is built. The query after the save lists the same twelve columns
        // in the same order and adds SyncState as the last, at index 12.
        QSqlQuery before = fx.db().exec(QStringLiteral(
            "SELECT CityId, OstanId, AreaId, UpdateDate, HomeTel, RentAmount, HomeAddress, Mostamribegir, Sayyed, "
            "MainPersonId, Name, FolderMobile FROM Folder WHERE FolderId = 40"));
        QVERIFY(before.next());
        TFolderEditForm form(FolderEditInput{40});
        EditorFixture::show(form);
        QCOMPARE(qobject_cast<QComboBox *>(form.field(&FolderEditRow::MainPersonId))->currentText(),
                 QStringLiteral("فاطمه حسینی"));
        QCOMPARE(qobject_cast<QComboBox *>(form.field(&FolderEditRow::CityId))->currentText(), QStringLiteral("ری"));
        QVERIFY(qobject_cast<QLineEdit *>(form.field(&FolderEditRow::FolderId))->isReadOnly());
        // The mobile cannot be typed here; it follows the chosen contact, as the contact test
        // shows.
        QVERIFY(!form.field(&FolderEditRow::FolderMobile)->isEnabled());
        form.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QSqlQuery after = fx.db().exec(QStringLiteral(
            "SELECT CityId, OstanId, AreaId, UpdateDate, HomeTel, RentAmount, HomeAddress, Mostamribegir, Sayyed, "
            "MainPersonId, Name, FolderMobile, SyncState FROM Folder WHERE FolderId = 40"));
        QVERIFY(after.next());
        // The values are compared as text, which spares the test the type differences between
        // engines. Null and an empty text count as equal in this comparison.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(after.value(i).toString(), before.value(i).toString());
        // The stored 0 has become 2, although no field was touched: saving alone marks the case
        // file.
        QCOMPARE(after.value(12).toInt(), 2);
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE '%رابط پرونده%'")).toInt(), 0);
        // The text is matched exactly, and its first word is spelled with the Arabic yeh. Retyped
        // on a Persian keyboard it would look the same and match no row.
        QCOMPARE(fx.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"),
                             {QStringLiteral("ويرايش اطلاعات پرونده 40")})
                     .toInt(),
                 1);
        // The home telephone is used only by this case file: no list opened.
        QVERIFY(!fx.events.join(QLatin1Char('\n')).contains(QStringLiteral("list:")));
    }

    // A case file stored without a sayyed answer opens on "ندارد".
    void emptySayyedShowsNo()
    {
        EditorFixture fx(QStringLiteral("SQLite"));
        household(fx.db());
        // Replaces the 0 that the helper stored, so that the "ندارد" shown comes from the missing
        // answer and not from a stored "no".
        fx.db().exec(QStringLiteral("UPDATE Folder SET Sayyed = NULL WHERE FolderId = 40"));
        TFolderEditForm form(FolderEditInput{40});
        QCOMPARE(qobject_cast<QComboBox *>(form.field(&FolderEditRow::Sayyed))->currentText(), QStringLiteral("ندارد"));
    }

    // Choosing another contact shows the new mobile at once; the save stores the contact's
    // names and mobile, and logs one row naming both people. An update date typed by Insert.
    void contactChange_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void contactChange()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        household(fx.db());
        TFolderEditForm form(FolderEditInput{40});
        EditorFixture::show(form);
        // The choice is made by the person's code, 402, not by the position in the list.
        EditorFixture::choose(form, "cmbMainPerson", 402);
        // Read before any save, so the new number can only have come from the change of choice.
        QCOMPARE(qobject_cast<QLineEdit *>(form.field(&FolderEditRow::FolderMobile))->text(),
                 QStringLiteral("09122222222"));
        QWidget *updated = form.field(&FolderEditRow::UpdateDate);
        updated->setFocus();
        // Insert has to replace the stored 1402/01/01; the row read after the save must hold
        // 1403/05/10.
        QTest::keyClick(updated, Qt::Key_Insert);
        EditorFixture::shot(form, QStringLiteral("folder-edit"));
        form.aSaveExecute();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QSqlQuery q = fx.db().exec(QStringLiteral(
            "SELECT MainPersonId, Name, Family, FolderMobile, UpdateDate FROM Folder WHERE FolderId = 40"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 402);
        QCOMPARE(q.value(1).toString(), QStringLiteral("علی"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("09122222222"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("1403/05/10"));
        // One change of contact gives exactly one such row, with the old person named first and
        // the new one second. The blank at the end belongs to the stored text, so the exact
        // comparison needs it.
        QCOMPARE(fx.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = ?"),
                             {QStringLiteral("ش پرونده : 40 ویرایش فیلد رابط پرونده از فاطمه حسینی به علی حسینی ")})
                     .toInt(),
                 1);
    }

    // A required field left empty: red, nothing stored, the dialog stays with what was typed.
    void refusedSaveKeepsTheForm_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void refusedSaveKeepsTheForm()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        household(fx.db());
        TFolderEditForm form(FolderEditInput{40});
        EditorFixture::show(form);
        // An empty QVariant clears the choice, which leaves the required case-file type without a
        // value.
        EditorFixture::choose(form, "cmbFolderType", QVariant());
        // A valid change is made next to the missing one, so the test can tell whether the refusal
        // also threw away what was typed.
        EditorFixture::type(form, "edtBoysNo", QStringLiteral("3"));
        form.aSaveExecute();
        QVERIFY(form.isVisible());
        QVERIFY(form.errorCount() > 0);
        QCOMPARE(qobject_cast<QLineEdit *>(form.field(&FolderEditRow::BoysNo))->text(), QStringLiteral("3"));
        // A completed save would have left 2 here, so the 0 shows that the update did not reach
        // the table.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = 40")).toInt(), 0);
    }
};

QTEST_MAIN(TestFolderEditForm)
#include "tst_foldereditform.moc"
