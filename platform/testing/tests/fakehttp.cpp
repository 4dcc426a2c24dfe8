// A FakeHttpServer to try a client by hand: listens on 127.0.0.1, answers every path with the
// given JSON (or its own), and prints each request it gets.
//
//   velnora_fakehttp [--https] [--port N] [--answer JSON] [PATH=JSON ...]
//
// For the SMS providers: --answer '{"errCode":"0","result":["1"]}' answers every send with one
// reference; put the printed address in "Setting.ini" [Program] SmsMelliUrl (for https, the
// client must trust platform/testing/certs/test-ca.pem).

#include "platform/testing/FakeHttpServer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool https = args.contains(QStringLiteral("--https"));
    quint16 port = 0;
    QByteArray standing = R"({"errCode":"0","result":["1"]})";
    QList<QPair<QByteArray, QByteArray>> paths;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == u"--port" && i + 1 < args.size())
            port = quint16(args.at(++i).toUInt());
        else if (a == u"--answer" && i + 1 < args.size())
            standing = args.at(++i).toUtf8();
        else if (a.startsWith(QLatin1Char('/')) && a.contains(QLatin1Char('=')))
            paths.append({a.section(QLatin1Char('='), 0, 0).toUtf8(), a.section(QLatin1Char('='), 1).toUtf8()});
    }
    FakeHttpServer server(https ? FakeHttpServer::Scheme::Https : FakeHttpServer::Scheme::Http, port);
    if (!server.isListening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }
    server.answer({}, FakeAnswer::json(standing));
    for (const auto &p : paths)
        server.answer(p.first, FakeAnswer::json(p.second));
    server.onRequest = [](const FakeRequest &r) {
        std::printf("%s %s %s\n", r.method.constData(), r.path.constData(), r.body.constData());
        std::fflush(stdout);
    };
    std::printf("listening at %s\n", server.baseUrl().toString().toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
