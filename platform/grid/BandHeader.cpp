/*
 * Paints a horizontal header whose neighbouring sections can share a band title above their own.
 * The band of a column is asked from the callback at each paint or measurement and is not stored.
 * sizeHint() doubles the height while a visible column has a band, and paintSection() then splits
 * that height between the band and the column's title.
 */
#include "platform/grid/BandHeader.h"

#include <QPainter>

BandHeader::BandHeader(std::function<QString(int)> bandOf, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_bandOf(std::move(bandOf))
{
}

bool BandHeader::hasBands() const
{
    for (int c = 0; c < count(); ++c)
        if (!isSectionHidden(c) && !m_bandOf(c).isEmpty())
            return true;
    return false;
}

size_t BandHeader::sizeKey() const
{
    size_t key = qHashMulti(0, count(), font().key(), isSortIndicatorShown(), sortIndicatorSection(),
                            int(sortIndicatorOrder()), style());
    const QAbstractItemModel *source = model();
    for (int c = 0; c < count(); ++c) {
        const bool hidden = isSectionHidden(c);
        // The hidden flag is mixed in for hidden columns too, so hiding one changes the key
        // although its title is left out.
        key = qHashMulti(key, hidden);
        if (!hidden)
            key = qHashMulti(key, m_bandOf(c),
                             source ? source->headerData(c, orientation(), Qt::DisplayRole).toString() : QString());
    }
    return key;
}

QSize BandHeader::sizeHint() const
{
    const size_t key = sizeKey();
    // An unset QSize is invalid, so the first call measures whatever the key is.
    if (m_cachedHint.isValid() && key == m_cachedKey)
        return m_cachedHint;
    QSize size = QHeaderView::sizeHint();
    // A hint 24 high becomes 48, which leaves 24 for each level.
    if (hasBands())
        size.setHeight(size.height() * 2);
    m_cachedHint = size;
    m_cachedKey = key;
    return size;
}

void BandHeader::paintSection(QPainter *painter, const QRect &rect, int section) const
{
    const QString band = m_bandOf(section);
    if (!hasBands()) {
        QHeaderView::paintSection(painter, rect, section);
        return;
    }
    const int half = rect.height() / 2;
    QRect lower = rect;
    lower.setTop(rect.top() + half);
    if (band.isEmpty()) { // a column outside any band keeps the full height
        QHeaderView::paintSection(painter, rect, section);
        return;
    }
    painter->save();
    QHeaderView::paintSection(painter, lower, section);
    painter->restore();

    // The band spans the visible neighbours that name the same band; every section of it paints
    // the whole band, so a partial repaint still shows one title.
    const int visual = visualIndex(section);
    int first = visual;
    int last = visual;
    // Hidden sections count as part of the run, so a hidden column of another band does not split
    // the title over its two neighbours.
    auto sameBand = [&](int v) {
        const int l = QHeaderView::logicalIndex(v);
        return l >= 0 && (isSectionHidden(l) || m_bandOf(l) == band);
    };
    while (first > 0 && sameBand(first - 1))
        --first;
    while (last < count() - 1 && sameBand(last + 1))
        ++last;
    const int ownPos = sectionViewportPosition(section);
    QRect bandRect(rect.left(), rect.top(), 0, half);
    for (int v = first; v <= last; ++v) {
        const int l = QHeaderView::logicalIndex(v);
        if (isSectionHidden(l))
            continue;
        // Neighbours are placed relative to this section: with rect.left() and ownPos both 200, a
        // neighbour at 100 has its part start at 100.
        const QRect r(rect.left() + sectionViewportPosition(l) - ownPos, rect.top(), sectionSize(l), half);
        bandRect = bandRect.isEmpty() ? r : bandRect.united(r);
    }

    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = bandRect;
    opt.section = section;
    opt.text = band;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::OnlyOneSection;
    painter->save();
    painter->setClipRect(bandRect);
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}
