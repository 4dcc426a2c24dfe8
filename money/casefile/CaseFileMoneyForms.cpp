/*
 * Shows the money side of one case file in dialogs: its history by year on three tabs, its yearly
 * payments as a printable list, and its card and cardex as page previews. The two list forms keep
 * the case file's id and run their queries again with the year in the spin box. The two previews
 * share a base form: their constructors load rows into memory, build the report over them, fill in
 * texts and pictures, and call showReport last, which turns the pages into images. The reports
 * work on models held by the forms, so those rows have to stay alive as long as the report is
 * used. The built-in designs find their data and their later-filled objects by name, so a name
 * changed on one side must be changed on the other.
 */
#include "money/casefile/CaseFileMoneyForms.h"

#include "casefiles/kit/CaseReportPrint.h"
#include "casefiles/kit/RecordPrint.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/CaseFileMoneyData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/PaymentDeskData.h"
#include "money/kit/QueryModel.h"
#include "platform/db/Database.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace money {

namespace {

const QString kYearlyArea = QStringLiteral("Reports/Financial");
const QString kYearlyFile = QStringLiteral("FolderFinancialTotal.fr3");
const QString kYearlyDataset = QStringLiteral("frxDBDataset1");
const QString kCardArea = QStringLiteral("Reports/Folder");
const QString kCartexFile = QStringLiteral("Cartex.fr3");
// Used both in the expressions of cartexDesign and when TCartexForm binds its rows. The two sides
// meet through this name alone.
const QString kFolderDataset = QStringLiteral("FolderDataset");
const QString kPersonDataset = QStringLiteral("PersonDataset");

// Field names are plain Latin, while titles are Persian literals and have to be read as UTF-8.
GridColumn text(const char *field, const char *title, int width)
{
    return GridColumn(QLatin1String(field), QString::fromUtf8(title), width);
}

// The columns must include Date, which the grid sorts by. The key also names the widget, so
// "VarizID" gives "GridVarizID".
ListGrid *newestFirst(const QList<GridColumn> &columns, const char *key, QWidget *parent)
{
    auto *grid = new ListGrid(columns, QLatin1String(key), parent, QStringLiteral("Date"), Qt::DescendingOrder);
    grid->setObjectName(QLatin1String("Grid") + QLatin1String(key));
    return grid;
}

// Starts at the current Shamsi year, held between from and 1500. A year text that is no number
// converts to 0 and so starts at from.
QSpinBox *yearSpin(int from, QWidget *parent)
{
    auto *year = new QSpinBox(parent);
    year->setObjectName(QStringLiteral("YearEdit"));
    year->setRange(from, 1500);
    year->setValue(std::clamp(todayDate().ShamsiYear.toInt(), from, 1500));
    // Keeps the year readable as 1403 and not 1,403.
    year->setGroupSeparatorShown(false);
    return year;
}

// Accepts Enter on the main keys and on the keypad. Only the press counts, so one stroke does not
// load a list a second time on release.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The row has no parent yet; the addLayout of the caller takes it over. The stretch at the end
// keeps the field beside its caption instead of spreading it over the width.
QHBoxLayout *captioned(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, parent));
    row->addWidget(field);
    row->addStretch();
    return row;
}

// Closes through reject, so a dialog run with exec returns Rejected.
QAction *closeAction(QDialog *form)
{
    return TLib::addScreenAction(form, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                 [form] { form->reject(); });
}

// The widths add up to 277, which is a landscape A4 of 297 mm less 10 at each side. Room for a
// wider column has to be taken from another.
rpt::ReportDesign yearlyDesign()
{
    return rpt::makeListDesign(kYearlyDataset,
                               {{QStringLiteral("HavalehPayID"), QStringLiteral("شماره"), 16, {}},
                                {QStringLiteral("HavalehTitle"), QStringLiteral("عنوان"), 50, {}},
                                {QStringLiteral("HavalehType"), QStringLiteral("نوع"), 28, {}},
                                {QStringLiteral("Date"), QStringLiteral("تاریخ"), 22, {}},
                                {QStringLiteral("KhadamatType"), QStringLiteral("نوع خدمت"), 36, {}},
                                {QStringLiteral("Hesab"), QStringLiteral("حساب"), 32, {}},
                                {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 30, QStringLiteral("#,##0")},
                                {QStringLiteral("Comment"), QStringLiteral("توضیحات"), 63, {}}},
                               QStringLiteral("حساب كل پرونده"), rpt::PaperSize::A4, true);
}

