// LOAD FOLDER of the 1000-page deck against decoding its thumbnails one after
// another on one thread, and MAKE CONTENTS SLIDE of a show of 1000 slides.
#include "bench.h"

#include "editor/module1.h"
#include "editor/thumbnaildecoder.h"
#include "editor/window1.h"
#include "platform/hooks.h"

#include <QImageReader>

namespace {

// Answers every dialog with one path and swallows message boxes while it lives.
struct Answers {
    explicit Answers(const QString& path) {
        platform::hooks::setDialogHook([path](const platform::FileDialogRequest&) {
            return platform::FolderItem::fromNative(path);
        });
        platform::hooks::setMessageHook([this](const QString&) { ++messages; });
    }
    ~Answers() {
        platform::hooks::setDialogHook({});
        platform::hooks::setMessageHook({});
    }
    int messages = 0;
};

} // namespace

PAGEWICK_BENCH("LOAD FOLDER of 1000 pages with thumbnails", 60) {
    const bench::Fixture& f = bench::fixture();
    const int runs = 9;

    Window1* w = Window1::instance();
    w->CheckBox1()->setChecked(true);
    Answers answers(f.deckFolder);

    // The two are timed in turns so that a change in the machine's load between
    // them does not bias the ratio.
    qint64 decoded = 0;
    std::vector<double> decodeTimes;
    std::vector<double> loadTimes;
    for (int run = 0; run < runs; ++run) {
        decodeTimes.push_back(bench::medianMs(1, [&] {
            for (const QString& thumb : f.thumbnails) {
                QImageReader reader(thumb);
                const QImage img = reader.read();
                decoded += img.width();
            }
        }));
        loadTimes.push_back(bench::medianMs(1, [&] { w->PushButtonOpenFolder()->click(); }));
    }
    std::sort(decodeTimes.begin(), decodeTimes.end());
    std::sort(loadTimes.begin(), loadTimes.end());
    const double decodeMs = decodeTimes[decodeTimes.size() / 2];
    const double loadMs = loadTimes[loadTimes.size() / 2];
    if (Module1::ncount != 1000 || answers.messages != 0 || decoded == 0) {
        std::printf("LOAD FOLDER found %lld slides (expected 1000)\n",
                    static_cast<long long>(Module1::ncount));
        bench::markMissed();
    }

    const int cores = ThumbnailDecoder::threadCount();
    bench::report(QStringLiteral("single-thread decode, 1000 photo-like thumbnails"), decodeMs,
                  "ms");
    bench::report(QStringLiteral("LOAD FOLDER, 1000 pages"), loadMs, "ms");
    if (!bench::reportRatio(
            QStringLiteral("LOAD FOLDER / single-thread decode, %1 cores").arg(cores),
            loadMs / decodeMs, bench::parallelTarget(cores)))
        bench::markMissed();
}

PAGEWICK_BENCH("MAKE CONTENTS SLIDE of 1000 slides", 61) {
    const bench::Fixture& f = bench::fixture();
    Window1* w = Window1::instance();
    Module1::showname = QStringLiteral("deck");
    Module1::showpath = f.showFile;
    for (int i = 1; i <= 999; ++i)
        Module1::path[i] = QStringLiteral("slides/deck/s%1.html").arg(i, 4, 10, QLatin1Char('0'));
    Answers answers(f.home + QStringLiteral("/slides/contents/deck.html"));
    // Each run starts from 999 slides, so the page lists 999 and the contents slide
    // becomes slide 1000.
    const double ms = bench::medianMs(
        9, [&] { w->PushButtonContents()->click(); }, [] { Module1::ncount = 999; });
    if (Module1::ncount != 1000 || answers.messages != 0)
        bench::markMissed();
    bench::report(QStringLiteral("MAKE CONTENTS SLIDE, 1000 slides"), ms, "ms");
}
