/*
 * Lets a clerk pick a case file, a member and a year, and shows that household's remittances with
 * their payments, its direct payments and, on some desks, its credit account. One class serves
 * three kinds of desk, which differ by the DeskVariant that deskVariant returns. Edits in the
 * header lead to showFolder, which runs the list queries for the owner built from the fields, and
 * the selected remittance drives the payment list. Handlers take the current row's key, do their
 * work through a dialog or a transaction, then read the lists again. The flag m_loading keeps
 * signals raised during a load from starting another one.
 */
#include "money/desk/PaymentDeskForm.h"

#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyInputs.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/kit/PaymentReceipts.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace money {

namespace {

// Stands in the name label until a case file with a name is loaded, and comes back when the one
// loaded has a blank name.
const QString kUnknown = QStringLiteral("نامشخص");

// Puts the fixed caption of the total in the footer of a neighbouring column, so the sum under the
// amount column reads as a labelled total. The column itself adds nothing up.
GridColumn sumCaption(const QString &field, const QString &caption, int width)
{
    GridColumn c(field, caption, width);
    c.footer = FooterKind::Text;
    c.footerText = QStringLiteral("جمع کل");
    return c;
}

// The handlers also read HavalehId, Person_Code and PaymentTypeID from these rows although no
// column shows them, so the remittance query has to keep delivering those fields even if they look
// unused here.
QList<GridColumn> remittanceColumns()
{
    return {{QStringLiteral("OrderId"), QStringLiteral("شماره دستور"), 70},
            {QStringLiteral("OrderCode"), QStringLiteral("کد دستور"), 80},
            {QStringLiteral("HavalehTitle"), QStringLiteral("عنوان حواله"), 200},
            {QStringLiteral("Date"), QStringLiteral("تاریخ"), 85},
            {QStringLiteral("KhadamatGroup"), QStringLiteral("گروه خدمات"), 120},
            {QStringLiteral("KhadamatType"), QStringLiteral("بابت"), 120},
            {QStringLiteral("Cmnt"), QStringLiteral("توضیحات"), 160},
            moneyColumn(QStringLiteral("RemainAmount"), QStringLiteral("مانده"), 110)};
}

QList<GridColumn> paymentColumns()
{
    return {{QStringLiteral("HavalehPayID"), QStringLiteral("شماره"), 70},
            {QStringLiteral("Date"), QStringLiteral("تاریخ"), 85},
            {QStringLiteral("HavalehType"), QStringLiteral("شرح پرداخت"), 200},
            sumCaption(QStringLiteral("Comment"), QStringLiteral("توضیحات"), 200),
            moneyColumn(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 110, FooterKind::Sum)};
}

QList<GridColumn> creditColumns()
{
    return {{QStringLiteral("VarizID"), QStringLiteral("شماره"), 60},
            {QStringLiteral("VarizTitle"), QStringLiteral("عنوان"), 180},
            {QStringLiteral("OrderId"), QStringLiteral("شماره دستور"), 70},
            {QStringLiteral("Date"), QStringLiteral("تاریخ"), 85},
            {QStringLiteral("Cmnt"), QStringLiteral("توضیحات"), 140},
            {QStringLiteral("KhadamatGroup"), QStringLiteral("گروه خدمات"), 110},
            {QStringLiteral("KhadamatType"), QStringLiteral("بابت"), 110},
            {QStringLiteral("Hesab"), QStringLiteral("حساب"), 100},
            moneyColumn(QStringLiteral("Bedehkar"), QStringLiteral("بدهکار"), 100, FooterKind::Sum),
            moneyColumn(QStringLiteral("BestankarVal"), QStringLiteral("بستانکار"), 100, FooterKind::Sum)};
}

// The desks differ in the first column: the general one shows the payment's number, the others its
// type. DirectPaymentId stays the list's key in both cases, and the edit and delete handlers read
// it from the row whether or not it has a column.
QList<GridColumn> directColumns(bool general)
{
    QList<GridColumn> c;
    if (general)
        c.append({QStringLiteral("DirectPaymentId"), QStringLiteral("شماره"), 60});
    else
        c.append({QStringLiteral("PaymentType"), QStringLiteral("نوع پرداخت"), 70});
    c.append({{QStringLiteral("DirectpaymentTitle"), QStringLiteral("عنوان"), 180},
              {QStringLiteral("OrderId"), QStringLiteral("شماره دستور"), 70},
              {QStringLiteral("Date"), QStringLiteral("تاریخ"), 85},
              {QStringLiteral("Cmnt"), QStringLiteral("توضیحات"), 140},
              {QStringLiteral("KhadamatGroup"), QStringLiteral("گروه خدمات"), 110},
              {QStringLiteral("KhadamatType"), QStringLiteral("بابت"), 110},
              sumCaption(QStringLiteral("Hesab"), QStringLiteral("حساب"), 100),
              moneyColumn(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 110, FooterKind::Sum)});
    return c;
}

// Common setup of the desk's lists: the key field identifies a row, the order is by Date with the
// newest first, and the row count is shown. A query run in one of these lists therefore needs a
// Date field.
ListGrid *grid(const QList<GridColumn> &columns, const QString &key, const char *name, QWidget *parent)
{
    auto *g = new ListGrid(columns, key, parent, QStringLiteral("Date"), Qt::DescendingOrder);
    g->setObjectName(QLatin1String(name));
    g->setRowCountVisible(true);
    return g;
}

// An owner with nothing filled in stands for "no case file". Running the ordinary queries with it
// closes the lists, so no separate way of emptying them is needed.
PaymentDeskData::Owner nobody()
{
    return {};
}

// Returned by reference so that setReceiptHook can assign to it. The static lives inside the
// function, which makes it exist before its first use, and it is shared by every desk in the
// process.
std::function<void(rpt::Report &)> &receiptHook()
{
    static std::function<void(rpt::Report &)> hook;
    return hook;
}

} // namespace

