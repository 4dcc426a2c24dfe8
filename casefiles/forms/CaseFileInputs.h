#pragma once
// What the case-file screens take. Keys are 64-bit.

#include "casefiles/data/FoundationNamespaces.h"

#include <QString>

namespace casefiles {

// TFolderNewForm; no result when nothing was saved.
struct FolderNewResult
{
    qint64 NewFolderId = 0;
};
struct FolderNewInput
{
    using Result = FolderNewResult;
};

struct ClientFolderInput // TClientFolderForm
{
    qint64 CurrentFolderId = 0;
};

struct OtherPersonEditResult
{
    QString OtherPersonEditNationalCode; // the saved person's
};
struct OtherPersonEditInput // TOtherPersonEditForm; empty: a new person; no result when nothing was saved
{
    using Result = OtherPersonEditResult;
    QString OtherPersonEditNationalCode;
};

// TSameFolderForm: case files like the one being typed. Mode 0 family name (SameFolderText)
// and first name (SameFolderName), 1 home telephone, 2 mobile.
struct SameFolderInput
{
    QString SameFolderText;
    QString SameFolderName;
    int SameFolderMode = 0;
};

// TSamePersonForm: persons like the one being typed. Mode 0 names, 1 mobile.
struct SamePersonInput
{
    QString SamePersonText;
    QString SamePersonName;
    int SamePersonMode = 0;
};

// Screens the case-file window opens for its case file; each takes the 64-bit number.
struct FolderRequestListInput // TFolderRequestListForm
{
    qint64 FolderRequestListFolderId = 0;
};
struct SickResearchInput // TSickResearchForm
{
    qint64 SickResearchFolderId = 0;
};
struct SickCouncilInput // TSickCouncilForm
{
    qint64 SickCouncilFolderId = 0;
};
struct FolderOrderInput // TFolderOrderForm
{
    qint64 FolderOrderFolderId = 0;
};

// The editors of a case file's records, opened by form name with the case file (and the row).
struct FolderEditInput // TFolderEditForm: main data of the case file
{
    qint64 FolderEditFolderId = 0;
};
struct PersonEditInput // TPersonEditForm
{
    qint64 PersonEditFolderId = 0;
    qint64 PersonEditPersonCode = -1; // -1: a new person
};
struct GhayemEditInput // TGhayemEditForm: the guardian
{
    qint64 GhayemEditFolderId = 0;
};
struct MoarefEditInput // TMoarefEditForm: the introducer
{
    qint64 MoarefEditFolderId = 0;
};
struct FamilyDaramadEditInput // TFamilyDaramadEditForm: one income row
{
    bool FamilyDaramadIsNew = true;
    qint64 FamilyDaramadFolderId = 0;
    qint64 FamilyDaramadId = 0; // the row to change when not new
};

// TFolderPicForm: the scans of a case file.
struct FolderPicInput
{
    qint64 FolderPicFolderId = 0;
};

// TPersonPicForm: the scans of a person.
struct PersonPicInput
{
    qint64 PersonPicPersonCode = 0;
};

// The three note editors of a case file: row -1 is a new row; mode 1 edits, any other mode
// shows the row read-only.
struct SupporterEditInput // TSupporterEditForm: a help given by another charity
{
    qint64 SupporterEditHelpId = -1;
    qint64 SupporterEditFolderId = 0;
    int SupporterEditMode = 1;
};
struct ReminderEditInput // TReminderEditForm: a management instruction
{
    qint64 ReminderEditId = -1;
    qint64 ReminderEditFolderId = 0;
    int ReminderEditMode = 1;
};
struct CommentEditInput // TCommentEditForm: a comment
{
    qint64 CommentEditId = -1;
    qint64 CommentEditFolderId = 0;
    int CommentEditMode = 1;
};

// The state dialogs of a case file, opened from its window.
struct ChangeFolderStateInput // TChangeFolderStateForm: activate or deactivate
{
    qint64 ChangeFolderStateFolderId = 0;
};
struct AutoInactiveFolderInput // TAutoInactiveFolderForm: schedule the automatic deactivation
{
    qint64 AutoInactiveFolderId = 0;
};
struct DeleteFolderInput // TDeleteFolderForm: mark the case file deleted
{
    qint64 DeleteFolderFolderId = 0;
};

// TPersonMedicalForm: one medical record of a covered person (IsNew 1: a new record).
struct PersonMedicalInput
{
    qint64 PersonMedicalFolderId = 0;
    int PersonMedicalIsNew = 1;
    qint64 PersonMedicalDataId = -1;
};

// TFamilyEditForm: one relative of the household (-1: a new one).
struct FamilyEditInput
{
    qint64 FamilyEditFolderId = 0;
    qint64 FamilyEditId = -1;
};

// ---- requests ------------------------------------------------------------------------------

// TRequestEditForm: -1 a new request, otherwise the Request_Code to edit.
struct RequestEditInput
{
    qint64 RequestEditRequestCode = 0;
};

// TRequestDetailForm: the request shown.
struct RequestDetailInput
{
    qint64 RequestDetailRequestCode = 0;
};

// The review, processing and decision editors: the request of their queue.
struct RequestBarresiEditInput
{
    qint64 RequestBarresiEditRequestId = 0;
};
struct RequestPardazeshEditInput
{
    qint64 RequestPardazeshEditRequestId = 0;
};
struct RequestTasmimEditInput
{
    qint64 RequestTasmimEditRequestId = 0;
};
// The review editor's referrals: to processing with an instruction, to decision with an opinion.
struct RequestPardazeshDastorInput
{
    qint64 RequestPardazeshDastorRequestId = 0;
};
struct NazarModirEditInput
{
    qint64 NazarModirEditRequestId = 0;
};

// ---- research visits, counselling sessions and their staff -----------------------------------

struct ResearchEditInput // TResearchEditForm: -1 a new visit, otherwise the ResearchId
{
    qint64 ResearchEditResearchId = -1;
};
struct ResearchDetailInput // TResearchDetailForm
{
    qint64 ResearchDetailResearchId = 0;
};
struct CouncilEditInput // TCouncilEditForm: -1 a new session, otherwise the CouncilId
{
    qint64 CouncilEditCouncilId = -1;
};
struct CouncilDetailInput // TCouncilDetailForm
{
    qint64 CouncilDetailCouncilId = 0;
};
struct MohagheghEditInput // TMohagheghEditForm: -1 a new researcher, otherwise the ScholarId
{
    qint64 MohagheghEditScholarId = -1;
};
struct MoshaverEditInput // TMoshaverEditForm: -1 a new counsellor, otherwise the AdvisorId
{
    qint64 MoshaverEditAdvisorId = -1;
};

// ---- pickers ---------------------------------------------------------------------------------

// TOtherPersonSelectForm ("OtherPersonSelectForm"): a person helped without a case file.
// No result (or an empty code) means nothing was chosen.
struct OtherPersonSelectResult
{
    QString SelectedOtherNationalCode;
    QString SelectedOtherPersonName;
};
struct OtherPersonSelectInput
{
    using Result = OtherPersonSelectResult;
};

// The case-file pickers opened by the payment desks, the expense statement, the case-file
// report and the shop. No result means nothing was chosen.
struct FolderSelectResult // TFolderSelectForm: a person's case file
{
    qint64 FolderSelectFolderId = 0;
};
struct FolderSelectInput
{
    using Result = FolderSelectResult;
};
struct MadadjooSearchResult // TMadadjooSearchForm: a case file
{
    qint64 MadadjooSearchFolderId = 0;
};
struct MadadjooSearchInput
{
    using Result = MadadjooSearchResult;
};
struct GroupSearchResult // TGroupSearchForm: a case-file group
{
    qint64 GroupSearchGroupId = 0;
};
struct GroupSearchInput
{
    using Result = GroupSearchResult;
};
struct GetFolderIdResult // TGetFolderIdForm: the case file of a new sale
{
    qint64 GetFolderIdFolderId = 0;
    QString GetFolderIdNationalCode; // the person without a case file, on the general case file
};
struct GetFolderIdInput
{
    using Result = GetFolderIdResult;
};

// ---- standing payment orders ----------------------------------------------------------------

// TOrderEditForm: OrderEditId -1 a new order; mode 1 edits (the wizard), 2 shows it read-only.
// OrderEditNationalCode: the person without a case file chosen for the general case file.
struct OrderEditInput
{
    qint64 OrderEditId = -1;
    int OrderEditMode = 1;
    QString OrderEditNationalCode;
};

} // namespace casefiles
