// The case-file report driven as a user would: the tag, group and property chips, "نمايش" onto
// the results tab, the spreadsheet, the list print under a confirmed title (and nothing when the
// title dialog is left), the membership cards with portraits from the file store, and the
// beneficiary report's run.

#include "CaseFileTestData.h"
#include "casefiles/kit/CaseReportPrint.h"
#include "casefiles/pickers/GroupSearchForm.h"
#include "casefiles/reports/FilterChips.h"
#include "casefiles/reports/FolderReportForm.h"
#include "casefiles/reports/PersonReportForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "messaging/MessagingScreens.h"
#include "messaging/ui/SMSMessageForm.h"
#include "platform/filechooser/FileChooser.h"
#include "platform/grid/tests/XlsxCells.h"
#include "platform/report/Report.h"
#include "platform/report/core/DesignXml.h"
#include "platform/report/render/ReportPainter.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Finds the action by object name among the form's children, so renaming an action in a form
// breaks these tests at run time and not at compile time. QVERIFY2 returns from this helper alone:
// a missing action is recorded as a failure, but the calling test goes on to its next line.
void trigger(QWidget *form, const char *name)
{
    QAction *a = form->findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY2(a, name);
    a->trigger();
}

// Selects by the item's data, not its text. When the value is absent, findData gives -1 and the
// list is silently left without a choice. Setting the index in code does not emit activated, which
// matters in placesChain.
void choose(QComboBox *combo, const QVariant &value)
{
    combo->setCurrentIndex(combo->findData(value));
}

// Three case files: 1 tagged 1 and 2 in group 2 (a child of 1), with its head's portrait; 2 tagged 1; 3 nothing.
void office(db::Database &d)
{
    seedReferenceLists(d);
    // Group 2 hangs under group 1, which is what gives the list its "|-" mark and the group chip
    // its two-part path in chipsAndRun.
    const char *lists[] = {
        "INSERT INTO Tag (TagId, TagName) VALUES (1, 'یتیم'), (2, 'بیمار')",
        "INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (1, 'خیرین', 0, 1), (2, 'محله', 1, 1)",
        "INSERT INTO Property (PropertyId, PropertyName) VALUES (1, 'کفش')",
    };
    execAll(d, lists);
    // The person has to be added before the UPDATE, because addPerson returns the code that
    // MainPersonId needs. Later tests count on person codes 1, 2 and 3 matching the case-file
    // numbers: the portrait below belongs to code 1, and messages() expects person 2 in case file
    // 2.
    for (qint64 id : {1, 2, 3}) {
        Fixtures::Household h;
        h.folderId = id;
        h.extra = {{QStringLiteral("Name"), QStringLiteral("علی")},
                   {QStringLiteral("Family"), QStringLiteral("کریمی")}};
        Fixtures::addHousehold(d, h);
        Fixtures::PersonSpec p;
        p.sarparast = 1;
        const qint64 code = Fixtures::addPerson(d, id, p);
        d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {code, id});
    }
    // The Pic value '1-8' is the stem of the portrait's file name; prints() saves the matching
    // 1-8.jpg in the file store. Case file 3 gets no row here, so a tag or group condition that
    // has to be met leaves it out.
    const char *memberships[] = {
        "INSERT INTO FolderTag (FolderId, TagId) VALUES (1, 1), (1, 2), (2, 1)",
        "INSERT INTO FolderGroup (FolderId, GroupId) VALUES (1, 2)",
        "INSERT INTO PersonPic (Person_Code, PicTypeId, Pic) VALUES (1, 8, '1-8')",
    };
    execAll(d, memberships);
}

} // namespace