// The three variants are built on the first call and live until the program ends, so the reference
// returned stays valid. The values are given by position: they must follow the order of
// DeskVariant's members, and two neighbouring flags swapped by mistake would still compile.
const DeskVariant &deskVariant(DeskKind kind)
{
    static const DeskVariant general{DeskKind::General,
                                     screens::Pardakht.name(),
                                     QStringLiteral("پرداخت دستورات"),
                                     QStringLiteral("پرداخت دستورات"),
                                     true,
                                     false,
                                     false,
                                     true,
                                     true,
                                     QStringLiteral("حذف دستور پرداخت نشده"),
                                     true,
                                     true,
                                     true,
                                     true,
                                     QStringLiteral("پرداخت مستقیم غیر نقدی")};
    static const DeskVariant cash{DeskKind::Cash,
                                  screens::MosavabehPrice.name(),
                                  QStringLiteral("پرداخت حواله نقدي"),
                                  QStringLiteral("پرداخت حواله نقدي"),
                                  false,
                                  true,
                                  true,
                                  false,
                                  false,
                                  QStringLiteral("حذف حواله پرداخت نشده"),
                                  true,
                                  true,
                                  false,
                                  false,
                                  {}};
    static const DeskVariant nonCash{DeskKind::NonCash,
                                     screens::MosavabehNoPrice.name(),
                                     QStringLiteral("پرداخت دستورات"),
                                     QStringLiteral("پرداخت حواله غيرنقدي و حواله دارو"),
                                     false,
                                     true,
                                     false,
                                     false,
                                     true,
                                     QStringLiteral("حذف حواله پرداخت نشده"),
                                     false,
                                     false,
                                     true,
                                     false,
                                     QStringLiteral("پرداخت مستقیم غیرنقدی")};
    // General leaves the switch and shares the final return, so a value outside the three kinds
    // would also get the general desk instead of no variant at all.
    switch (kind) {
    case DeskKind::Cash:
        return cash;
    case DeskKind::NonCash:
        return nonCash;
    case DeskKind::General:
        break;
    }
    return general;
}

// The hook replaces the preview for reprints on every desk, not just one. Setting an empty
// function brings the preview back, since aReprintExecute tests the hook before calling it.
void TPaymentDeskForm::setReceiptHook(std::function<void(rpt::Report &)> hook)
{
    receiptHook() = std::move(hook);
}

