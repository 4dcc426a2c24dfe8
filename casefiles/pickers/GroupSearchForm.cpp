/*
 * Shows the case-file groups with their paths in a searchable grid and hands back the id of the
 * chosen one. The rows are read once, in the constructor, into a memory model, so a group added
 * while the dialog is open does not appear. Choosing stores the current row's id and accepts;
 * formResult() then wraps it.
 */
#include "casefiles/pickers/GroupSearchForm.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PickerData.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/pickers/PickerSearchForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace casefiles {

TGroupSearchForm::TGroupSearchForm(const GroupSearchInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::GroupSearch.name());
    setWindowTitle(QStringLiteral("جستجوی گروه ها"));
    auto *model = new MemoryTableModel(this);
    QList<QVariantList> rows;
    // The values of each row must keep the order of the field names given to setTable() below,
    // since they are matched by position.
    for (const PickerData::GroupPath &g : PickerData::groupPaths(SQLConn()))
        rows.append({g.groupId, g.groupName, g.path});
    model->setTable({QStringLiteral("GroupId"), QStringLiteral("GroupName"), QStringLiteral("GroupPath")}, rows);
    m_grid = new DBGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setModel(model);
    m_grid->setColumns({{QStringLiteral("GroupId"), QStringLiteral("شماره"), 70},
                        {QStringLiteral("GroupName"), QStringLiteral("نام گروه"), 180},
                        {QStringLiteral("GroupPath"), QStringLiteral("ریشه گروه"), 380}});
    m_grid->setKeyField(QStringLiteral("GroupId"));
    m_grid->setSearchPanelVisible(true);
    // Starting on the first row lets the user choose at once. An empty list has no row to make
    // current.
    if (!rows.isEmpty())
        m_grid->setCurrentRow(0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_grid, 1);
    // With false, the choose button is not the dialog's default, and pickerButtons() turns
    // autoDefault off, so Enter presses neither button.
    layout->addLayout(pickerButtons(
        this, [this] { aSelectExecute(); }, false));
    resize(700, 460);
}

void TGroupSearchForm::aSelectExecute()
{
    // Without a current row the dialog stays open and m_chosen keeps its value.
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    m_chosen = m_grid->currentValue(QStringLiteral("GroupId")).toLongLong();
    accept();
}

std::optional<GroupSearchResult> TGroupSearchForm::formResult() const
{
    // m_chosen is 0 until a row has been chosen, so closing with Return gives no result.
    if (m_chosen <= 0)
        return std::nullopt;
    return GroupSearchResult{m_chosen};
}

} // namespace casefiles
