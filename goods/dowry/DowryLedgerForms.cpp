/*
 * Runs three dowry dialogs on top of RecordEditor: a supporter's pledge, a transfer of goods from
 * a shop paid partly out of the dowry's credit, and a credit typed by hand. Each has a static
 * field table that ties its widgets to the members of a shown struct. The constructor fills the
 * combos, reads the stored record through DowryLedger when the input carries an id, and then shows
 * it, in that order, because a key can be selected only once its row is in the combo. Handlers on
 * the first two keep the goods list, unit price and total in step with what the user picks. On
 * saving, store() copies the shown struct into a ledger record and hands back the outcome of the
 * ledger's save.
 */
#include "goods/dowry/DowryLedgerForms.h"

#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/dowry/JahiziehAccForm.h"
#include "goods/forms/GoodsScreenIds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

namespace {

namespace DL = DowryLedger;

// The English locale is named outright so that grouping does not follow the workstation's
// settings: 1250000 becomes "1,250,000".
QString money(qint64 amount)
{
    return QLocale(QLocale::English).toString(amount);
}

// Reads typed text and also text that money() wrote, so the parser has to accept group separators:
// recompute() reads back the unit price that goodsChosen() has just set.
std::optional<qint64> numberIn(const QLineEdit *e)
{
    return FieldControls::number(TLib::latinDigits(e->text()));
}

// No value clears the field, so an unknown amount is not mistaken for 0.
void showMoney(QLineEdit *e, std::optional<qint64> v)
{
    e->setText(v ? money(*v) : QString());
}

// The goods group's list of goods (all goods without a group).
void fillGoods(QComboBox *goods, const std::optional<qint64> &group)
{
    // The list is rebuilt from empty, so the goods chosen before are dropped by each call. Callers
    // that want a selection kept must select it again afterwards or not call this at all.
    goods->clear();
    Tfinancial::CreateKalaCombo(goods, group ? QString::number(*group) : QString());
}

// A record stores its goods but not their group, so the group is looked up from the goods. Without
// goods there is nothing to look up.
std::optional<qint64> groupOf(const std::optional<qint64> &kala)
{
    if (!kala)
        return std::nullopt;
    return FieldControls::number(Tfinancial::KalaIDToKalagroupID(QString::number(*kala)));
}

// A field required only while `needed` holds; `min` is the least number it takes.
std::function<int(int)> requiredWhile(QWidget *field, IMEditType type, std::function<bool()> needed,
                                      qint64 min = TLib::MinInt64)
{
    // `needed` is asked each time the check runs, not when it is built, so a change of the
    // pledge's kind takes effect without installing new checks. `min` plays no part for a combo.
    return [field, type, needed = std::move(needed), min](int errors) {
        if (auto *combo = qobject_cast<QComboBox *>(field))
            return TLib::CheckCombo(combo, needed(), errors);
        // While the field is not needed its lower limit is lifted too; otherwise a cash pledge
        // with a count of 0 would be held to the minimum of 1.
        return TLib::CheckEdit(field, type, needed(), errors, needed() ? min : TLib::MinInt64);
    };
}

// Searches every label below the field's parent by its text and takes the first match, so it must
// be called while the label still shows that text. The result may be null.
QLabel *unitLabel(QWidget *field, const QString &text)
{
    for (QLabel *l : field->parentWidget()->findChildren<QLabel *>())
        if (l->text() == text)
            return l;
    return nullptr;
}

const QString kMissingDate = QStringLiteral("تاریخ وارد نشده است");
const QString kUnknown = QStringLiteral("نامشخص");

// ---- pledge ----

using P = PledgeShown;

// Built once and shared by every instance of the form. The goods fields are marked kNever here
// because whether they are required depends on the kind chosen; the constructor replaces their
// checks.
const QList<EditorField<P>> &pledgeFields()
{
    static const QList<EditorField<P>> fields{
        {"شماره جهیزیه :", "edtJahiziehId", FieldControl::Edit, 10, IMEditType::Number, kAlways, &P::JahiziehId},
        {"نام حامی :", "cmbHamy", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &P::HamyId},
        {"تاریخ :", "edtDate", FieldControl::Date, 0, IMEditType::Date, kNever, &P::Date},
        {"نوع حمایت :", "cmbPrice", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &P::kind},
        {"گروه کالا :", "cmbKalaGroup", FieldControl::Choice, 0, IMEditType::AllText, kNever, &P::KalaGroup_Code},
        {"نام کالا :", "cmbKala", FieldControl::Choice, 0, IMEditType::AllText, kNever, &P::Kala_Code},
        {"تعداد :", "edtNumber", FieldControl::Edit, 6, IMEditType::Number, kNever, &P::Number},
        {"قیمت واحد :", "edtUnitPrice", FieldControl::Edit, 15, IMEditType::Price, kNever, &P::unitPrice},
        {"مبلغ :", "edtAmount", FieldControl::Edit, 15, IMEditType::Price, kAlways, &P::Amount},
        {"توضیحات :", "edtComment", FieldControl::Memo, 250, IMEditType::AllText, kNever, &P::Comment},
    };
    return fields;
}

} // namespace

