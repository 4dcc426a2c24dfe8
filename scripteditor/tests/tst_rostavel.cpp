// Rostavel's window driven as a user would: proposals of New, saving, refusals, deleting, and the
// files beside the program.
#include "scripteditor/data/ProgramFiles.h"
#include "scripteditor/data/UpdateData.h"
#include "scripteditor/ui/Unit1.h"
#include "scripteditor/ui/UpdateListModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace rostavel;

using Rows = QList<UpdateRow>;
// Declaring the row type also covers QList<UpdateRow>, which newProposes_data() uses as a column
// type.
Q_DECLARE_METATYPE(UpdateRow)

namespace {
// The date is fixed and the comment left empty, so a row built here equals the same row read back
// from the file: the empty comment passes through NULL and returns empty.
UpdateRow makeRow(qint64 id, double dbVer, const QString &appVer, const QString &sql = QStringLiteral("SELECT 1"))
{
    UpdateRow r;
    r.id = id;
    r.DBVer = dbVer;
    r.AppVer = appVer;
    r.Date = QStringLiteral("1403/01/01");
    r.SqlText = sql;
    return r;
}

// Keeps the text each cell of the list hands the style to draw.
class DrawnCells : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // The cast gives null for other kinds of option, which go straight on to the base style.
        // Texts are keyed by column alone, so with several rows the last one drawn would remain.
        if (const auto *cell = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            cell && element == CE_ItemViewItem)
            texts.insert(cell->index.column(), cell->text);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Mutable because drawControl() is const in QStyle.
    mutable QHash<int, QString> texts;
};

// Runs the action and closes the error box it raises; returns the box's text, empty when none.
QString errorBoxOf(const std::function<void()> &action)
{
    QString text;
    QTimer timer;
    timer.setInterval(20);
    // A modal box runs its own event loop inside action(), which does not return until the box
    // closes. The timer is started beforehand and fires in that loop, so it can read and close the
    // box. Should several boxes appear one after another, the text of the last is returned.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->close();
        }
    });
    timer.start();
    action();
    return text;
}
} // namespace

class TestRostavel : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir and so destroyed before it, the same order cleanup() follows.
    std::unique_ptr<TForm1> m_form;

    QString folder() const { return m_dir->path(); }

    // Uses a connection of its own, closed on return, and creates the file and table when missing.
    // A failed check leaves this helper but not the test that called it.
    void seed(const Rows &rows)
    {
        UpdateData data(ProgramFiles::databaseFile(folder()));
        for (const UpdateRow &r : rows)
            QVERIFY2(data.insert(r), qPrintable(data.lastError()));
    }

    // Reads the file through a fresh connection, so a test compares what was really saved and not
    // what the window shows. Rows come greatest id first; a failed read gives an empty list.
    Rows stored() const
    {
        UpdateData data(ProgramFiles::databaseFile(folder()));
        Rows rows;
        data.readAll(rows);
        return rows;
    }

    void openForm()
    {
        m_form = std::make_unique<TForm1>(folder());
        // 20 March 2025 is 1403/12/30 in the Persian calendar, the last day of a leap year. With
        // the clock fixed, the proposed date does not depend on the day the tests run.
        m_form->setClock([] { return QDate(2025, 3, 20); });
        m_form->show();
    }

    // Finds widgets by object name, so renaming one in the form breaks the tests that use it; an
    // unknown name gives null.
    template <typename T> T *child(const char *name) const { return m_form->findChild<T *>(QString::fromLatin1(name)); }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QPlainTextEdit *memo() const { return child<QPlainTextEdit>("memSqlText"); }
    // A click on a row, as the user picks it.
    void clickRow(int row)
    {
        auto *grid = child<QTableView>("grid");
        // visualRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the grid itself. The row has to be scrolled into view for the click
        // to land on it.
        const QRect cell = grid->visualRect(grid->model()->index(row, UpdateListModel::Id));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->currentIndex().row(), row);
    }
    const UpdateListModel *model() const
    {
        // Null if the grid is given a model of another type, for example a sorting proxy.
        return qobject_cast<const UpdateListModel *>(child<QTableView>("grid")->model());
    }

    // The one tab visible: 0 the list, 1 the edit page.
    int visiblePage() const
    {
        auto *tabs = child<QTabWidget>("PageControl");
        const bool list = tabs->isTabVisible(0);
        const bool edit = tabs->isTabVisible(1);
        if (list && !edit && tabs->currentIndex() == 0)
            return 0;
        if (edit && !list && tabs->currentIndex() == 1)
            return 1;
        // Both tabs visible, neither visible, or a current tab that is not the visible one: the
        // result matches no page, so comparisons with 0 or 1 fail.
        return -1;
    }

