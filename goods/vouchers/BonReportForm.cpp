/*
 * Builds a screen that lists vouchers by a filter and prints, exports or messages them. The
 * controls made by filterPanel() and searchRow() are read in one place, filter(), and
 * aFilterExecute() runs the grid with the result. The voucher print and the summary query the
 * database anew from the controls as they stand, while the list print, the Excel export and the
 * messages work from the grid. Reports pass through preview() or designer(), which give way to
 * process-wide hooks when these are set. The constructor must create the actions before the filter
 * panel, which looks one of them up by name.
 */
#include "goods/vouchers/BonReportForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/TClient.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherData.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/kit/VoucherPrints.h"
#include "goods/kit/VoucherReportPrints.h"
#include "goods/vouchers/VoucherPanel.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace goods {

namespace {

using ReportHook = std::function<void(rpt::Report &, QWidget *)>;

// A function-local static, built on first use and shared by every form in the process. While it is
// empty, preview() opens the report's own window.
ReportHook &previewHook()
{
    static ReportHook hook;
    return hook;
}

ReportHook &designerHook()
{
    static ReportHook hook;
    return hook;
}

// Each entry carries its value as item data, and callers read that value, not the index. With the
// default of -1 the box starts with nothing chosen.
QComboBox *choices(QWidget *parent, const QString &name, const QList<std::pair<QString, int>> &items, int chosen = -1)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    for (const auto &[text, value] : items)
        c->addItem(text, value);
    // Has to follow the addItem() calls: Qt selects entry 0 by itself when the first item goes
    // into an empty box.
    c->setCurrentIndex(chosen);
    return c;
}

// A list to choose from, nothing chosen at first; Delete takes the choice back.
QComboBox *optional(QComboBox *c)
{
    c->setCurrentIndex(-1);
    c->setMinimumWidth(130);
    TLib::setEmptiedByDelete(c, true);
    return c;
}

// Takes up to 15 ASCII digits, so the largest entry, 999999999999999, fits easily in the qint64
// that numberIn() makes of it.
QLineEdit *numberEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), e));
    e->setMaximumWidth(90);
    return e;
}

QLineEdit *moneyEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    TLib::attachFormatter(e, TLib::LiveFormat::Price);
    e->setMaximumWidth(110);
    return e;
}

// The hint is a placeholder only: text() stays empty until a date is entered, so the sample date
// does not reach the filter.
TSolarDatePicker *dateEdit(QWidget *parent, const QString &name, const QString &hint)
{
    auto *d = new TSolarDatePicker(parent);
    d->setObjectName(name);
    d->setPlaceholderText(hint);
    d->setFixedWidth(140);
    return d;
}

// Goes through PriceToString() first because the money boxes hold text formatted as a price. Text
// that does not parse gives nullopt, which keeps "no bound" apart from a typed 0.
std::optional<qint64> numberIn(const QLineEdit *e)
{
    bool ok = false;
    const qint64 n = TLib::PriceToString(e->text()).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The index is tested first because currentData() of a box with nothing chosen is an invalid
// variant, which would convert to 0 and pass for a real key.
std::optional<qint64> chosen(const QComboBox *c)
{
    if (c->currentIndex() < 0)
        return std::nullopt;
    return c->currentData().toLongLong();
}

// Same test as chosen(), and it matters more here, since 0 is a real answer: in the delivery box
// it means undelivered, so an untouched box must give nullopt rather than 0.
std::optional<int> chosenFlag(const QComboBox *c)
{
    if (c->currentIndex() < 0)
        return std::nullopt;
    return c->currentData().toInt();
}

} // namespace

// The hook applies to all report forms and stays until it is set again; passing an empty function
// brings the normal preview window back. setDesigner() works the same way.
void TBonReportForm::setPreview(std::function<void(rpt::Report &, QWidget *)> show)
{
    previewHook() = std::move(show);
}

void TBonReportForm::setDesigner(std::function<void(rpt::Report &, QWidget *)> show)
{
    designerHook() = std::move(show);
}

