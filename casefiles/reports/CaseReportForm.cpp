/*
 * Builds a two-tab report screen from a Setup and runs the actions that work on its grid. The
 * derived report fills the filter tab through setFilters() and supplies query(); running it loads
 * the grid and then switches to the results tab. Opening a case file, exporting, messaging and
 * printing all read the loaded grid, so they follow the last run and not later edits of the
 * filters. showTab() keeps the export and list print actions visible on the results tab only.
 */
#include "casefiles/reports/CaseReportForm.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "messaging/sms/SmsListRequest.h"
#include "platform/grid/SqlListModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

CaseReportForm::CaseReportForm(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    setLayoutDirection(Qt::RightToLeft);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));

    auto *filterTab = new QWidget;
    m_filters = new QScrollArea(filterTab);
    m_filters->setWidgetResizable(true);
    m_filters->setFrameShape(QFrame::NoFrame);
    auto *filterLayout = new QVBoxLayout(filterTab);
    filterLayout->addWidget(m_filters, 1);
    // query() is pure virtual in this class, so it is reached only from the triggered lambda,
    // after the derived object is complete.
    QAction *run = TLib::addScreenAction(this, QStringLiteral("AFilter"), QStringLiteral("نمايش"),
                                         QKeySequence(Qt::CTRL | Qt::Key_F), [this] { AFilterExecute(); });
    // One return action serves both tabs; each tab gets its own button for it.
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    back->setObjectName(QStringLiteral("AReturn"));
    auto *filterButtons = new QHBoxLayout;
    filterButtons->addWidget(TLib::actionButton(run, filterTab));
    filterButtons->addStretch();
    filterButtons->addWidget(TLib::actionButton(back, filterTab));
    filterLayout->addLayout(filterButtons);

    auto *resultTab = new QWidget;
    m_grid = new ListGrid(setup.columns, setup.keyField, resultTab, setup.defaultSort);
    m_grid->setObjectName(QStringLiteral("Grid"));
    QAction *show = TLib::addScreenAction(this, setup.showFolderName, QStringLiteral("نمایش پرونده"), {},
                                          [this] { aShowFolderExecute(); });
    m_export = TLib::addScreenAction(this, setup.exportName, QStringLiteral("انتقال داده ها به اکسل"), {},
                                     [this] { aExportExecute(); });
    QAction *sms = TLib::addScreenAction(this, QStringLiteral("aSendSms"), QStringLiteral("ارسال پیامک"), {},
                                         [this] { aSendSmsExecute(); });
    // Only these two print actions go into m_listPrints, which showTab() walks. Actions added
    // later through addPrintAction() join the menu but keep their own visibility.
    m_listPrints << TLib::addScreenAction(this, QStringLiteral("APrintList"), QStringLiteral("چاپ "), {},
                                          [this] { APrintListExecute(); })
                 << TLib::addScreenAction(this, QStringLiteral("APrintListEdit"), QStringLiteral("ویرایش چاپ "), {},
                                          [this] { APrintListEditExecute(); });
    m_printMenu = new QMenu(this);
    m_printMenu->setObjectName(QStringLiteral("PrintMenu"));
    m_printMenu->addActions(m_listPrints);
    m_printButton = new QPushButton(QStringLiteral("چاپ"), resultTab);
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    // Inside a dialog an auto-default button would answer the Enter key; this one should open its
    // menu only when it is pressed itself.
    m_printButton->setAutoDefault(false);
    m_printButton->setMenu(m_printMenu);
    auto *resultButtons = new QHBoxLayout;
    resultButtons->addWidget(TLib::actionButton(show, resultTab));
    resultButtons->addWidget(TLib::actionButton(m_export, resultTab));
    resultButtons->addWidget(TLib::actionButton(sms, resultTab));
    resultButtons->addWidget(m_printButton);
    resultButtons->addStretch();
    resultButtons->addWidget(TLib::actionButton(back, resultTab));
    auto *resultLayout = new QVBoxLayout(resultTab);
    resultLayout->addWidget(m_grid, 1);
    resultLayout->addLayout(resultButtons);

    m_tabs->addTab(filterTab, setup.filterCaption);
    m_tabs->addTab(resultTab, QStringLiteral("نمایش اطلاعات"));
    // Connected after both tabs are added, so the signal Qt sends for the first tab is missed. The
    // showTab(0) call at the end sets the starting visibility instead.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CaseReportForm::showTab);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListKit::titleLabel(setup.title, this));
    layout->addWidget(m_tabs);
    showTab(0);
}

// The scroll area takes ownership of the widget and deletes one set before it. The area exists
// once this class's constructor is done, so a derived constructor can call this.
void CaseReportForm::setFilters(QWidget *fields)
{
    m_filters->setWidget(fields);
}

void CaseReportForm::addPrintAction(QAction *action)
{
    m_printMenu->addAction(action);
}

void CaseReportForm::showTab(int index)
{
    // Index 1 is the results tab because it is added second; changing the order of the addTab()
    // calls means changing this test and AFilterExecute().
    const bool results = index == 1;
    m_export->setVisible(results);
    for (QAction *a : std::as_const(m_listPrints))
        a->setVisible(results);
}

void CaseReportForm::AFilterExecute()
{
    // The rows are requested before the tab changes, so the results tab comes forward with the new
    // query already run.
    m_grid->Run(query());
    m_tabs->setCurrentIndex(1);
}

void CaseReportForm::aShowFolderExecute()
{
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    // The case file is found by the column "FolderId", not by keyField. A report keyed on
    // something else must still carry FolderId in its rows.
    TClientFolderForm form(ClientFolderInput{m_grid->currentValue(QStringLiteral("FolderId")).toLongLong()},
                           TLib::mainWindow());
    TLib::ShowDialog(&form, false);
}

void CaseReportForm::aExportExecute()
{
    ListKit::exportGrid(m_grid, this, QStringLiteral("فايل اکسل با موفقيت ساخته شد"));
}

// Collects the key column of the visited rows in visiting order, keeping duplicates: keys 12, 15
// and 12 give a list of three. The list is empty when the grid has no source or no column named
// keyField.
QList<qint64> CaseReportForm::listedKeys() const
{
    QList<qint64> keys;
    GridSource *source = m_grid->source();
    const int column = m_grid->columnOf(m_setup.keyField);
    if (!source || column < 0)
        return keys;
    // A row with too few values, or a value that is not a number, yields the key 0.
    source->visitRows([&keys, column](int, const QVariantList &values) {
        keys << values.value(column).toLongLong();
        return true;
    });
    return keys;
}

void CaseReportForm::aSendSmsExecute()
{
    // Passes a function instead of a finished list, so the keys are read from the grid when the
    // request calls it. smsObject has to name the kind of record that keyField identifies.
    messaging::SmsListRequest::request(QStringLiteral("Folder"), m_setup.smsObject, [this] { return listedKeys(); });
}

void CaseReportForm::APrintListExecute()
{
    // Printing and designing both pass the same m_setup.print, so they share one design file name,
    // title and set of columns.
    CaseReportPrint::printList(this, m_setup.print, m_grid->model());
}

void CaseReportForm::APrintListEditExecute()
{
    CaseReportPrint::designList(this, m_setup.print);
}

} // namespace casefiles
