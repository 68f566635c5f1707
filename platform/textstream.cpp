/*
 * Text file streams. TextOutputStream collects lines in memory and writes them in one savefile
 * step at Close. TextInputStream reads the whole file on Open, decodes it by its byte-order mark,
 * and hands out the split lines one at a time. Create must come first, and nothing reaches the
 * disk before Close.
 */
#include "platform/textstream.h"

#include "platform/exceptions.h"
#include "platform/readfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {

TextOutputStream::TextOutputStream() = default;
TextOutputStream::TextOutputStream(TextOutputStream&&) = default;
// Never committed: QSaveFile drops its temporary file.
TextOutputStream::~TextOutputStream() = default;

TextOutputStream TextOutputStream::Create(const FolderItem& file) {
    TextOutputStream s;
    s.m_path = file.NativePath();
    s.m_file = std::make_unique<QSaveFile>(s.m_path);
    if (!savefile::open(*s.m_file))
        throw IOException(
            QStringLiteral("cannot create %1: %2").arg(s.m_path, s.m_file->errorString()));
    return s;
}

void TextOutputStream::WriteLine(const QString& line) {
    m_text += line;
    m_text += u'\n';
}

void TextOutputStream::Close() {
    if (!m_file)
        return;
    // Moving the file out first makes a second Close return at once. If the write throws, the
    // QSaveFile is destroyed uncommitted.
    const std::unique_ptr<QSaveFile> file = std::move(m_file);
    QByteArray bytes = m_text.toUtf8();
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // A byte of 0x80 or above appears only where UTF-8 needed a multi-byte sequence, so pure ASCII
    // text gets no mark.
    if (!ascii)
        bytes.prepend("\xEF\xBB\xBF");
    if (!savefile::writeAll(*file, bytes) || !file->commit())
        throw IOException(QStringLiteral("cannot write %1: %2").arg(m_path, file->errorString()));
}

QStringList TextInputStream::splitLines(const QByteArray& raw) {
    QByteArray bytes = raw;
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // A UTF-16 file (some editors save so): its mark says the byte order.
        const bool little = bytes.startsWith("\xFF\xFE");
        bytes.remove(0, 2);
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        text = utf16.decode(bytes);
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        // Any invalid sequence turns the whole file into Latin-1, decoded from the bytes after a
        // UTF-8 mark was removed.
        if (utf8.hasError())
            text = QString::fromLatin1(bytes);
    }
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // CR, LF and CRLF each end one line: in "a\r\nb\rc" the LF after the CR is skipped, giving
        // a, b, c.
        if (c == u'\n' || c == u'\r') {
            lines << text.mid(start, i - start);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A trailing line end adds no empty last line, so "a\n" gives one line. An empty file gives a
    // single empty line.
    if (start < n || lines.isEmpty())
        lines << text.mid(start);
    return lines;
}

TextInputStream TextInputStream::Open(const FolderItem& file) {
    QFile f(file.NativePath());
    QString why;
    if (!readfile::openRegular(f, &why))
        throw IOException(QStringLiteral("cannot open %1: %2").arg(file.NativePath(), why));
    TextInputStream s;
    // The file is read whole and closed when f goes out of scope; ReadLine then works only on
    // m_lines.
    s.m_lines = splitLines(f.readAll());
    return s;
}

QString TextInputStream::ReadLine() {
    // Past the last line this returns the same empty text as an empty line does; EndOfFile tells
    // the two apart.
    if (m_next >= m_lines.size())
        return QString();
    return m_lines.at(m_next++);
}

} // namespace platform
