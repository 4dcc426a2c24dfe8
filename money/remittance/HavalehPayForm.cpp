/*
 * Shows one remittance with its remaining balance, takes a payment against it and produces the
 * receipt, and has a second dialog for the scanned pages of a payment. The constructor reads the
 * remittance once and sets the kind, which decides the visible fields, the value sent for payment
 * and the text added to the receipt. Paying runs inside GoodsIssueData::payAndPost; after it
 * returns, the new key is stored, the receipt is built from that key and the dialog closes. A
 * remittance that can't be read still gives a complete dialog, which rejects itself as soon as it
 * is shown.
 */
#include "money/remittance/HavalehPayForm.h"

#include "casefiles/kit/PictureTabs.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/GoodsIssueData.h"
#include "money/data/HavalehPayData.h"
#include "money/data/PaymentDeskData.h"
#include "money/kit/PaymentReceipts.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace money {

namespace {

// The function-local static is built on first use and shared by the whole process. An empty
// std::function tests false, which is how printReceipt() knows to open the preview.
std::function<void(rpt::Report &)> &receiptHook()
{
    static std::function<void(rpt::Report &)> hook;
    return hook;
}

QString money(qint64 v)
{
    return TLib::StringToPrice(QString::number(v));
}

} // namespace

// The hook stays in place for later dialogs too; passing an empty function brings the preview
// back.
void THavalehPayForm::setReceiptHook(std::function<void(rpt::Report &)> hook)
{
    receiptHook() = std::move(hook);
}

