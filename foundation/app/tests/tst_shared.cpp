// Small shared screens: report options hand back what was typed or nothing, the change history
// reads "ChangeLog.md" beside the program only, the picture viewer falls back to its placeholder
// and prints and previews through its one-page report.

#include "foundation/app/shared/HistoryForm.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/app/shared/ReportOptionForm.h"
#include "platform/report/Report.h"
#include "platform/report/ui/ReportPreview.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace foundation;

class TestShared : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Streaming a plain literal into a QString column makes Qt read it as UTF-8, so the Persian
    // text arrives whole.
    void reportOptions_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footer");
        QTest::newRow("print") << true << "عنوان"
                               << "پانوشت";
        QTest::newRow("return empties preset") << false << ""
                                               << "";
    }
    void reportOptions()
    {
        QFETCH(bool, print);
        QFETCH(QString, title);
        QFETCH(QString, footer);
        // The presets differ from the text typed below, so the second row shows that Escape drops
        // the presets and the typed text alike, rather than falling back to either.
        TReportOptionForm form(QStringLiteral("از پیش"), QStringLiteral("پیش"));
        form.show();
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("TitleEdit"))->text(), QStringLiteral("از پیش"));
        form.findChild<QLineEdit *>(QStringLiteral("TitleEdit"))->setText(QStringLiteral("عنوان"));
        form.findChild<QLineEdit *>(QStringLiteral("FooterEdit"))->setText(QStringLiteral("پانوشت"));
        if (print)
            form.aPrintExecute();
        else
            QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(form.ReportTitle(), title);
        QCOMPARE(form.ReportFooter(), footer);
    }

    void historyReadsProgramFolderOnly()
    {
        // One folder plays the program folder, the other the working directory, and both hold a
        // file of the same name. Only the text tells which one was read.
        QTemporaryDir program, current;
        QFile log(QDir(program.path()).filePath(QStringLiteral("ChangeLog.md")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("# نسخه 1.2\n\n- **رفع** خطای ورود\n");
        log.close();
        QFile other(QDir(current.path()).filePath(QStringLiteral("ChangeLog.md")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("elsewhere");
        other.close();
        // The working directory belongs to the whole process, so the old one is put back at the
        // end, before the temporary folder is deleted.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(current.path());

        THistoryForm found(program.path());
        // The file has asterisks around the first word. Finding the phrase without them shows that
        // the Markdown was rendered, not shown raw.
        QVERIFY(found.textBox()->toPlainText().contains(QStringLiteral("رفع خطای ورود")));
        QVERIFY(found.textBox()->toHtml().contains(QStringLiteral("font-weight")));
        QVERIFY(found.textBox()->isReadOnly());

        QTemporaryDir empty;
        // The working directory still holds its own ChangeLog.md here, so a fallback to it would
        // show "elsewhere" instead of the message.
        THistoryForm missing(empty.path());
        QCOMPARE(missing.textBox()->toPlainText(), QStringLiteral("فایل سابقه تغییرات پیدا نشد."));
        QDir::setCurrent(cwd);
    }

    void viewerWithoutPictureShowsPlaceholder()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        MaximizeInput in{QStringLiteral("Users"), QStringLiteral("Pic"), {{QStringLiteral("UserId"), -1}}, true};
        TMaximizeForm form(in);
        form.show();
        QVERIFY(!form.picture().isNull());
        // The placeholder is a real image, so the null check above cannot tell it from a stored
        // picture. The property can.
        QCOMPARE(form.Image1()->property("velnoraPicture").toString(), QStringLiteral("NOImage"));
        // The placeholder is what the viewer prints.
        QCOMPARE(form.pictureReport().pageCount(), 1);
    }

    void viewerPrintsThroughItsReport()
    {
        TestDatabase tdb;
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        QImage red(40, 80, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // JPEG is lossy, so the colour check further down uses limits instead of exact red.
        QVERIFY(red.save(&buffer, "JPG"));
        tdb.db().exec(QStringLiteral("UPDATE Users SET Pic = ? WHERE UserId = -1"), {bytes});

        // One A4 page, 10 mm margins, "Picture1" filling the printable area.
        const rpt::ReportDesign design = TMaximizeForm::pictureDesign();
        QCOMPARE(design.pages.size(), std::size_t(1));
        const rpt::PageSetup &page = design.pages.front().setup;
        QCOMPARE(page.paperSizeMm(), QSizeF(210, 297));
        QCOMPARE(page.marginLeft, 10.0);
        QCOMPARE(page.marginTop, 10.0);
        const rpt::ReportObject *picture = design.findObject(QStringLiteral("Picture1"));
        QVERIFY(picture);
        // 210 - 2 x 10 = 190 and 297 - 2 x 10 = 277. The origin is the corner of the printable
        // area, not of the sheet.
        QCOMPARE(picture->rect, QRectF(0, 0, 190, 277));
        // At the full height of 277 mm the 1:2 picture is 138.5 mm wide, which leaves 51.5 mm of
        // the 190 free. So x = 15 on the sheet lies inside the printable area but beside the
        // picture.
        QVERIFY(picture->keepAspect);

        MaximizeInput in{QStringLiteral("Users"), QStringLiteral("Pic"), {{QStringLiteral("UserId"), -1}}, true};
        TMaximizeForm form(in);
        form.show();
        rpt::Report &report = form.pictureReport();
        QCOMPARE(report.pageCount(), 1);
        const QImage sheet = report.renderPage(0, 25.4); // one pixel a millimetre
        QCOMPARE(sheet.size(), QSize(210, 297));
        const QColor middle = sheet.pixelColor(105, 148);
        QVERIFY2(middle.red() > 200 && middle.green() < 60 && middle.blue() < 60, qPrintable(middle.name()));
        QCOMPARE(sheet.pixelColor(5, 5), QColor(Qt::white)); // margin
        // Kept in proportion: the half-as-wide picture leaves room at the sides.
        QCOMPARE(sheet.pixelColor(15, 148), QColor(Qt::white));

        // "پيش نمايش" opens the report preview on that page.
        int previewPages = -1;
        // aPreviewExecute blocks in the preview's own event loop, so the check has to be queued
        // before the call. It runs inside that loop and rejects the dialog, which lets the call
        // return. If no preview is the active modal window, previewPages stays -1 and the
        // comparison fails.
        QTimer::singleShot(0, this, [&previewPages] {
            if (auto *preview = qobject_cast<rpt::ReportPreview *>(QApplication::activeModalWidget())) {
                previewPages = preview->pageCount();
                preview->reject();
            }
        });
        form.aPreviewExecute();
        QCOMPARE(previewPages, 1);
    }
};

QTEST_MAIN(TestShared)
#include "tst_shared.moc"
