/*
 * Checks how report designs are written to XML and read back, how broken files are refused, and
 * how the path of a design file is chosen. One test sends a rich design through serializing and
 * parsing in memory; the others work on real files in temporary folders. The failure tests go
 * through Report::load() and expect a message that names the file, while the last tests settle
 * when a built-in design may stand in for a file and when the user's file must win.
 */
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/report/core/DesignXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rpt;

class TestDesignXml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsEverything();
    void malformedFilesNameTheFile_data();
    void malformedFilesNameTheFile();
    void missingFileNamesTheFile();
    void designPathPrefersReportsFolder();
    void ensureDesignFileKeepsUsersFile();
    void loadOrDefaultUsesBuiltInOnlyWhenMissing();

private:
    // With the default name each call overwrites the same file, so every data row starts from its
    // own content.
    QString write(const QByteArray &content, const QString &name = "Broken.fr3");
    QTemporaryDir m_dir;
};

// The QFile closes when the function returns, so the content is on disk before the caller uses the
// path.
QString TestDesignXml::write(const QByteArray &content, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// Fills in as many kinds of bands, objects and properties as it can, so that one which the writer
// or the reader drops makes the final comparison fail.
void TestDesignXml::roundTripKeepsEverything()
{
    DesignBuilder b(PaperSize::A5, true);
    b.variable("CompanyName", "x");
    b.band(BandKind::ReportTitle, 25);
    // The text contains &, < and quotes, which have to be escaped in XML. The reference m is
    // finished with before the next object is added, because adding one can move those already in
    // the band.
    ReportObject &m = b.memo("Memo1", QRectF(1.5, 2, 50.25, 8), "عنوان [CompanyName] & <b> \"q\"");
    m.bold = true;
    m.italic = true;
    m.fontFamily = "B Titr";
    m.fontSize = 13.5;
    m.hAlign = HAlign::Justify;
    m.vAlign = VAlign::Bottom;
    m.rtl = false;
    m.wordWrap = false;
    m.stretch = true;
    m.format = "#,##0";
    m.color = Qt::blue;
    m.fill = QColor(200, 200, 200);
    m.frame = {true, false, true, false, 1.5};
    QImage img(4, 3, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ReportObject &picture = b.picture("Picture1", QRectF(0, 0, 20, 20));
    picture.image = img;
    picture.frame = {true, true, true, true, 0.8}; // a portrait's frame
    b.line("Line1", QPointF(0, 24), QPointF(100, 24)).lineWidthPt = 2;
    b.band(BandKind::GroupHeader, 8, {}, "frxDBDataset1.\"City\"").startNewPage = true;
    b.band(BandKind::MasterData, 7, "frxDBDataset1");
    b.barcode("Barcode1", QRectF(0, 0, 40, 7), BarcodeType::Code39, "[frxDBDataset1.\"Code\"]").showText = false;
    b.page(PaperSize::Custom);
    b.band(BandKind::PageFooter, 5);
    ReportDesign design = b.design();
    // The custom page gets its size on the finished design, not through the builder.
    design.pages[1].setup.width = 80;
    design.pages[1].setup.height = 120;
    design.pages[1].setup.marginLeft = 3;

    ReportDesign back;
    QString error;
    QVERIFY2(parseDesign(serializeDesign(design), &back, &error), qPrintable(error));
    QCOMPARE(back.pages.size(), size_t(2));
    QCOMPARE(back.pages[1].setup.paperSizeMm(), QSizeF(80, 120));
    // One pixel is enough to show that the image survived. The original then replaces the decoded
    // copy, so the comparison below judges all the other fields.
    QCOMPARE(back.pages[0].bands[0].objects[1].image.pixelColor(1, 1), QColor(Qt::red));
    back.pages[0].bands[0].objects[1].image = design.pages[0].bands[0].objects[1].image;
    QVERIFY(back == design);
}

// Each row gives a file's content and a piece of text that the error message must contain.
void TestDesignXml::malformedFilesNameTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("not xml") << QByteArray("PK\x03\x04 binary") << "";
    QTest::newRow("other xml") << QByteArray("<TfrxReport Version=\"6\"/>") << "این فایل طرح گزارش این برنامه نیست";
    QTest::newRow("truncated") << QByteArray("<VelnoraReport version=\"1\"><Page><Band kind=\"MasterData\">") << "";
    // Files are written here with version 1; a higher number must be refused, not read as far as
    // it goes.
    QTest::newRow("newer version") << QByteArray("<VelnoraReport version=\"99\"/>") << "نسخه جدیدتری";
    QTest::newRow("no pages") << QByteArray("<VelnoraReport version=\"1\"/>") << "هیچ صفحه ای";
    QTest::newRow("bad number")
        << QByteArray(
               "<VelnoraReport version=\"1\"><Page><Band kind=\"MasterData\" height=\"abc\"/></Page></VelnoraReport>")
        << "abc";
    QTest::newRow("unknown band")
        << QByteArray("<VelnoraReport version=\"1\"><Page><Band kind=\"Cross\"/></Page></VelnoraReport>") << "Cross";
    // The two margins together take up 250 mm of the page's width.
    QTest::newRow("margins too large")
        << QByteArray("<VelnoraReport version=\"1\"><Page marginLeft=\"150\" marginRight=\"100\"/></VelnoraReport>")
        << "حاشیه";
    // Qt's number parsing accepts "inf" and "nan", so a check that the text is a number is not
    // enough; these rows need a test for finite values.
    QTest::newRow("infinite page width") << QByteArray(
                                                "<VelnoraReport version=\"1\"><Page width=\"inf\"/></VelnoraReport>")
                                         << "«inf» برای width";
    QTest::newRow("nan band height")
        << QByteArray(
               "<VelnoraReport version=\"1\"><Page><Band kind=\"MasterData\" height=\"nan\"/></Page></VelnoraReport>")
        << "«nan» برای height";
    QTest::newRow("infinite memo width")
        << QByteArray("<VelnoraReport version=\"1\"><Page><Band kind=\"MasterData\">\n<Memo name=\"m\" w=\"inf\" "
                      "h=\"5\"/></Band></Page></VelnoraReport>")
        << "«inf» برای w عدد نیست (سطر 2)";
    // 1e300 is a finite number, so only an upper limit can reject it.
    QTest::newRow("absurd memo height")
        << QByteArray("<VelnoraReport version=\"1\"><Page><Band kind=\"MasterData\"><Memo name=\"m\" w=\"5\" "
                      "h=\"1e300\"/></Band></Page></VelnoraReport>")
        << "بیش از اندازه";
    QTest::newRow("absurd page height")
        << QByteArray("<VelnoraReport version=\"1\"><Page height=\"99999999\"/></VelnoraReport>") << "بیش از اندازه";
    QTest::newRow("unknown object")
        << QByteArray(
               "<VelnoraReport version=\"1\"><Page><Band kind=\"MasterData\"><Chart/></Band></Page></VelnoraReport>")
        << "Chart";
}

// A failed load must leave the report empty: not loaded, no pages, nothing to export. The file
// itself must keep its bytes, so the user can still repair it.
void TestDesignXml::malformedFilesNameTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = write(content);
    Report report;
    QVERIFY(!report.load(path));
    QVERIFY(!report.isLoaded());
    // The message shows the path with the platform's own separators, so on Windows the expected
    // path has backslashes.
    QVERIFY2(report.errorString().contains(QDir::toNativeSeparators(path)), qPrintable(report.errorString()));
    QVERIFY2(report.errorString().contains(reason), qPrintable(report.errorString()));
    QCOMPARE(report.pageCount(), 0);
    QVERIFY(!report.exportPdf(m_dir.filePath("out.pdf")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

void TestDesignXml::missingFileNamesTheFile()
{
    Report report;
    const QString path = m_dir.filePath("Files/Reports/Financial/VarizList.fr3");
    QVERIFY(!report.load(path));
    QVERIFY(report.errorString().contains("پیدا نشد"));
    QVERIFY(report.errorString().contains(QDir::toNativeSeparators(path)));
}

// Uses a folder of its own, so files from other tests cannot sway the choice. With the file only
// in Files/Request, that one is used; with it in neither place, the answer is the path under
// Files/Reports; with it in both, Files/Reports wins.
void TestDesignXml::designPathPrefersReportsFolder()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("Files/Request");
    // The temporary QFile creates an empty file and closes it at once. That is enough, because the
    // choice does not depend on what is in the file.
    QFile(root.filePath("Files/Request/RequestList.fr3")).open(QIODevice::WriteOnly);
    QCOMPARE(designPath(root.path(), "Request", "RequestList.fr3"), root.filePath("Files/Request/RequestList.fr3"));
    QCOMPARE(designPath(root.path(), "Shop", "SaleList.fr3"), root.filePath("Files/Reports/Shop/SaleList.fr3"));
    QDir(root.path()).mkpath("Files/Reports/Request");
    QFile(root.filePath("Files/Reports/Request/RequestList.fr3")).open(QIODevice::WriteOnly);
    QCOMPARE(designPath(root.path(), "Request", "RequestList.fr3"),
             root.filePath("Files/Reports/Request/RequestList.fr3"));
}

// The first call writes the given design, since no file exists; the second must leave the file
// alone.
void TestDesignXml::ensureDesignFileKeepsUsersFile()
{
    const QString path = m_dir.filePath("Files/Reports/Folder/PersonReport.fr3");
    const ReportDesign list = makeListDesign("frxDBPerson", {{"Name", "نام", 40, {}}}, "لیست");
    QString error;
    QVERIFY(ensureDesignFile(path, list, &error));
    ReportDesign loaded;
    QVERIFY(loadDesignFile(path, &loaded, &error));
    QVERIFY(loaded == list);
    // The height of 99 marks the file as changed by the user. If the second call wrote the
    // built-in design again, the mark would be gone.
    loaded.pages[0].bands[0].height = 99;
    QVERIFY(saveDesignFile(path, loaded, &error));
    QVERIFY(ensureDesignFile(path, list, &error));
    QVERIFY(loadDesignFile(path, &loaded, &error));
    QCOMPARE(loaded.pages[0].bands[0].height, 99.0);
}

void TestDesignXml::loadOrDefaultUsesBuiltInOnlyWhenMissing()
{
    const ReportDesign builtIn = makeListDesign("frxDBDataset1", {{"Name", "نام", 40, {}}}, "فاکتور");
    Report report;
    QVERIFY(report.loadOrDefault(m_dir.filePath("FaktorSale.fr3"), builtIn));
    QVERIFY(report.design() == builtIn);
    // The report keeps the requested path although the design did not come from there.
    QCOMPARE(report.fileName(), m_dir.filePath("FaktorSale.fr3"));
    // A file that exists but cannot be read is an error. Falling back here would hide the user's
    // broken design behind the built-in one.
    QVERIFY(!report.loadOrDefault(write("<garbage"), builtIn));
}

QTEST_MAIN(TestDesignXml)
#include "tst_designxml.moc"
