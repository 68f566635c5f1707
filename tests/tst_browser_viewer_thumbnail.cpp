// "Save thumbnail": the path rule, the real capture of the view from the screen,
// and what happens when the capture or the file fails.
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/hooks.h"
#include "platform/menu.h"
#include "slide_tools/window2.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScreen>
#include <QSignalSpy>
#include <QWebEngineView>
#include <optional>

using namespace testsupport;

namespace {
// Thirty seconds, in milliseconds, for a page to load and for it to reach the screen.
constexpr int kLoadTimeout = 30000;
const QColor kPage(0x20, 0x80, 0xc0); // the colour of solid.html

// For example, a 400 by 300 image gives the pixel at (200, 150), the same point slideCentres
// reads.
QColor centreOf(const QImage& img) {
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

// Only solid.html is copied here. The thumbnail tests write their JPEGs beside it in "slides".
struct Home {
    QTemporaryDir dir;
    QString home;
    Home() {
        home = makeHome(dir.path());
        QFile::copy(QStringLiteral(PAGEWICK_FIXTURES "/viewer/slides/solid.html"),
                    home + QStringLiteral("/slides/solid.html"));
        Module1::showpath = home + QStringLiteral("/shows/talk.html");
    }
    // For example, at("slides/solid.jpg") gives "<home>/slides/solid.jpg".
    QString at(const QString& relative) const { return home + u'/' + relative; }
};

// Six slides of a grey picture; slide 4 is the fixture page.
void sixSlides() {
    Module1::ncount = 6;
    for (int i = 1; i <= 6; ++i) {
        Module1::path[i] = QStringLiteral("slides/s%1.html").arg(i);
        Module1::p[i] = solidPicture(Qt::gray);
    }
    // Overwritten after the loop so that slide 4's path is the page actually viewed. The status
    // line "Slide 4" then points at it.
    Module1::path[4] = QStringLiteral("slides/solid.html");
}

void typeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->clear();
    QTest::keyClicks(field, text);
}

// VIEW SLIDE of slides/solid.html with the given address field and status line,
// waiting until the page has loaded.
Window2* viewSolid(Window1* w, const QString& address, const QString& status) {
    // Always views solid.html, so the page on screen has the known colour kPage. The address and
    // status line are set only after loading, so a test can give an address other than the page
    // shown, as fileCannotBeWritten does.
    typeInto(w->EditField2(), QStringLiteral("slides/solid.html"));
    QTest::mouseClick(w->PushButtonView(), Qt::LeftButton);
    Window2* v = Window2::existing();
    if (!v)
        return nullptr;
    // Attached after the click. A null result means the load did not finish within kLoadTimeout.
    QSignalSpy loaded(v->HTMLViewer1(), &QWebEngineView::loadFinished);
    if (!QTest::qWaitFor([&] { return loaded.count() > 0; }, kLoadTimeout))
        return nullptr;
    typeInto(w->EditField2(), address);
    typeInto(w->EditField3(), status);
    return v;
}

// Until the screen itself shows the page in the middle of the view.
bool pageOnScreen(Window2* v) {
    // Grabs the whole screen repeatedly until the check passes or kLoadTimeout runs out. The point
    // checked is the middle of the 800 by 600 view, which starts 40 pixels below the window's top:
    // (Left + 400, Top + 40 + 300). The colour must be within 2 of kPage.
    return QTest::qWaitFor(
        [&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QPoint centre(v->Left() + 400, v->Top() + 40 + 300);
            return nearColour(screen.pixelColor(centre), kPage, 2);
        },
        kLoadTimeout);
}

// Differs from both the grey slides and kPage, so a thumbnail made by the hook can be told apart
// from one taken of the page.
const QColor kCaptured(0xc0, 0x30, 0x30); // the stand-in capture's screen

// A stand-in for the screen capture: a whole screen of one colour, or a capture
// that went wrong.
enum class Capture { Whole, NoFile, CutShort, ReportedFailed };
// For its lifetime, replaces the screen capture with a hook that writes a one-colour PNG, or
// writes a broken one, or writes none.
struct FakeCapture {
    explicit FakeCapture(Capture kind) {
        // The hook gets the file to write and the retina factor, and returns whether the capture
        // succeeded. With retina 2 the image is 3200 by 2400.
        platform::hooks::setCaptureHook([kind](const QString& path, int retina) {
            // NoFile reports success without writing anything.
            if (kind == Capture::NoFile)
                return true;
            QImage screen(1600 * retina, 1200 * retina, QImage::Format_RGB32);
            screen.fill(kCaptured);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            screen.save(&buffer, "PNG");
            if (kind == Capture::CutShort)
                png.truncate(png.size() * 2 / 3);
            writeText(path, png);
            // ReportedFailed writes a complete file but still returns false.
            return kind != Capture::ReportedFailed;
        });
    }
    // An empty hook sends later captures to the real screen again.
    ~FakeCapture() { platform::hooks::setCaptureHook({}); }
};

// Reads the middle pixel of slides 1 to 6. The tests compare the result with six greys to show
// that no picture changed.
QList<QRgb> slideCentres() {
    QList<QRgb> out;
    for (int i = 1; i <= 6; ++i)
        out << Module1::p[i].pixel(200, 150);
    return out;
}
} // namespace

class ThumbnailTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home; // the web engine's own files stay out of the real home
    QTemporaryDir m_tmp;  // a temporary folder that no other program shares

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        useTemporaryHome(m_home);
        QVERIFY(m_tmp.isValid());
        // Points the program's temporary files at m_tmp. failedCaptureKeepsTheThumbnail scans that
        // folder for leftovers.
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        // QDir::tempPath gives a canonical path, so it is compared with m_tmp's canonical form.
        // The check fails if TMPDIR was not honoured.
        QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
    }
    void init() { resetProgram(); }
    // Clears a hook set directly with setCaptureHook, as fullDiskKeepsTheEarlierThumbnail does,
    // when a test ends before replacing it. That hook refers to a local variable of the test that
    // has ended.
    void cleanup() { platform::hooks::setCaptureHook({}); }
    void cleanupTestCase() { resetProgram(); }

    // thumbnailPath takes (showpath, address, date, showpathIsFile). Example: the part of showpath
    // up to "/Users/me/Zorizirav", then "/", then the address with its extension replaced by
    // ".jpg". ".html" is cut before ".pdf", so "x.pdf.html" becomes "x". Matching ignores case and
    // drops whatever follows the extension, so "Part2.HTML#top" becomes "Part2". "../" is kept as
    // typed.
    void path_data() {
        QTest::addColumn<QString>("showpath");
        QTest::addColumn<bool>("showpathIsFile");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        const QString talk = QStringLiteral("/Users/me/Zorizirav/shows/talk.html");
        QTest::newRow("html") << talk << true << "slides/intro.html"
                              << "/Users/me/Zorizirav/slides/intro.jpg";
        QTest::newRow("pdf") << talk << true << "slides/deck.pdf"
                             << "/Users/me/Zorizirav/slides/deck.jpg";
        QTest::newRow("html first, then pdf") << talk << true << "slides/x.pdf.html"
                                              << "/Users/me/Zorizirav/slides/x.jpg";
        QTest::newRow("capitals and fragment") << talk << true << "slides/talks/Part2.HTML#top"
                                               << "/Users/me/Zorizirav/slides/talks/Part2.jpg";
        QTest::newRow("above the home folder") << talk << true << "../Other/page.html"
                                               << "/Users/me/Zorizirav/../Other/page.jpg";
        QTest::newRow("extension at the start") << talk << true << ".html"
                                                << "/Users/me/Zorizirav/.jpg";
        // showpath has no "Zorizirav" here, so the part in front of that name is empty and the
        // result starts "/Zorizirav".
        QTest::newRow("no home folder in showpath") << "/tmp/show.html" << true << "slides/a.html"
                                                    << "/Zorizirav/slides/a.jpg";
        // Neither ".html" nor ".pdf": the date-named path in showpath's folder.
        QTest::newRow("htm beside a show file") << talk << true << "slides/page.htm"
                                                << "/Users/me/Zorizirav/shows/DATE.jpg";
        // When showpathIsFile is false, showpath is the folder itself, so the date-named file goes
        // inside it.
        QTest::newRow("htm after load folder")
            << "/Users/me/Zorizirav/slides/week1" << false << "slides/page.htm"
            << "/Users/me/Zorizirav/slides/week1/DATE.jpg";
        // A JPEG slide is never overwritten with its own capture.
        QTest::newRow("jpeg slide") << talk << true << "slides/photo.jpg"
                                    << "/Users/me/Zorizirav/shows/DATE.jpg";
        // A folder above the home folder does not cut the path.
        QTest::newRow("extension above the home folder")
            << "/data/old.html/Zorizirav/shows/t.html" << true << "slides/a.html"
            << "/data/old.html/Zorizirav/slides/a.jpg";
    }

    void path() {
        QFETCH(QString, showpath);
        QFETCH(bool, showpathIsFile);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(viewer::thumbnailPath(showpath, address, QStringLiteral("DATE"), showpathIsFile),
                 expected);
    }

    // The page on the real screen becomes the slide's thumbnail.
    void captureFromScreen_data() {
        // Both routes must give the same result. The shortcut row sends Ctrl+T, which QTest maps
        // to Command on macOS.
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("Save thumbnail") << false;
        QTest::newRow("Make Thumbnail Slide (Cmd+T)") << true;
    }

    // No hook is installed, so this uses the real screen capture.
    void captureFromScreen() {
        QFETCH(bool, byShortcut);
        Window1* w = startAndShowMain();
        Home h;
        sixSlides();
        const QString thumb = h.at(QStringLiteral("slides/solid.jpg"));
        // A 40 by 30 red JPEG is written first, so the size and colour checks show that it was
        // replaced.
        writeJpeg(thumb, Qt::red, QSize(40, 30)); // an older thumbnail is replaced
        Window2* v = viewSolid(w, QStringLiteral("slides/solid.html"), QStringLiteral("Slide 4"));
        QVERIFY(v);
        QPointer<Window2> viewer(v);
        // Only the shortcut needs the viewer active. A mouse click reaches the button regardless.
        if (byShortcut) {
            v->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(v));
        }
        // The capture must only start once the page is visible on screen. Otherwise the thumbnail
        // would show whatever was there before.
        QVERIFY2(pageOnScreen(v), "the page never showed on the screen");

        if (byShortcut)
            QTest::keyClick(v, Qt::Key_T, Qt::ControlModifier);
        else
            QTest::mouseClick(v->PushButtonThumbnail(), Qt::LeftButton);

        const QImage file(thumb);
        QCOMPARE(file.size(), QSize(400, 300));
        QCOMPARE(QFileInfo(thumb).suffix(), QStringLiteral("jpg"));
        // Checks that the file's content is JPEG, not just its name.
        QCOMPARE(QImageReader::imageFormat(thumb), QByteArray("jpeg"));
        QVERIFY2(nearColour(centreOf(file), kPage), qPrintable(centreOf(file).name()));
        QCOMPARE(Module1::p[4].size(), QSize(400, 300));
        QVERIFY2(nearColour(centreOf(Module1::p[4]), kPage),
                 qPrintable(centreOf(Module1::p[4]).name()));
        QCOMPARE(Module1::p[3].pixel(200, 150), QColor(Qt::gray).rgb());
        // A successful save closes the viewer and then deletes it.
        QVERIFY(!Window2::existing());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viewer.isNull());
        // Nothing else changes.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 4"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("slides/solid.html"));
        QCOMPARE(Module1::ncount, 6);
    }

    // The slide to update is read from the status line's 7th character. In "File 12.html saved",
    // F-i-l-e-space-1-2 puts '2' at position 7, so slide 2 changes. "Slide 7" names a slide past
    // the 6 that exist, so none changes. "12 total slides" and "Click on a slide first" have
    // letters at position 7, so none changes. The JPEG file is written in every row.
    void slideNumberFromSeventhCharacter_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("slide"); // 0: no slide changes
        QTest::newRow("range") << "Slide 3 to 5" << 3;
        QTest::newRow("added") << "Slide 3 added" << 3;
        QTest::newRow("saved show") << "File 12.html saved" << 2;
        QTest::newRow("last slide") << "Slide 6" << 6;
        QTest::newRow("above count") << "Slide 7" << 0;
        QTest::newRow("total") << "12 total slides" << 0;
        QTest::newRow("click first") << "Click on a slide first" << 0;
    }

    void slideNumberFromSeventhCharacter() {
        QFETCH(QString, status);
        QFETCH(int, slide);
        Window1* w = startAndShowMain();
        Home h;
        sixSlides();
        Window2* v = viewSolid(w, QStringLiteral("slides/solid.html"), status);
        QVERIFY(v);
        FakeCapture capture(Capture::Whole);
        // Entry 0 is not one of the six slides. Its state before and after is compared to show
        // that no row writes to it.
        const QImage entry0 = Module1::p[0];
        QTest::mouseClick(v->PushButtonThumbnail(), Qt::LeftButton);

        const QImage file(h.at(QStringLiteral("slides/solid.jpg")));
        QCOMPARE(file.size(), QSize(400, 300));
        QVERIFY(nearColour(centreOf(file), kCaptured));
        for (int i = 1; i <= 6; ++i) {
            // A tolerance of 0 means any change from grey counts.
            const bool changed = !nearColour(centreOf(Module1::p[i]), Qt::gray, 0);
            QCOMPARE(changed, i == slide);
        }
        QCOMPARE(Module1::p[0].isNull(), entry0.isNull());
        QVERIFY(!Window2::existing());
    }

    // A capture that fails, or whose file is cut short (the temporary folder
    // full), saves nothing: the earlier thumbnail and the slide's picture stay,
    // and the viewer stays for another try.
    void failedCaptureKeepsTheThumbnail_data() {
        // An empty optional means the real capture under a file-size limit. A value selects one of
        // the failing hooks.
        QTest::addColumn<std::optional<Capture>>("fake"); // none: the real capture
        QTest::newRow("no capture file") << std::optional(Capture::NoFile);
        QTest::newRow("capture file cut short") << std::optional(Capture::CutShort);
        QTest::newRow("capture reported failed") << std::optional(Capture::ReportedFailed);
        QTest::newRow("temporary folder full") << std::optional<Capture>();
    }

    void failedCaptureKeepsTheThumbnail() {
        QFETCH(std::optional<Capture>, fake);
        Window1* w = startAndShowMain();
        Home h;
        sixSlides();
        const QString thumb = h.at(QStringLiteral("slides/solid.jpg"));
        writeJpeg(thumb, Qt::green);
        // The exact bytes of the green thumbnail must survive the failed attempt.
        const QByteArray earlier = readBytes(thumb);
        Window2* v = viewSolid(w, QStringLiteral("slides/solid.html"), QStringLiteral("Slide 4"));
        QVERIFY(v);
        QVERIFY2(pageOnScreen(v), "the page never showed on the screen");
        std::optional<FakeCapture> capture;
        if (fake)
            capture.emplace(*fake);
        MessageRecorder messages;
        {
            // Room for a thumbnail, not for a capture of the screen.
            std::optional<FileSizeLimit> full;
            // The limit is 20 × 1024 = 20480 bytes. It ends when full leaves the block right after
            // the click, so the checks below can read files freely.
            if (!fake)
                full.emplace(20 * 1024);
            QTest::mouseClick(v->PushButtonThumbnail(), Qt::LeftButton);
        }
        // All four failures end in the same single message.
        QCOMPARE(messages.messages,
                 QStringList{QStringLiteral(
                     "The screen could not be captured, so no thumbnail was saved.")});
        QCOMPARE(readBytes(thumb), earlier);
        // QDir::Hidden is included so that a hidden temporary file left behind would show up too.
        QCOMPARE(QDir(h.at(QStringLiteral("slides"))).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"solid.html", "solid.jpg"}));
        QCOMPARE(slideCentres(), QList<QRgb>(6, QColor(Qt::gray).rgb()));
        QCOMPARE(Window2::existing(), v);
        // Module1::retina must read 2 after the failed attempt.
        QCOMPARE(Module1::retina, 2);
        // No file matching "pagewick-*" may remain in the temporary folder after a failure.
        QVERIFY(QDir(QDir::tempPath()).entryList({QStringLiteral("pagewick-*")}).isEmpty());
    }

    // Each row gives the path the error message must contain, relative to h.dir. A web address is
    // joined under the home folder like a relative slide path, which gives a path through an
    // "http:" folder that does not exist. "slides/nowhere" is missing. A ".htm" address with
    // showpath ".../shows/gone" names a date-named file inside "gone", which is missing. Only its
    // folder part is checked, since the name holds the date.
    void fileCannotBeWritten_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("showpath"); // relative to the home folder's parent
        QTest::addColumn<QString>("path");     // the path the message names
        QTest::newRow("web address") << "http://example.org/page.html"
                                     << "Zorizirav/shows/talk.html"
                                     << "Zorizirav/http:/example.org/page.jpg";
        QTest::newRow("missing folder") << "slides/nowhere/a.html"
                                        << "Zorizirav/shows/talk.html"
                                        << "Zorizirav/slides/nowhere/a.jpg";
        QTest::newRow("date-named in a missing folder") << "slides/page.htm"
                                                        << "Zorizirav/shows/gone"
                                                        << "Zorizirav/shows/gone/";
    }

    void fileCannotBeWritten() {
        QFETCH(QString, address);
        QFETCH(QString, showpath);
        QFETCH(QString, path);
        Window1* w = startAndShowMain();
        Home h;
        sixSlides();
        Window2* v = viewSolid(w, address, QStringLiteral("Slide 4"));
        QVERIFY(v);
        // showpath is changed after viewing, to a path under h.dir in place of the Home's own show
        // file.
        Module1::showpath = h.dir.filePath(showpath);
        // The capture succeeds, so the failure must come from writing the thumbnail.
        FakeCapture capture(Capture::Whole);
        MessageRecorder messages;
        QTest::mouseClick(v->PushButtonThumbnail(), Qt::LeftButton);
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages.first().contains(h.dir.filePath(path)),
                 qPrintable(messages.messages.first()));
        QCOMPARE(slideCentres(), QList<QRgb>(6, QColor(Qt::gray).rgb()));
        QCOMPARE(Window2::existing(), v);
    }

    // A full disk at the thumbnail's own write keeps the earlier thumbnail byte
    // for byte and the slide's picture as it was; the message names the file and
    // the system's reason.
    void fullDiskKeepsTheEarlierThumbnail() {
        Window1* w = startAndShowMain();
        Home h;
        sixSlides();
        const QString thumb = h.at(QStringLiteral("slides/solid.jpg"));
        writeThumbnail(thumb, Thumb::Exact, 5);
        const QByteArray earlier = readBytes(thumb);
        // Below the new thumbnail, and the earlier one is larger still: a write
        // in place would leave it cut short.
        static constexpr qint64 room = 1024;
        // A thumbnail written in place and stopped at 1024 bytes would differ from the earlier
        // file. The byte comparison below catches that.
        QVERIFY(earlier.size() > room);
        Window2* v = viewSolid(w, QStringLiteral("slides/solid.html"), QStringLiteral("Slide 4"));
        QVERIFY(v);
        // The screen capture itself still finds room; the thumbnail does not.
        std::optional<FileSizeLimit> full;
        // The hook lifts the limit while it writes the capture and sets it to room bytes before
        // returning. Only the later writes, those for the thumbnail, hit the limit.
        platform::hooks::setCaptureHook([&full](const QString& path, int retina) {
            full.reset();
            QImage screen(1600 * retina, 1200 * retina, QImage::Format_RGB32);
            screen.fill(kCaptured);
            const bool saved = screen.save(path, "PNG");
            full.emplace(room);
            return saved;
        });
        MessageRecorder messages;
        QTest::mouseClick(v->PushButtonThumbnail(), Qt::LeftButton);
        // Lifts the limit before any file is read back.
        full.reset();
        QCOMPARE(readBytes(thumb), earlier);
        QCOMPARE(QDir(h.at(QStringLiteral("slides"))).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"solid.html", "solid.jpg"}));
        // The exact message is the thumbnail path followed by FileSizeLimit::reason().
        QCOMPARE(messages.messages,
                 QStringList{QStringLiteral("The thumbnail could not be saved as ") + thumb +
                             QStringLiteral(": ") + FileSizeLimit::reason()});
        QCOMPARE(slideCentres(), QList<QRgb>(6, QColor(Qt::gray).rgb()));
        QCOMPARE(Window2::existing(), v); // the viewer stays for another try
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 4"));

        // With room, the next try saves it: the limit stopped the thumbnail.
        FakeCapture capture(Capture::Whole);
        QTest::mouseClick(v->PushButtonThumbnail(), Qt::LeftButton);
        // The second click raises no new message.
        QCOMPARE(messages.messages.size(), 1);
        // Larger than room, so this write would have failed under the earlier limit.
        QVERIFY(QFileInfo(thumb).size() > room);
        const QImage file(thumb);
        QCOMPARE(file.size(), QSize(400, 300));
        QVERIFY(nearColour(centreOf(file), kCaptured));
        QVERIFY(nearColour(centreOf(Module1::p[4]), kCaptured));
        QVERIFY(!Window2::existing());
    }

    // After LOAD SHOW showpath is the show file: the date-named thumbnail goes
    // beside it rather than inside it.
    void dateNamedBesideShowFile() {
        Window1* w = startAndShowMain();
        Home h;
        sixSlides();
        // showpath now names an existing file, so the date-named JPEG goes into its folder "shows"
        // instead of inside it.
        writeText(Module1::showpath, "<html></html>");
        Window2* v = viewSolid(w, QStringLiteral("slides/page.htm"), QStringLiteral("Slide 4"));
        QVERIFY(v);
        FakeCapture capture(Capture::Whole);
        MessageRecorder messages;
        QTest::mouseClick(v->PushButtonThumbnail(), Qt::LeftButton);
        QVERIFY(messages.messages.isEmpty());
        // The file name holds the date, so the test only counts JPEGs: exactly one must appear.
        const QStringList made =
            QDir(h.at(QStringLiteral("shows"))).entryList({QStringLiteral("*.jpg")}, QDir::Files);
        QCOMPARE(made.size(), 1);
        QCOMPARE(QImage(h.at(QStringLiteral("shows/") + made.first())).size(), QSize(400, 300));
        QVERIFY(nearColour(centreOf(Module1::p[4]), kCaptured));
        QVERIFY(!Window2::existing());
    }
};

PAGEWICK_TEST_MAIN(ThumbnailTest)
#include "tst_browser_viewer_thumbnail.moc"
