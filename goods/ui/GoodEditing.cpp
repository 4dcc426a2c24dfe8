#include "goods/ui/GoodEditing.h"

#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/ui/KalaEditForm.h"

#include <QAction>

namespace goods {

void editGood(ListGrid *goods, qint64 code, QWidget *parent)
{
    TKalaEditForm editor(KalaEditInput{code}, parent);
    TLib::ShowDialog(&editor);
    goods->Refresh();
}

void editChosenGood(ListGrid *goods, QWidget *parent)
{
    if (goods->currentRow() >= 0)
        editGood(goods, goods->currentValue(QStringLiteral("Kala_Code")).toLongLong(), parent);
}

void deleteChosenGood(ListGrid *goods, QLabel *status, QWidget *form, const QAction *deleteAction)
{
    if (refusedInWarehouseMode() || goods->currentRow() < 0 || !askDelete())
        return;
    const SaveOutcome removed = CatalogueData::deleteGood(goods->currentValue(QStringLiteral("Kala_Code")).toLongLong(),
                                                          goods->currentValue(QStringLiteral("Text")).toString(), form,
                                                          deleteAction->objectName());
    if (showDeleteOutcome(status, removed))
        goods->Refresh();
}

} // namespace goods
