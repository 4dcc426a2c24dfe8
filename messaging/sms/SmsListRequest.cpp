/*
 * Turns one composed message into a queued SMS per object id, in two phases: every text is filled
 * and measured first, then the prepared set is stored under one transaction. request drives this
 * from the screen and passes its question in as a callback, so queueAll shows no dialog of its
 * own. Counts carries the outcome back for the closing messages.
 */
#include "messaging/sms/SmsListRequest.h"
#include "messaging/forms/MessagingScreenIds.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/sms/Tprojehsms.h"
#include "platform/db/Transaction.h"

#include <QWidget>

namespace messaging {

namespace SmsListRequest {

Counts queueAll(const SMSMessageResult &message, const QString &partName, const QString &objectName,
                const QList<qint64> &objectIds, const SendRest &sendRest)
{
    Counts counts;
    Tprojehsms::Prepared prepared(SQLConn());
    TooLong tooLong;
    int fitting = 0;
    for (const qint64 id : objectIds) {
        const std::optional<Tprojehsms::Prepared::Filled> f =
            prepared.fill(message.SMSMessageText, partName, objectName, id, message.SMSLineId, message.SMSSendYear,
                          message.SMSSendMonth, message.SMSSendDay, message.SMSSendHour, message.SMSSendMinute);
        // Each id lands in exactly one group. Of ten ids, one without a result and two too long
        // give failed 1, tooLong 2 and fitting 7.
        if (!f)
            ++counts.failed;
        else if (f->fits)
            ++fitting;
        else
            tooLong << *f;
    }
    counts.tooLong = int(tooLong.size());
    // asked before the queue is locked: "none" leaves it as it was
    if (!tooLong.isEmpty() && (!sendRest || !sendRest(tooLong, fitting)))
        return counts;
    db::Transaction tx(SQLConn());
    Tprojehsms::Batch batch(SQLConn(), tx);
    counts.queued = batch.add(prepared);
    // finish runs while tx is still open, so a throw here or in add skips the commit.
    batch.finish();
    tx.commit();
    return counts;
}

QString tooLongText(const TooLong &tooLong, int fitting)
{
    QStringList lines{QStringLiteral("متن پیامک این گیرندگان پس از جایگذاری بیش از ") +
                      QString::number(Tprojehsms::kMessageMax) + QStringLiteral(" نویسه است و ارسال نمی شود :")};
    for (const Tprojehsms::Prepared::Filled &f : tooLong)
        lines << QStringLiteral("پرونده ") + QString::number(f.folderId) + QStringLiteral(" : ") +
                     QString::number(f.length) + QStringLiteral(" نویسه");
    // With nobody left to send to, the text ends after the list, which suits the box with only an
    // Ok button that request then shows.
    if (fitting > 0)
        lines << QStringLiteral("پیامک ") + QString::number(fitting) + QStringLiteral(" گیرنده دیگر ارسال شود؟");
    return lines.join(QLatin1Char('\n'));
}

void request(const QString &partName, const QString &objectName, const std::function<QList<qint64>()> &objectIds)
{
    if (!Tprojehsms::checkLinesSecurity()) {
        TLib::Message(kNoPermission, IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    SMSMessageInput input;
    input.SMSPartName = partName;
    input.SMSObjectName = objectName;
    const std::optional<SMSMessageResult> message = TLib::ShowDialog(screens::SMSMessage, input);
    if (!message || message->SMSMessageText.isEmpty())
        return;
    Counts counts;
    // Returning false when nothing fits makes queueAll leave before it opens a transaction.
    const SendRest ask = [](const TooLong &tooLong, int fitting) {
        if (fitting == 0) {
            TLib::Message(tooLongText(tooLong, fitting), IMsgType::Warning, IMsgButton::Ok);
            return false;
        }
        return TLib::Message(tooLongText(tooLong, fitting), IMsgType::Warning, IMsgButton::YesNo);
    };
    try {
        // objectIds() is called inside the try, so a failure while reading the rows is reported
        // like one while queuing.
        counts = queueAll(*message, partName, objectName, objectIds(), ask);
    } catch (const std::exception &e) {
        FailureReport(nullptr, QString(), FailureShown::MessageBox).reportError(e);
        return;
    }
    if (counts.queued == 0)
        return;
    // The second figure joins both kinds of unsent row: 7 queued, 1 failed and 2 too long are
    // shown as 7 and 3.
    TLib::Message(QStringLiteral("تعداد پیامک های نیازمند تایید : ") + QString::number(counts.queued) + QChar(13) +
                      QStringLiteral("تعداد پیامک های دارای اشکال : ") +
                      QString::number(counts.failed + counts.tooLong),
                  IMsgType::Information, IMsgButton::Ok);
    TLib::Message(QStringLiteral("برای ارسال پیامک های ساخته شده لازم است از منوی ارسال پیامک منوی پیامک های ارسالی "
                                 "اقدام نمایید"),
                  IMsgType::Information, IMsgButton::Ok);
}

} // namespace SmsListRequest

} // namespace messaging
