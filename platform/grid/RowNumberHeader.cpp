#include "platform/grid/RowNumberHeader.h"

RowNumberHeader::RowNumberHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    // as a table's own row header: a click on a number selects its row
    setSectionsClickable(true);
    setHighlightSections(true);
}

size_t RowNumberHeader::sizeKey() const
{
    const int rows = count();
    return qHashMulti(0, rows > 0, QString::number(rows).size(), font().key(), style(), hiddenSectionCount());
}

QSize RowNumberHeader::sizeHint() const
{
    const size_t key = sizeKey();
    if (!m_cachedHint.isValid() || key != m_cachedKey) {
        m_cachedHint = QHeaderView::sizeHint();
        m_cachedKey = key;
    }
    return m_cachedHint;
}
