// ADD SLIDE: one chosen slide file, its address made relative to the home folder.
#include "editor/module1.h"
#include "editor/showfile.h"
#include "editor/window1.h"
#include "platform/folderitem.h"
#include "platform/hooks.h"
#include "platform/text.h"

using namespace platform;

namespace {
FolderItem fileURL(const QString& nativePath) {
    return FolderItem(QStringLiteral("file:///") + nativePath, FolderItem::URLPathMode);
}
} // namespace

void Window1::PushButtonAdd_Pressed() {
    if (!Module1::hasRoom()) {
        hooks::messageBox(showfile::notAddedMessage(1));
        return;
    }
    // The home folder comes from showpath before any SAVE pressed below, so a show saved by that
    // press does not change the folder the dialog starts in here.
    const FolderItem home = Module1::homeByParents(Module1::showpath);
    if (Module1::showname.isEmpty()) {
        hooks::messageBox(QStringLiteral("Please SAVE the show to establish the home folder and "
                                         "then select the slide to ADD."));
        press(PushButtonSaveShow());
    }

    FileDialogRequest request;
    request.kind = FileDialogRequest::OpenFile;
    // Without a home folder the dialog opens where the system chooses.
    if (!home.isNull())
        request.initialFolder = home.Child(QStringLiteral("slides"));
    request.filter = QStringLiteral("image/jpegtext/htmlapplication/pdf");
    request.promptText = QStringLiteral("Please select a slide from Zorizirav/slides");
    const FolderItem chosen = hooks::showFileDialog(request);
    if (chosen.isNull())
        return;

    // The count goes up first, so slot n is a new last slide; the insert step further down may
    // still move it.
    const qint64 n = ++Module1::ncount;
    const QString f = chosen.NativePath();
    Module1::path[n] = f;

    // Only the stored address changes for a .jpg choice, to the .html page of the same name;
    // running keeps the chosen name, so the picture comes from the .jpg itself.
    bool pictured = false;
    QString running = f;
    if (ContainsAfterFirst(f, QStringLiteral(".jpg"))) {
        Module1::path[n] = ReplaceExtension(f, QStringLiteral(".jpg"), QStringLiteral(".html"));
        Module1::storepicture(fileURL(f), n);
        pictured = true;
    }
    if (ContainsAfterFirst(running, QStringLiteral(".html"))) {
        running = ReplaceExtension(running, QStringLiteral(".html"), QStringLiteral(".jpg"));
        Module1::storepicture(fileURL(running), n);
        pictured = true;
    }
    // For "a/x.pdf" the picture is read from "a/x.jpg", while the stored address stays "a/x.pdf".
    if (ContainsAfterFirst(running, QStringLiteral(".pdf"))) {
        running = ReplaceExtension(running, QStringLiteral(".pdf"), QStringLiteral(".jpg"));
        Module1::storepicture(fileURL(running), n);
        pictured = true;
    }
    // A page of another kind has no thumbnail beside it; a left-over picture
    // of an earlier slide at this index would show the wrong slide.
    if (!pictured)
        Module1::storepicture(FolderItem(), n);

    // Addresses are kept relative to the show's location through showfile::relativeAddress, so the
    // show's folder tree can be moved as a whole.
    Module1::path[n] = showfile::relativeAddress(Module1::path[n], Module1::showpath);

    // With n = 5 and k = 2, slots 4, 3 and 2 shift up to 5, 4 and 3, and the new slide lands in
    // slot 2; when k is not below n nothing moves.
    const qint64 k = Module1::insertPosition(EditField3()->text(), n - 1);
    if (k < n) {
        const QImage picture = Module1::p[n];
        const QString address = Module1::path[n];
        for (qint64 a = n; a > k; --a) {
            Module1::p[a] = Module1::p[a - 1];
            Module1::path[a] = Module1::path[a - 1];
        }
        Module1::p[k] = picture;
        Module1::path[k] = address;
    }

    EditField2()->setText(Module1::path[k]);
    EditField3()->setText(QStringLiteral("Slide ") + Str(k) + QStringLiteral(" added"));
    refreshCanvas();
}
