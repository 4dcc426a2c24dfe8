// The settings screen on both engines: switches read and written, a missing row inserted, the
// general case file checked, accounting texts stored as typed and listed privately, logos.

#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/settings/SettingForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/CatalogueCopy.h"
#include "foundation/core/prj/ParsianLink.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace {

// Reads the stored text straight from the table, past the form, so a check sees what a save wrote
// and not what a widget shows.
QString value(db::Database &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"), {name}).toString();
}

// Runs a form action found by its object name. The checks return from this helper only: after a
// failure the calling test is marked failed but runs on with the action not done, so the first
// failure reported is the one to read.
void trigger(QWidget *form, const char *action)
{
    auto *a = form->findChild<QAction *>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    // A disabled action ignores trigger() silently. Without this check a later comparison would
    // fail with no hint of the cause.
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

// Refuses writing the row of `name`, as a failing write would, on either engine.
void refuseSetting(db::Database &d, const QString &name)
{
    // Both branches refuse UPDATE only. An INSERT of the same name would pass, so the row must
    // already exist for the refusal to happen.
    if (d.engine() == db::Engine::SQLite) {
        // A trigger body cannot take bound values, so the name is pasted into the text and must
        // hold no quote. ABORT undoes the failing statement alone; rows written earlier in the
        // transaction stay until the caller rolls back.
        d.exec(QStringLiteral("CREATE TRIGGER refuse_setting BEFORE UPDATE ON Setting WHEN NEW.SettingName = '%1' "
                              "BEGIN SELECT RAISE(ABORT, 'setting refused'); END")
                   .arg(name));
    } else {
        // PostgreSQL triggers call a function, so that comes first. RETURN NEW lets the other
        // settings through; returning null from a BEFORE row trigger would skip their update
        // without any error.
        d.exec(QStringLiteral("CREATE FUNCTION refuse_setting() RETURNS trigger AS $$ BEGIN "
                              "IF NEW.SettingName = '%1' THEN RAISE EXCEPTION 'setting refused'; END IF; "
                              "RETURN NEW; END $$ LANGUAGE plpgsql")
                   .arg(name));
        d.exec(QStringLiteral("CREATE TRIGGER refuse_setting BEFORE UPDATE ON Setting FOR EACH ROW "
                              "EXECUTE FUNCTION refuse_setting()"));
    }
}

// Replaces the text of a field by key events, so the field's read-only state and validator apply
// and textEdited is emitted, which setText() would bypass. Each character travels as the event's
// text with an unknown key code, so characters without a key of their own work too. An empty
// `text` just leaves the field cleared.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Drives TSettingForm through its named widgets and actions and then reads the Setting table and
// the process-wide accounting and organisation state. The form takes no database argument, so each
// test creates its TestDatabase first and the form after it; the form is then also destroyed
// before the database. Hooks collect the boxes that would otherwise open.
class TestSettingForm : public QObject
{
    Q_OBJECT
    QStringList m_messages;
    // Error boxes are kept apart from m_messages, so a test can tell "saved" from a reported
    // failure.
    QStringList m_errors;
    // Holds Error.log for the whole run. The data rows share it, so a test that reads the log has
    // to remove the old file first.
    QTemporaryDir m_logs;

private Q_SLOTS:
    // Runs once. The log folder set here is not reset by cleanup() and holds for every test.
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        TLib::setErrorLogFolder(m_logs.path());
    }
    // Runs before each test function and again before each of its data rows. The lists therefore
    // start empty, and tests can compare them whole instead of counting from an earlier size.
    void init()
    {
        m_messages.clear();
        m_errors.clear();
        // Each message is answered with false at once, so no box waits for a user.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages.append(msg);
            return false;
        });
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors.append(text); });
    }
    // QtTest calls this even when a check has ended the test early, so process-wide state is put
    // back here and not at the end of the tests that change it.
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        // The hook set in logos() refers to a local variable of that function, which is gone by
        // now. The same holds for the TPrjLib hook below, so both must be emptied before another
        // test can reach them.
        filechooser::setChooserHook({});
        TPrjLib::setMessageHook({});
        // Tests of the accounting link switch to QSQLITE, so that a plain folder of files can play
        // the server.
        ParsianLink::setDriver(QStringLiteral("QODBC"));
        accountingLink() = {};
        organisation().GeneralFolderId = 0;
    }

    // The comma keeps the order: QtTest needs the column declared before rows are added.
    void switchesRoundTrip_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void switchesRoundTrip()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // "2" is neither of the two values a switch writes, so it shows how a foreign value is
        // read and what a save makes of it.
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '2' WHERE SettingName = 'F_ErjaeeRequire'"));
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '1' WHERE SettingName IN ('F_CellRequire', "
                              "'F_ShebaRequire', 'P_NameRequire')"));
        TSettingForm form;
        // Check boxes are found as "chk" plus the setting name. A renamed setting or widget gives
        // a null pointer here, and the test crashes instead of failing a check.
        const auto box = [&form](const char *name) {
            return form.findChild<QCheckBox *>(QStringLiteral("chk") + QString::fromLatin1(name));
        };
        // The sizes are fixed on purpose: adding or dropping a switch has to be followed by a
        // change here.
        QCOMPARE(TSettingForm::folderSwitchNames().size(), 23);
        QCOMPARE(TSettingForm::personSwitchNames().size(), 25);
        QVERIFY(!box("F_ErjaeeRequire")->isChecked()); // "2" is not "1"
        QVERIFY(box("F_ShebaRequire")->isChecked());
        QVERIFY(box("F_CellRequire")->isChecked());
        // isHidden() and not !isVisible(): the form is never shown in this test, so every box is
        // invisible, while only an explicitly hidden one answers true here.
        QVERIFY(box("F_CellRequire")->isHidden());
        QVERIFY(box("P_NameRequire")->isChecked());

        box("F_CountryRequire")->setChecked(true);
        trigger(&form, "aSaveFolderSetting");
        QCOMPARE(m_messages, QStringList{QStringLiteral("اطلاعات ذخیره شد")});
        // The box was read as unticked, so saving the tab turns the stored "2" into "0".
        QCOMPARE(value(d, QStringLiteral("F_ErjaeeRequire")), QStringLiteral("0"));
        QCOMPARE(value(d, QStringLiteral("F_CountryRequire")), QStringLiteral("1"));
        QCOMPARE(value(d, QStringLiteral("F_CellRequire")), QStringLiteral("1")); // hidden, written back
        QCOMPARE(value(d, QStringLiteral("P_NameRequire")), QStringLiteral("1"));

        box("P_NameRequire")->setChecked(false);
        trigger(&form, "aSavePersonSetting");
        QCOMPARE(value(d, QStringLiteral("P_NameRequire")), QStringLiteral("0"));
        QCOMPARE(value(d, QStringLiteral("F_CountryRequire")), QStringLiteral("1"));

        // A second form starts from the table alone, so its boxes prove that the values were
        // stored and not just kept in the first form.
        TSettingForm reopened;
        QVERIFY(reopened.findChild<QCheckBox *>(QStringLiteral("chkF_CountryRequire"))->isChecked());
        QVERIFY(!reopened.findChild<QCheckBox *>(QStringLiteral("chkP_NameRequire"))->isChecked());
    }

    // A save whose last row the database refuses: the Persian sentence in the error box, the
    // database's words in the error log, none of the tab's rows stored, the boxes as ticked.
    void failedSaveExplains_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void failedSaveExplains()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Known zeros to start from: a "0" found after the failed save can then only mean that
        // nothing was stored.
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '0' WHERE SettingName IN ('F_ErjaeeRequire', "
                              "'F_ShebaRequire', 'P_NameRequire')"));
        // The row for the previous engine leaves the same words in this file, and they would
        // satisfy the log checks below.
        QFile::remove(m_logs.filePath(QStringLiteral("Error.log")));
        TSettingForm form;
        auto *first = form.findChild<QCheckBox *>(QStringLiteral("chkF_ErjaeeRequire"));
        auto *refused = form.findChild<QCheckBox *>(QStringLiteral("chkF_ShebaRequire"));
        first->setChecked(true);
        refused->setChecked(true);
        // Only F_ShebaRequire is refused. F_ErjaeeRequire could be written by itself, so finding
        // it still "0" later shows that the save was rolled back as a whole.
        refuseSetting(d, QStringLiteral("F_ShebaRequire"));
        trigger(&form, "aSaveFolderSetting");
        QVERIFY(m_messages.isEmpty()); // no "saved"
        QCOMPARE(m_errors.size(), 1);
        // The sentence first (as each engine's refusal is read), the database's words below it.
        const QStringList told = m_errors.first().split(QStringLiteral("\n\n"));
        // Exactly one blank line may separate the two parts; another one inside either text would
        // give three pieces.
        QCOMPARE(told.size(), 2);
        QVERIFY(!told.first().isEmpty());
        QVERIFY(!told.first().contains(QLatin1String("setting refused")));
        QVERIFY(told.last().contains(QLatin1String("setting refused")));
        QCOMPARE(value(d, QStringLiteral("F_ErjaeeRequire")), QStringLiteral("0")); // one transaction
        QCOMPARE(value(d, QStringLiteral("F_ShebaRequire")), QStringLiteral("0"));
        // The ticks survive the failure, so the user can save again without entering them anew.
        QVERIFY(first->isChecked());
        QVERIFY(refused->isChecked());
        QFile log(m_logs.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(QLatin1String("setting refused")));
        QVERIFY(logged.contains(QLatin1String("/SettingForm/")));

        // The other tabs still save.
        form.findChild<QCheckBox *>(QStringLiteral("chkP_NameRequire"))->setChecked(true);
        // The refusing trigger is still in place but does not match this name. The save also shows
        // that the failed transaction was ended: PostgreSQL rejects every statement in an aborted
        // transaction until it is rolled back.
        trigger(&form, "aSavePersonSetting");
        QCOMPARE(value(d, QStringLiteral("P_NameRequire")), QStringLiteral("1"));
        QCOMPARE(m_messages, QStringList{QStringLiteral("اطلاعات ذخیره شد")});
    }

    void missingRowIsInserted_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void missingRowIsInserted()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // One row from each of two tabs, so both saves have to cope with a setting that an UPDATE
        // alone would not find.
        d.exec(QStringLiteral("DELETE FROM Setting WHERE SettingName IN ('P_DeathRequire', 'OtherPersonFolderId')"));
        TSettingForm form;
        auto *death = form.findChild<QCheckBox *>(QStringLiteral("chkP_DeathRequire"));
        QVERIFY(!death->isChecked()); // designed state
        death->setChecked(true);
        trigger(&form, "aSavePersonSetting");
        QCOMPARE(value(d, QStringLiteral("P_DeathRequire")), QStringLiteral("1"));
        // Nothing was typed for the folder number, yet its row must appear. Counting rows also
        // catches a double insert, which reading the value would not.
        trigger(&form, "aSaveGeneralSetting");
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM Setting WHERE SettingName = 'OtherPersonFolderId'")).toInt(),
            1);
        QCOMPARE(m_messages.size(), 2);
    }

    void generalFolder_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        // Four rows per engine. Own columns are needed here, so the shared engine helpers are not
        // used.
        for (const QString &engine : TestDatabase::availableEngines()) {
            const QByteArray e = engine.toLatin1();
            // newRow() copies the name, so the temporary QByteArray only has to live until the
            // call ends.
            QTest::newRow(QByteArray(e + " none").constData()) << engine << QString() << true;
            QTest::newRow(QByteArray(e + " not a number").constData()) << engine << QStringLiteral("12a") << false;
            QTest::newRow(QByteArray(e + " unknown").constData()) << engine << QStringLiteral("987654") << false;
            // The number is known only once the test has made its database, so this word stands
            // for it and is replaced there.
            QTest::newRow(QByteArray(e + " existing").constData()) << engine << QStringLiteral("existing") << true;
        }
    }
    void generalFolder()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d);
        if (typed == QLatin1String("existing"))
            typed = QString::number(folder);
        // Table and memory both start at 5, a value different from each typed one, so a change or
        // its absence shows in both places.
        d.exec(QStringLiteral("UPDATE Setting SET SettingValue = '5' WHERE SettingName = 'OtherPersonFolderId'"));
        organisation().GeneralFolderId = 5;
        TSettingForm form;
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edtOtherPersonFolderId"));
        QCOMPARE(edit->text(), QStringLiteral("5"));
        type(edit, typed);
        // A second setting on the same tab: when the folder number is refused, this one must not
        // be stored either.
        form.findChild<QCheckBox *>(QStringLiteral("chkShowGetBackupDialog"))->setChecked(true);
        trigger(&form, "aSaveGeneralSetting");
        if (saved) {
            QCOMPARE(value(d, QStringLiteral("OtherPersonFolderId")), typed);
            QCOMPARE(value(d, QStringLiteral("ShowGetBackupDialog")), QStringLiteral("1"));
            // For the row with no text, toLongLong() gives 0, so clearing the field also clears
            // the number held in memory.
            QCOMPARE(organisation().GeneralFolderId, typed.toLongLong());
            QCOMPARE(m_messages, QStringList{QStringLiteral("اطلاعات ذخیره شد")});
        } else {
            // A refused number is marked on the field itself; no message appears and neither the
            // row nor the number in memory moves.
            QCOMPARE(TLib::frameOf(edit), TLib::FieldFrame::Red);
            QCOMPARE(value(d, QStringLiteral("OtherPersonFolderId")), QStringLiteral("5"));
            QCOMPARE(value(d, QStringLiteral("ShowGetBackupDialog")), QStringLiteral("0"));
            QCOMPARE(organisation().GeneralFolderId, qint64(5));
            QVERIFY(m_messages.isEmpty());
        }
    }

    void accountingTextsAndPrivateListing_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void accountingTextsAndPrivateListing()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QTemporaryDir server;
        // With the SQLite driver a folder plays the server and each .db file a database. Empty
        // files are enough, because only their names are listed.
        for (const char *name : {"db_1402", "db_1403", "other"}) {
            QFile f(server.filePath(QString::fromLatin1(name) + QStringLiteral(".db")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
        // A marker value: it must survive connecting and change only when the tab is saved.
        accountingLink().ParsianInstanceName = QStringLiteral("old");
        TSettingForm form;
        auto *password = form.findChild<QLineEdit *>(QStringLiteral("edtPassword"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto *combo = form.findChild<QComboBox *>(QStringLiteral("cmbDBName"));
        QVERIFY(!combo->isEnabled());
        type(form.findChild<QLineEdit *>(QStringLiteral("edtInstanceName")), server.path());
        type(form.findChild<QLineEdit *>(QStringLiteral("edtUserName")), QStringLiteral("o'brien"));
        // Quotes and SQL inside the values: they must arrive in the table letter for letter, and
        // the later reads from Setting show that the table is still there.
        type(password, QStringLiteral("a';DROP TABLE Setting;--"));

        trigger(&form, "aParsianConnect");
        QVERIFY(combo->isEnabled());
        // Three files lie in the folder but two names are listed: db_1402 and db_1403 are offered,
        // "other" is left out.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("db_1403"));
        QCOMPARE(accountingLink().ParsianInstanceName, QStringLiteral("old")); // typed values stay private
        QVERIFY(accountingLink().ParsianPassword.isEmpty());

        combo->setCurrentIndex(1);
        trigger(&form, "aSaveParsianSetting");
        QCOMPARE(value(d, QStringLiteral("Parsian_UserName")), QStringLiteral("o'brien"));
        QCOMPARE(value(d, QStringLiteral("Parsian_Password")), QStringLiteral("a';DROP TABLE Setting;--"));
        QCOMPARE(value(d, QStringLiteral("Parsian_DBName")), QStringLiteral("db_1403"));
        // Saving is the step that passes the typed values to the process-wide link; until then it
        // still held "old".
        QCOMPARE(accountingLink().ParsianInstanceName, server.path());
        QCOMPARE(accountingLink().ParsianDBName, QStringLiteral("db_1403"));
        QCOMPARE(m_messages, QStringList{QStringLiteral("اطلاعات ذخیره شد")});

        // The warehouse box waits for the catalogue copy: shown, not changeable.
        auto *anbar = form.findChild<QCheckBox *>(QStringLiteral("chkAnbarActive"));
        QVERIFY(!anbar->isEnabled());
        QVERIFY(!anbar->toolTip().isEmpty());
    }

    // With the program's screens registered the warehouse box can be switched on, and saving it
    // copies the outside catalogue.
    void warehouseBoxCopiesTheCatalogue()
    {
        TestDatabase tdb;
        QTemporaryDir server;
        {
            // The inner block ends the lives of `outside` and `q` before removeDatabase(), which
            // otherwise warns that the connection is still in use.
            QSqlDatabase outside = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
            outside.setDatabaseName(server.filePath(QStringLiteral("db_1403.db")));
            QVERIFY(outside.open());
            QSqlQuery q(outside);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE tbl_GoodsGroup (Code INTEGER, CName TEXT)")));
            QVERIFY(q.exec(QStringLiteral(
                "CREATE TABLE tbl_Goods (Code INTEGER, CName TEXT, GroupCode INTEGER, IsActive INTEGER)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tbl_GoodsGroup VALUES (4, 'ارزاق')")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO tbl_Goods VALUES (41, 'روغن', 4, 1)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outside"));
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
        // Without this call the warehouse box is disabled, as the previous test checks.
        registerFoundationScreens();
        TSettingForm form;
        type(form.findChild<QLineEdit *>(QStringLiteral("edtInstanceName")), server.path());
        // The database name is typed directly; the listing step is not needed before a save.
        form.findChild<QComboBox *>(QStringLiteral("cmbDBName"))->setEditText(QStringLiteral("db_1403"));
        auto *anbar = form.findChild<QCheckBox *>(QStringLiteral("chkAnbarActive"));
        QVERIFY(anbar->isEnabled());
        anbar->setChecked(true);
        trigger(&form, "aSaveParsianSetting");
        // Takes the copy step out again. cleanup() does not do this, so a later test would
        // otherwise still find it registered.
        CatalogueCopy::setCopy({});
        // Compared before the tables, so that a failed copy shows its error text and not just a
        // missing row.
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(value(tdb.db(), QStringLiteral("Parsian_AnbarActive")), QStringLiteral("1"));
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT KalaGroupName FROM KalaGroup WHERE KalaGroup_Code = 4")),
                 QVariant(QStringLiteral("ارزاق")));
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT Text FROM Kala WHERE Kala_Code = 41")),
                 QVariant(QStringLiteral("روغن")));
        // Ends the link while the folder still exists; `server` deletes it when the function
        // returns, before cleanup() runs.
        TPrjLib::parsianDisconnect();
    }

    // A failed listing speaks through two channels: one sentence through the TPrjLib hook and one
    // text in the error box. The database combo stays disabled, as it was before the attempt.
    void listingOnAMissingServerKeepsTheCombo()
    {
        TestDatabase tdb;
        ParsianLink::setDriver(QStringLiteral("QSQLITE"));
        QStringList linkMessages;
        TPrjLib::setMessageHook([&linkMessages](const QString &m) { linkMessages << m; });
        TSettingForm form;
        auto *combo = form.findChild<QComboBox *>(QStringLiteral("cmbDBName"));
        type(form.findChild<QLineEdit *>(QStringLiteral("edtInstanceName")), QStringLiteral("/nowhere/at/all"));
        trigger(&form, "aParsianConnect");
        QCOMPARE(linkMessages, QStringList{TPrjLib::MsgParsianCannotConnect});
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(!combo->isEnabled());
    }

    void logos_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void logos()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        QTemporaryDir dir;
        const QString jpeg = dir.filePath(QStringLiteral("logo.jpg"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(jpeg, "JPG"));
        // The name ends in .jpg but the content is no picture, so a check of the extension alone
        // would let it through.
        const QString notJpeg = dir.filePath(QStringLiteral("notes.jpg"));
        QFile bad(notJpeg);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        // Closing flushes the text to disk; the form opens the file by its path later.
        bad.close();
        d.exec(QStringLiteral("DELETE FROM Setting WHERE SettingName = 'SmallLogo'"));

        QString chosen;
        // The hook answers only the exact JPEG filter and gives an empty path for another one, so
        // a changed filter shows up as a missing logo. `chosen` is captured by reference, so each
        // step picks its file by assigning it.
        filechooser::setChooserHook([&chosen](filechooser::ChooserKind, const QString &, const QString &filter) {
            return filter == QLatin1String("JPEG Image File (*.jpg)") ? chosen : QString();
        });
        TSettingForm form;
        // Logos live in the BINARYVALUE column, not in SettingValue, so value() cannot read them.
        const auto blob = [&d](const char *name) {
            return d
                .scalar(QStringLiteral("SELECT BINARYVALUE FROM Setting WHERE SettingName = ?"),
                        {QString::fromLatin1(name)})
                .toByteArray();
        };
        chosen = jpeg;
        trigger(&form, "aLoadSmallLogo"); // row missing: inserted
        // These two bytes open every JPEG file, so the row holds picture data and not, say, a
        // path.
        QVERIFY(blob("SmallLogo").startsWith("\xff\xd8"));
        trigger(&form, "aLoadCompanyLogo");
        QVERIFY(!blob("CompanyLogo").isEmpty());
        chosen = notJpeg;
        trigger(&form, "aLoadCompanyLogo");
        QVERIFY(!blob("CompanyLogo").isEmpty()); // the stored one stays
        // Compared letter for letter: these sentences spell the second word with the Arabic yeh,
        // unlike the "saved" message of the other tabs.
        QCOMPARE(m_messages, (QStringList{QStringLiteral("تصویر ذخيره شد."), QStringLiteral("تصویر ذخيره شد."),
                                          QStringLiteral("تصویر ذخيره نشد.")}));
        trigger(&form, "aDeleteSmallLogo");
        QVERIFY(blob("SmallLogo").isEmpty());
        // Deleting a logo says nothing; the count stays at the two successes and one failure from
        // before.
        QCOMPARE(m_messages.size(), 3);
    }

    void tabsByKeyboard()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        TSettingForm form;
        form.show();
        // focusWidget() returns null until the window is active, so the key clicks below depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *tabs = form.findChild<QTabWidget *>();
        QCOMPARE(tabs->count(), 6);
        const QStringList captions{QStringLiteral("لوگوی بزرگ"),     QStringLiteral("لوگوی کوچک"),
                                   QStringLiteral("اطلاعات پرونده"), QStringLiteral("اطلاعات مددجو"),
                                   QStringLiteral("تنظیمات عمومی"),  QStringLiteral("اتصال به پارسیان")};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(tabs->tabText(i), captions.at(i));
            // VELNORA_SHOTS=<folder> keeps a picture of each tab for a look by eye.
            if (const QString shots = qEnvironmentVariable("VELNORA_SHOTS"); !shots.isEmpty()) {
                tabs->setCurrentIndex(i);
                form.grab().save(QDir(shots).filePath(QStringLiteral("setting_%1.png").arg(i)));
            }
        }
        // The picture loop may have left another tab in front, and the count of key presses starts
        // from tab 0.
        tabs->setCurrentIndex(0);
        tabs->setFocus();
        // The focus widget is asked for again at each press, because changing the tab can move the
        // focus. Two presses lead from 0 over 1 to 2, the folder tab, whose first box can then
        // take the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 2);
        auto *first = form.findChild<QCheckBox *>(QStringLiteral("chkF_ErjaeeRequire"));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Space);
        QVERIFY(first->isChecked());
        // The shortcut is pressed inside the check box and must reach the save action from there.
        // One message afterwards means that one save ran.
        QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(value(d, QStringLiteral("F_ErjaeeRequire")), QStringLiteral("1"));
        QCOMPARE(m_messages.size(), 1);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
};

// Unlike the reconnect test, this one needs no application class of its own: QTEST_MAIN creates a
// plain QApplication and runs the slots.
QTEST_MAIN(TestSettingForm)
#include "tst_settingform.moc"
