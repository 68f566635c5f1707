#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/datetime.h"
#include "platform/folderitem.h"
#include "platform/hooks.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "slide_tools/window2.h"

#include <QWebEngineView>

using namespace platform;

namespace viewer {

QString thumbnailPath(const QString& showpath, const QString& address, const QString& dateText,
                      bool showpathIsFile) {
    // The name rule runs on the address alone, with an extension at its very
    // start counting too, so a folder above the home folder can never cut it.
    const QString renamed = Middle(Module1::thumbnailName(QStringLiteral("/") + address), 1);
    if (renamed != address)
        return Module1::homeByName(showpath) + renamed;
    // No ".html" or ".pdf": the path would be the slide file itself (a JPEG
    // slide would be overwritten) or no thumbnail at all.
    QString folder = showpath;
    if (showpathIsFile) {
        const FolderItem parent = FolderItem::fromNative(showpath).Parent();
        if (!parent.isNull())
            folder = parent.NativePath();
    }
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return folder + QStringLiteral("/") + dateText + QStringLiteral(".jpg");
}

} // namespace viewer

void Window2::PushButtonThumbnail_Pressed() {
    const QImage shot = Module1::ControlSnapShot(HTMLViewer1(), this);
    if (shot.isNull()) {
        hooks::messageBox(
            QStringLiteral("The screen could not be captured, so no thumbnail was saved."));
        return;
    }
    const QString when = dateTimeText();

    Window1* w1 = Window1::instance();
    const FolderItem show = FolderItem::fromNative(Module1::showpath);
    const bool showIsFile = show.Exists() && !show.IsFolder();
    // Built from native paths, so it is read as one (a shell reading would eat
    // backslashes in a name).
    const FolderItem file = FolderItem::fromNative(
        viewer::thumbnailPath(Module1::showpath, w1->EditField2()->text(), when, showIsFile));
    const auto notSaved = [&file](const QString& why) {
        hooks::messageBox(QStringLiteral("The thumbnail could not be saved as ") +
                          file.NativePath() + QStringLiteral(": ") + why);
    };

    // The capture at its own size is only read back to make the 400 by 300
    // picture, so it goes through JPEG in memory: the one file written is the
    // thumbnail, once and whole, and a failed write leaves an earlier one as it was.
    QByteArray captured;
    QString why;
    if (!picture::encodeJPEG(shot, 100, &captured, &why)) {
        notSaved(why);
        return;
    }

    // With no slide named, the 400 by 300 picture is made in the unused entry 0.
    const qint64 a = Module1::thumbnailSlideNumber(w1->EditField3()->text());
    const qint64 n = a >= 1 && a <= Module1::ncount ? a : 0;
    const QImage kept = Module1::p[n];
    Module1::storeThumbnail(Module1::thumbnailPicture(captured), n);
    const QImage finished = Module1::p[n];
    const bool saved = picture::saveJPEG(finished, file, 100, &why);
    if (n == 0 || !saved)
        Module1::p[n] = kept;
    if (!saved) {
        notSaved(why);
        return;
    }

    w1->refreshCanvas();
    close();
}
