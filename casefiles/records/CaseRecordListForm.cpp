/*
 * Hosts a record list page and connects the screen's actions to it. New, edit and delete are
 * passed on to the page, while detail and print end in virtual methods that a derived screen
 * supplies or overrides. The page gets its rows through query(), and the first load waits until
 * the derived constructor calls start().
 */
#include "casefiles/records/CaseRecordListForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/report/Report.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

CaseRecordListForm::CaseRecordListForm(const QString &formName, const QString &caption,
                                       const QList<GridColumn> &columns, const QString &keyColumn,
                                       const Captions &captions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_page = new RecordListPage(columns, keyColumn, RecordListPage::Top::Filters, captions.filters, this);
    // The lambda calls a pure virtual method, so it must not run before the derived object exists;
    // this constructor therefore only hands it over and leaves the first run() to start().
    m_page->setQuery([this](const RecordListPage &p) { return query(p); });

    QAction *filter =
        TLib::addScreenAction(this, QStringLiteral("Refresh"), QStringLiteral("فيلتر"), {}, [this] { m_page->run(); });
    m_page->addFilterButton(TLib::actionButton(filter, m_page));
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("New"), QStringLiteral("جديد"), TLib::kNewKey,
                                          [this] { NewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("Edit"), QStringLiteral("ويرايش"), TLib::kEditKey,
                                           [this] { EditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("Delete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                      [this] { DeleteExecute(); });
    QAction *aDetail =
        TLib::addScreenAction(this, QStringLiteral("Detail"), captions.detail, {}, [this] { DetailExecute(); });
    QAction *aPrint = TLib::addScreenAction(this, QStringLiteral("APrint"), QStringLiteral("چاپ ليست"), {},
                                            [this] { PrintExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    connect(m_page->grid(), &DBGrid::rowActivated, this, [this] { DetailExecute(); });

    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aNew, aEdit, m_aDelete, aDetail, aPrint})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_page, 1);
    layout->addLayout(buttons);
}

void CaseRecordListForm::start()
{
    // The combo is filled first because query() may read its value as soon as the page runs.
    fillCombo();
    m_page->run();
}

std::unique_ptr<rpt::Report> CaseRecordListForm::listReport()
{
    return {};
}

void CaseRecordListForm::setRemove(std::function<SaveOutcome(qint64 key)> remove)
{
    m_page->setRemove(std::move(remove), FailureReport(this, QString(), FailureShown::MessageBox));
}

void CaseRecordListForm::print()
{
    // The base listReport() returns null, and then printing does nothing. A report that is given
    // is owned here and destroyed once showPreview returns.
    if (auto report = listReport())
        report->showPreview(this);
}

void CaseRecordListForm::NewExecute()
{
    m_page->newRecord();
}

void CaseRecordListForm::EditExecute()
{
    m_page->editRecord();
}

void CaseRecordListForm::DeleteExecute()
{
    m_page->deleteRecord();
}

void CaseRecordListForm::DetailExecute()
{
    // The key doubles as the test for a current row: 0 opens nothing, while 42 calls
    // showDetail(42).
    if (const qint64 key = m_page->currentKey())
        showDetail(key);
}

void CaseRecordListForm::PrintExecute()
{
    print();
}

} // namespace casefiles
