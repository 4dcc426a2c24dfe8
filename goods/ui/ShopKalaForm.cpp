#include "goods/ui/ShopKalaForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/ShopGoodsData.h"
#include "goods/kit/GoodsPrints.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/ui/GoodEditing.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QLabel>
#include <QPushButton>

namespace goods {

namespace {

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
    preview() = show ? std::move(show) : [](rpt::Report &r, QWidget *parent) { r.showPreview(parent); };
}

TShopKalaForm::TShopKalaForm(const ShopKalaInput &input, QWidget *parent)
    : QWidget(parent), m_shop(input.ShopKalaShopId)
{
    setObjectName(screens::ShopKala.name());
    setWindowTitle(QStringLiteral("کالاهای فروشگاه"));

    m_groups = new ListGrid({{QStringLiteral("KalaGroup_Code"), QStringLiteral("کد"), 60},
                             {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 180}},
                            QStringLiteral("KalaGroup_Code"), this);
    m_groups->setObjectName(QStringLiteral("GroupGrid"));
    GridColumn price(QStringLiteral("Price"), QStringLiteral("قیمت فروش"), 110);
    price.format = QStringLiteral("#,##0");
    GridColumn stock(QStringLiteral("Number"), QStringLiteral("موجودی"), 80);
    stock.negativeRed = true;
    GridColumn lastPrice(QStringLiteral("LastSalePrice"), QStringLiteral("آخرین قیمت خرید"), 120);
    lastPrice.format = QStringLiteral("#,##0");
    m_goods = new ListGrid({{QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 70},
                            {QStringLiteral("Text"), QStringLiteral("نام کالا"), 200},
                            {QStringLiteral("Details"), QStringLiteral("جزئیات"), 160},
                            price,
                            stock,
                            lastPrice,
                            {QStringLiteral("ActiveText"), QStringLiteral("وضعیت"), 70}},
                           QStringLiteral("Kala_Code"), this);
    m_goods->setObjectName(QStringLiteral("KalaGrid"));
    m_goods->setSearchPanelVisible(true);
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                      [this] { aDeleteExecute(); });
    // The recount and the goods movement need the sales and purchases: off until those exist.
    QAction *aReCount =
        TLib::addScreenAction(this, QStringLiteral("aReCount"), QStringLiteral("محاسبه مجدد موجودی"), {}, [] {});
    TLib::setActionAvailable(aReCount, false);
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
    QAction *aInOut =
        TLib::addScreenAction(this, QStringLiteral("aPrintInOut"), QStringLiteral("چاپ گردش کالا"), {}, [] {});
    TLib::setActionAvailable(aInOut, false);
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    connect(m_goods, &DBGrid::rowActivated, this, [this] { aEditExecute(); });

    m_status = statusLabel(this);
    const QList<QWidget *> buttons = layOutListScreen(
        this, m_groups, m_goods,
        {aNew, aEdit, m_aDelete, aReCount, aBarcode, aBarcodeDesign, aNumber, aNumberDesign, aInOut}, back, m_status);
    // The unlabelled companions of the two prints open their designs.
    for (QWidget *design : {buttons.at(5), buttons.at(7)}) {
        design->setToolTip(QStringLiteral("طراحی"));
        design->setFixedWidth(28);
    }

    m_labels = new MemoryTableModel(this);
    connect(m_groups, &DBGrid::currentRowChanged, this, [this] { showGoods(); });
    m_groups->Run(ShopGoodsData::shopGroups(m_shop));
    showGoods();
}

TShopKalaForm::~TShopKalaForm() = default;

void TShopKalaForm::showGoods()
{
    const QVariant group = m_groups->currentValue(QStringLiteral("KalaGroup_Code"));
    m_goods->Run(ShopGoodsData::shopGoods(group.isValid() ? group.toLongLong() : -1));
}

void TShopKalaForm::aNewExecute()
{
    if (!refusedInWarehouseMode() && m_goods->rowCount() > 0)
        editGood(m_goods, 0, this);
}

void TShopKalaForm::aEditExecute()
{
    editChosenGood(m_goods, this);
}

void TShopKalaForm::aDeleteExecute()
{
    deleteChosenGood(m_goods, m_status, this, m_aDelete);
}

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
    showReport(GoodsPrints::stockReport(m_goods->model()));
}

void TShopKalaForm::showReport(std::unique_ptr<rpt::Report> report)
{
    if (!report)
        return;
    m_report = std::move(report);
    preview()(*m_report, this);
}

} // namespace goods
