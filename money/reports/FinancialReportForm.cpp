/*
 * Builds a screen of four report tabs over payments and deposits, each with filter fields, a grid
 * and buttons. The filter button collects the fields into a filter struct and runs its query in
 * the tab's grid; the print button combines a report file name, a built-in design and rows. Tab
 * numbers 0 to 3 index the date pickers, grids and report files alike. Tabs 0 and 2 remember the
 * filter they last ran, and their prints and goods reports read from that. The tabs must be built
 * in order, since the last one wires up lists created by the earlier ones.
 */
#include "money/reports/FinancialReportForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/ClassificationData.h"
#include "casefiles/data/OtherPaymentReportData.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ArabicLetters.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/kit/FailureHeading.h"
#include "money/reports/ReportPrints.h"
#include "platform/db/Database.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace money {

namespace {

using namespace casefiles::ReportFilterKit;
using FinancialReportData::BulkAction;

// The designs from tabDesign and the rows handed to reportFromFile both go by this name, so the
// two must keep using the same one.
const QString kDataset = QStringLiteral("frxDBDataset1");
const QString kArea = QStringLiteral("Financial");
// Indexed by tab number from 0, so the order must follow the addTab calls and the cases of
// tabDesign. Object names and some comments count the same tabs from 1: tab 2 here has dtpFrom3
// and DBGrid3.
const char *const kFiles[4] = {"FinancialHavalehPrint.fr3", "FinancialVarizPrint.fr3",
                               "FinancialDirectpaymentPrint.fr3", "FinancialTotalPrint.fr3"};

// Takes narrow literals and decodes them as UTF-8, because the captions are Persian and Latin-1
// decoding would garble them. The footer of such a column shows a count, where the money columns
// show a sum.
GridColumn counted(const char *field, const char *caption, int width)
{
    GridColumn c(QString::fromUtf8(field), QString::fromUtf8(caption), width);
    c.footer = FooterKind::Count;
    return c;
}

// Tabs 1 and 3 list payments alike; only the key and the title differ. They list in the
// report's order, a column kept out of sight.
QList<GridColumn> paymentColumns(const char *key, const char *title)
{
    // The two tabs that use these columns also pass kListOrder as the last argument of their
    // ListGrid, so the column and the starting order have to keep the same name.
    GridColumn order(FinancialReportData::kListOrder);
    order.visible = false;
    order.plainOrder = true;
    return {counted(key, "شماره", 70),
            dateColumn("Date", "تاریخ", 85),
            {QStringLiteral("FolderId"), QStringLiteral("پرونده"), 65},
            {QStringLiteral("Name"), QStringLiteral("نام"), 90},
            {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 110},
            {QString::fromUtf8(title), QStringLiteral("عنوان"), 170},
            {QStringLiteral("KhadamatGroup"), QStringLiteral("گروه خدمت"), 100},
            {QStringLiteral("KhadamatType"), QStringLiteral("نوع خدمت"), 110},
            {QStringLiteral("Hesab"), QStringLiteral("حساب"), 90},
            moneyColumn("Amount", "مبلغ", 110, FooterKind::Sum),
            order};
}

// The printed counterpart of paymentColumns, without the hidden order column. The two lists are
// separate, so a column added to one has to be added to the other by hand. The amount's format
// groups thousands: 1250000 prints as 1,250,000.
QList<rpt::ListColumn> paymentPrintColumns(const QString &key, const QString &title)
{
    return {{key, QStringLiteral("شماره"), 16, {}},
            {QStringLiteral("Date"), QStringLiteral("تاریخ"), 22, {}},
            {QStringLiteral("FolderId"), QStringLiteral("پرونده"), 15, {}},
            {QStringLiteral("Name"), QStringLiteral("نام"), 22, {}},
            {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 28, {}},
            {title, QStringLiteral("عنوان"), 50, {}},
            {QStringLiteral("KhadamatGroup"), QStringLiteral("گروه خدمت"), 26, {}},
            {QStringLiteral("KhadamatType"), QStringLiteral("نوع خدمت"), 28, {}},
            {QStringLiteral("Hesab"), QStringLiteral("حساب"), 24, {}},
            {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 28, QStringLiteral("#,##0")}};
}

// Gives the built-in design that tabPrint and designTab pass along with the tab's file name. Field
// names in the closing list of each case repeat names from the columns above it, so a renamed
// field has to change in both places.
rpt::ReportDesign tabDesign(int tab)
{
    switch (tab) {
    case 0:
        return periodListDesign(kDataset,
                                paymentPrintColumns(QStringLiteral("HavalehPayID"), QStringLiteral("HavalehTitle")),
                                QStringLiteral("گزارش از حواله ها"), {QStringLiteral("Amount")});
    case 1:
        // The same eight fields as the grid of varizTab, in the same order. This tab prints the
        // grid's own model, so the names must be ones its query returns.
        return periodListDesign(
            kDataset,
            {{QStringLiteral("FolderId"), QStringLiteral("پرونده"), 18, {}},
             {QStringLiteral("Name"), QStringLiteral("نام"), 30, {}},
             {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 40, {}},
             {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 32, {}},
             {QStringLiteral("estehghagh"), QStringLiteral("استحقاق"), 32, QStringLiteral("#,##0")},
             {QStringLiteral("prdakht"), QStringLiteral("قابل پرداخت"), 32, QStringLiteral("#,##0")},
             {QStringLiteral("kosorat"), QStringLiteral("کسورات"), 32, QStringLiteral("#,##0")},
             {QStringLiteral("variz"), QStringLiteral("واریز شده"), 32, QStringLiteral("#,##0")}},
            QStringLiteral("گزارش از حساب واریز به بانک"),
            {QStringLiteral("estehghagh"), QStringLiteral("prdakht"), QStringLiteral("kosorat"),
             QStringLiteral("variz")});
    case 2:
        return periodListDesign(
            kDataset, paymentPrintColumns(QStringLiteral("DirectPaymentId"), QStringLiteral("DirectpaymentTitle")),
            QStringLiteral("گزارش از پرداخت مستقیم"), {QStringLiteral("Amount")});
    // Stands for tab 3, the total list, but would also take any other number. Unlike the grid, the
    // print leaves out the national code and the comment.
    default:
        return periodListDesign(kDataset,
                                {{QStringLiteral("HavalehPayID"), QStringLiteral("شماره"), 16, {}},
                                 {QStringLiteral("FolderId"), QStringLiteral("پرونده"), 15, {}},
                                 {QStringLiteral("Name"), QStringLiteral("نام"), 20, {}},
                                 {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 26, {}},
                                 {QStringLiteral("HavalehTitle"), QStringLiteral("عنوان"), 44, {}},
                                 {QStringLiteral("HavalehType"), QStringLiteral("نوع"), 24, {}},
                                 {QStringLiteral("KhadamatType"), QStringLiteral("نوع خدمت"), 26, {}},
                                 {QStringLiteral("Hesab"), QStringLiteral("حساب"), 22, {}},
                                 {QStringLiteral("Year"), QStringLiteral("سال"), 12, {}},
                                 {QStringLiteral("Date"), QStringLiteral("تاریخ"), 22, {}},
                                 {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 26, QStringLiteral("#,##0")}},
                                QStringLiteral("گزارش از حساب کل"), {QStringLiteral("Amount")});
    }
}

// The goods-out designs live in the screen: dataset 5 (remittances) or 6 (direct payments).
rpt::ReportDesign goodsDesign(int tab)
{
    // One flag picks both the dataset name and the quantity field, because the two goods queries
    // name the quantity differently: tab 0 uses Number, tab 2 uses KalaCount. goodsPrint must
    // register its rows under the dataset name chosen here.
    const bool direct = tab == 2;
    return periodListDesign(direct ? QStringLiteral("frxDBDataset6") : QStringLiteral("frxDBDataset5"),
                            {{QStringLiteral("sayyedText"), QStringLiteral("سیادت"), 24, {}},
                             {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 45, {}},
                             {QStringLiteral("KalaName"), QStringLiteral("کالا"), 60, {}},
                             {direct ? QStringLiteral("KalaCount") : QStringLiteral("Number"), QStringLiteral("تعداد"),
                              25, QStringLiteral("#,##0")}},
                            QStringLiteral("گزارش خروجی کالا"),
                            {direct ? QStringLiteral("KalaCount") : QStringLiteral("Number")}, false);
}

// Blanks at both ends are dropped, so a field holding only spaces reads as empty.
QString typedText(const QLineEdit *e)
{
    return e->text().trimmed();
}

// Used by totalFilter alone; the other three filters call chosen directly. With no text showing,
// the result is an invalid QVariant, which stays distinct from a real choice whose value is 0.
QVariant comboValue(const QComboBox *c)
{
    // A list counts as chosen while it shows a text.
    return c->currentText().isEmpty() ? QVariant() : chosen(c);
}

} // namespace

