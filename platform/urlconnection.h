#pragma once
// An HTTP(S) client: one blocking request that returns the body as text, and a
// background request into a file that reports its progress and its end. The
// server's certificate is always validated.
#include "platform/folderitem.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

namespace platform {

class URLConnection : public QObject {
    Q_OBJECT
public:
    explicit URLConnection(QObject* parent = nullptr);
    ~URLConnection() override;

    // Waits in a local event loop (user input held back) until the whole reply has
    // arrived and returns its body, read as UTF-8. Throws NetworkException when no
    // answer comes within the time-out, the connection or the TLS handshake fails,
    // or the status is not 2xx, and ReplyTooLongException, as soon as it is known,
    // when the body would be longer than maxBytes.
    QString SendSync(const QString& method, const QString& url, int timeoutSeconds,
                     qint64 maxBytes);

    // Starts the request and returns at once. The body goes into a temporary file
    // beside target, which replaces target only when the whole body has arrived with
    // a 2xx status; otherwise nothing is left behind and Error is raised. The
    // time-out counts from the last data received. A request that is still running
    // is dropped first, silently.
    void Send(const QString& method, const QString& url, const FolderItem& target,
              int timeoutSeconds);

    // Stops a running transfer without raising any event; its temporary file goes.
    void Disconnect();
    bool isBusy() const;

    // Test seam: turns a time-out in seconds into the milliseconds actually waited.
    // An empty hook waits the full time-out.
    using TimeoutHook = std::function<int(int seconds)>;
    static void setTimeoutHook(TimeoutHook hook);

signals:
    // The body so far, the announced total (-1 when none) and the newest data.
    void ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData);
    // The complete file is in place under its final name.
    void FileReceived(const QString& url, int httpStatus, const platform::FolderItem& file);
    // The transfer failed; message is short and says why.
    void Error(const QString& message);
    // Raised after Error when the failure was the destination's: the file could
    // not be written, for the system's reason (a full disk, say). The earlier
    // file of that name is unchanged.
    void FileNotWritten(const platform::FolderItem& file, const QString& reason);

private:
    void onReadyRead();
    void onFinished();
    void failLater(const QString& message, const QString& writeFailure);
    void finishWithError(const QString& message);
    void finishWithWriteFailure(const QString& reason);
    void dropReply();
    static int timeoutMilliseconds(int seconds);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QTimer* m_idle;
    FolderItem m_target;
    QString m_url;
    qint64 m_received = 0;
    int m_timeoutSeconds = 0;
    bool m_timedOut = false;
};

} // namespace platform
