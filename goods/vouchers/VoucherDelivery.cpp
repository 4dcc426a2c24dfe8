/*
 * Runs a voucher's delivery, either alone or as a discount on a sale, and turns each refusal or
 * failure into a message on screen. Callers therefore only test whether a value came back and need
 * no handler for the exceptions caught here.
 */
#include "goods/vouchers/VoucherDelivery.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"

namespace goods {

std::optional<VoucherData::Delivered> deliverVoucher(const FailureReport &failures,
                                                     const VoucherData::Delivery &delivery, qint64 amount,
                                                     qint64 folderId, const VoucherSale &sale)
{
    using R = VoucherData::DeliveryRefusal;
    try {
        // Sale number 0 means there is no sale, so the voucher is delivered by itself.
        if (sale.saleNo == 0)
            return VoucherData::deliver(SQLConn(), delivery);
        const SaleDiscounts::Added added =
            SaleDiscounts::add(SQLConn(), VoucherDiscount(delivery), sale.saleNo, amount, sale.cmnt);
        if (!added.change.done) {
            TLib::Message(QStringLiteral("فاکتور قطعی نیست و تخفیف قابل ثبت نیست"), IMsgType::Error, IMsgButton::Ok);
            return std::nullopt;
        }
        // The discount route returns no Delivered, so one is put together: the amount as the
        // discount recorded it, the case file as the caller passed it.
        return VoucherData::Delivered{delivery.BonId, added.Amount, folderId, 0};
    } catch (const R &r) {
        // An SMS voucher that was already delivered gets a warning; the same refusal for another
        // kind, or another reason, is an error.
        const bool smsAlready = r.reason() == R::AlreadyDelivered && delivery.kind == VoucherData::DeliveryKind::Sms;
        TLib::Message(r.text(), smsAlready ? IMsgType::Warning : IMsgType::Error, IMsgButton::Ok);
    } catch (const Refusal &r) {
        TLib::Message(r.text(), IMsgType::Error, IMsgButton::Ok);
    } catch (const std::exception &e) {
        failures.reportError(e);
    }
    return std::nullopt;
}

} // namespace goods
