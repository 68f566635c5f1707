#pragma once
#include <QDateTime>
#include <QString>

namespace platform {
// The locale's short date and time, with every character that a file name may not
// hold replaced, so the text always makes a valid name.
QString dateTimeText(const QDateTime& when = QDateTime::currentDateTime());
} // namespace platform