TJahiziehHamyEditForm::TJahiziehHamyEditForm(const JahiziehHamyEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::JahiziehHamyEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش حامی جهیزیه"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox},
                   pledgeFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    TPrjLib::CreateHamyCombo(combo(&P::HamyId));
    // The keys carry the meaning: 1 is cash, 0 is goods. goodsKind() and store() both compare with
    // 0, so the keys cannot be changed here alone.
    FieldControls::addChoices(combo(&P::kind), {{QStringLiteral("نقدی"), 1}, {QStringLiteral("غیر نقدی"), 0}});
    Tfinancial::CreateKalaGroupCombo(combo(&P::KalaGroup_Code));
    tellWhenEmpty(combo(&P::HamyId), FreshList::DowrySupporters);
    tellWhenEmpty(combo(&P::KalaGroup_Code), FreshList::GoodsGroups);
    fillGoods(combo(&P::Kala_Code), std::nullopt);
    addUnit(edit(&P::JahiziehId), kUnknown);
    // Must follow addUnit() directly: the label is found by the placeholder text it was just
    // given, and showBride() later overwrites that text.
    m_bride = unitLabel(edit(&P::JahiziehId), kUnknown);

    PledgeShown shown;
    // These are the values of a new pledge, which starts as cash dated today; a stored record
    // replaces them below.
    shown.JahiziehId = input.JahiziehHamyEditJahiziehId;
    shown.kind = 1;
    shown.Date = todayDate().ShamsiToday;
    if (input.JahiziehHamyEditId != 0) {
        if (const std::optional<DL::Pledge> p = DL::readPledge(SQLConn(), input.JahiziehHamyEditId)) {
            shown.JahiziehHamyId = p->JahiziehHamyId;
            shown.JahiziehId = p->JahiziehId;
            shown.HamyId = p->HamyId;
            shown.Date = p->Date;
            shown.kind = p->cash ? 1 : 0;
            shown.Kala_Code = p->Kala_Code;
            shown.KalaGroup_Code = groupOf(p->Kala_Code);
            shown.Number = p->Number;
            // A count of 0 (kept from before) shows no unit price rather than dividing by it.
            if (!p->cash && p->Number && *p->Number > 0)
                shown.unitPrice = p->Amount / *p->Number;
            // The stored total is shown as it is, not rebuilt from count and unit price. With 1000
            // for 3 pieces the whole-number division above gives a unit price of 333, and 3 * 333
            // would show 999.
            shown.Amount = p->Amount;
            shown.Comment = p->Comment;
        }
    }
    // The goods list is narrowed to the record's group before showRecord() selects the goods,
    // since refilling it afterwards would lose the selection.
    fillGoods(combo(&P::Kala_Code), shown.KalaGroup_Code);
    showRecord(shown);
    // Both are called by hand because the signals that run them are connected only further down,
    // after the record is on the form.
    showBride();
    applyKind();

    const auto goods = [this] { return goodsKind(); };
    replaceCheck(&P::KalaGroup_Code, requiredWhile(combo(&P::KalaGroup_Code), IMEditType::AllText, goods));
    replaceCheck(&P::Kala_Code, requiredWhile(combo(&P::Kala_Code), IMEditType::AllText, goods));
    // A goods pledge needs at least one piece; the unit price shown on reopening is the total
    // divided by this count.
    replaceCheck(&P::Number, requiredWhile(edit(&P::Number), IMEditType::Number, goods, 1));
    replaceCheck(&P::unitPrice, requiredWhile(edit(&P::unitPrice), IMEditType::Price, goods));
    checkOnSave({&P::JahiziehId, &P::HamyId, &P::kind, &P::KalaGroup_Code, &P::Kala_Code, &P::Number, &P::unitPrice,
                 &P::Amount, &P::Comment});

    // The kind reacts to changes made by code as well as by the user. The two combos below use
    // activated and the number fields use textEdited, which fire only for the user's own input, so
    // code that sets those fields has to call the follow-up handler itself.
    connect(combo(&P::kind), &QComboBox::currentIndexChanged, this, [this] { applyKind(); });
    connect(combo(&P::KalaGroup_Code), &QComboBox::activated, this, [this] { groupChosen(); });
    connect(combo(&P::Kala_Code), &QComboBox::activated, this, [this] { goodsChosen(); });
    connect(edit(&P::Number), &QLineEdit::textEdited, this, [this] { recompute(); });
    connect(edit(&P::unitPrice), &QLineEdit::textEdited, this, [this] { recompute(); });
    connect(edit(&P::JahiziehId), &QLineEdit::textChanged, this, [this] { showBride(); });
    resize(480, 470);
}

