#include "editor/gridgeometry.h"

#include <algorithm>
#include <cmath>

namespace gridgeometry {

namespace {
qint64 cut(double v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<qint64>(std::trunc(v));
}
} // namespace

Grid make(qint64 divisor, qint64 canvasWidth) {
    Grid g;
    const double d = static_cast<double>(std::max<qint64>(divisor, 1));
    g.w = 400.0 / d;
    g.h = 300.0 / d;
    g.pitchX = cut(400.0 / d) + 10;
    g.pitchY = cut(300.0 / d) + 10;
    g.canvasWidth = canvasWidth;
    if (wraps(g, 0))
        return g;
    // A first guess from the division, then settled by the wrap test itself so that
    // rounding can never put the count one off from what is drawn.
    qint64 c =
        cut((static_cast<double>(canvasWidth) - g.w - 10) / static_cast<double>(g.pitchX)) + 1;
    c = std::max<qint64>(c, 1);
    while (!wraps(g, c * g.pitchX))
        ++c;
    while (c > 1 && wraps(g, (c - 1) * g.pitchX))
        --c;
    g.columns = c;
    return g;
}

bool wraps(const Grid& g, qint64 x) {
    return static_cast<double>(x) + g.w + 10 > static_cast<double>(g.canvasWidth);
}

Position position(const Grid& g, qint64 i) {
    if (i < 1)
        return {};
    if (g.columns < 1)
        return {0, i * g.pitchY};
    return {((i - 1) % g.columns) * g.pitchX, ((i - 1) / g.columns) * g.pitchY};
}

qint64 extent(const Grid& g, qint64 count, qint64 canvasHeight) {
    const qint64 lastTop = count >= 1 ? position(g, count).y : 0;
    return cut(static_cast<double>(lastTop) + g.h + 10 - static_cast<double>(canvasHeight));
}

qint64 slideAt(const Grid& g, qint64 count, qint64 x, qint64 y, qint64 offset,
               qint64 canvasHeight) {
    if (count < 1 || g.columns < 1)
        return 0;
    if (x < 0 || y < 0 || x >= g.canvasWidth || y >= canvasHeight)
        return 0;
    const qint64 gridY = y + offset;
    if (gridY < 0)
        return 0;
    const qint64 col = x / g.pitchX;
    if (col >= g.columns)
        return 0;
    const qint64 row = gridY / g.pitchY;
    // Far below the last slide the product may not fit; it names the last slide anyway.
    if (row > count)
        return count;
    return std::min(row * g.columns + col + 1, count);
}

qint64 offsetWithin(qint64 offset, qint64 extent, qint64 barValue) {
    const qint64 low = std::min<qint64>(0, extent);
    const qint64 high = std::max<qint64>(0, extent);
    if (offset >= low && offset <= high)
        return offset;
    return cut(static_cast<double>(barValue * extent) / 100.0);
}

} // namespace gridgeometry
