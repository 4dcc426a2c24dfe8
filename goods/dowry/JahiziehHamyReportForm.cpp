/*
 * Lists dowry pledges filtered by file number, hamy and date range, and prints the same kind of
 * selection. Both actions read the controls through filterOf and get their query from
 * DowryLedger::pledgeReport; showing runs it in the grid, while printing loads it into a model of
 * its own. printDesign lays the page out in code, and its expressions find the rows through the
 * dataset name under which aPrintExecute binds them. The finished report goes to a preview
 * function shared by all instances, which setPreview can replace.
 */
#include "goods/dowry/JahiziehHamyReportForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

namespace {

// Used in the field expressions, for the data band and in setDataset. The three must agree, or the
// printed rows find no data.
const QString kDataset = QStringLiteral("frxDBDataset1");
const QString kTitle = QStringLiteral("گزارش از حامیان جهیزیه");

// Holds the function that displays a report. As a local static it gets its default on first use,
// whether that comes from setPreview or from printing.
std::function<void(rpt::Report &, QWidget *)> &preview()
{
    static std::function<void(rpt::Report &, QWidget *)> show = [](rpt::Report &r, QWidget *parent) {
        r.showPreview(parent);
    };
    return show;
}

// Builds a report expression for one column: Amount becomes [frxDBDataset1."Amount"].
QString field(const QString &name)
{
    return QStringLiteral("[%1.\"%2\"]").arg(kDataset, name);
}

// One cell of a printed row. The width is in the units of DesignBuilder::width().
struct Cell
{
    double width;
    QString text;
    // Empty for plain text. A format also makes cells() align the value to the end, unless the row
    // is a caption row.
    QString format = {};
};

// A row of framed cells from the right.
void cells(rpt::DesignBuilder &b, const QString &prefix, double height, const QList<Cell> &row, bool caption)
{
    // Starts at the right edge and subtracts each width before placing the cell, so x is the
    // cell's left side. On a row of width w, cells of 22 and 22 start at w - 22 and w - 44.
    double x = b.width();
    int i = 0;
    for (const Cell &c : row) {
        x -= c.width;
        // Names are the prefix and a counter from 1, such as Field1 and Field2. Each band passes
        // its own prefix, which keeps the names apart.
        rpt::ReportObject &m = b.memo(prefix + QString::number(++i), QRectF(x, 0, c.width, height), c.text);
        m.frame = {true, true, true, true, 0.5};
        m.fontSize = 9;
        m.format = c.format;
        // The caption style wins over the format: the total row is passed as a caption, so its
        // formatted sum is bold and centred, not aligned to the end.
        if (caption) {
            m.bold = true;
            m.hAlign = rpt::HAlign::Center;
        } else if (!c.format.isEmpty()) {
            m.hAlign = rpt::HAlign::End;
        }
    }
}

} // namespace

// An empty function restores the built-in preview, since calling an empty std::function would
// throw. The change applies to every form of this class.
void TJahiziehHamyReportForm::setPreview(std::function<void(rpt::Report &, QWidget *)> show)
{
    preview() = show ? std::move(show) : [](rpt::Report &r, QWidget *parent) { r.showPreview(parent); };
}

