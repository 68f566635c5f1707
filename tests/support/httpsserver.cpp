#include "support/httpsserver.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace testsupport {

namespace {

struct KeyPair {
    QSslCertificate certificate;
    QSslKey key;
};

// A self-signed certificate for IP 127.0.0.1, made once per process and name.
KeyPair makeKeyPair(const QString& name) {
    // The statics keep the files and pairs for the whole process, so servers of the same kind
    // reuse one certificate. Only a success is cached; after a failed openssl run, the next call
    // tries again.
    static QTemporaryDir dir;
    static QHash<QString, KeyPair> made;
    if (made.contains(name))
        return made.value(name);
    const QString keyPath = dir.filePath(name + QStringLiteral(".key"));
    const QString certPath = dir.filePath(name + QStringLiteral(".pem"));
    QProcess openssl;
    // Makes a P-256 key without a passphrase (-nodes) and a certificate valid for 2 days. The
    // certificate carries an IP subjectAltName, so clients that match the host against it accept
    // 127.0.0.1.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1/O=Pagewick test ") + name,
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // On failure an empty pair comes back. Its null certificate makes start() and
    // trustTestCertificate() return false.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        qWarning("openssl failed: %s", openssl.readAllStandardError().constData());
        return KeyPair();
    }
    QFile keyFile(keyPath), certFile(certPath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return KeyPair();
    KeyPair pair{QSslCertificate(certFile.readAll(), QSsl::Pem),
                 QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem)};
    made.insert(name, pair);
    return pair;
}

