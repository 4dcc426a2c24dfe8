/*
 * Turns message templates into queued text messages and carries them through sending. A request
 * finds the recipient, fills the placeholders and stores a waiting row, either alone or through a
 * batch that shares one transaction. A send claims the row first, then loads the line's account,
 * builds the provider facade and asks the provider. The answer decides how the claim ends: the row
 * is marked sent, the claim is lifted, or it stays because the message may have gone out. One
 * claim value must serve both the claiming and the settling of a send. Credit and state queries
 * use the same account and facade steps without claiming anything.
 */
#include "messaging/sms/Tprojehsms.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/core/startup/SettingsIni.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsData.h"
#include "messaging/data/SmsSetupData.h"
#include "messaging/sms/Tsms.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace messaging {

namespace {

QString userName()
{
    // The columns hold 100 characters; a full name may be longer.
    return QString(session().CurrentUserFirstName + QLatin1Char(' ') + session().CurrentUserFamily).left(100);
}

// Every placeholder filled in one pass over the template: a value is put in as it is, never
// searched again, so a stored name holding a placeholder's text pulls in no other field. Where
// two placeholders start at one place the longer is meant. "error" when one has no value.
QString fill(db::Database &d, const QList<SmsData::Field> &fields, const QString &text, qint64 folderId,
             qint64 objectId)
{
    QHash<int, QString> values; // by the field's place in `fields`, each read once
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        int found = -1;
        for (int f = 0; f < fields.size(); ++f) {
            const QString &name = fields.at(f).name;
            // An empty name must be passed over: it would match at every position and move `i` by
            // nothing, so the loop would never end. With the names "ab" and "abc" and the text
            // "abcd", the longer "abc" is taken and "d" is then copied as it is.
            if (!name.isEmpty() && QStringView(text).sliced(i).startsWith(name) &&
                (found < 0 || name.size() > fields.at(found).name.size()))
                found = f;
        }
        if (found < 0) {
            out += text.at(i++);
            continue;
        }
        auto value = values.constFind(found);
        if (value == values.constEnd()) {
            const SmsData::Field &f = fields.at(found);
            // Fields of the object kind "Folder" belong to the case file and are read by its key;
            // the others are read by the key of the object the message is about.
            const std::optional<QString> read =
                SmsData::fieldValue(d, f, f.objectName == QLatin1String("Folder") ? folderId : objectId);
            // One placeholder without a value gives up the whole text, so no half-filled message
            // can reach a recipient.
            if (!read)
                return QStringLiteral("error");
            value = values.insert(found, *read);
        }
        out += *value;
        // The step is the length of the placeholder, not of its value, because `i` counts in the
        // template and not in the output.
        i += fields.at(found).name.size();
    }
    return out;
}

// The waiting message of one request, or nullopt when it cannot be sent (no mobile, a
// placeholder without a value).
std::optional<SmsData::WaitingMessage> prepare(db::Database &d, const QList<SmsData::Field> &fields,
                                               const QString &text, const QString &partName, const QString &objectName,
                                               qint64 objectId, qint64 line)
{
    SmsData::WaitingMessage m;
    const SmsData::Recipient to = SmsData::recipient(d, objectName, objectId);
    m.folderId = to.folderId;
    // A mobile of the wrong length comes out of usableMobile empty, and checkmobile turns the
    // empty text into "error". One test after both therefore covers a missing number, a wrong
    // length and characters that are not digits.
    m.mobile = Tprojehsms::checkmobile(Tprojehsms::usableMobile(to.mobile));
    if (m.mobile == u"error")
        return std::nullopt;
    m.message = fill(d, fields, text, m.folderId, objectId);
    if (m.message == u"error")
        return std::nullopt;
    m.partName = partName;
    m.objectName = objectName;
    m.objectId = objectId;
    m.line = line;
    // The requester's name and today's solar date are written into the row as they are now; the
    // name of whoever sends it is recorded separately by sentBy.
    m.requestUser = userName();
    m.solarDate = todayDate().ShamsiToday;
    return m;
}

