#include "editor/slidemoves.h"

#include "editor/module1.h"

#include <algorithm>

namespace slidemoves {

namespace {
// Rotates the entries first..last (inclusive) so that `middle` comes first. One
// rotation gives the same order as moving one entry at a time, pass after pass.
void rotate(qint64 first, qint64 middle, qint64 last) {
    std::rotate(Module1::path.begin() + first, Module1::path.begin() + middle,
                Module1::path.begin() + last + 1);
    std::rotate(Module1::p.begin() + first, Module1::p.begin() + middle,
                Module1::p.begin() + last + 1);
}
} // namespace

void moveSlide(qint64 m, qint64 n) {
    if (m < n)
        rotate(m, m + 1, n);
    else if (n < m)
        rotate(n, m, m);
}

void moveRangeAfter(qint64 first, qint64 last, qint64 n) {
    rotate(first, last + 1, n);
}

void moveRangeBefore(qint64 first, qint64 last, qint64 n) {
    rotate(n, first, last);
}

} // namespace slidemoves
