/*
 * Builds the counselling report screen by handing RecordReportForm its grid columns, field names
 * and print names, then adding an advisor combo and two solar date pickers as filters. query()
 * reads those three widgets together with the case-file state and type held by the base, and
 * passes them on to CouncilData::report. The built-in print design is put together separately from
 * the grid and has fewer columns, because it folds the family name into the name column.
 */
#include "casefiles/council/CouncilReportForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/CouncilData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "casefiles/staff/StaffCombos.h"
#include "platform/report/DefaultDesign.h"

#include <QComboBox>

namespace casefiles {

TCouncilReportForm::TCouncilReportForm(QWidget *parent)
    : RecordReportForm({screens::CouncilReport.name(),
                        QStringLiteral("گزارش از مشاوره ها"),
                        {{QStringLiteral("CouncilId"), QStringLiteral("شماره"), 70},
                         {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
                         {QStringLiteral("Person_Code"), QStringLiteral("ش شخص"), 80},
                         {QStringLiteral("Name"), QStringLiteral("نام"), 110},
                         {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 140},
                         {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
                         {QStringLiteral("CouncilDate"), QStringLiteral("تاریخ مشاوره"), 90},
                         {QStringLiteral("moshaver"), QStringLiteral("مشاور"), 150},
                         {QStringLiteral("SickStatus"), QStringLiteral("وضعیت بیماری"), 200},
                         {QStringLiteral("CouncilView"), QStringLiteral("نظر مشاور"), 200}},
                        QStringLiteral("CouncilId"),
                        QStringLiteral("FolderId"),
                        QStringLiteral("لیست مشاورهها"),
                        QStringLiteral("Moshavereh"),
                        QStringLiteral("MoshaverehReport.fr3")},
                       parent)
{
    m_advisor = ReportFilterKit::combo(this, QStringLiteral("Moshaver"));
    TMoshavereh::CreateMoshaverCombo(m_advisor);
    m_from = ReportFilterKit::datePicker(this, QStringLiteral("DateStart"));
    m_to = ReportFilterKit::datePicker(this, QStringLiteral("DateEnd"));
    addFilter(QStringLiteral("مشاور :"), m_advisor);
    addFilter(QStringLiteral("تاريخ مشاوره از :"), m_from);
    addFilter(QStringLiteral("تا تاریخ :"), m_to);
    // The first load comes last because query() dereferences m_from and m_to, which are null until
    // the lines above have run. The base constructor could not do this load itself, since a
    // virtual call made there would not reach this class's query().
    showRows(query());
}

ListQuery TCouncilReportForm::query() const
{
    // The values are matched by position. The two dates are both plain texts, so swapping them
    // would still compile and would turn the period round.
    return CouncilData::report(
        {folderState(), folderType(), m_from->text(), m_to->text(), ReportFilterKit::chosen(m_advisor)});
}

rpt::ReportDesign TCouncilReportForm::builtInDesign() const
{
    // The loop below finds the name column by its exact text, [frxDBPerson."Name"], and makes it
    // [frxDBPerson."Name"] [frxDBPerson."Family"]. If the data set or field name given here
    // changes, the loop's text must change with it, or nothing matches and the family name
    // silently drops out of the print.
    rpt::ReportDesign design =
        numberedListDesign(QStringLiteral("frxDBPerson"),
                           {{QStringLiteral("CouncilId"), QStringLiteral("شماره"), 14, {}},
                            {QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 20, {}},
                            {QStringLiteral("Name"), QStringLiteral("متقاضی"), 40, {}},
                            {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
                            {QStringLiteral("CouncilDate"), QStringLiteral("تاریخ مشاوره"), 24, {}},
                            {QStringLiteral("moshaver"), QStringLiteral("مشاور"), 32, {}},
                            {QStringLiteral("SickStatus"), QStringLiteral("شرح موضوع"), 52, {}},
                            {QStringLiteral("CouncilView"), QStringLiteral("نظر مشاور"), 52, {}}},
                           QStringLiteral("لیست مشاورهها"), true);
    // The person is shown by name and family.
    for (rpt::ReportPage &page : design.pages)
        for (rpt::Band &band : page.bands)
            for (rpt::ReportObject &o : band.objects)
                if (o.text == QStringLiteral("[frxDBPerson.\"Name\"]"))
                    o.text += QStringLiteral(" [frxDBPerson.\"Family\"]");
    return design;
}

} // namespace casefiles
