#pragma once
// The text-message service other libraries call: may the user request or send, queue a message
// for an object (case file, person, voucher) to its case file's mobile with its placeholders
// filled, send waiting messages singly or in a group through a line, and ask a sent message's
// state. Uses the program's connection; reaches the providers only through Tsms.
//
// Sending never marks a message sent that the provider did not accept, and never sends one
// twice unasked: a message is claimed (a committed conditional update) before the provider is
// asked, and a message claimed elsewhere is skipped. Accepted: marked sent and unclaimed in one
// transaction. Refused (the provider's refusal, a 4xx answer, no connection): the claim is
// lifted, the message waits. Unknown (time-out, 5xx, an answer malformed or cut, a drop after
// sending, the program killed meanwhile): the claim stays; once older than kClaimSeconds the
// message is "unconfirmed", never marked sent, and goes again only when a user says so.

#include "foundation/core/session/SmsLine.h"
#include "messaging/data/FoundationNamespaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// How one send ended.
enum class SmsOutcome {
    Sent,         // accepted by the provider, marked sent
    NoPermission, // the user may not send on the line; nothing happened
    Refused,      // refused (provider text or transport reason in `text`); still waiting, unclaimed
    Unconfirmed,  // the provider may have it; claimed, not marked sent
    BadNumber,    // the stored mobile is no number to send to; nothing sent
    Skipped,      // claimed elsewhere, or already sent; nothing sent
    LineNotReady, // no such line, an unknown provider or an incomplete account; nothing sent
    NoMessage,    // no such message
};

struct SmsSendResult
{
    SmsOutcome outcome = SmsOutcome::NoMessage;
    qint64 code = -1;        // as DirectSend answers: the key when sent, 0 no permission, -1 otherwise
    QString text;            // the provider's text or the failure's reason, when there is one
    bool byProvider = false; // Refused by the provider itself (not for want of a connection)
};

// A loaded line: the account and sender number of an SMSLine row.
struct SmsLineSettings
{
    qint64 line = 0;
    QString SMSLineUser, SMSLinePass, SMSLineNumber, SMSLineDargah;
    foundation::TSamaneh SMSLineSamaneh = foundation::TSamaneh::SMSMelli;
};

namespace db {
class Database;
class Transaction;
} // namespace db

namespace messaging {

struct SmsAnswer;

class Tprojehsms
{
public:
    // The longest message the queue stores (its Message column), placeholders filled.
    static constexpr int kMessageMax = 1000;

    // Messages filled ahead of their queueing, outside any transaction, so that the user may be
    // asked about them before the queue is locked.
    class Prepared
    {
    public:
        explicit Prepared(db::Database &d);
        ~Prepared();
        Prepared(const Prepared &) = delete;
        Prepared &operator=(const Prepared &) = delete;

        // One filled message: whose it is and whether it fits the queue.
        struct Filled
        {
            qint64 objectId = 0;
            qint64 folderId = 0;
            int length = 0;
            bool fits = true;
        };
        // Fills the message of one request (as Requestsms) and keeps it; nullopt when it cannot
        // be sent (no mobile, a placeholder without a value). Reads only.
        std::optional<Filled> fill(const QString &text, const QString &partName, const QString &objectName,
                                   qint64 objectId, qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour,
                                   int sendMinute);

    private:
        friend class Tprojehsms;
        struct Data;
        std::unique_ptr<Data> m_data;
    };

    // Queues many messages inside the caller's transaction `tx`: the queue's lock is taken once,
    // the placeholders read once per part and object kind, the rows stored several at a time.
    // Each request as Requestsms.
    class Batch
    {
    public:
        Batch(db::Database &d, db::Transaction &tx);
        ~Batch();
        qint64 request(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                       qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute);
        // Adds the prepared messages that fit, in the order filled; returns how many.
        int add(const Prepared &prepared);

        // Stores what is still held back; call before the transaction commits. Throws DbError.
        void finish();

    private:
        struct Cache;
        db::Database &m_db;
        std::unique_ptr<Cache> m_cache;
    };

    // A claim whose send did not end within this many seconds is "unconfirmed".
    static constexpr qint64 kClaimSeconds = 120;

    // True when the logged-in user has a permission row on an active line.
    static bool checkLinesSecurity();
    // The user's AllowSend on the line; false without a row.
    static bool checkDirectSendSecurity(qint64 Line);

