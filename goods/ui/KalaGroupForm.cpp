/*
 * Lists the goods groups and creates, renames or deletes them in place, with two fields under the
 * list. One state, m_mode, rules the dialog: New and Edit leave Browse, and a successful save or a
 * cancel returns to it. setMode() keeps the grid, the checks and the actions in step with that
 * state, so it is the only place that should assign it after construction. Commands test the mode
 * themselves as well, and the list is read again after a change that succeeded.
 */
#include "goods/ui/KalaGroupForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace goods {

TKalaGroupForm::TKalaGroupForm(QWidget *parent)
    : GoodsListDialog({.formName = screens::KalaGroup.name(),
                       .caption = QStringLiteral("گروه کالا"),
                       .columns = {{QStringLiteral("KalaGroup_Code"), QStringLiteral("شماره"), 70},
                                   {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 240},
                                   {QStringLiteral("ActiveText"), QStringLiteral("وضعیت"), 70}},
                       .keyField = QStringLiteral("KalaGroup_Code"),
                       .editing = true},
                      parent)
{
    m_grid->setSearchPanelVisible(true);
    auto *fields = new QWidget(this);
    m_code = new QLineEdit(fields);
    m_code->setObjectName(QStringLiteral("edtKalaGroup_Code"));
    m_code->setMaxLength(9);
    TLib::attachFormatter(m_code, TLib::LiveFormat::NumberDigitsOnly);
    m_name = new QLineEdit(fields);
    m_name->setObjectName(QStringLiteral("edtKalaGroupName"));
    m_name->setMaxLength(100);
    auto *panel = new QGridLayout(fields);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("شماره :"), fields), 0, 0);
    panel->addWidget(m_code, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("گروه کالا :"), fields), 1, 0);
    panel->addWidget(m_name, 1, 1);
    panel->setColumnStretch(1, 1);

    m_checks = new FieldChecks(m_aSave, this);
    // The field takes at most nine characters, so typing reaches 999999999 at most; the lower
    // limit is the one a user can break, by typing 0.
    m_checks->addEdit(m_code, IMEditType::Number, true, 1, 2147483647);
    m_checks->addEdit(m_name, IMEditType::AllText, true);
    connect(m_code, &QLineEdit::editingFinished, this, [this] { codeLeft(); });

    layOut(fields);

    m_grid->Run(CatalogueData::groups());
    // m_mode already starts as Browse, but the call is still needed: it puts the grid, the checks
    // and the actions into the matching state.
    setMode(Mode::Browse);
    resize(520, 520);
}

// Leaving Browse does not touch the text, while returning to it clears both fields. Callers
// therefore fill the fields after switching to Insert or Edit, and read them before switching
// back.
void TKalaGroupForm::setMode(Mode mode)
{
    m_mode = mode;
    const bool browsing = mode == Mode::Browse;
    // With the grid disabled the user cannot move to another row while the fields hold the values
    // of this one.
    m_grid->setEnabled(browsing);
    m_checks->setEditing(!browsing);
    // A saved group keeps its code.
    m_code->setReadOnly(mode == Mode::Edit);
    TLib::setActionAvailable(m_aNew, browsing);
    TLib::setActionAvailable(m_aEdit, browsing);
    TLib::setActionAvailable(m_aDelete, browsing);
    TLib::setActionAvailable(m_aCancel, !browsing);
    if (browsing) {
        m_code->clear();
        m_name->clear();
    }
}

void TKalaGroupForm::aNewExecute()
{
    if (refusedInWarehouseMode() || m_mode != Mode::Browse)
        return;
    setMode(Mode::Insert);
    // Only a proposal: the field stays editable in Insert, so the user may type another code,
    // which codeLeft() then tests.
    m_code->setText(QString::number(CatalogueData::nextGroupCode()));
    m_name->clear();
    m_code->setFocus();
}

void TKalaGroupForm::aEditExecute()
{
    if (refusedInWarehouseMode() || m_mode != Mode::Browse || m_grid->currentRow() < 0)
        return;
    setMode(Mode::Edit);
    m_code->setText(m_grid->currentValue(QStringLiteral("KalaGroup_Code")).toString());
    // The name as listed is kept because updateGroup() is given both the old and the new name; the
    // field itself will hold only the new one.
    m_nameBefore = m_grid->currentValue(QStringLiteral("KalaGroupName")).toString();
    m_name->setText(m_nameBefore);
    m_name->setFocus();
}

void TKalaGroupForm::codeLeft()
{
    // A code already used is told at once; the save refuses it again.
    if (m_mode != Mode::Insert || m_code->text().isEmpty())
        return;
    bool ok = false;
    const qint64 code = m_code->text().toLongLong(&ok);
    // For example, with group 12 stored, typing 12 for a new group brings the message and puts the
    // cursor back in the code field; an unused 13 passes silently.
    if (ok && CatalogueData::groupExists(code)) {
        TLib::Message(duplicateCodeText(), IMsgType::Error, IMsgButton::Ok);
        m_code->setFocus();
    }
}

// Does nothing in Browse, where the fields are empty. The mode picks insert or update, so it must
// not change before the outcome is known.
void TKalaGroupForm::aSaveExecute()
{
    if (m_mode == Mode::Browse || !m_checks->passes(m_status))
        return;
    const qint64 code = m_code->text().toLongLong();
    const QString name = m_name->text().trimmed();
    const SaveOutcome saved = m_mode == Mode::Insert
                                  ? CatalogueData::insertGroup(code, name, this, m_aSave->objectName())
                                  : CatalogueData::updateGroup(code, name, m_nameBefore, this, m_aSave->objectName());
    // Returning before setMode() keeps the mode and the typed text, so the user can correct the
    // entry and save again.
    if (!saved.ok()) {
        showSaveFailure(m_failures, saved, duplicateCodeText());
        return;
    }
    setMode(Mode::Browse);
    m_grid->Refresh();
    showSaved(m_status);
}

void TKalaGroupForm::aCancelExecute()
{
    setMode(Mode::Browse);
}

void TKalaGroupForm::aDeleteExecute()
{
    // The question comes last in the chain, so the user is asked to confirm only when a row is
    // chosen and deleting is allowed.
    if (refusedInWarehouseMode() || m_mode != Mode::Browse || m_grid->currentRow() < 0 || !askDelete())
        return;
    const SaveOutcome removed = CatalogueData::deleteGroup(
        m_grid->currentValue(QStringLiteral("KalaGroup_Code")).toLongLong(),
        m_grid->currentValue(QStringLiteral("KalaGroupName")).toString(), this, m_aDelete->objectName());
    if (showDeleteOutcome(m_failures, removed))
        m_grid->Refresh();
}

} // namespace goods
