// The thumbnail grid: painting, the hit test, scrolling and the thumbnail size.
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
constexpr qsizetype kListedLength = 500;

// Integer division of reals the way stored geometry is kept: cut toward zero.
qint64 cut(double v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<qint64>(std::trunc(v));
}
} // namespace

void Window1::draw(QPainter& g) {
    DesktopCanvas* canvas = Window1::instance()->Canvas1();
    const qint64 W = canvas->width();
    const QRect area = canvas->paintArea();

    g.fillRect(QRect(0, 0, canvas->width(), canvas->height()), QColor(0xFF, 0xFF, 0xFF));
    const QColor frameColour(0x01, 0x01, 0x01);

    const Module1::FrameRange frame =
        Module1::gridFrameRange(EditField3()->text(), Module1::ncount);

    const double d = static_cast<double>(qMax<qint64>(Module1::isize, 1));
    const double w = 400.0 / d;
    const double h = 300.0 / d;
    const qint64 P = cut(400.0 / d) + 10;
    const qint64 Q = cut(300.0 / d) + 10;

    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(frameColour);
    pen.setWidth(0);

    QString list;
    list.reserve(static_cast<qsizetype>(m_lastList.size()) + 64);
    qint64 x = -P;
    qint64 y = 0;
    const qint64 count = std::clamp<qint64>(Module1::ncount, 0, Module1::kLastIndex);
    for (qint64 i = 1; i <= count; ++i) {
        x += P;
        if (static_cast<double>(x) + w + 10 > static_cast<double>(W)) {
            x = 0;
            y += Q;
        }
        const QRectF target(static_cast<double>(x), static_cast<double>(y - Module1::sLastY), w, h);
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
        const QString& address = Module1::path[i];
        // An address of megabytes (from a damaged show file) would stall the list's
        // layout for seconds; its start is all anyone can read of it anyway.
        if (address.size() > kListedLength)
            list += address.left(kListedLength) + QChar(0x2026);
        else
            list += address;
        list += Module1::CR;
    }

    Module1::cheight = cut(static_cast<double>(y) + h + 10 -
                           static_cast<double>(Window1::instance()->Height()) + 50);

    // Rewriting an unchanged list would cost a full text layout at every paint.
    if (m_listTouched || list != m_lastList) {
        EditField1()->setPlainText(list);
        m_lastList = list;
        m_listTouched = false;
    }
}

qint64 Window1::id(qint64 x, qint64 y) {
    const double W = Window1::instance()->Canvas1()->width();
    const double d = static_cast<double>(qMax<qint64>(Module1::isize, 1));
    const double pitchX = 400.0 / d + 10;
    const double pitchY = 300.0 / d + 10;
    const qint64 cols = cut(std::floor(W / pitchX));
    const qint64 col = cut(std::floor(static_cast<double>(x) / pitchX + 1));
    if (col > cols)
        return 0;
    const qint64 row = cut(static_cast<double>(y + Module1::sLastY) / pitchY);
    const qint64 n = row * cols + col;
    if (n > Module1::ncount)
        return Module1::ncount;
    return n;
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
    Window1::instance()->Canvas1()->update();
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
