#pragma once
// What screens hand each other: one small struct per screen input, named after the unit
// variables the screen reads (keys are 64-bit). An input whose screen hands something back
// names it as `Result`; TLib::ShowDialog then returns std::optional<Result>.
//
// A later library keeps its own inputs in its own header (e.g. casefiles/forms/...Inputs.h);
// the registry works with any type. Only the inputs the foundation itself sends (main menu,
// user panel) live here.

#include <QString>
#include <QtGlobal>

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

// ---- screens of later libraries opened from the main menu ----------------------------------

struct FolderNewResult
{
    qint64 NewFolderId = 0;
};
struct FolderNewInput // TFolderNewForm; no result when nothing was saved
{
    using Result = FolderNewResult;
};

struct ClientFolderInput // TClientFolderForm
{
    qint64 CurrentFolderId = 0;
};

struct ShopKalaGroupInput // TShopKalaGroupForm
{
    qint64 ShopKalaGroupShopId = 0;
};
struct ShopKalaInput // TShopKalaForm
{
    qint64 ShopKalaShopId = 0;
};
struct ShopInListInput // TShopInListForm
{
    qint64 ShopInListShopId = 0;
};
struct ShopOutListInput // TShopOutListForm
{
    qint64 ShopOutListShopId = 0;
};

struct JahiziehNewInput // TJahiziehNewForm
{
    qint64 JahiziehNewId = 0;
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
