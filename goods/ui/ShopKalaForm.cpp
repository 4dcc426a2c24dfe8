/*
 * Shows the goods of one shop by group and prepares three printed reports from them. The base
 * screen lays out the group and goods grids; this class gives it the columns, the group list for
 * the shop and the goods query for a group. Each print command gathers its data, has a report
 * built and passes it to showReport, which keeps it in the form and sends it to a replaceable
 * preview function. Database errors raised in the recount and the movement print are caught there
 * and reported, so nothing after the failed call runs.
 */
#include "goods/ui/ShopKalaForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/SaleViewData.h"
#include "goods/data/ShopGoodsData.h"
#include "goods/data/ShopLib.h"
#include "goods/kit/GoodsPrints.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/kit/SalePrints.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QLabel>
#include <QPushButton>

namespace goods {

namespace {

// Holds the one preview function that every instance of this form uses. The function-local static
// is created on first use and returned by reference, so setPreview can assign to it. It is private
// to this source file, so the voucher form's hook of the same name is a separate one.
std::function<void(rpt::Report &, QWidget *)> &preview()
{
    static std::function<void(rpt::Report &, QWidget *)> show = [](rpt::Report &r, QWidget *parent) {
        r.showPreview(parent);
    };
    return show;
}

} // namespace

void TShopKalaForm::setPreview(std::function<void(rpt::Report &, QWidget *)> show)
{
    // An empty function restores the normal preview window, so preview() never holds something
    // that would throw when called.
    preview() = show ? std::move(show) : [](rpt::Report &r, QWidget *parent) { r.showPreview(parent); };
}

TShopKalaForm::TShopKalaForm(const ShopKalaInput &input, QWidget *parent)
    : GoodsOfGroupsScreen(
          {.formName = screens::ShopKala.name(),
           .caption = QStringLiteral("کالاهای فروشگاه"),
           .groupCodeCaption = QStringLiteral("کد"),
           .groupNameWidth = 180,
           .goods = {{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 70},
                     {QStringLiteral("Text"), QStringLiteral("نام کالا"), 200},
                     {QStringLiteral("Details"), QStringLiteral("جزئیات"), 160},
                     moneyColumn(QStringLiteral("Price"), QStringLiteral("قیمت فروش"), 110),
                     stockColumn(),
                     moneyColumn(QStringLiteral("LastSalePrice"), QStringLiteral("آخرین قیمت خرید"), 120),
                     {QStringLiteral("ActiveText"), QStringLiteral("وضعیت"), 70}},
           .newNeedsGoods = true},
          parent),
      m_shop(input.ShopKalaShopId)
{
    QAction *aReCount = TLib::addScreenAction(this, QStringLiteral("aReCount"), QStringLiteral("محاسبه مجدد موجودی"),
                                              {}, [this] { aReCountExecute(); });
    QAction *aBarcode = TLib::addScreenAction(this, QStringLiteral("aPrintBarcode"), QStringLiteral("چاپ بارکد کالا"),
                                              {}, [this] { aPrintBarcodeExecute(); });
    QAction *aBarcodeDesign =
        TLib::addScreenAction(this, QStringLiteral("aDesignBarcode"), QStringLiteral("..."), {}, [this] {
            GoodsPrints::design(GoodsPrints::kBarcodeFile, GoodsPrints::barcodeDesign(), this);
        });
    QAction *aNumber = TLib::addScreenAction(this, QStringLiteral("aPrintNumber"), QStringLiteral("چاپ موجودی"), {},
                                             [this] { aPrintNumberExecute(); });
    QAction *aNumberDesign =
        TLib::addScreenAction(this, QStringLiteral("aDesignNumber"), QStringLiteral("..."), {}, [this] {
            GoodsPrints::design(GoodsPrints::kStockFile, GoodsPrints::stockDesign(), this);
        });
    QAction *aInOut = TLib::addScreenAction(this, QStringLiteral("aPrintInOut"), QStringLiteral("چاپ گردش کالا"), {},
                                            [this] { aPrintInOutExecute(); });
    QAction *aInOutDesign =
        TLib::addScreenAction(this, QStringLiteral("aDesignInOut"), QStringLiteral("..."), {},
                              [this] { GoodsPrints::design(SalePrints::kInOutFile, SalePrints::inOutDesign(), this); });
    // The list returned holds more than the seven actions passed in. The indexes below assume
    // three buttons ahead of them: aReCount is then at 3, aBarcode at 4 and its design at 5, and
    // the other two designs at 7 and 9. Adding or reordering an action here means changing those
    // indexes as well.
    const QList<QWidget *> buttons =
        layOut({aReCount, aBarcode, aBarcodeDesign, aNumber, aNumberDesign, aInOut, aInOutDesign});
    // The unlabelled companions of the prints open their designs.
    for (QWidget *design : {buttons.at(5), buttons.at(7), buttons.at(9)}) {
        design->setToolTip(QStringLiteral("طراحی"));
        design->setFixedWidth(28);
    }

    // The form owns these models as their parent and refills them for each print. A member is
    // destroyed before the QObject base deletes its children, so m_report goes before the models
    // its report was built on.
    m_labels = new MemoryTableModel(this);
    m_purchases = new MemoryTableModel(this);
    m_sales = new MemoryTableModel(this);
    // This comes last, once m_shop and the models are set. Virtual calls made from this
    // constructor body reach the goodsOf below, which would not be so from the base class's
    // constructor.
    start(ShopGoodsData::shopGroups(m_shop));
}

// Defined here because the header only declares rpt::Report, and unique_ptr needs the complete
// type to delete it.
TShopKalaForm::~TShopKalaForm() = default;

ListQuery TShopKalaForm::goodsOf(qint64 group) const
{
    // The group code alone selects the goods; the shop has already had its effect in the list of
    // groups given to start.
    return ShopGoodsData::shopGoods(group);
}

// Only a null stock stops the labels. A stock of 0 is a value, so such a good still goes on to
// fillLabels.
void TShopKalaForm::aPrintBarcodeExecute()
{
    // A good without a stock value has no labels.
    if (m_goods->currentRow() < 0 || m_goods->currentValue(QStringLiteral("Number")).isNull())
        return;
    GoodsPrints::fillLabels(m_labels, m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong(),
                            m_goods->currentValue(QStringLiteral("Text")).toString(),
                            m_goods->currentValue(QStringLiteral("Price")));
    showReport(GoodsPrints::barcodeReport(m_labels));
}

void TShopKalaForm::aPrintNumberExecute()
{
    // The report is built on the goods grid's own model, so it covers the rows of the group now
    // shown, with no further query.
    showReport(GoodsPrints::stockReport(m_goods->model()));
}

void TShopKalaForm::aReCountExecute()
{
    if (m_goods->model()->rowCount() == 0 || m_groups->currentRow() < 0)
        return;
    QList<TShopLib::Recounted> changed;
    try {
        // The assignment happens only if the recount returns. When it throws, the error is
        // reported and neither the refresh nor the messages follow.
        changed =
            TShopLib::recountGroup(SQLConn(), m_groups->currentValue(QStringLiteral("KalaGroup_Code")).toLongLong());
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        return;
    }
    // The grid is read again before the messages, so the new stock is already in it while they are
    // shown. There is one message for each good returned: three changed goods give three messages,
    // and none gives silence.
    m_goods->Refresh();
    for (const TShopLib::Recounted &r : changed)
        TLib::Message(QStringLiteral("موجودی ") + r.Text + QStringLiteral(" بروز شد"), IMsgType::Information,
                      IMsgButton::Ok);
}

void TShopKalaForm::aPrintInOutExecute()
{
    if (m_goods->currentRow() < 0)
        return;
    const qint64 code = m_goods->currentValue(QStringLiteral("Kala_Code")).toLongLong();
    try {
        // Both tables are filled before the report is built, so an error in either query means no
        // report is shown.
        m_purchases->setTable(SaleViewData::purchaseMovementFields(), SaleViewData::purchaseMovement(SQLConn(), code));
        m_sales->setTable(SaleViewData::saleMovementFields(), SaleViewData::saleMovement(SQLConn(), code));
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        return;
    }
    showReport(SalePrints::inOutReport(m_purchases, m_sales));
}

void TShopKalaForm::showReport(std::unique_ptr<rpt::Report> report)
{
    // Without a report the previous one stays in m_report, and lastReport still returns it.
    if (!report)
        return;
    // Stored before the preview runs, so the report outlives this call and lastReport can hand it
    // out. The report held before is destroyed here, which makes pointers taken from lastReport
    // earlier invalid.
    m_report = std::move(report);
    preview()(*m_report, this);
}

} // namespace goods
