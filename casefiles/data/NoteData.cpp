#include "casefiles/data/NoteData.h"

#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Database.h"

namespace casefiles {

namespace NoteData {

QVariantMap read(db::Database &database, const NoteTable &t, qint64 key, const QStringList &columns)
{
    return RowAccess::read(database, t.table, t.keyColumn, key, columns);
}

QVariantMap read(const NoteTable &t, qint64 key, const QStringList &columns)
{
    return read(SQLConn(), t, key, columns);
}

SaveOutcome save(const NoteTable &t, qint64 key, const QVariantMap &columns, const QObject *form,
                 const QString &actionName)
{
    const SaveOutcome out = save(SQLConn(), t, key, columns, form, actionName);
    if (!out.ok())
        TLib::showError({out.errorText, out.detail}); // as the older screens had it, at once
    return out;
}

SaveOutcome save(db::Database &database, const NoteTable &t, qint64 key, const QVariantMap &columns,
                 const QObject *form, const QString &actionName)
{
    const QString stamp = TLib::UserInfo();
    // a changed supporter row keeps its case file, which the audit text names
    const QString number = columns.contains(t.logColumn) || key == -1
                               ? columns.value(t.logColumn).toString()
                               : read(database, t, key, {t.logColumn}).value(t.logColumn).toString();
    auto audit = [&](qint64 k, const QString &text) {
        return LogData::LogEntry{.Work = text + number,
                                 .Cmnt = number,
                                 .TableName = t.table,
                                 .TableIdName = t.keyColumn,
                                 .TableIdValue = k,
                                 .FormName = form ? form->objectName() : QString(),
                                 .ActionName = actionName};
    };
    if (key == -1) {
        return saveNewRow(
            database, t.keyColumn, t.table, form, t.table,
            [&](db::Database &d, qint64 k) {
                QVariantMap row = columns;
                ValueGuard::checkRow(d, t.table, row);
                row.insert(t.keyColumn, k);
                row.insert(QStringLiteral("CreateInfo"), stamp);
                row.insert(QStringLiteral("EditInfo"), stamp);
                QStringList names, marks;
                QVariantList values;
                for (auto it = row.cbegin(); it != row.cend(); ++it) {
                    db::requireIdentifier(it.key());
                    names << it.key();
                    marks << QStringLiteral("?");
                    values << it.value();
                }
                d.exec(QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" (") + names.join(u", ") +
                           QStringLiteral(") VALUES (") + marks.join(u", ") + QLatin1Char(')'),
                       values);
            },
            [&](qint64 k) { return audit(k, t.newLog); });
    }
    QVariantMap row = columns;
    row.insert(QStringLiteral("EditInfo"), stamp);
    return saveRowChange(
        database, key, form, t.table,
        [&](db::Database &d) {
            ValueGuard::checkRow(d, t.table, row);
            RowAccess::update(d, t.table, t.keyColumn, key, row);
        },
        audit(key, t.editedLog));
}

} // namespace NoteData

} // namespace casefiles
