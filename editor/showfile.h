#pragma once
// The show page: the lines SAVE SHOW writes, the reading of those lines back
// into slides, and the walk that makes ADD's addresses relative to the home
// folder. Plain functions on values, so each rule is tested on its own.
#include <QString>
#include <QStringList>
#include <vector>

namespace showfile {

// An address as the content of a JavaScript string between double quotes:
// "\" -> "\\", '"' -> "\"", and "<" (so "</script>" cannot end the page's
// script), every character below U+0020 and U+2028/U+2029 (which would break
// the line) as "\uXXXX" with capital hex digits ("<" -> "\u003C"). An address
// without those characters comes back unchanged.
QString escapeJs(const QString& address);
// Undoes exactly the escapes of escapeJs (hex digits in either case); any other
// backslash stays as it is.
QString unescapeJs(const QString& text);

// The address as a slide line writes it: a ".jpg" after the first character
// (case ignored) and whatever follows it become ".html".
QString writtenAddress(const QString& address);
// slide[$i++]="..." for one slide.
QString slideLine(const QString& address);
// The whole page for the slides in show order (21 lines plus one per slide).
QStringList pageLines(const QStringList& addresses);

struct Slide {
    QString address;
    bool web = false; // read from a line holding ":"; its picture is drawn, not loaded
};
// The address held by a line: the text after its first double quote up to the
// next unescaped one, unescaped; empty when the line holds no closing quote.
QString lineAddress(const QString& line);
// One line of a show page: true and the slide when the line adds a slide.
bool readLine(const QString& line, Slide& slide);
// Every slide of a page in file order.
std::vector<Slide> readLines(const QStringList& lines);

// Where a local slide's thumbnail lies: home + "/" + name, or for a name that
// begins with "../", the home folder's parent followed by the name without its
// first two characters. homeParent is only used for "../" names.
QString thumbnailPath(const QString& home, const QString& homeParent, const QString& thumbName);
bool thumbnailNeedsHomeParent(const QString& thumbName);

// The message when slides do not fit the arrays (indices 1 to 1000).
QString notAddedMessage(qint64 count);

// A file or folder name up to its first "." (whole when it holds none).
QString nameBeforeDot(const QString& name);

// The address of the file at native path `file` relative to the home folder,
// given the show's location `showpath`: both paths are cut at the start of the
// component where they first differ (case ignored), and one "../" is added for
// every component of showpath's rest beyond its last two.
QString relativeAddress(const QString& file, const QString& showpath);

} // namespace showfile
