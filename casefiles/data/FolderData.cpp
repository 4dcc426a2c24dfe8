/*
 * Looks for stored data that a new case file would duplicate, and stores the file together with
 * its first person. newCaseFile() turns the typed fields into one column map for Folder and one
 * for Person without touching the database; insertNew() then checks both and writes them with
 * their audit rows in one transaction. The Elsewhere tests answer yes or no, while sameFolders()
 * and samePersons() describe lists of the matches. Name tests and lists build their SQL from the
 * same two helpers, so they agree on what counts as the same name.
 */
#include "casefiles/data/FolderData.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/TextFold.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace casefiles {

namespace {

// Ends in a space because the number is appended directly; both audit rows of insertNew() use it.
const QString SavedText = QStringLiteral("ثبت اطلاعات شخصي پرونده ");

// Rows of the typed case file are not duplicates of it; persons without a case file are.
QString outside(const QString &column)
{
    // In SQL null <> 5 is not true, so without the IS NULL branch persons lacking a case file
    // would drop out. It adds one mark, which the callers bind last.
    return QStringLiteral(" AND (%1 IS NULL OR %1 <> ?)").arg(column);
}

// Keeps the query valid with its columns intact, but without rows.
const QString NoRows = QStringLiteral(" WHERE 1 = 0");

// Duplicates are compared as the searches compare: on the folded twins, with the typed text
// folded alike, so a name pasted with Persian yeh and keheh finds one stored with the Arabic
// letters. A zero-width non-joiner is dropped on both sides: "علی‌رضا" and "علیرضا" are one name.
const QChar Zwnj(0x200C);

// LIKE on a null is never true, so a missing value is treated as an empty text.
QString dupColumn(const QString &column)
{
    return QStringLiteral("REPLACE(COALESCE(%1, ''), '%2', '')").arg(db::foldedName(column), Zwnj);
}

// The joiner is removed before the pattern is built, matching the REPLACE in dupColumn(). The test
// is "contains", so a typed "رضا" also finds "علیرضا".
QString dupPattern(const QString &typed)
{
    return db::likeContains(db::foldText(typed).remove(Zwnj));
}

} // namespace

// Only proposes a number, as no row is inserted here; insertNew() uses the number found in the row
// it is given.
qint64 FolderData::nextFolderId()
{
    return db::maxPlusOne(m_db, QStringLiteral("FolderId"), QStringLiteral("Folder"));
}

bool FolderData::folderExists(qint64 folderId)
{
    // The selected value is irrelevant: a valid result means that a row was found.
    return m_db.scalar(QStringLiteral("SELECT 1 FROM Folder WHERE FolderId = ?"), {folderId}).isValid();
}

// Gives 0 when no person has the code, and also when the person found has no case file. Of several
// persons the lowest Person_Code decides, so the answer does not depend on row order.
qint64 FolderData::folderOfNationalCode(const QString &natCode)
{
    const QVariant v = m_db.scalar(
        QStringLiteral("SELECT FolderId FROM Person WHERE NatCode = ? ORDER BY Person_Code LIMIT 1"), {natCode});
    return v.isValid() ? v.toLongLong() : 0;
}

bool FolderData::nameElsewhere(const QString &name, const QString &family, qint64 ownFolder)
{
    // The values are bound in the order of the marks: family, name, own case file.
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Person WHERE ") + dupColumn(QStringLiteral("Family")) +
                    QStringLiteral(" LIKE ?") + db::likeEscape() + QStringLiteral(" AND ") +
                    dupColumn(QStringLiteral("Name")) + QStringLiteral(" LIKE ?") + db::likeEscape() +
                    outside(QStringLiteral("FolderId")) + QStringLiteral(" LIMIT 1"),
                {dupPattern(family), dupPattern(name), ownFolder})
        .isValid();
}

// Compares the number exactly as given, unlike the name test, so spacing or a different notation
// counts as another number.
bool FolderData::mobileElsewhere(const QString &cell, qint64 ownFolder)
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Person WHERE Cell = ?") + outside(QStringLiteral("FolderId")) +
                    QStringLiteral(" LIMIT 1"),
                {cell, ownFolder})
        .isValid();
}

