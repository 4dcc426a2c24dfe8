#pragma once
// The voucher groups ("گروه کالا برگ"): the list with new, edit and delete (a group with
// vouchers stays), and the group editor ("ثبت و ویرایش گروه کالا برگ").

#include "foundation/ui/forms/RecordEditor.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherData.h"
#include "goods/forms/GoodsInputs.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;

namespace goods {

class TBonGroupEditForm : public RecordEditor<VoucherData::Group>
{
    Q_OBJECT
public:
    TBonGroupEditForm(const BonGroupEditInput &input, QWidget *parent = nullptr);

protected:
    bool readyToSave() override;
    SaveOutcome store(const VoucherData::Group &g) override;
};

class TBonGroupForm : public QWidget
{
    Q_OBJECT
public:
    explicit TBonGroupForm(QWidget *parent = nullptr);

    void aNewExecute();
    void aEditExecute();
    void aDeleteExecute();

    ListGrid *grid() const { return m_grid; }
    QLabel *status() const { return m_status; }

private:
    void openEditor(const BonGroupEditInput &input);

    ListGrid *m_grid;
    QLabel *m_status;
    FailureReport m_failures{this, QStringLiteral("گروه کالا برگ"), FailureShown::MessageBox};
};

} // namespace goods
