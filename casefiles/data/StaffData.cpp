/*
 * Keeps two staff directories of the same shape, each in its own table, through one set of
 * functions that take a Kind for the table, key and column names and the Persian wording. Reading
 * builds a Member from a row and saving turns a Member back into bound values, both relying on one
 * fixed column order. Saves hand their statement and audit entry to shared helpers, while a delete
 * writes its own audit entry inside the transaction.
 */
#include "casefiles/data/StaffData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ReportConditions.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QSqlQuery>

namespace casefiles {

namespace StaffData {

namespace {

// The order matches the text fields of Member and the values bound in save. The key is left out
// because its name differs between the kinds.
const QStringList kColumns = {QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("Tell"),
                              QStringLiteral("Cell"), QStringLiteral("Addr")};

// The id goes in twice, as text in Cmnt and as the key of the row concerned. A null form gives an
// empty form name.
LogData::LogEntry entry(const Kind &kind, const QString &work, qint64 id, const QObject *form, const QString &action)
{
    return {.Work = work,
            .Cmnt = QString::number(id),
            .TableName = kind.table,
            .TableIdName = kind.key,
            .TableIdValue = id,
            .FormName = form ? form->objectName() : QString(),
            .ActionName = action};
}

QString fullName(const Member &m)
{
    return m.name + QLatin1Char(' ') + m.family;
}

} // namespace

const Kind &researchers()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held. The creation column goes straight into the INSERT, so its spelling must be the table's
    // own.
    static const Kind k{QStringLiteral("Scholar"), QStringLiteral("ScholarId"), QStringLiteral("CreatInfo"),
                        QStringLiteral("محقق"), QStringLiteral("تحقیق های این محقق")};
    return k;
}

const Kind &counsellors()
{
    static const Kind k{QStringLiteral("Advisor"), QStringLiteral("AdvisorId"), QStringLiteral("CreateInfo"),
                        QStringLiteral("مشاور"), QStringLiteral("مشاوره های این مشاور")};
    return k;
}

ListQuery list(const Kind &kind, const QString &family)
{
    ReportConditions c;
    c.contains(QStringLiteral("Family"), family);
    // For researchers this selects ScholarId, Name, Family, Tell, Cell, Addr from Scholar.
    // Identifiers are put in as text because SQL cannot bind them.
    return c.query(
        QStringLiteral("SELECT %1, %2 FROM %3").arg(kind.key, kColumns.join(QStringLiteral(", ")), kind.table),
        QStringLiteral(" ORDER BY %1").arg(kind.key), kind.key);
}

QList<QPair<qint64, QString>> names(db::Database &database, const Kind &kind)
{
    QList<QPair<qint64, QString>> out;
    // One arg fills both places of %1: the key is selected and also breaks ties, so members with
    // equal family names keep a steady order.
    QSqlQuery q = database.exec(QStringLiteral("SELECT %1, Name, Family FROM %2 ORDER BY Family COLLATE persian, %1")
                                    .arg(kind.key, kind.table));
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()});
    return out;
}

std::optional<Member> read(db::Database &database, const Kind &kind, qint64 id)
{
    const QVariantMap row = RowAccess::read(database, kind.table, kind.key, id, kColumns);
    if (row.isEmpty())
        return std::nullopt;
    auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    // Filled by position, so the order must follow Member's declaration; two swapped texts would
    // still compile.
    return Member{id, text("Name"), text("Family"), text("Tell"), text("Cell"), text("Addr")};
}

SaveOutcome save(db::Database &database, const Kind &kind, const Member &m, const QObject *form)
{
    // Six values in placeholder order, ending with the EditInfo stamp. The update appends the id,
    // making seven; the insert adds the key in front and a creation stamp behind, making eight.
    const QVariantList values = {m.name, m.family, m.tell, m.cell, m.addr, TLib::UserInfo()};
    // An id of 0 or below, such as -1, takes the insert path.
    if (m.id > 0) {
        return saveRowChange(
            database, m.id, form, QStringLiteral("شماره"),
            [&](db::Database &d) {
                updateShownRow(d,
                               QStringLiteral("UPDATE %1 SET Name = ?, Family = ?, Tell = ?, Cell = ?, Addr = ?, "
                                              "EditInfo = ? WHERE %2 = ?")
                                   .arg(kind.table, kind.key),
                               values + QVariantList{m.id});
            },
            entry(kind, QStringLiteral("ويرايش ") + kind.role + QLatin1Char(' ') + fullName(m), m.id, form,
                  QStringLiteral("aSave")));
    }
    // The new key is not known yet, so the insert and the audit entry are both lambdas that
    // receive it.
    return saveNewRow(
        database, kind.key, kind.table, form, QStringLiteral("شماره"),
        [&](db::Database &d, qint64 key) {
            d.exec(QStringLiteral("INSERT INTO %1 (%2, Name, Family, Tell, Cell, Addr, EditInfo, %3) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(kind.table, kind.key, kind.createColumn),
                   QVariantList{key} + values + QVariantList{TLib::UserInfo()});
        },
        [&](qint64 key) {
            return entry(kind, QStringLiteral("ثبت ") + kind.role + QLatin1Char(' ') + fullName(m), key, form,
                         QStringLiteral("aSave"));
        });
}

SaveOutcome remove(db::Database &database, const Kind &kind, qint64 id, const QObject *form, const QString &actionName)
{
    return saveInTransaction(database, form, kind.usedBy, [&](db::Database &d) {
        // Read before the delete, because the audit text needs the name and the row is gone
        // afterwards.
        const QVariantMap row = RowAccess::read(d, kind.table, kind.key, id, kColumns);
        d.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kind.table, kind.key), {id});
        const QString who = row.value(QStringLiteral("Name")).toString() + QLatin1Char(' ') +
                            row.value(QStringLiteral("Family")).toString();
        LogData::write(d,
                       entry(kind, QStringLiteral("حذف ") + kind.role + QLatin1Char(' ') + who, id, form, actionName));
        return id;
    });
}

} // namespace StaffData

} // namespace casefiles
