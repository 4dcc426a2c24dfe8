/*
 * Runs three modal pickers on one shared dialog frame. The base constructor lays out the title,
 * the combo and the buttons, and each derived constructor then fills the combo from the database.
 * Select checks the choice, stores it in m_result and accepts the dialog; formResult later turns
 * that into an optional, with id 0 standing for nothing chosen.
 */
#include "foundation/app/lists/SelectForms.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/ScreenActions.h"

#include "foundation/app/lists/GroupData.h"
#include "foundation/app/lists/ListData.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace foundation {

namespace {

// Preselects the first row so that the user can confirm at once. An empty list gets index -1,
// which chosen() rejects.
void fillFirst(QComboBox *combo, const QList<LookupItem> &rows)
{
    TPrjLib::Fill(combo, rows);
    combo->setCurrentIndex(rows.isEmpty() ? -1 : 0);
}

} // namespace

TSelectFormBase::TSelectFormBase(const QString &formName, const QString &title, const QString &comboCaption,
                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo"));
    m_combo->setEditable(false);
    m_combo->setMinimumWidth(240);
    auto *form = new QFormLayout;
    form->addRow(comboCaption, m_combo);

    // Select is pure virtual here, so it may only be called once the derived object exists. The
    // lambda meets that, as it runs when the user triggers the action and not during construction.
    QAction *select = TLib::addScreenAction(this, QStringLiteral("aSelect"), QStringLiteral("انتخاب"),
                                            QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { Select(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ListKit::button(select, this));
    buttons->addStretch();
    buttons->addWidget(ListKit::button(back, this));

    // The order of these three items matters: addValueField finds the form layout by its position,
    // 1, between the title at 0 and the buttons at 2.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(title, this));
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The casts are unchecked and rely on the layout the constructor built. Putting another item above
// the form there means changing the index here too.
void TSelectFormBase::addValueField(QLineEdit *edit, const QString &caption)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    auto *form = static_cast<QFormLayout *>(layout->itemAt(1)->layout());
    form->addRow(caption, edit);
}

// An item with an empty caption counts as no choice, just like index -1.
bool TSelectFormBase::chosen() const
{
    return m_combo->currentIndex() >= 0 && !m_combo->currentText().isEmpty();
}

TGroupSelectForm::TGroupSelectForm(const GroupSelectInput &, QWidget *parent)
    : TSelectFormBase(foundation::screens::GroupSelect.name(), QStringLiteral("انتخاب گروه"), QStringLiteral("گروه :"),
                      parent)
{
    TPrjLib::Fill(m_combo, GroupData::pickerItems(GroupData::treeOrder(SQLConn())));
}

// Without a valid choice the dialog simply stays open. The result is stored before accept(), so it
// is ready when the caller resumes.
void TGroupSelectForm::Select()
{
    if (!chosen())
        return;
    m_result.SelectedGroupId = m_combo->currentData().toLongLong();
    accept();
}

TTagSelectForm::TTagSelectForm(const TagSelectInput &, QWidget *parent)
    : TSelectFormBase(foundation::screens::TagSelect.name(), QStringLiteral("انتخاب کلید واژه"),
                      QStringLiteral("کلید واژه :"), parent)
{
    fillFirst(m_combo, ListData::tagItems(SQLConn()));
}

void TTagSelectForm::Select()
{
    if (!chosen())
        return;
    m_result.SelectedTagId = m_combo->currentData().toLongLong();
    accept();
}

TPropertySelectForm::TPropertySelectForm(const PropertySelectInput &, QWidget *parent)
    : TSelectFormBase(foundation::screens::PropertySelect.name(), QStringLiteral("انتخاب ویژگی"),
                      QStringLiteral("ویژگی :"), parent)
{
    fillFirst(m_combo, ListData::propertyItems(SQLConn()));
    // The base constructor has already run, so the form layout exists and the value row lands
    // below the combo.
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("ValueEdit"));
    addValueField(m_value, QStringLiteral("مقدار :"));
}

void TPropertySelectForm::Select()
{
    // A property needs both parts, so an empty value keeps the dialog open even when a property is
    // chosen.
    if (!chosen() || m_value->text().isEmpty())
        return;
    m_result.SelectedPropertyId = m_combo->currentData().toLongLong();
    m_result.SelectedPropertyValue = m_value->text();
    accept();
}

// m_result is written only in Select, so leaving through the return action keeps the initial id.
// Real group ids must therefore never be 0, or an accepted choice would be reported as none.
std::optional<GroupSelectResult> TGroupSelectForm::formResult() const
{
    if (m_result.SelectedGroupId == 0)
        return std::nullopt;
    return m_result;
}

std::optional<TagSelectResult> TTagSelectForm::formResult() const
{
    if (m_result.SelectedTagId == 0)
        return std::nullopt;
    return m_result;
}

std::optional<PropertySelectResult> TPropertySelectForm::formResult() const
{
    if (m_result.SelectedPropertyId == 0)
        return std::nullopt;
    return m_result;
}

} // namespace foundation
