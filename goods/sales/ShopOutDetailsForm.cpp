/*
 * Shows one sale invoice in a dialog and runs the commands that change it. LoadData reads the sale
 * into m_sale and fills the labels, the comment field and the discount grid; the commands then
 * check that snapshot, ask the user where needed and hand the change to InvoiceStates,
 * SaleDiscounts or SaleViewData. A command whose change reports not done because the sale had
 * moved goes through foundMoved, which reloads and explains. Discounts pass readyForDiscount
 * first, since they need a final sale. Printing builds table models from the snapshot and fresh
 * queries and keeps the report in m_report.
 */
#include "goods/sales/ShopOutDetailsForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/SaleViewData.h"
#include "goods/kit/GoodsPrints.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/kit/SalePrints.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

namespace {

// Holds the one preview function shared by every dialog of this class in the process. Returning a
// reference to the static lets setPreview replace it for dialogs that are already open too.
std::function<void(rpt::Report &, QWidget *)> &preview()
{
    static std::function<void(rpt::Report &, QWidget *)> show = [](rpt::Report &r, QWidget *parent) {
        r.showPreview(parent);
    };
    return show;
}

// The English locale gives Latin digits with group separators, whatever the system locale is:
// 1250000 becomes "1,250,000".
QString price(qint64 amount)
{
    return QLocale(QLocale::English).toString(amount);
}

// What a command says for a sale in `state` when it cannot run there (empty: nothing).
struct Told
{
    // An empty text means there is nothing to say, and tell() then shows no box; the type matters
    // only beside a text.
    QString text;
    IMsgType type = IMsgType::Information;
};
// Picks the message by command name first and by state only where the answer depends on it. An
// unknown command, or a state without a message, gives an empty Told: "void" with SalePaid says
// that paid invoices cannot be voided, while "return" with SaleFinal says nothing. The names are
// plain strings, so a caller's spelling must match the ones compared here.
Told refusal(const QString &command, int state)
{
    if (command == QLatin1String("accept"))
        return {QStringLiteral("فاکتور قبلا قطعی شده است"), IMsgType::Information};
    if (command == QLatin1String("void")) {
        // A draft falls to the default, because a draft is the state in which voiding is allowed.
        switch (state) {
        case SaleFinal:
            return {QStringLiteral("فاکتور قطعی است و قابل ابطال نیست"), IMsgType::Information};
        case SaleVoid:
            return {QStringLiteral("فاکتور قبلا ابطال شده است"), IMsgType::Information};
        case SalePaid:
            return {QStringLiteral("فاکتورهای پرداخت شده قابل ابطال نیستند"), IMsgType::Information};
        default:
            return {};
        }
    }
    if (command == QLatin1String("pay"))
        return {QStringLiteral("فقط فاکتورهای قطعی قابل پرداخت است"), IMsgType::Error};
    if (command == QLatin1String("return")) {
        if (state == SaleVoid)
            return {QStringLiteral("فاکتورهای ابطال شده قابل برگشت نیستند"), IMsgType::Warning};
        return {};
    }
    if (command == QLatin1String("discount") && state == SaleVoid)
        return {QStringLiteral("فاکتور باطل شده و تخفیف قابل ثبت نیست"), IMsgType::Error};
    return {};
}

void tell(const Told &t)
{
    if (!t.text.isEmpty())
        TLib::Message(t.text, t.type, IMsgButton::Ok);
}

void inform(const QString &text)
{
    TLib::Message(text, IMsgType::Information, IMsgButton::Ok);
}

// Makes one value field of the header. The object name lets the label be found with findChild; the
// text stays empty until LoadData sets it.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(Look::font(QStringLiteral("B Lotus"), 12, true));
    l->setMinimumWidth(90);
    return l;
}

} // namespace

// Affects every dialog of this class, not one instance. An empty function puts the real preview
// back, so preview() always holds something that can be called.
void TShopOutDetailsForm::setPreview(std::function<void(rpt::Report &, QWidget *)> show)
{
    preview() = show ? std::move(show) : [](rpt::Report &r, QWidget *parent) { r.showPreview(parent); };
}

