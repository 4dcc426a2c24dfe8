#pragma once
// The money screens the case-file screens open: their typed ids and what each takes. The money
// library registers its screens through these ids; until a name is registered
// (FormRegistry::contains), an opener keeps its action disabled. Case-file and other keys are
// 64-bit. Each opener re-reads its own lists after the dialog closes; nothing is handed back.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/forms/ScreenId.h"

#include <QString>
#include <QtGlobal>

namespace casefiles {

// Yearly payment list of one case file (the current solar year at opening).
struct SickPaidInput
{
    qint64 SickPaidFolderId = 0;
};

// Financial history of one case file: remittances with their payments, credit lines, direct payments.
struct FinancialHistoryInput
{
    qint64 FinancialHistoryFolderId = 0;
};

// Membership-card print of one case file.
struct CartInput
{
    qint64 CartFolderId = 0;
};

// Cardex print of one case file.
struct CartexInput
{
    qint64 CartexFolderId = 0;
};

// Loan editor of a case file; a new loan's monthly instalments are made when it is saved.
struct SickVamInput
{
    qint64 SickVamFolderId = 0;
    qint64 SickVamVamId = 0; // 0 for a new loan
    bool SickVamIsNew = false;
};

// Instalments of one loan.
struct GhestInput
{
    qint64 GhestVamId = 0;
};

// One statement of account: edit or view an existing one, or a new one of a case file.
struct SorateHesabEditInput
{
    qint64 SorateHesabEditId = -1;  // -1 for new
    int SorateHesabMode = 1;        // 1 edit, 2 view only (not used for new)
    qint64 SorateHesabFolderId = 0; // the case file of a new statement
};

// Cash direct payment: new or edit, to a person of a case file or to a person without one.
struct DirectPaymentPriceInput
{
    bool DirectPaymentPriceIsNew = true;
    qint64 DirectPaymentPricePaymentId = 0;   // the DirectPaymentId to edit, 0 for new
    qint64 DirectPaymentPricePersonCode = -1; // -1: no person
    qint64 DirectPaymentPriceFolderId = 0;
    bool DirectPaymentPriceCashPreset = false; // payment kind 1 preselected
    QString DirectPaymentPriceNationalCode;    // person without a case file, or empty
};

// Goods (non-cash) direct payment; the same protocol without the cash preset.
struct DirectPaymentNoPriceInput
{
    bool DirectPaymentNoPriceIsNew = true;
    qint64 DirectPaymentNoPricePaymentId = 0;
    qint64 DirectPaymentNoPricePersonCode = -1;
    qint64 DirectPaymentNoPriceFolderId = 0;
    QString DirectPaymentNoPriceNationalCode;
};

namespace MoneyScreens {

inline constexpr ScreenId<SickPaidInput> SickPaidForm{"SickPaidForm"};
inline constexpr ScreenId<FinancialHistoryInput> ClientFinancailHistoryListForm{"ClientFinancailHistoryListForm"};
inline constexpr ScreenId<CartInput> CartForm{"CartForm"};
inline constexpr ScreenId<CartexInput> CartexForm{"CartexForm"};
inline constexpr ScreenId<SickVamInput> SickVamForm{"SickVamForm"};
inline constexpr ScreenId<GhestInput> GhestForm{"GhestForm"};
inline constexpr ScreenId<SorateHesabEditInput> SorateHesabEditForm{"SorateHesabEditForm"};
inline constexpr ScreenId<DirectPaymentPriceInput> DirectpaymentPriceForm{"DirectpaymentPriceForm"};
inline constexpr ScreenId<DirectPaymentNoPriceInput> DirectPaymentNoPriceForm{"DirectPaymentNoPriceForm"};

} // namespace MoneyScreens

} // namespace casefiles
