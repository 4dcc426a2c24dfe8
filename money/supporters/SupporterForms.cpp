/*
 * Keeps the supporters and reports on the help they gave. The list screen opens the editor for a
 * new or chosen supporter, deletes one, and reads its grid again afterwards; the editor loads and
 * saves a single row through SupporterData. The report screen turns its tick boxes and fields into
 * a HelpFilter, loads the grid with it and prints that grid's model. There applyStates keeps the
 * controls in step with the boxes, and filter relies on it for cleared fields.
 */
#include "money/supporters/SupporterForms.h"

#include "casefiles/data/CompareOperators.h"
#include "casefiles/data/TClient.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ArabicLetters.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace money {

namespace {

// A dataset name is used twice, in the design and when the rows are attached, and the two have to
// agree for the design's fields to find their values.
const QString kListDataset = QStringLiteral("frxDBDataset1");
const QString kHelpDataset = QStringLiteral("frxDBPerson");
const QString kHelpArea = QStringLiteral("Reports/Folder");
const QString kHelpFile = QStringLiteral("KheiriehHelpReport.fr3");

// Static, as the editor is given a reference; the table is built once, on the first call.
const QList<EditorField<KheiriehRow>> &supporterFields()
{
    static const QList<EditorField<KheiriehRow>> fields{
        {"نام :", "edtText", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &KheiriehRow::Text},
        {"تلفن :", "edtTell", FieldControl::Edit, 15, IMEditType::AllText, kNever, &KheiriehRow::Tell},
        {"آدرس :", "edtAddr", FieldControl::Edit, 250, IMEditType::AllText, kNever, &KheiriehRow::Addr},
    };
    return fields;
}

// Text that is no whole number gives nullopt instead of the 0 that toLongLong returns on failure,
// so the filter can tell a missing value from a typed 0. A number above 9223372036854775807 does
// not fit and gives nullopt too.
std::optional<qint64> typedNumber(const QLineEdit *edit)
{
    bool ok = false;
    const qint64 n = TLib::GetNumber(edit->text()).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Without the check a combo with no choice would turn into key 0, since toLongLong on an invalid
// or null value gives 0, and the report would ask for that key.
std::optional<qint64> chosenKey(const QComboBox *combo)
{
    const QVariant v = casefiles::ReportFilterKit::chosen(combo);
    return v.isValid() && !v.isNull() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
}

// The built-in design of the help report, used for both printing and designing. Its field names
// have to match the columns of the report grid, because that grid's model is the dataset; the
// help's own number and its "Cmnt" text are in the grid but not on paper.
rpt::ReportDesign helpDesign()
{
    return casefiles::numberedListDesign(
        kHelpDataset,
        {{QStringLiteral("KheiriehName"), QStringLiteral("نام حامی"), 34, {}},
         {QStringLiteral("Date"), QStringLiteral("تاریخ"), 22, {}},
         {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 16, {}},
         {QStringLiteral("Name"), QStringLiteral("نام مددجو"), 24, {}},
         {QStringLiteral("Family"), QStringLiteral("نام خانوادگی مددجو"), 30, {}},
         {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 24, {}},
         {QStringLiteral("HelpTypeName"), QStringLiteral("نوع کمک"), 24, {}},
         {QStringLiteral("HelpPrice"), QStringLiteral("میزان کمک"), 26, QStringLiteral("#,##0")},
         {QStringLiteral("Babat"), QStringLiteral("بابت"), 30, {}}},
        QStringLiteral("لیست مددجویان حمایت شده"), true);
}

} // namespace

// ---- supporters list ------------------------------------------------------------------------------

TKheiriehForm::TKheiriehForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::Kheirieh.name());
    setWindowTitle(QStringLiteral("حاميان"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    // Made apart from the other columns because its footer, the count of rows, is set after
    // construction.
    GridColumn first(QStringLiteral("KheiriehId"), QStringLiteral("شماره"), 60);
    first.footer = FooterKind::Count;
    m_grid = new ListGrid({first,
                           {QStringLiteral("Text"), QStringLiteral("نام حامي"), 200},
                           {QStringLiteral("Tell"), QStringLiteral("تلفن تماس"), 110},
                           {QStringLiteral("Addr"), QStringLiteral("آدرس"), 260},
                           {QStringLiteral("Comment"), QStringLiteral("توضيحات"), 200}},
                          QStringLiteral("KheiriehId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSearchPanelVisible(true);
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ويرايش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                             [this] { aDeleteExecute(); });
    QAction *aPrint = TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ ليست"),
                                            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { aPrintExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    // Activating a row takes the same path as the edit action, so the check for a current row in
    // aEditExecute covers both.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aEditExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aNew, aEdit, aDelete, aPrint}, back));
    resize(900, 520);
    m_grid->Run(SupporterData::supporters());
}

void TKheiriehForm::aNewExecute()
{
    // -1 tells the editor to start an empty supporter. The list is read again when the dialog has
    // returned, whether or not anything was saved.
    TKheiriehEditForm editor(KheiriehEditInput{-1}, this);
    TLib::ShowDialog(&editor);
    m_grid->Run(SupporterData::supporters());
}

void TKheiriehForm::aEditExecute()
{
    // Without a current row there is no key to open. The key comes from the "KheiriehId" column,
    // so that column has to stay in the grid.
    if (m_grid->currentRow() < 0)
        return;
    TKheiriehEditForm editor(KheiriehEditInput{m_grid->currentValue(QStringLiteral("KheiriehId")).toLongLong()}, this);
    TLib::ShowDialog(&editor);
    m_grid->Refresh();
}

void TKheiriehForm::aDeleteExecute()
{
    // The row is tested first, so with nothing selected the question is not asked. Anything but a
    // yes leaves the method before the database is touched.
    if (m_grid->currentRow() < 0 ||
        !TLib::Message(QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"), IMsgType::Warning, IMsgButton::YesNo))
        return;
    const SaveOutcome out =
        SupporterData::remove(SQLConn(), m_grid->currentValue(QStringLiteral("KheiriehId")).toLongLong(), this);
    // A failed delete ends here and leaves the grid as it was.
    if (!out.ok()) {
        TLib::Message(SupporterData::cannotDeleteText(), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // An outcome that is ok but has key 0 means the row was already gone. The user is told so, and
    // the list is read again in this case too, which takes the vanished row off the screen.
    if (out.key == 0)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    m_grid->Run(SupporterData::supporters());
}

std::unique_ptr<rpt::Report> TKheiriehForm::printedList() const
{
    auto report = std::make_unique<rpt::Report>();
    report->setDesign(casefiles::numberedListDesign(kListDataset,
                                                    {{QStringLiteral("KheiriehId"), QStringLiteral("شماره"), 16, {}},
                                                     {QStringLiteral("Text"), QStringLiteral("نام حامي"), 45, {}},
                                                     {QStringLiteral("Tell"), QStringLiteral("تلفن تماس"), 28, {}},
                                                     {QStringLiteral("Addr"), QStringLiteral("آدرس"), 60, {}},
                                                     {QStringLiteral("Comment"), QStringLiteral("توضيحات"), 40, {}}},
                                                    QStringLiteral("لیست حامیان دیگر"), true));
    // The grid's own model is the dataset, so the print shows the rows the grid holds and no
    // second query is made here. The report refers to that model and should not outlive the form.
    report->setDataset(kListDataset, m_grid->model());
    prepareReport(*report, QStringLiteral("لیست حامیان دیگر"));
    return report;
}

void TKheiriehForm::aPrintExecute()
{
    printedList()->showPreview(const_cast<TKheiriehForm *>(this));
}

// ---- supporter editor -----------------------------------------------------------------------------

TKheiriehEditForm::TKheiriehEditForm(const KheiriehEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::KheiriehEdit.name(),
                    .caption = QStringLiteral("حاميان مالي"),
                    .primaryText = QStringLiteral("شماره حامی"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("حاميان مالي")},
                   supporterFields(), parent)
{
    TLib::attachFormatter(tellEdit(), TLib::LiveFormat::NumberDigitsOnly);
    // For a new supporter nothing is read and the editor keeps its initial state. If the read
    // finds no row, an empty KheiriehRow is shown.
    if (input.KheiriehEditKheiriehId != -1)
        showRecord(SupporterData::read(SQLConn(), input.KheiriehEditKheiriehId).value_or(KheiriehRow{}));
    resize(480, 240);
}

// Passes the outcome on unchanged, so success and failure are handled by RecordEditor; the form is
// given as the parent for the save.
SaveOutcome TKheiriehEditForm::store(const KheiriehRow &row)
{
    return SupporterData::save(SQLConn(), row, this);
}

// ---- help report ----------------------------------------------------------------------------------

TKheiriehHelpReportForm::TKheiriehHelpReportForm(QWidget *parent) : QWidget(parent)
{
    using namespace casefiles::ReportFilterKit;
    setObjectName(screens::KheiriehHelpReport.name());
    setWindowTitle(QStringLiteral("گزارش از حامیان دیگر"));
    setLayoutDirection(Qt::RightToLeft);
    // Every box made here calls applyStates on a change, which goes over all the controls and not
    // just those of the box that changed.
    auto check = [this](const QString &caption, const char *name) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        connect(c, &QCheckBox::toggled, this, [this] { applyStates(); });
        return c;
    };
    kheiriehCheck = check(QStringLiteral("انتخاب حامی :"), "chkKheirieh");
    dateCheck = check(QStringLiteral("تاریخ :"), "chkDate");
    amountCheck = check(QStringLiteral("میزان کمک :"), "chkHelpPrice");
    folderTypeCheck = check(QStringLiteral("نوع پرونده :"), "chkFolderType");
    helpTypeCheck = check(QStringLiteral("نوع کمک :"), "chkHelpType");
    folderCheck = check(QStringLiteral("شماره پرونده :"), "chkFolderId");
    babatCheck = check(QStringLiteral("بابت :"), "chkBabat");

    kheiriehCombo = combo(this, QStringLiteral("cmbKheirieh"));
    dateCompare = choices(this, QStringLiteral("cmbDateCompare"), casefiles::compareOperators());
    amountCompare = choices(this, QStringLiteral("cmbPriceCompare"), casefiles::compareOperators());
    keepChoice(dateCompare);
    keepChoice(amountCompare);
    dateFrom = datePicker(this, QStringLiteral("dtpStartDate"));
    dateTo = datePicker(this, QStringLiteral("dtpEndDate"));
    amountFrom = lineEdit(this, QStringLiteral("edtStartPrice"));
    amountTo = lineEdit(this, QStringLiteral("edtEndPrice"));
    folderTypeCombo = combo(this, QStringLiteral("cmbFolderType"));
    helpTypeCombo = combo(this, QStringLiteral("cmbHelpType"));
    folderEdit = lineEdit(this, QStringLiteral("edtFolderId"));
    babatEdit = lineEdit(this, QStringLiteral("edtBabat"));
    titleEdit = lineEdit(this, QStringLiteral("edtTitle"));
    titleEdit->setText(QStringLiteral("لیست مددجویان حمایت شده"));
    // These are the three fields that filter() reads through typedNumber, so typing is held to
    // digits from the start.
    for (QLineEdit *e : {amountFrom, amountTo, folderEdit})
        TLib::attachFormatter(e, TLib::LiveFormat::NumberDigitsOnly);
    // Connected only after all the controls exist. applyStates touches each of them, so an index
    // change made while the operator lists were being filled would have reached controls not yet
    // created.
    connect(dateCompare, &QComboBox::currentIndexChanged, this, [this] { applyStates(); });
    connect(amountCompare, &QComboBox::currentIndexChanged, this, [this] { applyStates(); });

    auto *fields = new QGridLayout;
    // Puts the box in column 0 and its controls from column 1 on. The date row thus has its
    // operator in column 1, the first date in 2 and the second in 3.
    auto row = [fields](int r, QCheckBox *box, std::initializer_list<QWidget *> widgets) {
        fields->addWidget(box, r, 0);
        int c = 1;
        for (QWidget *w : widgets)
            fields->addWidget(w, r, c++);
    };
    row(0, kheiriehCheck, {kheiriehCombo});
    row(1, dateCheck, {dateCompare, dateFrom, dateTo});
    row(2, amountCheck, {amountCompare, amountFrom, amountTo});
    row(3, folderTypeCheck, {folderTypeCombo});
    row(4, helpTypeCheck, {helpTypeCombo});
    row(5, folderCheck, {folderEdit});
    row(6, babatCheck, {babatEdit});
    fields->addWidget(new QLabel(QStringLiteral("عنوان گزارش :"), this), 7, 0);
    // The title spans columns 1 to 3, the width of the longest rows; the empty column 4 takes up
    // the spare width.
    fields->addWidget(titleEdit, 7, 1, 1, 3);
    fields->setColumnStretch(4, 1);

    // The first column and the amount need a property set after construction, so each is made by a
    // lambda called on the spot inside the list.
    m_grid = new ListGrid({[] {
                               GridColumn c(QStringLiteral("KheiriehHelpId"), QStringLiteral("شماره"), 60);
                               c.footer = FooterKind::Count;
                               return c;
                           }(),
                           {QStringLiteral("KheiriehName"), QStringLiteral("نام حامی"), 150},
                           {QStringLiteral("Date"), QStringLiteral("تاریخ"), 90},
                           {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 70},
                           {QStringLiteral("Name"), QStringLiteral("نام مددجو"), 110},
                           {QStringLiteral("Family"), QStringLiteral("نام خانوادگی مددجو"), 130},
                           {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
                           {QStringLiteral("HelpTypeName"), QStringLiteral("نوع کمک"), 110},
                           [] {
                               GridColumn c(QStringLiteral("HelpPrice"), QStringLiteral("میزان کمک"), 110);
                               c.format = QStringLiteral("#,##0");
                               return c;
                           }(),
                           {QStringLiteral("Babat"), QStringLiteral("بابت"), 140},
                           {QStringLiteral("Cmnt"), QStringLiteral("شرح"), 200}},
                          QStringLiteral("KheiriehHelpId"), this, QStringLiteral("FolderId"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // Every help row of every supporter can be hundreds of thousands: the first rows show at once
    // and the count follows.
    m_grid->setCountAfterRows(true);

    QAction *aLoad = TLib::addScreenAction(this, QStringLiteral("aLoad"), QStringLiteral("بارگذاری"),
                                           QKeySequence(Qt::CTRL | Qt::Key_F), [this] { aLoadExecute(); });
    QAction *aPrint = TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ گزارش"),
                                            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { aPrintExecute(); });
    QAction *aDesign = TLib::addScreenAction(this, QStringLiteral("aDesign"), QStringLiteral("ویرایش گزارش"), {},
                                             [this] { aDesignExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aLoad, aPrint, aDesign}, back));
    // The boxes start unticked, so this first call disables and empties their fields. No query is
    // run here; the grid stays empty until the user loads it.
    applyStates();
}

// Brings the filter controls in line with their boxes in three steps: fill the lists of ticked
// boxes, enable or clear the fields, then settle the second date and amount. Since the guard drops
// the nested calls, one pass has to do everything, and the order matters: the operators must be
// chosen before the last step reads them.
void TKheiriehHelpReportForm::applyStates()
{
    if (m_applying)
        return; // the changes below signal back
    m_applying = true;
    // A ticked box fills its list the first time; a cleared one empties and disables its fields.
    auto fill = [](QComboBox *combo, const std::function<void(QComboBox *)> &filler) {
        // A list is filled only while it is empty, so ticking a box again costs no new query.
        // Clearing had set the index to -1, so the first entry is chosen again: pick the third
        // entry, untick and tick, and the first one is shown. A list that stays empty keeps no
        // choice.
        if (combo->count() == 0)
            filler(combo);
        if (combo->currentIndex() < 0 && combo->count() > 0)
            combo->setCurrentIndex(0);
    };
    // A ticked box only enables its fields and leaves their values alone, so a change to another
    // box does not wipe what was typed. Clearing matters as well as disabling, because a box
    // ticked later would otherwise bring back old values.
    auto state = [](QCheckBox *box, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets) {
            w->setEnabled(box->isChecked());
            if (box->isChecked())
                continue;
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->clear();
            else if (auto *c = qobject_cast<QComboBox *>(w))
                c->setCurrentIndex(-1);
            else if (auto *d = qobject_cast<TSolarDatePicker *>(w))
                d->setText(QString());
        }
    };
    if (kheiriehCheck->isChecked())
        fill(kheiriehCombo, [](QComboBox *c) { casefiles::TClient::CreateKheiriehCombo(c); });
    if (folderTypeCheck->isChecked())
        fill(folderTypeCombo, [](QComboBox *c) { TPrjLib::CreateFolderTypeCombo(c); });
    if (helpTypeCheck->isChecked())
        fill(helpTypeCombo, [](QComboBox *c) { casefiles::TClient::CreateHelpTypeCombo(c); });
    // Unticking set the operator to -1; the first one is chosen here so that filter() has a valid
    // operator to read.
    if (dateCheck->isChecked() && dateCompare->currentIndex() < 0)
        dateCompare->setCurrentIndex(0);
    if (amountCheck->isChecked() && amountCompare->currentIndex() < 0)
        amountCompare->setCurrentIndex(0);
    state(kheiriehCheck, {kheiriehCombo});
    state(dateCheck, {dateCompare, dateFrom, dateTo});
    state(amountCheck, {amountCompare, amountFrom, amountTo});
    state(folderTypeCheck, {folderTypeCombo});
    state(helpTypeCheck, {helpTypeCombo});
    state(folderCheck, {folderEdit});
    state(babatCheck, {babatEdit});
    // The second value only for "تا".
    const bool dateRange = dateCheck->isChecked() && dateCompare->currentData().toInt() == 4;
    dateTo->setEnabled(dateRange);
    if (!dateRange)
        dateTo->setText(QString());
    const bool amountRange = amountCheck->isChecked() && amountCompare->currentData().toInt() == 4;
    amountTo->setEnabled(amountRange);
    if (!amountRange)
        amountTo->clear();
    // Cleared after the last change. A return added above would have to clear it too, or the form
    // would stop reacting to its boxes.
    m_applying = false;
}

// Only the parts whose box is ticked are set; the rest keep the defaults of HelpFilter. A ticked
// case file box with no number typed gives an empty folderId, because typedNumber returns nullopt.
HelpFilter TKheiriehHelpReportForm::filter() const
{
    HelpFilter f;
    if (kheiriehCheck->isChecked())
        f.kheiriehId = chosenKey(kheiriehCombo);
    if (dateCheck->isChecked()) {
        // The cast takes the operator's combo data as the enum value, so the data given by
        // compareOperators() has to agree with Compare.
        f.dateCompare = static_cast<Compare>(dateCompare->currentData().toInt());
        f.dateFrom = dateFrom->text();
        // Copied for every operator; applyStates has emptied dateTo unless the operator is the
        // range.
        f.dateTo = dateTo->text();
    }
    if (amountCheck->isChecked()) {
        f.amountCompare = static_cast<Compare>(amountCompare->currentData().toInt());
        f.amountFrom = typedNumber(amountFrom);
        f.amountTo = typedNumber(amountTo);
    }
    if (folderTypeCheck->isChecked())
        f.folderTypeId = chosenKey(folderTypeCombo);
    if (helpTypeCheck->isChecked())
        f.helpTypeId = chosenKey(helpTypeCombo);
    if (folderCheck->isChecked())
        f.folderId = typedNumber(folderEdit);
    if (babatCheck->isChecked())
        f.babat = babatEdit->text();
    return f;
}

// The controls are read at this moment. Changing them later does not alter the grid until the next
// load, and the print follows the grid, not the controls.
void TKheiriehHelpReportForm::aLoadExecute()
{
    m_grid->Run(SupporterData::helpReport(filter()));
}

std::unique_ptr<rpt::Report> TKheiriehHelpReportForm::printedReport() const
{
    auto report = casefiles::recordReport(kHelpArea, kHelpFile, helpDesign(), kHelpDataset, m_grid->model(), QString());
    // A null report is handed on, so the caller must test for it before showing anything.
    if (!report)
        return nullptr;
    // The design comes from a file that may lack this memo, so it is filled only where present.
    if (report->hasObject(QStringLiteral("CompanyNameText")))
        report->setMemoText(QStringLiteral("CompanyNameText"), organisation().OrganisationName);
    // The title was passed empty above and is set here from the field, so the print carries what
    // the user typed last, even without a new load.
    report->setMemoText(QStringLiteral("Memo1"), titleEdit->text());
    return report;
}

void TKheiriehHelpReportForm::aPrintExecute()
{
    if (auto report = printedReport())
        report->showPreview(this);
}

void TKheiriehHelpReportForm::aDesignExecute()
{
    // Uses the same area, file and built-in design as printedReport, so the design edited here is
    // the one printed. No rows are attached, so the designer can be opened before anything is
    // loaded.
    if (auto report = casefiles::recordReport(kHelpArea, kHelpFile, helpDesign(), kHelpDataset, nullptr, QString()))
        report->showDesigner(this);
}

} // namespace money
