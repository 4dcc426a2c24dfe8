#pragma once
// The editors of the three request queues. Each shows one request read-only (the processing
// editor's reply is editable) and moves it on: review refers it to processing or decision,
// processing back to review, decision approves or rejects it. A request that has moved since
// the queue was read is not moved again: the editor says so and closes.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace casefiles {

class RequestQueueEditForm : public QDialog
{
    Q_OBJECT
public:
    // state: the queue's state, 0 review, 1 processing, 2 decision.
    RequestQueueEditForm(int state, qint64 requestId, QWidget *parent = nullptr);

    QPlainTextEdit *replyMemo() const { return m_reply; }
    QLabel *status() const { return m_status; }
    qint64 folderId() const { return m_folderId; }
    // The text shown for a field's caption.
    QString shown(const QString &caption) const;

    void PardazeshExecute();
    void TasmimgiriExecute();
    void SaveExecute();
    void ErjaehExecute();
    void TaeedExecute();
    void RadExecute();
    void ShowFolderExecute();

private:
    void decide(bool approve);
    void movedMeanwhile();

    int m_state;
    qint64 m_requestId;
    qint64 m_folderId = 0;
    QString m_savedReply;
    QPlainTextEdit *m_reply = nullptr;
    QLabel *m_status = nullptr;
    QHash<QString, QWidget *> m_shown;
};

class TRequestBarresiEditForm : public RequestQueueEditForm
{
public:
    explicit TRequestBarresiEditForm(qint64 RequestBarresiEditRequestId, QWidget *parent = nullptr)
        : RequestQueueEditForm(0, RequestBarresiEditRequestId, parent)
    {
    }
};
class TRequestPardazeshEditForm : public RequestQueueEditForm
{
public:
    explicit TRequestPardazeshEditForm(qint64 RequestPardazeshEditRequestId, QWidget *parent = nullptr)
        : RequestQueueEditForm(1, RequestPardazeshEditRequestId, parent)
    {
    }
};
class TRequestTasmimEditForm : public RequestQueueEditForm
{
public:
    explicit TRequestTasmimEditForm(qint64 RequestTasmimEditRequestId, QWidget *parent = nullptr)
        : RequestQueueEditForm(2, RequestTasmimEditRequestId, parent)
    {
    }
};

} // namespace casefiles
