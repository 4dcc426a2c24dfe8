#pragma once
// TInFamilyStateForm ("InFamilyStateForm"): the list of a member's positions in the family,
// kept with the one list editor. A state still held by a person is not deleted.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/app/lists/ListEditForm.h"

namespace casefiles {

class TInFamilyStateForm : public TListEditForm
{
    Q_OBJECT
public:
    explicit TInFamilyStateForm(QWidget *parent = nullptr);

    static const ListDescriptor &descriptor();
};

} // namespace casefiles
