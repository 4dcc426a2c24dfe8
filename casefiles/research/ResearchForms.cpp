/*
 * Provides the screens for research visits: a filtered list, a detail window and the list of one
 * case file's visits. Both lists pass a visit's id to the same detail window, which reads the
 * record afresh by that id. The filtered list also opens the editor, deletes, and prints the rows
 * it has loaded. The picture tabs are defined once for the detail window and the editor, so both
 * show the same two pictures.
 */
#include "casefiles/research/ResearchForms.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/ResearchData.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/research/ResearchEditForm.h"
#include "casefiles/staff/StaffCombos.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QAction>

namespace casefiles {

// Without editing, the action names come back empty while the titles and picture columns stay:
// names("Load") gives "Load" for the editor and an empty string for the detail window.
QList<PictureTabs::Tab> researchPictureTabs(bool editable)
{
    auto names = [editable](const char *a) { return editable ? QString::fromLatin1(a) : QString(); };
    return {
        {QStringLiteral("اصل تحقيق"), QStringLiteral("Pic"), names("Load"), names("Clear"), names("AMaximize")},
        {QStringLiteral("اصل تحقیق ۲"), QStringLiteral("Pic2"), names("Load2"), names("Clear2"), names("Maximize2")}};
}

// Column names must match the list query's result. The researcher is Moahaghegh here and in
// listReport(), but Mohaghegh in the detail record, so the two spellings are not interchangeable.
TResearchListForm::TResearchListForm(QWidget *parent)
    : CaseRecordListForm(screens::ResearchList.name(), QStringLiteral("ليست تحقيق ها"),
                         {{QStringLiteral("ResearchId"), QStringLiteral("شماره"), 70},
                          {QStringLiteral("ErjaDate"), QStringLiteral("تاريخ ارجاع"), 90},
                          {QStringLiteral("ResearchDate"), QStringLiteral("تاريخ تحقيق"), 90},
                          {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
                          {QStringLiteral("shakhs"), QStringLiteral("شخص"), 180},
                          {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
                          {QStringLiteral("Moahaghegh"), QStringLiteral("محقق"), 160}},
                         QStringLiteral("ResearchId"),
                         {QStringLiteral("مشاهده تحقیق"),
                          {QStringLiteral("محقق :"), QStringLiteral("تاريخ تحقیق از :"), QStringLiteral("تا تاریخ :")}},
                         parent)
{
    page()->setEditor<TResearchEditForm>(screens::ResearchEdit);
    // The delete action's name is looked up when a row is removed, not when this is set.
    setRemove([this](qint64 key) { return ResearchData::remove(key, this, m_aDelete->objectName()); });
    // Called here, after the editor and the remover are set, and not from the base constructor,
    // where virtual calls such as fillCombo() and query() would not yet reach this class.
    start();
}

// Fills the researcher list alone; the editor passes the same filler a second combo for the
// companion.
void TResearchListForm::fillCombo()
{
    TTahghighat::CreateMohagheghCombo(page()->combo());
}

// comboValue() is the researcher chosen in the combo that fillCombo() filled. The values are
// matched by position, so their order must follow what ResearchData::list() takes.
ListQuery TResearchListForm::query(const RecordListPage &p) const
{
    return ResearchData::list({p.year(), p.comboValue(), p.from(), p.to(), p.searchFolder()});
}

void TResearchListForm::showDetail(qint64 key)
{
    TResearchDetailForm detail(ResearchDetailInput{key}, this);
    TLib::ShowDialog(&detail);
}

// Builds the report over the grid's own model, so it prints the rows already loaded and runs no
// new query.
std::unique_ptr<rpt::Report> TResearchListForm::listReport()
{
    const QString title = QStringLiteral("لیست تحقیق ها");
    // The dataset name must be the same here and in recordReport() below, or the design's columns
    // would have no data to bind to. The widths add up to 180.
    const rpt::ReportDesign design =
        numberedListDesign(QStringLiteral("frxDBDataset1"),
                           {{QStringLiteral("ResearchId"), QStringLiteral("شماره"), 16, {}},
                            {QStringLiteral("ErjaDate"), QStringLiteral("تاريخ ارجاع"), 22, {}},
                            {QStringLiteral("ResearchDate"), QStringLiteral("تاريخ تحقيق"), 22, {}},
                            {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 18, {}},
                            {QStringLiteral("shakhs"), QStringLiteral("شخص"), 40, {}},
                            {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
                            {QStringLiteral("Moahaghegh"), QStringLiteral("محقق"), 38, {}}},
                           title);
    return recordReport(QStringLiteral("Tahghighat"), QStringLiteral("TahghighatList.fr3"), design,
                        QStringLiteral("frxDBDataset1"), page()->grid()->listModel(), title);
}

// Reads the visit once into a map and shows it as text fields and memos.
TResearchDetailForm::TResearchDetailForm(const ResearchDetailInput &input, QWidget *parent)
    : CaseRecordDetailForm(screens::ResearchDetail.name(), QStringLiteral("جزئيات ارزیابی"),
                           QStringLiteral("جزئيات تحقيق"), QStringLiteral("ResearchPics"), QStringLiteral("ResearchId"),
                           researchPictureTabs(false), parent)
{
    const QVariantMap r = ResearchData::read(input.ResearchDetailResearchId);
    // Keys are case-sensitive, and a missing one gives an empty string without an error: Shakhs is
    // right here although the list's column is shakhs. A visit that was not found therefore shows
    // blank fields.
    auto text = [&r](const char *column) { return r.value(QLatin1String(column)).toString(); };
    addField(QStringLiteral("شماره پرونده :"), text("FolderId"));
    addField(QStringLiteral("شخص :"), text("Shakhs"));
    addField(QStringLiteral("محقق :"), text("Mohaghegh"));
    addField(QStringLiteral("وضعيت منزل :"), text("HomeState"));
    addField(QStringLiteral("تاريخ تحقيق :"), text("ResearchDate"));
    addField(QStringLiteral("تاريخ ارجاع :"), text("ErjaDate"));
    addMemo(QStringLiteral("كمك هاي پيشنهادي :"), text("HelpComment"));
    addMemo(QStringLiteral("نظر محقق :"), text("ResearchView"));
    // An empty map means no such visit, and then the pictures are given no key to load by.
    if (!r.isEmpty())
        pictures()->setKey(input.ResearchDetailResearchId);
}

// The query is passed as a function together with the case file's id, so the base form can run it
// for that file. The researcher's first and last names are separate columns here, unlike the
// single one in the main list.
TSickResearchForm::TSickResearchForm(const SickResearchInput &input, QWidget *parent)
    : FolderRecordListForm(
          screens::SickResearch.name(), QStringLiteral("تحقیقات پرونده"), QStringLiteral("مشاهده تحقیق"),
          {{QStringLiteral("ResearchId"), QStringLiteral("شماره"), 70},
           {QStringLiteral("ErjaDate"), QStringLiteral("تاريخ ارجاع"), 90},
           {QStringLiteral("ResearchDate"), QStringLiteral("تاريخ تحقيق"), 90},
           {QStringLiteral("HomeState"), QStringLiteral("وضعيت منزل"), 120},
           {QStringLiteral("Name"), QStringLiteral("نام محقق"), 110},
           {QStringLiteral("Family"), QStringLiteral("نام خانوادگي محقق"), 140}},
          QStringLiteral("ResearchId"), input.SickResearchFolderId, &ResearchData::folderResearch, parent)
{
}

// The key is the ResearchId named above as the key column, which is what the detail window
// expects.
void TSickResearchForm::showDetail(qint64 key)
{
    TResearchDetailForm detail(ResearchDetailInput{key}, this);
    TLib::ShowDialog(&detail);
}

} // namespace casefiles