// The cardex: the case file with the head's portrait, then its persons one a line.
rpt::ReportDesign cartexDesign()
{
    rpt::DesignBuilder b;
    const double w = b.width();
    // Declares the name that the [CompanyName] memo below refers to. TCartexForm later replaces
    // that memo's text, finding it as "CompanyNameText".
    b.variable(QStringLiteral("CompanyName"));
    b.band(rpt::BandKind::ReportTitle, 24);
    rpt::ReportObject &company =
        b.memo(QStringLiteral("CompanyNameText"), QRectF(30, 0, w - 60, 9), QStringLiteral("[CompanyName]"));
    company.hAlign = rpt::HAlign::Center;
    company.bold = true;
    company.fontSize = 14;
    rpt::ReportObject &title = b.memo(QStringLiteral("Memo1"), QRectF(30, 10, w - 60, 9), QStringLiteral("كارتکس"));
    title.hAlign = rpt::HAlign::Center;
    title.fontFamily = QStringLiteral("B Titr");
    title.fontSize = 13;
    // Left empty on purpose: TCartexForm writes the print date into it by the name "DateText".
    rpt::ReportObject &date = b.memo(QStringLiteral("DateText"), QRectF(0, 2, 45, 7), QString());
    date.fontSize = 9;

    // Builds a field reference: "FolderId" becomes [FolderDataset."FolderId"].
    const auto folder = [](const char *name) {
        return QStringLiteral("[%1.\"%2\"]").arg(kFolderDataset, QLatin1String(name));
    };
    // The height has to hold the lines below: ten of 5.8 starting at 2 end at 60, within the 62.
    // An eleventh would end at 65.8 and need a taller band.
    b.band(rpt::BandKind::MasterData, 62, kFolderDataset);
    // Takes the last 30 of the width. The text lines are w - 34 wide, which leaves a gap of 4
    // between them and the portrait.
    rpt::ReportObject &photo = b.picture(QStringLiteral("Picture1"), QRectF(w - 30, 2, 30, 38));
    photo.frame = {true, true, true, true, 0.5};
    const QList<std::pair<QString, QString>> lines{
        {QStringLiteral("شماره پرونده : "), folder("FolderId")},
        {QStringLiteral("سرپرست : "), folder("Sarparast")},
        {QStringLiteral("نوع پرونده : "), folder("FolderType")},
        {QStringLiteral("تاریخ پذیرش : "), folder("PazireshDate")},
        {QStringLiteral("وضعیت : "), folder("ActiveStr")},
        {QStringLiteral("تعداد افراد تحت پوشش : "), folder("ActiveNumberNo")},
        {QStringLiteral("کد ملی سرپرست : "), folder("MainPersonNatCode")},
        {QStringLiteral("تلفن : "), folder("HomeTel") + QStringLiteral("   همراه : ") + folder("Cell")},
        {QStringLiteral("وضعیت مسکن : "), folder("HomeState") + QStringLiteral("   اجاره : ") + folder("RentAmount")},
        {QStringLiteral("آدرس : "), folder("HomeAddress")},
    };
    double y = 2;
    int i = 0;
    for (const auto &[caption, value] : lines) {
        rpt::ReportObject &m =
            b.memo(QStringLiteral("FolderLine%1").arg(++i), QRectF(0, y, w - 34, 5.8), caption + value);
        m.fontSize = 10;
        y += 5.8;
    }

    // Serves the caption row and the person rows alike, so the two cannot drift apart. The widths
    // add up to 190; a sum above the page width would push the last columns past the left edge.
    const QList<rpt::ListColumn> columns{{QStringLiteral("Name"), QStringLiteral("نام"), 24, {}},
                                         {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 30, {}},
                                         {QStringLiteral("FamilyTypeName"), QStringLiteral("نسبت"), 20, {}},
                                         {QStringLiteral("SexStr"), QStringLiteral("جنسیت"), 14, {}},
                                         {QStringLiteral("MarriedStr"), QStringLiteral("تاهل"), 14, {}},
                                         {QStringLiteral("BirthDate"), QStringLiteral("تاریخ تولد"), 22, {}},
                                         {QStringLiteral("NatCode"), QStringLiteral("کد ملی"), 24, {}},
                                         {QStringLiteral("Job"), QStringLiteral("شغل"), 22, {}},
                                         {QStringLiteral("DeletedStr"), QStringLiteral("تحت پوشش"), 20, {}}};
    // Bound to no dataset, since it holds the fixed captions that stand between the case file and
    // its persons.
    b.band(rpt::BandKind::MasterData, 8);
    // Columns are laid from the right edge towards the left, as Persian is read: Name starts at w
    // - 24 and Family at w - 54.
    double x = w;
    i = 0;
    for (const rpt::ListColumn &c : columns) {
        x -= c.width;
        rpt::ReportObject &m = b.memo(QStringLiteral("PersonCaption%1").arg(++i), QRectF(x, 0, c.width, 8), c.caption);
        m.bold = true;
        m.hAlign = rpt::HAlign::Center;
        m.fill = QColor(0xe6, 0xe6, 0xe6);
        m.frame = {true, true, true, true, 0.5};
    }
    b.band(rpt::BandKind::MasterData, 7, kPersonDataset);
    // Starts again from the right edge, so each field lands under its own caption. The counter
    // restarts too, giving PersonField1 under PersonCaption1.
    x = w;
    i = 0;
    for (const rpt::ListColumn &c : columns) {
        x -= c.width;
        rpt::ReportObject &m = b.memo(QStringLiteral("PersonField%1").arg(++i), QRectF(x, 0, c.width, 7),
                                      QStringLiteral("[%1.\"%2\"]").arg(kPersonDataset, c.field));
        m.fontSize = 9;
        m.frame = {true, true, true, true, 0.5};
    }
    b.band(rpt::BandKind::PageFooter, 8);
    rpt::ReportObject &pages =
        b.memo(QStringLiteral("PageNumber"), QRectF(0, 1, w / 2, 7), QStringLiteral("صفحه [Page#] از [TotalPages#]"));
    pages.fontSize = 8;
    pages.hAlign = rpt::HAlign::End;
    return b.design();
}

} // namespace