// Builds the widgets and actions first and loads the sale last. The widget pointers have no
// initial value in the header, so nothing may call LoadData or a command before they are set here.
TShopOutDetailsForm::TShopOutDetailsForm(const ShopOutDetailsInput &input, QWidget *parent)
    : QDialog(parent), m_input(input)
{
    setObjectName(screens::ShopOutDetails.name());
    setWindowTitle(QStringLiteral("جزئیات فاکتور خروجی"));
    setLayoutDirection(Qt::RightToLeft);
    auto *root = new QVBoxLayout(this);

    auto *title = new QLabel(QStringLiteral("جزئیات فاکتور خروجی"), this);
    title->setFont(Look::headingFont(16));
    title->setAlignment(Qt::AlignCenter);
    root->addWidget(title);

    auto *head = new QGroupBox(this);
    auto *grid = new QGridLayout(head);
    // Each caption and value pair takes two grid columns, so logical column c maps to 2c and 2c+1:
    // pair(1, 2, ...) puts its caption in column 4 and its value in column 5 of row 1.
    auto pair = [&](int row, int column, const QString &caption, QLabel *value) {
        auto *c = new QLabel(caption, head);
        c->setFont(Look::textFont(10));
        grid->addWidget(c, row, column * 2, Qt::AlignTrailing);
        grid->addWidget(value, row, column * 2 + 1);
    };
    m_saleNo = valueLabel(head, QStringLiteral("lblSaleNo"));
    m_state = valueLabel(head, QStringLiteral("lblState"));
    m_date = valueLabel(head, QStringLiteral("lblDate"));
    m_folder = valueLabel(head, QStringLiteral("lblFolderId"));
    m_name = valueLabel(head, QStringLiteral("lblName"));
    m_folderState = valueLabel(head, QStringLiteral("lblFolderActive"));
    m_sum = valueLabel(head, QStringLiteral("lblSumFaktor"));
    m_off = valueLabel(head, QStringLiteral("lblOff"));
    m_payable = valueLabel(head, QStringLiteral("lblPayable"));
    pair(0, 0, QStringLiteral("ش فاکتور :"), m_saleNo);
    pair(0, 1, QStringLiteral("وضعیت :"), m_state);
    pair(0, 2, QStringLiteral("تاریخ :"), m_date);
    pair(1, 0, QStringLiteral("شماره پرونده :"), m_folder);
    pair(1, 1, QStringLiteral("مشخصات :"), m_name);
    pair(1, 2, QStringLiteral("وضعیت پرونده : "), m_folderState);
    pair(2, 0, QStringLiteral("مبلغ فاکتور :"), m_sum);
    pair(2, 1, QStringLiteral("مجموع تخفیف :"), m_off);
    pair(2, 2, QStringLiteral("قابل پرداخت :"), m_payable);

    root->addWidget(head);

    auto *offs = new QGroupBox(QStringLiteral("جزئیات تخفیفات"), this);
    auto *offsLayout = new QHBoxLayout(offs);
    // SaleOffId must stay among the columns: it is the grid's key, and aDeletePayExecute reads it
    // from the current row to know which discount to remove.
    m_discounts = new ListGrid({{QStringLiteral("SaleOffId"), QStringLiteral("ش تخفیف"), 80},
                                moneyColumn(QStringLiteral("Amount"), QStringLiteral("مبلغ تخفیف"), 120),
                                {QStringLiteral("OffTypeName"), QStringLiteral("نوع تخفیف"), 150},
                                {QStringLiteral("RefrenceId"), QStringLiteral("ش ارجاع"), 90}},
                               QStringLiteral("SaleOffId"), offs);
    m_discounts->setObjectName(QStringLiteral("grdSaleOff"));
    offsLayout->addWidget(m_discounts, 1);
    auto *offButtons = new QVBoxLayout;
    offsLayout->addLayout(offButtons);
    root->addWidget(offs, 1);

    // Ties a named action, with an optional shortcut, to a member function of this dialog. An
    // empty key sequence leaves the action without a shortcut, and a null function would make it
    // do nothing.
    auto add = [this](const char *name, const QString &caption, const QKeySequence &key,
                      void (TShopOutDetailsForm::*run)()) {
        return TLib::addScreenAction(this, QString::fromLatin1(name), caption, key, [this, run] {
            if (run)
                (this->*run)();
        });
    };
    m_aPaySMSBon =
        add("aPaySMSBon", QStringLiteral("تخفیف با کالابرگ پیامکی"), {}, &TShopOutDetailsForm::aPaySMSBonExecute);
    m_aPsyPaperBon =
        add("aPsyPaperBon", QStringLiteral("تخفیف با کالابرگ کاغذی"), {}, &TShopOutDetailsForm::aPsyPaperBonExecute);
    m_aPayDirectPay = add("aPayDirectPay", QStringLiteral("تخفیف بصورت پرداخت مستقیم"), {},
                          &TShopOutDetailsForm::aPayDirectPayExecute);
    m_aJahiziehEtebar = add("aJahiziehEtebar", QStringLiteral("تخفیف با اعتبار جهیزیه insert"), Qt::Key_Insert,
                            &TShopOutDetailsForm::aJahiziehEtebarExecute);
    QAction *aDeletePay = add("aDeletePay", QStringLiteral("حذف تخفیف "), {}, &TShopOutDetailsForm::aDeletePayExecute);
    // The discounts that open another screen's dialog while it is registered.
    TLib::setActionAvailable(m_aJahiziehEtebar, FormRegistry::contains(screens::JahiziehAcc));
    TLib::setActionAvailable(m_aPaySMSBon, FormRegistry::contains(screens::TahvileKala));
    TLib::setActionAvailable(m_aPsyPaperBon, FormRegistry::contains(screens::BonTahvilEdit));
    // Shop 3 is the one that works with the dowry credit; the same number is tested again in
    // aJahiziehEtebarExecute, so both places must change together.
    const bool dowry = m_input.ShopOutDetailsShopId == 3;
    for (QAction *a : {m_aPaySMSBon, m_aPsyPaperBon, m_aPayDirectPay, m_aJahiziehEtebar, aDeletePay}) {
        QPushButton *b = TLib::actionButton(a, offs);
        const bool dowryOnly = a == m_aJahiziehEtebar;
        // The delete button shows for every shop; the others show when their kind matches the
        // shop. For shop 3 the dowry button is visible (true == true) and the other three are
        // hidden (false == true); for shop 1 it is the reverse.
        b->setVisible(a == aDeletePay || dowryOnly == dowry);
        offButtons->addWidget(b);
    }
    offButtons->addStretch();

    auto *cmntRow = new QHBoxLayout;
    auto *cmntCaption = new QLabel(QStringLiteral("توضیحات :"), this);
    m_cmnt = new QLineEdit(this);
    m_cmnt->setObjectName(QStringLiteral("edtCmnt"));
    // QLineEdit applies this limit to setText as well as to typing, so the field never holds more
    // than 150 characters.
    m_cmnt->setMaxLength(150);
    m_cmnt->setFont(Look::font(QStringLiteral("B Lotus"), 11));
    QAction *aSave = add("aSave", QStringLiteral("ذخیره"), {}, &TShopOutDetailsForm::aSaveExecute);
    cmntRow->addWidget(cmntCaption);
    cmntRow->addWidget(m_cmnt, 1);
    cmntRow->addWidget(TLib::actionButton(aSave, this));
    root->addLayout(cmntRow);

    QAction *aDetails =
        add("aDetails", QStringLiteral("نمایش فاکتور F1"), Qt::Key_F1, &TShopOutDetailsForm::aDetailsExecute);
    QAction *aEdit = add("aEdit", QStringLiteral("ویرایش فاکتور F2"), Qt::Key_F2, &TShopOutDetailsForm::aEditExecute);
    QAction *aAccept =
        add("aAccept", QStringLiteral("قطعی کردن فاکتور F3"), Qt::Key_F3, &TShopOutDetailsForm::aAcceptExecute);
    QAction *aDelete =
        add("aDelete", QStringLiteral("ابطال فاکتور F4"), Qt::Key_F4, &TShopOutDetailsForm::aDeleteExecute);
    QAction *aPay = add("aPay", QStringLiteral("پرداخت فاکتور F5"), Qt::Key_F5, &TShopOutDetailsForm::aPayExecute);
    QAction *aReturnState =
        add("aReturnState", QStringLiteral("بازگشت به قبل"), {}, &TShopOutDetailsForm::aReturnStateExecute);
    QAction *aPrint =
        add("aPrintFaktor", QStringLiteral("چاپ فاکتور F6"), Qt::Key_F6, &TShopOutDetailsForm::aPrintFaktorExecute);
    QAction *aPrintEdit =
        add("aPrintFaktorEdit", QStringLiteral("..."), {}, &TShopOutDetailsForm::aPrintFaktorEditExecute);
    // Leaving goes through reject(), so the dialog ends with the rejected result; the commands
    // write their changes at once and do not wait for the dialog to close.
    QAction *aReturn = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"),
                                             TLib::kReturnKey, [this] { reject(); });
    // The sale editor and the payment dialog open by name, once their screens are registered.
    TLib::setActionAvailable(aDetails, FormRegistry::contains(screens::ShopOutEdit));
    TLib::setActionAvailable(aEdit, FormRegistry::contains(screens::ShopOutEdit));
    TLib::setActionAvailable(aPay, FormRegistry::contains(screens::PardakhtFactor));

    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aDetails, aEdit, aAccept, aDelete, aPay, aReturnState, aPrint, aPrintEdit}) {
        QPushButton *b = TLib::actionButton(a, this);
        // The design button sits beside the print button and stays narrow, so its meaning is given
        // in the tooltip.
        if (a == aPrintEdit) {
            b->setText(QStringLiteral("..."));
            b->setToolTip(QStringLiteral("طراحی"));
            b->setFixedWidth(28);
        }
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(aReturn, this));
    root->addLayout(buttons);

    resize(900, 560);
    // Must stay after all the widgets are made, because it writes to the labels, the comment field
    // and the grid.
    LoadData();
}

