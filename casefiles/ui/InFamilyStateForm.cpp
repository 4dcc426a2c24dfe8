#include "casefiles/ui/InFamilyStateForm.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"

namespace casefiles {

const ListDescriptor &TInFamilyStateForm::descriptor()
{
    static const ListDescriptor d = [] {
        ListDescriptor d;
        d.formName = screens::InFamilyState.name();
        d.title = QStringLiteral("وضعیت در خانواده");
        d.table = QStringLiteral("InFamilyState");
        d.keyColumn = QStringLiteral("InFamilyStateId");
        d.keyCaption = QStringLiteral("شماره");
        d.textColumn = QStringLiteral("InFamilyStateName");
        d.textCaption = QStringLiteral("وضعیت در خانواده");
        d.textLength = 100;
        d.check = ListTextCheck::None;
        d.cancelKey = QKeySequence(Qt::CTRL | Qt::Key_Backspace);
        d.usedBy = {{QStringLiteral("Person"), QStringLiteral("InFamilyStateId")}};
        return d;
    }();
    return d;
}

TInFamilyStateForm::TInFamilyStateForm(QWidget *parent) : TListEditForm(descriptor(), parent) {}

} // namespace casefiles
