// The case-record windows show all they hold when they open: every picture tab of an editor,
// every column of a case file's lists, the headings of the dialogs and staff lists, and the
// approved requests' column titles.

#include "ResearchTestData.h"
#include "casefiles/council/CouncilEditForm.h"
#include "casefiles/council/CouncilForms.h"
#include "casefiles/requests/FolderRequestListForm.h"
#include "casefiles/requests/RequestEditForm.h"
#include "casefiles/requests/RequestQueueForm.h"
#include "casefiles/requests/RequestReferralForm.h"
#include "casefiles/research/ResearchEditForm.h"
#include "casefiles/research/ResearchForms.h"
#include "casefiles/staff/StaffForms.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Test rows carry a window as text, so this turns the name back into a form. The folder lists take
// the case file from `w` and the editors are opened with -1. The remaining forms use nothing of
// `w`, though the two referral windows expect request 1 to be in the database already.
std::unique_ptr<QWidget> makeWindow(const QString &name, const RequestWorld &w)
{
    if (name == QLatin1String("RequestEditForm"))
        return std::make_unique<TRequestEditForm>(RequestEditInput{-1});
    if (name == QLatin1String("ResearchEditForm"))
        return std::make_unique<TResearchEditForm>(ResearchEditInput{-1});
    if (name == QLatin1String("CouncilEditForm"))
        return std::make_unique<TCouncilEditForm>(CouncilEditInput{-1});
    if (name == QLatin1String("FolderRequestListForm"))
        return std::make_unique<TFolderRequestListForm>(FolderRequestListInput{w.folderA});
    if (name == QLatin1String("SickResearchForm"))
        return std::make_unique<TSickResearchForm>(SickResearchInput{w.folderA});
    if (name == QLatin1String("SickCouncilForm"))
        return std::make_unique<TSickCouncilForm>(SickCouncilInput{w.folderA});
    // This name and the next build the same class; the move passed in decides which referral it
    // shows, and so which heading showsItsHeading expects.
    if (name == QLatin1String("RequestPardazeshDastorForm"))
        return std::make_unique<TRequestReferralForm>(RequestData::Move::ToProcessing, 1);
    if (name == QLatin1String("NazarModirEditForm"))
        return std::make_unique<TRequestReferralForm>(RequestData::Move::ToDecision, 1);
    if (name == QLatin1String("MohagheghEditForm"))
        return std::make_unique<TMohagheghEditForm>(MohagheghEditInput{-1});
    if (name == QLatin1String("MoshaverEditForm"))
        return std::make_unique<TMoshaverEditForm>(MoshaverEditInput{-1});
    if (name == QLatin1String("MohagheghListForm"))
        return std::make_unique<TMohagheghListForm>();
    if (name == QLatin1String("MoshaverListForm"))
        return std::make_unique<TMoshaverListForm>();
    // qFatal ends the process, so a name misspelt in a row stops the run here instead of reaching
    // a test as a null window. It also means no return is needed after it.
    qFatal("no window %s", qPrintable(name));
}

// The editors of a request, a research visit and a counselling session.
const QStringList kRecordEditors = {QStringLiteral("RequestEditForm"), QStringLiteral("ResearchEditForm"),
                                    QStringLiteral("CouncilEditForm")};

// One row per engine and window, with the window's own expected text.
void addWindowRows(const QStringList &windows, const QStringList &expected = {})
{
    // Qt Test needs the columns before the first row, and QFETCH looks them up by these names.
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("expected");
    // Windows are crossed with the engines, so three windows on two engines give six rows. The
    // expected text is paired with its window by position; value(i) gives an empty string past the
    // end of the list, which lets callers that compare no text leave the list out.
    for (const QString &engine : TestDatabase::availableEngines())
        for (int i = 0; i < windows.size(); ++i)
            QTest::addRow("%s %s", qPrintable(engine), qPrintable(windows.at(i)))
                << engine << windows.at(i) << expected.value(i);
}

} // namespace

class TestRecordWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row. The fixed user and date keep the forms from
    // depending on the day the tests run.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
    }

    // No picture tab hides behind scroll arrows in a new record's editor.
    void showsEveryPictureTab_data() { addWindowRows(kRecordEditors); }
    void showsEveryPictureTab()
    {
        QFETCH(QString, engine);
        QFETCH(QString, window);
        // Declared before the form, so it is destroyed after it: a form that still uses the
        // database while closing finds it open.
        TestDatabase tdb(engine);
        const RequestWorld w = seedResearchWorld(tdb.db());
        const std::unique_ptr<QWidget> form = makeWindow(window, w);
        // The tab bar gets its real size only when the window is laid out, so the rectangles are
        // read after the window is exposed.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *tabs = form->findChild<PictureTabs *>();
        QVERIFY(tabs);
        const QTabBar *bar = tabs->tabBar();
        // Both rectangles are in the bar's own coordinates. A tab that is scrolled off, or cut at
        // the edge, is not wholly inside the bar and fails with its caption as the message.
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    }

    // Tab walks the fields from the case-file number down before it reaches the buttons, and
    // Enter in the number and the member moves on the same way.
    void tabWalksTheFields_data() { addWindowRows(kRecordEditors); }
    void tabWalksTheFields()
    {
        QFETCH(QString, engine);
        QFETCH(QString, window);
        TestDatabase tdb(engine);
        const RequestWorld w = seedResearchWorld(tdb.db());
        const std::unique_ptr<QWidget> form = makeWindow(window, w);
        // makeWindow returns a plain QWidget; the number field and the member list are reached
        // through the editors' common base. A window of another class gives null and fails on the
        // next line.
        auto *editor = dynamic_cast<CaseRecordEditForm *>(form.get());
        QVERIFY(editor);
        form->show();
        // QApplication::focusWidget() is null while no window of the program is active, so being
        // exposed is not enough for this test.
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The fields in the order shown: a label and its field on each row.
        auto *layout = qobject_cast<QGridLayout *>(editor->folderEdit()->parentWidget()->layout());
        QVERIFY(layout);
        // The expected order is read from the grid instead of being written out, so a field added
        // to an editor is covered without a change here. Each grid row must have a widget in
        // column 1, because itemAtPosition gives null for an empty cell.
        QList<QWidget *> expected;
        for (int row = 0; row < layout->rowCount(); ++row)
            expected << layout->itemAtPosition(row, 1)->widget();
        QList<QWidget *> walked;
        editor->folderEdit()->setFocus();
        // The focused widget is noted before Tab is pressed. With five fields, the five notes are
        // the fields themselves and the fifth Tab has already moved on to what follows them, which
        // must be a button.
        for (int i = 0; i < expected.size(); ++i) {
            walked << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The lists hold pointers, so the same widgets must come in the same order; a field
        // skipped or visited twice fails.
        QCOMPARE(walked, expected);
        QVERIFY(qobject_cast<QPushButton *>(QApplication::focusWidget()));

        // The walk left the focus on a button, so the Enter part starts again from the top.
        editor->folderEdit()->setFocus();
        QTest::keyClick(editor->folderEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor->memberCombo());
        QTest::keyClick(editor->memberCombo(), Qt::Key_Return);
        // Index 2 is the field of the third grid row: Enter in the member list has to go on down
        // the column as Tab does.
        QCOMPARE(QApplication::focusWidget(), expected.at(2));
        // Enter can also press a dialog's default button, so the window must still be open after
        // both key presses.
        QVERIFY(form->isVisible());
    }

    // Escape on an open drop-down list closes the list only: the editor and what was typed stay.
    void escapeClosesOnlyTheDropDown_data() { addWindowRows(kRecordEditors); }
    void escapeClosesOnlyTheDropDown()
    {
        QFETCH(QString, engine);
        QFETCH(QString, window);
        TestDatabase tdb(engine);
        const RequestWorld w = seedResearchWorld(tdb.db());
        const std::unique_ptr<QWidget> form = makeWindow(window, w);
        auto *editor = dynamic_cast<CaseRecordEditForm *>(form.get());
        QVERIFY(editor);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Gives the editor something to lose; the same text is compared after the list has closed.
        editor->folderEdit()->setText(QString::number(w.folderA));
        QComboBox *member = editor->memberCombo();
        member->setFocus();
        member->showPopup();
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        // An open list is a window of its own, so the key goes to the widget focused inside it, or
        // to the list window itself if none is.
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        // Closing may take a few turns of the event loop, so the condition is polled.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(form->isVisible());
        QCOMPARE(editor->folderEdit()->text(), QString::number(w.folderA));
        // With no list open, Escape still returns.
        QTest::keyClick(member, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // A case file's lists open wide enough for all their columns.
    void showsEveryColumn_data()
    {
        addWindowRows({QStringLiteral("FolderRequestListForm"), QStringLiteral("SickResearchForm"),
                       QStringLiteral("SickCouncilForm")});
    }
    void showsEveryColumn()
    {
        QFETCH(QString, engine);
        QFETCH(QString, window);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        // One record of each kind is added whichever window the row opens, so each of the three
        // lists has exactly one row to show.
        addRequest(d, 1, w.mainA, QStringLiteral("1403/01/10"), 1);
        addResearch(d, 1, w.mainA, QStringLiteral("1403/01/10"), QStringLiteral("1403/01/12"));
        addCouncil(d, 1, w.mainA, QStringLiteral("1403/01/10"));
        const std::unique_ptr<QWidget> form = makeWindow(window, w);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // static_cast checks nothing at run time, so a window added to the rows above must derive
        // from FolderRecordListForm.
        auto *list = static_cast<FolderRecordListForm *>(form.get());
        QCOMPARE(list->grid()->rowCount(), 1);
        // A maximum of 0 means there is nothing to scroll sideways, so the columns fit the view.
        // It is retried because the range is settled by layout events after the window is shown.
        QTRY_COMPARE(list->grid()->view()->horizontalScrollBar()->maximum(), 0);
    }

    // Dialogs opened without a window caption and the staff lists carry their heading.
    void showsItsHeading_data()
    {
        // Headings are matched to windows by position, so a window inserted in the middle needs
        // its heading at the same place in the second list.
        addWindowRows({QStringLiteral("RequestPardazeshDastorForm"), QStringLiteral("NazarModirEditForm"),
                       QStringLiteral("MohagheghEditForm"), QStringLiteral("MoshaverEditForm"),
                       QStringLiteral("MohagheghListForm"), QStringLiteral("MoshaverListForm")},
                      {QStringLiteral("درخواست از واحد مددکاری"), QStringLiteral("نظر نهایی مدیر داخلی"),
                       QStringLiteral("اطلاعات محقق"), QStringLiteral("مشخصات مشاور"), QStringLiteral("لیست محققها"),
                       QStringLiteral("لیست مشاوران")});
    }
    void showsItsHeading()
    {
        QFETCH(QString, engine);
        QFETCH(QString, window);
        QFETCH(QString, expected);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedResearchWorld(d);
        // The two referral windows are built for request 1, so it has to exist before makeWindow
        // is called.
        addRequest(d, 1, w.mainA, QStringLiteral("1403/01/10"), 1);
        const std::unique_ptr<QWidget> form = makeWindow(window, w);
        // Cleared after the constructor, which may set a caption, and before show, so the heading
        // has to hold without one.
        form->setWindowTitle(QString()); // as the dialogs are shown
        form->show();
        auto *heading = form->findChild<QLabel *>(QStringLiteral("TitleLabel"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), expected);
        // A label can carry the right text and still be hidden, so visibility is checked apart
        // from the text.
        QVERIFY(heading->isVisible());
    }

    // The approved page titles its request number and date as the queues do.
    void approvedPageTitles_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void approvedPageTitles()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 1, w.mainA, QStringLiteral("1403/01/10"), 1, 3);
        TRequestTasmimListForm form;
        const ListGrid *grid = form.approved()->grid();
        // Makes sure the request just added reached the approved grid before its titles are read.
        QCOMPARE(grid->rowCount(), 1);
        // These are the model's column numbers of the columns on show. Going through them skips
        // hidden columns, so the first two titles are those the user sees first and not simply
        // model columns 0 and 1.
        const QList<int> shown = grid->visibleColumns();
        QVERIFY(shown.size() >= 2);
        const QAbstractItemModel *model = grid->view()->model();
        QCOMPARE(model->headerData(shown.at(0), Qt::Horizontal).toString(), QStringLiteral("ش درخواست"));
        QCOMPARE(model->headerData(shown.at(1), Qt::Horizontal).toString(), QStringLiteral("تاريخ درخواست"));
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestRecordWindows)
#include "tst_recordwindows.moc"
