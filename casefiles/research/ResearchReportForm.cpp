/*
 * Supplies RecordReportForm with what is particular to the research report: its columns, its
 * filter widgets, its query and a print design in code. The constructor hands the columns to the
 * base first and then creates the filters, query() reads those widgets each time it is called, and
 * builtInDesign() names the printed columns in a list of its own. Nothing ties the two column
 * lists together, so a field renamed in the query's result has to be changed in both.
 */
#include "casefiles/research/ResearchReportForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ResearchData.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "casefiles/staff/StaffCombos.h"
#include "platform/report/DefaultDesign.h"

#include <QComboBox>

namespace casefiles {

TResearchReportForm::TResearchReportForm(QWidget *parent)
    : RecordReportForm({screens::ResearchReport.name(),
                        QStringLiteral("گزارش از تحقیق ها"),
                        {{QStringLiteral("ResearchId"), QStringLiteral("شماره"), 70},
                         {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
                         {QStringLiteral("Shakhs"), QStringLiteral("شخص"), 180},
                         {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
                         {QStringLiteral("ErjaDate"), QStringLiteral("تاریخ ارجاع"), 90},
                         {QStringLiteral("ResearchDate"), QStringLiteral("تاریخ تحقیق"), 90},
                         {QStringLiteral("mohaghegh"), QStringLiteral("محقق"), 160},
                         {QStringLiteral("PazireshDate"), QStringLiteral("تاریخ پذیرش"), 90},
                         {QStringLiteral("HomeState"), QStringLiteral("وضعیت مسکن"), 110}},
                        QStringLiteral("ResearchId"),
                        QStringLiteral("FolderId"),
                        QStringLiteral("گزارش از تحقیقها"),
                        QStringLiteral("Tahghighat"),
                        QStringLiteral("TahghighatReport.fr3")},
                       parent)
{
    m_erjaFrom = ReportFilterKit::datePicker(this, QStringLiteral("DateErjaStart"));
    m_erjaTo = ReportFilterKit::datePicker(this, QStringLiteral("DateErjaEnd"));
    m_from = ReportFilterKit::datePicker(this, QStringLiteral("DateTahStart"));
    m_to = ReportFilterKit::datePicker(this, QStringLiteral("DateTahEnd"));
    m_scholar = ReportFilterKit::combo(this, QStringLiteral("Mohaghegh"));
    // The combo must exist before this call, because the helper dereferences it. It leaves no row
    // selected, so the form opens with no researcher chosen.
    TTahghighat::CreateMohagheghCombo(m_scholar);
    addFilter(QStringLiteral("تاريخ ارجاع از :"), m_erjaFrom);
    // Both ranges use this same label for their end, so each end picker is added straight after
    // its start picker; apart from it, the label would not tell which range it closes.
    addFilter(QStringLiteral("تا تاریخ :"), m_erjaTo);
    addFilter(QStringLiteral("تاريخ تحقیق از :"), m_from);
    addFilter(QStringLiteral("تا تاریخ :"), m_to);
    addFilter(QStringLiteral(" محقق :"), m_scholar);
}

ListQuery TResearchReportForm::query() const
{
    // The values are matched by position, and the four dates are all plain text, so swapping two
    // of them would still compile and filter on the wrong date.
    return ResearchData::report({folderState(), folderType(), m_erjaFrom->text(), m_erjaTo->text(), m_from->text(),
                                 m_to->text(), ReportFilterKit::chosen(m_scholar)});
}

rpt::ReportDesign TResearchReportForm::builtInDesign() const
{
    // Differs from the constructor's columns in its last field: ResearchView is printed here but
    // is not in that list, while HomeState is in that list and is not printed.
    return numberedListDesign(QStringLiteral("frxDBPerson"),
                              {{QStringLiteral("ResearchId"), QStringLiteral("شماره"), 14, {}},
                               {QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 20, {}},
                               {QStringLiteral("Shakhs"), QStringLiteral("شخص"), 36, {}},
                               {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
                               {QStringLiteral("ErjaDate"), QStringLiteral("تاریخ ارجاع"), 24, {}},
                               {QStringLiteral("ResearchDate"), QStringLiteral("تاریخ تحقیق"), 24, {}},
                               {QStringLiteral("mohaghegh"), QStringLiteral("محقق"), 34, {}},
                               {QStringLiteral("ResearchView"), QStringLiteral("نظر محقق"), 80, {}}},
                              QStringLiteral("گزارش از تحقیقها"), true);
}

} // namespace casefiles
