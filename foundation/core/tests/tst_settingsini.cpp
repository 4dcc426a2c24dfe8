/*
 * Checks how the settings file is created, completed, refused and read at start-up, using real INI
 * files in a temporary folder. The usual path is to write a starting file, call
 * SettingsIni::createOrComplete() with a fixed environment, and compare the result on disk with
 * fullDefaults() plus the expected differences. readIntoSession() then loads such a file into the
 * shared programSettings(). The INI path is the same throughout, so a test has to remove or
 * rewrite the file before relying on its content. The last tests cover the helpers for program
 * mode, yes/no values and first-start folders.
 */
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/core/startup/StartupSequence.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using KeyValues = QMap<QString, QString>;
// Lets a whole map be a test data column, which QTest stores by its meta type. The alias is needed
// as well: the comma in QMap<QString, QString> would split the macro argument in two.
Q_DECLARE_METATYPE(KeyValues)

class TestSettingsIni : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so files left by one test are still there for the next;
    // the folder is deleted at the end.
    QTemporaryDir m_dir;
    // Fixed values in place of the real machine's. They come back in fullDefaults(): the data
    // folder in DB/DBFolder, the computer name in DB/DistanceName and Server/ServerName, the
    // address in Server/ServerIP.
    IniEnvironment env() const
    {
        return {QStringLiteral("/data"), QStringLiteral("OFFICE-PC"), QStringLiteral("10.0.0.5")};
    }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Setting.ini")); }
    // QSettings merges into an existing file, so the old one is removed first or its keys would
    // survive. The values reach the disk when the local QSettings is destroyed, that is, before
    // the caller goes on.
    static void writeIni(const QString &path, const KeyValues &values)
    {
        QFile::remove(path);
        QSettings ini(path, QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            ini.setValue(it.key(), it.value());
    }
    // The complete set of keys a first start writes for env(). It is both the expected result
    // there and the starting point for completion(), so a new default key has to be added here or
    // the key counts in both tests fail.
    static KeyValues fullDefaults()
    {
        return {
            {"DB/DBName", "Velnora"},
            {"DB/MDFName", "Velnora.MDF"},
            {"DB/LDFName", "Velnora_Log.LDF"},
            {"DB/DBFolder", "/data/DB"},
            {"DB/DistanceName", "OFFICE-PC\\DORVALIN"},
            {"DB/UserName", ""},
            {"DB/Password", ""},
            {"DB/Engine", "SQLite"},
            {"DB/DatabaseFile", "Velnora.db"},
            {"DB/Host", "127.0.0.1"},
            {"DB/Port", "5432"},
            {"DB/User", ""},
            {"Server/ServerIP", "10.0.0.5"},
            {"Server/ServerName", "OFFICE-PC"},
            {"Program/FilesPath", "Files"},
            {"Program/PicPath", "Files/Scan"},
            {"Program/NetworkPath", "FALSE"},
            {"Program/DirectPath", "FALSE"},
            {"Program/UpdateServiceUrl", ""},
            {"Program/SmsMelliUrl", ""},
            {"Program/SmsZarvenkUrl", ""},
            {"Program/RegisterUrl", ""},
            {"Parsian/DBName", ""},
            {"Parsian/Server", "."},
            {"Parsian/LoginType", "Win"},
            {"Parsian/UserName", "reradaziradi"},
            {"Parsian/Password", ""},
        };
    }

private Q_SLOTS:
    void firstStartWritesEveryDefault()
    {
        QFile::remove(iniPath());
        SettingsIni::createOrComplete(iniPath(), env());
        QSettings ini(iniPath(), QSettings::IniFormat);
        const KeyValues expected = fullDefaults();
        // A missing key reads as an empty string, which equals many of the defaults. Only the
        // number of keys reveals that such a key was not written, or that an extra one was.
        QCOMPARE(ini.allKeys().size(), expected.size());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(ini.value(it.key()).toString(), it.value());
        // This key is optional: it is not written as a default, but a file that already has it
        // keeps it, as the first row of completion_data() shows.
        QVERIFY(!ini.contains(QStringLiteral("Program/KafoYe")));
        // No credential of any kind is written by default.
        QVERIFY(ini.value(QStringLiteral("DB/UserName")).toString().isEmpty());
        QVERIFY(ini.value(QStringLiteral("DB/Password")).toString().isEmpty());

        // Must be set before reading, because the program mode comes from comparing
        // Server/ServerName with this computer's name. Here both are equal, which gives "Server".
        programSettings().ThisComputerName = QStringLiteral("OFFICE-PC");
        SettingsIni::readIntoSession(iniPath());
        QCOMPARE(programSettings().ProgramMode, QStringLiteral("Server"));
        QCOMPARE(programSettings().IniPicPath, QStringLiteral("Files/Scan"));
        QCOMPARE(programSettings().IniDBFolder, QStringLiteral("/data/DB"));
        QCOMPARE(programSettings().IniNetworkPath, false);
    }

    // Each row: keys changed from a complete file (value "<absent>" removes the key) and the keys
    // expected afterwards (the rest must equal the complete file with the changes).
    void completion_data()
    {
        QTest::addColumn<KeyValues>("changes");
        QTest::addColumn<KeyValues>("expected");
        const QString absent = QStringLiteral("<absent>");
        QTest::newRow("complete file untouched") << KeyValues{{"DB/DBName", "Other"}, {"Program/KafoYe", "0"}}
                                                 << KeyValues{{"DB/DBName", "Other"}, {"Program/KafoYe", "0"}};
        // The four file keys belong together: when one is empty or missing, all four return to
        // their defaults, even those holding a value. A mix of old and default names could point
        // to files that do not match.
        QTest::newRow("emptied DBFolder rewrites the four file keys")
            << KeyValues{{"DB/DBFolder", ""}, {"DB/DBName", "X"}, {"DB/MDFName", "X.MDF"}, {"DB/LDFName", "X.LDF"}}
            << KeyValues{{"DB/DBFolder", "/data/DB"},
                         {"DB/DBName", "Velnora"},
                         {"DB/MDFName", "Velnora.MDF"},
                         {"DB/LDFName", "Velnora_Log.LDF"}};
        // The folder had a value of its own and is still replaced, because MDFName from the same
        // group is gone.
        QTest::newRow("missing MDFName rewrites the four file keys")
            << KeyValues{{"DB/MDFName", absent}, {"DB/DBFolder", "D:/Other"}}
            << KeyValues{{"DB/MDFName", "Velnora.MDF"}, {"DB/DBFolder", "/data/DB"}};
        // For the login an empty value is a valid setting; only an absent key gets written. The
        // password is therefore kept although the user name is empty.
        QTest::newRow("emptied UserName stays empty") << KeyValues{{"DB/UserName", ""}, {"DB/Password", "x"}}
                                                      << KeyValues{{"DB/UserName", ""}, {"DB/Password", "x"}};
        // DistanceName does not pull the login along: it alone is restored, and the user name and
        // password stay as entered.
        QTest::newRow("missing DistanceName keeps the login")
            << KeyValues{{"DB/DistanceName", absent}, {"DB/UserName", "clerk"}, {"DB/Password", "p"}}
            << KeyValues{{"DB/DistanceName", "OFFICE-PC\\DORVALIN"}, {"DB/UserName", "clerk"}, {"DB/Password", "p"}};
        QTest::newRow("missing DistanceName and login writes them empty")
            << KeyValues{{"DB/DistanceName", ""}, {"DB/UserName", absent}, {"DB/Password", absent}}
            << KeyValues{{"DB/DistanceName", "OFFICE-PC\\DORVALIN"}, {"DB/UserName", ""}, {"DB/Password", ""}};
        // The server keys work as a pair: an empty address also replaces the name, so MAIN becomes
        // the name of this computer.
        QTest::newRow("empty ServerIP rewrites both server keys")
            << KeyValues{{"Server/ServerIP", ""}, {"Server/ServerName", "MAIN"}}
            << KeyValues{{"Server/ServerIP", "10.0.0.5"}, {"Server/ServerName", "OFFICE-PC"}};
        // These keys are judged one by one: the empty PicPath and the absent DirectPath get
        // defaults, while FilesPath keeps "Share".
        QTest::newRow("single program keys alone")
            << KeyValues{{"Program/PicPath", ""}, {"Program/FilesPath", "Share"}, {"Program/DirectPath", absent}}
            << KeyValues{
                   {"Program/PicPath", "Files/Scan"}, {"Program/FilesPath", "Share"}, {"Program/DirectPath", "FALSE"}};
        QTest::newRow("parsian keys alone")
            << KeyValues{{"Parsian/Server", ""}, {"Parsian/LoginType", "Sql"}, {"Parsian/DBName", absent}}
            << KeyValues{{"Parsian/Server", "."}, {"Parsian/LoginType", "Sql"}, {"Parsian/DBName", ""}};
        // Inside the data folder the path is stored relative to it, so /data/Velnora.db becomes
        // Velnora.db.
        QTest::newRow("absolute database path in the data folder becomes relative")
            << KeyValues{{"DB/DatabaseFile", "/data/Velnora.db"}} << KeyValues{{"DB/DatabaseFile", "Velnora.db"}};
        // The path is tidied before it is shortened: /data/DB/../DB/x.db is /data/DB/x.db, which
        // leaves DB/x.db.
        QTest::newRow("absolute database path in a sub-folder becomes relative")
            << KeyValues{{"DB/DatabaseFile", "/data/DB/../DB/x.db"}} << KeyValues{{"DB/DatabaseFile", "DB/x.db"}};
        QTest::newRow("absolute database path elsewhere is kept")
            << KeyValues{{"DB/DatabaseFile", "/other/Velnora.db"}}
            << KeyValues{{"DB/DatabaseFile", "/other/Velnora.db"}};
        // "/data2" begins with the same letters as "/data" but is another folder. A plain prefix
        // test would wrongly shorten this path.
        QTest::newRow("absolute database path beside the data folder is kept")
            << KeyValues{{"DB/DatabaseFile", "/data2/Velnora.db"}}
            << KeyValues{{"DB/DatabaseFile", "/data2/Velnora.db"}};
        // An empty engine falls back to SQLite even when a host and user are present; those are
        // kept for themselves, and only the missing port is added.
        QTest::newRow("connection keys alone")
            << KeyValues{{"DB/Engine", ""}, {"DB/Host", "db.local"}, {"DB/User", "velnora"}, {"DB/Port", absent}}
            << KeyValues{{"DB/Engine", "SQLite"}, {"DB/Host", "db.local"}, {"DB/User", "velnora"}, {"DB/Port", "5432"}};
    }
    // Starts from a complete file, applies the changes, completes it and compares. For the row
    // with MDFName missing, the file lacks that key and has DBFolder "D:/Other"; afterwards both
    // must be back at their defaults and the other keys unchanged.
    void completion()
    {
        QFETCH(KeyValues, changes);
        QFETCH(KeyValues, expected);
        KeyValues start = fullDefaults();
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.value() == QLatin1String("<absent>"))
                start.remove(it.key());
            else
                start.insert(it.key(), it.value());
        }
        writeIni(iniPath(), start);
        SettingsIni::createOrComplete(iniPath(), env());

        KeyValues want = fullDefaults();
        // Changed values are taken over first and the row's expected ones laid on top, so a row
        // must list a key that completion is meant to replace. Absent keys are skipped here and
        // keep their default in the wanted set.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            if (it.value() != QLatin1String("<absent>"))
                want.insert(it.key(), it.value());
        for (auto it = expected.begin(); it != expected.end(); ++it)
            want.insert(it.key(), it.value());
        QSettings ini(iniPath(), QSettings::IniFormat);
        for (auto it = want.begin(); it != want.end(); ++it)
            QCOMPARE(ini.value(it.key()).toString(), it.value());
        // Finds stray keys, and missing ones whose wanted value is empty, which the comparison
        // above cannot tell apart.
        QCOMPARE(ini.allKeys().size(), want.size());
    }

    // Files that cannot be understood: refused with the file and the reason, and not one byte
    // written (the next start must not run on defaults over the real settings).
    void unreadableFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QByteArray random(512, '\0');
        quint32 x = 2463534242u;
        // The fixed seed yields the same bytes on each run. Setting the top bit keeps them between
        // 0x80 and 0xFF, so there is no NUL among them and the file is refused for its encoding
        // rather than for a NUL.
        for (char &c : random) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(0x80 | (x & 0x7f)); // never valid UTF-8 on its own
        }
        const QString good = QStringLiteral("[DB]\nEngine=SQLite\nDBName=Velnora\n");
        QByteArray utf16;
        // Writes the low byte first, so "[" becomes 5B 00. As the text is plain ASCII, every
        // second byte is NUL.
        for (const QChar c : good)
            utf16 += char(c.unicode() & 0xff), utf16 += char(c.unicode() >> 8);
        QTest::newRow("random bytes") << random << "UTF-8 نیست";
        // The length has to be given: without it QByteArray would stop at the inner NUL and leave
        // a readable file with a shortened name.
        QTest::newRow("NUL inside") << QByteArray("[DB]\nEngine=SQLite\nDBName=Vel\0nora\n", 36) << "NUL";
        QTest::newRow("UTF-16 with mark") << (QByteArray("\xFF\xFE") + utf16) << "UTF-16";
        // This content is full of NUL bytes too, yet the message must name UTF-16, so that check
        // has to win over the one for a single NUL.
        QTest::newRow("UTF-16 without mark") << utf16 << "UTF-16";
        QTest::newRow("line without =") << QByteArray("[DB]\nEngine=SQLite\nthis is not a setting\n") << "سطر 3";
        QTest::newRow("unclosed section") << QByteArray("[DB\nEngine=SQLite\n") << "سطر 1";
        QTest::newRow("control character") << QByteArray("[DB]\nHost=a\x01b\n") << "سطر 2";
        // The file is well formed, but an engine name that is not known is refused rather than
        // replaced by the default; the message quotes the value found. An empty engine is
        // completed instead.
        QTest::newRow("unknown engine") << QByteArray("[DB]\nEngine=Postgress\nDBName=Velnora\n") << "«Postgress»";
    }
    void unreadableFileIsRefusedAndKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        {
            // The block closes the file, so the bytes are on disk before the first pass reads
            // them.
            QFile f(iniPath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // Completing and reading must each refuse the file by themselves. QFAIL leaves the test if
        // a call returns normally.
        for (int pass = 0; pass < 2; ++pass) {
            try {
                if (pass == 0)
                    SettingsIni::createOrComplete(iniPath(), env());
                else
                    SettingsIni::readIntoSession(iniPath());
                QFAIL("the file was taken");
            } catch (const StartupError &e) {
                QVERIFY2(e.message().contains(iniPath()), qPrintable(e.message()));
                QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            }
        }
        QFile f(iniPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared after both passes, so a write by either of them shows up.
        QCOMPARE(f.readAll(), bytes);
    }

    // The password lives in the file: it is kept from other users, and a file they could read
    // is reported.
    void fileIsKeptFromOtherUsers()
    {
        QFile::remove(iniPath());
        QStringList warnings;
        SettingsIni::createOrComplete(iniPath(), env(), &warnings);
        // Qt keeps one hex digit each for owner, user, group and others. The mask 0x0777 drops the
        // owner digit, and read plus write for the user is 0x0600, so the group and others must
        // have nothing.
        QCOMPARE(QFile::permissions(iniPath()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
        QVERIFY(warnings.isEmpty());
        // Opens the file to the group and others, turning 0x0600 into 0x0644 under the same mask.
        QFile::setPermissions(iniPath(), QFile::permissions(iniPath()) | QFile::ReadGroup | QFile::ReadOther);
        SettingsIni::createOrComplete(iniPath(), env(), &warnings);
        // One warning for the whole list, which was empty after the first call. The file is
        // complete, so access is checked and narrowed even when no key has to be added.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(iniPath()));
        QCOMPARE(QFile::permissions(iniPath()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
        // A completion that rewrites the file keeps it so.
        QSettings(iniPath(), QSettings::IniFormat).remove(QStringLiteral("Program/PicPath"));
        // The temporary QSettings above writes its removal at the end of that statement, so
        // PicPath is already gone and this call really has to change the file.
        SettingsIni::createOrComplete(iniPath(), env());
        QCOMPARE(QFile::permissions(iniPath()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
    }

    void readOnlyFileMissingKeysRaises()
    {
        // A single key leaves much to complete, so createOrComplete() cannot get by without
        // writing.
        writeIni(iniPath(), {{"DB/DBName", "Velnora"}});
        QFile::setPermissions(iniPath(), QFile::ReadOwner);
        // Permission bits do not stop a user such as root, for whom no error would arise. Append
        // mode lets the probe open the file without emptying it.
        QFile probe(iniPath());
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            QSKIP("running as a user who can write a read-only file");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, SettingsIni::createOrComplete(iniPath(), env()));
        // Gives the owner write access back, since the same path is used by the tests that follow.
        QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    void passwordIsDecoded()
    {
        KeyValues v = fullDefaults();
        // The file holds the password in the form made by TLib::Code(), and readIntoSession() must
        // hand the session the plain text.
        v.insert(QStringLiteral("DB/Password"), TLib::Code(QStringLiteral("s3cret")));
        writeIni(iniPath(), v);
        SettingsIni::readIntoSession(iniPath());
        QCOMPARE(programSettings().IniDBPassword, QStringLiteral("s3cret"));
    }

    void programMode_data()
    {
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("mode");
        QTest::newRow("same") << "OFFICE-PC"
                              << "OFFICE-PC"
                              << "Server";
        // Computer names are compared without regard to case.
        QTest::newRow("other case") << "office-pc"
                                    << "OFFICE-PC"
                                    << "Server";
        QTest::newRow("other computer") << "MAIN"
                                        << "OFFICE-PC"
                                        << "Client";
        QTest::newRow("empty server") << ""
                                      << "OFFICE-PC"
                                      << "Client";
        // Two empty names are equal, yet the mode must be "Client": an unknown name is no proof of
        // running on the server.
        QTest::newRow("unknown computer") << ""
                                          << ""
                                          << "Client";
    }
    void programMode()
    {
        QFETCH(QString, serverName);
        QFETCH(QString, computer);
        QFETCH(QString, mode);
        QCOMPARE(SettingsIni::programModeFor(serverName, computer), mode);
    }

    void readBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("result");
        // In the rows with a word or number the fallback is the opposite of the result, so simply
        // returning the fallback would fail. Any non-zero number counts as true, even -3, and
        // empty text gives the fallback.
        QTest::newRow("TRUE") << "TRUE" << false << true;
        QTest::newRow("true") << "true" << false << true;
        QTest::newRow("False") << "False" << true << false;
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("-3") << "-3" << false << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("junk") << "yes" << false << false;
        QTest::newRow("empty") << "" << true << true;
    }
    void readBool()
    {
        QFETCH(QString, text);
        QFETCH(bool, fallback);
        QFETCH(bool, result);
        QCOMPARE(SettingsIni::readBool(text, fallback), result);
    }

    void firstStartFolders_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("both renamed") << QStringList{"EmptyDB", "DefaultFiles"} << QStringList{"DB", "Files"};
        // An existing target is never replaced or merged: the source folder stays beside it. The
        // expected names are in alphabetical order, as entryList() returns them.
        QTest::newRow("targets exist") << QStringList{"EmptyDB", "DB", "DefaultFiles", "Files"}
                                       << QStringList{"DB", "DefaultFiles", "EmptyDB", "Files"};
        QTest::newRow("nothing to do") << QStringList{} << QStringList{};
    }
    void firstStartFolders()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // A fresh folder per row, because mkdir() fails on a name left over from the row before.
        QTemporaryDir d;
        for (const QString &f : before)
            QVERIFY(QDir(d.path()).mkdir(f));
        SettingsIni::prepareFirstStartFolders(d.path());
        QCOMPARE(QDir(d.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), after);
    }
};

QTEST_GUILESS_MAIN(TestSettingsIni)
#include "tst_settingsini.moc"
