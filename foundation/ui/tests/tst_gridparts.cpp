// The list pieces beside ListGrid: the column kinds, the row of buttons and the row chosen by key.

#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

using namespace foundation;

namespace {

enum class Kind { Money, Count, Date };

GridColumn made(Kind kind, FooterKind footer)
{
    switch (kind) {
    case Kind::Money:
        return moneyColumn("Amount", "مبلغ", 110, footer);
    case Kind::Count:
        return countColumn(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 110, footer);
    case Kind::Date:
        return dateColumn(u"Amount", QStringLiteral("مبلغ"), 110, footer);
    }
    return {};
}

// Codes 30, 10, 20 in that order, as numbers.
void fill(QStandardItemModel &model)
{
    model.setColumnCount(2);
    model.setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Title")});
    for (qlonglong code : {30, 10, 20}) {
        auto *key = new QStandardItem;
        key->setData(code, Qt::DisplayRole);
        model.appendRow({key, new QStandardItem(QStringLiteral("ردیف %1").arg(code))});
    }
}

} // namespace

class TstGridParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("footer");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("plainOrder");
        QTest::newRow("money, no footer") << int(Kind::Money) << int(FooterKind::None) << "#,##0" << false;
        QTest::newRow("money, sum") << int(Kind::Money) << int(FooterKind::Sum) << "#,##0" << false;
        QTest::newRow("count, sum") << int(Kind::Count) << int(FooterKind::Sum) << "" << false;
        QTest::newRow("count, rows counted") << int(Kind::Count) << int(FooterKind::Count) << "" << false;
        QTest::newRow("date, no footer") << int(Kind::Date) << int(FooterKind::None) << "" << true;
        QTest::newRow("date, rows counted") << int(Kind::Date) << int(FooterKind::Count) << "" << true;
    }

    // Field and caption arrive whole from a literal as from a QString; only the kind's own
    // settings differ from a plain column.
    void columnKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, footer);
        QFETCH(QString, format);
        QFETCH(bool, plainOrder);
        const GridColumn c = made(Kind(kind), FooterKind(footer));
        GridColumn expected(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 110);
        expected.footer = FooterKind(footer);
        expected.format = format;
        expected.plainOrder = plainOrder;
        QCOMPARE(c, expected);
    }

    // Buttons in the order of the actions (a null action left out), the status line taking the
    // free width, the return button last; each button follows its action.
    void buttonRow()
    {
        QWidget form;
        auto *aNew = new QAction(QStringLiteral("جديد"), &form);
        auto *aDelete = new QAction(QStringLiteral("حذف"), &form);
        auto *back = new QAction(QStringLiteral("بازگشت"), &form);
        auto *status = new QLabel(&form);
        aDelete->setEnabled(false);
        ButtonRow row(&form, {aNew, nullptr, aDelete}, back, status);

        QCOMPARE(row.buttons().size(), 2);
        QCOMPARE(row.buttons().at(0)->text(), QStringLiteral("جديد"));
        QCOMPARE(row.buttons().at(1)->text(), QStringLiteral("حذف"));
        QVERIFY(row.buttons().at(0)->isEnabled());
        QVERIFY(!row.buttons().at(1)->isEnabled());
        aDelete->setEnabled(true);
        QVERIFY(row.buttons().at(1)->isEnabled());

        QCOMPARE(row.count(), 4);
        QCOMPARE(row.itemAt(2)->widget(), status);
        QCOMPARE(row.stretch(2), 1);
        auto *last = qobject_cast<QPushButton *>(row.itemAt(3)->widget());
        QVERIFY(last);
        QCOMPARE(last->text(), QStringLiteral("بازگشت"));
        QCOMPARE(last->parentWidget(), &form);
    }

    // Without a status line or a return button the free width is an empty stretch at the end.
    void buttonRowAlone()
    {
        QWidget form;
        auto *aPay = new QAction(QStringLiteral("پرداخت"), &form);
        ButtonRow row(&form, {aPay});
        QCOMPARE(row.buttons().size(), 1);
        QCOMPARE(row.count(), 2);
        QVERIFY(row.itemAt(1)->spacerItem());

        ButtonRow empty(&form, {}, nullptr);
        QVERIFY(empty.buttons().isEmpty());
        QCOMPARE(empty.count(), 1);
    }

    void selectKey_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("row");
        QTest::newRow("a key listed") << "Code" << QVariant(qlonglong(20)) << true << 2;
        QTest::newRow("the column named in other case") << "code" << QVariant(qlonglong(10)) << true << 1;
        QTest::newRow("a key not listed") << "Code" << QVariant(qlonglong(99)) << false << 0;
        QTest::newRow("no key") << "Code" << QVariant() << false << 0;
        QTest::newRow("a column not listed") << "Missing" << QVariant(qlonglong(20)) << false << 0;
    }

    // The row holding the key becomes current; otherwise the current row stays.
    void selectKey()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, key);
        QFETCH(bool, found);
        QFETCH(int, row);
        QStandardItemModel model;
        fill(model);
        DBGrid grid;
        grid.setModel(&model);
        grid.setCurrentRow(0);
        QCOMPARE(foundation::selectKey(&grid, column, key), found);
        QCOMPARE(grid.currentRow(), row);
    }

    // A grid with no rows shown yet has nothing to choose.
    void selectKeyWithoutRows()
    {
        DBGrid grid;
        QVERIFY(!foundation::selectKey(&grid, QStringLiteral("Code"), qlonglong(1)));
    }
};

QTEST_MAIN(TstGridParts)
#include "tst_gridparts.moc"
