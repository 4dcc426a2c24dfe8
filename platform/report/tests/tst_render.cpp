/*
 * Renders small reports and reads the results back from outside: PDF text, page counts and titles
 * through command line tools, workbook parts through unzip, and pixels from rendered pages. Most
 * tests follow one path: build a design with makeListDesign or DesignBuilder, attach a model under
 * the dataset name the design uses, export into the shared temporary folder, and search the
 * extracted text. A few look at the prepared pages or the design itself, where the heights and
 * positions of bands can be compared exactly.
 */
#include "ReportTestKit.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/grid/tests/XlsxCells.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/report/render/PdfText.h"
#include "platform/report/render/ReportPainter.h"

#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rpt;

class TestRender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listPrintsFieldsVariablesAndMemos();
    void pageCounts_data();
    void pageCounts();
    void groupBandsWithSums();
    void rightToLeftOrder();
    void amountInWords();
    void programSetsNamedObjects();
    void unknownFieldShowsErrorMark();
    void headerDatasetAndLinesDataset();
    void xlsxKeepsTextAndNumbers();
    void xlsxCutsTextTooLongForACell();
    void xlsxNumbersHeldAsTextAreNumbers();
    void emptyDatasetStillPrintsTitle();
    void stretchingMemoGrowsItsRow_data();
    void stretchingMemoGrowsItsRow();
    void listRowsStretchForLongNames();
    void listTitlesWrapInNarrowColumns();
    void gridModelWithCaptionsKeepsFieldNames();
    void averageSkipsEmptyValues();
    void textHoldsLettersAsStored_data();
    void textHoldsLettersAsStored();
    void titleIsTheReportsTitle_data();
    void titleIsTheReportsTitle();
    void otherFilesAreLeftAlone();

private:
    QString pdf(Report &report, const QString &name);
    QStandardItemModel *people(int count);
    QTemporaryDir m_dir;
};

// The hooks are installed before the first report is made. Without pdftotext the whole suite is
// skipped, not just single tests.
void TestRender::initTestCase()
{
    testkit::installHooks();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

// Returns the path even when the export fails, with the reason logged as a warning, so the failure
// shows in the caller's checks of the file. A name used again, as in data-driven tests, overwrites
// the earlier file.
QString TestRender::pdf(Report &report, const QString &name)
{
    const QString path = m_dir.filePath(name);
    if (!report.exportPdf(path))
        qWarning() << report.errorString();
    return path;
}

// Makes rows whose amounts are 1000, 2000 and so on. The cities come in three consecutive runs,
// since i * 3 / count only grows: six rows give the indexes 0, 0, 1, 1, 2, 2. Group bands rely on
// equal values being adjacent. The test object owns the model, so callers do not delete it.
QStandardItemModel *TestRender::people(int count)
{
    static const QStringList cities = {"تهران", "شیراز", "تبریز"};
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows << QVariantList{i + 1, QStringLiteral("مددجو %1").arg(i + 1), qlonglong(1000) * (i + 1),
                             cities[i * 3 / std::max(1, count)]};
    return testkit::makeModel({"Id", "Name", "Amount", "City"}, rows, this);
}

void TestRender::listPrintsFieldsVariablesAndMemos()
{
    Report report;
    report.setDesign(makeListDesign("frxDBDataset1",
                                    {{"Id", "ردیف", 15, {}}, {"Name", "نام", 60, {}}, {"Amount", "مبلغ", 35, "#,##0"}},
                                    "لیست پرداخت ها"));
    auto *model = people(3);
    // Row 2, column 2 is the amount of the third person. A seven-digit value shows that the
    // column's format puts in both thousands separators.
    model->setData(model->index(2, 2), qlonglong(1250000));
    report.setDataset("frxDBDataset1", model);
    report.setVariable("CompanyName", "موسسه خیریه نمونه");
    // setMemoText tells whether the design has a memo of that name, so these lines also check that
    // the list layout provides both.
    QVERIFY(report.setMemoText("MMDate", "1402/05/01"));
    QVERIFY(report.setMemoText("IM", "نرم افزار مددکاری ولنورا"));
    const QString text = testkit::pdfText(pdf(report, "list.pdf"));
    for (const char *expected : {"موسسه خیریه نمونه", "لیست پرداخت ها", "1402/05/01", "نرم افزار مددکاری ولنورا",
                                 "مددجو 1", "مددجو 3", "1,250,000", "مبلغ", "صفحه 1 از 1"})
        QVERIFY2(testkit::containsText(text, QString::fromUtf8(expected)), qPrintable(text));
}

void TestRender::pageCounts_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("groupPerPage");
    QTest::addColumn<int>("pages");
    // 277 mm printable, 10 mm header and footer, 10 mm rows: 25 rows a page.
    QTest::newRow("no rows") << 0 << false << 1;
    QTest::newRow("one row") << 1 << false << 1;
    QTest::newRow("full page") << 25 << false << 1;
    QTest::newRow("one over") << 26 << false << 2;
    QTest::newRow("hundred") << 100 << false << 4;
    // Nine rows make three groups of three. The first group must not leave an empty page before
    // it, so the result is 3 and not 4.
    QTest::newRow("each group on a new page") << 9 << true << 3;
    // Each city has 30 rows, which take one full page of 25 and a second with 5, so three groups
    // need 6 pages.
    QTest::newRow("groups longer than a page") << 90 << true << 6;
}

