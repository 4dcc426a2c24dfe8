/*
 * Pays a whole list of case files under one set of payment conditions and prints the result. The
 * work has two phases: the user first fixes the conditions, then types case-file numbers, each
 * copied together with those conditions into a row of m_rows. The final actions save one payment
 * per row, hand over a single goods issue for a goods list, and print the rows with their new
 * payment numbers. Since the conditions panel is locked while rows are being collected, all rows
 * share the same goods, count and account, and the final step relies on that. Changing the
 * conditions therefore empties the list.
 */
#include "money/grouppay/DirectPayGroupForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/GoodsIssueData.h"
#include "money/data/GroupPaymentData.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/kit/DepositPrints.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace money {

namespace {

// Stands in the name label until a typed number finds a case file, and comes back when the field
// is empty or the number is unknown.
const QString kNameCaption = QStringLiteral("نام و نام خانوادگي مددجو");
// Told at two moments: when a row is added and again at the final save, where the stock is read
// afresh.
const QString kNoStock = QStringLiteral("موجودی انبار کافی نیست.");

// The hook lives in a function-local static, so it is constructed on first use and shared by all
// instances of the screen. An empty hook means the ordinary preview.
std::function<void(const QString &, rpt::Report &)> &printHook()
{
    static std::function<void(const QString &, rpt::Report &)> hook;
    return hook;
}

// A refusal of the final action; what was already told needs no second message.
class GroupRefused : public TLib::SaveRefusal
{
public:
    // The final save throws this before its first payment is saved, so a refused list leaves no
    // row booked.
    explicit GroupRefused(const QString &reason) : TLib::SaveRefusal(reason) {}
};

QComboBox *choice(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMinimumWidth(150);
    return c;
}

// The list's fields as the table names them, and as the second dataset's aliases.
const QStringList &tableFields()
{
    // The order is a contract with values(): the name at position i labels the value at position
    // i, 22 of each. A field added or moved here has to be added or moved there too, and the
    // positions replaced in aliasFields() checked again.
    static const QStringList f = QStringLiteral("person_code name family FolderId NationalCode Title KhadamatType "
                                                "KhadamatTypeID KhadamatGroup Hesab HesabID PayType PayTypeID date "
                                                "Amount Cmnt SickState Kala_Code Kala_Name KalaCount DirectpaymentID "
                                                "DializLocation")
                                     .split(QLatin1Char(' '));
    return f;
}

QStringList aliasFields()
{
    // Works on a copy, so tableFields() keeps its own spelling. Just the six names that differ in
    // letter case are replaced, by position: 7, for example, turns KhadamatTypeID into
    // KhadamatTypeId. The other names are the same in both datasets.
    QStringList f = tableFields();
    f[0] = QStringLiteral("Person_Code");
    f[1] = QStringLiteral("Name");
    f[2] = QStringLiteral("Family");
    f[7] = QStringLiteral("KhadamatTypeId");
    f[10] = QStringLiteral("HesabId");
    f[13] = QStringLiteral("Date");
    return f;
}

QVariantList values(const GroupRow &r)
{
    // One print row in the order of tableFields(). Both datasets are filled from this same list,
    // so a value in the wrong place would show under the wrong name in both.
    return {r.person_code,  r.name,           r.family,          r.FolderId,      r.NationalCode, r.Title,
            r.KhadamatType, r.KhadamatTypeID, r.KhadamatGroup,   r.Hesab,         r.HesabID,      r.PayType,
            r.PayTypeID,    r.date,           r.Amount,          r.Cmnt,          r.SickState,    r.Kala_Code,
            r.Kala_Name,    r.KalaCount,      r.DirectpaymentID, r.DializLocation};
}

} // namespace

// Replaces the preview for every instance of the screen from now on; the hook then receives the
// design's file name and the prepared report. Passing an empty function brings the preview back.
void TDirectPayGroupForm::setPrintHook(std::function<void(const QString &, rpt::Report &)> hook)
{
    printHook() = std::move(hook);
}

