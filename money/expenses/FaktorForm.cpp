/*
 * Edits one expense statement in two stages: the header is stored first, and only then can lines
 * be added to it. m_folderId holds the case file found for the typed number and m_faktorId the key
 * of the stored statement; 0 means there is none. A save passes through readyToSave, store and
 * saved, and saved locks the header, opens the line actions and loads the grid. Lines are added
 * and edited through openLine, which reloads the grid when its dialog closes. The edition flag
 * read at construction chooses the cash dialog and the group print.
 */
#include "money/expenses/FaktorForm.h"

#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/ExpenseSummaryData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/kit/ExpensePrints.h"
#include "money/kit/ExpenseShares.h"
#include "platform/db/Database.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace money {

namespace {

// The member pointers are also the keys by which the rest of the form finds its controls, as in
// edit(&FaktorHeader::FolderId), so a field taken out of this list breaks those lookups. The list
// is static, which keeps the returned reference valid.
const QList<EditorField<FaktorHeader>> &headerFields()
{
    static const QList<EditorField<FaktorHeader>> fields{
        {"شماره :", "edtFaktorId", FieldControl::Edit, 10, IMEditType::Number, kNever, &FaktorHeader::FaktorId},
        {"ش پرونده :", "edtFolderId", FieldControl::Edit, 12, IMEditType::Number, kNever, &FaktorHeader::FolderId},
        {"تاریخ :", "edtFaktorDate", FieldControl::Date, 10, IMEditType::Date, kNever, &FaktorHeader::FaktorDate},
    };
    return fields;
}

// A button opening a menu of two actions (the print and its design).
QPushButton *menuButton(QWidget *parent, const QString &name, const QString &caption, QAction *first, QAction *second)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The menu is a child of the button and goes with it. addAction takes no ownership, so the
    // actions must outlive the menu by belonging to someone else.
    auto *menu = new QMenu(button);
    menu->addAction(first);
    menu->addAction(second);
    button->setMenu(menu);
    return button;
}

} // namespace

