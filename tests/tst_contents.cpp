// MAKE CONTENTS SLIDE: the page it writes, byte for byte, and the contents slide.
#include "editor/module1.h"
#include "editor/window1.h"
#include "slide_tools/contents.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>

using namespace testsupport;

namespace {

// Head of the expected page as sixteen lines. The @NAME@ marks are filled in by page(). The index
// link sits on line index 11, which pageNameAndNumbers checks. The entries start at index 16.
const char* const kHead =
    R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" "http://www.w3.org/TR/html4/strict.dtd">
<HTML>
<HEAD>
<TITLE>Contents</TITLE>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=iso-8859-1">
<link rel="stylesheet" href="thumbnail.css" type="text/css">
<script src="../../insertimage.txt" type="text/javascript"></script>
<script src="thumbnail.js" type="text/javascript"></script>
</HEAD>
<BODY BGCOLOR="#ffffff">
<script src="header.js" type="text/javascript"></script>
<table width="100%"><tr><td><div id='sizetest'><a href="../../index.html?@NAME@">@NAME@ slide show</a></div></td>
<td align="right"><script src="thumbnailsize.js" type="text/javascript"></script>
</td></tr></table>
<p align="center">
<span>
)";
// Closing part of the expected page. Split on line feeds, it gives the three lines that
// entriesForEveryKindOfAddress counts after the entries.
const char* const kTail = "</span></p>\n</BODY>\n</HTML>\n";

// Builds the exact bytes the button should write: head with every @NAME@ replaced, then the
// entries, then the tail, as UTF-8. The name is inserted unescaped, so callers pass plain names
// only.
QByteArray page(const QString& name, const QString& entries) {
    return (QString::fromUtf8(kHead).replace(QStringLiteral("@NAME@"), name) + entries +
            QString::fromUtf8(kTail))
        .toUtf8();
}

// Two-line entry for a local slide that gets a thumbnail. The link prefixes "../../" to the
// encoded path, and the picture is base plus ".jpg". The number is given as text, for example
// "001", so the tests fix the zero padding themselves.
QString entry(const QString& path, const QString& base, const QString& number) {
    return QStringLiteral("<a href=\"../../") + path + QStringLiteral("\" target=\"_blank\">\n") +
           QStringLiteral("<img src=\"../../") + base +
           QStringLiteral(".jpg\" class=\"iscale\"><tt>") + number + QStringLiteral("</tt></a>\n");
}

// Scans rows top..bottom-1 and columns left..right-1. It returns at the first pixel whose
// lightness is under 100 of 255, so an all-white area gives false.
bool hasDarkText(const QImage& img, int top, int bottom, int left, int right) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (img.pixelColor(x, y).lightness() < 100)
                return true;
    return false;
}

} // namespace

