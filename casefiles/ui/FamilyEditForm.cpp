/*
 * Edits one relative with the same Relative record for both the inputs and the storage, so nothing
 * is converted on the way. The constructor fills the two lists, prepares a new or stored record
 * and shows it; store() passes the edited record on to RelativeData. The class has no members of
 * its own, so the key and the case file number travel inside the record.
 */
#include "casefiles/ui/FamilyEditForm.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibUi.h"

namespace casefiles {

using RelativeData::Relative;

namespace {

const QList<EditorField<Relative>> &relativeFields()
{
    using C = FieldControl;
    using T = IMEditType;
    using R = Relative;
    // Relation, name and family name are required (kAlways); the other nine inputs may stay empty.
    static const QList<EditorField<R>> fields{
        {"نسبت :", "RelationId", C::Choice, 0, T::AllText, kAlways, &R::relationId},
        {"نام :", "Name", C::Edit, 100, T::TextFarsi, kAlways, &R::name},
        {"نام خانوادگي :", "Family", C::Edit, 80, T::TextFarsi, kAlways, &R::family},
        {"ش شناسنامه :", "IdCertNo", C::Edit, 50, T::Number, kNever, &R::idCertNo},
        {"کد ملي :", "NatCode", C::Edit, 10, T::Codemeli, kNever, &R::natCode},
        {"سال تولد :", "BirthYear", C::Edit, 4, T::Number, kNever, &R::birthYear},
        {"شغل :", "JobId", C::Choice, 0, T::AllText, kNever, &R::jobId},
        {"تلفن منزل :", "Tell", C::Edit, 11, T::Tel, kNever, &R::tell},
        {"تلفن همراه :", "Cell", C::Edit, 11, T::Mobile, kNever, &R::cell},
        {"آدرس منزل :", "Addr", C::Edit, 150, T::TextFarsi, kNever, &R::addr},
        {"تلفن محل كار :", "TellJob", C::Edit, 11, T::Tel, kNever, &R::tellJob},
        {"آدرس محل كار :", "AddrJob", C::Edit, 150, T::TextFarsi, kNever, &R::addrJob},
    };
    return fields;
}

} // namespace

TFamilyEditForm::TFamilyEditForm(const FamilyEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::FamilyEdit.name(),
                    .caption = QStringLiteral("اطلاعات بستگان"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("اطلاعات بستگان"),
                    .pairsPerRow = 2},
                   relativeFields(), parent)
{
    checks()->setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"), true);
    // Both lists are filled before showRecord, so that the stored job and relation have items to
    // select.
    TClient::CreateJobCombo(combo(&Relative::jobId));
    TClient::CreateRelationCombo(combo(&Relative::relationId));
    Relative shown{.folderId = input.FamilyEditFolderId};
    // An id of -1 asks for a new relative: the record then keeps its default id and has only the
    // case file number set.
    if (input.FamilyEditId != -1) {
        // A row gone meanwhile keeps its key, so that the save says so.
        shown.id = input.FamilyEditId;
        // The row is looked up by its key alone, and the stored record replaces the whole prepared
        // one, folderId included.
        if (const auto stored = RelativeData::read(SQLConn(), input.FamilyEditId))
            shown = *stored;
    }
    showRecord(shown);
    TLib::installKafoYe(this);
}

SaveOutcome TFamilyEditForm::store(const Relative &relative)
{
    // The dialog passes itself along as the last argument, so it must still be open while the save
    // runs.
    return RelativeData::save(SQLConn(), relative, this);
}

} // namespace casefiles
