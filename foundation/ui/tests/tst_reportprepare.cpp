// The shared print convention: what a printing screen's report receives from the session.

#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/NumberToString.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace {

// Runs pdftotext with "-" as its output, so the text comes back on standard output. If the tool
// cannot start, the result is empty. Whitespace and colons are removed, so expected texts must go
// through squeezed() before they are compared.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // Waits up to 60 seconds; the output is read after that.
    p.waitForFinished(60000);
    QString s = QString::fromUtf8(p.readAllStandardOutput());
    // Direction marks and the loosely placed neutrals of right-to-left lines do not matter here.
    s.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\s:]")));
    return s;
}

// Brings an expected text to the form pdfText() returns: "لیست مددجویان" loses its space, while
// "1402/07/15" stays as it is.
QString squeezed(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("[\\s:]")));
}

} // namespace

// The tests export a report to PDF and search the text read back from it. The session values they
// expect are set once in initTestCase() and shared by all of them.
class TstReportPrepare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fillsTheConventionObjects();
    void leavesWhatTheDesignLacks();
    void designPathUnderProgramFolder();
    void amountInWordsFunction_data();
    void amountInWordsFunction();

private:
    // Holds the PDFs and also serves as the program folder in designPathUnderProgramFolder(). It
    // is removed with the test object.
    QTemporaryDir m_dir;
};

void TstReportPrepare::initTestCase()
{
    // A skip in initTestCase() skips the whole class, as no PDF text could be read without the
    // tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    installReportSupport();
    // References, not copies: the values must land in the shared session objects that
    // prepareReport() reads.
    TodayDate &t = todayDate();
    Organisation &o = organisation();
    t.ShamsiToday = QStringLiteral("1402/07/15");
    o.OrganisationName = QStringLiteral("موسسه خیریه امید");
    QImage logo(16, 16, QImage::Format_RGB32);
    // One plain colour, so a point inside the picture tests the same however the logo is scaled.
    logo.fill(Qt::darkGreen);
    o.CompanyLogoImage = logo;
}

void TstReportPrepare::fillsTheConventionObjects()
{
    rpt::Report report;
    // The design has a title text of its own, "عنوان طرح". The title given to prepareReport() must
    // replace it, which is why the test also checks that it is absent from the PDF.
    report.setDesign(rpt::makeListDesign(QStringLiteral("frxDBDataset1"),
                                         {{QStringLiteral("Name"), QStringLiteral("نام"), 50, {}}},
                                         QStringLiteral("عنوان طرح")));
    QStandardItemModel model(1, 1);
    // The header label is the field name by which the design's column finds its value.
    model.setHorizontalHeaderLabels({QStringLiteral("Name")});
    model.setData(model.index(0, 0), QStringLiteral("مددجو"));
    report.setDataset(QStringLiteral("frxDBDataset1"), &model);
    prepareReport(report, QStringLiteral("لیست مددجویان"));
    const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
    QVERIFY(report.exportPdf(path));
    const QString text = pdfText(path);
    QVERIFY(text.contains(squeezed(QStringLiteral("1402/07/15"))));
    QVERIFY(text.contains(squeezed(QStringLiteral("لیست مددجویان"))));
    QVERIFY(!text.contains(squeezed(QStringLiteral("عنوان طرح"))));
    QVERIFY(text.contains(squeezed(prjVars::ReportCreditLine)));
    QVERIFY(text.contains(squeezed(QStringLiteral("موسسه خیریه امید"))));
    // The logo sits in the picture "Picture1" at the top right of the title.
    const QImage page = report.renderPage(0, 72);
    // A4 width less a 10 mm margin on each side, 190 mm.
    const double w = 210 - 20;
    // The centre of a 25 mm square at the right end of the title: 10 + 190 - 12.5 = 187.5 mm
    // across and 22.5 mm down. At 72 dots per inch that is pixel 531, 63.
    const QPointF centreMm(10 + w - 12.5, 10 + 12.5);
    QCOMPARE(page.pixelColor(int(centreMm.x() / 25.4 * 72), int(centreMm.y() / 25.4 * 72)), QColor(Qt::darkGreen));
}

void TstReportPrepare::leavesWhatTheDesignLacks()
{
    rpt::DesignBuilder b;
    // A title band with a single memo, so the design has no picture, credit line or date for
    // prepareReport() to fill.
    b.band(rpt::BandKind::ReportTitle, 20);
    b.memo(QStringLiteral("Memo1"), QRectF(0, 0, 100, 10), QStringLiteral("عنوان طرح"));
    rpt::Report report;
    report.setDesign(b.design());
    prepareReport(report); // no title: "Memo1" keeps the design's text; absent objects are skipped
    const QString path = m_dir.filePath(QStringLiteral("plain.pdf"));
    QVERIFY(report.exportPdf(path));
    QVERIFY(pdfText(path).contains(squeezed(QStringLiteral("عنوان طرح"))));
}

void TstReportPrepare::designPathUnderProgramFolder()
{
    // Points the shared settings at the empty temporary folder. The path is then predictable, and
    // the design is certain not to exist.
    programSettings().ProgramFolder = m_dir.path();
    QCOMPARE(reportDesignPath(QStringLiteral("Financial"), QStringLiteral("VarizList.fr3")),
             QDir(m_dir.path()).filePath(QStringLiteral("Files/Reports/Financial/VarizList.fr3")));
    rpt::Report report;
    // Loading a missing design returns false, and the error text must name the file.
    QVERIFY(!report.load(reportDesignPath(QStringLiteral("Financial"), QStringLiteral("VarizList.fr3"))));
    QVERIFY(report.errorString().contains(QStringLiteral("VarizList.fr3")));
}

// The expected words come from NumberToWords() itself, so the rows test how the report passes the
// amount on, not the wording. The amounts arrive as a 64-bit integer, a text and plain integers.
void TstReportPrepare::amountInWordsFunction_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << QVariant(qlonglong(1250000)) << NumberToWords(QStringLiteral("1250000")).trimmed();
    QTest::newRow("text digits") << QVariant(QStringLiteral("500")) << NumberToWords(QStringLiteral("500")).trimmed();
    // A negative amount is the word "منفی" followed by the words of its absolute value, here 20.
    QTest::newRow("negative") << QVariant(-20)
                              << QStringLiteral("منفی ") + NumberToWords(QStringLiteral("20")).trimmed();
    QTest::newRow("zero") << QVariant(0) << NumberToWords(QStringLiteral("0")).trimmed();
}

void TstReportPrepare::amountInWordsFunction()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, expected);
    rpt::DesignBuilder b;
    b.band(rpt::BandKind::MasterData, 10, QStringLiteral("ds"));
    // The bracketed expression is evaluated for each record, and the text after it is printed as
    // it stands. "ds" and "Amount" must match the dataset name and the header label set below.
    b.memo(QStringLiteral("Words"), QRectF(0, 0, 190, 10), QStringLiteral("[NumberToWords(ds.\"Amount\")] ریال"));
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("Amount")});
    model.setData(model.index(0, 0), amount);
    rpt::Report report;
    report.setDesign(b.design());
    report.setDataset(QStringLiteral("ds"), &model);
    const QString path = m_dir.filePath(QStringLiteral("words.pdf"));
    QVERIFY(report.exportPdf(path));
    // The currency word is part of the search, so the amount's words must end right before it.
    QVERIFY2(pdfText(path).contains(squeezed(expected + QStringLiteral(" ریال"))), qPrintable(pdfText(path)));
}

QTEST_MAIN(TstReportPrepare)
#include "tst_reportprepare.moc"
