#pragma once
// LOAD FOLDER's scan: the HTML pages of a folder and of up to three levels of
// subfolders, in listing order, each with the address it gets in the show and
// the path of the thumbnail beside it.
#include "platform/folderitem.h"

#include <QString>
#include <functional>
#include <vector>

namespace folderscan {

struct Page {
    QString address;       // relative to the home folder
    QString thumbnailPath; // native path; empty when the chosen folder has no home folder
};

struct Result {
    std::vector<Page> pages;
    // After child t of the chosen folder has been looked at (and before a subfolder
    // of that name is scanned), statusMarks[t] pages had been found.
    std::vector<qsizetype> statusMarks;
    // The number of pages found when the first folder too deep to enter was met;
    // -1 when there was none.
    qsizetype tooDeepAt = -1;
    // A folder that could not be read (not listed, or its entries not to be looked
    // at) stops the scan there; empty otherwise.
    QString unreadableFolder;
};

// "slides/<name>", or the folder's own name when it is "slides" (letter case ignored).
QString addressPrefix(const QString& folderName);

// The folder against which thumbnail paths are made: the folder two levels above the
// chosen one, or, for a folder named "slides", its parent, so that the thumbnails
// beside the pages are found. A null item when there is no such folder.
platform::FolderItem thumbnailBase(const platform::FolderItem& chosen);

// base + "/" + address, with the first ".html" found after the first character and
// everything after it replaced by ".jpg".
QString thumbnailPath(const QString& baseNativePath, const QString& address);

// Whether a folder can be listed; replaceable so a test can make one fail.
using ListableCheck = std::function<bool(const platform::FolderItem&)>;
bool canList(const platform::FolderItem& folder);

// Scans `chosen` as level 0 and its subfolders down to level 3.
Result scan(const platform::FolderItem& chosen, const ListableCheck& listable = canList);

} // namespace folderscan
