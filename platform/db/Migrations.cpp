/*
 * Builds the ordered list of schema migrations from SQL resource files and code steps registered
 * at run time, and applies those that SchemaVersion does not list yet. Files and code meet by
 * version number, so one version may have a script, a code step or both. Each pending version runs
 * in a transaction of its own, which also writes its SchemaVersion row. Code steps live in one
 * process-wide map behind a mutex and must be registered before a run starts, because the list is
 * built once at its beginning.
 */
#include "platform/db/Migrations.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>

namespace db {

namespace {

struct CodeStep
{
    QString name;
    std::function<void(Database &)> code;
};

QMutex &codeMutex()
{
    static QMutex m;
    return m;
}

// Built on first use, so addCode() also works from static initialisers in other source files.
// Callers hold codeMutex() while they touch the map.
QMap<int, CodeStep> &codeSteps()
{
    static QMap<int, CodeStep> steps;
    return steps;
}

// Serves only the tableExists() checks; the SQL statements spell the name out themselves, so a
// rename must change both.
const QString versionTable = QStringLiteral("SchemaVersion");

// Two workstations opening the database with a newer program at the same moment would both
// apply the same migration; the second waits on this lock and then finds it recorded.
constexpr qint64 MigrationLock = 1000001;

void ensureVersionTable(Database &database)
{
    // IF NOT EXISTS matters for the workstation that waited on the lock: by then the table is
    // already there.
    database.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion ("
                                 "Version INTEGER NOT NULL PRIMARY KEY, "
                                 "Name VARCHAR(200) NOT NULL, "
                                 "AppliedAt VARCHAR(30) NOT NULL)"));
}

} // namespace

void Migrations::addCode(int version, const QString &name, std::function<void(Database &)> code)
{
    QMutexLocker lock(&codeMutex());
    // A second registration for the same version replaces the first.
    codeSteps().insert(version, {name, std::move(code)});
}

QList<Migration> Migrations::available(Engine engine, const QString &resourceRoot)
{
    // "<version>_<name>[.sqlite|.postgresql].sql"
    static const QRegularExpression re(QStringLiteral("^(\\d+)_([A-Za-z0-9_]+?)(?:\\.(sqlite|postgresql))?\\.sql$"));
    const QString engineSuffix = engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
    QMap<int, QString> common, own; // version -> resource path
    QMap<int, QString> names;
    QDirIterator it(resourceRoot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QRegularExpressionMatch m = re.match(QFileInfo(path).fileName());
        if (!m.hasMatch())
            continue;
        const QString variant = m.captured(3);
        if (!variant.isEmpty() && variant != engineSuffix)
            continue;
        const int version = m.captured(1).toInt();
        // A common file and an engine's own file may share a version only under the same name,
        // such as 12_add_index.sql beside 12_add_index.sqlite.sql.
        if (names.contains(version) && names.value(version) != m.captured(2))
            throw std::runtime_error("two migrations share version " + std::to_string(version));
        names.insert(version, m.captured(2));
        (variant.isEmpty() ? common : own).insert(version, path);
    }
    QMap<int, Migration> byVersion;
    for (auto i = names.cbegin(); i != names.cend(); ++i) {
        // The engine's own file wins over the common one; the two are never both run.
        const QString path = own.value(i.key(), common.value(i.key()));
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read migration " + path.toStdString());
        Migration mg;
        mg.version = i.key();
        mg.name = i.value();
        mg.sql = Dialect(engine).expandTokens(QString::fromUtf8(f.readAll()));
        byVersion.insert(mg.version, mg);
    }
    {
        QMutexLocker lock(&codeMutex());
        for (auto i = codeSteps().cbegin(); i != codeSteps().cend(); ++i) {
            // Creates the entry when no file has this version, leaving its SQL empty; otherwise
            // the file's name is kept and only the code is added.
            Migration &mg = byVersion[i.key()];
            mg.version = i.key();
            if (mg.name.isEmpty())
                mg.name = i.value().name;
            mg.code = i.value().code;
        }
    }
    // QMap yields its values by ascending version; latestVersion() and run() rely on that when
    // they take last() as the highest.
    return byVersion.values();
}

QList<int> Migrations::applied(Database &database)
{
    QList<int> out;
    if (!database.tableExists(versionTable))
        return out;
    QSqlQuery q = database.exec(QStringLiteral("SELECT Version FROM SchemaVersion ORDER BY Version"));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

int Migrations::latestVersion(Engine engine)
{
    const QList<Migration> all = available(engine);
    return all.isEmpty() ? 0 : all.last().version;
}

int Migrations::migrate(Database &database, const std::function<void(const Migration &)> &afterEach)
{
    return run(database, nullptr, afterEach);
}

int Migrations::migrateOnly(Database &database, const QList<int> &versions)
{
    QList<int> known;
    for (const Migration &mg : available(database.engine()))
        known << mg.version;
    // All versions are checked before anything runs, so one unknown number leaves the database
    // untouched.
    for (int v : versions)
        if (!known.contains(v))
            throw std::runtime_error("unknown schema version " + std::to_string(v));
    // An empty list therefore runs no migration, whereas the null pointer from migrate() means no
    // restriction.
    return run(database, &versions, {});
}

int Migrations::run(Database &database, const QList<int> *only, const std::function<void(const Migration &)> &afterEach)
{
    const QList<Migration> all = available(database.engine());
    // Only a new database needs the version table made; every later opening would otherwise
    // take the write lock for nothing.
    if (!database.tableExists(versionTable)) {
        Transaction tx(database);
        tx.lock(MigrationLock);
        ensureVersionTable(database);
        tx.commit();
    }
    const QList<int> done = applied(database);
    const int latest = all.isEmpty() ? 0 : all.last().version;
    // With versions up to 7 recorded and 6 the highest known here, the run stops before changing
    // anything.
    if (!done.isEmpty() && done.last() > latest)
        throw std::runtime_error("the database was made by a newer version of the program");
    int ran = 0;
    for (const Migration &mg : all) {
        // Tests each version rather than the highest one, so with 1 and 3 recorded a later
        // migrate() still runs 2.
        if (done.contains(mg.version) || (only && !only->contains(mg.version)))
            continue;
        Transaction tx(database);
        tx.lock(MigrationLock);
        if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion WHERE Version = ?"), {mg.version})
                .toInt() > 0)
            continue; // applied meanwhile by another workstation (the guard rolls back nothing)
        // The script goes first, so the code step can work on tables it has just created.
        if (!mg.sql.isEmpty())
            database.execScript(mg.sql);
        if (mg.code)
            mg.code(database);
        // Written in the same transaction as the changes, so a failure in either step leaves no
        // version marked as applied.
        database.exec(QStringLiteral("INSERT INTO SchemaVersion (Version, Name, AppliedAt) VALUES (?, ?, ?)"),
                      {mg.version, mg.name, QDateTime::currentDateTime().toString(Qt::ISODate)});
        tx.commit();
        ++ran;
        // Called after the commit: an exception from here stops the remaining migrations but does
        // not undo this one.
        if (afterEach)
            afterEach(mg);
    }
    return ran;
}

} // namespace db