// The tests are independent except for m_dir, which lives as long as this object: a design file
// written by one test is still on disk for the next. Settings and hooks are global, so init() sets
// them and cleanup() takes the hooks away around each test row.
class TestFolderReportForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The group search and the message composer are opened from inside
    // the report forms, and their screens have to be registered by then.
    void initTestCase()
    {
        messaging::registerMessagingScreens();
        FormRegistry::addForm<TGroupSearchForm, GroupSearchInput>(QStringLiteral("GroupSearchForm"));
    }
    // Runs before each data row, not just once per test function. The login date 1403/05/10 is the
    // one prints() later looks for in the PDFs.
    void init()
    {
        loginTestUser(-1, QStringLiteral("1403/05/10"));
        QVERIFY(m_dir.isValid());
        // Sends the program's files into the temporary folder: report designs land under
        // Files/Reports/Folder there, and pictures are looked up under "store".
        programSettings().ProgramFolder = m_dir.path();
        programSettings().IniDirectPath = true;
        programSettings().IniPicPath = m_dir.filePath(QStringLiteral("store"));
        m_messages.clear();
        // Stands in for message boxes, which would otherwise wait for a click. It keeps the text
        // for the tests to compare and returns true as the answer.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    // Qt Test runs this after a failed test too. The hooks must go because their lambdas hold
    // references: the chooser hook of chipsAndRun refers to a local path that is gone once that
    // test returns.
    void cleanup()
    {
        TLib::setMessageHook({});
        filechooser::setChooserHook({});
        programSettings().IniDirectPath = false;
    }

    void chipsAndRun_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // One long session on a single form. The steps build on the chips left by the steps before
    // them, so moving or dropping one changes the row counts expected further down.
    void chipsAndRun()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        office(tdb.db());
        TFolderReportForm form;
        auto *tag = form.findChild<QComboBox *>(QStringLiteral("TagCombo"));
        auto *tagType = form.findChild<QComboBox *>(QStringLiteral("TagTypeCombo"));
        choose(tag, 1);
        trigger(&form, "aAddTag");
        QVERIFY(form.TagChips()->chip(QStringLiteral("Tag1")));
        // Adding a chip empties the list's choice, which is why the tag is chosen again before
        // each further attempt.
        QCOMPARE(tag->currentIndex(), -1);
        // The same tag a second time is answered with a message. Comparing the whole list also
        // shows that the first add gave no message.
        choose(tag, 1);
        trigger(&form, "aAddTag");
        QCOMPARE(m_messages, QStringList{QStringLiteral("این گزینه قبلا اضافه شده است")});
        choose(tag, 2);
        // Type 0 makes the chip a must-not condition, stored in its "must" property as false. With
        // tag 1 still required, the form now asks for case files that have tag 1 and lack tag 2.
        choose(tagType, 0);
        trigger(&form, "aAddTag");
        QCOMPARE(form.TagChips()->chip(QStringLiteral("Tag2"))->property("must").toBool(), false);

        // "؟": the group chosen in the group search becomes the list's choice.
        auto *group = form.findChild<QComboBox *>(QStringLiteral("GroupCombo"));
        // Each level below the top marked "|-".
        QCOMPARE(group->itemText(group->findData(2)), QStringLiteral("2: |-محله"));
        // The handler has to be set before the trigger below, since the search opens as a modal
        // window during that call and would block the test with nobody to answer it.
        uitest::whenModal(
            [](QWidget *w) {
                auto *search = qobject_cast<TGroupSearchForm *>(w);
                // Looks the row up by its GroupId, so the test does not depend on the order in
                // which the search lists the groups.
                for (int r = 0; r < search->grid()->rowCount(); ++r)
                    if (search->grid()->value(r, QStringLiteral("GroupId")).toLongLong() == 2)
                        search->grid()->setCurrentRow(r);
                search->aSelectExecute();
            },
            uitest::named(QStringLiteral("GroupSearchForm")));
        trigger(&form, "aSearchGroup");
        QCOMPARE(group->currentData().toLongLong(), 2);
        trigger(&form, "aAddGroup");
        // The chip shows the whole path from the top group, while the list showed the group's
        // number and its level mark.
        QCOMPARE(form.GroupChips()->chip(QStringLiteral("Group2"))->text(), QStringLiteral("خیرین -> محله"));

        // The conditions are combined with "and". Case file 1 is in group 2 but carries the
        // excluded tag 2; case file 2 passes both tag conditions but is in no group; case file 3
        // has neither. Index 1 is the results tab.
        trigger(&form, "AFilter");
        QCOMPARE(form.Tabs()->currentIndex(), 1);
        QCOMPARE(form.Grid()->rowCount(), 0); // tag 1 but not 2, in group 2: nobody

        // A double-click takes the group chip away.
        QTest::mouseDClick(form.GroupChips()->chip(QStringLiteral("Group2")), Qt::LeftButton);
        QVERIFY(!form.GroupChips()->contains(QStringLiteral("Group2")));
        form.Tabs()->setCurrentIndex(0);
        // Export belongs to the results tab and is hidden on the first. QAction keeps its own
        // visible flag, so this can be checked although the form itself is never shown.
        QVERIFY(!form.findChild<QAction *>(QStringLiteral("aExport"))->isVisible());
        // Without the group condition case file 2 remains: it has tag 1 and lacks tag 2, while 1
        // has both and 3 has none.
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 1);
        QCOMPARE(form.Grid()->value(0, QStringLiteral("FolderId")).toLongLong(), 2);
        QVERIFY(form.findChild<QAction *>(QStringLiteral("aExport"))->isVisible());

        // Removing the red tag through the chooser lists both tagged case files.
        choose(tag, 2);
        // Removal goes by the tag chosen in the list, not by a click on the chip. The chip for tag
        // 1 stays, so case files 1 and 2 match afterwards.
        trigger(&form, "aRemoveTag");
        QVERIFY(!form.TagChips()->contains(QStringLiteral("Tag2")));
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 2);

        // The spreadsheet, read back.
        const QString xlsx = m_dir.filePath(QStringLiteral("folders"));
        // The chosen path has no extension; the export adds it, and the file is read back below as
        // folders.xlsx.
        filechooser::setChooserHook([&](filechooser::ChooserKind, const QString &, const QString &) { return xlsx; });
        // The refusal of the doubled tag is still in the list and would spoil the exact comparison
        // after the export.
        m_messages.clear();
        trigger(&form, "aExport");
        QCOMPARE(m_messages, QStringList{QStringLiteral("فايل اکسل با موفقيت ساخته شد")});
        const QHash<QString, QString> cells = xlsxtest::cells(xlsx + QStringLiteral(".xlsx"));
        // Row 1 of the sheet holds the captions and the data starts in row 2, so the two listed
        // case files stand in A2 and A3.
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("ش پرونده"));
        QCOMPARE(cells.value(QStringLiteral("A2")), QStringLiteral("1"));
        QCOMPARE(cells.value(QStringLiteral("A3")), QStringLiteral("2"));

        // A property chip keeps the case files whose value contains the typed text, until it is
        // taken away.
        tdb.db().exec(QStringLiteral("INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) "
                                     "VALUES (2, 1, 'سفید')"));
        // The value was inserted while the form was already open, so the filter has to read the
        // database afresh on each run. The typed text is just the beginning of the stored word,
        // which shows that a partial value is enough; tag 1 still applies as well.
        choose(form.findChild<QComboBox *>(QStringLiteral("PropertyCombo")), 1);
        form.findChild<QLineEdit *>(QStringLiteral("ValueEdit"))->setText(QStringLiteral("سف"));
        trigger(&form, "aAddProperty");
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 1);
        QCOMPARE(form.Grid()->value(0, QStringLiteral("FolderId")).toLongLong(), 2);
        // With the property chip gone, tag 1 alone decides again and case file 1 comes back beside
        // 2.
        QTest::mouseDClick(form.PropertyChips()->chip(QStringLiteral("Property1")), Qt::LeftButton);
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 2);
    }

    void prints_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Builds the reports directly from the grid's model, without the title dialog, and reads the
    // finished PDFs back with outside tools.
    void prints()
    {
        // The check comes before any database work so that a machine without the tool skips at
        // once. pdfimages, used at the end, comes from the same package.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        office(tdb.db());
        QImage portrait(120, 160, QImage::Format_RGB32);
        portrait.fill(Qt::darkBlue);
        // The folder follows from the row in office(): picture root "store", then table PersonPic,
        // column Pic, and the stored value 1-8 with .jpg added. Persons 2 and 3 get no picture, so
        // the empty case is covered too.
        QDir().mkpath(m_dir.filePath(QStringLiteral("store/PersonPic/Pic")));
        QVERIFY(portrait.save(m_dir.filePath(QStringLiteral("store/PersonPic/Pic/1-8.jpg"))));

        TFolderReportForm form;
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 3);
        // The list's own title differs from the one handed to listReport below. The PDF is
        // searched for the second, which proves that the confirmed title is the one printed.
        const CaseReportPrint::ListPrint list{QStringLiteral("FolderReport.fr3"),
                                              QStringLiteral("لیست پروندههای تحت پوشش "),
                                              {{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 20, {}},
                                               {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 40, {}}}};
        auto report = CaseReportPrint::listReport(list, form.Grid()->model(), QStringLiteral("فهرست ویژه"),
                                                  QStringLiteral("پانوشت آزمون"));
        QVERIFY(report);
        // Making the report also leaves its design file under the program folder. The folder is
        // shared, so for the second engine the file may already be there from the first.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Files/Reports/Folder/FolderReport.fr3"))));
        const QString pdf = m_dir.filePath(QStringLiteral("list.pdf"));
        QVERIFY(report->exportPdf(pdf));
        const QString text = testkit::pdfText(pdf);
        // The title and the footer are passed with a space and looked up without one, so the
        // comparison does not hang on how the extracted Persian words are spaced. The date comes
        // from the login in init().
        for (const QString &expected : {QStringLiteral("فهرستویژه"), QStringLiteral("پانوشتآزمون"),
                                        QStringLiteral("کریمی"), QStringLiteral("1403/05/10")})
            QVERIFY2(testkit::containsText(text, expected), qPrintable(expected));

        CaseReportPrint::Cards cards = CaseReportPrint::cardReport(form.Grid()->model());
        QVERIFY(cards.report);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Files/Reports/Folder/Cart.fr3"))));
        // The portrait's path is in the last column of the card rows; a column added after it
        // would break the checks below.
        const int pic = cards.rows->columnCount() - 1;
        QCOMPARE(cards.rows->index(0, pic).data().toString(),
                 m_dir.filePath(QStringLiteral("store/PersonPic/Pic/1-8.jpg")));
        // A person without a picture gets an empty path rather than the name of a file that does
        // not exist.
        QVERIFY(cards.rows->index(1, pic).data().toString().isEmpty());
        const QString cardPdf = m_dir.filePath(QStringLiteral("cards.pdf"));
        QVERIFY(cards.report->exportPdf(cardPdf));
        QVERIFY(testkit::containsText(testkit::pdfText(cardPdf), QStringLiteral("1403/05/10")));
        QProcess images;
        // The tool lists one line per embedded picture. Three cards with one portrait must give
        // exactly 1; if the tool cannot start, its output is empty, the count is 0 and the test
        // fails.
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), cardPdf});
        images.waitForFinished(60000);
        QCOMPARE(QString::fromUtf8(images.readAllStandardOutput()).count(QStringLiteral("image")), 1);
    }

    // Leaving the title dialog prints nothing.
    void cancelledTitle_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Filters first so that there is a list to print, then leaves the title dialog by its return
    // button.
    void cancelledTitle()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        office(tdb.db());
        TFolderReportForm form;
        trigger(&form, "AFilter");
        QStringList opened;
        // The name is noted before the click, so the comparison below proves that the dialog
        // really came up, and came up once, and not merely that nothing was printed.
        uitest::whenModal(
            [&opened](QWidget *w) {
                opened << w->objectName();
                w->findChild<QPushButton *>(QStringLiteral("aReturn"))->click();
            },
            uitest::named(QStringLiteral("ReportOptionForm")));
        trigger(&form, "APrintList");
        QCOMPARE(opened, QStringList{QStringLiteral("ReportOptionForm")});
        // No modal window may be left open once the action has returned.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The list prints' columns hold what they list: a mobile number, a national code and a
    // one-word caption cannot wrap, so each must fit its cell beside the text's margins.
    void printColumnsHoldTheirValues_data()
    {
        QTest::addColumn<bool>("persons");
        QTest::addColumn<QString>("file");
        QTest::newRow("case files") << false << QStringLiteral("FolderReport.fr3");
        QTest::newRow("beneficiaries") << true << QStringLiteral("PersonReport.fr3");
    }
    // Measures the texts with the report painter's own font instead of rendering a page. Both list
    // reports go through the same steps, chosen by the persons column.
    void printColumnsHoldTheirValues()
    {
        QFETCH(bool, persons);
        QFETCH(QString, file);
        TestDatabase tdb;
        office(tdb.db());
        std::unique_ptr<CaseReportForm> form;
        if (persons)
            form = std::make_unique<TPersonReportForm>();
        else
            form = std::make_unique<TFolderReportForm>();
        // "ویرایش چاپ " writes the built-in design for a new installation.
        const QString path = m_dir.filePath(QStringLiteral("Files/Reports/Folder/") + file);
        // The temporary folder outlives each test, and prints() may have left a design of the same
        // name. Removing it makes sure that the built-in design is the one measured.
        QFile::remove(path);
        // No window name is given here, so the handler takes the modal window that opens and
        // rejects it. The design file must exist even though the editor was left without saving.
        uitest::whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        trigger(form.get(), "APrintListEdit");
        rpt::ReportDesign design;
        QString error;
        QVERIFY2(rpt::loadDesignFile(path, &design, &error), qPrintable(error));

        // Keys are field names as they appear in the design, values are sample texts of full
        // length: 11 digits for a mobile number, 10 for a national code.
        const QHash<QString, QString> widest{{QStringLiteral("FolderMobile"), QStringLiteral("09121234567")},
                                             {QStringLiteral("Cell"), QStringLiteral("09121234567")},
                                             {QStringLiteral("MainPersonNatCode"), QStringLiteral("0012345679")},
                                             {QStringLiteral("NatCode"), QStringLiteral("0012345679")}};
        // The image is never painted on; it lends its resolution to the font metrics. 600 dots per
        // inch is 600 / 0.0254, rounded to 23622 dots per metre. At screen resolution the glyph
        // widths would be rounded more coarsely and a tight column could be misjudged.
        QImage printer(1, 1, QImage::Format_RGB32); // measured at the PDF's resolution
        printer.setDotsPerMeterX(int(std::lround(600 / 0.0254)));
        printer.setDotsPerMeterY(int(std::lround(600 / 0.0254)));
        // About 23.62 pixels per millimetre, to bring the measured widths back to the unit of the
        // design's rectangles.
        const double pxPerMm = 600 / 25.4;
        const double margins = 2; // the memo's text stands 1 mm inside each side
        int checked = 0;
        for (const rpt::Band &band : design.pages.front().bands)
            for (const rpt::ReportObject &o : band.objects) {
                QStringList texts;
                // A caption may break at its spaces, so its words are measured one by one and the
                // longest decides.
                if (band.kind == rpt::BandKind::PageHeader)
                    texts = o.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // The search includes the quotation marks around the field name. Without them
                // "NatCode" would also be found inside "MainPersonNatCode".
                for (auto it = widest.cbegin(); it != widest.cend(); ++it)
                    if (band.kind == rpt::BandKind::MasterData &&
                        o.text.contains(QLatin1Char('"') + it.key() + QLatin1Char('"')))
                        texts << it.value();
                const QFontMetricsF metrics(rpt::ReportPainter::memoFont(o), &printer);
                for (const QString &t : std::as_const(texts)) {
                    // A cell 20 mm wide leaves 18 mm for the text, about 425 pixels. The failure
                    // message names the text and the cell's width.
                    QVERIFY2(metrics.horizontalAdvance(t) / pxPerMm + margins <= o.rect.width(),
                             qPrintable(QStringLiteral("%1 in %2 mm").arg(t).arg(o.rect.width())));
                    ++checked;
                }
            }
        // Guards against a test that passes because it measured nothing, for instance if the bands
        // or the quoted field names were no longer recognised.
        QVERIFY(checked > 10);
    }

    void personReport_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The tag is chosen straight from a list here, without a chip. Tag 2 is on case file 1 alone,
    // so its one person is listed, and the "بلی" comes from sarparast = 1 in office().
    void personReport()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        office(tdb.db());
        TPersonReportForm form;
        QCOMPARE(form.Tabs()->currentIndex(), 0);
        choose(form.findChild<QComboBox *>(QStringLiteral("NikokarTagCombo")), 2);
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 1);
        QCOMPARE(form.Grid()->value(0, QStringLiteral("FolderId")).toLongLong(), 1);
        QCOMPARE(form.Grid()->value(0, QStringLiteral("SarparastStr")).toString(), QStringLiteral("بلی"));
    }

    // Each report names itself in a title line above its two tabs.
    void titles_data()
    {
        QTest::addColumn<bool>("persons");
        QTest::addColumn<QString>("title");
        QTest::newRow("case files") << false << QStringLiteral("گزارش از پروندهها");
        QTest::newRow("beneficiaries") << true << QStringLiteral("گزارش از مددجویان");
    }
    void titles()
    {
        QFETCH(bool, persons);
        QFETCH(QString, title);
        // One engine is enough here, and no case files are seeded: the forms have to open on a
        // database without them.
        TestDatabase tdb(TestDatabase::availableEngines().first());
        std::unique_ptr<QWidget> form;
        if (persons)
            form = std::make_unique<TPersonReportForm>();
        else
            form = std::make_unique<TFolderReportForm>();
        // The helper collects the labels that are visible, so the form must be shown first. If the
        // title is missing, the failure message lists the labels that were found.
        form->show();
        const QStringList shown = uitest::visibleLabelTexts(form.get());
        QVERIFY2(shown.contains(title), qPrintable(shown.join(QLatin1Char('|'))));
    }

    // A filter list chosen once can be emptied again from the keyboard, and its condition goes
    // with it; the must / must-not list of the tags keeps its choice.
    void filterListEmptied_data()
    {
        // The key travels through the data table as an int and is turned back into Qt::Key where
        // it is pressed.
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }
    void filterListEmptied()
    {
        QFETCH(int, key);
        TestDatabase tdb(TestDatabase::availableEngines().first());
        office(tdb.db());
        // Makes one case file inactive so that the state filter has something to leave out: 2 of 3
        // rows with the filter, all 3 once it is emptied.
        tdb.db().exec(QStringLiteral("UPDATE Folder SET Active = 0 WHERE FolderId = 3"));
        TFolderReportForm form;
        form.show();
        auto *state = form.findChild<QComboBox *>(QStringLiteral("ComActive"));
        choose(state, 1);
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 2);
        QTest::keyClick(state, Qt::Key(key));
        QCOMPARE(state->currentIndex(), -1);
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 3);
        auto *tagType = form.findChild<QComboBox *>(QStringLiteral("TagTypeCombo"));
        // The same key on the must / must-not list changes nothing: its data stays 1, the "must"
        // choice, so a tag added afterwards still has a type.
        QTest::keyClick(tagType, Qt::Key(key));
        QCOMPARE(tagType->currentData().toInt(), 1);
    }

    // In both reports a chosen province lists its cities and keeps the areas listed; a chosen
    // city lists its areas.
    void placesChain_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void placesChain()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        office(tdb.db());
        TFolderReportForm folders;
        TPersonReportForm persons;
        // The same checks serve both forms, which name their lists differently. As in trigger(), a
        // failed check leaves the lambda alone, so the second form is still tested after the first
        // has failed.
        const auto check = [](QWidget *form, const QString &provinceName, const QString &cityName) {
            auto *province = form->findChild<QComboBox *>(provinceName);
            auto *city = form->findChild<QComboBox *>(cityName);
            auto *area = form->findChild<QComboBox *>(QStringLiteral("AreaCodeCombo"));
            QVERIFY(province && city && area);
            choose(province, 1);
            // Qt emits activated when a user picks an item, not when code sets the index, so the
            // test sends it by hand to start the reloading of the next list.
            Q_EMIT province->activated(province->currentIndex());
            QCOMPARE(city->count(), 2);
            choose(city, 1);
            Q_EMIT city->activated(city->currentIndex());
            QCOMPARE(area->count(), 2);
            QVERIFY(area->findData(2) >= 0);
            // The second province replaces the cities: 3 and 4 are listed and 1 is gone. The two
            // areas of the city chosen before stay, because the area list is reloaded by the city
            // and not by the province.
            choose(province, 2);
            Q_EMIT province->activated(province->currentIndex());
            QCOMPARE(area->count(), 2);
            QVERIFY(area->findData(2) >= 0);
            QVERIFY(city->findData(3) >= 0 && city->findData(4) >= 0 && city->findData(1) < 0);
        };
        check(&folders, QStringLiteral("Province"), QStringLiteral("City"));
        check(&persons, QStringLiteral("ProvinceCombo"), QStringLiteral("CityCombo"));
    }

    // One message per listed person, in the grid's order: one with the case file's mobile queued,
    // the others counted as failed.
    void messages_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void messages()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        office(d);
        // Gives one case file of three a mobile number. This is what makes the expected result one
        // queued message and two failed ones.
        d.exec(QStringLiteral("UPDATE Folder SET FolderMobile = '09121112233' WHERE FolderId = 2"));
        d.exec(QStringLiteral("INSERT INTO SMSLine (SMSLine, SMSActive) VALUES (3000, 1)"));
        // User -1 is the one logged in by init(). AllowSend is 0, and the message is then counted
        // as one that needs approval.
        d.exec(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (-1, 3000, 0)"));
        TPersonReportForm form;
        trigger(&form, "AFilter");
        QCOMPARE(form.Grid()->rowCount(), 3);
        // Set before the action for the same reason as in chipsAndRun: the composer opens as a
        // modal window inside the trigger.
        uitest::whenModal(
            [](QWidget *w) {
                auto *composer = qobject_cast<messaging::TSMSMessageForm *>(w);
                QTest::keyClicks(composer->MessageEdit(), QStringLiteral("Hi"));
                composer->aAcceptExecute();
            },
            uitest::named(QStringLiteral("SMSMessageForm")));
        trigger(&form, "aSendSms");
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend")).toInt(), 1);
        QSqlQuery q = d.exec(QStringLiteral("SELECT ObjectName, ObjectId, FolderId, Mobile FROM SMSSend"));
        QVERIFY(q.next());
        // The queued row points to the person, with the case file in its own column. Both numbers
        // are 2 because office() creates persons and case files in step.
        QCOMPARE(q.value(0).toString(), QStringLiteral("Person"));
        QCOMPARE(q.value(1).toLongLong(), 2);
        QCOMPARE(q.value(2).toLongLong(), 2);
        QCOMPARE(q.value(3).toString(), QStringLiteral("09121112233"));
        // The two counts come in one message, parted by a carriage return, and add up to the three
        // rows of the grid.
        QCOMPARE(m_messages.first(), QStringLiteral("تعداد پیامک های نیازمند تایید : 1") + QChar(13) +
                                         QStringLiteral("تعداد پیامک های دارای اشکال : 2"));
    }

private:
    // Deleted with everything in it when the test object goes. Tests that need a file to be absent
    // have to remove it themselves.
    QTemporaryDir m_dir;
    QStringList m_messages;
};

// Starts a QApplication, which widgets need, and runs the slots. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestFolderReportForm)
#include "tst_folderreportform.moc"
