#pragma once
// TShopInListForm ("لیست فاکتورهای ورودی به فروشگاه"): a shop's purchase invoices, newest first,
// composed in the purchase editor, made final (their goods enter the stock) or voided.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;
namespace rpt {
class Report;
}

namespace goods {

class TShopInListForm : public QWidget
{
public:
    explicit TShopInListForm(const ShopInListInput &input, QWidget *parent = nullptr);
    ~TShopInListForm() override;

    ListGrid *grid() const { return m_grid; }

    void aNewExecute();
    void aEditExecute();
    void aAcceptExecute();
    void aDeleteExecute();
    void aMoreInfoExecute();
    void aPrintExecute();
    void aPrintEditExecute();

    // Moves the list to the purchase (false when it is not listed).
    bool locate(qint64 buyNo);

    // The last report shown; tests: the preview goes to `show` (empty: the real preview).
    rpt::Report *lastReport() const { return m_report.get(); }
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> show);

private:
    qint64 currentNo() const;
    int currentState() const;
    // After the editor: the list read again, moved to the purchase, and a draft offered for
    // accepting.
    void afterEditor(const std::optional<ShopInEditResult> &result);

    const int m_shop;
    std::unique_ptr<rpt::Report> m_report;
    ListGrid *m_grid = nullptr;
    QLabel *m_status = nullptr;
    FailureReport m_failures{this, QStringLiteral("لیست فاکتورهای ورودی به فروشگاه"), FailureShown::MessageBox};
};

} // namespace goods
