#pragma once
// Pictures are QImages: a new picture is ARGB32 filled opaque white; text is drawn
// black in the default font at a pixel size (72 dots per inch), y on the baseline.
#include "platform/folderitem.h"

#include <QImage>
#include <QString>

class QPainter;

namespace platform::picture {

QImage newPicture(int width, int height);
// The decoded image, or a null image when the file is missing or undecodable.
// With a valid targetSize the decoder may decode at reduced size (JPEG) when the
// image is larger than the target; the result then already has that size.
QImage open(const FolderItem& file, QSize targetSize = QSize());
// The same for an image held in memory.
QImage decode(const QByteArray& encoded, QSize targetSize = QSize());
// A PNG file decoded whole, or a null image when it is missing, no PNG, or cut
// short or damaged anywhere (where other decoders may fill in the rest).
QImage openWholePNG(const FolderItem& file);
// The JPEG bytes of a picture at the given quality; false, with the reason in
// *why, when it cannot be encoded.
bool encodeJPEG(const QImage& image, int quality, QByteArray* encoded, QString* why = nullptr);
// JPEG at the given quality, written whole or not at all; false when the file
// cannot be written, with the system's reason in *why. An earlier file is then
// unchanged.
bool saveJPEG(const QImage& image, const FolderItem& file, int quality = 100,
              QString* why = nullptr);
void drawText(QImage& image, int pixelSize, const QString& text, int x, int y);
void drawText(QPainter& painter, int pixelSize, const QString& text, int x, int y);
// The icon image of the application bundle; a null image when it cannot be loaded.
QImage fromApp(const QString& name);

} // namespace platform::picture
