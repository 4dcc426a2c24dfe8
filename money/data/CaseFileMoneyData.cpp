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
    q.sql = QStringLiteral("SELECT * FROM (") + q.sql + QStringLiteral(") r WHERE r.FolderId = :OneFolderId");
    q.params.insert(QStringLiteral(":OneFolderId"), folderId);
    return q;
}

} // namespace

ListQuery yearlyPayments(qint64 folderId, int year)
{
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

QVariant headPortraitPerson(db::Database &database, qint64 folderId)
{
    return database.scalar(QStringLiteral("SELECT pp.Person_Code FROM Folder f JOIN PersonPic pp ON pp.Person_Code = "
                                          "f.MainPersonId AND pp.PicTypeId = 8 WHERE f.FolderId = ?"),
                           {folderId});
}

} // namespace money::CaseFileMoneyData