bool TJahiziehHamyEditForm::goodsKind() const
{
    // With no kind chosen the choice does not equal 0, so the form behaves as for cash.
    return FieldControls::choice(combo(&P::kind)) == QVariant(0);
}

void TJahiziehHamyEditForm::applyKind()
{
    // Just one side can be typed at a time: the total for cash, or the goods with count and price,
    // from which the total is worked out. Disabling a field keeps its contents, so switching to
    // cash and back brings the earlier entries back.
    const bool goods = goodsKind();
    for (QWidget *w : {field(&P::KalaGroup_Code), field(&P::Kala_Code), field(&P::Number), field(&P::unitPrice)})
        w->setEnabled(goods);
    edit(&P::Amount)->setEnabled(!goods);
}

void TJahiziehHamyEditForm::groupChosen()
{
    const QVariant group = FieldControls::choice(combo(&P::KalaGroup_Code));
    // With no group chosen the list goes back to all goods.
    fillGoods(combo(&P::Kala_Code), group.isValid() ? std::optional<qint64>(group.toLongLong()) : std::nullopt);
}

void TJahiziehHamyEditForm::goodsChosen()
{
    const QVariant kala = FieldControls::choice(combo(&P::Kala_Code));
    if (!kala.isValid())
        return;
    edit(&P::unitPrice)->setText(money(Tfinancial::GetKalaPrice(kala.toString())));
    // Each new choice of goods starts again at one piece. With a price of 250000 the total becomes
    // 250,000, and typing 3 as the count then makes it 750,000.
    edit(&P::Number)->setText(QStringLiteral("1"));
    // Needed because setText() does not emit textEdited.
    recompute();
}

void TJahiziehHamyEditForm::recompute()
{
    // While either number is missing, as when the count is being retyped, the total keeps its last
    // value.
    const std::optional<qint64> count = numberIn(edit(&P::Number));
    const std::optional<qint64> unit = numberIn(edit(&P::unitPrice));
    if (count && unit)
        showMoney(edit(&P::Amount), *unit * *count);
}

void TJahiziehHamyEditForm::showBride()
{
    // unitLabel() returns null when it found no label.
    if (!m_bride)
        return;
    const std::optional<qint64> id = numberIn(edit(&P::JahiziehId));
    // Runs a database read for each change of the number, so a half-typed number shows the name of
    // whichever file it matches, or the unknown text.
    const std::optional<DowryData::DowryFile> f = id ? DowryData::read(SQLConn(), *id) : std::nullopt;
    // Trimming removes the stray space when one of the two names is empty; when both are, the
    // result is empty and the unknown text is shown.
    const QString name = f ? QString(f->AroosName + QLatin1Char(' ') + f->AroosFamily).trimmed() : QString();
    m_bride->setText(name.isEmpty() ? kUnknown : name);
}

