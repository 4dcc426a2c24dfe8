#include "casefiles/research/ResearchReportForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/ResearchData.h"
#include "casefiles/records/RecordPrint.h"
#include "casefiles/staff/StaffCombos.h"
#include "platform/report/DefaultDesign.h"

#include <QComboBox>

namespace {

TSolarDatePicker *datePicker(QWidget *parent, const char *name)
{
    auto *d = new TSolarDatePicker(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

} // namespace

TResearchReportForm::TResearchReportForm(QWidget *parent)
    : CaseReportForm({QStringLiteral("ResearchReportForm"),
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
    m_erjaFrom = datePicker(this, "DateErjaStart");
    m_erjaTo = datePicker(this, "DateErjaEnd");
    m_from = datePicker(this, "DateTahStart");
    m_to = datePicker(this, "DateTahEnd");
    m_scholar = new QComboBox(this);
    m_scholar->setObjectName(QStringLiteral("Mohaghegh"));
    TTahghighat::CreateMohagheghCombo(m_scholar);
    addFilter(QStringLiteral("تاريخ ارجاع از :"), m_erjaFrom);
    addFilter(QStringLiteral("تا تاریخ :"), m_erjaTo);
    addFilter(QStringLiteral(" محقق :"), m_scholar);
    addFilter(QStringLiteral("تاريخ تحقیق از :"), m_from);
    addFilter(QStringLiteral("تا تاریخ :"), m_to);
}

ListQuery TResearchReportForm::query() const
{
    return ResearchData::report({folderState(), folderType(), m_erjaFrom->text(), m_erjaTo->text(), m_from->text(),
                                 m_to->text(), chosenValue(m_scholar)});
}

rpt::ReportDesign TResearchReportForm::builtInDesign() const
{
    return numberedListDesign(QStringLiteral("frxDBPerson"),
                              {{QStringLiteral("ResearchId"), QStringLiteral("شماره"), 14, {}},
                               {QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 16, {}},
                               {QStringLiteral("Shakhs"), QStringLiteral("شخص"), 36, {}},
                               {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
                               {QStringLiteral("ErjaDate"), QStringLiteral("تاریخ ارجاع"), 22, {}},
                               {QStringLiteral("ResearchDate"), QStringLiteral("تاریخ تحقیق"), 22, {}},
                               {QStringLiteral("mohaghegh"), QStringLiteral("محقق"), 34, {}},
                               {QStringLiteral("ResearchView"), QStringLiteral("نظر محقق"), 80, {}}},
                              QStringLiteral("گزارش از تحقیقها"), true);
}
