/*
 * Ties the form name of each case-file screen to the type of its input in a typed constant, so
 * code that opens a screen need not repeat the string. Screens that take data or return a result
 * use a struct from CaseFileInputs.h, the others NoInput. No two screens share such a struct, so
 * the compiler can tell their ids apart even where both inputs hold a single number.
 */
#pragma once
// The case-file screens, each declared once: its form name and the input it takes. Register,
// open and preset them only through these ids (see foundation/ui/forms/ScreenId.h).

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/ScreenId.h"

namespace casefiles::screens {

// Here and in every line below, the string is the constant's name plus "Form", without the leading
// T of the class name.
inline constexpr ScreenId<ClientFolderInput> ClientFolder{"ClientFolderForm"};
// The input struct has no fields, yet it is not NoInput: it names the Result type that carries the
// new case file's number.
inline constexpr ScreenId<FolderNewInput> FolderNew{"FolderNewForm"};
// The mode numbers differ from those of SamePerson: 1 means home telephone here but mobile there.
inline constexpr ScreenId<SameFolderInput> SameFolder{"SameFolderForm"};
inline constexpr ScreenId<SamePersonInput> SamePerson{"SamePersonForm"};
inline constexpr ScreenId<FolderEditInput> FolderEdit{"FolderEditForm"};
// The person code defaults to -1, so a caller that sets only the case file gets a new person.
inline constexpr ScreenId<PersonEditInput> PersonEdit{"PersonEditForm"};
inline constexpr ScreenId<GhayemEditInput> GhayemEdit{"GhayemEditForm"};
inline constexpr ScreenId<MoarefEditInput> MoarefEdit{"MoarefEditForm"};
// Changing a row takes both FamilyDaramadIsNew set to false and the row's id, since the defaults
// describe a new row.
inline constexpr ScreenId<FamilyDaramadEditInput> FamilyDaramadEdit{"FamilyDaramadEditForm"};
inline constexpr ScreenId<ChangeFolderStateInput> ChangeFolderState{"ChangeFolderStateForm"};
inline constexpr ScreenId<AutoInactiveFolderInput> AutoInactiveFolder{"AutoInactiveFolderForm"};
inline constexpr ScreenId<DeleteFolderInput> DeleteFolder{"DeleteFolderForm"};
inline constexpr ScreenId<FolderPicInput> FolderPic{"FolderPicForm"};
inline constexpr ScreenId<PersonPicInput> PersonPic{"PersonPicForm"};
// This id and the next two share their defaults, row -1 in mode 1, which is a new row open for
// editing.
inline constexpr ScreenId<SupporterEditInput> SupporterEdit{"SupporterEditForm"};
inline constexpr ScreenId<ReminderEditInput> ReminderEdit{"ReminderEditForm"};
inline constexpr ScreenId<CommentEditInput> CommentEdit{"CommentEditForm"};
// The new-record flag is an int with default 1; an existing record needs it changed as well as
// PersonMedicalDataId.
inline constexpr ScreenId<PersonMedicalInput> PersonMedical{"PersonMedicalForm"};
inline constexpr ScreenId<FamilyEditInput> FamilyEdit{"FamilyEditForm"};
// The code defaults to 0, not -1, so a caller must set -1 itself for a new request. ResearchEdit
// and CouncilEdit already default to -1.
inline constexpr ScreenId<RequestEditInput> RequestEdit{"RequestEditForm"};
inline constexpr ScreenId<RequestDetailInput> RequestDetail{"RequestDetailForm"};
inline constexpr ScreenId<FolderRequestListInput> FolderRequestList{"FolderRequestListForm"};
// The review, processing and decision editors take a request number, while their list screens
// further down take nothing.
inline constexpr ScreenId<RequestBarresiEditInput> RequestBarresiEdit{"RequestBarresiEditForm"};
inline constexpr ScreenId<RequestPardazeshEditInput> RequestPardazeshEdit{"RequestPardazeshEditForm"};
inline constexpr ScreenId<RequestTasmimEditInput> RequestTasmimEdit{"RequestTasmimEditForm"};
inline constexpr ScreenId<RequestPardazeshDastorInput> RequestPardazeshDastor{"RequestPardazeshDastorForm"};
inline constexpr ScreenId<NazarModirEditInput> NazarModirEdit{"NazarModirEditForm"};
inline constexpr ScreenId<ResearchEditInput> ResearchEdit{"ResearchEditForm"};
inline constexpr ScreenId<ResearchDetailInput> ResearchDetail{"ResearchDetailForm"};
inline constexpr ScreenId<SickResearchInput> SickResearch{"SickResearchForm"};
inline constexpr ScreenId<MohagheghEditInput> MohagheghEdit{"MohagheghEditForm"};
inline constexpr ScreenId<CouncilEditInput> CouncilEdit{"CouncilEditForm"};
inline constexpr ScreenId<CouncilDetailInput> CouncilDetail{"CouncilDetailForm"};
inline constexpr ScreenId<SickCouncilInput> SickCouncil{"SickCouncilForm"};
inline constexpr ScreenId<MoshaverEditInput> MoshaverEdit{"MoshaverEditForm"};
// The first of four pickers whose answer is a number in a Result struct; GetFolderId adds a
// national code for a person without a case file.
inline constexpr ScreenId<FolderSelectInput> FolderSelect{"FolderSelectForm"};
inline constexpr ScreenId<MadadjooSearchInput> MadadjooSearch{"MadadjooSearchForm"};
inline constexpr ScreenId<GroupSearchInput> GroupSearch{"GroupSearchForm"};
inline constexpr ScreenId<GetFolderIdInput> GetFolderId{"GetFolderIdForm"};
inline constexpr ScreenId<FolderOrderInput> FolderOrder{"FolderOrderForm"};
// All NoInput ids have one and the same type, so passing one in place of another still compiles.
inline constexpr ScreenId<NoInput> FolderList{"FolderListForm"};
inline constexpr ScreenId<NoInput> PersonSearch{"PersonSearchForm"};
inline constexpr ScreenId<NoInput> FolderSearch{"FolderSearchForm"};
inline constexpr ScreenId<NoInput> InFamilyState{"InFamilyStateForm"};
inline constexpr ScreenId<NoInput> RequestList{"RequestListForm"};
inline constexpr ScreenId<NoInput> RequestBarresiList{"RequestBarresiListForm"};
inline constexpr ScreenId<NoInput> RequestPardazeshList{"RequestPardazeshListForm"};
inline constexpr ScreenId<NoInput> RequestTasmimList{"RequestTasmimListForm"};
inline constexpr ScreenId<NoInput> RequestReport{"RequestReportForm"};
inline constexpr ScreenId<NoInput> ResearchList{"ResearchListForm"};
inline constexpr ScreenId<NoInput> ResearchReport{"ResearchReportForm"};
inline constexpr ScreenId<NoInput> MohagheghList{"MohagheghListForm"};
inline constexpr ScreenId<NoInput> CouncilList{"CouncilListForm"};
inline constexpr ScreenId<NoInput> CouncilReport{"CouncilReportForm"};
inline constexpr ScreenId<NoInput> MoshaverList{"MoshaverListForm"};
inline constexpr ScreenId<NoInput> OrdersList{"OrdersListForm"};
// The key is text here, so a new person is marked by an empty code instead of -1.
inline constexpr ScreenId<OtherPersonEditInput> OtherPersonEdit{"OtherPersonEditForm"};
inline constexpr ScreenId<OtherPersonSelectInput> OtherPersonSelect{"OtherPersonSelectForm"};
// The defaults open the wizard for a new order; showing order 12 read-only takes OrderEditId 12
// and OrderEditMode 2.
inline constexpr ScreenId<OrderEditInput> OrderEdit{"OrderEditForm"};
inline constexpr ScreenId<NoInput> OtherPersonList{"OtherPersonListForm"};
inline constexpr ScreenId<NoInput> OtherPersonSearch{"OtherPersonSearchForm"};
inline constexpr ScreenId<NoInput> OtherPersonFolder{"OtherPersonFolderForm"};
inline constexpr ScreenId<NoInput> FolderReport{"FolderReportForm"};
inline constexpr ScreenId<NoInput> PersonReport{"PersonReportForm"};
inline constexpr ScreenId<NoInput> OtherPersonReport{"OtherPersonReportForm"};

} // namespace casefiles::screens