void TestRender::pageCounts()
{
    QFETCH(int, rows);
    QFETCH(bool, groupPerPage);
    QFETCH(int, pages);
    DesignBuilder b;
    b.band(BandKind::PageHeader, 10);
    b.memo("Head", QRectF(0, 0, 100, 10), "سرصفحه");
    if (groupPerPage) {
        // The group header has no height: it forces the page break but takes no room from the 25
        // rows.
        b.band(BandKind::GroupHeader, 0, {}, "ds.\"City\"").startNewPage = true;
    }
    b.band(BandKind::MasterData, 10, "ds");
    b.memo("Row", QRectF(0, 0, 100, 10), "[ds.\"Name\"]");
    b.band(BandKind::PageFooter, 10);
    b.memo("Foot", QRectF(0, 0, 100, 10), "[Page]/[TotalPages]");
    Report report;
    report.setDesign(b.design());
    report.setDataset("ds", people(rows));
    // The count is asked for before the export, and the written file must then agree with it.
    QCOMPARE(report.pageCount(), pages);
    const QString path = pdf(report, "pages.pdf");
    QCOMPARE(testkit::pdfPages(path), pages);
    // Both markers take the same number, so for four pages this looks for 4/4, the footer of the
    // last page.
    QVERIFY(testkit::pdfText(path).contains(QStringLiteral("%1/%1").arg(pages)));
}

// Sums, counts and line numbers start again with each group, while the summary band adds up the
// whole report: 3,000 + 7,000 + 11,000 is 21,000.
void TestRender::groupBandsWithSums()
{
    DesignBuilder b;
    b.band(BandKind::GroupHeader, 10, {}, "ds.\"City\"");
    b.memo("City", QRectF(0, 0, 100, 10), "شهر: [ds.\"City\"]");
    b.band(BandKind::MasterData, 8, "ds");
    b.memo("Row", QRectF(100, 0, 90, 8), "[Line]. [ds.\"Name\"]");
    b.band(BandKind::GroupFooter, 8);
    // The footer prints once the group's rows are done, and must still name the city of the group
    // that just ended.
    b.memo("Sum", QRectF(0, 0, 190, 8), "جمع [ds.\"City\"]: [Sum(ds.\"Amount\")] تعداد [Count()]").format = "#,##0";
    b.band(BandKind::ReportSummary, 8);
    b.memo("Total", QRectF(0, 0, 190, 8), "جمع کل: [Sum(ds.\"Amount\")]").format = "#,##0";
    Report report;
    report.setDesign(b.design());
    report.setDataset("ds", people(6)); // two rows each in Tehran, Shiraz, Tabriz
    const QString text = testkit::pdfText(pdf(report, "groups.pdf"));
    const QStringList expectedInOrder = {"شهر: تهران",
                                         "1. مددجو 1",
                                         "2. مددجو 2",
                                         "جمع تهران: 3,000 تعداد 2",
                                         "شهر: شیراز",
                                         "1. مددجو 3",
                                         "جمع شیراز: 7,000 تعداد 2",
                                         "شهر: تبریز",
                                         "جمع تبریز: 11,000 تعداد 2",
                                         "جمع کل: 21,000"};
    qsizetype at = 0;
    const QString squeezed = testkit::squeezed(text);
    // Each search starts where the previous text was found, so the texts must appear in this order
    // and not merely somewhere in the output.
    for (const QString &e : expectedInOrder) {
        const qsizetype found = squeezed.indexOf(testkit::squeezed(e), at);
        QVERIFY2(found >= 0, qPrintable(e + " in\n" + text));
        at = found;
    }
}

