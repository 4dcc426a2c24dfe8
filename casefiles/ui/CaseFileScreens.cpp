#include "casefiles/ui/CaseFileScreens.h"
#include "casefiles/ui/FolderNewForm.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/ui/forms/FormRegistry.h"

void RegisterCaseFileScreens()
{
    FormRegistry::add(QStringLiteral("FolderNewForm"),
                      [](QWidget *parent) -> QWidget * { return new TFolderNewForm(parent); });
    // Opened by name with an empty input they list nothing; the registration screens open them
    // with what was typed.
    FormRegistry::add(QStringLiteral("SameFolderForm"),
                      [](QWidget *parent) -> QWidget * { return new TSameFolderForm({}, parent); });
    FormRegistry::add(QStringLiteral("SamePersonForm"),
                      [](QWidget *parent) -> QWidget * { return new TSamePersonForm({}, parent); });
}
