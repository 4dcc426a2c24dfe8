#pragma once
// The program's one database connection and the connect step of start-up.
//
// "Setting.ini" [DB] keys read here, beside the ones of the settings step:
//   Engine=SQLite|PostgreSQL (default SQLite), DatabaseFile (SQLite; default
//   <data folder>/Velnora.db), Host (default 127.0.0.1), Port (default 5432), User (default
//   postgres); the password is [DB] Password as the settings step decoded it. The PostgreSQL
//   database is prjVars::DatabaseName (or [DB] DatabaseName) in lower case.

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"
#include <QString>
#include <functional>

namespace foundation {

struct DbSettings
{
    db::ConnectionParams params;
    // Reads [DB] from the ini file; dataFolder is where the SQLite file goes by default.
    // Throws StartupError for a file SettingsIni::checkReadable refuses (an unknown Engine too).
    // decodedPassword: [DB] Password as the settings step decoded it (programSettings().IniDBPassword).
    static DbSettings fromIni(const QString &iniPath, const QString &dataFolder, const QString &decodedPassword = {});
};

enum class ConnectOutcome {
    Connected,         // opened an existing database (migrated when the program is newer)
    Created,           // server workstation: the database was missing and has been created
    ExistsButWontOpen, // server workstation: database present but it will not open
    AttachFailed,      // server workstation: creating it failed (message + CR + error text)
    ClientRefused,     // client workstation: cannot connect
    DamagedFile,       // the SQLite file is empty, foreign, cut or damaged; it was not written
    NoUser             // the database has no user and no first user was given
};

struct ConnectResult
{
    ConnectOutcome outcome = ConnectOutcome::Connected;
    QString message; // the message to show (Error, Ok) before ending the program; empty on success
    bool ok() const { return outcome == ConnectOutcome::Connected || outcome == ConnectOutcome::Created; }
};

class TConnectionForm
{
public:
    db::Database SQLConn;

    // The connect step: checks an existing SQLite file (DatabaseFile::problem, the page check
    // too when the file is small) and opens SQLConn from `settings`; on a server workstation
    // creates the database (schema, seed, first user) when it is missing. A database without a
    // user asks for the first user as a new one does. On failure the result carries the
    // message; the caller shows it, sets BackupOnClose false and ends the program.
    ConnectResult Connect(const DbSettings &settings, bool serverMode);

    // Creates a new database (SQLite file or PostgreSQL database) with schema, seed and the
    // first user whose password comes from FirstUserPasswordHook, under a temporary name that
    // becomes the real one only when all is in. Throws on failure.
    static void createDatabase(const db::ConnectionParams &params);

    // Adds the first user to the open database when it has none (password from
    // FirstUserPasswordHook). False when it has none and none was given.
    bool ensureFirstUser();

    // Asks once for the first user's password when a database is created; empty = cancel.
    // Unset: creation is refused (there is no default password).
    static std::function<QString()> FirstUserPasswordHook;
    // Test hook: runs after each step of a creation (each migration by its version, "first
    // user", "rename"); the program never sets it.
    static std::function<void(const QString &step)> CreationStepHook;

    // Texts of the connect step's messages.
    static const QString MsgClientCannotConnect;
    static const QString MsgExistsButSettingsWrong;
    static const QString MsgAttachFailed;
    static const QString MsgNoUser;
};

// The one instance (created on first use, never destroyed). Its connection is closed when the
// application object is destroyed, while Qt SQL is still there; closing it earlier is harmless.
TConnectionForm &ConnectionForm();
// Shorthand for ConnectionForm().SQLConn.
db::Database &SQLConn();

// First user and group created with a new database.
namespace FirstUser {
inline constexpr int UserId = -1;
inline constexpr int GroupUserId = -1;
inline const QString UserName = QStringLiteral("admin");
} // namespace FirstUser

} // namespace foundation
