/*
 * Builds the screen of the occasional-payments report, loads its rows into a grid and prints them
 * from there. The constructor puts the filter fields, the grid and the buttons on one tab page. A
 * run collects the fields with filter(), passes them to OtherPaymentReportData and gives the
 * result to the grid. Printing does not ask for the data again: printedReport() takes the grid's
 * model, so a run has to come first for there to be rows on paper. The widgets are the state these
 * steps share.
 */
#include "casefiles/reports/OtherPersonReportForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

using namespace ReportFilterKit;

namespace {

// Used both for the built-in design and for the rows bound to it in printedReport(); the two must
// agree, or the design's fields would have no data to refer to.
const QString kDataset = QStringLiteral("frxDBDataset1");

// The footers and the amount format are set by position after the list is built, so the order of
// the entries matters.
QList<GridColumn> columns()
{
    QList<GridColumn> c = countedColumns({{"HavalehPayID", "شماره"},
                                          {"NationalCode", "کد ملی"},
                                          {"OtherPersonStr", "نام و نام خانوادگی"},
                                          {"OtherPersonSayyesStr", "سیادت"},
                                          {"HavalehTitle", "شرح خدمات"},
                                          {"HavalehType", "نوع"},
                                          {"KhadamatType", "بابت"},
                                          {"Hesab", "حساب"},
                                          {"Year", "سال"},
                                          {"Date", "تاریخ"},
                                          {"Comment", "شرح"},
                                          {"Amount", "مبلغ"}});
    // The first column is a payment number, which has no meaningful total, so whatever footer
    // countedColumns gave it is cleared.
    c.first().footer = FooterKind::None;
    // Amount has to stay the last entry above: a column added after it would take over both the
    // sum and the number format.
    c.last().footer = FooterKind::Sum;
    c.last().format = QStringLiteral("#,##0");
    return c;
}

// The built-in design: the list with the two dates of the run under the title.
rpt::ReportDesign builtInDesign()
{
    rpt::ReportDesign d =
        rpt::makeListDesign(kDataset,
                            {{QStringLiteral("HavalehPayID"), QStringLiteral("شماره"), 16, {}},
                             {QStringLiteral("NationalCode"), QStringLiteral("کد ملی"), 24, {}},
                             {QStringLiteral("OtherPersonStr"), QStringLiteral("نام و نام خانوادگی"), 40, {}},
                             {QStringLiteral("HavalehTitle"), QStringLiteral("شرح خدمات"), 40, {}},
                             {QStringLiteral("HavalehType"), QStringLiteral("نوع"), 24, {}},
                             {QStringLiteral("KhadamatType"), QStringLiteral("بابت"), 30, {}},
                             {QStringLiteral("Hesab"), QStringLiteral("حساب"), 26, {}},
                             {QStringLiteral("Date"), QStringLiteral("تاریخ"), 22, {}},
                             {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 28, QStringLiteral("#,##0")}},
                            QStringLiteral("گزارش پرداخت های موردی"), rpt::PaperSize::A4, true);
    // Held by reference so that the objects pushed below land in the design being returned and not
    // in a copy of its title band.
    rpt::Band &title = d.pages.front().bands.front();
    const double w = d.pages.front().setup.printableWidth();
    // Adds one text object to the title band. The name matters as much as the text, because
    // printedReport() finds the two date boxes by it.
    const auto memo = [&title](const QString &name, const QRectF &rect, const QString &text) {
        rpt::ReportObject o;
        o.name = name;
        o.rect = rect;
        o.text = text;
        o.fontSize = 10;
        title.objects.push_back(o);
    };
    // The four boxes touch each other and read from right to left around the middle of the page.
    // With w = 200 the caption covers 105 to 125, the first date 80 to 105, the second caption 60
    // to 80 and the second date 35 to 60.
    memo(QStringLiteral("FromCaption"), QRectF(w / 2 + 5, 22, 20, 7), QStringLiteral("از تاریخ :"));
    // Left empty here and filled with the start date by printedReport(); Memo25 below takes the
    // end date in the same way. Renaming either one means changing it there too.
    memo(QStringLiteral("Memo24"), QRectF(w / 2 - 20, 22, 25, 7), QString());
    memo(QStringLiteral("ToCaption"), QRectF(w / 2 - 40, 22, 20, 7), QStringLiteral("تا تاریخ :"));
    memo(QStringLiteral("Memo25"), QRectF(w / 2 - 65, 22, 25, 7), QString());
    return d;
}

} // namespace

