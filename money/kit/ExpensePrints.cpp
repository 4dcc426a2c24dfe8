/*
 * Builds, loads, fills and shows the expense statement prints. Small helpers write field
 * expressions and rows of cells, and the four design functions put them together into built-in
 * layouts. load() makes sure the design file exists and reads the report from that file, so
 * changes saved in the designer take effect. statement() and summary() then bind the data models
 * and set the variables, in that order, and return a Prepared that owns both report and models.
 * show() takes that result to a message, the hook or the preview. Dataset and field names tie the
 * designs to the queries and must agree.
 */
#include "money/kit/ExpensePrints.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/data/ExpenseSummaryData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/kit/QueryModel.h"
#include "platform/db/Database.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace money::ExpensePrints {

namespace {

// A design's expressions and the setDataset() calls have to use the same names. A design file
// already on disk keeps the names it was saved with, so renaming one here would cut such files off
// from their data.
const QString kHeader = QStringLiteral("frxDBDataset1");
const QString kLines = QStringLiteral("frxDBDataset2");
const QString kSums = QStringLiteral("frxDBDataset3");
const QString kZelto = QStringLiteral("ZeltoDBDataset");

// The hook lives in a function-local static, created on first use and empty until setPreviewHook()
// fills it. Returning a reference lets the same function serve for reading and setting.
std::function<void(rpt::Report &)> &previewHook()
{
    static std::function<void(rpt::Report &)> hook;
    return hook;
}

QString designFile(Print print)
{
    return QDir(programSettings().ProgramFolder).filePath(QStringLiteral("Files/Reports/Financial/") + fileName(print));
}

// Gives the report expression for one field, for example [frxDBDataset1."FolderId"]; the report
// fills it in when it runs.
QString field(const QString &dataset, const QString &name)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataset, name);
}

// Gives the expression for a column's total, for example [Sum(frxDBDataset3."SumAmount")].
QString sumOf(const QString &dataset, const QString &name)
{
    return QStringLiteral("[Sum(%1.\"%2\")]").arg(dataset, name);
}

// The Persian captions of the summary's service types, in the order of their columns, "Other" last.
const QStringList &typeCaptions()
{
    // Position is the only link between a caption and its data: stemAt() takes the same index into
    // serviceColumns(). A type added, removed or moved there needs the same change here.
    static const QStringList captions{
        QStringLiteral("دارو"),       QStringLiteral("آزمایش"),      QStringLiteral("رادیولوژی"),
        QStringLiteral("سونوگرافی"),  QStringLiteral("شیمی درمانی"), QStringLiteral("ویزیت"),
        QStringLiteral("بیمارستان"),  QStringLiteral("ایاب و ذهاب"), QStringLiteral("لوازم پزشکی"),
        QStringLiteral("کمک خرج"),    QStringLiteral("ام آر آی"),    QStringLiteral("سی تی اسکن"),
        QStringLiteral("فیزیوتراپی"), QStringLiteral("پوشاک"),       QStringLiteral("داروی بستری"),
        QStringLiteral("سایر")};
    return captions;
}

// An index past the service columns gives the stem of the "Other" group, which is why the last
// caption needs no entry in serviceColumns().
QString stemAt(int i)
{
    const auto &types = ExpenseSummaryData::serviceColumns();
    return i < types.size() ? QLatin1String(types.at(i).stem) : QLatin1String(ExpenseSummaryData::kOtherStem);
}

// A row of framed cells from the right, each (width, text, format).
struct Cell
{
    double width;
    QString text;
    QString format = {};
    bool grows = false; // long text wraps and its row grows to hold it
};

void cells(rpt::DesignBuilder &b, const QString &prefix, double y, double height, const QList<Cell> &row, bool caption)
{
    // x starts at the right edge and moves left by each cell's width before the cell is placed, so
    // the first entry is the rightmost. In the A4 tables the full rows add up to 190; a shorter
    // row leaves its gap at the left.
    double x = b.width();
    int i = 0;
    for (const Cell &c : row) {
        x -= c.width;
        // The prefix and a number from 1 name the cell, such as LineField1, so each call within a
        // design needs a prefix of its own.
        rpt::ReportObject &m = b.memo(prefix + QString::number(++i), QRectF(x, y, c.width, height), c.text);
        m.frame = {true, true, true, true, 0.5};
        m.fontSize = 9;
        m.format = c.format;
        m.stretch = c.grows;
        // Caption style wins over the format: a total row keeps its number format but is bold,
        // centred and grey, while a plain row with a format is aligned to the end.
        if (caption) {
            m.bold = true;
            m.hAlign = rpt::HAlign::Center;
            m.fill = QColor(0xe6, 0xe6, 0xe6);
        } else if (!c.format.isEmpty()) {
            m.hAlign = rpt::HAlign::End;
        }
    }
}

