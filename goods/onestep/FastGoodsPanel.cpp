/*
 * Takes the user's choice step by step, each step resetting what depends on it: a group fills the
 * goods box, a good sets the unit price and zeroes the amounts, the count sets the total, and the
 * payment leaves the share as the rest. The edits themselves hold the amounts, which amount()
 * reads and setMoney() writes; only the stock is kept apart, in m_stockValue. The goods box serves
 * both single goods and packages, so the package check box decides how its current value is read.
 */
#include "goods/onestep/FastGoodsPanel.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FastSaleData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/PackageData.h"
#include "goods/data/ShopLib.h"
#include "platform/grid/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace goods {

namespace {

// Empty or unreadable text counts as 0, so the sums below need no check of their own.
qint64 amount(const QLineEdit *edit)
{
    return FieldControls::number(edit->text()).value_or(0);
}

} // namespace

FastGoodsPanel::FastGoodsPanel(int shopId, const QString &payCaption, QWidget *parent) : QWidget(parent), m_shop(shopId)
{
    setLayoutDirection(Qt::RightToLeft);
    m_date = FieldControls::datePicker(this, QStringLiteral("edtSaleDate"));
    m_date->setText(todayDate().ShamsiToday);
    m_date->setMaximumWidth(130);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cmbKalaGroup"));
    m_goods = new QComboBox(this);
    m_goods->setObjectName(QStringLiteral("cmbKala"));
    for (QComboBox *c : {m_group, m_goods})
        c->setMinimumWidth(220);
    m_package = new QCheckBox(this);
    m_package->setObjectName(QStringLiteral("chkPackage"));
    m_count = FieldControls::lineEdit(this, IMEditType::Number, 6);
    m_count->setObjectName(QStringLiteral("edtNumber"));
    m_stock = new QLabel(this);
    m_stock->setObjectName(QStringLiteral("lblStock"));
    m_unitPrice = FieldControls::lineEdit(this, IMEditType::Price, 15);
    m_unitPrice->setObjectName(QStringLiteral("edtUnitPrice"));
    m_total = FieldControls::lineEdit(this, IMEditType::Price, 15);
    m_total->setObjectName(QStringLiteral("edtSumPrice"));
    m_pay = FieldControls::lineEdit(this, IMEditType::Price, 15);
    m_pay->setObjectName(QStringLiteral("edtPayFaktor"));
    m_share = FieldControls::lineEdit(this, IMEditType::Price, 15);
    m_share->setObjectName(QStringLiteral("edtShare"));
    m_cmnt = new QLineEdit(this);
    m_cmnt->setObjectName(QStringLiteral("edtCmnt"));
    m_cmnt->setMaxLength(150);
    // These three are results, not entries; setShareEditable() can open the share alone.
    for (QLineEdit *e : {m_unitPrice, m_total, m_share})
        e->setReadOnly(true);

    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    const auto add = [&](const QString &caption, QWidget *field, int column) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        m_layout->addWidget(label, row, column);
        m_layout->addWidget(field, row, column + 1);
    };
    add(QStringLiteral("تاريخ :"), m_date, 0);
    ++row;
    add(QStringLiteral("گروه كالا :"), m_group, 0);
    add(QStringLiteral("بسته ارزاق :"), m_package, 2);
    ++row;
    add(QStringLiteral("كالا :"), m_goods, 0);
    ++row;
    add(QStringLiteral("تعداد :"), m_count, 0);
    add(QStringLiteral("موجودی :"), m_stock, 2);
    ++row;
    add(QStringLiteral("مبلغ واحد :"), m_unitPrice, 0);
    add(QStringLiteral("مبلغ کل :"), m_total, 2);
    ++row;
    add(payCaption, m_pay, 0);
    add(QStringLiteral("پرداختی خیریه :"), m_share, 2);
    ++row;
    add(QStringLiteral("شرح :"), m_cmnt, 0);
    // Adding the field a second time moves it from its single cell to a span over columns 1 to 3.
    m_layout->addWidget(m_cmnt, row, 1, 1, 3);
    m_layout->setColumnStretch(4, 1);

    for (const QVariantList &g : FastSaleData::shopGroups(SQLConn(), m_shop))
        m_group->addItem(g[1].toString(), g[0]);
    // A combo box selects its first item when filled; clearing that makes the user choose, and
    // hasGoods() relies on it.
    m_group->setCurrentIndex(-1);

    // activated and textEdited fire only on the user's action, so the handlers can set texts and
    // indexes without calling one another. toggled also fires when code changes the check box.
    connect(m_group, &QComboBox::activated, this, [this] { groupChanged(); });
    connect(m_package, &QCheckBox::toggled, this, [this](bool on) { packageToggled(on); });
    connect(m_goods, &QComboBox::activated, this, [this] { goodsChosen(); });
    connect(m_count, &QLineEdit::textEdited, this, [this] { countChanged(); });
    connect(m_pay, &QLineEdit::textEdited, this, [this] { paymentChanged(); });
}

void FastGoodsPanel::setShareEditable(bool editable)
{
    // A typed share stands only until the next change of count or payment, since recomputeShare()
    // then overwrites it.
    m_share->setReadOnly(!editable);
}

