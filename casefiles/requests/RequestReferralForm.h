#pragma once
// The small dialogs of the review editor that refer a request onward with a text: the
// instruction to the social-work unit (to processing) or the internal manager's opinion (to
// decision). "save" when the referral was stored, "cancel" when left with return.

#include "casefiles/data/RequestData.h"

#include <QDialog>

class QPlainTextEdit;

namespace casefiles {

class TRequestReferralForm : public QDialog
{
    Q_OBJECT
public:
    // move: RequestData::Move::ToProcessing or ToDecision.
    TRequestReferralForm(RequestData::Move move, qint64 requestId, QWidget *parent = nullptr);

    QPlainTextEdit *memo() const { return m_memo; }
    // "save", "cancel", or empty while open.
    QString result() const { return m_result; }
    // True when the request had left review meanwhile: nothing was stored.
    bool moved() const { return m_moved; }

    void aSaveExecute();
    void aReturnExecute();

private:
    RequestData::Move m_move;
    qint64 m_requestId;
    QPlainTextEdit *m_memo = nullptr;
    QString m_result;
    bool m_moved = false;
};

// Told when a request has moved since its queue was read.
extern const QString kRequestMoved;

} // namespace casefiles