void setTime(SmsData::WaitingMessage &m, int y, int mo, int d, int h, int mi)
{
    m.sendYear = y;
    m.sendMonth = mo;
    m.sendDay = d;
    m.sendHour = h;
    m.sendMinute = mi;
}

// Names the holder of a claim by user and computer. Take it once per send and pass that same value
// to the claiming, marking and releasing calls.
SmsData::Claim claimFor()
{
    return SmsData::newClaim(userName() + QStringLiteral(" | ") + programSettings().ThisComputerName);
}

SmsData::Sent sentBy(qint64 line, const QVariant &refId)
{
    return {line, refId, userName(), todayDate().ShamsiToday};
}

// The provider's reference as stored: a whole number (64-bit), or NULL when it is none.
QVariant reference(const QString &answer)
{
    // Empty text, letters and a number too large for 64 bits all leave `ok` false and give a typed
    // NULL. " 123 " becomes 123. A message stored with NULL cannot be asked for its state later,
    // as checksms needs the reference.
    bool ok = false;
    const qint64 n = answer.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

// What a Batch keeps between requests: the placeholders already read, and the row writer bound to
// the caller's transaction and the current branch.
struct Tprojehsms::Batch::Cache
{
    Cache(db::Database &d, db::Transaction &tx) : rows(d, tx, programSettings().BranchCode) {}
    QHash<QString, QList<SmsData::Field>> fields;
    SmsData::QueueBatch rows;
};

namespace {

// The placeholders of the part and object kind, read once per kind.
const QList<SmsData::Field> &fieldsOf(db::Database &d, QHash<QString, QList<SmsData::Field>> &cache,
                                      const QString &partName, const QString &objectName)
{
    // The zero character keeps the two names apart: without it the part "ab" with object "c" and
    // the part "a" with object "bc" would share one entry and get each other's placeholders.
    const QString key = partName + QChar(0) + objectName;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, SmsData::fields(d, partName, objectName));
    // The reference points into the hash, and a later insertion may move its entries. Use it up
    // before asking for another kind, as the callers do by passing it straight to prepare.
    return *it;
}

} // namespace

// The messages filled so far and the placeholders read for them. The database is held by
// reference, so it must outlive the Prepared.
struct Tprojehsms::Prepared::Data
{
    explicit Data(db::Database &d) : db(d) {}
    db::Database &db;
    QHash<QString, QList<SmsData::Field>> fields;
    QList<SmsData::WaitingMessage> messages;
};

Tprojehsms::Prepared::Prepared(db::Database &d) : m_data(std::make_unique<Data>(d)) {}

// Defined here because the unique_ptr can delete Data only where that type is complete; the header
// merely declares it. The destructor of Batch stands in this file for the same reason.
Tprojehsms::Prepared::~Prepared() = default;

std::optional<Tprojehsms::Prepared::Filled> Tprojehsms::Prepared::fill(const QString &text, const QString &partName,
                                                                       const QString &objectName, qint64 objectId,
                                                                       qint64 line, int sendYear, int sendMonth,
                                                                       int sendDay, int sendHour, int sendMinute)
{
    std::optional<SmsData::WaitingMessage> m =
        prepare(m_data->db, fieldsOf(m_data->db, m_data->fields, partName, objectName), text, partName, objectName,
                objectId, line);
    if (!m)
        return std::nullopt;
    setTime(*m, sendYear, sendMonth, sendDay, sendHour, sendMinute);
    // A message that is too long is kept as well and reported with `fits` false, so the caller can
    // tell the user about it; Batch::add later leaves it out.
    m_data->messages.append(*m);
    return Filled{objectId, m->folderId, int(m->message.size()), m->message.size() <= kMessageMax};
}

Tprojehsms::Batch::Batch(db::Database &d, db::Transaction &tx) : m_db(d), m_cache(std::make_unique<Cache>(d, tx)) {}