// Checks the order twice: first in the extracted text, then by the positions on the page, which do
// not depend on how the extraction orders a line.
void TestRender::rightToLeftOrder()
{
    DesignBuilder b;
    b.band(BandKind::ReportTitle, 20);
    b.memo("Sentence", QRectF(0, 0, 190, 10), "اول دوم سوم");
    b.memo("RightColumn", QRectF(150, 10, 40, 10), "راست");
    b.memo("LeftColumn", QRectF(0, 10, 40, 10), "چپ");
    Report report;
    report.setDesign(b.design());
    const QString path = pdf(report, "rtl.pdf");
    QVERIFY(testkit::pdfText(path).contains("اول دوم سوم"));
    // Glyphs read from right to left along each line spell the words in their order.
    const QString bbox = testkit::plainText(testkit::runTool("pdftotext", {"-bbox", path, "-"}));
    QMap<int, QMap<double, QString>> lines; // y -> x -> glyph
    const QRegularExpression re("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)<");
    for (auto it = re.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        // Vertical positions are grouped in steps of 5 points, so pieces of one line share a key.
        // The horizontal position is negated because the map sorts upwards: x = 500 becomes -500
        // and comes before -300, which reads the line from right to left.
        lines[int(m.captured(2).toDouble() / 5)][-m.captured(1).toDouble()] += m.captured(3);
    }
    QStringList read;
    // The pieces are joined without spaces, which is why the expected strings below have none.
    for (const auto &line : lines)
        read << QStringList(line.values()).join(QString());
    QVERIFY2(read.size() == 2, qPrintable(read.join('\n')));
    QCOMPARE(read[0], QStringLiteral("اولدومسوم"));
    QCOMPARE(read[1], QStringLiteral("راستچپ"));
    // Start alignment of a right-to-left memo is its right edge.
    QVERIFY(-lines.first().firstKey() > 595.0 / 2);
}

void TestRender::amountInWords()
{
    DesignBuilder b;
    b.band(BandKind::MasterData, 10, "frxDBDataset1");
    // Abs drops the sign before the number is put into words, while the second memo prints the
    // same field with its minus.
    b.memo("Memo6", QRectF(0, 0, 190, 10), "مبلغ به حروف : [NumberToWords(Abs(frxDBDataset1.\"Amount\"))] ریال");
    b.memo("Memo7", QRectF(0, 0, 50, 10), "[frxDBDataset1.\"Amount\"]").format = "#,##0";
    auto *model = testkit::makeModel({"Amount"}, {{qlonglong(-1250000)}}, this);
    Report report;
    report.setDesign(b.design());
    report.setDataset("frxDBDataset1", model);
    const QString text = testkit::pdfText(pdf(report, "words.pdf"));
    const QString words = testkit::numberWords(1250000);
    // Guards the next check: with an empty or very short result, the search would say little about
    // the words themselves.
    QVERIFY(words.size() > 20);
    QVERIFY2(testkit::containsText(text, "مبلغ به حروف : " + words + " ریال"), qPrintable(text));
    QVERIFY2(text.contains("-1,250,000"), qPrintable(text));
}

