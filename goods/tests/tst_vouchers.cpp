// The voucher screens driven as a user drives them, on both engines: a group saved, a batch
// issued and printed (each barcode scans back), paper and SMS vouchers delivered through their
// dialogs, and a voucher handed in at the sale view.
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/GoodsScreens.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/VoucherPrints.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ScreenTestKit.h"
#include "goods/tests/VoucherTestData.h"
#include "goods/vouchers/BonCreateForm.h"
#include "goods/vouchers/BonGroupForms.h"
#include "goods/vouchers/BonTahvilForms.h"
#include "goods/vouchers/TahvilKalaForms.h"
#include "goods/vouchers/VoucherPanel.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

using namespace goods;
using goodstest::choose;
using goodstest::count;
using goodstest::grab;
using goodstest::trigger;

namespace {

// Every call gives a new household the same mobile number, so a test that needs two households
// simply calls this twice. The number goes in with a separate UPDATE on the id that addFamily
// returns.
qint64 family(db::Database &d)
{
    const qint64 f = Fixtures::addFamily(d, 2);
    d.exec(QStringLiteral("UPDATE Folder SET FolderMobile = '09121234567' WHERE FolderId = ?"), {f});
    return f;
}

// A voucher group worth 3,000, a household with its sale 7 of 10,000 and a text-message voucher
// issued to it; gives the household and the voucher.
std::pair<qint64, qint64> saleWithVoucher(db::Database &d)
{
    // The worth of 3,000 is what the sale-view tests later expect as the discount. It stays well
    // below the sale's 10,000, as does the raised worth of 4,500.
    vouchertest::addGroup(d, 1, 3000);
    const qint64 f = family(d);
    // The sale view is opened on SaleNo 7, and the discount checks select by that number, so it
    // has to change in all these places together. PayFaktor 0 means nothing has been paid yet.
    d.exec(QStringLiteral("INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, Year, SaleStateId, "
                          "SumFaktor, PayFaktor, Cmnt, ShopId) VALUES (7, 0, '1403/05/10', ?, '', 1403, 2, 10000, 0, "
                          "'', 1)"),
           {f});
    // The household has to exist before the issue, which hands vouchers to stored households. With
    // just one of them, the batch's first id is that household's voucher.
    return {f, VoucherData::issueSms(d, 1, 1, {.folderTypeId = 1}).first};
}

} // namespace

