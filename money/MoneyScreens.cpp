/*
 * Ties the money screens' ids to their window classes in the shared FormRegistry.
 * registerMoneyScreens is the one function the header exports; part of the way through it calls
 * registerFacilityScreens, which nothing outside this source can reach. It also hands the
 * case-file side a guard that is asked before a direct payment is deleted there and that looks the
 * payment up in ExpenseStatementData. Nothing is kept here: the registry and OtherPersonData hold
 * what is passed to them.
 */
#include "money/MoneyScreens.h"

#include "casefiles/data/OtherPersonData.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "money/casefile/CaseFileMoneyForms.h"
#include "money/credit/PayOtherForm.h"
#include "money/data/ExpenseStatementData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/deposit/VarizForm.h"
#include "money/desk/PaymentDeskForm.h"
#include "money/directpayment/DirectPaymentNoPriceForm.h"
#include "money/directpayment/DirectpaymentPriceForm.h"
#include "money/expenses/FaktorForm.h"
#include "money/expenses/FaktorListForm.h"
#include "money/expenses/StatementLineForms.h"
#include "money/facilities/FacilityForms.h"
#include "money/facilities/PartnerForms.h"
#include "money/forms/MoneyScreenIds.h"
#include "money/grouppay/DirectPayGroupForm.h"
#include "money/lists/MoneyListForms.h"
#include "money/loans/LoanForms.h"
#include "money/remittance/HavalehPayForm.h"
#include "money/reports/FacilityReportForms.h"
#include "money/reports/FinancialReportForm.h"
#include "money/statements/StatementForms.h"
#include "money/supporters/SupporterForms.h"

namespace money {

namespace {

// Kept apart from the main list only for grouping. Its ids all come from screens, and a form added
// here needs no change in the header, because registerMoneyScreens already makes the call.
void registerFacilityScreens()
{
    FormRegistry::addForm<TWorkGroupForm>(screens::WorkGroup);
    FormRegistry::addForm<TWorksForm>(screens::Works);
    FormRegistry::addForm<TSazmanListForm>(screens::SazmanList);
    FormRegistry::addForm<TSazmanEditForm>(screens::SazmanEdit);
    FormRegistry::addForm<TMosaedatListForm>(screens::MosaedatList);
    FormRegistry::addForm<TMosaedatEditForm>(screens::MosaedatEdit);
    FormRegistry::addForm<TTashilatSearchForm>(screens::TashilatSearch);
    FormRegistry::addForm<TTakhsisEditForm>(screens::TakhsisEdit);
    FormRegistry::addForm<TTakhsisListForm>(screens::TakhsisList);
    FormRegistry::addForm<TTashilatListForm>(screens::TashilatList);
    FormRegistry::addForm<TTashilatDetailsForm>(screens::TashilatDetails);
    FormRegistry::addForm<TTashilatReportForm>(screens::TashilatReport);
    FormRegistry::addForm<TSazmanReportForm>(screens::SazmanReport);
    FormRegistry::addForm<TTashilatManagementReportForm>(screens::TashilatManagementReport);
}

} // namespace

// On each line the template argument is the window class and the function argument is the id it
// will be found under. The pairing is written by hand, so a class put beside its neighbour's id
// would give that id the wrong window.
void registerMoneyScreens()
{
    FormRegistry::addForm<TPardakhtForm>(screens::Pardakht);
    FormRegistry::addForm<TMosavabehPriceForm>(screens::MosavabehPrice);
    FormRegistry::addForm<TMosavabehNoPriceForm>(screens::MosavabehNoPrice);
    // Not the TDirectPayPriceForm registered further down: the names differ by a few letters, but
    // they are two classes with two ids. The same goes for TDirectPaymentNoPriceForm and
    // TDirectPayNoPriceForm.
    FormRegistry::addForm<TDirectpaymentPriceForm>(MoneyScreens::DirectpaymentPriceForm);
    FormRegistry::addForm<TDirectPaymentNoPriceForm>(MoneyScreens::DirectPaymentNoPriceForm);
    FormRegistry::addForm<THavalehPayForm>(screens::HavalehPay);
    FormRegistry::addForm<THavalehPayPicForm>(screens::HavalehPayPic);
    FormRegistry::addForm<TPayOtherForm>(screens::PayOther);
    FormRegistry::addForm<TVarizForm>(screens::Variz);
    FormRegistry::addForm<TDirectPayGroupForm>(screens::DirectPayGroup);
    FormRegistry::addForm<THesabForm>(screens::Hesab);
    FormRegistry::addForm<TPardakhtTypeForm>(screens::PardakhtType);
    FormRegistry::addForm<TFinancialSituationForm>(screens::FinancialSituation);
    FormRegistry::addForm<TGetHesabForm>(screens::GetHesab);
    FormRegistry::addForm<TPardakhtFactorForm>(screens::PardakhtFactor);
    FormRegistry::addForm<TFaktorListForm>(screens::FaktorList);
    FormRegistry::addForm<TFinancialReportForm>(screens::FinancialReport);
    FormRegistry::addForm<TFaktorForm>(screens::Faktor);
    FormRegistry::addForm<TDirectPayPriceForm>(screens::DirectPayPrice);
    FormRegistry::addForm<TZeltoDirectPayPriceForm>(screens::ZeltoDirectPayPrice);
    FormRegistry::addForm<TDirectPayNoPriceForm>(screens::DirectPayNoPrice);
    // "پرونده شخص" deletes direct payments too: a statement line is refused there by name.
    casefiles::OtherPersonData::setPaymentDeleteGuard([](db::Database &d, qint64 id) -> std::optional<QString> {
        // The lookup goes through the database the caller hands in, and the guard captures
        // nothing, so it can be kept and called long after this function has returned. Finding a
        // statement is enough to refuse; its details serve only to build the message.
        if (const auto statement = ExpenseStatementData::statementOfPayment(d, id))
            return ExpenseStatementData::paymentOnStatementText(*statement);
        // An empty optional means this guard has no objection; a text means a refusal and is the
        // reason to show.
        return std::nullopt;
    });
    // The only call of the helper: without it none of the facility screens would be registered.
    registerFacilityScreens();
    FormRegistry::addForm<TSickVamForm>(MoneyScreens::SickVamForm);
    FormRegistry::addForm<TGhestForm>(MoneyScreens::GhestForm);
    // TGhestForm takes its id from MoneyScreens and TGhestEditForm from screens, so look in both
    // places before adding an id.
    FormRegistry::addForm<TGhestEditForm>(screens::GhestEdit);
    FormRegistry::addForm<TSorateHesabEditForm>(MoneyScreens::SorateHesabEditForm);
    FormRegistry::addForm<TClientFinancailHistoryListForm>(MoneyScreens::ClientFinancailHistoryListForm);
    FormRegistry::addForm<TSickPaidForm>(MoneyScreens::SickPaidForm);
    FormRegistry::addForm<TCartForm>(MoneyScreens::CartForm);
    FormRegistry::addForm<TCartexForm>(MoneyScreens::CartexForm);
    FormRegistry::addForm<TKheiriehForm>(screens::Kheirieh);
    FormRegistry::addForm<TKheiriehEditForm>(screens::KheiriehEdit);
    FormRegistry::addForm<TKheiriehHelpReportForm>(screens::KheiriehHelpReport);
}

} // namespace money
