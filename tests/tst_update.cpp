// The update window: the version check against an HTTPS server on 127.0.0.1 and
// the download of the newest build to a temporary desktop.
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/menu.h"
#include "platform/urlconnection.h"
#include "support/httpsserver.h"
#include "support/testsupport.h"
#include "update/windowdownload.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPalette>
#include <QPointer>
#include <QStandardPaths>
#include <QStyle>

using namespace testsupport;

namespace {
// The prefix is joined to a server url to form Module1::websource; the version and zip paths below
// are what the server's request log is compared against.
const QString kBase = QStringLiteral("/classes/programs/");
const QString kVersionPath = kBase + QStringLiteral("pagewick_version.txt");
const QString kZipPath = kBase + QStringLiteral("Pagewick.app.zip");
// The version the program reports as running. Replies equal to it, ignoring case, give the
// up-to-date message, and every expected message embeds it.
const QString kRunning = QStringLiteral("2.22 August 10, 2022");

// Fills a buffer with bytes that vary with position, so a truncated or shifted download cannot
// compare equal. For example, i = 251 gives (1757 + 1) & 0xff = 222. The i / 251 term makes bytes
// 256 apart always differ.
QByteArray buildBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Only the status and body are set; the other HttpsReply fields keep their defaults.
HttpsReply answer(const QByteArray& body, int status = 200) {
    HttpsReply r;
    r.status = status;
    r.body = body;
    return r;
}
} // namespace

