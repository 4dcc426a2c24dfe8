#pragma once
// The goods picker ("جستجوی کالا"): goods whose name holds the typed text, by group then name.
// "انتخاب" hands back the chosen good's code (0 without a row); "بازگشت" hands back nothing.

#include "foundation/ui/forms/FormRegistry.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLineEdit;

namespace goods {

class TKalaSearchForm : public QDialog, public FormResult<KalaSearchResult>
{
public:
    explicit TKalaSearchForm(const KalaSearchInput &input = {}, QWidget *parent = nullptr);

    std::optional<KalaSearchResult> formResult() const override { return m_result; }
    void aSelectExecute();

    QLineEdit *nameEdit() const { return m_name; }
    ListGrid *grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_name = nullptr;
    ListGrid *m_grid = nullptr;
    std::optional<KalaSearchResult> m_result;
};

} // namespace goods