TDirectPayGroupForm::TDirectPayGroupForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::DirectPayGroup.name());
    setWindowTitle(QStringLiteral("پرداخت مستقيم گروهي"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    // conditions
    m_conditions = new QGroupBox(QStringLiteral("شرایط پرداخت"), this);
    m_payType = choice("cmbPaymentType", m_conditions);
    m_group = choice("cmbKhadamatGroup", m_conditions);
    m_service = choice("cmbKhadamatType", m_conditions);
    m_hesab = choice("cmbHesab", m_conditions);
    m_kalaGroup = choice("cmbKalaGroup", m_conditions);
    m_kala = choice("cmbKala", m_conditions);
    m_title = new QLineEdit(QStringLiteral("پرداخت مستقيم"), m_conditions);
    m_title->setObjectName(QStringLiteral("edtTitle"));
    // The same 100 characters to which the final save cuts the title once the goods name and count
    // are appended.
    m_title->setMaxLength(100);
    m_amount = new QLineEdit(m_conditions);
    m_amount->setObjectName(QStringLiteral("edtAmount"));
    TLib::PriceEdit(m_amount);
    m_count = new QSpinBox(m_conditions);
    m_count->setObjectName(QStringLiteral("edtCount"));
    // The count starts at 1 and can't reach 0, so a goods row always stands for at least one piece
    // per person.
    m_count->setRange(1, 100);
    m_count->setValue(1);
    m_stock = new QLabel(QStringLiteral("موجودی انبار :"), m_conditions);
    m_stock->setObjectName(QStringLiteral("lblStock"));
    m_stock->setVisible(false);
    m_date = new TSolarDatePicker(m_conditions);
    m_date->setObjectName(QStringLiteral("edtDate"));
    m_date->setText(todayDate().ShamsiToday);
    m_cmnt = new QLineEdit(m_conditions);
    m_cmnt->setObjectName(QStringLiteral("edtCmnt"));
    m_cmnt->setMaxLength(150);
    auto *conditions = new QGridLayout(m_conditions);
    const QList<std::pair<const char *, QWidget *>> fields{
        {"نحوه پرداخت :", m_payType}, {"گروه خدمت :", m_group}, {"بابت :", m_service},
        {"حساب :", m_hesab},          {"عنوان :", m_title},     {"مبلغ :", m_amount},
        {"گروه كالا :", m_kalaGroup}, {"كالا :", m_kala},       {"تعداد:", m_count},
        {"تاريخ :", m_date},          {"شرح :", m_cmnt}};
    // three pairs a row: the conditions stay short and leave the page to the list
    for (int i = 0; i < fields.size(); ++i) {
        auto *label = new QLabel(QString::fromUtf8(fields.at(i).first), m_conditions);
        label->setBuddy(fields.at(i).second);
        conditions->addWidget(label, i / 3, (i % 3) * 2);
        conditions->addWidget(fields.at(i).second, i / 3, (i % 3) * 2 + 1);
    }
    // Eleven fields at three pairs a row fill rows 0 to 3, and the last one (i = 10) lands in row
    // 3, columns 2 and 3. That leaves columns 4 and 5 of the last row free for the stock label and
    // the confirm button. A twelfth field would take that place, so this layout has to change with
    // the number of fields.
    const int last = conditions->rowCount() - 1;
    QAction *aConfirm = TLib::addScreenAction(this, QStringLiteral("aConfirm"), QStringLiteral("تاييد"), {},
                                              [this] { aConfirmExecute(); });
    auto *confirmRow = new QHBoxLayout;
    confirmRow->addWidget(m_stock);
    confirmRow->addStretch();
    confirmRow->addWidget(TLib::actionButton(aConfirm, this));
    // Adding the row to this layout makes the button a child of the conditions panel, so it is
    // disabled together with the panel while the list is being filled.
    conditions->addLayout(confirmRow, last, 4, 1, 2);
    for (int c : {1, 3, 5})
        conditions->setColumnStretch(c, 1);

    // the list
    m_listPanel = new QGroupBox(QStringLiteral("لیست پرونده ها"), this);
    m_folder = new QLineEdit(m_listPanel);
    m_folder->setObjectName(QStringLiteral("edtFolderId"));
    // At most 18 digits, which fit in a qint64, so the later toLongLong() can't overflow. Empty
    // text is acceptable as well, which lets Enter in an empty field reach aAddExecute() and reset
    // the name label.
    m_folder->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), m_folder));
    m_nameLabel = new QLabel(kNameCaption, m_listPanel);
    m_nameLabel->setObjectName(QStringLiteral("lblName"));
    QAction *aAdd =
        TLib::addScreenAction(this, QStringLiteral("aAdd"), QStringLiteral("ثبت"), {}, [this] { aAddExecute(); });
    QAction *aDelete =
        TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), {}, [this] { aDeleteExecute(); });
    QAction *aChange = TLib::addScreenAction(this, QStringLiteral("aChange"), QStringLiteral("تغيير شرايط پرداخت"), {},
                                             [this] { aChangeExecute(); });
    m_grid = new DBGrid(m_listPanel);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new MemoryTableModel(this);
    m_model->setTable({QStringLiteral("Row"), QStringLiteral("FolderId"), QStringLiteral("name"),
                       QStringLiteral("family"), QStringLiteral("NationalCode")},
                      {});
    m_grid->setModel(m_model);
    // The hidden column carries each row's index in m_rows, so deletion reads the index from the
    // current record and doesn't depend on where the record stands in the grid.
    GridColumn row(QStringLiteral("Row"));
    row.visible = false;
    m_grid->setColumns({row,
                        {QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 90},
                        {QStringLiteral("name"), QStringLiteral("نام"), 140},
                        {QStringLiteral("family"), QStringLiteral("نام خانوادگی"), 180},
                        {QStringLiteral("NationalCode"), QStringLiteral("کدملی"), 110}});
    m_grid->setRowCountVisible(true);
    auto *listLayout = new QVBoxLayout(m_listPanel);
    auto *typing = new QHBoxLayout;
    typing->addWidget(new QLabel(QStringLiteral("شماره پرونده :"), m_listPanel));
    typing->addWidget(m_folder);
    for (QAction *a : {aAdd, aDelete, aChange})
        typing->addWidget(TLib::actionButton(a, this));
    typing->addSpacing(20);
    typing->addWidget(m_nameLabel, 1);
    listLayout->addLayout(typing);
    listLayout->addWidget(m_grid, 1);

    // bottom
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    QAction *aFinal = TLib::addScreenAction(this, QStringLiteral("aFinal"), QStringLiteral("تاييد نهايي و چاپ"), {},
                                            [this] { aFinalExecute(); });
    QAction *aFinalArzagh =
        TLib::addScreenAction(this, QStringLiteral("aFinalArzagh"), QStringLiteral("تایید نهایی و چاپ به صورت ارزاق"),
                              {}, [this] { aFinalArzaghExecute(); });
    // These two buttons stand outside both panels, so disabling the list panel doesn't reach them;
    // setListing() switches their actions separately.
    m_finalActions = {aFinal, aFinalArzagh};
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(TLib::actionButton(aFinal, this));
    bottom->addWidget(TLib::actionButton(aFinalArzagh, this));
    // the two designs, opened in the designer: buttons without captions
    for (bool ration : {false, true}) {
        auto *b = new QPushButton(this);
        b->setObjectName(ration ? QStringLiteral("btnDesignArzagh") : QStringLiteral("btnDesignList"));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setToolTip(QString::fromLatin1(ration ? DepositPrints::kRationList : DepositPrints::kGroupPayment));
        connect(b, &QPushButton::clicked, this, [this, ration] { design(ration); });
        bottom->addWidget(b);
    }
    bottom->addStretch();
    bottom->addWidget(TLib::actionButton(back, this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("پرداخت مستقيم گروهي"), this));
    layout->addWidget(m_conditions);
    layout->addWidget(m_listPanel, 1);
    layout->addLayout(bottom);

    // The combos are filled before the signals are connected, so filling them doesn't run the
    // change handlers. If a query fails, the form still opens with the remaining lists empty, and
    // confirming is refused as long as a required choice is missing.
    try {
        TLib::CreateTypeList(m_payType, QStringLiteral("PaymentTypeID"));
        TPrjLib::CreateKhadamatGroupCombo(m_group);
        Tfinancial::CreateHesabCombo(m_hesab);
        Tfinancial::CreateKalaGroupCombo(m_kalaGroup);
    } catch (const std::exception &e) {
        m_failure.reportError(e);
    }
    // Connected to activated, which fires on the user's choice and not on a change made by code.
    // The other combos use currentIndexChanged, so their dependent lists also follow when code
    // refills or clears them.
    connect(m_payType, &QComboBox::activated, this, [this] { paymentTypeChanged(); });
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { groupChanged(); });
    connect(m_kalaGroup, &QComboBox::currentIndexChanged, this, [this] { kalaGroupChanged(); });
    tellWhenEmpty(m_kalaGroup, FreshList::GoodsGroups);
    connect(m_kala, &QComboBox::currentIndexChanged, this, [this] { kalaChanged(); });
    connect(m_count, &QSpinBox::valueChanged, this, [this] { countChanged(); });
    connect(m_date, &QLineEdit::returnPressed, m_amount, [this] { m_amount->setFocus(); });
    // Enter runs the same action as the button, so a series of numbers can be typed without
    // leaving the field.
    connect(m_folder, &QLineEdit::returnPressed, aAdd, &QAction::trigger);
    // Until a payment type is chosen it isn't known whether the amount is typed or worked out from
    // goods, so both ways of entry start closed.
    for (QWidget *w : {static_cast<QWidget *>(m_amount), static_cast<QWidget *>(m_kalaGroup),
                       static_cast<QWidget *>(m_kala), static_cast<QWidget *>(m_count)})
        w->setEnabled(false);
    setListing(false);
}