bool TJahiziehHamyEditForm::readyToSave()
{
    if (collect().Date.trimmed().isEmpty()) {
        TLib::Message(kMissingDate, IMsgType::Error, IMsgButton::Ok);
        date(&P::Date)->setFocus();
    }
    return true;
}

SaveOutcome TJahiziehHamyEditForm::store(const PledgeShown &s)
{
    DL::Pledge p;
    p.JahiziehHamyId = s.JahiziehHamyId;
    p.JahiziehId = s.JahiziehId.value_or(0);
    p.HamyId = s.HamyId;
    p.Date = s.Date;
    // Anything but 0 counts as cash, in line with goodsKind().
    p.cash = s.kind != 0;
    p.Kala_Code = s.Kala_Code;
    p.Number = s.Number;
    p.Amount = s.Amount.value_or(0);
    p.Comment = s.Comment;
    // A one-line summary in the form supporter-kind-goods-count. For cash the last two parts are
    // empty but their separators stay, so it ends in "--". It is cut to 150 characters when passed
    // on.
    const QString cmnt = combo(&P::HamyId)->currentText() + QLatin1Char('-') + combo(&P::kind)->currentText() +
                         QLatin1Char('-') + (p.cash ? QString() : combo(&P::Kala_Code)->currentText()) +
                         QLatin1Char('-') + (p.cash ? QString() : edit(&P::Number)->text());
    return DL::savePledge(SQLConn(), p, cmnt.left(150), this);
}

// ---- transfer ----