Tprojehsms::Batch::~Batch() = default;

qint64 Tprojehsms::Batch::request(const QString &text, const QString &partName, const QString &objectName,
                                  qint64 objectId, qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour,
                                  int sendMinute)
{
    std::optional<SmsData::WaitingMessage> m = prepare(m_db, fieldsOf(m_db, m_cache->fields, partName, objectName),
                                                       text, partName, objectName, objectId, line);
    // Nothing is added to the batch in this case, so one failed request leaves the others in it as
    // they were.
    if (!m || m->message.size() > kMessageMax)
        return -1;
    setTime(*m, sendYear, sendMonth, sendDay, sendHour, sendMinute);
    return m_cache->rows.add(*m);
}

// Placeholders are not read again: the rows get the text filled earlier, even if the underlying
// data has changed since. The prepared messages are only read, so a second call with the same
// object adds them once more.
int Tprojehsms::Batch::add(const Prepared &prepared)
{
    int added = 0;
    for (const SmsData::WaitingMessage &m : std::as_const(prepared.m_data->messages)) {
        if (m.message.size() > kMessageMax)
            continue;
        m_cache->rows.add(m);
        ++added;
    }
    return added;
}

void Tprojehsms::Batch::finish()
{
    m_cache->rows.finish();
}

bool Tprojehsms::checkLinesSecurity()
{
    return SmsData::hasPermittedLine(SQLConn(), session().CurrentUserId);
}

bool Tprojehsms::checkDirectSendSecurity(qint64 Line)
{
    return SmsData::allowSend(SQLConn(), session().CurrentUserId, Line);
}

