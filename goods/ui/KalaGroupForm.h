#pragma once
// The goods groups dialog: the list with its search panel and, under it, the code and name of
// the group being created or renamed. A saved group's code is read-only: goods, payments and
// orders name it without a reference.

#include "goods/data/FoundationNamespaces.h"
#include "goods/kit/GoodsListDialog.h"

namespace foundation {
class FieldChecks;
} // namespace foundation
class QLineEdit;

namespace goods {

// The catalogue's goods groups; not TShopKalaGroupForm, the shop's groups.
class TKalaGroupForm : public GoodsListDialog
{
public:
    explicit TKalaGroupForm(QWidget *parent = nullptr);

    void aNewExecute() override;
    void aEditExecute() override;
    void aSaveExecute() override;
    void aCancelExecute() override;
    void aDeleteExecute() override;

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }

private:
    enum class Mode { Browse, Insert, Edit };
    void setMode(Mode mode);
    void codeLeft();

    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    FieldChecks *m_checks = nullptr;
    Mode m_mode = Mode::Browse;
    QString m_nameBefore;
};

} // namespace goods