bool TDirectPayGroupForm::goods() const
{
    // Payment type 2 is the goods payment. With nothing chosen the empty value converts to 0,
    // which counts as not goods.
    return FieldControls::choice(m_payType).toInt() == 2;
}

bool TDirectPayGroupForm::warehouse() const
{
    // With this link off, stock is neither shown nor checked on this screen; goods payments
    // themselves remain possible.
    return accountingLink().ParsianAnbarActive;
}

// Opens one of two ways to an amount: for goods the group, item and count are enabled and the
// amount is calculated, otherwise the amount is typed. The title is set back to its standard text
// on every choice, replacing whatever was typed there.
void TDirectPayGroupForm::paymentTypeChanged()
{
    m_title->setText(QStringLiteral("پرداخت مستقیم "));
    const bool g = goods();
    for (QWidget *w :
         {static_cast<QWidget *>(m_kalaGroup), static_cast<QWidget *>(m_kala), static_cast<QWidget *>(m_count)})
        w->setEnabled(g);
    m_amount->setEnabled(!g);
    // The service list depends on the payment type as well as on the group, so it has to be
    // rebuilt here even though the group is unchanged.
    groupChanged();
}

void TDirectPayGroupForm::groupChanged()
{
    const QVariant group = FieldControls::choice(m_group);
    if (!group.isValid()) {
        // Without a group no service may remain selected; the empty list makes aConfirmExecute()
        // refuse, which is why the group itself needs no check there.
        m_service->clear();
        return;
    }
    Tfinancial::CreateKhadamatTypeCombo(m_service, group.toString(), FieldControls::choice(m_payType).toInt() == 1);
}

