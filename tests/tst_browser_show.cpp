// A show saved by the program plays in headless Chromium through the example
// home folder's navigation script.
#include "editor/module1.h"
#include "editor/window1.h"
#include "slide_tools/contents.h"
#include "support/chromium.h"
#include "support/testsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

using namespace testsupport;

namespace {

// Makes to first, so files at the top of from have a folder to land in. Each target is the source
// path with the from prefix swapped for to, as in the contents test.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

// A page beside the show that plays it in a frame. Each time the show's slide
// frame has loaded a document it logs that document's address, heading and text,
// and whether it holds the element its anchor names, then presses the right arrow
// in the show, until it has logged STEPS slides.
const char* kProbe = R"(<!DOCTYPE html>
<html><body>
<iframe id="show" src="SHOW" style="width:800px;height:600px"></iframe>
<pre id="log"></pre>
<script>
var log = document.getElementById("log");
var steps = STEPS, logged = 0, tries = 0, frame = null;
function showWin() { return document.getElementById("show").contentWindow; }
function record() {
  var s = {src: frame.getAttribute("src")};
  try {
    var d = frame.contentDocument;
    s.where = frame.contentWindow.location.href;
    s.type = d.contentType;
    var h = d.querySelector("h1");
    s.heading = h ? h.textContent : "";
    s.text = d.body ? d.body.textContent.trim() : "";
    var id = decodeURIComponent(frame.contentWindow.location.hash.substring(1));
    s.anchored = id !== "" && d.getElementById(id) !== null;
  } catch (e) { s.where = "error: " + e; }
  if (logged === 0) log.textContent += "slides: " + JSON.stringify(showWin().slide) + "\n";
  log.textContent += "shown: " + JSON.stringify(s) + "\n";
  if (++logged < steps)
    showWin().document.dispatchEvent(new KeyboardEvent("keydown", {key: "ArrowRight", bubbles: true}));
}
function poll() {
  try { frame = showWin().document.getElementById("navigationslide"); } catch (e) {}
  if (frame) {
    frame.addEventListener("load", record);
    var d = frame.contentDocument;
    if (d && d.readyState === "complete" && frame.contentWindow.location.href !== "about:blank")
      record();
    return;
  }
  if (++tries < 200) setTimeout(poll, 50);
}
setTimeout(poll, 50);
</script>
</body></html>
)";

// Plays the show page `show` (a file in home's "shows") through the probe for
// `steps` slides and gives back the probe's document.
QString playShow(const QString& home, const QString& show, int steps) {
    // The probe sits in the same shows folder as the show, so a bare file name such as
    // "saved.html" resolves as the frame's src.
    const QString probe = home + QStringLiteral("/shows/probe.html");
    // SHOW and STEPS are replaced as plain text, SHOW first; steps is written as a decimal number,
    // so the script reads it as a number.
    writeText(probe, QByteArray(kProbe)
                         .replace("SHOW", show.toUtf8())
                         .replace("STEPS", QByteArray::number(steps)));
    // The wait passed here is 15000, where the single-page dumps pass 5000, since the probe steps
    // through several slides before its log is complete.
    return chromiumDumpDom(probe, 15000, {QStringLiteral("--allow-file-access-from-files")});
}

// The show page's slide array as the browser holds it, from the probe's log.
QStringList playedSlides(const QString& dom) {
    // "slides: " is 8 characters, so the JSON array starts at start + 8 and runs up to the line's
    // '\n'. No such line, or a line without its end, gives an empty list.
    const qsizetype start = dom.indexOf(QStringLiteral("slides: ["));
    const qsizetype end = dom.indexOf(u'\n', start);
    if (start < 0 || end < 0)
        return {};
    QStringList out;
    const QJsonDocument json =
        QJsonDocument::fromJson(dom.mid(start + 8, end - start - 8).toUtf8());
    for (const QJsonValue& v : json.array())
        out << v.toString();
    return out;
}

