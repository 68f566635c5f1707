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
// A web address (one holding "://") stands as it is. In a local one the file's name
// ends at the first ".html", ".htm" or ".pdf" (letter case ignored) that is directly
// followed by "#", "?" or the end of the address; what follows is the anchor or
// query, written as it stands. With no such extension the whole address is the
// name. The name has "%", "#", "?", "\", blanks and control characters
// percent-encoded. The show's navigation script reads addresses the same way.
QString slideUrl(const QString& address);

// Every line of the page saved under fileName that lists the given slide addresses
// (slide 1 first), without line ends.
QStringList pageLines(const QString& fileName, const QStringList& addresses);

// True when the last slide is the contents slide that a page of this file name
// replaces (its address holds "slides/contents/" + fileName, letter case ignored).
bool replacesLastSlide(const QString& lastAddress, const QString& fileName);

} // namespace contents
