/*
 * Checks the arithmetic that stacks bands of given heights onto pages. Each call to place returns
 * a zero-based page and a y position, and moves the breaker on, so the order of calls in a test
 * matters. Heights are in one unit throughout, and the header and footer heights given at
 * construction are taken off the room for rows.
 */
#include "platform/report/core/PageBreaker.h"

#include <QTest>

using rpt::PageBreaker;

class TestPageBreaker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageCount_data();
    void pageCount();
    void headerAndFooterReserveSpace();
    void newPageRequest();
    void keepWithNext();
    void titleAboveHeaderOnFirstPage();
    void oversizedBandGetsItsOwnPage();
};

void TestPageBreaker::pageCount_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("header");
    QTest::addColumn<double>("footer");
    QTest::addColumn<double>("row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // A report without rows still counts one page.
    QTest::newRow("nothing") << 100.0 << 0.0 << 0.0 << 10.0 << 0 << 1;
    QTest::newRow("exactly one page") << 100.0 << 0.0 << 0.0 << 10.0 << 10 << 1;
    QTest::newRow("one row over") << 100.0 << 0.0 << 0.0 << 10.0 << 11 << 2;
    // 100 less 10 and 10 leaves 80, which is 8 rows a page, so 16 rows fill two pages exactly and
    // the 17th opens a third.
    QTest::newRow("header and footer") << 100.0 << 10.0 << 10.0 << 10.0 << 16 << 2;
    QTest::newRow("header and footer, one over") << 100.0 << 10.0 << 10.0 << 10.0 << 17 << 3;
    // Thirds have no exact binary form, so a tiny excess in their sum must not push the last row
    // onto a new page.
    QTest::newRow("rounding of thirds") << 100.0 << 0.0 << 0.0 << 100.0 / 3 << 3 << 1;
    // 277 - 9 - 8 leaves 260, which holds 32 rows of 8; 1000 / 32 is 31.25, so 32 pages.
    QTest::newRow("A4 list") << 277.0 << 9.0 << 8.0 << 8.0 << 1000 << 32;
}

void TestPageBreaker::pageCount()
{
    QFETCH(double, height);
    QFETCH(double, header);
    QFETCH(double, footer);
    QFETCH(double, row);
    QFETCH(int, rows);
    QFETCH(int, pages);
    PageBreaker b(height, header, footer);
    for (int i = 0; i < rows; ++i)
        b.place(row);
    QCOMPARE(b.pageCount(), pages);
}

void TestPageBreaker::headerAndFooterReserveSpace()
{
    PageBreaker b(100, 15, 20);
    QCOMPARE(b.place(30).y, 15.0);
    QCOMPARE(b.place(30).y, 45.0);
    const auto third = b.place(30); // would end at 105 > 80
    QCOMPARE(third.page, 1);
    QCOMPARE(third.y, 15.0);
    QCOMPARE(b.footerTop(), 80.0);
}

void TestPageBreaker::newPageRequest()
{
    PageBreaker b(100, 0, 0);
    QCOMPARE(b.place(10, true).page, 0); // an empty page is not skipped
    QCOMPARE(b.place(10, true).page, 1);
    QCOMPARE(b.place(10).page, 1);
}

void TestPageBreaker::keepWithNext()
{
    PageBreaker b(100, 0, 0);
    for (int i = 0; i < 9; ++i)
        b.place(10);
    // A group header of 5 with a 10 mm row after it does not stay alone at the bottom.
    const auto header = b.place(5, false, 10);
    QCOMPARE(header.page, 1);
    QCOMPARE(header.y, 0.0);
}

void TestPageBreaker::titleAboveHeaderOnFirstPage()
{
    PageBreaker b(100, 10, 0);
    const auto title = b.placeTitle(20);
    QCOMPARE(title.y, 0.0);
    QCOMPARE(b.headerTop(0), 20.0);
    QCOMPARE(b.place(10).y, 30.0);
    // With the row placed above, these make seven rows from 30 to 100, which fills the first page.
    // The next row meets a page without a title, where the header is back at 0.
    for (int i = 0; i < 6; ++i)
        b.place(10);
    const auto next = b.place(10);
    QCOMPARE(next.page, 1);
    QCOMPARE(next.y, 10.0);
    QCOMPARE(b.headerTop(1), 0.0);
}

void TestPageBreaker::oversizedBandGetsItsOwnPage()
{
    PageBreaker b(100, 0, 0);
    b.place(10);
    // A band taller than the page is not split: it starts at the top of a fresh page, and the band
    // after it starts another.
    const auto big = b.place(250);
    QCOMPARE(big.page, 1);
    QCOMPARE(big.y, 0.0);
    QCOMPARE(b.place(10).page, 2);
}

QTEST_APPLESS_MAIN(TestPageBreaker)
#include "tst_pagebreaker.moc"