TFinancialReportForm::TFinancialReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::FinancialReport.name());
    setWindowTitle(QStringLiteral("گزارش هاي مالي"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // The order of these four calls matters twice. It sets the tab numbers used throughout, and
    // totalTab connects lists that havalehTab and directTab create, so running it earlier would
    // hand null or unset pointers to connect.
    m_tabs->addTab(havalehTab(), QStringLiteral("گزارش از حواله ها"));
    m_tabs->addTab(varizTab(), QStringLiteral("گزارش از حساب واریز به بانک"));
    m_tabs->addTab(directTab(), QStringLiteral("گزارش از پرداخت مستقیم"));
    m_tabs->addTab(totalTab(), QStringLiteral("گزارش از حساب کل"));
    // Read once, so that all eight date fields start on the same day even if midnight passes
    // meanwhile. The loop has to follow the tab calls, which create the pickers.
    const QString today = todayDate().ShamsiToday;
    for (int t = 0; t < 4; ++t) {
        m_from[t]->setText(today);
        m_to[t]->setText(today);
    }
    // One return action serves the whole screen and sits below the tabs. The tabs' own button rows
    // therefore pass nullptr in its place.
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_tabs, 1);
    layout->addLayout(new ButtonRow(this, {}, back));
}

// Defined here rather than inline because destroying the smart pointers m_printRows and
// m_goodsRows needs QStandardItemModel to be a complete type, as it is in this file.
TFinancialReportForm::~TFinancialReportForm() = default;

