/*
 * Supplies the SELECT behind each side list and reads the guardian's or introducer's row. The list
 * functions run nothing: they hand their SQL and key column to byFolder, which packs them with the
 * case file's number into a ListQuery for the caller. Lookup tables are joined with LEFT OUTER
 * JOIN, so a row with an unset or unknown code stays in the list with a null name. No statement
 * has an ORDER BY, so none of them fixes the order of its rows. sidePerson alone queries the
 * database, taking its table name from SideRecordData.
 */
#include "casefiles/data/SideListData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace casefiles {

namespace {

// The SQL must spell its placeholder exactly :FolderId, and key must be a column that it selects.
ListQuery byFolder(const QString &sql, const QString &key, qint64 folderId)
{
    return {sql, {{QStringLiteral(":FolderId"), folderId}}, key};
}

} // namespace

namespace SideListData {

// deletedStr answers whether the member is still covered, so it runs opposite to the flag: Deleted
// = 1 gives 'خیر'. A null flag falls to ELSE, which shows an unset Sex as 'مرد' and an unset
// Married as 'متاهل'. The result column Married therefore holds this text and not the stored flag.
ListQuery members(qint64 folderId)
{
    // Expr3 joins three parts with single blanks. Sayyed 1, Deleted 0 and Sarparast 1 give 'سید *
    // تحت پوشش* سرپرست *'. With Sayyed and Sarparast both 0 the blanks remain around the middle
    // part. The ELSE '' branches matter, because joining a null with || would make the whole text
    // null.
    return byFolder(
        QStringLiteral(
            "SELECT p.Person_Code, p.FolderId, p.Sarparast, p.Name, p.Family, p.BirthDate, p.IdCertNo, p.NatCode, "
            "p.BankCard, p.BankNumber, p.Cell, p.Description, p.CreateInfo, p.EditInfo, p.FamilyTypeId, "
            "p.FatherName, "
            "CASE WHEN p.Sex = 0 THEN 'زن' ELSE 'مرد' END AS Gender, "
            "CASE WHEN p.Married = 0 THEN 'مجرد' ELSE 'متاهل' END AS Married, "
            "CASE WHEN p.Deleted = 1 THEN 'خیر' ELSE 'بلی' END AS deletedStr, "
            "CASE WHEN p.Sayyed = 1 THEN 'سید *' ELSE '' END || ' ' || "
            "CASE WHEN p.Deleted = 1 THEN 'تحت پوشش نیست*' ELSE 'تحت پوشش*' END || ' ' || "
            "CASE WHEN p.Sarparast = 1 THEN 'سرپرست *' ELSE '' END AS Expr3, "
            "s.InFamilyStateName, si.SecondaryInsurance, t.FamilyTypeName, g.Grade, j.Job "
            "FROM Person p "
            "LEFT OUTER JOIN InFamilyState s ON s.InFamilyStateId = p.InFamilyStateId "
            "LEFT OUTER JOIN SecondaryInsurance si ON si.SecondaryInsuranceId = p.SecondaryInsuranceId "
            "LEFT OUTER JOIN FamilyType t ON t.FamilyTypeId = p.FamilyTypeId "
            "LEFT OUTER JOIN Grade g ON g.GradeId = p.GradeId "
            "LEFT OUTER JOIN Job j ON j.JobId = p.JobId "
            "WHERE p.FolderId = :FolderId"),
        QStringLiteral("Person_Code"), folderId);
}

// RelationId and JobId are returned as codes beside their texts. The relation's column is called
// Text in its own table and is renamed here to RelationText.
ListQuery relatives(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT f.PersonFamilyId, f.FolderId, f.Name, f.Family, f.RelationId, f.BirthYear, "
                                   "f.IdCertNo, f.NatCode, f.JobId, f.Addr, f.Tell, f.Cell, f.AddrJob, f.TellJob, "
                                   "j.Job, r.Text AS RelationText FROM PersonFamily f "
                                   "LEFT OUTER JOIN Job j ON j.JobId = f.JobId "
                                   "LEFT OUTER JOIN Relation r ON r.RelationId = f.RelationId "
                                   "WHERE f.FolderId = :FolderId"),
                    QStringLiteral("PersonFamilyId"), folderId);
}

// The case file is reached through the person: the filter is on p.FolderId, so a reminder without
// a matching Person row is not listed despite the outer join. Shakhs is null when either the name
// or the family name is null.
ListQuery reminders(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT r.ReminderId, r.Person_Code, r.Date, r.Writer, r.ReminderText, r.Cmnt, "
                                   "r.ReminderDate, r.CreateInfo, r.EditInfo, p.Name || ' ' || p.Family AS Shakhs "
                                   "FROM Reminder r LEFT OUTER JOIN Person p ON p.Person_Code = r.Person_Code "
                                   "WHERE p.FolderId = :FolderId"),
                    QStringLiteral("ReminderId"), folderId);
}

// Filtered through the person like the reminders, so a member's comments follow the member when
// Person.FolderId changes.
ListQuery comments(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT c.CommentId, c.Person_Code, c.Writer, c.Date, c.CommentText, c.Cmnt, "
                                   "c.CreateInfo, c.EditInfo, p.Name || ' ' || p.Family AS Shakhs "
                                   "FROM Comment c LEFT OUTER JOIN Person p ON p.Person_Code = c.Person_Code "
                                   "WHERE p.FolderId = :FolderId"),
                    QStringLiteral("CommentId"), folderId);
}

