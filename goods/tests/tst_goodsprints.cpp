// The shop's goods prints: eight labels of one good that scan back to its code, the stock list,
// and the design files written beside the program when missing.
#include "foundation/core/session/ProgramSettings.h"
#include "goods/kit/GoodsPrints.h"
#include "platform/grid/MemoryTableModel.h"
#include "platform/report/Report.h"
#include "platform/report/core/DesignXml.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace Prints = goods::GoodsPrints;

// Each test hands an in-memory table to a print function and checks the report that comes back:
// its page count, what is drawn on the page, and which files are left in the temporary program
// folder.
class TestGoodsPrints : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_folder.isValid());
        programSettings().ProgramFolder = m_folder.path();
        // Both design files go before each test, so one saved by an earlier test is not read by
        // the next. designFilesWrittenWhenMissing needs this twice: it must start with no file,
        // and it leaves behind a label design with a changed font size. Removing a file that is
        // not there only returns false, which is ignored here.
        QFile::remove(Prints::designFile(Prints::kBarcodeFile));
        QFile::remove(Prints::designFile(Prints::kStockFile));
    }

    void labelsScanToTheCode()
    {
        // Decoding is done by an outside program, so a machine without it skips the test and does
        // not fail it.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed");
        MemoryTableModel labels;
        Prints::fillLabels(&labels, Q_INT64_C(4000000123), QStringLiteral("برنج هاشمی"), Q_INT64_C(1250000));
        QCOMPARE(labels.rowCount(), 8);
        std::unique_ptr<rpt::Report> report = Prints::barcodeReport(&labels);
        QVERIFY(report);
        QCOMPARE(report->pageCount(), 1);
        // zbar reports one symbol per distinct text, so each label's strip is read on its own.
        const double dpi = 300, perMm = dpi / 25.4;
        // At 300 dpi a millimetre is 300 / 25.4, about 11.8 pixels. The margin and the band height
        // of the design are multiplied by this to find a label in the page image.
        const QImage page = report->renderPage(0, dpi);
        const rpt::Band &band = report->design().pages.front().bands.front();
        const double top = report->design().pages.front().setup.marginTop;
        QStringList found;
        for (int i = 0; i < Prints::kLabelsPerGood; ++i) {
            // Label i starts i band heights below the top margin, and its strip is as wide as the
            // page and one band high.
            const QRect strip(0, int((top + i * band.height) * perMm), page.width(), int(band.height * perMm));
            const QString png = m_folder.filePath(QStringLiteral("label%1.png").arg(i));
            QVERIFY(page.copy(strip).save(png));
            QProcess zbar;
            zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
            QVERIFY(zbar.waitForFinished(30000));
            found << QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        // A strip without a readable symbol adds nothing to the list, since empty parts are
        // skipped, so a label that does not scan makes the list shorter than 8.
        QCOMPARE(found, QStringList(8, QStringLiteral("CODE-128:4000000123")));
    }

    void designFilesWrittenWhenMissing()
    {
        MemoryTableModel labels;
        Prints::fillLabels(&labels, 11, QStringLiteral("برنج"), QVariant());
        QVERIFY(Prints::barcodeReport(&labels));
        const QString file = Prints::designFile(Prints::kBarcodeFile);
        QVERIFY(QFile::exists(file));
        QVERIFY(file.endsWith(QStringLiteral("Files/Reports/Shop/KalaBarcode.fr3")));
        // A design the user changed is read as it is, not written over.
        rpt::ReportDesign changed = Prints::barcodeDesign();
        // The check at the end tells a kept file from a rewritten one only while the built-in size
        // differs from 20.
        changed.findObject(QStringLiteral("KalaName"))->fontSize = 20;
        QString error;
        QVERIFY2(rpt::saveDesignFile(file, changed, &error), qPrintable(error));
        std::unique_ptr<rpt::Report> again = Prints::barcodeReport(&labels);
        QVERIFY(again);
        QCOMPARE(again->design().findObject(QStringLiteral("KalaName"))->fontSize, 20.0);
    }

    void stockListPrintsEveryGood()
    {
        MemoryTableModel goods;
        // The rows cover the awkward values: a stock below zero, empty details and a last sale
        // price that is null.
        goods.setTable({QStringLiteral("Kala_Code"), QStringLiteral("Text"), QStringLiteral("Details"),
                        QStringLiteral("Price"), QStringLiteral("Number"), QStringLiteral("LastSalePrice")},
                       {{11, QStringLiteral("برنج"), QString(), 1250000, -2.0, 1100000},
                        {12, QStringLiteral("روغن"), QStringLiteral("۱ لیتری"), 900000, 5.0, QVariant()}});
        std::unique_ptr<rpt::Report> report = Prints::stockReport(&goods);
        QVERIFY(report);
        const QString pdf = m_folder.filePath(QStringLiteral("stock.pdf"));
        QVERIFY(report->exportPdf(pdf));
        QCOMPARE(report->pageCount(), 1);
        QVERIFY(QFile::exists(Prints::designFile(Prints::kStockFile)));
    }
};

QTEST_MAIN(TestGoodsPrints)
#include "tst_goodsprints.moc"
