#include "foundation/app/users/GroupUserEditForm.h"
#include "foundation/core/lib/TLibData.h"

#include "foundation/app/users/UsersData.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

TGroupUserEditForm::TGroupUserEditForm(const GroupUserEditInput &input, QWidget *parent)
    : QDialog(parent), m_groupId(input.GroupUserEditId > 0 ? input.GroupUserEditId : 0)
{
    setObjectName(QStringLiteral("GroupUserEditForm"));
    setWindowTitle(QStringLiteral("گروه کاربری"));

    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("edtGroupUserId"));
    m_id->setMaxLength(10);
    TLib::attachFormatter(m_id, TLib::LiveFormat::NumberDigitsOnly);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtGroupName"));
    m_name->setMaxLength(50);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("edtComment"));
    m_comment->setMaxLength(100);
    m_comment->setMinimumWidth(320);

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {}, [this] { reject(); });
    m_checks = new FieldChecks(save, this);
    m_checks->addEdit(m_id, IMEditType::Number, true, 1, std::numeric_limits<qint32>::max());
    m_checks->addEdit(m_name, IMEditType::AllText, true);
    m_id->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("كد :"), m_id);
    form->addRow(QStringLiteral("گروه كاربري :"), m_name);
    form->addRow(QStringLiteral("وظايف و مسئوليت ها :"), m_comment);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(save, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    if (m_groupId > 0) {
        if (const std::optional<UsersData::Group> g = UsersData::group(m_groupId)) {
            m_id->setText(QString::number(g->GroupUserId));
            m_name->setText(g->GroupName);
            m_comment->setText(g->Comment);
        }
    }
}

bool TGroupUserEditForm::idIsDuplicate()
{
    const QString text = TLib::latinDigits(m_id->text().trimmed());
    if (text.isEmpty() || !UsersData::groupIdTaken(text.toLongLong(), m_groupId))
        return false;
    TLib::Message(QStringLiteral("کد وارد شده تکراری است."), IMsgType::Error, IMsgButton::Ok);
    m_id->setFocus();
    return true;
}

bool TGroupUserEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_id && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && m_id->text().trimmed().isEmpty()) {
        m_id->setText(QString::number(UsersData::proposedGroupId()));
        return true;
    }
    // Checked only when the text changed since the last warning, so leaving the dialog stays possible.
    if (watched == m_id && event->type() == QEvent::FocusOut && isVisible() &&
        m_id->property("velnoraChecked").toString() != m_id->text()) {
        m_id->setProperty("velnoraChecked", m_id->text());
        idIsDuplicate();
    }
    return QDialog::eventFilter(watched, event);
}

void TGroupUserEditForm::aSaveExecute()
{
    // Red fields: the frames say it, no message.
    if (!m_checks->passes(nullptr))
        return;
    const UsersData::Group g{TLib::latinDigits(m_id->text().trimmed()).toLongLong(), m_name->text().trimmed(),
                             m_comment->text().trimmed()};
    try {
        if (UsersData::saveGroup(g, m_groupId) == UsersData::Refusal::IdTaken) {
            m_id->setProperty("velnoraChecked", m_id->text());
            idIsDuplicate();
            return;
        }
    } catch (const std::exception &e) {
        TLib::recordError(e, this, QString()); // the box keeps its own words; the log has the cause
        TLib::Message(QStringLiteral("!!!امكان ذخيره درست اطلاعات وجود ندارد"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    accept();
}
