#pragma once
// TFaktorForm: one expense statement. The header (date and a found case file) is saved first;
// then its cash and goods lines are added, edited and deleted through the line dialogs, and the
// statement and its sums by service type are printed.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;

namespace money {

struct FaktorHeader
{
    std::optional<qint64> FaktorId; // none until the header is saved
    std::optional<qint64> FolderId;
    QString FaktorDate;
};

class TFaktorForm : public RecordEditor<FaktorHeader>
{
    Q_OBJECT
public:
    explicit TFaktorForm(const FaktorInput &input, QWidget *parent = nullptr);

    int faktorId() const { return m_faktorId; }
    ListGrid *lines() const { return m_lines; }
    QLabel *lblFolderName() const { return m_folderName; }
    // The case file the typed number found; 0 when none.
    qint64 foundFolder() const { return m_folderId; }

    void aSearchExecute();
    void aNewCashExecute();
    void aNewGoodsExecute();
    void aEditLineExecute();
    void aDeleteLineExecute();
    void aPrintExecute();
    void aDesignExecute();
    void aPrintGroupExecute();
    void aDesignGroupExecute();

protected:
    bool readyToSave() override;
    SaveOutcome store(const FaktorHeader &shown) override;
    void saved(const SaveOutcome &outcome) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void folderTyped();
    void setSavedState(bool saved);
    void loadLines();
    void openLine(bool goods, qint64 paymentId, const QString &nationalCode);

    int m_faktorId = 0;
    qint64 m_folderId = 0;
    bool m_zelto = false;
    QLabel *m_folderName = nullptr;
    ListGrid *m_lines = nullptr;
    QAction *m_newCash = nullptr;
    QAction *m_newGoods = nullptr;
};

} // namespace money
