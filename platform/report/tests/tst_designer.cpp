#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"
#include "platform/report/core/DesignXml.h"
#include "platform/report/ui/DesignCanvas.h"
#include "platform/report/ui/DesignDocument.h"
#include "platform/report/ui/PropertyPanel.h"
#include "platform/report/ui/ReportDesigner.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace rpt;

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

private:
    ReportDesign sample() const;
    QString m_path;
    QTemporaryDir m_dir;
};

ReportDesign TestDesigner::sample() const
{
    DesignBuilder b;
    b.band(BandKind::ReportTitle, 20);
    b.memo("Memo1", QRectF(100, 5, 50, 8), "عنوان قدیم");
    b.band(BandKind::MasterData, 8, "frxDBDataset1");
    b.memo("Field1", QRectF(150, 0, 40, 8), "[frxDBDataset1.\"Name\"]");
    return b.design();
}

void TestDesigner::init()
{
    m_path = m_dir.filePath("Files/Reports/Folder/PersonReport.fr3");
    QString error;
    QVERIFY(saveDesignFile(m_path, sample(), &error));
}

void TestDesigner::moveWithMouseChangeCaptionSaveReload()
{
    Report report;
    QVERIFY(report.load(m_path));
    ReportDesigner designer(report.design(), report.fileName());
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();

    // Drag "Memo1" 20 mm to the left and 4 mm down.
    const QRectF r = canvas->objectRect(0, 0);
    const double pxPerMm = canvas->logicalDpiX() / 25.4 * canvas->zoom();
    const QPoint from = r.center().toPoint();
    const QPoint to = from + QPoint(qRound(-20 * pxPerMm), qRound(4 * pxPerMm));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QCOMPARE(designer.document()->selectedObject(), 0);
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
    ReportDesign expected = sample();
    ReportObject &memo = expected.pages[0].bands[0].objects[0];
    memo.rect.translate(-20, 4);
    memo.text = "عنوان جدید";
    const QRectF got = reloaded.pages[0].bands[0].objects[0].rect;
    QVERIFY2(std::abs(got.x() - memo.rect.x()) <= 0.5 && std::abs(got.y() - memo.rect.y()) <= 0.5,
             qPrintable(QString("%1,%2").arg(got.x()).arg(got.y())));
    QCOMPARE(got.size(), memo.rect.size());
    reloaded.pages[0].bands[0].objects[0].rect = memo.rect;
    QVERIFY(reloaded == expected);
}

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
    doc->undoStack()->undo();
    doc->undoStack()->undo();
    QCOMPARE(doc->object()->rect, QRectF(150, 0, 40, 8));
}

void TestDesigner::resizeHandle()
{
    ReportDesigner designer(sample(), m_path);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    DesignCanvas *canvas = designer.canvas();
    designer.document()->select(0, 0);
    const double pxPerMm = canvas->logicalDpiX() / 25.4 * canvas->zoom();
    const QPoint corner = canvas->objectRect(0, 0).bottomRight().toPoint() - QPoint(1, 1);
    const QPoint to = corner + QPoint(qRound(10 * pxPerMm), qRound(2 * pxPerMm));
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    const QRectF r = designer.document()->object()->rect;
    QCOMPARE(r.topLeft(), QPointF(100, 5));
    QVERIFY2(std::abs(r.width() - 60) <= 0.5 && std::abs(r.height() - 10) <= 0.5, qPrintable(QString("%1x%2").arg(r.width()).arg(r.height())));
}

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
    QVERIFY(doc->design() == sample());
    QCOMPARE(designer.panel()->textEdit()->toPlainText(), QString("عنوان قدیم"));
    designer.action("redo")->trigger();
    QCOMPARE(doc->object()->text, QString("الف ب"));
}

void TestDesigner::addAndDeleteObjectsAndBands()
{
    ReportDesigner designer(sample(), m_path);
    DesignDocument *doc = designer.document();
    doc->select(1, -1);
    designer.action("addMemo")->trigger();
    designer.action("addBarcode")->trigger();
    designer.action("addLine")->trigger();
    designer.action("addPicture")->trigger();
    const Band &data = doc->page().bands[1];
    QCOMPARE(data.objects.size(), size_t(5));
    QCOMPARE(data.objects[1].name, QString("Memo2"));
    QCOMPARE(data.objects[2].kind, ObjectKind::Barcode);
    QCOMPARE(doc->selectedObject(), 4);
    designer.action("deleteObject")->trigger();
    QCOMPARE(doc->page().bands[1].objects.size(), size_t(4));

    doc->select(1, -1);
    designer.action("addBand.GroupHeader")->trigger();
    QCOMPARE(doc->page().bands[1].kind, BandKind::GroupHeader);
    designer.action("addBand.PageFooter")->trigger();
    QCOMPARE(doc->page().bands.back().kind, BandKind::PageFooter);
    designer.action("addBand.PageHeader")->trigger();
    QCOMPARE(doc->page().bands[1].kind, BandKind::PageHeader);
    QCOMPARE(doc->page().bands.size(), size_t(5));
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

QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
