/*
 * Fills lookup lists from the program's own database and keeps one named link to the accounting
 * database in step with the current settings. Rows builds a statement from a table of text pieces
 * and reads key and text pairs through lookupRows. parsianQuery has CheckParsianConn compare the
 * settings the link was opened with against the current ones, and reconnect on a difference,
 * before it runs anything. The remembered settings and the message hook are static, shared by all
 * callers.
 */
#include "foundation/core/prj/TPrjLib.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/ParsianLink.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Keys.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace foundation {

const QString TPrjLib::MsgParsianCannotConnect = QStringLiteral("امكان اتصال به پایگاه داده پارسیان سرور وجود ندارد");

namespace {

// LinkName is the lasting link; ListName exists only while parsianDatabases runs, so listing
// another server leaves the link alone.
const QString LinkName = QStringLiteral("ParsianCon");
const QString ListName = QStringLiteral("ParsianList");

// The pieces of one list's statement, all fixed program text. A non-empty argWhere needs exactly
// one "?", because Rows binds a single value.
struct LookupDef
{
    const char *select; // key column, shown text
    const char *from;
    const char *where;    // fixed condition, may be empty
    const char *argWhere; // condition on the argument ("?"), may be empty
    const char *order;    // text in Persian order (COLLATE persian, see db::ordered)
};

// Every Lookup value needs a row in the table, as running past the end is undefined behaviour. A
// new list that takes an argument also needs a case in argumentFor, otherwise its argument is
// ignored.
const LookupDef &definitionOf(TPrjLib::Lookup which)
{
    using L = TPrjLib::Lookup;
    // Joined names go through COALESCE because || with a NULL gives NULL: a person without a
    // family name would lose the first name too.
    static const struct
    {
        L which;
        LookupDef def;
    } table[] = {
        {L::FolderType, {"FolderTypeId, FolderType", "FolderType", "", "", "FolderTypeId"}},
        {L::Hamy, {"HamyId, COALESCE(HamyName, '') || ' ' || COALESCE(HamyFamily, '')", "Hamy", "", "", "HamyId"}},
        {L::JahiziehState, {"JahiziehStateId, JahiziehStateName", "JahiziehState", "", "", "JahiziehStateId"}},
        {L::JahiziehSarparastState,
         {"JahiziehSarparastStateId, JahiziehSarparastStateName", "JahiziehSarparastState", "", "",
          "JahiziehSarparastStateId"}},
        {L::JahiziehKheirieh,
         {"JahiziehKheiriehId, JahiziehKheiriehName", "JahiziehKheirieh", "", "", "JahiziehKheiriehId"}},
        {L::HomeState, {"HomeStateId, HomeState", "HomeState", "", "", "HomeStateId"}},
        {L::KhadamatGroup,
         {"KhadamatGroupID, KhadamatGroup", "KhadamatGroup", "Active = 1", "", "KhadamatGroup COLLATE persian"}},
        {L::FinancialSituation,
         {"FinancialSituationId, FinancialSituation", "FinancialSituation", "", "",
          "FinancialSituation COLLATE persian"}},
        {L::Country, {"CountryId, Country", "Country", "", "", "Country COLLATE persian"}},
        {L::Province, {"ProvinceID, Province", "Province", "", "CountryId = ?", "Province COLLATE persian"}},
        {L::City, {"CityId, City", "City", "", "ProvinceId = ?", "City COLLATE persian"}},
        {L::PicType, {"PicTypeId, PicType", "PicType", "", "TableName = ?", "PicTypeId"}},
        {L::GroupWork, {"GroupWorkId, GroupWorkName", "TGroupWork", "", "", "GroupWorkName COLLATE persian"}},
        {L::TypeWork, {"TypeWorkId, TypeWorkName", "TTypeWork", "", "GroupWorkId = ?", "TypeWorkName COLLATE persian"}},
        {L::FolderActiveMembers,
         {"Person_Code, COALESCE(Name, '') || ' ' || COALESCE(Family, '')", "Person", "Deleted = 0", "FolderId = ?",
          "Name COLLATE persian"}},
    };
    for (const auto &row : table)
        if (row.which == which)
            return row.def;
    Q_UNREACHABLE();
}

// How the list's argument limits the statement: not at all (an empty id text), as a bound
// value, or to no row (an id text that is no whole number).
enum class ArgUse { None, Bind, NoRows };

// For a City list, " 12 " binds 12, an empty text lifts the limit and lists every city, and "abc"
// gives no rows without asking the database.
ArgUse argumentFor(TPrjLib::Lookup which, const QVariant &arg, QVariant *bound)
{
    using L = TPrjLib::Lookup;
    switch (which) {
    case L::Province:
    case L::City:
    case L::TypeWork: {
        const QString text = arg.toString().trimmed();
        if (text.isEmpty())
            return ArgUse::None;
        bool ok = false;
        const qlonglong id = text.toLongLong(&ok);
        if (!ok)
            return ArgUse::NoRows;
        *bound = id;
        return ArgUse::Bind;
    }
    case L::PicType:
        *bound = arg.toString();
        return ArgUse::Bind;
    // An empty argument becomes 0 here and is still bound, so it does not list the members of
    // every folder.
    case L::FolderActiveMembers:
        *bound = arg.toLongLong();
        return ArgUse::Bind;
    default:
        return ArgUse::None;
    }
}

// Server and database names are trimmed so that stray blanks do not count as a change of settings;
// user and password are compared exactly.
ParsianSettings currentSettings()
{
    const AccountingLink &a = accountingLink();
    return {a.ParsianInstanceName.trimmed(), a.ParsianUserName, a.ParsianPassword, a.ParsianDBName.trimmed()};
}

// The settings of the last successful open; empty after a failed open or a disconnect.
std::optional<ParsianSettings> &openedWith()
{
    static std::optional<ParsianSettings> settings;
    return settings;
}

std::function<void(const QString &)> &messageHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void showMessage(const QString &text)
{
    if (messageHook())
        messageHook()(text);
    else
        qWarning("%s", qPrintable(text));
}

[[noreturn]] void raiseLink(const QString &text, const QString &statement = {})
{
    throw db::DbError(db::ErrorKind::Other, QString(), text, statement);
}

} // namespace