// The conversion to double is exact up to 2^53, about 9,007 trillion.
void FastGoodsPanel::setMoney(QLineEdit *edit, qint64 value)
{
    edit->setText(formatNumber(double(value), QStringLiteral("#,##0")));
}

void FastGoodsPanel::setStock(qint64 stock)
{
    // countChanged() compares against this number rather than the label's text. A stock below zero
    // is shown in red, and the empty style takes the colour back for the next good.
    m_stockValue = stock;
    m_stock->setText(QString::number(stock));
    m_stock->setStyleSheet(stock < 0 ? QStringLiteral("color: %1;").arg(Look::css(Look::kRed)) : QString());
}

void FastGoodsPanel::groupChanged()
{
    Tfinancial::CreateKalaCombo(m_goods, m_group->currentIndex() < 0 ? QString() : m_group->currentData().toString());
    m_goods->setCurrentIndex(-1);
}

void FastGoodsPanel::packageToggled(bool on)
{
    // Goods and packages share this box, so the old entries go first: a good's code left here
    // would be read as a package's.
    m_goods->clear();
    if (on) {
        // Packages belong to no group. Setting the index from code does not run groupChanged(),
        // which would fill the box with goods again.
        m_group->setCurrentIndex(-1);
        m_group->setEnabled(false);
        TPrjLib::Fill(m_goods, PackageData::packageRows());
        m_goods->setCurrentIndex(-1);
        for (QLineEdit *e : {m_unitPrice, m_count, m_total})
            e->clear();
        m_stock->clear();
        m_stockValue = 0;
    } else {
        // The goods box stays empty until a group is chosen again.
        m_group->setEnabled(true);
        m_group->setFocus();
    }
}

void FastGoodsPanel::goodsChosen()
{
    if (m_goods->currentIndex() < 0)
        return;
    const qint64 code = m_goods->currentData().toLongLong();
    // A package gets only a price; the stock is looked up for single goods alone, as
    // countChanged() checks it only for them.
    if (m_package->isChecked()) {
        setMoney(m_unitPrice, FastSaleData::packagePrice(SQLConn(), code));
    } else {
        setStock(TShopLib::keptStock(SQLConn(), code));
        setMoney(m_unitPrice, TShopLib::GetMtrPrice(SQLConn(), code));
    }
    // The old count and payment belonged to the previous choice. setText() does not emit
    // textEdited, so no handler runs on these zeros.
    for (QLineEdit *e : {m_count, m_total, m_pay, m_share})
        e->setText(QStringLiteral("0"));
}

void FastGoodsPanel::countChanged()
{
    if (m_goods->currentIndex() < 0 || m_count->text().trimmed().isEmpty())
        return;
    const qint64 count = amount(m_count);
    // A package's total is the shown unit price times the count: 500,000 x 3 gives 1,500,000. A
    // single good's price is fetched again through GetKalaPrice(). With a stock of 5, a count of 5
    // passes, while 7 warns and sets count and total to 0.
    if (m_package->isChecked()) {
        setMoney(m_total, amount(m_unitPrice) * count);
    } else if (count > m_stockValue) {
        TLib::Message(QStringLiteral("تعداد وارد شده بیشتر از موجودی است"), IMsgType::Warning, IMsgButton::Ok);
        m_count->setText(QStringLiteral("0"));
        m_count->setFocus();
        setMoney(m_total, 0);
    } else {
        setMoney(m_total, Tfinancial::GetKalaPrice(m_goods->currentData().toString()) * count);
    }
    // The payment was entered against the old total, so it starts again from 0 and the share
    // becomes the whole new total.
    if (!m_pay->text().trimmed().isEmpty())
        m_pay->setText(QStringLiteral("0"));
    recomputeShare();
}

void FastGoodsPanel::paymentChanged()
{
    // Capping comes before the share is worked out, which keeps it from going negative: with a
    // total of 900,000, a payment of 1,000,000 is cut to 900,000 and the share is 0.
    if (amount(m_pay) > amount(m_total)) {
        TLib::Message(FastSaleData::payAboveTotalText(), IMsgType::Warning, IMsgButton::Ok);
        setMoney(m_pay, amount(m_total));
        m_pay->setFocus();
    }
    recomputeShare();
}

void FastGoodsPanel::recomputeShare()
{
    setMoney(m_share, amount(m_total) - amount(m_pay));
}

bool FastGoodsPanel::hasGoods() const
{
    if (m_goods->currentIndex() < 0)
        return false;
    // A package needs no group, because packageToggled() has cleared it.
    return m_package->isChecked() || m_group->currentIndex() >= 0;
}

FastGoods FastGoodsPanel::goods() const
{
    // The code is 0 when nothing is chosen. The flag in front tells whether it is a package's or a
    // good's, so the two must be read together.
    return FastGoods{m_package->isChecked(), m_goods->currentIndex() < 0 ? 0 : m_goods->currentData().toLongLong(),
                     double(amount(m_count)), amount(m_unitPrice), amount(m_total)};
}

qint64 FastGoodsPanel::total() const
{
    return amount(m_total);
}

qint64 FastGoodsPanel::payment() const
{
    return amount(m_pay);
}

qint64 FastGoodsPanel::share() const
{
    return amount(m_share);
}

QString FastGoodsPanel::comment() const
{
    return m_cmnt->text();
}

QString FastGoodsPanel::saleDate() const
{
    return m_date->text();
}

} // namespace goods
