#pragma once
// TFamilyDaramadEditForm ("FamilyDaramadEditForm"): adds or changes one income row of a case
// file. The save stores the row and the case file's monthly income (the sum of all its rows)
// together and closes; a refused or failed save keeps the dialog with what was typed.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/IncomeData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

// The income row as the dialog shows it.
struct IncomeShown
{
    std::optional<qint64> type;
    std::optional<qint64> price;
    QString details;
    std::optional<qint64> effective; // 1 yes, 0 no
};

class TFamilyDaramadEditForm : public RecordEditor<IncomeShown>
{
    Q_OBJECT
public:
    explicit TFamilyDaramadEditForm(const FamilyDaramadEditInput &input, QWidget *parent = nullptr);

    QComboBox *typeBox() const { return combo(&IncomeShown::type); }
    QLineEdit *amountEdit() const { return edit(&IncomeShown::price); }
    QPlainTextEdit *detailsMemo() const { return memo(&IncomeShown::details); }
    QComboBox *effectiveBox() const { return combo(&IncomeShown::effective); }

protected:
    SaveOutcome store(const IncomeShown &shown) override;

private:
    const bool m_isNew;
    Income m_income; // the stored row (its case file and key), or the new row's case file
};

} // namespace casefiles
