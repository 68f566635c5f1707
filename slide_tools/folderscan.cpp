#include "slide_tools/folderscan.h"

#include "platform/filetype.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#endif

using namespace platform;

namespace folderscan {

namespace {

constexpr int kDeepestLevel = 3;

enum class Entry { Gone, Forbidden, File, Folder };

// One look at a listed entry, links followed. Forbidden: the folder holding it
// lists its names but may not be entered, so none of its entries can be seen.
Entry lookAt(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0)
        return errno == EACCES || errno == EPERM ? Entry::Forbidden : Entry::Gone;
    // A link whose target cannot be seen (dangling, or in a closed place) is skipped.
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        return Entry::Gone;
    return S_ISDIR(st.st_mode) ? Entry::Folder : Entry::File;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return Entry::Gone;
    return info.isDir() ? Entry::Folder : Entry::File;
#endif
}

struct Walker {
    QString prefix;
    QString base; // empty: no home folder
    const ListableCheck& listable;
    Result result;
    bool stopped = false;

    void stopAt(const FolderItem& folder) {
        result.unreadableFolder = folder.NativePath();
        stopped = true;
    }

    void scanLevel(const FolderItem& folder, int level, const QString& middle) {
        if (!listable(folder)) {
            stopAt(folder);
            return;
        }
        const qint64 count = folder.Count();
        for (qint64 i = 0; i < count && !stopped; ++i) {
            const FolderItem child = folder.ChildAt(i);
            const QString name = child.Name();
            // FolderItem.Type and IsFolder from one look at the entry: a folder or a
            // missing entry has no type, anything else the type of its extension.
            const Entry entry = lookAt(child.NativePath());
            if (entry == Entry::Forbidden) {
                stopAt(folder);
                return;
            }
            const bool isFolder = entry == Entry::Folder;
            const QString type =
                entry == Entry::File ? filetypes::typeForFileName(name) : QString();
            if (EqualsCI(type, QStringLiteral("text/html"))) {
                Page page;
                page.address = prefix + middle + u'/' + name;
                if (!base.isEmpty())
                    page.thumbnailPath = thumbnailPath(base, page.address);
                result.pages.push_back(std::move(page));
            }
            if (level == 0)
                result.statusMarks.push_back(static_cast<qsizetype>(result.pages.size()));
            if (!isFolder)
                continue;
            if (level == kDeepestLevel) {
                if (result.tooDeepAt < 0)
                    result.tooDeepAt = static_cast<qsizetype>(result.pages.size());
                continue;
            }
            // Links are followed; a link back up the path ends at the depth limit.
            scanLevel(folder.Child(name), level + 1, middle + u'/' + name);
        }
    }
};

} // namespace

QString addressPrefix(const QString& folderName) {
    if (EqualsCI(folderName, QStringLiteral("slides")))
        return folderName;
    return QStringLiteral("slides/") + folderName;
}

FolderItem thumbnailBase(const FolderItem& chosen) {
    const FolderItem parent = chosen.Parent();
    if (parent.isNull() || EqualsCI(chosen.Name(), QStringLiteral("slides")))
        return parent;
    return parent.Parent();
}

QString thumbnailPath(const QString& baseNativePath, const QString& address) {
    const QString whole = baseNativePath == QStringLiteral("/") ? baseNativePath + address
                                                                : baseNativePath + u'/' + address;
    return ReplaceExtension(whole, QStringLiteral(".html"), QStringLiteral(".jpg"));
}

bool canList(const FolderItem& folder) {
#ifdef Q_OS_UNIX
    DIR* dir = ::opendir(QFile::encodeName(folder.NativePath()).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
#else
    return QDir(folder.NativePath()).isReadable();
#endif
}

Result scan(const FolderItem& chosen, const ListableCheck& listable) {
    const FolderItem base = thumbnailBase(chosen);
    Walker walker{addressPrefix(chosen.Name()),
                  base.isNull() ? QString() : base.NativePath(),
                  listable,
                  {},
                  false};
    walker.scanLevel(chosen, 0, QString());
    return std::move(walker.result);
}

} // namespace folderscan