namespace {

// A tab: its filter fields in three caption-field pairs a row, its grid and its buttons.
struct TabFrame
{
    // Plain pointers with nothing to free: the Qt parent tree owns the page, and the page owns its
    // layouts.
    QWidget *page;
    QGridLayout *fields;
    QVBoxLayout *layout;
};

// The field grid goes into the vertical layout first. Callers then add their list with stretch 1
// and the button row after it, so the list takes the spare height between fields and buttons.
TabFrame tabFrame(QWidget *owner)
{
    auto *page = new QWidget(owner);
    auto *layout = new QVBoxLayout(page);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);
    return {page, fields, layout};
}

} // namespace

// Fills slot 0 of the shared arrays. The goods group and goods lists are only created here;
// totalTab fills the groups and makes the goods follow the chosen group.
QWidget *TFinancialReportForm::havalehTab()
{
    TabFrame f = tabFrame(this);
    m_from[0] = datePicker(f.page, QStringLiteral("dtpFrom1"));
    m_to[0] = datePicker(f.page, QStringLiteral("dtpTo1"));
    havalehType = combo(f.page, QStringLiteral("cmbHavalehType1"));
    TLib::CreateTypeList(havalehType, QStringLiteral("HavalehTypeID"));
    // The goods type is added by hand with the value 4, after the entries from CreateTypeList.
    havalehType->addItem(QStringLiteral("کالا"), 4);
    // QComboBox makes the first item added to an empty list current. Resetting to -1 leaves no
    // type selected, so the filter does not start out limited to one.
    havalehType->setCurrentIndex(-1);
    folderType[0] = combo(f.page, QStringLiteral("cmbFolderType1"));
    TPrjLib::CreateFolderTypeCombo(folderType[0]);
    kalaGroup[0] = combo(f.page, QStringLiteral("cmbKalaGroup1"));
    kala[0] = combo(f.page, QStringLiteral("cmbKala1"));
    addField(f.fields, 3, QStringLiteral("از تاريخ :"), m_from[0]);
    addField(f.fields, 3, QStringLiteral("تا تاريخ :"), m_to[0]);
    addField(f.fields, 3, QStringLiteral("نوع حواله :"), havalehType);
    addField(f.fields, 3, QStringLiteral("پرونده :"), folderType[0]);
    addField(f.fields, 3, QStringLiteral("گروه کالا :"), kalaGroup[0]);
    addField(f.fields, 3, QStringLiteral("کالا :"), kala[0]);
    m_grids[0] = new ListGrid(paymentColumns("HavalehPayID", "HavalehTitle"), QStringLiteral("HavalehPayID"), f.page,
                              FinancialReportData::kListOrder);
    m_grids[0]->setObjectName(QStringLiteral("DBGrid1"));
    m_grids[0]->setCountAfterRows(true);
    f.layout->addWidget(m_grids[0], 1);
    QAction *filter =
        TLib::addScreenAction(this, QStringLiteral("aFilter1"), QStringLiteral("فيلتر"), {}, [this] { runFilter(0); });
    QAction *print =
        TLib::addScreenAction(this, QStringLiteral("aPrint1"), QStringLiteral("چاپ"), {}, [this] { printTab(0); });
    QAction *design = TLib::addScreenAction(this, QStringLiteral("aDesign1"), QStringLiteral("ویرایش چاپ"), {},
                                            [this] { designTab(0); });
    // Shows the goods of the last filtered list. The report belongs to r and is destroyed when the
    // if ends, so showPreview must be done with it by the time it returns.
    QAction *goods =
        TLib::addScreenAction(this, QStringLiteral("aGoods1"), QStringLiteral("گزارش خروجی کالا"), {}, [this] {
            if (auto r = goodsPrint(0))
                r->showPreview(this);
        });
    f.layout->addLayout(new ButtonRow(f.page, {filter, print, design, goods}, nullptr));
    return f.page;
}

