#pragma once
// A small HTTPS server on 127.0.0.1 for tests, with scripted replies per path.
// Its certificates are made at test time with the openssl command; only a test
// that calls trustTestCertificate() trusts the first one, and nobody trusts the
// second.
#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>

class QSslSocket;

namespace testsupport {

struct HttpsReply {
    enum Kind {
        Answer,      // status line, Content-Length and the whole body
        NeverAnswer, // reads the request and then says nothing
        DropMidBody, // announces the whole body, sends half of it and hangs up
    };
    Kind kind = Answer;
    int status = 200;
    QByteArray body;
    // Above 0: the body goes out in pieces of this size, a few milliseconds apart.
    int chunkSize = 0;
    // Above 0 (Answer only): a body of this many bytes, `body` repeated, sent as fast
    // as the client takes it and made as it goes, so it is never held whole.
    qint64 streamSize = 0;
    // False: no Content-Length; the body ends when the server hangs up.
    bool announceLength = true;
};

// What became of the streamed replies so far.
struct StreamRecord {
    qint64 sent = 0;       // body bytes handed to the socket
    bool complete = false; // the whole body went out
    bool cutShort = false; // the client hung up before the end
};

class HttpsServer : public QTcpServer {
    Q_OBJECT
public:
    enum class Certificate { Trusted, Untrusted };

    explicit HttpsServer(Certificate certificate = Certificate::Trusted, QObject* parent = nullptr);
    ~HttpsServer() override;

    // Listens on 127.0.0.1 at a free port; false when the certificates could not
    // be made or no port was free.
    bool start();
    // "https://127.0.0.1:<port>" followed by path.
    QString url(const QString& path) const;

    // The reply for a request path ("/classes/programs/x"); other paths get a 404.
    void setReply(const QString& path, const HttpsReply& reply);
    // The paths requested so far, in order.
    const QStringList& requests() const { return m_requests; }
    // One record per streamed reply, in the order they began.
    const QList<StreamRecord>& streams() const { return m_streams; }

    // Adds the Trusted certificate to the default TLS configuration's CA list of
    // this process. False when it could not be made.
    static bool trustTestCertificate();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void onReadable(QSslSocket* socket);
    void respond(QSslSocket* socket, const QString& path);
    void sendPieces(QSslSocket* socket, QByteArray rest, int chunkSize, bool dropAtEnd);
    void startStream(QSslSocket* socket, const QByteArray& pattern, qint64 size);

    Certificate m_which;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, HttpsReply> m_replies;
    QHash<QSslSocket*, QByteArray> m_buffers;
    QStringList m_requests;
    QList<StreamRecord> m_streams;
};

} // namespace testsupport
