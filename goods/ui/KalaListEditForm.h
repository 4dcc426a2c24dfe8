#pragma once
// The package line editor ("ثبت و ویرایش بسته ارزاق"): package, goods group of the rations shop,
// good of that group and an optional count.

#include "foundation/ui/forms/RecordEditor.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/PackageData.h"
#include "goods/forms/GoodsInputs.h"

namespace goods {

class TKalaListEditForm : public RecordEditor<PackageData::Line>
{
    Q_OBJECT
public:
    TKalaListEditForm(const KalaListEditInput &input, QWidget *parent = nullptr);

    QComboBox *packageCombo() const { return combo(&PackageData::Line::package); }
    QComboBox *groupCombo() const { return combo(&PackageData::Line::group); }
    QComboBox *goodCombo() const { return combo(&PackageData::Line::good); }
    QLineEdit *countEdit() const { return edit(&PackageData::Line::count); }

protected:
    bool readyToSave() override;
    SaveOutcome store(const PackageData::Line &line) override;
};

} // namespace goods
