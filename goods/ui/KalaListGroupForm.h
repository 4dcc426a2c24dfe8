#pragma once
// The ration packages dialog (" گروه بسته ارزاق"): the list, and a name field shown by "جدید" to
// add a package. A package is not renamed; deleting one takes its lines with it.

#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsListDialog.h"

namespace foundation {
class FieldChecks;
} // namespace foundation
class QLineEdit;

namespace goods {

class TKalaListGroupForm : public GoodsListDialog
{
public:
    explicit TKalaListGroupForm(QWidget *parent = nullptr);

    void aNewExecute() override;
    void aSaveExecute() override;
    void aCancelExecute() override;
    void aDeleteExecute() override;

    QLineEdit *nameEdit() const { return m_name; }

private:
    void setAdding(bool adding);

    QLineEdit *m_name = nullptr;
    FieldChecks *m_checks = nullptr;
};

} // namespace goods
