#pragma once
// The expense statements list: statements by date, case file and account, with their sums per
// account; several can be chosen; delete (a statement with lines is refused) and export.

#include "foundation/ui/forms/EditorPanel.h"
#include "money/data/FoundationNamespaces.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace money {

namespace ExpenseStatementData {
struct ListFilter;
}

class TFaktorListForm : public QWidget
{
    Q_OBJECT
public:
    explicit TFaktorListForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    ExpenseStatementData::ListFilter filter() const;
    void aFilterExecute();
    void aNewExecute();
    void aEditExecute();
    void aPrintExecute();
    void aDesignExecute();
    // The statements chosen by their check boxes, each once.
    QList<int> selectedStatements() const;
    void aDeleteExecute();
    void aExcelExecute();
    void aSelectAllExecute();
    void aSelectNoneExecute();

    QCheckBox *dateCheck = nullptr, *folderCheck = nullptr, *hesabCheck = nullptr;
    QComboBox *dateCompare = nullptr, *hesabCombo = nullptr;
    TSolarDatePicker *dateFrom = nullptr, *dateTo = nullptr;
    QLineEdit *folderEdit = nullptr;

private:
    void applyStates();

    ListGrid *m_grid = nullptr;
    FailureReport m_failure{this, QStringLiteral("صورت هزینه"), FailureShown::MessageBox};
    bool m_applying = false;
    bool m_zelto = false;
};

} // namespace money