    // Queues one waiting message with its placeholders filled; the new key, or -1 when the
    // object's case file has no usable mobile, a placeholder has no value or the filled message
    // is longer than kMessageMax. Database errors are thrown.
    static qint64 Requestsms(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                             qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute);
    // Requestsms, then DirectSend of the new message on line 0; -1 when it could not be queued.
    static qint64 sendsms(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                          qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute);

    // The number a message goes to: 11 digits starting with "0" as they are, 10 digits after a
    // leading "0"; "error" for anything else.
    static QString checkmobile(const QString &mobile);
    // The case file's FolderMobile when it has 10 or 11 characters, else empty.
    static QString GetFolderMobile(qint64 FolderId);
    // The stored mobile when it has 10 or 11 characters, else empty.
    static QString usableMobile(const QString &mobile);
    // The text with every placeholder of the part and object kind that it holds replaced by its
    // value (case-file placeholders by FolderId's, the others by ObjectId's); "error" when a
    // placeholder has no value.
    static QString FillMessageFields(const QString &text, const QString &PartName, qint64 FolderId,
                                     const QString &ObjectName, qint64 ObjectId);

    // Sends one waiting message through `Line` (0: the message's own line, else the lowest line).
    // The key when sent, 0 when the user may not send on the line, -1 otherwise.
    static qint64 DirectSend(qint64 SMSId, qint64 Line);
    // The same with its outcome. `again`: the user asked to send it once more, so a sent or an
    // unconfirmed message goes too.
    static SmsSendResult send(qint64 SMSId, qint64 Line, bool again = false);
    // Sends the waiting messages one by one, each shown problem once, and stops at the first
    // transport failure (no connection, time-out, ...); the outcome of each message tried.
    static QList<SmsSendResult> sendEach(const QList<qint64> &SMSIds, qint64 Line);
    // True when a send's failure would only repeat for every message after it (no connection, a
    // time-out, a line that cannot be used), unlike a refusal of this message by the provider.
    static bool failsTheRest(const SmsSendResult &r);

    // Sends several waiting messages in one provider call; one answer per message: "13" when
    // sent (marked sent, RefId NULL), "error" when not (a bad number, claimed elsewhere);
    // an empty list when nothing went (line not loaded, refused, unknown).
    static QStringList SendGroupSMS(const QList<qint64> &SMSIdList, const QStringList &GirandehList,
                                    const QStringList &MatnList, qint64 Line, int year, int month, int day, int hour,
                                    int minutes);

    // Asks the provider the state of a sent message and stores it on that message only; the
    // state, "" when the line cannot be loaded, "error" when there is no answer or no reference.
    static QString checksms(qint64 SMSId);
    // The line's credit; "-1" when the provider cannot tell; "" when the line cannot be loaded.
    static QString checkmojody(qint64 Line);
    // The line's credit as the provider answered (a refusal of the provider shown, as above);
    // NotConfigured with the reason when the line cannot be loaded or its provider has no address.
    static SmsAnswer lineCredit(qint64 Line);

    // The credit of an account as typed (not saved): "-1" when the provider cannot tell, "" when
    // the account is incomplete or names an unknown provider.
    static QString checkmojody(qint64 Number, const QString &User, const QString &Pass, const QString &Dargah,
                               const QString &SamanehId);

    inline static const QString kIncompleteAccount =
        QStringLiteral("شماره، نام کاربری، کلمه عبور یا نوع درگاه خط وارد نشده است");
    // The credit's answer for an account as typed, nothing shown; NotConfigured with the reason
    // when it is incomplete or names an unknown provider.
    static SmsAnswer checkAccount(qint64 Number, const QString &User, const QString &Pass, const QString &Dargah,
                                  const QString &SamanehId);

    // Kept for automatic sends; nothing calls them yet.
    // True when the line loads into a facade; the provider is not asked.
    static bool checkwebservice(qint64 Line);
    // Requests the active template `templateName` for the object (unless AutoSend, only after the
    // user says yes) and sends it at once, or on a gsm line leaves it waiting, approved when the
    // user may send on that line. The new message's key; -1 when nothing was requested.
    static qint64 sendsmsAuto(const QString &templateName, qint64 ObjectId, bool AutoSend);
    // The birthday text to the person through the birthday line, when that option is on, the
    // line active and a day given; DirectSend's answer, or -1 when nothing was requested.
    static qint64 sendsmsBirth(qint64 PersonId, int year, int month, int day, int hour, int minutes);

    // The line's account; nullopt for a line that does not exist, names an unknown provider or
    // misses its user, password or gateway code. Its password joins those never shown.
    static std::optional<SmsLineSettings> GetSetting(qint64 Line);
};

} // namespace messaging
