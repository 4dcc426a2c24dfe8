#include "messaging/register/RegisterUpload.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "messaging/register/RegisterBodies.h"
#include "messaging/register/RegisterClient.h"
#include "messaging/register/RegisterGate.h"
#include "platform/db/Database.h"

#include <QEventLoop>

namespace messaging {

using RegisterData::Pass;
using RegisterData::PendingRow;

namespace {

const QString kNoKheirieh = QStringLiteral("شناسه خیریه در سامانه استعلام تنظیم نشده است؛ اطلاعاتی ارسال نشد");
const QString kMarkFailed = QStringLiteral("ثبت وضعیت ارسال در پایگاه داده ممکن نشد");
constexpr int kMessagesKept = 5;
constexpr int kNotSentShown = 20;

QString personText(const PendingRow &row)
{
    const QString name = row.values.value(QStringLiteral("Name")).toString() + QLatin1Char(' ') +
                         row.values.value(QStringLiteral("Family")).toString();
    return name.trimmed() + QStringLiteral(" (") + row.values.value(QStringLiteral("NationalCode")).toString() +
           QLatin1Char(')');
}

} // namespace

QString UploadSummary::text() const
{
    QStringList lines;
    if (!endedWith.isEmpty())
        lines << QStringLiteral("ارسال اطلاعات به سامانه استعلام متوقف شد:") << endedWith;
    else if (cancelled)
        lines << QStringLiteral("ارسال اطلاعات به سامانه استعلام به درخواست کاربر متوقف شد");
    else
        lines << QStringLiteral("بروزرسانی اطلاعات سامانه استعلام انجام شد");
    lines << QStringLiteral("پذیرفته شده : %1").arg(accepted);
    lines << QStringLiteral("پذیرفته نشده : %1").arg(refused);
    for (const QString &m : refusedMessages)
        lines << QStringLiteral("   ") + m;
    lines << QStringLiteral("ارسال نشده : %1").arg(notSent.size());
    for (qsizetype i = 0; i < notSent.size() && i < kNotSentShown; ++i)
        lines << QStringLiteral("   ") + notSent.at(i);
    if (notSent.size() > kNotSentShown)
        lines << QStringLiteral("   ...");
    if (!completed && endedWith.isEmpty() && !cancelled)
        lines << QStringLiteral("ارسال کامل نشد");
    return TLib::hideSecrets(lines.join(QLatin1Char('\n')));
}

RegisterUpload::RegisterUpload(db::Database &database, QObject *parent)
    : QObject(parent), m_db(database), m_client(new RegisterClient(this))
{
}

RegisterUpload::~RegisterUpload() = default;

QString RegisterUpload::passName(Pass pass)
{
    switch (pass) {
    case Pass::Persons:
        return QStringLiteral("پرونده ها و افراد");
    case Pass::Research:
        return QStringLiteral("تحقیق و بازدید");
    case Pass::DirectPayments:
        return QStringLiteral("پرداخت های مستقیم");
    case Pass::RemittancePayments:
        return QStringLiteral("پرداخت حواله ها");
    case Pass::CreditPayments:
        break;
    }
    return QStringLiteral("پرداخت از حساب اعتباری");
}

void RegisterUpload::start()
{
    if (m_running)
        return;
    m_running = true;
    m_cancel = false;
    m_summary = {};
    programSettings().InternetConnected = TLib::CheckInternetConnection();
    if (!programSettings().InternetConnected) {
        end(kNoInternet);
        return;
    }
    if (const QString problem = RegisterClient::addressProblem(); !problem.isEmpty()) {
        end(problem);
        return;
    }
    try {
        m_account = RegisterData::account(m_db);
    } catch (const std::exception &e) {
        end(TLib::hideSecrets(QString::fromUtf8(e.what())));
        return;
    }
    if (m_account.kheiriehId.isEmpty()) {
        end(kNoKheirieh);
        return;
    }
    m_client->ensureToken(m_account, [this](const QString &error) {
        if (!error.isEmpty())
            end(error);
        else
            beginPass(0);
    });
}

void RegisterUpload::cancel()
{
    m_cancel = true;
}

void RegisterUpload::beginPass(int index)
{
    if (index >= RegisterData::kPassCount) {
        m_summary.completed = true;
        try {
            RegisterData::setLastUpdate(m_db, registerToday());
        } catch (const std::exception &e) {
            m_summary.completed = false;
            end(TLib::hideSecrets(QString::fromUtf8(e.what())));
            return;
        }
        end({});
        return;
    }
    m_pass = index;
    m_cursor = {};
    m_page.clear();
    m_next = 0;
    m_done = 0;
    m_folders.clear();
    try {
        m_pending = RegisterData::pendingCount(m_db, RegisterData::passAt(index));
    } catch (const std::exception &e) {
        end(TLib::hideSecrets(QString::fromUtf8(e.what())));
        return;
    }
    Q_EMIT progress(m_pass, 0, m_pending);
    sendNext();
}

void RegisterUpload::sendNext()
{
    const Pass pass = RegisterData::passAt(m_pass);
    for (;;) {
        if (m_cancel) {
            m_summary.cancelled = true;
            end({});
            return;
        }
        if (m_next >= m_page.size()) {
            try {
                m_page = RegisterData::nextPage(m_db, pass, m_cursor, pageSize);
            } catch (const std::exception &e) {
                end(TLib::hideSecrets(QString::fromUtf8(e.what())));
                return;
            }
            m_next = 0;
            m_folders.clear();
            if (m_page.isEmpty()) {
                beginPass(m_pass + 1);
                return;
            }
            for (const PendingRow &r : std::as_const(m_page)) {
                if (pass == Pass::Persons && r.folderId > 0 && RegisterBodies::notSentReason(pass, r).isEmpty()) {
                    FolderState &f = m_folders[r.folderId];
                    ++f.waiting;
                    f.sent = r.folderSent;
                }
            }
        }
        const PendingRow &row = m_page.at(m_next++);
        const QString reason = RegisterBodies::notSentReason(pass, row);
        if (reason.isEmpty()) {
            send(row, false);
            return;
        }
        m_summary.notSent << personText(row) + QStringLiteral(" : ") + reason;
        ++m_done;
        Q_EMIT progress(m_pass, m_done, m_pending);
    }
}

void RegisterUpload::send(const PendingRow &row, bool retried)
{
    const Pass pass = RegisterData::passAt(m_pass);
    m_summary.anythingSent = true;
    m_client->upload(RegisterBodies::path(pass), RegisterBodies::body(pass, row, m_account.kheiriehId),
                     [this, row, retried](const RegisterReply &reply) {
                         switch (reply.kind) {
                         case RegisterReply::Kind::Accepted:
                             answered(row, true);
                             return;
                         case RegisterReply::Kind::Refused:
                             ++m_summary.refused;
                             if (!reply.message.isEmpty() && !m_summary.refusedMessages.contains(reply.message) &&
                                 m_summary.refusedMessages.size() < kMessagesKept)
                                 m_summary.refusedMessages << reply.message;
                             answered(row, false);
                             return;
                         case RegisterReply::Kind::Unauthorized:
                             // The token has run out: one new token, and this row once more.
                             if (retried) {
                                 end(kTokenRefused);
                                 return;
                             }
                             InquiryToken().clear();
                             m_client->ensureToken(m_account, [this, row](const QString &error) {
                                 if (!error.isEmpty())
                                     end(error);
                                 else
                                     send(row, true);
                             });
                             return;
                         case RegisterReply::Kind::Failed:
                             break;
                         }
                         end(reply.message);
                     });
}

void RegisterUpload::answered(const PendingRow &row, bool accepted)
{
    const Pass pass = RegisterData::passAt(m_pass);
    try {
        if (accepted) {
            RegisterData::markSent(m_db, pass, row.key, row.sent);
            ++m_summary.accepted;
        }
        // A case file is sent with each of its persons; it is done only when every one was taken,
        // or a refused person would never get the case file's change.
        if (pass == Pass::Persons && m_folders.contains(row.folderId)) {
            FolderState &f = m_folders[row.folderId];
            --f.waiting;
            f.allAccepted = f.allAccepted && accepted;
            if (f.waiting == 0) {
                if (f.allAccepted)
                    RegisterData::markFolderSent(m_db, row.folderId, f.sent);
                m_folders.remove(row.folderId);
            }
        }
    } catch (const std::exception &e) {
        TLib::recordError(e, this, kMarkFailed);
        end(kMarkFailed);
        return;
    }
    ++m_done;
    Q_EMIT progress(m_pass, m_done, m_pending);
    sendNext();
}

void RegisterUpload::end(const QString &why)
{
    m_running = false;
    m_summary.endedWith = TLib::hideSecrets(why);
    m_page.clear();
    m_folders.clear();
    Q_EMIT finished(m_summary);
}

UploadSummary RegisterUpload::runToEnd(db::Database &database, int pageSize)
{
    RegisterUpload upload(database);
    upload.pageSize = pageSize;
    UploadSummary result;
    bool done = false;
    QEventLoop loop;
    connect(&upload, &RegisterUpload::finished, &loop, [&](const UploadSummary &s) {
        result = s;
        done = true;
        loop.quit();
    });
    upload.start();
    if (!done)
        loop.exec();
    return result;
}

} // namespace messaging
