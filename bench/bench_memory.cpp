// SAVE SHOW of 1000 slides, and the peak memory of a LOAD SHOW of 1000 slides
// measured in a fresh process against the empty program plus the pictures.
#include "bench.h"

#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/hooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// VmRSS or VmHWM of this process in bytes.
qint64 statusBytes(const char* field) {
    // Returns -1 when the file cannot be opened or when no line starts with the field.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The first word after the field name is a count of kB, so "VmRSS: 2048 kB" gives 2048 * 1024
    // = 2097152 bytes.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                       .trimmed()
                       .split(' ')
                       .first()
                       .toLongLong() *
                   1024;
    return -1;
}
} // namespace

namespace bench {
// Run in a child process: the main window made, then one LOAD SHOW. Prints
// "empty <bytes> peak <bytes> slides <n>".
int memoryProbe(const QString& showFile) {
    // The window is shown and events are processed before the first reading, so empty includes the
    // built main window.
    Window1* w = Window1::instance();
    w->show();
    QCoreApplication::processEvents();
    const qint64 empty = statusBytes("VmRSS:");
    // This hook is never reset; main returns right after this one load.
    platform::hooks::setDialogHook([&](const platform::FileDialogRequest&) {
        return platform::FolderItem::fromNative(showFile);
    });
    w->PushButtonOpen()->click();
    QCoreApplication::processEvents();
    // VmHWM is the resident high-water mark, so peak also counts memory that was used only while
    // the show was loading.
    std::printf("empty %lld peak %lld slides %lld\n", static_cast<long long>(empty),
                static_cast<long long>(statusBytes("VmHWM:")),
                static_cast<long long>(Module1::ncount));
    return 0;
}
} // namespace bench

PAGEWICK_BENCH("SAVE SHOW of 1000 slides", 60) {
    const bench::Fixture& f = bench::fixture();
    // The show list and count are set directly, so only the save itself is timed.
    for (int i = 1; i <= 1000; ++i)
        Module1::path[i] = QStringLiteral("slides/deck/s%1.html").arg(i, 4, 10, QLatin1Char('0'));
    Module1::ncount = 1000;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.html"));
    Module1::showpath = f.showFile;
    // Every save dialog of the nine runs names the same file in a temporary folder.
    platform::hooks::setDialogHook([&](const platform::FileDialogRequest&) {
        return platform::FolderItem::fromNative(target);
    });
    Window1* w = Window1::instance();
    const double ms = bench::medianMs(9, [w] { w->PushButtonSaveShow()->click(); });
    platform::hooks::setDialogHook({});
    bench::report(QStringLiteral("SAVE SHOW, 1000 slides"), ms, "ms");
}

PAGEWICK_BENCH("peak memory of LOAD SHOW of 1000 slides", 70) {
    const bench::Fixture& f = bench::fixture();
    // The probe runs in a separate process, so its high-water mark does not include memory used by
    // this process's earlier figures.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory-probe"), f.showFile});
    // The probe gets up to five minutes to finish.
    child.waitForFinished(300000);
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    // The probe prints "empty E peak P slides N", so words 1, 3 and 5 hold the values. Fewer than
    // six words, or a count other than 1000, counts as a failed probe.
    if (words.size() < 6 || words[5].toLongLong() != 1000) {
        std::printf("memory probe failed: %s\n", child.readAllStandardError().constData());
        bench::markMissed();
        return;
    }
    const double empty = words[1].toDouble();
    const double peak = words[3].toDouble();
    // 1000 pictures of 400 by 300 pixels at 4 bytes each make 480,000,000 bytes, about 458 MiB.
    const double pictures = 1000.0 * 400 * 300 * 4;
    bench::report(QStringLiteral("resident at the empty start"), empty / 1048576.0, "MiB");
    bench::report(QStringLiteral("peak after LOAD SHOW of 1000 slides"), peak / 1048576.0, "MiB");
    // The peak may exceed the empty start plus the pictures by no more than 15%.
    if (!bench::reportRatio(QStringLiteral("peak / (empty start + 1000 pictures)"),
                            peak / (empty + pictures), 1.15))
        bench::markMissed();
}
