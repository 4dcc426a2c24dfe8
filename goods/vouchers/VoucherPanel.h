#pragma once
// What the delivery dialogs show of a voucher and a case file: captions with read-only boxes,
// two to a row.

#include "goods/data/VoucherData.h"

#include <QGroupBox>
#include <QHash>

class QGridLayout;
class QLineEdit;

namespace goods {

class VoucherPanel : public QGroupBox
{
public:
    explicit VoucherPanel(const QString &title, QWidget *parent = nullptr);
    // A read-only box under `caption`, named `name`.
    QLineEdit *add(const QString &caption, const QString &name, int span = 1);
    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    void clear();

    // The voucher's boxes: BonId, BonGroupName, HesabName, State, Kala, Amount, EndDate.
    void addVoucherBoxes();
    void showVoucher(const VoucherData::Voucher *v); // nullptr empties them

private:
    QGridLayout *m_grid;
    QHash<QString, QLineEdit *> m_boxes;
    int m_cell = 0;
};

} // namespace goods
