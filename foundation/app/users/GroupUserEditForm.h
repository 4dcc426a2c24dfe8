#pragma once
// The user-group editor ("گروه کاربری"): a new group (GroupUserEditId below 1) or an existing
// one. It does not convert typed Persian letters.

#include <QDialog>

class FieldChecks;
class QLineEdit;

struct GroupUserEditInput
{
    qint64 GroupUserEditId = 0;
};

class TGroupUserEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGroupUserEditForm(const GroupUserEditInput &input, QWidget *parent = nullptr);

    QLineEdit *edtGroupUserId() const { return m_id; }
    QLineEdit *edtGroupName() const { return m_name; }
    QLineEdit *edtComment() const { return m_comment; }

    void aSaveExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool idIsDuplicate();

    qint64 m_groupId = 0;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_comment = nullptr;
    FieldChecks *m_checks = nullptr;
};
