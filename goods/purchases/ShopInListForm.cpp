/*
 * Shows one shop's purchase invoices and starts the work on them: creating, editing, viewing,
 * accepting, voiding and printing. The handlers take the number and state from the current grid
 * row and turn away what that state does not allow. Since the row may be out of date, accepting
 * and voiding also look at the state handed back by InvoiceStates before telling the user what
 * happened. After a change the grid is refreshed, and afterEditor finds the edited invoice again
 * to offer accepting it.
 */
#include "goods/purchases/ShopInListForm.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsPrints.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/kit/SalePrints.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace goods {

namespace {

// Holds the function that shows a report. It is a local static returned by reference, so it is
// created on first use and setPreview can replace it for all list forms at once.
std::function<void(rpt::Report &, QWidget *)> &preview()
{
    static std::function<void(rpt::Report &, QWidget *)> show = [](rpt::Report &r, QWidget *parent) {
        r.showPreview(parent);
    };
    return show;
}

QList<GridColumn> purchaseColumns()
{
    // The number column counts the invoices in its footer, and the sum column below totals them.
    GridColumn number(QStringLiteral("BuyNo"), QStringLiteral("ش فاکتور"), 90);
    number.footer = FooterKind::Count;
    GridColumn sum = moneyColumn(QStringLiteral("SumFaktor"), QStringLiteral("جمع فاکتور"), 120);
    sum.footer = FooterKind::Sum;
    GridColumn state(QStringLiteral("BuyStateName"), QStringLiteral("وضعیت"), 90);
    GridColumn cmnt(QStringLiteral("Cmnt"), QStringLiteral("شرح"), 320);
    QList<GridColumn> columns{
        number, {QStringLiteral("BuyDate"), QStringLiteral("تاریخ فاکتور"), 100}, state, sum, cmnt};
    // Not shown, but they must stay in the grid: currentState reads BuyStateId, and aPrintExecute
    // reads all six by name for the printed invoice.
    for (const char *hidden : {"BuyStateId", "Year", "EditInfo", "CreateInfo", "ShopId", "UserId"}) {
        GridColumn c(QString::fromLatin1(hidden));
        c.visible = false;
        columns.append(c);
    }
    // dates are "yyyy/mm/dd": stored order is date order, and the shop's date index serves it
    return plainOrdered(columns, {QStringLiteral("BuyDate")});
}

const QString kAskSure = QStringLiteral("از انجام این کار اطمینان دارید عملیات غیر قابل بازگشت است");

} // namespace

// An empty function puts the normal preview back, so aPrintExecute always has something to call.
void TShopInListForm::setPreview(std::function<void(rpt::Report &, QWidget *)> show)
{
    preview() = show ? std::move(show) : [](rpt::Report &r, QWidget *parent) { r.showPreview(parent); };
}

TShopInListForm::TShopInListForm(const ShopInListInput &input, QWidget *parent)
    : QWidget(parent), m_shop(int(input.ShopInListShopId))
{
    setObjectName(screens::ShopInList.name());
    setWindowTitle(QStringLiteral("لیست فاکتورهای ورودی به فروشگاه"));
    setLayoutDirection(Qt::RightToLeft);

    // Opens sorted by purchase date in descending order, so the newest invoices come first.
    m_grid =
        new ListGrid(purchaseColumns(), QStringLiteral("BuyNo"), this, QStringLiteral("BuyDate"), Qt::DescendingOrder);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSearchPanelVisible(true);
    m_grid->setCountAfterRows(true);

    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد"),
                                          QKeySequence(Qt::CTRL | Qt::Key_N), [this] { aNewExecute(); });
    QAction *aEdit =
        TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), {}, [this] { aEditExecute(); });
    QAction *aAccept = TLib::addScreenAction(this, QStringLiteral("aAccept"), QStringLiteral("قطعی کردن"), {},
                                             [this] { aAcceptExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("ابطال"), {},
                                             [this] { aDeleteExecute(); });
    QAction *aMoreInfo = TLib::addScreenAction(this, QStringLiteral("aMoreInfo"), QStringLiteral("مشاهده جزییات"),
                                               QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aMoreInfoExecute(); });
    QAction *aPrint =
        TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"), {}, [this] { aPrintExecute(); });
    QAction *aPrintEdit = TLib::addScreenAction(this, QStringLiteral("aPrintEdit"), QStringLiteral("..."), {},
                                                [this] { aPrintEditExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());
    // Activating a row opens the invoice for viewing only; editing needs its own button.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aMoreInfoExecute(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("لیست فاکتورهای ورودی به فروشگاه"), this));
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_status = statusLabel(this);
    buttons->addLayout(
        new ButtonRow(this, {aNew, aEdit, aAccept, aDelete, aMoreInfo, aPrint, aPrintEdit}, back, m_status));
    layout->addLayout(buttons);

    m_grid->Run(PurchaseData::list(m_shop));
}