TOtherPersonReportForm::TOtherPersonReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::OtherPersonReport.name());
    setWindowTitle(QStringLiteral("گزارش مالی"));
    setLayoutDirection(Qt::RightToLeft);
    // Created without a parent; the tab widget takes ownership when the page is added to it near
    // the end.
    auto *page = new QWidget;
    auto *fields = new QGridLayout;
    const int columnsPerRow = 4;
    // The year and both dates start at the current day, so a first run with untouched fields is
    // limited to today's payments and not to the whole table.
    m_year = new QLineEdit(todayDate().ShamsiYear, page);
    m_year->setObjectName(QStringLiteral("YearPaidEdit"));
    TLib::attachFormatter(m_year, TLib::LiveFormat::NumberDigitsOnly);
    m_from = datePicker(page, QStringLiteral("SolarDatePicker1"));
    m_to = datePicker(page, QStringLiteral("SolarDatePicker2"));
    m_from->setText(todayDate().ShamsiToday);
    m_to->setText(todayDate().ShamsiToday);
    m_amountFrom = lineEdit(page, QStringLiteral("StartPaidEdit"));
    m_amountTo = lineEdit(page, QStringLiteral("EndPaidEdit"));
    // The formatter rewrites the text while it is typed, which is why filter() reads these two
    // through typedAmount and not with a plain number conversion.
    for (QLineEdit *e : {m_amountFrom, m_amountTo})
        TLib::attachFormatter(e, TLib::LiveFormat::Price);
    // The value 0 is a real choice here, non-cash, so whoever reads the cash field of the filter
    // must not take 0 to mean that nothing was chosen.
    m_type = choices(page, QStringLiteral("TypeCombo"), {{QStringLiteral("نقدی"), 1}, {QStringLiteral("غیر نقدی"), 0}});
    m_folderType = combo(page, QStringLiteral("SickStateCombo"));
    TPrjLib::CreateFolderTypeCombo(m_folderType);
    m_group = combo(page, QStringLiteral("KhadamatGroupPaidCombo"));
    TPrjLib::CreateKhadamatGroupCombo(m_group);
    m_service = combo(page, QStringLiteral("KhadamatPaidCombo"));
    m_hesab = combo(page, QStringLiteral("HesabPaidCombo"));
    Tfinancial::CreateHesabCombo(m_hesab);
    // The service list depends on the group and is refilled at each pick. The activated signal
    // comes only from the user's own choice, so code that sets the group itself must also fill
    // m_service.
    connect(m_group, &QComboBox::activated, this,
            [this] { Tfinancial::CreateKhadamatTypeCombo(m_service, chosen(m_group).toString()); });
    addField(fields, columnsPerRow, QStringLiteral("سال :"), m_year);
    addField(fields, columnsPerRow, QStringLiteral("از تاريخ :"), m_from);
    addField(fields, columnsPerRow, QStringLiteral("تا تاريخ :"), m_to);
    addField(fields, columnsPerRow, QStringLiteral("نوع :"), m_type);
    addField(fields, columnsPerRow, QStringLiteral("مبلغ از :"), m_amountFrom);
    addField(fields, columnsPerRow, QStringLiteral("تا :"), m_amountTo);
    addField(fields, columnsPerRow, QStringLiteral("پرونده :"), m_folderType);
    addField(fields, columnsPerRow, QStringLiteral("گروه خدمت :"), m_group);
    addField(fields, columnsPerRow, QStringLiteral("بابت :"), m_service);
    addField(fields, columnsPerRow, QStringLiteral("حساب :"), m_hesab);

    m_grid = new ListGrid(columns(), QStringLiteral("RowKey"), page, QStringLiteral("Date"));
    m_grid->setObjectName(QStringLiteral("Grid"));
    // The buttons further down are made from these actions, so the shortcut and the button run the
    // same method.
    QAction *run = TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("فیلتر"),
                                         QKeySequence(Qt::CTRL | Qt::Key_F), [this] { aFilterExecute(); });
    QAction *print = TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"),
                                           QKeySequence(Qt::CTRL | Qt::Key_P), [this] { aPrintExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(run, page));
    buttons->addWidget(TLib::actionButton(print, page));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, page));
    // The field grid and the button row had no parent until now; adding them to this layout is
    // what ties them to the page.
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(fields);
    pageLayout->addWidget(m_grid, 1);
    pageLayout->addLayout(buttons);

    auto *tabs = new QTabWidget(this);
    tabs->addTab(page, QStringLiteral("گزارش از حساب کل"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("گزارش پرداخت های موردی"), this));
    layout->addWidget(tabs, 1);
}

// Collects the fields without checking them against each other: a start date after the end date is
// passed on as it stands.
OtherPaymentFilter TOtherPersonReportForm::filter() const
{
    // A year box that is blank or holds only spaces leaves f.year at its default, so no year is
    // set. Without this test an empty text would be converted to 0 and passed on as a year.
    OtherPaymentFilter f;
    if (!m_year->text().trimmed().isEmpty())
        f.year = TLib::GetNumber(m_year->text()).toInt();
    f.from = m_from->text();
    f.to = m_to->text();
    f.amountFrom = OtherPaymentReportData::typedAmount(m_amountFrom->text());
    f.amountTo = OtherPaymentReportData::typedAmount(m_amountTo->text());
    f.cash = chosen(m_type);
    f.folderTypeId = chosen(m_folderType);
    f.khadamatGroupId = chosen(m_group);
    f.khadamatTypeId = chosen(m_service);
    f.hesabId = chosen(m_hesab);
    return f;
}

void TOtherPersonReportForm::aFilterExecute()
{
    // The wait notice must go away on both paths. The catch block hides it and rethrows, so a
    // failing query still reaches the caller's error handling without leaving the notice on
    // screen.
    TLib::ShowPleaseWait();
    try {
        m_grid->Run(OtherPaymentReportData::report(filter()));
    } catch (...) {
        TLib::HidePleaseWait();
        throw;
    }
    TLib::HidePleaseWait();
}

std::unique_ptr<rpt::Report> TOtherPersonReportForm::printedReport() const
{
    auto report = recordReport(QStringLiteral("Reports/OtherPerson"), QStringLiteral("OtherPersonReport.fr3"),
                               builtInDesign(), kDataset, m_grid->model(), QString());
    // The memos can be filled only when a report was made; on nullptr the caller gets the nullptr
    // back unchanged.
    if (report) {
        report->setMemoText(QStringLiteral("Memo24"), m_from->text());
        report->setMemoText(QStringLiteral("Memo25"), m_to->text());
    }
    return report;
}

void TOtherPersonReportForm::aPrintExecute()
{
    // The report belongs to this if statement and is destroyed right after showPreview returns, so
    // the preview must not need it any longer than that.
    if (auto report = printedReport())
        report->showPreview(this);
}

} // namespace casefiles