// Company, title and date above; "User" and the page number below.
void frame(rpt::DesignBuilder &b, const QString &title, bool user)
{
    using namespace rpt;
    const double w = b.width();
    // Both variables are declared even when the user line is left out, because setVariables() sets
    // both for each print.
    b.variable(QStringLiteral("Company"));
    b.variable(QStringLiteral("User"));
    b.band(BandKind::ReportTitle, 24);
    ReportObject &company =
        b.memo(QStringLiteral("CompanyText"), QRectF(40, 0, w - 80, 10), QStringLiteral("[Company]"));
    company.bold = true;
    company.fontSize = 14;
    company.hAlign = HAlign::Center;
    ReportObject &t = b.memo(QStringLiteral("Memo1"), QRectF(40, 11, w - 80, 9), title);
    t.fontFamily = QStringLiteral("B Titr");
    t.hAlign = HAlign::Center;
    b.memo(QStringLiteral("DateCaption"), QRectF(26, 2, 16, 7), QStringLiteral("تاریخ :"));
    // The date is kept left to right, so its parts do not change places inside the right-to-left
    // layout.
    b.memo(QStringLiteral("MMDate"), QRectF(0, 2, 26, 7), QStringLiteral("[Date]")).rtl = false;
    b.band(BandKind::PageFooter, 10);
    if (user)
        b.memo(QStringLiteral("UserText"), QRectF(w - 90, 1, 90, 7), QStringLiteral("تهیه کننده : [User]"));
    ReportObject &pages =
        b.memo(QStringLiteral("PageNumber"), QRectF(0, 1, 50, 7), QStringLiteral("صفحه [Page#] از [TotalPages#]"));
    pages.fontSize = 8;
}

// The statement and its case file, two lines.
void headerBand(rpt::DesignBuilder &b, const QString &ds)
{
    using namespace rpt;
    const double w = b.width();
    b.band(BandKind::MasterData, 18, ds);
    // right is the pair's right edge and width covers both parts: the caption takes the 28 next to
    // that edge and the value the rest. FaktorDate, with width 55, thus has its caption from w -
    // 88 to w - 60 and a value 27 wide to the left of it.
    const auto pair = [&](const QString &name, double right, double width, const QString &caption, const QString &text,
                          double y) {
        b.memo(name + QStringLiteral("Caption"), QRectF(right - 28, y, 28, 7), caption).bold = true;
        b.memo(name, QRectF(right - width, y, width - 28, 7), text);
    };
    pair(QStringLiteral("FaktorId"), w, 55, QStringLiteral("شماره :"), field(ds, QStringLiteral("FaktorId")), 0);
    pair(QStringLiteral("FaktorDate"), w - 60, 55, QStringLiteral("تاریخ :"), field(ds, QStringLiteral("FaktorDate")),
         0);
    pair(QStringLiteral("FolderId"), w - 120, 60, QStringLiteral("ش پرونده :"), field(ds, QStringLiteral("FolderId")),
         0);
    // The second line starts at 9 and is 7 high, so it ends at 16, inside the band's 18.
    pair(QStringLiteral("Person"), w, 115, QStringLiteral("نام :"),
         field(ds, QStringLiteral("Name")) + QLatin1Char(' ') + field(ds, QStringLiteral("Family")), 9);
    pair(QStringLiteral("FolderType"), w - 120, 60, QStringLiteral("نوع پرونده :"),
         field(ds, QStringLiteral("FolderType")), 9);
}

