#pragma once
// The outbox's lists of queued and sent messages under the user's conditions (every value
// bound), the delete of waiting messages, and the single message typed by hand.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "messaging/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace messaging {

namespace SmsOutboxData {

// The conditions of the outbox's filter panel; an empty one is not applied.
struct Filter
{
    std::optional<QString> date;     // Date = (yyyy/mm/dd)
    std::optional<QString> fromTime; // Time >= (hh:mm:ss)
    std::optional<QString> toTime;   // Time <=
    std::optional<QString> part;     // PartName =
    std::optional<QString> object;   // ObjectName =
    std::optional<QString> requestUser;
    std::optional<QString> allowUser;
    std::optional<qint64> line;
    std::optional<QString> state;
};

// The waiting (`sent` false) or sent messages: every SMSSend column, FolderName (the household's
// name), PartText ("سراسری" for "All"), SendWhen ("ارسال فوری" or the future time), Unconfirmed
// (1 when a send of it never ended: the provider may have it) and SortKey (date ascending, then
// time descending). `staleBefore`: seconds since 1970 before which a claim counts as ended.
ListQuery list(bool sent, const Filter &filter, qint64 staleBefore);
inline const QString kSortKey = QStringLiteral("SortKey");

// Deletes those of `ids` still waiting and not claimed by a send, in one transaction; the
// outcome's key is how many went.
SaveOutcome removeWaiting(db::Database &d, const QList<qint64> &ids, const QObject *form);

// A message typed by hand to `mobile`, queued waiting on `line` with the user as requester and
// approver; returns its key. Throws DbError.
qint64 queueTyped(db::Database &d, const QString &mobile, const QString &message, qint64 line, const QString &user,
                  const QString &solarDate, qint64 branchCode);

// The user names the lists offer ("name family"), ordered by name and family.
QStringList userNames(db::Database &d);

} // namespace SmsOutboxData

} // namespace messaging
