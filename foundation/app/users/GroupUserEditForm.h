#pragma once
// The user-group editor ("گروه کاربری"): a new group (GroupUserEditId below 1) or an existing
// one. It does not convert typed Persian letters.

#include "foundation/app/users/UsersData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/RecordEditor.h"

class QLineEdit;

namespace foundation {

struct GroupUserEditInput
{
    qint64 GroupUserEditId = 0;
};

class TGroupUserEditForm : public RecordEditor<UsersData::Group>
{
public:
    explicit TGroupUserEditForm(const GroupUserEditInput &input, QWidget *parent = nullptr);

    QLineEdit *edtGroupUserId() const { return edit(&UsersData::Group::GroupUserId); }
    QLineEdit *edtGroupName() const { return edit(&UsersData::Group::GroupName); }
    QLineEdit *edtComment() const { return edit(&UsersData::Group::Comment); }

protected:
    bool readyToSave() override;
    SaveOutcome store(const UsersData::Group &group) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool idIsDuplicate();

    qint64 m_groupId = 0;
};

} // namespace foundation
