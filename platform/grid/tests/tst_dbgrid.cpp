/*
 * Drives the grid as a user and a program would: clicks on titles, typed searches, selection,
 * reload, export and painting. Before each test init() fills a list of four rows and shows a grid
 * on it, and cleanup() removes both, so tests do not see each other's changes; tests that need
 * other data build their own model and grid. Results are mostly read as the list of ids down the
 * grid, which tells at once which rows are shown and in what order. Painting is checked through a
 * style that records what it is asked to draw.
 */
#include "platform/db/TextOrder.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/GridFilterProxy.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/MemoryTableModel.h"

#include "GridTestUtil.h"
#include "TestSqlDb.h"
#include "XlsxCells.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Field names in the model, used for look-ups; the titles a user sees are the captions of the
// columns.
const QString kName = QStringLiteral("Name");
const QString kPrice = QStringLiteral("Price");
const QString kId = QStringLiteral("Id");

// Persian list with Arabic letter forms and Persian digits mixed in on purpose.
void fill(MemoryTableModel &model)
{
    // Many expected results rest on these rows. Prices fall as ids rise and id 4 has none, so
    // ascending by price gives 4, 3, 2, 1, and the prices add up to 1,751,000. Calling fill()
    // again replaces the whole table.
    model.setTable({kId, kName, kPrice, QStringLiteral("Note")},
                   {{1, QStringLiteral("علي رضايي"), 1500000, QStringLiteral("پلاک ۱۲")},
                    {2, QStringLiteral("مریم کاظمی"), 250000, QString()},
                    {3, QStringLiteral("زهرا كريمي"), 1000, QStringLiteral("note")},
                    {4, QStringLiteral("بهرام"), QVariant(), QStringLiteral("12")}});
}

// The columns stand in the model's field order, so tests can name them by number: 0 id, 1 name, 2
// price, 3 note. Note is the one that refuses sorting and has no footer.
QList<GridColumn> standardColumns()
{
    GridColumn price(kPrice, QStringLiteral("مبلغ"), 120);
    price.format = QStringLiteral("#,##0");
    price.footer = FooterKind::Sum;
    GridColumn name(kName, QStringLiteral("نام"), 160);
    name.footer = FooterKind::Count;
    GridColumn id(kId, QStringLiteral("شماره"), 60);
    id.footer = FooterKind::Text;
    id.footerText = QStringLiteral("جمع");
    GridColumn note(QStringLiteral("Note"), QStringLiteral("یادداشت"));
    note.sortable = false;
    return {id, name, price, note};
}

using gridtest::DrawnTexts;

