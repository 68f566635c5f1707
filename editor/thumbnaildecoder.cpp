#include "editor/thumbnaildecoder.h"

#include "editor/module1.h"

#include <QThread>
#include <condition_variable>
#include <mutex>

#ifdef Q_OS_UNIX
#include <pthread.h>
#endif

// The workers and the caller meet only under `mutex`. Standard mutexes (rather than
// Qt's) keep the hand-over visible to ThreadSanitizer, whose checks run in CI.
struct ThumbnailDecoder::Shared {
    std::mutex mutex;
    std::condition_variable workReady;   // a worker may take a file, or must stop
    std::condition_variable resultReady; // a picture is done
    QStringList paths;
    std::vector<QImage> pictures;
    std::vector<char> done;
    qsizetype claimed = 0;  // files handed to workers
    qsizetype consumed = 0; // pictures handed to the caller
    qsizetype ahead = 0;    // how far the workers may run ahead of the caller
    bool stop = false;

    void work() {
#ifdef Q_OS_MACOS
        pthread_setname_np(ThumbnailDecoder::kWorkerName);
#endif
        std::unique_lock lock(mutex);
        for (;;) {
            workReady.wait(lock, [this] {
                return stop || (claimed < paths.size() && claimed < consumed + ahead);
            });
            if (stop)
                break;
            const qsizetype i = claimed++;
            const QString path = paths.at(i);
            lock.unlock();
            QImage picture = Module1::thumbnailPicture(path);
            lock.lock();
            pictures[static_cast<size_t>(i)] = std::move(picture);
            done[static_cast<size_t>(i)] = 1;
            resultReady.notify_all();
        }
    }
};

int ThumbnailDecoder::threadCount() {
    return qMax(1, QThread::idealThreadCount());
}

ThumbnailDecoder::ThumbnailDecoder(const QStringList& nativePaths) : d(new Shared) {
    const int threads = static_cast<int>(qMin<qsizetype>(threadCount(), nativePaths.size()));
    d->paths = nativePaths;
    d->pictures.resize(static_cast<size_t>(nativePaths.size()));
    d->done.assign(static_cast<size_t>(nativePaths.size()), 0);
    // Enough work queued to keep every thread busy while the caller stores pictures,
    // few enough decoded pictures waiting that memory stays small.
    d->ahead = 3 * static_cast<qsizetype>(threadCount());
    m_workers.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        try {
            m_workers.emplace_back([shared = d.get()] { shared->work(); });
        } catch (...) {
            // Under a process or task limit: the threads that did start, or the
            // caller alone, do the work.
            break;
        }
#ifdef Q_OS_LINUX
        // Named before the constructor returns, so the name is there as long as the thread.
        pthread_setname_np(m_workers.back().native_handle(), kWorkerName);
#endif
    }
}

ThumbnailDecoder::~ThumbnailDecoder() {
    {
        const std::lock_guard lock(d->mutex);
        d->stop = true;
    }
    d->workReady.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

QImage ThumbnailDecoder::next() {
    std::unique_lock lock(d->mutex);
    const qsizetype i = d->consumed;
    if (i >= d->paths.size())
        return QImage();
    QImage picture;
    if (d->claimed == i) {
        // No worker has reached this file yet: decode it here rather than wait.
        ++d->claimed;
        const QString path = d->paths.at(i);
        lock.unlock();
        picture = Module1::thumbnailPicture(path);
        lock.lock();
    } else {
        d->resultReady.wait(lock, [this, i] { return d->done[static_cast<size_t>(i)] != 0; });
        picture = std::move(d->pictures[static_cast<size_t>(i)]);
        d->pictures[static_cast<size_t>(i)] = QImage();
    }
    ++d->consumed;
    d->workReady.notify_all();
    return picture;
}