// QtTest runs each test slot once per row of its _data partner, so every case gets a fresh
// TestDatabase on its own stack. The message hook and the dialog hooks are static and outlive a
// case; init and cleanup keep one case from reaching into the next.
class TestVouchers : public QObject
{
    Q_OBJECT
    QStringList m_messages;
    // Serves as the program folder and also takes the PDF, the barcode images and the workbook the
    // tests write. QTemporaryDir removes it with the test object, so later cases overwrite files
    // of the same name.
    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before any screen is built: the hooks, the program folder and the screen
        // registry are in place for every case.
        testkit::installHooks();
        programSettings().ProgramFolder = m_folder.path();
        registerGoodsScreens();
    }
    void init()
    {
        loginTestUser(-1);
        m_messages.clear();
        // Only the text is kept, in the order shown, so comparing the whole list also proves that
        // no further message came. Every message is answered with true and no box waits for a
        // click.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    // QtTest calls this after every data row, also when a failed check left the test early. That
    // matters for the preview hook, which captures locals of its test by reference and must not be
    // called once they are gone.
    void cleanup()
    {
        TLib::setMessageHook({});
        TBonCreateForm::setPreview({});
        TBonTahvilEditForm::setPersonPicker({});
        TBonTahvilEditForm::setFinder({});
        // The organisation object is shared by the whole process; a general case file left over
        // from paperDelivery would change how later deliveries treat that id.
        organisation().GeneralFolderId = 0;
    }

    void groupSaved_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void groupSaved()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // The same dialog takes both attempts. The refused save must therefore keep the name and
        // dates already entered, since the second one adds nothing but the amount and the row is
        // then looked up by name.
        TBonGroupEditForm edit({true, 0});
        edit.edit(&VoucherData::Group::BonGroupName)->setText(QStringLiteral("نوروز"));
        edit.date(&VoucherData::Group::StartDate)->setText(QStringLiteral("1403/01/01"));
        edit.date(&VoucherData::Group::EndDate)->setText(QStringLiteral("1403/01/15"));
        // no amount yet: refused in red, nothing stored
        edit.saveAction()->trigger();
        QCOMPARE(count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM BonGroup")), qint64(0));
        QTest::keyClicks(edit.edit(&VoucherData::Group::Amount), QStringLiteral("2500000"));
        edit.saveAction()->trigger();
        QCOMPARE(count(tdb.db(), QStringLiteral("SELECT Amount FROM BonGroup WHERE BonGroupName = 'نوروز'")),
                 qint64(2500000));
        // The list is built after the save and reads its rows while being constructed, so the
        // count is right without a refresh.
        TBonGroupForm list;
        QCOMPARE(list.grid()->rowCount(), 1);
        grab(&list, QStringLiteral("voucher-groups.png"));
    }

    // A paper batch issued, printed (each barcode scans back, PrintNo 1 on the batch only).
    void paperBatchPrintsAndScans_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void paperBatchPrintsAndScans()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        // These two rows are the baseline: the table holds 2 after the refused attempt and 2 + 3 =
        // 5 after the real one, while the form's grid shows only its own 3.
        VoucherData::issuePaper(d, 1, 1, 2); // earlier, not this screen's
        TBonCreateForm form;
        trigger(&form, "aCreate"); // nothing chosen: nothing written
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon")), qint64(2));
        choose(form.paper().group, 1);
        choose(form.paper().hesab, 1);
        QTest::keyClicks(form.paper().count, QStringLiteral("3"));
        trigger(&form, "aCreate");
        QCOMPARE(form.grid()->rowCount(), 3);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon")), qint64(5));
        grab(&form, QStringLiteral("voucher-create-paper.png"));

        QStringList pngs;
        // The hook receives the finished report instead of a preview window. A failed check inside
        // the lambda returns from the lambda only, so the number of images is checked again after
        // the print action.
        TBonCreateForm::setPreview([&](rpt::Report &r, QWidget *) {
            QCOMPARE(r.pageCount(), 1);
            const QString pdf = m_folder.filePath(QStringLiteral("bon.pdf"));
            QVERIFY(r.exportPdf(pdf));
            const QImage page = r.renderPage(0, 300);
            // Design lengths are in millimetres and the page is rendered at 300 dots per inch: 300
            // / 25.4 is about 11.81 pixels per millimetre, so a top margin of 10 mm would be 118
            // pixels.
            const double perMm = 300 / 25.4;
            const double top = r.design().pages.front().setup.marginTop;
            for (int i = 0; i < 3; ++i) {
                // Vouchers are stacked in blocks of equal height below the top margin, so block i
                // starts at top + i * kBlockHeight. Cutting the page this way leaves one barcode
                // per image and ties image i to grid row i.
                const QRect strip(0, int((top + i * VoucherPrints::kBlockHeight) * perMm), page.width(),
                                  int(VoucherPrints::kBlockHeight * perMm));
                pngs << m_folder.filePath(QStringLiteral("bon%1.png").arg(i));
                QVERIFY(page.copy(strip).save(pngs.last()));
            }
            // The full page is kept for viewing only when the variable names a folder; no check
            // depends on it.
            if (qEnvironmentVariableIsSet("VELNORA_GRAB_DIR"))
                page.save(QDir(qEnvironmentVariable("VELNORA_GRAB_DIR")).filePath(QStringLiteral("voucher-print.png")));
        });
        trigger(&form, "aPrint");
        QCOMPARE(pngs.size(), 3);
        // The three printed vouchers count 1 each and the two earlier ones add nothing. Had the
        // print marked every voucher in the table, the sum would be 5.
        QCOMPARE(count(d, QStringLiteral("SELECT SUM(PrintNo) FROM Bon")), qint64(3));
        QVERIFY(QFile::exists(VoucherPrints::designFile()));
        // Without the scanner the case is reported as skipped, not passed, but everything up to
        // here has already been checked: row counts, page count, print numbers and the design
        // file.
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed");
        QStringList found;
        for (const QString &png : pngs) {
            QProcess zbar;
            zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png});
            // waitForFinished also gives false when the program could not be started, so a broken
            // scanner fails here and not as a puzzling difference in the lists below.
            QVERIFY(zbar.waitForFinished(30000));
            found << QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
        }
        QStringList expected;
        // zbarimg writes the symbol type before the data, hence the prefix. The lists are compared
        // in order, so a barcode printed in the wrong block fails even if all three can be read.
        for (int row = 0; row < 3; ++row)
            expected << QStringLiteral("CODE-128:") + form.grid()->value(row, QStringLiteral("Barcode")).toString();
        QCOMPARE(found, expected);
    }

    // SMS vouchers need a filter; their messages are counted and told.
    void smsBatchAndMessages_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void smsBatchAndMessages()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1);
        // Two households match, yet the limit of 1 typed further down must leave a single voucher;
        // with one household the limit would prove nothing.
        family(d);
        family(d);
        d.exec(QStringLiteral("UPDATE SMSAuto SET Message = 'کالابرگ «بارکد کالابرگ»' WHERE Name = 'BonCreate'"));
        TBonCreateForm form;
        form.pages()->setCurrentIndex(1);
        choose(form.sms().group, 1);
        choose(form.sms().hesab, 1);
        trigger(&form, "aCreateSms");
        // Group and account alone are not enough: without a filter the form answers with one
        // message and issues nothing.
        QCOMPARE(m_messages, QStringList{QStringLiteral("گزینه های مورد نیاز بدرستی وارد نشده است")});
        // Ticking the box must by itself select the first type, so the filter is complete without
        // a further choice.
        form.typeCheck()->setChecked(true);
        QCOMPARE(form.typeCombo()->currentIndex(), 0);
        form.countCheck()->setChecked(true);
        QTest::keyClicks(form.sms().count, QStringLiteral("1"));
        trigger(&form, "aCreateSms");
        QCOMPARE(form.grid()->rowCount(), 1);
        m_messages.clear();
        trigger(&form, "aSendSms");
        // Sending tells two things, and the first gives the counts: 1 message awaiting approval, 0
        // with errors. The earlier refusal was cleared beforehand so that it does not count here.
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages.first(),
                 QStringLiteral("تعداد پیامک های نیازمند تایید : 1\nتعداد پیامک های دارای اشکال : 0"));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE SMSSend = 1")), qint64(1));
        grab(&form, QStringLiteral("voucher-create-sms.png"));
    }

    // The paper dialog: an unknown barcode cannot be delivered; a scan and a case file deliver
    // once; the general case file takes a person, or closes when the picker is cancelled.
    void paperDelivery_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void paperDelivery()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1, 1500000);
        const qint64 f = family(d);
        // One voucher for each ending: b.first goes to an ordinary household, b.first + 1 to the
        // general case file, and b.last stays undelivered because the picker is cancelled. The
        // test relies on the ids being consecutive.
        const VoucherData::Batch b = VoucherData::issuePaper(d, 1, 1, 3);
        // The barcode is read back as a number through the count helper and turned into text for
        // typing, so the test never assumes how barcodes are made up.
        const auto barcode = [&](qint64 bon) {
            return QString::number(count(d, QStringLiteral("SELECT Barcode FROM Bon WHERE BonId = ?"), {bon}));
        };
        {
            TBonTahvilEditForm edit;
            QTest::keyClicks(edit.barcodeEdit(), QStringLiteral("1000000000"));
            QTest::keyClicks(edit.folderEdit(), QString::number(f));
            trigger(&edit, "aTahvil");
            QCOMPARE(m_messages, QStringList{QStringLiteral("کالابرگ قابل تحویل نیست")});
            // The refusal leaves the dialog usable: only the barcode is replaced, and the
            // case-file number typed before still applies.
            edit.barcodeEdit()->clear();
            QTest::keyClicks(edit.barcodeEdit(), barcode(b.first));
            // The panel fills from the typed barcode alone, before any delivery, and shows 1500000
            // with thousands separators.
            QCOMPARE(edit.voucherPanel()->box(QStringLiteral("edtAmount"))->text(), QStringLiteral("1,500,000"));
            grab(&edit, QStringLiteral("voucher-paper-delivery.png"));
            trigger(&edit, "aTahvil");
            QVERIFY(edit.formResult());
            QCOMPARE(edit.formResult()->BonTahvilEditBonId, b.first);
            QCOMPARE(edit.formResult()->BonTahvilEditAmount, qint64(1500000));
            QCOMPARE(edit.formResult()->BonTahvilEditFolderId, f);
        }
        {
            m_messages.clear();
            // A new dialog finds the voucher already delivered. It refuses, empties the barcode
            // field for the next scan and leaves no result, which is how a caller can tell that
            // nothing was handed over.
            TBonTahvilEditForm again;
            QTest::keyClicks(again.barcodeEdit(), barcode(b.first));
            QTest::keyClicks(again.folderEdit(), QString::number(f));
            trigger(&again, "aTahvil");
            QCOMPARE(m_messages, QStringList{QStringLiteral("کالا برگ انتخابی قبلا تحویل شده است")});
            QVERIFY(again.barcodeEdit()->text().isEmpty());
            QVERIFY(!again.formResult());
        }
        const qint64 general = family(d);
        // From here on a delivery to this id asks for a person, whose national code is stored on
        // the voucher and returned in the result.
        organisation().GeneralFolderId = general;
        {
            TBonTahvilEditForm::setPersonPicker([] {
                return std::optional<casefiles::OtherPersonSelectResult>(
                    {QStringLiteral("0012345678"), QStringLiteral("مریم احمدی")});
            });
            TBonTahvilEditForm edit;
            QTest::keyClicks(edit.barcodeEdit(), barcode(b.first + 1));
            QTest::keyClicks(edit.folderEdit(), QString::number(general));
            trigger(&edit, "aTahvil");
            QCOMPARE(edit.formResult()->BonTahvilEditNationalCode, QStringLiteral("0012345678"));
            QCOMPARE(d.scalar(QStringLiteral("SELECT NationalCode FROM Bon WHERE BonId = ?"), {b.first + 1}).toString(),
                     QStringLiteral("0012345678"));
        }
        {
            TBonTahvilEditForm::setPersonPicker([] { return std::optional<casefiles::OtherPersonSelectResult>(); });
            TBonTahvilEditForm edit;
            // The dialog is shown first so that its being invisible afterwards means the cancelled
            // picker closed it.
            edit.show();
            QTest::keyClicks(edit.barcodeEdit(), barcode(b.last));
            QTest::keyClicks(edit.folderEdit(), QString::number(general));
            trigger(&edit, "aTahvil");
            QVERIFY(!edit.isVisible());
            QCOMPARE(edit.result(), int(QDialog::Rejected));
            QCOMPARE(count(d, QStringLiteral("SELECT Spend FROM Bon WHERE BonId = ?"), {b.last}), qint64(0));
        }
        // The finder fills the case-file field.
        {
            TBonTahvilEditForm::setFinder([f] { return f; });
            TBonTahvilEditForm edit;
            trigger(&edit, "aTahvil"); // nothing loaded
            // The Home key in the case-file field calls the finder, and the number it gives is
            // written into the field.
            QTest::keyClick(edit.folderEdit(), Qt::Key_Home);
            QCOMPARE(edit.folderEdit()->text(), QString::number(f));
        }
        TBonTahvilForm list;
        QCOMPARE(list.grid()->rowCount(), 1);
    }

    // The SMS dialog: by case-file number, recorded once; the day's list shows it.
    void smsHandOut_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void smsHandOut()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        vouchertest::addGroup(d, 1, 900000);
        const qint64 f = family(d);
        const qint64 bon = VoucherData::issueSms(d, 1, 1, {.folderTypeId = 1}).first;
        {
            TTahvileKalaForm form;
            QTest::keyClicks(form.numberEdit(), QString::number(f));
            QCOMPARE(form.panel()->box(QStringLiteral("edtBonId"))->text(), QString::number(bon));
            grab(&form, QStringLiteral("voucher-sms-handout.png"));
            trigger(&form, "aSave");
            QCOMPARE(form.formResult()->TahvileKalaBonId, bon);
            QCOMPARE(form.formResult()->TahvileKalaAmount, qint64(900000));
            QCOMPARE(form.formResult()->TahvileKalaFolderId, f);
        }
        {
            TTahvileKalaForm again;
            QTest::keyClicks(again.numberEdit(), QString::number(f));
            trigger(&again, "aSave");
            QCOMPARE(m_messages, QStringList{QStringLiteral("کالای این کالابرگ قبلا تحویل شده است.")});
            // Unlike the paper dialog, this one has a result even after a refusal; a voucher id of
            // 0 stands for nothing handed out.
            QCOMPARE(again.formResult()->TahvileKalaBonId, qint64(0));
        }
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE KhadamatTypeId = 130")), qint64(1));
        TTahvilKalaListForm list;
        QCOMPARE(list.grid()->rowCount(), 1);
        grab(&list, QStringLiteral("voucher-day-list.png"));
        // Changing the date text reloads the list at once. The day before has no rows; the date
        // then goes back to the hand-out's day so that the export has something to write.
        list.datePicker()->setText(QStringLiteral("1403/05/09"));
        QCOMPARE(list.grid()->rowCount(), 0);
        list.datePicker()->setText(QStringLiteral("1403/05/10"));
        const QString xlsx = m_folder.filePath(QStringLiteral("day.xlsx"));
        TTahvilKalaListForm::setSaveFileChooser([xlsx] { return xlsx; });
        m_messages.clear();
        trigger(&list, "aExcel");
        // The chooser is reset here because cleanup does not cover it.
        TTahvilKalaListForm::setSaveFileChooser({});
        QCOMPARE(m_messages, QStringList{QStringLiteral("Export is finished")});
        QVERIFY(QFileInfo(xlsx).size() > 0);
    }

    // The sale view: its own voucher becomes the discount, through the dialog it opens.
    void saleViewVoucher_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void saleViewVoucher()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const auto [f, bon] = saleWithVoucher(d);
        TShopOutDetailsForm view(ShopOutDetailsInput{7, 1, 0});
        // The action opens a modal dialog and does not return until it closes, so the typing is
        // queued beforehand and runs inside the dialog's own event loop. Triggering aSave there is
        // what lets the action finish.
        QTimer::singleShot(0, [f] {
            auto *dialog = qobject_cast<TTahvileKalaForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->numberEdit(), QString::number(f));
            dialog->findChild<QAction *>(QStringLiteral("aSave"))->trigger();
        });
        trigger(&view, "aPaySMSBon");
        QCOMPARE(m_messages, QStringList{QStringLiteral("تخفیف از طریق ثبت کالا برگ با موفقیت انجام شد")});
        // The discount row points back to the voucher that paid for it, and its amount is the
        // group's worth of 3,000.
        QCOMPARE(count(d, QStringLiteral("SELECT RefrenceId FROM SaleOff WHERE SaleNo = 7 AND OffTypeId = 1")), bon);
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM SaleOff WHERE SaleNo = 7")), qint64(3000));
    }

    // The group's worth changed while the dialog showed the voucher: the discount is what the
    // delivery booked as aid; a voucher of no worth is delivered but gives no discount and no
    // discount message.
    void saleViewVoucherAtItsWorth_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<qint64>("worth");
        // Each engine gets both cases: a worth raised from 3,000 to 4,500, and one dropped to 0.
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": raised"))) << engine << qint64(4500);
            QTest::newRow(qPrintable(engine + QStringLiteral(": no worth"))) << engine << qint64(0);
        }
    }
    void saleViewVoucherAtItsWorth()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, worth);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const auto [f, bon] = saleWithVoucher(d);
        TShopOutDetailsForm view(ShopOutDetailsInput{7, 1, 0});
        QTimer::singleShot(0, [&d, f, worth] {
            auto *dialog = qobject_cast<TTahvileKalaForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->numberEdit(), QString::number(f));
            // The order is the point: the number is typed first, so the panel has loaded the
            // voucher at 3,000, and the worth changes just before saving. A discount taken from
            // the panel would give 3,000 and fail.
            d.exec(QStringLiteral("UPDATE BonGroup SET Amount = ? WHERE BonGroupId = 1"), {worth});
            dialog->findChild<QAction *>(QStringLiteral("aSave"))->trigger();
        });
        trigger(&view, "aPaySMSBon");
        QCOMPARE(m_messages, worth != 0 ? QStringList{QStringLiteral("تخفیف از طریق ثبت کالا برگ با موفقیت انجام شد")}
                                        : QStringList{});
        QCOMPARE(count(d, QStringLiteral("SELECT Spend FROM Bon WHERE BonId = ?"), {bon}), qint64(1));
        QCOMPARE(count(d, QStringLiteral("SELECT Amount FROM DirectPayment WHERE KhadamatTypeId = 130")), worth);
        // With no discount row SUM gives NULL, which COALESCE turns into 0 to match a worth of 0.
        // The row count below then tells a missing row from one with amount 0.
        QCOMPARE(count(d, QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM SaleOff WHERE SaleNo = 7")), worth);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleOff")), qint64(worth != 0 ? 1 : 0));
    }
};

// QTEST_MAIN creates the application object that the widgets need. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestVouchers)
#include "tst_vouchers.moc"