QString isolated(const QString &text)
{
    // Wraps the text in the Unicode marks for a left-to-right isolate and its end, so a minus sign
    // stays in front of its number within right-to-left text.
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace

class TstDBGrid : public QObject
{
    Q_OBJECT

    MemoryTableModel *m_data = nullptr;
    // Has no parent, so cleanup() must delete it.
    DBGrid *m_grid = nullptr;

    void showGrid(DBGrid &grid)
    {
        grid.resize(640, 300);
        grid.show();
        // A failure here is recorded but leaves only this helper; the calling test runs on.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

private Q_SLOTS:
    void init()
    {
        m_data = new MemoryTableModel(this);
        fill(*m_data);
        m_grid = new DBGrid;
        m_grid->setModel(m_data);
        m_grid->setColumns(standardColumns());
        m_grid->setKeyField(kId);
        showGrid(*m_grid);
    }

    void cleanup()
    {
        // The grid goes before the model it shows. The handler is static and may hold references
        // to a finished test's variables, so it is cleared for the next test; without one, the
        // grid shows its message box again.
        delete m_grid;
        delete m_data;
        DBGrid::setWarningHandler({});
    }

    void plainModelIsWrappedForSortingAndSearch()
    {
        // The testers listen to both models while the steps below sort, search, append and replace
        // the table. A wrong or missing model signal fails the test, which is why the last steps
        // compare nothing themselves.
        QAbstractItemModelTester tester(m_data, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(qobject_cast<GridFilterProxy *>(m_grid->model()));
        QAbstractItemModelTester proxyTester(m_grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m_grid->visibleColumns(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(m_grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("مبلغ"));
        QCOMPARE(m_data->headerData(2, Qt::Horizontal).toString(), kPrice); // the source keeps its own
        gridtest::clickTitle(*m_grid, 2);
        m_grid->setSearchText(QStringLiteral("ی"));
        // Appended while a sort and a search are active, and with three values for four fields.
        m_data->appendRow({5, QStringLiteral("نیما"), 7});
        fill(*m_data);
    }

    void titleClickSorts_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QVariantList>("ids");
        QTest::addColumn<bool>("descendingFirst");
        // The empty price of id 4 counts as lowest, so ascending starts with 4. No two prices are
        // equal, so descending is the exact reverse.
        QTest::newRow("price once: ascending") << 2 << 1 << QVariantList{4, 3, 2, 1} << false;
        QTest::newRow("price twice: descending") << 2 << 2 << QVariantList{1, 2, 3, 4} << false;
        QTest::newRow("price thrice: ascending again") << 2 << 3 << QVariantList{4, 3, 2, 1} << false;
        QTest::newRow("id twice: descending") << 0 << 2 << QVariantList{4, 3, 2, 1} << false;
        QTest::newRow("descending first: price once") << 2 << 1 << QVariantList{1, 2, 3, 4} << true;
        QTest::newRow("descending first: price twice") << 2 << 2 << QVariantList{4, 3, 2, 1} << true;
        QTest::newRow("descending first: id once") << 0 << 1 << QVariantList{4, 3, 2, 1} << true;
    }

    void titleClickSorts()
    {
        QFETCH(int, column);
        QFETCH(int, clicks);
        QFETCH(QVariantList, ids);
        QFETCH(bool, descendingFirst);
        m_grid->setDescendingFirst(descendingFirst);
        for (int i = 0; i < clicks; ++i)
            gridtest::clickTitle(*m_grid, column);
        QCOMPARE(gridtest::columnValues(*m_grid, kId), ids);
        // An odd number of clicks ends on the first direction and an even number on the other. Two
        // clicks with descending first: false != true, so ascending is expected.
        const Qt::SortOrder expected = (clicks % 2 == 1) != descendingFirst ? Qt::AscendingOrder : Qt::DescendingOrder;
        QCOMPARE(m_grid->sortOrder(), expected);
        // The header keeps its own sort indicator, so it is compared apart from the grid's order.
        QCOMPARE(m_grid->view()->horizontalHeader()->sortIndicatorSection(), column);
        QCOMPARE(m_grid->view()->horizontalHeader()->sortIndicatorOrder(), expected);
    }

    // A sort puts rows where comparing them two by two would (empty values first, numbers by
    // value, texts as the locale collates them, other values by their kind's order), keeps equal
    // values in the list's order, and follows a value changed after the last sort.
    void sortOrdersAsTheComparisonDoes_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariant>("changed"); // the first row's value after the first sorts
        const auto text = [](const char *s) { return QVariant(QString::fromUtf8(s)); };
        // Holds an equal pair, two spellings of one name, Persian and Latin digits, and both null
        // and the empty text. The last two differ: null goes through the rule for missing values,
        // the empty text is compared as a text.
        QTest::newRow("texts") << QVariantList{text("کریمی"), text("علي"),  QVariant(), text("علی"),   text("کریمی"),
                                               text("آرش"),   text("احمد"), text(""),   text("Zahra"), text("ali"),
                                               QVariant(),    text("۱۲"),   text("12")}
                               << text("ب");
        // Mixes int, double and 64-bit values, which must compare by size and not by type. The two
        // 3s show whether equal values keep their places.
        QTest::newRow("numbers") << QVariantList{3, 2.5, QVariant(), qlonglong(-7), 3, 0, 1e12, QVariant(), 2}
                                 << QVariant(-100);
        QTest::newRow("dates") << QVariantList{QDate(2024, 1, 2), QDate(2023, 5, 1), QVariant(), QDate(2024, 1, 2)}
                               << QVariant(QDate(2020, 1, 1));
        QTest::newRow("numbers and texts") << QVariantList{5, text("ب"), 1, text("الف"), QVariant(), 3} << QVariant(0);
    }

    void sortOrdersAsTheComparisonDoes()
    {
        QFETCH(QVariantList, values);
        QFETCH(QVariant, changed);
        MemoryTableModel list;
        QList<QVariantList> rows;
        // The id is the row's position, so an id read back from the grid can index the values
        // directly.
        for (int i = 0; i < values.size(); ++i)
            rows.append({i, values.at(i)});
        list.setTable({kId, QStringLiteral("Value")}, rows);
        DBGrid grid;
        grid.setModel(&list);
        // The reference the grid is measured against. Null comes before a value but not before
        // another null: null against 3 is true, 3 against null false, null against null false,
        // which leaves two nulls equal.
        const auto less = [](const QVariant &a, const QVariant &b) {
            if (a.isNull() || b.isNull())
                return a.isNull() && !b.isNull();
            if (isNumericVariant(a) && isNumericVariant(b))
                return a.toDouble() < b.toDouble();
            if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
                return db::compareText(a.toString(), b.toString()) < 0;
            return QVariant::compare(a, b) == QPartialOrdering::Less;
        };
        const bool mixed = QTest::currentDataTag() == QByteArray("numbers and texts");
        // The second round sorts again after the first row's value has changed, so sort keys kept
        // from the first round would show up as a wrong order.
        for (int round = 0; round < 2; ++round) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                grid.sort(1, order);
                QVariantList ids;
                // Starts from the list's order every time. With the stable sort below, equal
                // values stay in that order in both directions, because descending swaps the
                // arguments and does not reverse the result: the 3s of rows 0 and 4 come out as 0,
                // 4 either way.
                for (int i = 0; i < values.size(); ++i)
                    ids.append(i);
                std::stable_sort(ids.begin(), ids.end(), [&](const QVariant &a, const QVariant &b) {
                    const QVariant &x = values.at(a.toInt()), &y = values.at(b.toInt());
                    return order == Qt::AscendingOrder ? less(x, y) : less(y, x);
                });
                if (mixed) // no order of its own between a number and a text: just every row, once
                    std::sort(ids.begin(), ids.end(),
                              [](const QVariant &a, const QVariant &b) { return a.toInt() < b.toInt(); });
                QVariantList shown = gridtest::columnValues(grid, kId);
                if (mixed)
                    std::sort(shown.begin(), shown.end(),
                              [](const QVariant &a, const QVariant &b) { return a.toInt() < b.toInt(); });
                QCOMPARE(shown, ids);
            }
            // The copy for the reference and the list behind the grid change together, or the next
            // round would compare different data.
            values[0] = changed;
            list.setValue(0, 1, changed);
        }
    }

    void newColumnStartsAscending()
    {
        // One click leaves price ascending. A second click there would turn it round, but a click
        // on another column starts that one ascending.
        gridtest::clickTitle(*m_grid, 2);
        gridtest::clickTitle(*m_grid, 0);
        QCOMPARE(m_grid->sortOrder(), Qt::AscendingOrder);
        QCOMPARE(gridtest::columnValues(*m_grid, kId), (QVariantList{1, 2, 3, 4}));
    }

    void unsortableColumnWarnsAndKeepsOrder()
    {
        QStringList warnings;
        DBGrid::setWarningHandler([&](QWidget *parent, const QString &text) {
            QCOMPARE(parent, m_grid);
            warnings.append(text);
        });
        // Two clicks put the grid in descending order by price, which differs from its starting
        // state, so the refused third click must truly leave the sort alone and cannot pass by
        // falling back to a default.
        gridtest::clickTitle(*m_grid, 2);
        gridtest::clickTitle(*m_grid, 2);
        gridtest::clickTitle(*m_grid, 3);
        // Exactly one warning: the two sorts before it give none.
        QCOMPARE(warnings, QStringList{QStringLiteral("!!!امكان مرتب سازي بر اساس اين فيلد وجود ندارد")});
        QCOMPARE(m_grid->sortColumn(), 2);
        QCOMPARE(m_grid->view()->horizontalHeader()->sortIndicatorSection(), 2);
        QCOMPARE(m_grid->view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(gridtest::columnValues(*m_grid, kId), (QVariantList{1, 2, 3, 4}));
    }

    void defaultWarningIsAMessageBox()
    {
        QString shown;
        // Queued before the click, because the click does not return while the modal box is open.
        // The timer fires inside the box's own event loop, reads the text and closes it. If no box
        // appears, the text stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                shown = box->text();
                box->accept();
            }
        });
        gridtest::clickTitle(*m_grid, 3);
        QCOMPARE(shown, DBGrid::unsortableText());
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantList>("ids");
        QTest::newRow("nothing") << QString() << QVariantList{1, 2, 3, 4};
        QTest::newRow("Persian yeh meets Arabic yeh") << QStringLiteral("رضایی") << QVariantList{1};
        QTest::newRow("keheh meets Arabic kaf") << QStringLiteral("کریمی") << QVariantList{3};
        QTest::newRow("Arabic kaf meets keheh") << QStringLiteral("كاظمي") << QVariantList{2};
        // Both hits are in Note: id 1 holds the digits in Persian and id 4 in Latin.
        QTest::newRow("Latin digits meet Persian digits") << QStringLiteral("12") << QVariantList{1, 4};
        // Finds the price 1000, which the column shows as "1,000": the separators of the format do
        // not get in the way of a search.
        QTest::newRow("Persian digits meet Latin") << QStringLiteral("۱۰۰۰") << QVariantList{3};
        QTest::newRow("case ignored") << QStringLiteral("NOTE") << QVariantList{3};
        QTest::newRow("nothing matches") << QStringLiteral("xyz") << QVariantList{};
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QVariantList, ids);
        m_grid->setSearchPanelVisible(true);
        auto *edit = m_grid->findChild<QLineEdit *>(QStringLiteral("SearchPanelEdit"));
        QVERIFY(edit && edit->isVisible());
        for (const QChar c : typed) { // typed key by key, Persian letters included
            // The key code is 0 and the letter travels as the event's text, which is what a line
            // edit inserts, so letters without a key code of their own can be typed.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        QCOMPARE(edit->text(), typed);
        // Waits for the result, so the test holds whether typing searches at once or after a short
        // pause.
        QTRY_COMPARE(gridtest::columnValues(*m_grid, kId), ids);
    }

    // A term longer than the grid searches is refused in the search bar, not cut: cut, it would
    // list rows that do not hold it. Back within the limit, it searches again.
    void overlongTermIsRefused()
    {
        m_grid->setSearchPanelVisible(true);
        // Five letters more than the limit. No search was active before, so all four rows stay,
        // and the message must name the limit.
        m_grid->setSearchText(QStringLiteral("رضایی") + QString(kGridSearchMaxLength, QLatin1Char('x')));
        QVERIFY(m_grid->searchStateText().contains(QString::number(kGridSearchMaxLength)));
        QCOMPARE(gridtest::columnValues(*m_grid, kId), (QVariantList{1, 2, 3, 4}));
        m_grid->setSearchText(QStringLiteral("رضایی"));
        QTRY_COMPARE(gridtest::columnValues(*m_grid, kId), QVariantList{1});
        QVERIFY(m_grid->searchStateText().isEmpty());
    }

    // The in-memory filter called directly refuses such a term too: the rows it had stay.
    void overlongTermIsRefusedByTheFilter()
    {
        auto *proxy = qobject_cast<GridFilterProxy *>(m_grid->model());
        QVERIFY(proxy);
        // The list holds the columns to look in, here only Name.
        proxy->setSearch(QStringLiteral("رضایی"), {1});
        QCOMPARE(proxy->rowCount(), 1);
        // cut to 500 letters and trimmed it would be "رضایی" alone
        proxy->setSearch(QStringLiteral("رضایی") + QString(kGridSearchMaxLength, QLatin1Char(' ')) + QLatin1Char('x'),
                         {1});
        QCOMPARE(proxy->rowCount(), 1);
        QCOMPARE(proxy->searchText(), QStringLiteral("رضایی"));
        // Cut short, this term would find id 2 and the count would again be 1. Only the kept
        // search text tells that the term was refused.
        proxy->setSearch(QStringLiteral("کاظمی") + QString(kGridSearchMaxLength, QLatin1Char(' ')) + QLatin1Char('x'),
                         {1});
        QCOMPARE(proxy->searchText(), QStringLiteral("رضایی"));
    }

    // A search looks at the values as they are now: one changed, added or removed since the last
    // search is found (or not) by the next.
    void searchFollowsChangedValues()
    {
        // Clears the search first, so the same text given twice in a row is still a change and is
        // searched again.
        const auto search = [this](const QString &text) {
            m_grid->setSearchText(QString());
            m_grid->setSearchText(text);
            return gridtest::columnValues(*m_grid, kId);
        };
        QCOMPARE(search(QStringLiteral("نيما")), QVariantList{});
        // Rows are counted in the source list, whatever the grid has filtered out: row 1 is id 2.
        m_data->setValue(1, m_data->fieldIndex(kName), QStringLiteral("نیما کاظمی"));
        QCOMPARE(search(QStringLiteral("نيما")), QVariantList{2});
        m_data->appendRow({5, QStringLiteral("نیما"), 7, QString()});
        QCOMPARE(search(QStringLiteral("نيما")), (QVariantList{2, 5}));
        // Takes out ids 1 and 2, the first two of the source, which leaves 3, 4 and 5.
        m_data->removeRows(0, 2);
        QCOMPARE(search(QStringLiteral("نيما")), QVariantList{5});
        QCOMPARE(search(QStringLiteral("بهرام")), QVariantList{4});
    }

    // Matches scattered through a long list: the view is told once, the order and the current
    // record stay, the row count follows.
    void searchOfALongList()
    {
        QList<QVariantList> rows;
        // Every third id gets the name searched for: 3, 6 and so on up to 1998, which makes 666 of
        // 2000.
        for (int id = 1; id <= 2000; ++id)
            rows.append({id, id % 3 ? QStringLiteral("مریم") : QStringLiteral("زهرا كريمي"), id, QString()});
        m_data->setTable({kId, kName, kPrice, QStringLiteral("Note")}, rows);
        m_grid->setRowCountVisible(true);
        m_grid->sort(m_grid->columnOf(kId), Qt::DescendingOrder);
        // In descending order row r holds id 2000 - r, so row 500 is id 1500. It is a multiple of
        // three and so remains when the search narrows the list.
        m_grid->setCurrentRow(2000 - 1500); // id 1500
        QCOMPARE(m_grid->currentValue(kId).toInt(), 1500);
        // The spies are set up after the sort, so its layout change is not counted.
        QSignalSpy removed(m_grid->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy relaid(m_grid->model(), &QAbstractItemModel::layoutChanged);

        m_grid->setSearchText(QStringLiteral("کریمی"));
        // The rows that drop out form 667 separate runs, such as 2000 and 1999, then 1997 and
        // 1996. Removing them run by run would notify the view 667 times; one layout change
        // replaces all that.
        QCOMPARE(removed.count(), 0);
        QCOMPARE(relaid.count(), 1);
        QCOMPARE(m_grid->rowCount(), 666);
        QCOMPARE(m_grid->rowCountText(), QStringLiteral("تعداد : 666"));
        QCOMPARE(m_grid->value(0, kId).toInt(), 1998);
        QCOMPARE(m_grid->value(665, kId).toInt(), 3);
        QCOMPARE(m_grid->currentValue(kId).toInt(), 1500);

        m_grid->setSearchText(QString());
        QCOMPARE(m_grid->rowCount(), 2000);
        QCOMPARE(m_grid->value(0, kId).toInt(), 2000);
        QCOMPARE(m_grid->currentValue(kId).toInt(), 1500);
    }

    void searchLooksOnlyAtShownColumns()
    {
        QList<GridColumn> columns = standardColumns();
        // "12" occurs only in Note, for ids 1 and 4, so hiding that column leaves no match.
        columns[3].visible = false; // Note
        m_grid->setColumns(columns);
        m_grid->setSearchText(QStringLiteral("12"));
        QCOMPARE(gridtest::columnValues(*m_grid, kId), QVariantList{});
    }

    void footerAndRowCount()
    {
        m_grid->setRowCountVisible(true);
        auto *label = m_grid->findChild<QLabel *>(QStringLiteral("RowCountLabel"));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("تعداد : 4"));
        // The missing price of id 4 adds nothing: 1,500,000 + 250,000 + 1,000. The footer uses the
        // column's number format.
        QCOMPARE(m_grid->footerText(2), QStringLiteral("1,751,000"));
        QCOMPARE(m_grid->footerText(1), QStringLiteral("4"));
        QCOMPARE(m_grid->footerText(0), QStringLiteral("جمع"));
        QCOMPARE(m_grid->footerText(3), QString());

        // Drops id 4 alone, whose name has no such letter. It has no price either, so the count
        // falls to 3 while the sum stays.
        m_grid->setSearchText(QStringLiteral("ی"));
        QCOMPARE(label->text(), QStringLiteral("تعداد : 3"));
        QCOMPARE(m_grid->footerText(2), QStringLiteral("1,751,000"));
        // Changed in the source while the search is active: one million more for id 1 must reach
        // the footer without a reload.
        m_data->setValue(0, 2, 2500000);
        QCOMPARE(m_grid->footerText(2), QStringLiteral("2,751,000"));
        m_grid->setSearchText(QStringLiteral("بهرام"));
        // The one row left has no price. A sum of no values is empty text and not "0".
        QCOMPARE(m_grid->footerText(2), QString());
        QCOMPARE(label->text(), QStringLiteral("تعداد : 1"));

        m_grid->setRowCountPrefix(QStringLiteral("تعداد کاربران : "));
        QCOMPARE(label->text(), QStringLiteral("تعداد کاربران : 1"));
    }

    void numberFormat_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("money") << QVariant(1500000) << "#,##0"
                               << "1,500,000";
        QTest::newRow("small") << QVariant(999) << "#,##0"
                               << "999";
        // A half is rounded away from zero; rounding to the even neighbour would give -1,234.
        QTest::newRow("negative rounded") << QVariant(-1234.5) << "#,##0"
                                          << "-1,235";
        // Rounds to zero, and the minus sign goes with it.
        QTest::newRow("negative zero") << QVariant(-0.2) << "#,##0"
                                       << "0";
        QTest::newRow("text number") << QVariant(QStringLiteral("1234567")) << "#,##0.00"
                                     << "1,234,567.00";
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << "#,##0"
                                      << "abc";
        QTest::newRow("empty") << QVariant() << "#,##0"
                               << "";
        QTest::newRow("no format") << QVariant(1500000) << ""
                                   << "1500000";
    }

    void numberFormat()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(formatGridValue(value, format), shown);
    }

    void numbersReadLeftToRight_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // Cells that hold numbers get the isolate marks, positive ones as well; the cases without
        // isolated() must come through unmarked.
        QTest::newRow("negative id") << QVariant(-1) << QString() << isolated(QStringLiteral("-1"));
        QTest::newRow("negative money") << QVariant(-3000) << "#,##0" << isolated(QStringLiteral("-3,000"));
        QTest::newRow("money kept as text")
            << QVariant(QStringLiteral("-3000")) << "#,##0" << isolated(QStringLiteral("-3,000"));
        QTest::newRow("positive") << QVariant(1500000) << "#,##0" << isolated(QStringLiteral("1,500,000"));
        QTest::newRow("text") << QVariant(QStringLiteral("پلاک ۱۲")) << QString() << QStringLiteral("پلاک ۱۲");
        QTest::newRow("text under a number format")
            << QVariant(QStringLiteral("abc")) << "#,##0" << QStringLiteral("abc");
        // Made of digits, but not a number, so it stays as it is.
        QTest::newRow("date") << QVariant(QStringLiteral("1405/09/21")) << QString() << QStringLiteral("1405/09/21");
        QTest::newRow("empty") << QVariant() << "#,##0" << QString();
    }

    void numbersReadLeftToRight()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        DrawnTexts style;
        MemoryTableModel data;
        // The second row gives the footer a sum to draw even where the first value is empty or
        // plain text.
        data.setTable({kPrice}, {{value}, {-250}});
        DBGrid grid;
        grid.setLayoutDirection(Qt::RightToLeft);
        GridColumn price(kPrice, QStringLiteral("مبلغ"), 120);
        price.format = format;
        price.footer = FooterKind::Sum;
        // Columns are set before the model here, the reverse of init(); the grid has to accept
        // both orders.
        grid.setColumns({price});
        grid.setModel(&data);
        // setStyle does not take ownership, so the style is declared before the grid and outlives
        // it. The footer is given it separately, as a style set on the view does not spread to it.
        grid.view()->setStyle(&style);
        grid.findChild<GridFooter *>()->setStyle(&style);
        showGrid(grid);
        // Showing the grid has painted it already. After clearing, only the two grabs below are
        // recorded, and grabbing the viewport leaves the titles out.
        style.cells.clear();
        style.itemTexts.clear(); // the titles
        grid.view()->viewport()->grab();
        grid.findChild<GridFooter *>()->grab();

        QVERIFY(!style.cells.isEmpty());
        const QStyleOptionViewItem cell = style.cells.first();
        QCOMPARE(cell.index.row(), 0);
        QCOMPARE(cell.text, shown);
        // Only the text is marked: the cell keeps the grid's direction and the column's alignment.
        QCOMPARE(cell.direction, Qt::RightToLeft);
        // Numbers keep the alignment the column asks for, even though their text now reads the
        // other way.
        QCOMPARE(cell.displayAlignment, price.alignment);
        // The sum below reads left to right too, while what the grid reports of it stays plain.
        QVERIFY(!grid.footerText(0).contains(QChar(0x2066)));
        QCOMPARE(style.itemTexts, QStringList{isolated(grid.footerText(0))});
    }

    void negativeNumbersInRed_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<bool>("red");
        // Covers a number and the same kind of amount kept as text. Zero and empty cells are not
        // negative, and without the flag the colour stays normal.
        QTest::newRow("below zero") << QVariant(-2.5) << true << true;
        QTest::newRow("below zero as text") << QVariant(QStringLiteral("-3000")) << true << true;
        QTest::newRow("zero") << QVariant(0) << true << false;
        QTest::newRow("above zero") << QVariant(1200) << true << false;
        QTest::newRow("empty") << QVariant() << true << false;
        QTest::newRow("column not flagged") << QVariant(-2.5) << false << false;
    }

    void negativeNumbersInRed()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, flagged);
        QFETCH(bool, red);
        DrawnTexts style;
        MemoryTableModel data;
        data.setTable({kPrice}, {{value}});
        DBGrid grid;
        grid.setLayoutDirection(Qt::RightToLeft);
        GridColumn stock(kPrice, QStringLiteral("موجودی"), 120);
        stock.negativeRed = flagged;
        grid.setColumns({stock});
        grid.setModel(&data);
        grid.view()->setStyle(&style);
        showGrid(grid);
        style.cells.clear();
        grid.view()->viewport()->grab();
        QVERIFY(!style.cells.isEmpty());
        const QStyleOptionViewItem cell = style.cells.first();
        const QColor plain = grid.view()->palette().color(QPalette::Text);
        // Compares with the view's normal text colour, so the test asks for a different colour but
        // not for one exact shade.
        QCOMPARE(cell.palette.color(QPalette::Text) != plain, red);
        // The sign, the direction and the alignment stay as they are without the flag.
        QCOMPARE(cell.displayAlignment, stock.alignment);
        if (red)
            QVERIFY(cell.text.startsWith(QChar(0x2066) + QLatin1Char('-')));
    }

    // A row style gives a row its look after the column's format: the amount keeps its
    // separators and alignment, only the row it names changes colour.
    void rowStyleKeepsTheFormat()
    {
        DrawnTexts style;
        MemoryTableModel data;
        // The second amount is 0, which is what the row style below looks for.
        data.setTable({kPrice}, {{1250000}, {0}});
        DBGrid grid;
        grid.setLayoutDirection(Qt::RightToLeft);
        GridColumn price(kPrice, QStringLiteral("مبلغ"), 120);
        price.format = QStringLiteral("#,##0");
        grid.setColumns({price});
        grid.setModel(&data);
        const QColor paid(Qt::red);
        // Called with the row as shown and the cell's option, which it may alter before the cell
        // is drawn. The grid is captured by reference because the style looks up the row's value
        // itself.
        grid.setRowStyle([&grid, paid](int row, QStyleOptionViewItem *cell) {
            if (grid.value(row, kPrice).toLongLong() == 0)
                cell->palette.setColor(QPalette::Text, paid);
        });
        grid.view()->setStyle(&style);
        showGrid(grid);
        style.cells.clear();
        grid.view()->viewport()->grab();
        // Two rows of one column, painted once since the list was cleared.
        QCOMPARE(style.cells.size(), 2);
        for (const QStyleOptionViewItem &cell : style.cells) {
            QCOMPARE(cell.displayAlignment, price.alignment);
            QCOMPARE(cell.palette.color(QPalette::Text) == paid, cell.index.row() == 1);
        }
        QCOMPARE(style.cells.at(0).text, isolated(QStringLiteral("1,250,000")));
    }

    void footerCellsStandUnderTheirColumns_data()
    {
        QTest::addColumn<int>("direction");
        // The direction travels as int, which the test table takes without registering the enum as
        // a type.
        QTest::newRow("right to left") << int(Qt::RightToLeft);
        QTest::newRow("left to right") << int(Qt::LeftToRight);
    }

    void footerCellsStandUnderTheirColumns()
    {
        QFETCH(int, direction);
        m_grid->setLayoutDirection(Qt::LayoutDirection(direction));
        // Lets the change of direction be laid out before positions are read.
        QApplication::processEvents();
        auto *footer = m_grid->findChild<GridFooter *>();
        QVERIFY(footer && footer->isVisible());
        QHeaderView *header = m_grid->view()->horizontalHeader();
        // Resized after the grid is shown and read back without running the event loop, so the
        // footer must follow the header at once.
        header->resizeSection(1, 200);
        for (int column : m_grid->visibleColumns()) {
            // Header and footer each count from their own corner, so both positions are turned
            // into screen coordinates before they are compared.
            const int headerX = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0)).x();
            const QRect cell = footer->cellRect(column);
            QCOMPARE(footer->mapToGlobal(cell.topLeft()).x(), headerX);
            QCOMPARE(cell.width(), header->sectionSize(column));
        }
        const QRect id = footer->cellRect(0);
        const QRect name = footer->cellRect(1);
        QCOMPARE(id.x() > name.x(), direction == Qt::RightToLeft); // first column on the leading side
    }

    void selection()
    {
        // The first row is current without a click.
        QCOMPARE(m_grid->currentRow(), 0);
        m_grid->setMultiSelect(true);
        QTableView *view = m_grid->view();
        const auto clickRow = [view](int row, Qt::KeyboardModifiers mods) {
            const QRect r = view->visualRect(view->model()->index(row, 1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, r.center());
        };
        clickRow(1, {});
        // Ctrl adds row 3 to the selection and makes it current. The grid is unsorted, so row 3 is
        // id 4.
        clickRow(3, Qt::ControlModifier);
        QCOMPARE(m_grid->selectedRows(), (QList<int>{1, 3}));
        QCOMPARE(m_grid->currentValue(kId).toInt(), 4);

        m_grid->setMultiSelect(false);
        // Clears what the multiple selection left, so the count below comes from the two clicks
        // alone: with multiple selection off, Ctrl must not add a second row.
        view->clearSelection();
        clickRow(2, {});
        clickRow(0, Qt::ControlModifier);
        QCOMPARE(m_grid->selectedRows().size(), 1);
    }

    void activationReportsTheRow()
    {
        QSignalSpy spy(m_grid, &DBGrid::rowActivated);
        m_grid->setCurrentRow(2);
        // The key goes to the view with focus on it, and Return activates the current row exactly
        // once.
        m_grid->view()->setFocus();
        QTest::keyClick(m_grid->view(), Qt::Key_Return);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
    }

    void reloadKeepsRecordAndPlace()
    {
        TestSqlDb db;
        QVERIFY(db.open(false));
        {
            // The query lives in its own block, so it is gone well before the database is closed.
            QSqlQuery q(QSqlDatabase::database(db.connection()));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, Name TEXT)")));
            // Forty records in steps of ten: row n holds Id 10 * (n + 1), and there is room for a
            // new record in front. Both %1 in the text are filled by the one arg().
            for (int i = 10; i <= 400; i += 10)
                QVERIFY(q.exec(QStringLiteral("INSERT INTO T VALUES (%1, 'r%1')").arg(i)));
        }
        MemoryTableModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Ordering by Id makes the rows predictable: a record with Id 5 lands first and moves the
        // others down by one.
        QVERIFY(list.loadQuery(db.connection(), QStringLiteral("SELECT * FROM T WHERE Id > :From ORDER BY Id"),
                               {{QStringLiteral(":From"), 0}}));
        DBGrid grid;
        grid.setModel(&list);
        grid.setKeyField(kId);
        showGrid(grid);
        grid.setCurrentRow(25); // Id 260
        // With row 22 at the top, the current row 25 stands three rows below it, which is the
        // visibleRow expected next.
        grid.view()->scrollTo(grid.model()->index(22, 0), QAbstractItemView::PositionAtTop);
        const GridPosition before = grid.position();
        QCOMPARE(before.visibleRow, 3);
        QCOMPARE(before.key.toInt(), 260);

        QVERIFY(
            QSqlQuery(QSqlDatabase::database(db.connection())).exec(QStringLiteral("INSERT INTO T VALUES (5, 'r5')")));
        grid.reload();
        // Record 260 has moved from row 25 to 26. The grid finds it again by its key and scrolls
        // along, so it still stands three rows from the top.
        QCOMPARE(grid.currentValue(kId).toInt(), 260);
        QCOMPARE(grid.currentRow(), 26);
        QCOMPARE(grid.position().visibleRow, 3);

        // A record that went away: the same row number.
        QVERIFY(
            QSqlQuery(QSqlDatabase::database(db.connection())).exec(QStringLiteral("DELETE FROM T WHERE Id = 260")));
        grid.reload();
        QCOMPARE(grid.currentRow(), 26);
        // With its key gone the grid stays on row 26, which now holds the record that followed,
        // 270.
        QCOMPARE(grid.currentValue(kId).toInt(), 270);
        // Lets go of the list before the database behind it is closed.
        grid.setModel(nullptr);
        db.close();
    }

    void exportWritesWhatIsShown()
    {
        QList<GridColumn> columns = standardColumns();
        // Note is hidden, which leaves three columns, A to C.
        columns[3].visible = false;
        m_grid->setColumns(columns);
        // Sorted by price descending the ids read 1, 2, 3, 4, and the search then drops 4. The
        // sheet should hold titles in row 1, records in rows 2 to 4 and the footer in row 5.
        gridtest::clickTitle(*m_grid, 2);
        gridtest::clickTitle(*m_grid, 2);           // price descending
        m_grid->setSearchText(QStringLiteral("ی")); // drops بهرام

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("grid.xlsx"));
        QString error;
        QVERIFY2(m_grid->exportToXlsx(file, &error), qPrintable(error));
        const QHash<QString, QString> cells = xlsxtest::cells(file);
        const QHash<QString, QString> expected = {
            {QStringLiteral("A1"), QStringLiteral("شماره")},     {QStringLiteral("B1"), QStringLiteral("نام")},
            {QStringLiteral("C1"), QStringLiteral("مبلغ")},      {QStringLiteral("A2"), QStringLiteral("1")},
            {QStringLiteral("B2"), QStringLiteral("علي رضايي")}, {QStringLiteral("C2"), QStringLiteral("1500000")},
            {QStringLiteral("A3"), QStringLiteral("2")},         {QStringLiteral("C3"), QStringLiteral("250000")},
            {QStringLiteral("A4"), QStringLiteral("3")},         {QStringLiteral("B4"), QStringLiteral("زهرا كريمي")},
            {QStringLiteral("C4"), QStringLiteral("1000")},      {QStringLiteral("A5"), QStringLiteral("جمع")},
            {QStringLiteral("B5"), QStringLiteral("3")},         {QStringLiteral("C5"), QStringLiteral("1751000")},
        };
        // A cell missing from the file reads as empty text, so it fails here too.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QCOMPARE(cells.value(it.key()), it.value());
        QVERIFY(!cells.contains(QStringLiteral("D1"))); // hidden column left out
        // Nothing follows the footer, so the row that was filtered out is not written either.
        QVERIFY(!cells.contains(QStringLiteral("A6")));

        const QByteArray sheet = xlsxtest::entry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(sheet.contains("rightToLeft=\"1\""));
        // The separators belong to the number format in the styles, while the cell holds the bare
        // 1500000 and stays a number.
        QVERIFY(xlsxtest::entry(file, QStringLiteral("xl/styles.xml")).contains("formatCode=\"#,##0\""));
    }

    void exportToABadPathFails()
    {
        QString error;
        QVERIFY(!m_grid->exportToXlsx(QStringLiteral("/nonexistent-folder/x.xlsx"), &error));
        QVERIFY(!error.isEmpty());
    }

    void standardItemModelWorks()
    {
        QStandardItemModel plain(0, 2);
        plain.setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Title")});
        // Added out of order, so a sort that did nothing would be noticed. The model takes
        // ownership of the items.
        for (int i : {3, 1, 2})
            plain.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("t%1").arg(i))});
        DBGrid grid;
        grid.setModel(&plain);
        showGrid(grid);
        // The header labels serve as field names, and the look-up ignores case.
        QCOMPARE(grid.columnOf(QStringLiteral("title")), 1);
        gridtest::clickTitle(grid, 1);
        // The values are compared as texts because that is how the items hold them.
        QCOMPARE(gridtest::columnValues(grid, QStringLiteral("Code")), (QVariantList{"1", "2", "3"}));
        grid.setSearchText(QStringLiteral("t2"));
        QCOMPARE(grid.rowCount(), 1);
    }

    // The grid keeps the model's names for its look-ups; each way a model renames, adds or drops
    // columns reaches them.
    void columnNamesFollowTheModel()
    {
        QStandardItemModel plain(0, 2);
        plain.setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Title")});
        plain.appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("t1"))});
        DBGrid grid;
        grid.setModel(&plain);
        QCOMPARE(grid.columnOf(QStringLiteral("TITLE")), 1);
        QCOMPARE(grid.columnOf(QStringLiteral("Title")), 1);

        // Replacing the header item renames the column: the old name must give -1 and the new one
        // its place.
        plain.setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Caption")));
        QCOMPARE(grid.columnOf(QStringLiteral("Title")), -1);
        QCOMPARE(grid.columnOf(QStringLiteral("caption")), 1);

        // The new column arrives before it has a name and is named in a second step. Caption has
        // to move from 1 to 2.
        plain.insertColumn(0, {new QStandardItem(QStringLiteral("k"))});
        plain.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Key")));
        QCOMPARE(grid.fieldOf(0), QStringLiteral("Key"));
        QCOMPARE(grid.columnOf(QStringLiteral("Caption")), 2);

        plain.removeColumn(0);
        QCOMPARE(grid.columnOf(QStringLiteral("Caption")), 1);
        // Only columns 0 and 1 are left; a number past the end gives an empty name.
        QCOMPARE(grid.fieldOf(2), QString());

        // a name twice, in two spellings: the first column is the one found, as before
        plain.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("caption")));
        // Column 1 has exactly this spelling, yet column 0 is found: the position decides, not the
        // case.
        QCOMPARE(grid.columnOf(QStringLiteral("Caption")), 0);

        MemoryTableModel other;
        other.setTable({QStringLiteral("Id"), QStringLiteral("Name")}, {});
        grid.setModel(&other);
        QCOMPARE(grid.columnOf(QStringLiteral("name")), 1);
        QCOMPARE(grid.columnOf(QStringLiteral("Caption")), -1);
        // The table shrinks to one field, so Name moves from column 1 to 0 within the same model.
        other.setTable({QStringLiteral("Name")}, {});
        QCOMPARE(grid.columnOf(QStringLiteral("name")), 0);
        // This model was declared after the grid and is destroyed before it, so the grid has to
        // let go of it first.
        grid.setModel(nullptr);
    }

    void grabForReview()
    {
        // Set VELNORA_GRID_GRAB to a file name to look at the grid by eye.
        m_grid->setLayoutDirection(Qt::RightToLeft);
        m_grid->setSearchPanelVisible(true);
        m_grid->setRowCountVisible(true);
        // The panel and the row count have just been switched on; this lets them be laid out
        // before the picture is taken.
        QApplication::processEvents();
        const QPixmap shot = m_grid->grab();
        QVERIFY(!shot.isNull());
        // Without the variable the test checks only that a picture could be made, and no file is
        // written.
        const QString target = qEnvironmentVariable("VELNORA_GRID_GRAB");
        if (!target.isEmpty())
            QVERIFY(shot.save(target));
    }
};

// Creates the application and runs the slots of the class. The moc output is included below
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstDBGrid)
#include "tst_dbgrid.moc"
