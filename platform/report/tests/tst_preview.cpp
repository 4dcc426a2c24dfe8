/*
 * Drives the preview window over a list of 100 rows, through its actions, a key press, zooming,
 * resizing and exporting. The tests share one setup: fill gives a report its design and its model,
 * and the preview is then built on that report. The preview is declared after both, so it is
 * destroyed before the report and the model it shows.
 */
#include "PickerAnswer.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/report/ui/ReportPreview.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace rpt;

class TestPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void navigationAndZoom();
    void pageWidthFollowsTheWindow();
    void exports();
    void exportsAskForTheirFile_data();
    void exportsAskForTheirFile();
};

namespace {
// The header label "Name" is what ties the model's only column to the field in the design. The
// report gets the model's address, so the caller has to keep both alive together.
void fill(Report &report, QStandardItemModel &model)
{
    model.setColumnCount(1);
    model.setRowCount(100);
    model.setHorizontalHeaderLabels({"Name"});
    for (int i = 0; i < 100; ++i)
        model.setData(model.index(i, 0), QString("ردیف %1").arg(i));
    report.setDesign(makeListDesign("ds", {{"Name", "نام", 60, {}}}, "لیست"),
                     "/nonexistent/Files/Reports/Folder/List.fr3");
    report.setDataset("ds", &model);
}
} // namespace

void TestPreview::navigationAndZoom()
{
    Report report;
    QStandardItemModel model;
    fill(report, model);
    ReportPreview preview(&report);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.pageCount(), report.pageCount());
    QVERIFY(preview.pageCount() >= 3);
    preview.findChild<QAction *>("next")->trigger();
    // Pages are numbered from zero here, so one step from the start gives 1 and the last page is
    // the count minus one.
    QCOMPARE(preview.currentPage(), 1);
    preview.findChild<QAction *>("last")->trigger();
    QCOMPARE(preview.currentPage(), preview.pageCount() - 1);
    preview.findChild<QAction *>("next")->trigger(); // stays on the last page
    QCOMPARE(preview.currentPage(), preview.pageCount() - 1);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), preview.pageCount() - 2);
    preview.findChild<QAction *>("first")->trigger();
    QCOMPARE(preview.currentPage(), 0);

    preview.setZoom(1.0);
    QLabel *page = nullptr;
    // The window may hold other labels, so the page is recognised by being the one that carries a
    // pixmap.
    for (QLabel *l : preview.findChildren<QLabel *>())
        if (!l->pixmap().isNull())
            page = l;
    QVERIFY(page);
    const int width100 = page->width();
    // 210 mm is the width of an A4 page and 25.4 mm make an inch, so at 96 dots per inch the page
    // is 794 pixels wide.
    QCOMPARE(width100, qRound(210 / 25.4 * preview.logicalDpiX()));
    preview.setZoom(2.0);
    // Each zoom rounds its own width, so doubling may differ slightly: at 96 dots per inch 2 * 794
    // is 1588, while 1587.4 rounds to 1587.
    QVERIFY(qAbs(page->width() - 2 * width100) <= 2);
}

// Opened in "page width", the page fills the window's width as shown, and again after a resize.
void TestPreview::pageWidthFollowsTheWindow()
{
    Report report;
    QStandardItemModel model;
    fill(report, model);
    ReportPreview preview(&report);
    preview.resize(900, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *scroll = preview.findChild<QScrollArea *>();
    QVERIFY(scroll);
    auto pageWidth = [&] { return scroll->widget()->width(); };
    // The page may be up to 30 pixels narrower than the viewport but not wider, as it would then
    // need scrolling sideways. Both widths are read anew on each call.
    auto fills = [&] {
        const int room = scroll->viewport()->width();
        return pageWidth() <= room && pageWidth() >= room - 30;
    };
    QVERIFY2(fills(), qPrintable(QString("page %1, room %2").arg(pageWidth()).arg(scroll->viewport()->width())));
    preview.resize(1200, 700);
    // The new fit may come only after events are processed, so the check is retried for a while.
    QTRY_VERIFY(fills());
    // A window 900 wide cannot have such a viewport, so this proves that the fit was measured
    // against the new size.
    QVERIFY(scroll->viewport()->width() > 1000);
    preview.setZoom(1.0); // a chosen zoom stays through a resize
    const int actual = pageWidth();
    preview.resize(800, 700);
    QCOMPARE(pageWidth(), actual);
}

void TestPreview::exports()
{
    Report report;
    QStandardItemModel model;
    fill(report, model);
    ReportPreview preview(&report);
    QTemporaryDir dir;
    QVERIFY(preview.exportPdfTo(dir.filePath("list.pdf")));
    // The size only tells a written document from an empty or missing file; the contents are not
    // looked at.
    QVERIFY(QFileInfo(dir.filePath("list.pdf")).size() > 1000);
    QVERIFY(preview.exportXlsxTo(dir.filePath("list.xlsx")));
    QVERIFY(QFileInfo(dir.filePath("list.xlsx")).size() > 1000);
}

void TestPreview::exportsAskForTheirFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("written"); // the extension is added when the user left it out
    QTest::newRow("pdf") << "pdf"
                         << "list"
                         << "list.pdf";
    QTest::newRow("excel") << "xlsx"
                           << "list.xlsx"
                           << "list.xlsx";
}

void TestPreview::exportsAskForTheirFile()
{
    QFETCH(QString, action);
    QFETCH(QString, picked);
    QFETCH(QString, written);
    Report report;
    QStandardItemModel model;
    fill(report, model);
    ReportPreview preview(&report);
    QTemporaryDir dir;
    // The answer has to be in place before the action is triggered, because the action asks for
    // the file while it runs.
    PickerAnswer answer(dir.filePath(picked));
    preview.findChild<QAction *>(action)->trigger();
    // Comparing the whole list also proves that the user was asked exactly once.
    QCOMPARE(answer.asked, QList<filechooser::ChooserKind>{filechooser::ChooserKind::SaveFile});
    QVERIFY(QFileInfo(dir.filePath(written)).size() > 1000);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
