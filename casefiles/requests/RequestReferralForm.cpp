/*
 * Runs one memo dialog for two different referrals: the move decides the screen name, the caption,
 * the memo's name and which stored text is shown first. Saving sends the move and the text
 * together, and the outcome decides how the dialog closes. A caller reads result() and moved()
 * afterwards to tell a stored referral, a cancelled one and a request that had already moved
 * apart.
 */
#include "casefiles/requests/RequestReferralForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/lib/TLibUi.h"

namespace casefiles {

// A const at namespace scope has internal linkage by default; the extern declaration in the
// included header is what lets other sources use this text.
const QString kRequestMoved = QStringLiteral("وضعیت این درخواست در این فاصله تغییر کرده است.");

namespace {

// Any move other than ToProcessing takes the opinion side, so a further move would need its own
// case here.
bool toProcessing(RequestData::Move move)
{
    return move == RequestData::Move::ToProcessing;
}

// One memo: the instruction (DarmanOrder) or the opinion (DarmanView).
const QList<EditorField<Referral>> &referralFields(RequestData::Move move)
{
    // Both lists are static because a reference to them is returned. They bind the same member,
    // Referral::text, and differ only in the memo's name.
    static const QList<EditorField<Referral>> instruction{
        {"", "DarmanOrder", FieldControl::Memo, 0, IMEditType::AllText, kNever, &Referral::text}};
    static const QList<EditorField<Referral>> opinion{
        {"", "DarmanView", FieldControl::Memo, 0, IMEditType::AllText, kNever, &Referral::text}};
    return toProcessing(move) ? instruction : opinion;
}

EditorSetup referralSetup(RequestData::Move move)
{
    const bool processing = toProcessing(move);
    const QString caption =
        processing ? QStringLiteral("درخواست از واحد مددکاری") : QStringLiteral("نظر نهایی مدیر داخلی");
    return {.formName = processing ? screens::RequestPardazeshDastor.name() : screens::NazarModirEdit.name(),
            .caption = caption,
            .primaryText = QStringLiteral("كد درخواست"),
            .failure = FailureShown::MessageBox,
            .title = caption,
            .memoHeight = 140};
}

} // namespace

TRequestReferralForm::TRequestReferralForm(RequestData::Move move, qint64 requestId, QWidget *parent)
    : RecordEditor(referralSetup(move), referralFields(move), parent), m_move(move), m_requestId(requestId)
{
    // Starts from the instruction or opinion already on record; when the request is not found, no
    // record is shown.
    if (const auto request = RequestData::queued(SQLConn(), requestId))
        showRecord({toProcessing(move) ? request->order : request->opinion});
    resize(420, 240);
}

TRequestReferralForm::TRequestReferralForm(const RequestPardazeshDastorInput &input, QWidget *parent)
    : TRequestReferralForm(RequestData::Move::ToProcessing, input.RequestPardazeshDastorRequestId, parent)
{
}

TRequestReferralForm::TRequestReferralForm(const NazarModirEditInput &input, QWidget *parent)
    : TRequestReferralForm(RequestData::Move::ToDecision, input.NazarModirEditRequestId, parent)
{
}

SaveOutcome TRequestReferralForm::store(const Referral &referral)
{
    return RequestData::move(SQLConn(), m_move, m_requestId, referral.text, this);
}

void TRequestReferralForm::saved(const SaveOutcome &outcome)
{
    // An outcome without a key means the request had moved and nothing was stored. m_moved must be
    // set before reject(), which would otherwise record "cancel", and the return keeps the success
    // message from following.
    if (!outcome.key) {
        m_moved = true;
        TLib::Message(kRequestMoved, IMsgType::Warning, IMsgButton::Ok);
        reject();
        return;
    }
    TLib::Message(QStringLiteral("درخواست ارجاع داده شد."), IMsgType::Information, IMsgButton::Ok);
    // Set before accept(), so that code reacting to the dialog's closing already finds the result.
    m_result = QStringLiteral("save");
    accept();
}

// Records "cancel" only for a plain exit. After a moved request the result stays empty while
// moved() is true.
void TRequestReferralForm::reject()
{
    if (m_result.isEmpty() && !m_moved)
        m_result = QStringLiteral("cancel");
    RecordEditor::reject();
}

} // namespace casefiles
