/*
 * Runs every registered benchmark figure in ascending order, printing a header before each and
 * flushing stdout around it. The shared fixture is built on its first request: a temporary folder
 * holding 1000 slide pages, their 400 by 300 photo-like JPEG thumbnails and a show file that lists
 * them. Given --memory-probe and a path, the program instead performs a single load in the probe
 * and exits. The exit status is 1 when any figure marked a miss.
 */
#include "bench.h"

#include "editor/app.h"
#include "editor/module1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

namespace bench {
int memoryProbe(const QString& showFile);

bool g_missed = false; // any ratio that missed its target
namespace {
// Holds the fixture's folder for the rest of the process; the folder and its contents are removed
// when this is destroyed at exit.
std::unique_ptr<QTemporaryDir> g_dir;

// A thumbnail that costs what a screen capture or a photograph costs to decode:
// smooth colour gradients under fine noise, the same for the same i on every run.
// At quality 85 it makes a JPEG of about 48 kB.
QImage photoLike(int i) {
    constexpr int kNoise = 28;
    QImage img(400, 300, QImage::Format_RGB32);
    // The seed mixes i into a fixed constant, so each thumbnail gets its own noise, and that noise
    // is the same on every run.
    quint32 state = 2463534242u ^ (static_cast<quint32>(i) * 2654435761u);
    // random(span) returns a value from 0 to span; with span 56, n = random(56) - 28 lies between
    // -28 and 28.
    auto random = [&state](int span) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<quint32>(span + 1));
    };
    // The phases depend on i modulo 97 and modulo 89, which are coprime, so no two of the 1000
    // thumbnails share both phases.
    const double a = (i % 97) / 97.0 * 6.283;
    const double b = (i % 89) / 89.0 * 6.283;
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const double u = x / 400.0;
            const double v = y / 300.0;
            const int n = random(2 * kNoise) - kNoise;
            // Each channel is a wave around 128 with amplitude 90 plus the shared noise n, and
            // green and blue add up to ±14 of their own. The sum can leave 0..255, so it is
            // clamped.
            const int r = static_cast<int>(128 + 90 * std::sin(a + 3 * u + 2 * v)) + n;
            const int g = static_cast<int>(128 + 90 * std::sin(b + 2 * u - 3 * v)) + n +
                          random(kNoise) - kNoise / 2;
            const int bl = static_cast<int>(128 + 90 * std::cos(a - b + 4 * u * v)) + n -
                           random(kNoise) + kNoise / 2;
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, bl, 255));
        }
    }
    return img;
}
} // namespace

std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

void markMissed() {
    g_missed = true;
}

const Fixture& fixture() {
    // Built on the first call only. A non-empty home marks the fixture as done, and every later
    // call returns the same object.
    static Fixture f;
    if (!f.home.isEmpty())
        return f;
    g_dir = std::make_unique<QTemporaryDir>();
    QDir root(g_dir->path());
    // slides/contents is the folder that the contents benchmark's dialog answer points into.
    root.mkpath(QStringLiteral("Zorizirav/shows"));
    root.mkpath(QStringLiteral("Zorizirav/slides/deck"));
    root.mkpath(QStringLiteral("Zorizirav/slides/contents"));
    root.mkpath(QStringLiteral("Zorizirav/navigation"));
    f.home = root.filePath(QStringLiteral("Zorizirav"));
    f.deckFolder = f.home + QStringLiteral("/slides/deck");
    f.showFile = f.home + QStringLiteral("/shows/deck.html");
    // The show is a script array: entry 0 names showlist.html, and entries 1 to 1000 name the
    // deck's pages as paths relative to home.
    QString lines = QStringLiteral(
        "<HTML>\n<HEAD>\n<TITLE>Contents</TITLE>\n</HEAD>\n<script>\nvar slide=new Array()\n"
        "$i=0\nslide[$i++]=\"showlist.html\"\n");
    for (int i = 1; i <= 1000; ++i) {
        // Names are zero-padded to four digits, s0001 to s1000, matching the addresses that the
        // benchmarks build.
        const QString name = QStringLiteral("s%1").arg(i, 4, 10, QLatin1Char('0'));
        QFile page(f.deckFolder + u'/' + name + QStringLiteral(".html"));
        // If a page cannot be opened it is skipped without notice; none of these writes are
        // checked.
        if (page.open(QIODevice::WriteOnly))
            page.write("<html><body>slide</body></html>\n");
        const QString thumb = f.deckFolder + u'/' + name + QStringLiteral(".jpg");
        QImageWriter w(thumb, "jpg");
        w.setQuality(85);
        w.write(photoLike(i));
        f.thumbnails << thumb;
        lines += QStringLiteral("slide[$i++]=\"slides/deck/") + name + QStringLiteral(".html\"\n");
    }
    lines += QStringLiteral("forward()\n</script>\n</HTML>\n");
    QFile show(f.showFile);
    if (show.open(QIODevice::WriteOnly))
        show.write(lines.toUtf8());
    return f;
}

} // namespace bench

int main(int argc, char** argv) {
    // Same order as startup::run: Initialise comes first, and the attribute is set before the
    // QApplication is constructed, as Qt requires.
    Module1::Initialise();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    startup::EarlyStartup();
    // Checked after EarlyStartup, so the probe process has the file types, the App and the menu
    // bar, as the program does; it skips all figures.
    if (argc == 3 && qstrcmp(argv[1], "--memory-probe") == 0)
        return bench::memoryProbe(QString::fromLocal8Bit(argv[2]));
    auto& all = bench::figures();
    // Sorted by ascending order. Figures with equal order, such as the two at 60, have no fixed
    // order between them because std::sort is not stable.
    std::sort(all.begin(), all.end(),
              [](const bench::Figure& a, const bench::Figure& b) { return a.order < b.order; });
    for (const auto& f : all) {
        std::printf("== %s\n", f.name);
        std::fflush(stdout);
        f.run();
        std::fflush(stdout);
    }
    return bench::g_missed ? 1 : 0;
}
