/*
 * Turns an exception that escaped a handler into a message box naming its class and, when present,
 * its message.
 */
#include "platform/exceptions.h"

#include "platform/hooks.h"

namespace platform {

void unhandledException(const QString& className, const QString& message) {
    QString text = QStringLiteral("An exception of class ") + className +
                   QStringLiteral(" was not handled.");
    if (!message.isEmpty())
        text += QStringLiteral("\n") + message;
    hooks::messageBox(text);
}

void guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const RuntimeException& e) {
        // Caught first, so the virtual className() names the actual subclass, such as IOException.
        unhandledException(e.className(), e.message());
    } catch (const std::exception& e) {
        // Any other standard exception is reported as RuntimeException with what() as its text;
        // throws of other types still escape.
        unhandledException(QStringLiteral("RuntimeException"), QString::fromUtf8(e.what()));
    }
}

} // namespace platform
