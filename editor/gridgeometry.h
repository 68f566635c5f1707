#pragma once
// Where the grid puts each thumbnail, and which slide a canvas point names. Drawing and
// the hit test both answer from these, so a click always names the slide drawn there.
#include <QtGlobal>

namespace gridgeometry {

struct Grid {
    double w = 0;       // thumbnail width, unrounded
    double h = 0;       // thumbnail height, unrounded
    qint64 pitchX = 10; // whole points from one column to the next
    qint64 pitchY = 10; // whole points from one row to the next
    qint64 canvasWidth = 0;
    qint64 columns = 0; // thumbnails in a full row; 0 when not even one fits
};

struct Position {
    qint64 x = 0;
    qint64 y = 0;
};

// The grid for a divisor (below 1 counts as 1) on a canvas this wide.
Grid make(qint64 divisor, qint64 canvasWidth);

// The wrap test: a thumbnail whose left edge is at x does not fit in the row.
bool wraps(const Grid& g, qint64 x);

// Top-left of slide i (from 1) in grid coordinates, before the scroll offset. On a canvas
// narrower than one thumbnail the first row stays empty and every slide has a row of its own.
Position position(const Grid& g, qint64 i);

// How far the grid can scroll: the bottom of the last row and its gap, less the canvas
// height, cut toward zero. Negative while the whole grid fits.
qint64 extent(const Grid& g, qint64 count, qint64 canvasHeight);

// The slide under canvas point x, y with the grid scrolled up by offset; 0 for none.
// Points outside the canvas, above the first row or right of the last column name none;
// a point after the last slide, in its row or below it, names the last slide.
qint64 slideAt(const Grid& g, qint64 count, qint64 x, qint64 y, qint64 offset, qint64 canvasHeight);

// The offset kept when the extent changes: unchanged while it lies within 0..extent,
// otherwise the one the scroll bar's value (0 to 100) gives for the new extent.
qint64 offsetWithin(qint64 offset, qint64 extent, qint64 barValue);

} // namespace gridgeometry