// Defined here because the header only forward-declares SaleView and rpt::Report, and unique_ptr
// needs the complete types to delete them.
TShopOutDetailsForm::~TShopOutDetailsForm() = default;

// The state as of the last load, which another workstation may have changed since. 0 stands for no
// loaded sale.
int TShopOutDetailsForm::state() const
{
    return m_sale ? m_sale->SaleStateId : 0;
}

// Also gives 0 when no sale is loaded, so a 0 alone does not tell that the invoice is fully
// covered.
qint64 TShopOutDetailsForm::payable() const
{
    return m_sale ? m_sale->payable() : 0;
}

// Called at the start and after the commands, so that the screen follows the database. It replaces
// m_sale, so a reference or pointer into the old SaleView must not be used after this call.
void TShopOutDetailsForm::LoadData()
{
    if (m_input.ShopOutDetailsSaleNo == 0)
        return;
    std::optional<SaleView> v =
        SaleViewData::read(SQLConn(), m_input.ShopOutDetailsSaleNo, organisation().GeneralFolderId);
    // When the sale is not found, the previous snapshot and the texts on the screen stay as they
    // were; on the first load m_sale stays null, and the commands that need a sale test for that.
    if (!v)
        return;
    m_sale = std::make_unique<SaleView>(*v);
    m_saleNo->setText(QString::number(v->SaleNo));
    m_state->setText(v->SaleStateName);
    m_date->setText(v->SaleDate);
    m_folder->setText(v->numberText);
    m_name->setText(v->nameText);
    m_folderState->setText(v->folderActive ? QStringLiteral("فعال") : QStringLiteral("غیرفعال"));
    m_sum->setText(price(v->SumFaktor));
    m_off->setText(price(v->offSum));
    m_payable->setText(price(v->payable()));
    // Red marks discounts above the invoice total: a total of 500,000 with discounts of 600,000
    // leaves -100,000. A payable of exactly 0 is still green.
    m_payable->setStyleSheet(QStringLiteral("color: %1").arg(Look::css(v->payable() < 0 ? Look::kRed : Look::kGreen)));
    // Puts the stored comment back in the field, so text typed but not yet saved is replaced by
    // every successful reload.
    m_cmnt->setText(v->Cmnt);
    m_discounts->Run(SaleViewData::discounts(v->SaleNo));
}

