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
// Characters a browser would not keep in a file's name: "%" starts an escape, "#"
// and "?" end the path, it reads "\" as "/" and drops tab, line feed and carriage
// return; blanks and the other control characters are encoded as well.
QString encodeName(const QString& name) {
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == '%' || u == '#' || u == '?' || u == '\\') {
            out += u'%';
            out += QLatin1Char(kHex[u >> 4]);
            out += QLatin1Char(kHex[u & 0xF]);
        } else {
            out += c;
        }
    }
    return out;
}

bool isWebAddress(const QString& address) {
    return address.contains(QStringLiteral("://"));
}

// Where the file's name ends: after the first ".html", ".htm" or ".pdf" that the
// anchor, the query or the address's end follows at once. An extension anywhere
// else (a folder "sub.html.d", a name "k#1.html" after it) is part of the name.
qsizetype nameEnd(const QString& address) {
    static const QString extensions[] = {QStringLiteral(".html"), QStringLiteral(".htm"),
                                         QStringLiteral(".pdf")};
    for (qsizetype i = 0; i < address.size(); ++i) {
        for (const QString& ext : extensions) {
            const qsizetype end = i + ext.size();
            if (end <= address.size() &&
                QStringView(address).sliced(i, ext.size()).compare(ext, Qt::CaseInsensitive) == 0 &&
                (end == address.size() || address[end] == u'#' || address[end] == u'?'))
                return end;
        }
    }
    return address.size();
}
} // namespace

QString slideUrl(const QString& address) {
    if (isWebAddress(address))
        return address;
    const qsizetype end = nameEnd(address);
    return encodeName(Left(address, end)) + Middle(address, end);
}

namespace {
// Where a link on the page points: a web address as it stands, a local one from
// the home folder two levels up.
QString linkTarget(const QString& address) {
    const QString url = escapeHtml(slideUrl(address));
    return isWebAddress(address) ? url : QStringLiteral("../../") + url;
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
            lines << QStringLiteral("<a href=\"") + linkTarget(address) +
                         QStringLiteral("\" target=\"_blank\">");
            lines << path + QStringLiteral("</a>");
            continue;
        }
        // One image per slide, from whichever extension comes first.
        const qsizetype cut = hasHtml && hasPdf ? qMin(html, pdf) : (hasHtml ? html : pdf);
        // The thumbnail's name is all name: no anchor or query follows it.
        const QString base = Left(address, cut);
        const QString picture = isWebAddress(address)
                                    ? escapeHtml(base)
                                    : QStringLiteral("../../") + escapeHtml(encodeName(base));
        lines << QStringLiteral("<a href=\"") + linkTarget(address) +
                     QStringLiteral("\" target=\"_blank\">");
        lines << QStringLiteral("<img src=\"") + picture +
                     QStringLiteral(".jpg\" class=\"iscale\"><tt>") + Format000(number) +
                     QStringLiteral("</tt></a>");
    }
    lines << QStringLiteral("</span></p>") << QStringLiteral("</BODY>")
          << QStringLiteral("</HTML>");
    return lines;
}

} // namespace contents
