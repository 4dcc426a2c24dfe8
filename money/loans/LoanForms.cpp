/*
 * Holds the loan editor, the list of a loan's instalments and the dialog that records the payment
 * of one instalment. The two editors are RecordEditor forms driven by a table that ties each
 * control to a member of their row; they add their own checks, focus moves and database call. The
 * instalment list opens the payment dialog for its current row and reloads afterwards. Database
 * work goes through LoanData, and an id of 0 means there is nothing to load.
 */
#include "money/loans/LoanForms.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FoundationNamespaces.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace money {

namespace {

// True for Enter on the main keys and on the number pad. Ctrl+Enter is left out because it is a
// save shortcut in the loan editor and must not be taken for a move to the next field.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier);
}

// Each line links a caption and a control to the VamRow member it edits. A new loan field needs a
// line here to appear in the editor.
const QList<EditorField<VamRow>> &loanFields()
{
    static const QList<EditorField<VamRow>> fields{
        {"وام دهنده :", "edtVamDahande", FieldControl::Edit, 50, IMEditType::AllText, kNever, &VamRow::VamDahande},
        {"مبلغ وام :", "edtVamAmount", FieldControl::Edit, 18, IMEditType::Price, kNever, &VamRow::VamAmount},
        {"مبلغ قسط :", "edtGhestAmount", FieldControl::Edit, 18, IMEditType::Price, kNever, &VamRow::GhestAmount},
        {"تاریخ شروع :", "dtpStartDate", FieldControl::Date, 10, IMEditType::AllText, kNever, &VamRow::StartDate},
        {"تاریخ پایان :", "dtpEndDate", FieldControl::Date, 10, IMEditType::AllText, kNever, &VamRow::EndDate},
        {"جزئیات وام : ", "mmoVamCmnt", FieldControl::Memo, 500, IMEditType::AllText, kNever, &VamRow::VamCmnt},
    };
    return fields;
}

// The due date and the instalment number are absent because a payment does not change them;
// store() takes the number from the form.
const QList<EditorField<GhestPayRow>> &payFields()
{
    static const QList<EditorField<GhestPayRow>> fields{
        {"تاریخ پرداخت", "dtpPayDate", FieldControl::Date, 10, IMEditType::AllText, kNever, &GhestPayRow::PayDate},
        {"مبلغ پرداخت", "edtAmountPay", FieldControl::Edit, 18, IMEditType::Price, kNever, &GhestPayRow::AmountPay},
        {"شرح پرداخت", "mmoPayCmnt", FieldControl::Memo, 1000, IMEditType::AllText, kNever, &GhestPayRow::PayCmnt},
    };
    return fields;
}

} // namespace

// ---- loan editor ----------------------------------------------------------------------------------

