/*
 * Issues vouchers in batches, from one tab for paper and another for SMS, and shows the result in
 * a grid common to both. Each issue command reads its tab's fields, calls VoucherData and passes
 * the new batch to showBatch, which stores it in m_batch and runs the grid on it. Sending and
 * printing then work on m_batch, whichever tab it came from. A new issue replaces the batch, so
 * they reach only the vouchers of the last one. Exceptions from these commands end in failed,
 * which takes the wait notice away before reporting.
 */
#include "goods/vouchers/BonCreateForm.h"

#include "casefiles/data/TClient.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/kit/VoucherPrints.h"
#include "goods/vouchers/VoucherPanel.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace goods {

namespace {

// One function shared by all instances of this form, kept in a local static so that setPreview can
// replace it through the reference.
std::function<void(rpt::Report &, QWidget *)> &preview()
{
    static std::function<void(rpt::Report &, QWidget *)> show = [](rpt::Report &r, QWidget *parent) {
        r.showPreview(parent);
    };
    return show;
}

QLineEdit *countEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // Takes zero to five digits, so typed input runs from empty to 99999 and cannot overflow
    // toLongLong. Empty has to be allowed, or the field could not be cleared; it converts to 0,
    // which the paper command refuses. The validator limits typing only, not setText.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), e));
    e->setMaximumWidth(120);
    return e;
}

QComboBox *combo(QWidget *parent, const QString &name, const QList<LookupItem> &rows)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(220);
    TPrjLib::Fill(c, rows);
    // Filling a combo can select its first row; -1 undoes that, so a group or an account counts
    // only when the user has picked it.
    c->setCurrentIndex(-1);
    return c;
}

// Gives the code behind the combo's current row, or nothing when no row is current or the combo is
// disabled. The second case is what makes a filter whose box is unticked drop out. Qt also reports
// a widget as disabled when its parent is, so disabling a whole page would empty these values too.
std::optional<qint64> chosen(const QComboBox *c)
{
    if (!c->isEnabled() || c->currentIndex() < 0)
        return std::nullopt;
    return c->currentData().toLongLong();
}

} // namespace

void TBonCreateForm::setPreview(std::function<void(rpt::Report &, QWidget *)> show)
{
    // Passing an empty function brings back the normal preview, so a test can undo its
    // replacement.
    preview() = show ? std::move(show) : [](rpt::Report &r, QWidget *parent) { r.showPreview(parent); };
}

