#pragma once
// The goods groups one shop sells: the list, and a group combo shown by "جدید" to add one.

#include "goods/forms/GoodsInputs.h"

#include <QDialog>

class ListGrid;
class QAction;
class QComboBox;
class QLabel;

namespace goods {

class TShopKalaGroupForm : public QDialog
{
public:
    TShopKalaGroupForm(const ShopKalaGroupInput &input, QWidget *parent = nullptr);

    void aNewExecute();
    void aSaveExecute();
    void aCancelExecute();
    void aDeleteExecute();

    ListGrid *grid() const { return m_grid; }
    QComboBox *groupCombo() const { return m_group; }
    QLabel *status() const { return m_status; }

private:
    void setAdding(bool adding);

    const qint64 m_shop;
    ListGrid *m_grid = nullptr;
    QComboBox *m_group = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_aNew = nullptr, *m_aDelete = nullptr, *m_aSave = nullptr, *m_aCancel = nullptr;
    QList<QWidget *> m_buttons; // New, Delete, Save, Cancel
};

} // namespace goods
