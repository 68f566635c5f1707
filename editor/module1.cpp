/*
 * Resets the show's shared globals, turns thumbnail files or bytes into 400 by 300 pictures or
 * placeholders stored by slide index, cuts a control's rectangle out of a screen capture, and
 * reads slide numbers out of the status line. Thumbnail work is split in two: thumbnailPicture
 * decodes and reads or writes none of this module's globals, then storeThumbnail writes p.
 * storepicture chains both steps for one file. The status readers feed gridFrameRange and
 * insertPosition, which turn status text into slide indices.
 */
#include "editor/module1.h"

#include "platform/datetime.h"
#include "platform/exceptions.h"
#include "platform/hooks.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "platform/window.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

using namespace platform;

namespace Module1 {

void Initialise() {
    for (auto& s : path)
        s = QString();
    for (auto& img : p)
        img = QImage();
    // Chained assignment sets every integer global to 0, retina included; ControlSnapShot sets
    // retina again before using it.
    ncount = mfirst = mprev = isize = sLastY = cheight = retina = 0;
    showpath.clear();
    showname.clear();
    CR.clear();
    appname.clear();
    version.clear();
    websource.clear();
}

QString thumbnailName(const QString& address) {
    // Two passes, so an address ending in ".html" or in ".pdf" gets a ".jpg" name, e.g. "a/b.pdf"
    // becomes "a/b.jpg".
    QString t = ReplaceExtension(address, QStringLiteral(".html"), QStringLiteral(".jpg"));
    return ReplaceExtension(t, QStringLiteral(".pdf"), QStringLiteral(".jpg"));
}

QImage webSlidePicture(const QString& address) {
    QImage img = picture::newPicture(kThumbWidth, kThumbHeight);
    picture::drawText(img, 18, address, 10, 150);
    return img;
}

namespace {
QImage fitThumbnail(const QImage& source) {
    const QSize target(kThumbWidth, kThumbHeight);
    // A null source stays null, so storeThumbnail can tell that no picture came and draw its
    // placeholder instead.
    if (source.isNull())
        return QImage();
    if (source.size() == target && source.depth() == 32) {
        // Kept as decoded: a copy of every thumbnail would cost a second pass over
        // 480 kB of fresh memory per slide.
        return source;
    }
    // Any other size or depth is stretched to exactly 400 by 300 without keeping the aspect: 800
    // by 600 halves both ways, while 400 by 400 is squashed vertically.
    QImage pic = picture::newPicture(kThumbWidth, kThumbHeight);
    QPainter painter(&pic);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, kThumbWidth, kThumbHeight), source);
    return pic;
}
} // namespace

QImage thumbnailPicture(const QString& nativePath) {
    return fitThumbnail(
        picture::open(FolderItem::fromNative(nativePath), QSize(kThumbWidth, kThumbHeight)));
}

QImage thumbnailPicture(const QByteArray& encoded) {
    return fitThumbnail(picture::decode(encoded, QSize(kThumbWidth, kThumbHeight)));
}

void storeThumbnail(const QImage& decoded, qint64 n) {
    // Valid indices are 0 to kLastIndex (1000), the bounds of the 1001-entry arrays; anything else
    // throws before any write.
    if (n < 0 || n > kLastIndex)
        throw OutOfBoundsException(QStringLiteral("slide index %1").arg(n));
    if (!decoded.isNull()) {
        p[n] = decoded;
        return;
    }
    QImage pic = picture::newPicture(kThumbWidth, kThumbHeight);
    // The placeholder depends on path[n], so the slide's address must be stored before its
    // picture.
    const bool contents = EqualsCI(Left(path[n], 15), QStringLiteral("slides/contents"));
    picture::drawText(
        pic, 36, contents ? QStringLiteral("Contents") : QStringLiteral("No thumbnail"), 50, 150);
    p[n] = pic;
}

void storepicture(const FolderItem& file, qint64 n) {
    if (n < 0 || n > kLastIndex)
        throw OutOfBoundsException(QStringLiteral("slide index %1").arg(n));
    storeThumbnail(file.isNull() ? QImage() : thumbnailPicture(file.NativePath()), n);
}

