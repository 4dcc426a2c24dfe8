// The voucher report screen driven as a user drives it, on both engines: empty until shown,
// the filter panel and the search row, the voucher print that marks what it prints, the summary
// and detailed prints with their titles, the list to .xlsx, and the messages queued again.
#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/VoucherPrints.h"
#include "goods/kit/VoucherReportPrints.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ScreenTestKit.h"
#include "goods/tests/VoucherReportTestData.h"
#include "goods/vouchers/BonReportForm.h"
#include "platform/filechooser/FileChooser.h"
#include "platform/grid/tests/XlsxCells.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace goods;
using goodstest::choose;
using goodstest::count;
using goodstest::grab;
using goodstest::trigger;

namespace {

QList<qint64> shown(const TBonReportForm &form)
{
    QList<qint64> keys;
    for (int row = 0; row < form.grid()->rowCount(); ++row)
        keys << form.grid()->value(row, QStringLiteral("BonId")).toLongLong();
    return keys;
}

} // namespace

class TestVoucherReportForm : public QObject
{
    Q_OBJECT
    QStringList m_messages;
    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        testkit::installHooks();
        programSettings().ProgramFolder = m_folder.path();
        registerGoodsScreens();
    }
    void init()
    {
        loginTestUser(-1);
        organisation().OrganisationName = QStringLiteral("خیریه امید");
        m_messages.clear();
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        filechooser::setChooserHook({});
        TBonReportForm::setPreview({});
        TBonReportForm::setDesigner({});
    }

    // Registered, so the menu entry opens it; empty and "تعداد : 0" until shown; the filter panel
    // and the search row narrow the list; Enter in the search text shows it; "از نو" and Delete
    // empty the text; a new row limit shows the list again.
    void filtersAndSearch_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void filtersAndSearch()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        reporttest::addSixVouchers(tdb.db());
        QVERIFY(FormRegistry::contains(screens::BonReport));
        TBonReportForm form;
        QCOMPARE(form.grid()->rowCount(), 0);
        QCOMPARE(form.grid()->rowCountText(), QStringLiteral("تعداد : 0"));
        QCOMPARE(form.searchKind->currentText(), QStringLiteral("تحویل گیرنده"));
        QCOMPARE(form.limit->currentData().toInt(), -1);

        trigger(&form, "aFilter");
        QCOMPARE(shown(form), (QList<qint64>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(form.grid()->rowCountText(), QStringLiteral("تعداد : 6"));

        choose(form.group, 2);
        choose(form.spend, 0);
        trigger(&form, "aFilter");
        QCOMPARE(shown(form), (QList<qint64>{3, 6}));
        form.group->setCurrentIndex(-1);
        form.spend->setCurrentIndex(-1);

        QTest::keyClicks(form.amountFrom, QStringLiteral("3000000"));
        QCOMPARE(form.amountFrom->text(), QStringLiteral("3,000,000"));
        form.dateTo->setText(QStringLiteral("1403/07/01"));
        choose(form.smsSend, 0);
        trigger(&form, "aFilter");
        QCOMPARE(shown(form), (QList<qint64>{4}));
        form.amountFrom->clear();
        form.dateTo->clear();
        form.smsSend->setCurrentIndex(-1);

        QTest::keyClicks(form.searchText, QStringLiteral("'"));
        QTest::keyClick(form.searchText, Qt::Key_Return);
        QCOMPARE(shown(form), (QList<qint64>{3}));
        form.findChild<QPushButton *>(QStringLiteral("btnClear"))->click();
        QCOMPARE(form.searchText->text(), QString());
        choose(form.searchKind, int(VoucherSearch::FolderType));
        form.searchText->setText(QStringLiteral("سرپرست"));
        QTest::keyClick(form.searchText, Qt::Key_Enter);
        QCOMPARE(shown(form), (QList<qint64>{3}));
        QTest::keyClick(form.searchText, Qt::Key_Delete);
        QCOMPARE(form.searchText->text(), QString());

        choose(form.limit, 20);
        QCOMPARE(shown(form), (QList<qint64>{1, 2, 3, 4, 5, 6}));
        grab(&form, QStringLiteral("voucher-report.png"), QSize(1366, 700));
    }

    // The voucher print marks only the undelivered paper vouchers listed, each print once more;
    // the summary and detailed prints carry their titles and the organisation's name; the three
    // designs lie beside each other and open in the designer.
    void prints_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void prints()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        reporttest::addSixVouchers(d);
        TBonReportForm form;
        QStringList texts;
        TBonReportForm::setPreview([&](rpt::Report &r, QWidget *) {
            const QString pdf = m_folder.filePath(QStringLiteral("report.pdf"));
            QVERIFY(r.exportPdf(pdf));
            texts << testkit::pdfText(pdf);
        });

        choose(form.spend, 1); // delivered only: nothing to print, nothing marked
        trigger(&form, "aPrintBon");
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(PrintNo) FROM Bon")), qint64(0));
        form.spend->setCurrentIndex(-1);
        choose(form.hesab, 1);
        trigger(&form, "aFilter");
        trigger(&form, "aPrintBon");
        trigger(&form, "aPrintBon");
        QCOMPARE(count(d, QStringLiteral("SELECT PrintNo FROM Bon WHERE BonId = 1")), qint64(2));
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(PrintNo) FROM Bon")), qint64(2));
        QVERIFY(testkit::containsText(texts.last(), QString::number(reporttest::barcodeOf(1))));
        // the list shows the prints just counted
        QCOMPARE(form.grid()->value(0, QStringLiteral("PrintNo")).toInt(), 2);

        trigger(&form, "aPrintGroup");
        QVERIFY(testkit::containsText(texts.last(), QStringLiteral("گزارش کلی از کالابرگ ها")));
        QVERIFY(testkit::containsText(texts.last(), QStringLiteral("خیریه امید")));
        // pdftotext drops the lam-alef ligature: compare what follows it
        QVERIFY(testkit::containsText(texts.last(), QStringLiteral("نشده حساب اصلی")));
        trigger(&form, "aPrintList");
        QVERIFY(testkit::containsText(texts.last(), QStringLiteral("گزارش جزئی از کالابرگ ها")));
        QVERIFY(testkit::containsText(texts.last(), QStringLiteral("مریم حسینی")));
        QVERIFY(!testkit::containsText(texts.last(), QStringLiteral("حساب نذورات")));

        for (auto kind : {VoucherReportPrints::Kind::Summary, VoucherReportPrints::Kind::List})
            QVERIFY(QFile::exists(VoucherReportPrints::designFile(kind)));
        QCOMPARE(QFileInfo(VoucherReportPrints::designFile(VoucherReportPrints::Kind::Summary)).absolutePath(),
                 QFileInfo(VoucherPrints::designFile()).absolutePath());
        QStringList designed;
        TBonReportForm::setDesigner([&](rpt::Report &r, QWidget *) { designed << QFileInfo(r.fileName()).fileName(); });
        trigger(&form, "aPrintBonEdit");
        trigger(&form, "aPrintGroupEdit");
        trigger(&form, "aPrintListEdit");
        QCOMPARE(designed, (QStringList{QStringLiteral("BonReport.fr3"), QStringLiteral("BonGroupReport.fr3"),
                                        QStringLiteral("BonListReport.fr3")}));
    }

    // The listed vouchers to .xlsx: the captions, then each row as the list shows it.
    void excel_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void excel()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        reporttest::addSixVouchers(tdb.db());
        TBonReportForm form;
        QString filter;
        const QString path = m_folder.filePath(QStringLiteral("vouchers"));
        filechooser::setChooserHook([&](filechooser::ChooserKind, const QString &, const QString &f) {
            filter = f;
            return path;
        });
        trigger(&form, "aExcel"); // nothing listed: nothing asked
        QVERIFY(filter.isEmpty());
        choose(form.group, 1);
        trigger(&form, "aFilter");
        trigger(&form, "aExcel");
        QVERIFY(filter.contains(QStringLiteral("*.xlsx")));
        QCOMPARE(m_messages.last(), QStringLiteral("فایل اکسل با موفقیت ساخته شد"));
        const QHash<QString, QString> cells = xlsxtest::cells(path + QStringLiteral(".xlsx"));
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("شماره"));
        QCOMPARE(cells.value(QStringLiteral("A2")), QStringLiteral("1"));
        QCOMPARE(cells.value(QStringLiteral("A3")), QStringLiteral("2"));
        QCOMPARE(cells.value(QStringLiteral("A4")), QStringLiteral("5"));
        QVERIFY(!cells.contains(QStringLiteral("A5")));
        QCOMPARE(cells.value(QStringLiteral("B4")), QString::number(reporttest::barcodeOf(5)));
        QVERIFY(cells.values().contains(QStringLiteral("مریم حسینی")));
    }

    // Every listed voucher's message queued again, a paper voucher among them failing; the two
    // messages only once one was queued; "No" queues nothing.
    void messagesAgain_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void messagesAgain()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        reporttest::addSixVouchers(d);
        d.exec(QStringLiteral("UPDATE SMSAuto SET Message = ? WHERE Name = 'BonCreate'"),
               {QStringLiteral("کالابرگ شما با بارکد «بارکد کالابرگ» صادر شد")});
        TBonReportForm form;
        choose(form.hesab, 1);
        form.bonTo->setText(QStringLiteral("4"));
        trigger(&form, "aFilter");
        QCOMPARE(shown(form), (QList<qint64>{1, 3, 4}));

        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return false;
        });
        trigger(&form, "aSendSms");
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend")), qint64(0));

        m_messages.clear();
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        trigger(&form, "aSendSms");
        QCOMPARE(m_messages.size(), 3);
        QCOMPARE(m_messages.at(0),
                 QStringLiteral("آیا از ارسال مجدد پیامک برای کلیه کالا برگ های نمایش داده شده اطمینان دارید؟"));
        QCOMPARE(m_messages.at(1),
                 QStringLiteral("تعداد پیامک های نیازمند تایید : 2\nتعداد پیامک های دارای اشکال : 1"));
        QCOMPARE(m_messages.at(2), QStringLiteral("برای ارسال پیامک های ساخته شده لازم است از منوی ارسال پیامک "
                                                  "منوی پیامک های ارسالی اقدام نمایید"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE ObjectName = 'Bon'")), qint64(2));
        // queued again though sent before; voucher 4 now counts as sent
        QCOMPARE(count(d, QStringLiteral("SELECT SMSSend FROM Bon WHERE BonId = 4")), qint64(1));

        // only the paper voucher listed: nothing queued, nothing told after the question
        m_messages.clear();
        form.bonTo->setText(QStringLiteral("1"));
        trigger(&form, "aFilter");
        trigger(&form, "aSendSms");
        QCOMPARE(m_messages.size(), 1);
    }
};

QTEST_MAIN(TestVoucherReportForm)
#include "tst_voucherreportform.moc"