// Each test gets a fresh HTTPS server and fresh hooks from init(). The hooks record the timeouts
// the program asks for and the files it opens, so the tests can check them after the update window
// is gone.
class UpdateTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Set once in initTestCase to the Desktop folder inside the temporary home.
    QString m_desktop;
    // Recreated for every test, so scripted replies and request logs never carry over from one
    // test to the next.
    std::unique_ptr<HttpsServer> m_server;
    // Seconds the program asked for on each request, in order: 30 for the version check and 60 for
    // the download.
    QList<int> m_timeoutsAsked;
    // Milliseconds the timeout hook actually grants. It is lowered in the "no answer" cases so
    // they end quickly while the message still names the requested seconds.
    int m_waitMs = 10000;
    // Native paths handed to the open hook; a finished download shows up here.
    QStringList m_opened;
    // The progress bar as the open hook found it.
    double m_barValue = -1;
    // Recorded inside the open hook because the window is deleted once the download has been
    // opened.
    qint64 m_barMaximum = -1;

    // "Check for updates" from the main window's menu, as a user chooses it.
    WindowDownload* chooseCheckForUpdates() {
        // The main window is activated first so the menu action runs as it would for a user; a
        // window that is not active only gives a warning.
        Window1* w = Window1::instance();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("main window not active");
        // Returns null if the menu has no such action, and every caller then fails its QVERIFY.
        QAction* action = platform::menus::actionFor(QStringLiteral("FileCheckforupdates"));
        if (!action)
            return nullptr;
        action->trigger();
        // Triggering again while a window exists hands back that same window, as
        // checkRunsOncePerWindow shows.
        return WindowDownload::existing();
    }

    // Starts the program against the test server, which serves `version`.
    WindowDownload* checkAgainst(const QByteArray& version) {
        // The reply and websource must both be in place before the menu is chosen, because the
        // request is sent while the action runs.
        startAndShowMain();
        m_server->setReply(kVersionPath, answer(version));
        Module1::websource = m_server->url(kBase);
        return chooseCheckForUpdates();
    }

    QStringList desktopEntries() const {
        // Hidden files are listed too, so any leftover temporary file beside the build would make
        // the single-entry comparisons fail.
        return QDir(m_desktop).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // HOME and XDG_CONFIG_HOME are pointed into the temporary directory so the desktop and any
        // settings written stay inside it.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toUtf8());
        m_desktop = m_home.filePath(QStringLiteral("Desktop"));
        QVERIFY(QDir().mkpath(m_desktop));
        // Confirms Qt resolves the desktop to the folder just created; otherwise every desktop
        // check would look in the wrong place.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), m_desktop);
        // Needed before any request, so the normal server's certificate passes while the Untrusted
        // server's certificate still fails.
        QVERIFY(HttpsServer::trustTestCertificate());
        // The program asks for a timeout in seconds; the hook logs the request and returns
        // m_waitMs as the real wait.
        platform::URLConnection::setTimeoutHook([this](int seconds) {
            m_timeoutsAsked << seconds;
            return m_waitMs;
        });
    }

    void cleanupTestCase() {
        // The hook captures this, so it is removed before the object goes away.
        platform::URLConnection::setTimeoutHook({});
        resetProgram();
    }

    void init() {
        // The program is reset before the server starts so nothing from the previous test can
        // reach the new server.
        resetProgram();
        m_server = std::make_unique<HttpsServer>();
        QVERIFY(m_server->start());
        m_timeoutsAsked.clear();
        m_waitMs = 10000;
        m_opened.clear();
        m_barValue = -1;
        m_barMaximum = -1;
        // The desktop is emptied and recreated so the desktopEntries checks see only this test's
        // files.
        QDir(m_desktop).removeRecursively();
        QDir().mkpath(m_desktop);
        // Reachable by default; windowWithoutNetwork overrides this.
        platform::hooks::setReachabilityHook([] { return true; });
        // Records the opened path and reads the progress bar at that moment, while the window
        // still exists.
        platform::hooks::setOpenHook([this](const platform::FolderItem& item) {
            m_opened << item.NativePath();
            if (WindowDownload* w = WindowDownload::existing()) {
                m_barValue = w->ProgressBar1()->Value();
                m_barMaximum = w->ProgressBar1()->MaximumValue();
            }
        });
        // Undoes the darkened palette some versionOutcomes rows set, so dark mode does not leak
        // into later tests.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void cleanup() {
        resetProgram();
        m_server.reset();
        platform::hooks::setReachabilityHook({});
        platform::hooks::setOpenHook({});
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // With the network reported unreachable, the window opens with the no-network text and sends
    // no request, so no timeout is asked either.
    void windowWithoutNetwork() {
        Window1* main = startAndShowMain();
        MessageRecorder messages;
        platform::hooks::setReachabilityHook([] { return false; });
        Module1::websource = m_server->url(kBase);
        WindowDownload* w = chooseCheckForUpdates();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QCOMPARE(w->StaticText1()->text(),
                 QStringLiteral("Web connection was unsuccessful.\n"
                                "Please check network or use a browser to access link."));
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(m_timeoutsAsked.isEmpty());
        QCOMPARE(w->EditField1()->text(), Module1::websource);
        // The update window is placed 20 pixels right of the main window's left edge.
        QCOMPARE(w->Left(), main->Left() + 20);

        QCOMPARE(w->windowTitle(), QStringLiteral("Update"));
        QCOMPARE(w->Width(), 370);
        QCOMPARE(w->Height(), 200);
        QVERIFY(w->windowFlags().testFlag(Qt::Tool));
        // The order checked here is the order controlNames reports the controls in.
        QCOMPARE(w->controlNames(),
                 (QStringList{"ProgressBar1", "StaticText2", "StaticText1", "PushButton1",
                              "PushButton2", "StaticText3", "EditField1", "Label1"}));
        QCOMPARE(w->ProgressBar1()->geometry(), QRect(18, 155, 335, 20));
        QCOMPARE(w->StaticText2()->geometry(), QRect(18, 124, 248, 35));
        QCOMPARE(w->StaticText1()->geometry(), QRect(17, 43, 341, 75));
        QCOMPARE(w->PushButton1()->geometry(), QRect(192, 119, 80, 20));
        QCOMPARE(w->PushButton2()->geometry(), QRect(278, 119, 80, 20));
        QCOMPARE(w->StaticText3()->geometry(), QRect(17, 13, 100, 20));
        QCOMPARE(w->EditField1()->geometry(), QRect(14, 173, 342, 22));
        QCOMPARE(w->Label1()->geometry(), QRect(280, 4, 88, 38));

        QCOMPARE(w->StaticText3()->text(), QStringLiteral("Pagewick"));
        QVERIFY(w->StaticText3()->font().bold());
        QCOMPARE(
            w->StaticText2()->text(),
            QStringLiteral("Downloading to desktop...\rThis window will close when finished."));
        // The label's text spans exactly two lines.
        QCOMPARE(w->Label1()->text().count(u'\n'), 1);
        QCOMPARE(w->PushButton1()->text(), QStringLiteral("Close"));
        QVERIFY(w->PushButton1()->isVisible());
        QVERIFY(!w->PushButton2()->isVisible());
        QVERIFY(!w->ProgressBar1()->isVisible());
        QVERIFY(!w->StaticText2()->isVisible());
        // The progress bar starts with a maximum of 100 and a value of 0 before any download sets
        // its range.
        QCOMPARE(w->ProgressBar1()->MaximumValue(), 100);
        QCOMPARE(w->ProgressBar1()->Value(), 0.0);
        QVERIFY(messages.messages.isEmpty());

        // Closing defers deletion; sending the DeferredDelete events runs it now, so the QPointer
        // going null proves the window was destroyed.
        QPointer<WindowDownload> guard(w);
        w->PushButton1()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // Each row gives the raw reply, whether the palette is dark, the exact expected text, and
    // whether a download is offered.
    void versionOutcomes_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("offered");

        const QString newer = QStringLiteral("The newest version is %1.\nYou are running version "
                                             "2.22 August 10, 2022.\n\n"
                                             "Download latest version to desktop?");
        const QString older =
            QStringLiteral("You are running version 2.22 August 10, 2022\nwhich is newer than "
                           "online %1.");
        const QString same = QStringLiteral("You are running version 2.22 August 10, 2022.\n\n"
                                            "This 64 bit version of Pagewick is up to date.");
        const QString broken = QStringLiteral("There is a problem with the update link.\n"
                                              "Please use a browser to access link.");
        // Whole texts in text order: only the day differs.
        QTest::newRow("newer") << QByteArray("2.22 August 11, 2022") << false
                               << newer.arg("2.22 August 11, 2022") << true;
        QTest::newRow("older") << QByteArray("2.22 August 09, 2022") << false
                               << older.arg("2.22 August 09, 2022") << false;
        // Equal to the running version gives the up-to-date text with no Download button.
        QTest::newRow("equal") << kRunning.toUtf8() << false << same << false;
        QTest::newRow("equal but for case")
            << QByteArray("2.22 AUGUST 10, 2022") << false << same << false;
        QTest::newRow("equal, dark")
            << kRunning.toUtf8() << true
            << same + QStringLiteral("\nCurrently running in dark mode.") << false;
        QTest::newRow("newer, dark") << QByteArray("3.0 January 1, 2023") << true
                                     << newer.arg("3.0 January 1, 2023") << true;
        // An empty reply sorts below the running version, so it gets the older-version text with
        // an empty version.
        QTest::newRow("empty") << QByteArray() << false << older.arg(QString()) << false;
        // Any "<" in the reply gives the broken-link text, even when the rest would read as newer.
        QTest::newRow("html page")
            << QByteArray("<html><body>moved</body></html>") << false << broken << false;
        QTest::newRow("version with <")
            << QByteArray("9.99 December 31, 2099<") << false << broken << false;
        // The reply bytes are decoded as UTF-8 before they are compared and shown.
        QTest::newRow("utf-8") << QByteArray("2.23 M\xc3\xa4rz 1, 2023") << false
                               << newer.arg(QStringLiteral("2.23 M\u00e4rz 1, 2023")) << true;
    }

    // Only the Window colour is darkened. The expected texts show this is enough for the dark-mode
    // line, which appears only in the up-to-date case.
    void versionOutcomes() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, dark);
        QFETCH(QString, message);
        QFETCH(bool, offered);
        MessageRecorder messages;
        if (dark) {
            QPalette pal = QApplication::palette();
            pal.setColor(QPalette::Window, QColor(30, 30, 30));
            QApplication::setPalette(pal);
        }
        WindowDownload* w = checkAgainst(reply);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->StaticText1()->text(), message);
        // Exactly one request is made, for the version file, with a 30-second timeout.
        QCOMPARE(m_server->requests(), QStringList{kVersionPath});
        QCOMPARE(m_timeoutsAsked, QList<int>{30});
        QCOMPARE(w->PushButton1()->text(),
                 offered ? QStringLiteral("Later") : QStringLiteral("Close"));
        QCOMPARE(w->PushButton2()->isVisible(), offered);
        QVERIFY(!w->ProgressBar1()->isVisible());
        QVERIFY(!w->StaticText2()->isVisible());
        QVERIFY(messages.messages.isEmpty());
        // Either caption only closes the window.
        QPointer<WindowDownload> guard(w);
        // Whether its caption reads Later or Close, the button only closes the window: nothing is
        // opened and the zip is never requested.
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_server->requests(), QStringList{kVersionPath});
    }

    void failedRequests_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404") << "404"
                             << "the server answered with status 404";
        QTest::newRow("500") << "500"
                             << "the server answered with status 500";
        QTest::newRow("no answer") << "never"
                                   << "no answer within 30 seconds";
        QTest::newRow("untrusted certificate") << "untrusted"
                                               << "the server's certificate could not be verified";
        QTest::newRow("refused") << "refused"
                                 << "the server refused the connection";
    }

    // The Untrusted server is a second server; only the "untrusted" row starts it and points
    // websource at it.
    void failedRequests() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        startAndShowMain();
        MessageRecorder messages;
        HttpsServer untrusted(HttpsServer::Certificate::Untrusted);
        QString base = m_server->url(kBase);
        // With no reply scripted for the version path, the test server answers 404.
        if (kind == "404") {
            // No reply scripted: the server answers 404.
        } else if (kind == "500") {
            m_server->setReply(kVersionPath, answer("2.99 oops", 500));
        } else if (kind == "never") {
            HttpsReply r;
            r.kind = HttpsReply::NeverAnswer;
            m_server->setReply(kVersionPath, r);
            // The real wait is 300 ms, yet the message names the 30 seconds the program asked for.
            m_waitMs = 300;
        } else if (kind == "untrusted") {
            QVERIFY(untrusted.start());
            untrusted.setReply(kVersionPath, answer("9.99 newer"));
            base = untrusted.url(kBase);
        } else if (kind == "refused") {
            // Closing the server before the check makes the connection be refused.
            m_server->close();
        }
        Module1::websource = base;
        QElapsedTimer clock;
        clock.start();
        WindowDownload* w = chooseCheckForUpdates();
        QVERIFY(w);
        // Every failure, including the "no answer" row, ends well within 10 seconds.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->StaticText1()->text(),
                 QStringLiteral("The update check failed: ") + reason +
                     QStringLiteral(".\nPlease try again later or use a browser to access link."));
        QCOMPARE(m_timeoutsAsked, QList<int>{30});
        if (kind == "untrusted")
            QVERIFY(untrusted.requests().isEmpty()); // refused before any request was sent
        QCOMPARE(w->EditField1()->text(), base);
        QCOMPARE(w->PushButton1()->text(), QStringLiteral("Close"));
        QVERIFY(!w->PushButton2()->isVisible());
        QVERIFY(messages.messages.isEmpty());
        QPointer<WindowDownload> guard(w);
        w->PushButton1()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // The limit is 64 KB, so 65536 bytes still pass and 65537 is the first size rejected, whether
    // or not the server announces the length.
    void longVersionReplies_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("tooLong");
        const qint64 kb = 1024;
        QTest::newRow("64 KB") << 64 * kb << true << false;
        QTest::newRow("64 KB and one byte") << 64 * kb + 1 << true << true;
        QTest::newRow("64 KB and one byte, length not announced") << 64 * kb + 1 << false << true;
        QTest::newRow("10 MB") << 10 * kb * kb << true << true;
        QTest::newRow("300 MB") << 300 * kb * kb << true << true;
        QTest::newRow("300 MB, length not announced") << 300 * kb * kb << false << true;
    }

    // A reply of digits only: were it read whole, it would be a newer version.
    void longVersionReplies() {
        QFETCH(qint64, size);
        QFETCH(bool, announced);
        QFETCH(bool, tooLong);
        startAndShowMain();
        MessageRecorder messages;
        HttpsReply r;
        // The body and streamSize together script a digits-only reply of size bytes, sent with or
        // without its length announced.
        r.body = "9";
        r.streamSize = size;
        r.announceLength = announced;
        m_server->setReply(kVersionPath, r);
        Module1::websource = m_server->url(kBase);
        QElapsedTimer clock;
        clock.start();
        WindowDownload* w = chooseCheckForUpdates();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50); // a paint of the message
        // Even 300 MB replies end in under 5 seconds, so the client stops reading at the limit
        // instead of taking the whole body.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        const QString message = w->StaticText1()->text();
        if (tooLong) {
            QCOMPARE(message, QStringLiteral("The update check failed: the reply is longer than "
                                             "64 KB.\nPlease use a browser to access link."));
            QCOMPARE(w->PushButton1()->text(), QStringLiteral("Close"));
            QVERIFY(!w->PushButton2()->isVisible());
        } else {
            // Compared whole, shown only in part.
            QCOMPARE(message, QStringLiteral("The newest version is ") + QString(100, u'9') +
                                  QChar(0x2026) +
                                  QStringLiteral(".\nYou are running version 2.22 August 10, "
                                                 "2022.\n\nDownload latest version to desktop?"));
            QVERIFY(w->PushButton2()->isVisible());
        }
        QVERIFY(messages.messages.isEmpty());
        // The client hangs up once past the bound: the server never sends it all.
        QCOMPARE(m_server->streams().size(), 1);
        // Only streams over 1 MB are checked for being cut short; a smaller one may fit entirely
        // in socket buffers.
        if (size > 1024 * 1024) {
            QTRY_VERIFY_WITH_TIMEOUT(m_server->streams().first().cutShort, 3000);
            // What the system's socket buffers take, not the body.
            QVERIFY(m_server->streams().first().sent < 32 * 1024 * 1024);
        }
        QPointer<WindowDownload> guard(w);
        w->PushButton1()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // Choosing the menu item again while the window is open neither sends a request nor rewrites
    // the text. After the window is closed, the next choice builds a new window with a fresh
    // request and the same message.
    void checkRunsOncePerWindow() {
        WindowDownload* first = checkAgainst(kRunning.toUtf8());
        QVERIFY(first);
        const QString message = first->StaticText1()->text();
        first->StaticText1()->setText(QStringLiteral("still here"));
        QCOMPARE(chooseCheckForUpdates(), first);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(first->StaticText1()->text(), QStringLiteral("still here"));

        QPointer<WindowDownload> guard(first);
        // close() goes through the same deferred deletion as the Close button.
        first->close(); // the title bar's close button
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        WindowDownload* second = chooseCheckForUpdates();
        QVERIFY(second);
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(second->StaticText1()->text(), message);
    }

    // 300 KB sent in 32 KB chunks arrives in 10 pieces. An older file of the same name is already
    // on the desktop, and the download must replace it.
    void downloadLandsOnDesktop() {
        const QByteArray build = buildBytes(300 * 1024);
        HttpsReply zip = answer(build);
        zip.chunkSize = 32 * 1024;
        m_server->setReply(kZipPath, zip);
        testsupport::writeText(m_desktop + QStringLiteral("/Pagewick.app.zip"), "old build");
        MessageRecorder messages;
        WindowDownload* w = checkAgainst("2.23 September 1, 2022");
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->PushButton2()->isVisible());
        // The address field can be edited; nothing reads it back.
        w->EditField1()->clear();
        QTest::keyClicks(w->EditField1(), QStringLiteral("https://elsewhere.invalid/"));
        QPointer<WindowDownload> guard(w);
        QTest::mouseClick(w->PushButton2(), Qt::LeftButton);
        // Clicking Download keeps the window open, shows the progress bar and the status text, and
        // turns the first button into Later.
        QVERIFY(guard);
        QVERIFY(w->ProgressBar1()->isVisible());
        QVERIFY(w->StaticText2()->isVisible());
        QVERIFY(w->PushButton2()->isVisible());
        QCOMPARE(w->PushButton1()->text(), QStringLiteral("Later"));

        // The download counts as finished when the program opens the saved file through the open
        // hook.
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 15000);
        QCOMPARE(m_opened.first(), m_desktop + QStringLiteral("/Pagewick.app.zip"));
        QCOMPARE(readBytes(m_opened.first()), build);
        // At opening, the bar's value and maximum both equal the build size, 307200 bytes.
        QCOMPARE(m_barValue, double(build.size()));
        QCOMPARE(m_barMaximum, qint64(build.size()));
        QCOMPARE(m_server->requests(), (QStringList{kVersionPath, kZipPath}));
        // Only the first two timeout requests are checked: 30 seconds for the check, then 60 for
        // the download.
        QCOMPARE(m_timeoutsAsked.mid(0, 2), (QList<int>{30, 60}));
        // Once the file is opened, the window deletes itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        // Only the new build is left on the desktop, with no partial or temporary file beside it.
        QCOMPARE(desktopEntries(), QStringList{"Pagewick.app.zip"});
        QVERIFY(messages.messages.isEmpty());
    }

    // Return, sent to the active window, starts the download as the Download button does.
    void returnPressesDownload() {
        m_server->setReply(kZipPath, answer("zip"));
        WindowDownload* w = checkAgainst("2.23 September 1, 2022");
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Return);
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(readBytes(m_opened.first()), QByteArray("zip"));
    }

    void failedDownloadKeepsEarlierFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("404") << "404"
                             << "the server answered with status 404";
        QTest::newRow("dropped") << "drop"
                                 << "the server closed the connection too early";
        QTest::newRow("untrusted certificate") << "untrusted"
                                               << "the server's certificate could not be verified";
        QTest::newRow("no answer") << "never"
                                   << "no answer within 60 seconds";
    }

    void failedDownloadKeepsEarlierFile() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString earlier = m_desktop + QStringLiteral("/Pagewick.app.zip");
        // This file must survive every failure unchanged.
        testsupport::writeText(earlier, "earlier build");
        HttpsServer untrusted(HttpsServer::Certificate::Untrusted);
        MessageRecorder messages;
        if (kind == "drop") {
            HttpsReply r = answer(buildBytes(200 * 1024));
            r.kind = HttpsReply::DropMidBody;
            r.chunkSize = 16 * 1024;
            m_server->setReply(kZipPath, r);
        } else if (kind == "never") {
            HttpsReply r;
            r.kind = HttpsReply::NeverAnswer;
            m_server->setReply(kZipPath, r);
        }
        // The check runs against the trusted server first; only afterwards does the untrusted row
        // switch websource, so only the download meets the bad certificate.
        WindowDownload* w = checkAgainst("2.23 September 1, 2022");
        QVERIFY(w);
        if (kind == "untrusted") {
            QVERIFY(untrusted.start());
            untrusted.setReply(kZipPath, answer("bad build"));
            Module1::websource = untrusted.url(kBase);
        }
        // Shortened only after the check, so the version check keeps the 10-second wait and only
        // the download's "no answer" ends quickly.
        m_waitMs = 500;
        w->PushButton2()->click();
        // A failure leaves the window open with the Download button visible and the progress
        // controls hidden, so the user can retry.
        QTRY_VERIFY_WITH_TIMEOUT(w->StaticText1()->text().startsWith("The download failed"), 15000);
        QCOMPARE(w->StaticText1()->text(),
                 QStringLiteral("The download failed: ") + reason +
                     QStringLiteral(".\nNothing was saved. Press Download to try again."));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(readBytes(earlier), QByteArray("earlier build"));
        QCOMPARE(desktopEntries(), QStringList{"Pagewick.app.zip"});
        QVERIFY(!w->ProgressBar1()->isVisible());
        QVERIFY(!w->StaticText2()->isVisible());
        QVERIFY(w->PushButton2()->isVisible());
        QVERIFY(messages.messages.isEmpty());
        // Still usable: "Later" closes it.
        QPointer<WindowDownload> guard(w);
        w->PushButton1()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // A full disk keeps the earlier build whole; a message box names the file
    // and the system's reason, and the window says the download failed.
    void fullDiskKeepsEarlierBuild_data() {
        QTest::addColumn<int>("size");
        // Smaller than the file's write buffer, so only the last flush can fail.
        QTest::newRow("10 kB build") << 10 * 1024;
        QTest::newRow("200 kB build") << 200 * 1024;
    }
    void fullDiskKeepsEarlierBuild() {
        QFETCH(int, size);
        const QString earlier = m_desktop + QStringLiteral("/Pagewick.app.zip");
        testsupport::writeText(earlier, "earlier build");
        HttpsReply r = answer(buildBytes(size));
        r.chunkSize = 16 * 1024;
        m_server->setReply(kZipPath, r);
        MessageRecorder messages;
        WindowDownload* w = checkAgainst("2.23 September 1, 2022");
        QVERIFY(w);
        bool ended = false;
        {
            // The size limit lasts only for this block, so the file reads and listings below run
            // without it.
            FileSizeLimit full(4096);
            w->PushButton2()->click();
            // Waits for any of three outcomes (opened, message box, or window text), so a wrong
            // outcome fails the checks below instead of timing out.
            ended = QTest::qWaitFor(
                [&] {
                    return !m_opened.isEmpty() || !messages.messages.isEmpty() ||
                           w->StaticText1()->text().startsWith(QStringLiteral("The download"));
                },
                15000);
        }
        QVERIFY(ended);
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(readBytes(earlier), QByteArray("earlier build"));
        QCOMPARE(desktopEntries(), QStringList{"Pagewick.app.zip"});
        // Exactly one message box appears, naming the full path and the system's reason.
        QCOMPARE(messages.messages,
                 QStringList{QStringLiteral("The newest build could not be saved as ") + earlier +
                             QStringLiteral(": ") + FileSizeLimit::reason()});
        // The window names only the file name and puts the system's reason in parentheses.
        QCOMPARE(w->StaticText1()->text(),
                 QStringLiteral("The download failed: Pagewick.app.zip could not be written (") +
                     FileSizeLimit::reason() +
                     QStringLiteral(").\nNothing was saved. Press Download to try again."));
        QVERIFY(!w->ProgressBar1()->isVisible());
        QVERIFY(w->PushButton2()->isVisible());
    }

    void closingStopsTheTransfer() {
        // 400 KB in 8 KB chunks gives 50 pieces, enough time to close the window mid-transfer.
        HttpsReply r = answer(buildBytes(400 * 1024));
        r.chunkSize = 8 * 1024;
        m_server->setReply(kZipPath, r);
        WindowDownload* w = checkAgainst("2.23 September 1, 2022");
        QVERIFY(w);
        w->PushButton2()->click();
        // Wait until part of the build has arrived, then close with "Later".
        QTRY_VERIFY(w->ProgressBar1()->Value() > 0);
        // Partway through, the bar's maximum is already the full 409600 bytes.
        QVERIFY(w->ProgressBar1()->Value() < 400 * 1024);
        QCOMPARE(w->ProgressBar1()->MaximumValue(), 400 * 1024);
        QPointer<WindowDownload> guard(w);
        w->PushButton1()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        // The pause gives a transfer that was still running time to finish or open a file; nothing
        // is opened and nothing, not even a partial file, is left on the desktop.
        QTest::qWait(300);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(desktopEntries().isEmpty());
    }
};

PAGEWICK_TEST_MAIN(UpdateTest)
#include "tst_update.moc"