void TDirectPayGroupForm::kalaGroupChanged()
{
    // Refilling or clearing the goods combo moves its current index, and through that signal
    // kalaChanged() brings the amount and the stock label up to date.
    const QVariant group = FieldControls::choice(m_kalaGroup);
    if (group.isValid())
        Tfinancial::CreateKalaCombo(m_kala, group.toString());
    else
        m_kala->clear();
}

void TDirectPayGroupForm::countChanged()
{
    const QVariant kala = FieldControls::choice(m_kala);
    if (!kala.isValid())
        return;
    // The amount is what one person receives, not the total of the list: 3 pieces at a price of
    // 250,000 give 750,000 in each row. The count is widened first so that the multiplication is
    // done in 64 bits.
    m_goodsAmount = qint64(m_count->value()) * Tfinancial::GetKalaPrice(kala.toString());
    m_amount->setText(TLib::StringToPrice(QString::number(m_goodsAmount)));
}

void TDirectPayGroupForm::kalaChanged()
{
    // A different item has a different price, so the amount is recalculated even though the count
    // didn't change.
    countChanged();
    const QVariant kala = FieldControls::choice(m_kala);
    if (warehouse() && kala.isValid()) {
        m_stock->setText(QStringLiteral("موجودی انبار : ") +
                         QString::number(Tfinancial::ParsianKalaRemain(kala.toString())));
        m_stock->setVisible(true);
    } else {
        m_stock->setVisible(false);
    }
}