// Reloads first, so the dialog behind the message already shows the current sale. The message uses
// `found`, the state the failed change reported, and not state(), which may have moved again by
// the reload.
void TShopOutDetailsForm::foundMoved(const QString &command, int found)
{
    LoadData();
    tell(refusal(command, found));
}

// Expects a loaded sale, since it reads m_sale once the state is a draft; both callers check that.
// It returns true also when the sale turns out to be final already, because the caller cares about
// the result and not about who accepted it.
bool TShopOutDetailsForm::acceptSale()
{
    if (state() != SaleDraft) {
        tell(refusal(QStringLiteral("accept"), state()));
        return state() == SaleFinal;
    }
    try {
        const StateChange c = InvoiceStates::acceptSale(SQLConn(), m_sale->SaleNo, TLib::UserInfo());
        if (!c.done) {
            foundMoved(QStringLiteral("accept"), c.state);
            // If another workstation made the sale final between the load and this call, the
            // change is not done but the answer is still true.
            return c.state == SaleFinal;
        }
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        return false;
    }
    inform(QStringLiteral("فاکتور با موفقیت قطعی شد"));
    LoadData();
    return true;
}

void TShopOutDetailsForm::aAcceptExecute()
{
    if (m_sale)
        acceptSale();
}

void TShopOutDetailsForm::aDeleteExecute()
{
    if (!m_sale)
        return;
    // Looks at the loaded snapshot only to spare the user a pointless question; voidSale still
    // decides, and its outcome is handled below.
    if (state() != SaleDraft) {
        tell(refusal(QStringLiteral("void"), state()));
        return;
    }
    if (!TLib::Message(QStringLiteral("از انجام این کار اطمینان دارید عملیات غیر قابل بازگشت است"), IMsgType::Warning,
                       IMsgButton::YesNo))
        return;
    try {
        const StateChange c = InvoiceStates::voidSale(SQLConn(), m_sale->SaleNo, TLib::UserInfo());
        // State 0 means no sale was found to change, so there is no state to explain, and this
        // case must be tested before the general one below.
        if (!c.done && c.state == 0)
            return tellAlreadyDeleted();
        if (!c.done)
            return foundMoved(QStringLiteral("void"), c.state);
    } catch (const std::exception &e) {
        return m_failures.reportError(e);
    }
    inform(QStringLiteral("فاکتور با موفقیت ابطال شد"));
    LoadData();
}

