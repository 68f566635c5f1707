#pragma once
// The contents page: an HTML 4.01 Strict page with one numbered thumbnail link per
// slide, written into the home folder's slides/contents.
#include <QString>
#include <QStringList>

namespace contents {

// The page's name: the file name up to its first "." (the whole name when it holds none).
QString pageName(const QString& fileName);

// The text put between quotes or tags on the page: & " < > escaped.
QString escapeHtml(const QString& text);

// A slide's address as a browser must be given it to reach the slide's own file.
// A web address (one holding "://") stands as it is. A local one keeps its anchor or
// query: the first "#" or "?" after the end of its first ".html" or ".pdf" (letter
// case ignored) starts it, and it is written as it stands. Everything before that,
// the file's name, has "%", "#", "?", "\", blanks and control characters
// percent-encoded. The show's navigation script reads addresses the same way.
QString slideUrl(const QString& address);

// Every line of the page saved under fileName that lists the given slide addresses
// (slide 1 first), without line ends.
QStringList pageLines(const QString& fileName, const QStringList& addresses);

// True when the last slide is the contents slide that a page of this file name
// replaces (its address holds "slides/contents/" + fileName, letter case ignored).
bool replacesLastSlide(const QString& lastAddress, const QString& fileName);

} // namespace contents
