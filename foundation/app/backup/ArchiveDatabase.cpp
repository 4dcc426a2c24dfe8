/*
 * Builds a new database from a backup's database file, and writes such a file from a PostgreSQL
 * database. load() picks the path by the target's engine. Both paths check the archive's schema
 * versions, build that schema by migrations, set indexes and triggers aside, empty the tables,
 * copy the rows, put back what was set aside and then migrate further. A refusal travels up as a
 * message, and an empty string means success. dumpPostgres() writes the text that loadPostgres()
 * reads, so a change to one needs its match in the other.
 */
#include "foundation/app/backup/ArchiveDatabase.h"

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/CopyStream.h"
#include "platform/db/Migrations.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>

#include <cstring>

namespace foundation {

namespace ArchiveDatabase {

namespace {

const QByteArray kSqliteMagic("SQLite format 3\0", 16);
const QByteArray kDataHeader("VELNORA-PGDATA 1");
const QByteArray kOldDumpMagic("PGDMP");
const QString kVersionTable = QStringLiteral("schemaversion");

// The first two bound how far LineReader goes on reading in search of a line feed: 1 MiB for a
// header line, 256 MiB for a row. The third is the size at which copyRows() passes on its gathered
// rows.
constexpr qsizetype kHeaderLineLimit = 1 << 20;
constexpr qsizetype kRowLimit = qsizetype(256) << 20;
constexpr qsizetype kCopyChunk = 1 << 20;

QString msgDamaged(const QString &detail = {})
{
    const QString text = QStringLiteral("فایل پایگاه داده پشتیبان ناقص یا آسیب دیده است.");
    return detail.isEmpty() ? text : text + QLatin1Char('\n') + detail;
}

QString msgNewer(int version)
{
    return QStringLiteral("پشتیبان از نسخه جدیدتری از برنامه است (نسخه پایگاه داده %1).").arg(version);
}

QString msgTableDiffers(const QString &table)
{
    return QStringLiteral("جدول %1 در پشتیبان با جدول این برنامه نمی خواند.").arg(table);
}

QString msgRowsRefused(const QString &table, const QString &why)
{
    return QStringLiteral("ردیف های جدول %1 در پشتیبان پذیرفته نشد:\n%2").arg(table, why);
}

QString quoted(const QString &identifier)
{
    db::requireIdentifier(identifier);
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QString quotedList(const QStringList &identifiers)
{
    QStringList out;
    for (const QString &i : identifiers)
        out << quoted(i);
    return out.join(QStringLiteral(", "));
}

QSet<QString> lowered(const QStringList &names)
{
    QSet<QString> out;
    for (const QString &n : names)
        out.insert(n.toLower());
    return out;
}

// The versions the archive's rows were written at: every one known to this program, and the
// same as the manifest lists.
QString checkVersions(db::Engine engine, const QList<int> &versions, const QList<int> *manifestVersions)
{
    if (versions.isEmpty())
        return MsgNotOurs;
    QSet<int> known;
    for (const db::Migration &m : db::Migrations::available(engine))
        known.insert(m.version);
    for (int v : versions)
        if (!known.contains(v))
            return msgNewer(v);
    if (manifestVersions) {
        QList<int> listed = *manifestVersions, held = versions;
        std::sort(listed.begin(), listed.end());
        std::sort(held.begin(), held.end());
        if (listed != held)
            return QStringLiteral("نسخه پایگاه داده پشتیبان با فهرست آن نمی خواند.");
    }
    return {};
}

// ---- SQLite ---------------------------------------------------------------------------------

struct SqliteObject
{
    // rootpage is 0 for views, triggers and virtual tables, which have no pages of their own; sql
    // is empty for the indexes SQLite makes by itself for keys.
    QString type, name, table, sql;
    qint64 rootpage = 0;
    bool isVirtual() const { return sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive); }
    bool isPlainTable() const { return type == QLatin1String("table") && rootpage > 0 && !isVirtual(); }
};

// schema: "main" or "src", never from input.
QList<SqliteObject> sqliteObjects(db::Database &d, const QString &schema)
{
    QList<SqliteObject> out;
    // A schema name cannot be bound as a value, so it is joined into the text. The query gives
    // rootpage before sql and SqliteObject has them the other way round, hence value(4) before
    // value(3) below.
    QSqlQuery q = d.exec(QStringLiteral("SELECT type, name, tbl_name, rootpage, sql FROM ") + schema +
                         QStringLiteral(".sqlite_master"));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(4).toString(),
                    q.value(3).toLongLong()});
    return out;
}

// The table's columns; hidden or generated columns make it not ours (null).
std::optional<QStringList> sqliteColumns(db::Database &d, const QString &schema, const QString &table)
{
    QStringList out;
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?, ?) ORDER BY cid"), {table, schema});
    while (q.next()) {
        if (q.value(1).toInt() != 0)
            return std::nullopt;
        out << q.value(0).toString();
    }
    return out;
}

