#include "platform/datetime.h"

#include <QLocale>

namespace platform {

QString dateTimeText(const QDateTime& when) {
    QString t = QLocale().toString(when, QLocale::ShortFormat);
    // Seconds keep two captures made in the same minute apart.
    t += QStringLiteral(" ") + when.toString(QStringLiteral("ss"));
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : t)
        if (bad.contains(c) || c.unicode() < 32)
            c = u'-';
    if (t.startsWith(u'.'))
        t[0] = u'-';
    return t;
}

} // namespace platform
