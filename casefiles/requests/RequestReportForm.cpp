/*
 * Describes the request report to its base form: the constructor supplies the grid columns and
 * adds five filters, query() turns the filter values into a database query, and builtInDesign()
 * lays out the same columns for print. The filter controls are created once and kept in members,
 * which query() reads each time it is called, so it reflects what the user has entered by then.
 */
#include "casefiles/requests/RequestReportForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "casefiles/requests/TRequest.h"
#include "platform/report/DefaultDesign.h"

#include <QComboBox>
#include <QLineEdit>

namespace casefiles {

// The first string of a column is the field name in the query's result. The same eight names recur
// in builtInDesign(), so adding or renaming a column means changing both places. Note that Text
// carries the request type and Request carries the subject.
TRequestReportForm::TRequestReportForm(QWidget *parent)
    : RecordReportForm({screens::RequestReport.name(),
                        QStringLiteral("گزارش از درخواست ها"),
                        {{QStringLiteral("Request_Code"), QStringLiteral("شماره"), 70},
                         {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
                         {QStringLiteral("Shakhs"), QStringLiteral("متقاضی"), 180},
                         {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
                         {QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست"), 100},
                         {QStringLiteral("Text"), QStringLiteral("نوع درخواست"), 140},
                         {QStringLiteral("Request"), QStringLiteral("موضوع درخواست"), 220},
                         {QStringLiteral("State"), QStringLiteral("وضعیت"), 120}},
                        QStringLiteral("Request_Code"),
                        QStringLiteral("FolderId"),
                        QStringLiteral("لیست درخواستها"),
                        QStringLiteral("Request"),
                        QStringLiteral("RequestReport.fr3")},
                       parent)
{
    m_type = ReportFilterKit::combo(this, QStringLiteral("RequestTypeCombo"));
    // This filler clears the selection itself, so the type filter starts with nothing chosen.
    TRequest::CreateRequestTypeCombo(m_type);
    m_state = ReportFilterKit::combo(this, QStringLiteral("StateCombo"));
    TRequest::CreateRequestStateCombo(m_state);
    // The state filler, unlike the type filler, does not clear the selection in its own code, so
    // it is done here; otherwise the report could open already narrowed to one state.
    m_state->setCurrentIndex(-1);
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("RequestNameEdit"));
    m_from = ReportFilterKit::datePicker(this, QStringLiteral("DateStart"));
    m_to = ReportFilterKit::datePicker(this, QStringLiteral("DateEnd"));
    addFilter(QStringLiteral("نوع درخواست :"), m_type);
    addFilter(QStringLiteral("وضعیت درخواست :"), m_state);
    addFilter(QStringLiteral("موضوع درخواست :"), m_subject);
    addFilter(QStringLiteral("تاريخ درخواست از :"), m_from);
    addFilter(QStringLiteral("تا تاریخ :"), m_to);
}

// The values are matched by position: case-file state and type, request type and state, subject,
// then the two dates. The subject and the dates are all text, so swapping two of them would
// compile and only show up as wrong rows.
ListQuery TRequestReportForm::query() const
{
    return RequestData::report({folderState(), folderType(), ReportFilterKit::chosen(m_type),
                                ReportFilterKit::chosen(m_state), m_subject->text(), m_from->text(), m_to->text()});
}

// Print widths are separate from the grid's pixel widths and add up to 216 here
// (14+20+36+24+24+26+50+22), so widening one column means checking the total against the page.
rpt::ReportDesign TRequestReportForm::builtInDesign() const
{
    return numberedListDesign(QStringLiteral("frxDBPerson"),
                              {{QStringLiteral("Request_Code"), QStringLiteral("شماره"), 14, {}},
                               {QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 20, {}},
                               {QStringLiteral("Shakhs"), QStringLiteral("متقاضی"), 36, {}},
                               {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
                               {QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست"), 24, {}},
                               {QStringLiteral("Text"), QStringLiteral("نوع درخواست"), 26, {}},
                               {QStringLiteral("Request"), QStringLiteral("موضوع درخواست"), 50, {}},
                               {QStringLiteral("State"), QStringLiteral("وضعیت"), 22, {}}},
                              QStringLiteral("لیست درخواستها"), true);
}

} // namespace casefiles
