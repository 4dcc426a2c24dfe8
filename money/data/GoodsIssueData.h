#pragma once
// A goods payment and its goods issue in the outside accounting program, under one rule for every
// screen that pays goods (the remittance payment, the non-cash direct payment, the group payment):
//  1. the payment is written in a transaction of its own and committed first, so no issue is
//     ever posted for a payment the program did not keep;
//  2. then, with the warehouse switch on, its goods issue is posted carrying exactly the amount
//     paid (with the count, and the unit price that amount comes to, rounded, on the invoice line);
//  3. an issue that is not posted (ledger codes missing, or refused by the accounting program)
//     leaves the payment as it stands: the user is told by the posting's own messages, and the
//     refusal is written to the error log naming the payment, so it can be posted by hand.
// The group payment keeps one stricter rule of its own screen's: its write reads the outside
// stock again and refuses the whole list, before anything is written, when the stock does not
// cover it (see TDirectPayGroupForm); its one issue covers the whole list.

#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace money::GoodsIssueData {

// What the accounting program is to book for a payment.
struct Issue
{
    qint64 kalaCode = 0;
    qint64 count = 0;   // units issued
    qint64 amount = 0;  // what was paid for them, in rials
    qint64 hesabId = 0; // the paying account
};

// What a payment's write hands back.
struct Payment
{
    qint64 key = 0;             // the payment row (the group payment: its last row)
    QString what;               // the payment as the error log names it
    std::optional<Issue> issue; // none: nothing to post (a cash payment, a stored payment changed)
};

enum class Posting { None, Posted, NoLedger, Refused };

struct Outcome
{
    qint64 key = 0;
    Posting posting = Posting::None;
};

// The unit price the invoice line shows for `amount` over `count` units, rounded to the nearest
// rial; 0 for no units.
qint64 unitPrice(qint64 amount, qint64 count);

// Runs pay(d) in a transaction of its own, commits it, then posts its issue by the rule above.
// No transaction may be open on `d`: the posting must follow a real commit. Throws what pay or
// the commit throws; nothing is posted then. `form` is the screen the error log names.
Outcome payAndPost(db::Database &d, const std::function<Payment(db::Database &)> &pay, const QObject *form);

} // namespace money::GoodsIssueData
