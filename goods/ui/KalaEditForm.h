#pragma once
// The good editor ("ثبت و ویرایش کالا"): code, name, group, details and sale price of one good.
// A new good's code is typed (or proposed as the largest plus one when the empty field is
// entered or Insert is pressed in it); an existing good's code is read-only.

#include "foundation/ui/forms/RecordEditor.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

namespace goods {

class TKalaEditForm : public RecordEditor<CatalogueData::Good>
{
    Q_OBJECT
public:
    TKalaEditForm(const KalaEditInput &input, QWidget *parent = nullptr);

    QLineEdit *codeEdit() const { return edit(&CatalogueData::Good::code); }
    QLineEdit *nameEdit() const { return edit(&CatalogueData::Good::name); }
    QComboBox *groupCombo() const { return combo(&CatalogueData::Good::group); }
    QLineEdit *detailsEdit() const { return edit(&CatalogueData::Good::details); }
    QLineEdit *priceEdit() const { return edit(&CatalogueData::Good::price); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool readyToSave() override;
    SaveOutcome store(const CatalogueData::Good &good) override;

private:
    void proposeCode();
    bool codeTaken() const;

    const KalaEditInput m_input;
};

} // namespace goods
