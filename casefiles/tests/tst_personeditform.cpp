/*
 * Drives the person editor against a small household and checks the rows, log lines and upload
 * states that a save leaves behind. Each test builds an EditorFixture, fills its database with
 * family() and only then opens the form, because the form reads the stored persons as it opens. An
 * input of case file and -1 starts a new person, while an existing person code edits that one.
 * Widgets are reached by object name through the fixture or by PersonRow member through field(),
 * and the outcome of a save is read back with plain SQL.
 */
#include "EditorFixture.h"
#include "casefiles/ui/PersonEditForm.h"
#include "testsupport/Fixtures.h"

#include <QSqlQuery>

namespace casefiles {
}
using namespace casefiles;

namespace {

// Case file 20: the head and contact 201 (mother), a son 202 with a national code, and case
// file 21 with a person holding another national code.
void family(db::Database &d)
{
    // State 2 is there to be chosen and then deleted in failedSaveKeepsTheForm.
    d.exec(QStringLiteral("INSERT INTO InFamilyState (InFamilyStateId, InFamilyStateName) VALUES (1, 'ساکن'), "
                          "(2, 'مهاجر')"));
    Fixtures::addHousehold(d, {20});
    Fixtures::addHousehold(d, {21});
    // One spec serves all three persons, so a field that is not set again carries over: 202 keeps
    // the family name of 201, and 211 keeps the head flag 0 of 202. `extra` is replaced as a
    // whole, so the mobile stays with 201.
    Fixtures::PersonSpec p;
    p.personCode = 201;
    p.name = QStringLiteral("زهرا");
    p.family = QStringLiteral("موسوی");
    p.sarparast = 1;
    p.extra = {{QStringLiteral("Cell"), QStringLiteral("09131112233")}, {QStringLiteral("FamilyTypeId"), 1}};
    Fixtures::addPerson(d, 20, p);
    p.personCode = 202;
    p.name = QStringLiteral("حسین");
    p.sarparast = 0;
    p.extra = {{QStringLiteral("NatCode"), QStringLiteral("0012345679")}, {QStringLiteral("FamilyTypeId"), 3}};
    Fixtures::addPerson(d, 20, p);
    // The highest person code seeded; newPersonAsHead relies on that when it expects a new code
    // above 211.
    p.personCode = 211;
    p.name = QStringLiteral("رضا");
    p.family = QStringLiteral("کاظمی");
    p.extra = {{QStringLiteral("NatCode"), QStringLiteral("0450123453")}};
    Fixtures::addPerson(d, 21, p);
    // The case file keeps its own copy of the contact's names and mobile, and MainPersonId makes
    // 201 that contact. editContact checks that the copied mobile follows an edit.
    d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = 201, Name = 'زهرا', Family = 'موسوی', "
                          "FolderMobile = '09131112233', SyncState = 0 WHERE FolderId = 20"));
    // Comes after all inserts, so any upload state other than 0 found later was set by the save
    // under test.
    d.exec(QStringLiteral("UPDATE Person SET SyncState = 0"));
}

QVariant value(db::Database &d, const QString &sql)
{
    return d.scalar(sql);
}

} // namespace

class TestPersonEditForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The message hook is static and would outlive the test that set it, so it is emptied after
    // each one, including a failed one.
    void cleanup() { TLib::setMessageHook({}); }

    // A new person made head: the only head, logged as added and the former head's change,
    // upload state 1; gender, marital and sayyed left empty are stored empty.
    void newPersonAsHead_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void newPersonAsHead()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        family(fx.db());
        TPersonEditForm form(PersonEditInput{20, -1});
        EditorFixture::show(form);
        // The form notes the head it found when it opened.
        QCOMPARE(form.headAtOpening(), 201);
        EditorFixture::choose(form, "cmbSarparast", 1);
        EditorFixture::choose(form, "cmbFamilyType", 2);
        EditorFixture::type(form, "edtName", QStringLiteral("مهدی"));
        EditorFixture::type(form, "edtFamily", QStringLiteral("موسوی"));
        form.aSaveExecute();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const qint64 code = form.PersonEditPersonCode;
        QVERIFY(code > 211);
        // Counts the heads instead of looking at the new person alone: 201 must have lost the flag
        // in the same save, or there would be two.
        QCOMPARE(
            value(fx.db(), QStringLiteral("SELECT COUNT(*) FROM Person WHERE FolderId = 20 AND Sarparast = 1")).toInt(),
            1);
        QSqlQuery q = fx.db().exec(
            QStringLiteral("SELECT Sarparast, Deleted, Sex, Married, Sayyed, SyncState, IsDead FROM Person WHERE "
                           "Person_Code = ?"),
            {code});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 0);
        // Asked with isNull because toInt() gives 0 for NULL as well, and could not tell an empty
        // choice from a stored 0.
        QVERIFY(q.isNull(2) && q.isNull(3) && q.isNull(4));
        // An added row gets state 1, while a row that existed and was changed gets 2, as the case
        // file does below. Person 202 was not touched and stays at 0.
        QCOMPARE(q.value(5).toInt(), 1);
        QCOMPARE(q.value(6).toInt(), 0);
        QCOMPARE(
            value(fx.db(), QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = 'افزودن مددجو مهدی موسوی'")).toInt(),
            1);
        QCOMPARE(
            value(fx.db(),
                  QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = 'شخص : زهرا موسوی ویرایش فیلد سرپرست به خیر '"))
                .toInt(),
            1);
        QCOMPARE(value(fx.db(), QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = 202")).toInt(), 0);
        QCOMPARE(value(fx.db(), QStringLiteral("SELECT SyncState FROM Folder WHERE FolderId = 20")).toInt(), 2);
    }

    // Editing the contact: the case file's names and mobile follow, the role change is logged,
    // and an empty head choice keeps the stored flag.
    void editContact_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void editContact()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        family(fx.db());
        TPersonEditForm form(PersonEditInput{20, 201});
        EditorFixture::show(form);
        QCOMPARE(qobject_cast<QComboBox *>(form.field(&PersonRow::Sarparast))->currentText(), QStringLiteral("بلی"));
        // An empty QVariant picks the empty choice. The save must take it as no change: the flag
        // stays 1 and no log line about the head is written.
        EditorFixture::choose(form, "cmbSarparast", QVariant());
        // The stored role is 1, so choosing 2 is a real change, and the log line must name the new
        // role in words.
        EditorFixture::choose(form, "cmbFamilyType", 2);
        EditorFixture::type(form, "edtCell", QStringLiteral("09139998877"));
        form.aSaveExecute();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(value(fx.db(), QStringLiteral("SELECT FolderMobile FROM Folder WHERE FolderId = 20")).toString(),
                 QStringLiteral("09139998877"));
        QCOMPARE(value(fx.db(), QStringLiteral("SELECT Sarparast FROM Person WHERE Person_Code = 201")).toInt(), 1);
        QCOMPARE(value(fx.db(), QStringLiteral("SELECT SyncState FROM Person WHERE Person_Code = 201")).toInt(), 2);
        QCOMPARE(value(fx.db(),
                       QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE '%ویرایش فیلد نقش خانواده به پدر %'"))
                     .toInt(),
                 1);
        QCOMPARE(
            value(fx.db(), QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE '%ویرایش فیلد سرپرست%'")).toInt(),
            0);
    }

    // National code: one's own shows nothing, another person's names its case file.
    void nationalCode_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // Three cases per engine, with the engine in the row name so that the names stay distinct.
        // The code ending in 679 belongs to 202, the person being edited; the one ending in 453
        // belongs to 211 in case file 21; ten zeros bring no message.
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("own %s", qPrintable(e)) << e << QStringLiteral("0012345679") << QString();
            QTest::addRow("another's %s", qPrintable(e))
                << e << QStringLiteral("0450123453") << QStringLiteral("message: پرونده 21 با این کد ملی ثبت شده است");
            QTest::addRow("zeros %s", qPrintable(e)) << e << QStringLiteral("0000000000") << QString();
        }
    }
    void nationalCode()
    {
        QFETCH(QString, engine);
        QFETCH(QString, code);
        QFETCH(QString, message);
        EditorFixture fx(engine);
        family(fx.db());
        TPersonEditForm form(PersonEditInput{20, 202});
        EditorFixture::show(form);
        EditorFixture::type(form, "edtNatCode", code);
        // Tab takes the focus out of the field, and the message is looked for after that.
        QTest::keyClick(form.field(&PersonRow::NatCode), Qt::Key_Tab);
        // Only events about the national code count. Joining them lets one comparison cover both
        // outcomes: no event gives the empty string, and a message shown twice would not match.
        const QStringList said = fx.events.filter(QStringLiteral("کد ملی"));
        QCOMPARE(said.join(QString()), message);
    }

    // "فوت شده" proposes today and opens the cause; back to alive empties both.
    void deathPreset()
    {
        EditorFixture fx(QStringLiteral("SQLite"));
        family(fx.db());
        TPersonEditForm form(PersonEditInput{20, 202});
        EditorFixture::show(form);
        QWidget *deathDate = form.field(&PersonRow::DeathDate);
        QVERIFY(!deathDate->isEnabled());
        EditorFixture::choose(form, "cmbIsDead", 1);
        QVERIFY(deathDate->isEnabled());
        // The expected day is fixed, so this holds only while the program's today is 1403/05/10.
        // Reading the "text" property spares the test from knowing the widget's class.
        QCOMPARE(deathDate->property("text").toString(), QStringLiteral("1403/05/10"));
        EditorFixture::choose(form, "cmbIsDead", 0);
        QVERIFY(!deathDate->isEnabled());
        QCOMPARE(deathDate->property("text").toString(), QString());
    }

    // The description follows the mobile in the tab order, before the alive-or-deceased choice.
    void descriptionAfterMobile()
    {
        EditorFixture fx(QStringLiteral("SQLite"));
        family(fx.db());
        TPersonEditForm form(PersonEditInput{20, 202});
        EditorFixture::show(form);
        // The focus chain also holds widgets that Tab does not stop at, such as labels, so the
        // walk goes on until one accepts Tab focus. It always takes at least one step and so never
        // returns its starting widget at once.
        const auto nextByTab = [](QWidget *w) {
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        QWidget *description = form.field(&PersonRow::Description);
        QCOMPARE(nextByTab(form.field(&PersonRow::Cell)), description);
        QCOMPARE(nextByTab(description), form.field(&PersonRow::IsDead));
    }

    // A store that fails (the chosen state is gone meanwhile) keeps the dialog and what was
    // typed, and changes no row.
    void failedSaveKeepsTheForm_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedSaveKeepsTheForm()
    {
        QFETCH(QString, engine);
        EditorFixture fx(engine);
        family(fx.db());
        TPersonEditForm form(PersonEditInput{20, 202});
        EditorFixture::show(form);
        // Making 202 the head would take the flag from 201, so the save has more than one row to
        // change. That 201 is still head afterwards shows that no part of it was kept.
        EditorFixture::choose(form, "cmbSarparast", 1);
        EditorFixture::choose(form, "cmbInFamilyState", 2);
        EditorFixture::type(form, "edtFatherName", QStringLiteral("کاظم"));
        // Deleted only after it was chosen: the form still holds state 2, for which there is no
        // longer a row, and the store fails on it.
        fx.db().exec(QStringLiteral("DELETE FROM InFamilyState WHERE InFamilyStateId = 2"));
        form.aSaveExecute();
        QVERIFY(form.isVisible());
        QCOMPARE(qobject_cast<QLineEdit *>(form.field(&PersonRow::FatherName))->text(), QStringLiteral("کاظم"));
        QCOMPARE(value(fx.db(), QStringLiteral("SELECT Sarparast FROM Person WHERE Person_Code = 201")).toInt(), 1);
        // Seeding writes no log, so 0 means that the failed save left no line about changes that
        // did not happen.
        QCOMPARE(value(fx.db(), QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 0);
        EditorFixture::shot(form, QStringLiteral("person-edit"));
    }
};

QTEST_MAIN(TestPersonEditForm)
#include "tst_personeditform.moc"