TBonReportForm::TBonReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::BonReport.name());
    setWindowTitle(QStringLiteral("گزارش از کالا برگ"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_grid = new ListGrid({{QStringLiteral("BonId"), QStringLiteral("شماره"), 60},
                           {QStringLiteral("Barcode"), QStringLiteral("کد انحصاری"), 100},
                           {QStringLiteral("BonGroupName"), QStringLiteral("گروه کالا برگ"), 140},
                           moneyColumn(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 90),
                           {QStringLiteral("HesabName"), QStringLiteral("حساب"), 110},
                           {QStringLiteral("SpendStr"), QStringLiteral("وضعیت"), 80},
                           {QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 70},
                           {QStringLiteral("FolderNameStr"), QStringLiteral("نام و نام خانوادگی"), 150},
                           {QStringLiteral("SayyedStr"), QStringLiteral("سیادت"), 50},
                           {QStringLiteral("NatCodeStr"), QStringLiteral("کدملی"), 90},
                           {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 90},
                           {QStringLiteral("TahvilDate"), QStringLiteral("تاریخ تحویل"), 80},
                           {QStringLiteral("PrintNo"), QStringLiteral("تعداد چاپ"), 60},
                           {QStringLiteral("PrintDate"), QStringLiteral("تاریخ چاپ"), 80}},
                          QStringLiteral("BonId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // A large list shows its first rows while it is counted.
    m_grid->setCountAfterRows(true);
    m_grid->setRowCountVisible(true);
    m_grid->setRowCountPrefix(QStringLiteral("تعداد : ")); // "تعداد : 0" before the list is first shown

    // Binds an action to one of the execute methods. The member pointer is captured by value
    // because the callback runs long after this constructor has returned.
    const auto action = [this](const char *name, const QString &caption, void (TBonReportForm::*run)()) {
        return TLib::addScreenAction(this, QLatin1String(name), caption, {}, [this, run] { (this->*run)(); });
    };
    // Must exist before filterPanel() runs, which finds it by the name "aFilter" to make the show
    // button.
    action("aFilter", QStringLiteral("نمایش"), &TBonReportForm::aFilterExecute);
    // Three pairs, each a print followed by the editing of its design. The actions belong to the
    // form; the menu only shows them.
    m_printMenu = new QMenu(this);
    m_printMenu->addAction(action("aPrintBon", QStringLiteral("چاپ کالابرگ"), &TBonReportForm::aPrintBonExecute));
    m_printMenu->addAction(
        action("aPrintBonEdit", QStringLiteral("ویرایش چاپ کالابرگ"), &TBonReportForm::aPrintBonEditExecute));
    m_printMenu->addSeparator();
    m_printMenu->addAction(action("aPrintGroup", QStringLiteral("چاپ کلی"), &TBonReportForm::aPrintGroupExecute));
    m_printMenu->addAction(
        action("aPrintGroupEdit", QStringLiteral("ویرایش چاپ کلی"), &TBonReportForm::aPrintGroupEditExecute));
    m_printMenu->addSeparator();
    m_printMenu->addAction(action("aPrintList", QStringLiteral("چاپ جزئی"), &TBonReportForm::aPrintListExecute));
    m_printMenu->addAction(
        action("aPrintListEdit", QStringLiteral("ویرایش چاپ جزئی"), &TBonReportForm::aPrintListEditExecute));
    QAction *aExcel = action("aExcel", QStringLiteral("ارسال داده ها به اکسل"), &TBonReportForm::aExcelExecute);
    QAction *aSendSms = action("aSendSms", QStringLiteral("ارسال پیام کوتاه"), &TBonReportForm::aSendSmsExecute);
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());

    QVBoxLayout *layout = titledLayout(this);
    layout->addWidget(filterPanel());
    layout->addWidget(searchRow());
    layout->addWidget(m_grid, 1);
    m_status = statusLabel(this);
    auto *row = new ButtonRow(this, {aExcel, aSendSms}, back, m_status);
    layout->addLayout(row);
    const QList<QPushButton *> &buttons = row->buttons();
    auto *print = new QToolButton(this);
    print->setObjectName(QStringLiteral("btnPrint"));
    print->setText(QStringLiteral("چاپ"));
    print->setMenu(m_printMenu);
    // A click opens the menu at once; the button has no command of its own.
    print->setPopupMode(QToolButton::InstantPopup);
    print->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Gives the tool button the height of the push buttons beside it. value(0) yields null for an
    // empty list, so first() is not called on one.
    print->setMinimumHeight(buttons.value(0) ? buttons.first()->sizeHint().height() : 0);
    // The button row added above is still the layout's last item, and the print button goes in at
    // its front. A widget added to the layout in between would make this cast fail, and the button
    // would not be placed.
    if (auto *row = qobject_cast<QBoxLayout *>(layout->itemAt(layout->count() - 1)->layout()))
        row->insertWidget(0, print);
}

// Creates the filter controls and stores them in the form's public pointers. filter() dereferences
// those pointers without a test, so this has to run in the constructor.
QWidget *TBonReportForm::filterPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlFilter"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    bonFrom = numberEdit(panel, QStringLiteral("edtBonFrom"));
    bonTo = numberEdit(panel, QStringLiteral("edtBonTo"));
    amountFrom = moneyEdit(panel, QStringLiteral("edtAmountFrom"));
    amountTo = moneyEdit(panel, QStringLiteral("edtAmountTo"));
    group = optional(new QComboBox(panel));
    group->setObjectName(QStringLiteral("cmbBonGroup"));
    TPrjLib::Fill(group, VoucherData::groupRows());
    // Filling the box can select its first row, so the choice cleared by optional() is cleared
    // again. The boxes that are filled before optional() is called do not need this second step.
    group->setCurrentIndex(-1);
    hesab = optional(new QComboBox(panel));
    hesab->setObjectName(QStringLiteral("cmbHesab"));
    TPrjLib::Fill(hesab, VoucherData::hesabRows());
    hesab->setCurrentIndex(-1);
    spend = optional(choices(panel, QStringLiteral("cmbSpend"),
                             {{QStringLiteral("تحویل نشده"), 0}, {QStringLiteral("تحویل شده"), 1}}));
    const QString fromHint = QStringLiteral("مثال 1392/01/01"), toHint = QStringLiteral("مثال 1392/12/29");
    dateFrom = dateEdit(panel, QStringLiteral("edtDateFrom"), fromHint);
    dateTo = dateEdit(panel, QStringLiteral("edtDateTo"), toHint);
    folderType = new QComboBox(panel);
    folderType->setObjectName(QStringLiteral("cmbFolderType"));
    TPrjLib::CreateFolderTypeCombo(folderType);
    optional(folderType);
    printFrom = dateEdit(panel, QStringLiteral("edtPrintFrom"), fromHint);
    printTo = dateEdit(panel, QStringLiteral("edtPrintTo"), toHint);
    tahvilFrom = dateEdit(panel, QStringLiteral("edtTahvilFrom"), fromHint);
    tahvilTo = dateEdit(panel, QStringLiteral("edtTahvilTo"), toHint);
    // The order is the reverse of the delivery box: index 0 carries 1 (sent) and index 1 carries 0
    // (not sent). chosenFlag() reads the carried value, so the order on screen does not matter.
    smsSend = optional(choices(panel, QStringLiteral("cmbSmsSend"),
                               {{QStringLiteral("ارسال شده"), 1}, {QStringLiteral("ارسال نشده"), 0}}));
    reason = new QComboBox(panel);
    reason->setObjectName(QStringLiteral("cmbDalileOzviat"));
    casefiles::TClient::CreateDalileOzviatCombo(reason);
    optional(reason);

    // Four rows of three captioned fields, in the order of the conditions; a range's two fields
    // share one cell, and the ranges of dates keep out of the first column so the panel fits.
    int cell = 0;
    // Each cell takes two grid columns, caption and fields. The eighth call has cell = 7, so row 7
    // / 3 = 2 and column (7 % 3) * 2 = 2, with its fields in column 3.
    const auto add = [&](const QString &caption, QWidget *first, QWidget *second = nullptr) {
        const int row = cell / 3, column = (cell % 3) * 2;
        grid->addWidget(new QLabel(caption, panel), row, column);
        auto *fields = new QHBoxLayout;
        fields->addWidget(first);
        if (second) {
            fields->addWidget(new QLabel(QStringLiteral("تا"), panel));
            fields->addWidget(second);
        }
        fields->addStretch();
        grid->addLayout(fields, row, column + 1);
        ++cell;
    };
    add(QStringLiteral("شماره :"), bonFrom, bonTo);
    add(QStringLiteral("مبلغ :"), amountFrom, amountTo);
    add(QStringLiteral("گروه کالا برگ :"), group);
    add(QStringLiteral("حساب :"), hesab);
    add(QStringLiteral("وضعيت :"), spend);
    add(QStringLiteral("تاریخ کالابرگ :"), dateFrom, dateTo);
    add(QStringLiteral("نوع پرونده :"), folderType);
    add(QStringLiteral("تایخ چاپ :"), printFrom, printTo);
    add(QStringLiteral("تاریخ تحویل کالا :"), tahvilFrom, tahvilTo);
    add(QStringLiteral("پیامک ارسالی :"), smsSend);
    add(QStringLiteral("دلیل عضویت :"), reason);
    QWidget *showButton = TLib::actionButton(findChild<QAction *>(QStringLiteral("aFilter")), panel);
    // The eleven fields above fill cells 0 to 10, the last at row 3, column 2. The button takes
    // the free twelfth cell, row 3, columns 4 and 5. A further field would land on the same place.
    grid->addWidget(showButton, 3, 4, 1, 2, Qt::AlignLeading);
    grid->setColumnStretch(5, 1);
    return panel;
}

QWidget *TBonReportForm::searchRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Starts on entry 1, the receiver. There is no optional() here: filter() reads the kind
    // without testing for an empty choice.
    searchKind = choices(row, QStringLiteral("cmbSearchKind"),
                         {{QStringLiteral("ش. پرونده"), int(VoucherSearch::FolderId)},
                          {QStringLiteral("تحویل گیرنده"), int(VoucherSearch::Receiver)},
                          {QStringLiteral("نوع تحویل گیرنده"), int(VoucherSearch::FolderType)},
                          {QStringLiteral("کد انحصاری"), int(VoucherSearch::Barcode)}},
                         1);
    searchText = new QLineEdit(row);
    searchText->setObjectName(QStringLiteral("edtSearch"));
    searchText->setMinimumWidth(220);
    searchText->installEventFilter(this);
    auto *again = new QPushButton(QStringLiteral("از نو"), row);
    again->setObjectName(QStringLiteral("btnClear"));
    again->setAutoDefault(false);
    connect(again, &QPushButton::clicked, searchText, &QLineEdit::clear);
    // The value -1 stands for all rows and is the starting choice; the other entries carry their
    // row count.
    limit = choices(row, QStringLiteral("cmbLimit"),
                    {{QStringLiteral("همه"), -1},
                     {QStringLiteral("20 ردیف"), 20},
                     {QStringLiteral("50 ردیف"), 50},
                     {QStringLiteral("100 ردیف"), 100}},
                    0);
    // Connected after choices() has set the starting entry, so building the form does not run the
    // list. From then on a new limit reruns it at once, unlike the other conditions, which wait
    // for the show command or Enter in the search box.
    connect(limit, &QComboBox::currentIndexChanged, this, [this] { aFilterExecute(); });
    layout->addWidget(new QLabel(QStringLiteral("جستجو :"), row));
    layout->addWidget(searchKind);
    layout->addWidget(searchText);
    layout->addWidget(again);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("نمایش :"), row));
    layout->addWidget(limit);
    layout->addStretch();
    return row;
}

