#include "foundation/app/lists/ListForms.h"

#include "foundation/app/lists/FolderTypeKhadamatGroupEditForm.h"
#include "foundation/app/lists/GroupListForm.h"
#include "foundation/app/lists/KhadamatTypeListForm.h"
#include "foundation/app/lists/SelectForms.h"
#include "foundation/ui/forms/FormRegistry.h"

namespace {
template <typename T> void add(const QString &formName)
{
    FormRegistry::add(formName, [](QWidget *parent) -> QWidget * { return new T(parent); });
}
} // namespace

void registerListScreens()
{
#define VELNORA_REGISTER_LIST(ClassName, formName) add<ClassName>(QStringLiteral(formName));
    VELNORA_LIST_FORMS(VELNORA_REGISTER_LIST)
#undef VELNORA_REGISTER_LIST
    add<TGroupListForm>(QStringLiteral("GroupListForm"));
    FormRegistry::addForm<TGroupSelectForm, GroupSelectInput>(QStringLiteral("GroupSelectForm"));
    FormRegistry::addForm<TTagSelectForm, TagSelectInput>(QStringLiteral("TagSelectForm"));
    FormRegistry::addForm<TPropertySelectForm, PropertySelectInput>(QStringLiteral("PropertySelectForm"));
    FormRegistry::addForm<TFolderTypeKhadamatGroupEditForm, FolderTypeKhadamatGroupInput>(
        QStringLiteral("FolderTypeKhadamatGroupEditForm"));
    add<TKhadamatTypeListForm>(QStringLiteral("KhadamatTypeListForm"));
}
