/*
 * Converts relatives and medical records between their structs and column maps, and leaves the
 * reading and writing of rows to NoteData. Both halves follow one pattern: a NoteTable naming the
 * table and its texts, a list of columns for read(), and a map built by save(). The column list
 * serves reading only, so a new field has to be added to the struct, the list, read() and save().
 * An id of -1 marks a new row, and only then does FolderId go into the map.
 */
#include "casefiles/data/FamilyRecords.h"
#include "casefiles/data/ColumnValue.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/NoteData.h"

#include <QVariantMap>

namespace casefiles {

namespace {

using ColumnValue::keyOf;
using ColumnValue::orNull;
using ColumnValue::textOrNull;

// Holds the table, its key and the audit texts for adding and for changing; read() and save()
// share it, so both address the same rows.
const NoteTable kRelatives{QStringLiteral("PersonFamily"), QStringLiteral("PersonFamilyId"),
                           QStringLiteral("ثبت اطلاعات بستگان پرونده "),
                           QStringLiteral("ويرايش اطلاعات بستگان پرونده "), QStringLiteral("FolderId")};

const NoteTable kMedical{QStringLiteral("MedicineData"), QStringLiteral("MedicineDataId"),
                         QStringLiteral("ثبت اطلاعات پزشكي پرونده"), QStringLiteral("ويرايش اطلاعات پزشكي پرونده"),
                         QStringLiteral("Person_Code")};

// read() looks values up by these names. A name missing here would raise no error: row.value()
// gives an invalid QVariant, which turns into an empty text, a 0 or none. The key is left out
// because read() already has it as its argument.
const QStringList kRelativeColumns = {
    QStringLiteral("FolderId"), QStringLiteral("RelationId"), QStringLiteral("Name"),      QStringLiteral("Family"),
    QStringLiteral("IdCertNo"), QStringLiteral("NatCode"),    QStringLiteral("BirthYear"), QStringLiteral("JobId"),
    QStringLiteral("Tell"),     QStringLiteral("Cell"),       QStringLiteral("Addr"),      QStringLiteral("TellJob"),
    QStringLiteral("AddrJob")};

// Has to cover each name that MedicalData::read() looks up, for the same reason as the list above.
const QStringList kMedicalColumns = {
    QStringLiteral("FolderId"),     QStringLiteral("Person_Code"),   QStringLiteral("MedicineStateId"),
    QStringLiteral("TashkhisDate"), QStringLiteral("LastVisitDate"), QStringLiteral("Bimarestan"),
    QStringLiteral("SickReason"),   QStringLiteral("Doctor"),        QStringLiteral("DoctorView"),
    QStringLiteral("DarmanDo"),     QStringLiteral("Daro")};

} // namespace

namespace RelativeData {

std::optional<Relative> read(db::Database &database, qint64 id)
{
    const QVariantMap row = NoteData::read(database, kRelatives, id, kRelativeColumns);
    // An empty map is how a missing row shows, so it is told apart from a row whose fields are all
    // null.
    if (row.isEmpty())
        return std::nullopt;
    // A null column comes out as an empty text, and textOrNull() turns that back into null on
    // saving, so an untouched empty field stays null.
    auto s = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    // A null FolderId becomes 0, whereas relation and job go through keyOf() and keep "none" apart
    // from 0.
    return Relative{.id = id,
                    .folderId = row.value(QStringLiteral("FolderId")).toLongLong(),
                    .relationId = keyOf(row.value(QStringLiteral("RelationId"))),
                    .name = s("Name"),
                    .family = s("Family"),
                    .idCertNo = s("IdCertNo"),
                    .natCode = s("NatCode"),
                    .birthYear = s("BirthYear"),
                    .jobId = keyOf(row.value(QStringLiteral("JobId"))),
                    .tell = s("Tell"),
                    .cell = s("Cell"),
                    .addr = s("Addr"),
                    .tellJob = s("TellJob"),
                    .addrJob = s("AddrJob")};
}

SaveOutcome save(db::Database &database, const Relative &r, const QObject *form)
{
    // A cleared field goes into the map as null instead of being left out. Texts are trimmed on
    // the way: " Ali " becomes "Ali", and a text of spaces only becomes null.
    QVariantMap row{
        {QStringLiteral("RelationId"), orNull(r.relationId)}, {QStringLiteral("Name"), textOrNull(r.name)},
        {QStringLiteral("Family"), textOrNull(r.family)},     {QStringLiteral("IdCertNo"), textOrNull(r.idCertNo)},
        {QStringLiteral("NatCode"), textOrNull(r.natCode)},   {QStringLiteral("BirthYear"), textOrNull(r.birthYear)},
        {QStringLiteral("JobId"), orNull(r.jobId)},           {QStringLiteral("Tell"), textOrNull(r.tell)},
        {QStringLiteral("Cell"), textOrNull(r.cell)},         {QStringLiteral("Addr"), textOrNull(r.addr)},
        {QStringLiteral("TellJob"), textOrNull(r.tellJob)},   {QStringLiteral("AddrJob"), textOrNull(r.addrJob)}};
    // For a changed row the struct's folderId is ignored, so a value left at its default of 0
    // never reaches the map.
    if (r.id == -1)
        row.insert(QStringLiteral("FolderId"), r.folderId);
    return NoteData::save(database, kRelatives, r.id, row, form, QStringLiteral("aSave"));
}

} // namespace RelativeData

namespace MedicalData {

// Returns a reference into the constant above, which lives as long as the program. Do not call it
// while another source file's globals are being initialised, as the order between files is not
// fixed.
const QString &table()
{
    return kMedical.table;
}

// The reference is subject to the same start-up rule as table().
const QString &keyColumn()
{
    return kMedical.keyColumn;
}

std::optional<Medical> read(db::Database &database, qint64 id)
{
    const QVariantMap row = NoteData::read(database, kMedical, id, kMedicalColumns);
    if (row.isEmpty())
        return std::nullopt;
    auto s = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    // The person and the medical state may be none; the dates stay plain texts, as stored.
    return Medical{.id = id,
                   .folderId = row.value(QStringLiteral("FolderId")).toLongLong(),
                   .personCode = keyOf(row.value(QStringLiteral("Person_Code"))),
                   .medicineStateId = keyOf(row.value(QStringLiteral("MedicineStateId"))),
                   .tashkhisDate = s("TashkhisDate"),
                   .lastVisitDate = s("LastVisitDate"),
                   .bimarestan = s("Bimarestan"),
                   .sickReason = s("SickReason"),
                   .doctor = s("Doctor"),
                   .doctorView = s("DoctorView"),
                   .darmanDo = s("DarmanDo"),
                   .daro = s("Daro")};
}

SaveOutcome save(db::Database &database, const Medical &m, const QObject *form)
{
    // Person_Code is part of a change as well, so a record can be moved to another person, while
    // its case file is set only at creation.
    QVariantMap row{{QStringLiteral("Person_Code"), orNull(m.personCode)},
                    {QStringLiteral("MedicineStateId"), orNull(m.medicineStateId)},
                    {QStringLiteral("TashkhisDate"), textOrNull(m.tashkhisDate)},
                    {QStringLiteral("LastVisitDate"), textOrNull(m.lastVisitDate)},
                    {QStringLiteral("Bimarestan"), textOrNull(m.bimarestan)},
                    {QStringLiteral("SickReason"), textOrNull(m.sickReason)},
                    {QStringLiteral("Doctor"), textOrNull(m.doctor)},
                    {QStringLiteral("DoctorView"), textOrNull(m.doctorView)},
                    {QStringLiteral("DarmanDo"), textOrNull(m.darmanDo)},
                    {QStringLiteral("Daro"), textOrNull(m.daro)}};
    // Twelve of the struct's fields are the id and columns; the case file is the one column held
    // back from a change.
    if (m.id == -1)
        row.insert(QStringLiteral("FolderId"), m.folderId);
    return NoteData::save(database, kMedical, m.id, row, form, QStringLiteral("aSave"));
}

} // namespace MedicalData

} // namespace casefiles
