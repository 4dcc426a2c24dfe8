/*
 * Manages scanned documents of one owner, one picture at a time by document type. ScanOwner says
 * which table and which owner the rows belong to, and each picture is addressed by that owner
 * together with PicTypeId. Control runs in a loop: openList() reloads the grid, rowChanged()
 * brings the type combo and the image into line with the current row, and adding or deleting a
 * picture ends in openList() again. The two derived forms differ only in owner, screen name and
 * caption.
 */
#include "casefiles/ui/ScanForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/PictureBox.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/shared/MaximizeForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

TScanForm::TScanForm(const ScanOwner &owner, const QString &formName, const QString &caption, QWidget *parent)
    : QDialog(parent), m_owner(owner)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    // Rows are identified by PicTypeId, the same value that the combo carries as its data, which
    // lets the grid and the combo be matched to each other.
    m_grid =
        new ListGrid({{QStringLiteral("PicType"), QStringLiteral("نوع مدرک"), 200}}, QStringLiteral("PicTypeId"), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbPicType"));
    m_type->setMinimumWidth(180);
    m_image = new PictureBox(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setMinimumSize(360, 300);
    m_image->setToolTip(QStringLiteral("با دبل کلیک، تصویر در نمای بزرگ باز می شود."));
    m_image->onDoubleClick = [this] { zoom(); };
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    QAction *select = TLib::addScreenAction(this, QStringLiteral("aSelectPic"), QStringLiteral("انتخاب تصویر"), {},
                                            [this] { aSelectPicExecute(); });
    QAction *remove = TLib::addScreenAction(this, QStringLiteral("aDeletePic"), QStringLiteral("حذف تصویر"), {},
                                            [this] { aDeletePicExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { close(); });

    auto *chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(QStringLiteral("انتخاب مدرک :"), this));
    chooser->addWidget(m_type, 1);
    chooser->addWidget(TLib::actionButton(select, this));
    chooser->addWidget(TLib::actionButton(remove, this));
    auto *side = new QVBoxLayout;
    side->addWidget(m_grid, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(side, 1);
    body->addWidget(m_image, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(caption, this));
    layout->addLayout(chooser);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    // The combo must be filled before openList(), because rowChanged() looks up the type of the
    // current row in it.
    TPrjLib::CreatePicTypeCombo(m_type, owner.table);
    connect(m_grid, &DBGrid::currentRowChanged, this, [this] { rowChanged(); });
    openList();
}

// An invalid selectType, the value used at opening and after a delete, leaves the choice of row to
// the grid.
void TScanForm::openList(const QVariant &selectType)
{
    m_grid->Run(ScanData::list(m_owner));
    if (selectType.isValid()) {
        // Finds the row of the wanted type after the reload: with types 2, 5 and 7 listed, a
        // wanted 5 makes row 1 current. If no row matches, the current row stays as the grid left
        // it.
        for (int r = 0; r < m_grid->rowCount(); ++r)
            if (m_grid->value(r, QStringLiteral("PicTypeId")).toInt() == selectType.toInt())
                m_grid->setCurrentRow(r);
    }
    // Called directly so that the image is refreshed even when the reload gives no row change
    // signal, for example when the list has become empty.
    rowChanged();
}

void TScanForm::rowChanged()
{
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0) {
        m_image->clear();
        m_image->setProperty("velnoraPicture", QVariant());
        return;
    }
    const int type = m_grid->currentValue(QStringLiteral("PicTypeId")).toInt();
    // A type that the combo does not offer gives index -1 and so clears the choice;
    // aSelectPicExecute() then returns at its first check.
    m_type->setCurrentIndex(m_type->findData(type));
    // The owner alone would match all of its documents, so the type is needed as a second
    // condition to reach a single picture.
    TLib::LoadPic(m_owner.table, QStringLiteral("Pic"),
                  {{m_owner.ownerColumn, m_owner.owner}, {QStringLiteral("PicTypeId"), type}}, m_image, false);
}

void TScanForm::aSelectPicExecute()
{
    if (m_type->currentIndex() < 0)
        return;
    const QImage picture = CaseFilePics::chooseJpeg(this);
    if (picture.isNull())
        return;
    // The type comes from the combo and not from the grid row, so a document type that is not yet
    // listed can be added.
    const int type = m_type->currentData().toInt();
    const SaveOutcome out = ScanData::store(m_owner, type, picture, this);
    if (!out.ok()) {
        TLib::showStatus(m_status, TLib::Status::Refused, out.errorText);
        return;
    }
    // Passing the type makes the stored document current, so its picture is loaded from the
    // database and shown.
    openList(type);
    TLib::showStatus(m_status, TLib::Status::Saved);
}

void TScanForm::aDeletePicExecute()
{
    if (m_type->currentIndex() < 0 || m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    if (!TLib::Message(ListKit::kAskDelete, IMsgType::Warning, IMsgButton::YesNo))
        return;
    // Deleting goes by the grid row, not by the combo, which the user may have changed since. Type
    // and name are read before the removal, while the row is still in the grid.
    const int type = m_grid->currentValue(QStringLiteral("PicTypeId")).toInt();
    const QString name = m_grid->currentValue(QStringLiteral("PicType")).toString();
    const SaveOutcome out = ScanData::remove(m_owner, type, name, this, QStringLiteral("aDeletePic"));
    if (!out.ok()) {
        TLib::showStatus(m_status, TLib::Status::Refused, out.errorText);
        return;
    }
    TLib::showStatus(m_status, TLib::Status::Deleted);
    // Reloading moves the image on to whatever row is now current, or clears it when the last
    // document has gone.
    openList();
}

// Also reached by a double click on the empty image, hence the check for a current row. The viewer
// gets the same owner and type pair that rowChanged() uses, so both address the same picture.
void TScanForm::zoom()
{
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    MaximizeInput in{m_owner.table,
                     QStringLiteral("Pic"),
                     {{m_owner.ownerColumn, m_owner.owner},
                      {QStringLiteral("PicTypeId"), m_grid->currentValue(QStringLiteral("PicTypeId"))}}};
    TMaximizeForm viewer(in, this);
    TLib::ShowDialog(&viewer);
}

// The base constructor already loads the list for this case file, so the body has nothing left to
// do.
TFolderPicForm::TFolderPicForm(const FolderPicInput &input, QWidget *parent)
    : TScanForm(ScanOwner::folder(input.FolderPicFolderId), screens::FolderPic.name(),
                QStringLiteral("اصل مدارك پرونده"), parent)
{
}

// The same screen keyed by a person's code instead of a case file number; ScanOwner::person()
// supplies the table and owner column used throughout.
TPersonPicForm::TPersonPicForm(const PersonPicInput &input, QWidget *parent)
    : TScanForm(ScanOwner::person(input.PersonPicPersonCode), screens::PersonPic.name(),
                QStringLiteral("اصل مدارك شخص"), parent)
{
}

} // namespace casefiles