// Defined here, where Report.h is included, so that the report held in m_report is destroyed with
// its full type known.
TShopInListForm::~TShopInListForm() = default;

// Gives 0 when no row is current, and the handlers take 0 as nothing to do.
qint64 TShopInListForm::currentNo() const
{
    const int row = m_grid->currentRow();
    return row < 0 ? 0 : m_grid->value(row, QStringLiteral("BuyNo")).toLongLong();
}

// Also gives 0 without a current row, so handlers check currentNo first and then trust the state.
int TShopInListForm::currentState() const
{
    const int row = m_grid->currentRow();
    return row < 0 ? 0 : m_grid->value(row, QStringLiteral("BuyStateId")).toInt();
}

// Moves to the invoice and then reads the row back, because the move alone does not tell whether
// it is in the list.
bool TShopInListForm::locate(qint64 buyNo)
{
    m_grid->restorePosition(GridPosition{-1, 0, QVariant(buyNo)});
    return currentNo() == buyNo;
}

// The refresh has to come first: a new invoice is not in the grid before it, and an edited one
// would show its old values. No result, number 0 or an invoice that cannot be located ends here
// without a question.
void TShopInListForm::afterEditor(const std::optional<ShopInEditResult> &result)
{
    m_grid->Refresh();
    if (!result || result->ShopInEditBuyNo == 0 || !locate(result->ShopInEditBuyNo))
        return;
    if (currentState() != BuyDraft)
        return;
    // Accepting works on the current row, which locate has just set to this invoice.
    // aAcceptExecute then asks its own confirmation, so a yes here is followed by a second
    // question.
    if (TLib::Message(QStringLiteral("فاکتور ثبت شده قطعی نشده در صورت قطعی کردن فاکتور غیر قابل ویرایش می شود") +
                          QLatin1Char('\r') + QStringLiteral("ایا فاکتور قطعی شود؟"),
                      IMsgType::Warning, IMsgButton::YesNo))
        aAcceptExecute();
}

// Number 0 with the first flag true asks for a new invoice. Editing passes the number with both
// flags false, and viewing sets the second flag.
void TShopInListForm::aNewExecute()
{
    afterEditor(TLib::ShowDialog(screens::ShopInEdit, ShopInEditInput{0, m_shop, true, false}));
}

