#pragma once
// The rows the central register client reads and writes: the register account kept in Setting,
// the date of the last upload run, and the pending rows of the five upload passes read in pages
// by key, with their marks. A mark is one statement committed at once, and it only takes when the
// row still holds what was sent, so an edit made while its request was out stays pending.

#include "foundation/core/data/RecordSave.h"
#include "messaging/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QObject;
namespace db {
class Database;
}

namespace messaging::RegisterData {

struct Account
{
    QString userName;
    QString password;
    QString kheiriehId;
};
// KuvUsername, KuvPassword (remembered as a secret, so no log or message shows it) and
// KuvKheiriehId; a missing row reads as empty.
Account account(db::Database &d);

// KuvLastUpdate as stored ("0" before the first upload).
QString lastUpdate(db::Database &d);
void setLastUpdate(db::Database &d, const QString &solarDate);

// KuvUsername and KuvPassword with their audit row in one transaction; the audit row never holds
// the password.
SaveOutcome saveAccount(db::Database &d, const QString &userName, const QString &password, const QObject *form);

// The upload passes, in the order they run.
enum class Pass { Persons, Research, DirectPayments, RemittancePayments, CreditPayments };
inline constexpr int kPassCount = 5;
Pass passAt(int index);

// The body sources the passes select, by the body's member names ("Sex" as stored).
enum class Source {
    FolderId,
    Address,
    PhoneNumber,
    MobileNumber,
    IsActive,
    Sarparast,
    NationalCode,
    Name,
    Family,
    FatherName,
    Sex,
    Sayyed,
    ResearchId,
    ScholarName,
    ScholarFamily,
    ResearchDate,
    ResearchView,
    HelpComment,
    KhadamatGroupName,
    KhadamatTypeName,
    Cmnt,
    Date,
    Year,
    Naghd,
    FactorId,
    Amount,
};
inline constexpr int kSourceCount = int(Source::Amount) + 1;

// One row to send. `values` holds the body's sources by Source (NULL where the row has none);
// `sent` the compared columns as read, in one text, for the mark. Copies share their data.
struct PendingRow
{
    qint64 key = 0;
    qint64 folderId = 0; // Persons: the case file (0: a person without one)
    QVariantList values;
    QString sent;
    QString folderSent; // Persons: the case file's compared columns
    QVariant value(Source s) const { return values.value(int(s)); }
};

// Where a pass's reading stands: the last key read, and for Persons whether the persons without
// a case file are done and the case files are being read.
struct PageCursor
{
    qint64 key = 0;
    bool folders = false;
    bool done = false;
};

// Rows of the pass waiting to be sent (for the progress: persons for the first pass).
qint64 pendingCount(db::Database &d, Pass pass);
// The next page after `cursor` (advanced), at most about `limit` rows; a case file always comes
// with all its persons in one page. Empty when the pass has nothing more.
QList<PendingRow> nextPage(db::Database &d, Pass pass, PageCursor &cursor, int limit);

// SQLite: this connection copies its journal into the database itself only once the journal is
// ten times as long as usual; `checkpoint` on another connection does it meanwhile, as often as
// usual, without holding up this one's writes. Nothing on PostgreSQL.
void checkpointSeldom(db::Database &d);
// SQLite: the journal's committed pages copied into the database and synced, without waiting for
// a writer or holding one up. Nothing on PostgreSQL.
void checkpoint(db::Database &d);

// SyncState 0 for an accepted row, when its compared columns still hold `sent`; true when marked.
bool markSent(db::Database &d, Pass pass, qint64 key, const QString &sent);
// The same for the case file of the first pass.
bool markFolderSent(db::Database &d, qint64 folderId, const QString &sent);

} // namespace messaging::RegisterData