// Exports the same report twice, first with the defaults of the design and then with values set by
// the program, so the second export must not reuse what was prepared for the first.
void TestRender::programSetsNamedObjects()
{
    DesignBuilder b;
    b.variable("CompanyName", "پیش فرض");
    b.band(BandKind::ReportTitle, 40);
    b.memo("Memo1", QRectF(0, 0, 100, 10), "[CompanyName]");
    b.memo("MMDate", QRectF(100, 0, 90, 10), "[Date]");
    b.picture("Picture1", QRectF(0, 15, 20, 20));
    Report report;
    report.setDesign(b.design());
    // Object names are found regardless of case, as the design calls this one Picture1.
    QVERIFY(report.hasObject("picture1"));
    QVERIFY(!report.hasObject("DateText"));
    // The setters refuse an unknown name, and also an object of the wrong kind: no text for a
    // picture and no image for a memo.
    QVERIFY(!report.setMemoText("DateText", "x"));
    QVERIFY(!report.setMemoText("Picture1", "x"));
    QVERIFY(!report.setPicture("Memo1", QImage()));

    QString text = testkit::pdfText(pdf(report, "defaults.pdf"));
    QVERIFY(text.contains("پیش فرض"));
    // The program has not set Date yet, so the expression falls back to the current day that the
    // test kit supplies.
    QVERIFY(text.contains(testkit::solarToday));

    report.setVariable("CompanyName", "خیریه نمونه");
    // Text set by the program is printed as it stands. The brackets must come out literally and
    // not be evaluated as they would be in a design.
    QVERIFY(report.setMemoText("MMDate", "1402/01/01 [not an expression]"));
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QVERIFY(report.setPicture("Picture1", logo));
    text = testkit::pdfText(pdf(report, "named.pdf"));
    QVERIFY(text.contains("خیریه نمونه"));
    QVERIFY2(text.contains("1402/01/01") && text.contains("[not an expression]"), qPrintable(text));
    const QImage page = report.renderPage(0, 72);
    // The first 10 in each sum is the page margin and the last is half the picture's size of 20
    // mm.
    const QPointF mm(10 + 10, 10 + 15 + 10); // centre of the picture
    // At 72 dots per inch a pixel is one point, so 20 mm across and 35 mm down become pixel 56,
    // 99.
    QCOMPARE(page.pixelColor(int(mm.x() / 25.4 * 72), int(mm.y() / 25.4 * 72)), QColor(Qt::blue));
}

void TestRender::unknownFieldShowsErrorMark()
{
    DesignBuilder b;
    b.band(BandKind::MasterData, 10, "ds");
    b.memo("Bad", QRectF(0, 0, 190, 10), "[ds.\"Missing\"]");
    Report report;
    report.setDesign(b.design());
    report.setDataset("ds", people(2));
    // The mark repeats the failed expression, so the printout itself tells which field is missing.
    QVERIFY(testkit::containsText(testkit::pdfText(pdf(report, "bad.pdf")), "#ERR[ds.\"Missing\"]"));
    const QImage page = report.renderPage(0, 100);
    bool red = false;
    // The rows stand at the top of the page, so its upper quarter is enough. The limits on red and
    // green accept the softened edges of red letters but not black text or white paper.
    for (int y = 0; y < page.height() / 4 && !red; ++y)
        for (int x = 0; x < page.width() && !red; ++x)
            red = page.pixelColor(x, y).red() > 200 && page.pixelColor(x, y).green() < 80;
    QVERIFY(red);
}

// Uses two datasets in one report: the lines drive the repeated band, while the title reads the
// sale number from a dataset that no band is bound to.
void TestRender::headerDatasetAndLinesDataset()
{
    DesignBuilder b;
    b.band(BandKind::ReportTitle, 10);
    b.memo("Head", QRectF(0, 0, 190, 10), "فاکتور شماره [frxDBDataset1.\"SaleNo\"]");
    b.band(BandKind::MasterData, 8, "frxDBDataset2");
    b.memo("Line", QRectF(0, 0, 190, 8), "[frxDBDataset2.\"Text\"] × [frxDBDataset2.\"Number\"]");
    b.band(BandKind::ReportSummary, 8);
    // The sum names its dataset and adds the two lines, 2 + 3.
    b.memo("Sum", QRectF(0, 0, 190, 8), "جمع تعداد [Sum(frxDBDataset2.\"Number\")]");
    Report report;
    report.setDesign(b.design());
    report.setDataset("frxDBDataset1", testkit::makeModel({"SaleNo"}, {{77}}, this));
    report.setDataset("frxDBDataset2", testkit::makeModel({"Text", "Number"}, {{"برنج", 2}, {"روغن", 3}}, this));
    const QString text = testkit::pdfText(pdf(report, "faktor.pdf"));
    for (const char *e : {"فاکتور شماره 77", "برنج × 2", "روغن × 3", "جمع تعداد 5"})
        QVERIFY2(testkit::containsText(text, QString::fromUtf8(e)), qPrintable(text));
}

