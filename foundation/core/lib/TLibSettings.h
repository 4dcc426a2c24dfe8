#pragma once
// TLib, settings side: the program-wide values set up at start-up (version, build date,
// computer name, the Setting rows, the logos, today's date from the database), questions
// about the environment and the "Setting.ini" password scrambler.

#include "foundation/text/FoundationNamespace.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace foundation::TLib {

// ProgramVersion, BuildDate, ThisComputerName, CurrentUserDisplayName (first name + " " +
// family: a single blank before any login) and ProgramFolder (the data folder, see DataFolder.h).
void VariablesInitialization();

// Start-up step 3: the logos, the four organisation rows of Setting and today's date from the
// database clock. Throws (db::DbError, std::runtime_error) when the database does not answer;
// the dates are then left as they were rather than set to a wrong day.
void LoadSetting();

// Both logos become the "no image" picture, then the JPEGs of the Setting rows CompanyLogo and
// SmallLogo replace them when their blob is not empty. Throws db::DbError.
void LoadCompanyLogo();

// The database's current date-time: PostgreSQL's clock; on SQLite (no server) the local clock
// once the connection has answered a statement. Throws instead of answering a made-up date.
QDateTime GetDBDateTime();

// Weekday name, day, month name and year of the solar date of dateTime, e.g.
// "دوشنبه 5 شهریور 1403". Empty for an invalid date.
QString DateToStringDate(const QDateTime &dateTime);

// The program's version "major.minor.release.build", from the build.
QString getVersion();
void GetBuildInfo(quint16 &V1, quint16 &V2, quint16 &V3, quint16 &V4);
// Solar date "yyyy/mm/dd" of the program file's link time (the build day when unreadable).
// Also sets the program's own date format (AppFormatSettings) to "yyyy/mm/dd" with "/".
QString getDateBuild();
// The four version numbers of filename put into Fmt ("%d.%d.%d.%d"). Only this program's own
// file carries version information here; any other file gives an empty text.
QString iGetFileVersion(const QString &filename, const QString &Fmt);

// ThisComputerName := the computer's name (empty when unreadable).
void ComputerName();
// The computer's first local IP address; empty on error.
QString GetIp();
// Whether the computer is connected to the internet (the hook's answer while one is set).
bool CheckInternetConnection();
// Tests: answers CheckInternetConnection in place of the computer's state; {} removes it.
void setInternetConnectionHook(std::function<bool()> hook);
// Size of the files in dir (with sub-folders when subdir) in whole megabytes, rounded, + " MB".
QString GetDirSize(const QString &dir, bool subdir);

// The scrambler of the passwords kept in "Setting.ini" (kept for compatibility of the file:
// it hides a password from a glance, it does not protect it). Its own inverse for characters
// below U+2080.
QString Code(const QString &S);
QString Decode(const QString &S);

} // namespace foundation::TLib
