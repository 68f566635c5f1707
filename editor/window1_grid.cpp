// The thumbnail grid: painting, the hit test, scrolling and the thumbnail size.
#include "editor/gridgeometry.h"
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
// Long enough for any real web address; a bound against damaged show files.
constexpr qsizetype kListedLength = 8192;

// Integer division of reals the way stored geometry is kept: cut toward zero.
qint64 cut(double v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<qint64>(std::trunc(v));
}

// The grid of the main window's canvas at the current divisor.
gridgeometry::Grid canvasGrid() {
    return gridgeometry::make(Module1::isize, Window1::instance()->Canvas1()->width());
}

qint64 slideCount() {
    return std::clamp<qint64>(Module1::ncount, 0, Module1::kLastIndex);
}

bool sameText(const QString& a, const QString& b) {
    // Shared data is the common case and is decided without reading the text.
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
} // namespace

void Window1::draw(QPainter& g) {
    DesktopCanvas* canvas = Window1::instance()->Canvas1();
    const QRect area = canvas->paintArea();

    g.fillRect(QRect(0, 0, canvas->width(), canvas->height()), QColor(0xFF, 0xFF, 0xFF));
    const QColor frameColour(0x01, 0x01, 0x01);

    const Module1::FrameRange frame =
        Module1::gridFrameRange(EditField3()->text(), Module1::ncount);

    const gridgeometry::Grid grid = canvasGrid();
    const double w = grid.w;
    const double h = grid.h;

    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(frameColour);
    pen.setWidth(0);

    const qint64 count = slideCount();
    bool listChanged = m_listTouched || count != static_cast<qint64>(m_listedPaths.size()) ||
                       m_listedLineEnd != Module1::CR;
    for (qint64 i = 1; i <= count; ++i) {
        const gridgeometry::Position at = gridgeometry::position(grid, i);
        const QRectF target(static_cast<double>(at.x), static_cast<double>(at.y - Module1::sLastY),
                            w, h);
        // Only what meets the painted area is drawn; what a user sees is the same.
        if (target.intersects(QRectF(area.adjusted(-1, -1, 1, 1)))) {
            const QImage& pic = Module1::p[i];
            if (!pic.isNull())
                g.drawImage(target, pic, QRectF(0, 0, pic.width(), pic.height()));
            if (i >= frame.first && i <= frame.last && frame.first >= 1) {
                g.setPen(pen);
                g.setBrush(Qt::NoBrush);
                g.drawRect(QRectF(target.x(), target.y(), qMax(w - 1, 0.0), qMax(h - 1, 0.0)));
            }
        }
        if (!listChanged && !sameText(m_listedPaths[static_cast<qsizetype>(i - 1)],
                                      Module1::path[static_cast<std::size_t>(i)]))
            listChanged = true;
    }

    Module1::cheight = gridgeometry::extent(grid, count, canvas->height());

    // Rewriting an unchanged list would cost a full text layout at every paint, and
    // building it anew costs a copy of every address.
    if (listChanged) {
        m_listedLineEnd = Module1::CR;
        m_listedPaths.clear();
        m_listedPaths.reserve(static_cast<qsizetype>(count));
        QString list;
        for (qint64 i = 1; i <= count; ++i) {
            const QString& address = Module1::path[static_cast<std::size_t>(i)];
            m_listedPaths.append(address);
            list += listedAddress(address);
            list += Module1::CR;
        }
        EditField1()->setPlainText(list);
        m_listTouched = false;
    }
}

QString Window1::listedAddress(const QString& address) {
    // An address of megabytes (from a damaged show file) would stall the list's
    // layout for seconds; its start is all anyone can read of it anyway.
    if (address.size() > kListedLength)
        return address.left(kListedLength) + QChar(0x2026);
    return address;
}

qint64 Window1::id(qint64 x, qint64 y) {
    DesktopCanvas* canvas = Window1::instance()->Canvas1();
    return gridgeometry::slideAt(canvasGrid(), slideCount(), x, y, Module1::sLastY,
                                 canvas->height());
}

void Window1::keepOffsetInExtent() {
    Window1* w = Window1::instance();
    Module1::cheight = gridgeometry::extent(canvasGrid(), slideCount(), w->Canvas1()->height());
    Module1::sLastY =
        gridgeometry::offsetWithin(Module1::sLastY, Module1::cheight, w->ScrollBar1()->value());
}

void Window1::Canvas1_Paint(QPainter& g) {
    draw(g);
}

bool Window1::Canvas1_MouseWheel(int, int, int, int deltaY) {
    QScrollBar* bar = Window1::instance()->ScrollBar1();
    bar->setValue(bar->value() + deltaY);
    return false;
}

void Window1::ScrollBar1_ValueChanged() {
    const qint64 v = Window1::instance()->ScrollBar1()->value();
    const double offset = static_cast<double>(v * Module1::cheight) / 100.0;
    Window1::instance()->Canvas1()->Scroll(
        0, static_cast<int>(cut(static_cast<double>(Module1::sLastY) - offset)));
    Module1::sLastY = cut(offset);
    Window1::instance()->Refresh();
}

void Window1::EditField4_TextChanged() {
    Module1::isize = ValInt(EditField4()->text());
    if (Module1::isize <= 0) {
        Module1::isize = 2;
        EditField4()->setText(Str(2));
    }
    refreshCanvas();
}

void Window1::PushButtonRefresh_Pressed() {
    Window1::instance()->Canvas1()->update();
}

void Window1::Canvas1_FocusReceived() {
    Window1::instance()->Canvas1()->update();
}

void Window1::Canvas1_DoublePressed(int, int) {
    press(PushButtonView());
}