// Drives the contents button and the contents module's pure helpers. init() gives every test a
// fresh home folder, so files written by one test never reach the next.
class ContentsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Home folder made by makeHome inside the temporary directory; show paths and contents paths
    // are built from it.
    QString m_home;
    // Folder where the tests save contents pages and where the save dialog is expected to open.
    QString m_contents;

    // Starts the main window first, then sets the show's name and path. Done in that order, the
    // values the button reads are these and not whatever the window set up on start.
    Window1* openShow(const QString& name) {
        Window1* w = startAndShowMain();
        Module1::showname = name;
        Module1::showpath = m_home + QStringLiteral("/shows/") + name + QStringLiteral(".html");
        return w;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Runs before every test function: program state is reset, the temporary folder is wiped and
    // recreated, then a new home is made inside it.
    void init() {
        resetProgram();
        // removeRecursively also deletes the folder itself, so mkpath has to recreate it before
        // makeHome can use it.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_home = makeHome(m_dir.path());
        m_contents = m_home + QStringLiteral("/slides/contents");
    }
    void cleanupTestCase() { resetProgram(); }

    // ---- the page lines on their own ----

    void entriesForEveryKindOfAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        // Each row gives one slide address and the two lines pageLines should write for it as
        // slide 1.
        QTest::newRow("html") << "slides/a/page.html"
                              << entry("slides/a/page.html", "slides/a/page", "001");
        // The extension is matched without regard to letter case, and the address keeps its case.
        // Only ".jpg" is added to the thumbnail base.
        QTest::newRow("pdf, letter case kept")
            << "slides/doc.PDF" << entry("slides/doc.PDF", "slides/doc", "001");
        QTest::newRow("anchor after .html kept, thumbnail from the name")
            << "slides/c.html#part2" << entry("slides/c.html#part2", "slides/c", "001");
        // The name ends at ".PDF" followed by "#". So the "#" inside "a#1" is encoded as %23 in
        // both link and thumbnail, while "#page=2" is kept.
        QTest::newRow("anchor after .PDF kept, name encoded")
            << "slides/a#1.PDF#page=2" << entry("slides/a%231.PDF#page=2", "slides/a%231", "001");
        // Each character is encoded in the name: "#" becomes %23, blank %20, "?" %3F. "%" becomes
        // %25, so an existing "%20" turns into "%2520" rather than being taken as already encoded.
        QTest::newRow("hash, question mark, percent and blank")
            << "slides/a#1 b?c%20d.html"
            << entry("slides/a%231%20b%3Fc%2520d.html", "slides/a%231%20b%3Fc%2520d", "001");
        // Backslash, tab and line feed in the name are percent-encoded. The anchor after ".pdf" is
        // not encoded, only HTML-escaped, so "&" becomes "&amp;".
        QTest::newRow("backslash, tab and line feed, anchor escaped")
            << "slides/x\\y\tz\n.pdf#a&b"
            << entry("slides/x%5Cy%09z%0A.pdf#a&amp;b", "slides/x%5Cy%09z%0A", "001");
        // Worked case: slideUrl gives "slides/%25&%23\"%3F.pdf". HTML escaping then turns "&" into
        // "&amp;" and the quote into "&quot;", giving the expected href. The base is the same
        // string without ".pdf".
        QTest::newRow("pdf with hash, percent and escaped characters")
            << "slides/%&#\"?.pdf"
            << entry("slides/%25&amp;%23&quot;%3F.pdf", "slides/%25&amp;%23&quot;%3F", "001");
        // A web address gets no "../../" prefix and no percent encoding. Its thumbnail is still
        // the address cut before ".html" plus ".jpg", and the query's "&" is escaped.
        QTest::newRow("web address with .html")
            << "https://example.org/a%20b.html?x=1&y=2#top"
            << "<a href=\"https://example.org/a%20b.html?x=1&amp;y=2#top\" target=\"_blank\">\n"
               "<img src=\"https://example.org/a%20b.jpg\" class=\"iscale\"><tt>001</tt></a>\n";
        QTest::newRow("web address with .pdf")
            << "http://example.org/doc.pdf"
            << "<a href=\"http://example.org/doc.pdf\" target=\"_blank\">\n"
               "<img src=\"http://example.org/doc.jpg\" class=\"iscale\"><tt>001</tt></a>\n";
        // With both extensions present, the thumbnail base is cut at the earliest one, whichever
        // it is.
        QTest::newRow("both: pdf first")
            << "slides/x.pdf.html" << entry("slides/x.pdf.html", "slides/x", "001");
        QTest::newRow("both: html first")
            << "slides/y.html.pdf" << entry("slides/y.html.pdf", "slides/y", "001");
        // ".htm" gets no thumbnail. The entry is a link whose text is the address itself, still on
        // two lines.
        QTest::newRow("neither: htm page")
            << "slides/old.htm"
            << "<a href=\"../../slides/old.htm\" target=\"_blank\">\nslides/old.htm</a>\n";
        QTest::newRow("neither: web address")
            << "https://example.org/talk"
            << "<a href=\"https://example.org/talk\" "
               "target=\"_blank\">\nhttps://example.org/talk</a>\n";
        // The href is percent-encoded like any local name, but the visible text is the raw
        // address. Characters such as "?" and "%" stay readable there.
        QTest::newRow("neither: local page, text kept readable")
            << "slides/what? #100%.htm"
            << "<a href=\"../../slides/what%3F%20%23100%25.htm\" target=\"_blank\">\n"
               "slides/what? #100%.htm</a>\n";
        // Without "://" the address is local: it gets the "../../" prefix, and the colon is not
        // encoded.
        QTest::newRow("neither: a colon alone makes no web address")
            << "slides/12:30.htm"
            << "<a href=\"../../slides/12:30.htm\" target=\"_blank\">\nslides/12:30.htm</a>\n";
        QTest::newRow("neither: web address with query and fragment")
            << "https://example.org/a?b=1#c%20"
            << "<a href=\"https://example.org/a?b=1#c%20\" "
               "target=\"_blank\">\nhttps://example.org/a?b=1#c%20</a>\n";
        // An extension at position 0 leaves no name before it, so no thumbnail entry is written
        // and the address is listed as plain text.
        QTest::newRow("extension at the first character") << ".html"
                                                          << "<a href=\"../../.html\" "
                                                             "target=\"_blank\">\n.html</a>\n";
        QTest::newRow("extension at the first character, not ending the name")
            << ".html #top"
            << "<a href=\"../../.html%20%23top\" target=\"_blank\">\n.html #top</a>\n";
        // The thumbnail base is cut at the first ".html" anywhere, here inside a folder name. The
        // href uses the name rule instead, which only ends at the final ".html", so the "#" in the
        // file's name is encoded.
        QTest::newRow("folder named .html: hash in the file's name")
            << "slides/odd/sub.html.d/k#1.html"
            << entry("slides/odd/sub.html.d/k%231.html", "slides/odd/sub", "001");
        QTest::newRow("folder named .html: question mark in the file's name")
            << "slides/odd/sub.html.d/m?1.html"
            << entry("slides/odd/sub.html.d/m%3F1.html", "slides/odd/sub", "001");
        QTest::newRow("folder named .pdf: hash in the file's name")
            << "slides/odd/dir.pdf.x/r#2.html"
            << entry("slides/odd/dir.pdf.x/r%232.html", "slides/odd/dir", "001");
        // The name ends at the first ".html" directly followed by "#". The "1.html" after it is
        // anchor text and is kept as it is.
        QTest::newRow("anchor after .html that looks like a name")
            << "slides/a.html#1.html" << entry("slides/a.html#1.html", "slides/a", "001");
        QTest::newRow("neither: htm page with an anchor")
            << "slides/e.htm#intro"
            << "<a href=\"../../slides/e.htm#intro\" target=\"_blank\">\nslides/e.htm#intro</a>\n";
        // HTML escaping comes after percent encoding. The blank becomes %20, while &, quotes and
        // angle brackets become entities in both href and thumbnail.
        QTest::newRow("escaped") << "slides/a&b \"<x>\".html"
                                 << entry("slides/a&amp;b%20&quot;&lt;x&gt;&quot;.html",
                                          "slides/a&amp;b%20&quot;&lt;x&gt;&quot;", "001");
    }
    void entriesForEveryKindOfAddress() {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        // pageLines returns the page split into lines, with no empty line after the final line
        // feed.
        const QStringList lines = contents::pageLines(QStringLiteral("show.html"), {address});
        // 16 head lines, two lines for the single entry, and three tail lines.
        QCOMPARE(lines.size(), 16 + 2 + 3);
        // Rejoins the two entry lines with the final line feed put back, so the result can be
        // compared with entry() output directly.
        QCOMPARE(lines.mid(16, 2).join(u'\n') + u'\n', expected);
    }

    // What a browser is given for a slide: the file's name encoded, an anchor or a
    // query after the name kept, a web address as it stands.
    void slideUrlKeepsAnchorsAndEncodesNames_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "slides/a/page.html"
                               << "slides/a/page.html";
        QTest::newRow("anchored .html") << "slides/c.html#part2"
                                        << "slides/c.html#part2";
        QTest::newRow("anchored .HTML, letter case kept") << "slides/talks/Part2.HTML#top"
                                                          << "slides/talks/Part2.HTML#top";
        QTest::newRow("anchored .PDF") << "slides/d.PDF#page=2"
                                       << "slides/d.PDF#page=2";
        QTest::newRow("query after .pdf") << "slides/doc.pdf?x=1#y"
                                          << "slides/doc.pdf?x=1#y";
        // Only the file's name part is encoded: a "#" there would otherwise start an anchor in the
        // browser.
        QTest::newRow("hash in the name") << "slides/a#1.html"
                                          << "slides/a%231.html";
        QTest::newRow("question mark in the name") << "slides/q?x=1.html"
                                                   << "slides/q%3Fx=1.html";
        // "%" is always encoded as %25, even when it already starts an escape, so the browser asks
        // for the literal file name.
        QTest::newRow("percent in the name") << "slides/p%20c.html"
                                             << "slides/p%2520c.html";
        QTest::newRow("backslash in the name") << "slides/back\\slash.html"
                                               << "slides/back%5Cslash.html";
        QTest::newRow("tab in the name") << "slides/tab\there.html"
                                         << "slides/tab%09here.html";
        // Every control character in the name is encoded as two upper-case hex digits after "%".
        QTest::newRow("line feed, carriage return and other controls")
            << QStringLiteral("slides/a\nb\rc\x01"
                              "d\x1f"
                              "e.pdf")
            << "slides/a%0Ab%0Dc%01d%1Fe.pdf";
        QTest::newRow("blank in the name") << "slides/two words.html"
                                           << "slides/two%20words.html";
        // The name ends at ".HTML" followed by "#". Before it, "#", blank and "?" are encoded;
        // after it, "#top?x" is kept whole.
        QTest::newRow("odd name with an anchor") << "slides/a#1 b?c.HTML#top?x"
                                                 << "slides/a%231%20b%3Fc.HTML#top?x";
        // Nothing after the extension is encoded: blanks, an existing %20, backslash and tab all
        // stay raw.
        QTest::newRow("the anchor stands as it is") << "slides/c.html#a b%20\\c\t"
                                                    << "slides/c.html#a b%20\\c\t";
        // ".pdf" followed by a blank does not end the name, so the name runs on to ".html#" and
        // the blank and "%" in between are encoded.
        QTest::newRow("name runs past the extension to the anchor")
            << "slides/x.pdf 50%.html#top"
            << "slides/x.pdf%2050%25.html#top";
        QTest::newRow("neither extension: all name") << "slides/what? #100%.htm"
                                                     << "slides/what%3F%20%23100%25.htm";
        // Unlike pageLines, slideUrl does accept an extension at position 0 as ending the name.
        // The "#top" is kept as an anchor.
        QTest::newRow("extension at the first character") << ".html#top"
                                                          << ".html#top";
        QTest::newRow("a colon alone makes no web address") << "slides/12:30 talk.html"
                                                            << "slides/12:30%20talk.html";
        // Characters outside the encoded set are returned unchanged, including non-ASCII letters,
        // "&", quotes and angle brackets; HTML escaping happens later in pageLines.
        QTest::newRow("other characters kept") << "slides/Ünï&\"<x>'.html"
                                               << "slides/Ünï&\"<x>'.html";
        // A web address is returned exactly as given, with blanks, backslash and existing escapes
        // untouched.
        QTest::newRow("web address") << "https://example.org/a b%20\\c.html?x=1#top"
                                     << "https://example.org/a b%20\\c.html?x=1#top";
        // The name ends only at an extension directly followed by "#", "?" or the
        // end: folders and names may hold ".html", ".htm" or ".pdf" elsewhere.
        QTest::newRow("folder named .html, hash in the name") << "slides/odd/sub.html.d/k#1.html"
                                                              << "slides/odd/sub.html.d/k%231.html";
        QTest::newRow("folder named .html, question mark in the name")
            << "slides/odd/sub.html.d/m?1.html"
            << "slides/odd/sub.html.d/m%3F1.html";
        QTest::newRow("folder named .pdf, hash in the name") << "slides/odd/dir.pdf.x/r#2.html"
                                                             << "slides/odd/dir.pdf.x/r%232.html";
        QTest::newRow("question mark in the name, no equals sign") << "slides/q?x.html"
                                                                   << "slides/q%3Fx.html";
        QTest::newRow("anchor that looks like a name") << "slides/a.html#1.html"
                                                       << "slides/a.html#1.html";
        QTest::newRow("anchored .htm") << "slides/e.htm#intro"
                                       << "slides/e.htm#intro";
        QTest::newRow("query after .HTM") << "slides/e.HTM?x=1#y"
                                          << "slides/e.HTM?x=1#y";
        // ".htm" followed by "#" ends the name first, so the later ".html" is part of the anchor.
        QTest::newRow("the first extension that ends the name wins") << "slides/k.htm#x.html"
                                                                     << "slides/k.htm#x.html";
        // ".htm" followed by "." ends nothing. With no extension ending the name, the whole
        // address is name and its "#" is encoded.
        QTest::newRow(".htm inside the name") << "slides/x.htm.bak#1"
                                              << "slides/x.htm.bak%231";
        // A blank after the extension does not end the name. The blank and "#" are encoded, unlike
        // the row at 207.
        QTest::newRow("a blank after the extension does not end the name") << ".html #top"
                                                                           << ".html%20%23top";
        QTest::newRow("a line break after the extension does not end the name")
            << "slides/e.htm\n#x"
            << "slides/e.htm%0A%23x";
        // An empty address gives an empty URL.
        QTest::newRow("empty") << ""
                               << "";
    }
    void slideUrlKeepsAnchorsAndEncodesNames() {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QCOMPARE(contents::slideUrl(address), url);
    }

    void pageNameAndNumbers() {
        // The page name is cut at the first dot, so "my.show.html" gives "my". A name without a
        // dot stays whole.
        QCOMPARE(contents::pageName(QStringLiteral("show.html")), QStringLiteral("show"));
        QCOMPARE(contents::pageName(QStringLiteral("my.show.html")), QStringLiteral("my"));
        QCOMPARE(contents::pageName(QStringLiteral("plain")), QStringLiteral("plain"));
        QStringList many;
        for (int i = 1; i <= 1000; ++i)
            many << QStringLiteral("slides/p.html");
        // 1000 entries test the number width and the link count; the page name holds characters
        // that must be escaped.
        const QStringList lines = contents::pageLines(QStringLiteral("a<b>.html"), many);
        // The page name in the header's index link is HTML-escaped in both the query and the link
        // text.
        QVERIFY(lines[11].contains(QStringLiteral("index.html?a&lt;b&gt;\">a&lt;b&gt; slide")));
        QVERIFY(lines[17].endsWith(QStringLiteral("<tt>001</tt></a>")));
        QVERIFY(lines[16 + 2 * 41 + 1].endsWith(QStringLiteral("<tt>042</tt></a>")));
        QVERIFY(lines[16 + 2 * 999 + 1].endsWith(QStringLiteral("<tt>1000</tt></a>")));
        // Every link is closed once, and none nests.
        const QString all = lines.join(u'\n');
        // 1000 entry links plus the header's one index link.
        QCOMPARE(all.count(QStringLiteral("<a ")), 1001);
        QCOMPARE(all.count(QStringLiteral("</a>")), 1001);
    }

    // ---- the button ----

    void emptyShowGivesAnEmptyPageAndSlideOne() {
        // With no slides set, the page has no entries and the contents slide becomes slide 1.
        Window1* w = openShow(QStringLiteral("show"));
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/show.html"));
        QTest::mouseClick(w->PushButtonContents(), Qt::LeftButton);

        // Exactly one save dialog is asked for, with its filter, start folder, suggested name and
        // prompt fixed below.
        QCOMPARE(int(dialogs.requests.size()), 1);
        const platform::FileDialogRequest& r = dialogs.requests[0];
        QCOMPARE(r.kind, platform::FileDialogRequest::SaveFile);
        QCOMPARE(r.filter, QStringLiteral("text/html"));
        QCOMPARE(r.initialFolder.NativePath(), m_contents);
        QCOMPARE(r.suggestedFileName, QStringLiteral("show.html"));
        QCOMPARE(
            r.promptText,
            QStringLiteral("Please use same name as show to save in Zorizirav/slides/contents"));

        // An empty show still gets the full head and tail, byte for byte.
        QCOMPARE(readBytes(m_contents + QStringLiteral("/show.html")),
                 page(QStringLiteral("show"), QString()));
        // The new slide's address is stored relative to the home folder, not as the absolute file
        // the dialog returned.
        QCOMPARE(Module1::ncount, 1);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/contents/show.html"));
        // The contents slide's picture is 400 by 300 on white, with dark text only in a band
        // around the baseline at 150.
        const QImage& pic = Module1::p[1];
        QCOMPARE(pic.size(), QSize(400, 300));
        QCOMPARE(pic.pixelColor(5, 5), QColor(Qt::white));
        QVERIFY(hasDarkText(pic, 110, 151, 50, 120)); // 48-point text on the baseline at 150
        QVERIFY(!hasDarkText(pic, 0, 100, 0, 400));   // nothing above it
        QVERIFY(!hasDarkText(pic, 160, 300, 0, 400)); // nor below
        // The status line names the saved file by its file name only.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide show.html saved"));
        QCOMPARE(Module1::showname, QStringLiteral("show")); // untouched
    }

    // A short grid scrolled to its end sits low on the canvas; the contents slide
    // that starts a new row below it is still drawn where the user sees it.
    void contentsSlideIsDrawnOnAScrolledGrid() {
        Window1* w = startAndShowMain();
        // Four slides are set up with the grid scrolled to its end, so the contents slide is
        // appended as the fifth.
        openScrolledShow(w, 4);
        Module1::showpath = m_home + QStringLiteral("/shows/mine.html");
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/mine.html"));
        QTest::mouseClick(w->PushButtonContents(), Qt::LeftButton);
        QCOMPARE(Module1::ncount, 5);
        const QString shown = slideTextShown(w, 5);
        // QVERIFY2 prints the text found at slide 5, so a failure shows what was drawn there.
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }

    void listsHtmlAndPdfSlidesWithTheirNumbers() {
        Window1* w = openShow(QStringLiteral("tour"));
        setSlides({QStringLiteral("slides/doc.PDF"), QStringLiteral("slides/b.htm"),
                   QStringLiteral("slides/a/page.html")});
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/tour.html"));
        w->PushButtonContents()->click();
        // Numbers follow the slide's position in the show: the ".htm" slide gets no number of its
        // own, yet the next slide is still "003".
        const QString entries =
            entry(QStringLiteral("slides/doc.PDF"), QStringLiteral("slides/doc"),
                  QStringLiteral("001")) +
            QStringLiteral(
                "<a href=\"../../slides/b.htm\" target=\"_blank\">\nslides/b.htm</a>\n") +
            entry(QStringLiteral("slides/a/page.html"), QStringLiteral("slides/a/page"),
                  QStringLiteral("003"));
        QCOMPARE(readBytes(m_contents + QStringLiteral("/tour.html")),
                 page(QStringLiteral("tour"), entries));
        // Three slides plus the contents slide appended at position 4.
        QCOMPARE(Module1::ncount, 4);
        QCOMPARE(Module1::path[4], QStringLiteral("slides/contents/tour.html"));
    }

    void secondRunReplacesTheContentsSlide() {
        Window1* w = openShow(QStringLiteral("show"));
        setSlides({QStringLiteral("slides/a.html")});
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/show.html"));
        // Two answers are queued, one for each of the two clicks.
        dialogs.answer(m_contents + QStringLiteral("/show.html"));
        w->PushButtonContents()->click();
        w->PushButtonContents()->click();
        // The second run finds its own contents slide last and replaces it, so the count stays 2.
        QCOMPARE(Module1::ncount, 2);
        QCOMPARE(Module1::path[2], QStringLiteral("slides/contents/show.html"));
        // The contents slide being replaced is left out of the page, which lists only the single
        // real slide.
        QCOMPARE(
            readBytes(m_contents + QStringLiteral("/show.html")),
            page(QStringLiteral("show"), entry(QStringLiteral("slides/a.html"),
                                               QStringLiteral("slides/a"), QStringLiteral("001"))));
    }

    void replacementIgnoresLetterCaseAndFindsTheTextAnywhere() {
        Window1* w = openShow(QStringLiteral("show"));
        // A last slide whose address contains "slides/contents/show.html" in any letter case and
        // with any prefix is taken as the contents slide to replace.
        setSlides({QStringLiteral("slides/a.html"),
                   QStringLiteral("../Zorizirav/Slides/Contents/Show.html")});
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/show.html"));
        w->PushButtonContents()->click();
        QCOMPARE(Module1::ncount, 2);
        // The replaced slide is stored under the canonical lower-case relative address.
        QCOMPARE(Module1::path[2], QStringLiteral("slides/contents/show.html"));
    }

    void contentsSlideNotLastIsListedAndKept() {
        Window1* w = openShow(QStringLiteral("show"));
        // A contents slide that is not last counts as an ordinary slide: it is listed with a
        // thumbnail, and a new one is appended.
        setSlides({QStringLiteral("slides/contents/show.html"), QStringLiteral("slides/b.html")});
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/show.html"));
        w->PushButtonContents()->click();
        QCOMPARE(Module1::ncount, 3);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/contents/show.html"));
        QCOMPARE(Module1::path[3], QStringLiteral("slides/contents/show.html"));
        QCOMPARE(readBytes(m_contents + QStringLiteral("/show.html")),
                 page(QStringLiteral("show"),
                      entry(QStringLiteral("slides/contents/show.html"),
                            QStringLiteral("slides/contents/show"), QStringLiteral("001")) +
                          entry(QStringLiteral("slides/b.html"), QStringLiteral("slides/b"),
                                QStringLiteral("002"))));
    }

    void nameIsCutAtTheFirstDot() {
        Window1* w = openShow(QStringLiteral("my"));
        setSlides({QStringLiteral("slides/a.html")});
        // Saving outside slides/contents and under a dotted name tests both the first-dot cut and
        // where the address is recorded.
        const QString elsewhere = m_home + QStringLiteral("/shows/my.show.html");
        DialogScript dialogs;
        dialogs.answer(elsewhere); // not in slides/contents: recorded there all the same
        w->PushButtonContents()->click();
        QCOMPARE(
            readBytes(elsewhere),
            page(QStringLiteral("my"), entry(QStringLiteral("slides/a.html"),
                                             QStringLiteral("slides/a"), QStringLiteral("001"))));
        // The address joins slides/contents with the chosen file name, whatever folder the file
        // was really saved in.
        QCOMPARE(Module1::path[2], QStringLiteral("slides/contents/my.show.html"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide my.show.html saved"));
    }

    void unnamedShowSuggestsDotHtmlAndWholeNameIsKept() {
        // With an empty show name the dialog suggests just the extension.
        Window1* w = openShow(QString());
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/plain"));
        w->PushButtonContents()->click();
        QCOMPARE(dialogs.requests[0].suggestedFileName, QStringLiteral(".html"));
        // The page name comes from the chosen file "plain", which has no dot, not from the empty
        // show name.
        QCOMPARE(readBytes(m_contents + QStringLiteral("/plain")),
                 page(QStringLiteral("plain"), QString()));
    }

    void nonAsciiPageIsMarkedUtf8() {
        Window1* w = openShow(QStringLiteral("show"));
        setSlides({QStringLiteral("slides/Ünï.html")});
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/show.html"));
        w->PushButtonContents()->click();
        const QByteArray bytes = readBytes(m_contents + QStringLiteral("/show.html"));
        // A page holding non-ASCII text starts with the three-byte UTF-8 byte order mark before
        // the same bytes page() builds.
        QCOMPARE(bytes,
                 "\xEF\xBB\xBF" + page(QStringLiteral("show"),
                                       entry(QStringLiteral("slides/Ünï.html"),
                                             QStringLiteral("slides/Ünï"), QStringLiteral("001"))));
    }

    void cancelChangesNothing() {
        Window1* w = openShow(QStringLiteral("show"));
        setSlides({QStringLiteral("slides/a.html")});
        w->EditField3()->setText(QStringLiteral("Slide 1"));
        DialogScript dialogs;
        // After the one dialog is cancelled, the slides, status line and contents folder must all
        // be left as they were.
        dialogs.cancel();
        w->PushButtonContents()->click();
        QCOMPARE(int(dialogs.requests.size()), 1);
        QCOMPARE(Module1::ncount, 1);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1"));
        QVERIFY(QDir(m_contents).isEmpty());
    }

    void fullShowStillWritesThePageAndSaysSo() {
        Window1* w = openShow(QStringLiteral("big"));
        QStringList all;
        for (int i = 1; i <= 1000; ++i)
            all << QStringLiteral("slides/p%1.html").arg(i);
        setSlides(all);
        DialogScript dialogs;
        dialogs.answer(m_contents + QStringLiteral("/big.html"));
        MessageRecorder messages;
        w->PushButtonContents()->click();
        // The count and the last slide are unchanged.
        QCOMPARE(Module1::ncount, 1000);
        QCOMPARE(Module1::path[1000], QStringLiteral("slides/p1000.html"));
        const QByteArray bytes = readBytes(m_contents + QStringLiteral("/big.html"));
        // The page is still written in full; its last entry is slide 1000.
        QVERIFY(bytes.contains("<tt>1000</tt></a>\n</span></p>"));
        // One message says the slide could not be added.
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].contains(QStringLiteral("could not be added")));

        // With the full show's own contents slide last, it is replaced as usual.
        Module1::path[1000] = QStringLiteral("slides/contents/big.html");
        // Second run: the last slide is now this show's contents slide, so it is replaced and no
        // second message appears.
        dialogs.answer(m_contents + QStringLiteral("/big.html"));
        w->PushButtonContents()->click();
        QCOMPARE(Module1::ncount, 1000);
        QCOMPARE(messages.messages.size(), 1);
    }

    // A full disk keeps the earlier page whole and the open show as it was,
    // its contents slide included.
    void fullDiskKeepsThePageAndTheShow_data() {
        // Slides in the show before the contents slide that follows them.
        QTest::addColumn<int>("count");
        // Smaller than the file's write buffer, so only the last flush can fail.
        QTest::newRow("40 slides") << 40;
        // 600 slides make a page many times over the 2048-byte limit.
        QTest::newRow("600 slides") << 600;
    }
    void fullDiskKeepsThePageAndTheShow() {
        QFETCH(int, count);
        Window1* w = openShow(QStringLiteral("show"));
        QStringList addresses;
        // The last address is the show's own contents slide, so a successful run would replace it
        // rather than append.
        for (int i = 1; i <= count; ++i)
            addresses << QStringLiteral("slides/p%1.html").arg(i);
        addresses << QStringLiteral("slides/contents/show.html");
        setSlides(addresses);
        // A distinct solid picture on the contents slide shows whether a failed run touched it.
        const QImage contentsPicture = solidPicture(Qt::blue);
        Module1::p[count + 1] = contentsPicture;
        const QString file = m_contents + QStringLiteral("/show.html");
        const QByteArray earlier = page(QStringLiteral("show"), QString());
        // An earlier page with no entries, under the 2048-byte limit, which must survive the
        // failed write byte for byte.
        writeText(file, earlier);
        w->EditField3()->setText(QStringLiteral("Slide 2"));
        DialogScript dialogs;
        dialogs.answer(file);
        MessageRecorder messages;
        {
            // The braces limit this object's lifetime to the one click.
            FileSizeLimit full(2048);
            w->PushButtonContents()->click();
        }
        // The file keeps its earlier bytes. The folder, counting hidden files, holds only
        // show.html, so no partial or extra file is left behind.
        QCOMPARE(readBytes(file), earlier);
        QCOMPARE(QDir(m_contents).entryList(QDir::Files | QDir::Hidden), QStringList{"show.html"});
        QCOMPARE(messages.messages,
                 QStringList{QStringLiteral("An exception of class IOException was not handled.\n"
                                            "cannot write ") +
                             file + QStringLiteral(": ") + FileSizeLimit::reason()});
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2"));
        // The slide list, the status line and the contents slide's picture are exactly as before
        // the failed run.
        QCOMPARE(slideAddresses(), addresses);
        QCOMPARE(Module1::p[count + 1], contentsPicture);

        // With room again the contents slide is replaced, not added twice.
        dialogs.answer(file);
        // Without the limit the same file is written. The last slide is still recognised as the
        // contents slide, so the list does not grow.
        w->PushButtonContents()->click();
        QCOMPARE(slideAddresses(), addresses);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide show.html saved"));
        // The last entry is slide number count, padded to at least three digits: 40 gives "040",
        // 600 gives "600". The contents slide at count + 1 is not listed.
        QVERIFY(readBytes(file).contains(QStringLiteral("<tt>%1</tt></a>\n</span></p>")
                                             .arg(count, 3, 10, QChar(u'0'))
                                             .toUtf8()));
    }

    void noHomeFolderEndsSilently() {
        Window1* w = startAndShowMain();
        // A show path of "/" leaves no home folder to find. The button stops before any dialog,
        // without a message and without adding a slide.
        Module1::showpath = QStringLiteral("/");
        setSlides({QStringLiteral("slides/a.html")});
        DialogScript dialogs;
        MessageRecorder messages;
        w->PushButtonContents()->click();
        QVERIFY(dialogs.requests.empty());
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(Module1::ncount, 1);
    }

    void unwritableFileIsReportedAndNothingChanges() {
        Window1* w = openShow(QStringLiteral("show"));
        setSlides({QStringLiteral("slides/a.html")});
        DialogScript dialogs;
        // The chosen folder does not exist, so writing fails with an IOException message and the
        // slide count stays 1.
        dialogs.answer(m_home + QStringLiteral("/no such folder/show.html"));
        MessageRecorder messages;
        w->PushButtonContents()->click();
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].contains(QStringLiteral("IOException")));
        QCOMPARE(Module1::ncount, 1);
    }
};

PAGEWICK_TEST_MAIN(ContentsTest)
#include "tst_contents.moc"
