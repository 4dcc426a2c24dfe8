#pragma once
// A small REST client on Qt Network. One request description, sent either synchronously
// (a local event loop with a time-out, for callers that need the answer at once) or
// asynchronously (a callback on the caller's thread, so the window keeps working).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

struct RestRequest
{
    QUrl url;                                     // base address plus path
    QList<QPair<QString, QString>> query;         // query-string parameters, encoded on send
    QList<QPair<QByteArray, QByteArray>> headers; // extra request headers
    QString basicUser;                            // HTTP Basic authentication when not empty
    QString basicPassword;
    int timeoutMs = 10000; // the whole exchange, connect to last byte
};

struct RestResponse
{
    bool ok = false; // a complete answer with a 2xx status arrived in time
    bool timedOut = false;
    int httpStatus = 0; // 0 when no HTTP answer arrived
    QByteArray body;
    QString error; // why ok is false; never holds the request's credentials
};

class RestClient : public QObject
{
    Q_OBJECT
public:
    explicit RestClient(QObject *parent = nullptr);
    ~RestClient() override;

    // Sends a GET and calls done on this object's thread when it ends (answer, error or time-out).
    // The callback is not called when the client is destroyed first.
    void get(const RestRequest &request, std::function<void(const RestResponse &)> done);

    // Sends a GET and waits for its end in a local event loop.
    RestResponse getSync(const RestRequest &request);

    // The full address of a request, with its encoded query string.
    static QUrl composeUrl(const RestRequest &request);

private:
    QNetworkAccessManager *manager();
    QNetworkAccessManager *m_manager = nullptr;
};
