#pragma once
// The request queues, hosted in the main tab: the requests in one state, searched by case
// file, each opened in its queue's editor; the queue is read again when the editor closes.
// The decision queue has a second page, the year's approved requests, with its own filters,
// detail and print.

#include "casefiles/data/FoundationNamespaces.h"

#include <QWidget>

class QTabWidget;
namespace foundation {
class RecordListPage;
} // namespace foundation

namespace casefiles {

class RequestQueueForm : public QWidget
{
    Q_OBJECT
public:
    // state: 0 review, 1 processing, 2 decision.
    explicit RequestQueueForm(int state, QWidget *parent = nullptr);

    RecordListPage *queue() const { return m_queue; }
    RecordListPage *approved() const { return m_approved; } // decision queue only
    QTabWidget *pages() const { return m_pages; }

    void ProcessExecute();
    void DetailExecute();
    void APrintExecute();

private:
    int m_state;
    RecordListPage *m_queue = nullptr;
    RecordListPage *m_approved = nullptr;
    QTabWidget *m_pages = nullptr;
};

class TRequestBarresiListForm : public RequestQueueForm
{
public:
    explicit TRequestBarresiListForm(QWidget *parent = nullptr) : RequestQueueForm(0, parent) {}
};
class TRequestPardazeshListForm : public RequestQueueForm
{
public:
    explicit TRequestPardazeshListForm(QWidget *parent = nullptr) : RequestQueueForm(1, parent) {}
};
class TRequestTasmimListForm : public RequestQueueForm
{
public:
    explicit TRequestTasmimListForm(QWidget *parent = nullptr) : RequestQueueForm(2, parent) {}
};

} // namespace casefiles
