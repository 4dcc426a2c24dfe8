#pragma once
// TShopOutFastGroupForm ("تحویل سریع کالا گروهی"): the same goods on the same terms handed out to a
// list of households and persons without a case file. "تاييد" fixes the goods; the persons are
// registered by case-file number; "تاييد نهايي " writes each of them as a paid sale of its own
// (one transaction each) and takes each written person off the list, so a retry after a refusal
// writes only those left.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QWidget>

class DBGrid;
class MemoryTableModel;
class QLabel;
class QLineEdit;

namespace goods {

class FastGoodsPanel;

class TShopOutFastGroupForm : public QWidget
{
public:
    explicit TShopOutFastGroupForm(const ShopOutFastGroupInput &input, QWidget *parent = nullptr);

    void aStepOneExecute();
    void aRegisterExecute();
    void aDeleteExecute();
    void aSavePrintExecute();
    void aReturnExecute();

    FastGoodsPanel *panel() const { return m_panel; }
    QLineEdit *numberEdit() const { return m_number; }
    QLabel *nameLabel() const { return m_name; }
    QWidget *personsPanel() const { return m_personsPanel; }
    DBGrid *grid() const { return m_grid; }
    MemoryTableModel *persons() const { return m_persons; }
    QAction *finalAction() const { return m_final; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setGoodsFixed(bool fixed);
    void backToSales();

    const int m_shop;
    FastGoodsPanel *m_panel = nullptr;
    QWidget *m_goodsPanel = nullptr;
    QWidget *m_personsPanel = nullptr;
    QLineEdit *m_number = nullptr;
    QLabel *m_name = nullptr;
    DBGrid *m_grid = nullptr;
    MemoryTableModel *m_persons = nullptr;
    QAction *m_final = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failures{this, QStringLiteral("تحویل سریع کالا گروهی"), FailureShown::MessageBox};
};

} // namespace goods
