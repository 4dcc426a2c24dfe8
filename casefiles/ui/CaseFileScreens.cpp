/*
 * Enters the case-file screens in FormRegistry, so that the rest of the program can open a form by
 * its name without including its header. A single function does the work: it installs a hook, lets
 * two other functions register their own groups, and then adds the remaining forms one by one.
 * Forms that need nothing but a parent widget get a small factory lambda, and forms that start
 * from given data are added together with the type of that data. No form is built here; that waits
 * until one is asked for.
 */
#include "casefiles/ui/CaseFileScreens.h"
#include "casefiles/council/CouncilEditForm.h"
#include "casefiles/council/CouncilForms.h"
#include "casefiles/council/CouncilReportForm.h"
#include "casefiles/data/ClassificationData.h"
#include "casefiles/orders/OrdersListForm.h"
#include "casefiles/persons/PaymentScreens.h"
#include "casefiles/pickers/GetFolderIdForm.h"
#include "casefiles/pickers/GroupSearchForm.h"
#include "casefiles/pickers/PickerSearchForm.h"
#include "casefiles/reports/CaseReportScreens.h"
#include "casefiles/requests/FolderRequestListForm.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/requests/RequestEditForm.h"
#include "casefiles/requests/RequestListForm.h"
#include "casefiles/requests/RequestQueueForm.h"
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
#include "foundation/ui/forms/FormRegistry.h"

