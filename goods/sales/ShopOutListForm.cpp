/*
 * Shows one shop's sale invoices for a date range and a user, and opens new sales, details and
 * prints from there. The constructor sets the filter to today and the current user, builds the
 * actions and ends by running the list. aFilterExecute() copies the filter boxes into m_shown, and
 * both the grid and the printed reports take their data by that copy. A single new sale first asks
 * for its file through saleStart(), and the list runs again afterwards. Reports go through show(),
 * which keeps them in m_report and hands them to a replaceable preview function.
 */
#include "goods/sales/ShopOutListForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/SaleListData.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsPrints.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/kit/SalePrints.h"
#include "money/data/MoneyListData.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

namespace {

// One function object shared by the whole program and created on first use. It is returned by
// reference so that setPreview() can replace what show() will call.
std::function<void(rpt::Report &, QWidget *)> &preview()
{
    static std::function<void(rpt::Report &, QWidget *)> show = [](rpt::Report &r, QWidget *parent) {
        r.showPreview(parent);
    };
    return show;
}

// The footers are set through pointers before the columns are copied into the list; set
// afterwards, they would change just the local copies. SaleNo and SaleDate are also named when the
// grid is built, so a renamed column has to be changed there too.
QList<GridColumn> saleColumns()
{
    GridColumn number(QStringLiteral("SaleNo"), QStringLiteral("ش فاکتور"), 80);
    number.footer = FooterKind::Count;
    GridColumn sum = moneyColumn(QStringLiteral("SumFaktor"), QStringLiteral("جمع مبلغ"), 100);
    GridColumn off = moneyColumn(QStringLiteral("OffFaktor"), QStringLiteral("میزان تخفیف"), 100);
    GridColumn paid = moneyColumn(QStringLiteral("PayFaktor"), QStringLiteral("مبلغ پرداختی"), 100);
    for (GridColumn *c : {&sum, &off, &paid})
        c->footer = FooterKind::Sum;
    // dates are "yyyy/mm/dd": stored order is date order, and the shop's user-date index serves it
    return plainOrdered({number,
                         {QStringLiteral("SaleDate"), QStringLiteral("تاریخ"), 80},
                         {QStringLiteral("FolderIdStr"), QStringLiteral("ش پرونده"), 90},
                         {QStringLiteral("FolderNameStr"), QStringLiteral("نام و نام خانوادگی"), 160},
                         {QStringLiteral("SaleStateName"), QStringLiteral("وضعیت"), 80},
                         {QStringLiteral("PardakhtTypeName"), QStringLiteral("نحوه پرداخت"), 90},
                         {QStringLiteral("UserName"), QStringLiteral("ثبت کننده"), 120},
                         {QStringLiteral("VosoolUserName"), QStringLiteral("وصول کننده"), 120},
                         sum,
                         off,
                         paid},
                        {QStringLiteral("SaleDate")});
}

} // namespace

void TShopOutListForm::setPreview(std::function<void(rpt::Report &, QWidget *)> show)
{
    // An empty function brings the default preview back. Stored as it is, it would make the next
    // show() throw std::bad_function_call.
    preview() = show ? std::move(show) : [](rpt::Report &r, QWidget *parent) { r.showPreview(parent); };
}

