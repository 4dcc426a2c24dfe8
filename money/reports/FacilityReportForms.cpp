/*
 * Builds three report screens on one base: allocated facilities, institutions and a management
 * list. A derived constructor makes its own filter fields and hands them to finish() with a grid,
 * and finish() adds the title, the actions and the layout. Filtering goes through the derived
 * runFilter(), which turns the fields into a filter struct and gives the matching
 * FacilityReportData query to the grid. Preview prints the grid's current model with the derived
 * design(), so grid columns and print columns have to share field names. m_grid is set by
 * finish(), so nothing may run a query before that call.
 */
#include "money/reports/FacilityReportForms.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ArabicLetters.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/PartnerData.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/reports/ReportPrints.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace money {

namespace {

using namespace casefiles::ReportFilterKit;

// Used both inside the designs and when the report is opened, so the two sides agree on the name
// of the data they print.
const QString kDataset = QStringLiteral("frxDBDataset1");
const QString kArea = QStringLiteral("Tashilat");

// Shortens the column lists below. The captions are Persian UTF-8 literals, hence fromUtf8 instead
// of a Latin-1 conversion.
GridColumn column(const char *field, const char *caption, int width, FooterKind footer = FooterKind::None)
{
    GridColumn c(QString::fromUtf8(field), QString::fromUtf8(caption), width);
    c.footer = footer;
    return c;
}

// Returns an invalid QVariant when the text gives no number, which includes an empty box and a
// value too large for 64 bits. That keeps "nothing typed" apart from a typed 0; "125" gives 125.
QVariant typedKey(const QLineEdit *edit)
{
    bool ok = false;
    const qint64 n = TLib::GetNumber(edit->text()).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

// Creates the widgets the three screens share but places none of them. The derived constructor
// chooses where the group and type combos stand by listing them in its call to finish().
FacilityReportBase::FacilityReportBase(const QString &formName, const QString &caption, const QString &designFile,
                                       const QString &defaultTitle, QWidget *parent)
    : QWidget(parent), m_file(designFile)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_group = combo(this, QStringLiteral("cmbGroupWork"));
    TTashilat::CreateTGroupWorkCombo(m_group);
    m_type = combo(this, QStringLiteral("cmbTypeWork"));
    // The service types follow the chosen group (every type once the group is emptied again).
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant group = chosen(m_group);
        TTashilat::CreateTTypeWorkCombo(m_type, group.isValid() ? group.toString() : QString());
    });
    m_title = lineEdit(this, QStringLiteral("edtTitle"));
    // Just a starting text: the user can change it, and preview() reads the box at the moment of
    // printing.
    m_title->setText(defaultTitle);
}

// Completes the screen and has to be called from the derived constructor, after its fields exist.
// The actions call runFilter() and design() from lambdas, so those overrides run on a user's
// click, when the derived object is fully built.
void FacilityReportBase::finish(const QList<std::pair<QString, QWidget *>> &fields, ListGrid *grid,
                                const QList<QAction *> &extra)
{
    m_grid = grid;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setDescendingFirst(true);
    auto *form = new QGridLayout;
    for (const auto &[caption, field] : fields)
        addField(form, 3, caption, field);
    // Added after the derived fields, so the title closes the filter area on the three screens.
    addField(form, 3, QStringLiteral("عنوان گزارش :"), m_title);
    QAction *filter = TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("فیلتر"),
                                            QKeySequence(Qt::CTRL | Qt::Key_F), [this] { runFilter(); });
    QAction *previewAction = TLib::addScreenAction(this, QStringLiteral("aPreview"), QStringLiteral("پیش نمایش"),
                                                   QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
                                                       // preview() can return null, in which case nothing
                                                       // is opened.
                                                       if (auto r = preview())
                                                           r->showPreview(this);
                                                   });
    QAction *designAction =
        TLib::addScreenAction(this, QStringLiteral("aDesign"), QStringLiteral("طراحی گزارش"), {}, [this] {
            // The designer gets no model, so the layout can be edited without running a filter
            // first.
            if (auto r = reportFromFile(kArea, m_file, design(), kDataset, nullptr))
                r->showDesigner(this);
        });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(form);
    layout->addWidget(m_grid, 1);
    // A screen's extra actions follow the three common ones, and the return action is passed
    // separately from them.
    layout->addLayout(new ButtonRow(this, QList<QAction *>{filter, previewAction, designAction} + extra, back));
}