// City with argument 12 gives "SELECT CityId, City FROM City WHERE ProvinceId = ? ORDER BY City
// COLLATE persian" with 12 bound. FolderActiveMembers has both conditions, joined as "Deleted = 0
// AND FolderId = ?".
QList<LookupItem> TPrjLib::Rows(Lookup which, const QVariant &arg)
{
    const LookupDef &s = definitionOf(which);
    QVariant bound;
    const ArgUse use = argumentFor(which, arg, &bound);
    if (use == ArgUse::NoRows)
        return {};
    QStringList conditions;
    if (*s.where)
        conditions << QLatin1String(s.where);
    QVariantList binds;
    if (use == ArgUse::Bind) {
        conditions << QLatin1String(s.argWhere);
        binds << bound;
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(s.select), QLatin1String(s.from));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(s.order);
    return lookupRows(sql, binds);
}

// The statement must give the key first and the text second; the key keeps its database type, and
// a NULL text becomes empty.
QList<LookupItem> TPrjLib::lookupRows(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = SQLConn().exec(sql, binds);
    QList<LookupItem> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}

// A missing folder, a NULL and a blank value all come back as an invalid QVariant, so callers need
// one test only.
QVariant TPrjLib::folderMainPerson(qint64 folderId)
{
    const QVariant v =
        SQLConn().scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folderId});
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return v;
}

// The order puts the lowest Person_Code first when several rows of a folder are marked; 0 means
// none is.
qint64 TPrjLib::FindFamilySarparast(qint64 folderId)
{
    const QVariant v = SQLConn().scalar(
        QStringLiteral("SELECT Person_Code FROM Person WHERE FolderId = ? AND Sarparast = 1 ORDER BY Person_Code"),
        {folderId});
    return v.isValid() ? v.toLongLong() : 0;
}

qint64 TPrjLib::PersonIdToFolderId(qint64 personCode)
{
    const QVariant v =
        SQLConn().scalar(QStringLiteral("SELECT FolderId FROM Person WHERE Person_Code = ?"), {personCode});
    return v.isValid() ? v.toLongLong() : 0;
}

bool TPrjLib::ParsianConnect()
{
    const ParsianSettings s = currentSettings();
    if (s.database.isEmpty()) {
        // New settings without a database: a link opened with the old ones must not stay in use.
        if (openedWith())
            parsianDisconnect();
        return false;
    }
    QString error;
    if (!ParsianLink::open(LinkName, s, s.database, &error)) {
        // ParsianLink::open has already closed the former link, so its settings no longer describe
        // anything open.
        openedWith().reset();
        showMessage(MsgParsianCannotConnect);
        return false;
    }
    openedWith() = s;
    return true;
}

