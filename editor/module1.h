#pragma once
// The open show: module-level state shared by every window and handler.
#include "platform/folderitem.h"

#include <QImage>
#include <QString>
#include <array>

class QWidget;

namespace platform {
class DesktopWindow;
}

namespace Module1 {

constexpr int kLastIndex = 1000; // the slide arrays run from 0 to 1000
constexpr int kThumbWidth = 400;
constexpr int kThumbHeight = 300;

inline std::array<QString, kLastIndex + 1> path;
inline std::array<QImage, kLastIndex + 1> p; // a null image is an empty entry
inline qint64 ncount = 0;
inline qint64 mfirst = 0;
inline qint64 mprev = 0;
inline qint64 isize = 0;
inline qint64 sLastY = 0;
inline qint64 cheight = 0;
inline QString showpath;
inline QString showname;
inline QString CR;
inline QString appname;
inline QString version;
inline QString websource;
inline qint64 retina = 0;

// Every global back to its value at load: integers 0, texts empty, both slide
// arrays 1001 empty entries.
void Initialise();

// Fills the about box, sets version and websource, and shows it.
void about();

// Slide n's picture from a thumbnail file, scaled to 400 by 300, or a placeholder
// ("Contents" for a slide under slides/contents, else "No thumbnail").
void storepicture(const platform::FolderItem& file, qint64 n);
// storepicture in two steps, so that files can be decoded on worker threads: the
// picture a thumbnail file gives (a null image when it gives none), safe on any
// thread; then, on the main thread, that picture or the placeholder stored as
// slide n's.
QImage thumbnailPicture(const QString& nativePath);
// The same for the bytes of a thumbnail file held in memory.
QImage thumbnailPicture(const QByteArray& encoded);
void storeThumbnail(const QImage& decoded, qint64 n);

// The picture of a control's rectangle on the screen, one pixel per point; a null
// image when the capture failed, made no file, or made one that does not decode
// whole.
QImage ControlSnapShot(QWidget* control, platform::DesktopWindow* window);

// ---- text rules, kept as plain functions ----

// The thumbnail file name of a slide address: the first ".html" and what follows
// becomes ".jpg", then the same for ".pdf" (each only after the first character).
QString thumbnailName(const QString& address);
// A web-slide picture: the address in 18-point text at 10, 150.
QImage webSlidePicture(const QString& address);

// Status-line readers.
bool beginsWithSlide(const QString& t);
qint64 statusStart(const QString& t);                // Val from position 5
qint64 statusEnd(const QString& t, int offsetAfterTo); // Val from first "to" + offset
qint64 thumbnailSlideNumber(const QString& t);       // Val from position 6
struct FrameRange {
    qint64 first = 0;
    qint64 last = -1; // first > last: nothing framed
};
// The slides the grid frames for status line t with ncount slides.
FrameRange gridFrameRange(const QString& t, qint64 count);
// ADD and the viewer's Add: where a new slide goes, given the count before adding
// (1-based index; count + 1 to append).
qint64 insertPosition(const QString& t, qint64 countBefore);

// Home folder by parents: the parent of the parent of the item at showpath
// (a null item when there is none).
platform::FolderItem homeByParents(const QString& showpath);
// Home folder by name: showpath before its first "/Zorizirav" + "/Zorizirav/".
QString homeByName(const QString& showpath);

// True when another slide fits the arrays.
inline bool hasRoom() { return ncount < kLastIndex; }

} // namespace Module1
