// LOAD FOLDER: the slide list from a folder of pages and up to three levels below it.
#include "editor/module1.h"
#include "editor/thumbnaildecoder.h"
#include "editor/window1.h"
#include "platform/exceptions.h"
#include "platform/hooks.h"
#include "platform/text.h"
#include "slide_tools/folderscan.h"

using namespace platform;

void Window1::PushButtonOpenFolder_Pressed() {
    QLineEdit* const statusLine = EditField3();
    // Most children add no page; rewriting the same text would only cost time.
    auto status = [statusLine] {
        const QString text = Str(Module1::ncount) + QStringLiteral(" slides found");
        if (statusLine->text() != text)
            statusLine->setText(text);
    };
    try {
        FileDialogRequest request;
        request.kind = FileDialogRequest::SelectFolder;
        const FolderItem chosen = hooks::showFileDialog(request);
        if (chosen.isNull())
            return;

        // A folder that cannot be read at all costs nothing of the open show.
        const folderscan::Result found = folderscan::scan(chosen);
        if (found.unreadableFolder == chosen.NativePath())
            throw IOException(QStringLiteral("The folder ") + found.unreadableFolder +
                              QStringLiteral(" could not be read."));

        EditField1()->setPlainText(QString());
        Module1::showpath = chosen.NativePath();
        const QString name = chosen.Name();
        if (CheckBox1()->isChecked()) {
            const qsizetype dot = IndexOf(name, QStringLiteral("."));
            Module1::showname = dot < 0 ? name : platform::Left(name, dot);
            setWindowTitle(Module1::showname);
            Module1::ncount = 0;
        }
        EditField2()->setText(QStringLiteral(" Contents of ") + name);
        const QString prefix = folderscan::addressPrefix(name);

        // The thumbnails of the pages that will become slides, decoded together: the
        // pages up to the last one that fits, stopping at one without a home folder.
        QStringList thumbPaths;
        for (const folderscan::Page& page : found.pages) {
            if (Module1::ncount + thumbPaths.size() >= Module1::kLastIndex ||
                page.thumbnailPath.isEmpty())
                break;
            thumbPaths << page.thumbnailPath;
        }
        ThumbnailDecoder decoder(thumbPaths);

        qint64 leftOut = 0;
        qsizetype next = 0;
        auto addUpTo = [&](qsizetype end) {
            for (; next < end; ++next) {
                if (next == found.tooDeepAt)
                    EditField2()->setText(prefix + QStringLiteral(" has too many subdirectories."));
                if (!Module1::hasRoom()) {
                    ++leftOut;
                    continue;
                }
                const folderscan::Page& page = found.pages[static_cast<size_t>(next)];
                ++Module1::ncount;
                Module1::path[Module1::ncount] = page.address;
                if (page.thumbnailPath.isEmpty())
                    throw NilObjectException(QStringLiteral("no home folder above ") +
                                             chosen.NativePath());
                Module1::storeThumbnail(decoder.next(), Module1::ncount);
            }
        };
        for (const qsizetype mark : found.statusMarks) {
            addUpTo(mark);
            status();
        }
        addUpTo(static_cast<qsizetype>(found.pages.size()));
        if (found.tooDeepAt == next)
            EditField2()->setText(prefix + QStringLiteral(" has too many subdirectories."));

        if (!found.unreadableFolder.isEmpty()) {
            // The pages found before it stay, and the window shows them.
            status();
            refreshCanvas();
            throw IOException(QStringLiteral("The folder ") + found.unreadableFolder +
                              QStringLiteral(" could not be read."));
        }

        Module1::sLastY = 0;
        ScrollBar1()->setValue(0);
        refreshCanvas();
        status();
        if (leftOut > 0)
            hooks::messageBox(Str(leftOut) + QStringLiteral(" pages were left out: a show holds at "
                                                            "most 1000 slides."));
    } catch (const NilObjectException&) {
        status();
        refreshCanvas();
        hooks::messageBox(QStringLiteral("Trouble with slide ") + Str(Module1::ncount));
    }
}
