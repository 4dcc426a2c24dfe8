#include "casefiles/data/PickerData.h"
#include "calendar/core/SolarUtl.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "platform/db/TextFold.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace casefiles {

namespace {

// The shortest text a substring index can look up (three letters make a trigram).
constexpr int kIndexedLength = 3;

// Conditions of one picker query with their bound values, each under a name of its own.
class Conditions
{
public:
    Conditions(ListQuery &query, db::Engine engine, const QString &typed)
        : m_query(query), m_engine(engine), m_typed(typed)
    {
        for (const QString &p : db::foldText(typed).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (p.size() >= kIndexedLength)
                m_pieces << p;
    }

    // The substring index narrows the rows: some piece of the text is long enough for it.
    bool indexNarrows() const { return !m_pieces.isEmpty(); }
    // The substring index alone decides: the text is one indexed piece without blanks.
    bool indexDecides() const { return m_pieces.size() == 1 && m_pieces.first() == db::foldText(m_typed); }

    // Rows of `table` (by `keyExpr`) whose `columns` hold the typed text, anywhere and as typed.
    // `exprs` are the folded expressions the text must lie in, for a text the index alone
    // cannot decide; the index then narrows the rows first: every blank-free piece of the
    // text lies inside one of the columns.
    QString matching(const QString &table, const QString &key, const QString &keyExpr, const QStringList &columns,
                     const QStringList &exprs)
    {
        QStringList parts;
        if (!m_pieces.isEmpty())
            parts << keyExpr + QStringLiteral(" IN (") + indexed(table, key, columns) + QLatin1Char(')');
        if (!indexDecides())
            parts << containing(exprs);
        return parts.join(QStringLiteral(" AND "));
    }

    // Rows whose `exprs` hold the typed text, looked for without the substring index.
    QString containing(const QStringList &exprs)
    {
        QStringList any;
        for (const QString &e : exprs)
            any << holds(m_engine, e, bind(heldText()));
        return QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    // `expr` holds the text bound as `value` (heldText()), taken literally. SQLite finds a plain
    // substring faster than it matches a pattern, the same rows: the twins and the text are
    // folded to lower case alike. PostgreSQL's trigram indexes serve LIKE.
    static QString holds(db::Engine engine, const QString &expr, const QString &value)
    {
        if (engine == db::Engine::SQLite)
            return QStringLiteral("instr(%1, %2) > 0").arg(expr, value);
        return expr + QStringLiteral(" LIKE ") + value + db::likeEscape();
    }
    QString heldText() const
    {
        const QString folded = db::foldText(m_typed);
        return m_engine == db::Engine::SQLite ? folded : db::likeContains(folded);
    }

    // What SQLite's substring index is asked for: every piece in one of the `twins`.
    QString indexMatch(const QStringList &twins) const
    {
        QStringList phrases;
        for (QString piece : m_pieces)
            phrases << QStringLiteral("{") + twins.join(QLatin1Char(' ')) + QStringLiteral("} : \"") +
                           piece.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return phrases.join(QStringLiteral(" AND "));
    }

private:
    QString bind(const QVariant &value)
    {
        const QString name = QStringLiteral(":v%1").arg(m_query.params.size());
        m_query.params.insert(name, value);
        return name;
    }

    // The keys whose twins hold every piece: SQLite's substring index, PostgreSQL's trigram
    // indexes of each twin.
    QString indexed(const QString &table, const QString &key, const QStringList &columns)
    {
        QStringList twins;
        for (const QString &c : columns)
            twins << db::foldedName(c);
        if (m_engine == db::Engine::SQLite) {
            const QString index = db::searchIndexName(table);
            return QStringLiteral("SELECT rowid FROM ") + index + QStringLiteral(" WHERE ") + index +
                   QStringLiteral(" MATCH ") + bind(indexMatch(twins));
        }
        QStringList all;
        for (const QString &piece : m_pieces) {
            QStringList any;
            for (const QString &t : twins)
                any << t + QStringLiteral(" LIKE ") + bind(db::likeContains(piece)) + db::likeEscape();
            all << QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        return QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
               all.join(QStringLiteral(" AND "));
    }

    ListQuery &m_query;
    db::Engine m_engine;
    QString m_typed;
    QStringList m_pieces;
};

QString fold(const QString &alias, const QString &column)
{
    return QStringLiteral("COALESCE(%1.%2, '')").arg(alias, db::foldedName(column));
}

// What a typed name must lie in: the folded "Name Family"; a text without a blank cannot span
// the two, so it is looked for in each, which reads faster than the joined text.
QStringList nameTexts(const QString &alias, const QString &typed)
{
    const QString name = fold(alias, QStringLiteral("Name"));
    const QString family = fold(alias, QStringLiteral("Family"));
    if (!typed.contains(QLatin1Char(' ')))
        return {name, family};
    return {name + QStringLiteral(" || ' ' || ") + family};
}

// The list's key and order at once: family, name (their Persian order twins), then the row's
// number, each part ending in a character below every key, so the text orders as the three would
// one after another. The persons' order index is on this expression.
QString keyText(db::Engine engine, const QString &alias, const QString &key)
{
    const bool pg = engine == db::Engine::PostgreSQL;
    // SQLite's twins are keys in hexadecimal digits; PostgreSQL's are texts under the Persian
    // collation, which ignores chr(1) but puts a tab before every letter and blank.
    const QString low = pg ? QStringLiteral("chr(9)") : QStringLiteral("char(1)");
    const QString number = pg ? QStringLiteral("lpad(CAST(%1.%2 AS TEXT), 20, '0')").arg(alias, key)
                              : QStringLiteral("printf('%020d', %1.%2)").arg(alias, key);
    return QStringLiteral("COALESCE(%1.FamilyOrder, '') || %2 || COALESCE(%1.NameOrder, '') || %2 || %3")
        .arg(alias, low, number);
}

// `byOrderIndex`: the key is written as the persons' order index has it, so a list of many
// matches reads its first page along that index. Otherwise (the few matches the substring index
// finds) it is written unlike the index, so they are sorted rather than looked for along the
// whole order.
QString sortKey(db::Engine engine, const QString &alias, const QString &key, bool byOrderIndex = true)
{
    return keyText(engine, alias, key) + (byOrderIndex ? QString() : QStringLiteral(" || ''")) +
           QStringLiteral(" AS SortKey");
}

// Whether the persons' own matches of a text the substring index narrows are so many that a first
// page of them is found sooner along the order index than by sorting them all (SQLite). Told by
// the index's matches counted up to a bound and the own matches among a sample of them: the key
// before which a first page should lie, and how far along the order that is, counted up to a
// bound too (what sorting them would cost), so matches that all sort last are sorted.
bool walkPays(db::Database &database, const Conditions &c, const QString &typed, const PickerData::WalkLimits &limits)
{
    const QString match =
        c.indexMatch({db::foldedName(QStringLiteral("Name")), db::foldedName(QStringLiteral("Family"))});
    const QString found = QStringLiteral("SELECT rowid FROM PersonSearch WHERE PersonSearch MATCH ? LIMIT ?");
    const qint64 many =
        database.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) m").arg(found), {match, limits.countUpTo})
            .toLongLong();
    if (many < limits.dense)
        return false;
    const QString key = keyText(db::Engine::SQLite, QStringLiteral("p"), QStringLiteral("Person_Code"));
    QString sample = QStringLiteral("SELECT %1 FROM Person p WHERE p.Person_Code IN (%2)").arg(key, found);
    QVariantList binds{match, limits.sample};
    if (!c.indexDecides()) {
        const QStringList exprs = nameTexts(QStringLiteral("p"), typed);
        QStringList any;
        for (const QString &e : exprs) {
            any << Conditions::holds(db::Engine::SQLite, e, QStringLiteral("?"));
            binds << c.heldText();
        }
        sample += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    QSqlQuery own = database.exec(sample + QStringLiteral(" ORDER BY 1"), binds);
    // The place in the sample's order of a first page's last row, had every match been sampled.
    const qint64 place = (qint64(limits.sample) * limits.page + many - 1) / many;
    qint64 read = 0;
    while (read < place && own.next())
        ++read;
    if (read < place)
        return false;
    const QString last = own.value(0).toString();
    // A walk that long costs as much as sorting the matches.
    const qint64 farthest = std::min<qint64>(limits.walkUpTo, many * limits.walkPerMatch);
    const qint64 along =
        database
            .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM Person p WHERE %1 <= ? LIMIT ?) a").arg(key),
                    {last, farthest})
            .toLongLong();
    return along < farthest;
}

QString text(const QString &expr, const char *yes, const char *no, const char *as)
{
    return QStringLiteral("CASE WHEN %1 = 1 THEN '%2' ELSE '%3' END AS %4")
        .arg(expr, QString::fromUtf8(yes), QString::fromUtf8(no), QLatin1String(as));
}

// A text of the person's case file, looked up for the rows shown only (not when counting).
QString ofFolder(const QString &expr, const QString &as, const QString &joins = {})
{
    return QStringLiteral("(SELECT %1 FROM Folder f %2 WHERE f.FolderId = p.FolderId) AS %3").arg(expr, joins, as);
}

QString joined(const QString &table, const QString &alias, const QString &key, const QString &column)
{
    return QStringLiteral("JOIN %1 %2 ON %2.%3 = f.%4").arg(table, alias, key, column);
}

} // namespace

namespace PickerData {

ListQuery folderSelect(db::Database &database, int searchType, const QString &typed, const WalkLimits &limits)
{
    const db::Engine engine = database.engine();
    ListQuery q;
    q.keyField = QStringLiteral("SortKey");
    Conditions c(q, engine, typed);
    // Many matches of the person's own name are read along the order index, as a short text's are.
    const bool walk =
        searchType != 2 && c.indexNarrows() && engine == db::Engine::SQLite && walkPays(database, c, typed, limits);
    const QStringList columns = {
        sortKey(engine, QStringLiteral("p"), QStringLiteral("Person_Code"), !c.indexNarrows() || walk),
        QStringLiteral("p.FolderId, p.Person_Code, p.Name, p.Family, p.FatherName, p.NameOrder, p.FamilyOrder"),
        QStringLiteral("(SELECT bc.City FROM City bc WHERE bc.CityId = p.BirthCityId) AS BirthCity"),
        ofFolder(QStringLiteral("COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, '')"), QStringLiteral("Motavaffa")),
        text(QStringLiteral("p.Sayyed"), "سید", "غیرسید", "SayyedText"),
        text(QStringLiteral("p.Sex"), "مذکر", "مونث", "SexText"),
        text(QStringLiteral("p.Married"), "متاهل", "مجرد", "MarriedText"),
        text(QStringLiteral("p.Deleted"), "غیرفعال", "فعال", "PersonStateText"),
        QStringLiteral("p.NatCode, p.BirthDate"),
        text(QStringLiteral("p.Sarparast"), "بلی", "خیر", "SarparastText"),
        ofFolder(QStringLiteral("ft.FolderType"), QStringLiteral("FolderType"),
                 joined(QStringLiteral("FolderType"), QStringLiteral("ft"), QStringLiteral("FolderTypeId"),
                        QStringLiteral("FolderTypeId"))),
        ofFolder(QStringLiteral("CASE WHEN f.Active = 1 THEN 'فعال' ELSE 'غیرفعال' END"),
                 QStringLiteral("FolderStateText")),
        ofFolder(QStringLiteral("CASE WHEN f.Hazf = 1 THEN 'بلی' ELSE 'خیر' END"), QStringLiteral("HazfText")),
        ofFolder(
            QStringLiteral("a.Area"), QStringLiteral("Area"),
            joined(QStringLiteral("Area"), QStringLiteral("a"), QStringLiteral("AreaId"), QStringLiteral("AreaId"))),
        ofFolder(
            QStringLiteral("ci.City"), QStringLiteral("City"),
            joined(QStringLiteral("City"), QStringLiteral("ci"), QStringLiteral("CityId"), QStringLiteral("CityId"))),
        ofFolder(QStringLiteral("pr.Province"), QStringLiteral("Province"),
                 joined(QStringLiteral("Province"), QStringLiteral("pr"), QStringLiteral("ProvinceID"),
                        QStringLiteral("OstanId"))),
        ofFolder(QStringLiteral("co.Country"), QStringLiteral("Country"),
                 joined(QStringLiteral("Country"), QStringLiteral("co"), QStringLiteral("CountryId"),
                        QStringLiteral("CountryId")))};
    q.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM Person p");
    if (typed.isEmpty())
        return q;
    const QString person = QStringLiteral("Person");
    const QString code = QStringLiteral("Person_Code");
    if (searchType == 2) {
        q.sql += QStringLiteral(" WHERE ") + c.matching(person, code, QStringLiteral("p.Person_Code"),
                                                        {QStringLiteral("Cell")},
                                                        {fold(QStringLiteral("p"), QStringLiteral("Cell"))});
        return q;
    }
    // The person's own name, or the name of the person's case file.
    const QStringList names = {QStringLiteral("Name"), QStringLiteral("Family")};
    const QString own =
        walk ? c.containing(nameTexts(QStringLiteral("p"), typed))
             : c.matching(person, code, QStringLiteral("p.Person_Code"), names, nameTexts(QStringLiteral("p"), typed));
    const QString folder = c.matching(QStringLiteral("Folder"), QStringLiteral("FolderId"),
                                      QStringLiteral("f.FolderId"), names, nameTexts(QStringLiteral("f"), typed));
    q.sql += QStringLiteral(" WHERE (%1) OR p.FolderId IN (SELECT f.FolderId FROM Folder f WHERE %2)").arg(own, folder);
    return q;
}

ListQuery madadjooSearch(db::Engine engine, int searchType, const QString &typed)
{
    ListQuery q;
    q.keyField = QStringLiteral("SortKey");
    q.sql = QStringLiteral("SELECT ") + sortKey(engine, QStringLiteral("f"), QStringLiteral("FolderId")) +
            QStringLiteral(", f.FolderId, f.Name, f.Family, f.PazireshDate, f.HomeTel, f.FolderMobile, f.HomeAddress, "
                           "f.NameOrder, f.FamilyOrder "
                           "FROM Folder f");
    if (typed.isEmpty())
        return q;
    QStringList columns = {QStringLiteral("Name"), QStringLiteral("Family")};
    QStringList exprs = nameTexts(QStringLiteral("f"), typed);
    if (searchType == 2 || searchType == 3) {
        columns = searchType == 2 ? QStringList{QStringLiteral("FolderMobile"), QStringLiteral("HomeTel")}
                                  : QStringList{QStringLiteral("HomeAddress")};
        exprs.clear();
        for (const QString &column : columns)
            exprs << fold(QStringLiteral("f"), column);
    }
    Conditions c(q, engine, typed);
    q.sql += QStringLiteral(" WHERE ") + c.matching(QStringLiteral("Folder"), QStringLiteral("FolderId"),
                                                    QStringLiteral("f.FolderId"), columns, exprs);
    return q;
}

QList<GroupPath> groupPaths(db::Database &database)
{
    QList<GroupPath> out;
    QHash<qint64, std::pair<QString, qint64>> groups; // id -> name, parent
    QSqlQuery q = database.exec(QStringLiteral("SELECT GroupId, GroupName, ParentId FROM Groups ORDER BY GroupId"));
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        groups.insert(id, {q.value(1).toString(), q.value(2).toLongLong()});
        out.append({id, q.value(1).toString(), {}});
    }
    const QString arrow = QStringLiteral("->");
    for (GroupPath &g : out) {
        g.path = g.groupName;
        QSet<qint64> seen{g.groupId};
        for (qint64 parent = groups.value(g.groupId).second; parent > 0 && !seen.contains(parent);
             parent = groups.value(parent).second) {
            seen.insert(parent);
            g.path = groups.value(parent).first + arrow + g.path;
        }
    }
    return out;
}

std::optional<FoundFolder> findFolder(db::Database &database, qint64 folderId)
{
    QSqlQuery q =
        database.exec(QStringLiteral("SELECT COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, ''), f.Active, "
                                     "ft.FolderType, f.MainPersonId, f.Description FROM Folder f "
                                     "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                                     "WHERE f.FolderId = ?"),
                      {folderId});
    if (!q.next())
        return std::nullopt;
    return FoundFolder{folderId,
                       q.value(0).toString(),
                       q.value(1).toInt() == 1,
                       q.value(2).toString(),
                       q.value(3).toLongLong(),
                       q.value(4).toString()};
}

QString saleCheckSince(const QDate &today)
{
    return SolarUtl::DateTimeToSolarStr(today.addMonths(-1));
}

QString saleAfter(db::Database &database, qint64 folderId, const QString &nationalCode, const QString &since)
{
    const bool byCode = !nationalCode.isEmpty();
    const QString sql = QStringLiteral("SELECT MAX(SaleDate) FROM Sale WHERE %1 = ? AND SaleDate > ?")
                            .arg(byCode ? QStringLiteral("NationalCode") : QStringLiteral("FolderId"));
    return database.scalar(sql, {byCode ? QVariant(nationalCode) : QVariant(folderId), since}).toString();
}

} // namespace PickerData

} // namespace casefiles
