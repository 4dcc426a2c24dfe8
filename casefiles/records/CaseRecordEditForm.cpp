#include "casefiles/records/CaseRecordEditForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/kit/FieldForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

CaseRecordEditForm::CaseRecordEditForm(const QString &formName, const QString &caption, const QString &detailsCaption,
                                       const QString &picturesTable, const QString &keyColumn,
                                       const QList<PictureTabs::Tab> &pictures, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_tabs = new PictureTabs(this, picturesTable, keyColumn, pictures, true, this);
    auto *details = new QWidget(m_tabs);
    m_fields = new QFormLayout(details);
    m_folder = new QLineEdit(details);
    m_folder->setObjectName(QStringLiteral("RzEdit1"));
    TLib::attachFormatter(m_folder, TLib::LiveFormat::NumberDigitsOnly);
    m_member = new QComboBox(details);
    m_member->setObjectName(QStringLiteral("Person"));
    m_member->setMinimumWidth(220);
    m_fields->addRow(QStringLiteral("شماره پرونده :"), m_folder);
    m_fields->addRow(QStringLiteral("شخص :"), m_member);
    FieldForm::enterMovesOn(m_folder);
    FieldForm::enterMovesOn(m_member);
    m_lastField = m_member;
    m_tabs->insertTab(0, details, detailsCaption);
    m_tabs->setCurrentIndex(0);
    connect(m_folder, &QLineEdit::textChanged, this, [this] { fillMembers(); });

    m_aSave = TLib::addScreenAction(this, QStringLiteral("Save"), QStringLiteral("ذخيره"), TLib::kSaveKey,
                                    [this] { SaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("Return"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    m_checks = new FieldChecks(m_aSave, this);
    m_checks->addEdit(m_folder, IMEditType::Number, true);
    m_checks->addCombo(m_member, true);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("InfoLabel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(m_aSave, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    m_folder->setFocus();
}

void CaseRecordEditForm::addField(const QString &label, QWidget *field)
{
    m_fields->addRow(label, field);
    QWidget::setTabOrder(m_lastField, field);
    m_lastField = field;
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->setTabChangesFocus(true);
    else if (!qobject_cast<TSolarDatePicker *>(field))
        FieldForm::enterMovesOn(field);
}

void CaseRecordEditForm::SaveExecute()
{
    save();
}

void CaseRecordEditForm::fillMembers()
{
    const qint64 folderId = m_folder->text().trimmed().toLongLong();
    if (folderId > 0)
        TPrjLib::CreateFolderActiveMemembersCombo(m_member, folderId);
    else
        m_member->clear();
}

void CaseRecordEditForm::showFolder(qint64 folderId, qint64 personCode)
{
    m_folder->setText(folderId > 0 ? QString::number(folderId) : QString());
    if (personCode > 0)
        m_member->setCurrentIndex(m_member->findData(personCode));
}

void CaseRecordEditForm::showStoredPerson(qint64 personCode)
{
    showFolder(TPrjLib::PersonIdToFolderId(personCode), personCode);
    if (memberCode() != personCode)
        m_member->setCurrentIndex(-1);
}

void CaseRecordEditForm::setStored(qint64 id)
{
    m_stored = id;
    m_tabs->setKey(id);
}

QString CaseRecordEditForm::saveWork(const QString &record) const
{
    return (m_stored > 0 ? QStringLiteral("ويرايش ") : QStringLiteral("ثبت ")) + record + QStringLiteral(" پرونده ") +
           m_folder->text() + QStringLiteral(" شخص ") + m_member->currentText();
}

qint64 CaseRecordEditForm::memberCode() const
{
    return m_member->currentIndex() >= 0 ? m_member->currentData().toLongLong() : 0;
}

void CaseRecordEditForm::addDateField(TSolarDatePicker *date)
{
    TLib::todayOnInsert(date);
    date->installEventFilter(this); // the screen's own keys in its dates
}

} // namespace casefiles
