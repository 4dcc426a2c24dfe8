#pragma once
// The one delivery both dialogs run: on its own, or as the discount of the sale they were opened
// for (the delivery and the discount one write). Refusals are told the way each dialog tells them.

#include "foundation/ui/forms/EditorPanel.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherData.h"
#include "goods/forms/GoodsInputs.h"

#include <optional>

namespace goods {

// The delivery, or nullopt after its refusal or failure (through the dialog's `failures`) was
// shown. `amount` and `folderId`: the voucher's worth and the case file it goes to, as shown.
std::optional<VoucherData::Delivered> deliverVoucher(const FailureReport &failures,
                                                     const VoucherData::Delivery &delivery, qint64 amount,
                                                     qint64 folderId, const VoucherSale &sale);

} // namespace goods