// Only drafts may be edited. The state tested is the one in the grid, as it was last loaded.
void TShopInListForm::aEditExecute()
{
    const qint64 no = currentNo();
    if (no == 0)
        return;
    if (currentState() != BuyDraft) {
        TLib::Message(PurchaseData::onlyDraftsText(), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    afterEditor(TLib::ShowDialog(screens::ShopInEdit, ShopInEditInput{no, m_shop, false, false}));
}

// Works in any state and skips afterEditor, since a view-only editor changes nothing that would
// need a refresh.
void TShopInListForm::aMoreInfoExecute()
{
    const qint64 no = currentNo();
    if (no == 0)
        return;
    TLib::ShowDialog(screens::ShopInEdit, ShopInEditInput{no, m_shop, false, true});
}

// Moves a draft to its final state after a confirmation. The grid is refreshed on failure as well
// as on success, so the user sees the stored state before trying again.
void TShopInListForm::aAcceptExecute()
{
    const qint64 no = currentNo();
    if (no == 0)
        return;
    if (currentState() != BuyDraft) {
        TLib::Message(QStringLiteral("فاکتور قبلا قطعی شده است"), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    if (!TLib::Message(kAskSure, IMsgType::Warning, IMsgButton::YesNo))
        return;
    StateChange change;
    try {
        change = InvoiceStates::acceptPurchase(SQLConn(), no, TLib::UserInfo());
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        m_grid->Refresh();
        return;
    }
    m_grid->Refresh();
    if (change.done)
        TLib::Message(QStringLiteral("فاکتور با موفقیت قطعی شد"), IMsgType::Information, IMsgButton::Ok);
    else // another workstation moved it first: its stock moved there
        TLib::Message(change.state == BuyVoid ? QStringLiteral("فاکتور قبلا باطل شده است")
                                              : QStringLiteral("فاکتور قبلا قطعی شده است"),
                      IMsgType::Information, IMsgButton::Ok);
}

// Both drafts and accepted invoices can be voided; only one already void is turned away at once.
void TShopInListForm::aDeleteExecute()
{
    const qint64 no = currentNo();
    if (no == 0)
        return;
    // Kept from before the question, because this is the state the user decided on. It is passed
    // to voidPurchase: if the row showed a draft and someone accepted it meanwhile, the call comes
    // back not done with the new state, and the user is asked to choose again.
    const int state = currentState();
    if (state == BuyVoid) {
        TLib::Message(QStringLiteral("فاکتور قبلا باطل شده است"), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    if (!TLib::Message(kAskSure, IMsgType::Warning, IMsgButton::YesNo))
        return;
    StateChange change;
    try {
        change = InvoiceStates::voidPurchase(SQLConn(), no, state, TLib::UserInfo());
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        m_grid->Refresh();
        return;
    }
    m_grid->Refresh();
    if (change.done)
        TLib::Message(QStringLiteral("فاکتور با موفقیت باطل شد"), IMsgType::Information, IMsgButton::Ok);
    else if (change.state == 0)
        tellAlreadyDeleted();
    else if (change.state == BuyVoid)
        TLib::Message(QStringLiteral("فاکتور قبلا باطل شده است"), IMsgType::Information, IMsgButton::Ok);
    else // accepted meanwhile: voiding it now would have to move its stock; asked again on the fresh row
        TLib::Message(QStringLiteral("وضعیت فاکتور تغییر کرده است؛ دوباره انتخاب کنید"), IMsgType::Information,
                      IMsgButton::Ok);
}

// Prints the current invoice. The head is copied from the grid row as shown, while the lines are
// read fresh from the database.
void TShopInListForm::aPrintExecute()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    QVariantList head;
    QStringList fields;
    // Each name serves twice, as a grid column to read and as a field of the report's head table,
    // so both sides keep the same order.
    for (const char *f : {"BuyNo", "BuyDate", "Year", "BuyStateId", "SumFaktor", "EditInfo", "CreateInfo", "ShopId",
                          "UserId", "Cmnt", "BuyStateName"}) {
        fields << QString::fromLatin1(f);
        head << m_grid->value(row, fields.last());
    }
    // Both tables belong to the form and not to this function, so they still exist if the report
    // reads them after it returns.
    auto *purchase = new MemoryTableModel(this);
    purchase->setTable(fields, {head});
    auto *lines = new MemoryTableModel(this);
    lines->setTable(PurchaseData::lineFields(), PurchaseData::lines(SQLConn(), currentNo()));
    std::unique_ptr<rpt::Report> report = SalePrints::faktorBuyReport(purchase, lines);
    if (!report)
        return;
    // Keeps the report alive beyond this call and releases the one printed before it.
    m_report = std::move(report);
    preview()(*m_report, this);
}

// Concerns the layout and not an invoice, so it needs no current row.
void TShopInListForm::aPrintEditExecute()
{
    GoodsPrints::design(SalePrints::kFaktorBuyFile, SalePrints::faktorBuyDesign(), this);
}

} // namespace goods
