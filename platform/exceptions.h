#pragma once
// The runtime's exceptions. Handlers that the program lets fail go through
// guard(), which hands anything uncaught to the unhandled-error report.
#include <QString>
#include <functional>
#include <stdexcept>

namespace platform {

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    virtual QString className() const { return QStringLiteral("RuntimeException"); }
    QString message() const { return m_message; }

private:
    QString m_message;
};

class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const QString& what = QStringLiteral("object is nil"))
        : RuntimeException(what) {}
    QString className() const override { return QStringLiteral("NilObjectException"); }
};

class IOException : public RuntimeException {
public:
    explicit IOException(const QString& what) : RuntimeException(what) {}
    QString className() const override { return QStringLiteral("IOException"); }
};

class NetworkException : public RuntimeException {
public:
    explicit NetworkException(const QString& what) : RuntimeException(what) {}
    QString className() const override { return QStringLiteral("NetworkException"); }
};

// A reply longer than the caller would take; it was cut off unread.
class ReplyTooLongException : public NetworkException {
public:
    explicit ReplyTooLongException(const QString& what) : NetworkException(what) {}
    QString className() const override { return QStringLiteral("ReplyTooLongException"); }
};

class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(const QString& what) : RuntimeException(what) {}
    QString className() const override { return QStringLiteral("OutOfBoundsException"); }
};

// Runs fn; an exception that escapes it is reported through unhandledException()
// so that one failing handler never takes the whole program down.
void guard(const std::function<void()>& fn);
// The report of an exception that no handler caught: a message box naming it.
void unhandledException(const QString& className, const QString& message);

} // namespace platform
