#include "platform/readfile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::readfile {

namespace {
QString notRegular() {
    return QStringLiteral("Not a regular file");
}
} // namespace

bool openRegular(QFile& file, QString* why) {
    QString failure;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat info {};
    // Looked at before it is opened: opening a FIFO or a device can itself have
    // effects. Opened without blocking and looked at again, in case the entry
    // was replaced in between.
    if (::stat(name.constData(), &info) != 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        failure = notRegular();
    } else {
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
        } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            failure = notRegular();
            ::close(fd);
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
                failure = file.errorString();
                ::close(fd);
            }
        }
    }
#else
    if (!QFileInfo(file.fileName()).isFile())
        failure = notRegular();
    else if (!file.open(QIODevice::ReadOnly))
        failure = file.errorString();
#endif
    if (why)
        *why = failure;
    return failure.isEmpty();
}

} // namespace platform::readfile