// The dates are captioned as the previous and the current deposit but use the same m_from and m_to
// slots as elsewhere, so the empty-date check and the printed period apply unchanged. There is no
// goods report for this tab.
QWidget *TFinancialReportForm::varizTab()
{
    TabFrame f = tabFrame(this);
    m_from[1] = datePicker(f.page, QStringLiteral("dtpFrom2"));
    m_to[1] = datePicker(f.page, QStringLiteral("dtpTo2"));
    folderType[1] = combo(f.page, QStringLiteral("cmbFolderType2"));
    TPrjLib::CreateFolderTypeCombo(folderType[1]);
    addField(f.fields, 3, QStringLiteral("فيلتر از تاريخ واریز قبلی :"), m_from[1]);
    addField(f.fields, 3, QStringLiteral("تا تاريخ واریز فعلی :"), m_to[1]);
    addField(f.fields, 3, QStringLiteral("پرونده :"), folderType[1]);
    m_grids[1] = new ListGrid({counted("FolderId", "پرونده", 80),
                               {QStringLiteral("Name"), QStringLiteral("نام"), 110},
                               {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 140},
                               {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 120},
                               moneyColumn("estehghagh", "استحقاق", 120, FooterKind::Sum),
                               moneyColumn("prdakht", "قابل پرداخت", 120, FooterKind::Sum),
                               moneyColumn("kosorat", "کسورات", 120, FooterKind::Sum),
                               moneyColumn("variz", "واریز شده", 120, FooterKind::Sum)},
                              QStringLiteral("Person_Code"), f.page);
    m_grids[1]->setObjectName(QStringLiteral("DBGrid2"));
    m_grids[1]->setCountAfterRows(true);
    f.layout->addWidget(m_grids[1], 1);
    QAction *filter =
        TLib::addScreenAction(this, QStringLiteral("aFilter2"), QStringLiteral("فيلتر"), {}, [this] { runFilter(1); });
    QAction *print =
        TLib::addScreenAction(this, QStringLiteral("aPrint2"), QStringLiteral("چاپ"), {}, [this] { printTab(1); });
    QAction *design = TLib::addScreenAction(this, QStringLiteral("aDesign2"), QStringLiteral("ویرایش چاپ"), {},
                                            [this] { designTab(1); });
    f.layout->addLayout(new ButtonRow(f.page, {filter, print, design}, nullptr));
    return f.page;
}

// Mind the array slots, which do not follow the tab number here. Dates, folder type and grid use
// 2, but the goods lists use slot 1, as tab 0 holds slot 0, and the service and account lists use
// slot 0, as tab 3 holds slot 1.
QWidget *TFinancialReportForm::directTab()
{
    TabFrame f = tabFrame(this);
    m_from[2] = datePicker(f.page, QStringLiteral("dtpFrom3"));
    m_to[2] = datePicker(f.page, QStringLiteral("dtpTo3"));
    paymentType = combo(f.page, QStringLiteral("cmbPaymentType3"));
    TLib::CreateTypeList(paymentType, QStringLiteral("PaymentTypeID"));
    paymentType->setCurrentIndex(-1);
    folderType[2] = combo(f.page, QStringLiteral("cmbFolderType3"));
    TPrjLib::CreateFolderTypeCombo(folderType[2]);
    financialSituation = combo(f.page, QStringLiteral("cmbFinancialSituation3"));
    TPrjLib::CreateFinancialSituationCombo(financialSituation);
    khadamatGroup[0] = combo(f.page, QStringLiteral("cmbKhadamatGroup3"));
    TPrjLib::CreateKhadamatGroupCombo(khadamatGroup[0]);
    // Left empty at first. It is filled when a service group is chosen, through the handler set in
    // totalTab, or when the payment type changes, through the one below.
    khadamatType[0] = combo(f.page, QStringLiteral("cmbKhadamatType3"));
    kalaGroup[1] = combo(f.page, QStringLiteral("cmbKalaGroup3"));
    kala[1] = combo(f.page, QStringLiteral("cmbKala3"));
    hesab[0] = combo(f.page, QStringLiteral("cmbHesab3"));
    Tfinancial::CreateHesabCombo(hesab[0]);
    addField(f.fields, 3, QStringLiteral("از تاريخ :"), m_from[2]);
    addField(f.fields, 3, QStringLiteral("تا تاريخ :"), m_to[2]);
    addField(f.fields, 3, QStringLiteral("نوع حواله :"), paymentType);
    addField(f.fields, 3, QStringLiteral("پرونده :"), folderType[2]);
    addField(f.fields, 3, QStringLiteral("سطح مالی :"), financialSituation);
    addField(f.fields, 3, QStringLiteral("حساب :"), hesab[0]);
    addField(f.fields, 3, QStringLiteral("گروه خدمت :"), khadamatGroup[0]);
    addField(f.fields, 3, QStringLiteral("بابت :"), khadamatType[0]);
    addField(f.fields, 3, QStringLiteral("گروه کالا :"), kalaGroup[1]);
    addField(f.fields, 3, QStringLiteral("کالا :"), kala[1]);
    // The payment type narrows "بابت :" to the chosen group's cash (1) or other (2) types.
    connect(paymentType, &QComboBox::currentIndexChanged, this, [this] {
        // With no type chosen, toInt gives 0, neither branch applies and the list stays as it is.
        // The narrowing lasts until the service group changes, when the handler from totalTab
        // fills the list with all types of the new group.
        const QVariant kind = chosen(paymentType);
        const QString group = chosen(khadamatGroup[0]).toString();
        if (kind.toInt() == 1)
            Tfinancial::CreateKhadamatTypeCombo(khadamatType[0], group, true);
        else if (kind.toInt() == 2)
            Tfinancial::CreateKhadamatTypeCombo(khadamatType[0], group, false);
    });
    m_grids[2] = new ListGrid(paymentColumns("DirectPaymentId", "DirectpaymentTitle"),
                              QStringLiteral("DirectPaymentId"), f.page, FinancialReportData::kListOrder);
    m_grids[2]->setObjectName(QStringLiteral("DBGrid3"));
    m_grids[2]->setCountAfterRows(true);
    f.layout->addWidget(m_grids[2], 1);
    QAction *filter =
        TLib::addScreenAction(this, QStringLiteral("aFilter3"), QStringLiteral("فيلتر"), {}, [this] { runFilter(2); });
    QAction *print =
        TLib::addScreenAction(this, QStringLiteral("aPrint3"), QStringLiteral("چاپ"), {}, [this] { printTab(2); });
    QAction *design = TLib::addScreenAction(this, QStringLiteral("aDesign3"), QStringLiteral("ویرایش چاپ"), {},
                                            [this] { designTab(2); });
    QAction *goods =
        TLib::addScreenAction(this, QStringLiteral("aGoods3"), QStringLiteral("گزارش خروجی کالا"), {}, [this] {
            if (auto r = goodsPrint(2))
                r->showPreview(this);
        });
    // The handler is empty on purpose: with InstantPopup a press opens the menu and does not
    // trigger the button's own action. The work starts from the menu entries, each of which calls
    // runBulk.
    QAction *bulk = TLib::addScreenAction(this, QStringLiteral("aBulk"), QStringLiteral("دسته بندی گروهی"), {}, [] {});
    m_bulkMenu = new QMenu(this);
    // Three add and remove pairs. runBulk picks its dialog from the action, so a new BulkAction
    // listed here without a branch there would end up in the property dialog.
    const QList<std::pair<QString, BulkAction>> actions{{QStringLiteral("اضافه کردن کلید واژه"), BulkAction::AddTag},
                                                        {QStringLiteral("حذف کلید واژه"), BulkAction::RemoveTag},
                                                        {QStringLiteral("اضافه کردن گروه"), BulkAction::AddGroup},
                                                        {QStringLiteral("حذف گروه"), BulkAction::RemoveGroup},
                                                        {QStringLiteral("اضافه کردن ویژگی"), BulkAction::AddProperty},
                                                        {QStringLiteral("حذف ویژگی"), BulkAction::RemoveProperty}};
    // Before C++20 a lambda cannot capture a structured binding directly, so the init-capture
    // copies the action. The copy also stays valid after the loop and this local list are gone.
    for (const auto &[caption, action] : actions)
        m_bulkMenu->addAction(caption, this, [this, a = action] { runBulk(a); });
    bulk->setMenu(m_bulkMenu);
    QHBoxLayout *row = new ButtonRow(f.page, {filter, print, design, goods}, nullptr);
    auto *bulkButton = new QToolButton(f.page);
    bulkButton->setObjectName(QStringLiteral("btnBulk"));
    bulkButton->setDefaultAction(bulk);
    bulkButton->setPopupMode(QToolButton::InstantPopup);
    bulkButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Position 4 comes after the four actions given to the ButtonRow, at 0 to 3. Adding an action
    // to that list means raising this number too.
    row->insertWidget(4, bulkButton);
    f.layout->addLayout(row);
    return f.page;
}

