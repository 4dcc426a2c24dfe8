#include "calendar/core/SolarUtl.h"
#include "calendar/widgets/CalendarToday.h"
#include "calendar/widgets/InvalidDateMessage.h"
#include "foundation/app/main/FoundationScreens.h"
#include "foundation/app/main/MainForm.h"
#include "foundation/app/startup/CheckUpdateForm.h"
#include "foundation/app/startup/ProgramStart.h"
#include "foundation/app/startup/SplashForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/core/startup/DataFolder.h"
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

class TestStartup : public QObject
{
    Q_OBJECT
private:
    QStringList m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        StartupSequence::setPauseScaleForTests(0);
        TLib::setMessageHook([this](const QString &m, IMsgType, IMsgButton) {
            m_messages << m;
            return false;
        });
        TConnectionForm::FirstUserPasswordHook = [] { return QStringLiteral("first-password"); };
        RegisterFoundationScreens();
        registerStartupScreens();
    }
    void init()
    {
        m_messages.clear();
        programSettings().BackupOnClose = true;
    }
    void cleanup()
    {
        SQLConn().close();
        DataFolder::setOverride(QString());
        CalendarToday::ResetSource();
        InvalidDateMessage::ResetHandler();
    }

    void splashShowsEachCaptionWhileItsStepRuns()
    {
        QStringList seen;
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
        QVERIFY(RunStartup(&main, main.UpdateLabel()));
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Setting.ini"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Velnora.db"))));
        QCOMPARE(programSettings().ProgramMode, QStringLiteral("Server"));
        QCOMPARE(programSettings().ProgramFolder, dir.path());
        QCOMPARE(todayDate().ShamsiToday.size(), 10);
        QVERIFY(programSettings().BackupOnClose);
        QVERIFY(SQLConn().isOpen());
        // The date controls take the day the settings step read from the database.
        QCOMPARE(CalendarToday::Today(), SolarUtl::SolarStrToDateTime(todayDate().ShamsiToday).date());
    }

    void dateControlsTakeTheSessionDay_data()
    {
        QTest::addColumn<QString>("shamsiToday");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("the database day") << "1403/07/15" << QDate(2024, 10, 6);
        QTest::newRow("another year's day") << "1399/01/01" << QDate(2020, 3, 20);
        QTest::newRow("before the settings step") << "" << QDate::currentDate();
        QTest::newRow("unusable text") << "1403/13/40" << QDate::currentDate();
    }
    void dateControlsTakeTheSessionDay()
    {
        QFETCH(QString, shamsiToday);
        QFETCH(QDate, expected);
        const QString saved = todayDate().ShamsiToday;
        installDateControlHooks();
        todayDate().ShamsiToday = shamsiToday;
        const QDate today = CalendarToday::Today();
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
            QSettings ini(dir.filePath(QStringLiteral("Setting.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("DB/Engine"), engine);
            ini.setValue(QStringLiteral("DB/Host"), QStringLiteral("127.0.0.1"));
            ini.setValue(QStringLiteral("DB/Port"), QStringLiteral("1"));
            ini.setValue(QStringLiteral("Server/ServerName"), serverName);
            ini.setValue(QStringLiteral("Server/ServerIP"), QStringLiteral("10.9.9.9"));
        }
        TMainForm main;
        const bool started = RunStartup(&main, main.UpdateLabel());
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
        QVERIFY(!RunStartup(&main, main.UpdateLabel()));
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
        QTest::newRow("garbage settings")
            << QByteArray("\x93\xfe\x01\x80garbage\xff") << QByteArray("<none>") << "Setting.ini"
            << "UTF-8 نیست";
        QTest::newRow("unknown engine") << QByteArray("[DB]\nEngine=Postgress\n") << QByteArray("<none>")
                                        << "Setting.ini"
                                        << "«Postgress»";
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
        QVERIFY(!RunStartup(&main, main.UpdateLabel()));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(dir.filePath(named)), qPrintable(m_messages.first()));
        QVERIFY2(m_messages.first().contains(reason), qPrintable(m_messages.first()));
        QVERIFY(!programSettings().BackupOnClose);
        QVERIFY(!SQLConn().isOpen());
        if (!settings.isEmpty())
            QCOMPARE(bytesOf(ini), settings);
        QCOMPARE(bytesOf(dbFile), database);
    }

    void folderOthersCanReadIsReported()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
        DataFolder::setOverride(dir.path());
        TMainForm main;
        QVERIFY(RunStartup(&main, main.UpdateLabel()));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains(dir.path()));
        // The settings file it holds is the owner's alone all the same.
        QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("Setting.ini"))) & 0x0777,
                 QFile::ReadUser | QFile::WriteUser);
    }

    void updateDialog_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("new version") << "1.3.0.0";
        QTest::newRow("up to date") << "";
    }
    void updateDialog()
    {
        QFETCH(QString, version);
        programSettings().UpdateVersion = version;
        programSettings().UpdateReleaseDate = QStringLiteral("1403/06/01");
        programSettings().UpdateFileSize = 52000;
        programSettings().UpdateNote = QStringLiteral("تغییرات");
        TCheckUpdateForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("بروزرسانی نرم افزار"));
        QCOMPARE(form.CurrentVersion()->text(), QStringLiteral("1.0.0.0"));
        QVERIFY(form.LastVersion()->isReadOnly() && form.Note()->isReadOnly());
        if (version.isEmpty()) {
            QCOMPARE(form.LastVersion()->text(), QStringLiteral("1.0.0.0"));
            QCOMPARE(form.ReleaseDate()->text(), QStringLiteral("نامشخص"));
            QCOMPARE(form.FileSize()->text(), QStringLiteral("نامشخص"));
            QCOMPARE(form.Note()->toPlainText(),
                     QStringLiteral("نرم افزار شما کاملا بروز می باشد و نیازی به بروزرسانی ندارد"));
            QVERIFY(!form.StartButton()->isEnabled());
        } else {
            QCOMPARE(form.LastVersion()->text(), version);
            QCOMPARE(form.ReleaseDate()->text(), QStringLiteral("1403/06/01"));
            QCOMPARE(form.FileSize()->text(), QStringLiteral("52000"));
            QCOMPARE(form.Note()->toPlainText(), QStringLiteral("تغییرات"));
            QVERIFY(form.StartButton()->isEnabled());
        }
    }

    void missingUpdaterIsReportedAndTheProgramGoesOn()
    {
        QVERIFY(!QFile::exists(TCheckUpdateForm::updaterPath()));
        programSettings().UpdateVersion = QStringLiteral("9.0.0.0");
        QWidget main;
        TLib::setMainWindow(&main);
        main.show();
        TCheckUpdateForm form;
        QVERIFY(!form.StartUpdate());
        QCOMPARE(m_messages, QStringList{TCheckUpdateForm::MsgUpdaterMissing});
        QVERIFY(programSettings().BackupOnClose);
        QVERIFY(main.isVisible());
        TLib::setMainWindow(nullptr);
    }

    void presentUpdaterStartsAndClosesTheProgram()
    {
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Fennick");
        QTemporaryDir marker;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"" + QFile::encodeName(marker.filePath(QStringLiteral("ran"))) + "\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        QWidget main;
        TLib::setMainWindow(&main);
        main.show();
        TCheckUpdateForm form;
        const bool started = form.StartUpdate();
        TLib::setMainWindow(nullptr);
        QTRY_VERIFY(QFile::exists(marker.filePath(QStringLiteral("ran"))));
        QFile::remove(path);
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
        QTRY_VERIFY_WITH_TIMEOUT(label.styleSheet() != first, 2000);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