void TestRender::xlsxKeepsTextAndNumbers()
{
    // unzip is needed only by the workbook tests, so its absence skips them one at a time and not
    // the whole suite.
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        QSKIP("unzip is not installed");
    Report report;
    report.setDesign(makeListDesign("ds", {{"Name", "نام", 60, {}}, {"Amount", "مبلغ", 35, "#,##0"}}, "لیست"));
    report.setDataset("ds", people(30));
    const QString path = m_dir.filePath("list.xlsx");
    QVERIFY2(report.exportXlsx(path), qPrintable(report.errorString()));
    const QString strings = testkit::runTool("unzip", {"-p", path, "xl/sharedStrings.xml"});
    QVERIFY(strings.contains("مددجو 30"));
    QVERIFY(strings.contains("لیست"));
    QCOMPARE(strings.count("مبلغ"), 1); // column captions once, not per page
    const QString sheet = testkit::runTool("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
    // The 30th amount is stored as the plain number 30000, without the separators of its display
    // format.
    QVERIFY(sheet.contains("<v>30000</v>"));
    QVERIFY(sheet.contains("rightToLeft=\"1\""));
    // Read top down as printed: the title, the column captions, then the rows.
    const QHash<QString, QString> cells = xlsxtest::cells(path);
    // Looks up the cell that holds a text and returns its row number: a reference such as B12 is
    // cut at the first digit and gives 12. A missing text gives -1.
    auto rowOf = [&cells](const QString &text) {
        const QString ref = cells.key(text);
        return ref.isEmpty() ? -1 : ref.mid(ref.indexOf(QRegularExpression("\\d"))).toInt();
    };
    // The title needs this check because a missing one, as -1, would pass the comparison that
    // follows. The caption and the row need none, since -1 would fail there.
    QVERIFY(rowOf("لیست") > 0);
    QVERIFY2(rowOf("لیست") < rowOf("مبلغ"), qPrintable(QString("%1 %2").arg(rowOf("لیست")).arg(rowOf("مبلغ"))));
    QVERIFY(rowOf("مبلغ") < rowOf("مددجو 1"));
    // An export into a folder that does not exist has to fail and leave a message in errorString.
    QVERIFY(!report.exportXlsx(m_dir.filePath("no/such/folder/list.xlsx")));
    QVERIFY(!report.errorString().isEmpty());
}

void TestRender::xlsxCutsTextTooLongForACell()
{
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        QSKIP("unzip is not installed");
    // A sheet cell holds 32767 characters; a longer text is cut rather than lost.
    const QString note = QStringLiteral("یادداشت ") + QString(40000, QChar(u'ب'));
    DesignBuilder b;
    b.band(BandKind::MasterData, 8, "ds");
    b.memo("Note", QRectF(0, 0, 190, 8), "[ds.\"Note\"]");
    Report report;
    report.setDesign(b.design());
    report.setDataset("ds", testkit::makeModel({"Note"}, {{note}}, this));
    const QString path = m_dir.filePath("long.xlsx");
    QVERIFY2(report.exportXlsx(path), qPrintable(report.errorString()));
    const QString strings = testkit::runTool("unzip", {"-p", path, "xl/sharedStrings.xml"});
    QVERIFY(strings.contains(note.left(32767)));
    // Finding 32767 characters but not 32768 fixes the cut at exactly the limit.
    QVERIFY(!strings.contains(note.left(32768)));
}

void TestRender::xlsxNumbersHeldAsTextAreNumbers()
{
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        QSKIP("unzip is not installed");
    // SQLite may hand a sum back as text: under a number format the sheet still gets numbers,
    // a negative one without the marks that keep its minus on the left in print.
    Report report;
    report.setDesign(makeListDesign("ds", {{"Name", "نام", 60, {}}, {"Amount", "مبلغ", 35, "#,##0"}}, "لیست"));
    report.setDataset("ds",
                      testkit::makeModel({"Name", "Amount"}, {{"مانده منفی", "-1250000"}, {"مانده", "75000"}}, this));
    const QString path = m_dir.filePath("textnumbers.xlsx");
    QVERIFY2(report.exportXlsx(path), qPrintable(report.errorString()));
    const QString sheet = testkit::runTool("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
    // The value is written without separators, as a number that the sheet can calculate with.
    QVERIFY2(sheet.contains("<v>-1250000</v>"), qPrintable(sheet));
    QVERIFY2(sheet.contains("<v>75000</v>"), qPrintable(sheet));
    const QString strings = testkit::runTool("unzip", {"-p", path, "xl/sharedStrings.xml"});
    QVERIFY(strings.contains("مانده منفی"));
    // U+202A and U+202C open and close a left-to-right run. The amounts must leave no trace of
    // them among the strings of the workbook.
    QVERIFY2(!strings.contains(QChar(0x202A)) && !strings.contains(QChar(0x202C)), qPrintable(strings));
    // The formatted amount must not be stored as text either, in addition to the number.
    QVERIFY(!strings.contains("1,250,000"));
}

// Without rows the master band prints nothing, but the report still has to produce one page.
void TestRender::emptyDatasetStillPrintsTitle()
{
    Report report;
    report.setDesign(makeListDesign("ds", {{"Name", "نام", 60, {}}}, "لیست خالی"));
    report.setDataset("ds", people(0));
    QCOMPARE(report.pageCount(), 1);
    QVERIFY(testkit::pdfText(pdf(report, "empty.pdf")).contains("لیست خالی"));
}

void TestRender::stretchingMemoGrowsItsRow_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::newRow("stretching") << true;
    QTest::newRow("fixed") << false;
}

// Only the middle of three rows gets a long name, so the rows around it show the normal height and
// the effect on what follows.
void TestRender::stretchingMemoGrowsItsRow()
{
    QFETCH(bool, stretch);
    const QString longName = QStringLiteral("محمدحسین عبدالرحیمی نژاد فرزند حسن ساکن روستای قلعه نو بخش مرکزی شهرستان");
    DesignBuilder b;
    b.band(BandKind::MasterData, 8, "ds");
    ReportObject &name = b.memo("Name", QRectF(100, 0, 35, 8), "[ds.\"Name\"]");
    name.stretch = stretch;
    name.frame = {true, true, true, true};
    ReportObject &amount = b.memo("Amount", QRectF(60, 0, 40, 8), "[ds.\"Amount\"]");
    amount.stretch = stretch;
    amount.frame = {true, true, true, true};
    auto *model = people(3);
    model->setData(model->index(1, 1), longName);
    Report report;
    report.setDesign(b.design());
    report.setDataset("ds", model);
    QCOMPARE(report.pageCount(), 1);
    // The prepared page gives the bands' positions in millimetres, so heights can be compared
    // directly. The design has only a master band, hence three bands for three rows.
    const PreparedPage &page = report.engine()->page(0);
    QCOMPARE(int(page.bands.size()), 3);
    QCOMPARE(page.bands[0].height, 8.0);
    QCOMPARE(page.bands[2].height, 8.0);
    if (stretch)
        QVERIFY2(page.bands[1].height > 12, qPrintable(QString::number(page.bands[1].height)));
    else
        QCOMPARE(page.bands[1].height, 8.0);
    // The next row starts below the grown one.
    QCOMPARE(page.bands[2].y, page.bands[1].y + page.bands[1].height);

    const QString text = testkit::pdfText(pdf(report, "stretch.pdf"));
    const QStringList words = longName.split(' ');
    for (const QString &w : words) {
        if (stretch)
            QVERIFY2(text.contains(w), qPrintable(w + " in\n" + text));
    }
    // The last word is missing from the extracted text too, so a fixed memo really leaves out the
    // overflow and does not just hide it.
    if (!stretch) // the fixed memo clips what does not fit
        QVERIFY2(!text.contains(words.last()), qPrintable(text));
}

void TestRender::listRowsStretchForLongNames()
{
    // The shipped list layout lets its text columns grow, so a long name is printed whole
    // and the rows below move down instead of overlapping it.
    const QString longName = QStringLiteral("سیده فاطمه زهرا موسوی خراسانی اصفهانی تهرانی شیرازی");
    Report report;
    report.setDesign(makeListDesign("ds", {{"Name", "نام", 25, {}}, {"Amount", "مبلغ", 30, "#,##0"}}, "لیست"));
    QStandardItemModel *model = people(30);
    for (int r = 0; r < 30; ++r)
        model->setData(model->index(r, 1), longName);
    report.setDataset("ds", model);
    // The grown rows have to run past one page, so the count below also covers the break between
    // pages.
    QVERIFY(report.pageCount() > 1);
    const QString text = testkit::pdfText(pdf(report, "longnames.pdf"));
    // The last word of the name must appear once for each row: fewer would mean cut names, more
    // would mean rows printed twice.
    QCOMPARE(text.count(QStringLiteral("شیرازی")), 30);
}

void TestRender::listTitlesWrapInNarrowColumns()
{
    // A title longer than its column wraps, and the whole titles' row is tall enough for it.
    auto header = [](const ReportDesign &d) -> const Band & {
        for (const Band &b : d.pages.front().bands)
            if (b.kind == BandKind::PageHeader)
                return b;
        return d.pages.front().bands.front();
    };
    const ReportDesign narrow =
        makeListDesign("ds", {{"Name", "نام", 40, {}}, {"Count", QStringLiteral("تعداد مددجوی فعال"), 16, {}}}, "لیست");
    const Band &tall = header(narrow);
    // 9 is the height of the row when each title fits on one line, as the wide design below
    // confirms.
    QVERIFY(tall.height > 9);
    for (const ReportObject &m : tall.objects) {
        // Each title takes the full height of the row, the short one included, so the cells of the
        // row stay equally tall.
        QCOMPARE(m.rect.height(), tall.height);
        QVERIFY(m.wordWrap);
        // The text is measured at the width it will print in, and must fit the height that the
        // layout worked out.
        QVERIFY(ReportPainter::memoTextHeightMm(m, m.rect.width(), m.text) <= tall.height);
    }
    const ReportDesign wide = makeListDesign("ds", {{"Name", "نام", 40, {}}, {"Count", "تعداد", 30, {}}}, "لیست");
    QCOMPARE(header(wide).height, 9.0);

    Report report;
    report.setDesign(narrow);
    report.setDataset("ds", people(3));
    const QString text = testkit::pdfText(pdf(report, "titles.pdf"));
    QVERIFY2(text.contains(QStringLiteral("فعال")) && text.contains(QStringLiteral("مددجوی")), qPrintable(text));
}

void TestRender::gridModelWithCaptionsKeepsFieldNames()
{
    // A screen's grid puts Persian captions on its model; the printout still names fields.
    MemoryTableModel model;
    model.setTable({"Name", "Amount"}, {{QStringLiteral("مددجو الف"), 1500}, {QStringLiteral("مددجو ب"), 2500}});
    // The captions replace the header text the model shows, so a report that looked up fields by
    // that text would no longer find Name and Amount.
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("نام"));
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("مبلغ"));
    DesignBuilder b;
    b.band(BandKind::MasterData, 8, "ds");
    b.memo("Row", QRectF(0, 0, 190, 8), "[ds.\"Name\"] [ds.\"Amount\"]");
    Report report;
    report.setDesign(b.design());
    report.setDataset("ds", &model);
    const QString text = testkit::pdfText(pdf(report, "captions.pdf"));
    QVERIFY2(!text.contains("ERR"), qPrintable(text));
    QVERIFY2(testkit::containsText(text, QStringLiteral("مددجو ب 2500")), qPrintable(text));
}

