// Small shared screens: report options hand back what was typed or nothing, the change history
// reads "ChangeLog.md" beside the program only, the picture viewer falls back to its placeholder.

#include "foundation/app/shared/HistoryForm.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/app/shared/ReportOptionForm.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

class TestShared : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reportOptions_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footer");
        QTest::newRow("print") << true << "عنوان" << "پانوشت";
        QTest::newRow("return empties preset") << false << "" << "";
    }
    void reportOptions()
    {
        QFETCH(bool, print);
        QFETCH(QString, title);
        QFETCH(QString, footer);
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
        QTemporaryDir program, current;
        QFile log(QDir(program.path()).filePath(QStringLiteral("ChangeLog.md")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("# نسخه 1.2\n\n- **رفع** خطای ورود\n");
        log.close();
        QFile other(QDir(current.path()).filePath(QStringLiteral("ChangeLog.md")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("elsewhere");
        other.close();
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(current.path());

        THistoryForm found(program.path());
        QVERIFY(found.textBox()->toPlainText().contains(QStringLiteral("رفع خطای ورود")));
        QVERIFY(found.textBox()->toHtml().contains(QStringLiteral("font-weight")));
        QVERIFY(found.textBox()->isReadOnly());

        QTemporaryDir empty;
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
        QCOMPARE(form.Image1()->property("velnoraPicture").toString(), QStringLiteral("NOImage"));
    }
};

QTEST_MAIN(TestShared)
#include "tst_shared.moc"
