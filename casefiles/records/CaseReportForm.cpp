/*
 * Runs a filtered report screen: filter fields on top, the grid in the middle, the title and the
 * print and design buttons below. Loading passes query() to showRows(), and printing then works
 * from the rows the grid holds rather than querying again. The last printed report is kept in
 * m_designed, where the designer picks it up.
 */
#include "casefiles/records/CaseReportForm.h"

#include "casefiles/data/FolderState.h"
#include "casefiles/records/RecordPrint.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kFiltersPerRow = 4;

} // namespace

// Gives an invalid QVariant when nothing is chosen, so that "no filter" stays distinct from an
// item whose data is 0.
QVariant chosenValue(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
}

CaseReportForm::CaseReportForm(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    m_filters = new QGridLayout;
    m_folderState = new QComboBox(this);
    m_folderState->setObjectName(QStringLiteral("FolderState"));
    m_folderState->addItem(QStringLiteral("فعال"), FolderState::Active);
    m_folderState->addItem(QStringLiteral("غیرفعال"), FolderState::Inactive);
    m_folderState->addItem(QStringLiteral("حذفی"), FolderState::Deleted);
    // A combo selects its first item as soon as one is added; index -1 undoes that, so the screen
    // opens with no state chosen rather than with the active one.
    m_folderState->setCurrentIndex(-1);
    m_folderType = new QComboBox(this);
    m_folderType->setObjectName(QStringLiteral("FolderType"));
    TPrjLib::CreateFolderTypeCombo(m_folderType);
    m_folderType->setCurrentIndex(-1);
    addFilter(QStringLiteral("وضعیت پرونده :"), m_folderState);
    addFilter(QStringLiteral("نوع پرونده :"), m_folderType);

    m_grid = new ListGrid(setup.columns, setup.keyColumn, this, setup.sortField);
    m_count = new QLabel(QStringLiteral("تعداد : 0"), this);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_title = new QLineEdit(setup.title, this);
    m_title->setObjectName(QStringLiteral("TitleEdit"));

    QAction *filter = TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("بارگذاری"), {},
                                            [this] { aFilterExecute(); });
    QAction *print = TLib::addScreenAction(this, QStringLiteral("aPrintReport"), QStringLiteral("چاپ گزارش"), {},
                                           [this] { aPrintReportExecute(); });
    QAction *design = TLib::addScreenAction(this, QStringLiteral("aDesignReport"), QStringLiteral("ویرایش گزارش"), {},
                                            [this] { aDesignReportExecute(); });
    QAction *back = TLib::addReturnAction(this, QStringLiteral("MainMenuForm"), TLib::kReturnKey);

    auto *top = new QHBoxLayout;
    top->addLayout(m_filters);
    top->addWidget(TLib::actionButton(filter, this), 0, Qt::AlignBottom);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("عنوان گزارش :"), this));
    bottom->addWidget(m_title, 1);
    bottom->addWidget(TLib::actionButton(print, this));
    bottom->addWidget(TLib::actionButton(design, this));
    bottom->addWidget(m_count);
    bottom->addStretch();
    bottom->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
}

// Deleting m_designed needs the complete rpt::Report type, which is known here through Report.h.
CaseReportForm::~CaseReportForm() = default;

QVariant CaseReportForm::folderState() const
{
    return chosenValue(m_folderState);
}

QVariant CaseReportForm::folderType() const
{
    return chosenValue(m_folderType);
}

void CaseReportForm::addFilter(const QString &label, QWidget *field)
{
    // Each filter takes two grid columns, label then field. With m_filterCount at 5, the row is 5
    // / 4 = 1 and the column (5 % 4) * 2 = 2, so the label goes to column 2 and the field to
    // column 3.
    const int row = m_filterCount / kFiltersPerRow;
    const int column = (m_filterCount % kFiltersPerRow) * 2;
    m_filters->addWidget(new QLabel(label, this), row, column);
    m_filters->addWidget(field, row, column + 1);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setMinimumWidth(140);
    ++m_filterCount;
}

void CaseReportForm::showRows(const ListQuery &q)
{
    m_grid->Run(q);
    // Read after Run(), so that the count matches the rows now in the grid.
    m_count->setText(QStringLiteral("تعداد : ") + QString::number(m_grid->rowCount()));
}

void CaseReportForm::aFilterExecute()
{
    showRows(query());
}

std::unique_ptr<rpt::Report> CaseReportForm::printedReport()
{
    // The report gets the grid's model and the title as typed now; a filter changed since the last
    // load has no effect until the rows are loaded again.
    return recordReport(m_setup.designArea, m_setup.designFile, builtInDesign(), QStringLiteral("frxDBPerson"),
                        m_grid->listModel(), m_title->text());
}

void CaseReportForm::aPrintReportExecute()
{
    if (auto report = printedReport()) {
        // The preview has to come before the move, which leaves `report` null.
        report->showPreview(this);
        m_designed = std::move(report);
    }
}

void CaseReportForm::aDesignReportExecute()
{
    // Without an earlier print, a report with a design but no rows is made here. It is kept, so
    // the next call reuses it until a print replaces it.
    if (!m_designed) {
        m_designed = std::make_unique<rpt::Report>();
        m_designed->setDesign(builtInDesign(), recordDesignFile(m_setup.designArea, m_setup.designFile));
    }
    m_designed->showDesigner(this);
}
