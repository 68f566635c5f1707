/*
 * Builds the four shared file-type records at start and lists them in pAllFileTypes in the order
 * HTML, JPEG, GIF, PDF.
 */
#include "editor/filetypes.h"

namespace FileTypes {

namespace {
// Fills a new record into slot, appends it to the list, then reads it back through the accessor.
// The accessor must return this same slot, as each pairing in _Initialize does.
void make(std::shared_ptr<platform::FileType>& slot,
          std::shared_ptr<platform::FileType> (*accessor)(), const char* name,
          const char* extensions, const char* macType, const char* creator, const char* uti) {
    slot = std::make_shared<platform::FileType>();
    slot->Name = QString::fromLatin1(name);
    slot->Extensions = QString::fromLatin1(extensions);
    slot->MacType = QString::fromLatin1(macType);
    slot->MacCreator = QString::fromLatin1(creator);
    slot->MimeType = QString();
    slot->Imported = true;
    slot->ConformsTo = QString();
    // UTI stays unset unless one is given; of the four types, only the PDF type has one.
    if (uti)
        slot->UTI = QString::fromLatin1(uti);
    pAllFileTypes.push_back(slot);
    (void)accessor()->toText(); // registers the type
}
} // namespace

void _Initialize() {
    // The list is cleared first, so a second call replaces it rather than doubling it.
    pAllFileTypes.clear();
    make(pTextHtml, &TextHtml, "text/html", ".htm;.html", "TEXT", "????", nullptr);
    make(pImageJpeg, &ImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", nullptr);
    make(pImageGif, &ImageGif, "image/gif", ".gif", "GIFf", "prvw", nullptr);
    make(pApplicationPdf, &ApplicationPdf, "application/pdf", ".pdf", "PDF ", "", "com.adobe.pdf");
}

} // namespace FileTypes