QString Tprojehsms::checkmobile(const QString &mobile)
{
    // Only the characters "0" to "9" count as digits. Persian or Arabic digits, spaces and a
    // leading "+" all make the number an "error".
    const bool digits = !mobile.isEmpty() &&
                        std::all_of(mobile.cbegin(), mobile.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Ten digits are taken as a number written without its leading zero: "9120000000" becomes
    // "09120000000". The first digit is not checked here.
    if (digits && mobile.size() == 10)
        return QLatin1Char('0') + mobile;
    // The provider drops the first of 11 digits: only a leading "0" may go.
    if (digits && mobile.size() == 11 && mobile.startsWith(QLatin1Char('0')))
        return mobile;
    return QStringLiteral("error");
}

QString Tprojehsms::GetFolderMobile(qint64 FolderId)
{
    return usableMobile(SmsData::folderMobile(SQLConn(), FolderId));
}

// Looks at the length alone, so ten letters would pass. Whoever means to send must still put the
// result through checkmobile.
QString Tprojehsms::usableMobile(const QString &mobile)
{
    return mobile.size() == 10 || mobile.size() == 11 ? mobile : QString();
}

QString Tprojehsms::FillMessageFields(const QString &text, const QString &PartName, qint64 FolderId,
                                      const QString &ObjectName, qint64 ObjectId)
{
    db::Database &d = SQLConn();
    return fill(d, SmsData::fields(d, PartName, ObjectName), text, FolderId, ObjectId);
}

// Reads the placeholders afresh on each call and queues the row by itself; for many messages Batch
// shares that work.
qint64 Tprojehsms::Requestsms(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                              qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute)
{
    db::Database &d = SQLConn();
    std::optional<SmsData::WaitingMessage> m =
        prepare(d, SmsData::fields(d, partName, objectName), text, partName, objectName, objectId, line);
    // a filled message past the column is refused alike on both engines (SQLite would keep it)
    if (!m || m->message.size() > kMessageMax)
        return -1;
    setTime(*m, sendYear, sendMonth, sendDay, sendHour, sendMinute);
    return SmsData::queue(d, *m, programSettings().BranchCode);
}

qint64 Tprojehsms::sendsms(const QString &text, const QString &partName, const QString &objectName, qint64 objectId,
                           qint64 line, int sendYear, int sendMonth, int sendDay, int sendHour, int sendMinute)
{
    const qint64 id =
        Requestsms(text, partName, objectName, objectId, line, sendYear, sendMonth, sendDay, sendHour, sendMinute);
    // The queued row stays when the send fails, so -1 here means either that nothing was queued or
    // that a message is queued but was not sent. A caller who must tell the two apart should call
    // Requestsms and send separately.
    return id == -1 ? -1 : DirectSend(id, 0);
}

namespace {

// A line's row as its account; nullopt for an unknown provider or a missing user, password or
// gateway code.
std::optional<SmsLineSettings> settingsOf(const SmsData::LineRow &row)
{
    SmsLineSettings s;
    s.line = row.line;
    s.SMSLineUser = row.user;
    s.SMSLinePass = row.pass;
    // The line's key is also its sender number, so the text handed to the facade is simply that
    // number written out.
    s.SMSLineNumber = QString::number(row.line);
    s.SMSLineDargah = row.dargah;
    // Spaces around the stored provider name are forgiven, but upper and lower case must match
    // exactly.
    const QString p = row.samanehId.trimmed();
    if (p == u"SMSMelli")
        s.SMSLineSamaneh = TSamaneh::SMSMelli;
    else if (p == u"SMSZarvenk")
        s.SMSLineSamaneh = TSamaneh::SMSZarvenk;
    else if (p == u"ArdinData")
        s.SMSLineSamaneh = TSamaneh::ArdinData;
    else
        return std::nullopt;
    // Done before the completeness check, so the password of an account turned down for a missing
    // user or gateway code is registered too.
    TLib::rememberSecret(s.SMSLinePass);
    if (s.SMSLineUser.isEmpty() || s.SMSLinePass.isEmpty() || s.SMSLineDargah.isEmpty())
        return std::nullopt;
    return s;
}

} // namespace

std::optional<SmsLineSettings> Tprojehsms::GetSetting(qint64 Line)
{
    const std::optional<SmsData::LineRow> row = SmsData::line(SQLConn(), Line);
    return row ? settingsOf(*row) : std::nullopt;
}

namespace {

// Only an invalid_argument from the facade is turned into "no facade"; any other exception goes on
// to the caller.
std::optional<Tsms> facade(const SmsLineSettings &s)
{
    try {
        return Tsms::create(s.SMSLineUser, s.SMSLinePass, s.SMSLineNumber, s.SMSLineDargah, s.SMSLineSamaneh);
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
}

SmsSendResult result(SmsOutcome outcome, qint64 code, const QString &text = {})
{
    return {outcome, code, text};
}

// The outcome of an answer that did not mark the message sent; lifts the claim unless the
// provider may have acted.
SmsSendResult notSent(db::Database &d, const SmsAnswer &a, const QList<qint64> &ids, const SmsData::Claim &claim)
{
    // An Ok answer gets here when it held no value, or not one value per message. The provider may
    // then have sent the messages, so the claim stays and they count as unconfirmed; lifting it
    // would let them go out twice.
    if (a.kind == SmsAnswer::Kind::Unknown || a.ok())
        return result(SmsOutcome::Unconfirmed, -1, a.text);
    SmsData::releaseClaims(d, ids, claim);
    SmsSendResult r = result(SmsOutcome::Refused, -1, a.text);
    // Tells a refusal by the provider from a failed connection. sendEach goes on after the first
    // and stops after the second.
    r.byProvider = a.kind == SmsAnswer::Kind::ProviderError;
    return r;
}

} // namespace

qint64 Tprojehsms::DirectSend(qint64 SMSId, qint64 Line)
{
    return send(SMSId, Line).code;
}

SmsSendResult Tprojehsms::send(qint64 SMSId, qint64 Line, bool again)
{
    db::Database &d = SQLConn();
    const SmsData::Claim claim = claimFor();
    const qint64 user = session().CurrentUserId;
    // The last argument is the moment kClaimSeconds before this claim: a claim taken at 1000 gives
    // 880. `again` carries the user's wish to repeat a message already sent or unconfirmed.
    const std::optional<SmsData::Claimed> c =
        SmsData::claimToSend(d, SMSId, Line, user, claim, again, claim.at - kClaimSeconds);
    if (!c) {
        // Not claimed: why.
        const std::optional<bool> allowed = SmsData::mayUseLine(d, SMSId, Line, user);
        if (!allowed)
            return result(SmsOutcome::NoMessage, -1);
        // The user may use the line and the message exists, so the claim failed because someone
        // else holds it or it was already sent. Code 0 is kept for the missing permission, which
        // DirectSend's callers rely on.
        return *allowed ? result(SmsOutcome::Skipped, -1) : result(SmsOutcome::NoPermission, 0);
    }
    // A line that cannot be used, or a number that cannot be sent to: nothing goes, the claim is lifted.
    const std::optional<SmsLineSettings> settings = c->account ? settingsOf(*c->account) : std::nullopt;
    const std::optional<Tsms> sms = settings ? facade(*settings) : std::nullopt;
    const QString mobile = checkmobile(c->mobile);
    if (!sms || mobile == u"error") {
        // Without this the message would stay claimed and later look unconfirmed, although the
        // provider was never asked. When both the line and the number are unusable, the line is
        // the one reported.
        SmsData::releaseClaims(d, {SMSId}, claim);
        return result(sms ? SmsOutcome::BadNumber : SmsOutcome::LineNotReady, -1);
    }
    const SmsAnswer a = sms->sendOne(mobile, c->message);
    if (!a.ok() || a.values.isEmpty())
        return notSent(d, a, {SMSId}, claim);
    // Records the line that was really used, taken from the claimed row; the argument `Line` may
    // be 0.
    SmsData::markSent(d, {SMSId}, claim, sentBy(c->line, reference(a.values.first())));
    return result(SmsOutcome::Sent, SMSId);
}

QList<SmsSendResult> Tprojehsms::sendEach(const QList<qint64> &SMSIds, qint64 Line)
{
    // Must live across the whole loop, since it is what keeps a repeated problem from being shown
    // for each message.
    SmsNoticeScope once;
    QList<SmsSendResult> out;
    for (const qint64 id : SMSIds) {
        out << send(id, Line);
        // The failed message is the last entry, so the list can be shorter than the one given, and
        // the messages after it were neither claimed nor tried.
        if (failsTheRest(out.last()))
            break;
    }
    return out;
}

bool Tprojehsms::failsTheRest(const SmsSendResult &r)
{
    return r.outcome == SmsOutcome::LineNotReady || r.outcome == SmsOutcome::Unconfirmed ||
           (r.outcome == SmsOutcome::Refused && !r.byProvider);
}

QStringList Tprojehsms::SendGroupSMS(const QList<qint64> &SMSIdList, const QStringList &GirandehList,
                                     const QStringList &MatnList, qint64 Line, int, int, int, int, int)
{
    db::Database &d = SQLConn();
    const std::optional<SmsLineSettings> settings = GetSetting(Line);
    const std::optional<Tsms> sms = settings ? facade(*settings) : std::nullopt;
    if (!sms)
        return {};
    QList<qint64> candidates;
    // A recipient list shorter than the key list yields empty text here, which checkmobile
    // rejects, so such a message is never claimed.
    for (qsizetype i = 0; i < SMSIdList.size(); ++i)
        if (checkmobile(GirandehList.value(i)) != u"error")
            candidates << SMSIdList.at(i);
    const SmsData::Claim claim = claimFor();
    const QList<qint64> claimed = SmsData::claim(d, candidates, claim);
    // Serves for lookup only. The loop below follows the caller's order, which keeps keys,
    // numbers, texts and answers in step.
    QSet<qint64> mine(claimed.cbegin(), claimed.cend());
    QStringList to, texts, answers;
    QList<qint64> ids;
    for (qsizetype i = 0; i < SMSIdList.size(); ++i) {
        if (!mine.contains(SMSIdList.at(i))) {
            answers << QStringLiteral("error");
            continue;
        }
        // The empty text holds the place of an answer still to come from the provider; the last
        // loop finds these places by their being empty.
        answers << QString();
        ids << SMSIdList.at(i);
        to << checkmobile(GirandehList.at(i));
        texts << MatnList.value(i);
    }
    // With nothing claimed the provider is not asked, and the caller gets an "error" for each
    // message rather than the empty list that stands for a failed group.
    if (ids.isEmpty())
        return answers;
    const SmsAnswer a = sms->sendMany(to, texts);
    // Answers are matched to messages by position, so a differing count makes them useless.
    // notSent then keeps the claims if the answer was Ok or unknown and lifts them otherwise; an
    // empty list therefore does not prove that nothing was delivered.
    if (!a.ok() || a.values.size() != ids.size()) {
        notSent(d, a, ids, claim);
        return {};
    }
    QList<qint64> sent, refused;
    // `i` walks all messages and `k` only the claimed ones. With answers "", "error", "" the first
    // provider answer goes to place 0 and the second to place 2.
    for (qsizetype i = 0, k = 0; i < answers.size(); ++i) {
        if (!answers.at(i).isEmpty())
            continue;
        const bool ok = !a.values.at(k).contains(QLatin1String("error"));
        (ok ? sent : refused) << ids.at(k);
        answers[i] = a.values.at(k);
        ++k;
    }
    // One group answer covers every message: no reference of its own, so none is stored.
    SmsData::markSent(d, sent, claim, sentBy(Line, QVariant(QMetaType(QMetaType::LongLong))));
    // The provider left these out, so they go back to waiting and can be sent again.
    SmsData::releaseClaims(d, refused, claim);
    return answers;
}

QString Tprojehsms::checksms(qint64 SMSId)
{
    db::Database &d = SQLConn();
    try {
        const std::optional<SmsData::SendRow> row = SmsData::sendRow(d, SMSId);
        // Messages sent through SendGroupSMS are stored without a reference, so they end here as
        // well as those not yet sent.
        if (!row || row->refId.isNull())
            return QStringLiteral("error");
        const std::optional<SmsLineSettings> settings = GetSetting(row->line);
        const std::optional<Tsms> sms = settings ? facade(*settings) : std::nullopt;
        if (!sms)
            return {};
        const QString state = sms->CheckState(row->refId.toLongLong());
        if (state.isEmpty())
            return QStringLiteral("error");
        SmsData::setState(d, SMSId, state);
        return state;
    } catch (const std::exception &) {
        // Database failures end here too, including one while storing a state the provider did
        // give.
        return QStringLiteral("error");
    }
}

QString Tprojehsms::checkmojody(qint64 Line)
{
    const std::optional<SmsLineSettings> settings = GetSetting(Line);
    const std::optional<Tsms> sms = settings ? facade(*settings) : std::nullopt;
    return sms ? sms->CheckMojody() : QString();
}

SmsAnswer Tprojehsms::lineCredit(qint64 Line)
{
    const std::optional<SmsLineSettings> settings = GetSetting(Line);
    const std::optional<Tsms> sms = settings ? facade(*settings) : std::nullopt;
    if (!sms)
        return {SmsAnswer::Kind::NotConfigured, kIncompleteAccount, {}};
    const SmsAnswer a = sms->credit();
    // The provider's refusal is shown to the user here, while checkAccount hands the same answer
    // back without showing it.
    if (a.kind == SmsAnswer::Kind::ProviderError)
        SmsNoticeScope::show(a.text);
    return a;
}

QString Tprojehsms::checkmojody(qint64 Number, const QString &User, const QString &Pass, const QString &Dargah,
                                const QString &SamanehId)
{
    // The typed values go into the row by position: number, user, password, gateway, provider.
    // Four of them are strings, so a swapped pair would still compile.
    const std::optional<SmsLineSettings> settings = settingsOf({Number, User, Pass, Dargah, SamanehId});
    const std::optional<Tsms> sms = settings ? facade(*settings) : std::nullopt;
    return sms ? sms->CheckMojody() : QString();
}

SmsAnswer Tprojehsms::checkAccount(qint64 Number, const QString &User, const QString &Pass, const QString &Dargah,
                                   const QString &SamanehId)
{
    const std::optional<SmsLineSettings> settings = settingsOf({Number, User, Pass, Dargah, SamanehId});
    const std::optional<Tsms> sms = settings ? facade(*settings) : std::nullopt;
    if (!sms)
        return {SmsAnswer::Kind::NotConfigured, kIncompleteAccount, {}};
    return sms->credit();
}

bool Tprojehsms::checkwebservice(qint64 Line)
{
    try {
        const std::optional<SmsLineSettings> settings = GetSetting(Line);
        // Proves only that the account is complete and the facade accepts it, not that the
        // provider knows the user or password.
        return settings && facade(*settings).has_value();
    } catch (const std::exception &) {
        return false;
    }
}

qint64 Tprojehsms::sendsmsAuto(const QString &templateName, qint64 ObjectId, bool AutoSend)
{
    db::Database &d = SQLConn();
    const std::optional<SmsSetupData::Template> t = SmsSetupData::templateNamed(d, templateName);
    if (!t || !t->active)
        return -1;
    // The question comes before anything is queued, so a "no" leaves no row behind.
    if (!AutoSend &&
        !TLib::Message(QStringLiteral("آیا پیامک اتوماتیک ارسال شود؟"), IMsgType::Information, IMsgButton::YesNo))
        return -1;
    // A template without a line gives 0, which is stored with the message and passed on to
    // DirectSend.
    const qint64 line = t->line.value_or(0);
    const qint64 id = Requestsms(t->message, t->partName, t->objectName, ObjectId, line, 0, 0, 0, 0, 0);
    if (id == -1)
        return -1;
    const std::optional<SmsData::LineRow> row = SmsData::line(d, line);
    if (row && row->gsm) {
        // A gsm line's messages wait for the outbox; the approval is recorded when the user has it.
        if (checkDirectSendSecurity(line))
            SmsSetupData::stampApprover(d, id, userName());
        return id;
    }
    // The outcome is not passed on: the caller gets the key even when the send was refused or not
    // permitted, and the state of the row tells what happened.
    DirectSend(id, line);
    return id;
}

qint64 Tprojehsms::sendsmsBirth(qint64 PersonId, int year, int month, int day, int hour, int minutes)
{
    db::Database &d = SQLConn();
    if (!SettingsIni::readBool(SmsSetupData::setting(d, SmsSetupData::kBirthdayActive).value_or(QString()), false))
        return -1;
    bool number = false;
    // A missing or non-numeric setting leaves `number` false; the line is then not looked up and
    // the call ends with -1.
    const qint64 line =
        SmsSetupData::setting(d, SmsSetupData::kBirthdayLine).value_or(QString()).trimmed().toLongLong(&number);
    const std::optional<SmsData::LineRow> row = number ? SmsData::line(d, line) : std::nullopt;
    // Hour and minute are not tested, because 0 is a valid value for both; a zero year, month or
    // day means that no date was given.
    if (!row || !row->active || year == 0 || month == 0 || day == 0)
        return -1;
    const QString text = SmsSetupData::setting(d, SmsSetupData::kBirthdayText).value_or(QString());
    const qint64 id = Requestsms(text, QStringLiteral("All"), QStringLiteral("Person"), PersonId, line, year, month,
                                 day, hour, minutes);
    // Unlike sendsmsAuto this returns the result of the send, so a birthday message may be queued
    // and still answer 0 or -1.
    return id == -1 ? -1 : DirectSend(id, line);
}

} // namespace messaging
