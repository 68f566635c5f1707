#pragma once
// Text functions with the exact semantics the program's rules rely on:
// 0-based positions, letter case ignored in searches and comparisons.
#include <QString>
#include <QtGlobal>

namespace platform {

// The number at the start of t after leading blanks (sign, digits, fraction,
// exponent); 0 when t does not begin with a number.
double Val(const QString& t);
// Val cut toward zero, saturated to the 64-bit range.
qint64 ValInt(const QString& t);
QString Str(qint64 n);
// 0-based position of the first occurrence of find, letter case ignored; -1 when absent.
qsizetype IndexOf(const QString& t, const QString& find);
// From start to the end; empty when start is at or past the end.
QString Middle(const QString& t, qsizetype start);
// At most length characters from start; empty for a negative length.
QString Middle(const QString& t, qsizetype start, qsizetype length);
QString Left(const QString& t, qsizetype n);
qsizetype CountFields(const QString& t, const QString& separator);
// At least three digits, zero-filled.
QString Format000(qint64 n);
bool EqualsCI(const QString& a, const QString& b);
// Three-way comparison ignoring letter case: <0, 0, >0.
int CompareCI(const QString& a, const QString& b);
// True when find occurs in t after its first character (letter case ignored).
bool ContainsAfterFirst(const QString& t, const QString& find);
// Text before the first occurrence of ext (letter case ignored) + replacement,
// when ext occurs after the first character; t unchanged otherwise.
QString ReplaceExtension(const QString& t, const QString& ext, const QString& replacement);

} // namespace platform
