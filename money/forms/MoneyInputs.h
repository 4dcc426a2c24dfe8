#pragma once
// What the money screens hand each other (unit-variable names kept). The dialogs that pay a
// remittance, keep a payment's documents and pay from the credit account come with their own
// screens; until those names are registered the desks keep the actions that open them off.

#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QtGlobal>

namespace money {

struct HavalehPayInput // THavalehPayForm
{
    qint64 HavalehPayPersonCode = 0;
    qint64 HavalehPayHavalehId = 0;
};

struct HavalehPayPicInput // THavalehPayPicForm
{
    qint64 HavalehPayPicPaymentId = 0;
};

// The ledger codes of an account or a good; 0 is "not given". The dialog hands back all three.
struct GetHesabResult
{
    qint64 GetHesabKol = 0;
    qint64 GetHesabMoien = 0;
    qint64 GetHesabTafsily = 0;
};
struct GetHesabInput // TGetHesabForm
{
    using Result = GetHesabResult;
    qint64 GetHesabKol = 0;
    qint64 GetHesabMoien = 0;
    qint64 GetHesabTafsily = 0;
};

// How a shop invoice was paid; no answer (nullopt) when the dialog was left.
struct PardakhtFactorResult
{
    qint64 PardakhtFactorTypeId = 0;
    qint64 PardakhtFactorVosoolUserId = 0;
    QString PardakhtFactorCmnt;
};
struct PardakhtFactorInput // TPardakhtFactorForm
{
    using Result = PardakhtFactorResult;
};

struct PayOtherInput // TPayOtherForm
{
    qint64 PayOtherPersonCode = 0;
    int PayOtherYear = 0;
};

struct SazmanEditInput // TSazmanEditForm
{
    qint64 SazmanEditSazmanId = -1; // -1: a new institution
};

struct MosaedatListInput // TMosaedatListForm
{
    qint64 MosaedatListSazmanId = 0;
};

struct MosaedatEditInput // TMosaedatEditForm
{
    qint64 MosaedatEditSazmanId = 0;
    qint64 MosaedatEditMosaedatId = -1; // -1: a new offer
};

struct TakhsisEditInput // TTakhsisEditForm
{
    qint64 TakhsisEditTashilatId = 0;
};

struct TashilatDetailsInput // TTashilatDetailsForm
{
    qint64 TashilatDetailsTashilatId = 0;
};

struct GhestEditInput // TGhestEditForm
{
    qint64 GhestEditGhestId = 0; // 0: nothing to pay, the dialog closes at once
};

struct KheiriehEditInput // TKheiriehEditForm
{
    qint64 KheiriehEditKheiriehId = -1; // -1: a new supporter
};

struct FaktorInput // TFaktorForm
{
    bool FaktorIsNew = true;
    int FaktorEditId = 0; // the statement to open
};

// The line dialogs of a statement, opened by its editor: a new line (PaymentId 0) or the line to
// edit, the statement's case file and key. The national code is the person without a case file
// chosen for a line of the general case file (empty otherwise).
struct DirectPayPriceInput // TDirectPayPriceForm
{
    bool DirectPayPriceIsNew = true;
    qint64 DirectPayPricePaymentId = 0;
    qint64 DirectPayPriceFolderId = 0;
    int DirectPayPriceFaktorId = 0;
    QString DirectPayPriceNationalCode;
};
struct ZeltoDirectPayPriceInput // TZeltoDirectPayPriceForm
{
    bool ZeltoDirectPayPriceIsNew = true;
    qint64 ZeltoDirectPayPricePaymentId = 0;
    qint64 ZeltoDirectPayPriceFolderId = 0;
    int ZeltoDirectPayPriceFaktorId = 0;
    QString ZeltoDirectPayPriceNationalCode;
};
struct DirectPayNoPriceInput // TDirectPayNoPriceForm
{
    bool DirectPayNoPriceIsNew = true;
    qint64 DirectPayNoPricePaymentId = 0;
    qint64 DirectPayNoPriceFolderId = 0;
    int DirectPayNoPriceFaktorId = 0;
    QString DirectPayNoPriceNationalCode;
};

} // namespace money
