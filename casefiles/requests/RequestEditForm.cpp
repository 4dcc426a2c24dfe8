/*
 * Edits one request on top of the generic record editor, driven by a field table that ties each
 * control to a member of RequestData::Request. A code above zero in the input loads the stored
 * row; otherwise the form starts as a new request. Saving goes through store, which inserts or
 * updates depending on storedId, and setStored locks the code field once there is a stored row.
 */
#include "casefiles/requests/RequestEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/requests/TRequest.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QKeyEvent>

namespace casefiles {

namespace {

using R = RequestData::Request;
using F = FieldControl;
using T = IMEditType;

const QList<EditorField<R>> &requestFields()
{
    // The list is static because a reference to it is returned and handed to the base constructor.
    static const QList<EditorField<R>> fields{
        {"كد درخواست :", "RzDBEdit5", F::Edit, 0, T::Number, kAlways, &R::code},
        {"تاريخ درخواست :", "DateStart", F::Date, 0, T::Date, kNever, &R::date},
        {"نوع درخواست :", "RzComboBox1", F::Choice, 0, T::AllText, kAlways, &R::typeId},
        {"درخواست :", "RzDBExpandEdit1", F::Edit, 100, T::TextFarsi, kAlways, &R::subject},
    };
    return fields;
}

} // namespace

TRequestEditForm::TRequestEditForm(const RequestEditInput &input, QWidget *parent)
    : CaseRecordEditor({.formName = screens::RequestEdit.name(),
                        .caption = QStringLiteral("اطلاعات درخواست"),
                        .detailsCaption = QStringLiteral("جزئیات درخواست"),
                        .picturesTable = QStringLiteral("RequestPics"),
                        .keyColumn = QStringLiteral("Request_Code"),
                        .pictures = requestPictureTabs(true),
                        .record = QStringLiteral("درخواست"),
                        .savedText = QStringLiteral("درخواست ثبت شد"),
                        .blinks = true,
                        .missingDate = QStringLiteral("تاریخ درخواست مشخص نشده است.")},
                       requestFields(), parent, &R::date)
{
    // A code is a positive number.
    QLineEdit *code = codeEdit();
    checks()->addCheck(code, [code](int errors) { return TLib::CheckEdit(code, IMEditType::Number, true, errors, 1); });
    code->installEventFilter(this);
    TLib::installKafoYe(this);
    // The types are filled in before a stored request is shown, so that its type has an entry to
    // select.
    TRequest::CreateRequestTypeCombo(typeCombo());
    // With a code of 0, or one that has no record, nothing is shown and the editor stays in its
    // new state.
    if (input.RequestEditRequestCode > 0)
        if (const auto stored = RequestData::record(SQLConn(), input.RequestEditRequestCode))
            showStored(input.RequestEditRequestCode, *stored);
}

void TRequestEditForm::setStored(qint64 code)
{
    CaseRecordEditor::setStored(code);
    // Code 0 leaves the field open for typing, while 57 makes it read-only.
    codeEdit()->setReadOnly(code > 0);
}

SaveOutcome TRequestEditForm::store(const RequestData::Request &shown)
{
    RequestData::Request r = shown;
    // The stored key wins over the field's text, so an update cannot be aimed at another row.
    if (storedId() > 0)
        r.code = storedId();
    // On success the code itself is returned as the key, whatever key the data call gave; a
    // failure is passed on unchanged.
    const SaveOutcome out = storedId() > 0 ? RequestData::update(SQLConn(), r, saveWork(), folderEdit()->text(), this)
                                           : RequestData::insert(SQLConn(), r, saveWork(), folderEdit()->text(), this);
    // the request is keyed by its code
    return out.ok() ? SaveOutcome{r.code.value_or(0), {}, {}} : out;
}

bool TRequestEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // A read-only code field fails this test, so Insert cannot replace the code of a stored
    // request.
    if (watched == codeEdit() && event->type() == QEvent::KeyPress && !codeEdit()->isReadOnly() &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        // The proposal overwrites what was typed, and returning true keeps the key from the line
        // edit.
        codeEdit()->setText(QString::number(RequestData::nextCode()));
        return true;
    }
    return CaseRecordEditor::eventFilter(watched, event);
}

} // namespace casefiles