const SqliteObject *findObject(const QList<SqliteObject> &objects, const QString &name)
{
    for (const SqliteObject &o : objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

bool internalName(const QString &name)
{
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// The program's tables that take the archive's rows: ordinary tables, not the version table and
// not the tables a search index keeps for itself (it is built again from the rows).
QStringList rowTables(const QList<SqliteObject> &objects)
{
    // A virtual table docs gives the prefix docs_, which leaves out docs_data and docs_idx. An
    // ordinary table of the program must not be named that way, or its rows would not be taken.
    QStringList virtuals;
    for (const SqliteObject &o : objects)
        if (o.type == QLatin1String("table") && o.isVirtual())
            virtuals << o.name + QLatin1Char('_');
    QStringList out;
    for (const SqliteObject &o : objects) {
        if (!o.isPlainTable() || internalName(o.name) || o.name.compare(kVersionTable, Qt::CaseInsensitive) == 0)
            continue;
        bool shadow = false;
        for (const QString &prefix : virtuals)
            shadow = shadow || o.name.startsWith(prefix, Qt::CaseInsensitive);
        if (!shadow)
            out << o.name;
    }
    return out;
}

// Keeps the archive's file attached as src for the life of the object. Declare it after the
// connection and before the queries and transactions that use src: they are then gone when the
// destructor detaches, which SQLite refuses while src is in use.
class Attached
{
public:
    Attached(db::Database &d, const QString &file) : m_d(d)
    {
        m_d.exec(QStringLiteral("ATTACH DATABASE ? AS src"), {file});
    }
    ~Attached()
    {
        try {
            m_d.exec(QStringLiteral("DETACH DATABASE src"));
        } catch (const std::exception &) {
            // The connection is closed right after.
        }
    }

private:
    db::Database &m_d;
};

// Opens the new file as a staging database: no write-ahead log (the rows would be written twice)
// and no waiting for the disk (a failed build is thrown away); hardened while the archive's file
// is to be attached to it.
void openStaging(db::Database &d, const db::ConnectionParams &target, bool harden)
{
    d.open(target);
    d.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    d.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    if (harden)
        db::hardenSqlite(d);
}

// What the archive's file holds, read only after its pages passed the check.
QString readSqliteSource(db::Database &d, const QString &source, QList<SqliteObject> *objects, QList<int> *versions)
{
    Attached src(d, source);
    // A sound file gives the one row ok, a damaged one up to five problems. A result other than
    // that single row, no rows included, is refused before the schema is read.
    QSqlQuery check = d.exec(QStringLiteral("PRAGMA src.quick_check(5)"));
    QStringList problems;
    while (check.next())
        problems << check.value(0).toString();
    if (problems != QStringList{QStringLiteral("ok")})
        return msgDamaged(problems.join(QStringLiteral("؛ ")));
    *objects = sqliteObjects(d, QStringLiteral("src"));
    // A view or virtual table under this name is refused: reading it would run the archive's own
    // definition instead of reading stored rows.
    const SqliteObject *version = findObject(*objects, kVersionTable);
    if (!version || !version->isPlainTable())
        return MsgNotOurs;
    const std::optional<QStringList> columns = sqliteColumns(d, QStringLiteral("src"), version->name);
    if (!columns || !lowered(*columns).contains(QStringLiteral("version")))
        return MsgNotOurs;
    QSqlQuery q = d.exec(QStringLiteral("SELECT Version FROM src.") + quoted(version->name));
    while (q.next()) {
        bool ok = false;
        const int v = q.value(0).toInt(&ok);
        if (!ok)
            return MsgNotOurs;
        versions->append(v);
    }
    return {};
}

// Works on the target through four connections in turn, so that the archive's file is attached for
// reading its contents and for copying rows, but not while migrations run.
QString loadSqlite(const QString &source, const db::ConnectionParams &target, const QList<int> *manifestVersions)
{
    QList<SqliteObject> theirs;
    QList<int> versions;
    {
        db::Database d;
        openStaging(d, target, true);
        QString why = readSqliteSource(d, source, &theirs, &versions);
        if (why.isEmpty())
            why = checkVersions(db::Engine::SQLite, versions, manifestVersions);
        if (!why.isEmpty())
            return why;
    }
    {
        // The program's own schema at those versions, made while nothing of the archive is attached.
        db::Database d;
        openStaging(d, target, false);
        db::Migrations::migrateOnly(d, versions);
    }
    {
        db::Database d;
        openStaging(d, target, true);
        const QList<SqliteObject> ours = sqliteObjects(d, QStringLiteral("main"));
        // Nothing in the archive's file that this program's schema at that version does not have.
        for (const SqliteObject &o : std::as_const(theirs)) {
            // Indexes with such names, like sqlite_autoindex_T_1, are not skipped: they need a
            // counterpart in our schema.
            if (internalName(o.name) && o.type == QLatin1String("table") && o.isPlainTable())
                continue; // statistics, sequences: not read
            const SqliteObject *mine = findObject(ours, o.name);
            if (!mine || mine->type != o.type)
                return QStringLiteral("پایگاه داده پشتیبان چیزی دارد که جزو این برنامه نیست: ") + o.name;
        }
        const QStringList tables = rowTables(ours);
        Attached src(d, source);
        QHash<QString, QStringList> columns;
        for (const QString &t : tables) {
            const SqliteObject *their = findObject(theirs, t);
            if (!their || !their->isPlainTable())
                return msgTableDiffers(t);
            const std::optional<QStringList> mine = sqliteColumns(d, QStringLiteral("main"), t);
            const std::optional<QStringList> held = sqliteColumns(d, QStringLiteral("src"), their->name);
            // Order is left free because the INSERT below names its columns on both sides: ours
            // (Id, Name) and theirs (Name, Id) pass. A missing or an extra column refuses the
            // archive.
            if (!mine || !held || lowered(*mine) != lowered(*held))
                return msgTableDiffers(t);
            columns.insert(t, *mine);
        }
        // Indexes and triggers (ours) are made again after the rows are in: faster, and no
        // trigger runs on the archive's rows.
        QStringList remade, dropped;
        // An index without SQL belongs to a key and cannot be dropped, so it stays. Indexes go to
        // the front of remade and triggers to the end: index A, trigger T, index B give B, A, T.
        for (const SqliteObject &o : ours)
            if ((o.type == QLatin1String("index") || o.type == QLatin1String("trigger")) && !o.sql.isEmpty()) {
                (o.type == QLatin1String("index") ? remade.prepend(o.sql) : remade.append(o.sql));
                dropped << QStringLiteral("DROP ") + o.type.toUpper() + QLatin1Char(' ') + quoted(o.name);
            }
        // SQLite ignores this setting inside a transaction, so it is changed before the
        // transaction begins and again after it ends. While it is off, a child table may be filled
        // before its parent.
        d.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        {
            db::Transaction tx(d);
            for (const QString &s : std::as_const(dropped))
                d.exec(s);
            for (const QString &t : tables) {
                d.exec(QStringLiteral("DELETE FROM main.") + quoted(t)); // the seeded rows
                const QString list = quotedList(columns.value(t));
                try {
                    // The same list stands on both sides, so a value goes to the column of its own
                    // name. NOT NULL, CHECK and key rules of our tables apply to the archive's
                    // rows here; a failure is caught at once so that the message can name the
                    // table.
                    d.exec(QStringLiteral("INSERT INTO main.") + quoted(t) + QStringLiteral(" (") + list +
                           QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM src.") + quoted(t));
                } catch (const db::DbError &e) {
                    return msgRowsRefused(t, e.text());
                }
            }
            try {
                for (const QString &s : std::as_const(remade))
                    d.exec(s);
            } catch (const db::DbError &e) {
                return msgRowsRefused(QString(), e.text());
            }
            // An FTS5 table takes commands through a column of its own name. The rebuild is needed
            // because the index's own tables were not copied and the triggers were gone while the
            // rows went in. The search for fts5 minds case, so the migrations must write it in
            // lower case.
            for (const SqliteObject &o : ours)
                if (o.type == QLatin1String("table") && o.isVirtual() && o.sql.contains(QLatin1String("fts5")))
                    d.exec(QStringLiteral("INSERT INTO ") + quoted(o.name) + QStringLiteral(" (") + quoted(o.name) +
                           QStringLiteral(") VALUES ('rebuild')"));
            tx.commit();
        }
        d.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Turning the setting on does not look at rows already there, so they are checked here.
        // They are committed by now, and the refusal relies on the caller removing the target.
        // Column 0 names the table with the broken reference.
        QSqlQuery broken = d.exec(QStringLiteral("PRAGMA main.foreign_key_check"));
        if (broken.next())
            return QStringLiteral("ردیف های پشتیبان به هم نمی خوانند (ارجاع شکسته در جدول %1).")
                .arg(broken.value(0).toString());
    }
    // Brought up to this program's version on an ordinary connection: the archive's file is
    // no longer attached.
    db::Database d;
    d.open(target);
    d.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    db::Migrations::migrate(d);
    return {};
}

// ---- PostgreSQL -----------------------------------------------------------------------------

struct PgTable
{
    QString name;
    QStringList columns;  // loadable: not generated
    QStringList identity; // identity columns
};

QList<PgTable> pgTables(db::Database &d)
{
    QList<PgTable> out;
    QSqlQuery q = d.exec(QStringLiteral(
        "SELECT c.table_name, c.column_name, c.is_identity, c.is_generated FROM information_schema.columns c "
        "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
        "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
        "ORDER BY c.table_name, c.ordinal_position"));
    while (q.next()) {
        const QString table = q.value(0).toString();
        if (table == kVersionTable)
            continue;
        // The rows come sorted by table, so a change of name begins a new entry: a.id, a.name,
        // b.id give two.
        if (out.isEmpty() || out.last().name != table)
            out.append({table, {}, {}});
        if (q.value(3).toString() != QLatin1String("NEVER"))
            continue;
        out.last().columns << q.value(1).toString();
        if (q.value(2).toString() == QLatin1String("YES"))
            out.last().identity << q.value(1).toString();
    }
    return out;
}

// Lines of a file read through a buffer of its own, so that a row costs no read call.
class LineReader
{
public:
    explicit LineReader(QIODevice &in) : m_in(in), m_buf(4 << 20, Qt::Uninitialized) {}

    // The next line without its line feed, valid until the next call; false at the end of the
    // file, for a last line without a line feed, and for a line longer than limit.
    bool line(QByteArrayView *out, qsizetype limit)
    {
        qsizetype scanned = m_pos;
        for (;;) {
            const void *nl = std::memchr(m_buf.constData() + scanned, '\n', size_t(m_len - scanned));
            if (nl) {
                const qsizetype end = static_cast<const char *>(nl) - m_buf.constData();
                *out = QByteArrayView(m_buf.constData() + m_pos, end - m_pos);
                m_pos = end + 1;
                return true;
            }
            // With m_pos 100, m_len 150 and no line feed, seen is 50; more() moves those bytes to
            // 0..49 and the search goes on at 50. Testing the limit before reading on keeps a file
            // without line feeds from filling the memory.
            const qsizetype seen = m_len - m_pos; // bytes of this line already looked at
            if (seen > limit || !more())
                return false;
            scanned = m_pos + seen; // more() moved the unread bytes to the front
        }
    }
    bool atEnd() { return m_pos == m_len && !more(); }

private:
    // Reads further: the unread part moves to the front, the buffer grows when it is full.
    bool more()
    {
        // Moving comes first, so the buffer doubles just when one unfinished line fills it whole,
        // from 4 MiB to 8 MiB and so on. The two ranges may overlap, hence memmove.
        if (m_pos > 0) {
            std::memmove(m_buf.data(), m_buf.constData() + m_pos, size_t(m_len - m_pos));
            m_len -= m_pos;
            m_pos = 0;
        }
        if (m_len == m_buf.size())
            m_buf.resize(m_buf.size() * 2);
        const qint64 got = m_in.read(m_buf.data() + m_len, m_buf.size() - m_len);
        if (got <= 0)
            return false;
        m_len += got;
        return true;
    }

    QIODevice &m_in;
    QByteArray m_buf;
    qsizetype m_pos = 0, m_len = 0;
};

// One table's rows into COPY, up to the line "\.". False when the data ends first, a row is too
// long or a line starts with "\." but is not that line (COPY itself never writes one).
bool copyRows(LineReader &in, db::CopyIn &copy)
{
    QByteArray chunk;
    chunk.reserve(kCopyChunk + 4096);
    QByteArrayView row;
    for (;;) {
        if (!in.line(&row, kRowLimit))
            return false;
        // COPY writes a backslash in a value doubled, so a line beginning with a single backslash
        // and a point is no row.
        if (row.startsWith("\\.")) {
            if (row.size() != 2)
                return false;
            copy.put(chunk);
            return true;
        }
        // The row is copied at once because its view ends with the next line(); the line feed that
        // line() cut off is put back.
        chunk.append(row);
        chunk.append('\n');
        if (chunk.size() >= kCopyChunk) {
            copy.put(chunk);
            chunk.clear();
        }
    }
}

QList<int> parseVersions(const QList<QByteArrayView> &fields)
{
    QList<int> out;
    // Field 0 is the word VERSIONS. One bad field drops the whole list: 2001 and x give an empty
    // one, which checkVersions() refuses.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        bool ok = false;
        const int v = fields.at(i).toByteArray().toInt(&ok);
        if (!ok || v <= 0)
            return {};
        out << v;
    }
    return out;
}

// The fields are views into line, so they end when the reader behind it is asked for its next
// line.
QList<QByteArrayView> fieldsOf(QByteArrayView line)
{
    QList<QByteArrayView> out;
    qsizetype start = 0;
    // i goes up to the size itself so that the last field is closed too: a, tab, tab, b gives
    // three fields and an empty line gives one empty field. Callers rely on this when they use
    // at(0) without asking.
    for (qsizetype i = 0; i <= line.size(); ++i)
        if (i == line.size() || line.at(i) == '\t') {
            out << line.sliced(start, i - start);
            start = i + 1;
        }
    return out;
}

struct PgRebuild
{
    QStringList drop, make, disable, enable;
};

// Our own indexes (those not behind a key), references and triggers, from the new database's
// catalog: set aside while the rows go in, made again after.
PgRebuild pgRebuild(db::Database &d)
{
    PgRebuild r;
    // DROP INDEX refuses an index that a key rests on, so those named in conindid are left out and
    // stay during the load. The cast to regclass and text adds the quotes and schema a name needs.
    QSqlQuery idx = d.exec(
        QStringLiteral("SELECT i.indexrelid::regclass::text, pg_get_indexdef(i.indexrelid) FROM pg_index i "
                       "JOIN pg_class c ON c.oid = i.indrelid WHERE c.relnamespace = current_schema()::regnamespace "
                       "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid)"));
    while (idx.next()) {
        r.drop << QStringLiteral("DROP INDEX ") + idx.value(0).toString();
        r.make << idx.value(1).toString();
    }
    QSqlQuery fk = d.exec(QStringLiteral(
        "SELECT conrelid::regclass::text, quote_ident(conname), pg_get_constraintdef(oid) FROM pg_constraint "
        "WHERE contype = 'f' AND connamespace = current_schema()::regnamespace"));
    while (fk.next()) {
        const QString table = fk.value(0).toString(), name = fk.value(1).toString();
        // References go to the front of drop and, after the indexes, to the end of make: index i
        // and reference r give drop r, i and make i, r.
        r.drop.prepend(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP CONSTRAINT ") + name);
        r.make << QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD CONSTRAINT ") + name +
                      QLatin1Char(' ') + fk.value(2).toString();
    }
    QSqlQuery tg = d.exec(
        QStringLiteral("SELECT DISTINCT tgrelid::regclass::text FROM pg_trigger t JOIN pg_class c ON c.oid = "
                       "t.tgrelid WHERE NOT t.tgisinternal AND c.relnamespace = current_schema()::regnamespace"));
    while (tg.next()) {
        r.disable << QStringLiteral("ALTER TABLE ") + tg.value(0).toString() + QStringLiteral(" DISABLE TRIGGER USER");
        r.enable << QStringLiteral("ALTER TABLE ") + tg.value(0).toString() + QStringLiteral(" ENABLE TRIGGER USER");
    }
    return r;
}

const PgTable *findTable(const QList<PgTable> &tables, QByteArrayView name)
{
    const QString n = QString::fromUtf8(name);
    for (const PgTable &t : tables)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString loadPostgresRows(db::Database &d, LineReader &in, const QList<PgTable> &tables)
{
    QSet<QString> done;
    QByteArrayView line;
    for (;;) {
        if (!in.line(&line, kHeaderLineLimit))
            return msgDamaged();
        const QList<QByteArrayView> f = fieldsOf(line);
        if (f.at(0) == "END" && f.size() == 1)
            break;
        if (f.at(0) == "TABLE" && f.size() >= 3) {
            const PgTable *t = findTable(tables, f.at(1));
            if (!t || done.contains(t->name))
                return QStringLiteral("پایگاه داده پشتیبان جدولی دارد که جزو این برنامه نیست: ") +
                       QString::fromUtf8(f.at(1));
            // The archive's order of columns, each matched to one of ours by name.
            QStringList columns;
            // Fields 0 and 1 are the word TABLE and the name. A column that is unknown or repeated
            // is not added, and the count below then falls short.
            for (qsizetype i = 2; i < f.size(); ++i) {
                const QString c = QString::fromUtf8(f.at(i));
                for (const QString &mine : t->columns)
                    if (mine.compare(c, Qt::CaseInsensitive) == 0 && !columns.contains(mine))
                        columns << mine;
            }
            // Columns id, name, id against our id, name make 3 fields but 2 matches and are
            // refused. When both counts agree, the archive lists each of our loadable columns
            // once.
            if (columns.size() != f.size() - 2 || columns.size() != t->columns.size())
                return msgTableDiffers(t->name);
            try {
                // The columns are given in the archive's order because its rows hold their values
                // in that order. copyRows() reads on in the file, so f and line must not be used
                // after it.
                db::CopyIn copy(d, t->name, columns);
                if (!copyRows(in, copy))
                    return msgDamaged();
                copy.finish();
            } catch (const db::DbError &e) {
                return msgRowsRefused(t->name, e.text());
            }
            done.insert(t->name);
            continue;
        }
        if (f.at(0) == "SEQUENCE" && f.size() == 4) {
            const PgTable *t = findTable(tables, f.at(1));
            const QString column = QString::fromUtf8(f.at(2)).toLower();
            bool ok = false;
            const qint64 value = f.at(3).toByteArray().toLongLong(&ok);
            if (!t || !t->identity.contains(column) || !ok || value < 1)
                return msgDamaged();
            // COPY with given values does not move the sequence, so a new row could get a number
            // already used. With true the value counts as used: 41 makes 42 the next. The function
            // parses its first argument as an identifier, hence quoted(), and takes the second as
            // a plain name.
            d.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?)::regclass, ?, true)"),
                     {quoted(t->name), column, value});
            continue;
        }
        return msgDamaged();
    }
    if (!in.atEnd())
        return msgDamaged();
    // dumpPostgres() writes a TABLE line even for an empty table, so a table that did not come
    // means the archive does not fit.
    for (const PgTable &t : tables)
        if (!done.contains(t.name))
            return msgTableDiffers(t.name);
    return {};
}

QString loadPostgres(const QString &source, const db::ConnectionParams &target, const QList<int> *manifestVersions)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return msgDamaged(file.errorString());
    LineReader in(file);
    QByteArrayView line;
    if (!in.line(&line, kHeaderLineLimit) || line != kDataHeader)
        return MsgNotOurs;
    if (!in.line(&line, kHeaderLineLimit))
        return msgDamaged();
    const QList<QByteArrayView> head = fieldsOf(line);
    const QList<int> versions = head.at(0) == "VERSIONS" ? parseVersions(head) : QList<int>();
    if (const QString why = checkVersions(db::Engine::PostgreSQL, versions, manifestVersions); !why.isEmpty())
        return why;

    db::Database d;
    d.open(target);
    // This runs before BEGIN, so a rollback takes away the rows but not these tables. The catalog
    // is read after it, when our indexes and triggers exist.
    db::Migrations::migrateOnly(d, versions);
    const QList<PgTable> tables = pgTables(d);
    const PgRebuild rebuild = pgRebuild(d);
    d.exec(QStringLiteral("BEGIN"));
    bool committed = false;
    // A refused load leaves its transaction before the connection goes (the database is dropped whole).
    const auto rollBack = qScopeGuard([&] {
        // Runs on early returns and on exceptions alike. ROLLBACK can itself fail, for instance
        // with the connection lost, and that must not escape from the guard.
        if (!committed)
            try {
                d.exec(QStringLiteral("ROLLBACK"));
            } catch (const std::exception &) {
            }
    });
    for (const QString &s : rebuild.drop + rebuild.disable)
        d.exec(s);
    QStringList names;
    for (const PgTable &t : tables)
        names << quoted(t.name);
    // TRUNCATE needs at least one table. It removes the rows the migrations put in, and RESTART
    // IDENTITY takes the sequences back to their start, where a column without a SEQUENCE line
    // stays.
    if (!names.isEmpty())
        d.exec(QStringLiteral("TRUNCATE ") + names.join(QStringLiteral(", ")) + QStringLiteral(" RESTART IDENTITY"));
    if (const QString why = loadPostgresRows(d, in, tables); !why.isEmpty())
        return why;
    try {
        // Unique indexes and references test the loaded rows here, so duplicates and broken
        // references refuse the archive.
        for (const QString &s : rebuild.make + rebuild.enable)
            d.exec(s);
    } catch (const db::DbError &e) {
        return msgRowsRefused(QString(), e.text());
    }
    d.exec(QStringLiteral("COMMIT"));
    // Set after COMMIT has come through, so that a failed one still gets the rollback. The later
    // migrations then run with indexes, references and triggers back in place.
    committed = true;
    db::Migrations::migrate(d);
    return {};
}

} // namespace

