/*
 * Builds the list screen for requests waiting in one state, with a single class serving three
 * queues: the state number picks the screen name, the captions and the query. A row opens in the
 * queue's editor by button or by activation, and the lists are queried again once the editor
 * returns. Only state 2 gets tabs, with a filtered second page that has its own detail and print;
 * in the other states m_approved and m_pages stay null.
 */
#include "casefiles/requests/RequestQueueForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/requests/RequestListForm.h"
#include "casefiles/requests/RequestPrint.h"
#include "casefiles/requests/RequestQueueEditForm.h"
#include "casefiles/requests/TRequest.h"
#include "foundation/ui/forms/RecordListPage.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// The texts that differ between the queues. formName is read back as Latin-1 and the two captions
// as UTF-8, so Persian text belongs only in the captions.
struct Queue
{
    const char *formName;
    const char *caption;
    const char *process;
};
// Indexed directly by the state, so the order must stay review, processing, decision, and a state
// must be 0, 1 or 2; kQueues[2] is the decision queue.
const Queue kQueues[] = {{screens::RequestBarresiList.formName, "بررسي درخواست ها", "بررسي درخواست"},
                         {screens::RequestPardazeshList.formName, "پردازش درخواست ها", "انجام پردازش"},
                         {screens::RequestTasmimList.formName, "تصميم گيري درخواست ها", "تصميم گيري"}};

// The columns are the same for each state. Only the spelling of the last caption depends on it:
// state 0 writes it with the Arabic yeh, the others with the Persian one.
QList<GridColumn> queueColumns(int state)
{
    return {{QStringLiteral("Request_Code"), QStringLiteral("ش درخواست"), 95},
            {QStringLiteral("RequestDate"), QStringLiteral("تاريخ درخواست"), 90},
            {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
            {QStringLiteral("Shakhs"), QStringLiteral("متقاضی"), 180},
            {QStringLiteral("RequestType"), QStringLiteral("نوع درخواست"), 140},
            {QStringLiteral("State"), state == 0 ? QStringLiteral("وضعيت") : QStringLiteral("وضعیت"), 120}};
}

} // namespace

RequestQueueForm::RequestQueueForm(int state, QWidget *parent) : QWidget(parent), m_state(state)
{
    const Queue &q = kQueues[state];
    setObjectName(QString::fromLatin1(q.formName));
    setWindowTitle(QString::fromUtf8(q.caption));
    m_queue =
        new RecordListPage(queueColumns(state), QStringLiteral("Request_Code"), RecordListPage::Top::Search, {}, this);
    // The state is captured by value because the lambda is kept after the constructor returns; the
    // case-file search is read when the query is built, not now.
    m_queue->setQuery([state](const RecordListPage &p) { return RequestData::queue(state, p.searchFolder()); });
    QAction *process = TLib::addScreenAction(this, QStringLiteral("Process"), QString::fromUtf8(q.process), {},
                                             [this] { ProcessExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    connect(m_queue->grid(), &DBGrid::rowActivated, this, [this] { ProcessExecute(); });

    // Made before the branch because the same button row goes under the queue either inside the
    // first tab or directly in the form.
    auto *queueButtons = new QHBoxLayout;
    queueButtons->addWidget(TLib::actionButton(process, this));
    queueButtons->addStretch();
    auto *layout = new QVBoxLayout(this);
    if (state == 2) {
        m_pages = new QTabWidget(this);
        auto *waiting = new QWidget(m_pages);
        auto *w = new QVBoxLayout(waiting);
        w->addWidget(m_queue, 1);
        w->addLayout(queueButtons);
        m_queue->setParent(waiting);
        m_pages->addTab(waiting, QStringLiteral("درحال تصميم گيري"));

        auto *done = new QWidget(m_pages);
        // The approved page titles its number and date as the queue above it does.
        QList<GridColumn> approvedColumns =
            requestListColumns(QStringLiteral("ش پرونده"), QStringLiteral("شخص"), false);
        // Captions are replaced by position, so requestListColumns() must keep the request number
        // at index 0 and the date at index 1.
        approvedColumns[0].caption = QStringLiteral("ش درخواست");
        approvedColumns[1].caption = QStringLiteral("تاريخ درخواست");
        m_approved = new RecordListPage(
            approvedColumns, QStringLiteral("Request_Code"), RecordListPage::Top::Filters,
            {QStringLiteral("نوع درخواست :"), QStringLiteral("تاريخ درخواست از :"), QStringLiteral("تا تاریخ :")},
            done);
        m_approved->searchEdit()->setObjectName(QStringLiteral("RzEdit2"));
        // The closing 3 is a constant, not the value of a control, so the page's filters narrow
        // the approved requests but cannot leave them.
        m_approved->setQuery([](const RecordListPage &p) {
            return RequestData::list({p.year(), p.comboValue(), p.from(), p.to(), p.searchFolder(), 3});
        });
        QAction *filter = TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("فیلتر"), {},
                                                [this] { m_approved->run(); });
        m_approved->addFilterButton(TLib::actionButton(filter, m_approved));
        QAction *detail = TLib::addScreenAction(this, QStringLiteral("Detail"), QStringLiteral("جزئيات درخواست"), {},
                                                [this] { DetailExecute(); });
        QAction *print = TLib::addScreenAction(this, QStringLiteral("APrint"), QStringLiteral("چاپ ليست"), {},
                                               [this] { APrintExecute(); });
        auto *d = new QVBoxLayout(done);
        d->addWidget(m_approved, 1);
        auto *doneButtons = new QHBoxLayout;
        doneButtons->addWidget(TLib::actionButton(detail, done));
        doneButtons->addWidget(TLib::actionButton(print, done));
        doneButtons->addStretch();
        d->addLayout(doneButtons);
        m_pages->addTab(done, QStringLiteral("تاييد شده"));
        layout->addWidget(m_pages, 1);
        // The combo is filled before the first run because the query reads comboValue(); the
        // filler leaves it at index -1, so the page opens with no type chosen.
        TRequest::CreateRequestTypeCombo(m_approved->combo());
        m_approved->run();
    } else {
        layout->addWidget(m_queue, 1);
        layout->addLayout(queueButtons);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(TLib::actionButton(back, this));
    layout->addLayout(bottom);
    // The first read of the queue, possible only after setQuery() above.
    m_queue->run();
}

// Opens the current row in the editor for this form's state; both the process button and row
// activation end here.
void RequestQueueForm::ProcessExecute()
{
    const qint64 key = m_queue->currentKey();
    // A key of 0 means no current row, as in an empty queue, and nothing opens.
    if (!key)
        return;
    RequestQueueEditForm editor(m_state, key, this);
    TLib::ShowDialog(&editor);
    // Read again whatever the editor's result was, since the request may have been moved on, by
    // this editor or by someone else.
    m_queue->run();
    // An approval in the decision editor can add a row to the second page, so that is read again
    // too; the pointer is null for states 0 and 1.
    if (m_approved)
        m_approved->run();
}

// Uses m_approved without a null check, so it may be called only on the state 2 form, the only one
// that creates this action.
void RequestQueueForm::DetailExecute()
{
    if (const qint64 key = m_approved->currentKey()) {
        TRequestDetailForm detail(RequestDetailInput{key}, this);
        TLib::ShowDialog(&detail);
    }
}

// Hands over the model behind the approved grid instead of building a new query. Like
// DetailExecute(), it needs the state 2 form.
void RequestQueueForm::APrintExecute()
{
    printRequestList(this, m_approved->grid()->listModel());
}

} // namespace casefiles