void TestRender::averageSkipsEmptyValues()
{
    // The average is (10 + 20) / 2 = 15, as the empty value is neither added nor counted; taking
    // it for zero would give 10. Count still counts all three rows.
    QStandardItemModel *model = testkit::makeModel({"Amount"}, {{10}, {QVariant()}, {20}}, this);
    DesignBuilder b;
    b.band(BandKind::MasterData, 8, "ds");
    b.memo("Row", QRectF(0, 0, 50, 8), "[ds.\"Amount\"]");
    b.band(BandKind::ReportSummary, 8);
    b.memo("Avg", QRectF(0, 0, 100, 8), "[Avg(ds.\"Amount\")] / [Count()]");
    Report report;
    report.setDesign(b.design());
    report.setDataset("ds", model);
    const QString text = testkit::pdfText(pdf(report, "avg.pdf"));
    // Numbers around a slash in a right-to-left line may be extracted in either order, so both are
    // accepted.
    QVERIFY2(text.contains(QStringLiteral("15 / 3")) || text.contains(QStringLiteral("3 / 15")), qPrintable(text));
}

void TestRender::textHoldsLettersAsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("bold");
    // Letters in every joined form, lam-alef at the start, inside and at the end of a word (Noto
    // Naskh Arabic draws it with glyphs its character map does not name), Persian yeh and keheh,
    // numbers among the words; in the lists' type (Noto Naskh Arabic) and the titles' (Noto Sans
    // Arabic).
    const QList<std::pair<const char *, QString>> texts = {
        {"joined forms", QStringLiteral("مددجو پرداخت گزارش")},
        {"lam-alef", QStringLiteral("لاله کلاس سلا")},
        {"yeh and keheh", QStringLiteral("علی رضایی کریمی یک")},
        {"words and a date", QStringLiteral("فاکتور مورخ 1403/05/10")},
        {"lam-alef among numbers", QStringLiteral("کالای 12 بلال و 3 لامپ")},
    };
    // Each text is tested in both typefaces, and the row name says which one, so a failure points
    // to the text and the font.
    for (const auto &[name, text] : texts) {
        QTest::addRow("%s, naskh", name) << text << QStringLiteral("B Nazanin") << false;
        QTest::addRow("%s, sans bold", name) << text << QStringLiteral("B Titr") << true;
    }
}