void TShopOutDetailsForm::aPayExecute()
{
    if (!m_sale)
        return;
    if (state() != SaleFinal) {
        tell(refusal(QStringLiteral("pay"), state()));
        return;
    }
    // The dialog is given nothing about the sale. It returns the payment type, a user id and a
    // comment, and the payment itself is written below by paySale.
    const std::optional<PardakhtFactorResult> paid = TLib::ShowDialog(screens::PardakhtFactor, PardakhtFactorInput{});
    // Closing the dialog and leaving the type unchosen (0) are treated alike: the user gets the
    // message and the sale stays final.
    if (!paid || paid->PardakhtFactorTypeId == 0) {
        TLib::Message(QStringLiteral("نحوه پرداخت انتخاب نشده است"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    try {
        const StateChange c = InvoiceStates::paySale(SQLConn(), m_sale->SaleNo, paid->PardakhtFactorTypeId,
                                                     paid->PardakhtFactorVosoolUserId, paid->PardakhtFactorCmnt);
        if (!c.done)
            return foundMoved(QStringLiteral("pay"), c.state);
    } catch (const std::exception &e) {
        return m_failures.reportError(e);
    }
    LoadData();
    inform(QStringLiteral("وضعیت فاکتور باموفقیت به پرداخت شده تغییر کرد"));
}

// Goes back one step per call: paid to final, then final to draft, so a paid invoice needs two
// calls to become a draft. In other states nothing is written, and only a void sale brings a
// message.
void TShopOutDetailsForm::aReturnStateExecute()
{
    if (!m_sale)
        return;
    try {
        if (state() == SalePaid) {
            const StateChange c = InvoiceStates::returnSaleToFinal(SQLConn(), m_sale->SaleNo);
            if (!c.done)
                return foundMoved(QStringLiteral("return"), c.state);
            LoadData();
            inform(QStringLiteral("وضعیت فاکتور باموفقیت به قطعی تغییر کرد"));
        } else if (state() == SaleFinal) {
            const StateChange c = InvoiceStates::returnSaleToDraft(SQLConn(), m_sale->SaleNo, TLib::UserInfo());
            // Must be tested before `done`: the sale is still final then, and refusal("return",
            // SaleFinal) is empty, so the general branch would leave the user without a reason.
            if (c.hasDiscounts) {
                LoadData();
                TLib::Message(QStringLiteral("ابتدا کلیه تخفیف های فاکتور را حذف نمایید"), IMsgType::Warning,
                              IMsgButton::Ok);
                return;
            }
            if (!c.done)
                return foundMoved(QStringLiteral("return"), c.state);
            inform(QStringLiteral("فاکتور با موفقیت به وضعیت پیش نویس تغییر کرد"));
            LoadData();
        } else {
            tell(refusal(QStringLiteral("return"), state()));
        }
    } catch (const std::exception &e) {
        m_failures.reportError(e);
    }
}

// Offers to accept a draft on the way, since a discount can be added only to a final sale. The
// answer comes from the reloaded state, so callers can use m_sale without a further check when it
// is true.
bool TShopOutDetailsForm::readyForDiscount()
{
    if (!m_sale)
        return false;
    if (state() == SaleDraft) {
        if (!TLib::Message(QStringLiteral("فاکتور ثبت شده قطعی نشده در صورت قطعی کردن فاکتور غیر قابل ویرایش می شود") +
                               QLatin1Char('\r') + QStringLiteral("ایا فاکتور قطعی شود؟"),
                           IMsgType::Warning, IMsgButton::YesNo)) {
            TLib::Message(QStringLiteral("فاکتور قطعی نشده و تخفیف قابل ثبت نیست"), IMsgType::Error, IMsgButton::Ok);
            return false;
        }
        acceptSale();
        // Some ways out of acceptSale, such as an exception, do not reload, so the state is read
        // again here before it is tested.
        LoadData();
    }
    if (state() == SaleFinal)
        return true;
    tell(refusal(QStringLiteral("discount"), state()));
    return false;
}

// Shared by the discounts written directly from this dialog. Call it only after readyForDiscount
// returned true, because m_sale is used unchecked. `done` is the success message, and the discount
// carries the comment as it stands in the field.
void TShopOutDetailsForm::addDiscount(const SaleDiscountKind &kind, qint64 amount, const QString &done)
{
    try {
        const SaleDiscounts::Added added = SaleDiscounts::add(SQLConn(), kind, m_sale->SaleNo, amount, m_cmnt->text());
        if (!added.change.done)
            return foundMoved(QStringLiteral("discount"), added.change.state);
    } catch (const Refusal &r) {
        // A Refusal carries a text meant for the user, so it is shown as it is and not reported as
        // a failure like other exceptions.
        TLib::Message(r.text(), IMsgType::Error, IMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        return m_failures.reportError(e);
    }
    inform(done);
    LoadData();
}

void TShopOutDetailsForm::aPayDirectPayExecute()
{
    if (!readyForDiscount())
        return;
    const qint64 amount =
        TLib::MyInputBox(QStringLiteral("ثبت تخفیف"), QStringLiteral("میزان تخفیف به ریال"), QStringLiteral("0"))
            .toLongLong();
    // Leaving the proposed "0", entering a negative number or text that is no number (toLongLong
    // turns "12a" into 0) ends the command without a message.
    if (amount <= 0)
        return;
    addDiscount(*discountKind(OffDirectPayment), amount, QStringLiteral("تخفیف بصورت پرداخت مستقیم با موفقیت ثبت شد"));
}

// The dialog delivers the voucher and writes the discount in one go, for this sale only.
void TShopOutDetailsForm::aPaySMSBonExecute()
{
    if (!readyForDiscount())
        return;
    const auto done = TLib::ShowDialog(screens::TahvileKala, TahvileKalaInput{{m_sale->SaleNo, m_cmnt->text()}});
    // Success is told only when the dialog returned both a voucher and an amount.
    if (done && done->TahvileKalaBonId != 0 && done->TahvileKalaAmount != 0)
        inform(QStringLiteral("تخفیف از طریق ثبت کالا برگ با موفقیت انجام شد"));
    // Runs whatever the dialog returned, because the discount is written there and not through
    // addDiscount.
    LoadData();
}

void TShopOutDetailsForm::aPsyPaperBonExecute()
{
    // Same course as the SMS voucher, with the paper voucher's dialog: a final sale first, then
    // the dialog, then a reload in every case.
    if (!readyForDiscount())
        return;
    const auto done = TLib::ShowDialog(screens::BonTahvilEdit, BonTahvilEditInput{{m_sale->SaleNo, m_cmnt->text()}});
    if (done && done->BonTahvilEditBonId != 0 && done->BonTahvilEditAmount != 0)
        inform(QStringLiteral("تخفیف از طریق ثبت کالا برگ با موفقیت انجام شد"));
    LoadData();
}

// The picker only proposes: the discount's transaction checks the balance again under the
// dowry file's lock and writes the debit row and the discount together.
void TShopOutDetailsForm::aJahiziehEtebarExecute()
{
    // The shop is tested again because the constructor hides only the button, while the action and
    // its Insert key still exist for other shops.
    if (m_input.ShopOutDetailsShopId != 3 || !readyForDiscount())
        return;
    const std::optional<JahiziehAccResult> taken =
        TLib::ShowDialog(screens::JahiziehAcc, JahiziehAccInput{m_input.ShopOutDetailsJahiziehId});
    if (!taken || taken->JahiziehAccEtebar <= 0)
        return;
    addDiscount(*discountKind(OffDowryCredit), taken->JahiziehAccEtebar,
                QStringLiteral("تخفیف از طریق ثبت اعتبار جهیزیه با موفقیت انجام شد"));
}

void TShopOutDetailsForm::aDeletePayExecute()
{
    // A negative row means that no discount is selected.
    if (!m_sale || m_discounts->currentRow() < 0)
        return;
    try {
        // False means the row was already gone, so the user is told and the grid reloaded. The
        // sale's state is not tested here; a removal turned down with a Refusal shows its own text
        // below.
        if (!SaleDiscounts::remove(SQLConn(), m_discounts->currentValue(QStringLiteral("SaleOffId")).toLongLong())) {
            tellAlreadyDeleted();
            LoadData();
            return;
        }
    } catch (const Refusal &r) {
        TLib::Message(r.text(), IMsgType::Error, IMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        return m_failures.reportError(e);
    }
    inform(QStringLiteral("تخفیف با موفقیت حذف شد"));
    LoadData();
}

void TShopOutDetailsForm::aDetailsExecute()
{
    if (!m_sale)
        return;
    // Opens the editor for viewing only, so no state is required and no reload follows.
    TLib::ShowDialog(screens::ShopOutEdit, ShopOutEditInput{.ShopOutEditFolderId = m_sale->FolderId,
                                                            .ShopOutEditShopId = m_sale->ShopId,
                                                            .ShopOutEditSaleNo = m_sale->SaleNo,
                                                            .ShopOutEditNationalCode = {},
                                                            .ShopOutEditJahiziehId = 0,
                                                            .ShopOutEditIsNew = false,
                                                            .ShopOutEditViewOnly = true});
}

void TShopOutDetailsForm::aEditExecute()
{
    if (!m_sale)
        return;
    if (state() != SaleDraft) {
        TLib::Message(QStringLiteral("فقط فاکتور هایی که در وضعیت پیشنویس باشند قابل ویرایش هستند"), IMsgType::Warning,
                      IMsgButton::Ok);
        return;
    }
    // Same editor as in aDetailsExecute, but writable and with the customer's national code passed
    // along.
    TLib::ShowDialog(screens::ShopOutEdit, ShopOutEditInput{.ShopOutEditFolderId = m_sale->FolderId,
                                                            .ShopOutEditShopId = m_sale->ShopId,
                                                            .ShopOutEditSaleNo = m_sale->SaleNo,
                                                            .ShopOutEditNationalCode = m_sale->NationalCode,
                                                            .ShopOutEditJahiziehId = 0,
                                                            .ShopOutEditIsNew = false,
                                                            .ShopOutEditViewOnly = false});
    // Reloads even when the editor was cancelled, as its result is not looked at.
    LoadData();
}

// Saves the comment in any state of the sale, without asking and without a success message.
void TShopOutDetailsForm::aSaveExecute()
{
    if (!m_sale)
        return;
    try {
        SaleViewData::saveComment(SQLConn(), m_sale->SaleNo, m_cmnt->text());
    } catch (const std::exception &e) {
        return m_failures.reportError(e);
    }
    LoadData();
}

// Prints the loaded header with lines and discounts read fresh from the database. The models are
// children of the dialog so that they outlive this call: the report stays in m_report afterwards.
// The member is destroyed before the dialog's children, so the report goes before its models.
void TShopOutDetailsForm::aPrintFaktorExecute()
{
    if (!m_sale)
        return;
    auto *header = new MemoryTableModel(this);
    QStringList fields = m_sale->printRow.keys();
    QVariantList row;
    // Values are taken in the order of `fields`, so each one lands under its own name: keys A and
    // B give the row {value of A, value of B}.
    for (const QString &f : fields)
        row << m_sale->printRow.value(f);
    header->setTable(fields, {row});
    auto *lines = new MemoryTableModel(this);
    auto *offs = new MemoryTableModel(this);
    try {
        lines->setTable(SaleViewData::lineFields(), SaleViewData::lineRows(SQLConn(), m_sale->SaleNo));
        offs->setTable({QStringLiteral("SaleOffId"), QStringLiteral("Amount"), QStringLiteral("OffTypeName"),
                        QStringLiteral("RefrenceId"), QStringLiteral("OffTypeId")},
                       SaleViewData::discountRows(SQLConn(), m_sale->SaleNo));
    } catch (const std::exception &e) {
        return m_failures.reportError(e);
    }
    // The payable goes in as the label's text, already formatted with separators, so print and
    // screen show the same figure.
    std::unique_ptr<rpt::Report> r = SalePrints::faktorReport(header, lines, offs, m_payable->text());
    if (!r)
        return;
    // Replaces and deletes the report of an earlier print, so a pointer taken from lastReport() is
    // valid only until the next one. The report is stored before the preview runs because the
    // preview works on a reference to it.
    m_report = std::move(r);
    preview()(*m_report, this);
}

void TShopOutDetailsForm::aPrintFaktorEditExecute()
{
    // Opens the invoice's print design, which does not depend on a sale, so no loaded sale is
    // needed.
    GoodsPrints::design(SalePrints::kFaktorFile, SalePrints::faktorDesign(), this);
}

} // namespace goods