// Prints the rows the grid holds now, not what the filter fields say. After changing a field the
// user has to run the filter again for the print to follow, while a changed title takes effect at
// once.
std::unique_ptr<rpt::Report> FacilityReportBase::preview() const
{
    return reportFromFile(kArea, m_file, design(), kDataset, m_grid->model(), m_title->text());
}

// ---- allocated facilities ---------------------------------------------------------------------

TTashilatReportForm::TTashilatReportForm(QWidget *parent)
    : FacilityReportBase(screens::TashilatReport.name(), QStringLiteral("گزارش تسهيلات تخصيص داده شده"),
                         QStringLiteral("TashilatReport.fr3"), QStringLiteral("گزارش تسهيلات تخصيص داده شده"), parent)
{
    fromDate = datePicker(this, QStringLiteral("dtpFrom"));
    toDate = datePicker(this, QStringLiteral("dtpTo"));
    sazmanCombo = combo(this, QStringLiteral("cmbSazman"));
    TTashilat::CreateTSazmanCombo(sazmanCombo);
    folderTypeCombo = combo(this, QStringLiteral("cmbFolderType"));
    TPrjLib::CreateFolderTypeCombo(folderTypeCombo);
    folderEdit = lineEdit(this, QStringLiteral("edtFolderId"));
    // Keeps letters out while the user types; an empty box is still possible and is handled by
    // typedKey().
    TLib::attachFormatter(folderEdit, TLib::LiveFormat::NumberDigitsOnly);
    // No query follows this call, so the allocations are first fetched when the user runs the
    // filter. The other two screens load a list on opening.
    finish({{QStringLiteral("از تاريخ :"), fromDate},
            {QStringLiteral("تا تاريخ :"), toDate},
            {QStringLiteral("موسسه:"), sazmanCombo},
            {QStringLiteral("گروه موسسه :"), m_group},
            {QStringLiteral("نوع خدمت :"), m_type},
            {QStringLiteral("شماره پرونده :"), folderEdit},
            {QStringLiteral("نوع پرونده :"), folderTypeCombo}},
           new ListGrid({column("TakhsisId", "شماره", 70, FooterKind::Count), column("Sazman", "موسسه", 160),
                         column("GroupWorkName", "گروه موسسه", 120), column("TypeWorkName", "نوع خدمت", 120),
                         column("FolderId", "ش پرونده", 75), column("SickName", "نام", 100),
                         column("SickFamily", "نام خانوادگی", 130), column("Date", "تاریخ", 90),
                         moneyColumn("Takhfif", "تخفیف", 110, FooterKind::Sum)},
                        QStringLiteral("TakhsisId"), this));
}

AllocationReportFilter TTashilatReportForm::filter() const
{
    // The values are matched to the struct by position. The last five are QVariants, so swapping
    // two of them would still compile and would filter on the wrong field.
    return {fromDate->text(), toDate->text(),          chosen(sazmanCombo), chosen(m_group),
            chosen(m_type),   chosen(folderTypeCombo), typedKey(folderEdit)};
}

void TTashilatReportForm::runFilter()
{
    m_grid->Run(FacilityReportData::allocations(filter()));
}

rpt::ReportDesign TTashilatReportForm::design() const
{
    // The first text of an entry has to equal a column name of the grid above, because preview()
    // supplies the grid's model as data. The widths add up to 241 mm without the line number.
    return periodListDesign(kDataset,
                            {{QStringLiteral("TakhsisId"), QStringLiteral("شماره"), 16, {}},
                             {QStringLiteral("Sazman"), QStringLiteral("موسسه"), 40, {}},
                             {QStringLiteral("GroupWorkName"), QStringLiteral("گروه موسسه"), 30, {}},
                             {QStringLiteral("TypeWorkName"), QStringLiteral("نوع خدمت"), 30, {}},
                             {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 18, {}},
                             {QStringLiteral("SickName"), QStringLiteral("نام"), 25, {}},
                             {QStringLiteral("SickFamily"), QStringLiteral("نام خانوادگی"), 32, {}},
                             {QStringLiteral("Date"), QStringLiteral("تاریخ"), 22, {}},
                             {QStringLiteral("Takhfif"), QStringLiteral("تخفیف"), 28, QStringLiteral("#,##0")}},
                            QStringLiteral("گزارش تسهيلات تخصيص داده شده"), {QStringLiteral("Takhfif")});
}

