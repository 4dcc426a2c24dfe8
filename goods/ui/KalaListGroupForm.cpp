/*
 * Adds ration packages by name and deletes them. The dialog is either browsing or adding, and
 * setAdding() switches all that depends on it: grid, checks, name field and buttons. There is no
 * separate mode member; the checks' editing flag answers whether an add is under way. A successful
 * save or a cancel ends adding, and the list is read again after a save or a delete.
 */
#include "goods/ui/KalaListGroupForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/PackageData.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace goods {

TKalaListGroupForm::TKalaListGroupForm(QWidget *parent)
    : GoodsListDialog({.formName = screens::KalaListGroup.name(),
                       .caption = QStringLiteral(" گروه بسته ارزاق"),
                       .columns = {{QStringLiteral("KalaListGroupId"), QStringLiteral("کد"), 60},
                                   {QStringLiteral("Text"), QStringLiteral("گروه بسته ارزاق"), 260}},
                       .keyField = QStringLiteral("KalaListGroupId")},
                      parent)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtText"));
    m_name->setMaxLength(50);
    deleteKeyRuns(m_grid->view(), m_aDelete);
    m_checks = new FieldChecks(m_aSave, this);
    m_checks->addEdit(m_name, IMEditType::TextFarsi, true);
    layOut(m_name);

    m_grid->Run(PackageData::packages());
    // Hides the name field and turns the checks off, so the dialog opens in browsing.
    setAdding(false);
    resize(460, 440);
}

// The name is cleared only on the way out, so every add starts with an empty field, also after a
// cancelled one.
void TKalaListGroupForm::setAdding(bool adding)
{
    m_grid->setEnabled(!adding);
    m_checks->setEditing(adding);
    m_name->setVisible(adding);
    showAdding(adding);
    if (!adding)
        m_name->clear();
}

void TKalaListGroupForm::aNewExecute()
{
    setAdding(true);
    m_name->setFocus();
}

void TKalaListGroupForm::aSaveExecute()
{
    // isEditing() is tested first, so a save outside an add does nothing, not even report the
    // empty name.
    if (!m_checks->isEditing() || !m_checks->passes(m_status))
        return;
    const SaveOutcome saved = PackageData::insertPackage(m_name->text().trimmed(), this);
    // Adding stays on after a failure, with the name still in the field for another try.
    if (!saved.ok()) {
        showSaveFailure(m_failures, saved);
        return;
    }
    // Clears the field, so it comes after the name has been passed to insertPackage().
    setAdding(false);
    m_grid->Refresh();
    TLib::InformationLabel(m_status, QStringLiteral("اطلاعات ذخیره شد."), TLib::clGreen, true);
}

void TKalaListGroupForm::aCancelExecute()
{
    setAdding(false);
}

void TKalaListGroupForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0 || !askDelete())
        return;
    const SaveOutcome removed =
        PackageData::deletePackage(m_grid->currentValue(QStringLiteral("KalaListGroupId")).toLongLong(), this);
    if (showDeleteOutcome(m_failures, removed))
        m_grid->Refresh();
}

} // namespace goods
