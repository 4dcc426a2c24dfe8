#include "foundation/app/main/CloseBackup.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/DatabaseFile.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/TodayDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <zip.h>

namespace CloseBackup {

namespace {

QString pgDump()
{
    return QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
}

// Characters a file name cannot hold on any desktop become "_".
QString fileSafe(QString text)
{
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : text)
        if (bad.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return text;
}

QString dumpDatabase(const QString &target)
{
    db::Database &conn = SQLConn();
    if (conn.engine() == db::Engine::SQLite) {
        conn.exec(QStringLiteral("VACUUM INTO ?"), {target});
        return {};
    }
    const db::ConnectionParams &p = conn.params();
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), p.password); // kept off the command line
    dump.setProcessEnvironment(env);
    dump.start(pgDump(),
               {QStringLiteral("-Fc"), QStringLiteral("-h"), p.host, QStringLiteral("-p"), QString::number(p.port),
                QStringLiteral("-U"), p.user, QStringLiteral("-f"), target, p.databaseName});
    if (!dump.waitForFinished(500 * 1000))
        return QStringLiteral("pg_dump did not finish");
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0)
        return QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    return {};
}

QString zipFile(const QString &archive, const QString &file)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return QStringLiteral("cannot create %1").arg(archive);
    zip_source_t *src = zip_source_file(z, QFile::encodeName(file).constData(), 0, -1);
    const QByteArray entry = QFileInfo(file).fileName().toUtf8();
    if (!src || zip_file_add(z, entry.constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
        if (src)
            zip_source_free(src);
        const QString why = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return why;
    }
    if (zip_close(z) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return why;
    }
    return {};
}

} // namespace

bool available()
{
    db::Database &conn = SQLConn();
    if (!conn.isOpen())
        return false;
    if (conn.engine() == db::Engine::SQLite)
        return true;
    return !pgDump().isEmpty();
}

QString baseName()
{
    const TodayDate &t = todayDate();
    const Organisation &o = organisation();
    const QString today = t.ShamsiTodayText;
    return fileSafe(o.OrganisationShortName + QLatin1Char('_') + prjVars::DatabaseName + QLatin1Char('_') +
                    today.mid(0, 4) + QLatin1Char('_') + today.mid(5, 2) + QLatin1Char('_') + today.mid(8, 2));
}

Result Run(const QString &backupFolder)
{
    Result r;
    const QString n = baseName();
    QDir folder(backupFolder);
    if (!folder.mkpath(n)) {
        r.error = QStringLiteral("cannot create %1").arg(folder.filePath(n));
        return r;
    }
    // A damaged file would be copied as it is and taken for a good backup later.
    const db::Database &conn = SQLConn();
    if (conn.engine() == db::Engine::SQLite) {
        const QString damage = DatabaseFile::pageProblem(conn.params().databaseFile);
        if (!damage.isEmpty()) {
            r.error = QDir::toNativeSeparators(conn.params().databaseFile) + QLatin1Char('\n') + damage;
            return r;
        }
    }
    QDir work(folder.filePath(n));
    const QString dumpFile = work.filePath(n + QStringLiteral(".bak"));
    QFile::remove(dumpFile);
    try {
        r.error = dumpDatabase(dumpFile);
    } catch (const std::exception &e) {
        r.error = QString::fromUtf8(e.what());
    }
    if (r.error.isEmpty()) {
        r.archive = folder.filePath(QStringLiteral("DatabaseBackup_") + n + QStringLiteral(".zip"));
        QFile::remove(r.archive);
        r.error = zipFile(r.archive, dumpFile);
    }
    work.removeRecursively();
    r.ok = r.error.isEmpty();
    return r;
}

} // namespace CloseBackup
