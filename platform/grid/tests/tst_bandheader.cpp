/*
 * Checks how the grid's header grows and shrinks with what it shows: bands above the titles,
 * captions of two lines and longer row numbers. The tests share one small table and one set of
 * columns that differs only in the band's text, so a grid without bands serves as the measure for
 * one with them. Heights are compared with each other and not with fixed pixels, which keeps the
 * results free of the font in use.
 */
#include "platform/grid/BandHeader.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

class TstBandHeader : public QObject
{
    Q_OBJECT

    static void fill(MemoryTableModel &model)
    {
        model.setTable({QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("Tel")},
                       {{1, QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("021")}});
    }

    // Name and Family stand side by side and share the band, while Id and Tel have none. An empty
    // text gives the same four columns without a band, for comparison.
    static QList<GridColumn> columns(const QString &band)
    {
        GridColumn name(QStringLiteral("Name"), QStringLiteral("نام"), 90);
        GridColumn family(QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 110);
        name.band = family.band = band;
        return {{QStringLiteral("Id"), QStringLiteral("ش"), 50}, name, family, {QStringLiteral("Tel"), {}, 80}};
    }

private Q_SLOTS:
    void bandDoublesTheTitleRow()
    {
        // The models are declared before the grids, so the grids are destroyed first and do not
        // outlive what they show.
        MemoryTableModel plainModel, bandModel;
        fill(plainModel);
        fill(bandModel);
        DBGrid plain, banded;
        plain.setModel(&plainModel);
        plain.setColumns(columns({}));
        banded.setModel(&bandModel);
        banded.setColumns(columns(QStringLiteral("رابط پرونده")));
        for (DBGrid *g : {&plain, &banded}) {
            g->resize(500, 200);
            g->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&banded));

        auto *header = qobject_cast<BandHeader *>(banded.view()->horizontalHeader());
        QVERIFY(header);
        QVERIFY(header->hasBands());
        QVERIFY(!qobject_cast<BandHeader *>(plain.view()->horizontalHeader())->hasBands());
        QCOMPARE(header->bandText(banded.columnOf(QStringLiteral("Family"))), QStringLiteral("رابط پرونده"));
        QCOMPARE(header->bandText(banded.columnOf(QStringLiteral("Tel"))), QString());
        const int plainHeight = plain.view()->horizontalHeader()->height();
        QCOMPARE(header->height(), plainHeight * 2);
        // The captions themselves stay the grid's.
        QCOMPARE(banded.model()->headerData(banded.columnOf(QStringLiteral("Name")), Qt::Horizontal).toString(),
                 QStringLiteral("نام"));
        // Column titles still sort: a click on the lower half of "نام" sorts by it.
        const int c = banded.columnOf(QStringLiteral("Name"));
        // The middle of the column, at three quarters of the height: in a header 48 high that is y
        // = 36, below the band row that ends at 24.
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() * 3 / 4));
        QCOMPARE(banded.sortColumn(), c);
        if (!qEnvironmentVariableIsEmpty("VELNORA_GRAB_DIR"))
            banded.grab().save(qEnvironmentVariable("VELNORA_GRAB_DIR") + QStringLiteral("/bandheader.png"));
    }

    // Titles and row numbers are measured once and again only when what they show changes.
    void sizesFollowWhatTheHeadersShow()
    {
        MemoryTableModel model;
        fill(model);
        DBGrid grid;
        grid.setModel(&model);
        grid.setColumns(columns({}));
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView *titles = grid.view()->horizontalHeader();
        QHeaderView *numbers = grid.view()->verticalHeader();
        const int plain = titles->sizeHint().height();
        // The hint is asked for after each change of columns, without a resize in between, so a
        // hint kept from the columns before would fail here.
        grid.setColumns(columns(QStringLiteral("رابط پرونده")));
        QCOMPARE(titles->sizeHint().height(), plain * 2);
        grid.setColumns(columns({}));
        QCOMPARE(titles->sizeHint().height(), plain);
        QList<GridColumn> twoLines = columns({});
        // Only "taller" is asked of two lines, since line spacing and margins need not add up to
        // exactly double.
        twoLines[1].caption = QStringLiteral("نام\nپدر");
        grid.setColumns(twoLines);
        QVERIFY(titles->sizeHint().height() > plain);

        const int oneDigit = numbers->sizeHint().width();
        QList<QVariantList> rows;
        // A thousand rows bring row numbers of up to four digits where the single row had one, so
        // the vertical header has to ask for more width.
        for (int i = 0; i < 1000; ++i)
            rows.append({i, QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("021")});
        model.setTable({QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("Tel")},
                       rows);
        QVERIFY(numbers->sizeHint().width() > oneDigit);
    }
};

// Written out instead of a QtTest macro so that right-to-left is set before a widget exists. The
// result of qExec is the number of failed tests and becomes the exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TstBandHeader t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bandheader.moc"