// Builds the filters, the grid and the actions but runs no report; the rows come with the first
// aShowExecute, from its button or from Enter in the file number box.
TJahiziehHamyReportForm::TJahiziehHamyReportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::JahiziehHamyReport.name());
    setWindowTitle(kTitle);
    setLayoutDirection(Qt::RightToLeft);

    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("edtJahiziehId"));
    m_file->setMaximumWidth(100);
    TLib::attachFormatter(m_file, TLib::LiveFormat::NumberDigitsOnly);
    m_hamy = new QComboBox(this);
    m_hamy->setObjectName(QStringLiteral("cmbHamy"));
    m_hamy->setMinimumWidth(180);
    m_hamy->setMaximumWidth(260);
    TPrjLib::CreateHamyCombo(m_hamy);
    // Clears the selection after filling, so the report starts without a hamy filter.
    m_hamy->setCurrentIndex(-1);
    TLib::setEmptiedByDelete(m_hamy, true);
    m_from = FieldControls::datePicker(this, QStringLiteral("edtFromDate"));
    m_to = FieldControls::datePicker(this, QStringLiteral("edtToDate"));
    for (TSolarDatePicker *d : {m_from, m_to})
        d->setMinimumWidth(120);

    QAction *aShow =
        TLib::addScreenAction(this, QStringLiteral("aShow"), QStringLiteral("نمایش"), {}, [this] { aShowExecute(); });
    QAction *aPrint =
        TLib::addScreenAction(this, QStringLiteral("aPrint"), QStringLiteral("چاپ"), {}, [this] { aPrintExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

    auto *title = new QLabel(kTitle, this);
    title->setAlignment(Qt::AlignCenter);
    auto *filters = new QHBoxLayout;
    const auto pair = [&](const QString &caption, QWidget *w) {
        filters->addWidget(new QLabel(caption, this));
        filters->addWidget(w);
    };
    pair(QStringLiteral("شماره جهیزیه :"), m_file);
    pair(QStringLiteral("حامی :"), m_hamy);
    pair(QStringLiteral("از تاریخ :"), m_from);
    pair(QStringLiteral("تا تاریخ :"), m_to);
    filters->addWidget(TLib::actionButton(aShow, this));
    filters->addStretch();

    // HamyName and HamyFamily, like the bride's names, are separate columns here, while the
    // printed page uses the joined full names from the same query.
    m_grid = new ListGrid({column("JahiziehHamyId", "شماره", 60, FooterKind::Count), column("HamyId", "ش حامی", 60),
                           column("HamyName", "نام حامی", 100), column("HamyFamily", "نام خانوادگی حامی", 120),
                           column("JahiziehId", "ش جهیزیه", 70), column("AroosName", "نام عروس", 100),
                           column("AroosFamily", "نام خانوادگی عروس", 120), column("AroosNationalCode", "کد ملی", 100),
                           column("FolderId", "ش پرونده", 70), column("Date", "تاریخ", 90),
                           // the amount and its sum stay in sight beside the date
                           column("Amount", "مبلغ", 120, FooterKind::Sum, true), column("KalaName", "کالا", 130),
                           column("Number", "تعداد", 60), column("Comment", "توضیحات", 180)},
                          QStringLiteral("JahiziehHamyId"), this);
    m_grid->setObjectName(QStringLiteral("grdReport"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(aPrint, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    connect(m_file, &QLineEdit::returnPressed, this, [this] { aShowExecute(); });
}

// Defined here, where Report.h is included, because destroying the unique_ptr in m_report needs
// the complete report type.
TJahiziehHamyReportForm::~TJahiziehHamyReportForm() = default;

namespace {

// Turns the controls into a filter for both showing and printing. A control left empty sets no
// condition: no number for the file, hamyId left at its default, an empty string for a date.
DowryLedger::PledgeFilter filterOf(const QLineEdit *file, const QComboBox *hamy, const TSolarDatePicker *from,
                                   const TSolarDatePicker *to)
{
    DowryLedger::PledgeFilter f;
    f.fileId = FieldControls::number(TLib::latinDigits(file->text()));
    const QVariant h = FieldControls::choice(hamy);
    if (h.isValid())
        f.hamyId = h.toLongLong();
    // A box holding only separators, such as "/ /", has no digits and counts as no date; anything
    // with a digit is passed on trimmed, without a check that the date is complete.
    f.fromDate = FieldControls::digits(from->text()).isEmpty() ? QString() : from->text().trimmed();
    f.toDate = FieldControls::digits(to->text()).isEmpty() ? QString() : to->text().trimmed();
    return f;
}

} // namespace

void TJahiziehHamyReportForm::aShowExecute()
{
    m_grid->Run(DowryLedger::pledgeReport(filterOf(m_file, m_hamy, m_from, m_to)));
}

// Builds the page in code: title, column captions, one data row per pledge and a closing total. It
// depends on no member data, only on the constants above.
rpt::ReportDesign TJahiziehHamyReportForm::printDesign()
{
    using namespace rpt;
    DesignBuilder b(PaperSize::A4, true);
    const double w = b.width();
    b.band(BandKind::ReportTitle, 14);
    ReportObject &t = b.memo(QStringLiteral("TitleText"), QRectF(0, 0, w, 10), kTitle);
    t.bold = true;
    t.fontSize = 14;
    t.hAlign = HAlign::Center;
    // Captions and data cells share these widths, which keeps the columns aligned. They add up to
    // 277, so widening one column calls for narrowing another if the row is to keep its extent.
    const QList<double> widths{22, 22, 55, 55, 25, 35, 45, 18};
    b.band(BandKind::PageHeader, 8);
    cells(b, QStringLiteral("Caption"), 8,
          {{widths[0], QStringLiteral("شماره")},
           {widths[1], QStringLiteral("ش جهیزیه")},
           {widths[2], QStringLiteral("حامی")},
           {widths[3], QStringLiteral("عروس")},
           {widths[4], QStringLiteral("ش پرونده")},
           {widths[5], QStringLiteral("مبلغ")},
           {widths[6], QStringLiteral("کالا")},
           {widths[7], QStringLiteral("تعداد")}},
          true);
    b.band(BandKind::MasterData, 7, kDataset);
    // Each cell must keep the index of its caption above. HamyFullName and AroosFullName have to
    // be in the query's result even though the grid does not show them.
    cells(b, QStringLiteral("Field"), 7,
          {{widths[0], field(QStringLiteral("JahiziehHamyId"))},
           {widths[1], field(QStringLiteral("JahiziehId"))},
           {widths[2], field(QStringLiteral("HamyFullName"))},
           {widths[3], field(QStringLiteral("AroosFullName"))},
           {widths[4], field(QStringLiteral("FolderId"))},
           {widths[5], field(QStringLiteral("Amount")), QStringLiteral("#,##0")},
           {widths[6], field(QStringLiteral("KalaName"))},
           {widths[7], field(QStringLiteral("Number"))}},
          false);
    b.band(BandKind::ReportSummary, 8);
    // The label spans the first five columns, 22 + 22 + 55 + 55 + 25 = 179, so the sum of width 35
    // falls exactly under the amounts.
    cells(b, QStringLiteral("Total"), 8,
          {{widths[0] + widths[1] + widths[2] + widths[3] + widths[4], QStringLiteral("جمع کل :")},
           {widths[5], QStringLiteral("[Sum(%1.\"Amount\")]").arg(kDataset), QStringLiteral("#,##0")}},
          true);
    return b.design();
}

// Runs the query again from the current controls and not from the grid. Filters changed since the
// last show therefore take effect in print, and printing works without showing first.
void TJahiziehHamyReportForm::aPrintExecute()
{
    auto *rows = new MemoryTableModel(this);
    const ListQuery q = DowryLedger::pledgeReport(filterOf(m_file, m_hamy, m_from, m_to));
    // On a query error the message is shown and m_report keeps whatever it held before.
    if (!rows->loadQuery(SQLConn().connectionName(), q.sql, q.params)) {
        TLib::Message(rows->lastError().text(), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    auto report = std::make_unique<rpt::Report>();
    report->setDesign(printDesign());
    report->setDataset(kDataset, rows);
    // The member keeps the report alive after this method returns, for a preview that stays open.
    // It is replaced only once the new report has its design and data.
    m_report = std::move(report);
    preview()(*m_report, this);
}

} // namespace goods