// ---- financial history ----------------------------------------------------------------------------

TClientFinancailHistoryListForm::TClientFinancailHistoryListForm(const casefiles::FinancialHistoryInput &input,
                                                                 QWidget *parent)
    : QDialog(parent), m_folderId(input.FinancialHistoryFolderId)
{
    setObjectName(MoneyScreens::ClientFinancailHistoryListForm.name());
    setWindowTitle(QStringLiteral("سوابق مالی پرونده"));
    setLayoutDirection(Qt::RightToLeft);
    m_year = yearSpin(1380, this);
    // Here the year takes effect on Enter; stepping it with the arrows leaves the lists as they
    // are. The filter also keeps Enter from travelling on to the dialog, where it could press a
    // default button.
    m_year->installEventFilter(this);

    // The key HavalehId is not among the columns shown, so the query has to return it as well.
    // RemainAmount is needed for the row colour too, not just for its own column.
    m_remittances = newestFirst({text("OrderId", "دستور", 60), text("OrderCode", "کد دستور", 80),
                                 text("HavalehTitle", "عنوان", 170), text("Date", "تاریخ", 85),
                                 text("KhadamatGroup", "گروه خدمت", 110), text("KhadamatType", "نوع خدمت", 120),
                                 text("Cmnt", "توضیحات", 160), moneyColumn("Amount", "مبلغ", 110, FooterKind::Sum),
                                 moneyColumn("RemainAmount", "مانده", 110, FooterKind::Sum)},
                                "HavalehId", this);
    // Open remittances green, settled ones red; the chosen row light blue.
    m_remittances->setRowStyle([grid = m_remittances](int row, QStyleOptionViewItem *cell) {
        // Any remainder other than zero counts as open, a negative one included. An empty value
        // converts to 0 and so shows as settled.
        const QColor ink =
            grid->value(row, QStringLiteral("RemainAmount")).toLongLong() != 0 ? Look::kGreen : Look::kRed;
        cell->palette.setColor(QPalette::Text, ink);
        // Selected cells are drawn with HighlightedText, so without this the chosen row would lose
        // its green or red.
        cell->palette.setColor(QPalette::HighlightedText, ink);
        cell->palette.setColor(QPalette::Highlight, Look::kSelectedRow);
        cell->backgroundBrush = QBrush(Qt::white);
    });
    m_credits = newestFirst({text("VarizID", "شماره", 60), text("VarizTitle", "عنوان", 170),
                             text("OrderId", "دستور", 60), text("Date", "تاریخ", 85), text("Cmnt", "توضیحات", 150),
                             text("KhadamatGroup", "گروه خدمت", 110), text("KhadamatType", "نوع خدمت", 120),
                             text("Hesab", "حساب", 110), moneyColumn("Bedehkar", "بدهکار", 110, FooterKind::Sum),
                             moneyColumn("BestankarVal", "بستانکار", 110, FooterKind::Sum)},
                            "VarizID", this);
    // Stands directly before the amount column, so its footer text labels the sum shown there.
    GridColumn account = text("Hesab", "حساب", 110);
    account.footer = FooterKind::Text;
    account.footerText = QStringLiteral("جمع کل");
    m_direct = newestFirst({text("PaymentType", "نوع پرداخت", 100), text("DirectpaymentTitle", "عنوان", 170),
                            text("OrderId", "دستور", 60), text("Date", "تاریخ", 85), text("Cmnt", "توضیحات", 150),
                            text("KhadamatGroup", "گروه خدمت", 110), text("KhadamatType", "نوع خدمت", 120), account,
                            moneyColumn("Amount", "مبلغ", 110, FooterKind::Sum)},
                           "DirectPaymentId", this);
    // addTab makes the tab widget the parent of each grid, in place of the form given at creation.
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_remittances, QStringLiteral("لیست حــوالـهها"));
    m_tabs->addTab(m_credits, QStringLiteral("لیست مبالغ اعتبار (واریز به بانک)"));
    m_tabs->addTab(m_direct, QStringLiteral("پرداخت مستقیم"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(captioned(QStringLiteral("سال :"), m_year, this));
    layout->addWidget(m_tabs, 1);
    layout->addLayout(new ButtonRow(this, {}, closeAction(this)));
    resize(1200, 620);
    // Comes last because it needs the year and the three grids to exist.
    loadLists();
}

// Runs the three queries together, also for the tabs that are not in front, so changing tabs needs
// no loading. One owner value keeps them on the same case file and year.
void TClientFinancailHistoryListForm::loadLists()
{
    const PaymentDeskData::Owner owner{m_folderId, 0, m_year->value()};
    m_remittances->Run(PaymentDeskData::remittances(DeskKind::General, owner));
    m_credits->Run(PaymentDeskData::credits(owner));
    m_direct->Run(PaymentDeskData::directPayments(DeskKind::General, owner));
}

bool TClientFinancailHistoryListForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is swallowed even when the year was cleared. The lists then stay as they were, because
    // value() still holds the last number and would load a year that is no longer on screen.
    if (watched == m_year && isEnter(event)) {
        if (!m_year->text().trimmed().isEmpty())
            loadLists();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- yearly payment list --------------------------------------------------------------------------

TSickPaidForm::TSickPaidForm(const casefiles::SickPaidInput &input, QWidget *parent)
    : QDialog(parent), m_folderId(input.SickPaidFolderId)
{
    setObjectName(MoneyScreens::SickPaidForm.name());
    setWindowTitle(QStringLiteral("حساب كل پرونده"));
    setLayoutDirection(Qt::RightToLeft);
    m_year = yearSpin(1390, this);
    m_year->installEventFilter(this);
    GridColumn id = text("HavalehPayID", "شماره", 70);
    id.footer = FooterKind::Count;
    // RowKey identifies the rows but is not shown, so yearlyPayments has to supply it beside the
    // visible fields.
    m_grid = new ListGrid({id, text("HavalehTitle", "عنوان", 190), text("HavalehType", "نوع", 110),
                           text("Date", "تاریخ", 85), text("KhadamatType", "نوع خدمت", 130), text("Hesab", "حساب", 120),
                           moneyColumn("Amount", "مبلغ", 120, FooterKind::Sum), text("Comment", "توضیحات", 200)},
                          QStringLiteral("RowKey"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    QAction *aPrint = TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"),
                                            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { aPrintExecute(); });
    QAction *aDesign = TLib::addScreenAction(this, QStringLiteral("aDesign"), QStringLiteral("ویرایش چاپ"), {},
                                             [this] { aDesignExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(captioned(QStringLiteral("سال :"), m_year, this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aPrint, aDesign}, closeAction(this)));
    resize(1100, 600);
    loadList();
    // From here on an arrow step or a fully typed year reloads at once. A half-typed one such as
    // 14 lies below the range and changes nothing yet. Enter loads the same year again through
    // eventFilter.
    connect(m_year, &QSpinBox::valueChanged, this, [this] { loadList(); });
}

void TSickPaidForm::loadList()
{
    // A cleared box can still get here through Enter; value() would then give the last year, so
    // nothing is loaded.
    if (m_year->text().trimmed().isEmpty())
        return;
    TLib::ShowPleaseWait();
    // Hides the wait message on failure as well, since it would otherwise stay on screen after a
    // failed query. The bare throw passes the original exception on unchanged.
    try {
        m_grid->Run(CaseFileMoneyData::yearlyPayments(m_folderId, m_year->value()));
    } catch (...) {
        TLib::HidePleaseWait();
        throw;
    }
    TLib::HidePleaseWait();
}

bool TSickPaidForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_year && isEnter(event)) {
        loadList();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Works on the grid's own model, so the paper carries the rows of the year last loaded. The result
// can be empty, which the caller has to test.
std::unique_ptr<rpt::Report> TSickPaidForm::printedReport() const
{
    return casefiles::recordReport(kYearlyArea, kYearlyFile, yearlyDesign(), kYearlyDataset, m_grid->model(),
                                   QString());
}

void TSickPaidForm::aPrintExecute()
{
    if (auto report = printedReport())
        report->showPreview(this);
}

// Passes no rows, because the designer edits the layout and not the data of this case file.
void TSickPaidForm::aDesignExecute()
{
    if (auto report =
            casefiles::recordReport(kYearlyArea, kYearlyFile, yearlyDesign(), kYearlyDataset, nullptr, QString()))
        report->showDesigner(this);
}

// ---- card and cardex ------------------------------------------------------------------------------

CaseFilePrintForm::CaseFilePrintForm(const QString &name, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Preview"));
    // Pages are added after the constructor has run. With this set, the inner widget grows along
    // with its layout and the area can scroll to the last page.
    scroll->setWidgetResizable(true);
    auto *pages = new QWidget(scroll);
    m_pages = new QVBoxLayout(pages);
    // Keeps the pages at their own size, centred and starting at the top, when the window is
    // larger than they are.
    m_pages->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(pages);
    QAction *aPrint = TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ کارت"),
                                            QKeySequence(Qt::CTRL | Qt::Key_P), [this] { aPrintExecute(); });
    // The call is made when the button is pressed, by when the derived form is complete, so the
    // card and the cardex each open their own design.
    QAction *aDesign = TLib::addScreenAction(this, QStringLiteral("aDesign"), QStringLiteral("ویرایش چاپ"), {},
                                             [this] { aDesignExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(new ButtonRow(this, {aPrint, aDesign}, closeAction(this)));
    resize(900, 700);
}

// Defined here, where Report is a complete type, which the smart pointer holding it needs in order
// to delete it.
CaseFilePrintForm::~CaseFilePrintForm() = default;

int CaseFilePrintForm::pageCount() const
{
    return m_pageCount;
}

// Derived constructors call this once, after m_report has its data. With no report, or when
// preparing fails, the window opens without pages. Labels are added without removing earlier ones,
// so a second call would show the pages twice.
void CaseFilePrintForm::showReport()
{
    if (!m_report || !m_report->prepare())
        return;
    m_pageCount = m_report->pageCount();
    // Pages count from 0 in the report but from 1 in the widget names, so the first label is
    // "Page1".
    for (int p = 0; p < m_pageCount; ++p) {
        auto *page = new QLabel(this);
        page->setObjectName(QStringLiteral("Page%1").arg(p + 1));
        page->setPixmap(QPixmap::fromImage(m_report->renderPage(p, 80)));
        page->setFrameShape(QFrame::Box);
        m_pages->addWidget(page);
    }
}

void CaseFilePrintForm::aPrintExecute()
{
    if (!m_report)
        return;
    // Set up without a dialog, so the print goes to the system's default printer.
    QPrinter printer(QPrinter::HighResolution);
    m_report->print(printer);
}

TCartForm::TCartForm(const casefiles::CartInput &input, QWidget *parent)
    : CaseFilePrintForm(MoneyScreens::CartForm.name(), QStringLiteral("كارت عضويت"), parent)
{
    m_folder = rowsOf(CaseFileMoneyData::caseFileRow(input.CartFolderId));
    casefiles::CaseReportPrint::Cards cards = casefiles::CaseReportPrint::cardReport(m_folder.get());
    // The rows are kept along with the report, since cards goes out of scope at the end of the
    // constructor while the report still has to print from them.
    m_rows = std::move(cards.rows);
    m_report = std::move(cards.report);
    showReport();
}

TCartForm::~TCartForm() = default;

void TCartForm::aDesignExecute()
{
    casefiles::CaseReportPrint::designCards(this);
}

TCartexForm::TCartexForm(const casefiles::CartexInput &input, QWidget *parent)
    : CaseFilePrintForm(MoneyScreens::CartexForm.name(), QStringLiteral("كارتکس"), parent)
{
    m_folder = rowsOf(CaseFileMoneyData::cardexRow(input.CartexFolderId));
    // The report gets this prepared set and not m_folder itself, so the step has to come before
    // recordReport.
    m_folderShown = casefiles::CaseReportPrint::withPicAddress(m_folder.get());
    m_persons = rowsOf(CaseFileMoneyData::cardexPersons(input.CartexFolderId));
    // A design names the flags' texts by the flags' own names.
    for (const auto &[text, flag] : {std::pair{"MarriedText", "Married"}, std::pair{"SarparastText", "Sarparast"},
                                     std::pair{"CoveredText", "deletedStr"}}) {
        // A design may ask for "Married" and expect words, so the text is copied over the flag in
        // every row. A field that is missing gives a negative index, which ends the loop before
        // its first row. The change is made in memory and must be in place before the pages are
        // prepared.
        const int from = m_persons->fieldIndex(QLatin1String(text));
        const int to = m_persons->fieldIndex(QLatin1String(flag));
        for (int row = 0; from >= 0 && to >= 0 && row < m_persons->rowCount(); ++row)
            m_persons->setValue(row, to, m_persons->index(row, from).data(Qt::EditRole));
    }
    m_report =
        casefiles::recordReport(kCardArea, kCartexFile, cartexDesign(), kFolderDataset, m_folderShown.get(), QString());
    // Without a report the form stays open with an empty preview, and the steps below, which all
    // use m_report, are skipped.
    if (!m_report)
        return;
    // recordReport takes a single set of rows, so the persons are attached separately. This has to
    // happen before showReport prepares the pages.
    m_report->setDataset(kPersonDataset, m_persons.get());
    // The design in use may lack this object, so its presence is checked before the text is set.
    // The same goes for the date and the portrait.
    if (m_report->hasObject(QStringLiteral("CompanyNameText")))
        m_report->setMemoText(QStringLiteral("CompanyNameText"), organisation().OrganisationName);
    if (m_report->hasObject(QStringLiteral("DateText")))
        m_report->setMemoText(QStringLiteral("DateText"), QStringLiteral("تاریخ چاپ : ") + todayDate().ShamsiToday);
    // The head's portrait where the design has "Picture1" (the print convention put the logo there).
    if (m_report->hasObject(QStringLiteral("Picture1"))) {
        // Stays null when the case file has no head or no stored portrait. It is handed over all
        // the same, so the spot does not keep the picture put there earlier.
        QImage image;
        const QVariant head = CaseFileMoneyData::headPortraitPerson(SQLConn(), input.CartexFolderId);
        if (head.isValid() && !head.isNull()) {
            // LoadPic delivers its picture into a label, so one that is never shown serves as the
            // carrier.
            QLabel portrait;
            TLib::LoadPic(QStringLiteral("PersonPic"), QStringLiteral("Pic"),
                          {{QStringLiteral("Person_Code"), head}, {QStringLiteral("PicTypeId"), 8}}, &portrait, false);
            // The picture is taken only when the label is marked "stored". Any other mark, or
            // none, leaves the image null.
            if (portrait.property("velnoraPicture").toString() == QLatin1String("stored"))
                image = portrait.pixmap().toImage();
        }
        m_report->setPicture(QStringLiteral("Picture1"), image);
    }
    // Comes last, since texts, persons and portrait set after the pages are rendered would not
    // appear in the preview.
    showReport();
}

TCartexForm::~TCartexForm() = default;

void TCartexForm::aDesignExecute()
{
    if (auto report =
            casefiles::recordReport(kCardArea, kCartexFile, cartexDesign(), kFolderDataset, nullptr, QString()))
        report->showDesigner(this);
}

} // namespace money
