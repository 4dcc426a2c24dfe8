#pragma once
// A grid's row numbers. Their width follows the longest number, so it is measured again only when
// the number of digits, the font or the style changes, not each time a list is read again.

#include <QHeaderView>

class RowNumberHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit RowNumberHeader(QWidget *parent = nullptr);

protected:
    QSize sizeHint() const override;

private:
    size_t sizeKey() const;

    mutable QSize m_cachedHint;
    mutable size_t m_cachedKey = 0;
};
