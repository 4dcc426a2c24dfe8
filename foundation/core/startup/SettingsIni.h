#pragma once
// The workstation's "Setting.ini": created with its defaults on the first start, completed at
// every start, then read into the session (Ini* values, ProgramMode). A value a user changed is
// kept, except where a group of keys is rewritten together (see SettingsIni.cpp).
//
// Sections and keys: [DB] DBName, MDFName, LDFName, DBFolder, DistanceName, UserName, Password
// (scrambled with TLib::Code), and the connection keys Engine, DatabaseFile, Host, Port, User
// (PostgreSQL login; the password is Password); [Server] ServerIP, ServerName; [Program]
// FilesPath, PicPath, NetworkPath, DirectPath, KafoYe (never written), UpdateServiceUrl,
// SmsMelliUrl, SmsZarvenkUrl, RegisterUrl;
// [Parsian] DBName, Server, LoginType, UserName, Password. No key carries a default credential.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <QStringList>

namespace foundation {

// What the defaults depend on.
struct IniEnvironment
{
    QString dataFolder;   // folder of the database and the file store
    QString computerName; // this workstation
    QString ipAddress;    // this workstation's address (may be empty)
};

namespace SettingsIni {

// Throws StartupError, naming the file and what is wrong, unless the file is UTF-8 text of
// sections and key=value lines whose [DB] Engine (when given) is known.
void checkReadable(const QString &path);
// The reason given for an unknown [DB] Engine value.
QString unknownEngineText(const QString &engine);

// Creates the file when missing and completes it; an existing file is checked first
// (checkReadable) and left untouched when it fails. The file is kept readable by its owner
// only; `warnings` gets a notice when others could read it. Throws std::runtime_error when it
// cannot be written (for example a read-only file that misses keys).
void createOrComplete(const QString &path, const IniEnvironment &env, QStringList *warnings = nullptr);

// Reads the file into the session's Ini* values and sets ProgramMode. Throws as checkReadable.
void readIntoSession(const QString &path);

// "Server" when serverName names this computer (host names ignore letter case), else "Client".
QString programModeFor(const QString &serverName, const QString &computerName);

// The text-to-Boolean rule of the file: "TRUE"/"FALSE" in any case, or a whole number
// (non-zero = on); anything else gives fallback.
bool readBool(const QString &text, bool fallback);

// First start: in dataFolder, "EmptyDB" becomes "DB" and "DefaultFiles" becomes "Files" when the
// target does not exist yet.
void prepareFirstStartFolders(const QString &dataFolder);

// The sentence for an empty [Program] key: `what` is missing, then which key of which file to
// fill in (the file sits in the data folder).
QString emptyKeyText(const QString &what, const QString &key);

// The update service's base address read by readIntoSession ([Program] UpdateServiceUrl); empty
// turns the update query off.
QString updateServiceUrl();

// The two SMS providers' base addresses ([Program] SmsMelliUrl, SmsZarvenkUrl; http or https as
// written); empty: no message goes through that provider.
QString smsMelliUrl();
QString smsZarvenkUrl();

// The central register's base address ([Program] RegisterUrl); empty: no search or upload.
QString registerUrl();

} // namespace SettingsIni

} // namespace foundation
