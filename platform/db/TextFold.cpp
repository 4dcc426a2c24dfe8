#include "platform/db/TextFold.h"

#include <array>

namespace db {

const QList<FoldedForm> &foldedForms()
{
    static const QList<FoldedForm> folds = [] {
        QList<FoldedForm> f = {{0x064A, 0x06CC},
                               {0x0649, 0x06CC},  // Arabic yeh, alef maksura -> Persian yeh
                               {0x0643, 0x06A9}}; // Arabic kaf -> keheh
        for (char16_t d = 0; d < 10; ++d)
            f.append({char16_t(0x06F0 + d), char16_t(u'0' + d)}); // Persian digits
        for (char16_t d = 0; d < 10; ++d)
            f.append({char16_t(0x0660 + d), char16_t(u'0' + d)}); // Arabic-Indic digits
        return f;
    }();
    return folds;
}

QString foldText(const QString &text)
{
    // Every folded form lies in the Arabic block, so one table over it does.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (const FoldedForm &f : foldedForms())
            t[f.stored - 0x0600] = f.folded;
        return t;
    }();
    QString out = text.toLower();
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x0600 && u < 0x0700 && table[u - 0x0600])
            c = QChar(table[u - 0x0600]);
    }
    return out;
}

QString foldSql(const QString &expr, const QString &needed)
{
    QString sql = QStringLiteral("LOWER(") + expr + QLatin1Char(')');
    for (const FoldedForm &f : foldedForms())
        if (needed.isNull() || needed.contains(QChar(f.folded)))
            sql = QStringLiteral("REPLACE(") + sql + QStringLiteral(", '") + QChar(f.stored) + QStringLiteral("', '") +
                  QChar(f.folded) + QStringLiteral("')");
    return sql;
}

QString likeContains(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return escaped;
}

QString likeEscape()
{
    return QStringLiteral(" ESCAPE '!'");
}

QString foldedName(const QString &column)
{
    return column + QStringLiteral("Fold");
}

QString searchIndexName(const QString &table)
{
    return table + QStringLiteral("Search");
}

namespace {

QStringList postgresTwins(const QString &table, const QStringList &columns)
{
    // A trigger rather than generated columns: later steps may still widen the source columns.
    QStringList out, sets, fills;
    for (const QString &c : columns) {
        out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, foldedName(c));
        sets << QStringLiteral("NEW.%1 := %2; ").arg(foldedName(c), foldSql(QStringLiteral("NEW.") + c));
        fills << foldedName(c) + QStringLiteral(" = ") + foldSql(c);
    }
    out << QStringLiteral("CREATE FUNCTION %1Fold() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ").arg(table) +
               sets.join(QString()) + QStringLiteral("RETURN NEW; END $$");
    // On every update, not "OF" the columns: a column a trigger names cannot change its type.
    out << QStringLiteral("CREATE TRIGGER %1Fold BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION %1Fold()")
               .arg(table);
    out << QStringLiteral("UPDATE %1 SET %2").arg(table, fills.join(QStringLiteral(", ")));
    // Creating the extension needs rights a server may not give; the search then scans.
    out << QStringLiteral("DO $$ BEGIN CREATE EXTENSION IF NOT EXISTS pg_trgm; "
                          "EXCEPTION WHEN OTHERS THEN NULL; END $$");
    QStringList indexes;
    for (const QString &c : columns)
        indexes << QStringLiteral("CREATE INDEX %1%2 ON %1 USING gin (%2 gin_trgm_ops); ").arg(table, foldedName(c));
    out << QStringLiteral("DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN ") +
               indexes.join(QString()) + QStringLiteral("END IF; END $$");
    return out;
}

QStringList sqliteTwins(const QString &table, const QString &key, const QStringList &columns)
{
    QStringList out, twins, fills, folded, oldTwins, watched, differs;
    for (const QString &c : columns) {
        out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, foldedName(c));
        twins << foldedName(c);
        fills << foldedName(c) + QStringLiteral(" = ") + foldSql(c);
        folded << foldSql(QStringLiteral("NEW.") + c);
        oldTwins << QStringLiteral("OLD.") + foldedName(c);
        watched << c;
        differs << QStringLiteral("NEW.") + foldedName(c) + QStringLiteral(" IS NOT ") + folded.last();
    }
    watched << key;
    const QString index = searchIndexName(table);
    out << QStringLiteral("UPDATE %1 SET %2").arg(table, fills.join(QStringLiteral(", ")));
    // Case-sensitive, as LIKE is on the twins for any letter their LOWER() leaves alone, so a
    // match of the index is a match of LIKE.
    out << QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', content_rowid='%4', "
                          "tokenize='trigram case_sensitive 1')")
               .arg(index, twins.join(QStringLiteral(", ")), table, key);
    out << QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(index);
    // The twins are written from the folded source, whatever a statement put in them; the index
    // is told the values it holds before they change.
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i)
        sets << twins.at(i) + QStringLiteral(" = ") + folded.at(i);
    const QString setTwins =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = NEW.%3; ").arg(table, sets.join(QStringLiteral(", ")), key);
    const QString addIndex = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (NEW.%3, %4); ")
                                 .arg(index, twins.join(QStringLiteral(", ")), key, folded.join(QStringLiteral(", ")));
    const QString dropIndex =
        QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', OLD.%3, %4); ")
            .arg(index, twins.join(QStringLiteral(", ")), key, oldTwins.join(QStringLiteral(", ")));
    out << QStringLiteral("CREATE TRIGGER %1FoldInsert AFTER INSERT ON %1 BEGIN ").arg(table) + setTwins + addIndex +
               QStringLiteral("END");
    out << QStringLiteral("CREATE TRIGGER %1FoldUpdate AFTER UPDATE OF %2 ON %1 BEGIN ")
                   .arg(table, watched.join(QStringLiteral(", "))) +
               dropIndex + setTwins + addIndex + QStringLiteral("END");
    // Like generated columns, the twins take no value but their own.
    out << QStringLiteral("CREATE TRIGGER %1FoldGuard BEFORE UPDATE OF %2 ON %1 WHEN %3 BEGIN "
                          "SELECT RAISE(ABORT, 'folded columns are kept by the database'); END")
               .arg(table, twins.join(QStringLiteral(", ")), differs.join(QStringLiteral(" OR ")));
    out << QStringLiteral("CREATE TRIGGER %1FoldDelete AFTER DELETE ON %1 BEGIN ").arg(table) + dropIndex +
               QStringLiteral("END");
    return out;
}

} // namespace

QStringList searchTwinStatements(Engine engine, const QString &table, const QString &key, const QStringList &columns)
{
    requireIdentifier(table);
    requireIdentifier(key);
    for (const QString &c : columns)
        requireIdentifier(c);
    return engine == Engine::PostgreSQL ? postgresTwins(table, columns) : sqliteTwins(table, key, columns);
}

} // namespace db
