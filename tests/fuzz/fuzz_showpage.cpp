// Any bytes as a show file: reading them never crashes, and what the writer
// escapes reads back as it was.
#include "editor/showfile.h"
#include "platform/textstream.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = platform::TextInputStream::splitLines(bytes);
    const std::vector<showfile::Slide> slides = showfile::readLines(lines);
    if (static_cast<qsizetype>(slides.size()) > lines.size())
        std::abort();

    // Every address survives a write and a read, whatever characters it holds.
    const QString address = QString::fromUtf8(bytes).remove(u'\n').remove(u'\r');
    if (showfile::unescapeJs(showfile::escapeJs(address)) != address)
        std::abort();
    const QString written = showfile::writtenAddress(address);
    if (showfile::lineAddress(showfile::slideLine(address)) != written)
        std::abort();
    return 0;
}
