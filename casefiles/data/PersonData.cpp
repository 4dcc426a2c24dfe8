/*
 * Loads one person into a PersonRow and stores it back, with the head flag, change marks, contact
 * copy and audit rows that depend on it. Two tables pair column names with record members; read
 * fills the record through them and columnsOf turns it back into a column map, so both directions
 * stay in step. save checks the input first, then opens a transaction and settles the head flag
 * before it writes the person, because the later steps need the stored row and its number. The
 * remaining functions are small look-ups on the connection they are given.
 */
#include "casefiles/data/PersonData.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PersonRules.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace casefiles {

namespace {

// The record's members and their Person columns.
const QList<std::pair<QString, QString PersonRow::*>> &textColumns()
{
    using R = PersonRow;
    // A text field is loaded and stored only through its entry here; a member added to PersonRow
    // without one would be neither read nor saved.
    static const QList<std::pair<QString, QString R::*>> columns = {
        {QStringLiteral("Name"), &R::Name},
        {QStringLiteral("Family"), &R::Family},
        {QStringLiteral("FatherName"), &R::FatherName},
        {QStringLiteral("BirthDate"), &R::BirthDate},
        {QStringLiteral("IdCertNo"), &R::IdCertNo},
        {QStringLiteral("NatCode"), &R::NatCode},
        {QStringLiteral("EmdadCode"), &R::EmdadCode},
        {QStringLiteral("BankNumber"), &R::BankNumber},
        {QStringLiteral("BankCard"), &R::BankCard},
        {QStringLiteral("GradeReshteh"), &R::GradeReshteh},
        {QStringLiteral("Cell"), &R::Cell},
        {QStringLiteral("DeathDate"), &R::DeathDate},
        {QStringLiteral("Description"), &R::Description},
    };
    return columns;
}

const QList<std::pair<QString, std::optional<qint64> PersonRow::*>> &keyColumns()
{
    using R = PersonRow;
    // The same pairing for members that can be empty. columnsOf treats Deleted and Sarparast
    // differently from the rest, recognising them by their member pointers.
    static const QList<std::pair<QString, std::optional<qint64> R::*>> columns = {
        {QStringLiteral("Deleted"), &R::Deleted},
        {QStringLiteral("Sarparast"), &R::Sarparast},
        {QStringLiteral("FamilyTypeId"), &R::FamilyTypeId},
        {QStringLiteral("Sex"), &R::Sex},
        {QStringLiteral("Sayyed"), &R::Sayyed},
        {QStringLiteral("Married"), &R::Married},
        {QStringLiteral("BirthCityId"), &R::BirthCityId},
        {QStringLiteral("JobId"), &R::JobId},
        {QStringLiteral("MilitaryStateId"), &R::MilitaryStateId},
        {QStringLiteral("InsuranceId"), &R::InsuranceId},
        {QStringLiteral("SecondaryInsuranceId"), &R::SecondaryInsuranceId},
        {QStringLiteral("BankId"), &R::BankId},
        {QStringLiteral("MentalConditionId"), &R::MentalConditionId},
        {QStringLiteral("PhysicalConditionId"), &R::PhysicalConditionId},
        {QStringLiteral("GradeId"), &R::GradeId},
        {QStringLiteral("IsDead"), &R::IsDead},
        {QStringLiteral("DeathReasonId"), &R::DeathReasonId},
        {QStringLiteral("InFamilyStateId"), &R::InFamilyStateId},
    };
    return columns;
}

// The columns to store. An empty active or head choice keeps the stored flag; a person alive
// keeps no death date or cause.
QVariantMap columnsOf(const PersonRow &r)
{
    QVariantMap c;
    for (const auto &[column, member] : textColumns())
        c.insert(column, ColumnValue::textOrNull(r.*member));
    // Every other choice goes in even when empty, so clearing it in the editor clears the column.
    // Deleted and Sarparast are left out of the map when empty, and an update then does not touch
    // them.
    for (const auto &[column, member] : keyColumns())
        if (r.*member || (member != &PersonRow::Deleted && member != &PersonRow::Sarparast))
            c.insert(column, ColumnValue::orNull(r.*member));
    // An empty optional does not equal 1, so none, 0 and any other number all count as alive and
    // are stored as 0, replacing what the loop above inserted.
    const bool dead = r.IsDead == 1;
    c.insert(QStringLiteral("IsDead"), dead ? 1 : 0);
    // Has to follow both loops, which have already put in whatever date and cause the record still
    // carries.
    if (!dead) {
        c.insert(QStringLiteral("DeathDate"), QVariant());
        c.insert(QStringLiteral("DeathReasonId"), QVariant());
    }
    return c;
}

} // namespace