// The order matters: fields and lists are built first, signals are connected next, and the closed
// queries run last. The slots use the lists without checking that they exist, so a connection made
// earlier could reach a list not yet created.
TPaymentDeskForm::TPaymentDeskForm(DeskKind kind, QWidget *parent) : QWidget(parent), m_variant(deskVariant(kind))
{
    setObjectName(m_variant.formName);
    setWindowTitle(m_variant.caption);
    setLayoutDirection(Qt::RightToLeft);

    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("edtFolderId"));
    // Eighteen digits always fit a qint64, whose largest value has nineteen (about 9.22 × 10^18),
    // so the toLongLong calls on this field cannot overflow. A longer limit would let a number
    // turn into 0, which means no case file here.
    m_folder->setMaxLength(18);
    m_folder->setFixedWidth(110);
    TLib::attachFormatter(m_folder, TLib::LiveFormat::NumberDigitsOnly);
    auto *pick = new QPushButton(QStringLiteral("؟"), this);
    pick->setObjectName(QStringLiteral("btnSelectFolder"));
    pick->setFixedWidth(32);
    pick->setAutoDefault(false);
    m_person = new QComboBox(this);
    m_person->setObjectName(QStringLiteral("cmbPerson"));
    m_person->setMinimumWidth(200);
    m_name = new QLabel(kUnknown, this);
    m_name->setObjectName(QStringLiteral("lblName"));
    m_name->setFont(Look::headingFont());
    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("edtYear"));
    m_year->setMaxLength(4);
    m_year->setFixedWidth(60);
    TLib::attachFormatter(m_year, TLib::LiveFormat::NumberDigitsOnly);
    // Set before textChanged is connected to LoadLists further down. Filled in after that, it
    // would start a load from inside the constructor.
    m_year->setText(todayDate().ShamsiYear);

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("شماره پرونده :"), this));
    header->addWidget(m_folder);
    header->addWidget(pick);
    header->addSpacing(12);
    header->addWidget(new QLabel(QStringLiteral("شخص :"), this));
    header->addWidget(m_person);
    header->addSpacing(12);
    header->addWidget(m_name, 1);
    header->addWidget(new QLabel(QStringLiteral("سال :"), this));
    header->addWidget(m_year);

    // Ties an action to a member function through a pointer, so each action below needs one line.
    // updateActions looks actions up again by these names, and a name it cannot find is passed
    // over silently, so the two places have to change together.
    auto add = [this](const char *name, const QString &caption, void (TPaymentDeskForm::*run)()) {
        return TLib::addScreenAction(this, QLatin1String(name), caption, {}, [this, run] { (this->*run)(); });
    };
    QAction *pay = add("aHavalehPay", QStringLiteral("صدور حواله"), &TPaymentDeskForm::aHavalehPayExecute);
    QAction *repair = add("aRepair", QStringLiteral("رفع مغایرت"), &TPaymentDeskForm::aRepairExecute);
    QAction *delHavaleh =
        add("aDeleteHavaleh", m_variant.deleteRemittanceCaption, &TPaymentDeskForm::aDeleteHavalehExecute);
    QAction *reprint = add("aReprint", QStringLiteral("چاپ مجدد پرداخت"), &TPaymentDeskForm::aReprintExecute);
    QAction *delPay = add("aDeletePay", QStringLiteral("حذف پرداخت"), &TPaymentDeskForm::aDeletePayExecute);
    QAction *pic = add("aPayPic", QStringLiteral("مستندات"), &TPaymentDeskForm::aPayPicExecute);
    // A desk without this action gets a null pointer here, which is still handed to the button row
    // of the direct payment page. updateActions then finds no action of that name and leaves it
    // alone.
    QAction *newCash = m_variant.newCash ? add("aDirectPaymentPrice", QStringLiteral("پرداخت مستقیم نقدی"),
                                               &TPaymentDeskForm::aDirectPaymentPriceExecute)
                                         : nullptr;
    QAction *newGoods = m_variant.newNonCash ? add("aDirectPaymentNoPrice", m_variant.newNonCashCaption,
                                                   &TPaymentDeskForm::aDirectPaymentNoPriceExecute)
                                             : nullptr;
    QAction *editDirect = m_variant.editDirect ? add("aEditDirectPayment", QStringLiteral("ویرایش پرداخت مستقیم"),
                                                     &TPaymentDeskForm::aEditDirectPaymentExecute)
                                               : nullptr;
    QAction *delDirect = add("aDeleteDirectPayment", QStringLiteral("حذف پرداخت مستقیم"),
                             &TPaymentDeskForm::aDeleteDirectPaymentExecute);
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());

    m_remittances = grid(remittanceColumns(), QStringLiteral("HavalehId"), "grdHavaleh", this);
    // remittances with something left to pay in green, paid ones in red, on a light blue selection
    m_remittances->setRowStyle([grid = m_remittances](int row, QStyleOptionViewItem *cell) {
        // Anything but zero counts as open, a negative remainder too. aHavalehPayExecute refuses
        // on the same zero, so a red row is one for which no payment can be issued.
        const bool open = grid->value(row, QStringLiteral("RemainAmount")).toLongLong() != 0;
        const QColor text = open ? Look::kGreen : Look::kRed;
        cell->palette.setColor(QPalette::Text, text);
        // A selected row is drawn with HighlightedText instead of Text, so both roles get the
        // colour. With Text alone the selected remittance would lose its green or red.
        cell->palette.setColor(QPalette::HighlightedText, text);
        cell->palette.setColor(QPalette::Highlight, Look::kSelectedRow);
        cell->backgroundBrush = QBrush(Qt::white);
    });
    m_payments = grid(paymentColumns(), QStringLiteral("HavalehPayID"), "grdHavalehPay", this);
    m_payments->setRowNumbersVisible(true);
    m_directs =
        grid(directColumns(kind == DeskKind::General), QStringLiteral("DirectPaymentId"), "grdDirectPayment", this);
    m_directs->setSearchPanelVisible(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pgcLists"));
    auto *remittancePage = new QWidget(m_tabs);
    auto *rl = new QVBoxLayout(remittancePage);
    rl->addWidget(m_remittances, 3);
    rl->addLayout(new ButtonRow(this, {pay, repair, delHavaleh}));
    auto *paymentsBox = new QGroupBox(QStringLiteral("پرداختهای حواله انتخابی"), remittancePage);
    // The payments' buttons stand beside their list, leaving its height to the rows.
    auto *pl = new QHBoxLayout(paymentsBox);
    pl->addWidget(m_payments, 1);
    auto *paymentButtons = new QVBoxLayout;
    for (QAction *a : {reprint, delPay, pic})
        paymentButtons->addWidget(TLib::actionButton(a, this));
    paymentButtons->addStretch();
    pl->addLayout(paymentButtons);
    rl->addWidget(paymentsBox, 1);
    // A short screen cannot give both lists the heights they ask for: the remittances take most of
    // what is left, the payments of the one selected keep a row.
    m_remittances->setMinimumRows(3);
    m_payments->setMinimumRows(1);
    m_tabs->addTab(remittancePage, QStringLiteral("لیست حــوالـهها"));
    // The credit list and its two actions are created together or not at all. Their handlers pass
    // m_credits to currentKey, which does not test for null, so these actions must not be offered
    // on a desk without the list.
    if (m_variant.credits) {
        m_credits = grid(creditColumns(), QStringLiteral("VarizID"), "grdVariz", this);
        m_credits->setSearchPanelVisible(true);
        QAction *delCredit =
            add("aDeleteVariz", QStringLiteral("حذف از حساب اعتباري"), &TPaymentDeskForm::aDeleteVarizExecute);
        QAction *payOther =
            add("aPayOther", QStringLiteral("پرداخت از حساب اعتباری"), &TPaymentDeskForm::aPayOtherExecute);
        auto *creditPage = new QWidget(m_tabs);
        auto *cl = new QVBoxLayout(creditPage);
        cl->addWidget(m_credits, 1);
        cl->addLayout(new ButtonRow(this, {payOther, delCredit}));
        m_tabs->addTab(creditPage, QStringLiteral("لیست مبالغ اعتبار (واریز به بانک)"));
    }
    auto *directPage = new QWidget(m_tabs);
    auto *dl = new QVBoxLayout(directPage);
    dl->addWidget(m_directs, 1);
    dl->addLayout(new ButtonRow(this, {newCash, newGoods, editDirect, delDirect}));
    m_tabs->addTab(directPage, QStringLiteral("پرداخت مستقیم"));

    // Opaque pages: lists read again repaint their page, not the tab frame and window around it.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->widget(i)->setAutoFillBackground(true);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(m_variant.title, this));
    layout->addLayout(header);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(footer);

    connect(pick, &QPushButton::clicked, this, &TPaymentDeskForm::btnSelectFolderClick);
    // Enter and typing are handled apart: Enter loads with the state warnings, while a mere change
    // of text loads at once or just marks the lists as out of step, depending on the desk.
    connect(m_folder, &QLineEdit::returnPressed, this, &TPaymentDeskForm::folderEntered);
    connect(m_folder, &QLineEdit::textChanged, this, &TPaymentDeskForm::folderChanged);
    // showFolder may refill the combo while it loads. The test keeps a change of index during that
    // time from asking for the lists again.
    connect(m_person, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            LoadLists();
    });
    // Fires at each keystroke. Until the year has four digits owner() gives year 0 and the lists
    // close, so a half-typed year never shows rows of the year before.
    connect(m_year, &QLineEdit::textChanged, this, [this] { LoadLists(); });
    connect(m_remittances, &DBGrid::currentRowChanged, this, [this] { loadPayments(); });
    // The row count is watched as well as the current row, because rows can come or go without the
    // current row's number changing, and the payments below would then belong to a remittance no
    // longer selected.
    connect(m_remittances, &DBGrid::rowCountChanged, this, [this] { loadPayments(); });

    // every list starts closed; nothing is read until a case file is entered
    m_remittances->Run(PaymentDeskData::remittances(m_variant.kind, nobody()));
    // Key 0 means no remittance, the same value currentKey gives when the remittance list has no
    // current row.
    m_payments->Run(PaymentDeskData::remittancePayments(0));
    if (m_credits)
        m_credits->Run(PaymentDeskData::credits(nobody()));
    m_directs->Run(PaymentDeskData::directPayments(m_variant.kind, nobody()));
    updateActions();
    // Giving focus to the form puts the cursor in the case file number, where work at the desk
    // begins.
    setFocusProxy(m_folder);
}

