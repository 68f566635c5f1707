/*
 * Routes each outside interaction through a std::function held in a file-scope variable: file
 * dialogs, message boxes, screen captures, network checks, opening files and quitting. Each public
 * call uses its hook when one is set and the real implementation otherwise, and setting an empty
 * function brings the real one back. The real file dialog builds its filter from the registered
 * file types and turns the chosen path into a FolderItem, null on cancel.
 */
#include "platform/hooks.h"

#include "platform/filetype.h"
#include "platform/savefile.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace platform::hooks {

namespace {
DialogHook g_dialog;
MessageHook g_message;
CaptureHook g_capture;
ReachabilityHook g_reach;
OpenHook g_open;
QuitHook g_quit;

// Dialogs and message boxes are parented to whichever window is active, or none.
QWidget* dialogParent() { return QApplication::activeWindow(); }

FolderItem realDialog(const FileDialogRequest& r) {
    QString start;
    if (!r.initialFolder.isNull()) {
        const QFileInfo info(r.initialFolder.NativePath());
        // A file given as the start makes the dialog open in that file's folder.
        start = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    }
    QString chosen;
    const QStringList patterns = filetypes::nameFiltersFor(r.filter);
    // With no matching types the dialog gets no filter at all; otherwise the request's text is
    // followed by the patterns, as in "HTML (*.htm *.HTM)".
    const QString filter = patterns.isEmpty()
                               ? QString()
                               : r.filter + QStringLiteral(" (") + patterns.join(u' ') +
                                     QStringLiteral(")");
    switch (r.kind) {
    case FileDialogRequest::OpenFile:
        chosen = QFileDialog::getOpenFileName(dialogParent(), r.promptText, start, filter);
        break;
    case FileDialogRequest::SaveFile: {
        // The suggested name is joined to the start folder, so the save dialog opens there with
        // the name filled in.
        const QString suggested =
            start.isEmpty() ? r.suggestedFileName : start + u'/' + r.suggestedFileName;
        chosen = QFileDialog::getSaveFileName(dialogParent(), r.promptText, suggested, filter);
        break;
    }
    case FileDialogRequest::SelectFolder:
        chosen = QFileDialog::getExistingDirectory(dialogParent(), r.promptText, start);
        break;
    }
    // Qt's dialogs return an empty string on cancel, which becomes the null item.
    if (chosen.isEmpty())
        return FolderItem();
    return FolderItem::fromNative(chosen);
}

bool realCapture(const QString& pngPath, int retina) {
#ifdef Q_OS_MACOS
    Q_UNUSED(retina);
    // The file goes in as an argument of its own: no shell sees the path.
    const int code =
        QProcess::execute(QStringLiteral("screencapture"), {QStringLiteral("-x"), pngPath});
    // Success is judged by the tool's exit code alone.
    return code == 0;
#else
    // Grab every screen into one picture of the virtual desktop at `retina`
    // pixels per point, so the caller's crop rule holds on any system.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return false;
    QRect desktop;
    for (QScreen* s : screens)
        desktop = desktop.united(s->geometry());
    // The image runs from 0,0 to the desktop's bottom-right pixel. For one 1920x1080 screen at
    // retina 2, right is 1919, so the width is 1919*2+2 = 3840.
    QImage out(desktop.right() * retina + retina, desktop.bottom() * retina + retina,
               QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (QScreen* s : screens) {
        const QPixmap shot = s->grabWindow(0);
        // A screen that cannot be grabbed is skipped, leaving its area black.
        if (shot.isNull())
            continue;
        const QRect g = s->geometry();
        // Each grab is scaled to retina pixels per point of the screen's geometry, whatever that
        // screen's own pixel ratio is.
        painter.drawPixmap(QRect(g.x() * retina, g.y() * retina, g.width() * retina,
                                 g.height() * retina),
                           shot);
    }
    painter.end();
    // Whole or not at all: a full disk leaves no cut-short picture behind.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is built in memory first, and an empty result from savefile::write counts as
    // success.
    return out.save(&buffer, "PNG") && savefile::write(pngPath, png).isEmpty();
#endif
}

bool realReachability() {
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    QNetworkInformation* info = QNetworkInformation::instance();
    // With no backend available the network is taken to be up.
    if (!info)
        return true;
    const auto r = info->reachability();
    // Only Disconnected and Local count as offline, so an Unknown state reads as connected.
    return r == QNetworkInformation::Reachability::Online ||
           r == QNetworkInformation::Reachability::Unknown ||
           r == QNetworkInformation::Reachability::Site;
}
} // namespace

void setDialogHook(DialogHook hook) { g_dialog = std::move(hook); }
void setMessageHook(MessageHook hook) { g_message = std::move(hook); }
void setCaptureHook(CaptureHook hook) { g_capture = std::move(hook); }
void setReachabilityHook(ReachabilityHook hook) { g_reach = std::move(hook); }
void setOpenHook(OpenHook hook) { g_open = std::move(hook); }
void setQuitHook(QuitHook hook) { g_quit = std::move(hook); }

FolderItem showFileDialog(const FileDialogRequest& request) {
    return g_dialog ? g_dialog(request) : realDialog(request);
}

void messageBox(const QString& text) {
    if (g_message) {
        g_message(text);
        return;
    }
    QMessageBox box(dialogParent());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // exec() runs the box's own event loop, so messageBox returns only after the box is dismissed.
    box.exec();
}

bool captureScreen(const QString& pngPath, int retina) {
    return g_capture ? g_capture(pngPath, retina) : realCapture(pngPath, retina);
}

bool networkIsConnected() { return g_reach ? g_reach() : realReachability(); }

void openWithDefaultApplication(const FolderItem& item) {
    if (g_open) {
        g_open(item);
        return;
    }
    // Opens the path as a file URL with the system's handler; the result of the open is ignored.
    QDesktopServices::openUrl(QUrl::fromLocalFile(item.NativePath()));
}

void quit(int code) {
    if (g_quit) {
        g_quit(code);
        return;
    }
    // QCoreApplication::exit returns to its caller and the loop ends afterwards, so code after
    // quit() still runs.
    QCoreApplication::exit(code);
}

} // namespace platform::hooks
