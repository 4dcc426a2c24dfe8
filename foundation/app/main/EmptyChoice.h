#pragma once
// A new office starts with some choice lists empty (goods groups, voucher groups, dowry funds,
// financial situations, text-message lines, ...). A screen offering such a list names the
// main-menu entry that fills it, so the user is not left before an empty box.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

class QComboBox;

namespace foundation {

// The lists a new office starts without, each filled from one main-menu entry.
enum class FreshList {
    PaymentMethods,
    GoodsGroups,
    RationGoodsGroups,
    PackageGroups,
    VoucherGroups,
    DowryHeadStates,
    DowryFunds,
    DowryShops,
    DowrySupporters,
    FinancialSituations,
    SmsLines,
};

// What the empty list says: its name and the menu entry that fills it (emptyListText).
QString emptyListText(FreshList list);

// Tells, as a warning, that `list` is still empty and which main-menu entry fills it.
void tellEmptyList(FreshList list);

// From now on a click on `choice` (or a key opening it) while it offers nothing tells the same.
void tellWhenEmpty(QComboBox *choice, FreshList list);

} // namespace foundation
