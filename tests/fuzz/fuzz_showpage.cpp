// Any bytes as a show file: reading them never crashes, and whatever an address
// holds, a written page reads back as it was.
#include "editor/showfile.h"
#include "platform/text.h"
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

    // Every address survives a write and a read, line breaks included.
    const QString address = QString::fromUtf8(bytes);
    if (showfile::unescapeJs(showfile::escapeJs(address)) != address)
        std::abort();
    const QString written = showfile::writtenAddress(address);
    if (showfile::lineAddress(showfile::slideLine(address)) != written)
        std::abort();

    // The whole page, as the file holds it: exactly one slide, the written one
    // (the reader skips an address that names the show list).
    const QByteArray page = showfile::pageLines({address}).join(u'\n').toUtf8() + '\n';
    const std::vector<showfile::Slide> back =
        showfile::readLines(platform::TextInputStream::splitLines(page));
    const bool skipped =
        !written.contains(u':') && platform::EqualsCI(written, QStringLiteral("showlist.html"));
    if (back.size() != (skipped ? 0u : 1u) || (!skipped && back[0].address != written))
        std::abort();
    return 0;
}