// Builds tab 3 and then connects the dependent lists of tabs 0 and 2 as well, so it must run after
// havalehTab and directTab.
QWidget *TFinancialReportForm::totalTab()
{
    TabFrame f = tabFrame(this);
    yearEdit = lineEdit(f.page, QStringLiteral("edtYear4"));
    // The list starts limited to the current Shamsi year, in addition to today's dates, which the
    // constructor sets later.
    yearEdit->setText(todayDate().ShamsiYear);
    m_from[3] = datePicker(f.page, QStringLiteral("dtpFrom4"));
    m_to[3] = datePicker(f.page, QStringLiteral("dtpTo4"));
    // Non-cash has the value 0, so a zero must not be taken as no choice. totalFilter reads this
    // list through comboValue, which gives an invalid QVariant when nothing is shown.
    cashKind =
        choices(f.page, QStringLiteral("cmbCash4"), {{QStringLiteral("نقدی"), 1}, {QStringLiteral("غیر نقدی"), 0}});
    amountFrom = lineEdit(f.page, QStringLiteral("edtAmountFrom4"));
    amountTo = lineEdit(f.page, QStringLiteral("edtAmountTo4"));
    for (QLineEdit *e : {yearEdit, amountFrom, amountTo})
        TLib::attachFormatter(e, TLib::LiveFormat::NumberDigitsOnly);
    folderType[3] = combo(f.page, QStringLiteral("cmbFolderType4"));
    TPrjLib::CreateFolderTypeCombo(folderType[3]);
    khadamatGroup[1] = combo(f.page, QStringLiteral("cmbKhadamatGroup4"));
    TPrjLib::CreateKhadamatGroupCombo(khadamatGroup[1]);
    khadamatType[1] = combo(f.page, QStringLiteral("cmbKhadamatType4"));
    hesab[1] = combo(f.page, QStringLiteral("cmbHesab4"));
    Tfinancial::CreateHesabCombo(hesab[1]);
    // Four pairs a row here instead of three: the ten fields take three rows, 4, 4 and 2.
    addField(f.fields, 4, QStringLiteral("سال :"), yearEdit);
    addField(f.fields, 4, QStringLiteral("از تاريخ :"), m_from[3]);
    addField(f.fields, 4, QStringLiteral("تا تاريخ :"), m_to[3]);
    addField(f.fields, 4, QStringLiteral("نوع :"), cashKind);
    addField(f.fields, 4, QStringLiteral("مبلغ از :"), amountFrom);
    addField(f.fields, 4, QStringLiteral("تا :"), amountTo);
    addField(f.fields, 4, QStringLiteral("پرونده :"), folderType[3]);
    addField(f.fields, 4, QStringLiteral("حساب :"), hesab[1]);
    addField(f.fields, 4, QStringLiteral("گروه خدمت :"), khadamatGroup[1]);
    addField(f.fields, 4, QStringLiteral("بابت :"), khadamatType[1]);
    // Taken as a separate variable because plainOrder has to be set on it as well. This is also
    // the column the grid is first ordered by, named in the last argument below.
    GridColumn number = counted("HavalehPayID", "شماره", 70);
    number.plainOrder = true;
    m_grids[3] = new ListGrid({number,
                               {QStringLiteral("FolderId"), QStringLiteral("پرونده"), 65},
                               {QStringLiteral("Name"), QStringLiteral("نام"), 85},
                               {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 105},
                               {QStringLiteral("HavalehTitle"), QStringLiteral("عنوان"), 160},
                               {QStringLiteral("HavalehType"), QStringLiteral("نوع"), 95},
                               {QStringLiteral("KhadamatType"), QStringLiteral("نوع خدمت"), 100},
                               {QStringLiteral("Hesab"), QStringLiteral("حساب"), 85},
                               {QStringLiteral("Year"), QStringLiteral("سال"), 45},
                               dateColumn("Date", "تاریخ", 85),
                               moneyColumn("Amount", "مبلغ", 105, FooterKind::Sum),
                               {QStringLiteral("NationalCode"), QStringLiteral("کد ملی"), 95},
                               {QStringLiteral("Comment"), QStringLiteral("توضیحات"), 150}},
                              QStringLiteral("RowKey"), f.page, QStringLiteral("HavalehPayID"));
    m_grids[3]->setObjectName(QStringLiteral("DBGrid4"));
    // A year of payments is hundreds of thousands of rows: the first show at once, by payment
    // number, which each part reads in its own key's order.
    m_grids[3]->setCountAfterRows(true);
    f.layout->addWidget(m_grids[3], 1);
    QAction *filter =
        TLib::addScreenAction(this, QStringLiteral("aFilter4"), QStringLiteral("فيلتر"), {}, [this] { runFilter(3); });
    QAction *print =
        TLib::addScreenAction(this, QStringLiteral("aPrint4"), QStringLiteral("چاپ"), {}, [this] { printTab(3); });
    QAction *design = TLib::addScreenAction(this, QStringLiteral("aDesign4"), QStringLiteral("ویرایش چاپ"), {},
                                            [this] { designTab(3); });
    f.layout->addLayout(new ButtonRow(f.page, {filter, print, design}, nullptr));

    // Choosing a service group fills "بابت :" with all its active types, on tabs 3 and 4; a
    // goods group fills the goods on tabs 1 and 3.
    for (int i = 0; i < 2; ++i) {
        // The handler captures i by value because it runs long after the loop has ended. A service
        // group and its type list must share a slot: 0 belongs to tab 2 and 1 to tab 3.
        connect(khadamatGroup[i], &QComboBox::currentIndexChanged, this, [this, i] {
            Tfinancial::CreateKhadamatTypeCombo(khadamatType[i], chosen(khadamatGroup[i]).toString());
        });
        // Filled before the handler is connected, so that loading the groups does not set off a
        // load of goods.
        Tfinancial::CreateKalaGroupCombo(kalaGroup[i]);
        connect(kalaGroup[i], &QComboBox::currentIndexChanged, this, [this, i] {
            const QVariant group = chosen(kalaGroup[i]);
            // Without a group the goods list is emptied, so that an item of the former group
            // cannot stay chosen and slip into the next filter.
            if (group.isValid())
                Tfinancial::CreateKalaCombo(kala[i], group.toString());
            else
                kala[i]->clear();
        });
    }
    return f.page;
}

