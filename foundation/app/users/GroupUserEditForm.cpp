/*
 * Shows a three-field dialog that both creates and changes a user group, with m_groupId telling
 * the two apart: 0 is a new group, above 0 the one being edited. The constructor fills the fields
 * from the database for an existing group. A taken id is caught at three points: when the id field
 * loses focus, in readyToSave, and in the save itself, whose refusal store turns into the same
 * text. The two look-ups share the property velnoraChecked, which holds the id text last looked
 * up.
 */
#include "foundation/app/users/GroupUserEditForm.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

namespace foundation {

using UsersData::Group;

namespace {

const QList<EditorField<Group>> &groupFields()
{
    static const QList<EditorField<Group>> fields{
        {"كد :", "edtGroupUserId", FieldControl::Edit, 10, IMEditType::Number, kAlways, &Group::GroupUserId},
        {"گروه كاربري :", "edtGroupName", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &Group::GroupName},
        {"وظايف و مسئوليت ها :", "edtComment", FieldControl::Edit, 100, IMEditType::AllText, kNever, &Group::Comment},
    };
    return fields;
}

const QString kIdTaken = QStringLiteral("کد وارد شده تکراری است.");

} // namespace

TGroupUserEditForm::TGroupUserEditForm(const GroupUserEditInput &input, QWidget *parent)
    : RecordEditor({.formName = QStringLiteral("GroupUserEditForm"),
                    .caption = QStringLiteral("گروه کاربری"),
                    .primaryText = QStringLiteral("کد"),
                    .failure = FailureShown::MessageBox},
                   groupFields(), parent),
      m_groupId(input.GroupUserEditId > 0 ? input.GroupUserEditId : 0)
{
    edtComment()->setMinimumWidth(320);
    // The id must lie between 1 and 2147483647, although the record carries it as a 64-bit number.
    replaceCheck(&Group::GroupUserId, [this](int n) {
        return TLib::CheckEdit(edtGroupUserId(), IMEditType::Number, true, n, 1, std::numeric_limits<qint32>::max());
    });
    edtGroupUserId()->installEventFilter(this);
    if (m_groupId > 0)
        if (const std::optional<Group> g = UsersData::group(SQLConn(), m_groupId))
            showRecord(*g);
}

bool TGroupUserEditForm::idIsDuplicate()
{
    // A blank id counts as not duplicate here; the field checks in readyToSave deal with it.
    const std::optional<qint64> id = collect().GroupUserId;
    if (!id || !UsersData::groupIdTaken(SQLConn(), *id, m_groupId))
        return false;
    TLib::Message(kIdTaken, IMsgType::Error, IMsgButton::Ok);
    edtGroupUserId()->setFocus();
    return true;
}

bool TGroupUserEditForm::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *id = edtGroupUserId();
    // Insert proposes a number just for a blank field, so a typed id is not overwritten.
    if (watched == id && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && id->text().trimmed().isEmpty()) {
        id->setText(QString::number(UsersData::proposedGroupId(SQLConn())));
        return true;
    }
    // Checked only when the text changed since the last warning, so leaving the dialog stays possible.
    if (watched == id && event->type() == QEvent::FocusOut && isVisible() &&
        id->property("velnoraChecked").toString() != id->text()) {
        // Stored before the look-up, because the warning box moves the focus itself. With a taken
        // 7, the first leave warns and the next one passes; changing it to 8 looks again.
        id->setProperty("velnoraChecked", id->text());
        idIsDuplicate();
    }
    return RecordEditor::eventFilter(watched, event);
}

bool TGroupUserEditForm::readyToSave()
{
    // The red fields first, then a taken id in its own box.
    if (!checks()->passes(status()))
        return false;
    // Marks this text as looked up, so a focus-out during or after saving does not repeat the
    // warning.
    edtGroupUserId()->setProperty("velnoraChecked", edtGroupUserId()->text());
    return !idIsDuplicate();
}

SaveOutcome TGroupUserEditForm::store(const Group &group)
{
    const UsersData::Saved saved = UsersData::saveGroup(SQLConn(), group, m_groupId, this);
    // Taken at another workstation since the look-up above.
    if (saved.refusal == UsersData::Refusal::IdTaken)
        return {0, kIdTaken, {}};
    if (saved.refusal != UsersData::Refusal::None)
        return {0, FieldChecks::refusedText(), {}};
    return saved.outcome;
}

} // namespace foundation