THavalehPayForm::THavalehPayForm(const HavalehPayInput &input, QWidget *parent) : QDialog(parent), m_in(input)
{
    setObjectName(screens::HavalehPay.name());
    setWindowTitle(QStringLiteral("صدور حواله"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    auto *layout = new QVBoxLayout(this);

    // Stays empty both when the read throws and when it finds no remittance, so m_canOpen covers
    // the two cases with one test.
    std::optional<Remittance> r;
    try {
        r = HavalehPayData::read(SQLConn(), m_in.HavalehPayHavalehId);
    } catch (const std::exception &e) {
        m_failure.reportError(e);
    }
    m_canOpen = r.has_value();
    // The default-built remittance lets the rest of the constructor run, so the field pointers
    // returned by the accessors are set even when the dialog can't open.
    Remittance shown = r.value_or(Remittance{});
    m_kind = shown.HavalehTypeID;
    m_kalaName = shown.KalaName;

    auto *head = new QHBoxLayout;
    auto *folder = new QLabel(QStringLiteral("شماره پرونده : ") + shown.FolderId.toString(), this);
    folder->setObjectName(QStringLiteral("lblFolder"));
    auto *person = new QLabel(QStringLiteral("مشخصات مددجو : ") + shown.PersonName, this);
    person->setObjectName(QStringLiteral("lblPerson"));
    for (QLabel *l : {folder, person}) {
        l->setFont(Look::headingFont(12));
        head->addWidget(l);
        head->addSpacing(40);
    }
    head->addStretch();
    layout->addLayout(head);

    auto *panel = new QGroupBox(this);
    auto *grid = new QGridLayout(panel);
    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("شماره دستور :"), shown.OrderId},
        {QStringLiteral("کد دستور :"), shown.OrderCode},
        {QStringLiteral("عنوان دستور :"), shown.HavalehTitle},
        {QStringLiteral("حساب :"), shown.Hesab},
        {QStringLiteral("نوع حواله :"), HavalehPayData::kindText(shown.HavalehTypeID)},
        {QStringLiteral("تاريخ :"), shown.Date},
        {QStringLiteral("بابت :"), shown.KhadamatType},
        {QStringLiteral("گروه خدمت :"), shown.KhadamatGroup},
        {QStringLiteral("مبلغ دستور :"), money(shown.Amount)},
        {QStringLiteral("مبلغ باقي مانده :"), money(shown.RemainAmount)},
    };
    // Two caption and value pairs share a row: i = 4 goes to row 2, columns 0 and 1, and i = 5 to
    // row 2, columns 2 and 3.
    for (int i = 0; i < values.size(); ++i) {
        auto *value = new QLabel(values.at(i).second, panel);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(values.at(i).first, panel), i / 2, (i % 2) * 2);
        grid->addWidget(value, i / 2, (i % 2) * 2 + 1);
    }
    if (shown.Kala_Code != 0) {
        // The first row below the pairs, rounded up for an odd count: 10 values fill rows 0 to 4
        // and give (10 + 1) / 2 = 5.
        const int row = int(values.size() + 1) / 2;
        grid->addWidget(new QLabel(QStringLiteral("کالا :"), panel), row, 0);
        grid->addWidget(
            new QLabel(shown.KalaName + QStringLiteral(" ( ") + QString::number(shown.KalaCount) + QStringLiteral(" )"),
                       panel),
            row, 1);
    }
    auto *cmnt = new QLabel(shown.Cmnt, panel);
    cmnt->setWordWrap(true);
    // Taken from the grid because the goods line is optional: the comment lands in row 5 without
    // it and in row 6 with it.
    const int last = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("توضیحات :"), panel), last, 0);
    grid->addWidget(cmnt, last, 1, 1, 3);
    // the values sit beside their captions; what is left over goes to an empty last column
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnStretch(4, 1);
    layout->addWidget(panel);

    auto *inputs = new QGridLayout;
    // Adds a captioned field below the existing ones and returns both widgets, since some captions
    // are hidden or reworded later. An empty QGridLayout already reports one row, so the first
    // field lands in row 1.
    auto row = [&](const QString &caption, const char *name, int maxLength) {
        auto *label = new QLabel(caption, this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        const int at = inputs->rowCount();
        inputs->addWidget(label, at, 0);
        inputs->addWidget(e, at, 1);
        label->setBuddy(e);
        return std::pair{label, e};
    };
    auto [amountLabel, amount] = row(QStringLiteral("مبلغ پرداختي به ريال :"), "edtAmount", 25);
    auto [countLabel, count] = row(QStringLiteral("تعداد پرداختي :"), "edtCount", 9);
    auto [pharmacyLabel, pharmacy] = row(QStringLiteral("داروخانه :"), "edtPharmacy", 70);
    auto [commentLabel, comment] = row(QStringLiteral("شرح :"), "edtComment", 100);
    m_amount = amount;
    m_count = count;
    m_pharmacy = pharmacy;
    m_comment = comment;
    m_commentLabel = commentLabel;
    TLib::PriceEdit(m_amount);
    TLib::NumberEdit(m_count, false);
    // Goods are entered as a number of units and other payments as an amount, so exactly one of
    // the two fields is shown, together with its caption.
    const bool goods = shown.PaymentTypeID == 2 || m_kind == 4;
    amountLabel->setVisible(!goods);
    m_amount->setVisible(!goods);
    countLabel->setVisible(goods);
    m_count->setVisible(goods);
    pharmacyLabel->setVisible(m_kind == 3);
    m_pharmacy->setVisible(m_kind == 3);
    if (m_kind == 3)
        m_commentLabel->setText(QStringLiteral("توضيحات :"));
    // The field starts with what is still unpaid, so paying without typing settles the rest, and a
    // part payment needs a smaller figure.
    if (goods)
        m_count->setText(QString::number(HavalehPayData::unitsLeft(shown.Amount, shown.KalaCount, shown.RemainAmount)));
    else
        m_amount->setText(money(shown.RemainAmount));
    inputs->setColumnStretch(1, 1);
    layout->addLayout(inputs);

    QAction *pay =
        TLib::addScreenAction(this, QStringLiteral("aPay"), QStringLiteral("پرداخت"), {}, [this] { aPayExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {pay, back}) {
        // Enter is the fields' own (below), never a button's as well: one Enter pays once
        QPushButton *b = TLib::actionButton(a, this);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // Enter in a field moves on; from the comment it pays.
    for (QLineEdit *e : {m_amount, m_count, m_pharmacy})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(m_comment, &QLineEdit::returnPressed, pay, &QAction::trigger);
    resize(640, sizeHint().height());
}

void THavalehPayForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_canOpen) {
        // The dialog is still being shown at this point, so the rejection waits for the event loop
        // to come round instead of closing it from inside its own show event.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // isVisible() is false for both fields until the dialog is on screen, so this choice can't be
    // moved to the constructor.
    QLineEdit *first = m_count->isVisible() ? m_count : m_amount;
    first->setFocus();
    // With the proposed figure selected, the first key typed replaces it.
    first->selectAll();
}

// Pays once per dialog: a stored key or an unreadable remittance makes further calls return at
// once. Both failure paths leave m_paidKey at 0 and the dialog open, so the user can correct the
// entry and try again.
void THavalehPayForm::aPayExecute()
{
    if (!m_canOpen || m_paidKey != 0)
        return;
    QLineEdit *typed = m_kind == 4 ? m_count : m_amount;
    HavalehPayData::Paid paid;
    try {
        // The payment stands whatever its goods issue comes to; the issue tells its own failure.
        GoodsIssueData::payAndPost(
            SQLConn(),
            [&](db::Database &d) {
                // Assigned to the outer variable because the key and the unit count are needed
                // after the callback has ended.
                paid = HavalehPayData::pay(
                    d, {m_in.HavalehPayHavalehId, typed->text(), m_comment->text(), m_pharmacy->text()});
                GoodsIssueData::Payment p{
                    paid.HavalehPayID,
                    QStringLiteral("پرداخت شماره %1 از حواله %2").arg(paid.HavalehPayID).arg(paid.remittance.HavalehId),
                    std::nullopt};
                // Goods carry the item, units, amount and account for the warehouse issue; for
                // other kinds the issue stays nullopt.
                if (m_kind == 4)
                    p.issue = GoodsIssueData::Issue{paid.remittance.Kala_Code, paid.units, paid.amount,
                                                    paid.remittance.HesabId};
                return p;
            },
            this);
    } catch (const PaymentRefused &e) {
        // A refusal is an answer to what was typed, so its reason is shown and the focus returns
        // to that field, unlike the failures reported below.
        TLib::Message(e.reason(), m_kind == 1 ? IMsgType::Information : IMsgType::Warning, IMsgButton::Ok);
        typed->setFocus();
        return;
    } catch (const std::exception &e) {
        m_failure.reportError(e);
        return;
    }
    // Stored before printing, so the payment counts as made whatever happens to the receipt.
    // printReceipt() catches standard exceptions itself, and the dialog is then accepted.
    m_paidKey = paid.HavalehPayID;
    printReceipt(paid.HavalehPayID, paid.units);
    accept();
}

// Builds the receipt from the payment row read back by key, then puts this dialog's own text into
// one memo for kinds 3 and 4. Other kinds print as built. A failure here is reported and leaves
// the payment untouched.
void THavalehPayForm::printReceipt(qint64 key, qint64 units)
{
    try {
        Receipt r = paymentReprint(PaymentDeskData::paymentReceiptRow(SQLConn(), key), false);
        // A receipt that tests false has no report to show and carries the reason in its error
        // text.
        if (!r) {
            TLib::Message(r.error, IMsgType::Error, IMsgButton::Ok);
            return;
        }
        if (m_kind == 3) {
            r.report->setMemoText(QStringLiteral("Memo10"), m_pharmacy->text());
        } else if (m_kind == 4) {
            r.report->setMemoText(QStringLiteral("Memo13"), QStringLiteral("تحويل كالاي ") + m_kalaName +
                                                                QStringLiteral(" به تعداد ") + QString::number(units) +
                                                                QLatin1Char('\n') + m_comment->text());
        }
        if (receiptHook())
            receiptHook()(*r.report);
        else
            r.report->showPreview(this);
    } catch (const std::exception &e) {
        m_failure.reportError(e);
    }
}

THavalehPayPicForm::THavalehPayPicForm(const HavalehPayPicInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::HavalehPayPic.name());
    setWindowTitle(QStringLiteral("مستندات پرداخت دستور"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    QList<casefiles::PictureTabs::Tab> pages;
    // The page number forms the field and action names: page 2 uses Pic2, aSelectPic2, aDeletePic2
    // and aMaximize2. Changing the count therefore needs matching picture fields in the table.
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        pages.append({QStringLiteral("صفحه ") + n, QStringLiteral("Pic") + n, QStringLiteral("aSelectPic") + n,
                      QStringLiteral("aDeletePic") + n, QStringLiteral("aMaximize") + n});
    }
    m_tabs = new casefiles::PictureTabs(this, QStringLiteral("havalehPayPic"), QStringLiteral("HavalehPayID"), pages,
                                        true, this);
    layout->addWidget(m_tabs, 1);
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(back, this));
    buttons->addStretch();
    layout->addLayout(buttons);
    // Points the finished tabs at the payment whose scans are shown; the pages themselves don't
    // depend on it.
    m_tabs->setKey(input.HavalehPayPicPaymentId);
    resize(620, 560);
}

} // namespace money
