#include "support/threadlimit.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace {
std::atomic<int> g_allowance{-1}; // -1: no limit
std::atomic<int> g_refused{0};

using CreateFn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

CreateFn systemCreate() {
    static const CreateFn fn = reinterpret_cast<CreateFn>(dlsym(RTLD_NEXT, "pthread_create"));
    return fn;
}
} // namespace

// Found before the C library's by every library of the process: the test
// programs export it (see tests/CMakeLists.txt).
extern "C" int pthread_create(pthread_t* __restrict thread, const pthread_attr_t* __restrict attr,
                              void* (*start)(void*), void* __restrict arg) noexcept {
    int left = g_allowance.load();
    while (left >= 0) {
        if (left == 0) {
            ++g_refused;
            return EAGAIN;
        }
        if (g_allowance.compare_exchange_weak(left, left - 1))
            break;
    }
    return systemCreate()(thread, attr, start, arg);
}

namespace testsupport {

ThreadLimit::ThreadLimit(int more) {
    g_refused = 0;
    g_allowance = qMax(more, 0);
}

ThreadLimit::~ThreadLimit() {
    g_allowance = -1;
}

int ThreadLimit::refused() {
    return g_refused.load();
}

int threadsNamed(const QByteArray& name) {
    const QString tasks = QStringLiteral("/proc/self/task/");
    int count = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + task + QStringLiteral("/comm"));
        // A thread that ended since the listing has no file left to read.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++count;
    }
    return count;
}

} // namespace testsupport
