/*
 * Writes and reads the show page: a fixed HTML frame around one JavaScript string line per slide,
 * plus the reader that finds those lines again. escapeJs and unescapeJs are paired, so an address
 * written by slideLine comes back from lineAddress as written, apart from ".jpg" having become
 * ".html". Escaping means no address can end the string or the page's script. The remaining
 * helpers build thumbnail paths, the overflow message and addresses relative to the home folder,
 * all from plain strings.
 */
#include "editor/showfile.h"

#include "platform/text.h"

using namespace platform;

namespace showfile {

namespace {
const QChar kQuote = u'"';
const QChar kBackslash = u'\\';

// Characters that would end the string or the script if written raw: line
// breaks, other control characters and "<" (so "</script>" cannot appear).
bool writtenAsUnicodeEscape(char16_t c) {
    // U+2028 and U+2029 end a line in JavaScript source, so left raw they would break the string
    // literal.
    return c < 0x20 || c == u'<' || c == 0x2028 || c == 0x2029;
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // -1 marks a non-hex character so the caller rejects the whole escape.
    return -1;
}
} // namespace

QString escapeJs(const QString& address) {
    QString out;
    out.reserve(address.size());
    for (const QChar c : address) {
        if (c == kBackslash)
            out += QStringLiteral("\\\\");
        else if (c == kQuote)
            out += QStringLiteral("\\\"");
        else if (writtenAsUnicodeEscape(c.unicode()))
            out += QStringLiteral("\\u") +
                   QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        else
            out += c;
    }
    return out;
}

QString unescapeJs(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A backslash as the last character has nothing after it and is copied as it stands.
        if (c == kBackslash && i + 1 < n) {
            const QChar next = text[i + 1];
            if (next == kBackslash || next == kQuote) {
                out += next;
                ++i;
                continue;
            }
            // Only the \uXXXX escapes the writer makes; hex digits in either case.
            if (next == u'u' && i + 5 < n) {
                char16_t value = 0;
                bool hex = true;
                for (qsizetype k = i + 2; k < i + 6 && hex; ++k) {
                    const int d = hexValue(text[k]);
                    hex = d >= 0;
                    // Once a digit fails, hex is false, the loop ends and value is never used.
                    value = char16_t(value * 16 + (hex ? d : 0));
                }
                if (hex && writtenAsUnicodeEscape(value)) {
                    out += QChar(value);
                    i += 5;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

QString writtenAddress(const QString& address) {
    return ReplaceExtension(address, QStringLiteral(".jpg"), QStringLiteral(".html"));
}

QString slideLine(const QString& address) {
    // The page stores showlist.html as entry 0 with $i starting at 0, so these lines fill slide 1
    // onwards in list order.
    return QStringLiteral("slide[$i++]=") + kQuote + escapeJs(writtenAddress(address)) + kQuote;
}

QStringList pageLines(const QStringList& addresses) {
    const QString q = kQuote;
    QStringList lines;
    // 21 fixed lines: 14 before the slide lines and 7 after them.
    lines.reserve(21 + addresses.size());
    lines << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
          << QStringLiteral("<TITLE>Contents</TITLE>")
          << QStringLiteral("<META HTTP-EQUIV=") + q + QStringLiteral("Content-Type") + q +
                 QStringLiteral(" CONTENT=") + q + QStringLiteral("text/html; charset=iso-8859-1") +
                 q + QStringLiteral(">")
          << QStringLiteral("<script language=") + q + QStringLiteral("JavaScript") + q +
                 QStringLiteral(" src=") + q + QStringLiteral("../navigation/navigation.js") + q +
                 QStringLiteral("></script>")
          << QStringLiteral("</HEAD>") << QStringLiteral("<script>")
          << QStringLiteral("var slide=new Array()") << QStringLiteral("$i=0")
          << QStringLiteral("slide[$i++]=") + q + QStringLiteral("showlist.html") + q
          << QStringLiteral("//MAKE NO EDITS ABOVE")
          << QStringLiteral("//Define pages in order to be shown, starting with slide 1. ")
          << QStringLiteral("//Use addressing relative to this directory.") << QString();
    for (const QString& a : addresses)
        lines << slideLine(a);
    lines << QString() << QStringLiteral("//MAKE NO EDITS BELOW") << QStringLiteral("forward()")
          << QStringLiteral("</script>")
          << QStringLiteral("<BODY BGCOLOR=") + q + QStringLiteral("#ffffff") + q +
                 QStringLiteral(" onLoad=") + q +
                 QStringLiteral("self.focus(); insertnavigation();") + q +
                 QStringLiteral(" onresize=") + q + QStringLiteral("insertnavigation();") + q +
                 QStringLiteral(">")
          << QStringLiteral("<div id=") + q + QStringLiteral("navigationframe") + q +
                 QStringLiteral(" ><NOSCRIPT><h2>ENABLE JAVASCRIPT TO SHOW SLIDES</h2></NOSCRIPT>"
                                "</div></BODY>")
          << QStringLiteral("</HTML>");
    return lines;
}

QString lineAddress(const QString& line) {
    // Text before the first quote, such as slide[$i++]=, is ignored.
    const qsizetype open = line.indexOf(kQuote);
    if (open < 0)
        return QString();
    const qsizetype n = line.size();
    qsizetype i = open + 1;
    while (i < n) {
        const QChar c = line[i];
        if (c == kBackslash && i + 1 < n && (line[i + 1] == kBackslash || line[i + 1] == kQuote)) {
            i += 2;
            continue;
        }
        if (c == kQuote)
            return unescapeJs(line.mid(open + 1, i - open - 1));
        ++i;
    }
    return QString();
}

bool readLine(const QString& line, Slide& slide) {
    // Any line containing ":" is taken as a web slide before the "slide[" test, whether or not it
    // holds "slide[".
    if (line.contains(u':')) {
        slide.address = lineAddress(line);
        slide.web = true;
        return true;
    }
    if (IndexOf(line, QStringLiteral("slide[")) < 0)
        return false;
    const QString address = lineAddress(line);
    // showlist.html is the page's own entry 0, not a slide; the comparison ignores case.
    if (EqualsCI(address, QStringLiteral("showlist.html")))
        return false;
    slide.address = address;
    slide.web = false;
    return true;
}

std::vector<Slide> readLines(const QStringList& lines) {
    std::vector<Slide> slides;
    for (const QString& line : lines) {
        Slide s;
        if (readLine(line, s))
            slides.push_back(std::move(s));
    }
    return slides;
}

bool thumbnailNeedsHomeParent(const QString& thumbName) {
    return thumbName.startsWith(QStringLiteral("../"));
}

QString thumbnailPath(const QString& home, const QString& homeParent, const QString& thumbName) {
    if (!thumbnailNeedsHomeParent(thumbName))
        return home + u'/' + thumbName;
    return homeParent + Middle(thumbName, 2);
}

QString notAddedMessage(qint64 count) {
    // Only a count of exactly 1 takes the singular; 0 and every other count take "slides".
    return Str(count) + (count == 1 ? QStringLiteral(" slide") : QStringLiteral(" slides")) +
           QStringLiteral(" could not be added: a show holds at most 1000 slides.");
}

QString nameBeforeDot(const QString& name) {
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString relativeAddress(const QString& file, const QString& showpath) {
    const qsizetype shorter = qMin(file.size(), showpath.size());
    qsizetype d = 0;
    // d ends as the length of the common prefix, comparing case-folded characters.
    while (d < shorter && file[d].toCaseFolded() == showpath[d].toCaseFolded())
        ++d;
    // Equal texts never differ: the walk stops at their end.
    const qsizetype slash = d > 0 ? showpath.lastIndexOf(u'/', d - 1) : -1;
    const qsizetype c = slash + 1;
    const QString rest = Middle(showpath, c);
    QString address = Middle(file, c);
    // Example: showpath "/u/home/shows/a/show.html", file "/u/home/pics/x.jpg": they differ at 8,
    // the slash before that is at 7, rest is "shows/a/show.html" with 3 fields, so ups is 1 and
    // the result is "../pics/x.jpg".
    const qsizetype ups = CountFields(rest, QStringLiteral("/")) - 2;
    for (qsizetype i = 0; i < ups; ++i)
        address.prepend(QStringLiteral("../"));
    return address;
}

} // namespace showfile
