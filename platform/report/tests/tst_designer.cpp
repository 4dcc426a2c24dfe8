/*
 * Drives the report designer as a user would, through its canvas, side panel, page tabs and
 * actions, and checks the design that results, in memory or after a save and reload. Before every
 * test a small known design is written to the same path in a temporary folder, so one test's saves
 * do not leak into the next. Expected designs come from the same builder helpers with the intended
 * edits applied by hand, so comparing whole designs also catches changes to anything an edit
 * should have left alone. Tests that need a file from the picker set up its answer before the step
 * that asks.
 */
#include "PickerAnswer.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/report/core/DesignXml.h"
#include "platform/report/ui/DesignCanvas.h"
#include "platform/report/ui/DesignDocument.h"
#include "platform/report/ui/PropertyPanel.h"
#include "platform/report/ui/ReportDesigner.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace rpt;

// Qt Test runs the private slots as tests, calling init() before each one and before each data
// row. sample() and twoPages() sit outside the slots section, so they are not taken for tests.
class TestDesigner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void moveWithMouseChangeCaptionSaveReload();
    void arrowKeysMoveAndResize();
    void resizeHandle();
    void undoRestoresEveryStep();
    void addAndDeleteObjectsAndBands();
    void pageTabsSwitchPages();
    void editOnSecondPageSaveReload();
    void undoFollowsPages();
    void addAndRemovePages();
    void expressionsReadLeftToRight_data();
    void expressionsReadLeftToRight();
    void titlePathReadsLeftToRight();
    void saveOfANewDesignAsksForItsFile();
    void pictureIsChosenFromAFile();

private:
    ReportDesign sample() const;
    ReportDesign twoPages() const;
    // Set by init() to a file that already holds sample(), so a test can load it or save over it.
    QString m_path;
    // One folder serves the whole run. Files other than m_path stay in it for later tests, so each
    // test needs its own names for them.
    QTemporaryDir m_dir;
};

// Objects go into the band added last, so the order of calls fixes the indexes used all over these
// tests: Memo1 is band 0, object 0, and Field1 is band 1, object 0. Rectangles are in millimetres,
// measured from the band's own corner.
ReportDesign TestDesigner::sample() const
{
    DesignBuilder b;
    b.band(BandKind::ReportTitle, 20);
    b.memo("Memo1", QRectF(100, 5, 50, 8), "عنوان قدیم");
    b.band(BandKind::MasterData, 8, "frxDBDataset1");
    b.memo("Field1", QRectF(150, 0, 40, 8), "[frxDBDataset1.\"Name\"]");
    return b.design();
}

// Nothing here creates the subfolders, so this also relies on saveDesignFile() making them. If the
// save fails, Qt Test does not go on to run the test itself.
void TestDesigner::init()
{
    m_path = m_dir.filePath("Files/Reports/Folder/PersonReport.fr3");
    QString error;
    QVERIFY(saveDesignFile(m_path, sample(), &error));
}

