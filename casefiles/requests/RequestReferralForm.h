#pragma once
// The small dialogs of the review editor that refer a request onward with a text: the
// instruction to the social-work unit (to processing) or the internal manager's opinion (to
// decision). "save" when the referral was stored, "cancel" when left with return.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

// The text a referral stores with its move.
struct Referral
{
    QString text;
};

class TRequestReferralForm : public RecordEditor<Referral>
{
    Q_OBJECT
public:
    // move: RequestData::Move::ToProcessing or ToDecision.
    TRequestReferralForm(RequestData::Move move, qint64 requestId, QWidget *parent = nullptr);
    TRequestReferralForm(const RequestPardazeshDastorInput &input, QWidget *parent = nullptr);
    TRequestReferralForm(const NazarModirEditInput &input, QWidget *parent = nullptr);

    QPlainTextEdit *memo() const { return RecordEditor::memo(&Referral::text); }
    // "save", "cancel", or empty while open.
    QString result() const { return m_result; }
    // True when the request had left review meanwhile: nothing was stored.
    bool moved() const { return m_moved; }

    // Left without storing: "cancel".
    void reject() override;

protected:
    SaveOutcome store(const Referral &referral) override;
    void saved(const SaveOutcome &outcome) override;

private:
    RequestData::Move m_move;
    qint64 m_requestId;
    QString m_result;
    bool m_moved = false;
};

// Told when a request has moved since its queue was read.
extern const QString kRequestMoved;

} // namespace casefiles
