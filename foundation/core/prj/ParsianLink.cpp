/*
 * Turns the accounting link's settings into named Qt SQL connections, in a form chosen by the
 * driver name kept in a static. With QSQLITE the instance is a folder of .db files; with another
 * driver it is a server reached by an ODBC text. On a server, open must succeed before
 * listDatabases, which queries the connection of the same name; the SQLite listing only reads the
 * folder.
 */
#include "foundation/core/prj/ParsianLink.h"
#include "foundation/text/FoundationNamespace.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace foundation {

namespace ParsianLink {

namespace {

QString &driverName()
{
    static QString name = QStringLiteral("QODBC");
    return name;
}

bool isSQLite()
{
    return driverName() == QLatin1String("QSQLITE");
}

// A closing brace is doubled, since a single one would end the value: "p}w;1" becomes "{p}}w;1}".
QString braced(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString sqliteFile(const ParsianSettings &s, const QString &database)
{
    return QDir(s.instance).filePath(database + QStringLiteral(".db"));
}

} // namespace

void setDriver(const QString &driver)
{
    driverName() = driver;
}

QString driver()
{
    return driverName();
}

QString odbcConnectionString(const ParsianSettings &s, const QString &database)
{
    // "host,port" and "host\instance" are SQL Server's own ways of naming a server; "." and
    // "(local)" name this computer.
    QString server = s.instance.trimmed();
    QString port;
    const int comma = int(server.indexOf(QLatin1Char(',')));
    if (comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    if (server == QLatin1String(".") || server.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        server = QStringLiteral("127.0.0.1");
    else if (server.startsWith(QLatin1String(".\\")))
        server = QStringLiteral("127.0.0.1") + server.mid(1);
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + braced(server) + QLatin1Char(';');
    if (!port.isEmpty())
        text += QStringLiteral("PORT=") + braced(port) + QLatin1Char(';');
    text += QStringLiteral("DATABASE=") + braced(database) + QStringLiteral(";UID=") + braced(s.user) +
            QStringLiteral(";PWD=") + braced(s.password) + QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8;");
    return text;
}

bool open(const QString &connectionName, const ParsianSettings &s, const QString &database, QString *error)
{
    // A name already added keeps the driver it was created with, so setDriver belongs before the
    // first open of that name.
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(driverName(), connectionName);
    // Qt applies a new database name only when the connection is opened, so the old one is closed
    // first.
    db.close();
    if (isSQLite()) {
        const QString file = sqliteFile(s, database);
        // SQLite would create a missing file on opening, so a wrong name has to be caught here.
        if (!QFileInfo::exists(file)) {
            if (error)
                *error = QStringLiteral("database not found: %1").arg(database);
            return false;
        }
        db.setDatabaseName(file);
    } else {
        db.setDatabaseName(odbcConnectionString(s, database));
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=30;SQL_ATTR_CONNECTION_TIMEOUT=30"));
    }
    if (!db.open()) {
        // The driver's text names the server and the reason, not the connection text.
        if (error)
            *error = db.lastError().text();
        // Clears the connection text, which contains the password, from the closed connection that
        // stays registered; the error has been read by then.
        db.setDatabaseName(QString());
        return false;
    }
    return true;
}

bool listDatabases(const QString &connectionName, const ParsianSettings &s, QStringList *names, QString *error)
{
    names->clear();
    if (isSQLite()) {
        const QFileInfoList files =
            QDir(s.instance).entryInfoList({QStringLiteral("db_*.db")}, QDir::Files, QDir::Name);
        // A missing folder also gives an empty listing; this test tells it from a folder without
        // databases.
        if (!QFileInfo(s.instance).isDir()) {
            if (error)
                *error = QStringLiteral("server not found");
            return false;
        }
        for (const QFileInfo &f : files)
            names->append(f.completeBaseName());
        return true;
    }
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM master.dbo.sysdatabases WHERE name LIKE 'db_%' ORDER BY name"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        names->append(q.value(0).toString());
    return true;
}

} // namespace ParsianLink

} // namespace foundation