// Follows one edit session from file to file: load, drag, retype, save, load again. The result is
// checked on the reloaded design, so an edit that reached only the screen would fail.
void TestDesigner::moveWithMouseChangeCaptionSaveReload()
{
    Report report;
    QVERIFY(report.load(m_path));
    ReportDesigner designer(report.design(), report.fileName());
    designer.show();
    // Object rectangles and mouse positions depend on the real layout, so the window has to be on
    // screen before any are read.
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();

    // Drag "Memo1" 20 mm to the left and 4 mm down.
    const QRectF r = canvas->objectRect(0, 0);
    // Converts millimetres to widget pixels. At 96 dpi and zoom 1 this is about 3.78, so -20 mm
    // becomes -76 pixels and 4 mm becomes 15.
    const double pxPerMm = canvas->logicalDpiX() / 25.4 * canvas->zoom();
    const QPoint from = r.center().toPoint();
    const QPoint to = from + QPoint(qRound(-20 * pxPerMm), qRound(4 * pxPerMm));
    // The press alone must select the object; the check below runs before any movement.
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QCOMPARE(designer.document()->selectedObject(), 0);
    // A drag is a move with no newly changed button but with the left one still held, so the event
    // is built by hand to carry exactly that state.
    QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);

    // Change its caption in the side panel.
    designer.panel()->textEdit()->setPlainText("عنوان جدید");
    designer.action("save")->trigger();
    QVERIFY(designer.wasSaved());

    ReportDesign reloaded;
    QString error;
    QVERIFY(loadDesignFile(m_path, &reloaded, &error));
    // Built afresh from sample() rather than from the document, so anything lost on the way to the
    // file and back shows up as a difference.
    ReportDesign expected = sample();
    ReportObject &memo = expected.pages[0].bands[0].objects[0];
    memo.rect.translate(-20, 4);
    memo.text = "عنوان جدید";
    const QRectF got = reloaded.pages[0].bands[0].objects[0].rect;
    // The mouse moves in whole pixels, so the position can only be close: at 96 dpi, 76 pixels are
    // about 20.1 mm. Half a millimetre is allowed for that.
    QVERIFY2(std::abs(got.x() - memo.rect.x()) <= 0.5 && std::abs(got.y() - memo.rect.y()) <= 0.5,
             qPrintable(QString("%1,%2").arg(got.x()).arg(got.y())));
    // The size gets no tolerance, because moving an object must not resize it.
    QCOMPARE(got.size(), memo.rect.size());
    // The position has been judged above, so it is made equal here to let the last comparison be
    // exact for everything else.
    reloaded.pages[0].bands[0].objects[0].rect = memo.rect;
    QVERIFY(reloaded == expected);
}

