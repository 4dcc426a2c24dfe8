/*
 * Hands out slots from a cursor that moves down a page, or back under the header space of the
 * next. Titles push the first page's header and content down, so they are placed before other
 * bands; a later one is treated as an ordinary band.
 */
#include "platform/report/core/PageBreaker.h"

#include <algorithm>

namespace rpt {

PageBreaker::PageBreaker(double printableHeight, double headerHeight, double footerHeight)
    : m_top(std::max(0.0, headerHeight)), m_bottom(std::max(m_top, printableHeight - std::max(0.0, footerHeight))),
      m_cursor(m_top)
{
}

PageBreaker::Slot PageBreaker::place(double height, bool newPage, double keepWith)
{
    height = std::max(0.0, height);
    // An empty page never breaks, so an oversized band overflows instead of leaving a blank page
    // before it.
    const bool pageEmpty = m_cursor <= m_top + (m_page == 0 ? m_titleEnd : 0);
    // Tolerance so that bands which fill the page exactly are not pushed over by rounding.
    constexpr double eps = 1e-6;
    const bool fits = m_cursor + height + std::max(0.0, keepWith) <= m_bottom + eps;
    if (!pageEmpty && (newPage || !fits)) {
        ++m_page;
        m_cursor = m_top;
    }
    const Slot slot{m_page, m_cursor};
    m_cursor += height;
    return slot;
}

} // namespace rpt

namespace rpt {

PageBreaker::Slot PageBreaker::placeTitle(double height)
{
    height = std::max(0.0, height);
    if (m_page > 0 || m_cursor > m_top + m_titleEnd)
        return place(height);
    const Slot slot{0, m_titleEnd};
    m_titleEnd += height;
    m_cursor += height;
    return slot;
}

} // namespace rpt