namespace {

using T = TransferShown;

// The available credit is for display only and so is not required.
const QList<EditorField<T>> &transferFields()
{
    static const QList<EditorField<T>> fields{
        {"تاریخ :", "edtDate", FieldControl::Date, 0, IMEditType::Date, kNever, &T::Date},
        {"فروشگاه :", "cmbJahiziehShop", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &T::JahiziehShopId},
        {"گروه کالا :", "cmbKalaGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &T::KalaGroup_Code},
        {"نام کالا :", "cmbKala", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &T::Kala_Code},
        {"تعداد :", "edtNumber", FieldControl::Edit, 6, IMEditType::Number, kAlways, &T::Number},
        {"قیمت واحد :", "edtUnitPrice", FieldControl::Edit, 15, IMEditType::Price, kAlways, &T::unitPrice},
        {"قیمت کل :", "edtAmount", FieldControl::Edit, 15, IMEditType::Price, kAlways, &T::Amount},
        {"اعتبار موجود :", "edtEtebar", FieldControl::Edit, 15, IMEditType::Price, kNever, &T::available},
        {"مبلغ از اعتبار :", "edtEtebarAmount", FieldControl::Edit, 15, IMEditType::Price, kAlways, &T::EtebarAmount},
        {"مبلغ پرداختی :", "edtPayAmount", FieldControl::Edit, 15, IMEditType::Price, kAlways, &T::PayAmount},
        {"توضیحات :", "edtComment", FieldControl::Memo, 250, IMEditType::AllText, kNever, &T::Comment},
    };
    return fields;
}

} // namespace

TJahiziehHavalehEditForm::TJahiziehHavalehEditForm(const JahiziehHavalehEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::JahiziehHavalehEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش حواله های خارجی"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox},
                   transferFields(), parent),
      m_input(input)
{
    setLayoutDirection(Qt::RightToLeft);
    m_pick = new QPushButton(QStringLiteral("#"), this);
    m_pick->setObjectName(QStringLiteral("btnEtebar"));
    m_all = new QPushButton(QStringLiteral("<-"), this);
    m_all->setObjectName(QStringLiteral("btnAll"));
    for (QPushButton *b : {m_pick, m_all}) {
        // In a dialog, push buttons are auto-default, so Enter in the credit field would press one
        // of them as well as running fill().
        b->setAutoDefault(false);
        b->setFixedWidth(36);
    }
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("برداشت از اعتبار :"), this));
    row->addWidget(m_pick);
    row->addWidget(m_all);
    body()->addLayout(row);
    // These three are worked out by the form: the credit from the ledger, the unit price from the
    // goods, and the payment as the rest of the total. The total itself stays open to typing, and
    // fill() takes it as it stands.
    edit(&T::available)->setReadOnly(true);
    edit(&T::unitPrice)->setReadOnly(true);
    edit(&T::PayAmount)->setReadOnly(true);
    // A transfer must belong to a dowry. Without one the form is locked and left with no combo
    // rows and no signals; the buttons are created before this point so that they can be disabled
    // here.
    if (m_input.JahiziehHavalehEditJahiziehId == 0) {
        checks()->setEditing(false);
        m_pick->setEnabled(false);
        m_all->setEnabled(false);
        return;
    }

    Tfinancial::CreateKalaGroupCombo(combo(&T::KalaGroup_Code));
    Tfinancial::CreateJahiziehShopCombo(combo(&T::JahiziehShopId));
    tellWhenEmpty(combo(&T::KalaGroup_Code), FreshList::GoodsGroups);
    tellWhenEmpty(combo(&T::JahiziehShopId), FreshList::DowryShops);
    TransferShown shown;
    shown.Date = todayDate().ShamsiToday;
    shown.Number = 1;
    if (m_input.JahiziehHavalehEditId != 0) {
        if (const std::optional<DL::Transfer> t = DL::readTransfer(SQLConn(), m_input.JahiziehHavalehEditId)) {
            shown.JahiziehHavalehId = t->JahiziehHavalehId;
            shown.Date = t->Date;
            shown.JahiziehShopId = t->JahiziehShopId;
            shown.Kala_Code = t->Kala_Code;
            shown.KalaGroup_Code = groupOf(t->Kala_Code);
            // The unit price is the goods' present one, while the total below is the stored one.
            // If 2 pieces were saved for 500 and the price is now 300, the form shows 300, 2 and
            // 500 until the count is edited, which makes the total 300 times the new count.
            if (t->Kala_Code)
                shown.unitPrice = Tfinancial::GetKalaPrice(QString::number(*t->Kala_Code));
            shown.Number = t->Number;
            shown.Amount = t->Amount;
            shown.EtebarAmount = t->EtebarAmount;
            shown.PayAmount = t->PayAmount;
            shown.Comment = t->Comment;
        }
    }
    shown.available = availableCredit();
    fillGoods(combo(&T::Kala_Code), shown.KalaGroup_Code);
    showRecord(shown);
    // Replaces the table's plain check so that a count of 0 is refused.
    replaceCheck(&T::Number,
                 [this](int errors) { return TLib::CheckEdit(edit(&T::Number), IMEditType::Number, true, errors, 1); });
    checkOnSave({&T::JahiziehShopId, &T::KalaGroup_Code, &T::Kala_Code, &T::Number, &T::unitPrice, &T::Comment,
                 &T::EtebarAmount, &T::PayAmount, &T::Amount});

    connect(combo(&T::JahiziehShopId), &QComboBox::activated, this, [this] { shopChosen(); });
    connect(combo(&T::KalaGroup_Code), &QComboBox::activated, this, [this] { groupChosen(); });
    connect(combo(&T::Kala_Code), &QComboBox::activated, this, [this] { goodsChosen(); });
    connect(edit(&T::Number), &QLineEdit::textEdited, this, [this] { recompute(); });
    connect(edit(&T::EtebarAmount), &QLineEdit::returnPressed, this, [this] { fill(); });
    connect(m_pick, &QPushButton::clicked, this, [this] { pickCredit(); });
    connect(m_all, &QPushButton::clicked, this, [this] { takeAll(); });
    // Selecting the stored shop by code emits no activated signal, so its tie to a goods group is
    // applied by hand. It has to come after showRecord(), because shopChosen() reads the shop from
    // the combo.
    if (shown.JahiziehShopId)
        shopChosen();
    resize(480, 520);
}