TBonCreateForm::TBonCreateForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::BonCreate.name());
    setWindowTitle(QStringLiteral("ایجاد کالا برگ"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    // Read once and used for the combos of both tabs, so the two offer the same rows.
    const QList<LookupItem> groups = VoucherData::groupRows(), hesabs = VoucherData::hesabRows();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    // Paper vouchers.
    auto *paperPage = new QWidget(m_pages);
    auto *paperForm = new QFormLayout;
    m_paper.count = countEdit(paperPage, QStringLiteral("edtCount"));
    m_paper.group = combo(paperPage, QStringLiteral("cmbBonGroup"), groups);
    m_paper.hesab = combo(paperPage, QStringLiteral("cmbHesab"), hesabs);
    paperForm->addRow(QStringLiteral("تعداد کالا برگ :"), m_paper.count);
    paperForm->addRow(QStringLiteral("گروه گالا برگ :"), m_paper.group);
    paperForm->addRow(QStringLiteral("حساب :"), m_paper.hesab);
    QAction *aCreate = TLib::addScreenAction(this, QStringLiteral("aCreate"), QStringLiteral("ایجاد"), {},
                                             [this] { aCreateExecute(); });
    QAction *aPrint =
        TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"), {}, [this] { aPrintExecute(); });
    QAction *aPrintEdit = TLib::addScreenAction(this, QStringLiteral("aPrintEdit"), QStringLiteral("ویرایش چاپ"), {},
                                                [this] { aPrintEditExecute(); });
    auto *paperButtons = new QHBoxLayout;
    for (QAction *a : {aCreate, aPrint, aPrintEdit})
        paperButtons->addWidget(TLib::actionButton(a, paperPage));
    paperButtons->addStretch();
    auto *paperLayout = new QVBoxLayout(paperPage);
    paperLayout->addLayout(paperForm);
    paperLayout->addLayout(paperButtons);
    paperLayout->addStretch();
    m_pages->addTab(paperPage, QStringLiteral("کالابرگ کاغذی"));

    // SMS vouchers: each optional filter switched on by its own box.
    auto *smsPage = new QWidget(m_pages);
    auto *smsForm = new QFormLayout;
    m_sms.group = combo(smsPage, QStringLiteral("cmbSmsBonGroup"), groups);
    m_sms.hesab = combo(smsPage, QStringLiteral("cmbSmsHesab"), hesabs);
    tellWhenEmpty(m_paper.group, FreshList::VoucherGroups);
    tellWhenEmpty(m_sms.group, FreshList::VoucherGroups);
    smsForm->addRow(QStringLiteral("گروه گالا برگ :"), m_sms.group);
    smsForm->addRow(QStringLiteral("حساب :"), m_sms.hesab);
    m_tag = new QComboBox(smsPage);
    m_tag->setObjectName(QStringLiteral("cmbTag"));
    casefiles::TClient::CreateTagCombo(m_tag);
    m_type = new QComboBox(smsPage);
    m_type->setObjectName(QStringLiteral("cmbFolderType"));
    TPrjLib::CreateFolderTypeCombo(m_type);
    m_sms.count = countEdit(smsPage, QStringLiteral("edtSmsCount"));
    m_reason = new QComboBox(smsPage);
    m_reason->setObjectName(QStringLiteral("cmbDalileOzviat"));
    casefiles::TClient::CreateDalileOzviatCombo(m_reason);
    // Builds one optional filter: a check box as the row's label and the field it switches on. The
    // outer lambda may capture by reference because it is called only inside this constructor. The
    // one given to connect runs later, so it must hold the field pointer by value.
    const auto filterRow = [&](const QString &caption, const QString &name, QWidget *field) {
        auto *box = new QCheckBox(caption, smsPage);
        box->setObjectName(name);
        field->setEnabled(false);
        field->setMinimumWidth(220);
        // The combos were filled before this point, so any row selected by the filling is cleared
        // while the filter is off.
        if (auto *c = qobject_cast<QComboBox *>(field))
            c->setCurrentIndex(-1);
        // Ticking a box selects the combo's first row, or leaves -1 when it has none; unticking
        // goes back to -1. A line edit is emptied both ways, so a number typed earlier does not
        // return when the box is ticked again.
        connect(box, &QCheckBox::toggled, field, [field](bool on) {
            field->setEnabled(on);
            if (auto *c = qobject_cast<QComboBox *>(field))
                c->setCurrentIndex(on && c->count() > 0 ? 0 : -1);
            else if (auto *e = qobject_cast<QLineEdit *>(field))
                e->clear();
        });
        smsForm->addRow(box, field);
        return box;
    };
    m_tagCheck = filterRow(QStringLiteral("کلید واژه:"), QStringLiteral("chkTag"), m_tag);
    m_typeCheck = filterRow(QStringLiteral("نوع پرونده :"), QStringLiteral("chkFolderType"), m_type);
    m_countCheck = filterRow(QStringLiteral("تعداد کالا برگ :"), QStringLiteral("chkCount"), m_sms.count);
    m_reasonCheck = filterRow(QStringLiteral("دلیل عضویت :"), QStringLiteral("chkDalileOzviat"), m_reason);
    QAction *aCreateSms = TLib::addScreenAction(this, QStringLiteral("aCreateSms"), QStringLiteral("ایجاد"), {},
                                                [this] { aCreateSmsExecute(); });
    QAction *aSendSms = TLib::addScreenAction(this, QStringLiteral("aSendSms"), QStringLiteral("ارسال پیامک"), {},
                                              [this] { aSendSmsExecute(); });
    auto *smsButtons = new QHBoxLayout;
    for (QAction *a : {aCreateSms, aSendSms})
        smsButtons->addWidget(TLib::actionButton(a, smsPage));
    smsButtons->addStretch();
    auto *smsLayout = new QVBoxLayout(smsPage);
    smsLayout->addLayout(smsForm);
    smsLayout->addLayout(smsButtons);
    smsLayout->addStretch();
    m_pages->addTab(smsPage, QStringLiteral("کالابرگ پیامکی"));

    m_grid = new ListGrid({{QStringLiteral("BonId"), QStringLiteral("شماره"), 80},
                           {QStringLiteral("BonGroupName"), QStringLiteral("گروه کالا برگ"), 200},
                           {QStringLiteral("Barcode"), QStringLiteral("کد انحصاری"), 120},
                           {QStringLiteral("HesabName"), QStringLiteral("حساب"), 160},
                           {QStringLiteral("FolderName"), QStringLiteral("پرونده"), 180},
                           {QStringLiteral("Tahvil"), QStringLiteral("وضعیت تحویل"), 100}},
                          QStringLiteral("BonId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());

    QVBoxLayout *layout = titledLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {}, back, statusLabel(this)));
    // Starts with an empty batch, which gives the grid its query from the beginning. It has to
    // follow the creation of m_grid.
    showBatch({});
}

// The only place that sets m_batch, so the stored batch and the rows in the grid change together.
void TBonCreateForm::showBatch(const VoucherData::Batch &batch)
{
    m_batch = batch;
    m_grid->Run(VoucherData::batchRows(batch));
}

void TBonCreateForm::aCreateExecute()
{
    const std::optional<qint64> group = chosen(m_paper.group), hesab = chosen(m_paper.hesab);
    const qint64 count = m_paper.count->text().toLongLong();
    // Missing fields end the command without a message. A count of 0, which is also what an empty
    // field gives, is refused here as well.
    if (!group || !hesab || count <= 0)
        return;
    TLib::ShowPleaseWait();
    try {
        // The issue runs before showBatch is entered, so when it throws, m_batch and the grid keep
        // the previous batch.
        showBatch(VoucherData::issuePaper(SQLConn(), *group, *hesab, count));
    } catch (const std::exception &e) {
        // The wait notice is hidden inside failed, so this early return does not leave it on the
        // screen.
        return failed(e);
    }
    TLib::HidePleaseWait();
}

void TBonCreateForm::aCreateSmsExecute()
{
    const std::optional<qint64> group = chosen(m_sms.group), hesab = chosen(m_sms.hesab);
    // The values go in by position, and the first three have the same type. Changing their order
    // would still compile but would filter by the wrong thing.
    VoucherData::SmsFilter filter{chosen(m_tag), chosen(m_type), chosen(m_reason), std::nullopt};
    // The count is a filter only when its box is ticked and something is typed. Ticked with 25
    // sets it to 25; ticked with an empty field leaves it unset rather than 0, so isUsable can
    // tell the two apart.
    if (m_countCheck->isChecked() && !m_sms.count->text().isEmpty())
        filter.count = m_sms.count->text().toLongLong();
    if (!group || !hesab || !filter.isUsable()) {
        TLib::Message(QStringLiteral("گزینه های مورد نیاز بدرستی وارد نشده است"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    TLib::ShowPleaseWait();
    try {
        showBatch(VoucherData::issueSms(SQLConn(), *group, *hesab, filter));
    } catch (const std::exception &e) {
        return failed(e);
    }
    TLib::HidePleaseWait();
}

void TBonCreateForm::aSendSmsExecute()
{
    int failedCount = 0, queued = 0;
    if (m_batch.isEmpty())
        return;
    TLib::ShowPleaseWait();
    try {
        db::Database &d = SQLConn();
        // The voucher keys are looked up from the batch over the same connection, and the last two
        // arguments come back filled with the counts.
        VoucherData::sendMessages(d, VoucherData::batchKeys(d, m_batch), failedCount, queued);
    } catch (const std::exception &e) {
        return failed(e);
    }
    TLib::HidePleaseWait();
    if (queued == 0)
        return;
    tellMessagesQueued(queued, failedCount);
}

void TBonCreateForm::aPrintExecute()
{
    // The table lives on the stack and is declared before the report, so it is destroyed after it.
    // Both last until the preview function returns; a replacement given to setPreview must
    // therefore not keep the reference it receives.
    MemoryTableModel rows;
    try {
        db::Database &d = SQLConn();
        // The rows are read before the batch is marked as printed. An error in either step leaves
        // through failed, before the refresh and the preview.
        rows.setTable(VoucherData::printFields(), VoucherData::printRows(d, m_batch));
        VoucherData::markPrinted(d, m_batch);
    } catch (const std::exception &e) {
        return failed(e);
    }
    m_grid->Refresh();
    std::unique_ptr<rpt::Report> report = VoucherPrints::report(&rows);
    if (report)
        preview()(*report, this);
}

void TBonCreateForm::aPrintEditExecute()
{
    VoucherPrints::design(this);
}

// The notice goes first, so that it does not stand in front of the error message. Printing comes
// here as well, though it shows no notice of its own.
void TBonCreateForm::failed(const std::exception &e)
{
    TLib::HidePleaseWait();
    m_failures.reportError(e);
}

} // namespace goods
