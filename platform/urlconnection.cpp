/*
 * Runs HTTP requests over a QNetworkAccessManager in two ways. SendSync blocks in a local event
 * loop under a deadline, caps the body at maxBytes, and returns it as text or throws. Send streams
 * a reply into a QSaveFile: onReadyRead writes each chunk and restarts the idle timer, and
 * onFinished checks the reply with describeFailure and commits. Failure paths go through
 * Disconnect, which drops the temporary file before Error is emitted, and Send cancels any earlier
 * transfer first.
 */
#include "platform/urlconnection.h"

#include "platform/exceptions.h"
#include "platform/savefile.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {
// One hook shared by every URLConnection; when set, it turns timeout seconds into milliseconds in
// place of seconds times 1000.
URLConnection::TimeoutHook g_timeoutHook;

QNetworkRequest makeRequest(const QString& url) {
    QNetworkRequest request{QUrl(url)};
    // Plain bytes, so that the body we count is the body we store.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

QString sayTimeout(int seconds) {
    return seconds == 1 ? QStringLiteral("no answer within 1 second")
                        : QStringLiteral("no answer within %1 seconds").arg(seconds);
}

// A short text that says why a finished reply failed, or an empty text when it
// came back complete with a 2xx status.
QString describeFailure(QNetworkReply* reply, qint64 received, bool timedOut, int timeoutSeconds) {
    // Aborting on the deadline also leaves a cancel error on the reply, so the timeout is checked
    // before the error code.
    if (timedOut)
        return sayTimeout(timeoutSeconds);
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the server's certificate could not be verified");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("the server refused the connection");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("the server was not found");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("the server closed the connection too early");
    case QNetworkReply::TimeoutError:
        return sayTimeout(timeoutSeconds);
    default:
        // An HTTP error status says more than Qt's generic text for it.
        if (!statusAttr.isValid())
            return reply->errorString();
        break;
    }
    // Reached with NoError or with an HTTP error status; a reply that has no HTTP status at all
    // fails here.
    if (!statusAttr.isValid())
        return QStringLiteral("the server sent no HTTP reply");
    const int status = statusAttr.toInt();
    if (status < 200 || status > 299)
        return QStringLiteral("the server answered with status %1").arg(status);
    // A body shorter than announced means the connection broke off.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Skipped for an encoded body, whose announced length counts encoded bytes. For example, 1000
    // announced and 600 received fails.
    if (length.isValid() && reply->rawHeader("Content-Encoding").isEmpty() &&
        received != length.toLongLong())
        return QStringLiteral("the connection broke off before the end");
    return QString();
}
} // namespace

URLConnection::URLConnection(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_idle(new QTimer(this)) {
    m_idle->setSingleShot(true);
    // Aborts only the asynchronous reply; m_timedOut makes describeFailure report a timeout
    // instead of the cancel.
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (m_reply) {
            m_timedOut = true;
            m_reply->abort();
        }
    });
}

URLConnection::~URLConnection() {
    // Dropping the reply and the uncommitted file means a transfer cut short leaves the target
    // untouched.
    Disconnect();
}

void URLConnection::setTimeoutHook(TimeoutHook hook) {
    g_timeoutHook = std::move(hook);
}

int URLConnection::timeoutMilliseconds(int seconds) {
    if (g_timeoutHook)
        return g_timeoutHook(seconds);
    return seconds * 1000;
}

QString URLConnection::SendSync(const QString& method, const QString& url, int timeoutSeconds,
                                qint64 maxBytes) {
    // The QPointer turns null if the reply is deleted while the loop runs, which the check after
    // exec relies on.
    QPointer<QNetworkReply> reply =
        m_manager->sendCustomRequest(makeRequest(url), method.toLatin1());
    // Qt reads ahead of us no further than this.
    reply->setReadBufferSize(maxBytes + 1);
    qint64 received = 0;
    QByteArray body;
    bool timedOut = false;
    bool tooLong = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Aborting finishes the reply, and the finished connection below then quits the loop.
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        if (reply)
            reply->abort();
    });
    // tooLong is set before aborting, so readyRead stops taking data and the result becomes
    // ReplyTooLongException.
    auto stop = [&] {
        tooLong = true;
        reply->abort();
    };
    // A body announced as too long is not waited for.
    connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            stop();
    });
    // Takes one byte past the bound at most: enough to know the body is too long.
    auto take = [&] {
        // With maxBytes 10 and 8 bytes held, this reads at most 3; an 11th byte triggers stop.
        const QByteArray chunk = reply->read(maxBytes + 1 - body.size());
        received += chunk.size();
        body += chunk;
        if (body.size() > maxBytes)
            stop();
    };
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!tooLong)
            take();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMilliseconds(timeoutSeconds));
    // A reply that is already finished would not quit the loop, so exec is skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (!reply)
        throw NetworkException(QStringLiteral("the request was interrupted"));
    // From here on, the reply is deleted later on every exit, the throws included.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply.data(), [](QNetworkReply* r) { r->deleteLater(); });
    if (!reply->isFinished()) {
        // The loop was ended from outside (the program is quitting).
        reply->abort();
        throw NetworkException(QStringLiteral("the request was interrupted"));
    }
    // Takes the bytes that were still buffered when finished arrived after the last readyRead.
    if (!tooLong && reply->isOpen())
        take();
    if (tooLong) {
        // An error page says more by its status than by its length.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means no HTTP status arrived, and the length alone then decides.
        if (status != 0 && (status < 200 || status > 299))
            throw NetworkException(
                QStringLiteral("the server answered with status %1").arg(status));
        throw ReplyTooLongException(
            QStringLiteral("the reply is longer than %1 bytes").arg(maxBytes));
    }
    const QString failure = describeFailure(reply, received, timedOut, timeoutSeconds);
    if (!failure.isEmpty())
        throw NetworkException(failure);
    // The body is decoded as UTF-8, whatever charset the server names.
    return QString::fromUtf8(body);
}

