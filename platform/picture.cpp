#include "platform/picture.h"

#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace platform::picture {

QImage newPicture(int width, int height) {
    QImage img(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

namespace {
QImage read(QImageReader& reader, QSize targetSize) {
    reader.setAutoTransform(false);
    if (targetSize.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize full = reader.size();
        if (full.isValid() && full.width() > targetSize.width() &&
            full.height() > targetSize.height())
            reader.setScaledSize(targetSize);
    }
    QImage img;
    // A failed read may still have filled part of img: never hand that out.
    if (!reader.read(&img))
        return QImage();
    return img;
}
} // namespace

QImage open(const FolderItem& file, QSize targetSize) {
    if (file.isNull())
        return QImage();
    QFile source(file.NativePath());
    if (!readfile::openRegular(source))
        return QImage();
    // The file's name stays with it, so its extension still guides the reader.
    QImageReader reader(&source);
    return read(reader, targetSize);
}

QImage decode(const QByteArray& encoded, QSize targetSize) {
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read(reader, targetSize);
}

QImage openWholePNG(const FolderItem& file) {
    if (file.isNull())
        return QImage();
    // The PNG decoder checks every chunk and fails on a file cut short; other
    // formats' decoders may pass one with its missing part filled in.
    QFile source(file.NativePath());
    if (!readfile::openRegular(source))
        return QImage();
    QImageReader reader(&source, "png");
    reader.setAutoDetectImageFormat(false);
    return read(reader, QSize());
}

bool encodeJPEG(const QImage& image, int quality, QByteArray* encoded, QString* why) {
    QString failure;
    encoded->clear();
    if (image.isNull()) {
        failure = QStringLiteral("no picture");
    } else {
        QBuffer buffer(encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(quality);
        if (!writer.write(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32)
                                                  : image))
            failure = writer.errorString();
    }
    if (why)
        *why = failure;
    return failure.isEmpty();
}

bool saveJPEG(const QImage& image, const FolderItem& file, int quality, QString* why) {
    QString failure;
    QByteArray bytes;
    // Encoded in memory first: the file is then written in one checked step.
    if (encodeJPEG(image, quality, &bytes, &failure))
        failure =
            file.isNull() ? QStringLiteral("no file") : savefile::write(file.NativePath(), bytes);
    if (why)
        *why = failure;
    return failure.isEmpty();
}

void drawText(QPainter& painter, int pixelSize, const QString& text, int x, int y) {
    QFont font = QApplication::font();
    font.setPixelSize(qMax(pixelSize, 1));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(x, y, text);
}

void drawText(QImage& image, int pixelSize, const QString& text, int x, int y) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawText(painter, pixelSize, text, x, y);
}

QImage fromApp(const QString& name) {
    initResources();
    return QImage(QStringLiteral(":/") + name + QStringLiteral(".png"));
}

} // namespace platform::picture
