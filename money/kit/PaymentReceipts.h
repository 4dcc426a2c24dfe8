#pragma once
// The money side's receipts: the direct-payment receipt ("DirectpaymentPrint.fr3") and the
// reprint of a remittance payment ("HavalehPrint.fr3", a drug remittance's "DaroHavalehPrint.fr3"),
// each over one row given as dataset "frxDBDataset1". A design missing from
// Files/Reports/Financial is written there from the built-in one first.

#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class QStandardItemModel;
class QWidget;
namespace rpt {
class Report;
struct ReportDesign;
} // namespace rpt

namespace money {

// A report with the one-row model it reads.
struct Receipt
{
    Receipt();
    ~Receipt();
    Receipt(Receipt &&) noexcept;
    std::unique_ptr<QStandardItemModel> rows;
    std::unique_ptr<rpt::Report> report;
    QString error; // why there is no report
    explicit operator bool() const { return report != nullptr; }
};

rpt::ReportDesign directPaymentDesign();
rpt::ReportDesign havalehDesign();
rpt::ReportDesign daroHavalehDesign();
rpt::ReportDesign naghdVarizDesign();

// Writes the four designs into <program folder>/Files/Reports/Financial where missing.
// False (and the reason) when one cannot be written.
bool ensureFinancialDesigns(QString *error);

// The direct-payment receipt of a row (DirectPaymentData::receiptRow): "Memo6" the amount in
// words, "CompanyName" the organisation.
Receipt directPaymentReceipt(const QVariantMap &row);

// Shows the direct-payment receipt of a stored row in the preview, or hands it to `hook` (tests);
// a missing design or a failure is told (and written to the error log).
void showDirectPaymentReceipt(QWidget *parent, qint64 key, const std::function<void(rpt::Report &)> &hook);

// The cash receipt of a payment out of the credit account ("NaghdVarizPrint.fr3",
// CreditData::receiptRow): "Memo6" the absolute amount in words, "CompanyName" the organisation.
Receipt creditReceipt(const QVariantMap &row);

// The reprint of a remittance payment (PaymentDeskData::paymentReceiptRow). `ownFolderFirst`:
// the design is read from Files/Financial when it is there (the general and cash desks).
// A drug remittance's letter gets the pharmacy description in "Memo10" and the comment in
// "CommentEdit"; the others the amount in words ("Memo6"), the comment ("Memo13") and what the
// office does with it ("Memo10").
Receipt paymentReprint(const QVariantMap &row, bool ownFolderFirst);

} // namespace money
