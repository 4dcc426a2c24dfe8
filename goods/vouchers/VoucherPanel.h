#pragma once
// What the delivery dialogs show of a voucher and a case file: captions with read-only boxes,
// two to a row.

#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherData.h"

#include <QGroupBox>
#include <QHash>

class QGridLayout;
class QVBoxLayout;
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
    // The case file's boxes: FolderNumber, FolderName, FolderType, HomeTel, FolderMobile, HomeAddress.
    void addCaseFileBoxes(const QString &numberCaption, const QString &nameCaption);
    void showCaseFile(const QString &number, const QString &name, const QString &type, const QString &tel,
                      const QString &mobile, const QString &address);

private:
    QGridLayout *m_grid;
    QHash<QString, QLineEdit *> m_boxes;
    int m_cell = 0;
};

// A hosted screen's layout with its title line (the window title) on top.
QVBoxLayout *titledLayout(QWidget *screen);

// After voucher messages were queued (at least one): how many wait for approval and how many
// failed, then where they are sent from.
void tellMessagesQueued(int queued, int failed);

} // namespace goods
