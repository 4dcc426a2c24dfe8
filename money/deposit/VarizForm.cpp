/*
 * Screen that moves credit balances onto the bank deposit list of a date, shows that list, prints
 * it and writes the bank's files from it. The new date ties it together: changing it reloads the
 * grid, and the deposit run, the print and the files all take it from the picker. Print and files
 * don't use the grid's rows; they read the list again through listed, in the order the grid is
 * sorted by. Failures while reading or depositing are reported through m_failure and end the
 * action there.
 */
#include "money/deposit/VarizForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/BankDeposit.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/kit/DepositPrints.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace money {

namespace {

std::function<void(rpt::Report &)> &printHook()
{
    // One hook shared by all instances of the form, created on first use. While it is empty,
    // printing opens the preview.
    static std::function<void(rpt::Report &)> hook;
    return hook;
}

QList<GridColumn> depositColumns()
{
    GridColumn amount(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 110);
    amount.format = QStringLiteral("#,##0");
    // The footer shows the sum of the listed amounts, the total of the deposit list on screen.
    amount.footer = FooterKind::Sum;
    GridColumn sheba(QStringLiteral("BankSheba"), QStringLiteral("شماره شبا"), 200);
    GridColumn account(QStringLiteral("BankNumber"), QStringLiteral("شماره حساب"), 130);
    for (GridColumn *c : {&sheba, &account})
        c->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return {{QStringLiteral("FolderId"), QStringLiteral("شماره پرونده"), 90},
            {QStringLiteral("Date"), QStringLiteral("تاریخ"), 80},
            {QStringLiteral("Name"), QStringLiteral("نام"), 110},
            {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 140},
            {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 110},
            account,
            sheba,
            amount};
}

} // namespace

void TVarizForm::setPrintHook(std::function<void(rpt::Report &)> hook)
{
    // Stays in force for later forms too, until it is replaced; setting an empty function brings
    // the preview back.
    printHook() = std::move(hook);
}

TVarizForm::TVarizForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::Variz.name());
    setWindowTitle(QStringLiteral("واريز به حساب"));
    setLayoutDirection(Qt::RightToLeft);
    auto *info = new QLabel(QStringLiteral("پس از زدن كليد واريز به حساب مانده حساب اعتباري تمام پرونده هاي فعال به "
                                           "ليست واريز به حساب بانكي اضافه مي شود ."),
                            this);
    info->setObjectName(QStringLiteral("lblInfo"));
    info->setWordWrap(true);
    m_newDate = new TSolarDatePicker(this);
    m_newDate->setObjectName(QStringLiteral("edtNewDate"));
    m_oldDate = new TSolarDatePicker(this);
    m_oldDate->setObjectName(QStringLiteral("edtOldDate"));
    m_grid = new ListGrid(depositColumns(), QStringLiteral("VarizId"), this, QStringLiteral("Family"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setRowNumbersVisible(true);

    QAction *aVariz = TLib::addScreenAction(this, QStringLiteral("aVariz"), QStringLiteral("واريز به حساب"), {},
                                            [this] { aVarizExecute(); });
    QAction *aPrint =
        TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"), {}, [this] { aPrintExecute(); });
    QAction *aMellat = TLib::addScreenAction(this, QStringLiteral("aMellat"), QStringLiteral("ساخت فايل بانك ملت"), {},
                                             [this] { aMellatExecute(); });
    QAction *aMelli = TLib::addScreenAction(this, QStringLiteral("aMelli"), QStringLiteral("ساخت فایل بانك ملی"), {},
                                            [this] { aMelliExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

    auto *dates = new QHBoxLayout;
    // The captions are plain char literals inside a pair, so they need fromUtf8 below to come out
    // as Persian text.
    for (auto [caption, picker] :
         {std::pair{"تاریخ واریز فعلی :", m_newDate}, std::pair{"تاریخ واریز قبلی :", m_oldDate}}) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(picker);
        dates->addWidget(label);
        dates->addWidget(picker);
        dates->addSpacing(20);
    }
    dates->addWidget(TLib::actionButton(aVariz, this));
    dates->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aPrint, aMellat, aMelli})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("واريز به حساب بانكي"), this));
    layout->addWidget(info);
    layout->addLayout(dates);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Connected before the date is set below, so that setting today's date also does the first
    // load; there is no separate getData call in the constructor. A blank date is skipped and
    // leaves the previous rows in the grid.
    connect(m_newDate, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty())
            getData();
    });
    const QString today = todayDate().ShamsiToday;
    // The old date has no handler: it matters to the deposit run alone and doesn't change what is
    // listed.
    m_oldDate->setText(today);
    m_newDate->setText(today);
}

void TVarizForm::getData()
{
    m_grid->Run(DepositList::rows(m_newDate->text().trimmed()));
}