// Unlike reminders and comments, the row has its own FolderId and is filtered by that. Person is
// not joined, so Person_Code comes back as a bare number.
ListQuery medical(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT m.MedicineDataId, m.Person_Code, m.SickReason, m.Daro, m.LastVisitDate, "
                                   "m.DoctorView, m.Doctor, m.MedicineStateId, m.CreateInfo, m.EditInfo, "
                                   "m.Bimarestan, m.DarmanDo, m.TashkhisDate, m.FolderId, "
                                   "s.Text AS MedicineStateText FROM MedicineData m "
                                   "LEFT OUTER JOIN MedicineState s ON s.MedicineStateId = m.MedicineStateId "
                                   "WHERE m.FolderId = :FolderId"),
                    QStringLiteral("MedicineDataId"), folderId);
}

// The sum is a subquery, which keeps one result row per loan however many instalments it has.
// Instalments of 500 paid, 500 paid and 500 unpaid give SumPaid 1000. A loan with nothing paid
// gives null, not 0.
ListQuery loans(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT v.VamId, v.FolderId, v.VamDahande, v.VamAmount, v.GhestAmount, "
                                   "v.StartDate, v.EndDate, v.VamCmnt, v.CreateInfo, v.EditInfo, "
                                   "(SELECT SUM(g.Amount) FROM Ghest g WHERE g.VamId = v.VamId AND g.Paid = 1) "
                                   "AS SumPaid FROM Vam v WHERE v.FolderId = :FolderId"),
                    QStringLiteral("VamId"), folderId);
}

// AsarGozar comes back both as stored and as text. Any value other than 1, null included, reads as
// 'خیر'.
ListQuery income(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT d.DaramadId, d.FolderId, d.Year, d.DaramadTypeId, d.Details, d.Price, "
                                   "d.AsarGozar, t.DaramadTypeName, "
                                   "CASE WHEN d.AsarGozar = 1 THEN 'بلی' ELSE 'خیر' END AS AsarGozarStr "
                                   "FROM Daramad d LEFT OUTER JOIN DaramadType t ON t.DaramadTypeId = d.DaramadTypeId "
                                   "WHERE d.FolderId = :FolderId"),
                    QStringLiteral("DaramadId"), folderId);
}

// Brings no pictures: those are kept in SorateHesabPic under the same key.
ListQuery statements(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT s.SorateHesabId, s.FolderId, s.SorateHesabDate, s.Title, s.CreateInfo, "
                                   "s.EditInfo FROM SorateHesab s WHERE s.FolderId = :FolderId"),
                    QStringLiteral("SorateHesabId"), folderId);
}

// One row per help given, so a supporter with two helps appears twice with the same Tell and Addr.
// Kheirieh and HelpType both call their name column Text, hence the two aliases. Cmnt belongs to
// the help, Comment to the supporter.
ListQuery supporters(qint64 folderId)
{
    return byFolder(QStringLiteral("SELECT h.KheiriehHelpId, h.KheiriehId, h.FolderId, h.HelpPrice, h.HelpTypeId, "
                                   "h.Cmnt, h.Date, h.Babat, h.Year, k.Text AS KheiriehText, k.Tell, k.Addr, "
                                   "k.Comment, t.Text AS HelpTypeText FROM KheiriehHelp h "
                                   "LEFT OUTER JOIN Kheirieh k ON k.KheiriehId = h.KheiriehId "
                                   "LEFT OUTER JOIN HelpType t ON t.HelpTypeId = h.HelpTypeId "
                                   "WHERE h.FolderId = :FolderId"),
                    QStringLiteral("KheiriehHelpId"), folderId);
}

QVariantMap sidePerson(db::Database &database, SideKind kind, qint64 folderId)
{
    // The table name comes from the program, never from input.
    const QString table = SideRecordData::table(kind);
    // Relation and Job are outer joined, so a person without either is still found, with nulls in
    // Text and Job.
    QSqlQuery q = database.exec(QStringLiteral("SELECT s.Name, s.Family, s.NatCode, s.Tell, s.Cell, s.Addr, "
                                               "s.TellJob, s.AddrJob, r.Text, j.Job FROM ") +
                                    table +
                                    QStringLiteral(" s LEFT OUTER JOIN Relation r ON r.RelationId = s.RelationId "
                                                   "LEFT OUTER JOIN Job j ON j.JobId = s.JobId WHERE s.FolderId = ?"),
                                {folderId});
    QVariantMap row;
    if (!q.next())
        return row;
    // Named as written: PostgreSQL answers in lower case.
    const QStringList names = {QStringLiteral("Name"),    QStringLiteral("Family"),  QStringLiteral("NatCode"),
                               QStringLiteral("Tell"),    QStringLiteral("Cell"),    QStringLiteral("Addr"),
                               QStringLiteral("TellJob"), QStringLiteral("AddrJob"), QStringLiteral("Text"),
                               QStringLiteral("Job")};
    // Matched by position: names must follow the order of the SELECT, ten entries on both sides. A
    // column put into the middle of one alone would file the later values under wrong names.
    for (int i = 0; i < names.size(); ++i)
        row.insert(names.at(i), q.value(i));
    return row;
}

} // namespace SideListData

} // namespace casefiles
