#pragma once
// How the accounting link reaches its database. The outside program keeps SQL Server databases,
// reached with QODBC through FreeTDS. Tests put SQLite in its place: then the instance name is
// a folder and each accounting database is the file "<folder>/<name>.db".

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace foundation {

struct ParsianSettings
{
    QString instance; // server: "host", "host\instance", "host,port", "." for this computer
    QString user;
    QString password;
    QString database;
    bool operator==(const ParsianSettings &) const = default;
};

namespace ParsianLink {

// "QODBC" (the program) or "QSQLITE" (the stand-in of the tests).
void setDriver(const QString &driver);
QString driver();

// The ODBC connection text for FreeTDS; values are braced so that ";" or "}" in a password
// cannot add attributes.
QString odbcConnectionString(const ParsianSettings &s, const QString &database);

// Opens connectionName with the settings and the given database. False with the driver's text
// (never the password) in error.
bool open(const QString &connectionName, const ParsianSettings &s, const QString &database, QString *error);

// The statement that lists the accounting databases on the open connection, or the folder
// listing of the stand-in.
bool listDatabases(const QString &connectionName, const ParsianSettings &s, QStringList *names, QString *error);

} // namespace ParsianLink

} // namespace foundation
