/*
 * Enters the screens of the reference lists in the form registry, so that they can be created by
 * name. The lists of the common editor come from one macro list, the screens with classes of their
 * own are added singly.
 */
#include "foundation/app/lists/ListForms.h"

#include "foundation/app/lists/FolderTypeKhadamatGroupEditForm.h"
#include "foundation/app/lists/GroupListForm.h"
#include "foundation/app/lists/KhadamatTypeListForm.h"
#include "foundation/app/lists/SelectForms.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FormRegistry.h"

namespace foundation {

namespace {
// T must be constructible from a parent widget alone. The lambda captures nothing and makes a new
// form at each call.
template <typename T> void add(const QString &formName)
{
    FormRegistry::add(formName, [](QWidget *parent) -> QWidget * { return new T(parent); });
}
} // namespace

void registerListScreens()
{
#define VELNORA_REGISTER_LIST(ClassName, formName) add<ClassName>(QStringLiteral(formName));
    // Expands to one add() call per list, so a list added to the macro is registered too.
    VELNORA_LIST_FORMS(VELNORA_REGISTER_LIST)
#undef VELNORA_REGISTER_LIST
    FormRegistry::addForm<TGroupListForm>(foundation::screens::GroupList);
    FormRegistry::addForm<TGroupSelectForm>(foundation::screens::GroupSelect);
    FormRegistry::addForm<TTagSelectForm>(foundation::screens::TagSelect);
    FormRegistry::addForm<TPropertySelectForm>(foundation::screens::PropertySelect);
    FormRegistry::addForm<TFolderTypeKhadamatGroupEditForm>(foundation::screens::FolderTypeKhadamatGroupEdit);
    FormRegistry::addForm<TKhadamatTypeListForm>(foundation::screens::KhadamatTypeList);
}

} // namespace foundation
