#include "foundation/app/lists/ListForms.h"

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

void RegisterListScreens()
{
#define VELNORA_REGISTER_LIST(ClassName, formName) add<ClassName>(QStringLiteral(formName));
    VELNORA_LIST_FORMS(VELNORA_REGISTER_LIST)
#undef VELNORA_REGISTER_LIST
    add<TGroupListForm>(QStringLiteral("GroupListForm"));
    add<TGroupSelectForm>(QStringLiteral("GroupSelectForm"));
    add<TTagSelectForm>(QStringLiteral("TagSelectForm"));
    add<TPropertySelectForm>(QStringLiteral("PropertySelectForm"));
    add<TKhadamatTypeListForm>(QStringLiteral("KhadamatTypeListForm"));
}