TShopOutListForm::TShopOutListForm(const ShopOutListInput &input, QWidget *parent)
    : QWidget(parent), m_shop(int(input.ShopOutListShopId))
{
    setObjectName(screens::ShopOutList.name());
    setWindowTitle(QStringLiteral("لیست فاکتورهای خروجی فروشگاه"));
    setLayoutDirection(Qt::RightToLeft);

    // Read once and used for both ends, so the range starts as a single day. Together with the
    // current user in the box below, this makes the first list that user's sales of today.
    const QString today = todayDate().ShamsiToday;
    m_from = new TSolarDatePicker(this);
    m_from->setObjectName(QStringLiteral("edtFromDate"));
    m_from->setText(today);
    m_to = new TSolarDatePicker(this);
    m_to->setObjectName(QStringLiteral("edtToDate"));
    m_to->setText(today);
    for (TSolarDatePicker *picker : {m_from, m_to})
        picker->setMaximumWidth(130);
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cbUser"));
    m_user->setMinimumWidth(160);
    TPrjLib::Fill(m_user, money::MoneyListData::users(SQLConn()), QVariant(session().CurrentUserId));
    // The user can empty the box, which leaves it without a current item; filter() then passes 0
    // as the user.
    TLib::setEmptiedByDelete(m_user, true);

    m_grid = new ListGrid(saleColumns(), QStringLiteral("SaleNo"), this, QStringLiteral("SaleDate"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSearchPanelVisible(true);
    // The newest sales are the ones at hand: a long list shows its last rows at once, and its
    // count and sums follow.
    m_grid->setOpenAtEnd(true);

    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد - Insert"),
                                          QKeySequence(Qt::Key_Insert), [this] { aNewExecute(); });
    // The dowry shop starts a sale from a dowry file, the others from a case file; each opens by
    // name once its screen is registered.
    TLib::setActionAvailable(aNew, FormRegistry::contains(m_shop == 3 ? screens::GetJahiziehId.name()
                                                                      : casefiles::screens::GetFolderId.name()) &&
                                       FormRegistry::contains(screens::ShopOutEdit));
    QAction *aNewFast = TLib::addScreenAction(this, QStringLiteral("aNewFast"), QStringLiteral("جدید - ثبت سریع"), {},
                                              [this] { aNewFastExecute(); });
    // The start screen is tested here as well as for aNew because aNewFastExecute() also goes
    // through saleStart(). Without it the command would have no file to sell to.
    TLib::setActionAvailable(aNewFast, FormRegistry::contains(m_shop == 3 ? screens::GetJahiziehId.name()
                                                                          : casefiles::screens::GetFolderId.name()) &&
                                           FormRegistry::contains(screens::ShopOutFast));
    QAction *aNewFastGroup =
        TLib::addScreenAction(this, QStringLiteral("aNewFastGroup"), QStringLiteral("جدید - ثبت سریع گروهی"), {},
                              [this] { aNewFastGroupExecute(); });
    // No start screen is tested, since aNewFastGroupExecute() opens its screen directly, without
    // saleStart().
    TLib::setActionAvailable(aNewFastGroup, m_shop != 3 && FormRegistry::contains(screens::ShopOutFastGroup));
    QAction *aFilter = TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("نمایش"), {},
                                             [this] { aFilterExecute(); });
    QAction *aMoreInfo = TLib::addScreenAction(this, QStringLiteral("aMoreInfo"), QStringLiteral("مشاهده جزییات"),
                                               QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aMoreInfoExecute(); });
    QAction *aPrintSaleList =
        TLib::addScreenAction(this, QStringLiteral("aPrintSaleList"), QStringLiteral("چاپ فروش روزانه"), {},
                              [this] { aPrintSaleListExecute(); });
    QAction *aPrintSaleListEdit = TLib::addScreenAction(
        this, QStringLiteral("aPrintSaleListEdit"), QStringLiteral("..."), {}, [this] { aPrintSaleListEditExecute(); });
    QAction *aPrintOutKala =
        TLib::addScreenAction(this, QStringLiteral("aPrintOutKala"), QStringLiteral("چاپ خروجی کالا"), {},
                              [this] { aPrintOutKalaExecute(); });
    QAction *aPrintOutKalaEdit = TLib::addScreenAction(this, QStringLiteral("aPrintOutKalaEdit"), QStringLiteral("..."),
                                                       {}, [this] { aPrintOutKalaEditExecute(); });
    QAction *aPrintOutKalaFolder =
        TLib::addScreenAction(this, QStringLiteral("aPrintOutKalaFolder"), QStringLiteral("چاپ خروجی کالا به تفکیک"),
                              {}, [this] { aPrintOutKalaFolderExecute(); });
    QAction *aPrintOutKalaEditFolder =
        TLib::addScreenAction(this, QStringLiteral("aPrintOutKalaEditFolder"), QStringLiteral("..."), {},
                              [this] { aPrintOutKalaEditFolderExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());
    // Activating a row does the same as Ctrl+Return: both end in aMoreInfoExecute(), which works
    // on the grid's current row.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aMoreInfoExecute(); });

    auto *filter = new QHBoxLayout;
    // The pair type is spelled out because the boxes are of different classes. Deduced pairs would
    // differ in type and could not share one initializer list.
    for (auto [caption, box] : {std::pair<const char *, QWidget *>{"از تاریخ :", m_from},
                                std::pair<const char *, QWidget *>{"تا تاریخ :", m_to},
                                std::pair<const char *, QWidget *>{"کاربر  :", m_user}}) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        filter->addWidget(label);
        filter->addWidget(box);
        filter->addSpacing(16);
    }
    filter->addWidget(TLib::actionButton(aFilter, this));
    filter->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("لیست فاکتورهای خروجی فروشگاه"), this));
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    // The order of the actions matters: the third one, aNewFastGroup, is reached below as
    // buttons().at(2). An action inserted before it would make shop 3 lose the wrong button.
    auto *row = new ButtonRow(this,
                              {aNew, aNewFast, aNewFastGroup, aMoreInfo, aPrintSaleList, aPrintSaleListEdit,
                               aPrintOutKala, aPrintOutKalaEdit, aPrintOutKalaFolder, aPrintOutKalaEditFolder},
                              back, statusLabel(this));
    buttons->addLayout(row);
    layout->addLayout(buttons);
    // The dowry shop has no group one-step sale.
    row->buttons().at(2)->setVisible(m_shop != 3);

    // Comes last because it reads the three filter boxes and fills the grid, which must exist by
    // then.
    aFilterExecute();
}