std::optional<qint64> TJahiziehHavalehEditForm::availableCredit() const
{
    // Read from the database at each call, so fill() judges by the credit at that moment and not
    // by the figure shown when the form opened. The transfer's own id goes along, 0 for a new one.
    return DL::availableFor(SQLConn(), m_input.JahiziehHavalehEditJahiziehId, m_input.JahiziehHavalehEditId);
}

void TJahiziehHavalehEditForm::shopChosen()
{
    const QVariant shop = FieldControls::choice(combo(&T::JahiziehShopId));
    const std::optional<DowryData::Shop> s =
        shop.isValid() ? DowryData::readShop(SQLConn(), shop.toLongLong()) : std::nullopt;
    QComboBox *group = combo(&T::KalaGroup_Code);
    // A shop without a goods group of its own, or no shop at all, leaves the group free to choose.
    if (!s || !s->KalaGroup_Code) {
        group->setEnabled(true);
        return;
    }
    // The group is switched only when it differs. Doing it regardless would refill the goods list
    // and drop the goods of a stored transfer just shown.
    if (FieldControls::choice(group) != QVariant(*s->KalaGroup_Code)) {
        FieldControls::selectKey(group, QVariant(*s->KalaGroup_Code));
        // selectKey() is a change by code, which emits no activated signal, so the goods list is
        // refilled here.
        groupChosen();
    }
    group->setEnabled(false);
}

void TJahiziehHavalehEditForm::groupChosen()
{
    const QVariant group = FieldControls::choice(combo(&T::KalaGroup_Code));
    fillGoods(combo(&T::Kala_Code), group.isValid() ? std::optional<qint64>(group.toLongLong()) : std::nullopt);
}

void TJahiziehHavalehEditForm::goodsChosen()
{
    const QVariant kala = FieldControls::choice(combo(&T::Kala_Code));
    // With no goods chosen the price becomes 0, and so does the total if a count is present.
    // Unlike in the pledge form, the count already typed is kept.
    edit(&T::unitPrice)->setText(money(kala.isValid() ? Tfinancial::GetKalaPrice(kala.toString()) : 0));
    recompute();
}

void TJahiziehHavalehEditForm::recompute()
{
    const std::optional<qint64> count = numberIn(edit(&T::Number));
    const std::optional<qint64> unit = numberIn(edit(&T::unitPrice));
    // Only the total changes here. The split between credit and payment stays as it was until
    // fill() works it out again, on Enter in the credit field, through the button that takes all,
    // or on saving.
    if (count && unit)
        showMoney(edit(&T::Amount), *unit * *count);
}

// Splits the total into credit used and amount to pay; false means the credit asked for is more
// than there is. With a total of 1000 and enough credit, 400 leaves 600 to pay, while 1500 is cut
// to 1000 and leaves 0.
bool TJahiziehHavalehEditForm::fill()
{
    QLineEdit *used = edit(&T::EtebarAmount);
    const std::optional<qint64> taken = numberIn(used);
    // An empty credit field is not an error here; the field's own required check covers it.
    if (!taken)
        return true;
    // Tested before the cut to the total: with 1200 available, typing 1500 is refused even when
    // the total is only 1000. An unknown credit counts as 0, so every positive amount is refused.
    if (*taken > availableCredit().value_or(0)) {
        TLib::Message(DL::overCreditText(), IMsgType::Warning, IMsgButton::Ok);
        used->setFocus();
        return false;
    }
    const qint64 total = numberIn(edit(&T::Amount)).value_or(0);
    if (*taken >= total) {
        showMoney(used, total);
        showMoney(edit(&T::PayAmount), 0);
    } else {
        showMoney(used, *taken);
        showMoney(edit(&T::PayAmount), total - *taken);
    }
    return true;
}

void TJahiziehHavalehEditForm::pickCredit()
{
    TJahiziehAccForm picker(JahiziehAccInput{m_input.JahiziehHavalehEditJahiziehId}, this);
    TLib::ShowDialog(&picker);
    // Closing the picker without a result, or with an amount that is not positive, leaves the
    // credit typed so far. The payment is not adjusted here; that waits for fill().
    if (const std::optional<JahiziehAccResult> r = picker.formResult(); r && r->JahiziehAccEtebar > 0)
        showMoney(edit(&T::EtebarAmount), r->JahiziehAccEtebar);
}

