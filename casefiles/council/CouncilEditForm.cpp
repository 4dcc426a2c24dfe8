/*
 * Binds the fields of a counselling session to the shared record editor, which builds the form
 * from a table of fields and a set of texts. Opening with a stored number reads that session and
 * shows it; otherwise the form stays empty for a new one. On saving, the editor passes the values
 * on screen to store, which adds the session's number and leaves the writing to CouncilData.
 */
#include "casefiles/council/CouncilEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/council/CouncilForms.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/staff/StaffCombos.h"
#include "foundation/core/data/ConnectionForm.h"

namespace casefiles {

namespace {

using C = CouncilData::Council;
using F = FieldControl;
using T = IMEditType;

// The member pointer in each row ties a control to its value. The accessors in the header look
// controls up by the same pointers, so a row can't be removed without its accessor.
const QList<EditorField<C>> &councilFields()
{
    static const QList<EditorField<C>> fields{
        {"تاريخ مشاوره :", "DateStart", F::Date, 0, T::Date, kNever, &C::date},
        {"مشاور :", "RzComboBox1", F::Choice, 0, T::AllText, kAlways, &C::advisorId},
        {"شرح وضعيت بيمار :", "RzDBMemo1", F::Memo, 0, T::AllText, kNever, &C::sickStatus},
        {"نظر مشاور :", "RzDBMemo2", F::Memo, 0, T::AllText, kNever, &C::view},
    };
    return fields;
}

} // namespace

TCouncilEditForm::TCouncilEditForm(const CouncilEditInput &input, QWidget *parent)
    : CaseRecordEditor({.formName = screens::CouncilEdit.name(),
                        .caption = QStringLiteral("اطلاعات مشاوره"),
                        .detailsCaption = QStringLiteral("جزئيات مشاوره"),
                        .picturesTable = QStringLiteral("CouncilPics"),
                        .keyColumn = QStringLiteral("CouncilId"),
                        .pictures = councilPictureTabs(true),
                        .record = QStringLiteral("مشاوره"),
                        .savedText = QStringLiteral("مشاوره ثبت شد."),
                        .blinks = true,
                        .missingDate = QStringLiteral("تاریخ مشاوره مشخص نشده است.")},
                       councilFields(), parent, &C::date)
{
    // Filled before a stored session is shown, so that its counsellor already has an entry to be
    // selected.
    TMoshavereh::CreateMoshaverCombo(advisorCombo());
    // A number of 0 or less means a new session; a number that finds no record leaves the form
    // just as empty.
    if (input.CouncilEditCouncilId > 0)
        if (const auto stored = CouncilData::record(SQLConn(), input.CouncilEditCouncilId))
            showStored(input.CouncilEditCouncilId, *stored);
}

SaveOutcome TCouncilEditForm::store(const CouncilData::Council &shown)
{
    CouncilData::Council c = shown;
    // The values shown don't decide which session is written: the number comes from the editor's
    // own state, so a later save goes to the session stored by the first.
    c.id = storedId();
    return CouncilData::save(SQLConn(), c, saveWork(), folderEdit()->text(), this);
}

} // namespace casefiles
