/*
 * Builds the pages behind the case-file window's side tabs. create() picks the page; the list
 * pages are SideListTab objects given columns, a key field and a query, then wired with actions.
 * An editing handler checks for a loaded case file or a current row, opens its editor through
 * TLib::ShowDialog and then reads again, with reopen() for its own list or ReloadCaseFile() for
 * the whole window. Deletions go through deleteCurrent with a DeleteStyle. Handlers run long after
 * their builder has returned, so they capture pointers and values, and read the folder id and row
 * key at the click.
 */
#include "casefiles/ui/SideLists.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/SideListData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/forms/MoneyScreens.h"
#include "casefiles/ui/MembersTab.h"
#include "casefiles/ui/SideListTab.h"
#include "casefiles/ui/SidePersonTab.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"

namespace casefiles {

using Kind = SideDeleteData::Kind;
using Tab = TClientFolderForm::Tab;

namespace {

// The relatives list answers with this text when no case file is loaded, where lists such as loans
// and income return silently.
const QString kNoHead = QStringLiteral("ابتدا باید سرپرست خانواده مشخص شود.");

// Instructions, comments and supporters' help share their editors' protocol: key -1 for a
// new row, mode 1 edits and 2 shows.
template <class Input>
void noteActions(SideListTab *t, const char *prefix, ScreenId<Input> screen, Kind kind, bool newNeedsFile,
                 bool editNeedsFile, bool deleteNeedsFile)
{
    const QString p = QLatin1String(prefix);
    const QString formName = screen.name();
    // Joins prefix and suffix, so "aReminder" and "New" give "aReminderNew". Capturing p by
    // reference is fine because this lambda is used during noteActions itself and is not stored in
    // a handler.
    auto name = [&p](const char *suffix) { return (p + QLatin1String(suffix)).toLatin1(); };
    // Stored inside the handlers, so it copies t and screen. The folder id is asked from the tab
    // when the editor opens, which makes one handler serve whichever case file is loaded then.
    // Input must accept key, folder id and mode in this order.
    auto open = [t, screen](qint64 key, int mode) { TLib::ShowDialog(screen, Input{key, t->folderId(), mode}); };
    t->addListAction(
        name("New").constData(), QStringLiteral("جديد"),
        [t, open, newNeedsFile] {
            if (newNeedsFile && !t->loaded())
                return;
            // With newNeedsFile false this is reached without a case file too, and the editor then
            // receives folder id 0.
            open(-1, 1);
            t->reopen();
        },
        formName);
    t->addListAction(
        name("Edit").constData(), QStringLiteral("ويرايش"),
        [t, open, editNeedsFile] {
            // A current row is required whatever the flag says, since the row's key is what the
            // editor is opened with.
            if ((editNeedsFile && !t->loaded()) || !t->hasRow())
                return;
            open(t->currentKey(), 1);
            t->reopen();
        },
        formName);
    t->addListAction(
        name("View").constData(), QStringLiteral("مشاهده"),
        [t, open] {
            // Mode 2 changes nothing, so unlike the new and edit actions this one does not read
            // the list again.
            if (t->hasRow())
                open(t->currentKey(), 2);
        },
        formName);
    // Kept in a variable, unlike the other names, because the handler needs it again at each
    // deletion. The captured QByteArray keeps the characters alive; a bare pointer from a
    // temporary would dangle once this statement ended.
    const QByteArray deleteName = name("Delete");
    t->addListAction(deleteName.constData(), QStringLiteral("حذف"), [t, kind, deleteName, deleteNeedsFile] {
        if (deleteNeedsFile && !t->loaded())
            return;
        SideListTab::DeleteStyle style = SideListTab::commonDelete();
        // For supporters' help a refused deletion still reads the list again; reminders and
        // comments leave the rows as they were.
        style.reopenWhenRefused = kind == Kind::SupporterHelp;
        t->deleteCurrent(kind, deleteName.constData(), style);
    });
}

SideListTab *relatives(TClientFolderForm &w, QWidget *parent)
{
    // The last setup value turns on row numbers, which the other lists here leave at their default
    // of false.
    auto *t = new SideListTab(w,
                              {QStringLiteral("Relatives"),
                               {{QStringLiteral("Name"), QStringLiteral("نام"), 110},
                                {QStringLiteral("Family"), QStringLiteral("نام خانوادگي"), 130},
                                {QStringLiteral("RelationText"), QStringLiteral("نسبت"), 90},
                                {QStringLiteral("BirthYear"), QStringLiteral("سال تولد"), 70},
                                {QStringLiteral("IdCertNo"), QStringLiteral("ش شناسنامه"), 90},
                                {QStringLiteral("NatCode"), QStringLiteral("كد ملي"), 100},
                                {QStringLiteral("Tell"), QStringLiteral("تلفن"), 100},
                                {QStringLiteral("Cell"), QStringLiteral("همراه"), 100},
                                {QStringLiteral("Job"), QStringLiteral("شغل"), 100}},
                               QStringLiteral("PersonFamilyId"),
                               SideListData::relatives,
                               true},
                              parent);
    const QString form = screens::FamilyEdit.name();
    // Serves both actions: -1 asks for a new relative, another id edits that row. FamilyEditInput
    // takes the folder id first, the reverse of the order in noteActions. Reading the list again
    // is part of the lambda, so both callers get it after the dialog returns.
    auto open = [t](qint64 id) {
        TLib::ShowDialog(screens::FamilyEdit, FamilyEditInput{t->folderId(), id});
        t->reopen();
    };
    t->addListAction(
        "aFamilyNew", QStringLiteral("جديد"),
        [t, open] {
            if (!t->loaded()) {
                TLib::Message(kNoHead, IMsgType::Warning, IMsgButton::Ok);
                return;
            }
            open(-1);
        },
        form);
    t->addListAction(
        "aFamilyEdit", QStringLiteral("ويرايش"),
        [t, open] {
            if (!t->loaded() || !t->hasRow()) {
                TLib::Message(kNoHead, IMsgType::Warning, IMsgButton::Ok);
                return;
            }
            open(t->currentKey());
        },
        form);
    t->addListAction("aFamilyDelete", QStringLiteral("حذف"), [t] {
        if (!t->loaded())
            return;
        SideListTab::DeleteStyle style = SideListTab::commonDelete();
        // Both outcomes of deleting a relative are told in the window's status label, not in a
        // message box, and a refusal also reads the list again.
        style.done = TLib::Status::Told;
        style.refusal = SideListTab::DeleteStyle::Refusal::StatusRed;
        style.reopenWhenRefused = true;
        t->deleteCurrent(Kind::Relative, "aFamilyDelete", style);
    });
    return t;
}

SideListTab *reminders(TClientFolderForm &w, QWidget *parent)
{
    auto *t = new SideListTab(w,
                              {QStringLiteral("Reminders"),
                               {{QStringLiteral("Writer"), QStringLiteral("دستور دهنده"), 130},
                                {QStringLiteral("ReminderText"), QStringLiteral("متن دستور"), 320},
                                {QStringLiteral("Date"), QStringLiteral("تاريخ اجرا"), 90},
                                {QStringLiteral("Shakhs"), QStringLiteral("شخص"), 160}},
                               QStringLiteral("ReminderId"),
                               SideListData::reminders},
                              parent);
    // The three flags are for new, edit and delete in that order: here each of them first requires
    // a loaded case file.
    noteActions(t, "aReminder", screens::ReminderEdit, Kind::Reminder, true, true, true);
    return t;
}

SideListTab *comments(TClientFolderForm &w, QWidget *parent)
{
    auto *t = new SideListTab(w,
                              {QStringLiteral("Comments"),
                               {{QStringLiteral("Date"), QStringLiteral("تاريخ ثبت"), 90},
                                {QStringLiteral("CommentText"), QStringLiteral("متن توضيح"), 320},
                                {QStringLiteral("Writer"), QStringLiteral("توضيح دهنده"), 130},
                                {QStringLiteral("Shakhs"), QStringLiteral("شخص"), 160}},
                               QStringLiteral("CommentId"),
                               SideListData::comments},
                              parent);
    // No action of this list asks for a loaded case file; edit, view and delete still stop without
    // a current row.
    noteActions(t, "aComment", screens::CommentEdit, Kind::Comment, false, false, false);
    return t;
}

SideListTab *supporters(TClientFolderForm &w, QWidget *parent)
{
    auto *t = new SideListTab(w,
                              {QStringLiteral("Supporters"),
                               {{QStringLiteral("KheiriehText"), QStringLiteral("نام حامي"), 180},
                                moneyColumn(QStringLiteral("HelpPrice"), QStringLiteral("ميزان كمك"), 110),
                                {QStringLiteral("Date"), QStringLiteral("تاريخ"), 90},
                                {QStringLiteral("HelpTypeText"), QStringLiteral("نوع كمك"), 120},
                                {QStringLiteral("Babat"), QStringLiteral("بابت"), 200}},
                               QStringLiteral("KheiriehHelpId"),
                               SideListData::supporters},
                              parent);
    // Same flags as the reminders, but Kind::SupporterHelp also switches on the reading again
    // after a refused deletion.
    noteActions(t, "aSupporter", screens::SupporterEdit, Kind::SupporterHelp, true, true, true);
    return t;
}

SideListTab *medical(TClientFolderForm &w, QWidget *parent)
{
    // Built as a separate list, not inside the setup, because its columns are changed below before
    // the grid receives them.
    QList<GridColumn> columns = {{QStringLiteral("MedicineDataId"), QStringLiteral("شماره"), 60},
                                 {QStringLiteral("MedicineStateText"), QStringLiteral("بیماری"), 110},
                                 {QStringLiteral("SickReason"), QStringLiteral("دلیل بیماری"), 120},
                                 {QStringLiteral("Bimarestan"), QStringLiteral("بیمارستان"), 110},
                                 {QStringLiteral("Doctor"), QStringLiteral("دکتر"), 100},
                                 {QStringLiteral("TashkhisDate"), QStringLiteral("تاریخ تشخیص"), 90},
                                 {QStringLiteral("Daro"), QStringLiteral("دارو"), 110},
                                 {QStringLiteral("LastVisitDate"), QStringLiteral("آخرین ویزیت"), 90},
                                 {QStringLiteral("DoctorView"), QStringLiteral("نظر پزشک"), 120},
                                 {QStringLiteral("DarmanDo"), QStringLiteral("درمان های انجام شده"), 140}};
    for (GridColumn &c : columns)
        c.sortable = false; // this list has no title sorting
    auto *t = new SideListTab(
        w, {QStringLiteral("Medical"), columns, QStringLiteral("MedicineDataId"), SideListData::medical}, parent);
    const QString form = screens::PersonMedical.name();
    t->addListAction(
        "aMedicalNew", QStringLiteral("جدید"),
        [t] {
            if (!t->loaded())
                return;
            // The input is folder id, then 1 for a new record or 0 for an existing one, then the
            // record's key, which is -1 while there is none.
            TLib::ShowDialog(screens::PersonMedical, PersonMedicalInput{t->folderId(), 1, -1});
            t->reopen();
        },
        form);
    t->addListAction(
        "aMedicalEdit", QStringLiteral("ویرایش"),
        [t] {
            if (!t->hasRow())
                return;
            // The folder id comes from the row, not from the tab as in the new action. FolderId is
            // not among the grid's columns, so the medical query has to deliver it; an empty value
            // would turn into 0 here.
            TLib::ShowDialog(
                screens::PersonMedical,
                PersonMedicalInput{t->current(QStringLiteral("FolderId")).toLongLong(), 0, t->currentKey()});
            t->reopen();
        },
        form);
    // The common style is used unchanged: the question is a warning, a refusal comes in a message
    // box, and the list is not read again after it.
    t->addListAction("aMedicalDelete", QStringLiteral("حذف"),
                     [t] { t->deleteCurrent(Kind::Medical, "aMedicalDelete", SideListTab::commonDelete()); });
    return t;
}

// Loans and income report a deletion alike: asked in a confirmation box, done in black that
// stays, refused in red blinking.
SideListTab::DeleteStyle moneyDelete(bool reloadAfter)
{
    SideListTab::DeleteStyle style = SideListTab::commonDelete();
    style.confirmationBox = true;
    style.done = TLib::Status::Kept;
    style.refusal = SideListTab::DeleteStyle::Refusal::StatusBlinking;
    style.reopenWhenRefused = true;
    // Income passes true, so its deletion also reloads the whole window; loans pass false and read
    // just their own list again.
    style.reloadAfter = reloadAfter;
    return style;
}

SideListTab *loans(TClientFolderForm &w, QWidget *parent)
{
    auto *t = new SideListTab(w,
                              {QStringLiteral("Loans"),
                               {{QStringLiteral("VamId"), QStringLiteral("شماره"), 60},
                                moneyColumn(QStringLiteral("VamAmount"), QStringLiteral("مبلغ وام"), 110),
                                moneyColumn(QStringLiteral("GhestAmount"), QStringLiteral("مبلغ قسط"), 100),
                                moneyColumn(QStringLiteral("SumPaid"), QStringLiteral("اقساط پرداخت شده"), 120),
                                {QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع"), 90},
                                {QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان"), 90},
                                {QStringLiteral("VamDahande"), QStringLiteral("وام دهنده"), 130},
                                {QStringLiteral("VamCmnt"), QStringLiteral("جزئیات"), 200}},
                               QStringLiteral("VamId"),
                               SideListData::loans},
                              parent);
    const QString form = MoneyScreens::SickVamForm.name();
    // A pointer, so the handlers copy the address and not the window. They use it at each click,
    // so the window has to outlive this tab.
    TClientFolderForm *window = &w;
    t->addListAction(
        "aVamNew", QStringLiteral("جدید"),
        [t, window] {
            if (!t->loaded())
                return;
            // A new loan is marked by the flag true and key 0, not by -1 as in the note editors;
            // editing passes the row's key with false.
            TLib::ShowDialog(MoneyScreens::SickVamForm, SickVamInput{window->CurrentFolderId, 0, true});
            // Reloads the whole window, not just this list. Loading the same folder id again takes
            // the Refresh branch of loadCaseFile, which keeps the current row.
            window->ReloadCaseFile();
        },
        form);
    t->addListAction(
        "aVamEdit", QStringLiteral("ویرایش"),
        [t, window] {
            if (!t->hasRow())
                return;
            TLib::ShowDialog(MoneyScreens::SickVamForm, SickVamInput{window->CurrentFolderId, t->currentKey(), false});
            window->ReloadCaseFile();
        },
        form);
    t->addListAction("aVamDelete", QStringLiteral("حذف"),
                     [t] { t->deleteCurrent(Kind::Loan, "aVamDelete", moneyDelete(false)); });
    // Depends on a different form than the loan editor, so it can be enabled while new and edit
    // are disabled, and the other way round.
    t->addListAction(
        "aGhest", QStringLiteral("مشاهده اقساط"),
        [t] {
            if (!t->hasRow())
                return;
            TLib::ShowDialog(MoneyScreens::GhestForm, GhestInput{t->currentKey()});
            // Afterwards the loans query alone is read again, which brings the paid total in the
            // SumPaid column up to date without reloading the window.
            t->reopen();
        },
        MoneyScreens::GhestForm.name());
    return t;
}

SideListTab *income(TClientFolderForm &w, QWidget *parent)
{
    // Taken out of the column list because the footer has to be set on it first; the sum then
    // stands under the amounts.
    GridColumn price = moneyColumn(QStringLiteral("Price"), QStringLiteral("مبلغ"), 120);
    price.footer = FooterKind::Sum;
    auto *t = new SideListTab(w,
                              {QStringLiteral("Income"),
                               {{QStringLiteral("DaramadId"), QStringLiteral("شماره"), 60},
                                {QStringLiteral("DaramadTypeName"), QStringLiteral("نوع درآمد"), 140},
                                {QStringLiteral("Details"), QStringLiteral("شرح"), 240},
                                price,
                                {QStringLiteral("AsarGozarStr"), QStringLiteral("اثر گذار"), 70}},
                               QStringLiteral("DaramadId"),
                               SideListData::income},
                              parent);
    const QString form = screens::FamilyDaramadEdit.name();
    TClientFolderForm *window = &w;
    t->addListAction(
        "aDaramadNew", QStringLiteral("جدید"),
        [t, window] {
            if (!t->loaded())
                return;
            // Here the new flag comes first, then the folder id, then the key: true with key 0
            // adds a row, false with the current key edits one.
            TLib::ShowDialog(screens::FamilyDaramadEdit, FamilyDaramadEditInput{true, window->CurrentFolderId, 0});
            window->ReloadCaseFile();
        },
        form);
    t->addListAction(
        "aDaramadEdit", QStringLiteral("ویرایش"),
        [t, window] {
            if (!t->hasRow())
                return;
            TLib::ShowDialog(screens::FamilyDaramadEdit,
                             FamilyDaramadEditInput{false, window->CurrentFolderId, t->currentKey()});
            // New, edit and delete of income each end in a reload of the whole case file, so a
            // change here reaches the other tabs as well.
            window->ReloadCaseFile();
        },
        form);
    t->addListAction("aDaramadDelete", QStringLiteral("حذف"),
                     [t] { t->deleteCurrent(Kind::Income, "aDaramadDelete", moneyDelete(true)); });
    return t;
}

SideListTab *statements(TClientFolderForm &w, QWidget *parent)
{
    auto *t = new SideListTab(w,
                              {QStringLiteral("Statements"),
                               {{QStringLiteral("SorateHesabId"), QStringLiteral("شماره"), 60},
                                {QStringLiteral("SorateHesabDate"), QStringLiteral("تاريخ صورت حساب"), 110},
                                {QStringLiteral("Title"), QStringLiteral("عنوان صورتحساب"), 300}},
                               QStringLiteral("SorateHesabId"),
                               SideListData::statements},
                              parent);
    const QString form = MoneyScreens::SorateHesabEditForm.name();
    // Uses the key and mode values of the note editors, -1 for new, 1 to edit and 2 to show, but
    // SorateHesabEditInput takes the mode before the folder id. Swapping the two would still
    // compile where both convert to the field types.
    auto open = [t](qint64 id, int mode) {
        TLib::ShowDialog(MoneyScreens::SorateHesabEditForm, SorateHesabEditInput{id, mode, t->folderId()});
    };
    t->addListAction(
        "aSorateHesabNew", QStringLiteral("جديد"),
        [t, open] {
            if (!t->loaded())
                return;
            // A new statement belongs to the loaded case file, hence the check above; the editor
            // is given that folder id through open.
            open(-1, 1);
            t->reopen();
        },
        form);
    t->addListAction(
        "aSorateHesabEdit", QStringLiteral("ويرايش"),
        [t, open] {
            // The row's key is enough to find the statement, so edit and view check for a row and
            // not for the case file.
            if (!t->hasRow())
                return;
            open(t->currentKey(), 1);
            t->reopen();
        },
        form);
    t->addListAction(
        "aSorateHesabView", QStringLiteral("مشاهده"),
        [t, open] {
            if (t->hasRow())
                open(t->currentKey(), 2);
        },
        form);
    // Deletion has no form name, so it stays available whatever is registered; deleteCurrent
    // itself stops when there is no row.
    t->addListAction("aSorateHesabDelete", QStringLiteral("حذف"),
                     [t] { t->deleteCurrent(Kind::Statement, "aSorateHesabDelete", SideListTab::commonDelete()); });
    return t;
}

} // namespace

namespace SideLists {

QWidget *create(TClientFolderForm &window, TClientFolderForm::Tab which, QWidget *parent)
{
    // Each branch makes a new page and hands it to the given parent, so calling this twice for one
    // tab makes two pages. The members and the two person tabs have classes of their own; the
    // others are grids set up by the functions above.
    switch (which) {
    case Tab::Members:
        return new TMembersTab(window, parent);
    case Tab::Relatives:
        return relatives(window, parent);
    case Tab::Guardian:
        // Guardian and introducer share one class, and the kind passed here decides its query, its
        // editor and its object name.
        return new SidePersonTab(window, SideKind::Guardian, parent);
    case Tab::Introducer:
        return new SidePersonTab(window, SideKind::Introducer, parent);
    case Tab::Instructions:
        return reminders(window, parent);
    case Tab::Comments:
        return comments(window, parent);
    case Tab::Medical:
        return medical(window, parent);
    case Tab::Supporters:
        return supporters(window, parent);
    case Tab::Loans:
        return loans(window, parent);
    case Tab::Income:
        return income(window, parent);
    case Tab::Statements:
        return statements(window, parent);
    // A tab added to the enumeration without a case here ends up in this branch, so the caller
    // must be ready for nullptr.
    default:
        return nullptr;
    }
}

} // namespace SideLists

} // namespace casefiles
