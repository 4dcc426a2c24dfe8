#pragma once
// The case file's and its persons' columns, each described once for every screen that edits
// them: object name, control kind, text rule, required switch (a Setting's name, "always", or
// "" for never) and width; the screen gives the caption. And the setup of the long editors
// built on them.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QList>
#include <functional>

namespace foundation {
class FieldChecks;
} // namespace foundation
class QComboBox;

namespace casefiles {

namespace FolderNewFields {

struct Field
{
    const char *label;
    const char *name; // object name of the control
    FieldControl control;
    IMEditType type;     // edits and memos
    const char *require; // Setting name, "always", or "" for never
    int maxLength = 0;   // the column's width (money: digits, at most 15)
};

// A column of the person or of the case file, as every screen that edits it describes it, under
// `caption`.
Field person(const char *caption, const char *name);
Field folder(const char *caption, const char *name);

// The setup of the long registration editors (new case file, main data, person): three fields
// to a row scrolling on a low screen, memos low, the status line before the buttons, failures
// told in the error box, the required switches read once from Setting.
EditorSetup registrationSetup(const QString &formName, const QString &caption, const QString &primaryText);

// What the long editors share once built: the status line named "lblStatus", a save with red
// fields refused with MsgFieldsWrong, blinking, and the Arabic Kaf and Ye typed as Persian ones.
void finishSetup(EditorBase *editor);
inline constexpr const char MsgFieldsWrong[] = "اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است";

// The person's life: an empty birth or death date only tells (while its Setting asks for it and
// the date can be typed); the cause of death is asked for only while it can be chosen, and
// Delete never empties it.
void lifeChecks(FieldChecks *checks, const EditorSetup &setup, TSolarDatePicker *birth, TSolarDatePicker *death,
                QComboBox *deathReason);
// A date that only tells: left empty while it can be typed and `asked`, it shows `missing`; it
// never blocks the save.
std::function<int(int)> dateThatTells(TSolarDatePicker *date, const QString &missing, bool asked);

// A look-up of look-alikes (a case file with the same name, mobile, ...) run after `field`'s
// check: `lookUp` returns true once it has spoken, and it then stays quiet until one of
// `armedBy` is edited again.
void lookAlikes(FieldChecks *checks, QWidget *field, const QList<QLineEdit *> &armedBy, std::function<bool()> lookUp);

// The column as an editor field holding `column` of the record.
template <class Record> EditorField<Record> editorField(const Field &f, FieldColumn<Record> column)
{
    return {f.label, f.name, f.control, f.maxLength, f.type, f.require, column};
}

} // namespace FolderNewFields

} // namespace casefiles