// Has to run before any of these names is looked up. The names are plain strings, so the compiler
// cannot notice a misspelled one. In this list a name is the class name without its leading T, and
// the input type has Input in place of Form: TFolderNewForm, FolderNewForm, FolderNewInput.
void registerCaseFileScreens()
{
    // Not a screen, but it runs first so that the hook is in place before any form below can be
    // opened.
    ClassificationData::installGroupMoveHook();
    // These two calls register groups of their own, so a case-file form that is not listed below
    // may have been added there.
    registerCaseReportScreens();
    registerPaymentScreens();
    // The second template argument is the input the form is built from. The search screens build
    // this same form directly, as TClientFolderForm(ClientFolderInput{number}, parent), so a
    // change to that input affects them as well as this entry.
    FormRegistry::addForm<TClientFolderForm, ClientFolderInput>(QStringLiteral("ClientFolderForm"));
    // The lambda captures nothing and runs when the form is requested. The new form belongs to the
    // parent it is given, by the usual Qt ownership; with a null parent the caller has to delete
    // it.
    FormRegistry::add(QStringLiteral("FolderListForm"), [](QWidget *parent) { return new TFolderListForm(parent); });
    // Delaying construction matters here: the constructor of this form builds the whole window and
    // fills its place boxes with lookup rows, which should happen on opening and not at
    // registration.
    FormRegistry::add(QStringLiteral("PersonSearchForm"),
                      [](QWidget *parent) { return new TPersonSearchForm(parent); });
    // Like the person search, it needs no input because the user types the conditions into the
    // form itself.
    FormRegistry::add(QStringLiteral("FolderSearchForm"),
                      [](QWidget *parent) { return new TFolderSearchForm(parent); });
    FormRegistry::addForm<TFolderNewForm, FolderNewInput>(QStringLiteral("FolderNewForm"));
    FormRegistry::addForm<TSameFolderForm, SameFolderInput>(QStringLiteral("SameFolderForm"));
    FormRegistry::addForm<TSamePersonForm, SamePersonInput>(QStringLiteral("SamePersonForm"));
    // FolderEditData::save() is given this same string as its form name in the tests, so renaming
    // the screen means looking for the text there too.
    FormRegistry::addForm<TFolderEditForm, FolderEditInput>(QStringLiteral("FolderEditForm"));
    FormRegistry::addForm<TPersonEditForm, PersonEditInput>(QStringLiteral("PersonEditForm"));
    // This name also travels as text into SideRecordData::save() in the tests, beside the action
    // name aSave.
    FormRegistry::addForm<TGhayemEditForm, GhayemEditInput>(QStringLiteral("GhayemEditForm"));
    FormRegistry::addForm<TMoarefEditForm, MoarefEditInput>(QStringLiteral("MoarefEditForm"));
    FormRegistry::addForm<TFamilyDaramadEditForm, FamilyDaramadEditInput>(QStringLiteral("FamilyDaramadEditForm"));
    FormRegistry::addForm<TChangeFolderStateForm, ChangeFolderStateInput>(QStringLiteral("ChangeFolderStateForm"));
    FormRegistry::addForm<TAutoInactiveFolderForm, AutoInactiveFolderInput>(QStringLiteral("AutoInactiveFolderForm"));
    FormRegistry::addForm<TDeleteFolderForm, DeleteFolderInput>(QStringLiteral("DeleteFolderForm"));
    // Takes no input although its neighbours do, so it uses add() with a lambda and not addForm().
    FormRegistry::add(QStringLiteral("InFamilyStateForm"),
                      [](QWidget *parent) { return new TInFamilyStateForm(parent); });
    FormRegistry::addForm<TFolderPicForm, FolderPicInput>(QStringLiteral("FolderPicForm"));
    FormRegistry::addForm<TPersonPicForm, PersonPicInput>(QStringLiteral("PersonPicForm"));
    FormRegistry::addForm<TSupporterEditForm, SupporterEditInput>(QStringLiteral("SupporterEditForm"));
    FormRegistry::addForm<TReminderEditForm, ReminderEditInput>(QStringLiteral("ReminderEditForm"));
    FormRegistry::addForm<TCommentEditForm, CommentEditInput>(QStringLiteral("CommentEditForm"));
    FormRegistry::addForm<TPersonMedicalForm, PersonMedicalInput>(QStringLiteral("PersonMedicalForm"));
    FormRegistry::addForm<TFamilyEditForm, FamilyEditInput>(QStringLiteral("FamilyEditForm"));
    // From here on the lambdas call their parent p; they work like the ones above.
    FormRegistry::add(QStringLiteral("RequestListForm"), [](QWidget *p) { return new TRequestListForm(p); });
    // This list and the two after it are classes of their own, so the name alone decides which one
    // opens and no input has to tell them apart.
    FormRegistry::add(QStringLiteral("RequestBarresiListForm"),
                      [](QWidget *p) { return new TRequestBarresiListForm(p); });
    FormRegistry::add(QStringLiteral("RequestPardazeshListForm"),
                      [](QWidget *p) { return new TRequestPardazeshListForm(p); });
    FormRegistry::add(QStringLiteral("RequestTasmimListForm"),
                      [](QWidget *p) { return new TRequestTasmimListForm(p); });
    // The edit, detail and per-folder request forms carry an input, unlike the request lists and
    // the request report, which open with just a parent.
    FormRegistry::addForm<TRequestEditForm, RequestEditInput>(QStringLiteral("RequestEditForm"));
    FormRegistry::addForm<TRequestDetailForm, RequestDetailInput>(QStringLiteral("RequestDetailForm"));
    FormRegistry::addForm<TFolderRequestListForm, FolderRequestListInput>(QStringLiteral("FolderRequestListForm"));
    FormRegistry::add(QStringLiteral("RequestReportForm"), [](QWidget *p) { return new TRequestReportForm(p); });
    FormRegistry::add(QStringLiteral("ResearchListForm"), [](QWidget *p) { return new TResearchListForm(p); });
    FormRegistry::add(QStringLiteral("ResearchReportForm"), [](QWidget *p) { return new TResearchReportForm(p); });
    // The list is opened without input, while the matching edit form further down takes a
    // MohagheghEditInput.
    FormRegistry::add(QStringLiteral("MohagheghListForm"), [](QWidget *p) { return new TMohagheghListForm(p); });
    FormRegistry::addForm<TResearchEditForm, ResearchEditInput>(QStringLiteral("ResearchEditForm"));
    FormRegistry::addForm<TResearchDetailForm, ResearchDetailInput>(QStringLiteral("ResearchDetailForm"));
    FormRegistry::addForm<TSickResearchForm, SickResearchInput>(QStringLiteral("SickResearchForm"));
    FormRegistry::addForm<TMohagheghEditForm, MohagheghEditInput>(QStringLiteral("MohagheghEditForm"));
    // The council group repeats the pattern of the research group: lists and the report by lambda,
    // edit and detail forms with an input.
    FormRegistry::add(QStringLiteral("CouncilListForm"), [](QWidget *p) { return new TCouncilListForm(p); });
    FormRegistry::add(QStringLiteral("CouncilReportForm"), [](QWidget *p) { return new TCouncilReportForm(p); });
    FormRegistry::add(QStringLiteral("MoshaverListForm"), [](QWidget *p) { return new TMoshaverListForm(p); });
    FormRegistry::addForm<TCouncilEditForm, CouncilEditInput>(QStringLiteral("CouncilEditForm"));
    FormRegistry::addForm<TCouncilDetailForm, CouncilDetailInput>(QStringLiteral("CouncilDetailForm"));
    FormRegistry::addForm<TSickCouncilForm, SickCouncilInput>(QStringLiteral("SickCouncilForm"));
    FormRegistry::addForm<TMoshaverEditForm, MoshaverEditInput>(QStringLiteral("MoshaverEditForm"));
    // The picker forms take an input even where they are searches, unlike PersonSearchForm and
    // FolderSearchForm above, which start from a parent alone.
    FormRegistry::addForm<TFolderSelectForm, FolderSelectInput>(QStringLiteral("FolderSelectForm"));
    FormRegistry::addForm<TMadadjooSearchForm, MadadjooSearchInput>(QStringLiteral("MadadjooSearchForm"));
    FormRegistry::addForm<TGroupSearchForm, GroupSearchInput>(QStringLiteral("GroupSearchForm"));
    FormRegistry::addForm<TGetFolderIdForm, GetFolderIdInput>(QStringLiteral("GetFolderIdForm"));
    FormRegistry::add(QStringLiteral("OrdersListForm"), [](QWidget *p) { return new TOrdersListForm(p); });
    // To add a screen, include its header above and add one entry here under a name not yet used
    // in this function.
    FormRegistry::addForm<TFolderOrderForm, FolderOrderInput>(QStringLiteral("FolderOrderForm"));
}
