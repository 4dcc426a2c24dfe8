/*
 * Shows the ration packages beside the lines of the package chosen, and opens an editor or deletes
 * for those lines. A change of the current package runs the lines query again through showLines().
 * New, edit and delete act on the lines grid, never on the packages, and read the lines again
 * afterwards so the grid follows the store. Packages themselves are not changed here.
 */
#include "goods/ui/KalaListForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/PackageData.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/ui/KalaListEditForm.h"

#include <QLabel>

namespace goods {

TKalaListForm::TKalaListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::KalaList.name());
    setWindowTitle(QStringLiteral("بسته ارزاق"));

    m_packages = new ListGrid({{QStringLiteral("KalaListGroupId"), QStringLiteral("کد"), 60},
                               {QStringLiteral("Text"), QStringLiteral("گروه بسته ارزاق"), 200}},
                              QStringLiteral("KalaListGroupId"), this);
    m_packages->setObjectName(QStringLiteral("PackageGrid"));
    m_lines = new ListGrid({{QStringLiteral("KalaId"), QStringLiteral("ش کالا"), 70},
                            {QStringLiteral("Text"), QStringLiteral("نام کالا"), 220},
                            {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا"), 160},
                            {QStringLiteral("Number"), QStringLiteral("تعداد"), 70}},
                           QStringLiteral("KalaListId"), this);
    m_lines->setObjectName(QStringLiteral("LineGrid"));
    m_lines->setSearchPanelVisible(true);
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                             [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    connect(m_lines, &DBGrid::rowActivated, this, [this] { aEditExecute(); });

    m_status = statusLabel(this);
    // m_failures is built with the object, before the label exists, so the label is handed to it
    // here.
    m_failures.setStatus(m_status);
    layOutListScreen(this, m_packages, m_lines, {aNew, aEdit, aDelete}, back, m_status);

    connect(m_packages, &DBGrid::currentRowChanged, this, [this] { showLines(); });
    m_packages->Run(PackageData::packages());
    // Called directly as well as through the signal, so the lines are read even when filling the
    // packages changes no current row, as with an empty list.
    showLines();
}

void TKalaListForm::showLines()
{
    const QVariant package = m_packages->currentValue(QStringLiteral("KalaListGroupId"));
    // With no package chosen the query still runs, for -1, so the grid does not keep the lines of
    // an earlier package. With package 7 chosen it runs for 7.
    m_lines->Run(PackageData::lines(package.isValid() ? package.toLongLong() : -1));
}

void TKalaListForm::aNewExecute()
{
    // Id 0 opens the editor for a new line. The package chosen on this screen is not passed on;
    // the user picks it in the editor. The editor lives on the stack and is destroyed on return,
    // which also takes it off its parent.
    TKalaListEditForm editor(KalaListEditInput{0}, this);
    TLib::ShowDialog(&editor);
    m_lines->Refresh();
}

void TKalaListForm::aEditExecute()
{
    // Reached from the action and from activating a row; the action can be run with no line
    // chosen, and then there is no id to edit.
    if (m_lines->currentRow() < 0)
        return;
    TKalaListEditForm editor(KalaListEditInput{m_lines->currentValue(QStringLiteral("KalaListId")).toLongLong()}, this);
    TLib::ShowDialog(&editor);
    m_lines->Refresh();
}

void TKalaListForm::aDeleteExecute()
{
    if (m_lines->currentRow() < 0 || !askDelete())
        return;
    const SaveOutcome removed =
        PackageData::deleteLine(m_lines->currentValue(QStringLiteral("KalaListId")).toLongLong(), this);
    // A failed delete leaves the grid as it was and returns before the two successful outcomes
    // below.
    if (!removed.ok()) {
        showSaveFailure(m_failures, removed);
        return;
    }
    // A success with key 0 means no row was removed because the line was already gone. The refresh
    // that follows serves both cases: it drops the line just deleted or the one that had vanished.
    if (removed.key == 0)
        tellAlreadyDeleted();
    else
        TLib::InformationLabel(m_status, QStringLiteral("یک ردیف حذف شد"), TLib::clGreen, 1000);
    m_lines->Refresh();
}

} // namespace goods
