/*
 * Edits one research visit through a table that ties each control to a member of the record. The
 * constructor fills the combos and then loads the stored visit, if there is one; on saving,
 * store() adds the visit's id to the values shown and passes them on with the case file's number.
 */
#include "casefiles/research/ResearchEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/research/ResearchForms.h"
#include "casefiles/staff/StaffCombos.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"

namespace casefiles {

namespace {

using R = ResearchData::Research;
using F = FieldControl;
using T = IMEditType;

// The header's accessors find a control by its member pointer, so a member should appear in one
// row only. The researcher is the only field marked kAlways. The list is static because a
// reference to it is returned.
const QList<EditorField<R>> &researchFields()
{
    static const QList<EditorField<R>> fields{
        {"تاريخ ارجاع :", "ErjaDate", F::Date, 0, T::Date, kNever, &R::erjaDate},
        {" محقق :", "Mohaghegh", F::Choice, 0, T::AllText, kAlways, &R::scholarId},
        {"همراه :", "HamrahCombo", F::Choice, 0, T::AllText, kNever, &R::hamrahId},
        {"تاريخ تحقيق :", "TahghighDate", F::Date, 0, T::Date, kNever, &R::researchDate},
        {"وضعيت منزل :", "HomeState", F::Choice, 0, T::AllText, kNever, &R::homeStateId},
        {"نظر محقق :", "RzDBMemo1", F::Memo, 0, T::TextFarsi, kNever, &R::view},
        {"مساعدت\nپيشنهادي:", "RzDBMemo2", F::Memo, 0, T::TextFarsi, kNever, &R::help},
    };
    return fields;
}

} // namespace

TResearchEditForm::TResearchEditForm(const ResearchEditInput &input, QWidget *parent)
    : CaseRecordEditor({.formName = screens::ResearchEdit.name(),
                        .caption = QStringLiteral("اطلاعات تحقيق"),
                        .detailsCaption = QStringLiteral("جزئيات تحقيق"),
                        .picturesTable = QStringLiteral("ResearchPics"),
                        .keyColumn = QStringLiteral("ResearchId"),
                        .pictures = researchPictureTabs(true),
                        .record = QStringLiteral("تحقیق"),
                        .savedText = QStringLiteral("تحقيق ثبت شد"),
                        .blinks = false},
                       researchFields(), parent)
{
    // The combos are filled before any record is shown, so that a stored id finds its item to
    // select.
    TTahghighat::CreateMohagheghCombo(scholarCombo(), hamrahCombo());
    TPrjLib::CreateHomeStateCombo(homeStateCombo());
    // A new visit starts with no home state chosen.
    homeStateCombo()->setCurrentIndex(-1);
    // An id of 0 or less means a new visit. An id that finds no record also leaves the editor
    // blank, with no stored id set here.
    if (input.ResearchEditResearchId > 0)
        if (const auto stored = ResearchData::record(SQLConn(), input.ResearchEditResearchId))
            showStored(input.ResearchEditResearchId, *stored);
}

SaveOutcome TResearchEditForm::store(const ResearchData::Research &shown)
{
    // The record is const, so the id goes into a copy; it comes from storedId() and not from the
    // opening input, which stays at its first value after a new visit is saved.
    ResearchData::Research r = shown;
    r.id = storedId();
    return ResearchData::save(SQLConn(), r, saveWork(), folderEdit()->text(), this);
}

} // namespace casefiles
