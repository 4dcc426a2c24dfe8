#pragma once
// The goods screen ("تعریف كالا"): the groups, and the goods of the group chosen with their
// prices and ledger codes; new, edit and delete of goods and their ledger codes.

#include <QWidget>

class ListGrid;
class QAction;
class QLabel;

namespace goods {

class TKalaForm : public QWidget
{
public:
    explicit TKalaForm(QWidget *parent = nullptr);

    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();
    void aHesabExecute();

    ListGrid *groupGrid() const { return m_groups; }
    ListGrid *goodsGrid() const { return m_goods; }
    QLabel *status() const { return m_status; }
    QAction *hesabAction() const { return m_aHesab; }

private:
    void showGoods();

    ListGrid *m_groups = nullptr;
    ListGrid *m_goods = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aDelete = nullptr;
    QAction *m_aHesab = nullptr;
};

} // namespace goods
