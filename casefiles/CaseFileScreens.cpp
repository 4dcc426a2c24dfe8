/*
 * Connects the case-file screen ids with the form classes that show them, and adds the case-file
 * entries to the main menu. One function does it all: it installs the classification hook, lets
 * the report and payment modules register their own screens, and then registers the remaining
 * forms one by one. Code that opens a screen names its id and passes an input value, as the menu
 * code at the end does, so it does not depend on the form class. A new screen therefore needs both
 * an id and a registration.
 */
#include "casefiles/CaseFileScreens.h"
#include "casefiles/PaymentScreens.h"
#include "casefiles/council/CouncilEditForm.h"
#include "casefiles/council/CouncilForms.h"
#include "casefiles/council/CouncilReportForm.h"
#include "casefiles/data/ClassificationData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/orders/OrdersListForm.h"
#include "casefiles/pickers/GetFolderIdForm.h"
#include "casefiles/pickers/GroupSearchForm.h"
#include "casefiles/pickers/PickerSearchForm.h"
#include "casefiles/reports/CaseReportScreens.h"
#include "casefiles/requests/FolderRequestListForm.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/requests/RequestEditForm.h"
#include "casefiles/requests/RequestListForm.h"
#include "casefiles/requests/RequestQueueEditForm.h"
#include "casefiles/requests/RequestQueueForm.h"
#include "casefiles/requests/RequestReferralForm.h"
#include "casefiles/requests/RequestReportForm.h"
#include "casefiles/research/ResearchEditForm.h"
#include "casefiles/research/ResearchForms.h"
#include "casefiles/research/ResearchReportForm.h"
#include "casefiles/staff/StaffForms.h"
#include "casefiles/ui/CaseFileSearchForms.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/FamilyDaramadEditForm.h"
#include "casefiles/ui/FamilyEditForm.h"
#include "casefiles/ui/FolderEditForm.h"
#include "casefiles/ui/FolderListForm.h"
#include "casefiles/ui/FolderNewForm.h"
#include "casefiles/ui/FolderStateForms.h"
#include "casefiles/ui/GhayemEditForm.h"
#include "casefiles/ui/InFamilyStateForm.h"
#include "casefiles/ui/NoteEditForm.h"
#include "casefiles/ui/PersonEditForm.h"
#include "casefiles/ui/PersonMedicalForm.h"
#include "casefiles/ui/SameListForm.h"
#include "casefiles/ui/ScanForm.h"
#include "foundation/app/main/MenuPresets.h"
#include "foundation/ui/forms/FormRegistry.h"

