#pragma once
// Reordering the slide list: every address moves together with its picture.
#include <QtGlobal>

namespace slidemoves {
// The slide at m goes to n; the slides between close up.
void moveSlide(qint64 m, qint64 n);
// The range first..last goes directly after the slide at n (n > last).
void moveRangeAfter(qint64 first, qint64 last, qint64 n);
// The range first..last goes directly before the slide at n (n < first).
void moveRangeBefore(qint64 first, qint64 last, qint64 n);
} // namespace slidemoves
