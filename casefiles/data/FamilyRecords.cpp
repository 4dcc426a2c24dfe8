#include "casefiles/data/FamilyRecords.h"
#include "casefiles/data/NoteData.h"

#include <QVariantMap>

namespace casefiles {

namespace {

QVariant text(const QString &value)
{
    const QString t = value.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant key(const std::optional<qint64> &value)
{
    return value ? QVariant(qlonglong(*value)) : QVariant();
}

std::optional<qint64> keyOf(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

const NoteTable kRelatives{QStringLiteral("PersonFamily"), QStringLiteral("PersonFamilyId"),
                           QStringLiteral("ثبت اطلاعات بستگان پرونده "),
                           QStringLiteral("ويرايش اطلاعات بستگان پرونده "), QStringLiteral("FolderId")};

const NoteTable kMedical{QStringLiteral("MedicineData"), QStringLiteral("MedicineDataId"),
                         QStringLiteral("ثبت اطلاعات پزشكي پرونده"), QStringLiteral("ويرايش اطلاعات پزشكي پرونده"),
                         QStringLiteral("Person_Code")};

const QStringList kRelativeColumns = {
    QStringLiteral("FolderId"), QStringLiteral("RelationId"), QStringLiteral("Name"),      QStringLiteral("Family"),
    QStringLiteral("IdCertNo"), QStringLiteral("NatCode"),    QStringLiteral("BirthYear"), QStringLiteral("JobId"),
    QStringLiteral("Tell"),     QStringLiteral("Cell"),       QStringLiteral("Addr"),      QStringLiteral("TellJob"),
    QStringLiteral("AddrJob")};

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
    if (row.isEmpty())
        return std::nullopt;
    auto s = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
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
    QVariantMap row{{QStringLiteral("RelationId"), key(r.relationId)},
                    {QStringLiteral("Name"), text(r.name)},
                    {QStringLiteral("Family"), text(r.family)},
                    {QStringLiteral("IdCertNo"), text(r.idCertNo)},
                    {QStringLiteral("NatCode"), text(r.natCode)},
                    {QStringLiteral("BirthYear"), text(r.birthYear)},
                    {QStringLiteral("JobId"), key(r.jobId)},
                    {QStringLiteral("Tell"), text(r.tell)},
                    {QStringLiteral("Cell"), text(r.cell)},
                    {QStringLiteral("Addr"), text(r.addr)},
                    {QStringLiteral("TellJob"), text(r.tellJob)},
                    {QStringLiteral("AddrJob"), text(r.addrJob)}};
    if (r.id == -1)
        row.insert(QStringLiteral("FolderId"), r.folderId);
    return NoteData::save(database, kRelatives, r.id, row, form, QStringLiteral("aSave"));
}

} // namespace RelativeData

namespace MedicalData {

const QString &table()
{
    return kMedical.table;
}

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
    QVariantMap row{{QStringLiteral("Person_Code"), key(m.personCode)},
                    {QStringLiteral("MedicineStateId"), key(m.medicineStateId)},
                    {QStringLiteral("TashkhisDate"), text(m.tashkhisDate)},
                    {QStringLiteral("LastVisitDate"), text(m.lastVisitDate)},
                    {QStringLiteral("Bimarestan"), text(m.bimarestan)},
                    {QStringLiteral("SickReason"), text(m.sickReason)},
                    {QStringLiteral("Doctor"), text(m.doctor)},
                    {QStringLiteral("DoctorView"), text(m.doctorView)},
                    {QStringLiteral("DarmanDo"), text(m.darmanDo)},
                    {QStringLiteral("Daro"), text(m.daro)}};
    if (m.id == -1)
        row.insert(QStringLiteral("FolderId"), m.folderId);
    return NoteData::save(database, kMedical, m.id, row, form, QStringLiteral("aSave"));
}

} // namespace MedicalData

} // namespace casefiles
