/*
 * Builds the single about box. instance() creates it on the first call: Layout sets a fixed white
 * dialog, CreateControls adds an icon canvas, three labels and two buttons, and Event_Opening then
 * trades the buttons' places, retitles the second one "Exit" and lines the box's right edge up
 * with the main window's. The file-scope QPointer g_intro holds the one instance and turns null
 * once that window is destroyed, so the next instance() builds a fresh box. OK shows the main
 * window and closes the box. Except on macOS, closing the box while no main window is visible ends
 * the program.
 */
#include "editor/windowintro.h"

#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/hooks.h"
#include "platform/picture.h"
#include "platform/text.h"

#include <QPointer>
#include <cmath>

using namespace platform;

namespace {
// QPointer clears itself when the window is destroyed, so existing() gives null instead of a
// dangling pointer.
QPointer<WindowIntro> g_intro;
// Cache for pagewickicon(); null until a load succeeds.
QImage g_icon;

// Wrapping, top-aligned black text. Plain-text format keeps markup in the text from being
// rendered, and no interaction means no selecting or link clicks.
QLabel* makeLabel(bool bold, Qt::Alignment align) {
    auto* label = new QLabel();
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(align | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}
} // namespace

// A failed load leaves the cache null, so each later call tries the load again.
QImage pagewickicon() {
    if (g_icon.isNull())
        g_icon = picture::fromApp(QStringLiteral("pagewickicon"));
    return g_icon;
}

// g_intro is set before Event_Opening runs, because Event_Opening calls instance() itself. Without
// that order it would build a second window and recurse.
WindowIntro* WindowIntro::instance() {
    if (!g_intro) {
        auto* w = new WindowIntro();
        g_intro = w;
        w->Event_Opening();
    }
    return g_intro;
}

// Unlike instance(), never creates the window; null when none exists.
WindowIntro* WindowIntro::existing() {
    return g_intro;
}

WindowIntro::WindowIntro() {
    Layout();
    CreateControls();
}

// The check keeps a newer instance, if one is registered, from being unset by an older window's
// destruction.
WindowIntro::~WindowIntro() {
    if (g_intro == this)
        g_intro = nullptr;
}

void WindowIntro::Layout() {
    QPalette pal = content()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    content()->setPalette(pal);
    content()->setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Pagewick"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setContentSize(475, 490);
    // Fixes the size just set, so the box cannot be resized.
    setFixedSize(size());
}

void WindowIntro::CreateControls() {
    // Each control is registered under a name, which the accessors below use to find it; a
    // rectangle is left, top, width, height.
    auto* canvas = addControl(new DesktopCanvas(), QStringLiteral("Canvas1"), {40, 18, 64, 64},
                              {true, true, true, false});
    canvas->backdrop = pagewickicon();
    // With opaque painting off, the white background shows through the transparent parts of the
    // icon.
    canvas->setAttribute(Qt::WA_OpaquePaintEvent, false);
    addControl(makeLabel(true, Qt::AlignLeft), QStringLiteral("Label1"), {120, 15, 320, 80},
               {true, true, true, false});
    addControl(makeLabel(false, Qt::AlignLeft), QStringLiteral("Label2"), {40, 95, 400, 315},
               {true, true, true, false});
    addControl(makeLabel(false, Qt::AlignHCenter), QStringLiteral("Label3"), {0, 440, 475, 45},
               {true, false, true, true});
    auto* ok = addControl(new QPushButton(QStringLiteral("OK")), QStringLiteral("PushButton1"),
                          {385, 412, 60, 20}, {false, false, true, true});
    onPressed(ok, [this] { PushButton1_Pressed(); });
    setDefaultButton(ok);
    auto* quit = addControl(new QPushButton(QStringLiteral("Quit")), QStringLiteral("PushButton2"),
                            {305, 412, 60, 20}, {false, false, true, true});
    onPressed(quit, [this] { PushButton2_Pressed(); });
    QWidget::setTabOrder(ok, quit);
}

// Each accessor looks its control up by the name given in CreateControls, so a rename has to be
// made in both places.
DesktopCanvas* WindowIntro::Canvas1() const {
    return control<DesktopCanvas>("Canvas1");
}
QLabel* WindowIntro::Label1() const {
    return control<QLabel>("Label1");
}
QLabel* WindowIntro::Label2() const {
    return control<QLabel>("Label2");
}
QLabel* WindowIntro::Label3() const {
    return control<QLabel>("Label3");
}
QPushButton* WindowIntro::PushButton1() const {
    return control<QPushButton>("PushButton1");
}
QPushButton* WindowIntro::PushButton2() const {
    return control<QPushButton>("PushButton2");
}

void WindowIntro::Event_Opening() {
    // Translating by the difference puts the buttons at absolute x positions. Quit goes from 305
    // to 383 (offset 78) and OK from 385 to 303, so OK ends up on the left.
    setControlGeometry(PushButton2(),
                       PushButton2()->geometry().translated(383 - PushButton2()->x(), 0));
    setControlGeometry(PushButton1(),
                       PushButton1()->geometry().translated(303 - PushButton1()->x(), 0));
    setDefaultButton(PushButton1());
    PushButton1()->setDefault(true);
    PushButton2()->setDefault(false);
    PushButton2()->setText(QStringLiteral("Exit"));
    Window1* w1 = Window1::instance();
    // Aligns the box's right edge with the main window's, clamped at 0. For example, a main window
    // at left 100 and 800 wide with the box 475 wide gives left 425.
    const double left = std::max(
        static_cast<double>(w1->Left()) + w1->Width() - WindowIntro::instance()->Width(), 0.0);
    WindowIntro::instance()->setLeft(static_cast<int>(std::trunc(left)));
}

void WindowIntro::PushButton1_Pressed() {
    // The main window is shown before close(), so it is already visible when the box closes, which
    // Event_Closing checks for.
    Window1::instance()->show();
    close();
}

// On macOS this does nothing.
void WindowIntro::Event_Closing() {
#ifndef Q_OS_MACOS
    // The menu bar, and with it Quit, lives in the main window: closed while that is
    // hidden, the box would leave a program that nothing on screen can end.
    const Window1* main = Window1::existing();
    if (!main || !main->isVisible())
        hooks::quit(0);
#endif
}

void WindowIntro::PushButton2_Pressed() {
    // Ends the program only while the caption reads Quit, letter case ignored; with any other
    // caption the press does nothing.
    if (EqualsCI(PushButton2()->text(), QStringLiteral("Quit")))
        hooks::quit(0);
}
