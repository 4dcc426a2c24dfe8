/*
 * Lists expense statements by a filter and opens, deletes, prints and exports them. applyStates
 * keeps the filter controls enabled or disabled according to the check boxes, filter() turns the
 * ticked ones into a query filter, and aFilterExecute runs it. The constructor sets the defaults,
 * connects the signals and then calls applyStates and aFilterExecute in that order, so the list
 * opens already filled. After an editor closes or a deletion goes through, the grid is refreshed
 * without reading the filter controls again.
 */
#include "money/expenses/FaktorListForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/CompareOperators.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/expenses/FaktorForm.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/kit/ExpensePrints.h"
#include "money/kit/ExpenseShares.h"
#include "money/kit/FailureHeading.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace money {

namespace {

} // namespace

// Fills the filter controls before connecting them and loads the grid as its last step, when the
// controls, the grid and the layout exist.
TFaktorListForm::TFaktorListForm(QWidget *parent) : QWidget(parent)
{
    using namespace casefiles::ReportFilterKit;
    setObjectName(screens::FaktorList.name());
    setWindowTitle(QStringLiteral("صورت هزینه ها"));
    setLayoutDirection(Qt::RightToLeft);
    auto check = [this](const QString &caption, const char *name) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    dateCheck = check(QStringLiteral("تاريخ پرداخت :"), "chkDate");
    folderCheck = check(QStringLiteral("ش پرونده :"), "chkFolderId");
    hesabCheck = check(QStringLiteral("حساب :"), "chkHesab");
    dateCompare = choices(this, QStringLiteral("cmbDateCompare"), casefiles::compareOperators());
    keepChoice(dateCompare);
    dateFrom = datePicker(this, QStringLiteral("dtpStartDate"));
    dateTo = datePicker(this, QStringLiteral("dtpEndDate"));
    folderEdit = lineEdit(this, QStringLiteral("edtFolderId"));
    TLib::attachFormatter(folderEdit, TLib::LiveFormat::NumberDigitsOnly);
    hesabCombo = combo(this, QStringLiteral("cmbHesab"));
    Tfinancial::CreateHesabCombo(hesabCombo);
    // Filling the list may leave an account current; -1 makes sure that none is chosen until the
    // user picks one.
    hesabCombo->setCurrentIndex(-1);

    // The list opens on today's statements.
    dateCheck->setChecked(true);
    // Set before the signals are connected, so nothing reacts yet. The applyStates call at the end
    // of the constructor brings the other controls in line.
    dateCompare->setCurrentIndex(0);
    dateFrom->setText(todayDate().ShamsiToday);
    // Ticking the date box goes back to the first comparison. applyStates is still called
    // directly, because setCurrentIndex sends no signal when the index is already 0.
    connect(dateCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            dateCompare->setCurrentIndex(0);
        applyStates();
    });
    for (QCheckBox *box : {folderCheck, hesabCheck})
        connect(box, &QCheckBox::toggled, this, [this] { applyStates(); });
    connect(dateCompare, &QComboBox::currentIndexChanged, this, [this] { applyStates(); });

    auto *fields = new QGridLayout;
    fields->addWidget(dateCheck, 0, 0);
    fields->addWidget(dateCompare, 0, 1);
    fields->addWidget(dateFrom, 0, 2);
    fields->addWidget(dateTo, 0, 3);
    fields->addWidget(folderCheck, 1, 0);
    fields->addWidget(folderEdit, 1, 1);
    fields->addWidget(hesabCheck, 1, 2);
    fields->addWidget(hesabCombo, 1, 3);
    fields->setColumnStretch(4, 1);

    // Rows are keyed by RowKey and not by FaktorId: the sums are per account, so one statement can
    // fill several rows and its number would not tell them apart.
    m_grid =
        new ListGrid({{QStringLiteral("FaktorId"), QStringLiteral("شماره"), 70},
                      {QStringLiteral("FaktorDate"), QStringLiteral("تاریخ صورت هزینه"), 110},
                      {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
                      {QStringLiteral("Name"), QStringLiteral("نام"), 110},
                      {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 140},
                      {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
                      moneyColumn(QStringLiteral("SumFaktorAmount"), QStringLiteral("جمع مددجو"), 120, FooterKind::Sum),
                      moneyColumn(QStringLiteral("SumAmount"), QStringLiteral("جمع پرداختی"), 120, FooterKind::Sum),
                      {QStringLiteral("HesabName"), QStringLiteral("حساب"), 130}},
                     QStringLiteral("RowKey"), this, QStringLiteral("FaktorId"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMultiSelect(true);
    // a year of statements shows its first rows at once; the count and the footer's sums follow
    m_grid->setCountAfterRows(true);

    QAction *aFilter = TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("فيلتر"),
                                             QKeySequence(Qt::CTRL | Qt::Key_F), [this] { aFilterExecute(); });
    // Read once here; aPrintExecute and aDesignExecute do nothing in the other edition.
    m_zelto = ExpenseShares::isZeltoEdition(organisation().OrganisationShortName);
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد"),
                                          QKeySequence(Qt::CTRL | Qt::Key_N), [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ويرايش"),
                                           QKeySequence(Qt::CTRL | Qt::Key_E), [this] { aEditExecute(); });
    QAction *aPrint = TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"),
                                            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { aPrintExecute(); });
    QAction *aDesign = TLib::addScreenAction(this, QStringLiteral("aDesign"), QStringLiteral("ویرایش چاپ"), {},
                                             [this] { aDesignExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"),
                                             QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { aDeleteExecute(); });
    QAction *aExcel = TLib::addScreenAction(this, QStringLiteral("aExcel"), QStringLiteral("انتقال داده ها به اکسل"),
                                            {}, [this] { aExcelExecute(); });
    QAction *aSelectAll = TLib::addScreenAction(this, QStringLiteral("aSelectAll"), QStringLiteral("انتخاب همه"), {},
                                                [this] { aSelectAllExecute(); });
    QAction *aSelectNone = TLib::addScreenAction(this, QStringLiteral("aSelectNone"), QStringLiteral("عدم انتخاب"), {},
                                                 [this] { aSelectNoneExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(
        new ButtonRow(this, {aFilter, aNew, aEdit, aDelete, aExcel, aPrint, aDesign, aSelectAll, aSelectNone}, back));
    // applyStates goes first because it may clear the end date, which filter() then reads.
    applyStates();
    aFilterExecute();
}

// Derives the enabled state of each filter field from the check boxes and the comparison. It can
// be called any number of times and gives the same result for the same choices.
void TFaktorListForm::applyStates()
{
    if (m_applying)
        return; // the changes below signal back
    // Stays set until the last line, so an early return added in between would block every later
    // call.
    m_applying = true;
    const bool dated = dateCheck->isChecked();
    dateCompare->setEnabled(dated);
    dateFrom->setEnabled(dated);
    // The end date only for "تا".
    const bool range = dated && dateCompare->currentData().toInt() == 4;
    dateTo->setEnabled(range);
    // filter() copies the end date whatever the comparison is, so a date left over from an earlier
    // range is wiped here.
    if (!range)
        dateTo->setText(QString());
    // The typed number and the chosen account are kept while their fields are disabled. They do
    // not filter then, since filter() asks the check boxes first.
    folderEdit->setEnabled(folderCheck->isChecked());
    hesabCombo->setEnabled(hesabCheck->isChecked());
    m_applying = false;
}

// Only ticked conditions are written; the others keep the defaults of ListFilter. A ticked box
// with nothing usable beside it does not narrow the list.
ExpenseStatementData::ListFilter TFaktorListForm::filter() const
{
    ExpenseStatementData::ListFilter f;
    if (dateCheck->isChecked()) {
        // The item data of the comparison is cast straight to the enum, so the values in
        // compareOperators() and in DateOperator must agree.
        f.dateOperator = static_cast<ExpenseStatementData::DateOperator>(dateCompare->currentData().toInt());
        f.start = dateFrom->text();
        f.end = dateTo->text();
    }
    if (folderCheck->isChecked()) {
        bool ok = false;
        // toLongLong reports through ok whether the text was a number. Without that test,
        // unreadable text would become case file 0 and be searched for.
        const qint64 folder = TLib::GetNumber(folderEdit->text()).toLongLong(&ok);
        if (ok)
            f.folderId = folder;
    }
    if (hesabCheck->isChecked()) {
        // With no account chosen the key is invalid or null, and toInt would make it account 0.
        const QVariant key = casefiles::ReportFilterKit::chosen(hesabCombo);
        if (key.isValid() && !key.isNull())
            f.hesabId = key.toInt();
    }
    return f;
}

void TFaktorListForm::aFilterExecute()
{
    m_grid->Run(ExpenseStatementData::listQuery(filter()));
}

void TFaktorListForm::aNewExecute()
{
    // The editor lives on the stack, so ShowDialog has to last until the dialog is closed; the
    // editor is then destroyed at the end of this method.
    TFaktorForm editor(FaktorInput{true, 0}, this);
    TLib::ShowDialog(&editor);
    // Refreshed without asking for the dialog's result, because the editor stores the header and
    // each line while it is still open, before it is closed.
    m_grid->Refresh();
}

void TFaktorListForm::aEditExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    // Opens the statement of the current row, however many rows are selected.
    TFaktorForm editor(FaktorInput{false, m_grid->currentValue(QStringLiteral("FaktorId")).toInt()}, this);
    TLib::ShowDialog(&editor);
    m_grid->Refresh();
}

// Reduces the selected rows to statement numbers in the order they are first met: rows of
// statements 12, 12 and 15 give 12 and 15. Without this, a statement with several accounts would
// be passed to the summary more than once.
QList<int> TFaktorListForm::selectedStatements() const
{
    QList<int> keys;
    for (int row : m_grid->selectedRows()) {
        const int key = m_grid->value(row, QStringLiteral("FaktorId")).toInt();
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

void TFaktorListForm::aPrintExecute()
{
    // the summary of many statements is the Zelto edition's
    if (!m_zelto)
        return;
    const QList<int> keys = selectedStatements();
    if (keys.isEmpty())
        return;
    // The question gives the number of selected rows, which can be higher than the number of
    // statements printed.
    if (!TLib::Message(QStringLiteral("تعداد ") + QString::number(m_grid->selectedRows().size()) +
                           QStringLiteral(" رکورد انتخاب شده اند از انجام عملیات اطمینان دارید؟"),
                       IMsgType::Warning, IMsgButton::YesNo))
        return;
    ExpensePrints::Prepared p = ExpensePrints::summary(keys);
    ExpensePrints::show(this, p);
}

void TFaktorListForm::aDesignExecute()
{
    // Opens the design in the same edition in which aPrintExecute prints.
    if (m_zelto)
        ExpensePrints::design(this, ExpensePrints::Print::ZeltoRokesh);
}

// Deletes the statement of the current row alone, not the selected ones. The number is read before
// the question, so the answer applies to the row that was asked about.
void TFaktorListForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    const int key = m_grid->currentValue(QStringLiteral("FaktorId")).toInt();
    if (!TLib::Message(QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"), IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    try {
        // False means the statement had already gone. The user is told, and the code still goes on
        // to the refresh, which takes the stale row off the list.
        if (!ExpenseStatementData::remove(SQLConn(), key))
            TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    } catch (const ExpenseStatementRefused &refused) {
        // A refusal is an expected answer with its own reason, so it is shown as a warning and not
        // reported as a database failure. The list has not changed and needs no refresh.
        TLib::Message(refused.reason(), IMsgType::Warning, IMsgButton::Ok);
        return;
    } catch (const db::DbError &e) {
        // The database's own text is kept and put under a heading that says the deletion was not
        // possible.
        m_failure.reportFailure(
            underHeading(m_failure.failureOf(e), QStringLiteral("!!!امكان حذف اطلاعات وجود ندارد")));
        return;
    }
    m_grid->Refresh();
}

void TFaktorListForm::aExcelExecute()
{
    ListKit::exportGrid(m_grid, this, QStringLiteral("فايل اکسل با موفقيت ساخته شد"));
}

void TFaktorListForm::aSelectAllExecute()
{
    m_grid->view()->selectAll();
}

void TFaktorListForm::aSelectNoneExecute()
{
    m_grid->view()->clearSelection();
}

} // namespace money
