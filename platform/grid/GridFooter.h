#pragma once

#include <QStringList>
#include <QWidget>

class QTableView;

// The footer row under a grid: one cell per shown column, placed exactly
// under its column (following resizes, moves, scrolling and right-to-left).
class GridFooter : public QWidget
{
    Q_OBJECT
public:
    explicit GridFooter(QTableView *view, QWidget *parent = nullptr);

    // Texts and alignments by the model's column number.
    void setCells(const QStringList &texts, const QList<Qt::Alignment> &alignments);
    QString text(int column) const { return m_texts.value(column); }
    // Where the cell of `column` lies, in this widget's coordinates.
    QRect cellRect(int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_view;
    QStringList m_texts;
    QList<Qt::Alignment> m_alignments;
};