// The values are matched to the struct's members by position, so this order must follow the
// declaration of HavalehReportFilter.
HavalehReportFilter TFinancialReportForm::havalehFilter() const
{
    return {m_from[0]->text(),     m_to[0]->text(),      chosen(havalehType),
            chosen(folderType[0]), chosen(kalaGroup[0]), chosen(kala[0])};
}

VarizReportFilter TFinancialReportForm::varizFilter() const
{
    return {m_from[1]->text(), m_to[1]->text(), chosen(folderType[1])};
}

// Filled by position. Eight of the ten values come from chosen and have the same type, so the
// compiler would not notice two of them swapped or a member inserted in the middle of the struct.
DirectReportFilter TFinancialReportForm::directFilter() const
{
    return {m_from[2]->text(),
            m_to[2]->text(),
            chosen(paymentType),
            chosen(folderType[2]),
            chosen(financialSituation),
            chosen(khadamatGroup[0]),
            chosen(khadamatType[0]),
            chosen(kalaGroup[1]),
            chosen(kala[1]),
            chosen(hesab[0])};
}

// Starts from an empty filter and sets members by name. Choices go through comboValue, so a list
// showing no text sets no condition value.
TotalReportFilter TFinancialReportForm::totalFilter() const
{
    TotalReportFilter f;
    bool ok = false;
    // The year is set only when the text converts to an integer: 1402 gives f.year = 1402, while
    // text that does not convert leaves the member at its default.
    const int year = TLib::GetNumber(typedText(yearEdit)).toInt(&ok);
    if (ok)
        f.year = year;
    // Either date may be empty here, since runFilter demands both dates only for tabs 0 to 2.
    f.from = m_from[3]->text();
    f.to = m_to[3]->text();
    f.amountFrom = casefiles::OtherPaymentReportData::typedAmount(amountFrom->text());
    f.amountTo = casefiles::OtherPaymentReportData::typedAmount(amountTo->text());
    f.cash = comboValue(cashKind);
    f.folderTypeId = comboValue(folderType[3]);
    f.khadamatGroupId = comboValue(khadamatGroup[1]);
    f.khadamatTypeId = comboValue(khadamatType[1]);
    f.hesabId = comboValue(hesab[1]);
    return f;
}