// Switches between the two phases: either the conditions can be edited, or the list and the final
// actions are open, never both. This keeps the conditions from changing under rows that already
// hold a copy of them.
void TDirectPayGroupForm::setListing(bool listing)
{
    m_conditions->setEnabled(!listing);
    m_listPanel->setEnabled(listing);
    for (QAction *a : m_finalActions)
        TLib::setActionAvailable(a, listing);
}

void TDirectPayGroupForm::aConfirmExecute()
{
    // The amount and the goods are checked only while enabled, so each payment type answers just
    // for its own fields. An unreadable or empty amount counts as 0 and is refused, since at least
    // 1 is needed. The title and the remark may stay empty.
    const bool incomplete = (m_amount->isEnabled() && FieldControls::number(m_amount->text()).value_or(0) < 1) ||
                            (m_kala->isEnabled() && (m_kalaGroup->currentIndex() < 0 || m_kala->currentIndex() < 0)) ||
                            m_date->text().trimmed().isEmpty() || m_service->currentIndex() < 0 ||
                            m_hesab->currentIndex() < 0 || m_payType->currentIndex() < 0;
    if (incomplete) {
        TLib::Message(QStringLiteral("لطفا اطلاعات را دقيق و كامل وارد كنيد"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    setListing(true);
    m_folder->setFocus();
}

void TDirectPayGroupForm::aAddExecute()
{
    const QString typed = m_folder->text().trimmed();
    if (typed.isEmpty()) {
        m_nameLabel->setText(kNameCaption);
        return;
    }
    std::optional<GroupPaymentData::CaseFile> file;
    try {
        file = GroupPaymentData::caseFile(SQLConn(), typed.toLongLong());
    } catch (const std::exception &e) {
        m_failure.reportError(e);
        return;
    }
    // An unknown number isn't announced by a message; the label just returns to its caption and
    // the typed number stays for correction.
    if (!file) {
        m_nameLabel->setText(kNameCaption);
        return;
    }
    m_nameLabel->setText(file->name + QLatin1Char(' ') + file->family);
    if (file->mainPerson == 0) {
        // a payment to nobody would be booked to person 0
        TLib::Message(QStringLiteral("برای این پرونده شخص اصلی مشخص نشده است."), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    QString nationalCode;
    QString name = file->name;
    QString family = file->family;
    // The general case file stands for people without a file of their own, so the actual receiver
    // has to be picked. A general id of 0 means none is set and must not match. Leaving the
    // dialog, or a choice without a national code, adds nothing.
    if (organisation().GeneralFolderId != 0 && file->FolderId == organisation().GeneralFolderId) {
        const auto picked =
            TLib::ShowDialog(casefiles::screens::OtherPersonSelect, casefiles::OtherPersonSelectInput{});
        if (!picked || picked->SelectedOtherNationalCode.trimmed().isEmpty())
            return;
        nationalCode = picked->SelectedOtherNationalCode.trimmed();
        m_nameLabel->setText(picked->SelectedOtherPersonName);
        // If the person isn't found by national code, the row keeps the name of the general case
        // file. The person code stays that file's main person in either case; the national code is
        // what tells the receivers apart.
        if (const auto other = GroupPaymentData::otherPerson(SQLConn(), nationalCode)) {
            name = other->first;
            family = other->second;
        }
    }
    const bool g = goods();
    if (g && warehouse()) {
        const double stock = Tfinancial::ParsianKalaRemain(FieldControls::choice(m_kala).toString());
        // Counts the rows already listed plus the new one, since nothing has been taken from stock
        // yet. With 4 rows and 3 pieces each, a fifth row needs a stock of 15; at 14 it is refused
        // and the list stays as it was.
        if (stock < double(m_rows.size() + 1) * m_count->value()) {
            TLib::Message(kNoStock, IMsgType::Warning, IMsgButton::Ok);
            return;
        }
    }
    // The row takes both the captions and the keys of the choices: the captions are for the print,
    // the keys for the booking. It is a copy, so nothing is read from the condition fields again
    // when the payments are saved.
    GroupRow r;
    r.person_code = file->mainPerson;
    r.name = name;
    r.family = family;
    r.FolderId = file->FolderId;
    r.NationalCode = nationalCode;
    r.KhadamatType = m_service->currentText();
    r.KhadamatTypeID = FieldControls::choice(m_service).toInt();
    r.KhadamatGroup = m_group->currentText();
    r.date = m_date->text().trimmed();
    r.Hesab = m_hesab->currentText();
    r.HesabID = FieldControls::choice(m_hesab).toInt();
    r.PayType = m_payType->currentText();
    r.PayTypeID = FieldControls::choice(m_payType).toInt();
    r.Title = m_title->text();
    r.Amount = FieldControls::number(m_amount->text()).value_or(0);
    r.Cmnt = m_cmnt->text();
    r.SickState = file->folderType;
    // For other payment types the goods fields keep their defaults, so a goods choice left over in
    // the disabled combos doesn't get into the row.
    if (g) {
        r.Kala_Code = FieldControls::choice(m_kala).toLongLong();
        r.Kala_Name = m_kala->currentText();
        r.KalaCount = m_count->value();
    }
    m_rows.append(r);
    showRows();
    m_grid->setCurrentRow(m_grid->rowCount() - 1);
    m_folder->clear();
    m_folder->setFocus();
}

// Rebuilds the whole table from m_rows, which renumbers the hidden index column. It has to follow
// each insertion, removal or clearing, otherwise a later delete would take out the wrong row.
void TDirectPayGroupForm::showRows()
{
    QList<QVariantList> shown;
    for (int i = 0; i < m_rows.size(); ++i) {
        const GroupRow &r = m_rows.at(i);
        shown.append({i, r.FolderId, r.name, r.family, r.NationalCode});
    }
    m_model->setTable({QStringLiteral("Row"), QStringLiteral("FolderId"), QStringLiteral("name"),
                       QStringLiteral("family"), QStringLiteral("NationalCode")},
                      shown);
}

void TDirectPayGroupForm::aDeleteExecute()
{
    const QVariant row = m_grid->currentValue(QStringLiteral("Row"));
    // Also covers an empty grid or one with no current record, where the value is invalid.
    if (!row.isValid() || row.toInt() < 0 || row.toInt() >= m_rows.size())
        return;
    m_rows.removeAt(row.toInt());
    showRows();
}

void TDirectPayGroupForm::aChangeExecute()
{
    // The rows hold copies of the old conditions, and the final step reads goods and account from
    // single rows on behalf of the whole list. They are dropped before the panel opens, so that
    // old and new conditions can't mix.
    m_rows.clear();
    showRows();
    setListing(false);
    m_title->setFocus();
}

void TDirectPayGroupForm::aFinalExecute()
{
    finish(false);
}

void TDirectPayGroupForm::aFinalArzaghExecute()
{
    finish(true);
}

// Confirms, saves, then prints and returns to the main menu. With ration set, the other design is
// used and the goods aren't appended to the payment titles; the amounts and the goods issue are
// the same. After a failure the list stays on screen and nothing is printed.
void TDirectPayGroupForm::finish(bool ration)
{
    // an empty list would book nothing and post a goods issue of nothing
    if (m_rows.isEmpty())
        return;
    if (!TLib::Message(QStringLiteral("آيا از پرداخت قطعي ليست موجود اطمينان داريد؟"), IMsgType::Information,
                       IMsgButton::YesNo))
        return;
    const bool g = goods();
    // Needed only for the stock check. The goods issue below is filled in for any goods list,
    // whether the warehouse link is on or not.
    const bool posting = g && warehouse();
    const qint64 general = organisation().GeneralFolderId;
    QList<qint64> keys;
    try {
        // The rows are committed first, then one goods issue for the whole list; an issue not
        // posted leaves the payments standing and tells its own failure.
        GoodsIssueData::payAndPost(
            SQLConn(),
            [&](db::Database &d) {
                // The keys are declared outside because the print needs them afterwards; starting
                // from empty keeps them to the payments of this run.
                keys.clear();
                const GroupRow &first = m_rows.first();
                // the stock read again: a list it does not cover is refused whole
                if (posting && Tfinancial::ParsianKalaRemain(QString::number(first.Kala_Code)) <
                                   double(first.KalaCount) * m_rows.size())
                    throw GroupRefused(kNoStock);
                qint64 paid = 0;
                for (const GroupRow &r : m_rows) {
                    DirectPayment p;
                    // The payment is tied to its receiver through the person code and, for the
                    // general case file, the national code. The row's own FolderId serves the grid
                    // and the print.
                    p.FolderId = 0;
                    p.Person_Code = r.person_code;
                    p.KhadamatTypeId = r.KhadamatTypeID;
                    p.HesabId = r.HesabID;
                    p.Date = r.date;
                    p.PaymentTypeID = r.PayTypeID;
                    p.Amount = r.Amount;
                    p.DirectpaymentTitle = r.Title;
                    if (!ration && r.KalaCount >= 1)
                        p.DirectpaymentTitle += QStringLiteral(" - ") + r.Kala_Name + QStringLiteral(" تعداد :") +
                                                QString::number(r.KalaCount);
                    // The title field alone may already hold 100 characters, so the appended goods
                    // text can exceed the limit; what is cut off is the end, meaning the count
                    // first and then the goods name.
                    p.DirectpaymentTitle = p.DirectpaymentTitle.left(100);
                    p.Cmnt = r.Cmnt;
                    p.NationalCode = r.NationalCode;
                    if (r.Kala_Code != 0) {
                        p.Kala_Code = r.Kala_Code;
                        p.KalaCount = r.KalaCount;
                    }
                    // Keys are collected in list order, so the key at position i belongs to row i.
                    // The assignment after the save and the first-to-last range in the issue's
                    // text both depend on this.
                    keys << DirectPaymentData::save(d, p, DirectPaymentData::Opened::Group, general);
                    paid += r.Amount;
                }
                // One issue covers the whole list and goes under the last payment's key. For keys
                // 101, 102 and 103 with 2 pieces each, the text names 101 to 103, the quantity is
                // 6 and the sum is that of the three amounts.
                GoodsIssueData::Payment out{
                    keys.last(),
                    QStringLiteral("پرداخت مستقیم گروهی شماره %1 تا %2").arg(keys.first()).arg(keys.last()),
                    std::nullopt};
                if (g)
                    out.issue = GoodsIssueData::Issue{first.Kala_Code, qint64(first.KalaCount) * keys.size(), paid,
                                                      m_rows.last().HesabID};
                return out;
            },
            this);
    } catch (const std::exception &e) {
        m_failure.reportError(e);
        return;
    }
    // Has to come before the print, which takes the payment numbers from the rows.
    for (int i = 0; i < keys.size() && i < m_rows.size(); ++i)
        m_rows[i].DirectpaymentID = keys.at(i);
    // The payments are already saved here, so a design that can't be loaded costs only the print:
    // its message is shown and the main menu opens all the same.
    print(ration);
    TLib::show(foundation::screens::MainMenu);
}

// Shared by printing and designing. The two models belong to the caller because the report is
// given pointers to them and is used only after this returns. On failure the message has already
// been shown, so callers just stop.
bool TDirectPayGroupForm::loadDesign(bool ration, rpt::Report &report, MemoryTableModel &byTable,
                                     MemoryTableModel &byAlias)
{
    QString error;
    const QString path =
        DepositPrints::ensuredDesign(ration ? DepositPrints::kRationList : DepositPrints::kGroupPayment, &error);
    if (path.isEmpty()) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    if (!report.load(path)) {
        TLib::Message(report.errorString(), IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    QList<QVariantList> rows;
    for (const GroupRow &r : m_rows)
        rows.append(values(r));
    // Both datasets hold the same rows and differ only in the spelling of the field names, so a
    // design can bind to either one.
    byTable.setTable(tableFields(), rows);
    byAlias.setTable(aliasFields(), rows);
    report.setDataset(QStringLiteral("frxDBDataset1"), &byTable);
    report.setDataset(QStringLiteral("frxDBDataset2"), &byAlias);
    return true;
}

void TDirectPayGroupForm::print(bool ration)
{
    rpt::Report report;
    MemoryTableModel byTable, byAlias;
    if (!loadDesign(ration, report, byTable, byAlias))
        return;
    prepareReport(report);
    if (printHook())
        printHook()(QFileInfo(report.fileName()).fileName(), report);
    else
        report.showPreview(this);
}

void TDirectPayGroupForm::design(bool ration)
{
    // An empty list is no obstacle: the datasets still carry their field names, so the designer
    // has fields to place without any rows.
    rpt::Report report;
    MemoryTableModel byTable, byAlias;
    if (loadDesign(ration, report, byTable, byAlias))
        report.showDesigner(this);
}

} // namespace money