// Defined here, where Report.h is included, so that the report held in m_report is destroyed with
// its full type known.
TShopOutListForm::~TShopOutListForm() = default;

// Reads the boxes as they stand at the moment of the call and stores nothing. With no user chosen
// the index is -1 and userId becomes 0; otherwise it is the id kept as the item's data.
SaleListFilter TShopOutListForm::filter() const
{
    SaleListFilter f;
    f.shopId = m_shop;
    f.userId = m_user->currentIndex() >= 0 ? m_user->currentData().toLongLong() : 0;
    f.fromDate = m_from->text();
    f.toDate = m_to->text();
    return f;
}

void TShopOutListForm::aFilterExecute()
{
    // The prints use this copy and not the boxes. If the list was run for days 1 to 10 and the end
    // is then changed to day 20 without running it again, a print still covers days 1 to 10, as
    // the grid does.
    m_shown = filter();
    m_grid->Run(SaleListData::list(m_shown, organisation().GeneralFolderId));
    // The day's newest sale is the one at hand.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentRow(m_grid->rowCount() - 1);
}

// Asks who the sale is for, by a different dialog for shop 3 than for the others. A closed dialog
// and a result with folder id 0 both give nothing, so callers need a single test. Outside shop 3
// the jahizieh id is 0.
std::optional<SaleStart> TShopOutListForm::saleStart() const
{
    if (m_shop == 3) {
        const std::optional<GetJahiziehIdResult> r = TLib::ShowDialog(screens::GetJahiziehId, GetJahiziehIdInput{});
        if (!r || r->GetJahiziehIdFolderId == 0)
            return std::nullopt;
        return SaleStart{r->GetJahiziehIdFolderId, r->GetJahiziehIdNationalCode, r->GetJahiziehIdJahiziehId};
    }
    const std::optional<casefiles::GetFolderIdResult> r =
        TLib::ShowDialog(casefiles::screens::GetFolderId, casefiles::GetFolderIdInput{});
    if (!r || r->GetFolderIdFolderId == 0)
        return std::nullopt;
    return SaleStart{r->GetFolderIdFolderId, r->GetFolderIdNationalCode, 0};
}

void TShopOutListForm::aNewExecute()
{
    if (const std::optional<SaleStart> start = saleStart()) {
        const std::optional<ShopOutEditResult> saved =
            TLib::ShowDialog(screens::ShopOutEdit, ShopOutEditInput{.ShopOutEditFolderId = start->folderId,
                                                                    .ShopOutEditShopId = m_shop,
                                                                    .ShopOutEditSaleNo = 0,
                                                                    .ShopOutEditNationalCode = start->nationalCode,
                                                                    .ShopOutEditJahiziehId = start->jahiziehId,
                                                                    .ShopOutEditIsNew = true,
                                                                    .ShopOutEditViewOnly = false});
        // A new sale dropped in the edit dialog gives no result, so the details open just for a
        // sale that was saved.
        if (saved && saved->ShopOutEditSaleNo != 0)
            TLib::ShowDialog(screens::ShopOutDetails,
                             ShopOutDetailsInput{saved->ShopOutEditSaleNo, m_shop, start->jahiziehId});
    }
    // Runs even when the start or the edit dialog was cancelled. It reads the filter boxes again,
    // so a date changed before without running the list takes effect now.
    aFilterExecute();
}

// Goes through the same start as aNewExecute(), but the dialog's result is not used and no details
// screen follows. Sale number 0 goes with IsNew, as there.
void TShopOutListForm::aNewFastExecute()
{
    if (const std::optional<SaleStart> start = saleStart())
        TLib::ShowDialog(screens::ShopOutFast, ShopOutFastInput{.ShopOutFastFolderId = start->folderId,
                                                                .ShopOutFastShopId = m_shop,
                                                                .ShopOutFastSaleNo = 0,
                                                                .ShopOutFastNationalCode = start->nationalCode,
                                                                .ShopOutFastJahiziehId = start->jahiziehId,
                                                                .ShopOutFastIsNew = true});
    aFilterExecute();
}