// The sums by service type with their totals.
void sumsBands(rpt::DesignBuilder &b)
{
    using namespace rpt;
    b.band(BandKind::MasterData, 8);
    cells(b, QStringLiteral("SumCaption"), 1, 7,
          {{50, QStringLiteral("بابت")},
           {40, QStringLiteral("حساب")},
           {30, QStringLiteral("وضعیت بیماری")},
           {35, QStringLiteral("جمع مبلغ فاکتور")},
           {35, QStringLiteral("جمع مبلغ پرداختی")}},
          true);
    // Of the three bands just this one is bound to kSums; the captions and totals stand in bands
    // without a dataset before and after it.
    b.band(BandKind::MasterData, 7, kSums);
    cells(b, QStringLiteral("SumField"), 0, 7,
          {{50, field(kSums, QStringLiteral("KhadamatTypeName"))},
           {40, field(kSums, QStringLiteral("HesabName"))},
           {30, field(kSums, QStringLiteral("MedicineState"))},
           {35, field(kSums, QStringLiteral("SumFaktorAmount")), QStringLiteral("#,##0")},
           {35, field(kSums, QStringLiteral("SumAmount")), QStringLiteral("#,##0")}},
          false);
    b.band(BandKind::MasterData, 8);
    // 120 is the width of the three text columns, 50 + 40 + 30, which puts both totals under their
    // amounts. Change the widths in all three calls together.
    cells(b, QStringLiteral("SumTotal"), 0, 7,
          {{120, QStringLiteral("جمع کل")},
           {35, sumOf(kSums, QStringLiteral("SumFaktorAmount")), QStringLiteral("#,##0")},
           {35, sumOf(kSums, QStringLiteral("SumAmount")), QStringLiteral("#,##0")}},
          true);
}

// Bands are added from top to bottom, and the cells placed after a band() call use positions
// measured from that band's top, so the order of these calls is the layout.
rpt::ReportDesign statementDesign()
{
    using namespace rpt;
    DesignBuilder b(PaperSize::A4, false);
    frame(b, QStringLiteral("صورت هزینه"), false);
    headerBand(b, kHeader);
    b.band(BandKind::MasterData, 9);
    cells(b, QStringLiteral("LineCaption"), 2, 7,
          {{16, QStringLiteral("شماره")},
           {20, QStringLiteral("تاریخ")},
           {34, QStringLiteral("بابت")},
           {26, QStringLiteral("حساب")},
           {28, QStringLiteral("جمع مبلغ فاکتور")},
           {28, QStringLiteral("مبلغ پرداختی")},
           {38, QStringLiteral("شرح")}},
          true);
    b.band(BandKind::MasterData, 7, kLines);
    cells(b, QStringLiteral("LineField"), 0, 7,
          {{16, field(kLines, QStringLiteral("DirectPaymentId"))},
           {20, field(kLines, QStringLiteral("Date"))},
           {34, field(kLines, QStringLiteral("KhadamatTypeName"))},
           {26, field(kLines, QStringLiteral("HesabName"))},
           {28, field(kLines, QStringLiteral("FaktorAmount")), QStringLiteral("#,##0")},
           {28, field(kLines, QStringLiteral("Amount")), QStringLiteral("#,##0")},
           // a goods line's comment runs long (the goods, its count and the typed words)
           {38, field(kLines, QStringLiteral("Cmnt")), {}, true}},
          false);
    b.band(BandKind::MasterData, 10);
    // 96 covers number, date, service and account (16 + 20 + 34 + 26), so the two sums fall under
    // their columns; the comment's 38 at the left stays empty.
    cells(b, QStringLiteral("LineTotal"), 0, 7,
          {{96, QStringLiteral("جمع")},
           {28, sumOf(kLines, QStringLiteral("FaktorAmount")), QStringLiteral("#,##0")},
           {28, sumOf(kLines, QStringLiteral("Amount")), QStringLiteral("#,##0")}},
          true);
    sumsBands(b);
    return b.design();
}

// Uses the statement's header and sums without its lines. As the dataset names are the same,
// statement() can bind the data for both prints in one way.
rpt::ReportDesign groupDesign()
{
    using namespace rpt;
    DesignBuilder b(PaperSize::A4, false);
    frame(b, QStringLiteral("صورت هزینه به تفکیک خدمات"), true);
    headerBand(b, kHeader);
    sumsBands(b);
    return b.design();
}

