// A show saved by the program plays in headless Chromium through the example
// home folder's navigation script.
#include "editor/module1.h"
#include "editor/window1.h"
#include "support/chromium.h"
#include "support/testsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace testsupport;

namespace {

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

// A page beside the show that plays it in a frame, waits for the navigation
// frame to show a slide, presses the right arrow in the show, waits for the
// next slide and writes both slides' headings into its own document.
const char* kProbe = R"(<!DOCTYPE html>
<html><body>
<iframe id="show" src="SHOW" style="width:800px;height:600px"></iframe>
<pre id="log"></pre>
<script>
var log = document.getElementById("log");
var first = "", step = 0, tries = 0;
function showDoc() { return document.getElementById("show").contentWindow.document; }
function shown() {
  try {
    var f = showDoc().querySelector("#navigationframe iframe");
    if (!f || !f.contentDocument || f.contentDocument.readyState !== "complete") return "";
    var h = f.contentDocument.querySelector("h1");
    return h ? h.textContent : "";
  } catch (e) { return "error: " + e; }
}
function poll() {
  var s = shown();
  if (step === 0 && s) {
    first = s;
    log.textContent += "slides: " + JSON.stringify(document.getElementById("show").contentWindow.slide) + "\n";
    log.textContent += "shown: " + s + "\n";
    step = 1;
    showDoc().dispatchEvent(new KeyboardEvent("keydown", {key: "ArrowRight", bubbles: true}));
  } else if (step === 1 && s && s !== first) {
    log.textContent += "shown: " + s + "\n";
    return;
  }
  if (++tries < 200) setTimeout(poll, 50);
}
setTimeout(poll, 50);
</script>
</body></html>
)";

// The show page's slide array as the browser holds it, from the probe's log.
QStringList playedSlides(const QString& dom) {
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

QStringList shownHeadings(const QString& dom) {
    const qsizetype start = dom.indexOf(QStringLiteral("<pre id=\"log\">"));
    const qsizetype end = dom.indexOf(QStringLiteral("</pre>"), start);
    if (start < 0 || end < 0)
        return {};
    QStringList out;
    for (const QString& line : dom.mid(start, end - start).split(u'\n'))
        if (line.contains(QStringLiteral("shown: ")))
            out << line.mid(line.indexOf(QStringLiteral("shown: ")) + 7);
    return out;
}

} // namespace

class BrowserShowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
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
            DialogScript dialogs;
            MessageRecorder messages;
            dialogs.answer(example);
            w->PushButtonOpen()->click();
            dialogs.answer(saved);
            w->PushButtonSaveShow()->click();
            QVERIFY(messages.messages.isEmpty());
        }
        QCOMPARE(Module1::ncount, 5);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/welcome.html"));
        QCOMPARE(Module1::path[4], QStringLiteral("slides/handout.pdf"));
        // Every example slide has its thumbnail: the picture is the slide's own.
        QVERIFY(!w->EditField1()->toPlainText().contains(QStringLiteral("No thumbnail")));
        QCOMPARE(Module1::p[1].pixelColor(5, 5).name(), QColor(0xfd, 0xf6, 0xe3).name());
        QCOMPARE(readBytes(saved), readBytes(example));

        // Played as it stands, the page draws slide 1 into the navigation frame.
        const QString dom = chromiumDumpDom(saved, 5000);
        QVERIFY2(dom.contains(QStringLiteral("src=\"../slides/welcome.html\"")), qPrintable(dom));
        QVERIFY(dom.contains(QStringLiteral("Slide 1 of 5")));

        // What the frame really shows, then one step on.
        const QString probe = home + QStringLiteral("/shows/probe.html");
        writeText(probe, QByteArray(kProbe).replace("SHOW", "saved.html"));
        const QString played =
            chromiumDumpDom(probe, 15000, {QStringLiteral("--allow-file-access-from-files")});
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
        Module1::ncount = 4;
        Module1::path[1] = QStringLiteral("slides/welcome.html");
        Module1::path[2] = QStringLiteral("slides/say \"hi\".html");
        Module1::path[3] = QStringLiteral("slides/</script><b>x.html");
        Module1::path[4] = QStringLiteral("slides/grid.jpg");
        const QString saved = home + QStringLiteral("/shows/odd.html");
        DialogScript dialogs;
        dialogs.answer(saved);
        w->PushButtonSaveShow()->click();
        const QString dom = chromiumDumpDom(saved, 5000);
        QVERIFY2(dom.contains(QStringLiteral("Slide 1 of 4")), qPrintable(dom));
        QVERIFY(dom.contains(QStringLiteral("src=\"../slides/welcome.html\"")));
    }

    // File names may hold line breaks and tabs: the page still plays, the
    // browser holds every address exactly, and LOAD SHOW gives them back.
    void lineBreaksInAddressesKeepThePagePlaying() {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("Zorizirav"));
        copyTree(QStringLiteral(PAGEWICK_SOURCE_DIR "/examples/Zorizirav"), home);
        Window1* w = startAndShowMain();
        const QStringList addresses = {QStringLiteral("slides/welcome.html"),
                                       QStringLiteral("slides/grid.html"),
                                       QStringLiteral("slides/line\nfeed.html"),
                                       QStringLiteral("slides/carriage\rreturn.html"),
                                       QStringLiteral("slides/tab\there.html"),
                                       QStringLiteral("slides/all\r\n\tthree\u2028.html")};
        setSlides(addresses);
        const QString saved = home + QStringLiteral("/shows/breaks.html");
        {
            DialogScript dialogs;
            MessageRecorder messages;
            dialogs.answer(saved);
            w->PushButtonSaveShow()->click();
            QVERIFY(messages.messages.isEmpty());
        }
        const QString dom = chromiumDumpDom(saved, 5000);
        QVERIFY2(dom.contains(QStringLiteral("Slide 1 of 6")), qPrintable(dom));
        QVERIFY(dom.contains(QStringLiteral("src=\"../slides/welcome.html\"")));

        const QString probe = home + QStringLiteral("/shows/probe.html");
        writeText(probe, QByteArray(kProbe).replace("SHOW", "breaks.html"));
        const QString played =
            chromiumDumpDom(probe, 15000, {QStringLiteral("--allow-file-access-from-files")});
        QCOMPARE(shownHeadings(played),
                 (QStringList{"Welcome to Zorizirav", "The thumbnail grid"}));
        QCOMPARE(playedSlides(played), QStringList{"showlist.html"} + addresses);

        setSlides({"old/1.html"});
        DialogScript dialogs;
        MessageRecorder messages;
        dialogs.answer(saved);
        w->PushButtonOpen()->click();
        QCOMPARE(slideAddresses(), addresses);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("6 total slides"));
        QVERIFY(messages.messages.isEmpty());
    }
};

PAGEWICK_TEST_MAIN(BrowserShowTest)
#include "tst_browser_show.moc"
