#pragma once
// Opening a file for reading only when it is a regular file once links are
// followed: a FIFO would block the reader for good, and a device such as
// /dev/zero would never end.
#include <QFile>
#include <QString>

namespace platform::readfile {

// Opens `file` (its file name set) read-only. False, with the reason in `why`,
// when it cannot be opened or is no regular file.
bool openRegular(QFile& file, QString* why = nullptr);

} // namespace platform::readfile
