/*
 * Commits a payment first and asks the accounting program to book its goods afterwards. An
 * exception while paying leaves before the posting is reached. A posting that does not go through
 * leaves the payment standing and shows only in the returned outcome and the error log.
 */
#include "money/data/GoodsIssueData.h"

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace money::GoodsIssueData {

qint64 unitPrice(qint64 amount, qint64 count)
{
    // Adding half the count before the integer division rounds to the nearest: 10 over 4 is (10 +
    // 2) / 4 = 3, while 9 over 4 is 11 / 4 = 2.
    return count > 0 ? (amount + count / 2) / count : 0;
}

Outcome payAndPost(db::Database &d, const std::function<Payment(db::Database &)> &pay, const QObject *form)
{
    // An outer transaction could still roll back after the posting, which would leave goods booked
    // for a payment that was not kept.
    if (d.transactionDepth() > 0)
        throw std::logic_error("a goods payment is posted after its own commit, not inside another transaction");
    Payment paid;
    {
        db::Transaction tx(d);
        paid = pay(d);
        tx.commit();
    }
    Outcome out{paid.key, Posting::None};
    // From here on the payment is committed, so the outcome carries its key whatever the posting
    // does.
    if (!paid.issue || paid.issue->count <= 0 || !accountingLink().ParsianAnbarActive)
        return out;
    const Issue &i = *paid.issue;
    const SanadOutcome sanad = Tfinancial::ParsianCreateSanad(QString::number(i.kalaCode), unitPrice(i.amount, i.count),
                                                              i.count, i.hesabId, i.amount);
    if (sanad.result == SanadOutcome::Posted) {
        out.posting = Posting::Posted;
        return out;
    }
    out.posting = sanad.result == SanadOutcome::NoLedger ? Posting::NoLedger : Posting::Refused;
    const QString why = sanad.result == SanadOutcome::NoLedger
                            ? Tfinancial::MsgSanadNoLedger
                            : sanad.error + QStringLiteral(" ") + Tfinancial::MsgSanadFailed;
    const QString line = QStringLiteral("سند کالا در حسابداری ثبت نشد؛ ") + paid.what +
                         QStringLiteral(" به جا ماند: کالای ") + QString::number(i.kalaCode) +
                         QStringLiteral(" به تعداد ") + QString::number(i.count) + QStringLiteral(" به مبلغ ") +
                         QString::number(i.amount) + QStringLiteral(" از حساب ") + QString::number(i.hesabId) +
                         QStringLiteral(". ") + why;
    // Only written to the error log, as a failed save is; the screen tells the user.
    failedSave(std::runtime_error(line.toStdString()), form, QString());
    return out;
}

} // namespace money::GoodsIssueData
