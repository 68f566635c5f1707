/*
 * Finds a Chromium-family browser on PATH and runs it headless to capture a page's DOM after its
 * scripts have run. chromiumDumpDom relies on chromiumPath. It returns an empty text when no
 * browser is found and when the run times out.
 */
#include "support/chromium.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

QString chromiumPath() {
    // The names are tried in this order, and the first found on PATH wins.
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

QString chromiumDumpDom(const QString& url, int budgetMs, const QStringList& extraFlags) {
    const QString exe = chromiumPath();
    if (exe.isEmpty())
        return QString();
    // Each run gets a fresh temporary profile, which is removed when this function returns, so
    // runs share no cookies or cache.
    QTemporaryDir profile;
    QString target = url;
    if (!target.contains(QStringLiteral("://")))
        target = QUrl::fromLocalFile(QFileInfo(url).absoluteFilePath()).toString();
    QStringList args = {QStringLiteral("--headless"),
                        QStringLiteral("--no-sandbox"),
                        QStringLiteral("--disable-gpu"),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"),
                        QStringLiteral("--disable-sync"),
                        QStringLiteral("--disable-quic"),
                        QStringLiteral("--user-data-dir=") + profile.path(),
                        QStringLiteral("--virtual-time-budget=") + QString::number(budgetMs),
                        QStringLiteral("--dump-dom")};
    args << extraFlags << target;
    QProcess proc;
    // Only standard output is read back, so the browser's log lines on standard error never mix
    // into the DOM.
    proc.setProcessChannelMode(QProcess::SeparateChannels);
    proc.start(exe, args);
    // The 60-second cap holds whatever budgetMs is. On timeout the process is killed and reaped,
    // and any output is dropped.
    if (!proc.waitForFinished(60000)) {
        proc.kill();
        proc.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(proc.readAllStandardOutput());
}

} // namespace testsupport
