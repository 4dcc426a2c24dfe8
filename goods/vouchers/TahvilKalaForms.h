#pragma once
// SMS vouchers handed out: the day's deliveries of both kinds ("لیست تحویل کالا": a date, the
// list, Insert anywhere opens a hand-out, export to Excel) and the hand-out dialog ("تحویل
// کالابرگ پیامکی": a barcode or a case-file number, the voucher found, record it).

#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherData.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>
#include <QWidget>
#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;
class QLineEdit;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace goods {

class VoucherPanel;

// Delivers one text-message voucher; not TTahvilKalaListForm, the list of vouchers delivered.
class TTahvileKalaForm : public QDialog, public FormResult<TahvileKalaResult>
{
    Q_OBJECT
public:
    explicit TTahvileKalaForm(const TahvileKalaInput &input = {}, QWidget *parent = nullptr);
    std::optional<TahvileKalaResult> formResult() const override { return m_result; }

    void aSaveExecute();

    QLineEdit *numberEdit() const { return m_number; }
    VoucherPanel *panel() const { return m_panel; }

private:
    void load();

    VoucherSale m_sale;
    QLineEdit *m_number;
    VoucherPanel *m_panel;
    QLabel *m_status;
    std::optional<VoucherData::Voucher> m_voucher;
    std::optional<TahvileKalaResult> m_result;
    FailureReport m_failures{this, QStringLiteral("تحویل کالابرگ پیامکی"), FailureShown::MessageBox};
};

// The vouchers delivered; not TTahvileKalaForm, the delivery of one.
class TTahvilKalaListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TTahvilKalaListForm(QWidget *parent = nullptr);

    void aNewExecute();
    void aExcelExecute();

    ListGrid *grid() const { return m_grid; }
    TSolarDatePicker *datePicker() const { return m_date; }

    // Tests name the file instead of the save dialog (empty: cancelled).
    static void setSaveFileChooser(std::function<QString()> choose);

private:
    void reload();

    TSolarDatePicker *m_date;
    ListGrid *m_grid;
};

} // namespace goods
