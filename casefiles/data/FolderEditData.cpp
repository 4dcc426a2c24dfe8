/*
 * Reads one Folder row into a typed record and stores an edited record back. Two tables,
 * textColumns() and numberColumns(), pair column names with record members and drive the select
 * list, the reading and the storing, so a field entered there takes part in all three. The typed
 * save() turns a record into a column map and hands it to the map-based save(), which runs its
 * checks first and then writes the log rows, the update and the change mark in one transaction.
 */
#include "casefiles/data/FolderEditData.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PersonData.h"
#include "casefiles/data/PersonRules.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace casefiles {

namespace {

// The record's members and their Folder columns (FolderId apart).
const QList<std::pair<QString, QString FolderEditRow::*>> &textColumns()
{
    using R = FolderEditRow;
    // Member pointers let read() and the typed save() walk the fields in a loop. The list is
    // static because callers keep a reference to it.
    static const QList<std::pair<QString, QString R::*>> columns = {
        {QStringLiteral("ErjaeeNumber"), &R::ErjaeeNumber},
        {QStringLiteral("PazireshDate"), &R::PazireshDate},
        {QStringLiteral("UpdateDate"), &R::UpdateDate},
        {QStringLiteral("BankNumber"), &R::BankNumber},
        {QStringLiteral("BankSheba"), &R::BankSheba},
        {QStringLiteral("BankOwner"), &R::BankOwner},
        {QStringLiteral("HomeTel"), &R::HomeTel},
        {QStringLiteral("FolderMobile"), &R::FolderMobile},
        {QStringLiteral("PostalCode"), &R::PostalCode},
        {QStringLiteral("HomeAddress"), &R::HomeAddress},
        {QStringLiteral("Description"), &R::Description},
        {QStringLiteral("Name"), &R::Name},
        {QStringLiteral("Family"), &R::Family},
    };
    return columns;
}

// Fields that may be none. A column belongs in just one of the two tables: the typed save()
// inserts by column name, so a second entry here would replace the text value already put in the
// map.
const QList<std::pair<QString, std::optional<qint64> FolderEditRow::*>> &numberColumns()
{
    using R = FolderEditRow;
    static const QList<std::pair<QString, std::optional<qint64> R::*>> columns = {
        {QStringLiteral("FolderTypeId"), &R::FolderTypeId},
        {QStringLiteral("MainPersonId"), &R::MainPersonId},
        {QStringLiteral("CountryId"), &R::CountryId},
        {QStringLiteral("Sayyed"), &R::Sayyed},
        {QStringLiteral("BoysNo"), &R::BoysNo},
        {QStringLiteral("GirlsNo"), &R::GirlsNo},
        {QStringLiteral("Mostamribegir"), &R::Mostamribegir},
        {QStringLiteral("FolderGroupTitleId"), &R::FolderGroupTitleId},
        {QStringLiteral("DarsadMosharekat"), &R::DarsadMosharekat},
        {QStringLiteral("DalileOzviatId"), &R::DalileOzviatId},
        {QStringLiteral("ZamaneMorajeeId"), &R::ZamaneMorajeeId},
        {QStringLiteral("FinancialSituationId"), &R::FinancialSituationId},
        {QStringLiteral("AmountMonth"), &R::AmountMonth},
        {QStringLiteral("InsuranceId"), &R::InsuranceId},
        {QStringLiteral("BankId"), &R::BankId},
        {QStringLiteral("BankRelationId"), &R::BankRelationId},
        {QStringLiteral("HomeStateId"), &R::HomeStateId},
        {QStringLiteral("RentAmount"), &R::RentAmount},
        {QStringLiteral("RahnAmount"), &R::RahnAmount},
        {QStringLiteral("OstanId"), &R::OstanId},
        {QStringLiteral("CityId"), &R::CityId},
        {QStringLiteral("AreaId"), &R::AreaId},
    };
    return columns;
}

} // namespace

