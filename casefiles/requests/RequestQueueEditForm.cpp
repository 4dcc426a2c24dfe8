/*
 * Shows one queued request in one of three editors chosen by a state number: 0 reviews, 1
 * processes, 2 decides. The number selects the names, fields and buttons in the constructor. State
 * 1 saves its reply through store and saved. Requests change queue in two ways: state 0 goes
 * through refer and its dialog, while states 1 and 2 call moveOn directly. In both saving and
 * moveOn, an outcome without failure but with key 0 means the request has moved meanwhile, and the
 * editor closes with a warning.
 */
#include "casefiles/requests/RequestQueueEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/requests/RequestReferralForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QLabel>
#include <QPushButton>

namespace casefiles {

namespace {

using RequestData::QueuedRequest;

// What differs between the editors before any field is built: form name, caption and the object
// name of the folder action.
struct Kind
{
    const char *formName;
    const char *caption;
    const char *folderAction;
};
// The state is the index into this array, so the order is fixed and only 0, 1 and 2 are valid.
const Kind kKinds[] = {{screens::RequestBarresiEdit.formName, "بررسي درخواست", "ASickFolder"},
                       {screens::RequestPardazeshEdit.formName, "پردازش درخواست", "APersonDoc"},
                       {screens::RequestTasmimEdit.formName, "تصميم گيري درخواست", "ASickFolder"}};

// Every field is shown read-only but the processing editor's reply; only the decision editor
// shows the internal manager's opinion.
const QList<EditorField<QueuedRequest>> &queueFields(bool withOpinion)
{
    using enum FieldControl;
    // Both lists are static, since the function returns a reference to one of them. This one must
    // be built first because the second list starts as a copy of it.
    static const QList<EditorField<QueuedRequest>> shown{
        {"كد درخواست :", "Request_Code", Edit, 0, IMEditType::Number, kNever, &QueuedRequest::code},
        {"تاريخ درخواست :", "RequestDate", Edit, 0, IMEditType::AllText, kNever, &QueuedRequest::date},
        {"وضعيت درخواست :", "State", Edit, 0, IMEditType::AllText, kNever, &QueuedRequest::state},
        {"نوع درخواست :", "RequestType", Edit, 0, IMEditType::AllText, kNever, &QueuedRequest::type},
        {"درخواست :", "Request", Edit, 0, IMEditType::AllText, kNever, &QueuedRequest::subject},
        {"شماره پرونده :", "FolderId", Edit, 0, IMEditType::Number, kNever, &QueuedRequest::folderId},
        {"متقاضی :", "Shakhs", Edit, 0, IMEditType::AllText, kNever, &QueuedRequest::applicant},
        {"فعاليت هايي كه بايد براي اين درخواست انجام شود:", "DarmanOrder", Memo, 0, IMEditType::AllText, kNever,
         &QueuedRequest::order},
        {"كارهايي كه انجام شده است :", "MadadKaryReply", Memo, 0, IMEditType::AllText, kNever, &QueuedRequest::reply},
    };
    static const QList<EditorField<QueuedRequest>> decided =
        shown + QList<EditorField<QueuedRequest>>{{"نظر نهایی مدیر داخلی :", "DarmanView", Memo, 0, IMEditType::AllText,
                                                   kNever, &QueuedRequest::opinion}};
    // State 2 gets ten fields, states 0 and 1 get nine.
    return withOpinion ? decided : shown;
}

} // namespace

RequestQueueEditForm::RequestQueueEditForm(int state, qint64 requestId, QWidget *parent)
    : RecordEditor({.formName = QString::fromLatin1(kKinds[state].formName),
                    .caption = QString::fromUtf8(kKinds[state].caption),
                    .primaryText = QStringLiteral("كد درخواست"),
                    .failure = FailureShown::Status,
                    .saveName = QStringLiteral("Save"),
                    .saveCaption = QStringLiteral("ذخيره"),
                    .returnName = QStringLiteral("Return"),
                    .memoHeight = 64},
                   queueFields(state == 2), parent),
      m_state(state), m_requestId(requestId)
{
    // When no queued request is found, an empty record is shown and the fields stay blank.
    showRecord(RequestData::queued(SQLConn(), requestId).value_or(QueuedRequest{}));
    // What is only shown is never checked, nor framed when left; the processing editor's reply is typed.
    for (const auto &f : queueFields(state == 2)) {
        // In state 1 the reply is skipped, so it keeps both its editing and its original check.
        if (state == 1 && f.column == FieldColumn<QueuedRequest>(&QueuedRequest::reply))
            continue;
        std::visit(
            [this](auto column) {
                // Set by property name, which lets one line serve single-line edits and memos
                // alike.
                field(column)->setProperty("readOnly", true);
                // The new check hands back the error count it was given: 2 errors before it are
                // still 2 after it.
                replaceCheck(column, [](int errors) { return errors; });
            },
            f.column);
    }
    status()->setObjectName(QStringLiteral("InfoLable"));

    QAction *folder = TLib::addScreenAction(this, QString::fromLatin1(kKinds[state].folderAction), QStringLiteral("˅"),
                                            {}, [this] { ShowFolderExecute(); });
    if (state == 0)
        folder->setToolTip(QStringLiteral("مشاهده پرونده "));
    QPushButton *folderButton = TLib::actionButton(folder, this);
    folderButton->setFixedWidth(32);
    addBeside(field(&QueuedRequest::folderId), folderButton);

    // Only the processing editor saves; the others move the request with their own commands.
    saveAction()->setEnabled(state == 1);
    saveAction()->setVisible(state == 1);
    // Creates a named action and its button in one step; the buttons are added in the order of the
    // calls below.
    const auto add = [this](const char *name, const QString &caption, std::function<void()> run) {
        addButton(TLib::addScreenAction(this, QString::fromLatin1(name), caption, {}, std::move(run)));
    };
    if (state == 0) {
        add("Pardazesh", QStringLiteral("ارجاع براي پردازش"), [this] { PardazeshExecute(); });
        add("Tasmimgiri", QStringLiteral("ارجاع براي تصميم گيري"), [this] { TasmimgiriExecute(); });
    } else if (state == 1) {
        add("Erjaeh", QStringLiteral("ارجاع براي بررسي"), [this] { ErjaehExecute(); });
        TLib::installKafoYe(this);
    } else {
        add("Taeed", QStringLiteral("تاييد درخواست"), [this] { TaeedExecute(); });
        add("Rad", QStringLiteral("رد درخواست"), [this] { RadExecute(); });
    }
    resize(560, sizeHint().height());
}

// Ends the editor as rejected, because what it shows no longer matches the request's place in the
// queue.
void RequestQueueEditForm::movedMeanwhile()
{
    TLib::Message(kRequestMoved, IMsgType::Warning, IMsgButton::Ok);
    reject();
}

SaveOutcome RequestQueueEditForm::store(const QueuedRequest &request)
{
    // An unchanged reply needs no write. The key 1 is no request code, only a nonzero value that
    // makes saved treat the call as a success.
    if (request.reply == shown().reply)
        return {1, {}, {}};
    return RequestData::saveReply(SQLConn(), m_requestId, request.reply, this);
}

void RequestQueueEditForm::saved(const SaveOutcome &outcome)
{
    // Key 0 arrives here without a failure: the reply was not stored because the request had
    // moved.
    if (!outcome.key) {
        movedMeanwhile();
        return;
    }
    // Makes the typed values the shown record, against which store compares, so saving again
    // without a change writes nothing.
    showRecord(collect());
    TLib::showStatus(status(), TLib::Status::Saved, QStringLiteral("ذخيره شد."));
}

void RequestQueueEditForm::refer(RequestData::Move move)
{
    // The flag only picks the question's wording; the move itself is passed on to the dialog.
    const bool processing = move == RequestData::Move::ToProcessing;
    if (!TLib::Message(processing ? QStringLiteral("از ارجاع براي پردازش اطمينان داريد؟")
                                  : QStringLiteral("از ارجاع براي تصمیم گیری اطمينان داريد؟"),
                       IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    TRequestReferralForm dialog(move, m_requestId, this);
    TLib::ShowDialog(&dialog);
    // Either sign of a finished referral closes this editor too: the dialog's "save" result or its
    // moved flag. A cancelled dialog leaves the editor open.
    if (dialog.result() == QLatin1String("save") || dialog.moved())
        accept();
}

void RequestQueueEditForm::moveOn(RequestData::Move move, const QString &text, const QString &done)
{
    const SaveOutcome outcome = RequestData::move(SQLConn(), move, m_requestId, text, this);
    // Failure is tested before the key, since a failed outcome may also carry key 0 and would
    // otherwise be announced as a moved request.
    if (!outcome.ok()) {
        reportFailure(outcome, FailureShown::MessageBox);
        return;
    }
    if (!outcome.key) {
        movedMeanwhile();
        return;
    }
    // The confirmation comes before accept, while this window is still open behind it.
    TLib::Message(done, IMsgType::Information, IMsgButton::Ok);
    accept();
}

void RequestQueueEditForm::PardazeshExecute()
{
    refer(RequestData::Move::ToProcessing);
}

void RequestQueueEditForm::TasmimgiriExecute()
{
    refer(RequestData::Move::ToDecision);
}

void RequestQueueEditForm::ErjaehExecute()
{
    // Answering no returns before anything is collected or moved, so the typed reply stays in the
    // editor.
    if (!TLib::Message(QStringLiteral("آيا از ارجاع به مدیر داخلی مطمئن هستيد؟"), IMsgType::Confirmation,
                       IMsgButton::YesNo))
        return;
    // The reply typed but not saved goes back with the referral.
    moveOn(RequestData::Move::BackToReview, collect().reply, QStringLiteral("درخواست ارجاع داده شد."));
}

void RequestQueueEditForm::TaeedExecute()
{
    // Approval carries no text and asks no question here: triggering the command moves the request
    // at once.
    moveOn(RequestData::Move::Approve, {}, QStringLiteral(".درخواست تاييد شد"));
}

void RequestQueueEditForm::RadExecute()
{
    moveOn(RequestData::Move::Reject, {}, QStringLiteral(".درخواست رد شد"));
}

void RequestQueueEditForm::ShowFolderExecute()
{
    // Opened through its screen entry with only the folder id, so this code does not depend on the
    // case-file window's class.
    TLib::ShowDialog(screens::ClientFolder, ClientFolderInput{folderId()});
}

} // namespace casefiles
