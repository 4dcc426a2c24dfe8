#include "casefiles/data/PickerData.h"
#include "calendar/core/SolarUtl.h"
#include "platform/db/TextFold.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace {

// The shortest text a substring index can look up (three letters make a trigram).
constexpr int kIndexedLength = 3;

// Conditions of one picker query with their bound values, each under a name of its own.
class Conditions
{
public:
    Conditions(ListQuery &query, db::Engine engine) : m_query(query), m_engine(engine) {}

    QString bind(const QVariant &value)
    {
        const QString name = QStringLiteral(":v%1").arg(m_query.params.size());
        m_query.params.insert(name, value);
        return name;
    }

    // Any of the folded expressions contains the text, as typed.
    QString contains(const QStringList &foldedExprs, const QString &text)
    {
        QStringList any;
        for (const QString &e : foldedExprs)
            any << e + QStringLiteral(" LIKE ") + bind(db::likeContains(db::foldText(text))) + db::likeEscape();
        return QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }

    // Narrows `keyExpr` to the rows of `table` whose twins may hold the text, through the
    // table's substring index: the longest blank-free piece of the text lies inside one of
    // them. Empty when the piece is too short for the index.
    QString guard(const QString &table, const QString &key, const QString &keyExpr, const QStringList &columns,
                  const QString &text)
    {
        QString piece;
        for (const QString &p : db::foldText(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (p.size() > piece.size())
                piece = p;
        if (piece.size() < kIndexedLength)
            return {};
        QStringList twins;
        for (const QString &c : columns)
            twins << db::foldedName(c);
        if (m_engine == db::Engine::SQLite) {
            const QString index = db::searchIndexName(table);
            QString phrase = piece;
            phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            const QString match = QStringLiteral("{") + twins.join(QLatin1Char(' ')) + QStringLiteral("} : \"") +
                                  phrase + QLatin1Char('"');
            return keyExpr + QStringLiteral(" IN (SELECT rowid FROM ") + index + QStringLiteral(" WHERE ") + index +
                   QStringLiteral(" MATCH ") + bind(match) + QLatin1Char(')');
        }
        // PostgreSQL reaches each twin's trigram index.
        return keyExpr + QStringLiteral(" IN (SELECT ") + key + QStringLiteral(" FROM ") + table +
               QStringLiteral(" WHERE ") + contains(twins, piece) + QLatin1Char(')');
    }

private:
    ListQuery &m_query;
    db::Engine m_engine;
};

QString fold(const QString &alias, const QString &column)
{
    return QStringLiteral("COALESCE(%1.%2, '')").arg(alias, db::foldedName(column));
}

QString fullName(const QString &alias)
{
    return fold(alias, QStringLiteral("Name")) + QStringLiteral(" || ' ' || ") + fold(alias, QStringLiteral("Family"));
}

// Family, then name, then the key: the order of both pickers, numbered so the list keeps it.
QString rowNumber(const QString &alias, const QString &key)
{
    return QStringLiteral("ROW_NUMBER() OVER (ORDER BY COALESCE(%1.Family, ''), COALESCE(%1.Name, ''), %1.%2) AS RowNo")
        .arg(alias, key);
}

QString text(const QString &expr, const char *yes, const char *no, const char *as)
{
    return QStringLiteral("CASE WHEN %1 = 1 THEN '%2' ELSE '%3' END AS %4")
        .arg(expr, QString::fromUtf8(yes), QString::fromUtf8(no), QLatin1String(as));
}

QString where(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.isEmpty())
            kept << p;
    return kept.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kept.join(QStringLiteral(" AND "));
}

} // namespace