// Each key press is worth 0.5 mm. Two lefts and a down take Field1 from (150, 0) to (149, 0.5),
// and Shift+Right widens it from 40 to 40.5 without moving it. The plain presses merge into a
// single undo step even though their direction changes; the Shift press starts a new one.
void TestDesigner::arrowKeysMoveAndResize()
{
    ReportDesigner designer(sample(), m_path);
    DesignDocument *doc = designer.document();
    doc->select(1, 0);
    designer.canvas()->setFocus();
    QTest::keyClick(designer.canvas(), Qt::Key_Left);
    QTest::keyClick(designer.canvas(), Qt::Key_Left);
    QTest::keyClick(designer.canvas(), Qt::Key_Down);
    QTest::keyClick(designer.canvas(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(doc->object()->rect, QRectF(149, 0.5, 40.5, 8));
    // The two arrow moves are one undo step; the resize another.
    QCOMPARE(doc->undoStack()->count(), 2);
    // The first undo takes back the width, the second all the plain presses together.
    doc->undoStack()->undo();
    doc->undoStack()->undo();
    QCOMPARE(doc->object()->rect, QRectF(150, 0, 40, 8));
}

// Drags the bottom right corner of Memo1 by 10 by 2 mm, so 50x8 must become about 60x10 while the
// top left corner stays exactly where it was.
void TestDesigner::resizeHandle()
{
    ReportDesigner designer(sample(), m_path);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();
    designer.document()->select(0, 0);
    const double pxPerMm = canvas->logicalDpiX() / 25.4 * canvas->zoom();
    // bottomRight() of a QRectF is the outer corner itself, so the press is placed one pixel
    // inside it to land on the object's handle.
    const QPoint corner = canvas->objectRect(0, 0).bottomRight().toPoint() - QPoint(1, 1);
    const QPoint to = corner + QPoint(qRound(10 * pxPerMm), qRound(2 * pxPerMm));
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    const QRectF r = designer.document()->object()->rect;
    QCOMPARE(r.topLeft(), QPointF(100, 5));
    QVERIFY2(std::abs(r.width() - 60) <= 0.5 && std::abs(r.height() - 10) <= 0.5,
             qPrintable(QString("%1x%2").arg(r.width()).arg(r.height())));
}

// Two text changes in a row followed by a bold change must give two undo steps, and undoing must
// walk back through them in reverse.
void TestDesigner::undoRestoresEveryStep()
{
    ReportDesigner designer(sample(), m_path);
    DesignDocument *doc = designer.document();
    doc->select(0, 0);
    designer.panel()->textEdit()->setPlainText("الف");
    designer.panel()->textEdit()->setPlainText("الف ب");
    doc->changeObject("bold", [](ReportObject &o) { o.bold = true; });
    QCOMPARE(doc->undoStack()->count(), 2); // typing is one step
    designer.action("undo")->trigger();
    QVERIFY(!doc->object()->bold);
    QCOMPARE(doc->object()->text, QString("الف ب"));
    designer.action("undo")->trigger();
    // Comparing the whole design shows that undo left no other trace of the edits.
    QVERIFY(doc->design() == sample());
    // The side panel has to follow the undo as well; otherwise it would keep showing text that the
    // document no longer holds.
    QCOMPARE(designer.panel()->textEdit()->toPlainText(), QString("عنوان قدیم"));
    // Redo brings back the merged step as a whole, so the text is the last one typed, not the one
    // in between.
    designer.action("redo")->trigger();
    QCOMPARE(doc->object()->text, QString("الف ب"));
}

void TestDesigner::addAndDeleteObjectsAndBands()
{
    ReportDesigner designer(sample(), m_path);
    DesignDocument *doc = designer.document();
    // An object index of -1 selects the band itself, which decides where the four new objects go.
    doc->select(1, -1);
    designer.action("addMemo")->trigger();
    designer.action("addBarcode")->trigger();
    designer.action("addLine")->trigger();
    designer.action("addPicture")->trigger();
    // This reference is read only until the next edit; the checks after the deletion fetch the
    // page again.
    const Band &data = doc->page().bands[1];
    QCOMPARE(data.objects.size(), size_t(5));
    // The data band held no memo, but Memo1 is already in the title band, so the new one is Memo2.
    QCOMPARE(data.objects[1].name, QString("Memo2"));
    QCOMPARE(data.objects[2].kind, ObjectKind::Barcode);
    // A new object becomes the selected one. The picture came last, at index 4, so deleteObject
    // removes it and leaves four.
    QCOMPARE(doc->selectedObject(), 4);
    designer.action("deleteObject")->trigger();
    QCOMPARE(doc->page().bands[1].objects.size(), size_t(4));

    doc->select(1, -1);
    // New bands go where their kind belongs, not at the end. Starting from title and data, the
    // group header lands before the data band at index 1, the page footer goes last, and the page
    // header then takes index 1 right after the title. That makes five bands.
    designer.action("addBand.GroupHeader")->trigger();
    QCOMPARE(doc->page().bands[1].kind, BandKind::GroupHeader);
    designer.action("addBand.PageFooter")->trigger();
    QCOMPARE(doc->page().bands.back().kind, BandKind::PageFooter);
    designer.action("addBand.PageHeader")->trigger();
    QCOMPARE(doc->page().bands[1].kind, BandKind::PageHeader);
    QCOMPARE(doc->page().bands.size(), size_t(5));
    // Index 1 is now the page header. Removing it moves the group header back up to index 1.
    doc->select(1, -1);
    designer.action("removeBand")->trigger();
    QCOMPARE(doc->page().bands.size(), size_t(4));
    QCOMPARE(doc->page().bands[1].kind, BandKind::GroupHeader);

    // What was built prints.
    QVERIFY(designer.save());
    Report report;
    QVERIFY(report.load(m_path));
    QCOMPARE(report.pageCount(), 1);
}

// The first page has the same bands as sample(). After b.page() the builder adds to the new page,
// so Back1 is page 1, band 0 and PageNo is page 1, band 1.
ReportDesign TestDesigner::twoPages() const
{
    DesignBuilder b;
    b.band(BandKind::ReportTitle, 20);
    b.memo("Memo1", QRectF(100, 5, 50, 8), "عنوان قدیم");
    b.band(BandKind::MasterData, 8, "frxDBDataset1");
    b.memo("Field1", QRectF(150, 0, 40, 8), "[frxDBDataset1.\"Name\"]");
    b.page(PaperSize::A5, true);
    b.band(BandKind::ReportTitle, 15);
    b.memo("Back1", QRectF(20, 2, 60, 8), "پشت برگه");
    b.band(BandKind::PageFooter, 10);
    b.memo("PageNo", QRectF(0, 0, 60, 8), "صفحه [Page#] از [TotalPages#]");
    return b.design();
}

void TestDesigner::pageTabsSwitchPages()
{
    ReportDesigner designer(twoPages(), m_path);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    DesignDocument *doc = designer.document();
    QTabBar *tabs = designer.pageTabs();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QString("صفحه 2"));
    const QSize portrait = designer.canvas()->sizeHint();
    // Leaves a selection other than the default on the first page, so that the reset to band 0
    // with no object is visible after the switch.
    doc->select(1, 0);

    tabs->setCurrentIndex(1);
    QCOMPARE(doc->pageIndex(), 1);
    QCOMPARE(doc->page().bands[0].objects[0].name, QString("Back1"));
    // The selection starts on the new page's first band, and the page is drawn at its own size.
    QCOMPARE(doc->selectedBand(), 0);
    QCOMPARE(doc->selectedObject(), -1);
    QVERIFY(designer.canvas()->sizeHint().height() < portrait.height());

    // Clicking an object selects it on this page.
    QTest::mouseClick(designer.canvas(), Qt::LeftButton, {}, designer.canvas()->objectRect(1, 0).center().toPoint());
    QCOMPARE(doc->selectedBand(), 1);
    QCOMPARE(doc->object()->name, QString("PageNo"));
    // The editor holds the text with direction marks around each bracketed expression; memoText()
    // takes them out before the comparison.
    QCOMPARE(PropertyPanel::memoText(designer.panel()->textEdit()->toPlainText()),
             QString("صفحه [Page#] از [TotalPages#]"));

    tabs->setCurrentIndex(0);
    QCOMPARE(doc->pageIndex(), 0);
    QCOMPARE(designer.canvas()->sizeHint(), portrait);
}

void TestDesigner::editOnSecondPageSaveReload()
{
    Report report;
    QString error;
    // Replaces the one-page design that init() put at this path.
    QVERIFY(saveDesignFile(m_path, twoPages(), &error));
    QVERIFY(report.load(m_path));
    ReportDesigner designer(report.design(), report.fileName());
    DesignDocument *doc = designer.document();
    designer.pageTabs()->setCurrentIndex(1);
    doc->select(0, 0);
    designer.canvas()->setFocus();
    // One step right moves Back1 from x 20 to 20.5, and one Shift step down grows its height from
    // 8 to 8.5.
    QTest::keyClick(designer.canvas(), Qt::Key_Right);
    QTest::keyClick(designer.canvas(), Qt::Key_Down, Qt::ShiftModifier);
    designer.panel()->textEdit()->setPlainText("روی برگه");
    designer.action("addMemo")->trigger();
    designer.action("addBand.PageHeader")->trigger();
    QVERIFY(designer.save());

    ReportDesign expected = twoPages();
    ReportObject &back = expected.pages[1].bands[0].objects[0];
    back.rect = QRectF(20.5, 2, 60, 8.5);
    back.text = "روی برگه";
    QCOMPARE(doc->design().pages[1].bands.size(), size_t(3));
    QCOMPARE(doc->design().pages[1].bands[0].objects.size(), size_t(2));
    // The added memo and band are copied from the document, since their default names and sizes
    // are not what is tested here; only their places are. Adding to the list can move its objects,
    // so the reference back must not be used from here on.
    expected.pages[1].bands[0].objects.push_back(doc->design().pages[1].bands[0].objects[1]);
    expected.pages[1].bands.insert(expected.pages[1].bands.begin() + 1, doc->design().pages[1].bands[1]);
    QCOMPARE(expected.pages[1].bands[1].kind, BandKind::PageHeader);
    QVERIFY(doc->design() == expected); // the first page is untouched

    ReportDesign reloaded;
    QVERIFY(loadDesignFile(m_path, &reloaded, &error));
    QVERIFY(reloaded == expected);
    QVERIFY(report.load(m_path));
    QCOMPARE(report.pageCount(), 2);
}

// One undo stack serves all pages. It holds the bold change on page 1 and, on top of it, the text
// change on page 0, so undoing crosses from one page to the other.
void TestDesigner::undoFollowsPages()
{
    ReportDesigner designer(twoPages(), m_path);
    DesignDocument *doc = designer.document();
    QUndoStack *undo = doc->undoStack();
    designer.pageTabs()->setCurrentIndex(1);
    doc->select(0, 0);
    doc->changeObject("bold", [](ReportObject &o) { o.bold = true; });
    designer.pageTabs()->setCurrentIndex(0);
    doc->select(0, 0);
    doc->changeObject("text", [](ReportObject &o) { o.text = "اول"; });

    undo->undo();
    QCOMPARE(doc->pageIndex(), 0);
    QCOMPARE(doc->object()->text, QString("عنوان قدیم"));
    // Undoing the edit made on the second page goes back to that page, with the object selected.
    undo->undo();
    QCOMPARE(doc->pageIndex(), 1);
    QCOMPARE(designer.pageTabs()->currentIndex(), 1);
    QCOMPARE(doc->object()->name, QString("Back1"));
    QVERIFY(!doc->object()->bold);
    QVERIFY(doc->design() == twoPages());

    // Steps away from page 1 on purpose, so that the redo has to switch pages by itself.
    designer.pageTabs()->setCurrentIndex(0);
    undo->redo();
    QCOMPARE(doc->pageIndex(), 1);
    QVERIFY(doc->object()->bold);
    undo->redo();
    QCOMPARE(doc->pageIndex(), 0);
    QCOMPARE(doc->object()->text, QString("اول"));
}

// Checks that adding and removing pages keeps the document, the tabs and the current page in step,
// also through undo.
void TestDesigner::addAndRemovePages()
{
    ReportDesigner designer(twoPages(), m_path);
    DesignDocument *doc = designer.document();
    QUndoStack *undo = doc->undoStack();
    QTabBar *tabs = designer.pageTabs();

    // A new page goes after the current one, on the same paper, and is shown.
    designer.addPage();
    QCOMPARE(doc->pageCount(), 3);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(doc->pageIndex(), 1);
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(doc->page().bands.empty());
    QCOMPARE(doc->page().setup, twoPages().pages[0].setup);
    // The former second page has moved from index 1 to 2 with its contents.
    QCOMPARE(doc->design().pages[2].bands[0].objects[0].name, QString("Back1"));
    QVERIFY(doc->page().name != doc->design().pages[0].name && doc->page().name != doc->design().pages[2].name);
    // Adding a memo to the empty page gives it a band to hold it.
    designer.action("addMemo")->trigger();
    QCOMPARE(doc->page().bands.size(), size_t(1));
    QVERIFY(doc->object());

    // Undoes until nothing is left, so the test does not depend on how many steps the page and the
    // memo took.
    while (undo->canUndo())
        undo->undo();
    QCOMPARE(doc->pageCount(), 2);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(doc->pageIndex(), 0);

    tabs->setCurrentIndex(1);
    QVERIFY(designer.removePage());
    QCOMPARE(doc->pageCount(), 1);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(doc->pageIndex(), 0);
    // With one page left the action is disabled, and a direct call must refuse as well, since it
    // does not pass through the action.
    QVERIFY(!designer.action("removePage")->isEnabled());
    QVERIFY(!designer.removePage()); // the last page stays
    QCOMPARE(doc->pageCount(), 1);

    // The removed page returns to its old place and is shown, and with two pages the action is
    // available again.
    undo->undo();
    QCOMPARE(doc->pageCount(), 2);
    QCOMPARE(doc->pageIndex(), 1);
    QVERIFY(designer.action("removePage")->isEnabled());
    QVERIFY(doc->design() == twoPages());
}

void TestDesigner::expressionsReadLeftToRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<QString>("shown");
    // LRI and PDI, the Unicode marks that open and close a left-to-right isolate. In a
    // right-to-left memo each bracketed expression is wrapped in such a pair.
    const QString lri(QChar(0x2066)), pdi(QChar(0x2069));
    QTest::newRow("bare") << "[Page#]" << true << lri + "[Page#]" + pdi;
    QTest::newRow("mixed") << "صفحه [Page#] از [TotalPages#]" << true
                           << "صفحه " + lri + "[Page#]" + pdi + " از " + lri + "[TotalPages#]" + pdi;
    // The closing bracket inside the quotes does not end the expression, so the PDI comes only
    // after the last one.
    QTest::newRow("nested and quoted") << "مبلغ [NumberToWords(<a.\"b]\">)] ریال" << true
                                       << "مبلغ " + lri + "[NumberToWords(<a.\"b]\">)]" + pdi + " ریال";
    QTest::newRow("no closing bracket") << "متن [Page" << true << "متن [Page";
    QTest::newRow("left to right memo") << "Page [Page#]" << false << "Page [Page#]";
    QTest::newRow("plain") << "رسید" << true << "رسید";
}

