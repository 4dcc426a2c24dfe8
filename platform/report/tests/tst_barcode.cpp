/*
 * Checks barcodes from the outside: one test renders a report page to a PNG, has the zbarimg
 * program read it and compares the answer, and the other exports a value that cannot be encoded to
 * PDF and looks for the error mark in its text. Qt Test runs initTestCase() first and feeds
 * decodesBack() one row at a time from decodesBack_data().
 */
#include "ReportTestKit.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rpt;

class TestBarcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void decodesBack_data();
    void decodesBack();
    void unencodableDataShowsErrorMark();
};

void TestBarcode::initTestCase()
{
    // Skipping here skips all the tests of the class.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
}

void TestBarcode::decodesBack_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("symbology");
    QTest::newRow("Code128 goods code") << int(BarcodeType::Code128) << "100245"
                                        << "CODE-128";
    QTest::newRow("Code128 mixed text") << int(BarcodeType::Code128) << "Kala-77/b"
                                        << "CODE-128";
    QTest::newRow("Code39 digits") << int(BarcodeType::Code39) << "4021"
                                   << "CODE-39";
    QTest::newRow("Code39 letters") << int(BarcodeType::Code39) << "BON-2024"
                                    << "CODE-39";
}

void TestBarcode::decodesBack()
{
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(QString, symbology);
    DesignBuilder b(PaperSize::A5);
    b.band(BandKind::MasterData, 30, "frxDBDataset1");
    b.barcode("Barcode1", QRectF(10, 5, 70, 20), BarcodeType(type), "[frxDBDataset1.\"Kala_Code\"]");
    Report report;
    report.setDesign(b.design());
    report.setDataset("frxDBDataset1", testkit::makeModel({"Kala_Code"}, {{data}}, this));
    QTemporaryDir dir;
    const QString png = dir.filePath("barcode.png");
    QVERIFY(report.renderPage(0, 300).save(png));
    int rc = -1;
    const QString out = testkit::runTool("zbarimg", {"--quiet", png}, &rc);
    // zbarimg prints the symbology, a colon and the data, as in CODE-128:100245; trimming drops
    // the line end.
    QCOMPARE(out.trimmed(), symbology + ":" + data);
}

void TestBarcode::unencodableDataShowsErrorMark()
{
    DesignBuilder b(PaperSize::A5);
    b.band(BandKind::ReportTitle, 30);
    b.barcode("Barcode1", QRectF(10, 5, 70, 20), BarcodeType::Code39, "A@B");
    Report report;
    report.setDesign(b.design());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("bad.pdf");
    QVERIFY(report.exportPdf(pdf));
    // Code 39 has no @ sign, so the painter draws the mark as text instead of bars. containsText()
    // strips brackets from both sides, so what is compared is #ERRA@B.
    QVERIFY2(testkit::containsText(testkit::pdfText(pdf), "#ERR[A@B]"), qPrintable(testkit::pdfText(pdf)));
    report.renderPage(0, 100).save("/tmp/rpt/bad.png");
}

QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"
