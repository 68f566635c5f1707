// Any file and folder names met by the folder scan: the address prefix, the
// thumbnail path and the relative-address walk never crash, and a scan of a real
// folder holding such names finds each page once.
#include "editor/module1.h"
#include "editor/showfile.h"
#include "platform/filetype.h"
#include "slide_tools/folderscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = [] {
        platform::filetypes::registerType(
            {QStringLiteral("text/html"), QStringLiteral(".htm;.html"), {}, {}, {}, true, {}, {}});
        return true;
    }();
    (void)registered;

    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList parts = text.split(u'\n');
    const QString folder = parts.value(0);
    const QString page = parts.value(1);

    const QString prefix = folderscan::addressPrefix(folder);
    const QString address = prefix + u'/' + page;
    (void)folderscan::thumbnailPath(QStringLiteral("/home/u/Zorizirav"), address);
    (void)Module1::thumbnailName(address);
    (void)showfile::nameBeforeDot(folder);
    (void)showfile::relativeAddress(QStringLiteral("/h/Zorizirav/slides/") + page,
                                    QStringLiteral("/h/Zorizirav/shows/") + folder);

    // Names as a file system takes them: no "/" and no NUL, not "." or "..".
    auto fsName = [](QString n) {
        n.replace(u'/', u'_').replace(QChar(0), u'_');
        if (n.isEmpty() || n == QStringLiteral(".") || n == QStringLiteral(".."))
            n = QStringLiteral("x");
        return n.left(200);
    };
    // Paths are joined as text onto the absolute path of our own folder: QDir takes
    // a name that begins with ":" for a resource path, and would make such a folder
    // in the working folder instead.
    static QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/scan");
    QDir(root).removeRecursively();
    if (!QDir().mkdir(root))
        std::abort();
    const QString sub = root + u'/' + fsName(folder);
    if (!QDir().mkdir(sub))
        return 0;
    // Whatever the name, the folder lies directly inside ours.
    if (QFileInfo(sub).canonicalPath() != QFileInfo(root).canonicalFilePath())
        std::abort();
    QFile f(sub + u'/' + fsName(page) + QStringLiteral(".html"));
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    f.close();
    const folderscan::Result r = folderscan::scan(platform::FolderItem::fromNative(root));
    if (r.pages.size() != 1)
        std::abort();
    return 0;
}
