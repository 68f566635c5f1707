#pragma once
// The registry of file types: a type's name and the extensions that belong to it.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {

struct FileType {
    QString Name;
    QString Extensions; // ".htm;.html"
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;

    // Registers the type (when not registered yet) and gives its Name.
    QString toText() const;
};

namespace filetypes {
void registerType(const FileType& type);
// The registered types in the order of registration.
const std::vector<FileType>& registered();
// The name of the registered type whose extensions hold the extension of fileName
// (letter case ignored); empty when none does.
QString typeForFileName(const QString& fileName);
// Name filters ("*.htm *.html") for a dialog filter text: every registered type
// whose name occurs in the text contributes its extensions, so names written one
// after the other with nothing between them all count.
QStringList nameFiltersFor(const QString& filter);
// Forgets every registration (tests only).
void clearForTests();
} // namespace filetypes

} // namespace platform