// What the slide frame showed, one entry per slide, from the probe's log: the
// frame's src, the loaded document's address, content type, heading and text.
QList<QJsonObject> shownSlides(const QString& dom) {
    // Only lines inside the log pre are read; a dump with no log gives an empty list.
    const qsizetype start = dom.indexOf(QStringLiteral("<pre id=\"log\">"));
    const qsizetype end = dom.indexOf(QStringLiteral("</pre>"), start);
    if (start < 0 || end < 0)
        return {};
    QList<QJsonObject> out;
    for (QString line : dom.mid(start, end - start).split(u'\n')) {
        const qsizetype at = line.indexOf(QStringLiteral("shown: "));
        // The log is text content, so the dump escapes <, > and &. &amp; is undone last, so a
        // logged "&lt;" that the dump wrote as "&amp;lt;" comes back as "&lt;" rather than "<".
        if (at >= 0)
            out << QJsonDocument::fromJson(
                       line.mid(at + 7)
                           .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                           .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                           .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                           .toUtf8())
                       .object();
    }
    return out;
}

// One heading per logged slide, in the order the frame showed them; "" where a slide had no h1.
QStringList shownHeadings(const QString& dom) {
    QStringList out;
    for (const QJsonObject& s : shownSlides(dom))
        out << s.value(QStringLiteral("heading")).toString();
    return out;
}

} // namespace

class BrowserShowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Unlike the contents test, a missing Chromium fails this class instead of skipping it.
        QVERIFY2(!chromiumPath().isEmpty(), "headless Chromium is needed to play the show");
    }
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    void exampleShowSavedAndPlayed() {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("Zorizirav"));
        copyTree(QStringLiteral(PAGEWICK_SOURCE_DIR "/examples/Zorizirav"), home);
        const QString example = home + QStringLiteral("/shows/example.html");
        const QString saved = home + QStringLiteral("/shows/saved.html");

        Window1* w = startAndShowMain();
        {
            // The answers are used in the order queued: the example show for Open, then the saved
            // path for Save Show. The recorder checks that neither step raised a message.
            DialogScript dialogs;
            MessageRecorder messages;
            dialogs.answer(example);
            w->PushButtonOpen()->click();
            dialogs.answer(saved);
            w->PushButtonSaveShow()->click();
            QVERIFY(messages.messages.isEmpty());
        }
        // The example show has five slides, the fourth of them a PDF.
        QCOMPARE(Module1::ncount, 5);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/welcome.html"));
        QCOMPARE(Module1::path[4], QStringLiteral("slides/handout.pdf"));
        // Every example slide has its thumbnail: the picture is the slide's own.
        QVERIFY(!w->EditField1()->toPlainText().contains(QStringLiteral("No thumbnail")));
        QCOMPARE(Module1::p[1].pixelColor(5, 5).name(), QColor(0xfd, 0xf6, 0xe3).name());
        // Saving an unchanged show must give back the example file byte for byte.
        QCOMPARE(readBytes(saved), readBytes(example));

        // Played as it stands, the page draws slide 1 into the navigation frame.
        const QString dom = chromiumDumpDom(saved, 5000);
        // The slide address is written relative to the shows folder, hence the ../ prefix.
        QVERIFY2(dom.contains(QStringLiteral("src=\"../slides/welcome.html\"")), qPrintable(dom));
        QVERIFY(dom.contains(QStringLiteral("Slide 1 of 5")));

        // What the frame really shows, then one step on.
        const QString played = playShow(home, QStringLiteral("saved.html"), 2);
        QCOMPARE(shownHeadings(played),
                 (QStringList{"Welcome to Zorizirav", "The thumbnail grid"}));
    }

    // Addresses holding quotes or "</script>" leave the page's script whole:
    // the browser still sees every slide.
    void awkwardAddressesKeepThePagePlaying() {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("Zorizirav"));
        copyTree(QStringLiteral(PAGEWICK_SOURCE_DIR "/examples/Zorizirav"), home);
        Window1* w = startAndShowMain();
        // Quotes and a "</script>" inside addresses would end the page's script early if written
        // unescaped. The counter and first frame can only appear if the script survived whole.
        Module1::ncount = 4;
        Module1::path[1] = QStringLiteral("slides/welcome.html");
        Module1::path[2] = QStringLiteral("slides/say \"hi\".html");
        Module1::path[3] = QStringLiteral("slides/</script><b>x.html");
        // Some of these addresses name no file on disk; only the page's script is checked, not
        // what each slide loads.
        Module1::path[4] = QStringLiteral("slides/grid.jpg");
        const QString saved = home + QStringLiteral("/shows/odd.html");
        DialogScript dialogs;
        dialogs.answer(saved);
        w->PushButtonSaveShow()->click();
        const QString dom = chromiumDumpDom(saved, 5000);
        QVERIFY2(dom.contains(QStringLiteral("Slide 1 of 4")), qPrintable(dom));
        QVERIFY(dom.contains(QStringLiteral("src=\"../slides/welcome.html\"")));
    }

    // File names may hold line breaks, tabs, "#", "?", "%", "\" and blanks, folder
    // names ".html" or ".pdf", and an address may carry an anchor: the page still
    // plays, the browser holds every address exactly, the frame loads each slide's
    // own file (never a decoy named like a wrong reading) with the element its anchor
    // names, and LOAD SHOW gives the addresses back.
    void oddFileNamesPlayTheirOwnFiles() {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("Zorizirav"));
        copyTree(QStringLiteral(PAGEWICK_SOURCE_DIR "/examples/Zorizirav"), home);
        struct Slide {
            QString address, file, anchor;
        };
        // The two example slides come first in the show, so odd[i] plays at position i + 3 and its
        // file holds "slide i+3".
        const QList<Slide> odd = {
            {"a#1.html", "a#1.html", ""},
            {"p%20c.html", "p%20c.html", ""},
            {"q?x=1.html", "q?x=1.html", ""},
            {"back\\slash.html", "back\\slash.html", ""},
            {"tab\there.html", "tab\there.html", ""},
            {"line\nfeed.html", "line\nfeed.html", ""},
            {"carriage\rreturn.html", "carriage\rreturn.html", ""},
            {"all\r\n\tthree\u2028.html", "all\r\n\tthree\u2028.html", ""},
            {"two words.html", "two words.html", ""},
            {"c.html#part2", "c.html", "part2"},
            {"Part2.HTML#top", "Part2.HTML", "top"},
            {"deck #2.PDF#page=2", "deck #2.PDF", "page=2"},
            {"sub.html.d/k#1.html", "sub.html.d/k#1.html", ""},
            {"sub.html.d/m?1.html", "sub.html.d/m?1.html", ""},
            {"dir.pdf.x/r#2.html", "dir.pdf.x/r#2.html", ""},
            {"e.htm#intro", "e.htm", "intro"},
        };
        // Where a wrong reading would lead instead.
        const QStringList decoys = {"a",
                                    "p c.html",
                                    "q",
                                    "back/slash.html",
                                    "tabhere.html",
                                    "linefeed.html",
                                    "carriagereturn.html",
                                    "allthree\u2028.html",
                                    "c.html#part2",
                                    "Part2.HTML#top",
                                    "deck ",
                                    "deck #2.PDF#page=2",
                                    "sub.html.d/k",
                                    "sub.html.d/m",
                                    "dir.pdf.x/r",
                                    "e.htm#intro"};
        const QString folder = home + QStringLiteral("/slides/odd/");
        for (const char* sub : {"back", "sub.html.d", "dir.pdf.x"})
            QDir().mkpath(folder + QLatin1String(sub));
        QStringList addresses = {QStringLiteral("slides/welcome.html"),
                                 QStringLiteral("slides/grid.html")};
        for (int i = 0; i < odd.size(); ++i) {
            addresses << QStringLiteral("slides/odd/") + odd[i].address;
            // A page with an anchor holds the element it names.
            const QString text = QStringLiteral("slide %1").arg(i + 3);
            // Names ending in ".PDF" get a PDF header instead of text, so the frame must load them
            // with the application/pdf type.
            writeText(folder + odd[i].file,
                      odd[i].file.endsWith(QStringLiteral(".PDF"))
                          ? QByteArray("%PDF-1.4\n")
                          : (odd[i].anchor.isEmpty()
                                 ? text
                                 : QStringLiteral("<p id=\"%1\">%2</p>").arg(odd[i].anchor, text))
                                .toUtf8());
        }
        // Each decoy holds "decoy", so a slide resolved the wrong way shows that text instead of
        // its "slide N".
        for (const QString& d : decoys)
            writeText(folder + d, "decoy");

        Window1* w = startAndShowMain();
        setSlides(addresses);
        const QString saved = home + QStringLiteral("/shows/odd.html");
        {
            DialogScript dialogs;
            MessageRecorder messages;
            dialogs.answer(saved);
            w->PushButtonSaveShow()->click();
            QVERIFY(messages.messages.isEmpty());
        }
        const QString dom = chromiumDumpDom(saved, 5000);
        // The counter must count every address, so none was dropped while the page was written.
        QVERIFY2(dom.contains(QStringLiteral("Slide 1 of %1").arg(addresses.size())),
                 qPrintable(dom));
        QVERIFY(dom.contains(QStringLiteral("src=\"../slides/welcome.html\"")));

        // Through the whole show, one arrow key at a time.
        const QString played = playShow(home, QStringLiteral("odd.html"), addresses.size());
        // The page's slide array keeps "showlist.html" at index 0 and then every address exactly
        // as given, line breaks, tabs and escapes included.
        QCOMPARE(playedSlides(played), QStringList{"showlist.html"} + addresses);
        const QList<QJsonObject> shown = shownSlides(played);
        QCOMPARE(shown.size(), addresses.size());
        QCOMPARE(shown[0].value(QStringLiteral("heading")).toString(),
                 QStringLiteral("Welcome to Zorizirav"));
        QCOMPARE(shown[1].value(QStringLiteral("heading")).toString(),
                 QStringLiteral("The thumbnail grid"));
        for (int i = 0; i < odd.size(); ++i) {
            // The first two logged entries are the example slides, so odd[i] is at i + 2.
            const QJsonObject& s = shown[i + 2];
            const QUrl where(s.value(QStringLiteral("where")).toString());
            QVERIFY2(where.isLocalFile() && !where.hasQuery(),
                     qPrintable(s.value(QStringLiteral("where")).toString()));
            // toLocalFile decodes the browser's address, so it must give back the literal name
            // with its "#", "?", "%" and blanks.
            QCOMPARE(where.toLocalFile(), folder + odd[i].file);
            QCOMPARE(where.fragment(), odd[i].anchor);
            if (odd[i].file.endsWith(QStringLiteral(".PDF"))) {
                QCOMPARE(s.value(QStringLiteral("type")).toString(),
                         QStringLiteral("application/pdf"));
            } else {
                QCOMPARE(s.value(QStringLiteral("text")).toString(),
                         QStringLiteral("slide %1").arg(i + 3));
                QCOMPARE(s.value(QStringLiteral("anchored")).toBool(), !odd[i].anchor.isEmpty());
            }
        }

        // Replacing the list before opening proves the addresses that follow come from the saved
        // file and not from what was already loaded.
        setSlides({"old/1.html"});
        DialogScript dialogs;
        MessageRecorder messages;
        dialogs.answer(saved);
        w->PushButtonOpen()->click();
        // The saved page must read back to the same addresses, the odd characters included.
        QCOMPARE(slideAddresses(), addresses);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("%1 total slides").arg(addresses.size()));
        QVERIFY(messages.messages.isEmpty());
    }

    // The navigation script gives the slide frame what the contents page gives
    // its links: the same reading of anchors, names and web addresses.
    void navigationReadsAddressesAsTheContentsPage() {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("Zorizirav"));
        copyTree(QStringLiteral(PAGEWICK_SOURCE_DIR "/examples/Zorizirav"), home);
        const QStringList addresses = {"slides/a/page.html",
                                       "slides/c.html#part2",
                                       "slides/talks/Part2.HTML#top",
                                       "slides/doc.PDF#page=2",
                                       "slides/doc.pdf?x=1#y",
                                       "slides/a#1 b?c%20d\\e\tf.html",
                                       "slides/a#1 b?c.HTML#top?x",
                                       "slides/c.html#a b%20\\c\t",
                                       "slides/x.pdf 50%.html#top",
                                       "slides/what? #100%.htm",
                                       "slides/odd/sub.html.d/k#1.html",
                                       "slides/odd/sub.html.d/m?1.html",
                                       "slides/odd/dir.pdf.x/r#2.html",
                                       "slides/a#1.html",
                                       "slides/p%20c.html",
                                       "slides/q?x.html",
                                       "slides/a.html#1.html",
                                       "slides/e.htm#intro",
                                       "slides/e.HTM?x=1#y",
                                       "slides/k.htm#x.html",
                                       "slides/x.htm.bak#1",
                                       ".html #top",
                                       "slides/e.htm\n#x",
                                       "slides/e.htm\n",
                                       "slides/e.html\u2028",
                                       "slides/e.pdf\r",
                                       ".html#top",
                                       "slides/12:30 talk.html",
                                       QStringLiteral("slides/a\nb\rc\x01"
                                                      "d\x1f"
                                                      "e\u2028f.pdf"),
                                       "slides/Ünï&\"<x>'.html",
                                       "https://example.org/a b%20\\c.html?x=1#top",
                                       "mailto:someone@example.org",
                                       ""};
        // Index 0 holds "showlist.html" as in a saved show, so the loop in the page runs n from 1
        // and n matches a 1-based slide position.
        QJsonArray list{QStringLiteral("showlist.html")};
        QStringList expected;
        for (const QString& a : addresses) {
            list << a;
            // Addresses holding "://" are expected back unchanged. Every other one, "mailto:" and
            // the empty string included, must match the contents page's reading,
            // contents::slideUrl, behind "../" because the page sits in shows.
            expected << (a.contains(QStringLiteral("://"))
                             ? a
                             : QStringLiteral("../") + contents::slideUrl(a));
        }
        const QByteArray slides =
            QJsonDocument(list).toJson(QJsonDocument::Compact).replace("<", "\\u003C");
        const QString page = home + QStringLiteral("/shows/rule.html");
        writeText(page,
                  "<!DOCTYPE html><html><body><pre id=\"out\"></pre>\n"
                  "<script>var slide = " +
                      slides +
                      ";</script>\n"
                      "<script src=\"../navigation/navigation.js\"></script>\n"
                      "<script>var out = [];\n"
                      "for (var n = 1; n < slide.length; ++n) out.push(navigationAddress(n));\n"
                      "document.getElementById(\"out\").textContent = JSON.stringify(out);\n"
                      "</script></body></html>\n");
        // The page only runs one script over a fixed list, so it is dumped with a shorter wait
        // than the pages that load slides.
        const QString dom = chromiumDumpDom(page, 2000);
        static const QRegularExpression out(QStringLiteral("<pre id=\"out\">(\\[.*\\])</pre>"));
        const QRegularExpressionMatch m = out.match(dom);
        QVERIFY2(m.hasMatch(), qPrintable(dom.right(600)));
        QStringList given;
        // &amp; is undone last, as in shownSlides, so an escaped entity in the text is not decoded
        // twice.
        const QJsonArray json =
            QJsonDocument::fromJson(m.captured(1)
                                        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                                        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                                        .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                                        .toUtf8())
                .array();
        for (const QJsonValue& v : json)
            given << v.toString();
        // Order and count must match too, so every address is read and none is dropped or
        // reordered.
        QCOMPARE(given, expected);
    }
};

PAGEWICK_TEST_MAIN(BrowserShowTest)
#include "tst_browser_show.moc"