// Reads one wide row per statement, in which each service type has its own set of amount columns,
// and turns it into a table with a line per type. Header and table therefore share the kZelto
// dataset.
rpt::ReportDesign zeltoGroupDesign()
{
    using namespace rpt;
    DesignBuilder b(PaperSize::A4, false);
    frame(b, QStringLiteral("صورت هزینه به تفکیک خدمات"), true);
    headerBand(b, kZelto);
    const double w = b.width();
    const QStringList amounts = ExpenseSummaryData::amountNames();
    // A row per service type, the five amounts across.
    const QStringList captions{QStringLiteral("پرداختی خیریه"), QStringLiteral("پرداختی بیمار"),
                               QStringLiteral("کل هزینه فاکتور"), QStringLiteral("پرداختی بیمه"),
                               QStringLiteral("پرداختی آزاد")};
    const int types = int(typeCaptions().size());
    const double rowH = 7;
    // Two rows are added for the captions and the total: with 16 types this is 7 × 18 + 4 = 130.
    b.band(BandKind::MasterData, rowH * (types + 2) + 4, kZelto);
    QList<Cell> head{{45, QStringLiteral("بابت")}};
    for (const QString &c : captions)
        head.append({(w - 45) / 5, c});
    cells(b, QStringLiteral("TypeCaption"), 0, rowH, head, true);
    // The extra pass at t == types makes the total row. Its field names leave out the stem: "Sum"
    // + stem + amount for a type, "Sum" + amount for the total.
    for (int t = 0; t <= types; ++t) {
        const bool total = t == types;
        QList<Cell> row{{45, total ? QStringLiteral("جمع کل") : typeCaptions().at(t)}};
        for (const QString &a : amounts)
            row.append({(w - 45) / 5, field(kZelto, QStringLiteral("Sum") + (total ? QString() : stemAt(t)) + a),
                        QStringLiteral("#,##0")});
        cells(b, QStringLiteral("Type%1_").arg(t), rowH * (t + 1), rowH, row, total);
    }
    return b.design();
}

// Starts from the general list design and adapts it: one column per service type, the statement
// variables and a closing total. The widths add up to 100 for the first five columns, 16 × 16.5 =
// 264 for the types and 22 for the sum, 386 in all, which is why the sheet is A3.
rpt::ReportDesign rokeshDesign()
{
    QList<rpt::ListColumn> columns{{QStringLiteral("FaktorDate"), QStringLiteral("تاریخ"), 22, {}},
                                   {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 14, {}},
                                   {QStringLiteral("Name"), QStringLiteral("نام"), 18, {}},
                                   {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 22, {}},
                                   {QStringLiteral("BankNumber"), QStringLiteral("شماره حساب"), 24, {}}};
    for (int t = 0; t < typeCaptions().size(); ++t)
        columns.append({QStringLiteral("Sum") + stemAt(t) + QStringLiteral("Amount"), typeCaptions().at(t), 16.5,
                        QStringLiteral("#,##0")});
    columns.append({QStringLiteral("SumAmount"), QStringLiteral("جمع"), 22, QStringLiteral("#,##0")});
    rpt::ReportDesign design =
        rpt::makeListDesign(kHeader, columns, QStringLiteral("صورت هزینه ها"), rpt::PaperSize::A3, true);
    design.variables.push_back({QStringLiteral("Company"), QString()});
    design.variables.push_back({QStringLiteral("User"), QString()});
    rpt::ReportPage &page = design.pages.front();
    // The general list prints [CompanyName]; this print has to show the statement company, which
    // setVariables() supplies as Company. Only an object whose whole text matches is changed.
    for (rpt::Band &band : page.bands)
        for (rpt::ReportObject &o : band.objects)
            if (o.text == QLatin1String("[CompanyName]"))
                o.text = QStringLiteral("[Company]");
    // the grand total under the last column
    rpt::Band summary;
    summary.kind = rpt::BandKind::ReportSummary;
    summary.name = QStringLiteral("ReportSummary1");
    summary.height = 9;
    const double w = page.setup.printableWidth();
    rpt::ReportObject caption;
    caption.name = QStringLiteral("TotalCaption");
    caption.rect = QRectF(22, 1, w - 22, 7);
    caption.text = QStringLiteral("جمع کل     تهیه کننده : [User]");
    caption.bold = true;
    summary.objects.push_back(caption);
    rpt::ReportObject total;
    total.name = QStringLiteral("Total");
    // The total is 22 wide like the SumAmount column, and the caption starts where it ends; change
    // the three widths together.
    total.rect = QRectF(0, 1, 22, 7);
    total.text = sumOf(kHeader, QStringLiteral("SumAmount"));
    total.format = QStringLiteral("#,##0");
    total.bold = true;
    total.frame = {true, true, true, true, 0.5};
    summary.objects.push_back(total);
    page.bands.push_back(summary);
    return design;
}

// Puts a report into p only when each step has succeeded; otherwise p.error holds the reason and p
// tests as false. The folder is made first, as the design file cannot be written without it.
bool load(Prepared &p, Print print)
{
    QString error;
    QDir().mkpath(QFileInfo(designFile(print)).absolutePath());
    if (!rpt::ensureDesignFile(designFile(print), builtIn(print), &error)) {
        p.error = error;
        return false;
    }
    auto report = std::make_unique<rpt::Report>();
    if (!report->load(designFile(print))) {
        p.error = report->errorString();
        return false;
    }
    p.report = std::move(report);
    return true;
}

