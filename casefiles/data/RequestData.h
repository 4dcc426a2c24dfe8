#pragma once
// Requests (Request, RequestPics): the year list, the three queues and the approved page, one
// case file's requests, the editor's save and the list's delete, and the state moves of the
// review, processing and decision screens. Every value is bound. Database errors are thrown
// as db::DbError unless a SaveOutcome says otherwise.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QObject;
namespace db {
class Database;
}

namespace casefiles {

namespace RequestData {

// Request states by code: 0 review, 1 processing, 2 decision, 3 approved, 4 rejected.
const QStringList &RequestStateNames();
// The name of a state code; an empty code reads as 0, a code outside 0-4 gives "".
QString stateName(const QVariant &stateId);

// Filters of the year list and of the approved page (state 3). Empty texts and an invalid
// type add no condition; folderId 0 narrows nothing.
struct Filter
{
    int year = 0;
    QVariant typeId;
    QString from;
    QString to;
    qint64 folderId = 0;
    int state = -1; // -1: every state
};
// Columns: the request's, RequestType, Shakhs, FolderId, FolderType, State.
ListQuery list(const Filter &filter);
// The request report: nothing chosen (invalid values, empty texts) selects every request, also
// those of a missing person or case file; a case-file state drops them. The subject is
// trimmed and taken literally. Columns: those of list() and Text (the request type).
struct ReportFilter
{
    QVariant folderState; // FolderState code
    QVariant folderType;
    QVariant requestType;
    QVariant state;
    QString subject;
    QString from;
    QString to;
};
ListQuery report(const ReportFilter &filter);
// A queue: the requests in `state` (an empty state counts as 0). Ordered by code, then by
// FolderId (review) or Person_Code.
ListQuery queue(int state, qint64 folderId = 0);
// A case file's requests, of one member while personCode is valid.
ListQuery folderRequests(qint64 folderId, const QVariant &personCode);

// One request with RequestType, Shakhs, FolderId and State; empty when there is none.
QVariantMap read(qint64 code);
// Greatest Request_Code plus one.
qint64 nextCode();

struct Request
{
    std::optional<qint64> code; // the key, typed by the user
    std::optional<qint64> typeId;
    std::optional<qint64> personCode;
    QString date; // "yyyy/mm/dd"; its year is the request's Year
    QString subject;
    std::optional<qint64> folderId; // the member's case file, as read; not stored
};
// The stored request; none when there is no such row.
std::optional<Request> record(db::Database &database, qint64 code);
// A new request in state 0, or a change of the stored request `storedCode`, with its audit
// row, in one transaction. `logText` is the audit row's work text, `folderText` its comment.
SaveOutcome insert(db::Database &database, const Request &r, const QString &logText, const QString &folderText,
                   const QObject *form);
SaveOutcome update(db::Database &database, const Request &r, const QString &logText, const QString &folderText,
                   const QObject *form);

// Removes the pictures row, the request and writes one audit row in one transaction, then the
// picture files. Throws when nothing could be removed; a request already gone (deleted at
// another workstation) is left at that, with no audit row.
void remove(qint64 code, const QString &formName, const QString &actionName);
// True when the request has been stored.
bool exists(qint64 code);

// What the review, processing and decision editors show of one request.
struct QueuedRequest
{
    std::optional<qint64> code;
    QString date;
    QString state; // the state's name
    QString type;  // the type's text
    QString subject;
    std::optional<qint64> folderId; // the applicant's case file
    QString applicant;              // name and family
    QString order;                  // DarmanOrder: the instruction to processing
    QString reply;                  // MadadKaryReply: what processing did
    QString opinion;                // DarmanView: the internal manager's opinion
};
// None when there is no such request.
std::optional<QueuedRequest> queued(db::Database &database, qint64 code);

// The state moves. Each is one guarded update: the outcome's key is 1 when moved, 0 (nothing
// written) when the request is no longer in the state the screen showed it in; a failure is in
// the error log under `form`.
enum class Move { ToProcessing, ToDecision, BackToReview, Approve, Reject };
int fromState(Move move);
int toState(Move move);
// `text` goes into the move's text column (DarmanOrder, DarmanView, MadadKaryReply; none for
// approve and reject).
SaveOutcome move(db::Database &database, Move move, qint64 code, const QString &text, const QObject *form);
// The processing unit's reply on a request still in processing; the key as for a move.
SaveOutcome saveReply(db::Database &database, qint64 code, const QString &reply, const QObject *form);

} // namespace RequestData

} // namespace casefiles
