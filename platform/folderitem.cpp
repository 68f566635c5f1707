/*
 * Implements FolderItem, a value holding a path. Every constructed item keeps an absolute, cleaned
 * path, and each public accessor first throws NilObjectException for a null item. Shell and URL
 * paths are turned into native form when read and back when asked for. Parent and Child derive new
 * items from the stored text alone. Count, ChildAt, Exists, IsFolder, Type, Remove and Open look
 * at the file system. A folder's entry list is read once per item and cached, and copies made
 * after that share the cache.
 */
#include "platform/folderitem.h"

#include "platform/exceptions.h"
#include "platform/filetype.h"
#include "platform/hooks.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace platform {

namespace {
// Relative paths resolve against the working folder at the time of the call, so "notes/a.txt" in
// /home/u becomes /home/u/notes/a.txt. cleanPath then drops ".", resolves ".." and removes
// trailing slashes.
QString normalise(const QString& path) {
    QString p = path;
    if (p.isEmpty())
        p = QDir::currentPath();
    // Qt takes a path beginning with ":" for one of its resources; as a native
    // path it names an entry of the working folder.
    if (p.startsWith(u':') || !QDir::isAbsolutePath(p))
        p = QDir::currentPath() + u'/' + p;
    p = QDir::cleanPath(p);
    return p;
}

// Shared by shellEscape and shellUnescape, so what one escapes the other undoes; the backslash
// itself is in the set.
const QString kShellSpecial = QStringLiteral(" \t\\'\"`$&;|*?!#()[]{}<>~^");
} // namespace

FolderItem::FolderItem(const QString& path, PathMode mode) {
    QString p = path;
    switch (mode) {
    case ShellPathMode:
        p = shellUnescape(path);
        break;
    case URLPathMode:
        // "file:///" followed by a native path, nothing percent-encoded.
        if (p.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive))
            p = p.mid(7);
        // Two or more leading slashes are cut to one, so "////tmp" becomes "/tmp".
        while (p.startsWith(QStringLiteral("//")))
            p.remove(0, 1);
        break;
    case NativePathMode:
        break;
    }
    // Every mode ends in the same absolute, cleaned form, so the rule on m_path holds however the
    // path was given.
    m_path = normalise(p);
    m_valid = true;
}

void FolderItem::requireValid() const {
    if (!m_valid)
        throw NilObjectException();
}

QString FolderItem::Name() const {
    requireValid();
    // The root has no name; otherwise the text after the last slash, so "/tmp/a.txt" gives a.txt.
    if (m_path == QStringLiteral("/"))
        return QString();
    return m_path.mid(m_path.lastIndexOf(u'/') + 1);
}

QString FolderItem::NativePath() const {
    requireValid();
    return m_path;
}

QString FolderItem::shellEscape(const QString& nativePath) {
    QString out;
    out.reserve(nativePath.size() + 8);
    for (QChar c : nativePath) {
        if (kShellSpecial.contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

QString FolderItem::shellUnescape(const QString& shellPath) {
    QString out;
    out.reserve(shellPath.size());
    for (qsizetype i = 0; i < shellPath.size(); ++i) {
        const QChar c = shellPath[i];
        if (c == u'\\' && i + 1 < shellPath.size() && kShellSpecial.contains(shellPath[i + 1])) {
            out += shellPath[++i];
            continue;
        }
        out += c;
    }
    return out;
}

QString FolderItem::ShellPath() const {
    requireValid();
    return shellEscape(m_path);
}

QString FolderItem::URLPath() const {
    requireValid();
    // No percent-encoding, matching what URLPathMode reads back: a space stays a space.
    return QStringLiteral("file://") + m_path;
}

FolderItem FolderItem::Parent() const {
    requireValid();
    if (m_path == QStringLiteral("/"))
        return FolderItem();
    const qsizetype slash = m_path.lastIndexOf(u'/');
    FolderItem parent;
    parent.m_valid = true;
    // A slash at index 0, as in "/tmp", gives the root as parent.
    parent.m_path = slash <= 0 ? QStringLiteral("/") : m_path.left(slash);
    return parent;
}

FolderItem FolderItem::Child(const QString& name) const {
    requireValid();
    FolderItem child;
    child.m_valid = true;
    child.m_path = m_path == QStringLiteral("/") ? QStringLiteral("/") + name
                                                 : m_path + QStringLiteral("/") + name;
    // Only names that could change the path's shape are cleaned. ".." from /a/b yields /a, and a
    // plain name is appended as it is.
    if (name.contains(u'/') || name == QStringLiteral("..") || name == QStringLiteral("."))
        child.m_path = normalise(child.m_path);
    return child;
}

const QStringList& FolderItem::listing() const {
    if (!m_listing) {
        // QDir gives an empty list for a missing folder or a file, and that empty result is cached
        // too.
        QDir dir(m_path);
        QStringList names = dir.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        // Case-insensitive order with a case-sensitive tie-break, so B, a, A sorts as A, a, B
        // every time.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            const int c = a.compare(b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        // Never refreshed: entries added or removed later go unseen by this item and any copy
        // sharing the cache.
        m_listing = std::make_shared<QStringList>(std::move(names));
    }
    return *m_listing;
}

qint64 FolderItem::Count() const {
    requireValid();
    if (!IsFolder())
        return 0;
    return listing().size();
}

FolderItem FolderItem::ChildAt(qint64 index) const {
    requireValid();
    const QStringList& names = listing();
    // A file's listing is empty, so any index on a file throws.
    if (index < 0 || index >= names.size())
        throw OutOfBoundsException(QStringLiteral("no item %1 in %2").arg(index).arg(m_path));
    return Child(names.at(index));
}

bool FolderItem::Exists() const {
    requireValid();
    return QFileInfo::exists(m_path);
}

bool FolderItem::IsFolder() const {
    requireValid();
    return QFileInfo(m_path).isDir();
}

QString FolderItem::Type() const {
    requireValid();
    const QFileInfo info(m_path);
    // Missing files and folders have no type, even when the name ends in a registered extension.
    if (!info.exists() || info.isDir())
        return QString();
    return filetypes::typeForFileName(info.fileName());
}

bool FolderItem::Remove() const {
    requireValid();
    const QFileInfo info(m_path);
    // A symbolic link to a folder is removed as a file, leaving its target alone; rmdir removes
    // only an empty folder.
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(m_path);
    return QFile::remove(m_path);
}

void FolderItem::Open() const {
    requireValid();
    hooks::openWithDefaultApplication(*this);
}

} // namespace platform
