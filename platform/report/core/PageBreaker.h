#pragma once
// Page-breaking arithmetic, apart from painting: bands are placed one below the other on the
// printable height of a page; the page header takes the top of every page (below the report
// title on the first page) and the page footer the bottom, and a band that does not fit starts
// a new page.

namespace rpt {

class PageBreaker
{
public:
    struct Slot
    {
        int page = 0;
        double y = 0; // top of the band on its page, from the top of the printable area
    };

    PageBreaker(double printableHeight, double headerHeight, double footerHeight);

    // Places a band of this height. newPage asks for a fresh page (unless the current one is
    // still empty); keepWith is the height of what must follow on the same page (a group
    // header is kept with its first row). A band taller than a page still gets a page of its own.
    Slot place(double height, bool newPage = false, double keepWith = 0);

    // Places a report title band: first page only, above the page header.
    Slot placeTitle(double height);

    int pageCount() const { return m_page + 1; }
    // Where the page header of a page starts.
    double headerTop(int page) const { return page == 0 ? m_titleEnd : 0; }
    double footerTop() const { return m_bottom; }
    double contentTop() const { return m_top; }

private:
    double m_top;
    double m_bottom;
    int m_page = 0;
    double m_cursor;
    double m_titleEnd = 0;
};

} // namespace rpt
