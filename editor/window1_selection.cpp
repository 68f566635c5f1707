// Selecting slides on the grid and moving them by press and release.
#include "editor/module1.h"
#include "editor/slidemoves.h"
#include "editor/window1.h"
#include "platform/hooks.h"
#include "platform/keyboard.h"
#include "platform/text.h"

using namespace platform;

namespace {
// id gives 0 for a point off the grid, which this rejects.
bool namesSlide(qint64 n) {
    return n >= 1 && n <= Module1::ncount;
}
} // namespace

// With Control held the selection stays as earlier presses left it, so a Control release moves
// that range. A plain press resets mprev to 0; a Shift press orders the pair so that mfirst is
// never above mprev: a click on 7 and a Shift click on 3 give "Slide 3 to 7", and a Shift click on
// 9 after 3 gives "Slide 3 to 9".
bool Window1::Canvas1_MouseDown(int x, int y) {
    Window1* w = Window1::instance();
    if (!keyboard::ControlKey()) {
        Module1::mprev = 0;
        if (keyboard::ShiftKey())
            Module1::mprev = Module1::mfirst;
        // mfirst is set even when the press misses the grid (0), so a following release has
        // nothing to move.
        const qint64 n = w->id(x, y);
        Module1::mfirst = n;
        if (n >= 1) {
            if (Module1::mprev < 1) {
                w->EditField2()->setText(Module1::path[Module1::mfirst]);
                w->EditField3()->setText(QStringLiteral("Slide ") + Str(Module1::mfirst));
            } else {
                if (Module1::mprev < n) {
                    Module1::mfirst = Module1::mprev;
                    Module1::mprev = n;
                }
                w->EditField2()->setText(Module1::path[Module1::mfirst]);
                w->EditField3()->setText(QStringLiteral("Slide ") + Str(Module1::mfirst) +
                                         QStringLiteral(" to ") + Str(Module1::mprev));
            }
        }
    }
    w->Canvas1()->update();
    return true;
}

void Window1::Canvas1_MouseUp(int x, int y) {
    Window1* w = Window1::instance();
    const qint64 n = w->id(x, y);
    const qint64 first = Module1::mfirst;
    const qint64 last = Module1::mprev;

    if (keyboard::ControlKey()) {
        // After a plain press mprev is 0, so this test fails for any slide and the range checks
        // below decide.
        if (first <= n && n <= last) {
            hooks::messageBox(QStringLiteral("Target point must be outside the selection range."));
            return;
        }
        if (!namesSlide(n) || !namesSlide(first) || !namesSlide(last) || first > last)
            return;
        const QString range =
            QStringLiteral("Slide ") + Str(first) + QStringLiteral(" to ") + Str(last);
        // The range goes after a target past it and before one ahead of it.
        if (first < n) {
            w->EditField3()->setText(range + QStringLiteral(" after slide ") + Str(n));
            slidemoves::moveRangeAfter(first, last, n);
        } else {
            w->EditField3()->setText(range + QStringLiteral(" before slide ") + Str(n));
            slidemoves::moveRangeBefore(first, last, n);
        }
        // This address is of the slide that now sits where the range used to start.
        w->EditField2()->setText(Module1::path[first]);
        w->Canvas1()->update();
        return;
    }

    if (keyboard::ShiftKey()) {
        // Let go off the grid: nothing to show.
        if (n < 1)
            return;
        w->EditField2()->setText(namesSlide(first) ? Module1::path[first] : QString());
        w->Canvas1()->update();
        return;
    }

    // Releasing on the pressed slide itself is a click, not a move.
    const qint64 m = first;
    // A pressed slide beyond the list (after a delete) has nothing to move.
    if (n == m || n < 1 || m < 1 || m > Module1::ncount)
        return;
    if (m < n)
        w->EditField3()->setText(QStringLiteral("Slide ") + Str(m) +
                                 QStringLiteral(" after slide ") + Str(n));
    else
        w->EditField3()->setText(QStringLiteral("Slide ") + Str(m) +
                                 QStringLiteral(" before slide ") + Str(n));
    slidemoves::moveSlide(m, n);
    w->EditField2()->setText(Module1::path[m]);
    w->Canvas1()->update();
}

void Window1::PushButtonMove_Pressed() {
    hooks::messageBox(QStringLiteral("To move one slide, drag it to the new location.") +
                      Module1::CR +
                      QStringLiteral("To move multiple slides, click one slide, shift click to "
                                     "extend the selection, then control click at the new "
                                     "location."));
}
