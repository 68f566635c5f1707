// Any text in the status line: every reader gives a number, and one that names a
// slide names one within the list.
#include "editor/module1.h"
#include "platform/text.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString t =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qint64 count = size % 1001;
    const Module1::FrameRange r = Module1::gridFrameRange(t, count);
    if (r.first >= 1 && r.first <= r.last && r.last > count)
        std::abort();
    const qint64 at = Module1::insertPosition(t, count);
    if (at < 1 || at > count + 1)
        std::abort();
    (void)Module1::statusStart(t);
    (void)Module1::statusEnd(t, 2);
    (void)Module1::statusEnd(t, 3);
    (void)Module1::thumbnailSlideNumber(t);
    (void)Module1::homeByName(t);
    (void)platform::CountFields(t, QStringLiteral("/"));
    return 0;
}
