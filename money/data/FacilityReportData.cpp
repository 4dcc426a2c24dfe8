/*
 * Builds three bound list queries over the facility tables and runs none of them. Each function
 * starts a ReportConditions with a base condition that stands without filters, adds its filters,
 * and hands the SELECT with its joins and key column to query(), whose ListQuery goes back to the
 * caller. The functions share no state and can be called in any order.
 */
#include "money/data/FacilityReportData.h"

#include "casefiles/data/ReportConditions.h"
#include "money/data/FoundationNamespaces.h"

namespace money {

using casefiles::ReportConditions;

namespace FacilityReportData {

ListQuery allocations(const AllocationReportFilter &f)
{
    // An allocation whose family name is NULL is left out whatever the filters are; an empty text
    // still passes.
    ReportConditions c(QStringLiteral("TTakhsis.SickFamily IS NOT NULL"));
    c.dateRange(QStringLiteral("TTakhsis.Date"), f.from, f.to);
    // From here on the filters sit on left-joined tables. A chosen value therefore also drops
    // allocations without a facility row, or for the two Folder filters without a case file,
    // because NULL equals no value.
    c.equals(QStringLiteral("TTashilat.SazmanId"), f.sazmanId);
    c.equals(QStringLiteral("TTashilat.GroupWorkId"), f.groupWorkId);
    c.equals(QStringLiteral("TTashilat.TypeWorkId"), f.typeWorkId);
    c.equals(QStringLiteral("Folder.FolderId"), f.folderId);
    c.equals(QStringLiteral("Folder.FolderTypeId"), f.folderTypeId);
    // The case file is reached from SickCode through Person to Folder and then FolderType; a gap
    // at one step leaves the columns behind it NULL but keeps the allocation.
    return c.query(
        QStringLiteral("SELECT TTakhsis.TakhsisId, TTakhsis.TashilatId, TTakhsis.SickCode, TTakhsis.SickName, "
                       "TTakhsis.SickFamily, TTakhsis.Mounth, TTakhsis.Date, TTakhsis.SumPrice, TTakhsis.Takhfif, "
                       "TTakhsis.Comment, TTashilat.SazmanId, TTashilat.Sazman, TTashilat.MasterName, "
                       "TTashilat.GroupWorkId, TTashilat.GroupWorkName, TTashilat.TypeWorkId, "
                       "TTashilat.TypeWorkName, TTashilat.MosaedatId, TTashilat.Type, TTashilat.TypeComment, "
                       "FolderType.FolderType, Folder.FolderId "
                       "FROM TTakhsis LEFT JOIN Person ON Person.Person_Code = TTakhsis.SickCode "
                       "LEFT JOIN Folder ON Folder.FolderId = Person.FolderId "
                       "LEFT JOIN FolderType ON FolderType.FolderTypeId = Folder.FolderTypeId "
                       "LEFT JOIN TTashilat ON TTashilat.TashilatId = TTakhsis.TashilatId"),
        {}, QStringLiteral("TakhsisId"));
}

ListQuery institutions(const SazmanReportFilter &f)
{
    ReportConditions c(QStringLiteral("TSazman.SazmanId IS NOT NULL"));
    // The group is reached through the service type, so choosing one leaves out institutions that
    // have no service type.
    c.equals(QStringLiteral("TTypeWork.GroupWorkId"), f.groupWorkId);
    c.equals(QStringLiteral("TSazman.TypeWorkId"), f.typeWorkId);
    return c.query(QStringLiteral("SELECT TSazman.*, TTypeWork.TypeWorkName, TTypeWork.GroupWorkId, "
                                  "TGroupWork.GroupWorkName FROM TSazman "
                                  "LEFT JOIN TTypeWork ON TSazman.TypeWorkId = TTypeWork.TypeWorkId "
                                  "LEFT JOIN TGroupWork ON TTypeWork.GroupWorkId = TGroupWork.GroupWorkId"),
                   {}, QStringLiteral("SazmanId"));
}

ListQuery management(const ManagementReportFilter &f)
{
    ReportConditions c(QStringLiteral("TTashilat.SazmanId IS NOT NULL"));
    c.equals(QStringLiteral("TTashilat.SazmanId"), f.sazmanId);
    c.equals(QStringLiteral("TTashilat.GroupWorkId"), f.groupWorkId);
    c.equals(QStringLiteral("TTashilat.TypeWorkId"), f.typeWorkId);
    // The year is compared as text: the date's digits are text on both engines.
    if (!f.year.trimmed().isEmpty())
        c.add(QStringLiteral("SUBSTR(REPLACE(TTashilat.Date, '/', ''), 1, 4) = ?"), {f.year.trimmed()});
    // The month is the row's own Mounth column and is not cut out of the date as the year is.
    c.equals(QStringLiteral("TTashilat.Mounth"), f.month);
    // Expr2 is made from Tel1 and Expr1 from Tel2; readers of the result by name depend on this
    // crossing.
    return c.query(
        QStringLiteral("SELECT TTashilat.TashilatId, TTashilat.SazmanId, TTashilat.Sazman, TTashilat.MasterName, "
                       "TTashilat.GroupWorkId, TTashilat.GroupWorkName, TTashilat.TypeWorkId, "
                       "TTashilat.TypeWorkName, TTashilat.Comment, TTashilat.Mounth, TTashilat.MosaedatId, "
                       "TTashilat.Type, TTashilat.Number, TTashilat.Darsad, TTashilat.Price, TTashilat.TypeComment, "
                       "TTashilat.NumberCounter, TTashilat.PriceCounter, TTashilat.AddrMorajee, "
                       "TTashilat.ZamanPaziresh, TTashilat.Date, TTashilat.Active, REPLACE(TSazman.Tel1, ' ', '') "
                       "AS Expr2, REPLACE(TSazman.Tel2, ' ', '') AS Expr1, TSazman.Mobile, TSazman.Addr "
                       "FROM TTashilat LEFT JOIN TSazman ON TTashilat.SazmanId = TSazman.SazmanId"),
        {}, QStringLiteral("TashilatId"));
}

} // namespace FacilityReportData

} // namespace money
