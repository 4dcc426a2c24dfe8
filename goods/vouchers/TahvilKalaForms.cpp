/*
 * Takes the number typed or scanned into the hand-out dialog, looks up the voucher it belongs to
 * and records its delivery; a second screen lists one date's deliveries and exports them. In the
 * dialog, load() runs on each change of the number and keeps its find in m_voucher, which
 * aSaveExecute() passes to deliverVoucher(), so what is saved is what the panel last showed. The
 * list screen opens that dialog, then refreshes its grid whatever the outcome. The grid's rows
 * come from VoucherData::deliveries() for the date in the box.
 */
#include "goods/vouchers/TahvilKalaForms.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/vouchers/VoucherDelivery.h"
#include "goods/vouchers/VoucherPanel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace goods {

namespace {

// One function shared by the whole process, handed out by reference so that setSaveFileChooser()
// can assign through it. It starts out empty, and aExcelExecute() then falls back to the real save
// dialog.
std::function<QString()> &saveFileChooser()
{
    static std::function<QString()> choose;
    return choose;
}

} // namespace

// ---- hand-out --------------------------------------------------------------------------

TTahvileKalaForm::TTahvileKalaForm(const TahvileKalaInput &input, QWidget *parent) : QDialog(parent), m_sale(input.sale)
{
    setObjectName(screens::TahvileKala.name());
    setWindowTitle(QStringLiteral("تحویل کالابرگ پیامکی"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("edtBarcode"));
    // Eighteen digits at most: the largest, 999,999,999,999,999,999, is below the 64-bit limit of
    // about 9.22 × 10^18, so toLongLong() in load() cannot overflow on typed input. A nineteenth
    // digit could.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), m_number));
    m_number->setLayoutDirection(Qt::LeftToRight);
    m_number->setFont(Look::font(QStringLiteral("B Nazanin"), 16));
    auto *caption = new QLabel(QStringLiteral("کد انحصاری کالابرگ\nیا شماره پرونده"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(m_number, 1);

    m_panel = new VoucherPanel(QStringLiteral("کالا برگ"), this);
    // The boxes must exist before the first load(), because showVoucher() and showCaseFile() look
    // them up by name. The order of these two calls is also their order on the panel.
    m_panel->addVoucherBoxes();
    m_panel->addCaseFileBoxes(QStringLiteral("ش. پرونده :"), QStringLiteral("مشخصات :"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    QAction *aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ثبت (Ctrl+Enter)"),
                                           QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aSaveExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {}, [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_panel);
    layout->addLayout(new ButtonRow(this, {aSave}, back, m_status));
    m_status->show();
    // textChanged also fires when code changes the text, so the clear() in aSaveExecute() runs
    // load() as well.
    connect(m_number, &QLineEdit::textChanged, this, [this] { load(); });
    resize(640, 420);
}

void TTahvileKalaForm::load()
{
    // Dropped before the lookup, so a number that is edited, emptied or not found never leaves the
    // earlier voucher ready to be saved.
    m_voucher.reset();
    m_panel->clear();
    if (m_number->text().isEmpty())
        return;
    const QList<VoucherData::Voucher> found =
        VoucherData::openByNumber(SQLConn(), m_number->text().toLongLong(), todayDate().ShamsiToday);
    if (found.isEmpty())
        return;
    // The lookup may return several vouchers for one number; the first is the one shown and
    // delivered.
    m_voucher = found.first();
    m_panel->showVoucher(&*m_voucher);
    const VoucherData::Voucher &v = *m_voucher;
    // A FolderId of 0 is shown as an empty box, not as the number 0.
    m_panel->showCaseFile(v.FolderId != 0 ? QString::number(v.FolderId) : QString(), v.FolderName, v.FolderType,
                          v.HomeTel, v.FolderMobile, v.HomeAddress);
}

// Does nothing until load() has found a voucher. Success closes the dialog with the delivered
// values as its result; a refusal or failure, already shown by deliverVoucher(), leaves it open
// for another try.
void TTahvileKalaForm::aSaveExecute()
{
    if (!m_voucher)
        return;
    const VoucherData::Delivery delivery{VoucherData::DeliveryKind::Sms, m_voucher->BonId, 0, {}};
    const std::optional<VoucherData::Delivered> done =
        deliverVoucher(m_failures, delivery, m_voucher->Amount, m_voucher->FolderId, m_sale);
    if (!done) {
        // From here formResult() holds a default-built result instead of nullopt, even if the user
        // then goes back; a later success overwrites it.
        m_result = TahvileKalaResult{};
        // Reads the voucher again under the same number, since its state may have changed since it
        // was shown.
        load();
        m_number->setFocus();
        return;
    }
    TLib::InformationLabel(m_status, QStringLiteral("ثبت شد."), TLib::clGreen, 1000);
    // Filled from the returned delivery, not from m_voucher, which the clear() below resets by way
    // of load().
    m_result = TahvileKalaResult{done->BonId, done->Amount, done->FolderId};
    m_number->clear();
    accept();
}

// ---- the day's list --------------------------------------------------------------------

void TTahvilKalaListForm::setSaveFileChooser(std::function<QString()> choose)
{
    saveFileChooser() = std::move(choose);
}

TTahvilKalaListForm::TTahvilKalaListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::TahvilKalaList.name());
    setWindowTitle(QStringLiteral("لیست کالا برگهای تحویل شده"));
    setLayoutDirection(Qt::RightToLeft);
    m_date = new TSolarDatePicker(this);
    m_date->setObjectName(QStringLiteral("edtDate"));
    // Set before textChanged is connected, so this does not start a read; the reload() at the end
    // of the constructor does the first one.
    m_date->setText(todayDate().ShamsiToday);
    m_date->setMaximumWidth(130);
    m_grid = new ListGrid({{QStringLiteral("Barcode"), QStringLiteral("بارکد"), 120},
                           {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 90},
                           {QStringLiteral("FolderName"), QStringLiteral("نام پرونده"), 200},
                           {QStringLiteral("BonGroupName"), QStringLiteral("گروه کالابرگ"), 200},
                           {QStringLiteral("Tahvil"), QStringLiteral("وضعیت"), 90}},
                          QStringLiteral("BonId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("ثبت تحویل (insert)"),
                                          Qt::Key_Insert, [this] { aNewExecute(); });
    QAction *aExcel = TLib::addScreenAction(this, QStringLiteral("aExcel"), QStringLiteral("خروجی اکسل"), {},
                                            [this] { aExcelExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());

    QVBoxLayout *layout = titledLayout(this);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("تاریخ :"), this));
    dateRow->addWidget(m_date);
    dateRow->addStretch();
    layout->addLayout(dateRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aNew, aExcel}, back, statusLabel(this)));
    // a date typed in full (or picked) is read at once
    connect(m_date, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A date such as 1403/05/10 has ten characters. Text of another length starts no query,
        // and the grid keeps its former rows.
        if (text.size() == 10)
            reload();
    });
    reload();
}

void TTahvilKalaListForm::reload()
{
    m_grid->Run(VoucherData::deliveries(m_date->text()));
}

void TTahvilKalaListForm::aNewExecute()
{
    TTahvileKalaForm handOut;
    TLib::ShowDialog(&handOut);
    m_grid->Refresh();
}

void TTahvilKalaListForm::aExcelExecute()
{
    if (m_grid->rowCount() == 0)
        return;
    // The first pair of parentheses fetches the stored function, the second calls it. Both ways of
    // choosing give an empty name when cancelled, which ends the export without a message.
    const QString file = saveFileChooser()
                             ? saveFileChooser()()
                             : QFileDialog::getSaveFileName(this, QString(), QStringLiteral("لیست تحویل کالا.xlsx"),
                                                            QStringLiteral("Excel Files (*.xlsx)"));
    if (file.isEmpty())
        return;
    QString error;
    if (!m_grid->exportToXlsx(file, &error)) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    TLib::Message(QStringLiteral("Export is finished"), IMsgType::Information, IMsgButton::Ok);
}

} // namespace goods
