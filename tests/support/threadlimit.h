#pragma once
// Makes thread creation fail in this process as a per-user process limit or a
// container's task limit would: pthread_create answers EAGAIN once the allowance
// is used up. The test programs stand in for pthread_create to do this; without
// a limit every call goes through to the system's.
#include <QByteArray>

namespace testsupport {

class ThreadLimit {
public:
    // At most `more` further threads start while this lives.
    explicit ThreadLimit(int more);
    ~ThreadLimit();
    ThreadLimit(const ThreadLimit&) = delete;
    ThreadLimit& operator=(const ThreadLimit&) = delete;
    // Thread starts refused so far.
    static int refused();
};

// The threads of this process that bear this name now. Only threads named by the
// program are told apart this way: Qt and other libraries start threads of their
// own at any time.
int threadsNamed(const QByteArray& name);

} // namespace testsupport
