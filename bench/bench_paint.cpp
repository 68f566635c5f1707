// The grid's paint with many slides against few, and storepicture of a large JPEG.
#include "bench.h"

#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/picture.h"

#include <QApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

namespace {
// Slide addresses of `length` characters at least (the short ones name the deck's pages).
void fillShow(int n, int length) {
    // Pictures that already exist are kept, so a later call only rewrites the addresses and the
    // count and fills any slots that are still empty.
    for (int i = 1; i <= n; ++i) {
        if (Module1::p[i].isNull()) {
            Module1::p[i] = platform::picture::newPicture(400, 300);
            // The hue is i modulo 360, so slides 1 and 361 share a colour.
            Module1::p[i].fill(QColor::fromHsv(i % 360, 180, 220));
        }
        QString address = QStringLiteral("slides/deck/s%1.html").arg(i, 4, 10, QLatin1Char('0'));
        // The local address is 22 characters long. When length is larger, a longer address padded
        // with x to exactly length replaces it; with length 0 the local address stays.
        if (address.size() < length)
            address = QStringLiteral("https://example.org/deck/s%1.html?q=")
                          .arg(i, 4, 10, QLatin1Char('0'))
                          .leftJustified(length, u'x');
        Module1::path[i] = address;
    }
    Module1::ncount = n;
}

double paintMs(Window1* w, int slides, int length = 0) {
    fillShow(slides, length);
    w->Canvas1()->repaint(); // the list of addresses settles on the first paint
    // 31 runs, an odd number, so the median is the single middle sample, index 15.
    return bench::medianMs(31, [w] { w->Canvas1()->repaint(); });
}
} // namespace

// Both ratios compare 1000 slides against 10 with a target of 1.5, so the paint cost must stay
// nearly flat as the slide count grows.
PAGEWICK_BENCH("grid paint", 30) {
    Module1::CR = QStringLiteral("\n");
    Window1* w = Window1::instance();
    w->show();
    QApplication::processEvents();
    w->EditField3()->setText(QStringLiteral("Slide 2"));
    const double few = paintMs(w, 10);
    // Slides 1 to 10 keep the pictures from the first call; fillShow makes only 11 to 1000 here.
    const double many = paintMs(w, 1000);
    bench::report(QStringLiteral("paint, 10 slides"), few, "ms");
    bench::report(QStringLiteral("paint, 1000 slides"), many, "ms");
    if (!bench::reportRatio(QStringLiteral("paint ratio 1000 : 10 slides"), many / few, 1.5))
        bench::markMissed();
    // The longest addresses the list shows whole.
    const double fewLong = paintMs(w, 10, 8192);
    const double manyLong = paintMs(w, 1000, 8192);
    bench::report(QStringLiteral("paint, 10 slides, addresses of 8,192 chars"), fewLong, "ms");
    bench::report(QStringLiteral("paint, 1000 slides, addresses of 8,192 chars"), manyLong, "ms");
    if (!bench::reportRatio(QStringLiteral("paint ratio 1000 : 10 slides, long addresses"),
                            manyLong / fewLong, 1.5))
        bench::markMissed();
    w->hide();
}

// The same file feeds a plain full-size read and storepicture into slot 1. This figure only
// reports its times and has no target.
PAGEWICK_BENCH("storepicture of a large JPEG", 31) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.jpg"));
    QImage big(3200, 2400, QImage::Format_RGB32);
    big.fill(QColor(90, 140, 200));
    QImageWriter writer(file, "jpg");
    writer.setQuality(95);
    writer.write(big);
    const platform::FolderItem item = platform::FolderItem::fromNative(file);
    const double full = bench::medianMs(9, [&] {
        QImageReader r(file);
        QImage img = r.read();
        Q_UNUSED(img);
    });
    // Each of the nine runs stores into slide 1 again.
    const double store = bench::medianMs(9, [&] { Module1::storepicture(item, 1); });
    bench::report(QStringLiteral("decode 3200x2400 JPEG at full size"), full, "ms");
    bench::report(QStringLiteral("storepicture of it (decoded at reduced size)"), store, "ms");
}
