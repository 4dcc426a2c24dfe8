#pragma once
// The household's side records edited one at a time: a relative (PersonFamily) and a medical
// record of a covered person (MedicineData). Each save writes the row and its audit row in one
// transaction; a failure is rolled back and written to the error log (the outcome says why).

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/RecordSave.h"

#include <QString>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace casefiles {

namespace RelativeData {

struct Relative
{
    qint64 id = -1; // -1: a new row
    qint64 folderId = 0;
    std::optional<qint64> relationId;
    QString name;
    QString family;
    QString idCertNo;
    QString natCode;
    QString birthYear;
    std::optional<qint64> jobId;
    QString tell;
    QString cell;
    QString addr;
    QString tellJob;
    QString addrJob;
};

// None when there is no such row.
std::optional<Relative> read(db::Database &database, qint64 id);
// A new row takes the case file; a changed one keeps its own. The outcome's key is the row's.
SaveOutcome save(db::Database &database, const Relative &relative, const QObject *form);

} // namespace RelativeData

namespace MedicalData {

struct Medical
{
    qint64 id = -1; // -1: a new row
    qint64 folderId = 0;
    std::optional<qint64> personCode;
    std::optional<qint64> medicineStateId;
    QString tashkhisDate;
    QString lastVisitDate;
    QString bimarestan;
    QString sickReason;
    QString doctor;
    QString doctorView;
    QString darmanDo;
    QString daro;
};

// The table, key and audit texts of the medical records (their pictures are stored by these).
const QString &table();
const QString &keyColumn();

std::optional<Medical> read(db::Database &database, qint64 id);
SaveOutcome save(db::Database &database, const Medical &medical, const QObject *form);

} // namespace MedicalData

} // namespace casefiles
