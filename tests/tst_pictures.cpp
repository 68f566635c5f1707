// Slide pictures from thumbnail files, the thumbnail-name rule and the screen capture.
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/datetime.h"
#include "platform/exceptions.h"
#include "platform/hooks.h"
#include "platform/picture.h"
#include "platform/window.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <sys/stat.h>

using namespace testsupport;
using platform::FolderItem;

namespace {
// Draws the given text at (50, 150) in size 36 on a fresh 400 by 300 picture from the platform
// helpers, so tests can compare a stored slide picture with the expected placeholder pixel for
// pixel.
QImage placeholder(const QString& text) {
    QImage img = platform::picture::newPicture(400, 300);
    platform::picture::drawText(img, 36, text, 50, 150);
    return img;
}

// Colour checks allow a difference of 10 because most pictures here pass through JPEG encoding,
// which seldom keeps a colour exact.
bool near(QColor a, QColor b) {
    return nearColour(a, b, 10);
}
} // namespace

// m_dir holds the source pictures the tests write, and m_tmp becomes the process temporary folder,
// so a test can prove that a capture left no file behind by finding m_tmp empty.
class PicturesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Becomes TMPDIR in initTestCase and must be empty at the end of every capture test.
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        // The capture file goes to the temporary folder: watch a private one.
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        // If TMPDIR did not take effect, QDir::tempPath would name another folder, and every later
        // check that m_tmp is empty would prove nothing; the canonical path is compared so links
        // in the folder's path do not cause a false mismatch.
        QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
    }
    // Runs before each test function; clearing the hook matters because several tests install
    // lambdas that capture their locals by reference, and those would dangle if the next test
    // called them.
    void init() {
        Module1::Initialise();
        platform::hooks::setCaptureHook({});
    }

    // The rows fix the rule: .html or .pdf, in any case and with any #anchor dropped, turns into
    // .jpg; .htm stays unchanged; an extension at index 0 is left alone; and in x.pdf.html the cut
    // starts at .pdf, so both extensions go.
    void thumbnailName_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("thumbnail");
        QTest::newRow("html") << "slides/a.html"
                              << "slides/a.jpg";
        QTest::newRow("pdf") << "slides/b.pdf"
                             << "slides/b.jpg";
        // The anchor has to go before the extension is matched, or c.html#part2 would end in no
        // known extension.
        QTest::newRow("anchor dropped") << "slides/c.html#part2"
                                        << "slides/c.jpg";
        QTest::newRow("capitals") << "slides/D.HTML"
                                  << "slides/D.jpg";
        QTest::newRow("htm kept") << "slides/e.htm"
                                  << "slides/e.htm";
        // No name comes before the extension, so the address comes back unchanged.
        QTest::newRow("at the first character") << ".html"
                                                << ".html";
        QTest::newRow("html then pdf") << "slides/x.pdf.html"
                                       << "slides/x.jpg";
        // Full web addresses follow the same rule; only the extension changes.
        QTest::newRow("web") << "http://example.org/a.html"
                             << "http://example.org/a.jpg";
    }
    void thumbnailName() {
        QFETCH(QString, address);
        QFETCH(QString, thumbnail);
        QCOMPARE(Module1::thumbnailName(address), thumbnail);
    }

    // The channels change from pixel to pixel, so any resampling, shift or colour change would
    // alter some pixel; for example, (37, 2) holds red 259 & 255 = 3, green 10 and blue 37 ^ 2 =
    // 39.
    void exactSizeIsCopiedPixelForPixel() {
        QImage source(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                source.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255));
        const QString file = m_dir.filePath(QStringLiteral("exact.png"));
        // PNG is lossless, so the file holds exactly the source pixels.
        QVERIFY(source.save(file));
        // 400 by 300 is the size of every stored slide picture in these tests, so this source
        // needs no scaling.
        Module1::storepicture(FolderItem::fromNative(file), 1);
        const QImage& p = Module1::p[1];
        QCOMPARE(p.size(), QSize(400, 300));
        // Both sides are brought to RGB32 so that only the pixels are compared and not the format
        // the loaded PNG came back in.
        QCOMPARE(p.convertToFormat(QImage::Format_RGB32), source);
    }

    // The sizes include smaller, larger and a 5:1 shape against 4:3; fitting 1000 by 200 while
    // keeping its shape would fill only a 400 by 80 band, so the red checks at y 5 and y 295 would
    // fail unless the picture is stretched.
    void otherSizesAreStretchedToFill_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small square") << QSize(100, 100);
        QTest::newRow("twice as large") << QSize(800, 600);
        QTest::newRow("wide") << QSize(1000, 200);
    }
    void otherSizesAreStretchedToFill() {
        QFETCH(QSize, size);
        // Left half red, right half blue: after stretching the split stays in the middle.
        QImage source(size, QImage::Format_RGB32);
        source.fill(Qt::blue);
        QPainter(&source).fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
        const QString file = m_dir.filePath(QStringLiteral("stretch.jpg"));
        // Even at quality 100, JPEG leaves the halves close to pure red and blue but not exact, so
        // the checks use near.
        QVERIFY(source.save(file, "JPG", 100));
        Module1::storepicture(FolderItem::fromNative(file), 7);
        const QImage& p = Module1::p[7];
        QCOMPARE(p.size(), QSize(400, 300));
        // The sample points keep well away from the seam at x 200: the two red points check that
        // the left half covers the full height, and the two blue points check the right half out
        // to its lower corner.
        QVERIFY(near(p.pixelColor(100, 5), Qt::red));
        QVERIFY(near(p.pixelColor(100, 295), Qt::red));
        QVERIFY(near(p.pixelColor(300, 150), Qt::blue));
        QVERIFY(near(p.pixelColor(395, 295), Qt::blue));
    }

    // The label is Contents when the address has a contents folder, in any case; content.html and
    // a bare a.html with no folder at all both get No thumbnail.
    void placeholders_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary") << "slides/a.html"
                                  << "No thumbnail";
        QTest::newRow("contents") << "slides/contents/list.html"
                                  << "Contents";
        QTest::newRow("contents any case") << "Slides/Contents/list.html"
                                           << "Contents";
        QTest::newRow("content is not contents") << "slides/content.html"
                                                 << "No thumbnail";
        QTest::newRow("short") << "a.html"
                               << "No thumbnail";
    }
    void placeholders() {
        QFETCH(QString, address);
        QFETCH(QString, text);
        // Slide 5 is a plain slide: the placeholder follows slide 3's own address.
        Module1::path[3] = address;
        Module1::path[5] = QStringLiteral("slides/a.html");
        // With ncount 5, slide 3 lies inside the list.
        Module1::ncount = 5;
        // none.jpg never exists in m_dir, so storepicture has to fall back to a placeholder.
        Module1::storepicture(FolderItem::fromNative(m_dir.filePath(QStringLiteral("none.jpg"))),
                              3);
        QCOMPARE(Module1::p[3], placeholder(text));
        // This proves that the two labels give different pictures, so the equality above really
        // picked the right label and did not just match a placeholder that ignores its text.
        QVERIFY(Module1::p[3] != placeholder(text == QStringLiteral("Contents")
                                                 ? QStringLiteral("No thumbnail")
                                                 : QStringLiteral("Contents")));
    }

    void notAnImageGivesThePlaceholder() {
        const QString file = m_dir.filePath(QStringLiteral("broken.jpg"));
        // The name ends in .jpg, but decoding the content fails; the result must be the
        // placeholder and not an empty picture.
        writeText(file, "this is no JPEG");
        // A plain address without a contents folder, so the placeholder must read No thumbnail.
        Module1::path[2] = QStringLiteral("slides/b.html");
        Module1::storepicture(FolderItem::fromNative(file), 2);
        QCOMPARE(Module1::p[2], placeholder(QStringLiteral("No thumbnail")));
    }

    // A thumbnail that is no file would block its reader for good (a FIFO) or never
    // end (a device): every command that reads thumbnails gives the placeholder at once.
    void thumbnailThatIsNoFile_data() {
        // The kinds are a FIFO under the thumbnail name and symbolic links to a FIFO or to
        // /dev/zero, so the check has to look at what the name resolves to and not only at the
        // link.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("kind");
        QTest::newRow("LOAD SHOW, FIFO") << "load show"
                                         << "fifo";
        QTest::newRow("LOAD FOLDER, FIFO") << "load folder"
                                           << "fifo";
        QTest::newRow("ADD, FIFO") << "add"
                                   << "fifo";
        QTest::newRow("LOAD FOLDER, link to a FIFO") << "load folder"
                                                     << "link to fifo";
        QTest::newRow("ADD, link to /dev/zero") << "add"
                                                << "link to /dev/zero";
    }
    // Builds home/slides/odd holding f.html, whose thumbnail name f.jpg is made into the odd
    // object, then runs one command through its button with the dialog answers queued beforehand.
    void thumbnailThatIsNoFile() {
        QFETCH(QString, command);
        QFETCH(QString, kind);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        const QString folder = home + QStringLiteral("/slides/odd");
        QVERIFY(QDir().mkpath(folder));
        writeText(folder + QStringLiteral("/f.html"), "<html></html>");
        const QString thumb = folder + QStringLiteral("/f.jpg");
        // For the plain fifo kind the thumbnail name itself becomes the FIFO; for the link kinds
        // the FIFO lies elsewhere in dir and f.jpg links to it or to /dev/zero.
        const QString fifo = kind == QStringLiteral("fifo") ? thumb : dir.filePath("fifo");
        if (kind.contains(QStringLiteral("fifo")))
            QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (kind.startsWith(QStringLiteral("link")))
            QVERIFY(QFile::link(kind.endsWith(QStringLiteral("fifo")) ? fifo : "/dev/zero", thumb));

        MessageRecorder messages;
        DialogScript dialogs;
        QElapsedTimer timer;
        timer.start();
        if (command == QStringLiteral("load show")) {
            const QString show = home + QStringLiteral("/shows/s.html");
            // The show lists its one slide relative to home, so loading it reads slides/odd/f.jpg.
            writeText(show, "slide[$i++]=\"slides/odd/f.html\"\n");
            dialogs.answer(show);
            w->PushButtonOpen()->click();
        } else if (command == QStringLiteral("load folder")) {
            dialogs.answer(folder);
            w->PushButtonOpenFolder()->click();
        } else {
            // ADD runs against a show name and path set directly rather than loaded.
            Module1::showname = QStringLiteral("s");
            Module1::showpath = home + QStringLiteral("/shows/s.html");
            dialogs.answer(folder + QStringLiteral("/f.html"));
            w->PushButtonAdd()->click();
        }
        // One second is far below a read that blocks for good or never ends; on failure the
        // message gives the elapsed milliseconds.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        // Every queued answer was used. The slide was still added with the placeholder, and no
        // message was shown.
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(Module1::ncount, 1);
        QCOMPARE(Module1::p[1], placeholder(QStringLiteral("No thumbnail")));
        QVERIFY(messages.messages.isEmpty());
        // The main window was started, so program state is reset for the tests that follow.
        resetProgram();
    }

    void secondCallReplacesTheFirst() {
        const QString red = m_dir.filePath(QStringLiteral("red.jpg"));
        const QString green = m_dir.filePath(QStringLiteral("green.jpg"));
        writeJpeg(red, Qt::red);
        writeJpeg(green, Qt::green);
        Module1::storepicture(FolderItem::fromNative(red), 4);
        // The second file goes into the same slot, and its colour must win.
        Module1::storepicture(FolderItem::fromNative(green), 4);
        QVERIFY(near(Module1::p[4].pixelColor(200, 150), Qt::green));
    }

    void indexOutsideTheArraysChangesNothing() {
        const QString red = m_dir.filePath(QStringLiteral("red.jpg"));
        writeJpeg(red, Qt::red);
        // 1001 lies outside the arrays, so storepicture must throw platform::OutOfBoundsException.
        QVERIFY_THROWS_EXCEPTION(platform::OutOfBoundsException,
                                 Module1::storepicture(FolderItem::fromNative(red), 1001));
    }

    void captureWithoutAFileGivesNothing() {
        // The hook claims success but writes no file.
        platform::hooks::setCaptureHook([](const QString&, int) { return true; });
        platform::DesktopWindow window;
        auto* control = window.addControl(new QWidget(), QStringLiteral("C"), {0, 0, 50, 40}, {});
        // retina is set to 2 even though the snapshot is null, and no file is left in m_tmp.
        QVERIFY(Module1::ControlSnapShot(control, &window).isNull());
        QCOMPARE(Module1::retina, qint64(2));
        QVERIFY(QDir(m_tmp.path()).isEmpty());
    }

    // A capture that failed or was cut short (a full disk) is no capture: it
    // would give a blank or half-blank picture of the control.
    void captureNotWholeGivesNothing_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("reported"); // what the capture says of its file
        // The file is complete, so the false return value alone must cause it to be rejected.
        QTest::newRow("whole, but reported failed") << QByteArray("PNG") << "none" << false;
        QTest::newRow("cut short after the header") << QByteArray("PNG") << "header" << true;
        QTest::newRow("cut short in the picture") << QByteArray("PNG") << "half" << true;
        QTest::newRow("cut short before its end") << QByteArray("PNG") << "end" << true;
        // JPEG bytes under the name the capture chose; the truncation must be caught whatever the
        // format.
        QTest::newRow("cut-short JPEG under the name") << QByteArray("JPG") << "half" << true;
    }
    void captureNotWholeGivesNothing() {
        QFETCH(QByteArray, format);
        QFETCH(QString, cut);
        QFETCH(bool, reported);
        // The hook writes a noisy picture at 400 by 300 points times retina, so at retina 2 it
        // writes 800 by 600 pixels; the noise keeps the file large, so cutting it in half falls
        // inside the pixel data.
        platform::hooks::setCaptureHook([&](const QString& path, int retina) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            noisyPicture(QSize(400 * retina, 300 * retina), 3).save(&buffer, format.constData());
            if (cut == QStringLiteral("header"))
                bytes.truncate(33); // signature and image header
            else if (cut == QStringLiteral("half"))
                bytes.truncate(bytes.size() / 2);
            else if (cut == QStringLiteral("end"))
                bytes.chop(12); // the end chunk
            writeText(path, bytes);
            return reported;
        });
        platform::DesktopWindow window;
        auto* control = window.addControl(new QWidget(), QStringLiteral("C"), {0, 0, 50, 40}, {});
        // In every row the snapshot is null, the hook's file has been removed, and retina still
        // reads 2.
        QVERIFY(Module1::ControlSnapShot(control, &window).isNull());
        QCOMPARE(Module1::retina, qint64(2));
        QVERIFY(QDir(m_tmp.path()).isEmpty());
    }

    // The screen capture writes its file whole or not at all: on a full disk it
    // says so and leaves no cut-short picture behind.
    void screenCaptureOnAFullDisk() {
        // Far below any capture of this screen: at two pixels per point even a
        // black one compresses to more than 20 kB.
        constexpr qint64 room = 4096;
        // A fresh folder of its own, so the emptiness check afterwards sees only what
        // captureScreen left.
        const QTemporaryDir out(m_dir.filePath(QStringLiteral("screen-XXXXXX")));
        const QString path = out.filePath(QStringLiteral("screen.png"));
        platform::DesktopWindow window;
        auto* control = window.addControl(new QWidget(), QStringLiteral("C"), {0, 0, 50, 40}, {});
        bool written = true;
        QImage shot;
        {
            // The limit holds only inside this block, and both the direct capture and
            // ControlSnapShot run under it.
            const FileSizeLimit full(room);
            written = platform::hooks::captureScreen(path, 2);
            shot = Module1::ControlSnapShot(control, &window);
        }
        // captureScreen must report the failure and leave no partial file in out; the snapshot
        // must also come back null and leave m_tmp empty.
        QVERIFY(!written);
        QVERIFY(QDir(out.path()).isEmpty());
        QVERIFY(shot.isNull());
        QVERIFY(QDir(m_tmp.path()).isEmpty());
        // With room the same capture is whole.
        QVERIFY(platform::hooks::captureScreen(path, 2));
        QImage screen;
        QVERIFY(QImageReader(path).read(&screen));
        // With retina 2, the capture covers the whole virtual desktop at twice its size in both
        // directions.
        QCOMPARE(screen.size(), QGuiApplication::primaryScreen()->virtualSize() * 2);
    }

    // The capture file is private: a link planted in the shared temporary folder
    // under a name the capture could take is neither followed nor replaced,
    // and nothing is left behind.
    void captureFileIsPrivate() {
        const QString victim = m_dir.filePath(QStringLiteral("victim.txt"));
        writeText(victim, "keep me");
        const QDateTime now = QDateTime::currentDateTime();
        QStringList planted;
        // A link to victim is planted under each timestamped name from two seconds before now to
        // ten seconds after; offsets whose names come out the same are planted once.
        for (int s = -2; s <= 10; ++s) {
            const QString name = platform::dateTimeText(now.addSecs(s)) + QStringLiteral(".png");
            if (!planted.contains(name) && QFile::link(victim, m_tmp.filePath(name)))
                planted << name;
        }
        // With no link planted the test would prove nothing.
        QVERIFY(!planted.isEmpty());
        // Any permission bit for group or others.
        const auto othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                               QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QString used;
        bool privateBeforeCapture = false;
        platform::hooks::setCaptureHook([&](const QString& path, int retina) {
            used = path;
            const QFileInfo file(path);
            const QFileInfo folder(file.absolutePath());
            // Private means either a folder other than m_tmp that only the owner can use, or a
            // file that already exists as an empty, owner-only regular file and not a link before
            // the hook writes to it.
            const bool ownFolder =
                folder.canonicalFilePath() != QDir(m_tmp.path()).canonicalPath() &&
                folder.isDir() && !(folder.permissions() & othersMay);
            const bool ownFile = file.exists() && !file.isSymLink() && file.size() == 0 &&
                                 !(file.permissions() & othersMay);
            privateBeforeCapture = ownFolder || ownFile;
            QImage screen(400 * retina, 300 * retina, QImage::Format_RGB32);
            screen.fill(QColor(30, 160, 90));
            // The hook writes a green 400 by 300 picture times retina, so the snapshot's colour
            // can be checked.
            return screen.save(path, "PNG");
        });
        platform::DesktopWindow window;
        auto* control = window.addControl(new QWidget(), QStringLiteral("C"), {0, 0, 50, 40}, {});
        const QImage shot = Module1::ControlSnapShot(control, &window);
        // The victim is unchanged, so no planted link was followed.
        QCOMPARE(readBytes(victim), QByteArray("keep me"));
        for (const QString& name : planted) {
            const QFileInfo link(m_tmp.filePath(name));
            // Each link is still there and still points at victim, so none was replaced.
            QVERIFY(link.isSymLink());
            QCOMPARE(link.symLinkTarget(), victim);
        }
        QVERIFY(!used.isEmpty());
        QVERIFY2(privateBeforeCapture, qPrintable(used));
        QVERIFY(near(shot.pixelColor(25, 20), QColor(30, 160, 90)));
        // The file the capture used is gone afterwards.
        QVERIFY(!QFileInfo::exists(used));
        QStringList left =
            QDir(m_tmp.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        planted.sort();
        // Only the planted names may remain; they are removed below so m_tmp is empty for the
        // tests that follow.
        QCOMPARE(left, planted);
        for (const QString& name : planted)
            QFile::remove(m_tmp.filePath(name));
    }

    // The window's content is 300 by 200 and is moved to (100, 60); the control sits at (40, 30)
    // with size 120 by 80 and fills its background with one colour.
    void captureCropsTheControlFromTheScreen() {
        platform::DesktopWindow window;
        window.setContentSize(300, 200);
        auto* control =
            window.addControl(new QWidget(), QStringLiteral("Swatch"), {40, 30, 120, 80}, {});
        control->setAutoFillBackground(true);
        QPalette pal = control->palette();
        pal.setColor(QPalette::Window, QColor(200, 40, 160));
        control->setPalette(pal);
        window.move(100, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The pause gives the window time to paint before the screen is captured.
        QTest::qWait(200);
        const QImage shot = Module1::ControlSnapShot(control, &window);
        // The shot has the control's own size, and the colour is checked at its centre and within
        // three pixels of two opposite corners, so the crop offset must match the control's place
        // on the screen.
        QCOMPARE(shot.size(), QSize(120, 80));
        QVERIFY(near(shot.pixelColor(60, 40), QColor(200, 40, 160)));
        QVERIFY(near(shot.pixelColor(2, 2), QColor(200, 40, 160)));
        QVERIFY(near(shot.pixelColor(117, 77), QColor(200, 40, 160)));
        // The capture file is gone again.
        QVERIFY(QDir(m_tmp.path()).isEmpty());
    }
};

PAGEWICK_TEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