// Company and User are set after prepareReport(), so the values given here are the last ones set.
void setVariables(rpt::Report &report)
{
    prepareReport(report);
    report.setVariable(QStringLiteral("Company"), organisation().StatementCompanyName);
    report.setVariable(QStringLiteral("User"),
                       QString(session().CurrentUserFirstName + QLatin1Char(' ') + session().CurrentUserFamily));
}

std::unique_ptr<MemoryTableModel> tableOf(const ExpenseSummaryData::Table &t)
{
    auto model = std::make_unique<MemoryTableModel>();
    model->setTable(t.fields, t.rows);
    return model;
}

} // namespace

// The special members are defined here because the header only forward-declares the model and
// report classes, and unique_ptr needs the complete types to delete them.
Prepared::Prepared() = default;
// Members are destroyed in reverse order of declaration, so the report goes before the models it
// points to. Keep report declared after them.
Prepared::~Prepared() = default;
// Moving hands over the pointers while the models stay at their addresses, so the datasets bound
// to the report remain valid in the moved object.
Prepared::Prepared(Prepared &&) noexcept = default;

QString fileName(Print print)
{
    // There is no default case: ZeltoRokesh leaves the switch for the last return, and so would a
    // new print that has no case of its own. builtIn() is laid out the same way, and both need the
    // new case.
    switch (print) {
    case Print::Statement:
        return QStringLiteral("SoratHazineh.fr3");
    case Print::Group:
        return QStringLiteral("SoratHazinehGroup.fr3");
    case Print::ZeltoGroup:
        return QStringLiteral("ZeltoSoratHazinehGroup.fr3");
    case Print::ZeltoRokesh:
        break;
    }
    return QStringLiteral("ZeltoRokeshA3.fr3");
}

rpt::ReportDesign builtIn(Print print)
{
    switch (print) {
    case Print::Statement:
        return statementDesign();
    case Print::Group:
        return groupDesign();
    case Print::ZeltoGroup:
        return zeltoGroupDesign();
    case Print::ZeltoRokesh:
        break;
    }
    return rokeshDesign();
}

Prepared statement(Print print, int faktorId)
{
    Prepared p;
    if (!load(p, print))
        return p;
    // The Zelto print takes a single table under kZelto, asked for with a list of one id; the
    // others take three queries under the numbered names. The lines are bound for Group too,
    // though its built-in design does not use them.
    if (print == Print::ZeltoGroup) {
        p.header = tableOf(ExpenseSummaryData::zeltoSummary(SQLConn(), {faktorId}, false));
        p.report->setDataset(kZelto, p.header.get());
    } else {
        p.header = rowsOf(ExpenseSummaryData::headerQuery(faktorId));
        p.lines = rowsOf(ExpenseSummaryData::linesQuery(faktorId));
        p.sums = rowsOf(ExpenseSummaryData::typeSumsQuery(faktorId));
        // The report gets plain pointers; p keeps the ownership, so the models have to stay in it
        // as long as the report is used.
        p.report->setDataset(kHeader, p.header.get());
        p.report->setDataset(kLines, p.lines.get());
        p.report->setDataset(kSums, p.sums.get());
    }
    setVariables(*p.report);
    return p;
}

Prepared summary(const QList<int> &faktorIds)
{
    Prepared p;
    if (!load(p, Print::ZeltoRokesh))
        return p;
    p.header = tableOf(ExpenseSummaryData::zeltoSummary(SQLConn(), faktorIds, true));
    // The rows come from zeltoSummary() as for ZeltoGroup, but are bound as kHeader, the name that
    // rokeshDesign() gives its list.
    p.report->setDataset(kHeader, p.header.get());
    setVariables(*p.report);
    return p;
}

void show(QWidget *parent, Prepared &prepared)
{
    // The error is checked first because a failed load leaves no report to pass on, so the hook is
    // not called for a failure.
    if (!prepared) {
        TLib::Message(prepared.error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    if (previewHook()) {
        previewHook()(*prepared.report);
        return;
    }
    prepared.report->showPreview(parent);
}

void design(QWidget *parent, Print print)
{
    Prepared p;
    // Only the design is loaded: no datasets are bound and no variables set here.
    if (!load(p, print)) {
        TLib::Message(p.error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    p.report->showDesigner(parent);
}

void setPreviewHook(std::function<void(rpt::Report &)> hook)
{
    // Setting an empty function brings the preview back, since show() tests the hook before
    // calling it.
    previewHook() = std::move(hook);
}

} // namespace money::ExpensePrints
