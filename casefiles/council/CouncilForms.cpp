/*
 * Builds the screens that show counselling sessions: the searchable list of all of them, the
 * read-only detail and the list for one case file. The base classes run the lists, while the code
 * here supplies columns, queries, the editor, removal and the printed report. Both lists identify
 * a row by CouncilId and pass that key to the detail form, which reads the session afresh. The
 * picture tab is defined once and shared with the editor.
 */
#include "casefiles/council/CouncilForms.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/council/CouncilEditForm.h"
#include "casefiles/data/CouncilData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/staff/StaffCombos.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QAction>

namespace casefiles {

// One definition serves the editor and the detail form, so both show the same picture column.
QList<PictureTabs::Tab> councilPictureTabs(bool editable)
{
    // For a read-only form the three action names come back empty, while the caption and the
    // column stay the same.
    auto names = [editable](const char *a) { return editable ? QString::fromLatin1(a) : QString(); };
    return {{QStringLiteral("اصل مشاوره"), QStringLiteral("Pic"), names("Load"), names("Clear"), names("AMaximize")}};
}

TCouncilListForm::TCouncilListForm(QWidget *parent)
    : CaseRecordListForm(
          screens::CouncilList.name(), QStringLiteral("ليست مشاوره ها"),
          {{QStringLiteral("CouncilId"), QStringLiteral("شماره"), 70},
           {QStringLiteral("CouncilDate"), QStringLiteral("تاريخ مشاوره"), 90},
           {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
           {QStringLiteral("Name"), QStringLiteral("نام"), 110},
           {QStringLiteral("Family"), QStringLiteral("نام خانوادگي"), 140},
           {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
           {QStringLiteral("moshaver"), QStringLiteral("مشخصات مشاور"), 160}},
          QStringLiteral("CouncilId"),
          {QStringLiteral("جزئيات مشاوره"),
           {QStringLiteral("مشاور :"), QStringLiteral("تاريخ مشاوره از :"), QStringLiteral("تا تاریخ :")}},
          parent)
{
    // The editor and the removal are registered before start, which comes last so that the page
    // begins with both in place.
    page()->setEditor<TCouncilEditForm>(screens::CouncilEdit);
    // The delete action's object name is passed along, so the removal is reported under the
    // control that asked for it.
    setRemove([this](qint64 key) { return CouncilData::remove(key, this, m_aDelete->objectName()); });
    start();
}

void TCouncilListForm::fillCombo()
{
    TMoshavereh::CreateMoshaverCombo(page()->combo());
}

ListQuery TCouncilListForm::query(const RecordListPage &p) const
{
    // The filter is filled by position, so the order has to match the fields of the filter type:
    // year, counsellor, from, to, case file.
    return CouncilData::list({p.year(), p.comboValue(), p.from(), p.to(), p.searchFolder()});
}

void TCouncilListForm::showDetail(qint64 key)
{
    // The form lives on the stack, so ShowDialog must not return before it is closed. The second
    // list opens its detail the same way.
    TCouncilDetailForm detail(CouncilDetailInput{key}, this);
    TLib::ShowDialog(&detail);
}

std::unique_ptr<rpt::Report> TCouncilListForm::listReport()
{
    const QString title = QStringLiteral("لیست مشاوره ها");
    // The columns repeat those of the grid, with widths for paper instead of pixels. Their names
    // must be columns of the list's query, and a column added to the grid reaches the printout
    // only if it is added here too.
    const rpt::ReportDesign design =
        numberedListDesign(QStringLiteral("frxDBDataset1"),
                           {{QStringLiteral("CouncilId"), QStringLiteral("شماره"), 16, {}},
                            {QStringLiteral("CouncilDate"), QStringLiteral("تاريخ مشاوره"), 22, {}},
                            {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 18, {}},
                            {QStringLiteral("Name"), QStringLiteral("نام"), 26, {}},
                            {QStringLiteral("Family"), QStringLiteral("نام خانوادگي"), 32, {}},
                            {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
                            {QStringLiteral("moshaver"), QStringLiteral("مشخصات مشاور"), 42, {}}},
                           title);
    // The dataset name must be the one given to the design above, since that name links the design
    // to the rows. The rows come from the grid's own model, so the printout follows the search on
    // screen.
    return recordReport(QStringLiteral("Moshavereh"), QStringLiteral("MoshaverehList.fr3"), design,
                        QStringLiteral("frxDBDataset1"), page()->grid()->listModel(), title);
}

TCouncilDetailForm::TCouncilDetailForm(const CouncilDetailInput &input, QWidget *parent)
    : CaseRecordDetailForm(screens::CouncilDetail.name(), QStringLiteral("جزئيات مشاوره"),
                           QStringLiteral("جزئيات مشاوره"), QStringLiteral("CouncilPics"), QStringLiteral("CouncilId"),
                           councilPictureTabs(false), parent)
{
    // An unknown number gives an empty map. Each look-up then yields an empty text, so the form
    // opens with blank fields instead of failing.
    const QVariantMap r = CouncilData::read(input.CouncilDetailCouncilId);
    auto text = [&r](const char *column) { return r.value(QLatin1String(column)).toString(); };
    addField(QStringLiteral("شماره پرونده :"), text("FolderId"));
    addField(QStringLiteral("شخص :"), text("Shakhs"));
    addField(QStringLiteral("تاريخ مشاوره :"), text("CouncilDate"));
    addField(QStringLiteral("نام مشاور :"), text("AdvisorName"));
    addField(QStringLiteral("نام خانوادگي مشاور :"), text("AdvisorFamily"));
    addMemo(QStringLiteral("وضعيت :"), text("SickStatus"));
    addMemo(QStringLiteral("نظر مشاور :"), text("CouncilView"));
    // The pictures get their key only when the session was found; otherwise the tab stays without
    // a record.
    if (!r.isEmpty())
        pictures()->setKey(input.CouncilDetailCouncilId);
}

// Here Name and Family are the counsellor's, while in the list of all sessions the same column
// names stand for the member. The base class gets the case file's number and the function that
// builds the query, so nothing is left to do in the body.
TSickCouncilForm::TSickCouncilForm(const SickCouncilInput &input, QWidget *parent)
    : FolderRecordListForm(screens::SickCouncil.name(), QStringLiteral("مشاورههاي پرونده"),
                           QStringLiteral("مشاهده مشاوره"),
                           {{QStringLiteral("CouncilId"), QStringLiteral("شماره"), 70},
                            {QStringLiteral("CouncilDate"), QStringLiteral("تاريخ مشاوره"), 90},
                            {QStringLiteral("Name"), QStringLiteral("نام مشاور"), 110},
                            {QStringLiteral("Family"), QStringLiteral("نام خانوادگي مشاور"), 140}},
                           QStringLiteral("CouncilId"), input.SickCouncilFolderId, &CouncilData::folderCouncils, parent)
{
}

void TSickCouncilForm::showDetail(qint64 key)
{
    TCouncilDetailForm detail(CouncilDetailInput{key}, this);
    TLib::ShowDialog(&detail);
}

} // namespace casefiles
