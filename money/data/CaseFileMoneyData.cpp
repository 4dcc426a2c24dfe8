/*
 * Builds the queries for one case file out of the casefiles report queries. Most of them wrap the
 * finished report SQL in an outer SELECT, and the cardex versions add a second layer with more
 * columns. The wrapping changes only the text, so parameters bound by an inner layer stay valid.
 * headPortraitPerson alone reads the database itself.
 */
#include "money/data/CaseFileMoneyData.h"

#include "casefiles/data/FolderReportData.h"
#include "casefiles/data/OtherPaymentReportData.h"
#include "casefiles/data/ReportConditions.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

namespace money::CaseFileMoneyData {

namespace {

// The report's rows narrowed to one case file.
ListQuery ofFolder(ListQuery q, qint64 folderId)
{
    // Relies on the report having a FolderId column. The parameter is added to the report's own,
    // so its name must not be one the report already uses.
    q.sql = QStringLiteral("SELECT * FROM (") + q.sql + QStringLiteral(") r WHERE r.FolderId = :OneFolderId");
    q.params.insert(QStringLiteral(":OneFolderId"), folderId);
    return q;
}

} // namespace

ListQuery yearlyPayments(qint64 folderId, int year)
{
    // The conditions go inside the union, not around it. The year column is the one paymentUnion
    // names for the part, while the folder is matched through the alias p, which the part has to
    // provide.
    return casefiles::OtherPaymentReportData::paymentUnion(
        [&](casefiles::ReportConditions &c, const casefiles::OtherPaymentReportData::PartColumns &p) {
            c.equals(p.year, year);
            c.equals(QStringLiteral("p.FolderId"), folderId);
        });
}

ListQuery caseFileRow(qint64 folderId)
{
    return ofFolder(casefiles::FolderReportData::folderReport({}), folderId);
}

ListQuery caseFilePersons(qint64 folderId)
{
    return ofFolder(casefiles::FolderReportData::personReport({}), folderId);
}

// The job and the birth city are subqueries and Moaref is a LEFT JOIN, so a case file without them
// keeps its row, with nulls in those columns.
ListQuery cardexRow(qint64 folderId)
{
    ListQuery q = caseFileRow(folderId);
    q.sql =
        QStringLiteral(
            "SELECT c.*, f.UpdateDate, f.OstanId, f.CityId, mo.Name AS MoarefName, mo.Family AS MoarefFamily, "
            "mo.Tell AS MoarefTell, mo.Cell AS MoarefCell, "
            "(SELECT j.Job FROM Person mp JOIN Job j ON j.JobId = mp.JobId WHERE mp.Person_Code = c.MainPersonId) "
            "AS MainPersonJob, "
            "(SELECT ci.City FROM Person mp JOIN City ci ON ci.CityId = mp.BirthCityId "
            "WHERE mp.Person_Code = c.MainPersonId) AS MainPersonBirthCity FROM (") +
        q.sql +
        QStringLiteral(") c JOIN Folder f ON f.FolderId = c.FolderId LEFT JOIN Moaref mo ON mo.FolderId = c.FolderId");
    return q;
}

// A null flag falls to the ELSE branch: a person with Deleted null is printed as covered, and one
// with Married null as married.
ListQuery cardexPersons(qint64 folderId)
{
    ListQuery q = caseFilePersons(folderId);
    q.sql = QStringLiteral("SELECT c.*, CASE WHEN c.Sex = 0 THEN 'زن' ELSE 'مرد' END AS Gender, "
                           "CASE WHEN c.Married = 0 THEN 'مجرد' ELSE 'متاهل' END AS MarriedText, "
                           "CASE WHEN c.Sarparast = 1 THEN 'سرپرست ' ELSE 'غیر سرپرست' END AS SarparastText, "
                           "CASE WHEN c.Deleted = 1 THEN 'خیر' ELSE 'بلی' END AS CoveredText, "
                           "(SELECT mp.Sarparast FROM Folder f JOIN Person mp ON mp.Person_Code = f.MainPersonId "
                           "WHERE f.FolderId = c.FolderId) AS MainPersonSarparast FROM (") +
            q.sql + QStringLiteral(") c");
    return q;
}

QVariant headPortraitPerson(db::Database &database, qint64 folderId)
{
    return database.scalar(QStringLiteral("SELECT pp.Person_Code FROM Folder f JOIN PersonPic pp ON pp.Person_Code = "
                                          "f.MainPersonId AND pp.PicTypeId = 8 WHERE f.FolderId = ?"),
                           {folderId});
}

} // namespace money::CaseFileMoneyData
