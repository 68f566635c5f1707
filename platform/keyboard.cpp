/*
 * Reports Shift and Control from modifiers pinned by an EventModifiersScope while one is alive,
 * otherwise from a fresh system query. Each scope saves the earlier state and restores it on
 * destruction, so nested scopes unwind in order.
 */
#include "platform/keyboard.h"

#include <QGuiApplication>

namespace platform::keyboard {

namespace {
bool g_have = false;
Qt::KeyboardModifiers g_mods;

Qt::KeyboardModifiers current() {
    return g_have ? g_mods : QGuiApplication::queryKeyboardModifiers();
}
} // namespace

bool ShiftKey() { return current().testFlag(Qt::ShiftModifier); }

bool ControlKey() {
#ifdef Q_OS_MACOS
    // Qt reports the physical Control key as Meta on macOS.
    return current().testFlag(Qt::MetaModifier);
#else
    return current().testFlag(Qt::ControlModifier);
#endif
}

EventModifiersScope::EventModifiersScope(Qt::KeyboardModifiers m) : m_had(g_have), m_prev(g_mods) {
    g_have = true;
    g_mods = m;
}

EventModifiersScope::~EventModifiersScope() {
    g_have = m_had;
    g_mods = m_prev;
}

} // namespace platform::keyboard
