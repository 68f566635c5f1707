#include "platform/text.h"

#include <cmath>
#include <limits>

namespace platform {

double Val(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && (t[i] == u' ' || t[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    // isDigit alone also accepts the digits of other scripts; the < 128 test keeps only 0-9.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].unicode() < 128 && t[i].isDigit()) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point, such as "+" or "-.", has no digits and gives 0.
    if (digits == 0)
        return 0.0;
    qsizetype end = i;
    // An exponent counts only with at least one digit: for "2e" or "2e+", end stays after the 2,
    // so the result is 2.
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && t[j].unicode() < 128 && t[j].isDigit()) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            end = j;
    }
    bool ok = false;
    const double v = t.mid(start, end - start).toDouble(&ok);
    return ok ? v : 0.0;
}

qint64 ValInt(const QString& t) {
    const double v = std::trunc(Val(t));
    if (std::isnan(v))
        return 0;
    // The bounds sit a little below ±2^63, so the cast below stays in range; any value from 9.2e18
    // upward gives the maximum.
    if (v >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(v);
}

QString Str(qint64 n) { return QString::number(n); }

qsizetype IndexOf(const QString& t, const QString& find) {
    return t.indexOf(find, 0, Qt::CaseInsensitive);
}

QString Middle(const QString& t, qsizetype start) {
    if (start < 0)
        start = 0;
    if (start >= t.size())
        return QString();
    return t.mid(start);
}

QString Middle(const QString& t, qsizetype start, qsizetype length) {
    if (length < 0)
        return QString();
    if (start < 0)
        start = 0;
    if (start >= t.size())
        return QString();
    return t.mid(start, length);
}

QString Left(const QString& t, qsizetype n) { return n <= 0 ? QString() : t.left(n); }

qsizetype CountFields(const QString& t, const QString& separator) {
    if (t.isEmpty())
        return 0;
    // Separators plus one: "a,b,,c" with "," gives 4, and a non-empty text without the separator
    // gives 1.
    return t.count(separator, Qt::CaseInsensitive) + 1;
}

QString Format000(qint64 n) {
    // The sign goes before the padding: -7 gives "-007".
    if (n < 0)
        return QStringLiteral("-") + Format000(-n);
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

bool EqualsCI(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int CompareCI(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A match at position 0 does not count, so "abc" with "a" gives false.
bool ContainsAfterFirst(const QString& t, const QString& find) { return IndexOf(t, find) >= 1; }

QString ReplaceExtension(const QString& t, const QString& ext, const QString& replacement) {
    const qsizetype k = IndexOf(t, ext);
    // A match at position 0, or no match, leaves t as it is. "a.JPG.x" with ".jpg" and ".png"
    // gives "a.png", because everything from the match on is dropped.
    if (k < 1)
        return t;
    return t.left(k) + replacement;
}

} // namespace platform
