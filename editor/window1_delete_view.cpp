/*
 * Deletes the slide or range named in the status field by closing the gap in the picture and
 * address arrays, and opens the current slide's address in the viewer window. The status text
 * ("Slide 3" or "Slide 3 to 5") is the only input to a delete, and the grid is refreshed
 * afterwards.
 */
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/text.h"
#include "slide_tools/window2.h"

using namespace platform;

void Window1::PushButtonDelete_Pressed() {
    const QString t = EditField3()->text();
    const QString noSlide = QStringLiteral("Click on a slide first");
    if (!Module1::beginsWithSlide(t)) {
        EditField3()->setText(noSlide);
        return;
    }
    const qint64 g = Module1::statusStart(t);
    // Without a "to" this reads from position 1 and gives 0.
    const qint64 h = Module1::statusEnd(t, 2);
    // A range typed back to front would make the count grow: it names no slide.
    if (g < 1 || g > Module1::ncount || (h >= 1 && (h > Module1::ncount || h < g))) {
        EditField3()->setText(noSlide);
        return;
    }
    // For "Slide 3 to 5" with 10 slides, n is 3 and the count drops to 7, so slots 3 to 7 take
    // slides 6 to 10.
    const qint64 n = h >= 1 ? h - g + 1 : 1;
    Module1::ncount -= n;
    for (qint64 j = g; j <= Module1::ncount; ++j) {
        Module1::p[j] = Module1::p[j + n];
        Module1::path[j] = Module1::path[j + n];
    }
    EditField2()->setText(Module1::path[g]);
    if (h >= 1)
        EditField3()->setText(QStringLiteral("Slide ") + Str(g) + QStringLiteral(" to ") + Str(h) +
                              QStringLiteral(" deleted"));
    else
        EditField3()->setText(QStringLiteral("Slide ") + Str(g) + QStringLiteral(" deleted"));
    refreshCanvas();
}

void Window1::PushButtonView_Pressed() {
    Window2* viewer = Window2::instance();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    viewer->LoadURL(viewer::viewSlideAddress(EditField2()->text(), Module1::showpath));
}

namespace viewer {

// A case-insensitive "http" start passes through unchanged; any other address is appended directly
// to the home folder, so it must be relative to it.
QString viewSlideAddress(const QString& address, const QString& showpath) {
    if (EqualsCI(Left(address, 4), QStringLiteral("http")))
        return address;
    return QStringLiteral("file:///") + Module1::homeByName(showpath) + address;
}

} // namespace viewer
