#pragma once
// Persons paid without a case file of their own (OtherPerson, keyed by the national code) and
// their payments, booked on the general case file and carrying the code.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {
class Database;
}

namespace casefiles {

struct OtherPersonRow
{
    QString NationalCode;
    QString Name;
    QString Family;
    QString Mobile;
    QString Comment;
    std::optional<qint64> Sayyed; // 1 sayyed, 0 not; none while not chosen
    bool isSayyed() const { return Sayyed == 1; }
};

struct OtherPersonFilter
{
    QString nationalCode; // trimmed
    QString name;         // as typed
    QString family;       // as typed
    QString mobile;       // the search only; trimmed
};

// The three kinds of payment rows in a person's file (column PayKind).
enum class OtherPaymentKind { RemittancePayment = 1, CreditPayment = 2, DirectPayment = 3 };

namespace OtherPersonData {

std::optional<OtherPersonRow> read(db::Database &database, const QString &nationalCode);
bool exists(db::Database &database, const QString &nationalCode);

// A new person; a code already stored fails as a duplicate key.
SaveOutcome insert(db::Database &database, const OtherPersonRow &row, const QObject *form);
// Changes everything but the key.
SaveOutcome update(db::Database &database, const OtherPersonRow &row, const QObject *form);

// NationalCode, Name, Family, SayyedStr, Mobile, Comment; ordered by the code.
ListQuery list(const OtherPersonFilter &filter);

// The person's payments on the general case file: remittance payments, payments out of the
// credit account (positive amounts) and direct payments, with PayKind and the unique RowKey.
ListQuery payments(const QString &nationalCode, qint64 generalFolderId);

// Name and family of a case file, joined by a blank; empty when there is none.
QString folderName(qint64 folderId);

// Why a direct payment may not be deleted from here, told by the library whose rows lean on it
// (a statement line); none lets it go. Set once at start.
using PaymentDeleteGuard = std::function<std::optional<QString>(db::Database &, qint64 paymentId)>;
void setPaymentDeleteGuard(PaymentDeleteGuard guard);

// Deletes one direct payment with its log row ("حذف پرداخت مستقیم " ...); refused, with the
// guard's reason, when the guard names one.
SaveOutcome deleteDirectPayment(qint64 paymentId, const QString &title, qint64 amount, qint64 folderId,
                                const QObject *form, const QString &actionName);

} // namespace OtherPersonData

} // namespace casefiles