void TJahiziehHavalehEditForm::takeAll()
{
    // Puts in the whole credit and lets fill() cut it to the total: 3000 available against a total
    // of 1000 gives 1000 from credit and 0 to pay. When the credit is unknown the field is cleared
    // and fill() changes nothing.
    showMoney(edit(&T::EtebarAmount), availableCredit());
    fill();
}

bool TJahiziehHavalehEditForm::readyToSave()
{
    // Matches the lock in the constructor: with no dowry there is nothing to save the transfer
    // under.
    if (m_input.JahiziehHavalehEditJahiziehId == 0)
        return false;
    if (collect().Date.trimmed().isEmpty())
        TLib::Message(kMissingDate, IMsgType::Warning, IMsgButton::Ok);
    // Credit above what the account holds is refused, not only warned of.
    return fill();
}

SaveOutcome TJahiziehHavalehEditForm::store(const TransferShown &s)
{
    DL::Transfer t;
    t.JahiziehHavalehId = s.JahiziehHavalehId;
    // The dowry comes from the caller's input, as the form has no field for it. Numbers left empty
    // are passed as 0.
    t.JahiziehId = m_input.JahiziehHavalehEditJahiziehId;
    t.JahiziehShopId = s.JahiziehShopId;
    t.Kala_Code = s.Kala_Code;
    t.Number = s.Number.value_or(0);
    t.Amount = s.Amount.value_or(0);
    t.EtebarAmount = s.EtebarAmount.value_or(0);
    t.PayAmount = s.PayAmount.value_or(0);
    t.Date = s.Date;
    t.Comment = s.Comment;
    // A summary in the form shop-goods-count, cut to 150 characters when passed on.
    const QString cmnt = combo(&T::JahiziehShopId)->currentText() + QLatin1Char('-') +
                         combo(&T::Kala_Code)->currentText() + QLatin1Char('-') + edit(&T::Number)->text();
    return DL::saveTransfer(SQLConn(), t, cmnt.left(150), this);
}

// ---- typed credit ----

namespace {

using C = CreditShown;

const QList<EditorField<C>> &creditFields()
{
    static const QList<EditorField<C>> fields{
        {"از حساب :", "cmbHesab", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &C::HesabId},
        {"میزان اعتبار به ریال :", "edtAmount", FieldControl::Edit, 15, IMEditType::Price, kAlways, &C::Amount},
    };
    return fields;
}

} // namespace

TJahiziehAccEditForm::TJahiziehAccEditForm(const JahiziehAccEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::JahiziehAccEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش اعتبار جهیزیه"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox},
                   creditFields(), parent),
      m_input(input)
{
    setLayoutDirection(Qt::RightToLeft);
    Tfinancial::CreateHesabCombo(combo(&C::HesabId));
    CreditShown shown;
    if (m_input.JahiziehAccEditId != 0) {
        // Looked up by the dowry and the row id together. When no row is found the form opens with
        // an empty amount.
        const std::optional<DL::Credit> row =
            DL::readCredit(SQLConn(), m_input.JahiziehAccEditJahiziehId, m_input.JahiziehAccEditId);
        // A row that names a table was written by another part of the program. Its amount is still
        // shown, but the form is locked and the reason stays in the status line.
        if (row && !row->TableName.isEmpty()) {
            // Only a credit typed here is edited here; the rows others wrote stay theirs.
            checks()->setEditing(false);
            TLib::showStatus(status(), TLib::Status::Lasting, DL::notHandTypedText());
        }
        // The amount is shown without its sign, so a row of -500 reads 500.
        if (row)
            shown.Amount = qAbs(row->Amount);
    }
    showRecord(shown);
    resize(420, 200);
}

SaveOutcome TJahiziehAccEditForm::store(const CreditShown &s)
{
    // Both keys come from the caller's input, not from the form; an id of 0 stands for a new
    // credit, as in the constructor.
    return DL::saveCredit(SQLConn(), m_input.JahiziehAccEditJahiziehId, m_input.JahiziehAccEditId, s.Amount.value_or(0),
                          this);
}

} // namespace goods