// Reads the tab's fields at the moment of the call and loads its grid. Nothing is loaded until
// this runs, since building a tab only creates its grid.
void TFinancialReportForm::runFilter(int tab)
{
    // Tabs 0 to 2 need both dates; if one is empty or blank, the call ends quietly and the grid
    // keeps its current rows. Tab 3 is exempt, as it can be limited by year alone.
    if (tab < 3 && (m_from[tab]->text().trimmed().isEmpty() || m_to[tab]->text().trimmed().isEmpty()))
        return;
    switch (tab) {
    case 0:
        // Kept so that the print and the goods report read by the filter of the listed rows, even
        // if the user has changed the lists since without filtering again.
        m_havalehShown = havalehFilter();
        m_grids[0]->Run(FinancialReportData::havalehPayments(m_havalehShown));
        break;
    case 1:
        // No copy of this filter is kept, because tab 1 prints straight from the grid's model.
        m_grids[1]->Run(FinancialReportData::varizAccounts(varizFilter()));
        break;
    case 2:
        // Kept for directPrintRows and directGoods, as m_havalehShown is for tab 0.
        m_directShown = directFilter();
        m_grids[2]->Run(FinancialReportData::directPayments(m_directShown));
        break;
    default: {
        TLib::ShowPleaseWait();
        // Hides the wait notice from a destructor, so it goes away on the normal path and also
        // when building or running the query throws.
        struct Hide
        {
            ~Hide() { TLib::HidePleaseWait(); }
        } hide;
        m_grids[3]->Run(FinancialReportData::totalPayments(totalFilter(), SQLConn().engine()));
        break;
    }
    }
}

namespace {

// Copies the values, so the model does not depend on the table afterwards. The column names
// survive as header labels. A row shorter than the column list yields empty values through
// value(c) instead of reading out of range.
std::unique_ptr<QStandardItemModel> modelOf(const FinancialReportData::Table &t)
{
    auto m = std::make_unique<QStandardItemModel>(int(t.rows.size()), int(t.columns.size()));
    m->setHorizontalHeaderLabels(t.columns);
    for (int r = 0; r < t.rows.size(); ++r)
        for (int c = 0; c < t.columns.size(); ++c)
            m->setData(m->index(r, c), t.rows[r].value(c));
    return m;
}

} // namespace

// Returns null when reportFromFile gives no report, and callers must check for that.
std::unique_ptr<rpt::Report> TFinancialReportForm::tabPrint(int tab) const
{
    // The remittance and direct-payment prints read their rows whole in the lists' own order,
    // whatever column the user sorted by; the others print the list as shown.
    QAbstractItemModel *rows = m_grids[tab]->model();
    if (tab == 0 || tab == 2) {
        // The report gets a bare pointer to these rows, so the member has to keep them alive after
        // this method returns. The next print of tab 0 or 2 replaces them, so a report made
        // earlier must no longer be in use by then.
        m_printRows = modelOf(tab == 0 ? FinancialReportData::havalehPrintRows(SQLConn(), m_havalehShown)
                                       : FinancialReportData::directPrintRows(SQLConn(), m_directShown));
        rows = m_printRows.get();
    }
    auto report = reportFromFile(kArea, QString::fromLatin1(kFiles[tab]), tabDesign(tab), kDataset, rows);
    if (report)
        setPeriod(*report, m_from[tab]->text(), m_to[tab]->text());
    return report;
}

