/*
 * Keeps one process-wide list of file types and answers two questions from it: which type a file
 * name belongs to, and which name patterns a dialog filter text covers. Types join the list
 * through registerType, and also whenever toText() is called on one. A type with the same name and
 * extensions as one already listed is not added again. Extensions are split on semicolons, trimmed
 * and stripped of one leading dot before any match.
 */
#include "platform/filetype.h"

#include "platform/text.h"

#include <QFileInfo>

namespace platform {

namespace {
// A function-local static, so the list exists on first use whatever order static objects are
// initialised in.
std::vector<FileType>& registry() {
    static std::vector<FileType> types;
    return types;
}

QStringList extensionsOf(const FileType& t) {
    QStringList out;
    // ".htm; .html" gives htm and html; empty pieces and a lone dot are dropped.
    for (const QString& e : t.Extensions.split(u';', Qt::SkipEmptyParts)) {
        QString ext = e.trimmed();
        if (ext.startsWith(u'.'))
            ext.remove(0, 1);
        if (!ext.isEmpty())
            out << ext;
    }
    return out;
}
} // namespace

QString FileType::toText() const {
    filetypes::registerType(*this);
    return Name;
}

namespace filetypes {

void registerType(const FileType& type) {
    for (const FileType& t : registry())
        if (t.Name == type.Name && t.Extensions == type.Extensions)
            return;
    registry().push_back(type);
}

const std::vector<FileType>& registered() { return registry(); }

QString typeForFileName(const QString& fileName) {
    // Only the text after the last dot counts, so "a.tar.gz" is matched as gz; a name with no dot
    // matches nothing.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    const QString ext = fileName.mid(dot + 1);
    // The first registered type with a matching extension wins.
    for (const FileType& t : registry())
        for (const QString& e : extensionsOf(t))
            if (EqualsCI(e, ext))
                return t.Name;
    return QString();
}

QStringList nameFiltersFor(const QString& filter) {
    QStringList patterns;
    for (const FileType& t : registry()) {
        // Any occurrence of the type's name in the filter text counts; nameless types never
        // contribute.
        if (t.Name.isEmpty() || IndexOf(filter, t.Name) < 0)
            continue;
        for (const QString& e : extensionsOf(t)) {
            patterns << QStringLiteral("*.") + e;
            // Adds an upper-case pattern as well: htm gives *.htm and *.HTM, while an all-upper
            // extension is listed once.
            if (e.toUpper() != e)
                patterns << QStringLiteral("*.") + e.toUpper();
        }
    }
    return patterns;
}

void clearForTests() { registry().clear(); }

} // namespace filetypes
} // namespace platform
