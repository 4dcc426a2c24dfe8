#pragma once
// A case file's loans (Vam) and their monthly instalments (Ghest): the schedule a new loan makes,
// the loan stored with its schedule and audit row in one transaction, the instalments listed, and
// an instalment paid once only, whichever workstation pays it first.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "money/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace money {

struct VamRow
{
    std::optional<qint64> VamId; // none for a new loan
    qint64 FolderId = 0;
    QString VamDahande;
    std::optional<qint64> VamAmount;
    std::optional<qint64> GhestAmount;
    QString StartDate;
    QString EndDate;
    QString VamCmnt;
};

struct ScheduledInstalment
{
    qint64 Amount = 0;
    QString GhestDate;
    bool operator==(const ScheduledInstalment &) const = default;
};

// What refuses a loan's schedule before anything is written.
class LoanRefused : public TLib::SaveRefusal
{
public:
    explicit LoanRefused(const QString &reason) : TLib::SaveRefusal(reason) {}
};

// "مبلغ قسط باید بیشتر از صفر باشد."
QString instalmentNotPositiveText();

// The instalments of a new loan: ceil(loan / instalment) of them, each of the instalment amount
// except the last, which is what remains; the first falls on the start date, each next one a
// Gregorian month after the one before (a day the month lacks becomes its last day, and the
// steps go on from there). None for a loan of 0 or none. Throws LoanRefused for an instalment
// of 0 or less on a loan, and EConvertError for a start date that is no solar date.
QList<ScheduledInstalment> loanSchedule(qint64 loanAmount, qint64 instalmentAmount, const QString &startDate);

struct GhestRow
{
    qint64 GhestId = 0;
    qint64 VamId = 0;
    qint64 Amount = 0;
    QString GhestDate;
    bool Paid = false;
    QString PayDate;
    std::optional<qint64> AmountPay;
    QString PayCmnt;
};

namespace LoanData {

std::optional<VamRow> readLoan(db::Database &database, qint64 folderId, qint64 vamId);
// A new loan with its whole schedule and its audit row, or nothing at all.
SaveOutcome insertLoan(db::Database &database, const VamRow &row, const QObject *form);
// A changed loan with its audit row; its instalments stay as they are.
SaveOutcome updateLoan(db::Database &database, const VamRow &row, const QObject *form);

// The instalments of a loan in their order; columns GhestId, VamId, Amount, GhestDate, PayDate,
// AmountPay, PayCmnt, Paid and State ("پرداخت شده" once paid, else empty).
ListQuery instalments(qint64 vamId);
std::optional<GhestRow> readInstalment(db::Database &database, qint64 ghestId);
// "این قسط قبلا پرداخت شده است"
QString alreadyPaidText();
// Marks the instalment paid; refused with alreadyPaidText() when it was paid meanwhile.
SaveOutcome payInstalment(db::Database &database, qint64 ghestId, const QString &payDate, qint64 amountPay,
                          const QString &payCmnt, const QObject *form);

} // namespace LoanData

} // namespace money
