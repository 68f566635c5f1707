// LOAD SHOW of the 1000-slide deck against decoding its thumbnails one after
// another on one thread.
#include "bench.h"

#include "editor/module1.h"
#include "editor/thumbnaildecoder.h"
#include "editor/window1.h"
#include "platform/hooks.h"

#include <QImageReader>

// Times LOAD SHOW of the fixture's 1000-slide show against a single-thread decode of the same 1000
// thumbnails. The two alternate for nine turns and are compared by their medians. The hooks answer
// the open dialog with the show file and count message boxes, and they are cleared once the timing
// ends. The run is marked missed unless 1000 slides were read with no message, slide 1000's
// picture is 400 by 300, the edit field never says "No thumbnail" and the ratio meets the target
// for the decoder's thread count.
PAGEWICK_BENCH("LOAD SHOW of 1000 slides with thumbnails", 40) {
    const bench::Fixture& f = bench::fixture();
    const int runs = 9;

    Window1* w = Window1::instance();
    w->CheckBox1()->setChecked(true);
    platform::hooks::setDialogHook([&f](const platform::FileDialogRequest&) {
        return platform::FolderItem::fromNative(f.showFile);
    });
    int messages = 0;
    platform::hooks::setMessageHook([&messages](const QString&) { ++messages; });

    // Timed in turns, so a change in the machine's load does not bias the ratio.
    qint64 decoded = 0;
    std::vector<double> decodeTimes;
    std::vector<double> loadTimes;
    // Each medianMs(1, ...) is a single timed run, so after sorting, index 4 of the nine times is
    // each median.
    for (int run = 0; run < runs; ++run) {
        decodeTimes.push_back(bench::medianMs(1, [&] {
            for (const QString& thumb : f.thumbnails) {
                QImageReader reader(thumb);
                const QImage img = reader.read();
                // Summing widths gives a zero total when no thumbnail could be read, which fails
                // the check below.
                decoded += img.width();
            }
        }));
        loadTimes.push_back(bench::medianMs(1, [&] { w->PushButtonOpen()->click(); }));
    }
    // Both hooks are reset here, so figures run after this one find no canned answer.
    platform::hooks::setDialogHook({});
    platform::hooks::setMessageHook({});
    std::sort(decodeTimes.begin(), decodeTimes.end());
    std::sort(loadTimes.begin(), loadTimes.end());
    const double decodeMs = decodeTimes[decodeTimes.size() / 2];
    const double loadMs = loadTimes[loadTimes.size() / 2];

    const bool whole = Module1::ncount == 1000 && messages == 0 && decoded > 0 &&
                       Module1::p[1000].size() == QSize(400, 300) &&
                       !w->EditField1()->toPlainText().contains(QStringLiteral("No thumbnail"));
    if (!whole) {
        std::printf("LOAD SHOW read %lld slides (expected 1000 with their thumbnails)\n",
                    static_cast<long long>(Module1::ncount));
        bench::markMissed();
    }

    const int cores = ThumbnailDecoder::threadCount();
    bench::report(QStringLiteral("single-thread decode, 1000 photo-like thumbnails"), decodeMs,
                  "ms");
    bench::report(QStringLiteral("LOAD SHOW, 1000 slides"), loadMs, "ms");
    if (!bench::reportRatio(QStringLiteral("LOAD SHOW / single-thread decode, %1 cores").arg(cores),
                            loadMs / decodeMs, bench::parallelTarget(cores)))
        bench::markMissed();
}
