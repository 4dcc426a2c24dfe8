#pragma once
// The list prints of the deposit screen and the group payment, in Files/Reports/Financial under
// the program's folder; a design missing there is written from the built-in one first.

#include "money/data/FoundationNamespaces.h"

#include <QString>

namespace rpt {
struct ReportDesign;
}

namespace money::DepositPrints {

inline constexpr const char *kVarizList = "VarizList.fr3";
inline constexpr const char *kGroupPayment = "DirectpaymentGroupPrint.fr3";
inline constexpr const char *kRationList = "ArzaghPrint.fr3";

rpt::ReportDesign varizListDesign();
rpt::ReportDesign groupPaymentDesign();
rpt::ReportDesign rationListDesign();

// The design file's path, written from the built-in design when missing; empty (and the reason)
// when it cannot be written.
QString ensuredDesign(const char *fileName, QString *error);

} // namespace money::DepositPrints
