/*
 * Builds a report screen from a Setup: a row of filters, a sortable grid, a title box and the
 * load, print and design actions. A derived class supplies the query and the built-in design, and
 * may add filters of its own. Loading runs the query into the grid, whose row-count signal then
 * refreshes the count label. Printing reads the grid's model, so it covers the rows last loaded,
 * not filters changed since. The last previewed report is kept, and the designer opens that one.
 */
#include "casefiles/records/RecordReportForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FolderState.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/RecordPrint.h"
#include "casefiles/kit/ReportFilterKit.h"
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
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

constexpr int kFiltersPerRow = 4;

} // namespace

RecordReportForm::RecordReportForm(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    m_filters = new QGridLayout;
    m_folderState = ReportFilterKit::choices(this, QStringLiteral("FolderState"),
                                             {{QStringLiteral("فعال"), FolderState::Active},
                                              {QStringLiteral("غیرفعال"), FolderState::Inactive},
                                              {QStringLiteral("حذفی"), FolderState::Deleted}});
    m_folderType = ReportFilterKit::combo(this, QStringLiteral("FolderType"));
    TPrjLib::CreateFolderTypeCombo(m_folderType);
    // A QComboBox selects its first entry when it is filled, which would open the form with a type
    // filter already set. Clearing the index makes folderType() start out invalid.
    m_folderType->setCurrentIndex(-1);
    // These two take the first places, because this constructor runs before a derived one can call
    // addFilter().
    addFilter(QStringLiteral("وضعیت پرونده :"), m_folderState);
    addFilter(QStringLiteral("نوع پرونده :"), m_folderType);

    m_grid = new ListGrid(setup.columns, setup.keyColumn, this, setup.sortField);
    m_count = new QLabel(QStringLiteral("تعداد : 0"), this);
    m_count->setObjectName(QStringLiteral("lblCount"));
    connect(m_grid, &DBGrid::rowCountChanged, this, &RecordReportForm::showCount);
    m_title = new QLineEdit(setup.title, this);
    m_title->setObjectName(QStringLiteral("TitleEdit"));

    // The handlers are lambdas that run only when triggered. query() and builtInDesign() are pure
    // virtual here, so they must not be called while this constructor runs.
    QAction *filter = TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("بارگذاری"), {},
                                            [this] { aFilterExecute(); });
    QAction *print = TLib::addScreenAction(this, QStringLiteral("aPrintReport"), QStringLiteral("چاپ گزارش"), {},
                                           [this] { aPrintReportExecute(); });
    QAction *design = TLib::addScreenAction(this, QStringLiteral("aDesignReport"), QStringLiteral("ویرایش گزارش"), {},
                                            [this] { aDesignReportExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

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

// Defined here because the header only forward-declares rpt::Report, and unique_ptr needs the
// complete type to delete it.
RecordReportForm::~RecordReportForm() = default;

QVariant RecordReportForm::folderState() const
{
    return ReportFilterKit::chosen(m_folderState);
}

QVariant RecordReportForm::folderType() const
{
    return ReportFilterKit::chosen(m_folderType);
}

void RecordReportForm::addFilter(const QString &label, QWidget *field)
{
    ReportFilterKit::addField(m_filters, kFiltersPerRow, label, field);
}

void RecordReportForm::showRows(const ListQuery &q)
{
    m_grid->Run(q);
}

void RecordReportForm::showCount()
{
    m_count->setText(m_grid->rowCountText());
}

void RecordReportForm::aFilterExecute()
{
    showRows(query());
}

// Reads the title box and the grid's model at the moment of the call and hands ownership to the
// caller. m_designed stays untouched.
std::unique_ptr<rpt::Report> RecordReportForm::printedReport()
{
    return recordReport(m_setup.designArea, m_setup.designFile, builtInDesign(), QStringLiteral("frxDBPerson"),
                        m_grid->listModel(), m_title->text());
}

void RecordReportForm::aPrintReportExecute()
{
    if (auto report = printedReport()) {
        // The preview comes before the move, since the move leaves `report` empty. The assignment
        // also destroys the report kept from an earlier print.
        report->showPreview(this);
        m_designed = std::move(report);
    }
}

void RecordReportForm::aDesignReportExecute()
{
    // A new report is made only while none is kept. Later calls reopen the same object, whether it
    // was made here or left by a print.
    if (!m_designed) {
        m_designed = std::make_unique<rpt::Report>();
        m_designed->setDesign(builtInDesign(), recordDesignFile(m_setup.designArea, m_setup.designFile));
    }
    m_designed->showDesigner(this);
}

} // namespace casefiles
