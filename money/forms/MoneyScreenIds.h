#pragma once
// The money library's own screens, each declared once: its form name and the input it takes.
// The desks keep an action off until its screen is registered (the remittance payment, its
// documents and the credit account come with their own screens).
// The direct-payment dialogs are declared with the case-file screens that open them
// (casefiles/forms/MoneyScreens.h); the money code names them through this header.

#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/forms/MoneyScreens.h"
#include "foundation/ui/forms/ScreenId.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyInputs.h"

namespace money {

using casefiles::DirectPaymentNoPriceInput;
using casefiles::DirectPaymentPriceInput;
using casefiles::FolderSelectInput;
using casefiles::OtherPersonSelectInput;
namespace MoneyScreens = casefiles::MoneyScreens;

namespace screens {

inline constexpr ScreenId<NoInput> Pardakht{"PardakhtForm"};
inline constexpr ScreenId<NoInput> MosavabehPrice{"MosavabehPriceForm"};
inline constexpr ScreenId<NoInput> MosavabehNoPrice{"MosavabehNoPriceForm"};
inline constexpr ScreenId<HavalehPayInput> HavalehPay{"HavalehPayForm"};
inline constexpr ScreenId<HavalehPayPicInput> HavalehPayPic{"HavalehPayPicForm"};
inline constexpr ScreenId<PayOtherInput> PayOther{"PayOtherForm"};
inline constexpr ScreenId<NoInput> Variz{"VarizForm"};
inline constexpr ScreenId<NoInput> DirectPayGroup{"DirectPayGroupForm"};
inline constexpr ScreenId<NoInput> Hesab{"HesabForm"};
inline constexpr ScreenId<NoInput> PardakhtType{"PardakhtTypeForm"};
inline constexpr ScreenId<NoInput> FinancialSituation{"FinancialSituationForm"};
inline constexpr ScreenId<GetHesabInput> GetHesab{"GetHesabForm"};
inline constexpr ScreenId<PardakhtFactorInput> PardakhtFactor{"PardakhtFactorForm"};
inline constexpr ScreenId<NoInput> FaktorList{"FaktorListForm"};
inline constexpr ScreenId<FaktorInput> Faktor{"FaktorForm"};
inline constexpr ScreenId<DirectPayPriceInput> DirectPayPrice{"DirectPayPriceForm"};
inline constexpr ScreenId<ZeltoDirectPayPriceInput> ZeltoDirectPayPrice{"ZeltoDirectPayPriceForm"};
inline constexpr ScreenId<DirectPayNoPriceInput> DirectPayNoPrice{"DirectPayNoPriceForm"};

// Partner institutions, their offers, the month's facilities and allocations.
inline constexpr ScreenId<NoInput> WorkGroup{"WorkGroupForm"};
inline constexpr ScreenId<NoInput> Works{"WorksForm"};
inline constexpr ScreenId<NoInput> SazmanList{"SazmanListForm"};
inline constexpr ScreenId<SazmanEditInput> SazmanEdit{"SazmanEditForm"};
inline constexpr ScreenId<MosaedatListInput> MosaedatList{"MosaedatListForm"};
inline constexpr ScreenId<MosaedatEditInput> MosaedatEdit{"MosaedatEditForm"};
inline constexpr ScreenId<NoInput> TashilatSearch{"TashilatSearchForm"};
inline constexpr ScreenId<TakhsisEditInput> TakhsisEdit{"TakhsisEditForm"};
inline constexpr ScreenId<NoInput> TakhsisList{"TakhsisListForm"};
inline constexpr ScreenId<NoInput> TashilatList{"TashilatListForm"};
inline constexpr ScreenId<TashilatDetailsInput> TashilatDetails{"TashilatDetailsForm"};

// A case file's loans and instalments.
inline constexpr ScreenId<GhestEditInput> GhestEdit{"GhestEditForm"};

// Other supporting charities and the help they gave.
inline constexpr ScreenId<NoInput> Kheirieh{"KheiriehForm"};
inline constexpr ScreenId<KheiriehEditInput> KheiriehEdit{"KheiriehEditForm"};
inline constexpr ScreenId<NoInput> KheiriehHelpReport{"KheiriehHelpReportForm"};

// The financial and facility reports.
inline constexpr ScreenId<NoInput> FinancialReport{"FinancialReportForm"};
inline constexpr ScreenId<NoInput> TashilatReport{"TashilatReportForm"};
inline constexpr ScreenId<NoInput> SazmanReport{"SazmanReportForm"};
inline constexpr ScreenId<NoInput> TashilatManagementReport{"TashilatManagementReportForm"};

} // namespace screens

} // namespace money