QImage ControlSnapShot(QWidget* control, DesktopWindow* window) {
    retina = 2;
    // A folder of our own: in the shared temporary folder a name that others
    // can guess could already be a link to somewhere else. It goes, with
    // whatever the capture left in it, when this returns.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pagewick-capture-XXXXXX"));
    if (!folder.isValid())
        return QImage();
    const FolderItem capture =
        FolderItem::fromNative(folder.path()).Child(dateTimeText() + QStringLiteral(".png"));
    // A failed hook and a hook that made no file both give a null image.
    if (!hooks::captureScreen(capture.NativePath(), static_cast<int>(retina)) || !capture.Exists())
        return QImage();
    // A capture cut short (a full disk) is no capture: its picture would be
    // partly or wholly blank, and would replace a good thumbnail.
    const QImage shot = picture::openWholePNG(capture);
    capture.Remove();
    if (shot.isNull())
        return QImage();
    QImage result(control->width(), control->height(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::white);
    // Example: window at 100,50 on screen, control at 192,52 in its content, retina 2: the source
    // starts at 584,204 and is twice the control's size, since the capture has retina pixels per
    // point.
    const QPoint inWindow = control->mapTo(window->content(), QPoint(0, 0));
    const QRect source(static_cast<int>((window->Left() + inWindow.x()) * retina),
                       static_cast<int>((window->Top() + inWindow.y()) * retina),
                       static_cast<int>(control->width() * retina),
                       static_cast<int>(control->height() * retina));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, control->width(), control->height()), shot, source);
    painter.end();
    return result;
}

bool beginsWithSlide(const QString& t) {
    return EqualsCI(Left(t, 5), QStringLiteral("Slide"));
}

qint64 statusStart(const QString& t) {
    // Reads from just after "Slide", e.g. "Slide 12 to 15" gives 12.
    return ValInt(Middle(t, 5));
}

qint64 statusEnd(const QString& t, int offsetAfterTo) {
    // gridFrameRange passes 3, which skips "to" and one space: in "Slide 12 to 15" "to" is at 9,
    // so reading starts at 12 and gives 15.
    return ValInt(Middle(t, IndexOf(t, QStringLiteral("to")) + offsetAfterTo));
}

qint64 thumbnailSlideNumber(const QString& t) {
    return ValInt(Middle(t, 6));
}

FrameRange gridFrameRange(const QString& t, qint64 count) {
    FrameRange r;
    if (!beginsWithSlide(t))
        return r;
    const qint64 s = statusStart(t);
    // Without "to" e is 0 and then becomes s, so "Slide 7" frames 7 to 7.
    qint64 e = IndexOf(t, QStringLiteral("to")) < 0 ? 0 : statusEnd(t, 3);
    if (e == 0)
        e = s;
    // A start below 1 returns the default range, first 0 and last -1, which frames nothing.
    if (s < 1)
        return r;
    r.first = s;
    // The end is clipped to the slide count: "Slide 3 to 9" with 5 slides frames 3 to 5, while
    // "Slide 8" with 5 slides gives 8 to 5, which frames nothing.
    r.last = qMin(e, count);
    return r;
}

qint64 insertPosition(const QString& t, qint64 countBefore) {
    if (!beginsWithSlide(t))
        return countBefore + 1;
    const qint64 m = statusStart(t);
    // Only a start among the existing slides is used: with 5 slides "Slide 2" inserts at 2, while
    // "Slide 9" appends at 6.
    if (m >= 1 && m <= countBefore)
        return m;
    return countBefore + 1;
}

FolderItem homeByParents(const QString& sp) {
    const FolderItem item = FolderItem::fromNative(sp);
    const FolderItem parent = item.Parent();
    if (parent.isNull())
        return FolderItem();
    return parent.Parent();
}

QString homeByName(const QString& sp) {
    const qsizetype k = IndexOf(sp, QStringLiteral("/Zorizirav"));
    // Without "/Zorizirav" in the path the result is "/Zorizirav/" alone.
    const QString before = k < 0 ? QString() : sp.left(k);
    return before + QStringLiteral("/Zorizirav/");
}

} // namespace Module1