void URLConnection::Send(const QString& method, const QString& url, const FolderItem& target,
                         int timeoutSeconds) {
    // Cancels any earlier transfer, so its temporary file goes and its signals stop.
    Disconnect();
    if (target.isNull())
        throw NilObjectException(QStringLiteral("no destination file"));
    m_target = target;
    m_url = url;
    m_received = 0;
    m_timedOut = false;
    m_timeoutSeconds = timeoutSeconds;
    m_file = std::make_unique<QSaveFile>(target.NativePath());
    if (!savefile::open(*m_file)) {
        const QString why = m_file->errorString();
        m_file.reset();
        // Reported through the event loop, so handlers connected after Send returns still get
        // Error.
        failLater(QStringLiteral("%1 could not be written (%2)").arg(target.Name(), why), why);
        return;
    }
    m_reply = m_manager->sendCustomRequest(makeRequest(url), method.toLatin1());
    connect(m_reply, &QNetworkReply::readyRead, this, &URLConnection::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &URLConnection::onFinished);
    // Restarted for each chunk in onReadyRead, so it bounds the silence between chunks rather than
    // the whole transfer.
    m_idle->start(timeoutMilliseconds(timeoutSeconds));
}

bool URLConnection::isBusy() const {
    // Busy from Send until Disconnect or the end of onFinished; a failed open leaves the
    // connection idle, with its failure still queued.
    return m_reply || m_file;
}

void URLConnection::Disconnect() {
    m_idle->stop();
    dropReply();
    if (m_file) {
        // Never committed: QSaveFile removes its temporary file.
        m_file->cancelWriting();
        m_file.reset();
    }
}

void URLConnection::dropReply() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Cleared and disconnected before abort, so a finished signal that abort emits reaches no
    // handler here.
    m_reply = nullptr;
    reply->disconnect(this);
    if (!reply->isFinished())
        reply->abort();
    // Deleted later, because this may run inside one of the reply's own signal handlers.
    reply->deleteLater();
}

void URLConnection::onReadyRead() {
    if (!m_reply || !m_file)
        return;
    m_idle->start(timeoutMilliseconds(m_timeoutSeconds));
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    m_received += chunk.size();
    if (!savefile::writeAll(*m_file, chunk)) {
        // A write failure ends the transfer at once: Disconnect aborts the reply and drops the
        // temporary file.
        finishWithWriteFailure(m_file->errorString());
        return;
    }
    // An error page is stored only to be thrown away: it is not the file's progress.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // -1 when the server sent no Content-Length.
    const qint64 total = length.isValid() ? length.toLongLong() : -1;
    emit ReceivingProgressed(m_received, total, chunk);
}

void URLConnection::onFinished() {
    if (!m_reply)
        return;
    m_idle->stop();
    QNetworkReply* reply = m_reply;
    // Data still buffered when finished arrives is written before the reply is judged, so
    // describeFailure compares the full m_received count with Content-Length.
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (!rest.isEmpty() && m_file) {
        m_received += rest.size();
        if (!savefile::writeAll(*m_file, rest)) {
            finishWithWriteFailure(m_file->errorString());
            return;
        }
    }
    const QString failure = describeFailure(reply, m_received, m_timedOut, m_timeoutSeconds);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!failure.isEmpty()) {
        finishWithError(failure);
        return;
    }
    // commit puts the temporary file in place of the target. An error status never gets here, so
    // an error page never replaces the target.
    if (!m_file || !m_file->commit()) {
        finishWithWriteFailure(m_file ? m_file->errorString() : QStringLiteral("no file"));
        return;
    }
    // The reply and file are released before FileReceived, so a handler may start a new Send on
    // this connection.
    dropReply();
    m_file.reset();
    emit FileReceived(m_url, status, m_target);
}

void URLConnection::finishWithError(const QString& message) {
    Disconnect();
    emit Error(message);
}

void URLConnection::finishWithWriteFailure(const QString& reason) {
    // Copied because a handler of Error may call Send and replace m_target before FileNotWritten.
    const FolderItem target = m_target;
    Disconnect();
    // A handler of Error may delete this object; the QPointer tells whether FileNotWritten can
    // still be emitted.
    QPointer<URLConnection> self(this);
    emit Error(QStringLiteral("%1 could not be written (%2)").arg(target.Name(), reason));
    if (self)
        emit FileNotWritten(target, reason);
}

void URLConnection::failLater(const QString& message, const QString& writeFailure) {
    const FolderItem target = m_target;
    // Queued, so both signals come after Send returns. The target and messages are captured by
    // value because a later Send may change m_target.
    QMetaObject::invokeMethod(
        this,
        [this, message, writeFailure, target] {
            QPointer<URLConnection> self(this);
            emit Error(message);
            // Only a write failure also gives FileNotWritten; an empty writeFailure emits Error
            // alone.
            if (self && !writeFailure.isEmpty())
                emit FileNotWritten(target, writeFailure);
        },
        Qt::QueuedConnection);
}

} // namespace platform