// Searches the form's children by object name and gives null when this desk has no such action, so
// callers must test the result.
QAction *TPaymentDeskForm::findAction(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Reads the header fields afresh on each call. An empty case file number and a combo without a
// selection both become 0. For the year, "140" gives 0 and "1403" gives 1403. Whether the lists
// open at all is decided in showFolder, which swaps in nobody() when the case file or the year is
// missing.
PaymentDeskData::Owner TPaymentDeskForm::owner() const
{
    const QString year = m_year->text().trimmed();
    PaymentDeskData::Owner o;
    o.folderId = m_folder->text().trimmed().toLongLong();
    o.personCode = m_person->currentIndex() >= 0 ? m_person->currentData().toLongLong() : 0;
    // a year of four digits, else the lists stay closed
    o.year = year.size() == 4 ? year.toInt() : 0;
    return o;
}

// Refills the member combo for the number in the field and remembers that number in
// m_membersFolder, even when it is empty, so showFolder can tell whether the members still match.
// Signals are blocked, because otherwise the new selection would start a load halfway through. The
// lists therefore do not follow by themselves; the caller has to load them or withdraw the new
// payment actions.
void TPaymentDeskForm::rebuildMembers(const std::optional<QVariant> &mainPerson)
{
    const QSignalBlocker quiet(m_person);
    const qint64 folder = m_folder->text().trimmed().toLongLong();
    m_membersFolder = folder;
    if (folder <= 0) {
        m_person->clear();
        return;
    }
    // showFolder has already read the case file's row and passes its main person as the first
    // choice. folderChanged has not read that row and leaves the choice to the library call.
    if (mainPerson)
        TPrjLib::Fill(m_person, TPrjLib::Rows(TPrjLib::Lookup::FolderActiveMembers, folder), *mainPerson);
    else
        TPrjLib::CreateFolderActiveMemembersCombo(m_person, folder);
}

void TPaymentDeskForm::folderChanged()
{
    // Each change of case file takes that household's members, so no member of the household
    // shown before is paid under the new case file; until the lists follow, nothing new is paid.
    if (m_variant.loadOnEveryChange) {
        LoadLists();
        return;
    }
    if (m_variant.kind == DeskKind::NonCash)
        rebuildMembers();
    // With 125 loaded, typing 1254 clears m_loadedFolder and the new direct payment actions go off
    // while the lists still show 125. Deleting the 4 does not bring them back, as 0 differs from
    // 125 too; it takes a new load, such as Enter.
    if (m_loadedFolder != m_folder->text().trimmed().toLongLong()) {
        m_loadedFolder = 0;
        updateActions();
    }
}

// Enter refills the members even when the number is unchanged, so the choice goes back to the case
// file's main person, and it is the one path that shows the state warnings.
void TPaymentDeskForm::folderEntered()
{
    showFolder(true);
}

// Cancelling the dialog, or a choice of 0, leaves the field and the lists as they were.
void TPaymentDeskForm::btnSelectFolderClick()
{
    const auto chosen = TLib::ShowDialog(casefiles::screens::FolderSelect, FolderSelectInput{});
    if (!chosen || chosen->FolderSelectFolderId == 0)
        return;
    {
        // Blocks folderChanged while the number is written. Without this a desk that loads on
        // every change would load here and again in the call below. The inner block ends the
        // blocking before that load.
        const QSignalBlocker quiet(m_folder);
        m_folder->setText(QString::number(chosen->FolderSelectFolderId));
    }
    // The lists of the case file chosen, its members when it is another; the state warnings
    // belong to Enter in the field.
    LoadLists();
}

// The reload used after most changes. It keeps the member chosen as long as the case file is the
// same, because showFolder then leaves the combo alone.
void TPaymentDeskForm::LoadLists()
{
    showFolder(false);
}

// The one place where the header and the lists are brought into step: it reads the case file's
// row, refills members if needed, warns, runs the queries and finally loads the payments and sets
// the actions. A call that arrives while another is running is dropped, not queued.
void TPaymentDeskForm::showFolder(bool entered)
{
    if (m_loading)
        return;
    m_loading = true;
    // Clears the flag on every way out, an exception from a query included. If it stayed set, each
    // later load would return at the top and the desk would stop reacting to its header.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_loading};
    // the case file's row once: its members' first choice, its state and the name label
    const qint64 folder = m_folder->text().trimmed().toLongLong();
    const PaymentDeskData::FolderHeader header =
        folder > 0 ? PaymentDeskData::folderHeader(SQLConn(), folder, m_variant.headName)
                   : PaymentDeskData::FolderHeader{};
    // never another household's member under this case file
    if (entered || folder != m_membersFolder)
        rebuildMembers(header.mainPerson);
    // The warnings inform and do not stop the load: the lists of a deleted or inactive case file
    // still open. Deletion is tested first, so a case file that is both gives one message. A
    // number that does not exist gives none and shows as unknown in the name label.
    if (entered && m_variant.stateWarnings) {
        if (header.exists && header.deleted)
            TLib::Message(QStringLiteral("پرونده انتخاب شده حذف شده است"), IMsgType::Warning, IMsgButton::Ok);
        else if (header.exists && !header.active)
            TLib::Message(QStringLiteral("پرونده انتخاب شده فعال نیست"), IMsgType::Warning, IMsgButton::Ok);
    }
    m_name->setText(header.name.trimmed().isEmpty() ? kUnknown : header.name);
    // A number without a case file counts as not loaded, which keeps new direct payments off. The
    // year plays no part: with an incomplete year the lists are closed, yet a direct payment can
    // still be entered for the case file.
    m_loadedFolder = header.exists ? folder : 0;
    PaymentDeskData::Owner o = owner();
    if (folder <= 0 || o.year == 0)
        o = nobody();
    m_remittances->Run(PaymentDeskData::remittances(m_variant.kind, o));
    if (m_credits)
        m_credits->Run(PaymentDeskData::credits(o));
    m_directs->Run(PaymentDeskData::directPayments(m_variant.kind, o));
    // Cleared by hand before loadPayments, which returns at once while the flag is set. The
    // signals of the remittance list were ignored until now, so the payments are read here for the
    // row that ended up current.
    m_loading = false;
    loadPayments();
    updateActions();
}

// Shows the payments of the current remittance. With no current row the key is 0 and the list is
// run for no remittance, so payments of an earlier selection do not stay on screen.
void TPaymentDeskForm::loadPayments()
{
    if (m_loading)
        return;
    m_payments->Run(PaymentDeskData::remittancePayments(currentKey(m_remittances, "HavalehId")));
}

// Two conditions decide: whether the dialog's screen is registered and, for new direct payments,
// whether a case file is loaded. Editing needs no loaded case file because it takes the case file
// from the row. Actions not named here, such as repair and the deletes, stay as created and check
// for a current row when run.
void TPaymentDeskForm::updateActions()
{
    const bool loaded = m_loadedFolder != 0;
    auto avail = [this](const char *name, bool on) {
        if (QAction *a = findAction(QLatin1String(name)))
            TLib::setActionAvailable(a, on);
    };
    // the dialogs of other screens: live once registered
    avail("aHavalehPay", FormRegistry::contains(screens::HavalehPay));
    avail("aPayPic", FormRegistry::contains(screens::HavalehPayPic));
    avail("aPayOther", FormRegistry::contains(screens::PayOther));
    avail("aDirectPaymentPrice", loaded && FormRegistry::contains(MoneyScreens::DirectpaymentPriceForm));
    avail("aDirectPaymentNoPrice", loaded && FormRegistry::contains(MoneyScreens::DirectPaymentNoPriceForm));
    avail("aEditDirectPayment", FormRegistry::contains(MoneyScreens::DirectpaymentPriceForm));
}

// 0 means there is nothing to act on, and the handlers return on it. An empty or null field also
// converts to 0, so a row without a usable key is treated like no row.
qint64 TPaymentDeskForm::currentKey(ListGrid *grid, const char *field) const
{
    if (grid->rowCount() == 0 || grid->currentRow() < 0)
        return 0;
    return grid->currentValue(QLatin1String(field)).toLongLong();
}

// Goes through the rows the list holds and stops at the first match. When the remittance is not
// among them, the selection stays where it is and the result is false.
bool TPaymentDeskForm::selectRemittance(qint64 havalehId)
{
    for (int row = 0; row < m_remittances->rowCount(); ++row)
        if (m_remittances->value(row, QStringLiteral("HavalehId")).toLongLong() == havalehId) {
            m_remittances->setCurrentRow(row);
            return true;
        }
    return false;
}

// True means the deletion must stop, and the user has already been told why, so callers just
// return. All three conditions are needed: a desk with the guard, payment type 2, and the
// ParsianAnbarActive link switched on. Type 1, which the edit handler opens in the cash form, is
// never held back.
bool TPaymentDeskForm::nonCashLocked(int paymentType) const
{
    if (!m_variant.nonCashGuard || paymentType != 2 || !accountingLink().ParsianAnbarActive)
        return false;
    TLib::Message(QStringLiteral("پرداخت غیرنقدی قابل حذف نیست"), IMsgType::Warning, IMsgButton::Ok);
    return true;
}

// The person comes from the remittance's own row, not from the header's combo, so the payment goes
// to the member the remittance belongs to. The lists are read again however the dialog was closed.
void TPaymentDeskForm::aHavalehPayExecute()
{
    const qint64 id = currentKey(m_remittances, "HavalehId");
    if (!id || m_remittances->currentValue(QStringLiteral("RemainAmount")).toLongLong() == 0)
        return;
    TLib::ShowDialog(screens::HavalehPay,
                     HavalehPayInput{m_remittances->currentValue(QStringLiteral("Person_Code")).toLongLong(), id});
    m_remittances->Refresh();
    loadPayments();
}

void TPaymentDeskForm::aPayPicExecute()
{
    const qint64 id = currentKey(m_payments, "HavalehPayID");
    if (!id)
        return;
    TLib::ShowDialog(screens::HavalehPayPic, HavalehPayPicInput{id});
    // What the dialog stored (or another workstation meanwhile) shows at once.
    m_remittances->Refresh();
    loadPayments();
}

// Runs the work in a transaction and reports a failure itself, so callers return on false without
// a second message. Work that hands back results through references to the caller's locals relies
// on being run before this returns; those results should be read only after true.
bool TPaymentDeskForm::written(const QString &primaryText, const std::function<qint64(db::Database &)> &work)
{
    const SaveOutcome out = saveInTransaction(SQLConn(), this, primaryText, work);
    if (!out.ok())
        m_failure.reportFailure(out);
    return out.ok();
}

void TPaymentDeskForm::aRepairExecute()
{
    const qint64 id = currentKey(m_remittances, "HavalehId");
    if (!id)
        return;
    // A repair that reports false hands back 0 in place of the remittance's key, unlike the
    // deletes below, which return their key whatever they found.
    if (!written(QStringLiteral("حواله"),
                 [id](db::Database &d) { return PaymentDeskData::repair(d, id) ? id : qint64(0); }))
        return;
    TLib::Message(QStringLiteral("پردازش انجام شد."), IMsgType::Information, IMsgButton::Ok);
    m_remittances->Refresh();
    loadPayments();
}

// The transaction's result says only that the work ran; what happened to the remittance comes back
// in result. One that still has payments is kept, and the lists are left as they are. One deleted
// here, or already gone, leads to a reload so the row disappears.
void TPaymentDeskForm::aDeleteHavalehExecute()
{
    const qint64 id = currentKey(m_remittances, "HavalehId");
    if (!id)
        return;
    if (!TLib::Message(QStringLiteral("آيا از حذف اين مصوبه اطمينان داريد"), IMsgType::Warning, IMsgButton::YesNo))
        return;
    PaymentDeskData::RemittanceDelete result = PaymentDeskData::RemittanceDelete::Gone;
    if (!written(QStringLiteral("حواله"), [&](db::Database &d) {
            result = PaymentDeskData::deleteRemittance(d, id, objectName(), QStringLiteral("aDeleteHavaleh"));
            return id;
        }))
        return;
    if (result == PaymentDeskData::RemittanceDelete::HasPayments) {
        TLib::Message(QStringLiteral("اين مصوبه پرداخت شده ابتدا پرداخت هاي آن را حذف نماييد"), IMsgType::Error,
                      IMsgButton::Ok);
        return;
    }
    if (result == PaymentDeskData::RemittanceDelete::Deleted)
        TLib::Message(QStringLiteral("عملیات انجام شد."), IMsgType::Information, IMsgButton::Ok);
    else
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    LoadLists();
}

void TPaymentDeskForm::aDeletePayExecute()
{
    const qint64 id = currentKey(m_payments, "HavalehPayID");
    if (!id)
        return;
    // A payment takes its type from the remittance selected above, since the payment list holds
    // the payments of that one.
    if (nonCashLocked(m_remittances->currentValue(QStringLiteral("PaymentTypeID")).toInt()))
        return;
    if (!TLib::Message(QStringLiteral("از حذف پرداخت اطمينان داريد؟"), IMsgType::Warning, IMsgButton::YesNo))
        return;
    qint64 havaleh = 0;
    if (!written(QStringLiteral("پرداخت"), [&](db::Database &d) {
            havaleh = PaymentDeskData::deletePayment(d, id, objectName(), QStringLiteral("aDeletePay"));
            return id;
        }))
        return;
    if (!havaleh)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    // deletePayment gives the remittance the payment belonged to, or 0 when the payment was
    // already gone. Deleting a payment of remittance 57 gives 57, and row 57 is selected again
    // after the reload. For 0 the current remittance is used, and it must be read before
    // LoadLists, which may move the current row.
    const qint64 shown = havaleh ? havaleh : currentKey(m_remittances, "HavalehId");
    LoadLists();
    selectRemittance(shown);
}

void TPaymentDeskForm::aReprintExecute()
{
    const qint64 id = currentKey(m_payments, "HavalehPayID");
    if (!id)
        return;
    // This read does not go through written(), so its exceptions are caught here and shown with
    // the form's other failures. A receipt that cannot be made is a separate case and brings its
    // own text in r.error.
    try {
        Receipt r = paymentReprint(PaymentDeskData::paymentReceiptRow(SQLConn(), id), m_variant.ownDesignFolder);
        if (!r) {
            TLib::Message(r.error, IMsgType::Error, IMsgButton::Ok);
            return;
        }
        if (receiptHook())
            receiptHook()(*r.report);
        else
            r.report->showPreview(this);
    } catch (const std::exception &e) {
        m_failure.reportError(e);
    }
}

// Once the user has confirmed, the lists are read again whether this call removed the row or found
// it already gone; the second case gets a notice first. After a failed transaction they stay as
// they were.
void TPaymentDeskForm::aDeleteVarizExecute()
{
    const qint64 id = currentKey(m_credits, "VarizID");
    if (!id)
        return;
    if (!TLib::Message(QStringLiteral("آيا از حذف اين سطر از حساب اعتباري اطمينان داريد"), IMsgType::Warning,
                       IMsgButton::YesNo))
        return;
    const QString folder = m_folder->text().trimmed();
    bool deleted = false;
    if (!written(QStringLiteral("حساب اعتباري"), [&](db::Database &d) {
            deleted = PaymentDeskData::deleteCredit(d, id, folder, objectName(), QStringLiteral("aDeleteVariz"));
            return id;
        }))
        return;
    if (!deleted)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    LoadLists();
}

void TPaymentDeskForm::aPayOtherExecute()
{
    if (!currentKey(m_credits, "VarizID"))
        return;
    // Credits minus debits over the whole list, not just the current row. Credits of 500,000 and
    // 200,000 against a debit of 600,000 leave 100,000 and the dialog opens; a debit of 700,000
    // leaves 0 and nothing happens. Person and year still come from the current row.
    qint64 balance = 0;
    for (int row = 0; row < m_credits->rowCount(); ++row)
        balance += m_credits->value(row, QStringLiteral("BestankarVal")).toLongLong() -
                   m_credits->value(row, QStringLiteral("Bedehkar")).toLongLong();
    if (balance <= 0)
        return;
    TLib::ShowDialog(screens::PayOther,
                     PayOtherInput{m_credits->currentValue(QStringLiteral("Person_Code")).toLongLong(),
                                   m_credits->currentValue(QStringLiteral("Year")).toInt()});
    LoadLists();
}

// Uses m_loadedFolder, not the text in the field, so the payment goes to the case file that was
// really found. The test repeats the one behind the action's availability, for calls that do not
// come through the action.
void TPaymentDeskForm::aDirectPaymentPriceExecute()
{
    if (!m_loadedFolder)
        return;
    // No member selected is passed as -1 here, whereas owner() uses 0 for the same case in the
    // list queries.
    const qint64 person = m_person->currentIndex() >= 0 ? m_person->currentData().toLongLong() : -1;
    TLib::ShowDialog(MoneyScreens::DirectpaymentPriceForm,
                     DirectPaymentPriceInput{true, 0, person, m_loadedFolder, true, QString()});
    LoadLists();
}

// Works like the cash version, with the same -1 for no member; true with key 0 asks for a new
// payment, where the edit handler passes false and the row's key.
void TPaymentDeskForm::aDirectPaymentNoPriceExecute()
{
    if (!m_loadedFolder)
        return;
    const qint64 person = m_person->currentIndex() >= 0 ? m_person->currentData().toLongLong() : -1;
    TLib::ShowDialog(MoneyScreens::DirectPaymentNoPriceForm,
                     DirectPaymentNoPriceInput{true, 0, person, m_loadedFolder, QString()});
    LoadLists();
}

// Everything passed on comes from the row, so the payment opens with its own person and case file
// even if the header has been changed since. Type 1 opens the cash form and any other type the
// non-cash form.
void TPaymentDeskForm::aEditDirectPaymentExecute()
{
    const qint64 id = currentKey(m_directs, "DirectPaymentId");
    if (!id)
        return;
    const QString code = m_directs->currentValue(QStringLiteral("NationalCode")).toString().trimmed();
    const qint64 person = m_directs->currentValue(QStringLiteral("Person_Code")).toLongLong();
    const qint64 folder = m_directs->currentValue(QStringLiteral("FolderId")).toLongLong();
    if (m_directs->currentValue(QStringLiteral("PaymentTypeID")).toInt() == 1)
        TLib::ShowDialog(MoneyScreens::DirectpaymentPriceForm,
                         DirectPaymentPriceInput{false, id, person, folder, true, code});
    else if (FormRegistry::contains(MoneyScreens::DirectPaymentNoPriceForm))
        TLib::ShowDialog(MoneyScreens::DirectPaymentNoPriceForm,
                         DirectPaymentNoPriceInput{false, id, person, folder, code});
    else
        return;
    LoadLists();
}

void TPaymentDeskForm::aDeleteDirectPaymentExecute()
{
    const qint64 id = currentKey(m_directs, "DirectPaymentId");
    if (!id)
        return;
    if (nonCashLocked(m_directs->currentValue(QStringLiteral("PaymentTypeID")).toInt()))
        return;
    if (!TLib::Message(QStringLiteral("آيا از حذف اين سطر از پرداخت مستقیم اطمينان داريد"), IMsgType::Warning,
                       IMsgButton::YesNo))
        return;
    // Title, amount and case file are read before the transaction and handed to the delete with
    // the key, while the row is still there to read them from.
    const QString title = m_directs->currentValue(QStringLiteral("DirectpaymentTitle")).toString();
    const qint64 amount = m_directs->currentValue(QStringLiteral("Amount")).toLongLong();
    const QString folder = m_folder->text().trimmed();
    bool deleted = false;
    if (!written(QStringLiteral("پرداخت مستقیم"), [&](db::Database &d) {
            deleted = DirectPaymentData::remove(d, id, title, amount, folder, objectName(),
                                                QStringLiteral("aDeleteDirectPayment"));
            return id;
        }))
        return;
    // A payment that was no longer there is not a failure: the transaction succeeds, the user is
    // told, and the reload below takes the stale row off the list.
    if (!deleted)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    LoadLists();
}

} // namespace money