// Converts in both directions: shownText() adds the marks and memoText() must give back the exact
// text, also for rows where nothing was added.
void TestDesigner::expressionsReadLeftToRight()
{
    QFETCH(QString, text);
    QFETCH(bool, rtl);
    QFETCH(QString, shown);
    QCOMPARE(DesignCanvas::shownText(text, rtl), shown);
    QCOMPARE(PropertyPanel::memoText(shown), text);

    // The side panel shows the same form, and what is stored stays the memo's own text.
    DesignBuilder b;
    b.band(BandKind::ReportTitle, 20);
    b.memo("Memo1", QRectF(100, 5, 50, 8), text).rtl = rtl;
    ReportDesigner designer(b.design(), m_path);
    designer.document()->select(0, 0);
    QPlainTextEdit *edit = designer.panel()->textEdit();
    QCOMPARE(edit->toPlainText(), shown);
    // The new text goes in after the last mark. In the "bare" row the editor then holds the
    // wrapped [Page#] followed by " !", and the memo must store just "[Page#] !".
    edit->moveCursor(QTextCursor::End);
    edit->insertPlainText(" !");
    QCOMPARE(designer.document()->object()->text, text + " !");
}

// The title is in Persian, so the path is wrapped in a left-to-right isolate to keep its parts in
// order.
void TestDesigner::titlePathReadsLeftToRight()
{
    ReportDesigner designer(sample(), m_path);
    QCOMPARE(designer.windowTitle(), QStringLiteral("طراحی گزارش - ") + QChar(0x2066) + m_path + QChar(0x2069));
}

