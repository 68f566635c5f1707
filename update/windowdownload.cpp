/*
 * Builds the "Update" window, which checks the version file online as it opens and can download
 * the newest build to the desktop. instance() constructs the window (Layout, then CreateControls)
 * and runs Event_Opening, which sends a request through the Checker connection and shows the
 * verdict from update::judgeReply. Pressing Download starts the FileDownloader connection, whose
 * signals, each wrapped in guard, drive the progress bar, the message, or the opening of the
 * received file. g_window holds the single window and is cleared on closing or destruction, so the
 * next instance() call builds a fresh window and checks again. Controls and connections are looked
 * up by object name each time an accessor is called.
 */
#include "update/windowdownload.h"

#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/exceptions.h"
#include "platform/hooks.h"
#include "update/versioncheck.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

using namespace platform;

namespace {
// QPointer becomes null by itself when the window is destroyed; Event_Closing also clears it, so a
// window that is closed but not yet deleted is never handed out again.
QPointer<WindowDownload> g_window;

// Passed to Checker's SendSync as its timeout.
const int kVersionTimeout = 30;  // seconds
const int kDownloadTimeout = 60; // seconds, counted from the last data received

// The system appearance is dark when the application's window colour is.
bool isDarkMode() {
    // Lightness runs from 0 to 255, so a window colour of lightness 50 counts as dark and one of
    // 200 as light.
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

// A label that, like the labels of the Mac, breaks its line at a carriage return
// as well; QLabel would show it as a space.
class CarriageReturnLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Each carriage return becomes a newline before drawing, so "Downloading to desktop...\rThis
    // window will close when finished." draws as two lines; the wrap flag is added only when word
    // wrap is on.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QString shown = text();
        shown.replace(u'\r', u'\n');
        const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

// Plain text format, so server reply text shown in a label is never read as markup.
QLabel* makeLabel(const QString& text) {
    auto* label = new CarriageReturnLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Both roles are set: WindowText colours labels and Text colours the line edit. The text stays
// readable on the white window whatever the system palette is.
void blackText(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
}
} // namespace

// g_window is set before Event_Opening runs, so existing() already returns the window during the
// check. An open window is returned without checking again.
WindowDownload* WindowDownload::instance() {
    if (!g_window) {
        auto* w = new WindowDownload();
        g_window = w;
        w->Event_Opening();
    }
    return g_window;
}

// Returns null when no window is open; unlike instance(), it never creates one.
WindowDownload* WindowDownload::existing() {
    return g_window;
}

WindowDownload::WindowDownload() {
    Layout();
    CreateControls();
}

// Clears only its own pointer, in case g_window already holds a newer window.
WindowDownload::~WindowDownload() {
    if (g_window == this)
        g_window = nullptr;
}

void WindowDownload::Layout() {
    // White, but with no background of its own the window never draws it.
    QPalette pal = content()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    content()->setPalette(pal);
    content()->setAutoFillBackground(false);
    setWindowTitle(QStringLiteral("Update"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The size is fixed right after the content size is set, so the window cannot be resized.
    setContentSize(370, 200);
    setFixedSize(size());
    // Centred on the main window's screen; Opening then sets the left edge.
    QScreen* screen = Window1::existing() ? Window1::existing()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        setLeft(area.x() + (area.width() - Width()) / 2);
        setTop(area.y() + (area.height() - Height()) / 2);
    }
}

void WindowDownload::CreateControls() {
    _CreateControls0();
}

void WindowDownload::_CreateControls0() {
    const Locks leftTop{true, true, false, false};

    // Hidden until Download is pressed. The maximum of 100 is a placeholder that the first
    // progress report replaces with the total byte count.
    auto* bar = addControl(new DesktopProgressBar(), QStringLiteral("ProgressBar1"),
                           {18, 155, 335, 20}, leftTop);
    bar->setMaximumValue(100);
    bar->setValue(0);
    bar->hide();

    // The notice's two lines are joined by a carriage return.
    auto* notice = addControl(makeLabel(QStringLiteral("Downloading to desktop...\r"
                                                       "This window will close when finished.")),
                              QStringLiteral("StaticText2"), {18, 124, 248, 35}, leftTop);
    notice->setWordWrap(true);
    blackText(notice);
    notice->hide();

    auto* message = addControl(makeLabel(QStringLiteral("You are running version")),
                               QStringLiteral("StaticText1"), {17, 43, 341, 75}, leftTop);
    message->setWordWrap(true);
    blackText(message);

    auto* close = addControl(new QPushButton(QStringLiteral("Close")),
                             QStringLiteral("PushButton1"), {192, 119, 80, 20}, leftTop);
    onPressed(close, [this] { PushButton1_Pressed(); });

    // Download sits beside Close and stays hidden until judgeReply finds a newer version online.
    auto* download = addControl(new QPushButton(QStringLiteral("Download")),
                                QStringLiteral("PushButton2"), {278, 119, 80, 20}, leftTop);
    download->setDefault(true);
    setDefaultButton(download);
    onPressed(download, [this] { PushButton2_Pressed(); });
    download->hide();

    auto* title = addControl(makeLabel(QStringLiteral("Pagewick")), QStringLiteral("StaticText3"),
                             {17, 13, 100, 20}, leftTop);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    blackText(title);

    // Shows the download source (set in Event_Opening), frameless, with a white base to match the
    // window.
    auto* address =
        addControl(new QLineEdit(), QStringLiteral("EditField1"), {14, 173, 342, 22}, leftTop);
    address->setFrame(false);
    address->setAttribute(Qt::WA_MacShowFocusRect, false);
    {
        QPalette pal = address->palette();
        pal.setColor(QPalette::Base, Qt::white);
        address->setPalette(pal);
    }
    blackText(address);

    auto* credit = addControl(makeLabel(QStringLiteral("Made with Qt\nfor Pagewick")),
                              QStringLiteral("Label1"), {280, 4, 88, 38}, leftTop);
    credit->setWordWrap(true);
    QFont small = credit->font();
    small.setPixelSize(12);
    credit->setFont(small);
    credit->setAutoFillBackground(false);
    blackText(credit);

    // Tab order runs Close, Download, then the address field.
    QWidget::setTabOrder(close, download);
    QWidget::setTabOrder(download, address);

    // The two connections are members of the window, found by name like controls.
    auto* downloader = new URLConnection(this);
    downloader->setObjectName(QStringLiteral("FileDownloader"));
    connect(downloader, &URLConnection::FileReceived, this,
            [this](const QString& url, int status, const FolderItem& file) {
                guard([&] { FileDownloader_FileReceived(url, status, file); });
            });
    connect(downloader, &URLConnection::ReceivingProgressed, this,
            [this](qint64 received, qint64 total, const QByteArray& data) {
                guard([&] { FileDownloader_ReceivingProgressed(received, total, data); });
            });
    connect(downloader, &URLConnection::Error, this,
            [this](const QString& why) { guard([&] { FileDownloader_Error(why); }); });
    connect(downloader, &URLConnection::FileNotWritten, this,
            [this](const FolderItem& file, const QString& why) {
                guard([&] { FileDownloader_FileNotWritten(file, why); });
            });

    // No signals are connected, because the check only uses SendSync's return value.
    auto* checker = new URLConnection(this);
    checker->setObjectName(QStringLiteral("Checker"));
}

void WindowDownload::Event_Opening() {
    EditField1()->setText(Module1::websource);
    setLeft(Window1::instance()->Left() + 20);

    QString message;
    // With no network, no request is made at all.
    if (!hooks::networkIsConnected()) {
        message = update::noNetworkMessage(Module1::CR);
    } else {
        try {
            // websource is joined to the file name with no separator, so it must end with one.
            const QString reply = Checker()->SendSync(
                QStringLiteral("GET"), Module1::websource + QStringLiteral("pagewick_version.txt"),
                kVersionTimeout, update::kVersionReplyLimit);
            const update::CheckOutcome outcome =
                update::judgeReply(reply, Module1::version, Module1::CR, isDarkMode());
            message = outcome.message;
            // A newer version turns Close into "Later" and shows Download.
            if (outcome.newerOnline) {
                PushButton1()->setText(QStringLiteral("Later"));
                PushButton2()->setVisible(true);
            }
        } catch (const ReplyTooLongException&) {
            message = update::replyTooLongMessage(Module1::CR);
        } catch (const NetworkException& e) {
            // A failed request is an answer the user can act on, not a crash.
            message = update::requestFailedMessage(e.message(), Module1::CR);
        }
    }
    StaticText1()->setText(message);
}

void WindowDownload::PushButton1_Pressed() {
    close();
}

// Fetches websource plus appname.zip and saves it under the same name in the desktop folder, with
// the notice and progress bar shown while it runs.
void WindowDownload::PushButton2_Pressed() {
    ProgressBar1()->setVisible(true);
    StaticText2()->setVisible(true);
    const QString name = Module1::appname + QStringLiteral(".zip");
    const FolderItem desktop =
        FolderItem::fromNative(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    const FolderItem target = desktop.Child(name);
    FileDownloader()->Send(QStringLiteral("GET"), Module1::websource + name, target,
                           kDownloadTimeout);
}

void WindowDownload::FileDownloader_ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes,
                                                        const QByteArray& newData) {
    Q_UNUSED(newData); // the connection has already written it into the file
    // The value is set before the maximum, so a report such as 50 of 200 bytes leaves the bar a
    // quarter full.
    ProgressBar1()->setValue(double(bytesReceived));
    ProgressBar1()->setMaximumValue(totalBytes);
}

void WindowDownload::FileDownloader_FileReceived(const QString& url, int httpStatus,
                                                 const FolderItem& file) {
    Q_UNUSED(url);
    Q_UNUSED(httpStatus); // only a complete 2xx download is ever reported here
    // Opens the saved zip and then closes the window, which runs Event_Closing.
    file.Open();
    close();
}

// Hides the progress bar and notice, then puts the failure reason where the version message was.
void WindowDownload::FileDownloader_Error(const QString& message) {
    ProgressBar1()->setVisible(false);
    StaticText2()->setVisible(false);
    StaticText1()->setText(update::downloadFailedMessage(message, Module1::CR));
}

void WindowDownload::FileDownloader_FileNotWritten(const FolderItem& file, const QString& reason) {
    // The window has said that the download failed; a full disk is worth a
    // message of its own, naming the file.
    hooks::messageBox(QStringLiteral("The newest build could not be saved as ") +
                      file.NativePath() + QStringLiteral(": ") + reason);
}

// Disconnect stops any running transfer. Clearing g_window here means instance() builds a new
// window, and so runs a new check, even before this one is deleted.
void WindowDownload::Event_Closing() {
    // A transfer never outlives its window, and the next check builds a new one.
    FileDownloader()->Disconnect();
    if (g_window == this)
        g_window = nullptr;
}

// Each accessor looks its control up by the name given in _CreateControls0, so renaming one side
// breaks the other.
platform::DesktopProgressBar* WindowDownload::ProgressBar1() const {
    return control<DesktopProgressBar>("ProgressBar1");
}
QLabel* WindowDownload::StaticText2() const {
    return control<QLabel>("StaticText2");
}
QLabel* WindowDownload::StaticText1() const {
    return control<QLabel>("StaticText1");
}
QPushButton* WindowDownload::PushButton1() const {
    return control<QPushButton>("PushButton1");
}
QPushButton* WindowDownload::PushButton2() const {
    return control<QPushButton>("PushButton2");
}
QLabel* WindowDownload::StaticText3() const {
    return control<QLabel>("StaticText3");
}
QLineEdit* WindowDownload::EditField1() const {
    return control<QLineEdit>("EditField1");
}
QLabel* WindowDownload::Label1() const {
    return control<QLabel>("Label1");
}

namespace {
// Searches only direct children and throws NilObjectException when no connection has that name,
// rather than returning null.
URLConnection* connectionNamed(const WindowDownload* w, const QString& name) {
    auto* c = w->findChild<URLConnection*>(name, Qt::FindDirectChildrenOnly);
    if (!c)
        throw NilObjectException(QStringLiteral("no connection named ") + name);
    return c;
}
} // namespace

URLConnection* WindowDownload::FileDownloader() const {
    return connectionNamed(this, QStringLiteral("FileDownloader"));
}
URLConnection* WindowDownload::Checker() const {
    return connectionNamed(this, QStringLiteral("Checker"));
}
