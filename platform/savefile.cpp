/*
 * Writes a byte array through QSaveFile: open sets it up, writeAll loops over short writes, and
 * write runs both and then commits, returning the error text or an empty string.
 */
#include "platform/savefile.h"

#include <QSaveFile>

namespace platform::savefile {

bool open(QSaveFile& file) {
    // With the direct-write fallback off, a place where no temporary file can be made fails rather
    // than having the target written in place.
    file.setDirectWriteFallback(false);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool writeAll(QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!open(file) || !writeAll(file, bytes))
        return file.errorString(); // the temporary file goes with `file`
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace platform::savefile
