/*
 * Declares the windows for entering a loan, listing its instalments and recording a payment on
 * one. Both editors are RecordEditor templates over a plain row struct and pass the edited row to
 * their store() override; the payment editor also overrides readyToSave(). The instalment window
 * is an ordinary dialog around a ListGrid and keeps the loan's id.
 */
#pragma once
// A case file's loan editor (a new loan makes its schedule), the instalments of a loan and the
// dialog that pays one of them.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/LoanData.h"
#include "money/forms/MoneyScreenIds.h"

#include <QDialog>

namespace foundation {
class ListGrid;
} // namespace foundation

namespace money {

class TSickVamForm : public RecordEditor<VamRow>
{
    Q_OBJECT
public:
    TSickVamForm(const casefiles::SickVamInput &input, QWidget *parent = nullptr);

    // These accessors find a widget through the row member it edits, so renaming or removing a
    // VamRow field breaks the build here instead of failing at run time.
    QLineEdit *lenderEdit() const { return edit(&VamRow::VamDahande); }
    QLineEdit *loanEdit() const { return edit(&VamRow::VamAmount); }
    QLineEdit *instalmentEdit() const { return edit(&VamRow::GhestAmount); }
    TSolarDatePicker *startDate() const { return date(&VamRow::StartDate); }
    TSolarDatePicker *endDate() const { return date(&VamRow::EndDate); }
    QPlainTextEdit *commentEdit() const { return memo(&VamRow::VamCmnt); }

protected:
    SaveOutcome store(const VamRow &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_isNew;
};

class TGhestForm : public QDialog
{
    Q_OBJECT
public:
    TGhestForm(const casefiles::GhestInput &input, QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    void aPayExecute();

private:
    qint64 m_vamId;
    ListGrid *m_grid = nullptr;
};

// What the payment dialog edits of an instalment.
struct GhestPayRow
{
    QString PayDate;
    // An empty optional keeps "no amount entered" distinct from an amount of 0.
    std::optional<qint64> AmountPay;
    QString PayCmnt;
};

class TGhestEditForm : public RecordEditor<GhestPayRow>
{
    Q_OBJECT
public:
    TGhestEditForm(const GhestEditInput &input, QWidget *parent = nullptr);

    TSolarDatePicker *payDate() const { return date(&GhestPayRow::PayDate); }
    QLineEdit *amountEdit() const { return edit(&GhestPayRow::AmountPay); }
    QPlainTextEdit *commentEdit() const { return memo(&GhestPayRow::PayCmnt); }

protected:
    bool readyToSave() override;
    SaveOutcome store(const GhestPayRow &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Kept apart from GhestPayRow, which holds the editable values but no id of the instalment
    // they belong to.
    qint64 m_ghestId;
};

} // namespace money