// What a reader extracts and searches is the text as stored: no presentation forms, no
// normalization before comparing, in reading order.
void TestRender::textHoldsLettersAsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, font);
    QFETCH(bool, bold);
    DesignBuilder b;
    b.band(BandKind::ReportTitle, 20);
    ReportObject &memo = b.memo("Text", QRectF(0, 0, 190, 10), stored);
    memo.fontFamily = font;
    memo.bold = bold;
    Report report;
    report.setDesign(b.design());
    // The output is taken straight from pdftotext and not through the test kit's text helper, so a
    // difference from the stored letters stays visible.
    const QString raw = testkit::runTool("pdftotext", {pdf(report, "letters.pdf"), "-"});
    // These two ranges hold the Arabic presentation forms, the shaped variants of letters. One of
    // them in the text would make a search for the ordinary letters miss the word.
    for (const QChar c : raw)
        QVERIFY2(!(c.unicode() >= 0xFB50 && c.unicode() <= 0xFDFF) && !(c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF),
                 qPrintable(QStringLiteral("U+%1 in\n").arg(c.unicode(), 4, 16) + raw));
    // pdftotext places the spaces beside a number loosely; the letters and their order are exact.
    const QRegularExpression spaces(QStringLiteral("\\s"));
    QCOMPARE(testkit::plainText(raw).remove(spaces), QString(stored).remove(spaces));
    // Whole words are looked for in the untouched output, which also proves that no space was put
    // inside a word.
    for (const QString &word : stored.split(' '))
        QVERIFY2(raw.contains(word), qPrintable(word + " in\n" + raw));
}

