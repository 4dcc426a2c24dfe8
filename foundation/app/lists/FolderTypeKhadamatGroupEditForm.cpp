/*
 * Edits the links between one case-file type and the service groups, writing every change to the
 * database at once. The combo holds the group that Add and Remove act on, and moving through the
 * grid sets the combo to the group of the current row. Both actions first check the group against
 * the grid, then call KhadamatData, and finally read the grid again, so that it shows what is
 * stored even after a failure.
 */
#include "foundation/app/lists/FolderTypeKhadamatGroupEditForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/ScreenActions.h"

#include "foundation/app/lists/KhadamatData.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace foundation {

TFolderTypeKhadamatGroupEditForm::TFolderTypeKhadamatGroupEditForm(const FolderTypeKhadamatGroupInput &input,
                                                                   QWidget *parent)
    : QDialog(parent), m_in(input)
{
    // Remove passes this name on as the form name of its log entry.
    setObjectName(foundation::screens::FolderTypeKhadamatGroupEdit.name());
    const QString title =
        QStringLiteral("خدمات نوع پرونده :") + KhadamatData::folderTypeName(SQLConn(), m_in.FolderTypeKhadamatTypeId);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_title = ListKit::titleLabel(title, this);
    m_groups = new QComboBox(this);
    m_groups->setObjectName(QStringLiteral("GroupCombo"));
    m_groups->setMinimumWidth(200);
    TPrjLib::CreateKhadamatGroupCombo(m_groups);

    m_grid = new ListGrid({{QStringLiteral("KhadamatGroup"), QStringLiteral("گروه خدمت"), 300}},
                          QStringLiteral("KhadamatGroupId"), this);
    m_grid->setRowNumbersVisible(false);
    openGrid();

    QAction *add =
        TLib::addScreenAction(this, QStringLiteral("aAdd"), QStringLiteral("افزودن"), TLib::kNewKey, [this] { Add(); });
    QAction *remove = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                            [this] { Remove(); });
    // Closing has nothing to discard or save, because additions and removals were committed when
    // they were made.
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    // Connected after the first openGrid(), so the row that is current by now is handed over once
    // by the call below.
    connect(m_grid, &DBGrid::currentRowChanged, this, &TFolderTypeKhadamatGroupEditForm::showRowGroup);
    showRowGroup(m_grid->currentRow());

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("گروه خدمت :"), this));
    top->addWidget(m_groups, 1);
    top->addWidget(ListKit::button(add, this));
    top->addWidget(ListKit::button(remove, this));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ListKit::button(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(460, 420);
}

void TFolderTypeKhadamatGroupEditForm::showRowGroup(int row)
{
    if (row < 0)
        return;
    // A group that the combo does not offer gives -1, and the combo then keeps its present choice.
    const int index = m_groups->findData(m_grid->value(row, QStringLiteral("KhadamatGroupId")));
    if (index >= 0)
        m_groups->setCurrentIndex(index);
}

void TFolderTypeKhadamatGroupEditForm::openGrid()
{
    m_grid->Run(KhadamatData::folderTypeGroupList(m_in.FolderTypeKhadamatTypeId));
}

bool TFolderTypeKhadamatGroupEditForm::listed(const QVariant &groupId) const
{
    // Column 0 is KhadamatGroupId, the first column that folderTypeGroupList selects; changing the
    // order there would break this test.
    return m_grid->source() && m_grid->source()->rowOfValue(0, groupId) >= 0;
}

void TFolderTypeKhadamatGroupEditForm::Add()
{
    // This looks at the rows on screen. addFolderTypeGroup checks the table again in its
    // transaction, so a group added elsewhere since the last read is not stored twice, and the
    // reload below then shows it.
    if (m_groups->currentIndex() < 0 || listed(m_groups->currentData()))
        return;
    try {
        KhadamatData::addFolderTypeGroup(SQLConn(), m_in.FolderTypeKhadamatTypeId,
                                         m_groups->currentData().toLongLong());
    } catch (const std::exception &e) {
        FailureReport(this, QString(), FailureShown::MessageBox).reportError(e);
    }
    openGrid();
}

void TFolderTypeKhadamatGroupEditForm::Remove()
{
    // The combo decides, not the grid's current row: a listed group picked by hand in the combo is
    // removed as well. With no choice, or a group that is not linked, nothing happens.
    if (m_groups->currentIndex() < 0 || !listed(m_groups->currentData()))
        return;
    try {
        // The combo's text goes along because the log entry names the group by it.
        KhadamatData::removeFolderTypeGroup(SQLConn(), m_in.FolderTypeKhadamatTypeId,
                                            m_groups->currentData().toLongLong(), m_groups->currentText(),
                                            objectName());
    } catch (const std::exception &e) {
        FailureReport(this, QString(), FailureShown::MessageBox).reportError(e);
    }
    openGrid();
}

} // namespace foundation