// Home numbers belong to the case file, so this searches Folder, while the mobile test searches
// Person.
bool FolderData::homeTelElsewhere(const QString &homeTel, qint64 ownFolder)
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Folder WHERE HomeTel = ?") + outside(QStringLiteral("FolderId")) +
                    QStringLiteral(" LIMIT 1"),
                {homeTel, ownFolder})
        .isValid();
}

namespace {

// A list in one of its modes: mode 0 family name and first name contain the texts, a later mode
// its column contains the text. An empty text or an unknown mode lists nothing.
ListQuery containsList(const QString &select, const QString &key, const QStringList &modeColumns, int mode,
                       const QString &text, const QString &name)
{
    ListQuery q{select, {}, key};
    // Mode 0 needs no entry in modeColumns, so the highest valid mode equals the list's size: two
    // columns allow modes 0 to 2.
    if (text.isEmpty() || mode < 0 || mode > modeColumns.size()) {
        q.sql += NoRows;
    } else if (mode == 0) {
        // Only this mode uses the first name. An empty one does not narrow the result, since each
        // text contains the empty text.
        q.sql += QStringLiteral(" WHERE ") + dupColumn(QStringLiteral("Family")) + QStringLiteral(" LIKE :text") +
                 db::likeEscape() + QStringLiteral(" AND ") + dupColumn(QStringLiteral("Name")) +
                 QStringLiteral(" LIKE :name") + db::likeEscape();
        q.params = {{QStringLiteral(":text"), dupPattern(text)}, {QStringLiteral(":name"), dupPattern(name)}};
    } else {
        // Modes count from 1 and the list from 0: mode 2 takes the entry at index 1.
        q.sql += QStringLiteral(" WHERE ") + dupColumn(modeColumns.at(mode - 1)) + QStringLiteral(" LIKE :text") +
                 db::likeEscape();
        q.params = {{QStringLiteral(":text"), dupPattern(text)}};
    }
    return q;
}

} // namespace

// Mode 1 searches the home number and mode 2 the mobile; mode 3 and above list nothing.
ListQuery FolderData::sameFolders(int mode, const QString &text, const QString &name)
{
    return containsList(
        QStringLiteral("SELECT FolderId, Name, Family, PazireshDate, FolderMobile, HomeTel, HomeAddress FROM Folder"),
        QStringLiteral("FolderId"), {QStringLiteral("HomeTel"), QStringLiteral("FolderMobile")}, mode, text, name);
}

// With one extra column, mode 1 searches Cell and mode 2 already lists nothing.
ListQuery FolderData::samePersons(int mode, const QString &text, const QString &name)
{
    return containsList(
        QStringLiteral("SELECT FolderId, Person_Code, Name, Family, FatherName, Cell, IdCertNo, NatCode FROM Person"),
        QStringLiteral("Person_Code"), {QStringLiteral("Cell")}, mode, text, name);
}

// Takes the maps by value because it removes and adds columns on its own copy. Returns the new
// person's key; the case file's number must already be in the folder map.
qint64 FolderData::insertNew(NewCaseFile file, const QString &formName, const QString &actionName)
{
    const qint64 folderId = ValueGuard::folderNo(file.folder.value(QStringLiteral("FolderId")));
    // Both rows are checked before the transaction opens, so nothing has been written at that
    // point.
    ValueGuard::checkRow(m_db, QStringLiteral("Folder"), file.folder);
    ValueGuard::checkRow(m_db, QStringLiteral("Person"), file.person);
    const QString number = QString::number(folderId);
    // These two columns are left to the closing UPDATE: the main person's key does not exist until
    // the person is inserted.
    file.folder.remove(QStringLiteral("MainPersonId"));
    file.folder.remove(QStringLiteral("SyncState"));

    // Two audit rows, two inserts and the update stand before a single commit, so a case file is
    // not stored without its person.
    db::Transaction tx(m_db);
    LogData::write(m_db, {SavedText + number, number, QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId,
                          formName, actionName});
    db::insertRow(m_db, QStringLiteral("Folder"), file.folder);
    // Links the person to the case file; the person map from newCaseFile() holds no FolderId.
    file.person.insert(QStringLiteral("FolderId"), folderId);
    const qint64 personCode =
        db::insertWithNewKey(m_db, QStringLiteral("Person_Code"), QStringLiteral("Person"), [&](qint64 key) {
            // insert() replaces an earlier value, so the map carries the right key even if the
            // step is run again with another one.
            file.person.insert(QStringLiteral("Person_Code"), key);
            db::insertRow(m_db, QStringLiteral("Person"), file.person);
        });
    const QString code = QString::number(personCode);
    // Written after its row, unlike the case file's entry, because the person's key is known only
    // now.
    LogData::write(m_db, {SavedText + code, code, QStringLiteral("Person"), QStringLiteral("Person_Code"), personCode,
                          formName, actionName});
    // Closes the circle between the two rows: the person already points to the case file, and now
    // the case file points to its main person.
    m_db.exec(QStringLiteral("UPDATE Folder SET SyncState = 1, MainPersonId = ? WHERE FolderId = ?"),
              {personCode, folderId});
    tx.commit();
    return personCode;
}

