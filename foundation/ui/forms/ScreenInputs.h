#pragma once
// What screens hand each other: one small struct per screen input, named after the unit
// variables the screen reads (keys are 64-bit). An input whose screen hands something back
// names it as `Result`; TLib::ShowDialog then returns std::optional<Result>.
//
// Each library keeps its own inputs in its own header (casefiles/forms/CaseFileInputs.h) and
// contributes the presets of its main-menu entries (foundation/app/main/MenuPresets.h); only the
// inputs of the foundation's own screens live here.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <QtGlobal>

namespace foundation {

// A screen that takes nothing.
struct NoInput
{
};

// ---- foundation screens ---------------------------------------------------------------------

struct PasswordInput // TPasswordForm
{
    qint64 PasswordUserId = 0;
};

struct ShowLogDataInput // TShowLogDataForm: the record whose history is shown
{
    QString ShowLogTableName;
    QString ShowLogTableIdName;
    QString ShowLogTableIdValue;
};

// ---- reference lists and pickers ------------------------------------------------------------

struct FolderTypeKhadamatGroupInput // TFolderTypeKhadamatGroupEditForm: the case-file type edited
{
    qint64 FolderTypeKhadamatTypeId = 0;
};

// The pickers hand back nothing (no value) when left through "بازگشت".
struct GroupSelectResult
{
    qint64 SelectedGroupId = 0;
};
struct GroupSelectInput // TGroupSelectForm
{
    using Result = GroupSelectResult;
};
struct TagSelectResult
{
    qint64 SelectedTagId = 0;
};
struct TagSelectInput // TTagSelectForm
{
    using Result = TagSelectResult;
};
struct PropertySelectResult
{
    qint64 SelectedPropertyId = 0;
    QString SelectedPropertyValue;
};
struct PropertySelectInput // TPropertySelectForm
{
    using Result = PropertySelectResult;
};

} // namespace foundation