// A new design asks for its file through the program's picker, saves there and shows it in the
// title, as a design opened from that file does.
void TestDesigner::saveOfANewDesignAsksForItsFile()
{
    const QString path = m_dir.filePath("Files/Reports/Folder/New.fr3");
    ReportDesigner designer(sample(), QString());
    // Has to exist before save(), which asks while it runs. It also records each question, so the
    // check below proves there was exactly one and that it was for saving.
    PickerAnswer answer(path);
    QVERIFY(designer.save());
    QCOMPARE(answer.asked, QList<filechooser::ChooserKind>{filechooser::ChooserKind::SaveFile});
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(designer.windowTitle(), ReportDesigner(sample(), path).windowTitle());
}

void TestDesigner::pictureIsChosenFromAFile()
{
    const QString picture = m_dir.filePath("logo.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    ReportDesigner designer(sample(), m_path);
    designer.addObject(ObjectKind::Picture);
    // The button is looked up by its caption, so a change of wording in the panel has to be made
    // here too. The check stops the test before a null pointer could be clicked.
    QPushButton *choose = nullptr;
    for (auto *button : designer.panel()->findChildren<QPushButton *>())
        if (button->text() == "انتخاب تصویر...")
            choose = button;
    QVERIFY(choose);
    PickerAnswer answer(picture);
    choose->click();
    QCOMPARE(answer.asked, QList<filechooser::ChooserKind>{filechooser::ChooserKind::OpenFile});
    // The size matches the PNG written above, so the file was really read and decoded into the
    // selected object.
    QCOMPARE(designer.document()->object()->image.size(), QSize(8, 8));
}

// These tests use widgets, so main() has to create a QApplication. The moc include below is needed
// because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
