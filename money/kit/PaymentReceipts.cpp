/*
 * Builds printable receipts from one database row. The design functions describe the four layouts
 * in code, and ensureFinancialDesigns() stores them as files that makeReceipt() then loads and
 * binds to a one-row model. The public receipt functions pick the file and afterwards fill the
 * memos that no dataset column feeds, addressing them by object name. Those names, and the column
 * names inside the placeholders, therefore have to agree between the design functions, the stored
 * files and the row. A Receipt converts to true once its report is complete; otherwise its error
 * text says why.
 */
#include "money/kit/PaymentReceipts.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/text/NumberToString.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QWidget>
#include <cstdlib>

namespace money {

namespace {

// The name ties three things together: the data band, the placeholders made by field() and the
// model bound in makeReceipt(). Design files already on disk contain it too, so a change here
// alone would leave them without data.
const QString kDataset = QStringLiteral("frxDBDataset1");

// Wraps a column name as a report expression: Amount becomes [frxDBDataset1."Amount"]. The dataset
// name is spelled out here and must equal kDataset.
QString field(const QString &name)
{
    return QStringLiteral("[frxDBDataset1.\"%1\"]").arg(name);
}

QString reportsFile(const QString &fileName)
{
    return QDir(programSettings().ProgramFolder).filePath(QStringLiteral("Files/Reports/Financial/") + fileName);
}

// The receipts' common frame: organisation, title, logo and date above; signatures below.
struct ReceiptLayout
{
    rpt::DesignBuilder b{rpt::PaperSize::A5, true};
    // Read from the builder, so b has to stay declared before w: members are initialised in
    // declaration order.
    double w = b.width();
    // Next free position within the data band. Only row() and line() advance it; the title and
    // footer memos use fixed positions in their own bands.
    double y = 0;