// Valid for tabs 0 and 2 only. This method tests for tab 0 and goodsDesign tests for tab 2, so
// with any other number the design and the rows would go by different dataset names. No report
// file is involved; the design comes from the code.
std::unique_ptr<rpt::Report> TFinancialReportForm::goodsPrint(int tab)
{
    const FinancialReportData::Table t =
        tab == 0 ? FinancialReportData::readAll(SQLConn(), FinancialReportData::havalehGoods(m_havalehShown),
                                                QStringLiteral("SayyedFlag, Kala_Code"))
                 : FinancialReportData::readAll(SQLConn(), FinancialReportData::directGoods(m_directShown),
                                                QStringLiteral("SayyedFlag, Kala_Code"));
    // Held apart from m_printRows, so making a goods report does not drop the rows of a payment
    // print, and the other way round.
    m_goodsRows = modelOf(t);
    auto report = std::make_unique<rpt::Report>();
    report->setDesign(goodsDesign(tab));
    report->setDataset(tab == 0 ? QStringLiteral("frxDBDataset5") : QStringLiteral("frxDBDataset6"), m_goodsRows.get());
    prepareReport(*report);
    setPeriod(*report, m_from[tab]->text(), m_to[tab]->text());
    return report;
}

// The report lives until the end of the if, so the preview must not need it after showPreview
// returns. A null report shows nothing here.
void TFinancialReportForm::printTab(int tab)
{
    if (auto report = tabPrint(tab))
        report->showPreview(this);
}

// Opens the designer with the same file name and built-in design as the print but passes no rows,
// so no payment query runs for it.
void TFinancialReportForm::designTab(int tab)
{
    if (auto report = reportFromFile(kArea, QString::fromLatin1(kFiles[tab]), tabDesign(tab), kDataset, nullptr))
        report->showDesigner(this);
}

// Collects the folder of every row visited in the direct payment list. Repeats are kept: payments
// of folders 12, 12 and 30 give 12, 12, 30. The result is empty when the grid has no source or no
// FolderId column.
QList<qint64> TFinancialReportForm::listedFolders() const
{
    QList<qint64> folders;
    ListGrid *grid = m_grids[2];
    const int column = grid->columnOf(QStringLiteral("FolderId"));
    if (!grid->source() || column < 0)
        return folders;
    // Only the folder column is requested, yet its value is still looked up under its own column
    // number, not under 0. Returning true lets the visit go on to the next row.
    grid->source()->visitRows(
        [&](int, const QVariantList &values) {
            folders << values.value(column).toLongLong();
            return true;
        },
        {column});
    return folders;
}

// Applies one tag, group or property change to the folders of all rows listed on tab 2, not just a
// selected row. It runs in fixed steps: count, confirm, choose, apply, refresh; stopping at any of
// the first three changes nothing.
void TFinancialReportForm::runBulk(BulkAction action)
{
    if (SqlListModel *list = m_grids[2]->listModel())
        list->waitForSearch(); // the count asked about is the whole list's
    const int rows = m_grids[2]->rowCount();
    // An empty list ends the action for every kind. The three removals say so first, while the
    // additions return without a message.
    if (rows == 0) {
        if (action == BulkAction::RemoveTag)
            TLib::Message(QStringLiteral("هیچ سطری انتخاب نشده است."), IMsgType::Error, IMsgButton::Ok);
        else if (action == BulkAction::RemoveGroup || action == BulkAction::RemoveProperty)
            TLib::Message(QStringLiteral("هیچ سطری انتخاب نشده است"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // The number shown counts payments, not folders: three payments spread over two folders ask
    // about 3.
    if (!TLib::Message(QStringLiteral("تعداد ") + QString::number(rows) +
                           QStringLiteral(" رکورد انتخاب شده اند از انجام عملیات اطمینان دارید؟"),
                       IMsgType::Warning, IMsgButton::YesNo))
        return;
    FinancialReportData::BulkChoice choice;
    if (action == BulkAction::AddTag || action == BulkAction::RemoveTag) {
        // A dialog that returns nothing is replaced by a default result, so that leaving it
        // without a choice can end at the id check below instead of needing its own branch.
        choice.id = TLib::ShowDialog(foundation::screens::TagSelect, TagSelectInput{})
                        .value_or(TagSelectResult{})
                        .SelectedTagId;
    } else if (action == BulkAction::AddGroup || action == BulkAction::RemoveGroup) {
        choice.id = TLib::ShowDialog(foundation::screens::GroupSelect, GroupSelectInput{})
                        .value_or(GroupSelectResult{})
                        .SelectedGroupId;
    } else {
        // The result is kept whole because a property needs two parts from the same choice, its id
        // and its value.
        const PropertySelectResult picked = TLib::ShowDialog(foundation::screens::PropertySelect, PropertySelectInput{})
                                                .value_or(PropertySelectResult{});
        choice.id = picked.SelectedPropertyId;
        choice.propertyValue = picked.SelectedPropertyValue;
    }
    // An id of 0 means nothing was picked, so the action stops before the database is touched.
    if (choice.id == 0)
        return;
    try {
        // The folders are read inside the try and only after the dialogs, so a failure while
        // reading the list is reported in the same way as one while writing.
        FinancialReportData::applyBulk(SQLConn(), action, listedFolders(), choice);
    } catch (const std::exception &e) {
        // All or nothing: the transaction has been rolled back.
        m_failure.reportFailure(underHeading(m_failure.failureOf(e), QStringLiteral("خطایی رخ داده است !!!")));
        return;
    }
    // Reached only after a successful change; a failure returns above and leaves the list as it
    // was. Reloading is needed because the filter's rows may look different once folders have
    // changed.
    m_grids[2]->Refresh();
}

} // namespace money
