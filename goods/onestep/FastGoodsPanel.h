#pragma once
// The goods entry of the one-step sales: a good of the shop or a ration package, the count, the
// stock, the prices, what the household pays and the charity's share. Keeps its own amounts
// consistent as the user types (a count above the stock and a payment above the total are
// refused with their warnings); the screens read the result with goods() and the amounts.

#include "goods/data/FastSaleData.h"
#include "goods/data/FoundationNamespaces.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace goods {

class FastGoodsPanel : public QWidget
{
public:
    // `payCaption`: the household's payment caption (the group screen spells it its own way).
    FastGoodsPanel(int shopId, const QString &payCaption, QWidget *parent = nullptr);

    // The charity's share typed by the user too (group screen); otherwise read-only.
    void setShareEditable(bool editable);

    FastGoods goods() const;
    qint64 total() const;
    qint64 payment() const;
    qint64 share() const;
    QString comment() const;
    QString saleDate() const;
    // A good or a package is chosen (in single-good mode also a group).
    bool hasGoods() const;

    QComboBox *groupBox() const { return m_group; }
    QComboBox *goodsBox() const { return m_goods; }
    QCheckBox *packageBox() const { return m_package; }
    QLineEdit *countEdit() const { return m_count; }
    QLabel *stockLabel() const { return m_stock; }
    QLineEdit *unitPriceEdit() const { return m_unitPrice; }
    QLineEdit *totalEdit() const { return m_total; }
    QLineEdit *payEdit() const { return m_pay; }
    QLineEdit *shareEdit() const { return m_share; }
    QLineEdit *cmntEdit() const { return m_cmnt; }
    TSolarDatePicker *dateEdit() const { return m_date; }
    QGridLayout *grid() const { return m_layout; }

    // The handlers, as typing or choosing runs them.
    void groupChanged();
    void packageToggled(bool on);
    void goodsChosen();
    void countChanged();
    void paymentChanged();

private:
    void setMoney(QLineEdit *edit, qint64 value);
    void setStock(qint64 stock);
    void recomputeShare();

    const int m_shop;
    qint64 m_stockValue = 0;
    QGridLayout *m_layout = nullptr;
    TSolarDatePicker *m_date = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_goods = nullptr;
    QCheckBox *m_package = nullptr;
    QLineEdit *m_count = nullptr;
    QLabel *m_stock = nullptr;
    QLineEdit *m_unitPrice = nullptr;
    QLineEdit *m_total = nullptr;
    QLineEdit *m_pay = nullptr;
    QLineEdit *m_share = nullptr;
    QLineEdit *m_cmnt = nullptr;
};

} // namespace goods