namespace FolderEditData {

const QStringList &columns()
{
    // Built once, on first use. FolderId is put in front by hand because neither table lists it,
    // which also keeps it out of the values the typed save() collects.
    static const QStringList c = [] {
        QStringList names{QStringLiteral("FolderId")};
        for (const auto &column : textColumns())
            names << column.first;
        for (const auto &column : numberColumns())
            names << column.first;
        return names;
    }();
    return c;
}

QVariantMap load(db::Database &database, qint64 folderId)
{
    return RowAccess::read(database, QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId, columns());
}

std::optional<FolderEditRow> read(db::Database &database, qint64 folderId)
{
    const QVariantMap m = load(database, folderId);
    // Without this test a missing case file would come back as a record of empty fields that looks
    // like a real one.
    if (m.isEmpty())
        return std::nullopt;
    FolderEditRow r;
    r.FolderId = folderId;
    for (const auto &[column, member] : textColumns())
        r.*member = m.value(column).toString();
    for (const auto &[column, member] : numberColumns())
        r.*member = ColumnValue::keyOf(m.value(column));
    return r;
}

QList<QPair<qint64, QString>> contacts(db::Database &database, qint64 folderId)
{
    QList<QPair<qint64, QString>> out;
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT Person_Code, Name, Family FROM Person WHERE FolderId = ? ORDER BY Person_Code"),
        {folderId});
    // A null name reads as empty text but the blank between stays: no first name and family "B"
    // gives " B".
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()});
    return out;
}

// Only builds the text. With an empty formerName two blanks stand side by side in it, and the text
// ends with a blank.
QString contactChangeWork(qint64 folderId, const QString &formerName, const QString &newName)
{
    return QStringLiteral("ش پرونده : ") + QString::number(folderId) + QStringLiteral(" ویرایش فیلد رابط پرونده از ") +
           formerName + QStringLiteral(" به ") + newName + QLatin1Char(' ');
}

void save(db::Database &database, qint64 folderId, const QVariantMap &values, const QString &newContactName,
          const QString &formName, const QString &actionName)
{
    QVariantMap row = values;
    // The key is given by folderId alone, and SyncState is left to markFolderChanged() below; a
    // caller's map can set neither.
    row.remove(QStringLiteral("FolderId"));
    row.remove(QStringLiteral("SyncState"));
    // Both checks come before the transaction starts, and checkRow() sees the map after the two
    // removals, so just the values that will be written.
    ValueGuard::folderNo(folderId);
    ValueGuard::checkRow(database, QStringLiteral("Folder"), row);
    const QString number = QString::number(folderId);

    db::Transaction tx(database);
    if (row.contains(QStringLiteral("MainPersonId"))) {
        // Has to be read before the update overwrites it. A null contact counts as 0 on both
        // sides: none to none is 0 and 0 and logs nothing, none to 15 is 0 and 15 and logs a
        // change, and so does clearing 15.
        const qint64 former =
            database.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folderId})
                .toLongLong();
        const qint64 chosen = row.value(QStringLiteral("MainPersonId")).toLongLong();
        if (chosen != former)
            LogData::write(database,
                           {contactChangeWork(folderId, PersonData::fullName(database, former), newContactName),
                            QString(), QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId, formName,
                            actionName});
    }
    RowAccess::update(database, QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId, row);
    LogData::write(database, {QStringLiteral("ويرايش اطلاعات پرونده ") + number, number, QStringLiteral("Folder"),
                              QStringLiteral("FolderId"), folderId, formName, actionName});
    // Still inside the transaction, so an edit cannot be stored without its change mark, nor the
    // mark without the edit.
    PersonRules::markFolderChanged(database, folderId);
    tx.commit();
}

// Unlike the map-based save(), which leaves absent columns alone, this one writes each column of
// both tables, so the record should come from read() with the edits applied to it. A record
// without a FolderId goes on as 0, for ValueGuard::folderNo() to judge.
void save(db::Database &database, const FolderEditRow &row, const QString &stamp, const QString &newContactName,
          const QString &formName, const QString &actionName)
{
    QVariantMap values;
    for (const auto &[column, member] : textColumns())
        values.insert(column, ColumnValue::textOrNull(row.*member));
    for (const auto &[column, member] : numberColumns())
        values.insert(column, ColumnValue::orNull(row.*member));
    // The loop above has already put the blank date in the map; taking the column out again is
    // what keeps the stored date. Blanks alone count as empty.
    if (row.UpdateDate.trimmed().isEmpty())
        values.remove(QStringLiteral("UpdateDate"));
    // EditInfo is in neither table, so it is never shown or read here and has to be added by hand.
    values.insert(QStringLiteral("EditInfo"), stamp);
    save(database, row.FolderId.value_or(0), values, newContactName, formName, actionName);
}

} // namespace FolderEditData

} // namespace casefiles