// Builds the controls first and fills them last, because filling the case file field already runs
// folderTyped, which writes to the name label. A new statement gets only today's date; a stored
// one is read, shown and saved again, which brings the form into its saved state.
TFaktorForm::TFaktorForm(const FaktorInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::Faktor.name(),
                    .caption = QStringLiteral("صورت هزینه"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::Status,
                    .title = QStringLiteral("صورت هزینه"),
                    .pairsPerRow = 3,
                    .saveName = QStringLiteral("aSave"),
                    .saveCaption = QStringLiteral("ثبت هزینه ها")},
                   headerFields(), parent),
      m_zelto(ExpenseShares::isZeltoEdition(organisation().OrganisationShortName))
{
    setLayoutDirection(Qt::RightToLeft);
    QLineEdit *key = edit(&FaktorHeader::FaktorId);
    // The number comes from the database: it is shown from the stored record or by saved(), never
    // typed, so the field also stays out of the tab order.
    key->setReadOnly(true);
    key->setFocusPolicy(Qt::NoFocus);
    QLineEdit *folder = edit(&FaktorHeader::FolderId);
    folder->installEventFilter(this);
    // textChanged also fires for text set by code, unlike textEdited. A number picked in the
    // search therefore gets its case file looked up without a further call.
    connect(folder, &QLineEdit::textChanged, this, [this] { folderTyped(); });

    // the case file's name and "?" under the fields
    m_folderName = new QLabel(this);
    m_folderName->setObjectName(QStringLiteral("lblFolderName"));
    // setSavedState finds this action again by its name, so the string here and the one there must
    // stay equal.
    QAction *aSearch =
        TLib::addScreenAction(this, QStringLiteral("aSearch"), QStringLiteral("?"), {}, [this] { aSearchExecute(); });
    auto *search = TLib::actionButton(aSearch, this);
    search->setFixedWidth(32);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(search);
    folderRow->addWidget(m_folderName, 1);

    // aEditLineExecute also reads Kala_Code and NationalCode from the current row. They are not
    // columns here, so the query behind the grid has to supply them as well.
    m_lines = new ListGrid(
        {{QStringLiteral("DirectPaymentId"), QStringLiteral("شماره"), 70},
         {QStringLiteral("Date"), QStringLiteral("تاریخ"), 85},
         moneyColumn(QStringLiteral("FaktorAmount"), QStringLiteral("جمع مبلغ فاکتور"), 120, FooterKind::Sum),
         moneyColumn(QStringLiteral("Amount"), QStringLiteral("مبلغ پرداختی"), 120, FooterKind::Sum),
         {QStringLiteral("KhadamatTypeName"), QStringLiteral("بابت"), 130},
         {QStringLiteral("HesabName"), QStringLiteral("حساب"), 110},
         {QStringLiteral("Cmnt"), QStringLiteral("شرح"), 180},
         {QStringLiteral("CreateInfo"), QStringLiteral("ثبت کننده"), 150},
         {QStringLiteral("EditInfo"), QStringLiteral("ویرایش کننده"), 150}},
        QStringLiteral("DirectPaymentId"), this);
    m_lines->setObjectName(QStringLiteral("DBGrid1"));
    m_lines->setMinimumSize(900, 260);

    // The two new-line actions are kept as members because setSavedState switches them. The edit,
    // delete and print handlers test m_faktorId themselves instead.
    m_newCash = TLib::addScreenAction(this, QStringLiteral("aNewCash"), QStringLiteral("هزینه نقدی F1"),
                                      QKeySequence(Qt::Key_F1), [this] { aNewCashExecute(); });
    m_newGoods = TLib::addScreenAction(this, QStringLiteral("aNewGoods"), QStringLiteral("هزینه غیرنقدی F2"),
                                       QKeySequence(Qt::Key_F2), [this] { aNewGoodsExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEditLine"), QStringLiteral("ویرایش هزینه"), {},
                                           [this] { aEditLineExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDeleteLine"), QStringLiteral("حذف هزینه"), {},
                                             [this] { aDeleteLineExecute(); });
    QAction *aPrint = TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"),
                                            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { aPrintExecute(); });
    QAction *aDesign = TLib::addScreenAction(this, QStringLiteral("aDesign"), QStringLiteral("ویرایش چاپ"), {},
                                             [this] { aDesignExecute(); });
    QAction *aPrintGroup = TLib::addScreenAction(this, QStringLiteral("aPrintGroup"), QStringLiteral("چاپ گروه هزینه"),
                                                 QKeySequence(Qt::CTRL | Qt::Key_G), [this] { aPrintGroupExecute(); });
    QAction *aDesignGroup =
        TLib::addScreenAction(this, QStringLiteral("aDesignGroup"), QStringLiteral("ویرایش چاپ گروه هزینه"), {},
                              [this] { aDesignGroupExecute(); });
    auto *lineButtons = new QHBoxLayout;
    for (QAction *a : {m_newCash, m_newGoods, aEdit, aDelete})
        lineButtons->addWidget(TLib::actionButton(a, this));
    lineButtons->addStretch(1);
    lineButtons->addWidget(menuButton(this, QStringLiteral("btnPrint"), QStringLiteral("چاپ"), aPrint, aDesign));
    lineButtons->addWidget(
        menuButton(this, QStringLiteral("btnPrintGroup"), QStringLiteral("چاپ گروه هزینه"), aPrintGroup, aDesignGroup));

    // The position is taken once, before anything is inserted. With the fields area at index 2,
    // the case file row goes to 3, the grid to 4 and the buttons to 5.
    const int at = body()->indexOf(fieldsArea()) + 1;
    body()->insertLayout(at, folderRow);
    body()->insertWidget(at + 1, m_lines, 1);
    body()->insertLayout(at + 2, lineButtons);

    // The form starts unsaved, with the header open and the new-line actions off; saved() is the
    // one place that turns this round.
    setSavedState(false);
    // A key of 0 counts as new even when the flag says otherwise, since no stored statement can be
    // read by it.
    if (input.FaktorIsNew || input.FaktorEditId == 0) {
        showRecord({std::nullopt, std::nullopt, todayDate().ShamsiToday});
        folder->setFocus();
        return;
    }
    try {
        const auto stored = ExpenseStatementData::read(SQLConn(), input.FaktorEditId);
        if (!stored) {
            TLib::Message(rowGoneText(), IMsgType::Error, IMsgButton::Ok);
            return;
        }
        // This has to precede the save below: showing the case file number is what makes
        // folderTyped set m_folderId, and readyToSave refuses while that is 0.
        showRecord({stored->FaktorId, stored->FolderId, stored->FaktorDate});
        // Set before the save so that store() passes the existing key and not 0, the mark of a
        // statement not yet stored.
        m_faktorId = stored->FaktorId;
        // opening a statement saves its header at once
        aSaveExecute();
    } catch (const std::exception &e) {
        // A failed opening is told in a message box, whereas a failed save goes to the status line
        // chosen in the setup above.
        reportFailure(failureOf(e), FailureShown::MessageBox);
    }
}

// Looks up the case file on each change of the field, so typing 12 asks first for 1 and then for
// 12. An empty or unreadable number clears the name; a number without a case file shows the
// "unknown" text.
void TFaktorForm::folderTyped()
{
    // Forgotten before the lookup, so that neither an early return nor an exception leaves the
    // previous case file attached to a new number.
    m_folderId = 0;
    const auto typed = FieldControls::number(edit(&FaktorHeader::FolderId)->text());
    if (!typed) {
        m_folderName->clear();
        return;
    }
    const auto folder = ExpenseStatementData::folderInfo(SQLConn(), *typed);
    if (!folder) {
        // no case file: nothing of the last one found stays
        m_folderName->setText(QStringLiteral("نامشخص"));
        return;
    }
    // Taken from the row found and not from the typed text, so a nonzero value stands for a case
    // file that was really read.
    m_folderId = folder->FolderId;
    // When DarsadMosharekat has no value, the number is left out and just the percent word follows
    // the name.
    m_folderName->setText(folder->Name + QLatin1Char(' ') + folder->Family + QStringLiteral("   ") +
                          (folder->DarsadMosharekat ? QString::number(*folder->DarsadMosharekat) : QString()) +
                          QStringLiteral(" درصد"));
}

// Enter in an empty case file field opens the search. Returning true swallows the key, so it does
// not also reach the line edit; with text in the field Enter takes its normal way.
bool TFaktorForm::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *folder = edit(&FaktorHeader::FolderId);
    if (watched == folder && event->type() == QEvent::KeyPress) {
        // The cast is valid only because the event type was tested first.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && folder->text().trimmed().isEmpty()) {
            aSearchExecute();
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

// Also called from eventFilter, not just from the action, so it checks for itself that the header
// is still open.
void TFaktorForm::aSearchExecute()
{
    QLineEdit *folder = edit(&FaktorHeader::FolderId);
    if (!folder->isEnabled())
        return;
    // A cancelled search or a result of 0 leaves the typed number as it was. Otherwise setText
    // starts folderTyped, which does the real lookup.
    const auto found = TLib::ShowDialog(casefiles::screens::MadadjooSearch, casefiles::MadadjooSearchInput{});
    if (found && found->MadadjooSearchFolderId != 0)
        folder->setText(QString::number(found->MadadjooSearchFolderId));
}

// Header and lines are opened in turn: while the header can be edited no line can be added, and
// once it is stored the header is locked. Nothing in this class goes back to the unsaved state.
void TFaktorForm::setSavedState(bool saved)
{
    edit(&FaktorHeader::FolderId)->setEnabled(!saved);
    date(&FaktorHeader::FaktorDate)->setEnabled(!saved);
    // the group's permission rows keep an action off whatever the state
    TLib::setActionAvailable(saveAction(), !saved);
    TLib::setActionAvailable(m_newCash, saved);
    TLib::setActionAvailable(m_newGoods, saved);
    if (QAction *search = findChild<QAction *>(QStringLiteral("aSearch")))
        TLib::setActionAvailable(search, !saved);
}

// store() takes the date and m_folderId as they stand, so both are demanded here.
bool TFaktorForm::readyToSave()
{
    // With a part missing nothing happens; a number that found no case file is no case file.
    const FaktorHeader shown = collect();
    return !shown.FaktorDate.trimmed().isEmpty() && m_folderId != 0;
}

SaveOutcome TFaktorForm::store(const FaktorHeader &shown)
{
    // m_folderId is passed, not the typed number. A m_faktorId of 0 goes along for a statement
    // that has no key yet.
    const ExpenseStatement statement{m_faktorId, shown.FaktorDate.trimmed(), m_folderId, {}, {}};
    return saveInTransaction(SQLConn(), this, QStringLiteral("شماره"),
                             [&](db::Database &d) { return qint64(ExpenseStatementData::saveHeader(d, statement)); });
}

void TFaktorForm::saved(const SaveOutcome &outcome)
{
    // The key must be kept before loadLines, which builds its query from it.
    m_faktorId = int(outcome.key);
    edit(&FaktorHeader::FaktorId)->setText(QString::number(m_faktorId));
    setSavedState(true);
    loadLines();
}

void TFaktorForm::loadLines()
{
    m_lines->Run(ExpenseSummaryData::linesQuery(m_faktorId));
}

// A paymentId of 0 means a new line. Goods are tested first because their dialog is the same in
// both editions; the edition matters for cash alone.
void TFaktorForm::openLine(bool goods, qint64 paymentId, const QString &nationalCode)
{
    const bool isNew = paymentId == 0;
    if (goods)
        TLib::ShowDialog(screens::DirectPayNoPrice,
                         DirectPayNoPriceInput{isNew, paymentId, m_folderId, m_faktorId, nationalCode});
    else if (m_zelto)
        TLib::ShowDialog(screens::ZeltoDirectPayPrice,
                         ZeltoDirectPayPriceInput{isNew, paymentId, m_folderId, m_faktorId, nationalCode});
    else
        TLib::ShowDialog(screens::DirectPayPrice,
                         DirectPayPriceInput{isNew, paymentId, m_folderId, m_faktorId, nationalCode});
    // Runs whatever the dialog returned, so the grid and its sums show what is stored now.
    loadLines();
}

void TFaktorForm::aNewCashExecute()
{
    // The method is public and can be called without the action, so the state of the action is
    // asked again here.
    if (m_faktorId != 0 && m_newCash->isEnabled())
        openLine(false, 0, {});
}

void TFaktorForm::aNewGoodsExecute()
{
    if (m_faktorId != 0 && m_newGoods->isEnabled())
        openLine(true, 0, {});
}

void TFaktorForm::aEditLineExecute()
{
    if (m_faktorId == 0 || m_lines->currentRow() < 0)
        return;
    const qint64 id = m_lines->currentValue(QStringLiteral("DirectPaymentId")).toLongLong();
    // The goods code tells the kinds of line apart: a row with a Kala_Code opens the goods dialog,
    // a row where it is null the cash dialog.
    const QVariant kala = m_lines->currentValue(QStringLiteral("Kala_Code"));
    openLine(kala.isValid() && !kala.isNull(), id, m_lines->currentValue(QStringLiteral("NationalCode")).toString());
}

void TFaktorForm::aDeleteLineExecute()
{
    if (m_faktorId == 0 || m_lines->currentRow() < 0)
        return;
    // The key is read before the question is asked, so the answer applies to the row that was
    // current at that moment.
    const qint64 id = m_lines->currentValue(QStringLiteral("DirectPaymentId")).toLongLong();
    if (!TLib::Message(QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟"), IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    try {
        // A false result is no error: the line had already gone, and the user is told so with an
        // alert.
        if (ExpenseStatementData::removeLine(SQLConn(), m_faktorId, id))
            TLib::showStatus(status(), TLib::Status::Deleted, QStringLiteral("ردیف مورد نظر حذف شد."));
        else
            TLib::showStatus(status(), TLib::Status::Alert, alreadyDeletedText());
    } catch (const std::exception &e) {
        SaveOutcome out = failureOf(e);
        out.errorText = QStringLiteral("ردیف مورد نظر حذف نشد. شرح خطا :") + out.errorText;
        reportFailure(out, FailureShown::Status);
    }
    // Reached after success, after a line already gone and after a failure alike, so a vanished
    // row leaves the grid too.
    loadLines();
}

void TFaktorForm::aPrintExecute()
{
    if (m_faktorId == 0)
        return;
    ExpensePrints::Prepared p = ExpensePrints::statement(ExpensePrints::Print::Statement, m_faktorId);
    ExpensePrints::show(this, p);
}

void TFaktorForm::aDesignExecute()
{
    // The design belongs to the print and not to a statement, so no stored header is needed.
    ExpensePrints::design(this, ExpensePrints::Print::Statement);
}

void TFaktorForm::aPrintGroupExecute()
{
    if (m_faktorId == 0)
        return;
    ExpensePrints::Prepared p =
        ExpensePrints::statement(m_zelto ? ExpensePrints::Print::ZeltoGroup : ExpensePrints::Print::Group, m_faktorId);
    ExpensePrints::show(this, p);
}

void TFaktorForm::aDesignGroupExecute()
{
    // The same choice as in aPrintGroupExecute; both must change together, or the design opened
    // would not be the one printed.
    ExpensePrints::design(this, m_zelto ? ExpensePrints::Print::ZeltoGroup : ExpensePrints::Print::Group);
}

} // namespace money
