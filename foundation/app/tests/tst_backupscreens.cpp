// The backup screens driven as a user would: the device dialog (folder, kinds, the question
// asked before anything is made, the drive list), and a restore refused or carried out.

#include "foundation/app/tests/ShellFixture.h"

#include "foundation/app/backup/BackUpRestoreForm.h"
#include "foundation/app/backup/BackupArchive.h"
#include "foundation/app/backup/BackupDeviceForm.h"
#include "foundation/app/backup/RestoreArchive.h"
#include "foundation/app/main/CloseBackup.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "platform/bidi/Bidi.h"
#include "platform/filechooser/FileChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace foundation;

namespace {

// A failed QVERIFY2 returns from this helper alone, so the calling test carries on after it and
// later checks may fail too. The action name is passed as the failure text, which shows which
// action was missing or disabled.
void trigger(QWidget *form, const char *action)
{
    auto *a = form->findChild<QAction *>(QString::fromLatin1(action));
    QVERIFY2(a && a->isEnabled(), action);
    a->trigger();
}

// Hidden entries and subfolders are listed too, so an exact comparison also catches temporary
// leftovers. The result is sorted by name, and a folder that does not exist gives an empty list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

} // namespace

// Drives the backup and restore dialogs against a throwaway data folder. Settings and hooks are
// global to the process, so init() rebuilds the folder and settings before each test or data row,
// and cleanup() takes the hooks out again. Tests create a ShellFixture before any form, trigger
// the form's actions, then compare the messages the fixture collected and the files left on disk.
class TestBackupScreens : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;

    // The data folder of the program: the file store and "BackUp" go there.
    void useDataFolder()
    {
        programSettings().ProgramFolder = m_data.path();
        // A relative path: init() puts its sample file in "Files" under the program folder, and
        // the size label and the files backup work on that.
        programSettings().IniFilesPath = QStringLiteral("Files");
        programSettings().IniNetworkPath = false;
        programSettings().IniDirectPath = false;
        organisation().OrganisationShortName = QStringLiteral("mehr");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any test builds a widget, so the dialogs are laid out right to left as their
        // Persian texts need.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        TLib::setErrorLogFolder(m_data.path());
    }
    void init()
    {
        // removeRecursively() deletes the folder itself as well as its contents, so it has to be
        // made again before anything is written there.
        QDir(m_data.path()).removeRecursively();
        QDir().mkpath(m_data.path());
        useDataFolder();
        QFile f(QDir(m_data.path()).filePath(QStringLiteral("Files/Scan/a.jpg")));
        // QFile::open() does not create missing folders, so Files/Scan must exist first.
        QDir().mkpath(QFileInfo(f).absolutePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These 3000 bytes are what the files size label reports in
        // deviceDialogRefusesABadFolder(); change the length and that expectation may change too.
        // The file is flushed and closed when f goes out of scope.
        f.write(QByteArray(3000, 'j'));
    }
    void cleanup()
    {
        // The hooks hold lambdas that capture locals of the finished test by reference, so leaving
        // one installed would let a later test call into destroyed objects.
        TBackupDeviceForm::setDriveSource({});
        filechooser::setChooserHook({});
        RestoreArchive::Restore::setFreeSpaceQuery({});
        programSettings().ProgramFolder.clear();
        // restoreEndsTheProgramWithoutTheCloseQuestion() leaves this false, which would otherwise
        // carry over to the tests after it.
        programSettings().BackupOnClose = true;
    }

    void deviceDialogRefusesABadFolder()
    {
        ShellFixture f;
        TBackupDeviceForm form;
        auto *path = form.findChild<QLineEdit *>(QStringLiteral("edtPath"));
        // The dialog may show the path with native separators, so it is converted back before
        // comparing. The proposed folder ends in a slash.
        QCOMPARE(QDir::fromNativeSeparators(path->text()), m_data.path() + QStringLiteral("/BackUp/"));
        QVERIFY(form.findChild<QLabel *>(QStringLiteral("lblDatabaseSize"))
                    ->text()
                    .startsWith(QStringLiteral("حجم پایگاه داده : ")));
        // The database size is not fixed, so just the start and end of the label are checked.
        // U+2069 closes the directional isolate around the number, which keeps "MB" in place
        // within right-to-left text and makes it the last character.
        QVERIFY(form.findChild<QLabel *>(QStringLiteral("lblDatabaseSize"))
                    ->text()
                    .endsWith(QStringLiteral(" MB") + QChar(0x2069)));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lblFilesSize"))->text(),
                 QStringLiteral("حجم فایلها : ") + Bidi::ltr(QStringLiteral("0.1 MB")));
        ShellFixture::typeInto(path, QStringLiteral("/no/such/folder"));
        trigger(&form, "aOk");
        // The bad folder is the sole message: the dialog refuses before it reaches the MsgAsk
        // question.
        QCOMPARE(f.messages, QStringList{TBackupDeviceForm::MsgBadFolder});
    }

    // Sizes below a megabyte are not shown as nothing.
    void sizesToOneDecimal_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << QStringLiteral("0.0 MB");
        // 3000 / 1048576 is about 0.003, which plain rounding would show as 0.0; a size above zero
        // is expected to show at least 0.1.
        QTest::newRow("a few bytes") << qint64(3000) << QStringLiteral("0.1 MB");
        // 734003 / 1048576 is just under 0.7, so this row checks ordinary rounding to one decimal.
        QTest::newRow("below a megabyte") << qint64(734003) << QStringLiteral("0.7 MB");
        QTest::newRow("one and a half") << qint64(1572864) << QStringLiteral("1.5 MB");
        // The cast comes first so the product is worked out in 64 bits; 10737418240 does not fit
        // in a 32-bit int.
        QTest::newRow("ten gigabytes") << qint64(10) * 1024 * 1024 * 1024 << QStringLiteral("10240.0 MB");
    }
    void sizesToOneDecimal()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(TBackupDeviceForm::sizeText(bytes), text);
    }

    void deviceDialogMakesEachKind_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("database") << "rbDatabase"
                                  << "DatabaseBackup_";
        QTest::newRow("files") << "rbFiles"
                               << "FilesBackup_";
        QTest::newRow("full") << "rbFull"
                              << "FullBackup_";
    }
    void deviceDialogMakesEachKind()
    {
        QFETCH(QString, radio);
        QFETCH(QString, prefix);
        ShellFixture f;
        TBackupDeviceForm form;
        // Full is the default kind, so the "full" row clicks a button that is already checked and
        // must still get a full backup.
        QVERIFY(form.findChild<QRadioButton *>(QStringLiteral("rbFull"))->isChecked());
        form.findChild<QRadioButton *>(radio)->click();
        trigger(&form, "aOk");
        QCOMPARE(f.messages, (QStringList{TBackupDeviceForm::MsgAsk, TBackupDeviceForm::MsgDone}));
        const QString backups = QDir(m_data.path()).filePath(QStringLiteral("BackUp"));
        // Comparing the whole listing proves that one archive was made under the expected name and
        // that no working files stayed beside it.
        QCOMPARE(entriesOf(backups), QStringList{prefix + CloseBackup::baseName() + QStringLiteral(".zip")});
    }

    void noToTheQuestionLeavesNothing()
    {
        ShellFixture f;
        f.answerYes = false;
        TBackupDeviceForm form;
        trigger(&form, "aOk");
        QCOMPARE(f.messages, QStringList{TBackupDeviceForm::MsgAsk});
        // Holds whether the BackUp folder was never created or was created and left empty.
        QVERIFY(entriesOf(QDir(m_data.path()).filePath(QStringLiteral("BackUp"))).isEmpty());
    }

    void driveListAndFlashCopy()
    {
        ShellFixture f;
        QTemporaryDir flash, other;
        QList<SysInfo::Drive> drives{{QStringLiteral("فلش من"), flash.path() + QLatin1Char('/')}};
        // The list is captured by reference, so a drive appended later in the test is seen the
        // next time the dialog asks for drives.
        TBackupDeviceForm::setDriveSource([&drives] { return drives; });
        TBackupDeviceForm form;
        auto *box = form.findChild<QCheckBox *>(QStringLiteral("chkFlash"));
        auto *combo = form.findChild<QComboBox *>(QStringLiteral("cmbDrive"));
        QVERIFY(!combo->isEnabled());
        box->click();
        QVERIFY(combo->isEnabled());
        QCOMPARE(combo->currentIndex(), 0); // the only drive is chosen
        QCOMPARE(combo->currentText(), QStringLiteral("فلش من"));
        box->click();
        QVERIFY(!combo->isEnabled());
        // With the box unticked, a second drive is added; ticking it again must refresh the list.
        // With two drives nothing is preselected (index -1), so the user has to choose the target.
        drives.append({QStringLiteral("USB"), other.path() + QLatin1Char('/')});
        box->click();
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), -1);
        combo->setCurrentIndex(0);
        form.findChild<QRadioButton *>(QStringLiteral("rbDatabase"))->click();
        trigger(&form, "aOk");
        const QString name = QStringLiteral("DatabaseBackup_") + CloseBackup::baseName() + QStringLiteral(".zip");
        QCOMPARE(entriesOf(flash.path()), QStringList{name});
        QCOMPARE(f.messages.last(), TBackupDeviceForm::MsgDone);
        // A second copy on the same day finds the first: the error is shown, the first stays.
        const qint64 size = QFileInfo(QDir(flash.path()).filePath(name)).size();
        trigger(&form, "aOk");
        QVERIFY(f.messages.last().contains(name));
        QCOMPARE(QFileInfo(QDir(flash.path()).filePath(name)).size(), size);
        QCOMPARE(entriesOf(flash.path()), QStringList{name});
    }

    void refusedRestoreSaysWhyAndChangesNothing()
    {
        ShellFixture f;
        const QString archive = QDir(m_data.path()).filePath(QStringLiteral("bad.zip"));
        QFile bad(archive);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("no archive at all");
        bad.close();
        // The hook ignores the kind of chooser and hands back the bad archive, so no real file
        // dialog opens.
        filechooser::setChooserHook(
            [&archive](filechooser::ChooserKind, const QString &, const QString &) { return archive; });
        TBackUpRestoreForm form;
        trigger(&form, "aRestore");
        QCOMPARE(f.messages.size(), 2);
        // The refusal is the fixed text, a carriage return, then the reason; the next check makes
        // sure something follows the separator.
        QVERIFY(f.messages.at(1).startsWith(RestoreArchive::MsgRefused + QLatin1Char('\r')));
        QVERIFY(f.messages.at(1).size() > RestoreArchive::MsgRefused.size() + 1); // with its reason
        QVERIFY(SQLConn().isOpen());
        // For a look by eye: the screen and the refusal as the user sees them.
        if (const QString shots = qEnvironmentVariable("VELNORA_SHOTS"); !shots.isEmpty()) {
            // Runs just when VELNORA_SHOTS names a folder. grab() renders a widget without showing
            // it, and the message box is rebuilt from the collected text.
            form.resize(760, 420);
            form.grab().save(QDir(shots).filePath(QStringLiteral("backup_screen.png")));
            QMessageBox box(QMessageBox::Critical, QString(), f.messages.at(1), QMessageBox::Ok);
            box.grab().save(QDir(shots).filePath(QStringLiteral("restore_refused.png")));
            TBackupDeviceForm device;
            device.grab().save(QDir(shots).filePath(QStringLiteral("backup_device.png")));
        }
    }

    void tooLittleSpaceAsksForAnotherFolder()
    {
        ShellFixture f;
        TBackupDeviceForm device;
        device.findChild<QRadioButton *>(QStringLiteral("rbFiles"))->click();
        trigger(&device, "aOk");
        const QString archive =
            QDir(m_data.path())
                .filePath(QStringLiteral("BackUp/FilesBackup_") + CloseBackup::baseName() + QStringLiteral(".zip"));
        QTemporaryDir roomy;
        // Reports 1 << 40 bytes (1 TiB) free for the roomy folder and 10 bytes anywhere else, so
        // the first place tried is too small. The match is on the exact path string.
        RestoreArchive::Restore::setFreeSpaceQuery(
            [&roomy](const QString &folder) { return folder == roomy.path() ? qint64(1) << 40 : qint64(10); });
        // One hook serves two choosers: the open-file one gets the archive, any other kind gets
        // the folder with space.
        filechooser::setChooserHook([&](filechooser::ChooserKind kind, const QString &, const QString &) {
            return kind == filechooser::ChooserKind::OpenFile ? archive : roomy.path();
        });
        // Making the archive has already left its own messages, which must not count towards the
        // restore.
        f.messages.clear();
        TBackUpRestoreForm form;
        trigger(&form, "aRestore");
        QCOMPARE(f.messages,
                 (QStringList{TBackupDeviceForm::MsgAsk, RestoreArchive::MsgNoSpace, RestoreArchive::MsgDone}));
        QVERIFY(entriesOf(roomy.path()).isEmpty()); // the staging folder is gone
    }

    void restoreEndsTheProgramWithoutTheCloseQuestion()
    {
        ShellFixture f;
        TBackupDeviceForm device;
        trigger(&device, "aOk");
        const QString archive =
            QDir(m_data.path())
                .filePath(QStringLiteral("BackUp/FullBackup_") + CloseBackup::baseName() + QStringLiteral(".zip"));
        QVERIFY(QFileInfo::exists(archive));
        // Changed after the backup was made, so the value 'x' can disappear only if the restore
        // really brings the old data back.
        f.db().exec(QStringLiteral("UPDATE Setting SET SettingValue = 'x' WHERE SettingName = 'OrganisationName'"));
        f.messages.clear();
        filechooser::setChooserHook(
            [&archive](filechooser::ChooserKind, const QString &, const QString &) { return archive; });
        // The window has to be visible first, or finding it hidden after the restore would prove
        // nothing.
        f.window->show();
        TBackUpRestoreForm form;
        trigger(&form, "aRestore");
        // The full backup carried the program; the restore says it did not install it.
        QCOMPARE(f.messages, (QStringList{TBackupDeviceForm::MsgAsk, RestoreArchive::MsgDone + QLatin1Char('\n') +
                                                                         RestoreArchive::MsgProgramKept}));
        QVERIFY(!f.window->isVisible());
        // Switched off by the restore so that closing the program does not offer a backup;
        // cleanup() turns it on again.
        QVERIFY(!programSettings().BackupOnClose);
        // The restore must leave the connection open, and the query below depends on it.
        QVERIFY(SQLConn().isOpen());
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = 'OrganisationName'"))
                     .toString(),
                 QString());
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestBackupScreens)
#include "tst_backupscreens.moc"