// ---- institutions -------------------------------------------------------------------------------

TSazmanReportForm::TSazmanReportForm(QWidget *parent)
    : FacilityReportBase(screens::SazmanReport.name(), QStringLiteral("گزارش از موسسات"),
                         QStringLiteral("organizationReport.fr3"), QStringLiteral("لیست موسسات"), parent)
{
    // Created before finish() because it is passed there as the extra button. The lambda touches
    // m_grid on a click, long after finish() has set it.
    QAction *show = TLib::addScreenAction(this, QStringLiteral("aShowSazman"), QStringLiteral("نمایش موسسه"), {},
                                          [this] { showSazman(); });
    finish({{QStringLiteral("گروه موسسه :"), m_group}, {QStringLiteral("نوع خدمت :"), m_type}},
           new ListGrid({column("SazmanId", "شماره", 70, FooterKind::Count), column("Sazman", "موسسه", 180),
                         column("MasterName", "مدير / مسئول", 140), column("Comment", "شرح", 200),
                         column("Mobile", "همراه", 110), column("Tel1", "تلفن", 100), column("Tel2", "تلفن", 100)},
                        QStringLiteral("SazmanId"), this, QStringLiteral("GroupWorkId")),
           {show});
    // The empty filter has no group and no type chosen, so the screen opens with a list before the
    // user filters.
    m_grid->Run(FacilityReportData::institutions({}));
}

SazmanReportFilter TSazmanReportForm::filter() const
{
    // Both values are QVariants matched by position: group first, then service type.
    return {chosen(m_group), chosen(m_type)};
}

void TSazmanReportForm::runFilter()
{
    m_grid->Run(FacilityReportData::institutions(filter()));
}

void TSazmanReportForm::showSazman()
{
    // A negative row means that no institution is selected, so there is no key to open the editor
    // with.
    if (m_grid->currentRow() < 0)
        return;
    // The report shows the change after the next "فیلتر".
    TLib::ShowDialog(screens::SazmanEdit,
                     SazmanEditInput{m_grid->currentValue(QStringLiteral("SazmanId")).toLongLong()});
}

rpt::ReportDesign TSazmanReportForm::design() const
{
    // The seven columns are the grid's own, in the same order. Their widths come to 252 mm without
    // the line number, and the empty last list means no totalled field is named.
    return periodListDesign(kDataset,
                            {{QStringLiteral("SazmanId"), QStringLiteral("شماره"), 16, {}},
                             {QStringLiteral("Sazman"), QStringLiteral("موسسه"), 50, {}},
                             {QStringLiteral("MasterName"), QStringLiteral("مدير / مسئول"), 40, {}},
                             {QStringLiteral("Comment"), QStringLiteral("شرح"), 60, {}},
                             {QStringLiteral("Mobile"), QStringLiteral("همراه"), 30, {}},
                             {QStringLiteral("Tel1"), QStringLiteral("تلفن"), 28, {}},
                             {QStringLiteral("Tel2"), QStringLiteral("تلفن"), 28, {}}},
                            QStringLiteral("لیست موسسات"), {});
}

// ---- management report --------------------------------------------------------------------------

