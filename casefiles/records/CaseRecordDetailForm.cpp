/*
 * Shows a record read-only: the constructor puts a details tab in front of the picture tabs, and
 * derived dialogs then fill it row by row through addField and addMemo. Both remember their widget
 * under its caption, so shown() can read a text back without knowing which kind of widget holds
 * it.
 */
#include "casefiles/records/CaseRecordDetailForm.h"
#include "casefiles/kit/RecordText.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

CaseRecordDetailForm::CaseRecordDetailForm(const QString &formName, const QString &caption,
                                           const QString &detailsCaption, const QString &picturesTable,
                                           const QString &keyColumn, const QList<PictureTabs::Tab> &pictures,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_tabs = new PictureTabs(this, picturesTable, keyColumn, pictures, false, this);
    auto *details = new QWidget(m_tabs);
    m_fields = new QFormLayout(details);
    // The picture tabs already exist, so the details page goes in ahead of them and is then
    // selected; inserting a tab before the current one would leave a picture tab showing.
    m_tabs->insertTab(0, details, detailsCaption);
    m_tabs->setCurrentIndex(0);
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
}

void CaseRecordDetailForm::addField(const QString &caption, const QString &text)
{
    auto *edit = new QLineEdit(text, m_fields->parentWidget());
    edit->setReadOnly(true);
    m_fields->addRow(caption, edit);
    // The caption is the key: a second row with the same caption still appears on the form, but
    // shown() then finds only the later one.
    m_shown.insert(caption, edit);
}

void CaseRecordDetailForm::addMemo(const QString &caption, const QString &text)
{
    auto *memo = rightToLeftMemo(new QPlainTextEdit(text, m_fields->parentWidget()));
    memo->setReadOnly(true);
    memo->setFixedHeight(60);
    m_fields->addRow(caption, memo);
    m_shown.insert(caption, memo);
}

QString CaseRecordDetailForm::shown(const QString &caption) const
{
    // An unknown caption looks up as a null widget, which shownText has to turn into the empty
    // text.
    return shownText(m_shown.value(caption));
}

} // namespace casefiles