namespace PersonData {

std::optional<PersonRow> read(db::Database &database, qint64 personCode)
{
    QStringList names;
    for (const auto &c : textColumns())
        names << c.first;
    for (const auto &c : keyColumns())
        names << c.first;
    const QVariantMap m =
        RowAccess::read(database, QStringLiteral("Person"), QStringLiteral("Person_Code"), personCode, names);
    // An empty map means that no such person was found; a person whose columns are NULL still has
    // its column names in the map.
    if (m.isEmpty())
        return std::nullopt;
    PersonRow r;
    for (const auto &[column, member] : textColumns())
        r.*member = m.value(column).toString();
    for (const auto &[column, member] : keyColumns())
        r.*member = ColumnValue::keyOf(m.value(column));
    return r;
}

QList<QPair<int, QString>> inFamilyStates(db::Database &database)
{
    QList<QPair<int, QString>> out;
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT InFamilyStateId, InFamilyStateName FROM InFamilyState ORDER BY InFamilyStateId"));
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QString fullName(db::Database &database, qint64 personCode)
{
    // Answers without a query for the codes that mean nobody: 0 for no head at opening and -1 for
    // a person not yet stored.
    if (personCode <= 0)
        return QString();
    QSqlQuery q = database.exec(QStringLiteral("SELECT Name, Family FROM Person WHERE Person_Code = ?"), {personCode});
    return q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() : QString();
}

qint64 folderOfNationalCode(db::Database &database, const QString &natCode, qint64 ownCode)
{
    // With several matches the lowest Person_Code decides, so the answer is the same on each call.
    // Passing -1 for a new person excludes no stored one.
    const QVariant v = database.scalar(QStringLiteral("SELECT FolderId FROM Person WHERE NatCode = ? AND "
                                                      "Person_Code <> ? ORDER BY Person_Code LIMIT 1"),
                                       {natCode, ownCode});
    return v.isValid() ? v.toLongLong() : 0;
}

qint64 save(db::Database &database, PersonSave p)
{
    // Taken once at the start, because p.personCode is overwritten with the new key further down
    // while later steps still need to know which case this is.
    const bool isNew = p.personCode < 0;
    auto log = [&](const QString &work, const QString &cmnt, const QString &table, const QString &idName,
                   qint64 idValue) {
        LogData::write(database, {work, cmnt, table, idName, idValue, p.formName, p.actionName});
    };
    auto folderLog = [&](const QString &work) {
        log(work, QString(), QStringLiteral("Folder"), QStringLiteral("FolderId"), p.folderId);
    };
    // the names as typed: blanks only are refused here, before trimming makes them empty
    ValueGuard::name(p.row.Name, QStringLiteral("Name"));
    ValueGuard::name(p.row.Family, QStringLiteral("Family"));
    ValueGuard::name(p.row.FatherName, QStringLiteral("FatherName"));
    QVariantMap c = columnsOf(p.row);
    ValueGuard::folderNo(p.folderId);
    // Runs before the stamps and default flags are added, so it sees only the columns that come
    // from the record. The folder number is not among them and is checked on its own above.
    ValueGuard::checkRow(database, QStringLiteral("Person"), c);
    c.insert(QStringLiteral("EditInfo"), p.stamp);
    if (isNew) {
        // Keeps a flag the user chose and fills in 0 otherwise, as a new row has no stored flag to
        // fall back on.
        c.insert(QStringLiteral("Deleted"), c.value(QStringLiteral("Deleted"), 0));
        c.insert(QStringLiteral("Sarparast"), c.value(QStringLiteral("Sarparast"), 0));
        c.insert(QStringLiteral("CreateInfo"), p.stamp);
    }
    // Read from the column map, so an existing person whose head choice is empty has no entry,
    // gives 0 and leaves the case file's heads alone.
    const bool makesHead = c.value(QStringLiteral("Sarparast")).toInt() == 1;

    // From here on each write belongs to this transaction, the audit rows included; the checks
    // above have already passed, so refused input never gets this far.
    db::Transaction tx(database);
    for (const QString &work : std::as_const(p.changeLogs))
        folderLog(work);
    if (isNew)
        folderLog(QStringLiteral("افزودن مددجو ") + c.value(QStringLiteral("Name")).toString() + QLatin1Char(' ') +
                  c.value(QStringLiteral("Family")).toString());
    // Saving person 12 who was already head at opening (12 and 12) skips this block; making 12
    // head in place of 9 enters it. A new person still has -1 here and so enters whenever made
    // head.
    if (makesHead && p.personCode != p.headAtOpening) {
        folderLog(QStringLiteral("شخص : ") + fullName(database, p.headAtOpening) +
                  QStringLiteral(" ویرایش فیلد سرپرست به خیر "));
        // Asked of the database and not of headAtOpening, since the head may have changed while
        // the editor was open. It must come before resetHead, which takes the very flags it looks
        // for.
        const bool otherHead = database
                                   .scalar(QStringLiteral("SELECT 1 FROM Person WHERE FolderId = ? AND Sarparast = 1 "
                                                          "AND Person_Code <> ? LIMIT 1"),
                                           {p.folderId, p.personCode})
                                   .isValid();
        // Gets only the folder, so it cannot spare the person being saved. The row is written
        // afterwards with Sarparast 1, which is why this order must stay.
        PersonRules::resetHead(database, p.folderId);
        if (otherHead)
            PersonRules::markFolderChanged(database, p.folderId);
    }
    if (isNew) {
        p.personCode =
            db::insertWithNewKey(database, QStringLiteral("Person_Code"), QStringLiteral("Person"), [&](qint64 key) {
                // Works on a copy, so the shared column map stays without key and folder. FolderId
                // is written only here: an update never moves a person to another case file.
                QVariantMap row = c;
                row.insert(QStringLiteral("Person_Code"), key);
                row.insert(QStringLiteral("FolderId"), p.folderId);
                db::insertRow(database, QStringLiteral("Person"), row);
            });
    } else {
        RowAccess::update(database, QStringLiteral("Person"), QStringLiteral("Person_Code"), p.personCode, c);
    }
    // Built after the insert, so that the audit row of a new person carries the real number and
    // not -1.
    const QString code = QString::number(p.personCode);
    log((isNew ? QStringLiteral("ثبت اطلاعات شخصي پرونده ") : QStringLiteral("ويرايش اطلاعات شخصي پرونده ")) + code,
        code, QStringLiteral("Person"), QStringLiteral("Person_Code"), p.personCode);
    if (isNew)
        PersonRules::markNew(database, p.personCode);
    else
        PersonRules::markChanged(database, p.personCode);
    // Receives only the two numbers and no record, so the person's row has to be written before
    // this call for the new contact values to be found.
    if (PersonRules::copyContact(database, p.folderId, p.personCode))
        PersonRules::markFolderChanged(database, p.folderId);
    // Must stay the last database step: whatever throws before it leaves the rows, marks and audit
    // entries as they were.
    tx.commit();
    return p.personCode;
}

} // namespace PersonData

} // namespace casefiles