// An open link is not enough: after a change of settings it would still reach the old database, so
// a difference leads to a new connect.
bool TPrjLib::CheckParsianConn()
{
    const bool open = QSqlDatabase::contains(LinkName) && QSqlDatabase::database(LinkName, false).isOpen();
    if (open && openedWith() && *openedWith() == currentSettings())
        return true;
    return ParsianConnect();
}

// The result of CheckParsianConn is not needed, as the link's own state is tested next. A failed
// connect therefore shows the message and then throws. Values are bound by position, in the order
// of the "?" marks.
QSqlQuery TPrjLib::parsianQuery(const QString &sql, const QVariantList &binds)
{
    CheckParsianConn();
    QSqlDatabase link = ParsianCon();
    if (!link.isOpen())
        raiseLink(QStringLiteral("the accounting link is not connected"));
    QSqlQuery q(link);
    if (!q.prepare(sql))
        raiseLink(q.lastError().text(), sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        raiseLink(q.lastError().text(), sql);
    return q;
}

qint64 TPrjLib::ParsianNewMaxKey(const QString &keyField, const QString &tableName, const QString &condition,
                                 const QVariantList &binds)
{
    QSqlQuery q = parsianQuery(db::maxKeyStatement(keyField, tableName, condition), binds);
    return db::nextKeyAfter(q.next() ? q.value(0) : QVariant());
}

std::optional<qlonglong> TPrjLib::idOf(const QString &text)
{
    bool ok = false;
    const qlonglong id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(id) : std::nullopt;
}

// The statement needs one "?" for the key. An id that is no whole number returns empty without a
// query, as do a missing row and a NULL.
QString TPrjLib::idLookup(const QString &sql, const QString &id)
{
    const std::optional<qlonglong> key = idOf(id);
    if (!key)
        return {};
    const QVariant v = SQLConn().scalar(sql, {*key});
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QStringList TPrjLib::parsianDatabases()
{
    return parsianDatabases(currentSettings());
}

ParsianSettings TPrjLib::currentParsianSettings()
{
    return currentSettings();
}

QStringList TPrjLib::parsianDatabases(const ParsianSettings &s)
{
    QString error;
    QStringList names;
    // The SQLite listing reads a folder and needs no connection. A server is opened on master, so
    // no accounting database has to be chosen yet.
    const bool opened = ParsianLink::driver() == QLatin1String("QSQLITE") ||
                        ParsianLink::open(ListName, s, QStringLiteral("master"), &error);
    if (!opened)
        showMessage(MsgParsianCannotConnect);
    const bool listed = opened && ParsianLink::listDatabases(ListName, s, &names, &error);
    // Removed on success and failure alike, before anything is thrown. The query and handle inside
    // listDatabases are gone by now, as removeDatabase requires.
    if (QSqlDatabase::contains(ListName)) {
        QSqlDatabase::database(ListName, false).close();
        QSqlDatabase::removeDatabase(ListName);
    }
    // A failed open has shown the message already, so it is shown here only when the listing
    // itself failed; the error text goes into the exception.
    if (!listed) {
        if (opened)
            showMessage(MsgParsianCannotConnect);
        raiseLink(error);
    }
    return names;
}

// Without a link this is an invalid connection whose isOpen() is false, which parsianQuery relies
// on.
QSqlDatabase TPrjLib::ParsianCon()
{
    return QSqlDatabase::contains(LinkName) ? QSqlDatabase::database(LinkName, false) : QSqlDatabase();
}

// Queries and connection copies taken from the link must be released first, because they stop
// working once it is removed.
void TPrjLib::parsianDisconnect()
{
    openedWith().reset();
    if (QSqlDatabase::contains(LinkName)) {
        QSqlDatabase::database(LinkName, false).close();
        QSqlDatabase::removeDatabase(LinkName);
    }
}

void TPrjLib::message(const QString &text)
{
    showMessage(text);
}

// An empty function sends messages back to qWarning.
void TPrjLib::setMessageHook(std::function<void(const QString &)> hook)
{
    messageHook() = std::move(hook);
}

} // namespace foundation
