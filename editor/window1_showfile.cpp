// SAVE SHOW and LOAD SHOW: the show page written from and read into the open show.
#include "editor/module1.h"
#include "editor/showfile.h"
#include "editor/thumbnaildecoder.h"
#include "editor/window1.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/hooks.h"
#include "platform/text.h"
#include "platform/textstream.h"

#include <vector>

using namespace platform;

namespace {

// A web slide's picture holds one line of 18-point text: characters beyond the
// first few hundred never show, and laying out megabytes of them would freeze
// the window.
constexpr qsizetype kDrawnAddressLength = 500;

} // namespace

void Window1::PushButtonSaveShow_Pressed() {
    try {
        FileDialogRequest request;
        request.kind = FileDialogRequest::SaveFile;
        request.initialFolder = FolderItem::fromNative(Module1::showpath);
        request.filter = QStringLiteral("text/html");
        if (Module1::showname.isEmpty())
            Module1::showname = QStringLiteral("show");
        request.suggestedFileName = Module1::showname + QStringLiteral(".html");
        request.promptText = QStringLiteral("Please save in ZorizIrav/shows");
        const FolderItem chosen = hooks::showFileDialog(request);
        if (chosen.isNull())
            return;

        QStringList addresses;
        for (qint64 i = 1; i <= Module1::ncount && i <= Module1::kLastIndex; ++i)
            addresses << Module1::path[i];
        TextOutputStream out = TextOutputStream::Create(chosen);
        for (const QString& line : showfile::pageLines(addresses))
            out.WriteLine(line);
        out.Close();

        EditField3()->setText(QStringLiteral("File ") + chosen.Name() + QStringLiteral(" saved"));
        Module1::showpath = chosen.NativePath();
        Module1::showname = showfile::nameBeforeDot(chosen.Name());
        setWindowTitle(Module1::showname);
    } catch (const NilObjectException&) {
    }
}

void Window1::PushButtonOpen_Pressed() {
    QString inProcess; // what the "Trouble with" message names
    try {
        FileDialogRequest request;
        request.kind = FileDialogRequest::OpenFile;
        request.initialFolder = FolderItem::fromNative(Module1::showpath);
        request.filter = QStringLiteral("text/html");
        request.promptText = QStringLiteral("Please open a file from ZorizIrav/shows");
        const FolderItem chosen = hooks::showFileDialog(request);

        QString report = QStringLiteral("No thumbnail found:") + Module1::CR;
        const qsizetype emptyReport = report.size();
        qint64 notAdded = 0;
        if (!chosen.isNull()) {
            // Read the whole file before touching the open show, so a file that
            // cannot be read costs nothing of it.
            QStringList lines;
            TextInputStream in = TextInputStream::Open(chosen);
            do {
                lines << in.ReadLine();
            } while (!in.EndOfFile());
            in.Close();

            EditField1()->setPlainText(QString());
            Module1::showpath = chosen.NativePath();
            if (CheckBox1()->isChecked()) {
                Module1::showname = showfile::nameBeforeDot(chosen.Name());
                setWindowTitle(Module1::showname);
                Module1::ncount = 0;
            }
            EditField2()->setText(QStringLiteral("Load ") + chosen.Name());

            // Where each line goes is worked out before the open show changes, so that
            // all the thumbnails can be decoded at once; the slides are then stored in
            // file order as before.
            struct Entry {
                QString address;
                bool web = false;
                QString thumbPath;
            };
            std::vector<Entry> entries;
            QStringList thumbPaths;
            bool troubled = false; // the last entry is where the load stops
            qint64 room = Module1::kLastIndex - Module1::ncount;
            for (const QString& line : lines) {
                inProcess = line;
                showfile::Slide slide;
                if (!showfile::readLine(line, slide))
                    continue;
                inProcess = slide.address;
                if (room <= 0) {
                    ++notAdded;
                    continue;
                }
                --room;
                entries.push_back({slide.address, slide.web, QString()});
                if (slide.web)
                    continue;
                const QString thumb = Module1::thumbnailName(slide.address);
                inProcess = thumb;
                try {
                    const FolderItem home = chosen.Parent().Parent();
                    const QString homeParent = showfile::thumbnailNeedsHomeParent(thumb)
                                                   ? home.Parent().NativePath()
                                                   : QString();
                    const QString thumbPath =
                        showfile::thumbnailPath(home.NativePath(), homeParent, thumb);
                    entries.back().thumbPath = thumbPath;
                    thumbPaths << thumbPath;
                } catch (const NilObjectException&) {
                    troubled = true;
                    break;
                }
            }
            const QString troubleWith = inProcess;

            ThumbnailDecoder decoder(thumbPaths);
            for (size_t i = 0; i < entries.size(); ++i) {
                const Entry& entry = entries[i];
                const qint64 n = ++Module1::ncount;
                Module1::path[n] = entry.address;
                if (entry.web) {
                    Module1::p[n] = Module1::webSlidePicture(
                        platform::Left(entry.address, kDrawnAddressLength));
                    continue;
                }
                if (troubled && i + 1 == entries.size()) {
                    inProcess = troubleWith;
                    throw NilObjectException(QStringLiteral("no home folder for ") + troubleWith);
                }
                Module1::storeThumbnail(decoder.next(), n);
                if (FolderItem::fromNative(entry.thumbPath).Type() != QStringLiteral("image/jpeg"))
                    report += listedAddress(entry.address) + Module1::CR;
            }

            Module1::sLastY = 0;
            ScrollBar1()->setValue(0);
            refreshCanvas();
        }
        EditField3()->setText(Str(Module1::ncount) + QStringLiteral(" total slides"));
        if (report.size() > emptyReport)
            EditField1()->setPlainText(EditField1()->toPlainText() + Module1::CR + report);
        if (notAdded > 0)
            hooks::messageBox(showfile::notAddedMessage(notAdded));
    } catch (const NilObjectException&) {
        // The slides read so far stay: the window shows them as they now are.
        EditField3()->setText(Str(Module1::ncount) + QStringLiteral(" total slides"));
        refreshCanvas();
        hooks::messageBox(QStringLiteral("Trouble with ") + inProcess);
    }
}