// Handles keys of the search box before the box sees them. Return and keypad Enter run the list;
// Delete empties the whole text instead of removing one character. Returning true keeps the box
// from acting on the key as well.
bool TBonReportForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == searchText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            aFilterExecute();
            return true;
        }
        if (key == Qt::Key_Delete) {
            searchText->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reads every control afresh on each call and keeps no copy, so two commands can see different
// filters if the user changes a box between them. Unset choices and numbers become nullopt; dates
// pass on as text, empty when not filled in.
VoucherReportFilter TBonReportForm::filter() const
{
    VoucherReportFilter f;
    f.hesabId = chosen(hesab);
    f.groupId = chosen(group);
    f.spend = chosenFlag(spend);
    f.smsSend = chosenFlag(smsSend);
    f.bonFrom = numberIn(bonFrom);
    f.bonTo = numberIn(bonTo);
    f.amountFrom = numberIn(amountFrom);
    f.amountTo = numberIn(amountTo);
    f.dateFrom = dateFrom->text();
    f.dateTo = dateTo->text();
    f.searchKind = VoucherSearch(searchKind->currentData().toInt());
    // Digits typed in another script are turned into Latin ones, whichever search kind is chosen.
    f.searchText = TLib::latinDigits(searchText->text());
    f.folderTypeId = chosen(folderType);
    f.printFrom = printFrom->text();
    f.printTo = printTo->text();
    f.tahvilFrom = tahvilFrom->text();
    f.tahvilTo = tahvilTo->text();
    f.reasonId = chosen(reason);
    f.limit = limit->currentData().toInt();
    return f;
}

// Reached from the show button, from Enter in the search box and from a change of the row limit. A
// failure while the list is made or run is reported here and does not leave the slot as an
// exception.
void TBonReportForm::aFilterExecute()
{
    try {
        m_grid->Run(VoucherReportData::list(filter(), SQLConn().engine()));
    } catch (const std::exception &e) {
        failed(e);
    }
}

// Takes the report over and destroys it on return, so a hook may use the reference only during its
// call. A null report is passed over silently.
void TBonReportForm::preview(std::unique_ptr<rpt::Report> report)
{
    if (!report)
        return;
    if (previewHook())
        previewHook()(*report, this);
    else
        report->showPreview(this);
}

void TBonReportForm::designer(std::unique_ptr<rpt::Report> report)
{
    if (!report)
        return;
    if (designerHook())
        designerHook()(*report, this);
    else
        report->showDesigner(this);
}

void TBonReportForm::aPrintBonExecute()
{
    // The report gets a pointer to this local table. That holds because preview() owns the report
    // and has destroyed it before the table goes out of scope.
    MemoryTableModel rows;
    try {
        // Runs to its end before the preview opens, so what it records does not depend on whether
        // the user goes on to print. It takes the filter from the controls, not the rows the grid
        // holds.
        const VoucherReportData::Table printed = VoucherReportData::printPaper(SQLConn(), filter());
        rows.setTable(printed.fields, printed.rows);
    } catch (const std::exception &e) {
        return failed(e);
    }
    m_grid->Refresh(); // the prints just counted show
    preview(VoucherPrints::report(&rows));
}

void TBonReportForm::aPrintBonEditExecute()
{
    // The design is opened without rows, so unlike the print itself this neither queries nor marks
    // vouchers.
    designer(VoucherPrints::report(nullptr));
}

bool TBonReportForm::summaryRows(MemoryTableModel &rows)
{
    try {
        // Only the row limit is taken from the filter; the other conditions have no effect on the
        // summary.
        const VoucherReportData::Table t = VoucherReportData::summary(SQLConn(), filter().limit);
        rows.setTable(t.fields, t.rows);
        return true;
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        return false;
    }
}

void TBonReportForm::aPrintGroupExecute()
{
    MemoryTableModel rows;
    // On false the failure has already been shown, so there is nothing more to do. The design
    // command below needs the rows too and follows the same pattern.
    if (summaryRows(rows))
        preview(VoucherReportPrints::report(VoucherReportPrints::Kind::Summary, &rows));
}

void TBonReportForm::aPrintGroupEditExecute()
{
    MemoryTableModel rows;
    if (summaryRows(rows))
        designer(VoucherReportPrints::report(VoucherReportPrints::Kind::Summary, &rows));
}

void TBonReportForm::aPrintListExecute()
{
    // Uses the grid's own model, so conditions changed since the list was last run do not show in
    // this print.
    preview(VoucherReportPrints::report(VoucherReportPrints::Kind::List, m_grid->model()));
}

void TBonReportForm::aPrintListEditExecute()
{
    designer(VoucherReportPrints::report(VoucherReportPrints::Kind::List, m_grid->model()));
}

void TBonReportForm::aExcelExecute()
{
    ListKit::exportGrid(m_grid, this, QStringLiteral("فایل اکسل با موفقیت ساخته شد"));
}

// Collects the voucher numbers from the grid's source. A grid without a source, or without the
// BonId column, gives an empty list.
QList<qint64> TBonReportForm::listedKeys() const
{
    QList<qint64> keys;
    const int column = m_grid->columnOf(QStringLiteral("BonId"));
    if (!m_grid->source() || column < 0)
        return keys;
    // Only the key column is asked for, yet the value is read at the column's own index, not at 0.
    m_grid->source()->visitRows(
        [&](int, const QVariantList &values) {
            keys << values.value(column).toLongLong();
            return true;
        },
        {column});
    return keys;
}

void TBonReportForm::aSendSmsExecute()
{
    // The question comes before the test for an empty list, so it is asked even when there is
    // nothing to send.
    if (!TLib::Message(QStringLiteral("آیا از ارسال مجدد پیامک برای کلیه کالا برگ های نمایش داده شده اطمینان دارید؟"),
                       IMsgType::Warning, IMsgButton::YesNo))
        return;
    if (m_grid->rowCount() == 0)
        return;
    // sendMessages() fills in both counts; queued also decides whether anything is told at the
    // end.
    int failedCount = 0, queued = 0;
    TLib::ShowPleaseWait();
    try {
        // Every listed voucher's message, as SendBonCreateSms queues one, in one transaction.
        VoucherData::sendMessages(SQLConn(), listedKeys(), failedCount, queued);
    } catch (const std::exception &e) {
        // failed() takes the wait notice down, so this early return does not leave it standing.
        return failed(e);
    }
    TLib::HidePleaseWait();
    // Done before the test of queued, so the list is read again even when no message was queued.
    m_grid->Refresh();
    if (queued == 0)
        return;
    tellMessagesQueued(queued, failedCount);
}

void TBonReportForm::failed(const std::exception &e)
{
    // Called here even for commands that raise no notice themselves, such as aFilterExecute(), so
    // that one handler serves them all.
    TLib::HidePleaseWait();
    m_failures.reportError(e);
}

} // namespace goods
