#pragma once
// Text files: UTF-8 with line-feed line ends when written; when read, LF, CRLF and
// CR all end a line, a UTF-8 byte-order mark is skipped, and a file that is not
// valid UTF-8 is read as Latin-1.
#include "platform/folderitem.h"

#include <QString>
#include <QStringList>
#include <memory>

class QSaveFile;

namespace platform {

class TextOutputStream {
public:
    // Prepares the file, or the replacement of an existing one, beside it;
    // IOException when it cannot. Nothing of an earlier file changes before
    // Close.
    static TextOutputStream Create(const FolderItem& file);
    TextOutputStream(TextOutputStream&&);
    ~TextOutputStream();
    void WriteLine(const QString& line);
    // Writes what was given, whole or not at all: the file takes the new text
    // only once every byte is on disk. A text holding any character outside
    // ASCII starts with a UTF-8 byte-order mark so a browser reads it as UTF-8
    // whatever the page's META line says. IOException, naming the file and the
    // system's reason, when the write fails; an earlier file is then unchanged.
    void Close();

private:
    TextOutputStream();
    QString m_path;
    QString m_text;
    // Open from Create to Close; a stream dropped without Close writes nothing.
    std::unique_ptr<QSaveFile> m_file;
};

class TextInputStream {
public:
    // IOException when the file cannot be read. A file that starts with a UTF-16
    // byte-order mark (either byte order) is read as UTF-16.
    static TextInputStream Open(const FolderItem& file);
    // Splits already-read bytes the same way (for the readers' own tests).
    static QStringList splitLines(const QByteArray& bytes);
    // The next line without its line end; empty at the end of the file.
    QString ReadLine();
    bool EndOfFile() const { return m_next >= m_lines.size(); }
    void Close() {}

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

} // namespace platform