TSickVamForm::TSickVamForm(const casefiles::SickVamInput &input, QWidget *parent)
    : RecordEditor({.formName = MoneyScreens::SickVamForm.name(),
                    .caption = QStringLiteral("اطلاعات وام"),
                    .primaryText = QStringLiteral("شماره وام"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("اطلاعات وام")},
                   loanFields(), parent),
      m_isNew(input.SickVamIsNew)
{
    // setShortcuts() replaces the earlier list, so the usual save key is named again. Qt has
    // separate codes for the two Enter keys, hence two Ctrl entries.
    saveAction()->setShortcuts(
        {TLib::kSaveKey, QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    checks()->setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"), true);
    checkOnSave({&VamRow::GhestAmount, &VamRow::VamAmount});
    // The date fields are watched so that eventFilter() sees Enter before they do.
    startDate()->installEventFilter(this);
    endDate()->installEventFilter(this);

    VamRow row;
    // A new loan starts with nothing but its case file, which has to be in the row when store()
    // inserts it.
    row.FolderId = input.SickVamFolderId;
    if (!m_isNew && input.SickVamFolderId != 0)
        row = LoanData::readLoan(SQLConn(), input.SickVamFolderId, input.SickVamVamId).value_or(row);
    showRecord(row);
    resize(560, 420);
}

// Enter leads from the start date to the end date and on to the comment. Returning true consumes
// the key, so neither the date field nor the dialog acts on it as well.
bool TSickVamForm::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnter(event)) {
        if (watched == startDate()) {
            endDate()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == endDate()) {
            commentEdit()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Everything else goes to the base class, which may have filters of its own.
    return RecordEditor::eventFilter(watched, event);
}

SaveOutcome TSickVamForm::store(const VamRow &row)
{
    // The choice was fixed when the form was opened: an insert for a new loan, otherwise an
    // update.
    if (m_isNew)
        return LoanData::insertLoan(SQLConn(), row, this);
    return LoanData::updateLoan(SQLConn(), row, this);
}

// ---- instalments ----------------------------------------------------------------------------------

TGhestForm::TGhestForm(const casefiles::GhestInput &input, QWidget *parent) : QDialog(parent), m_vamId(input.GhestVamId)
{
    setObjectName(MoneyScreens::GhestForm.name());
    setWindowTitle(QStringLiteral("اقساط وام"));
    setLayoutDirection(Qt::RightToLeft);
    GridColumn number(QStringLiteral("GhestId"), QStringLiteral("ش قسط"), 60);
    // The footer counts the instalments under their number, while the two amount columns show
    // sums.
    number.footer = FooterKind::Count;
    m_grid =
        new ListGrid({number,
                      moneyColumn(QStringLiteral("Amount"), QStringLiteral("مبلغ قسط"), 110, FooterKind::Sum),
                      {QStringLiteral("GhestDate"), QStringLiteral("تاریخ قسط"), 90},
                      {QStringLiteral("PayDate"), QStringLiteral("تاریخ پرداخت"), 90},
                      moneyColumn(QStringLiteral("AmountPay"), QStringLiteral("مبلغ پرداختی"), 110, FooterKind::Sum),
                      {QStringLiteral("PayCmnt"), QStringLiteral("شرح پرداخت"), 220},
                      {QStringLiteral("State"), QStringLiteral("وضعیت"), 90}},
                     QStringLiteral("GhestId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    QAction *aPay = TLib::addScreenAction(this, QStringLiteral("aPay"), QStringLiteral("پرداخت قسط"), {},
                                          [this] { aPayExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey, [this] {
            // The loan id is cleared before the dialog closes.
            m_vamId = 0;
            reject();
        });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aPay}, back));
    resize(860, 460);
    // With id 0 no query is run and the grid stays empty.
    if (m_vamId != 0)
        m_grid->Run(LoanData::instalments(m_vamId));
}

// Refuses in steps, cheapest first: no current row, already paid, not confirmed. Only then is the
// payment dialog opened.
void TGhestForm::aPayExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    // "Paid" is not among the grid's columns; it is read from the query's row, so the query behind
    // instalments() has to supply it.
    if (m_grid->currentValue(QStringLiteral("Paid")).toInt() == 1) {
        TLib::Message(LoanData::alreadyPaidText(), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    if (!TLib::Message(QStringLiteral("عملیات غیر قابل بازگشت است اطمینان دارید؟"), IMsgType::Warning,
                       IMsgButton::YesNo))
        return;
    TGhestEditForm pay(GhestEditInput{m_grid->currentValue(QStringLiteral("GhestId")).toLongLong()}, this);
    TLib::ShowDialog(&pay);
    // Reloaded even if the payment was abandoned, so the list shows what is stored.
    m_grid->Refresh();
}

// ---- paying an instalment -------------------------------------------------------------------------

TGhestEditForm::TGhestEditForm(const GhestEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::GhestEdit.name(),
                    .caption = QStringLiteral("ثبت پرداخت قسط"),
                    .primaryText = QStringLiteral("شماره قسط"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("ثبت پرداخت قسط")},
                   payFields(), parent),
      m_ghestId(input.GhestEditGhestId)
{
    payDate()->installEventFilter(this);
    // Id 0 is treated like an instalment that cannot be found, without asking the database.
    const std::optional<GhestRow> g =
        m_ghestId != 0 ? LoanData::readInstalment(SQLConn(), m_ghestId) : std::optional<GhestRow>{};
    if (!g) {
        // A dialog cannot be rejected usefully from its constructor, as it is not running yet. The
        // zero timer waits for the event loop and closes it then.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // Suggests today's date and the full instalment amount, together with any comment already
    // stored; the user can change them before saving.
    showRecord({todayDate().ShamsiTodayText, g->Amount, g->PayCmnt});
    resize(460, 300);
}

bool TGhestEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == payDate() && isEnter(event)) {
        commentEdit()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

// Both the date and the amount must be filled in. A date made up of blanks counts as empty because
// it is trimmed first.
bool TGhestEditForm::readyToSave()
{
    if (payDate()->text().trimmed().isEmpty() || TLib::PriceToString(amountEdit()->text()).isEmpty()) {
        TLib::Message(QStringLiteral("اطلاعات بدرستی تکمیل نشده است"), IMsgType::Information, IMsgButton::Ok);
        return false;
    }
    return true;
}

SaveOutcome TGhestEditForm::store(const GhestPayRow &row)
{
    // The amount is optional in the row and an unset one is passed on as 0; readyToSave() is what
    // turns away an empty amount field.
    return LoanData::payInstalment(SQLConn(), m_ghestId, row.PayDate, row.AmountPay.value_or(0), row.PayCmnt, this);
}

} // namespace money
