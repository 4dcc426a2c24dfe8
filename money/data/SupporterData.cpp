/*
 * Lists, reads, stores and deletes supporters, and builds the query for the report of their help.
 * The two list functions hand back a ListQuery and run nothing themselves, while read, save and
 * remove work on the database they are given. save and remove run inside saveInTransaction, so an
 * exception thrown on the way ends the whole action. The report turns each filter into a bound
 * condition, and a filter without a value adds none.
 */
#include "money/data/SupporterData.h"

#include "casefiles/data/ReportConditions.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

#include <QSqlQuery>

namespace money {

namespace {

const QString kPrimary = QStringLiteral("شماره حامی");

void compare(casefiles::ReportConditions &c, const QString &column, Compare how, const QVariant &from,
             const QVariant &to)
{
    // Without a first value the filter is off, even when a second one was given.
    if (!from.isValid() || from.isNull())
        return;
    switch (how) {
    case Compare::Equal:
        c.add(column + QStringLiteral(" = ?"), {from});
        break;
    case Compare::AtLeast:
        c.add(column + QStringLiteral(" >= ?"), {from});
        break;
    case Compare::AtMost:
        c.add(column + QStringLiteral(" <= ?"), {from});
        break;
    case Compare::Between:
        // A range needs both ends. With 100 and 500 it keeps amounts from 100 to 500 inclusive;
        // with 100 alone it adds no condition, instead of falling back to "at least 100".
        if (to.isValid() && !to.isNull())
            c.add(column + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
        break;
    case Compare::None:
        break;
    }
}

QVariant given(const std::optional<qint64> &v)
{
    // An empty optional becomes an invalid QVariant, which compare takes as "not given". A stored
    // 0 stays a real value and does filter.
    return v ? QVariant(*v) : QVariant();
}

QVariant givenText(const QString &text)
{
    const QString t = casefiles::ReportConditions::solarDateText(text);
    // Text that comes out empty must become an invalid QVariant: an empty string is valid and not
    // null, so compare would otherwise bind it as a date.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

namespace SupporterData {

ListQuery supporters()
{
    return {
        QStringLiteral("SELECT KheiriehId, Text, Tell, Addr, Comment FROM Kheirieh"), {}, QStringLiteral("KheiriehId")};
}

std::optional<KheiriehRow> read(db::Database &database, qint64 kheiriehId)
{
    QSqlQuery q =
        database.exec(QStringLiteral("SELECT KheiriehId, Text, Tell, Addr, Comment FROM Kheirieh WHERE KheiriehId = ?"),
                      {kheiriehId});
    if (!q.next())
        return std::nullopt;
    return KheiriehRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString().trimmed(),
                       q.value(3).toString(), q.value(4).toString()};
}

SaveOutcome save(db::Database &database, const KheiriehRow &row, const QObject *form)
{
    return saveInTransaction(database, form, kPrimary, [&](db::Database &d) -> qint64 {
        // The name is checked ahead of both branches, so a rejected name stops the save before
        // anything is written.
        ValueGuard::name(row.Text, QStringLiteral("Text"));
        if (row.KheiriehId) {
            // Comment is not among the updated columns, so a changed row.Comment is dropped here;
            // the insert below does store it.
            updateShownRow(d, QStringLiteral("UPDATE Kheirieh SET Text = ?, Tell = ?, Addr = ? WHERE KheiriehId = ?"),
                           {row.Text, row.Tell.trimmed(), row.Addr, *row.KheiriehId});
            return *row.KheiriehId;
        }
        return db::insertWithNewKey(d, QStringLiteral("KheiriehId"), QStringLiteral("Kheirieh"), [&](qint64 key) {
            d.exec(
                QStringLiteral("INSERT INTO Kheirieh (KheiriehId, Text, Tell, Addr, Comment) VALUES (?, ?, ?, ?, ?)"),
                {key, row.Text, row.Tell.trimmed(), row.Addr, row.Comment});
        });
    });
}

QString cannotDeleteText()
{
    return QStringLiteral("!!!امكان حذف اطلاعات وجود ندارد");
}

SaveOutcome remove(db::Database &database, qint64 kheiriehId, const QObject *form)
{
    return saveInTransaction(database, form, kPrimary, [&](db::Database &d) -> qint64 {
        // The count settles the usual case with a clear refusal, before a delete is tried.
        if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM KheiriehHelp WHERE KheiriehId = ?"), {kheiriehId})
                .toLongLong() > 0)
            throw TLib::SaveRefusal(cannotDeleteText());
        // The database keeps the reference too: a help row written meanwhile, not yet seen by the
        // count, makes the delete wait for it and then fail.
        try {
            const int deleted =
                d.exec(QStringLiteral("DELETE FROM Kheirieh WHERE KheiriehId = ?"), {kheiriehId}).numRowsAffected();
            // No deleted row means the supporter was already gone, which is reported as key 0 and
            // not as an error.
            return deleted > 0 ? kheiriehId : qint64(0);
        } catch (const db::DbError &e) {
            // A broken reference gets the same text as the count above, so the user sees one
            // answer whichever check caught it. Other database errors pass on unchanged.
            if (e.kind() == db::ErrorKind::ForeignKeyViolation)
                throw TLib::SaveRefusal(cannotDeleteText(), e.statement());
            throw;
        }
    });
}

ListQuery helpReport(const HelpFilter &f)
{
    // True for each help row that has a key, so with no filter set the report lists them all.
    casefiles::ReportConditions c(QStringLiteral("KheiriehHelp.KheiriehHelpId IS NOT NULL"));
    c.equals(QStringLiteral("KheiriehHelp.KheiriehId"), given(f.kheiriehId));
    compare(c, QStringLiteral("KheiriehHelp.Date"), f.dateCompare, givenText(f.dateFrom), givenText(f.dateTo));
    compare(c, QStringLiteral("KheiriehHelp.HelpPrice"), f.amountCompare, given(f.amountFrom), given(f.amountTo));
    // This tests a joined table: once a type is chosen, help rows without a matching case file
    // drop out, because their FolderTypeId is NULL.
    c.equals(QStringLiteral("Folder.FolderTypeId"), given(f.folderTypeId));
    c.equals(QStringLiteral("KheiriehHelp.HelpTypeId"), given(f.helpTypeId));
    c.equals(QStringLiteral("KheiriehHelp.FolderId"), given(f.folderId));
    c.contains(QStringLiteral("KheiriehHelp.Babat"), f.babat);
    // The left joins keep a help row whose case file, help type or supporter is not found, with
    // those columns NULL. Cmnt is the help row's own remark, while Comment belongs to the
    // supporter.
    return c.query(
        QStringLiteral("SELECT KheiriehHelp.KheiriehHelpId, KheiriehHelp.KheiriehId, KheiriehHelp.HelpPrice, "
                       "KheiriehHelp.Cmnt, KheiriehHelp.HelpTypeId, KheiriehHelp.Date, KheiriehHelp.Babat, "
                       "KheiriehHelp.Year, KheiriehHelp.EditInfo, KheiriehHelp.CreateInfo, KheiriehHelp.FolderId, "
                       "HelpType.Text AS HelpTypeName, Folder.Name, Folder.Family, FolderType.FolderType, "
                       "Kheirieh.Text AS KheiriehName, Kheirieh.Tell, Kheirieh.Addr, Kheirieh.Comment "
                       "FROM KheiriehHelp "
                       "LEFT JOIN Folder ON Folder.FolderId = KheiriehHelp.FolderId "
                       "LEFT JOIN FolderType ON FolderType.FolderTypeId = Folder.FolderTypeId "
                       "LEFT JOIN HelpType ON HelpType.HelpTypeId = KheiriehHelp.HelpTypeId "
                       "LEFT JOIN Kheirieh ON Kheirieh.KheiriehId = KheiriehHelp.KheiriehId"),
        QString(), QStringLiteral("KheiriehHelpId"));
}

} // namespace SupporterData

} // namespace money