TTashilatManagementReportForm::TTashilatManagementReportForm(QWidget *parent)
    : FacilityReportBase(screens::TashilatManagementReport.name(), QStringLiteral("گزارش مدیریتی"),
                         QStringLiteral("TashilatManagementReport.fr3"), QStringLiteral("گزارش تسهيلات تخصيص داده شده"),
                         parent)
{
    sazmanCombo = combo(this, QStringLiteral("cmbSazman"));
    TTashilat::CreateTSazmanCombo(sazmanCombo);
    yearEdit = new QSpinBox(this);
    yearEdit->setObjectName(QStringLiteral("edtYear"));
    // The range has to be set before the value: a QSpinBox starts with 0 to 99 and would cut a
    // year such as 1403 down to 99.
    yearEdit->setRange(1370, 1470);
    yearEdit->setValue(todayDate().ShamsiYear.toInt());
    static const char *const months[12] = {"فروردين", "ارديبهشت", "خرداد", "تير", "مرداد", "شهريور",
                                           "مهر",     "آبان",     "آذر",   "دي",  "بهمن",  "اسفند"};
    QList<std::pair<QString, QVariant>> items;
    // The item data is the month number as text, counted from 1: m = 0 stores "1" and m = 11
    // stores "12". The filter receives this number, not the name.
    for (int m = 0; m < 12; ++m)
        items.append({QString::fromUtf8(months[m]), QString::number(m + 1)});
    monthCombo = choices(this, QStringLiteral("cmbMonth"), items);
    // Months count from 1 and combo indexes from 0, so month 7 selects index 6, مهر in the array
    // above.
    monthCombo->setCurrentIndex(todayDate().ShamsiMonth.toInt() - 1);
    GridColumn price = moneyColumn("Price", "مبلغ اولیه", 110);
    GridColumn remaining = moneyColumn("PriceCounter", "مبلغ باقیمانده", 110);
    finish({{QStringLiteral("موسسه:"), sazmanCombo},
            {QStringLiteral("گروه موسسه :"), m_group},
            {QStringLiteral("نوع خدمت :"), m_type},
            {QStringLiteral("سال :"), yearEdit},
            {QStringLiteral("ماه :"), monthCombo}},
           new ListGrid({column("TashilatId", "شماره", 65), column("Sazman", "سازمان", 150),
                         column("MasterName", "مدير / مسئول", 120), column("TypeWorkName", "نوع خدمت", 110),
                         column("TypeComment", "نوع تخفيف", 110), column("Number", "تعداد خدمت", 80),
                         column("NumberCounter", "افراد باقی مانده", 90), price, remaining, column("Addr", "آدرس", 200),
                         column("Expr2", "تلفن 1", 95), column("Expr1", "تلفن 2", 95),
                         column("Mobile", "تلفن همراه", 100)},
                        QStringLiteral("TashilatId"), this, QStringLiteral("SazmanId")));
    // This first load uses an empty filter, not the year and month preset above; those apply once
    // the user runs the filter.
    m_grid->Run(FacilityReportData::management({}));
}

ManagementReportFilter TTashilatManagementReportForm::filter() const
{
    // The year goes in as the spin box's text and the month as the item data, again matched to the
    // struct by position.
    return {chosen(sazmanCombo), chosen(m_group), chosen(m_type), yearEdit->text(), chosen(monthCombo)};
}

void TTashilatManagementReportForm::runFilter()
{
    // This report needs a month. Without one the user is told so and the method returns before the
    // query, leaving the earlier rows in the grid.
    if (!chosen(monthCombo).isValid()) {
        TLib::Message(QStringLiteral("ماه مشخص نشده است."), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    m_grid->Run(FacilityReportData::management(filter()));
}

// Prints fewer columns than the grid shows: MasterName and Expr1 are left out to fit the page
// width.
rpt::ReportDesign TTashilatManagementReportForm::design() const
{
    // The widths below add up to 266 mm, which leaves 10 of the 276 for the line number and 1 mm
    // to spare. Widening one column by more than that means narrowing another.
    return periodListDesign(
        kDataset,
        // 276 mm with the line number: within a landscape A4's 277, a telephone number whole.
        {{QStringLiteral("TashilatId"), QStringLiteral("شماره"), 14, {}},
         {QStringLiteral("Sazman"), QStringLiteral("سازمان"), 30, {}},
         {QStringLiteral("TypeWorkName"), QStringLiteral("نوع خدمت"), 24, {}},
         {QStringLiteral("TypeComment"), QStringLiteral("نوع تخفيف"), 22, {}},
         {QStringLiteral("Number"), QStringLiteral("تعداد خدمت"), 14, {}},
         {QStringLiteral("NumberCounter"), QStringLiteral("افراد باقی مانده"), 16, {}},
         {QStringLiteral("Price"), QStringLiteral("مبلغ اولیه"), 26, QStringLiteral("#,##0")},
         {QStringLiteral("PriceCounter"), QStringLiteral("مبلغ باقیمانده"), 26, QStringLiteral("#,##0")},
         {QStringLiteral("Addr"), QStringLiteral("آدرس"), 38, {}},
         {QStringLiteral("Expr2"), QStringLiteral("تلفن 1"), 28, {}},
         {QStringLiteral("Mobile"), QStringLiteral("تلفن همراه"), 28, {}}},
        QStringLiteral("گزارش مدیریتی"), {QStringLiteral("Price"), QStringLiteral("PriceCounter")});
}

} // namespace money