QString nameOf(HttpsServer::Certificate c) {
    return c == HttpsServer::Certificate::Trusted ? QStringLiteral("trusted")
                                                  : QStringLiteral("untrusted");
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

HttpsServer::HttpsServer(Certificate certificate, QObject* parent)
    : QTcpServer(parent), m_which(certificate) {}

HttpsServer::~HttpsServer() {
    close();
}

bool HttpsServer::start() {
    const KeyPair pair = makeKeyPair(nameOf(m_which));
    if (pair.certificate.isNull() || pair.key.isNull())
        return false;
    m_certificate = pair.certificate;
    m_key = pair.key;
    // Port 0 lets the system choose a free port; url() reads it back through serverPort().
    return listen(QHostAddress::LocalHost, 0);
}

QString HttpsServer::url(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void HttpsServer::setReply(const QString& path, const HttpsReply& reply) {
    // The key is compared exactly with the request target, query included (for example "/a?x=1").
    // A later reply for the same path replaces the earlier one.
    m_replies.insert(path, reply);
}

bool HttpsServer::trustTestCertificate() {
    const KeyPair pair = makeKeyPair(nameOf(Certificate::Trusted));
    if (pair.certificate.isNull())
        return false;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificate(pair.certificate);
    // This changes the process-wide default, so it touches SSL set up after this call. The
    // server's own sockets do not verify peers.
    QSslConfiguration::setDefaultConfiguration(conf);
    return true;
}

void HttpsServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    // The server asks no certificate of the client.
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    // A client that refuses the certificate simply goes away.
    connect(socket, &QSslSocket::errorOccurred, this, [socket](QAbstractSocket::SocketError) {
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
    });
    socket->startServerEncryption();
}

// Bytes collect per socket until the blank line that ends the headers. Only the request line is
// read: "GET /x HTTP/1.1" records "/x". Other headers and any body are ignored.
void HttpsServer::onReadable(QSslSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
    buffer.remove(0, end + 4);
    const QList<QByteArray> parts = requestLine.split(' ');
    const QString path = parts.size() >= 2 ? QString::fromLatin1(parts[1]) : QString();
    m_requests << path;
    respond(socket, path);
}

void HttpsServer::respond(QSslSocket* socket, const QString& path) {
    HttpsReply reply;
    if (m_replies.contains(path)) {
        reply = m_replies.value(path);
    } else {
        // A path with no reply set gets a 404 with a small HTML body.
        reply.status = 404;
        reply.body = "<html><body>Not Found</body></html>";
    }
    // With NeverAnswer the connection stays open and no byte is ever sent.
    if (reply.kind == HttpsReply::NeverAnswer)
        return;
    // Streaming applies only to the Answer kind with streamSize > 0. The body then serves as the
    // repeated pattern, or "x" when it is empty.
    const bool stream = reply.kind == HttpsReply::Answer && reply.streamSize > 0;
    const qint64 length = stream ? reply.streamSize : reply.body.size();
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    // Without Content-Length, the client learns where the body ends only when the connection
    // closes.
    if (reply.announceLength)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (stream) {
        startStream(socket, reply.body.isEmpty() ? QByteArray("x") : reply.body, length);
        return;
    }
    const bool drop = reply.kind == HttpsReply::DropMidBody;
    // DropMidBody sends the first half: an 11-byte body sends 5 bytes. Any announced
    // Content-Length still says 11, and then the server hangs up.
    const QByteArray body = drop ? reply.body.left(reply.body.size() / 2) : reply.body;
    sendPieces(socket, body, reply.chunkSize, drop);
}

void HttpsServer::sendPieces(QSslSocket* socket, QByteArray rest, int chunkSize, bool dropAtEnd) {
    // Sends at most chunkSize bytes and schedules the rest 5 ms later. A chunkSize of 0 or less
    // sends everything at once. With 10 bytes and chunkSize 4, it sends 4, 4 and 2 bytes.
    const qsizetype n = chunkSize > 0 ? qMin<qsizetype>(chunkSize, rest.size()) : rest.size();
    socket->write(rest.left(n));
    rest.remove(0, n);
    // The guard turns null if the socket is deleted during a wait, for instance after a
    // disconnect, and the timers then do nothing.
    QPointer<QSslSocket> guard(socket);
    if (!rest.isEmpty()) {
        QTimer::singleShot(5, this, [this, guard, rest, chunkSize, dropAtEnd] {
            if (guard)
                sendPieces(guard, rest, chunkSize, dropAtEnd);
        });
        return;
    }
    socket->flush();
    // Give the last bytes time to leave before hanging up.
    QTimer::singleShot(dropAtEnd ? 50 : 0, this, [guard] {
        if (guard)
            guard->disconnectFromHost();
    });
}

void HttpsServer::startStream(QSslSocket* socket, const QByteArray& pattern, qint64 size) {
    // Whole repeats of the pattern, about 64 KB, written again and again while
    // little is waiting to go out: the body is made as fast as the client reads it.
    QByteArray piece;
    // Only whole repeats go in: a 3-byte pattern gives 21846 repeats, or 65538 bytes.
    while (piece.size() < 64 * 1024)
        piece += pattern;
    // An index is kept, not a reference, because appending may move the list's storage. Records
    // are never removed, so the index stays valid.
    const qsizetype record = m_streams.size();
    m_streams.append(StreamRecord());
    auto pump = [this, socket, piece, size, record] {
        StreamRecord& r = m_streams[record];
        // Writing continues while under 1 MB waits, counting plain and encrypted bytes. The pump
        // runs again each time encrypted bytes leave, so memory stays bounded at any size. The
        // last write is shortened: with a size of 100000 and a piece of 65536, it writes 65536 and
        // then 34464.
        const qint64 highWater = 1024 * 1024;
        while (!r.complete && socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() + socket->encryptedBytesToWrite() < highWater) {
            const qint64 n = qMin<qint64>(piece.size(), size - r.sent);
            if (socket->write(piece.constData(), n) != n)
                return;
            r.sent += n;
            if (r.sent == size) {
                r.complete = true;
                socket->flush();
                socket->disconnectFromHost();
            }
        }
    };
    connect(socket, &QSslSocket::encryptedBytesWritten, this, pump);
    // A stream that ends before size bytes have gone out is marked cutShort.
    connect(socket, &QSslSocket::disconnected, this, [this, record] {
        if (!m_streams[record].complete)
            m_streams[record].cutShort = true;
    });
    // The first call starts writing without waiting for a write signal.
    pump();
}

} // namespace testsupport
