#pragma once
// Issuing vouchers ("ایجاد کالا برگ"): a batch of paper vouchers of a group on an account, or
// SMS vouchers for the case files matching the chosen filters; the batch's grid, its messages,
// its print and the print's design.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherData.h"

#include <QWidget>
#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
namespace rpt {
class Report;
}

namespace goods {

class TBonCreateForm : public QWidget
{
    Q_OBJECT
public:
    explicit TBonCreateForm(QWidget *parent = nullptr);

    void aCreateExecute();    // paper vouchers
    void aCreateSmsExecute(); // SMS vouchers
    void aSendSmsExecute();
    void aPrintExecute();
    void aPrintEditExecute();

    // The batch shown: the vouchers of the last issue on this screen.
    VoucherData::Batch batch() const { return m_batch; }
    ListGrid *grid() const { return m_grid; }
    QTabWidget *pages() const { return m_pages; }

    // Tests see the print instead of the preview window.
    static void setPreview(std::function<void(rpt::Report &, QWidget *)> show);

    struct Page
    {
        QComboBox *group = nullptr, *hesab = nullptr;
        QLineEdit *count = nullptr;
    };
    Page paper() const { return m_paper; }
    Page sms() const { return m_sms; }
    QCheckBox *tagCheck() const { return m_tagCheck; }
    QCheckBox *typeCheck() const { return m_typeCheck; }
    QCheckBox *countCheck() const { return m_countCheck; }
    QCheckBox *reasonCheck() const { return m_reasonCheck; }
    QComboBox *tagCombo() const { return m_tag; }
    QComboBox *typeCombo() const { return m_type; }
    QComboBox *reasonCombo() const { return m_reason; }

private:
    void showBatch(const VoucherData::Batch &batch);
    // A command that failed behind the wait notice: the notice goes, then the failure is told.
    void failed(const std::exception &e);

    VoucherData::Batch m_batch;
    ListGrid *m_grid;
    QTabWidget *m_pages;
    Page m_paper, m_sms;
    QCheckBox *m_tagCheck, *m_typeCheck, *m_countCheck, *m_reasonCheck;
    QComboBox *m_tag, *m_type, *m_reason;
    FailureReport m_failures{this, QStringLiteral("کالا برگ"), FailureShown::MessageBox};
};

} // namespace goods