    explicit ReceiptLayout(const QString &title)
    {
        using namespace rpt;
        b.variable(QStringLiteral("CompanyName"));
        b.band(BandKind::ReportTitle, 30);
        b.picture(QStringLiteral("Picture1"), QRectF(w - 22, 0, 22, 22));
        ReportObject &company =
            b.memo(QStringLiteral("CompanyName"), QRectF(40, 0, w - 80, 10), QStringLiteral("[CompanyName]"));
        company.bold = true;
        company.fontSize = 14;
        company.hAlign = HAlign::Center;
        ReportObject &t = b.memo(QStringLiteral("Memo1"), QRectF(40, 11, w - 80, 9), title);
        t.fontFamily = QStringLiteral("B Titr");
        t.hAlign = HAlign::Center;
        b.memo(QStringLiteral("DateCaption"), QRectF(26, 2, 16, 7), QStringLiteral("تاریخ :"));
        b.memo(QStringLiteral("MMDate"), QRectF(0, 2, 26, 7), QStringLiteral("[Date]")).rtl = false;
        b.line(QStringLiteral("Line1"), QPointF(0, 28), QPointF(w, 28));
        // 80 is room for ten 8 mm lines. The remittance receipt uses all ten, so another line
        // there needs a taller band.
        b.band(BandKind::MasterData, 80, kDataset);
    }
    // A captioned value on the next line.
    rpt::ReportObject &row(const QString &name, const QString &caption, const QString &text, const QString &format = {})
    {
        // 8 mm a line: the remittance receipt's ten lines fill its band without reaching the signatures
        b.memo(name + QStringLiteral("Caption"), QRectF(w - 38, y, 38, 7), caption).bold = true;
        // The value takes the width left of the caption, with 2 mm between them: it ends at w - 40
        // and the caption starts at w - 38.
        rpt::ReportObject &m = b.memo(name, QRectF(0, y, w - 40, 7), text);
        m.format = format;
        m.frame.bottom = true;
        y += 8;
        return m;
    }
    // A memo across the full width without a caption. It is drawn 1 mm shorter than the step to
    // the next line, so a height of 18 gives a box of 17.
    rpt::ReportObject &line(const QString &name, const QString &text, double height = 8)
    {
        rpt::ReportObject &m = b.memo(name, QRectF(0, y, w, height - 1), text);
        y += height;
        return m;
    }
    // Closes the layout with the signature footer and returns the design. Call it last, because
    // row() and line() would otherwise add their memos after the footer band has begun.
    rpt::ReportDesign finish()
    {
        using namespace rpt;
        b.band(BandKind::PageFooter, 14);
        b.memo(QStringLiteral("SignPayer"), QRectF(w - 60, 0, 60, 8), QStringLiteral("امضای پرداخت کننده")).hAlign =
            HAlign::Center;
        b.memo(QStringLiteral("SignPayee"), QRectF(0, 0, 60, 8), QStringLiteral("امضای دریافت کننده")).hAlign =
            HAlign::Center;
        b.memo(QStringLiteral("IM"), QRectF(60, 7, w - 120, 6), QString()).fontSize = 7;
        return b.design();
    }
};

// The sign is dropped before conversion, so -250000 reads as the words for 250000. A null amount
// converts to 0.
QString amountInWords(const QVariant &amount)
{
    return NumberToWords(QString::number(std::llabs(amount.toLongLong()))).trimmed();
}

// Goes through its steps in order and stops at the first failure with the error set and no report:
// empty row, design files, loading. Columns named in extra are added to the model for values the
// row lacks; setExtra() fills them later.
Receipt makeReceipt(const QString &path, const QVariantMap &row, const QStringList &extra = {})
{
    Receipt r;
    if (row.isEmpty()) {
        r.error = QStringLiteral("ردیف مورد نظر یافت نشد");
        return r;
    }
    QString error;
    if (!ensureFinancialDesigns(&error)) {
        r.error = error;
        return r;
    }
    auto report = std::make_unique<rpt::Report>();
    if (!report->load(path)) {
        r.error = report->errorString();
        return r;
    }
    // The map's keys become the column headers, and these are the names the design's placeholders
    // look up.
    QStringList names = row.keys();
    names << extra;
    r.rows = std::make_unique<QStandardItemModel>(1, int(names.size()));
    r.rows->setHorizontalHeaderLabels(names);
    // A name that the row does not have yields an invalid value, so an extra column starts out
    // empty.
    for (int c = 0; c < names.size(); ++c)
        r.rows->setData(r.rows->index(0, c), row.value(names.at(c)));
    // The report gets a plain pointer to the model, so the model must live as long as the report.
    // Receipt keeps both and declares rows first, which means the report is destroyed before it.
    report->setDataset(kDataset, r.rows.get());
    prepareReport(*report);
    // Handed over last, so that a Receipt testing true has its data bound and is prepared.
    r.report = std::move(report);
    return r;
}

// Writes into the single data row, finding the column by its header. The first match wins, and a
// name without a column is ignored.
void setExtra(Receipt &r, const QString &name, const QVariant &value)
{
    const int c = [&] {
        for (int i = 0; i < r.rows->columnCount(); ++i)
            if (r.rows->headerData(i, Qt::Horizontal).toString() == name)
                return i;
        return -1;
    }();
    if (c >= 0)
        r.rows->setData(r.rows->index(0, c), value);
}

} // namespace

// Defined here because the header only forward-declares the model and report classes, and
// destroying a unique_ptr needs the complete type. Moving passes on the pointers and leaves the
// objects where they are, so the report's link to its model survives.
Receipt::Receipt() = default;
Receipt::~Receipt() = default;
Receipt::Receipt(Receipt &&) noexcept = default;

namespace {

// A payment receipt: number, date, payee, service, account, amount with its words ("Memo6") and title.
ReceiptLayout &paymentRows(ReceiptLayout &l, const QString &key, const QString &amount, const QString &title)
{
    l.row(QStringLiteral("Number"), QStringLiteral("شماره :"), field(key)).rtl = false;
    l.row(QStringLiteral("PaidOn"), QStringLiteral("تاریخ پرداخت :"), field(QStringLiteral("Date"))).rtl = false;
    l.row(QStringLiteral("Person"), QStringLiteral("دریافت کننده :"),
          field(QStringLiteral("PersonInfo")) + QStringLiteral("  (پرونده ") + field(QStringLiteral("FolderId")) +
              QStringLiteral(")"));
    l.row(QStringLiteral("Service"), QStringLiteral("بابت :"), field(QStringLiteral("KhadamatType")));
    l.row(QStringLiteral("Account"), QStringLiteral("حساب :"), field(QStringLiteral("Hesab")));
    l.row(QStringLiteral("Amount"), QStringLiteral("مبلغ (ریال) :"), field(amount), QStringLiteral("#,##0"));
    // Left empty in the design: withAmountInWords() finds this memo by its name and sets the text.
    rpt::ReportObject &words = l.line(QStringLiteral("Memo6"), QString());
    words.fill = QColor(0xf0, 0xf0, 0xf0);
    words.frame = {true, true, true, true, 0.5};
    l.row(QStringLiteral("Title"), QStringLiteral("شرح :"), field(title));
    return l;
}

} // namespace

// The literals are column names of the row from DirectPaymentData::receiptRow, except the title
// and captions. A column renamed there must be renamed here and in the stored design files.
rpt::ReportDesign directPaymentDesign()
{
    ReceiptLayout l(QStringLiteral("رسید پرداخت مستقيم"));
    paymentRows(l, QStringLiteral("DirectPaymentId"), QStringLiteral("Amount"), QStringLiteral("DirectpaymentTitle"));
    l.row(QStringLiteral("Comment"), QStringLiteral("توضیحات :"), field(QStringLiteral("Cmnt"))).stretch = true;
    return l.finish();
}

// Has its own rows instead of paymentRows(), since a remittance also shows its order, service
// group and kind of payment and has no account or title line.
rpt::ReportDesign havalehDesign()
{
    ReceiptLayout l(QStringLiteral("رسید پرداخت حواله"));
    l.row(QStringLiteral("Number"), QStringLiteral("شماره پرداخت :"), field(QStringLiteral("HavalehPayID"))).rtl =
        false;
    l.row(QStringLiteral("PaidOn"), QStringLiteral("تاریخ :"), field(QStringLiteral("Date"))).rtl = false;
    l.row(QStringLiteral("Person"), QStringLiteral("دریافت کننده :"),
          field(QStringLiteral("PersonInfo")) + QStringLiteral("  (پرونده ") + field(QStringLiteral("FolderId")) +
              QStringLiteral(")"));
    l.row(QStringLiteral("Order"), QStringLiteral("دستور :"),
          field(QStringLiteral("OrderId")) + QStringLiteral(" - ") + field(QStringLiteral("OrderCode")));
    l.row(QStringLiteral("Service"), QStringLiteral("بابت :"),
          field(QStringLiteral("KhadamatGroup")) + QStringLiteral(" / ") + field(QStringLiteral("KhadamatType")));
    l.row(QStringLiteral("Kind"), QStringLiteral("نحوه پرداخت :"), field(QStringLiteral("HavalehType")));
    // Printed without a number format, because paymentReprint() supplies this value as finished
    // text.
    l.row(QStringLiteral("Amount"), QStringLiteral("مبلغ (ریال) :"), field(QStringLiteral("ABSAmount")));
    rpt::ReportObject &words = l.line(QStringLiteral("Memo6"), QString());
    words.fill = QColor(0xf0, 0xf0, 0xf0);
    words.frame = {true, true, true, true, 0.5};
    // This memo and "Memo10" below are blank until paymentReprint() writes the comment and the
    // office instruction into them.
    l.row(QStringLiteral("Memo13"), QStringLiteral("توضیحات :"), QString()).stretch = true;
    l.line(QStringLiteral("Memo10"), QString()).bold = true;
    return l.finish();
}

// A letter to the pharmacy rather than a receipt: it asks for the medicines to be handed over up
// to the stated amount.
rpt::ReportDesign daroHavalehDesign()
{
    ReceiptLayout l(QStringLiteral("معرفی نامه دارو"));
    l.line(QStringLiteral("Greeting"), QStringLiteral("داروخانه محترم"));
    // Here "Memo10" names the pharmacy, while in the remittance receipt the same name carries the
    // office instruction.
    rpt::ReportObject &pharmacy = l.line(QStringLiteral("Memo10"), QString());
    pharmacy.bold = true;
    l.line(QStringLiteral("Letter"),
           QStringLiteral("با سلام، خواهشمند است داروهای ") + field(QStringLiteral("PersonInfo")) +
               QStringLiteral(" (پرونده ") + field(QStringLiteral("FolderId")) + QStringLiteral(") را تا سقف مبلغ ") +
               field(QStringLiteral("ABSAmount")) + QStringLiteral(" ریال تحویل فرمایید."),
           18)
        .stretch = true;
    l.row(QStringLiteral("Number"), QStringLiteral("شماره پرداخت :"), field(QStringLiteral("HavalehPayID"))).rtl =
        false;
    l.row(QStringLiteral("PaidOn"), QStringLiteral("تاریخ :"), field(QStringLiteral("Date"))).rtl = false;
    l.row(QStringLiteral("CommentEdit"), QStringLiteral("توضیحات :"), QString()).stretch = true;
    return l.finish();
}

// The figure comes from ABSAmount but the words come from Amount, so the row has to carry both.
rpt::ReportDesign naghdVarizDesign()
{
    ReceiptLayout l(QStringLiteral("رسید پرداخت نقدی از حساب اعتباری"));
    paymentRows(l, QStringLiteral("VarizID"), QStringLiteral("ABSAmount"), QStringLiteral("VarizTitle"));
    return l.finish();
}

bool ensureFinancialDesigns(QString *error)
{
    // The file name "x" serves only to get the folder out of reportsFile(); no such file is made.
    QDir().mkpath(QFileInfo(reportsFile(QStringLiteral("x"))).absolutePath());
    // Stops at the first design that fails, so the error belongs to that one and the later ones
    // are not attempted. The designs are passed as arguments, so each one reached is built even
    // when its file exists.
    return rpt::ensureDesignFile(reportsFile(QStringLiteral("DirectpaymentPrint.fr3")), directPaymentDesign(), error) &&
           rpt::ensureDesignFile(reportsFile(QStringLiteral("HavalehPrint.fr3")), havalehDesign(), error) &&
           rpt::ensureDesignFile(reportsFile(QStringLiteral("DaroHavalehPrint.fr3")), daroHavalehDesign(), error) &&
           rpt::ensureDesignFile(reportsFile(QStringLiteral("NaghdVarizPrint.fr3")), naghdVarizDesign(), error);
}

namespace {

// A receipt whose "Memo6" gives the absolute amount in words.
Receipt withAmountInWords(const QString &fileName, const QVariantMap &row)
{
    Receipt r = makeReceipt(reportsFile(fileName), row);
    // A failed receipt has no report to write to and goes back with its error unchanged.
    if (r)
        r.report->setMemoText(QStringLiteral("Memo6"), QStringLiteral(" مبلغ به حروف : ") +
                                                           amountInWords(row.value(QStringLiteral("Amount"))) +
                                                           QStringLiteral(" ریال"));
    return r;
}

} // namespace

Receipt directPaymentReceipt(const QVariantMap &row)
{
    return withAmountInWords(QStringLiteral("DirectpaymentPrint.fr3"), row);
}

Receipt creditReceipt(const QVariantMap &row)
{
    return withAmountInWords(QStringLiteral("NaghdVarizPrint.fr3"), row);
}

Receipt paymentReprint(const QVariantMap &row, bool ownFolderFirst)
{
    // Kind 3 is the drug remittance, which has its own letter and its own set of memos.
    const bool drug = row.value(QStringLiteral("HavalehTypeID")).toInt() == 3;
    const QString fileName = drug ? QStringLiteral("DaroHavalehPrint.fr3") : QStringLiteral("HavalehPrint.fr3");
    const QString own = QDir(programSettings().ProgramFolder).filePath(QStringLiteral("Files/Financial/") + fileName);
    // Without an own copy, or when the caller does not ask for one, the design in the shared
    // reports folder is used.
    const QString path = ownFolderFirst && QFileInfo::exists(own) ? own : reportsFile(fileName);
    // Both columns are created empty here, because the designs refer to them and the row may not
    // bring them; the two setExtra() calls below give them their values.
    Receipt r = makeReceipt(path, row, {QStringLiteral("ABSAmount"), QStringLiteral("PersonInfo")});
    if (!r)
        return r;
    const QVariant amount = row.value(QStringLiteral("Amount"));
    setExtra(r, QStringLiteral("ABSAmount"),
             amount.isNull() ? QStringLiteral("0") : TLib::StringToPrice(QString::number(amount.toLongLong())));
    // The family name decides: without it the person is shown as unknown even if a first name is
    // present.
    const QString family = row.value(QStringLiteral("Family")).toString();
    setExtra(r, QStringLiteral("PersonInfo"),
             family.isEmpty() ? QStringLiteral("نا مشخص")
                              : row.value(QStringLiteral("Name")).toString() + QLatin1Char(' ') + family);
    const QString comment = row.value(QStringLiteral("Comment")).toString();
    if (drug) {
        r.report->setMemoText(QStringLiteral("Memo10"), row.value(QStringLiteral("HavalehType")).toString());
        r.report->setMemoText(QStringLiteral("CommentEdit"), comment);
        return r;
    }
    r.report->setMemoText(QStringLiteral("Memo6"), amountInWords(amount) + QStringLiteral(" ریال"));
    r.report->setMemoText(QStringLiteral("Memo13"), comment);
    // Payment type 1 with kind 2 goes to accounting for a cheque and with kind 1 to the cash desk;
    // any other payment type with kind 4 goes to the warehouse. Other pairs, such as type 2 with
    // kind 1, leave "Memo10" as the design has it. A missing payment type reads as 0 and so counts
    // as not 1.
    const int payment = row.value(QStringLiteral("PaymentTypeID")).toInt();
    const int kind = row.value(QStringLiteral("HavalehTypeID")).toInt();
    if (payment == 1 && kind == 2)
        r.report->setMemoText(QStringLiteral("Memo10"), QStringLiteral("تحويل حسابداري شود (صدور چك)"));
    else if (payment == 1 && kind == 1)
        r.report->setMemoText(QStringLiteral("Memo10"), QStringLiteral("تحويل صندوق شود (پرداخت نقد)"));
    else if (payment != 1 && kind == 4)
        r.report->setMemoText(QStringLiteral("Memo10"), QStringLiteral("تحويل انبار شود (تحويل كالا)"));
    return r;
}

// Problems arrive in two ways: a receipt without a report carries its own text, while an
// exception, for instance from reading the row, goes to the failure report.
void showDirectPaymentReceipt(QWidget *parent, qint64 key, const std::function<void(rpt::Report &)> &hook)
{
    try {
        Receipt r = directPaymentReceipt(DirectPaymentData::receiptRow(SQLConn(), key));
        if (!r) {
            TLib::Message(r.error, IMsgType::Error, IMsgButton::Ok);
            return;
        }
        // A hook replaces the preview. It must not keep the reference, since the receipt is
        // destroyed when this function returns.
        if (hook)
            hook(*r.report);
        else
            r.report->showPreview(parent);
    } catch (const std::exception &e) {
        FailureReport(parent, QString(), FailureShown::MessageBox).reportError(e);
    }
}

} // namespace money
