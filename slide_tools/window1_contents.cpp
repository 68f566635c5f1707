// MAKE CONTENTS SLIDE: writes the contents page and makes it the show's last slide.
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/exceptions.h"
#include "platform/hooks.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "platform/textstream.h"
#include "slide_tools/contents.h"

using namespace platform;

void Window1::PushButtonContents_Pressed() {
    try {
        const FolderItem home = Module1::homeByParents(Module1::showpath);
        FileDialogRequest request;
        request.kind = FileDialogRequest::SaveFile;
        request.initialFolder =
            home.Child(QStringLiteral("slides")).Child(QStringLiteral("contents"));
        request.filter = QStringLiteral("text/html");
        request.suggestedFileName = Module1::showname + QStringLiteral(".html");
        request.promptText =
            QStringLiteral("Please use same name as show to save in Zorizirav/slides/contents");
        const FolderItem file = hooks::showFileDialog(request);
        if (file.isNull())
            return;

        const QString fileName = file.Name();
        TextOutputStream out = TextOutputStream::Create(file);
        // The earlier contents slide leaves the show only once the new page is
        // written whole: a failed write keeps the show as it was.
        const bool replaces = contents::replacesLastSlide(Module1::path[Module1::ncount], fileName);
        const qint64 listed = replaces ? Module1::ncount - 1 : Module1::ncount;
        QStringList addresses;
        addresses.reserve(listed);
        for (qint64 i = 1; i <= listed; ++i)
            addresses << Module1::path[i];
        for (const QString& line : contents::pageLines(fileName, addresses))
            out.WriteLine(line);
        out.Close();
        Module1::ncount = listed;

        if (Module1::hasRoom()) {
            ++Module1::ncount;
            Module1::path[Module1::ncount] = QStringLiteral("slides/contents/") + fileName;
            QImage picture = picture::newPicture(Module1::kThumbWidth, Module1::kThumbHeight);
            picture::drawText(picture, 48, QStringLiteral("Contents"), 50, 150);
            Module1::p[Module1::ncount] = picture;
        } else {
            hooks::messageBox(QStringLiteral("The contents page ") + fileName +
                              QStringLiteral(" was saved, but the contents slide could not be "
                                             "added: a show holds at most 1000 slides."));
        }
        refreshCanvas();
        EditField3()->setText(QStringLiteral("Slide ") + fileName + QStringLiteral(" saved"));
    } catch (const NilObjectException&) {
        // A show without a home folder above it has nowhere to put its contents page.
    }
}
