/*
 * Runs the program's start against temporary data folders and checks what each ending leaves
 * behind: messages, files, session settings and the database connection. The full runs go through
 * runStartup with a real main form, while a hook takes the place of the message box and collects
 * the texts in m_messages. Other tests drive the splash, the first password dialog, the update
 * dialog and the calendar hooks on their own. Settings, folder override, connection and hooks are
 * shared by the whole process, so init and cleanup reset part of them around each test, and some
 * tests put back the rest themselves.
 */
#include "calendar/core/SolarUtl.h"
#include "calendar/widgets/CalendarToday.h"
#include "calendar/widgets/InvalidDateMessage.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/app/startup/CheckUpdateForm.h"
#include "foundation/app/startup/FirstPasswordForm.h"
#include "foundation/app/startup/ProgramStart.h"
#include "foundation/app/startup/SplashForm.h"
#include "foundation/app/startup/UpdateCheck.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/core/startup/DataFolder.h"
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/core/startup/StartupSteps.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;
using namespace calendar;

class TestStartup : public QObject
{
    Q_OBJECT
private:
    // Filled by the message hook and emptied before each test. Tests mostly compare the whole list
    // or its size, so an unexpected extra message fails them too.
    QStringList m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        StartupSequence::setPauseScaleForTests(0);
        // Answers every message with false at once. A real box would wait for a user and block the
        // run.
        TLib::setMessageHook([this](const QString &m, IMsgType, IMsgButton) {
            m_messages << m;
            return false;
        });
        // A start without a database asks for the first user's password. The fixed answer lets
        // such a start run through without a dialog; the cancel test swaps in the real prompt for
        // its own run.
        TConnectionForm::FirstUserPasswordHook = [] { return QStringLiteral("first-password"); };
        registerFoundationScreens();
        registerStartupScreens();
    }
    void init()
    {
        m_messages.clear();
        // Starts from true so that a later false can only come from the code under test. A failed
        // start and a started updater are both expected to switch it off.
        programSettings().BackupOnClose = true;
    }
    // Runs after a failed test as well. The temporary folder of the test is already deleted by
    // then, so neither the connection nor the override may go on pointing into it.
    void cleanup()
    {
        SQLConn().close();
        DataFolder::setOverride(QString());
        CalendarToday::resetSource();
        InvalidDateMessage::resetHandler();
    }

    void splashShowsEachCaptionWhileItsStepRuns()
    {
        QStringList seen;
        // Captions, order and progress shares stay the standard ones. Only the work is replaced,
        // so nothing is opened or written.
        QList<StartupStep> steps = StartupSteps::standard({});
        TSplashForm *splash = nullptr;
        for (StartupStep &s : steps)
            s.work = [&seen, &splash] {
                seen << splash->ProgressLable()->text() + QLatin1Char('@') +
                            QString::number(splash->RzProgressBar1()->value());
            };
        TSplashForm form(steps);
        splash = &form;
        QCOMPARE(form.size(), QSize(460, 263));
        QCOMPARE(form.windowTitle(), QStringLiteral("مديريت خدمات"));
        QCOMPARE(form.ProgressLable()->text(), QStringLiteral("در حال آماده سازی"));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!form.RzProgressBar1()->isTextVisible());
        QCOMPARE(form.exec(), int(QDialog::Accepted));
        // Each step sees the bar where the steps before it left it: the first at 0, the second at
        // 11, the third at 33, the last at 95. The shares are therefore 11, 22, 62 and 5, and the
        // bar reaches 100 only once the last step has finished.
        QCOMPARE(seen, (QStringList{"بررسي تنظیمات@0", "اتصال به پايگاه داده@11", "بارگذاری تنظیمات@33",
                                    "آماده سازي نهايي@95"}));
        QCOMPARE(form.RzProgressBar1()->value(), 100);
    }

    void firstStartOnAFreshFolder()
    {
        QTemporaryDir dir;
        DataFolder::setOverride(dir.path());
        programSettings().ProgramFolder = dir.path();
        TMainForm main;
        QVERIFY(runStartup(&main, main.UpdateLabel()));
        // On failure the recorded texts are printed, since they say why the start complained.
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Setting.ini"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Velnora.db"))));
        QCOMPARE(programSettings().ProgramMode, QStringLiteral("Server"));
        QCOMPARE(programSettings().ProgramFolder, dir.path());
        // Ten characters is the length of a full date such as 1403/07/15, with month and day
        // padded to two digits.
        QCOMPARE(todayDate().ShamsiToday.size(), 10);
        QVERIFY(programSettings().BackupOnClose);
        QVERIFY(SQLConn().isOpen());
        // The date controls take the day the settings step read from the database.
        QCOMPARE(CalendarToday::Today(), SolarUtl::SolarStrToDateTime(todayDate().ShamsiToday).date());
    }

    void firstPasswordIsCheckedInTheDialog_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message"); // empty = accepted
        QTest::newRow("both empty") << ""
                                    << "" << TFirstPasswordForm::MsgEmpty;
        // The empty check comes before the comparison: "" and "abc" differ, yet the message is the
        // one for an empty password. With only the repetition missing, the mismatch message is
        // right.
        QTest::newRow("only the repetition") << ""
                                             << "abc" << TFirstPasswordForm::MsgEmpty;
        QTest::newRow("different") << "abc123"
                                   << "abc124" << TFirstPasswordForm::MsgMismatch;
        QTest::newRow("repetition missing") << "abc123"
                                            << "" << TFirstPasswordForm::MsgMismatch;
        QTest::newRow("the same") << "abc123"
                                  << "abc123" << QString();
    }
    void firstPasswordIsCheckedInTheDialog()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        TFirstPasswordForm form;
        // Shown without exec, so the test keeps control. The click is handled before it returns,
        // and the result can be read straight after.
        form.show();
        form.passwordEdit()->setText(password);
        form.repeatEdit()->setText(repeat);
        form.okButton()->click();
        QCOMPARE(form.messageLabel()->text(), message);
        if (message.isEmpty()) {
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QCOMPARE(form.password(), password);
        } else {
            // Asked again: still open, both fields empty for a new try.
            QVERIFY(form.isVisible());
            QVERIFY(form.passwordEdit()->text().isEmpty() && form.repeatEdit()->text().isEmpty());
            QVERIFY(form.password().isEmpty());
        }
    }

    void enterAfterTheFirstEntryMovesOn()
    {
        TFirstPasswordForm form;
        form.show();
        // Keyboard focus is only reported in an active window, so hasFocus below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClicks(form.passwordEdit(), QStringLiteral("abc123"));
        // Return must move to the second field and not press OK. Pressing OK here would compare
        // "abc123" with an empty repetition and fill the message label.
        QTest::keyClick(form.passwordEdit(), Qt::Key_Return);
        QVERIFY(form.isVisible());
        QVERIFY(form.messageLabel()->text().isEmpty());
        QVERIFY(form.repeatEdit()->hasFocus());
        QTest::keyClicks(form.repeatEdit(), QStringLiteral("abc123"));
        QTest::keyClick(form.repeatEdit(), Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void cancelledFirstPasswordEndsTheStartInPersian()
    {
        QTemporaryDir dir;
        DataFolder::setOverride(dir.path());
        programSettings().ProgramFolder = dir.path();
        // installFirstUserPasswordPrompt replaces the fixed answer from initTestCase. The old hook
        // is put back before the first check, because a failing check leaves the function at once
        // and later tests would then meet the real dialog.
        const auto saved = TConnectionForm::FirstUserPasswordHook;
        installFirstUserPasswordPrompt();
        bool titleInSight = false;
        QTimer poll;
        // runStartup does not return while the prompt is open, so the cancel click has to come
        // from a timer that fires inside the modal event loop. Ticks before the prompt is visible
        // do nothing.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *form = qobject_cast<TFirstPasswordForm *>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            poll.stop();
            const QWidget *splash = form->parentWidget();
            // The prompt's top edge must lie at least TitleHeight below the top of the splash, so
            // that it leaves the title uncovered. Without a splash as parent the result stays
            // false.
            titleInSight =
                splash && form->frameGeometry().top() >= splash->frameGeometry().top() + TSplashForm::TitleHeight;
            form->cancelButton()->click();
        });
        poll.start(10);
        TMainForm main;
        const bool started = runStartup(&main, main.UpdateLabel());
        TConnectionForm::FirstUserPasswordHook = saved;
        QVERIFY(!started);
        QCOMPARE(m_messages, QStringList{MsgFirstPasswordCancelled});
        QVERIFY(titleInSight);
        // Cancelling has to come before the database is created; a file left here would make the
        // next start look like a later one.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Velnora.db"))));
        QVERIFY(!programSettings().BackupOnClose);
    }

    void dateControlsTakeTheSessionDay_data()
    {
        QTest::addColumn<QString>("shamsiToday");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("the database day") << "1403/07/15" << QDate(2024, 10, 6);
        QTest::newRow("another year's day") << "1399/01/01" << QDate(2020, 3, 20);
        // Without a usable session day, whether empty or with a month 13 as in the next row, the
        // controls fall back to the computer's date.
        QTest::newRow("before the settings step") << "" << QDate::currentDate();
        QTest::newRow("unusable text") << "1403/13/40" << QDate::currentDate();
    }
    void dateControlsTakeTheSessionDay()
    {
        QFETCH(QString, shamsiToday);
        QFETCH(QDate, expected);
        const QString saved = todayDate().ShamsiToday;
        installDateControlHooks();
        // Set after the hooks are installed, so the test also shows that the session day is read
        // when Today is called.
        todayDate().ShamsiToday = shamsiToday;
        const QDate today = CalendarToday::Today();
        // Put back before the comparison, which leaves the function when it fails.
        todayDate().ShamsiToday = saved;
        QCOMPARE(today, expected);
    }

    void invalidDateGoesToTheProgramMessageBox()
    {
        installDateControlHooks();
        InvalidDateMessage::Show(QStringLiteral("تاریخ معتبر نیست"));
        QCOMPARE(m_messages, QStringList{QStringLiteral("تاریخ معتبر نیست")});
    }

    void failedStepShowsItsMessageAndEnds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("message");
        QTest::newRow("client cannot connect") << "PostgreSQL"
                                               << "ANOTHER-PC" << TConnectionForm::MsgClientCannotConnect;
    }
    void failedStepShowsItsMessageAndEnds()
    {
        QFETCH(QString, engine);
        QFETCH(QString, serverName);
        QFETCH(QString, message);
        QTemporaryDir dir;
        DataFolder::setOverride(dir.path());
        {
            // QSettings writes its values out at the latest when it is destroyed. The inner block
            // ends its life before the start reads the file.
            QSettings ini(dir.filePath(QStringLiteral("Setting.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("DB/Engine"), engine);
            ini.setValue(QStringLiteral("DB/Host"), QStringLiteral("127.0.0.1"));
            // Normally nothing listens on port 1 of the own machine, so the attempt is refused
            // quickly instead of waiting for a distant host.
            ini.setValue(QStringLiteral("DB/Port"), QStringLiteral("1"));
            // Names a machine other than this one, which is why the start is expected to settle on
            // client mode and give the client's message.
            ini.setValue(QStringLiteral("Server/ServerName"), serverName);
            ini.setValue(QStringLiteral("Server/ServerIP"), QStringLiteral("10.9.9.9"));
        }
        TMainForm main;
        const bool started = runStartup(&main, main.UpdateLabel());
        QVERIFY(!started);
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(programSettings().ProgramMode, QStringLiteral("Client"));
        QVERIFY(!programSettings().BackupOnClose);
        QVERIFY(!main.isVisible());
    }

    void settingsErrorEndsInsteadOfHanging()
    {
        QTemporaryDir dir;
        DataFolder::setOverride(dir.path());
        // A folder where the settings file should be: it can be neither read nor written.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Setting.ini")));
        TMainForm main;
        QVERIFY(!runStartup(&main, main.UpdateLabel()));
        // One message, no more: the start ends at the settings step and later steps add nothing of
        // their own.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(QStringLiteral("فایل تنظیمات خوانده نشد")));
        QVERIFY(m_messages.first().contains(dir.filePath(QStringLiteral("Setting.ini"))));
        QVERIFY(!programSettings().BackupOnClose);
    }

    // A settings or database file that is not understood stops the start with a message naming
    // it; neither file changes and no new database is made in its place.
    void hostileFilesStopTheStart_data()
    {
        QTest::addColumn<QByteArray>("settings"); // empty: written by the first start
        QTest::addColumn<QByteArray>("database"); // "<none>": no file
        QTest::addColumn<QString>("named");       // file the message names
        QTest::addColumn<QString>("reason");
        // The byte 0x93 cannot begin a UTF-8 character, so the text is rejected before any key is
        // looked at.
        QTest::newRow("garbage settings")
            << QByteArray("\x93\xfe\x01\x80garbage\xff") << QByteArray("<none>") << "Setting.ini"
            << "UTF-8 نیست";
        QTest::newRow("unknown engine") << QByteArray("[DB]\nEngine=Postgress\n") << QByteArray("<none>")
                                        << "Setting.ini"
                                        << "«Postgress»";
        // Empty means different things in the two columns: no settings file is laid down, but a
        // database file of zero bytes is. SQLite itself would open such a file as a new database,
        // so the start has to notice it beforehand.
        QTest::newRow("empty database file") << QByteArray() << QByteArray() << "Velnora.db"
                                             << "0 بایت";
        QTest::newRow("text as database") << QByteArray() << QByteArray("not a database\n") << "Velnora.db"
                                          << "SQLite نیست";
    }
    void hostileFilesStopTheStart()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, database);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        DataFolder::setOverride(dir.path());
        const QString ini = dir.filePath(QStringLiteral("Setting.ini"));
        const QString dbFile = dir.filePath(QStringLiteral("Velnora.db"));
        // The file is closed when the lambda returns, so the bytes are on disk before the start
        // opens it.
        auto put = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        auto bytesOf = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };
        if (!settings.isEmpty())
            put(ini, settings);
        if (database != "<none>")
            put(dbFile, database);
        TMainForm main;
        QVERIFY(!runStartup(&main, main.UpdateLabel()));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(dir.filePath(named)), qPrintable(m_messages.first()));
        QVERIFY2(m_messages.first().contains(reason), qPrintable(m_messages.first()));
        QVERIFY(!programSettings().BackupOnClose);
        QVERIFY(!SQLConn().isOpen());
        // With no settings given, the start may write its own file, so there is nothing to
        // compare.
        if (!settings.isEmpty())
            QCOMPARE(bytesOf(ini), settings);
        QCOMPARE(bytesOf(dbFile), database);
    }

    // An open folder is worth one message but does not stop the start. The mask in the last check
    // keeps the user, group and other bits and drops the separate owner bits that Qt reports as
    // well.
    void folderOthersCanReadIsReported()
    {
        QTemporaryDir dir;
        // QTemporaryDir creates its folder for the owner alone, so the group and other rights have
        // to be added first.
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
        DataFolder::setOverride(dir.path());
        TMainForm main;
        QVERIFY(runStartup(&main, main.UpdateLabel()));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains(dir.path()));
        // The settings file it holds is the owner's alone all the same.
        QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("Setting.ini"))) & 0x0777,
                 QFile::ReadUser | QFile::WriteUser);
    }

    void updateDialog_data()
    {
        QTest::addColumn<QString>("version"); // offered by the service; empty = none
        QTest::addColumn<QString>("address"); // of the update service; empty = not set
        QTest::addColumn<int>("outcome");     // how the last check ended
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("note");
        using O = UpdateCheck::Outcome;
        const QString service = QStringLiteral("https://updates.example");
        const QString unknown = QStringLiteral("نامشخص");
        QTest::newRow("new version") << "1.3.0.0" << service << int(O::Answered) << "1.3.0.0"
                                     << "تغییرات";
        // Only an answered check without a new version may claim the program is up to date, and
        // then the current version stands as the last one.
        QTest::newRow("answered: up to date")
            << "" << service << int(O::Answered) << "1.0.0.0" << TCheckUpdateForm::MsgUpToDate;
        QTest::newRow("no address: nothing was asked")
            << ""
            << "" << int(O::NotRun) << unknown << TCheckUpdateForm::MsgServiceNotSet;
        // A missing address outweighs the recorded outcome, so an earlier answer does not lead to
        // an up-to-date message.
        QTest::newRow("no address, even after a check")
            << ""
            << "" << int(O::Answered) << unknown << TCheckUpdateForm::MsgServiceNotSet;
        QTest::newRow("offline") << "" << service << int(O::Offline) << unknown << TCheckUpdateForm::MsgOffline;
        QTest::newRow("no usable answer")
            << "" << service << int(O::NoAnswer) << unknown << TCheckUpdateForm::MsgNoAnswer;
        // The same NotRun as in the row without an address, but with one set it means the answer
        // is still to come.
        QTest::newRow("check still running")
            << "" << service << int(O::NotRun) << unknown << TCheckUpdateForm::MsgNotYet;
    }
    void updateDialog()
    {
        QFETCH(QString, version);
        QFETCH(QString, address);
        QFETCH(int, outcome);
        QFETCH(QString, last);
        QFETCH(QString, note);
        QTemporaryDir dir;
        {
            QSettings ini(dir.filePath(QStringLiteral("Setting.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Program/UpdateServiceUrl"), address);
        }
        // The file is read first and the update fields are set afterwards, so nothing the read
        // puts into the session can replace the row's values.
        SettingsIni::readIntoSession(dir.filePath(QStringLiteral("Setting.ini")));
        UpdateCheck::setLastOutcome(UpdateCheck::Outcome(outcome));
        programSettings().UpdateVersion = version;
        // Date, size and note are filled in for the rows without a version too. The dialog must
        // then still show "unknown" and not these leftovers.
        programSettings().UpdateReleaseDate = QStringLiteral("1403/06/01");
        programSettings().UpdateFileSize = 52000;
        programSettings().UpdateNote = QStringLiteral("تغییرات");
        TCheckUpdateForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("بروزرسانی نرم افزار"));
        QCOMPARE(form.currentVersion()->text(), QStringLiteral("1.0.0.0"));
        QVERIFY(form.lastVersion()->isReadOnly() && form.note()->isReadOnly());
        QCOMPARE(form.lastVersion()->text(), last);
        QCOMPARE(form.note()->toPlainText(), note);
        QCOMPARE(form.startButton()->isEnabled(), !version.isEmpty());
        if (version.isEmpty()) {
            QCOMPARE(form.releaseDate()->text(), QStringLiteral("نامشخص"));
            QCOMPARE(form.fileSize()->text(), QStringLiteral("نامشخص"));
        } else {
            QCOMPARE(form.releaseDate()->text(), QStringLiteral("1403/06/01"));
            QCOMPARE(form.fileSize()->text(), QStringLiteral("52000"));
        }
        // The outcome outlives the dialog, so it goes back to its starting value for the tests
        // that follow.
        UpdateCheck::setLastOutcome(UpdateCheck::Outcome::NotRun);
    }

    void updateNoteReadsFromTheRight()
    {
        programSettings().UpdateVersion = QStringLiteral("1.3.0.0");
        // The note begins with a Latin word. Direction taken from the first letter would set it
        // from the left, so this text shows whether the right-hand layout is really forced.
        programSettings().UpdateNote = QStringLiteral("Velnora 1.3: گزارش های تازه");
        TCheckUpdateForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage shown = form.note()->viewport()->grab().toImage();
        // Both limits start outside the image on the wrong side, so the first dark pixel replaces
        // them. If none is found, rightmost stays -1 and the check after the loop fails.
        int leftmost = shown.width();
        int rightmost = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qGray(shown.pixel(x, y)) < 128) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        QVERIFY(rightmost >= 0);
        // Set against the right margin, with the free room on the left.
        QVERIFY2(shown.width() - rightmost < 12, qPrintable(QString::number(shown.width() - rightmost)));
        // In a view 300 pixels wide, the last dark pixel must lie beyond x = 288 and the first
        // beyond x = 75. A line set from the left would fail both checks if short.
        QVERIFY(leftmost > shown.width() / 4);
    }

    void missingUpdaterIsReportedAndTheProgramGoesOn()
    {
        // The test means something only while no updater is in place, so a file left at that path
        // fails it here.
        QVERIFY(!QFile::exists(TCheckUpdateForm::updaterPath()));
        programSettings().UpdateVersion = QStringLiteral("9.0.0.0");
        QWidget main;
        TLib::setMainWindow(&main);
        main.show();
        TCheckUpdateForm form;
        QVERIFY(!form.startUpdate());
        QCOMPARE(m_messages, QStringList{TCheckUpdateForm::MsgUpdaterMissing});
        QVERIFY(programSettings().BackupOnClose);
        QVERIFY(main.isVisible());
        // The registered window is a local about to be destroyed, so the pointer is withdrawn
        // first.
        TLib::setMainWindow(nullptr);
    }

    void presentUpdaterStartsAndClosesTheProgram()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Fennick");
        QTemporaryDir marker;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script stands in for the updater and creates a marker file, which proves that it ran
        // and was not merely found.
        f.write("#!/bin/sh\ntouch \"" + QFile::encodeName(marker.filePath(QStringLiteral("ran"))) + "\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        QWidget main;
        TLib::setMainWindow(&main);
        main.show();
        TCheckUpdateForm form;
        const bool started = form.startUpdate();
        TLib::setMainWindow(nullptr);
        // The script runs as a process of its own, so the marker may appear after startUpdate has
        // returned. Waiting has to come before the removal, or the shell could find its script
        // gone.
        QTRY_VERIFY(QFile::exists(marker.filePath(QStringLiteral("ran"))));
        QFile::remove(path);
        // Checked only after the script is removed, so a failure here leaves no updater behind for
        // a later run.
        QVERIFY(started);
        QVERIFY(!programSettings().BackupOnClose);
        QVERIFY(!main.isVisible());
    }

    void noticeBlinks()
    {
        QLabel label;
        label.hide();
        showUpdateNotice(&label);
        QVERIFY(!label.isHidden());
        const QString first = label.styleSheet();
        // Blinking shows as a change of style sheet. The macro keeps the event loop running while
        // it waits, which the label's timer needs.
        QTRY_VERIFY_WITH_TIMEOUT(label.styleSheet() != first, 2000);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