// Unlike the other two ways to a new sale, this one asks for no file first and does not run the
// list again afterwards.
void TShopOutListForm::aNewFastGroupExecute()
{
    // The group screen takes the list's place in the tab.
    TLib::show(screens::ShopOutFastGroup, ShopOutFastGroupInput{m_shop});
}

void TShopOutListForm::aMoreInfoExecute()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    // The third value takes the place that aNewExecute() fills with the jahizieh id. Here it comes
    // from the row's ID field, which has no column in saleColumns() but must still be delivered by
    // the list query.
    TLib::ShowDialog(screens::ShopOutDetails,
                     ShopOutDetailsInput{m_grid->value(row, QStringLiteral("SaleNo")).toLongLong(), m_shop,
                                         m_grid->value(row, QStringLiteral("ID")).toLongLong()});
    // Refresh() is used instead of aFilterExecute(), so the filter boxes are not read again and
    // m_shown still describes what the grid was run with.
    m_grid->Refresh();
}

void TShopOutListForm::aPrintOutKalaExecute()
{
    if (m_grid->rowCount() == 0)
        return;
    // A long range reads every line it holds: the user hears how many rows first.
    const qint64 rows = SaleListData::goodsOutCount(SQLConn(), m_shown);
    // The question comes above the limit, not at it: exactly kGoodsOutAskAbove rows print at once,
    // one row more asks. The English locale groups the digits, so 12500 reads 12,500. Any answer
    // but yes leaves before the lines are read.
    if (rows > SaleListData::kGoodsOutAskAbove &&
        !TLib::Message(QStringLiteral("گزارش خروجی کالا %1 ردیف دارد و تهیه آن زمان می برد. ادامه می دهید؟")
                           .arg(QLocale(QLocale::English).toString(rows)),
                       IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    // The model is a child of this widget while the report is a member. Members are destroyed
    // before QWidget deletes its children, so the report goes first and does not outlive the table
    // it was built on.
    auto *goods = new MemoryTableModel(this);
    goods->setTable(SaleListData::goodsOutFields(), SaleListData::goodsOut(SQLConn(), m_shown));
    show(SalePrints::outKalaReport(goods));
}

void TShopOutListForm::aPrintOutKalaFolderExecute()
{
    if (m_grid->rowCount() == 0)
        return;
    auto *lines = new MemoryTableModel(this);
    // Reads by m_shown and with the same general folder id as the list, so the print covers the
    // shop, user and dates the grid was run for.
    lines->setTable(SaleListData::paidLineFields(),
                    SaleListData::paidLines(SQLConn(), m_shown, organisation().GeneralFolderId));
    show(SalePrints::outKalaFolderReport(lines));
}

// Opens the layout for design and not a filled report, so unlike the print it does not need rows
// in the grid.
void TShopOutListForm::aPrintOutKalaEditFolderExecute()
{
    GoodsPrints::design(SalePrints::kOutKalaFolderFile, SalePrints::outKalaFolderDesign(), this);
}

// Common end of the three prints; a null report is dropped silently. The report is moved into
// m_report before the preview, so it lives on after this call returns. The next print replaces it,
// which destroys the one before.
void TShopOutListForm::show(std::unique_ptr<rpt::Report> report)
{
    if (!report)
        return;
    m_report = std::move(report);
    preview()(*m_report, this);
}

void TShopOutListForm::aPrintSaleListExecute()
{
    if (m_grid->rowCount() == 0)
        return;
    // Both tables below are read with this one filter, so the payments by method cover the same
    // shop, user and dates as the list of sales they are printed with.
    const SaleListFilter &f = m_shown;
    auto *sales = new MemoryTableModel(this);
    sales->setTable(SaleListData::paidSaleFields(),
                    SaleListData::paidSales(SQLConn(), f, organisation().GeneralFolderId));
    auto *byMethod = new MemoryTableModel(this);
    byMethod->setTable(SaleListData::payByMethodFields(), SaleListData::payByMethod(SQLConn(), f));
    show(SalePrints::saleListReport(sales, byMethod));
}

// The file and the design passed here belong together, and each of the three layouts has its own
// pair. Mixing them would open one report's design under another report's file.
void TShopOutListForm::aPrintSaleListEditExecute()
{
    GoodsPrints::design(SalePrints::kSaleListFile, SalePrints::saleListDesign(), this);
}

void TShopOutListForm::aPrintOutKalaEditExecute()
{
    GoodsPrints::design(SalePrints::kOutKalaFile, SalePrints::outKalaDesign(), this);
}

} // namespace goods