// stamp goes into the create and edit fields of both rows, so they agree on a new file; today
// becomes the case file's UpdateDate.
NewCaseFile FolderData::newCaseFile(const FolderNewRow &r, const QString &stamp, const QString &today)
{
    using ColumnValue::orNull;
    using ColumnValue::textOrNull;
    NewCaseFile f;
    QVariantMap &folder = f.folder;
    // A missing number becomes 0 here; insertNew() passes it through ValueGuard::folderNo() before
    // anything is written.
    folder[QStringLiteral("FolderId")] = r.FolderId.value_or(0);
    folder[QStringLiteral("ErjaeeNumber")] = textOrNull(r.ErjaeeNumber);
    folder[QStringLiteral("PazireshDate")] = textOrNull(r.PazireshDate);
    folder[QStringLiteral("CountryId")] = orNull(r.CountryId);
    folder[QStringLiteral("Active")] = 0; // a new case file starts inactive
    folder[QStringLiteral("Hazf")] = 0;
    folder[QStringLiteral("Name")] = textOrNull(r.Name);
    folder[QStringLiteral("Family")] = textOrNull(r.Family);
    // Pairs each column with a pointer to its struct member, so one loop can fill them all; a
    // further optional number needs just one more line. A number not given is stored as null, not
    // 0.
    const QList<std::pair<const char *, std::optional<qint64> FolderNewRow::*>> folderNumbers = {
        {"DalileOzviatId", &FolderNewRow::DalileOzviatId},
        {"ZamaneMorajeeId", &FolderNewRow::ZamaneMorajeeId},
        {"DarsadMosharekat", &FolderNewRow::DarsadMosharekat},
        {"BankId", &FolderNewRow::BankId},
        {"BankRelationId", &FolderNewRow::BankRelationId},
        {"FolderGroupTitleId", &FolderNewRow::FolderGroupTitleId},
        {"FolderTypeId", &FolderNewRow::FolderTypeId},
        {"InsuranceId", &FolderNewRow::InsuranceId},
        {"FinancialSituationId", &FolderNewRow::FinancialSituationId},
        {"HomeStateId", &FolderNewRow::HomeStateId},
        {"OstanId", &FolderNewRow::OstanId},
        {"CityId", &FolderNewRow::CityId},
        {"AreaId", &FolderNewRow::AreaId},
        {"Mostamribegir", &FolderNewRow::Mostamribegir},
        {"Sayyed", &FolderNewRow::Sayyed},
        {"AmountMonth", &FolderNewRow::AmountMonth},
        {"RentAmount", &FolderNewRow::RentAmount},
        {"BoysNo", &FolderNewRow::BoysNo},
        {"GirlsNo", &FolderNewRow::GirlsNo}};
    for (const auto &[column, member] : folderNumbers)
        folder[QLatin1String(column)] = orNull(r.*member);
    folder[QStringLiteral("HomeTel")] = textOrNull(r.HomeTel);
    folder[QStringLiteral("FolderMobile")] = textOrNull(r.FolderMobile);
    folder[QStringLiteral("PostalCode")] = textOrNull(r.PostalCode);
    folder[QStringLiteral("BankNumber")] = textOrNull(r.BankNumber);
    folder[QStringLiteral("BankSheba")] = textOrNull(r.BankSheba);
    folder[QStringLiteral("BankOwner")] = textOrNull(r.BankOwner);
    folder[QStringLiteral("HomeAddress")] = textOrNull(r.HomeAddress);
    folder[QStringLiteral("Description")] = textOrNull(r.Description);
    folder[QStringLiteral("CreateInfo")] = stamp;
    folder[QStringLiteral("EditInfo")] = stamp;
    folder[QStringLiteral("UpdateDate")] = today;

    QVariantMap &person = f.person;
    // Copied from the folder map, not from r, so both rows hold the same trimmed text or null.
    person[QStringLiteral("Name")] = folder.value(QStringLiteral("Name"));
    person[QStringLiteral("Family")] = folder.value(QStringLiteral("Family"));
    person[QStringLiteral("FatherName")] = textOrNull(r.FatherName);
    person[QStringLiteral("BirthDate")] = textOrNull(r.BirthDate);
    person[QStringLiteral("IdCertNo")] = textOrNull(r.IdCertNo);
    person[QStringLiteral("NatCode")] = textOrNull(r.NatCode);
    person[QStringLiteral("GradeReshteh")] = textOrNull(r.GradeReshteh);
    person[QStringLiteral("EmdadCode")] = textOrNull(r.EmdadCode);
    // The case file's mobile becomes the person's own, which is the column mobileElsewhere()
    // searches.
    person[QStringLiteral("Cell")] = folder.value(QStringLiteral("FolderMobile"));
    // The head column takes no empty value: no choice is "no".
    person[QStringLiteral("Sarparast")] = r.Sarparast.value_or(0);
    person[QStringLiteral("Deleted")] = 0;
    // The same pairing as for the case file. Sayyed stands in both lists, so the one choice is
    // stored in both rows.
    const QList<std::pair<const char *, std::optional<qint64> FolderNewRow::*>> personChoices = {
        {"Sex", &FolderNewRow::Sex},
        {"Married", &FolderNewRow::Married},
        {"Sayyed", &FolderNewRow::Sayyed},
        {"GradeId", &FolderNewRow::GradeId},
        {"JobId", &FolderNewRow::JobId},
        {"BirthCityId", &FolderNewRow::BirthCityId},
        {"FamilyTypeId", &FolderNewRow::FamilyTypeId},
        {"SecondaryInsuranceId", &FolderNewRow::SecondaryInsuranceId},
        {"MentalConditionId", &FolderNewRow::MentalConditionId},
        {"PhysicalConditionId", &FolderNewRow::PhysicalConditionId},
        {"MilitaryStateId", &FolderNewRow::MilitaryStateId}};
    for (const auto &[column, member] : personChoices)
        person[QLatin1String(column)] = orNull(r.*member);
    // The case file's insurer and account belong to its first person too.
    for (const char *column : {"InsuranceId", "BankId", "BankNumber"})
        person[QLatin1String(column)] = folder.value(QLatin1String(column));
    // Handled apart from the loop above because the column names differ: the case file's BankSheba
    // fills the person's BankCard.
    person[QStringLiteral("BankCard")] = folder.value(QStringLiteral("BankSheba"));
    // An empty optional never equals 1, so no choice counts as alive.
    const bool dead = r.IsDead == 1;
    person[QStringLiteral("IsDead")] = dead ? 1 : 0;
    // Date and reason are kept only for a dead person. If they were typed and IsDead is then 0 or
    // none, both columns are stored as null.
    person[QStringLiteral("DeathDate")] = dead ? textOrNull(r.DeathDate) : QVariant();
    person[QStringLiteral("DeathReasonId")] = dead ? orNull(r.DeathReasonId) : QVariant();
    person[QStringLiteral("CreateInfo")] = stamp;
    person[QStringLiteral("EditInfo")] = stamp;
    return f;
}

} // namespace casefiles