private Q_SLOTS:
    // As the program runs it.
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    // Runs before each test function and each of its data rows, so every case starts in an empty
    // folder.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        // The form works on files in the folder, so it has to go before the folder is deleted.
        m_form.reset();
        m_dir.reset();
    }

    void newProposes_data()
    {
        // Column names and types have to match the QFETCH lines of newProposes().
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("dbVer");
        QTest::addColumn<QString>("appVer");
        QTest::newRow("empty table") << Rows{} << "1"
                                     << "1"
                                     << "1.0.0.0";
        // The greatest id 7 gives 8. The greatest database version 5 belongs to the older row and
        // gives 6. The program version is taken from the row with id 7, not from the one with the
        // higher database version.
        QTest::newRow("greatest of each column, version of the newest")
            << Rows{makeRow(7, 4, QStringLiteral("2.1.0.0")), makeRow(3, 5, QStringLiteral("1.9.0.0"))} << "8"
            << "6"
            << "2.1.0.0";
        // The maximum 2.5 is cut to 2 before one is added, so 3 is proposed rather than 3.5.
        QTest::newRow("fractional version counts by its whole part")
            << Rows{makeRow(1, 2.5, QStringLiteral("1.0.0.3"))} << "2"
            << "3"
            << "1.0.0.3";
    }
    void newProposes()
    {
        QFETCH(Rows, rows);
        seed(rows);
        openForm();
        QCOMPARE(visiblePage(), 0);
        // An empty text means that no error box came up.
        QCOMPARE(errorBoxOf([&] { click("btnNew"); }), QString());
        QCOMPARE(visiblePage(), 1);
        QFETCH(QString, id);
        QFETCH(QString, dbVer);
        QFETCH(QString, appVer);
        QCOMPARE(edit("edtId")->text(), id);
        QCOMPARE(edit("edtDBVer")->text(), dbVer);
        QCOMPARE(edit("edtAppVer")->text(), appVer);
        QCOMPARE(edit("edtDate")->text(), QStringLiteral("1403/12/30"));
        QVERIFY(memo()->toPlainText().isEmpty());
        QCOMPARE(stored().size(), rows.size()); // nothing written before Save
    }

    void getMaxValue()
    {
        openForm();
        QCOMPARE(m_form->GetMaxValue(QStringLiteral("Update"), QStringLiteral("id")), 0);
        // Added behind the open form's back: the next calls must ask the database and not the rows
        // the list has loaded.
        seed({makeRow(4, 7.5, QStringLiteral("1.0.0.0")), makeRow(9, 2, QStringLiteral("1.0.0.0"))});
        QCOMPARE(m_form->GetMaxValue(QStringLiteral("Update"), QStringLiteral("id")), 9);
        // The maximum 7.5 is cut to 7, and it comes from id 4, not from the row with the greatest
        // id.
        QCOMPARE(m_form->GetMaxValue(QStringLiteral("Update"), QStringLiteral("DBVer")), 7);
    }

    void saveNewPutsRowOnTop()
    {
        seed({makeRow(1, 1, QStringLiteral("1.0.0.0"))});
        openForm();
        click("btnNew");
        // The script is the one required field New leaves empty; the others keep the values it
        // proposed.
        QTest::keyClicks(memo(), QStringLiteral("ALTER TABLE Folder ADD Note TEXT"));
        edit("edtComment")->setText(QStringLiteral("یادداشت پرونده"));
        QCOMPARE(errorBoxOf([&] { click("btnSave"); }), QString());
        QCOMPARE(visiblePage(), 0);
        QCOMPARE(model()->rowCount(), 2);
        // Ids are listed in descending order, so the proposed id 2 lands above the seeded row 1.
        QCOMPARE(model()->row(0).id, 2);
        // The version is a double, yet the list must show it without a decimal part.
        QCOMPARE(model()->index(0, UpdateListModel::DBVer).data().toString(), QStringLiteral("2"));
        QCOMPARE(model()->index(0, UpdateListModel::Comment).data().toString(), QStringLiteral("یادداشت پرونده"));
        // The saved row must also be the current one, so that Edit or Delete would act on it next.
        QCOMPARE(child<QTableView>("grid")->currentIndex().row(), 0);
        const Rows rows = stored();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].Date, QStringLiteral("1403/12/30"));
        QCOMPARE(rows[0].AppVer, QStringLiteral("1.0.0.0"));
        QVERIFY(child<QPushButton>("btnEdit")->isEnabled());
    }

    void cancelAfterNewLeavesTableUnchanged()
    {
        const Rows before{makeRow(1, 1, QStringLiteral("1.0.0.0"))};
        seed(before);
        openForm();
        click("btnNew");
        QTest::keyClicks(memo(), QStringLiteral("DROP TABLE x"));
        click("btnCancel");
        QCOMPARE(visiblePage(), 0);
        // Compares whole rows, so a changed field would show as well as an added row.
        QCOMPARE(stored(), before);
        QCOMPARE(model()->rowCount(), 1);
    }

    // New moves to the newest row; after Cancel that row stays current.
    void newMovesToNewestRow()
    {
        seed({makeRow(1, 1, QStringLiteral("1.0.0.0")), makeRow(2, 2, QStringLiteral("1.0.0.1"))});
        openForm();
        // Row 1 holds id 1. Starting there makes the move visible, since the newest row is already
        // current when the form opens.
        clickRow(1);
        click("btnNew");
        click("btnCancel");
        QCOMPARE(child<QTableView>("grid")->currentIndex().row(), 0);
        // Opening the editor shows that the row the form acts on moved too, not just the highlight
        // in the grid.
        click("btnEdit");
        QCOMPARE(edit("edtId")->text(), QStringLiteral("2"));
    }

    // Tab walks the edit page in the order its fields are shown.
    void tabFollowsTheFieldsShown()
    {
        openForm();
        click("btnNew");
        // The expected order is written out by hand; each neighbouring pair is then checked
        // against the focus chain.
        QList<QWidget *> order{edit("edtId"),
                               edit("edtDBVer"),
                               edit("edtAppVer"),
                               edit("edtDate"),
                               memo(),
                               edit("edtComment"),
                               child<QPushButton>("btnSave"),
                               child<QPushButton>("btnCancel")};
        for (qsizetype i = 0; i + 1 < order.size(); ++i) {
            QWidget *next = order[i]->nextInFocusChain();
            // The chain also holds widgets Tab passes over, such as labels and those on the hidden
            // page. It is circular, so the search ends at the latest on the visible widget it
            // began from.
            while (next->focusPolicy() == Qt::NoFocus || !next->isVisible())
                next = next->nextInFocusChain();
            // Names rather than pointers are compared, so a failure tells which widget came next.
            QCOMPARE(next->objectName(), order[i + 1]->objectName());
        }
        // Tab in the script moves on rather than staying in it.
        memo()->setPlainText(QStringLiteral("SELECT\t1"));
        // A plain text edit inserts a tab character by default; unchanged text shows that the key
        // was not taken as input.
        QTest::keyClick(memo(), Qt::Key_Tab);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("SELECT\t1"));
    }

    // The hidden page stays out of reach of the keys that switch tabs.
    void hiddenPageUnreachableByKeys_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("list, Ctrl+Tab") << false << int(Qt::Key_Tab) << int(Qt::ControlModifier);
        // Qt reports Tab with Shift as Key_Backtab, so that is the key to send.
        QTest::newRow("list, Ctrl+Shift+Tab")
            << false << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("edit, Ctrl+Tab") << true << int(Qt::Key_Tab) << int(Qt::ControlModifier);
        QTest::newRow("edit, Ctrl+Shift+Tab")
            << true << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void hiddenPageUnreachableByKeys()
    {
        QFETCH(bool, editing);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        seed({makeRow(1, 1, QStringLiteral("1.0.0.0"))});
        openForm();
        if (editing)
            click("btnEdit");
        const int page = editing ? 1 : 0;
        QCOMPARE(visiblePage(), page);
        // The key is sent to a widget on the page in use. From the script box an unhandled key
        // passes up through its parents to the tab widget, which is where a page switch would
        // happen.
        QWidget *target = editing ? static_cast<QWidget *>(memo()) : child<QTabWidget>("PageControl");
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(visiblePage(), page);
        // The page shown still works.
        if (editing) {
            memo()->setPlainText(QStringLiteral("SELECT 9"));
            QCOMPARE(errorBoxOf([&] { click("btnSave"); }), QString());
            QCOMPARE(stored()[0].SqlText, QStringLiteral("SELECT 9"));
        } else {
            // Reaching the edit page by the button shows that blocking the keys did not block the
            // form's own switch.
            click("btnEdit");
            QCOMPARE(visiblePage(), 1);
        }
    }

    void saveRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Each case spoils one field of a form that could otherwise be saved, so the message can
        // be traced to that field.
        QTest::newRow("id empty") << "edtId"
                                  << ""
                                  << "«شماره» وارد نشده است.";
        // A single space has to count as empty, not as a malformed number.
        QTest::newRow("version empty") << "edtDBVer"
                                       << " "
                                       << "«ورژن پایگاه داده» وارد نشده است.";
        QTest::newRow("program version empty") << "edtAppVer"
                                               << ""
                                               << "«ورژن نرم افزار» وارد نشده است.";
        QTest::newRow("date empty") << "edtDate"
                                    << ""
                                    << "«تاریخ» وارد نشده است.";
        QTest::newRow("script empty") << "memSqlText"
                                      << ""
                                      << "«کد تغییر» وارد نشده است.";
        QTest::newRow("id not a number") << "edtId"
                                         << "12a"
                                         << "«شماره» باید عدد صحیح باشد.";
        // Stored fractional versions are tolerated when the next one is proposed, but a new one
        // may not be entered.
        QTest::newRow("fractional version") << "edtDBVer"
                                            << "2.5"
                                            << "«ورژن پایگاه داده» باید عدد صحیح باشد.";
        // 5 is the id of the seeded row. The value itself is valid, so this refusal concerns the
        // collision and not the format.
        QTest::newRow("duplicate id") << "edtId"
                                      << "5"
                                      << "شماره 5 قبلاً ثبت شده است.";
    }
    void saveRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const Rows before{makeRow(5, 3, QStringLiteral("1.0.0.0"))};
        seed(before);
        openForm();
        click("btnNew");
        // Filled in first, since the empty script New leaves would itself be refused and hide the
        // message under test.
        memo()->setPlainText(QStringLiteral("SELECT 2"));
        if (field == QLatin1String("memSqlText"))
            memo()->setPlainText(value);
        else
            edit(qPrintable(field))->setText(value);
        QCOMPARE(errorBoxOf([&] { click("btnSave"); }), message);
        // A refusal must keep the edit page open, with the user's input still there, and leave the
        // file as it was.
        QCOMPARE(visiblePage(), 1);
        QCOMPARE(stored(), before);
        // Mended, the same row saves.
        if (field != QLatin1String("memSqlText"))
            edit(qPrintable(field))
                ->setText(field == QLatin1String("edtAppVer") ? QStringLiteral("1.0.0.1")
                          : field == QLatin1String("edtDate") ? QStringLiteral("1403/12/30")
                                                              : QStringLiteral("6"));
        else
            memo()->setPlainText(QStringLiteral("SELECT 3"));
        // The value 6 mends both number fields: as an id it is free, because 5 is taken, and as a
        // version it is a whole number.
        QCOMPARE(errorBoxOf([&] { click("btnSave"); }), QString());
        QCOMPARE(stored().size(), 2);
    }

    void scriptAndRemarkReadBackExactly()
    {
        openForm();
        click("btnNew");
        // Mixes doubled and double quotes, both kinds of line ending, a blank line, a tab, Persian
        // text and trailing spaces, each of which careless quoting or trimming would alter.
        const QString script = QStringLiteral("UPDATE Setting SET Value = 'it''s \"quoted\"'\r\n"
                                              "  WHERE Name = 'ممد';\n\n-- پایان\n\tSELECT 1;  ");
        memo()->setPlainText(script);
        edit("edtComment")->setText(QStringLiteral("افزودن «تنظیم» تازه"));
        edit("edtId")->setText(QStringLiteral("۱۲")); // Persian digits as typed on a Persian keyboard
        click("btnSave");
        const Rows rows = stored();
        QCOMPARE(rows.size(), 1);
        // The Persian digits typed above have to be read as the number 12.
        QCOMPARE(rows[0].id, 12);
        // Compared with the box's text and not with the script, because the text edit turns the
        // carriage return and line feed into a single line break.
        QCOMPARE(rows[0].SqlText, memo()->toPlainText());
        QVERIFY(rows[0].SqlText.contains(QStringLiteral("'it''s \"quoted\"'")));
        // One break after the quoted value, two around the blank line and one after the Persian
        // comment make four.
        QCOMPARE(rows[0].SqlText.count(QLatin1Char('\n')), 4);
        QVERIFY(rows[0].SqlText.endsWith(QStringLiteral("SELECT 1;  ")));
        QCOMPARE(rows[0].Comment, QStringLiteral("افزودن «تنظیم» تازه"));
        // The model has to hand out the full script with its line breaks; any change for display
        // belongs to the drawing.
        QCOMPARE(model()->index(0, UpdateListModel::SqlText).data().toString(), rows[0].SqlText);
        // Edit shows it back unchanged.
        click("btnEdit");
        QCOMPARE(memo()->toPlainText(), rows[0].SqlText);
    }

    void editWritesEveryFieldOfTheRow()
    {
        seed({makeRow(3, 2, QStringLiteral("1.0.0.0")), makeRow(1, 1, QStringLiteral("1.0.0.0"))});
        openForm();
        // Rows run 3, 1 by id, so row 1 is the one with id 1 and not the one current at the start.
        clickRow(1);
        click("btnEdit");
        QCOMPARE(visiblePage(), 1);
        QCOMPARE(edit("edtId")->text(), QStringLiteral("1"));
        // Changes the key itself, so the save has to find the row by its old id 1 and not by the
        // 10 now in the field.
        edit("edtId")->setText(QStringLiteral("10"));
        edit("edtDBVer")->setText(QStringLiteral("4"));
        edit("edtAppVer")->setText(QStringLiteral("1.2.0.0"));
        edit("edtDate")->setText(QStringLiteral("1404/02/03"));
        memo()->setPlainText(QStringLiteral("SELECT 10"));
        edit("edtComment")->setText(QStringLiteral("تغییر"));
        click("btnSave");
        UpdateRow expected = makeRow(10, 4, QStringLiteral("1.2.0.0"), QStringLiteral("SELECT 10"));
        expected.Date = QStringLiteral("1404/02/03");
        expected.Comment = QStringLiteral("تغییر");
        // Id 10 now sorts above 3, and the row with id 3 must be untouched. The parentheses keep
        // the macro from splitting the braced list at its commas.
        QCOMPARE(stored(), (Rows{expected, makeRow(3, 2, QStringLiteral("1.0.0.0"))}));
        // The edited row moved from row 1 to row 0, and the selection has to follow it.
        QCOMPARE(child<QTableView>("grid")->currentIndex().row(), 0);
        // Cancel after Edit drops the changes.
        click("btnEdit");
        edit("edtAppVer")->setText(QStringLiteral("9.9.9.9"));
        click("btnCancel");
        QCOMPARE(stored()[0], expected);
    }

    // The edited row deleted meanwhile from another window: Save says so and keeps the edit page.
    void saveOfRowDeletedMeanwhileIsRefused()
    {
        seed({makeRow(4, 1, QStringLiteral("1.0.0.0"))});
        openForm();
        click("btnEdit");
        {
            // A second connection to the same file plays the other window; the block closes it
            // before Save runs.
            UpdateData other(ProgramFiles::databaseFile(folder()));
            QVERIFY(other.remove(4));
        }
        memo()->setPlainText(QStringLiteral("SELECT 4"));
        // The UPDATE runs without an SQL error but changes no row, which UpdateData::update()
        // reports as a failure with this text.
        QCOMPARE(errorBoxOf([&] { click("btnSave"); }),
                 QStringLiteral("ردیف شماره 4 دیگر در پایگاه داده نیست؛ تغییرات ذخیره نشد."));
        QCOMPARE(visiblePage(), 1);
        // The refused save must not bring the deleted row back as a new one.
        QVERIFY(stored().isEmpty());
    }

    void deleteRemovesCurrentRow()
    {
        seed({makeRow(1, 1, QStringLiteral("1.0.0.0")), makeRow(2, 2, QStringLiteral("1.0.0.0")),
              makeRow(3, 3, QStringLiteral("1.0.0.0"))});
        openForm();
        clickRow(1); // id 2
        QCOMPARE(errorBoxOf([&] { click("btnDelete"); }), QString());
        // The middle row goes and its neighbours on both sides stay, so a deletion by the wrong
        // index would show.
        QCOMPARE(stored(), (Rows{makeRow(3, 3, QStringLiteral("1.0.0.0")), makeRow(1, 1, QStringLiteral("1.0.0.0"))}));
        QCOMPARE(model()->rowCount(), 2);
        // No row is clicked between the two deletions, so the form has to make a remaining row
        // current after each.
        click("btnDelete");
        click("btnDelete");
        QVERIFY(stored().isEmpty());
        // With no row left there is nothing to edit or delete, while New has to stay usable to
        // fill the list again.
        QVERIFY(!child<QPushButton>("btnDelete")->isEnabled());
        QVERIFY(!child<QPushButton>("btnEdit")->isEnabled());
        QVERIFY(child<QPushButton>("btnNew")->isEnabled());
    }

    // The newest row is current from the start: Edit and Delete act on it before any click.
    void newestRowIsCurrentAtStart()
    {
        seed({makeRow(1, 1, QStringLiteral("1.0.0.0")), makeRow(2, 2, QStringLiteral("1.0.0.1"))});
        openForm();
        click("btnEdit");
        QCOMPARE(visiblePage(), 1);
        QCOMPARE(edit("edtId")->text(), QStringLiteral("2"));
        click("btnCancel");
        QCOMPARE(errorBoxOf([&] { click("btnDelete"); }), QString());
        // Id 2 was the current row after Cancel, so id 1 is what remains.
        QCOMPARE(stored(), (Rows{makeRow(1, 1, QStringLiteral("1.0.0.0"))}));
        // Again without a click: the remaining row has to have become current by itself.
        click("btnDelete");
        QVERIFY(stored().isEmpty());
    }

    // A script of many thousand lines keeps the list quick to paint and to move through.
    void longScriptPaintsQuickly()
    {
        QStringList lines;
        for (int i = 0; i < 20000; ++i)
            lines << QStringLiteral("UPDATE Folder SET Description = N'توضیح %1' WHERE FolderId = %1; -- ").arg(i) +
                         QString(200, QLatin1Char('x'));
        // Two kinds of long text: 20000 lines with over four million characters in all, and a
        // single line of 500000 characters with no break to cut it at.
        seed({makeRow(1, 1, QStringLiteral("1.0.0.0"), lines.join(QLatin1Char('\n'))),
              makeRow(2, 2, QStringLiteral("1.0.0.0"), QString(500000, QLatin1Char('y')))});
        openForm();
        auto *grid = child<QTableView>("grid");
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 4; ++i) {
            // The keys go Down, Up, Down, Up, starting at row 0 and ending there, so each long row
            // is made current twice.
            QTest::keyClick(grid, i % 2 ? Qt::Key_Up : Qt::Key_Down);
            // grab() paints at once; without it the repaint would wait for the event loop and
            // escape the measurement.
            grid->viewport()->grab();
        }
        QCOMPARE(grid->currentIndex().row(), 0);
        // The limit of one second covers the four moves and paints together, and a failure prints
        // the time taken.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        // The row still holds the whole script.
        clickRow(1);
        click("btnEdit");
        // Whatever shortening makes painting quick must not reach the text that Edit loads and
        // Save would write back.
        QCOMPARE(memo()->toPlainText(), lines.join(QLatin1Char('\n')));
    }

    // Each line of the script column takes its direction from its first letter, as the edit box
    // lays it out: a Persian comment keeps its "--" at its start.
    void scriptLinesTakeTheirOwnDirection()
    {
        // Starts with dashes, which have no direction of their own; the first letter is Persian,
        // so this line runs right to left and the statement below it left to right.
        const QString comment = QStringLiteral("-- افزودن ستون تلفن همراه");
        const QString statement = QStringLiteral("ALTER TABLE Person ADD Mobile VARCHAR(20);");
        seed({makeRow(1, 1, QStringLiteral("1.0.0.0"), comment + QLatin1Char('\n') + statement)});
        openForm();
        DrawnCells style;
        auto *grid = child<QTableView>("grid");
        // setStyle() does not take ownership, so the style on the stack has to outlive the grid.
        grid->setStyle(&style);
        grid->viewport()->grab();
        // U+2068 opens a section whose direction comes from its first strong letter, and U+2069
        // closes it, so neighbouring lines do not influence each other.
        const auto isolated = [](const QString &line) -> QString { return QChar(0x2068) + line + QChar(0x2069); };
        // The line break reaches the style as a line separator, which breaks the line without
        // starting a new paragraph.
        QCOMPARE(style.texts.value(UpdateListModel::SqlText),
                 isolated(comment) + QChar::LineSeparator + isolated(statement));
        QCOMPARE(style.texts.value(UpdateListModel::Date), QStringLiteral("1403/01/01")); // the rest as it was
        m_form.reset(); // before the style it draws with
    }

    void emptyListDisablesEditAndDelete()
    {
        openForm();
        QVERIFY(!child<QPushButton>("btnDelete")->isEnabled());
        QVERIFY(!child<QPushButton>("btnEdit")->isEnabled());
        // Called directly, since a click on the disabled button would never reach it.
        m_form->Delete(); // nothing to delete, no error
        QCOMPARE(visiblePage(), 0);
    }

    void freshFolderCreatesFilesAndCloseRemovesEngine()
    {
        // Written before the form opens and by the test itself, so its later disappearance can be
        // put down to the window closing.
        ProgramFiles::writeEngineFile(folder());
        const QString engine = ProgramFiles::engineFile(folder());
        QVERIFY(QFileInfo::exists(engine));
        QCOMPARE(QFileInfo(engine).size(), 0);
        openForm();
        // No rows were seeded, so the file can only have come from opening the form.
        QVERIFY(QFileInfo::exists(ProgramFiles::databaseFile(folder())));
        QCOMPARE(model()->rowCount(), 0);
        {
            UpdateData data(ProgramFiles::databaseFile(folder()));
            Rows rows;
            // A successful read shows that the table was created too, not just the file.
            QVERIFY(data.readAll(rows));
        }
        // Still there while the window is open; a second connection to the database does not
        // disturb it.
        QVERIFY(QFileInfo::exists(engine));
        click("btnReturn");
        QVERIFY(!m_form->isVisible());
        QVERIFY(!QFileInfo::exists(engine));
        // A second start writes it anew; a window closing without it is fine.
        ProgramFiles::writeEngineFile(folder());
        QVERIFY(QFileInfo::exists(engine));
        ProgramFiles::removeEngineFile(folder());
        // The engine file is already gone, so a further removal would find nothing, and that must
        // pass quietly.
        m_form->close();
    }

    // A file that is no database says so and which file it is; nothing can be added to it.
    void damagedFileIsReported()
    {
        {
            QFile file(ProgramFiles::databaseFile(folder()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The bytes lack the header every SQLite database starts with, so SQLite rejects the
            // file once it has to read it.
            file.write(QByteArray(4096, 'x'));
        }
        // The box comes up while the form is being opened, so that whole step runs inside the
        // helper.
        const QString text = errorBoxOf([&] { openForm(); });
        const QString file =
            QChar(0x2066) + QDir::toNativeSeparators(ProgramFiles::databaseFile(folder())) + QChar(0x2069);
        QVERIFY2(text.startsWith(QStringLiteral("پایگاه داده «%1» باز نشد.").arg(file)), qPrintable(text));
        // SQLite's own reason, in English, has to be part of the message.
        QVERIFY2(text.contains(QLatin1String("not a database")), qPrintable(text));
        QCOMPARE(visiblePage(), 0);
        QVERIFY(!child<QPushButton>("btnNew")->isEnabled());
        QVERIFY(!child<QPushButton>("btnEdit")->isEnabled());
    }

    void fileWithoutTableGetsIt()
    {
        {
            // The block ends the handle's life before removeDatabase(), which expects the
            // connection to be unused.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            db.setDatabaseName(ProgramFiles::databaseFile(folder()));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Other (x INTEGER)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        openForm();
        // The existing file lacks the editor's table. Opening the form has to add it beside the
        // other one, or New would fail on its query for the greatest id.
        QCOMPARE(errorBoxOf([&] { click("btnNew"); }), QString());
        memo()->setPlainText(QStringLiteral("SELECT 1"));
        click("btnSave");
        QCOMPARE(stored().size(), 1);
    }
};

// Creates the QApplication that the widgets need before the tests run.
QTEST_MAIN(TestRostavel)
#include "tst_rostavel.moc"
