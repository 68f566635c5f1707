// The contents page of the example show, played in headless Chromium: one numbered
// thumbnail per HTML or PDF slide, each linking to its slide, every image loaded.
#include "editor/module1.h"
#include "editor/window1.h"
#include "support/chromium.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

using namespace testsupport;

namespace {

// Mirrors every entry under from, hidden ones included, into to. Each target is the source path
// with its from prefix swapped for to, so with from "/src/Zorizirav" the file
// "/src/Zorizirav/slides/a.jpg" lands at to + "/slides/a.jpg". Folders are made with mkpath, which
// also makes any missing parents. QFile::copy leaves a target file that already exists as it is,
// so files already written under to keep their content.
void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else
            QFile::copy(src, dst);
    }
}

// The slide addresses of a show page, in order.
QStringList showSlides(const QString& showFile) {
    // Addresses come out in the order their lines appear in the file; a file with no matching line
    // gives an empty list.
    QStringList slides;
    // Matches lines shaped like slide[$i++]="…" and captures the text between the quotes. The .*
    // is greedy, so a quote inside an address stays in the capture up to the line's last quote.
    // Trailing blanks, including a '\r' left by the '\n' split, are taken by \s*.
    static const QRegularExpression line(QStringLiteral("^slide\\[\\$i\\+\\+\\]=\"(.*)\"\\s*$"));
    for (const QByteArray& raw : readBytes(showFile).split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw));
        // The "showlist.html" entry is skipped, so a page listing showlist.html, slides/a.html and
        // slides/b.pdf gives {"slides/a.html", "slides/b.pdf"}: the slides proper, the first at
        // index 0.
        if (m.hasMatch() && m.captured(1) != QStringLiteral("showlist.html"))
            slides << m.captured(1);
    }
    return slides;
}

} // namespace

// Builds contents pages through the program's Contents button, then loads them in headless
// Chromium and checks the links, numbers and pictures the browser actually sees.
class BrowserContentsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The copy of the example home folder inside m_dir. Every test writes its slides, decoys and
    // contents pages below it, so the source tree is never touched.
    QString m_home;
    // Slide addresses relative to m_home, in show order; a slide's 1-based position here is the
    // number its contents entry must carry.
    QStringList m_slides;

