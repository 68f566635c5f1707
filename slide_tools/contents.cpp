#include "slide_tools/contents.h"

#include "platform/text.h"

using namespace platform;

namespace contents {

QString pageName(const QString& fileName) {
    const qsizetype dot = IndexOf(fileName, QStringLiteral("."));
    return dot < 0 ? fileName : Left(fileName, dot);
}

QString escapeHtml(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {
// A local path as a link target or picture source: "%", "#" and "?" are part of
// the file's name, not an escape, a fragment or a query.
QString encodeLocalPath(const QString& path) {
    QString out;
    out.reserve(path.size());
    for (const QChar c : path) {
        switch (c.unicode()) {
        case '%':
            out += QStringLiteral("%25");
            break;
        case '#':
            out += QStringLiteral("%23");
            break;
        case '?':
            out += QStringLiteral("%3F");
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool isWebAddress(const QString& address) {
    return address.contains(QStringLiteral("://"));
}

// Where a link or picture on the page points: a web address as it stands, a
// local one from the home folder two levels up.
QString target(const QString& address, bool web) {
    return web ? escapeHtml(address)
               : QStringLiteral("../../") + escapeHtml(encodeLocalPath(address));
}
} // namespace

bool replacesLastSlide(const QString& lastAddress, const QString& fileName) {
    return IndexOf(lastAddress, QStringLiteral("slides/contents/") + fileName) >= 0;
}

QStringList pageLines(const QString& fileName, const QStringList& addresses) {
    const QString name = escapeHtml(pageName(fileName));
    QStringList lines = {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\">"),
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE>Contents</TITLE>"),
        QStringLiteral(
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"thumbnail.css\" type=\"text/css\">"),
        QStringLiteral("<script src=\"../../insertimage.txt\" type=\"text/javascript\"></script>"),
        QStringLiteral("<script src=\"thumbnail.js\" type=\"text/javascript\"></script>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY BGCOLOR=\"#ffffff\">"),
        QStringLiteral("<script src=\"header.js\" type=\"text/javascript\"></script>"),
        QStringLiteral("<table width=\"100%\"><tr><td><div id='sizetest'><a "
                       "href=\"../../index.html?") +
            name + QStringLiteral("\">") + name + QStringLiteral(" slide show</a></div></td>"),
        QStringLiteral("<td align=\"right\"><script src=\"thumbnailsize.js\" "
                       "type=\"text/javascript\"></script>"),
        QStringLiteral("</td></tr></table>"),
        QStringLiteral("<p align=\"center\">"),
        QStringLiteral("<span>"),
    };
    qint64 number = 0;
    for (const QString& address : addresses) {
        ++number;
        const QString path = escapeHtml(address);
        const qsizetype html = IndexOf(address, QStringLiteral(".html"));
        const qsizetype pdf = IndexOf(address, QStringLiteral(".pdf"));
        const bool hasHtml = html >= 1;
        const bool hasPdf = pdf >= 1;
        if (!hasHtml && !hasPdf) {
            // No thumbnail to show: the address itself is the link's text. A web
            // address is linked as it stands.
            const QString href = target(address, address.contains(u':'));
            lines << QStringLiteral("<a href=\"") + href + QStringLiteral("\" target=\"_blank\">");
            lines << path + QStringLiteral("</a>");
            continue;
        }
        // One image per slide, from whichever extension comes first.
        const qsizetype cut = hasHtml && hasPdf ? qMin(html, pdf) : (hasHtml ? html : pdf);
        const bool web = isWebAddress(address);
        lines << QStringLiteral("<a href=\"") + target(address, web) +
                     QStringLiteral("\" target=\"_blank\">");
        lines << QStringLiteral("<img src=\"") + target(Left(address, cut), web) +
                     QStringLiteral(".jpg\" class=\"iscale\"><tt>") + Format000(number) +
                     QStringLiteral("</tt></a>");
    }
    lines << QStringLiteral("</span></p>") << QStringLiteral("</BODY>")
          << QStringLiteral("</HTML>");
    return lines;
}

} // namespace contents
