/*
 * Decides whether an existing SQLite file is sound enough to be opened as this program's database,
 * going from cheap tests on its bytes to queries on a read-only connection. problem() looks at
 * header and size first, then has SQLite read the schema, and on request goes on to pageProblem().
 * Both answer with an empty string for a sound file and otherwise with a text for the user.
 * checkAfterLogin() leaves files up to the start limit alone and hands a larger one to a worker
 * thread, which reports back through the event loop of the context object.
 */
#include "foundation/core/data/DatabaseFile.h"
#include "foundation/text/FoundationNamespace.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

namespace foundation {

namespace DatabaseFile {

namespace {

// The length is given because the signature's sixteenth byte is a zero; a length taken from the
// text would stop at 15.
const QByteArray SqliteMagic("SQLite format 3\0", 16);

// A read-only connection of its own, closed and removed when it goes.
class ReadOnlyConnection
{
public:
    explicit ReadOnlyConnection(const QString &path)
    {
        // Qt keeps connections by name for the whole process, and a background check may overlap
        // another one, so the number in the name comes from an atomic counter.
        static QAtomicInteger<int> counter;
        m_name = QStringLiteral("velnora_file_check_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // Without a write-ahead log the file alone is the database: read as unchangeable, nothing
        // at all is written beside it. With one (the program has it open, or stopped without
        // closing it) the log's pages count too and its files are there already.
        if (QFileInfo::exists(path + QStringLiteral("-wal"))) {
            d.setDatabaseName(path);
            d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=15000"));
        } else {
            // Full encoding keeps a '?' or '#' in the path from being taken for the start of the
            // query part. SQLite reads the query part only because QSQLITE_OPEN_URI is set below.
            d.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
            d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        if (!d.open())
            m_error = d.lastError().text().trimmed();
    }
    ~ReadOnlyConnection()
    {
        {
            // The handle lives in a block of its own because removeDatabase() wants no
            // QSqlDatabase copy left. The false keeps database() from opening the connection again
            // after a failed open.
            QSqlDatabase d = QSqlDatabase::database(m_name, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QString error() const { return m_error; }
    // The first column of every row, or nothing (and error() says why) when the statement fails.
    QStringList column(const QString &sql)
    {
        QStringList out;
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(sql)) {
            m_error = q.lastError().text().trimmed();
            return out;
        }
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

private:
    QString m_name;
    QString m_error;
};

QString damaged(const QString &detail)
{
    return QStringLiteral("فایل آسیب دیده است و خوانده نمی شود (%1)").arg(detail);
}

qint64 &startLimit()
{
    static qint64 bytes = 64 * 1024 * 1024;
    return bytes;
}

} // namespace

qint64 quickCheckAtStartLimit()
{
    return startLimit();
}

void setQuickCheckAtStartLimit(qint64 bytes)
{
    startLimit() = bytes;
}

QString problem(const QString &path, bool quickCheck)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("این مسیر فایل نیست");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("فایل خوانده نمی شود (%1)").arg(f.errorString());
    const qint64 size = f.size();
    // SQLite itself takes a file of zero bytes for a new, empty database, so this has to be caught
    // before a connection is opened.
    if (size == 0)
        return QStringLiteral("فایل خالی است (0 بایت)");
    const QByteArray head = f.read(100);
    f.close();
    if (!head.startsWith(SqliteMagic))
        return QStringLiteral("فایل پایگاه داده SQLite نیست");
    if (head.size() < 100)
        return QStringLiteral("فایل ناقص است: سرآیند آن کامل نیست");
    // The page size is stored high byte first: 0x10 0x00 gives 4096. Without uchar a byte above
    // 0x7F would turn negative.
    int pageSize = (uchar(head.at(16)) << 8) | uchar(head.at(17));
    // 65536 does not fit into two bytes; the format stores it as 1.
    if (pageSize == 1)
        pageSize = 65536;
    // A power of two shares no bit with its predecessor: 4096 & 4095 is 0, while 1000 & 999 is
    // 992.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("فایل آسیب دیده است: اندازه صفحه در سرآیند آن نادرست است");
    // A whole file is a multiple of its page size; 10000 bytes at 4096 a page leave 1808 over, so
    // it was cut.
    if (size < pageSize || size % pageSize != 0)
        return QStringLiteral("فایل ناقص است: اندازه آن (%1 بایت) با صفحه های %2 بایتی جور نیست")
            .arg(size)
            .arg(pageSize);

    ReadOnlyConnection conn(path);
    if (!conn.error().isEmpty())
        return damaged(conn.error());
    // SQLite opens a file without reading it, so this first query is also where a damaged schema
    // shows up as an error.
    const QStringList version = conn.column(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'SchemaVersion'"));
    if (!conn.error().isEmpty())
        return damaged(conn.error());
    if (version.value(0) != QLatin1String("1"))
        return QStringLiteral("فایل پایگاه داده این برنامه نیست (جدول SchemaVersion را ندارد)");
    if (!quickCheck)
        return {};
    return pageProblem(path);
}

QString pageProblem(const QString &path)
{
    ReadOnlyConnection conn(path);
    if (!conn.error().isEmpty())
        return damaged(conn.error());
    // Sound pages give the single row "ok"; otherwise up to five findings come back, which are
    // joined into the text.
    const QStringList rows = conn.column(QStringLiteral("PRAGMA quick_check(5)"));
    if (!conn.error().isEmpty())
        return damaged(conn.error());
    if (rows == QStringList{QStringLiteral("ok")})
        return {};
    return QStringLiteral("صفحه های فایل آسیب دیده است (%1)").arg(rows.join(QStringLiteral("؛ ")));
}

QString message(const QString &path, const QString &problem)
{
    return QStringLiteral("پایگاه داده باز نشد و چیزی در آن نوشته نشد:\n") + QDir::toNativeSeparators(path) +
           QLatin1Char('\n') + problem;
}

void checkInBackground(const QString &path, QObject *context, const std::function<void(const QString &)> &onProblem)
{
    // The QPointer turns null when the context is destroyed, so a result that arrives after that
    // is dropped.
    QPointer<QObject> target = context;
    QThread *worker = QThread::create([path, target, onProblem] {
        const QString found = pageProblem(path);
        if (found.isEmpty() || !target)
            return;
        QMetaObject::invokeMethod(
            target,
            [path, found, onProblem] {
                onProblem(QStringLiteral("بررسی پایگاه داده نشان داد که فایل آن آسیب دیده است:\n") +
                          QDir::toNativeSeparators(path) + QLatin1Char('\n') + found);
            },
            Qt::QueuedConnection);
    });
    // Nobody waits for the worker; its object is deleted once the thread has finished.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowestPriority);
}

} // namespace DatabaseFile

namespace DatabaseFile {

void checkAfterLogin(const QString &path, QObject *context, const std::function<void(const QString &)> &onProblem)
{
    static QStringList checked;
    if (path.isEmpty() || checked.contains(path) || QFileInfo(path).size() <= quickCheckAtStartLimit())
        return;
    // Noted before the check has run, so a second login meanwhile does not start another. A path
    // that was passed over above is not noted and is looked at again next time.
    checked << path;
    checkInBackground(path, context, onProblem);
}

} // namespace DatabaseFile

} // namespace foundation