void TVarizForm::aVarizExecute()
{
    // Anything but a yes stops here, before the deposit run is started.
    if (!TLib::Message(QStringLiteral("آيا از واريز به حساب اطمينان كافي داريد؟"), IMsgType::Warning,
                       IMsgButton::YesNo))
        return;
    try {
        ServiceContext ctx = ServiceContext::current();
        // The year comes from the first four characters of the session's today, not from the
        // chosen date: a today that begins with 1403 gives 1403, whatever date is in the picker.
        BankDeposit::run(ctx, ctx.today.left(4).toInt(), m_newDate->text(), m_oldDate->text());
    } catch (const BankDeposit::InvalidDate &) {
        // A date that the run rejects is the user's to correct, so it gets its own warning instead
        // of the general error report.
        TLib::Message(BankDeposit::InvalidDate::message(), IMsgType::Warning, IMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        m_failure.reportError(e);
        return;
    }
    // Reached when the run succeeded. The date text hasn't changed, so no textChanged comes and
    // the new rows must be loaded here.
    getData();
}

QList<QVariantMap> TVarizForm::listed() const
{
    const int column = m_grid->sortColumn();
    // A fresh read for the date now in the picker, so rows added since the grid was loaded are
    // included. With no sorted column, sortColumn is negative and an empty field name is passed.
    // Callers must be ready for an exception from the database.
    return DepositList::allRows(SQLConn(), m_newDate->text().trimmed(),
                                column >= 0 ? m_grid->fieldOf(column) : QString(), m_grid->sortOrder());
}

QList<DepositRow> TVarizForm::depositRows() const
{
    QList<DepositRow> rows;
    for (const QVariantMap &r : listed()) {
        const auto v = [&](const char *field) { return r.value(QLatin1String(field)); };
        // The values are matched to DepositRow by position, so this order must follow the order of
        // its fields. A missing or NULL amount becomes 0, and FolderId is kept as text.
        rows.append({v("BankNumber").toString(), v("BankSheba").toString(), v("Amount").toLongLong(),
                     v("Name").toString(), v("Family").toString(), v("Person_Code").toLongLong(),
                     v("NatCode").toString(), v("FolderId").toString()});
    }
    return rows;
}

void TVarizForm::aPrintExecute()
{
    QString error;
    // An empty path means there is no design to print with, and error then holds the text to show.
    const QString path = DepositPrints::ensuredDesign(DepositPrints::kVarizList, &error);
    if (path.isEmpty()) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    rpt::Report report;
    if (!report.load(path)) {
        TLib::Message(report.errorString(), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // These names serve twice: they pick the values out of each row and they name the model's
    // columns, so names and values stay in step. Person_Code and NatCode are there for the design,
    // although the grid doesn't show them.
    const QStringList fields = {QStringLiteral("VarizId"), QStringLiteral("Person_Code"), QStringLiteral("Date"),
                                QStringLiteral("Name"),    QStringLiteral("Family"),      QStringLiteral("BankNumber"),
                                QStringLiteral("NatCode"), QStringLiteral("Amount"),      QStringLiteral("FolderType"),
                                QStringLiteral("FolderId")};
    QList<QVariantList> rows;
    // All rows are gathered before the report gets its data, so a failed read ends here without a
    // half-filled print.
    try {
        for (const QVariantMap &r : listed()) {
            QVariantList row;
            for (const QString &f : fields)
                row.append(r.value(f));
            rows.append(row);
        }
    } catch (const std::exception &e) {
        m_failure.reportError(e);
        return;
    }
    MemoryTableModel model;
    model.setTable(fields, rows);
    // The design finds its rows under this dataset name, so the name must match the one used in
    // the design.
    report.setDataset(QStringLiteral("frxDBDataset1"), &model);
    prepareReport(report);
    // The hook gets the finished report in place of the preview. Report and model are local to
    // this function, so a hook must not keep a reference to either after it returns.
    if (printHook())
        printHook()(report);
    else
        report.showPreview(this);
}

void TVarizForm::aMellatExecute()
{
    writeBankFiles(Bank::Mellat);
}

void TVarizForm::aMelliExecute()
{
    writeBankFiles(Bank::Melli);
}

void TVarizForm::writeBankFiles(Bank bank)
{
    const QString folder = programSettings().ProgramFolder;
    // Taken once, so the files and the message that names them use the same date.
    const QString date = m_newDate->text().trimmed();
    QList<DepositRow> rows;
    try {
        // The rows are read before any file is touched, so a database failure leaves the folder as
        // it was.
        rows = depositRows();
    } catch (const std::exception &e) {
        m_failure.reportError(e);
        return;
    }
    const QString error = BankFiles::write(folder, bank, date, rows);
    // BankFiles::write reports failure through its returned text; an empty one counts as success.
    if (!error.isEmpty()) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    TLib::Message(writtenText(folder, date), IMsgType::Information, IMsgButton::Ok);
}

QString TVarizForm::writtenText(const QString &folder, const QString &date)
{
    // Four lines: the success text, the folder with the platform's separators, then the transfer
    // and the control file names. Both names are derived again from the date, so the date passed
    // in must be the one the files were written with.
    return QStringLiteral("فايل با موفقيت ساخته شد.") + QLatin1Char('\n') + QStringLiteral("پوشه : ") +
           QDir::toNativeSeparators(folder) + QLatin1Char('\n') + BankFiles::transferName(date) + QLatin1Char('\n') +
           BankFiles::controlName(date);
}

} // namespace money
