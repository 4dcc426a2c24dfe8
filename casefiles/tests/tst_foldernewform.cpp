/*
 * Tests the dialog that registers a new household, from the first key typed to the rows stored in
 * Folder and Person. The fixture supplies the database, opens the form and collects messages and
 * duplicate lists as texts in one event list, which tests clear or count to see what a single step
 * caused. Some tests leave fields one by one to set off the duplicate checks; others fill in the
 * form, trigger the save and read the tables back. The hooks, handlers and registered screens are
 * shared by the whole program, so they are reset after each test.
 */
#include "FolderNewFixture.h"
#include "calendar/widgets/InvalidDateMessage.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "testsupport/Fixtures.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace foundation;
using namespace calendar;

namespace casefiles {
}
using namespace casefiles;

namespace {

// An existing household: case file 10 with its contact.
void addKarimi(db::Database &d)
{
    // Gives the duplicate checks something to find: the telephone, mobile and contact's name stand
    // on the case file itself, the national code on the person.
    Fixtures::Household h;
    h.folderId = 10;
    h.extra = {{QStringLiteral("HomeTel"), QStringLiteral("02133334444")},
               {QStringLiteral("FolderMobile"), QStringLiteral("09121111111")},
               {QStringLiteral("Name"), QStringLiteral("زهرا")},
               {QStringLiteral("Family"), QStringLiteral("کریمی")}};
    Fixtures::addHousehold(d, h);
    Fixtures::PersonSpec p;
    p.name = QStringLiteral("زهرا");
    p.family = QStringLiteral("کریمی");
    p.extra = {{QStringLiteral("NatCode"), QStringLiteral("1234567891")},
               {QStringLiteral("Cell"), QStringLiteral("09121111111")}};
    Fixtures::addPerson(d, 10, p);
    // The second member keeps the family name, while the whole extra map is replaced, so he has no
    // mobile. His national code of ten zeros is really stored, which means that the "zeros" row of
    // the duplicate test has a match and must stay silent all the same.
    p.name = QStringLiteral("علی");
    p.extra = {{QStringLiteral("NatCode"), QStringLiteral("0000000000")}};
    Fixtures::addPerson(d, 10, p);
}

// A household typed in full: every control has a value.
void typeHousehold(TFolderNewForm &f, const QString &family = QStringLiteral("احمدی"))
{
    using F = FolderNewFixture;
    // Several tests rely on this number: they read case file 25 after the save, or store a rival
    // one under 25 before it.
    F::type(f, "edtFolderId", QStringLiteral("25"));
    F::type(f, "edtErjaeeNumber", QStringLiteral("3301"));
    qobject_cast<TSolarDatePicker *>(FolderNewFixture::field(f, QStringLiteral("dtpPazireshDate")))
        ->setText(QStringLiteral("1403/05/01"));
    F::type(f, "edtName", QStringLiteral("مریم"));
    F::type(f, "edtFamily", family);
    F::type(f, "edtFatherName", QStringLiteral("حسن"));
    qobject_cast<TSolarDatePicker *>(FolderNewFixture::field(f, QStringLiteral("dtpBirthDate")))
        ->setText(QStringLiteral("1360/02/11"));
    F::type(f, "edtIdCertNo", QStringLiteral("4521"));
    F::type(f, "edtNatCode", QStringLiteral("4521879632"));
    // The second argument is the value behind the item, not its position: 40 for the share further
    // down is stored as 40.
    F::choose(f, "cmbSex", 0);
    F::choose(f, "cmbSayyed", 1);
    F::choose(f, "cmbMarried", 1);
    F::choose(f, "cmbBirthCity", 3);
    F::choose(f, "cmbGrade", 2);
    F::type(f, "edtGradeReshteh", QStringLiteral("ادبیات"));
    F::choose(f, "cmbJob", 1);
    F::choose(f, "cmbSarparast", 0); // "خیر": still the contact
    F::choose(f, "cmbFamilyType", 1);
    F::choose(f, "cmbMostamribegir", 1);
    F::choose(f, "cmbInsurance", 2);
    F::choose(f, "cmbSecondaryInsurance", 1);
    F::choose(f, "cmbMentalCondition", 1);
    F::choose(f, "cmbPhysicalCondition", 2);
    F::choose(f, "cmbMilitaryState", 2);
    // With "not dead" chosen the death date and cause stay empty, and the mapping test expects
    // both to be null.
    F::choose(f, "cmbIsDead", 0);
    F::choose(f, "cmbFolderType", 2);
    F::choose(f, "cmbFolderGroupTitle", 1);
    // Twenty digits go beyond the signed 64-bit limit of 9223372036854775807, so this code has to
    // travel as text from the box to the column.
    F::type(f, "edtEmdadCode", QStringLiteral("12345678901234567890"));
    F::choose(f, "cmbDarsadMosharekat", 40);
    F::choose(f, "cmbDalileOzviat", 2);
    F::choose(f, "cmbZamaneMorajee", 1);
    F::choose(f, "cmbFinancialSituation", 1);
    F::type(f, "edtAmountMonth", QStringLiteral("12500000"));
    F::type(f, "edtBoysNo", QStringLiteral("2"));
    F::type(f, "edtGirlsNo", QStringLiteral("1"));
    F::choose(f, "cmbHomeState", 2);
    F::type(f, "edtRentAmount", QStringLiteral("4000000"));
    F::choose(f, "cmbCountry", 1);
    F::choose(f, "cmbBank", 2);
    F::type(f, "edtBankNumber", QStringLiteral("1234567890123456"));
    // Holds the 24 digits of the Sheba number without its IR prefix, because the box drops
    // letters.
    F::type(f, "edtBankSheba", QStringLiteral("123456789012345678901234"));
    F::type(f, "edtBankOwner", QStringLiteral("مریم احمدی"));
    F::choose(f, "cmbBankRelation", 1);
    // Typed once but stored twice: as the case file's mobile and as the contact's own cell number.
    F::type(f, "edtFolderMobile", QStringLiteral("09127654321"));
    F::type(f, "edtHomeTel", QStringLiteral("02155667788"));
    F::type(f, "edtPostalCode", QStringLiteral("1134567890"));
    // The order matters: the city list is empty until a province is chosen, and the area list
    // until a city is. Choosing the area first would find no item.
    F::choose(f, "cmbOstan", 1);
    F::choose(f, "cmbCity", 1);
    F::choose(f, "cmbArea", 2);
    auto *address = qobject_cast<QPlainTextEdit *>(FolderNewFixture::field(f, QStringLiteral("memHomeAddress")));
    address->setPlainText(QStringLiteral("خیابان آزادی، کوچه بهار، پلاک ۱۲"));
    qobject_cast<QPlainTextEdit *>(FolderNewFixture::field(f, QStringLiteral("memDescription")))
        ->setPlainText(QStringLiteral("معرفی از مسجد محل"));
}

// Returns the first record with its column names in lower case, so the lookups do not depend on
// how an engine spells them. Without a record the map is empty, and isNull() is then true for any
// column; a null check needs a comparison with a real value from the same row beside it.
QVariantMap row(db::Database &d, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = d.exec(sql, binds);
    QVariantMap out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out.insert(q.record().fieldName(i).toLower(), q.value(i));
    return out;
}

} // namespace

class TestFolderNewForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The hooks and handlers are static, so what one test installs would go on acting in the next.
    // Runs after each data row as well.
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        InvalidDateMessage::resetHandler();
        FormRegistry::remove(QStringLiteral("ClientFolderForm"));
    }

    // "elsewhere" means the value belongs to another case file, "within" that the number typed is
    // that same case file's. "switch off" leaves the field a second time without editing it, and
    // "re-armed" edits it in between. An empty expectation means that the last leave shows
    // nothing.
    void duplicates_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("expected"); // what the last leave showed
        const QString natWarning =
            QStringLiteral("message: پرونده 10 با این کد ملی ثبت شده است\nاز ثبت پرونده تکراری جدا خودداری نمایید");
        const QString numberWarning = QStringLiteral("message: شماره پرونده وارد شده تکراری است");
        struct Row
        {
            const char *check, *situation;
            QString expected;
        };
        // The checks differ on purpose. Family name, mobile and telephone are silent within the
        // same case file and on a second leave; the national code still warns within the same case
        // file; the case-file number warns at a second leave too.
        const QList<Row> rows = {
            {"edtNatCode", "elsewhere", natWarning},
            {"edtNatCode", "within", natWarning}, // a national code belongs to one person anywhere
            {"edtNatCode", "zeros", QString()},
            {"edtNatCode", "switch off", QString()},
            {"edtNatCode", "re-armed", natWarning},
            {"edtFamily", "elsewhere", QStringLiteral("list: SameFolderForm 1")},
            {"edtFamily", "within", QString()},
            {"edtFamily", "switch off", QString()},
            {"edtFamily", "re-armed", QStringLiteral("list: SameFolderForm 1")},
            {"edtFolderMobile", "elsewhere", QStringLiteral("list: SameFolderForm 1")},
            {"edtFolderMobile", "within", QString()},
            {"edtFolderMobile", "switch off", QString()},
            {"edtFolderMobile", "re-armed", QStringLiteral("list: SameFolderForm 1")},
            {"edtHomeTel", "elsewhere", QStringLiteral("list: SameFolderForm 1")},
            {"edtHomeTel", "within", QString()},
            {"edtHomeTel", "switch off", QString()},
            {"edtHomeTel", "re-armed", QStringLiteral("list: SameFolderForm 1")},
            {"edtFolderId", "within", numberWarning},
            {"edtFolderId", "switch off", numberWarning}, // the number is checked at every leave
            {"edtFolderId", "elsewhere", QString()},
        };
        // Twenty situations are repeated for each available engine, with the engine in the row's
        // name to keep the names distinct.
        for (const QString &e : TestDatabase::availableEngines())
            for (const Row &r : rows)
                QTest::addRow("%s %s %s", r.check, r.situation, qPrintable(e))
                    << e << QString::fromLatin1(r.check) << QString::fromLatin1(r.situation) << r.expected;
    }
    void duplicates()
    {
        QFETCH(QString, engine);
        QFETCH(QString, check);
        QFETCH(QString, situation);
        QFETCH(QString, expected);
        FolderNewFixture fx(engine);
        addKarimi(fx.db());
        auto form = fx.openForm();
        TFolderNewForm &f = *form;
        const QByteArray field = check.toLatin1();
        // The number is set without visiting its field: leaving a taken number warns every time.
        FolderNewFixture::field(f, QStringLiteral("edtName"))->setFocus(); // out of the number, where the form starts
        // Number 10 is the stored household's own and 20 is free. So "edtFamily within" gets 10,
        // "edtFamily elsewhere" gets 20, and the number check itself gets 10 except for
        // "elsewhere", where a free number must give no warning.
        qobject_cast<QLineEdit *>(FolderNewFixture::field(f, QStringLiteral("edtFolderId")))
            ->setText(situation == QLatin1String("within") ||
                              (check == QLatin1String("edtFolderId") && situation != QLatin1String("elsewhere"))
                          ? QStringLiteral("10")
                          : QStringLiteral("20"));
        // The name is filled in for each row because the family check looks for both together;
        // here they make up "زهرا کریمی", the stored contact.
        FolderNewFixture::type(f, "edtName", QStringLiteral("زهرا"));
        const QHash<QString, QString> values = {{QStringLiteral("edtNatCode"), QStringLiteral("1234567891")},
                                                {QStringLiteral("edtFamily"), QStringLiteral("کریمی")},
                                                {QStringLiteral("edtFolderMobile"), QStringLiteral("09121111111")},
                                                {QStringLiteral("edtHomeTel"), QStringLiteral("02133334444")},
                                                {QStringLiteral("edtFolderId"), QStringLiteral("10")}};
        // "zeros" puts ten zeros in place of the national code; the other situations use the value
        // stored for the household.
        const QString value = situation == QLatin1String("zeros") ? QStringLiteral("0000000000") : values.value(check);
        // For the number check with a free number the 20 set above has to stay, so the taken 10 is
        // not typed over it.
        if (check != QLatin1String("edtFolderId") || situation != QLatin1String("elsewhere"))
            FolderNewFixture::type(f, field.constData(), value);
        // These two situations need a first leave that really warned. Waiting for its event makes
        // sure that a list shown late is not counted for the second leave.
        if (situation == QLatin1String("switch off") || situation == QLatin1String("re-armed")) {
            FolderNewFixture::leave(f, field.constData());
            QTRY_VERIFY(!fx.events.isEmpty());
        }
        if (situation == QLatin1String("re-armed")) {
            // One letter off and back: the field is edited, its value the same.
            auto *e = qobject_cast<QLineEdit *>(FolderNewFixture::field(f, check));
            e->setFocus();
            // The cursor goes to the end without a selection, so Backspace removes one character
            // and not the whole text.
            e->end(false);
            QTest::keyClick(e, Qt::Key_Backspace);
            FolderNewFixture::keyText(e, value.right(1));
            QCOMPARE(e->text(), value);
        }
        // Whatever the preparation showed is dropped, so that the comparison below sees the last
        // leave alone.
        fx.events.clear();
        FolderNewFixture::leave(f, field.constData());
        // A list may open after the leave has returned, so it is waited for. The exact comparison
        // further down then also catches a second event nobody expected.
        if (expected.startsWith(QLatin1String("list")))
            QTRY_COMPARE(fx.events, QStringList{expected});
        QTest::qWait(30); // a list would have shown by now
        QCOMPARE(fx.events, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // A name list was shown for the telephone first: the name check still opens the list in
    // name mode, with the matching case files.
    void nameListAfterTelephoneList()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        addKarimi(fx.db());
        auto form = fx.openForm();
        // A free number keeps household 10 a different case file, since matches within the same
        // one are not shown.
        FolderNewFixture::type(*form, "edtFolderId", QStringLiteral("20"));
        FolderNewFixture::type(*form, "edtHomeTel", QStringLiteral("02133334444"));
        FolderNewFixture::leave(*form, "edtHomeTel");
        QTRY_COMPARE(fx.events.size(), 1);
        // Parts of the names are enough: "ز" and "کریم" are the beginnings of "زهرا" and "کریمی".
        FolderNewFixture::type(*form, "edtName", QStringLiteral("ز"));
        FolderNewFixture::type(*form, "edtFamily", QStringLiteral("کریم"));
        FolderNewFixture::leave(*form, "edtFamily");
        QTRY_COMPARE(fx.events.size(), 2);
        QCOMPARE(fx.events.last(), QStringLiteral("list: SameFolderForm 1"));
    }

    void saveMapping_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void saveMapping()
    {
        QFETCH(QString, engine);
        FolderNewFixture fx(engine);
        auto form = fx.openForm();
        // Six characters and 94 more make a family name of exactly 100. It is expected back whole
        // in both tables, so a narrower limit in the box or in a column would fail the test.
        const QString longFamily = QStringLiteral("احمدی ") + QString(94, QChar(0x0628));
        typeHousehold(*form, longFamily);
        // A picture of the filled form is written only when the variable names a folder; a normal
        // run skips this.
        if (const QString shots = qEnvironmentVariable("VELNORA_SHOTS"); !shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/folder-new.png"));
        form->saveAction()->trigger();
        QCOMPARE(form->errorCount(), 0);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(form->NewFolderId, qint64(25));
        // The number is offered in two places, as a field of the form and in its result object,
        // and both have to agree.
        QCOMPARE(form->formResult()->NewFolderId, qint64(25));

        const QVariantMap folder = row(fx.db(), QStringLiteral("SELECT * FROM Folder WHERE FolderId = 25"), {});
        // The person is found through the case file's contact number rather than by name, so this
        // also proves that the two new rows are linked.
        const QVariantMap person =
            row(fx.db(), QStringLiteral("SELECT * FROM Person WHERE Person_Code = ?"), {folder.value("mainpersonid")});
        // Covers the typed values and the ones the save adds by itself: a new case file is neither
        // active nor deleted, has SyncState 1, and carries 1403/05/10 as its update date.
        const QList<QPair<const char *, QVariant>> folderColumns = {
            {"erjaeenumber", "3301"},
            {"pazireshdate", "1403/05/01"},
            {"name", "مریم"},
            {"family", longFamily},
            {"sayyed", 1},
            {"mostamribegir", 1},
            {"insuranceid", 2},
            {"foldertypeid", 2},
            {"foldergrouptitleid", 1},
            {"darsadmosharekat", 40},
            {"dalileozviatid", 2},
            {"zamanemorajeeid", 1},
            {"financialsituationid", 1},
            {"amountmonth", 12500000},
            {"boysno", 2},
            {"girlsno", 1},
            {"homestateid", 2},
            {"rentamount", 4000000},
            {"countryid", 1},
            {"bankid", 2},
            {"banknumber", "1234567890123456"},
            {"banksheba", "123456789012345678901234"},
            {"bankowner", "مریم احمدی"},
            {"bankrelationid", 1},
            {"foldermobile", "09127654321"},
            {"hometel", "02155667788"},
            {"postalcode", "1134567890"},
            {"ostanid", 1},
            {"cityid", 1},
            {"areaid", 2},
            {"homeaddress", "خیابان آزادی، کوچه بهار، پلاک ۱۲"},
            {"description", "معرفی از مسجد محل"},
            {"active", 0},
            {"hazf", 0},
            {"syncstate", 1},
            {"updatedate", "1403/05/10"},
        };
        // Values are compared as text because the engines may return different types for one
        // column. The message names the column and what was found, which a bare check inside a
        // loop would not tell.
        for (const auto &c : folderColumns)
            QVERIFY2(folder.value(c.first).toString() == c.second.toString(),
                     qPrintable(QStringLiteral("Folder.%1 = %2").arg(c.first, folder.value(c.first).toString())));
        QVERIFY(folder.value("createinfo").toString().contains(QStringLiteral("tester")));

        // Some controls feed this table as well as Folder: name, family, sayyed, insurance, bank
        // and account number. The Sheba number goes to bankcard here, and the mobile to cell. The
        // person is the contact although sarparast is 0.
        const QList<QPair<const char *, QVariant>> personColumns = {
            {"folderid", 25},
            {"name", "مریم"},
            {"family", longFamily},
            {"fathername", "حسن"},
            {"birthdate", "1360/02/11"},
            {"idcertno", "4521"},
            {"natcode", "4521879632"},
            {"sex", 0},
            {"sayyed", 1},
            {"married", 1},
            {"birthcityid", 3},
            {"gradeid", 2},
            {"gradereshteh", "ادبیات"},
            {"jobid", 1},
            {"sarparast", 0},
            {"familytypeid", 1},
            {"emdadcode", "12345678901234567890"},
            {"insuranceid", 2},
            {"secondaryinsuranceid", 1},
            {"mentalconditionid", 1},
            {"physicalconditionid", 2},
            {"militarystateid", 2},
            {"isdead", 0},
            {"bankid", 2},
            {"banknumber", "1234567890123456"},
            {"bankcard", "123456789012345678901234"},
            {"cell", "09127654321"},
            {"deleted", 0},
        };
        for (const auto &c : personColumns)
            QVERIFY2(person.value(c.first).toString() == c.second.toString(),
                     qPrintable(QStringLiteral("Person.%1 = %2").arg(c.first, person.value(c.first).toString())));
        // The new person carries no mark of its own, while the case file was stored with SyncState
        // 1.
        QVERIFY(person.value("syncstate").isNull());
        QVERIFY(person.value("deathdate").isNull());
        QVERIFY(person.value("deathreasonid").isNull());
        // One save writes two log rows under this form's name, so a row more or less shows up
        // here.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE FormName = 'FolderNewForm'")).toInt(),
                 2);
    }

    // Typing past a column's width keeps what fits, so the store never refuses a long text.
    // Account, Sheba and relief numbers take digits only, Persian digits turned Latin, however long.
    void codesTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Letters and the dash fall out and the Persian digits ۱۲ become 12, so the mixed text is
        // left as 1234.
        QTest::newRow("sheba") << "edtBankSheba" << QStringLiteral("IR۱۲ab3-4") << QStringLiteral("1234");
        // A full-length number has to pass unshortened, since the filter must not cost valid input
        // a digit.
        QTest::newRow("sheba 24 digits") << "edtBankSheba" << QString(24, QLatin1Char('7'))
                                         << QString(24, QLatin1Char('7'));
        QTest::newRow("relief") << "edtEmdadCode" << QStringLiteral("ک۹۸x7") << QStringLiteral("987");
        QTest::newRow("account") << "edtBankNumber" << QStringLiteral("12a3") << QStringLiteral("123");
    }
    void codesTakeDigitsOnly()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        FolderNewFixture fx(QStringLiteral("SQLite"));
        auto form = fx.openForm();
        FolderNewFixture::type(*form, qPrintable(field), typed);
        auto *edit = qobject_cast<QLineEdit *>(FolderNewFixture::field(*form, field));
        QCOMPARE(edit->text(), kept);
    }

    void longInputFitsItsColumn_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void longInputFitsItsColumn()
    {
        QFETCH(QString, engine);
        FolderNewFixture fx(engine);
        auto form = fx.openForm();
        FolderNewFixture::type(*form, "edtFolderId", QStringLiteral("33"));
        FolderNewFixture::choose(*form, "cmbFolderType", 1);
        // Twenty nines are typed and fifteen are kept, which gives the 999999999999999 expected
        // from the table.
        FolderNewFixture::type(*form, "edtAmountMonth", QString(20, QLatin1Char('9')));
        auto *address =
            qobject_cast<QPlainTextEdit *>(FolderNewFixture::field(*form, QStringLiteral("memHomeAddress")));
        address->setPlainText(QString(300, QChar(0x0627)));
        // The address is cut to 250 characters in the box itself, before the save, so the user
        // sees what will be stored.
        QCOMPARE(address->toPlainText().size(), 250);
        form->saveAction()->trigger();
        QCOMPARE(form->NewFolderId, qint64(33));
        const QVariantMap f =
            row(fx.db(), QStringLiteral("SELECT AmountMonth, HomeAddress FROM Folder WHERE FolderId = 33"), {});
        QCOMPARE(f.value("amountmonth").toLongLong(), 999999999999999LL);
        QCOMPARE(f.value("homeaddress").toString().size(), 250);
    }

    // Empty choices store no value; an empty head choice stores "no" (the column takes no empty
    // value); a deceased person keeps the death date and cause.
    void emptyChoicesAndDeath()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        auto form = fx.openForm();
        FolderNewFixture::type(*form, "edtFolderId", QStringLiteral("31"));
        FolderNewFixture::type(*form, "edtName", QStringLiteral("رضا"));
        // The case-file type has to be chosen for the save to pass; the choices under test are
        // left empty.
        FolderNewFixture::choose(*form, "cmbFolderType", 1);
        QVERIFY(!FolderNewFixture::field(*form, QStringLiteral("dtpDeathDate"))->isEnabled());
        // The death date and cause are disabled until the person is marked as dead, so this choice
        // must come before either is filled in.
        FolderNewFixture::choose(*form, "cmbIsDead", 1);
        QVERIFY(FolderNewFixture::field(*form, QStringLiteral("dtpDeathDate"))->isEnabled());
        QVERIFY(FolderNewFixture::field(*form, QStringLiteral("cmbDeathReason"))->isEnabled());
        qobject_cast<TSolarDatePicker *>(FolderNewFixture::field(*form, QStringLiteral("dtpDeathDate")))
            ->setText(QStringLiteral("1402/11/03"));
        FolderNewFixture::choose(*form, "cmbDeathReason", 2);
        form->saveAction()->trigger();
        QCOMPARE(form->NewFolderId, qint64(31));
        const QVariantMap p = row(fx.db(), QStringLiteral("SELECT * FROM Person WHERE FolderId = 31"), {});
        // The head choice was not touched, and yet the column holds 0, while sex and marriage
        // below stay null.
        QCOMPARE(p.value("sarparast").toInt(), 0);
        QVERIFY(p.value("sex").isNull());
        QVERIFY(p.value("married").isNull());
        QCOMPARE(p.value("isdead").toInt(), 1);
        QCOMPARE(p.value("deathdate").toString(), QStringLiteral("1402/11/03"));
        QCOMPARE(p.value("deathreasonid").toInt(), 2);
        const QVariantMap f = row(fx.db(), QStringLiteral("SELECT * FROM Folder WHERE FolderId = 31"), {});
        // The person's and the household's empty choices are both checked for null: a stored 0
        // would claim an answer of "no" that nobody gave.
        QVERIFY(f.value("sayyed").isNull());
        QVERIFY(f.value("mostamribegir").isNull());
        QCOMPARE(f.value("countryid").toInt(), 1); // preset nationality
    }

    // In the first two rows the case-file number itself is wrong, with no switch involved. The
    // others type a good number, turn one setting on and leave the field it requires empty.
    void refusedSave_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("switchName"); // turned on, its field left empty
        QTest::addColumn<QString>("fieldName");
        QTest::newRow("number 0") << "0" << QString() << "edtFolderId";
        QTest::newRow("no number") << "" << QString() << "edtFolderId";
        QTest::newRow("required home telephone") << "26"
                                                 << "F_HomeTelRequire"
                                                 << "edtHomeTel";
        QTest::newRow("required district") << "26"
                                           << "F_AreaRequire"
                                           << "cmbArea";
        QTest::newRow("required mobile") << "26"
                                         << "P_CellRequire"
                                         << "edtFolderMobile";
    }
    void refusedSave()
    {
        QFETCH(QString, number);
        QFETCH(QString, switchName);
        QFETCH(QString, fieldName);
        FolderNewFixture fx(QStringLiteral("SQLite"));
        // The setting is changed before the form opens, so the form finds it on however early it
        // reads its settings.
        if (!switchName.isEmpty())
            fx.db().exec(QStringLiteral("UPDATE Setting SET SettingValue = '1' WHERE SettingName = ?"), {switchName});
        auto form = fx.openForm();
        FolderNewFixture::type(*form, "edtFolderId", number);
        // The type is filled in so that it cannot be the reason for the refusal.
        FolderNewFixture::choose(*form, "cmbFolderType", 1);
        form->saveAction()->trigger();
        QVERIFY(form->errorCount() > 0);
        // A count of errors alone could come from another field; the red frame shows that the
        // intended one was refused.
        QCOMPARE(TLib::frameOf(FolderNewFixture::field(*form, fieldName)), TLib::FieldFrame::Red);
        QCOMPARE(form->statusLabel()->text(), TFolderNewForm::MsgFieldsWrong);
        // A number of 0 stands for "nothing saved", which is how a caller can tell a refusal from
        // a new case file.
        QCOMPARE(form->NewFolderId, qint64(0));
        QVERIFY(form->isVisible());
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Folder")).toInt(), 0);
    }

    // Rent is an optional money field whatever the referral switch says.
    void rentNeverRequired()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        // The referral switch is turned on and a referral number is typed to satisfy it, while the
        // rent stays empty. The save must then pass.
        fx.db().exec(QStringLiteral("UPDATE Setting SET SettingValue = '1' WHERE SettingName = 'F_ErjaeeRequire'"));
        auto form = fx.openForm();
        FolderNewFixture::type(*form, "edtFolderId", QStringLiteral("27"));
        FolderNewFixture::type(*form, "edtErjaeeNumber", QStringLiteral("11"));
        FolderNewFixture::choose(*form, "cmbFolderType", 1);
        form->saveAction()->trigger();
        QCOMPARE(form->NewFolderId, qint64(27));
    }

    // Empty dates only tell; the save goes on.
    void emptyDatesDoNotBlock()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        // Even with the birth date switched to required, an empty one brings a message and not a
        // refusal.
        fx.db().exec(QStringLiteral("UPDATE Setting SET SettingValue = '1' WHERE SettingName = 'P_BirthDateRequire'"));
        auto form = fx.openForm();
        // The form opens with the admission date already filled in, so the test has to clear it to
        // get the empty case.
        QCOMPARE(
            qobject_cast<TSolarDatePicker *>(FolderNewFixture::field(*form, QStringLiteral("dtpPazireshDate")))->text(),
            QStringLiteral("1403/05/10"));
        qobject_cast<TSolarDatePicker *>(FolderNewFixture::field(*form, QStringLiteral("dtpPazireshDate")))
            ->setText(QString());
        FolderNewFixture::type(*form, "edtFolderId", QStringLiteral("28"));
        FolderNewFixture::choose(*form, "cmbFolderType", 1);
        form->saveAction()->trigger();
        // The order is fixed: the admission date is reported first, then the birth date, once
        // each.
        QCOMPARE(fx.events, (QStringList{QStringLiteral("message: تاریخ پذیرش وارد نشده است"),
                                         QStringLiteral("message: تاریخ تولد وارد نشده است")}));
        QCOMPARE(form->NewFolderId, qint64(28));
        // An empty date is stored as null, not as an empty text.
        QVERIFY(fx.db().scalar(QStringLiteral("SELECT PazireshDate FROM Folder WHERE FolderId = 28")).isNull());
    }

    // A number stored meanwhile by another workstation: the store refuses in Persian, the form
    // stays with what was typed, nothing of it is stored.
    void failedStoreKeepsTheForm_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedStoreKeepsTheForm()
    {
        QFETCH(QString, engine);
        FolderNewFixture fx(engine);
        TLib::installUiHooks(); // the error box as the program shows it
        QTemporaryDir logs;
        // Errors are logged to a temporary folder that disappears with the test, so the file read
        // below holds nothing from other runs.
        TLib::setErrorLogFolder(logs.path());
        auto form = fx.openForm();
        typeHousehold(*form);
        // Number 25 is taken after the form was filled in, so the check on leaving the number
        // found it free and the clash first appears at the save.
        Fixtures::Household h;
        h.folderId = 25;
        Fixtures::addHousehold(fx.db(), h);
        form->saveAction()->trigger();
        QCOMPARE(form->NewFolderId, qint64(0));
        QVERIFY(form->isVisible());
        QCOMPARE(qobject_cast<QLineEdit *>(FolderNewFixture::field(*form, QStringLiteral("edtName")))->text(),
                 QStringLiteral("مریم"));
        // The added household has no persons, so a single row here would be the contact of the
        // refused save left behind.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toInt(), 0);
        QCOMPARE(fx.events.size(), 2); // the number warning, then the store's refusal
        QCOMPARE(fx.events.first(), QStringLiteral("message: شماره پرونده وارد شده تکراری است"));
        // The refusal begins with the same sentence as the warning but has a full stop and a blank
        // line after it, with more text following. That is what tells the two events apart.
        QVERIFY2(fx.events.last().startsWith(QStringLiteral("message: شماره پرونده وارد شده تکراری است.\n\n")),
                 qPrintable(fx.events.last()));
        QFile log(logs.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log entry has to name the form it came from, here between slashes.
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("/FolderNewForm/")));
    }

    void keysAndCascades()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        Fixtures::Household h;
        h.folderId = 41;
        Fixtures::addHousehold(fx.db(), h);
        auto form = fx.openForm();
        QWidget *number = FolderNewFixture::field(*form, QStringLiteral("edtFolderId"));
        number->setFocus();
        // Insert in the number box proposes the next number: 41 is stored, so 42 appears.
        QTest::keyClick(number, Qt::Key_Insert);
        QCOMPARE(qobject_cast<QLineEdit *>(number)->text(), QStringLiteral("42"));

        QWidget *admission = FolderNewFixture::field(*form, QStringLiteral("dtpPazireshDate"));
        admission->setFocus();
        QTest::keyClick(admission, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), FolderNewFixture::field(*form, QStringLiteral("edtName")));

        auto *city = qobject_cast<QComboBox *>(FolderNewFixture::field(*form, QStringLiteral("cmbCity")));
        auto *area = qobject_cast<QComboBox *>(FolderNewFixture::field(*form, QStringLiteral("cmbArea")));
        QCOMPARE(city->count(), 0);
        QCOMPARE(area->count(), 0); // no district until a city is chosen, as in every place list
        int areaFills = 0;
        // Counts how often the area list is filled, not how many items it gets: a filling begins
        // with an insert at position 0, and items appended after it start at a higher position.
        connect(area->model(), &QAbstractItemModel::rowsInserted, this, [&areaFills](const QModelIndex &, int first) {
            if (first == 0)
                ++areaFills;
        });
        // Province 1 brings two cities but selects none of them, so there is no city yet to read
        // areas for.
        FolderNewFixture::choose(*form, "cmbOstan", 1);
        QCOMPARE(city->count(), 2);
        QCOMPARE(areaFills, 0); // the areas are not read for a city nobody chose
        FolderNewFixture::choose(*form, "cmbCity", 1);
        QCOMPARE(area->count(), 2);
        QCOMPARE(areaFills, 1);
        // The new province also has two cities, so the count alone would not reveal a stale list.
        // The search for city 1 does, and the selection must be empty rather than fall on another
        // city.
        FolderNewFixture::choose(*form, "cmbOstan", 2); // the chosen city is no longer offered
        QCOMPARE(city->count(), 2);
        QCOMPARE(city->findData(1), -1);
        QCOMPARE(city->currentIndex(), -1);
    }

    // A keyboard user starts in the case-file number and moves on with Enter; a date typed as
    // digits gets its separators, and one that is not a date is refused when left.
    void keyboardEntry()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        QStringList refused;
        // Refusals are collected in a list instead of opening a message box, which would stop the
        // test until someone closed it.
        InvalidDateMessage::setHandler([&refused](const QString &m) { refused << m; });
        auto form = fx.openForm();
        QTRY_COMPARE(QApplication::focusWidget(), FolderNewFixture::field(*form, QStringLiteral("edtFolderId")));
        QWidget *name = FolderNewFixture::field(*form, QStringLiteral("edtName"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), FolderNewFixture::field(*form, QStringLiteral("edtFamily")));

        auto *birth = qobject_cast<TSolarDatePicker *>(FolderNewFixture::field(*form, QStringLiteral("dtpBirthDate")));
        birth->setFocus();
        // The x is dropped and the separators are put in after the year and the month: 1360, 05
        // and 12 become 1360/05/12.
        FolderNewFixture::keyText(birth, QStringLiteral("1360x0512"));
        QCOMPARE(birth->text(), QStringLiteral("1360/05/12"));
        QTest::keyClick(birth, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), FolderNewFixture::field(*form, QStringLiteral("edtIdCertNo")));
        QVERIFY(refused.isEmpty());

        birth->setFocus();
        // The text is selected first so that the new digits replace the valid date instead of
        // being added to it.
        birth->selectAll();
        // Five digits give a year and an unfinished month, which is no date. Leaving with Tab must
        // bring one message and put the focus back in the box.
        FolderNewFixture::keyText(birth, QStringLiteral("13605"));
        QTest::keyClick(birth, Qt::Key_Tab);
        QTRY_COMPARE(refused.size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), birth);
    }

    // Rolling the mouse wheel over the long form scrolls it: a choice the user has not entered
    // keeps its value under the pointer; one the user is in still rolls through its items.
    void wheelScrollsPastChoices()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        auto form = fx.openForm();
        auto *share = qobject_cast<QComboBox *>(FolderNewFixture::field(*form, QStringLiteral("cmbDarsadMosharekat")));
        QVERIFY(share->count() > 1);
        // Builds one notch of the wheel turned towards the user, an angle of -120, and sends it
        // straight to the box, so its effect can be read as soon as the call returns.
        const auto roll = [share] {
            const QPointF at = share->rect().center();
            QWheelEvent wheel(at, share->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(share, &wheel);
        };
        // Without the focus the box must neither change from "nothing chosen" nor take the focus,
        // for then the next notch would change it.
        roll();
        QCOMPARE(share->currentIndex(), -1);
        QVERIFY(!share->hasFocus());
        share->setFocus();
        // The same notch now moves the choice from -1 to the first item, which shows that the
        // event itself works and that the focus makes the difference.
        roll();
        QCOMPARE(share->currentIndex(), 0);
    }

    // The main menu's entry opens the dialog, and after a save the case-file window on the new
    // number (a stand-in here for the window of its own library).
    void menuOpensTheNewCaseFile()
    {
        FolderNewFixture fx(QStringLiteral("SQLite"));
        registerFoundationScreens();
        registerCaseFileScreens();
        // Starts at -1, a number no case file has, so the final check fails if the window is not
        // asked for.
        qint64 opened = -1;
        FormRegistry::add<ClientFolderInput>(QStringLiteral("ClientFolderForm"),
                                             [&opened](const ClientFolderInput &in, QWidget *parent) -> QWidget * {
                                                 opened = in.CurrentFolderId;
                                                 auto *w = new QDialog(parent);
                                                 QTimer::singleShot(0, w, &QDialog::reject);
                                                 return w;
                                             });
        TMainForm window;
        // Set up before the menu entry is triggered, because the trigger does not return while the
        // dialog is open. The timer fires inside the dialog's own event loop, fills it in and
        // saves.
        QTimer::singleShot(50, [] {
            auto *form = qobject_cast<TFolderNewForm *>(QApplication::activeModalWidget());
            QVERIFY(form);
            typeHousehold(*form);
            form->saveAction()->trigger();
        });
        QAction *entry = window.findChild<QAction *>(QStringLiteral("aFolderEdit"));
        QVERIFY(entry);
        // Triggering a disabled action does nothing, so the entry is enabled by hand first.
        entry->setEnabled(true);
        entry->trigger();
        // Number 25 was typed in the dialog and has to reach the second window through the menu
        // command, which hands the result of the one to the other.
        QCOMPARE(opened, qint64(25));
    }
};

QTEST_MAIN(TestFolderNewForm)
#include "tst_foldernewform.moc"