namespace casefiles {

void registerCaseFileScreens()
{
    ClassificationData::installGroupMoveHook();
    // Reports and payments keep their registrations in functions of their own, so their screens
    // have to be looked up there and not in the list below.
    registerCaseReportScreens();
    registerPaymentScreens();
    FormRegistry::addForm<TClientFolderForm>(screens::ClientFolder);
    FormRegistry::addForm<TFolderListForm>(screens::FolderList);
    FormRegistry::addForm<TPersonSearchForm>(screens::PersonSearch);
    FormRegistry::addForm<TFolderSearchForm>(screens::FolderSearch);
    FormRegistry::addForm<TFolderNewForm>(screens::FolderNew);
    FormRegistry::addForm<TSameFolderForm>(screens::SameFolder);
    FormRegistry::addForm<TSamePersonForm>(screens::SamePerson);
    FormRegistry::addForm<TFolderEditForm>(screens::FolderEdit);
    FormRegistry::addForm<TPersonEditForm>(screens::PersonEdit);
    FormRegistry::addForm<TGhayemEditForm>(screens::GhayemEdit);
    FormRegistry::addForm<TMoarefEditForm>(screens::MoarefEdit);
    FormRegistry::addForm<TFamilyDaramadEditForm>(screens::FamilyDaramadEdit);
    FormRegistry::addForm<TChangeFolderStateForm>(screens::ChangeFolderState);
    FormRegistry::addForm<TAutoInactiveFolderForm>(screens::AutoInactiveFolder);
    FormRegistry::addForm<TDeleteFolderForm>(screens::DeleteFolder);
    FormRegistry::addForm<TInFamilyStateForm>(screens::InFamilyState);
    FormRegistry::addForm<TFolderPicForm>(screens::FolderPic);
    FormRegistry::addForm<TPersonPicForm>(screens::PersonPic);
    FormRegistry::addForm<TSupporterEditForm>(screens::SupporterEdit);
    FormRegistry::addForm<TReminderEditForm>(screens::ReminderEdit);
    FormRegistry::addForm<TCommentEditForm>(screens::CommentEdit);
    FormRegistry::addForm<TPersonMedicalForm>(screens::PersonMedical);
    FormRegistry::addForm<TFamilyEditForm>(screens::FamilyEdit);
    FormRegistry::addForm<TRequestListForm>(screens::RequestList);
    // Barresi, Pardazesh and Tasmim each have a list form here and a separate edit form further
    // down; a change to one of the three usually has to be checked against both.
    FormRegistry::addForm<TRequestBarresiListForm>(screens::RequestBarresiList);
    FormRegistry::addForm<TRequestPardazeshListForm>(screens::RequestPardazeshList);
    FormRegistry::addForm<TRequestTasmimListForm>(screens::RequestTasmimList);
    FormRegistry::addForm<TRequestEditForm>(screens::RequestEdit);
    FormRegistry::addForm<TRequestDetailForm>(screens::RequestDetail);
    FormRegistry::addForm<TFolderRequestListForm>(screens::FolderRequestList);
    FormRegistry::addForm<TRequestBarresiEditForm>(screens::RequestBarresiEdit);
    FormRegistry::addForm<TRequestPardazeshEditForm>(screens::RequestPardazeshEdit);
    FormRegistry::addForm<TRequestTasmimEditForm>(screens::RequestTasmimEdit);
    // One form class serves two ids, this one and NazarModirEdit below. The class alone therefore
    // does not tell which screen is open, and a change to the form affects both.
    FormRegistry::addForm<TRequestReferralForm>(screens::RequestPardazeshDastor);
    FormRegistry::addForm<TRequestReferralForm>(screens::NazarModirEdit);
    // This report, like ResearchReport and CouncilReport below, is registered here next to its own
    // lists and not through registerCaseReportScreens().
    FormRegistry::addForm<TRequestReportForm>(screens::RequestReport);
    FormRegistry::addForm<TResearchListForm>(screens::ResearchList);
    FormRegistry::addForm<TResearchReportForm>(screens::ResearchReport);
    FormRegistry::addForm<TMohagheghListForm>(screens::MohagheghList);
    FormRegistry::addForm<TResearchEditForm>(screens::ResearchEdit);
    FormRegistry::addForm<TResearchDetailForm>(screens::ResearchDetail);
    FormRegistry::addForm<TSickResearchForm>(screens::SickResearch);
    FormRegistry::addForm<TMohagheghEditForm>(screens::MohagheghEdit);
    FormRegistry::addForm<TCouncilListForm>(screens::CouncilList);
    FormRegistry::addForm<TCouncilReportForm>(screens::CouncilReport);
    FormRegistry::addForm<TMoshaverListForm>(screens::MoshaverList);
    FormRegistry::addForm<TCouncilEditForm>(screens::CouncilEdit);
    FormRegistry::addForm<TCouncilDetailForm>(screens::CouncilDetail);
    FormRegistry::addForm<TSickCouncilForm>(screens::SickCouncil);
    FormRegistry::addForm<TMoshaverEditForm>(screens::MoshaverEdit);
    FormRegistry::addForm<TFolderSelectForm>(screens::FolderSelect);
    FormRegistry::addForm<TMadadjooSearchForm>(screens::MadadjooSearch);
    FormRegistry::addForm<TGroupSearchForm>(screens::GroupSearch);
    FormRegistry::addForm<TGetFolderIdForm>(screens::GetFolderId);
    FormRegistry::addForm<TOrdersListForm>(screens::OrdersList);
    FormRegistry::addForm<TFolderOrderForm>(screens::FolderOrder);

    // The main menu's case-file entries: the family window asks for its number itself, and a
    // new case file opens its window once it is saved.
    MenuPresets::add("aClientFolder", screens::ClientFolder, ClientFolderInput{0});
    // This entry needs an opener of its own because the second window depends on the result of the
    // first, which a fixed input like the one above cannot express. Despite its key, the entry
    // starts with FolderNew and not with FolderEdit. The opener ignores both of its flags.
    MenuPresets::addOpener("aFolderEdit", screens::FolderNew.name(), [](bool, bool) {
        // The dialog gives back an optional result, which is empty if it ends without one.
        const std::optional<FolderNewResult> saved = TLib::ShowDialog(screens::FolderNew, FolderNewInput{});
        // The optional is tested before its id is read. An id of 0 also has to stop here:
        // ClientFolderInput{0} is what the menu entry above passes to make the window ask for a
        // number, so going on would show that question instead of a new case file.
        if (!saved || saved->NewFolderId == 0)
            return; // nothing saved, nothing more opens
        // The new id is handed straight on: if the save returned 57, the family window opens with
        // ClientFolderInput{57} and has no need to ask. Its own result is not used.
        TLib::ShowDialog(screens::ClientFolder, ClientFolderInput{saved->NewFolderId}, false);
    });
}

} // namespace casefiles