private slots:
    void initTestCase() {
        // Without Chromium the whole class is skipped rather than failed.
        if (chromiumPath().isEmpty())
            QSKIP("no Chromium installed");
        QVERIFY(m_dir.isValid());
        const QString example = QStringLiteral(PAGEWICK_SOURCE_DIR "/examples/Zorizirav");
        m_home = m_dir.path() + QStringLiteral("/Zorizirav");
        copyTree(example, m_home);
        // The existence check looks at the source example, but the show is then read from the
        // copy, so the addresses are relative to m_home either way.
        if (QFile::exists(example + QStringLiteral("/shows/example.html"))) {
            m_slides = showSlides(m_home + QStringLiteral("/shows/example.html"));
        } else {
            // The example show is not there: a small show of our own beside the
            // example's support files.
            QDir().mkpath(m_home + QStringLiteral("/shows"));
            for (const char* name : {"one", "two"}) {
                writeText(m_home + QStringLiteral("/slides/%1.html").arg(QLatin1String(name)),
                          "<html><body>slide</body></html>\n");
                writeJpeg(m_home + QStringLiteral("/slides/%1.jpg").arg(QLatin1String(name)),
                          Qt::darkCyan);
            }
            // A PDF holding only its header line is enough: the thumbnail comes from the matching
            // .jpg beside it, not from the PDF.
            writeText(m_home + QStringLiteral("/slides/paper.pdf"), "%PDF-1.4\n");
            writeJpeg(m_home + QStringLiteral("/slides/paper.jpg"), Qt::darkYellow);
            // The PDF sits between the two HTML slides, so the numbering check later tells a
            // slide's position apart from its type.
            m_slides = QStringList{"slides/one.html", "slides/paper.pdf", "slides/two.html"};
        }
        // Fewer than two slides could not show that the contents page keeps the show's order.
        QVERIFY(m_slides.size() >= 2);
    }
    // Runs before each test function, so each one starts after resetProgram rather than from the
    // Module1 state an earlier test left.
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    void examplesContentsPageShowsEveryThumbnail() {
        Window1* w = startAndShowMain();
        Module1::showname = QStringLiteral("example");
        Module1::showpath = m_home + QStringLiteral("/shows/example.html");
        // Module1::path is filled from index 1, so path[1] is the first slide, and ncount gives
        // how many entries count.
        Module1::ncount = m_slides.size();
        for (int i = 0; i < m_slides.size(); ++i)
            Module1::path[i + 1] = m_slides[i];
        QStringList withThumbnail;
        // A slide is expected to get a thumbnail link when its address holds exactly one of
        // ".html" and ".pdf", case ignored. "slides/paper.pdf" qualifies, "slides/grid.jpg" holds
        // neither and "x.pdf.html" holds both, so those two would not be expected in the list.
        for (const QString& s : m_slides)
            if (s.contains(QStringLiteral(".html"), Qt::CaseInsensitive) !=
                s.contains(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                withThumbnail << s;
        QVERIFY(!withThumbnail.isEmpty());

        const QString contentsPage = m_home + QStringLiteral("/slides/contents/example.html");
        // The scripted answer is the path the Contents button's file dialog returns, so the page
        // is written at contentsPage without a person choosing it.
        DialogScript dialogs;
        dialogs.answer(contentsPage);
        w->PushButtonContents()->click();
        QVERIFY(QFile::exists(contentsPage));

        const QString dom = chromiumDumpDom(contentsPage, 5000);
        QVERIFY2(!dom.isEmpty(), "Chromium gave no document");
        // The scripts ran: the heading and the size buttons are there.
        QVERIFY(dom.contains(QStringLiteral("<h1 class=\"header\">Contents</h1>")));
        QVERIFY(dom.contains(QStringLiteral("<button type=\"button\">large</button>")));
        // The page also links back to the show, with the show name set above in the link text.
        QVERIFY(dom.contains(QStringLiteral("example slide show</a>")));

        // Each thumbnail is one link: an href starting ../../ and opening in a new tab, then an
        // img of class iscale, then a number in <tt>. The ../../ climbs out of slides/contents to
        // the home folder, so capture 1 is the slide address and capture 2 the picture, both
        // relative to m_home.
        static const QRegularExpression link(QStringLiteral(
            "<a href=\"\\.\\./\\.\\./([^\"]+)\" target=\"_blank\">\\s*<img src=\"\\.\\./\\.\\./"
            "([^\"]+)\" class=\"iscale\"\\s*/?>\\s*<tt>(\\d+)</tt>\\s*</a>"));
        QStringList linked;
        auto matches = link.globalMatch(dom);
        int n = 0;
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            ++n;
            linked << m.captured(1);
            // Both the link target and the picture must exist in the home copy, which rules out
            // paths that are well formed but point at nothing.
            QVERIFY2(QFile::exists(m_home + u'/' + m.captured(1)), qPrintable(m.captured(1)));
            QVERIFY2(QFile::exists(m_home + u'/' + m.captured(2)), qPrintable(m.captured(2)));
            // The number is the slide's 1-based position in the show, padded to three digits. For
            // example "slides/paper.pdf" at index 1 must show "002". An address not in m_slides
            // gives indexOf -1 and so "000", which fails the compare.
            QCOMPARE(m.captured(3), QStringLiteral("%1").arg(m_slides.indexOf(m.captured(1)) + 1, 3,
                                                             10, QLatin1Char('0')));
        }
        // Comparing whole lists checks order and count together: no thumbnail slide left out, none
        // added and none moved.
        QCOMPARE(linked, withThumbnail);
        // Every img in the document must sit inside one of the matched links, so no stray or
        // malformed picture tag goes unnoticed.
        QCOMPARE(int(dom.count(QStringLiteral("<img "))), n);

        // Every thumbnail is loaded as a picture, none replaced by the missing-picture box.
        const QString probe = m_home + QStringLiteral("/slides/contents/probe.html");
        // The probe loads the contents page in a frame and, once it has loaded, writes each iscale
        // picture's natural size as "WxH", marked " missing" when the element carries
        // data-missing, into a pre element.
        writeText(probe, R"(<!DOCTYPE html><html><body>
<iframe id="f" src="example.html" width="1200" height="900"></iframe><pre id="out"></pre>
<script>
document.getElementById("f").onload = function () {
  var out = [];
  this.contentDocument.querySelectorAll("img.iscale").forEach(function (img) {
    out.push(img.naturalWidth + "x" + img.naturalHeight +
             (img.hasAttribute("data-missing") ? " missing" : ""));
  });
  document.getElementById("out").textContent = "[" + out.join(",") + "]";
};
</script></body></html>
)");
        // The extra flag lets a page opened from a file reach the contents document of a framed
        // file, which the probe's script needs.
        const QString probed =
            chromiumDumpDom(probe, 5000, {QStringLiteral("--allow-file-access-from-files")});
        static const QRegularExpression out(
            QStringLiteral("<pre id=\"out\">\\[([^\\]]*)\\]</pre>"));
        const QRegularExpressionMatch m = out.match(probed);
        // A failed match shows the end of the dumped document in the failure message.
        QVERIFY2(m.hasMatch(), qPrintable(probed.right(600)));
        // One size per thumbnail is expected. An empty capture still splits into one empty entry,
        // so a probe that found no pictures fails the count check.
        const QStringList sizes = m.captured(1).split(u',');
        QCOMPARE(sizes.size(), withThumbnail.size());
        for (const QString& s : sizes)
            QVERIFY2(!s.contains(QStringLiteral("missing")) && !s.startsWith(u'0'), qPrintable(s));
    }

    // Slides whose names hold "#", "?", "%", "\", blanks, tabs and line breaks, in
    // folders whose names hold ".html" or ".pdf", and addresses with an anchor: the
    // browser's own reading of every link and picture names the slide's file (with
    // the element its anchor names) and its thumbnail, never one of the decoys named
    // like a wrong reading.
    void oddNamesResolveToTheirFiles() {
        // address is the text given to the program, file the path it must reach under slides/odd,
        // anchor the fragment it must keep, and thumbnail the picture expected beside it (empty
        // when the slide gets none).
        struct Slide {
            QString address, file, anchor, thumbnail;
        };
        const QList<Slide> slides = {
            {"a#b.html", "a#b.html", "", "a#b.jpg"},
            {"q?x=1.html", "q?x=1.html", "", "q?x=1.jpg"},
            {"p%20c.html", "p%20c.html", "", "p%20c.jpg"},
            {"two words.html", "two words.html", "", "two words.jpg"},
            {"all #1 ?2 %3 .pdf", "all #1 ?2 %3 .pdf", "", "all #1 ?2 %3 .jpg"},
            {"back\\slash.html", "back\\slash.html", "", "back\\slash.jpg"},
            {"tab\there.html", "tab\there.html", "", "tab\there.jpg"},
            {"line\nfeed.pdf", "line\nfeed.pdf", "", "line\nfeed.jpg"},
            {"carriage\rreturn.html", "carriage\rreturn.html", "", "carriage\rreturn.jpg"},
            {"c.html#part2", "c.html", "part2", "c.jpg"},
            {"Part2.PDF#top", "Part2.PDF", "top", "Part2.jpg"},
            {"old #1.htm", "old #1.htm", "", ""}, // no thumbnail: a link alone
            // Folders whose names hold an extension; the thumbnail is named from
            // the first extension, wherever it stands.
            {"sub.html.d/k#1.html", "sub.html.d/k#1.html", "", "sub.jpg"},
            {"sub.html.d/m?1.html", "sub.html.d/m?1.html", "", "sub.jpg"},
            {"dir.pdf.x/r#2.html", "dir.pdf.x/r#2.html", "", "dir.jpg"},
            {"e.htm#intro", "e.htm", "intro", ""},
        };
        // What a wrong reading would find instead: cut at "#" or "?", "%20" decoded,
        // "\" read as "/", tab and line breaks dropped, the anchor taken as the name.
        const QStringList decoys = {"a",
                                    "q",
                                    "p c.html",
                                    "all ",
                                    "back/slash.html",
                                    "tabhere.html",
                                    "linefeed.pdf",
                                    "carriagereturn.html",
                                    "c.html#part2",
                                    "Part2.PDF#top",
                                    "old ",
                                    "sub.html.d/k",
                                    "sub.html.d/m",
                                    "dir.pdf.x/r",
                                    "e.htm#intro"};
        // Wrong pictures are red and 20 pixels wide while the real thumbnails are 40, so a picture
        // resolved the wrong way shows up in the width check as well as the path.
        const QStringList decoyPictures = {"p c.jpg", "back/slash.jpg", "tabhere.jpg",
                                           "linefeed.jpg", "carriagereturn.jpg"};
        const QString odd = m_home + QStringLiteral("/slides/odd/");
        // These folders hold the nested slides, the backslash decoys and the folders whose names
        // look like extensions.
        for (const char* folder : {"back", "sub.html.d", "dir.pdf.x"})
            QDir().mkpath(odd + QLatin1String(folder));
        QStringList addresses;
        // Each slide file holds "slide N" with N its 1-based position, so the text the browser
        // fetches tells which file it reached. A decoy fetched by mistake reads "decoy" instead.
        for (int i = 0; i < slides.size(); ++i) {
            addresses << QStringLiteral("slides/odd/") + slides[i].address;
            // A slide with an anchor holds the element it names.
            const QString text = QStringLiteral("slide %1").arg(i + 1);
            writeText(odd + slides[i].file,
                      (slides[i].anchor.isEmpty()
                           ? text
                           : QStringLiteral("<p id=\"%1\">%2</p>").arg(slides[i].anchor, text))
                          .toUtf8());
            // Slides with no expected thumbnail get no picture, so their link must come without an
            // img.
            if (!slides[i].thumbnail.isEmpty())
                writeJpeg(odd + slides[i].thumbnail, Qt::darkCyan, QSize(40, 30));
        }
        for (const QString& d : decoys)
            writeText(odd + d, "decoy");
        for (const QString& d : decoyPictures)
            writeJpeg(odd + d, Qt::red, QSize(20, 15));

        // The show path names a file that is never written; only the name and the slide list feed
        // the contents page.
        Window1* w = startAndShowMain();
        Module1::showname = QStringLiteral("odd");
        Module1::showpath = m_home + QStringLiteral("/shows/odd.html");
        setSlides(addresses);
        const QString contentsPage = m_home + QStringLiteral("/slides/contents/odd.html");
        DialogScript dialogs;
        dialogs.answer(contentsPage);
        w->PushButtonContents()->click();
        QVERIFY(QFile::exists(contentsPage));

        // Each link's target is read back as the browser fetches it.
        const QString probe = m_home + QStringLiteral("/slides/contents/probe-odd.html");
        // The probe fetches each new-tab link's href with a synchronous request and parses the
        // reply as HTML. A failed request counts as "missing". It logs the resolved href, the
        // fetched text, whether the decoded hash names an element in that reply, and the link
        // picture's src and natural width, or "" and 0 when there is none.
        writeText(probe, R"(<!DOCTYPE html><html><body>
<iframe id="f" src="odd.html" width="1200" height="900"></iframe><pre id="out"></pre>
<script>
function fetched(url) {
  try {
    var x = new XMLHttpRequest();
    x.open("GET", url, false);
    x.send();
    return x.responseText;
  } catch (e) { return "missing"; }
}
document.getElementById("f").onload = function () {
  var out = [];
  this.contentDocument.querySelectorAll("a[target=_blank]").forEach(function (a) {
    var img = a.querySelector("img");
    var d = new DOMParser().parseFromString(fetched(a.href), "text/html");
    var id = decodeURIComponent(a.hash.substring(1));
    out.push({link: a.href, text: d.body.textContent.trim(),
              anchored: id !== "" && d.getElementById(id) !== null,
              picture: img ? img.src : "", width: img ? img.naturalWidth : 0});
  });
  document.getElementById("out").textContent = JSON.stringify(out);
};
</script></body></html>
)");
        const QString probed =
            chromiumDumpDom(probe, 5000, {QStringLiteral("--allow-file-access-from-files")});
        // The greedy .* reaches the last "]</pre>", so a "]" inside the JSON does not cut the
        // capture short.
        static const QRegularExpression out(QStringLiteral("<pre id=\"out\">(\\[.*\\])</pre>"));
        const QRegularExpressionMatch m = out.match(probed);
        QVERIFY2(m.hasMatch(), qPrintable(probed.right(600)));
        // Only &amp; is turned back before parsing, since these addresses hold no "<" or ">" that
        // the dump would escape.
        const QJsonArray entries =
            QJsonDocument::fromJson(
                m.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")).toUtf8())
                .array();
        // Every link is logged, with or without a picture, so there is one entry per slide in the
        // same order.
        QCOMPARE(entries.size(), slides.size());
        for (int i = 0; i < slides.size(); ++i) {
            const Slide& s = slides[i];
            const QJsonObject e = entries[i].toObject();
            const QUrl link(e.value(QStringLiteral("link")).toString());
            // A link with a query would mean a "?" in a file name was read as the start of a query
            // rather than as part of the name.
            QVERIFY2(link.isLocalFile() && !link.hasQuery(), qPrintable(link.toString()));
            // toLocalFile decodes percent escapes, so "p%20c.html" must arrive as %2520 in the
            // href to decode back to the literal name.
            QCOMPARE(link.toLocalFile(), odd + s.file);
            QCOMPARE(link.fragment(), s.anchor);
            QCOMPARE(e.value(QStringLiteral("text")).toString(),
                     QStringLiteral("slide %1").arg(i + 1));
            // The fetched page must hold the element the fragment names; for slides without an
            // anchor the id is empty, so false is expected.
            QCOMPARE(e.value(QStringLiteral("anchored")).toBool(), !s.anchor.isEmpty());
            if (s.thumbnail.isEmpty()) {
                QCOMPARE(e.value(QStringLiteral("picture")).toString(), QString());
                continue;
            }
            const QUrl picture(e.value(QStringLiteral("picture")).toString());
            QVERIFY2(picture.isLocalFile() && !picture.hasQuery() && !picture.hasFragment(),
                     qPrintable(picture.toString()));
            QCOMPARE(picture.toLocalFile(), odd + s.thumbnail);
            // 40 is the width written for every real thumbnail; a decoy picture would give 20.
            QCOMPARE(e.value(QStringLiteral("width")).toInt(), 40); // the slide's own picture
        }
    }

    // A single slide whose file does not exist still gets a numbered entry, and the page marks its
    // picture with data-missing instead of an image.
    void missingThumbnailShowsTheNoThumbnailBox() {
        Window1* w = startAndShowMain();
        Module1::showname = QStringLiteral("gap");
        Module1::showpath = m_home + QStringLiteral("/shows/gap.html");
        Module1::ncount = 1;
        Module1::path[1] = QStringLiteral("slides/not-there.html");
        const QString contentsPage = m_home + QStringLiteral("/slides/contents/gap.html");
        DialogScript dialogs;
        dialogs.answer(contentsPage);
        w->PushButtonContents()->click();
        const QString dom = chromiumDumpDom(contentsPage, 5000);
        QVERIFY2(dom.contains(QStringLiteral("data-missing")), qPrintable(dom.right(600)));
        QVERIFY(dom.contains(QStringLiteral("<tt>001</tt>")));
    }
};

PAGEWICK_TEST_MAIN(BrowserContentsTest)
#include "tst_browser_contents.moc"