Format formatOf(const QString &file)
{
    QFile f(file);
    // Reads 17 bytes, the 16 of kDataHeader and one more, so that the line feed is compared too: a
    // first line ending in 12 is not taken for 1. A file that cannot be opened gives no bytes and
    // so Unknown.
    const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(kDataHeader.size() + 1) : QByteArray();
    if (head.startsWith(kSqliteMagic.left(15)))
        return Format::SqliteFile;
    if (head == kDataHeader + '\n')
        return Format::PostgresData;
    if (head.startsWith(kOldDumpMagic))
        return Format::OldPostgresDump;
    return Format::Unknown;
}

// Whatever is not SqliteFile counts as PostgreSQL, Unknown included, so the caller has to tell
// that apart first.
db::Engine engineOf(Format format)
{
    return format == Format::SqliteFile ? db::Engine::SQLite : db::Engine::PostgreSQL;
}

QString dumpPostgres(const db::ConnectionParams &params, const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1").arg(file);
    db::Database d;
    d.open(params);
    // One snapshot for every table, as the rows stood together.
    d.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    QStringList versions;
    for (int v : db::Migrations::applied(d))
        versions << QString::number(v);
    out.write(kDataHeader + '\n');
    out.write(QStringLiteral("VERSIONS\t%1\n").arg(versions.join(QLatin1Char('\t'))).toUtf8());
    // Follows the row writes: once one falls short, the later ones are skipped while the copy runs
    // on. The short header lines are covered by the error test at the end.
    bool written = true;
    const QList<PgTable> tables = pgTables(d);
    for (const PgTable &t : tables) {
        out.write(QStringLiteral("TABLE\t%1\t%2\n").arg(t.name, t.columns.join(QLatin1Char('\t'))).toUtf8());
        db::copyOut(d, t.name, t.columns, [&](QByteArrayView rows) {
            written = written && out.write(rows.data(), rows.size()) == rows.size();
        });
        out.write("\\.\n");
    }
    for (const PgTable &t : tables)
        for (const QString &c : t.identity) {
            const QVariant last = d.scalar(
                QStringLiteral("SELECT last_value FROM pg_sequences WHERE (quote_ident(schemaname) || '.' || "
                               "quote_ident(sequencename))::regclass = pg_get_serial_sequence(?, ?)::regclass"),
                {quoted(t.name), c});
            // last_value is null until the sequence has been used; without a line the restored
            // column starts afresh.
            if (!last.isNull())
                out.write(QStringLiteral("SEQUENCE\t%1\t%2\t%3\n").arg(t.name, c).arg(last.toLongLong()).toUtf8());
        }
    out.write("END\n");
    d.exec(QStringLiteral("COMMIT"));
    if (!written || !out.flush() || out.error() != QFileDevice::NoError)
        return QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
    return {};
}

QString load(const QString &source, const db::ConnectionParams &target, const QList<int> *manifestVersions)
{
    try {
        // The target's engine decides, not the file's format; a file of the other kind is refused
        // by the reader it lands in. An exception that comes through is reported with the text for
        // a damaged file, whatever its cause.
        return target.engine == db::Engine::SQLite ? loadSqlite(source, target, manifestVersions)
                                                   : loadPostgres(source, target, manifestVersions);
    } catch (const std::exception &e) {
        return msgDamaged(QString::fromUtf8(e.what()));
    }
}

} // namespace ArchiveDatabase

} // namespace foundation
