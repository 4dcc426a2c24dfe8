#pragma once
// The client of the central register shared by several charities: the access token, the
// national-code search, the two detail queries of a case file at another charity, and the
// upload requests. The base address is "Setting.ini" [Program] RegisterUrl; it must be https
// (certificates checked), plain http only on this computer's loopback (the fake register). Every
// request takes at most 30 s. The token lives in memory for the program run only: it is never
// stored, logged or shown. No text handed back holds the account's password.

#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/RegisterData.h"
#include "platform/net/RestClient.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <functional>

class JsonTable;

namespace messaging {

// Where the register is and how long a request may take; tests put their fake here.
struct RegisterEndpoints
{
    QString baseUrl;          // empty: "Setting.ini" [Program] RegisterUrl
    bool fromSettings = true; // false: only baseUrl counts
    int timeoutMs = 30000;
    qint64 maxAnswerBytes = 16 * 1024 * 1024;
    QList<QSslCertificate> extraCaCertificates;
};
RegisterEndpoints &registerEndpoints();

// The register's access token for this program run (empty until the first token answer).
QString &InquiryToken();

// What became of one request.
struct RegisterReply
{
    enum class Kind {
        Accepted,     // a 2xx answer saying so: a JSON object with IsSuccess true, or the literal true
        Refused,      // a whole answer that is no acceptance (the row's own refusal)
        Unauthorized, // 401: the token is no longer taken
        Failed,       // no usable answer: no connection, certificate, time-out, cut, redirect, 5xx
    };
    Kind kind = Kind::Failed;
    QString message; // the register's Message, or why it failed; never the password
};

namespace RegisterPaths {
inline const QString Token = QStringLiteral("/api/v1/TokenApi/Token");
inline const QString Search = QStringLiteral("/api/v1/InquirySearchUserApi");
inline const QString Folder = QStringLiteral("/api/v1/FolderApi");
inline const QString Research = QStringLiteral("/api/v1/ResearchApi");
inline const QString Payment = QStringLiteral("/api/v1/FolderAcc");
inline const QString FolderAccDetail = QStringLiteral("/api/InquiryShowFolderAccApi");
inline const QString ResearchDetail = QStringLiteral("/api/InquiryShowResearchApi");
} // namespace RegisterPaths

inline const QString kRegisterNoAddress = QStringLiteral("نشانی سامانه استعلام تنظیم نشده است");
inline const QString kRegisterInsecureAddress =
    QStringLiteral("نشانی سامانه استعلام باید با https آغاز شود؛ اطلاعاتی ارسال نشد");
inline const QString kNoInternet = QStringLiteral("دسترسی به اینترنت امکان پذیر نمیباشد");
inline const QString kTokenRefused = QStringLiteral("سامانه استعلام نام کاربری و رمز عبور را نپذیرفت");
inline const QString kUnreadableAnswer = QStringLiteral("پاسخ سامانه استعلام قابل خواندن نیست");
inline const QString kNoConnection = QStringLiteral("ارتباط با سامانه استعلام برقرار نشد");

class RegisterClient : public QObject
{
    Q_OBJECT
public:
    // `token`: where this client keeps the token (the program run's InquiryToken when none; an
    // upload's thread keeps its own and hands it back at its end).
    explicit RegisterClient(QObject *parent = nullptr, QString *token = nullptr);
    ~RegisterClient() override;

    // Empty when the base address may be used; else why not, in Persian.
    static QString addressProblem();

    // The token step: when InquiryToken is empty, asks for one with the account. done(error):
    // error empty when a token is held. A refusal, an answer without a token, or a token that
    // could not travel in a header gives the register's message (or a text of ours).
    void ensureToken(const RegisterData::Account &account, std::function<void(const QString &error)> done);
    QString ensureTokenSync(const RegisterData::Account &account);

    // One upload request with its body; done on this object's thread. Requests go over one
    // connection, each written at once while earlier ones wait for their answers (pipelined);
    // the answers are told in the order the requests went (RestClient::postInLine).
    void upload(const QString &path, const QByteArray &body, std::function<void(const RegisterReply &)> done);
    // The connection closed; the requests still out are told nothing.
    void dropUploads();
    // The reading of an upload's answer.
    static RegisterReply judgeUpload(const RestResponse &response);

    // The search of a national code: the elements of the answer's Data array. On a failure
    // false with the reason; nothing is handed back then. A 401 takes one new token and asks again.
    bool search(const RegisterData::Account &account, const QString &nationalCode, QList<QJsonObject> *rows,
                QString *error);

    // A detail query (RegisterPaths::FolderAccDetail or ResearchDetail) of a case file at a
    // charity: the answer's rows in `table`. False with the reason on a failure.
    bool detail(const QString &path, const RegisterData::Account &account, qint64 folderId, qint64 kheiriehId,
                JsonTable *table, QString *error);

    // The request of `path` with the register's headers (and the token `bearer` when `withToken`).
    static RestRequest request(const QString &path, bool withToken, const QString &bearer = InquiryToken());
    QString &token() { return *m_token; }

private:
    // A failed exchange as one line for a message: no address query, no password.
    static QString failureText(const RestResponse &response);
    bool tokenFrom(const RestResponse &response, QString *error);

    RestClient *m_rest = nullptr;
    QString *m_token = nullptr;
    // The last upload request made, for its path and token: an upload sends many to one path.
    RestRequest m_upload;
    QString m_uploadPath;
    QString m_uploadToken;
};

} // namespace messaging
