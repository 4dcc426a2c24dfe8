#pragma once
// The editors of the three request queues, on the editor base. Each shows one request read-only
// (the processing editor's reply is editable and saved) and moves it on: review refers it to
// processing or decision, processing back to review, decision approves or rejects it. A request
// that has moved since the queue was read is not moved again: the editor says so and closes.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

class RequestQueueEditForm : public RecordEditor<RequestData::QueuedRequest>
{
    Q_OBJECT
public:
    // state: the queue's state, 0 review, 1 processing, 2 decision.
    RequestQueueEditForm(int state, qint64 requestId, QWidget *parent = nullptr);

    QPlainTextEdit *replyMemo() const { return memo(&RequestData::QueuedRequest::reply); }
    qint64 folderId() const { return shown().folderId.value_or(0); }

    void PardazeshExecute();
    void TasmimgiriExecute();
    void ErjaehExecute();
    void TaeedExecute();
    void RadExecute();
    void ShowFolderExecute();

protected:
    // The processing editor's reply; nothing to store when it is the one on record.
    SaveOutcome store(const RequestData::QueuedRequest &request) override;
    // Stays open on the stored reply, or closes when the request had moved meanwhile.
    void saved(const SaveOutcome &outcome) override;

private:
    void refer(RequestData::Move move);
    void moveOn(RequestData::Move move, const QString &text, const QString &done);
    void movedMeanwhile();

    int m_state;
    qint64 m_requestId;
};

class TRequestBarresiEditForm : public RequestQueueEditForm
{
    Q_OBJECT
public:
    explicit TRequestBarresiEditForm(const RequestBarresiEditInput &input, QWidget *parent = nullptr)
        : RequestQueueEditForm(0, input.RequestBarresiEditRequestId, parent)
    {
    }
};
class TRequestPardazeshEditForm : public RequestQueueEditForm
{
    Q_OBJECT
public:
    explicit TRequestPardazeshEditForm(const RequestPardazeshEditInput &input, QWidget *parent = nullptr)
        : RequestQueueEditForm(1, input.RequestPardazeshEditRequestId, parent)
    {
    }
};
class TRequestTasmimEditForm : public RequestQueueEditForm
{
    Q_OBJECT
public:
    explicit TRequestTasmimEditForm(const RequestTasmimEditInput &input, QWidget *parent = nullptr)
        : RequestQueueEditForm(2, input.RequestTasmimEditRequestId, parent)
    {
    }
};

} // namespace casefiles
