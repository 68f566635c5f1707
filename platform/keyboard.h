#pragma once
#include <Qt>

namespace platform::keyboard {
// The physical Shift and Control keys as the current input event carries them
// (outside an event, as the system reports them now). On macOS Control is Meta.
bool ShiftKey();
bool ControlKey();
// Set by controls while they run a handler for an input event.
class EventModifiersScope {
public:
    explicit EventModifiersScope(Qt::KeyboardModifiers m);
    ~EventModifiersScope();

private:
    bool m_had;
    Qt::KeyboardModifiers m_prev;
};
} // namespace platform::keyboard
