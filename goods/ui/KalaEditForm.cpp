/*
 * Edits one good in a dialog whose controls and record handling come from the RecordEditor base,
 * driven by the field table below. The code given in m_input decides the whole course: 0 means a
 * new good, with a code to propose, test for duplicates and insert; another value means the stored
 * good is shown, its code locked, and the save is an update. On a save, readyToSave() can still
 * refuse, and store() does the write.
 */
#include "goods/ui/KalaEditForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/core/prj/Tfinancial.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace goods {

namespace {

using Good = CatalogueData::Good;

const QList<EditorField<Good>> &goodFields()
{
    // Built on the first call and shared by later editors. The accessors in the header find a
    // control by its member pointer, so a row removed here takes the control from its accessor.
    static const QList<EditorField<Good>> fields{
        {"شماره کالا :", "edtKala_Code", FieldControl::Edit, 9, IMEditType::Number, kAlways, &Good::code},
        {"نام کالا :", "edtText", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &Good::name},
        {"گروه کالا :", "cmbKalaGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &Good::group},
        {"جزئیات :", "edtDetails", FieldControl::Edit, 100, IMEditType::AllText, kNever, &Good::details},
        {"قیمت فروش :", "edtPrice", FieldControl::Edit, 18, IMEditType::Price, kNever, &Good::price},
    };
    return fields;
}

} // namespace

TKalaEditForm::TKalaEditForm(const KalaEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::KalaEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش کالا"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox},
                   goodFields(), parent),
      m_input(input)
{
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    QLineEdit *code = codeEdit();
    // a code fits the column
    checks()->addCheck(code, [code](int errors) {
        // Text that does not read as a number counts as 0 and fails like a typed 0. The top limit
        // is the largest signed 32-bit value, which still passes.
        const qint64 value = FieldControls::number(code->text()).value_or(0);
        return value >= 1 && value <= 2147483647 ? errors : TLib::setFrame(code, TLib::FieldFrame::Red, errors);
    });
    code->installEventFilter(this);
    // This only tells the user on leaving the field; readyToSave() repeats the test and is what
    // stops the save.
    connect(code, &QLineEdit::editingFinished, this, [this] {
        if (codeTaken())
            TLib::Message(duplicateCodeText(), IMsgType::Error, IMsgButton::Ok);
    });

    // The groups are filled in before showRecord(), so the good's stored group is there to be
    // selected.
    Tfinancial::CreateKalaGroupCombo(groupCombo());
    if (m_input.KalaEditKalaCode != 0) {
        if (const std::optional<Good> g = CatalogueData::good(m_input.KalaEditKalaCode))
            showRecord(*g);
        // Payments, remittances and orders name the good by its code.
        code->setReadOnly(true);
    }
    resize(420, 260);
}

// Replaces whatever the field holds, so callers decide when that is wanted. For an existing good
// it does nothing, which lets the event filter call it without testing the mode.
void TKalaEditForm::proposeCode()
{
    if (m_input.KalaEditKalaCode == 0)
        codeEdit()->setText(QString::number(CatalogueData::nextGoodCode()));
}

bool TKalaEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the field proposes a code only when it is empty, so a typed code survives; Insert
    // overwrites it on purpose. Neither event is swallowed: both go on to the base filter.
    if (watched == codeEdit()) {
        if (event->type() == QEvent::FocusIn && codeEdit()->text().isEmpty())
            proposeCode();
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert)
            proposeCode();
    }
    return RecordEditor::eventFilter(watched, event);
}

bool TKalaEditForm::codeTaken() const
{
    // An existing good's own code is of course in use; without this test its every save would be
    // refused as a duplicate.
    if (m_input.KalaEditKalaCode != 0)
        return false;
    const std::optional<qint64> code = FieldControls::number(codeEdit()->text());
    return code && CatalogueData::goodExists(*code);
}

bool TKalaEditForm::readyToSave()
{
    if (!fieldsPass(checks(), status()))
        return false;
    // the typed code is already a good's: said in the box, nothing stored
    if (codeTaken()) {
        TLib::Message(duplicateCodeText(), IMsgType::Error, IMsgButton::Ok);
        return false;
    }
    return true;
}

SaveOutcome TKalaEditForm::store(const Good &good)
{
    // Uses the same zero test as proposeCode() and codeTaken(); the three must agree, or a new
    // good could go unchecked or be sent as an update.
    return m_input.KalaEditKalaCode == 0 ? CatalogueData::insertGood(good, this)
                                         : CatalogueData::updateGood(good, this);
}

} // namespace goods
