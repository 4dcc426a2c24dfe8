#pragma once
// A grid's column titles with an optional second level: neighbouring columns that name the same
// band get one title spanning them above their own titles. Without bands it is a plain header.

#include <QHeaderView>

#include <functional>

class BandHeader : public QHeaderView
{
    Q_OBJECT
public:
    // `bandOf`: the band title of a model column, empty when the column has none.
    BandHeader(std::function<QString(int)> bandOf, QWidget *parent = nullptr);

    bool hasBands() const;
    // The band title painted above a column (empty when none), for tests and export.
    QString bandText(int logicalIndex) const { return m_bandOf(logicalIndex); }

protected:
    QSize sizeHint() const override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    // What the size depends on: titles, bands, hidden columns, sort indicator and font.
    size_t sizeKey() const;

    std::function<QString(int)> m_bandOf;
    // A list read again resets its model, and the header would measure every title anew.
    mutable QSize m_cachedHint;
    mutable size_t m_cachedKey = 0;
};