void TestRender::titleIsTheReportsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("list") << QStringLiteral("لیست پرداخت‌های مددجویان");
    QTest::newRow("with a value") << QStringLiteral("گزارش روزانه [Date]");
}

// The document's title is the report's title as printed, not the charity's name above it.
void TestRender::titleIsTheReportsTitle()
{
    QFETCH(QString, title);
    Report report;
    report.setDesign(makeListDesign("ds", {{"Name", "نام", 60, {}}}, title));
    report.setDataset("ds", people(3));
    report.setVariable("CompanyName", QStringLiteral("موسسه خیریه امید"));
    report.setVariable("Date", QStringLiteral("1403/05/10"));
    const QString path = pdf(report, "title.pdf");
    const QString info = testkit::runTool("pdfinfo", {path});
    // pdfinfo prints one property a line, so the rest of the Title line is the document's title.
    const auto m = QRegularExpression(QStringLiteral("Title:\\s+([^\\n]*)")).match(info);
    QVERIFY2(m.hasMatch(), qPrintable(info));
    QString expected = title;
    // The second title contains an expression, and the document must carry its value. The first
    // title has no marker and is left unchanged, with its zero-width non-joiner included.
    expected.replace(QStringLiteral("[Date]"), QStringLiteral("1403/05/10"));
    QCOMPARE(m.captured(1).trimmed(), expected);
}

// A file not laid out as the writer lays it out, or without Arabic forms, stays as it is.
void TestRender::otherFilesAreLeftAlone()
{
    // It begins and ends like a PDF, but the offset after startxref points far beyond its few
    // bytes, so there is no structure to follow.
    QByteArray junk("%PDF-1.4\nnot really a document\nstartxref\n12345\n%%EOF\n");
    const QByteArray before = junk;
    // lettersAsStored works on the bytes in place and returns whether it changed them, so a
    // refusal must come with the data untouched.
    QVERIFY(!lettersAsStored(junk));
    QCOMPARE(junk, before);

    DesignBuilder b;
    b.band(BandKind::ReportTitle, 20);
    b.memo("Latin", QRectF(0, 0, 190, 10), "Invoice 42").rtl = false;
    Report report;
    report.setDesign(b.design());
    QFile f(pdf(report, "latin.pdf"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray latin = f.readAll();
    const QByteArray written = latin;
    // This is a proper file from the report's own export, refused only because Latin text gives
    // nothing to replace.
    QVERIFY(!lettersAsStored(latin));
    QCOMPARE(latin, written);
    QVERIFY(testkit::pdfText(f.fileName()).contains("Invoice 42"));
}

QTEST_MAIN(TestRender)
#include "tst_render.moc"