namespace PickerData {

ListQuery folderSelect(db::Engine engine, int searchType, const QString &typed)
{
    ListQuery q;
    q.keyField = QStringLiteral("RowNo");
    q.sql = QStringLiteral("SELECT ") + rowNumber(QStringLiteral("p"), QStringLiteral("Person_Code")) +
            QStringLiteral(", p.FolderId, p.Person_Code, p.Name, p.Family, p.FatherName, bc.City AS BirthCity, "
                           "COALESCE(f.Name, '') || ' ' || COALESCE(f.Family, '') AS Motavaffa, ") +
            QStringList{text(QStringLiteral("p.Sayyed"), "سید", "غیرسید", "SayyedText"),
                        text(QStringLiteral("p.Sex"), "مذکر", "مونث", "SexText"),
                        text(QStringLiteral("p.Married"), "متاهل", "مجرد", "MarriedText"),
                        text(QStringLiteral("p.Deleted"), "غیرفعال", "فعال", "PersonStateText")}
                .join(QStringLiteral(", ")) +
            QStringLiteral(", p.NatCode, p.BirthDate, ") +
            text(QStringLiteral("p.Sarparast"), "بلی", "خیر", "SarparastText") + QStringLiteral(", ft.FolderType, ") +
            text(QStringLiteral("f.Active"), "فعال", "غیرفعال", "FolderStateText") + QStringLiteral(", ") +
            text(QStringLiteral("f.Hazf"), "بلی", "خیر", "HazfText") +
            QStringLiteral(", a.Area, ci.City, pr.Province, co.Country "
                           "FROM Person p "
                           "LEFT JOIN Folder f ON f.FolderId = p.FolderId "
                           "LEFT JOIN FolderType ft ON ft.FolderTypeId = f.FolderTypeId "
                           "LEFT JOIN Area a ON a.AreaId = f.AreaId "
                           "LEFT JOIN City ci ON ci.CityId = f.CityId "
                           "LEFT JOIN Province pr ON pr.ProvinceID = f.OstanId "
                           "LEFT JOIN Country co ON co.CountryId = f.CountryId "
                           "LEFT JOIN City bc ON bc.CityId = p.BirthCityId");
    Conditions c(q, engine);
    const QStringList names = {QStringLiteral("Name"), QStringLiteral("Family")};
    if (typed.isEmpty()) {
        // nothing typed: every person
    } else if (searchType == 2) {
        const QStringList cell = {QStringLiteral("Cell")};
        q.sql += where({c.guard(QStringLiteral("Person"), QStringLiteral("Person_Code"),
                                QStringLiteral("p.Person_Code"), cell, typed),
                        c.contains({fold(QStringLiteral("p"), QStringLiteral("Cell"))}, typed)});
    } else {
        const QString person = c.guard(QStringLiteral("Person"), QStringLiteral("Person_Code"),
                                       QStringLiteral("p.Person_Code"), names, typed);
        const QString folder =
            c.guard(QStringLiteral("Folder"), QStringLiteral("FolderId"), QStringLiteral("p.FolderId"), names, typed);
        q.sql += where({person.isEmpty() ? QString() : QStringLiteral("(%1 OR %2)").arg(person, folder),
                        c.contains({fullName(QStringLiteral("p")), fullName(QStringLiteral("f"))}, typed)});
    }
    return q;
}

ListQuery madadjooSearch(db::Engine engine, int searchType, const QString &typed)
{
    ListQuery q;
    q.keyField = QStringLiteral("RowNo");
    q.sql = QStringLiteral("SELECT ") + rowNumber(QStringLiteral("f"), QStringLiteral("FolderId")) +
            QStringLiteral(", f.FolderId, f.Name, f.Family, f.PazireshDate, f.HomeTel, f.FolderMobile, f.HomeAddress "
                           "FROM Folder f");
    if (typed.isEmpty())
        return q;
    QStringList columns;
    if (searchType == 2)
        columns = {QStringLiteral("FolderMobile"), QStringLiteral("HomeTel")};
    else if (searchType == 3)
        columns = {QStringLiteral("HomeAddress")};
    QStringList exprs;
    for (const QString &column : columns)
        exprs << fold(QStringLiteral("f"), column);
    if (columns.isEmpty())
        exprs << fullName(QStringLiteral("f"));
    Conditions c(q, engine);
    q.sql += where(
        {c.guard(QStringLiteral("Folder"), QStringLiteral("FolderId"), QStringLiteral("f.FolderId"),
                 columns.isEmpty() ? QStringList{QStringLiteral("Name"), QStringLiteral("Family")} : columns, typed),
         c.contains(exprs, typed)});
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
