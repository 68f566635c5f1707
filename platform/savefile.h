#pragma once
// Files written whole or not at all: the bytes go into a temporary file beside
// the target, which replaces the target only once every byte is on disk. A
// failed write leaves an earlier file of that name exactly as it was.
#include <QByteArray>
#include <QString>

class QFileDevice;
class QSaveFile;

namespace platform::savefile {

// Opens the file for writing without a buffer, so that a short write shows at
// once rather than at a final flush whose failure the file would not report.
// False when the temporary file cannot be made; errorString() then says why.
bool open(QSaveFile& file);
// Writes all of bytes, going on after a short write so that a failure carries
// the system's reason (a full disk shows as "No space left on device") rather
// than none. False when not every byte was written; QSaveFile::commit then
// fails too and drops the temporary file.
bool writeAll(QFileDevice& file, const QByteArray& bytes);
// The whole file in one step: an empty text when it is in place, otherwise the
// system's reason.
QString write(const QString& path, const QByteArray& bytes);

} // namespace platform::savefile
