// LOAD FOLDER: the scan of a folder tree, and the button as a user presses it.
#include "editor/module1.h"
#include "editor/thumbnaildecoder.h"
#include "editor/window1.h"
#include "platform/folderitem.h"
#include "slide_tools/folderscan.h"
#include "support/testsupport.h"
#include "support/threadlimit.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <optional>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace testsupport;
using platform::FolderItem;

namespace {

const QColor kRed(220, 30, 30);
const QColor kBlue(30, 30, 220);
const QColor kGreen(30, 200, 30);

void page(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeText(path, "<html><body>page</body></html>\n");
}

bool near(const QImage& img, QColor want) {
    if (img.isNull() || img.size() != QSize(400, 300))
        return false;
    const QColor got = img.pixelColor(200, 150);
    return qAbs(got.red() - want.red()) < 24 && qAbs(got.green() - want.green()) < 24 &&
           qAbs(got.blue() - want.blue()) < 24;
}

// A placeholder: a white 400 by 300 picture with dark text on it.
bool isPlaceholder(const QImage& img) {
    if (img.isNull() || img.size() != QSize(400, 300) || img.pixelColor(5, 5) != Qt::white)
        return false;
    for (int y = 110; y < 160; ++y)
        for (int x = 50; x < 300; ++x)
            if (img.pixelColor(x, y).lightness() < 100)
                return true;
    return false;
}

// The example of LOAD FOLDER: slides/talks holds a.html, b.pdf, part2/c.html and
// d.htm; a and c have thumbnails. A folder lists its entries sorted by name, so
// d.htm comes before part2.
QString makeTalks(const QString& home) {
    const QString talks = home + QStringLiteral("/slides/talks");
    page(talks + QStringLiteral("/a.html"));
    writeJpeg(talks + QStringLiteral("/a.jpg"), kRed);
    writeText(talks + QStringLiteral("/b.pdf"), "%PDF-1.4\n");
    page(talks + QStringLiteral("/part2/c.html"));
    writeJpeg(talks + QStringLiteral("/part2/c.jpg"), kBlue);
    page(talks + QStringLiteral("/d.htm"));
    return talks;
}

#ifdef Q_OS_LINUX
// As root every folder can be read. Dropping the two capabilities that bypass file
// permissions from this thread makes a folder without read permission unreadable,
// as it is for any other user; the destructor restores them.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        m_head.version = _LINUX_CAPABILITY_VERSION_3;
        m_head.pid = 0;
        if (syscall(SYS_capget, &m_head, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &m_head, reduced) == 0;
    }
    ~WithoutFileOverride() {
        if (m_ok)
            syscall(SYS_capset, &m_head, m_saved);
    }
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_head{};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

// LOAD FOLDER of `folder` as a user without root's rights to read anything; false
// when those rights cannot be dropped.
bool loadFolderAsUser(Window1* w, const QString& folder) {
    WithoutFileOverride asUser;
    if (geteuid() == 0 && !asUser.ok())
        return false;
    DialogScript dialogs;
    dialogs.answer(folder);
    w->PushButtonOpenFolder()->click();
    return true;
}
#endif

} // namespace

class LoadFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // File types are registered at start; the plain scan relies on them too.
        startProgram();
    }
    void init() {
        resetProgram();
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        m_home = makeHome(m_dir.path());
    }
    void cleanupTestCase() { resetProgram(); }

    // ---- the scan on its own ----

    void scanGivesPagesThumbnailsAndStatusMarks() {
        const QString talks = makeTalks(m_home);
        const folderscan::Result r = folderscan::scan(FolderItem::fromNative(talks));
        QCOMPARE(int(r.pages.size()), 3);
        QCOMPARE(r.pages[0].address, QStringLiteral("slides/talks/a.html"));
        QCOMPARE(r.pages[0].thumbnailPath, m_home + QStringLiteral("/slides/talks/a.jpg"));
        QCOMPARE(r.pages[1].address, QStringLiteral("slides/talks/d.htm"));
        QCOMPARE(r.pages[1].thumbnailPath, m_home + QStringLiteral("/slides/talks/d.htm"));
        QCOMPARE(r.pages[2].address, QStringLiteral("slides/talks/part2/c.html"));
        QCOMPARE(r.pages[2].thumbnailPath, m_home + QStringLiteral("/slides/talks/part2/c.jpg"));
        // Children: a.html, a.jpg, b.pdf, d.htm, part2. The mark for part2 is taken
        // before part2 is scanned, so it does not count c.html.
        QCOMPARE(r.statusMarks, (std::vector<qsizetype>{1, 1, 1, 2, 2}));
        QCOMPARE(r.tooDeepAt, qsizetype(-1));
        QVERIFY(r.unreadableFolder.isEmpty());
    }

    void scanTakesOnlyPagesInListingOrder() {
        const QString f = m_home + QStringLiteral("/slides/mixed");
        page(f + QStringLiteral("/a.html"));
        writeText(f + QStringLiteral("/b.pdf"), "%PDF-1.4\n");
        writeJpeg(f + QStringLiteral("/c.jpg"), kRed);
        writeText(f + QStringLiteral("/d.gif"), "GIF89a");
        writeText(f + QStringLiteral("/e.txt"), "text");
        page(f + QStringLiteral("/F.HTM"));
        page(f + QStringLiteral("/g/only.html")); // the first child of a subfolder counts
        page(f + QStringLiteral("/h.html"));
        page(f + QStringLiteral("/Talk.HTML"));
        page(f + QStringLiteral("/x.html.html"));
        const folderscan::Result r = folderscan::scan(FolderItem::fromNative(f));
        QStringList got;
        QStringList thumbs;
        for (const auto& p : r.pages) {
            got << p.address;
            thumbs << p.thumbnailPath.mid(m_home.size() + 1);
        }
        QCOMPARE(got, (QStringList{"slides/mixed/a.html", "slides/mixed/F.HTM",
                                   "slides/mixed/g/only.html", "slides/mixed/h.html",
                                   "slides/mixed/Talk.HTML", "slides/mixed/x.html.html"}));
        QCOMPARE(thumbs, (QStringList{"slides/mixed/a.jpg", "slides/mixed/F.HTM",
                                      "slides/mixed/g/only.jpg", "slides/mixed/h.jpg",
                                      "slides/mixed/Talk.jpg", "slides/mixed/x.jpg"}));
    }

    void scanStopsAtAFolderItCannotList() {
        const QString f = m_home + QStringLiteral("/slides/locked");
        page(f + QStringLiteral("/a.html"));
        page(f + QStringLiteral("/b/c.html"));
        page(f + QStringLiteral("/d.html"));
        const QString locked = QDir::cleanPath(f + QStringLiteral("/b"));
        const folderscan::Result r =
            folderscan::scan(FolderItem::fromNative(f), [&](const FolderItem& folder) {
                return folder.NativePath() != locked;
            });
        QCOMPARE(int(r.pages.size()), 1);
        QCOMPARE(r.unreadableFolder, locked);
    }

    // A name beginning with ":" is an ordinary name, not one of Qt's resource paths,
    // also when a path relative to the working folder begins with it.
    void namesBeginningWithAColon() {
        const QString slides = m_home + QStringLiteral("/slides");
        page(slides + QStringLiteral("/:x/:y/:p.html"));
        writeJpeg(slides + QStringLiteral("/:x/:y/:p.jpg"), kBlue);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(slides));
        const FolderItem x = FolderItem::fromNative(QStringLiteral(":x"));
        const FolderItem y = FolderItem(QStringLiteral(":x/:y"), FolderItem::ShellPathMode);
        QDir::setCurrent(before);
        QCOMPARE(x.NativePath(), slides + QStringLiteral("/:x"));
        QVERIFY(x.IsFolder());
        QCOMPARE(x.Count(), 1);
        QCOMPARE(x.ChildAt(0).Name(), QStringLiteral(":y"));
        QCOMPARE(y.NativePath(), slides + QStringLiteral("/:x/:y"));
        const folderscan::Result r = folderscan::scan(x);
        QCOMPARE(int(r.pages.size()), 1);
        QCOMPARE(r.pages[0].address, QStringLiteral("slides/:x/:y/:p.html"));
        QCOMPARE(r.pages[0].thumbnailPath, slides + QStringLiteral("/:x/:y/:p.jpg"));
    }

    // ---- the button ----

    void loadsThePartsExample() {
        Window1* w = startAndShowMain();
        const QString talks = makeTalks(m_home);
        DialogScript dialogs;
        dialogs.answer(talks);
        QStringList statuses;
        connect(w->EditField3(), &QLineEdit::textChanged, w,
                [&](const QString& t) { statuses << t; });
        Module1::sLastY = 40;
        w->ScrollBar1()->setValue(30);

        QTest::mouseClick(w->PushButtonOpenFolder(), Qt::LeftButton);

        QCOMPARE(int(dialogs.requests.size()), 1);
        QCOMPARE(dialogs.requests[0].kind, platform::FileDialogRequest::SelectFolder);
        QVERIFY(dialogs.requests[0].initialFolder.isNull());
        QVERIFY(dialogs.requests[0].promptText.isEmpty());
        QCOMPARE(Module1::ncount, 3);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/talks/a.html"));
        QCOMPARE(Module1::path[2], QStringLiteral("slides/talks/d.htm"));
        QCOMPARE(Module1::path[3], QStringLiteral("slides/talks/part2/c.html"));
        QVERIFY(near(Module1::p[1], kRed));
        QVERIFY(isPlaceholder(Module1::p[2]));
        QVERIFY(near(Module1::p[3], kBlue));
        // 1 after a.html, a.jpg and b.pdf, 2 after d.htm and part2, then 3 at the end.
        QCOMPARE(statuses, (QStringList{"1 slides found", "2 slides found", "3 slides found"}));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("3 slides found"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral(" Contents of talks"));
        QCOMPARE(Module1::showname, QStringLiteral("talks"));
        QCOMPARE(w->windowTitle(), QStringLiteral("talks"));
        QCOMPARE(Module1::showpath, talks);
        QCOMPARE(Module1::sLastY, 0);
        QCOMPARE(w->ScrollBar1()->value(), 0);
    }

    void replacesTheListWhenNewIsTicked() {
        Window1* w = startAndShowMain();
        Module1::ncount = 4;
        for (int i = 1; i <= 4; ++i)
            Module1::path[i] = QStringLiteral("slides/old%1.html").arg(i);
        const QString f = m_home + QStringLiteral("/slides/talks.2019");
        page(f + QStringLiteral("/only.html"));
        DialogScript dialogs;
        dialogs.answer(f);
        w->PushButtonOpenFolder()->click();
        QCOMPARE(Module1::ncount, 1);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/talks.2019/only.html"));
        QCOMPARE(Module1::path[2], QStringLiteral("slides/old2.html")); // left-overs stay
        QCOMPARE(Module1::showname, QStringLiteral("talks"));
        QCOMPARE(w->windowTitle(), QStringLiteral("talks"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral(" Contents of talks.2019"));
    }

    void emptyFolderGivesAnEmptyList() {
        Window1* w = startAndShowMain();
        Module1::ncount = 2;
        const QString f = m_home + QStringLiteral("/slides/empty");
        QDir().mkpath(f);
        DialogScript dialogs;
        dialogs.answer(f);
        w->PushButtonOpenFolder()->click();
        QCOMPARE(Module1::ncount, 0);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("0 slides found"));
    }

    void folderTooDeepIsNotEntered() {
        Window1* w = startAndShowMain();
        const QString f = m_home + QStringLiteral("/slides/deep");
        page(f + QStringLiteral("/a/b/c/three.html"));
        page(f + QStringLiteral("/a/b/c/d/four.html"));
        page(f + QStringLiteral("/a/b/c/e.html"));
        page(f + QStringLiteral("/z.html"));
        DialogScript dialogs;
        dialogs.answer(f);
        w->PushButtonOpenFolder()->click();
        QCOMPARE(Module1::ncount, 3);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/deep/a/b/c/e.html"));
        QCOMPARE(Module1::path[2], QStringLiteral("slides/deep/a/b/c/three.html"));
        QCOMPARE(Module1::path[3], QStringLiteral("slides/deep/z.html"));
        QCOMPARE(w->EditField2()->text(),
                 QStringLiteral("slides/deep has too many subdirectories."));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("3 slides found"));
    }

    // A link back up the path is followed like any folder; the depth limit ends the loop.
    void loopingLinkStopsAtTheDepthLimit() {
        Window1* w = startAndShowMain();
        const QString f = m_home + QStringLiteral("/slides/loop");
        page(f + QStringLiteral("/a.html"));
        writeJpeg(f + QStringLiteral("/a.jpg"), kRed);
        page(f + QStringLiteral("/sub/b.html"));
        QVERIFY(QFile::link(f, f + QStringLiteral("/sub/up")));
        DialogScript dialogs;
        dialogs.answer(f);
        w->PushButtonOpenFolder()->click();
        QCOMPARE(slideAddresses(),
                 (QStringList{"slides/loop/a.html", "slides/loop/sub/b.html",
                              "slides/loop/sub/up/a.html", "slides/loop/sub/up/sub/b.html"}));
        // The thumbnail is found through the link too.
        QVERIFY(near(Module1::p[1], kRed));
        QVERIFY(near(Module1::p[3], kRed));
        QCOMPARE(w->EditField2()->text(),
                 QStringLiteral("slides/loop has too many subdirectories."));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("4 slides found"));
    }

    void appendsWhenNewIsUnticked() {
        Window1* w = startAndShowMain();
        Module1::showname = QStringLiteral("mine");
        w->setWindowTitle(QStringLiteral("mine"));
        Module1::ncount = 5;
        for (int i = 1; i <= 5; ++i) {
            Module1::path[i] = QStringLiteral("slides/s%1.html").arg(i);
            Module1::p[i] = solidPicture(kGreen);
        }
        const QString f = m_home + QStringLiteral("/slides/more");
        page(f + QStringLiteral("/x.html"));
        writeJpeg(f + QStringLiteral("/x.jpg"), kRed);
        page(f + QStringLiteral("/y.html"));
        QTest::mouseClick(w->CheckBox1(), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(!w->CheckBox1()->isChecked());
        DialogScript dialogs;
        dialogs.answer(f);
        w->PushButtonOpenFolder()->click();
        QCOMPARE(Module1::ncount, 7);
        QCOMPARE(Module1::path[5], QStringLiteral("slides/s5.html"));
        QVERIFY(near(Module1::p[5], kGreen));
        QCOMPARE(Module1::path[6], QStringLiteral("slides/more/x.html"));
        QVERIFY(near(Module1::p[6], kRed));
        QCOMPARE(Module1::path[7], QStringLiteral("slides/more/y.html"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("7 slides found"));
        QCOMPARE(Module1::showname, QStringLiteral("mine"));
        QCOMPARE(w->windowTitle(), QStringLiteral("mine"));
        QCOMPARE(Module1::showpath, f);
    }

    void folderNamedSlides_data() {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("slides") << QStringLiteral("slides");
        QTest::newRow("Slides") << QStringLiteral("Slides");
    }
    void folderNamedSlides() {
        QFETCH(QString, folderName);
        Window1* w = startAndShowMain();
        const QString f = m_dir.path() + QStringLiteral("/Other/Zorizirav/") + folderName;
        page(f + QStringLiteral("/p.html"));
        writeJpeg(f + QStringLiteral("/p.jpg"), kGreen);
        page(f + QStringLiteral("/contents/list.html"));
        DialogScript dialogs;
        dialogs.answer(f);
        w->PushButtonOpenFolder()->click();
        QCOMPARE(Module1::ncount, 2);
        QCOMPARE(Module1::path[1], folderName + QStringLiteral("/contents/list.html"));
        QCOMPARE(Module1::path[2], folderName + QStringLiteral("/p.html"));
        QVERIFY(isPlaceholder(Module1::p[1])); // "Contents", no thumbnail beside it
        QVERIFY(near(Module1::p[2], kGreen));  // the thumbnail beside the page
        QCOMPARE(Module1::showname, folderName);
    }

    void cancelledChooserChangesNothing() {
        Window1* w = startAndShowMain();
        Module1::ncount = 2;
        Module1::path[1] = QStringLiteral("slides/a.html");
        Module1::path[2] = QStringLiteral("slides/b.html");
        Module1::showname = QStringLiteral("keep");
        Module1::showpath = m_home + QStringLiteral("/shows/keep.html");
        w->setWindowTitle(QStringLiteral("keep"));
        w->EditField1()->setPlainText(QStringLiteral("list"));
        w->EditField2()->setText(QStringLiteral("address"));
        w->EditField3()->setText(QStringLiteral("Slide 2"));
        DialogScript dialogs;
        dialogs.cancel();
        w->PushButtonOpenFolder()->click();
        QCOMPARE(int(dialogs.requests.size()), 1);
        QCOMPARE(Module1::ncount, 2);
        QCOMPARE(Module1::path[2], QStringLiteral("slides/b.html"));
        QCOMPARE(Module1::showname, QStringLiteral("keep"));
        QCOMPARE(Module1::showpath, m_home + QStringLiteral("/shows/keep.html"));
        QCOMPARE(w->windowTitle(), QStringLiteral("keep"));
        QCOMPARE(w->EditField1()->toPlainText(), QStringLiteral("list"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("address"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2"));
    }

    void awkwardNamesFindTheirThumbnails() {
        Window1* w = startAndShowMain();
        const QString f = m_home + QStringLiteral("/slides/odd names");
        const QStringList names = {QStringLiteral(".hidden"), QStringLiteral("it's \"q\" #1"),
                                   QStringLiteral("my talk"), QStringLiteral("x\\#y"),
                                   QStringLiteral("Ünïcödé")};
        for (const QString& n : names) {
            page(f + u'/' + n + QStringLiteral(".html"));
            writeJpeg(f + u'/' + n + QStringLiteral(".jpg"), kBlue);
        }
        DialogScript dialogs;
        dialogs.answer(f);
        MessageRecorder messages;
        w->PushButtonOpenFolder()->click();
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(Module1::ncount, 5);
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(Module1::path[i],
                     QStringLiteral("slides/odd names/") + names[i - 1] + QStringLiteral(".html"));
            QVERIFY2(near(Module1::p[i], kBlue), qPrintable(names[i - 1]));
        }
    }

    // A few hundred pages with every kind of thumbnail mixed, some in a subfolder:
    // the slides and their pictures are those of storing them one after the other.
    void mixedThumbnailsMatchASequentialLoad_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("threads"); // that may start during the load; -1: any number
        QTest::newRow("new show") << 0 << -1;
        QTest::newRow("room for 7") << 993 << -1;
        QTest::newRow("no thread can start") << 0 << 0;
        QTest::newRow("one thread can start") << 0 << 1;
        QTest::newRow("one thread can start, room for 7") << 993 << 1;
    }
    void mixedThumbnailsMatchASequentialLoad() {
        QFETCH(int, before);
        QFETCH(int, threads);
        Window1* w = startAndShowMain();
        const QString mix = m_home + QStringLiteral("/slides/mix");
        QStringList addresses;
        for (int i = 1; i <= 240; ++i) {
            const QString sub = i > 200 ? QStringLiteral("sub/") : QString();
            const QString name = QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString ext = i % 11 == 0 ? QStringLiteral(".htm") : QStringLiteral(".html");
            page(mix + u'/' + sub + name + ext);
            // The first pages, the only ones that fit next to 993 slides, are all
            // pictures: a picture missing at the bound shows.
            const Thumb kind = i <= 7 ? Thumb::Exact : static_cast<Thumb>((i * 5 + i / 8) % 8);
            writeThumbnail(mix + u'/' + sub + name + QStringLiteral(".jpg"), kind, i);
            addresses << QStringLiteral("slides/mix/") + sub + name + ext;
        }
        const int stored = qMin<int>(addresses.size(), 1000 - before);
        // Listed by name: the pages of mix, then those of sub.
        std::vector<QImage> expected(stored + 1);
        for (int k = 1; k <= stored; ++k) {
            const qint64 n = before + k;
            Module1::path[n] = addresses[k - 1];
            Module1::storepicture(
                FolderItem::fromNative(folderscan::thumbnailPath(m_home, addresses[k - 1])), n);
            expected[k] = Module1::p[n];
        }
        QStringList old;
        for (int i = 1; i <= qMax(before, 1); ++i)
            old << QStringLiteral("old/%1.html").arg(i);
        setSlides(old);
        if (before)
            w->CheckBox1()->click();

        DialogScript dialogs;
        dialogs.answer(mix);
        MessageRecorder messages;
        {
            std::optional<ThreadLimit> limit;
            if (threads >= 0)
                limit.emplace(threads);
            w->PushButtonOpenFolder()->click();
            if (threads >= 0 && ThreadLimit::refused() == 0)
                QSKIP("the load asked for no more threads than the limit allows");
        }
        // No worker outlives the load.
        QCOMPARE(threadsNamed(ThumbnailDecoder::kWorkerName), 0);
        QCOMPARE(slideAddresses(), old.mid(0, before) + addresses.mid(0, stored));
        for (int k = 1; k <= stored; ++k)
            QVERIFY2(Module1::p[before + k] == expected[k] &&
                         Module1::p[before + k].format() == expected[k].format(),
                     qPrintable(QStringLiteral("slide %1").arg(before + k)));
        QCOMPARE(w->EditField3()->text(), QString::number(before + stored) + " slides found");
        QCOMPARE(messages.messages,
                 stored < addresses.size()
                     ? QStringList{QString::number(addresses.size() - stored) +
                                   " pages were left out: a show holds at most 1000 slides."}
                     : QStringList());
        // The window still answers: a click names the slide under it.
        QTest::mouseClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1"));
    }

    void stopsAtTheLastSlideAndSaysHowManyWereLeftOut() {
        Window1* w = startAndShowMain();
        w->CheckBox1()->setChecked(false);
        Module1::ncount = 998;
        const QString f = m_home + QStringLiteral("/slides/many");
        for (int i = 1; i <= 5; ++i)
            page(f + QStringLiteral("/p%1.html").arg(i));
        page(f + QStringLiteral("/sub/q.html"));
        DialogScript dialogs;
        dialogs.answer(f);
        MessageRecorder messages;
        w->PushButtonOpenFolder()->click();
        QCOMPARE(Module1::ncount, 1000);
        QCOMPARE(Module1::path[999], QStringLiteral("slides/many/p1.html"));
        QCOMPARE(Module1::path[1000], QStringLiteral("slides/many/p2.html"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("1000 slides found"));
        QCOMPARE(messages.messages,
                 QStringList{"4 pages were left out: a show holds at most 1000 slides."});
    }

    // The load stops at its first page, and the window shows that slide, also when
    // it was scrolled far down.
    void noHomeFolderAboveReportsTroubleWithSlide() {
        Window1* w = startAndShowMain();
        QTemporaryDir top(QStringLiteral("/pagewick-loadfolder-XXXXXX"));
        if (!top.isValid())
            QSKIP("cannot make a folder at the root");
        page(top.path() + QStringLiteral("/a.html"));
        page(top.path() + QStringLiteral("/b.html"));
        openScrolledShow(w, 300);
        w->EditField3()->setText(QStringLiteral("before"));
        DialogScript dialogs;
        dialogs.answer(top.path());
        MessageRecorder messages;
        w->PushButtonOpenFolder()->click();
        QCOMPARE(messages.messages, QStringList{"Trouble with slide 1"});
        QCOMPARE(Module1::ncount, 1);
        QCOMPARE(Module1::path[1], QStringLiteral("slides/") + QFileInfo(top.path()).fileName() +
                                       QStringLiteral("/a.html"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("1 slides found"));
        const QString grid = gridShowsItsSlides(w);
        QVERIFY2(grid.isEmpty(), qPrintable(grid));
    }

    // A folder that cannot be read, whether it cannot be listed or only its entries
    // cannot be looked at, costs nothing of the open show; such a subfolder ends the
    // scan there, and the window shows the pages found before it, which SAVE SHOW
    // then writes.
    void unreadableFolder_data() {
        QTest::addColumn<QString>("guarded"); // below the chosen folder
        QTest::addColumn<QFile::Permissions>("mode");
        const QFile::Permissions none;
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QTest::newRow("the chosen folder, no permission") << "" << none;
        QTest::newRow("a subfolder, no permission") << "/b" << none;
        QTest::newRow("the chosen folder, listed but not entered") << "" << readOnly;
        QTest::newRow("a subfolder, listed but not entered") << "/b" << readOnly;
    }
    void unreadableFolder() {
#ifndef Q_OS_LINUX
        QSKIP("needs Linux capabilities");
#else
        QFETCH(QString, guarded);
        QFETCH(QFile::Permissions, mode);
        Window1* w = startAndShowMain();
        const QString f = m_home + QStringLiteral("/slides/guarded");
        page(f + QStringLiteral("/a.html"));
        writeJpeg(f + QStringLiteral("/a.jpg"), kRed);
        page(f + QStringLiteral("/b/c.html"));
        page(f + QStringLiteral("/d.html"));
        openScrolledShow(w, 300);
        const QString showpath = Module1::showpath;
        const QImage canvasBefore = w->Canvas1()->grab().toImage();
        const QString listBefore = w->EditField1()->toPlainText();
        QVERIFY(QFile::setPermissions(f + guarded, mode));
        MessageRecorder messages;
        if (!loadFolderAsUser(w, f))
            QSKIP("cannot drop the file permission override");
        QFile::setPermissions(f + guarded, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages[0].contains(f + guarded + QStringLiteral(" could not be read")),
                 qPrintable(messages.messages[0]));
        if (guarded.isEmpty()) {
            QCOMPARE(Module1::ncount, 300);
            QCOMPARE(Module1::path[300], QStringLiteral("old/300.html"));
            QCOMPARE(Module1::showname, QStringLiteral("mine"));
            QCOMPARE(w->windowTitle(), QStringLiteral("mine"));
            QCOMPARE(Module1::showpath, showpath);
            QCOMPARE(w->EditField3()->text(), QStringLiteral("300 total slides"));
            QCOMPARE(w->EditField1()->toPlainText(), listBefore);
            QCOMPARE(w->Canvas1()->grab().toImage(), canvasBefore);
        } else {
            QCOMPARE(slideAddresses(), QStringList{"slides/guarded/a.html"});
            QVERIFY(near(Module1::p[1], kRed));
            QCOMPARE(w->EditField3()->text(), QStringLiteral("1 slides found"));
            const QString grid = gridShowsItsSlides(w);
            QVERIFY2(grid.isEmpty(), qPrintable(grid));
            QCOMPARE(w->EditField1()->toPlainText(), QStringLiteral("slides/guarded/a.html\n"));
            const QString saved = m_home + QStringLiteral("/shows/guarded.html");
            DialogScript save;
            save.answer(saved);
            w->PushButtonSaveShow()->click();
            const QByteArray written = readBytes(saved);
            QCOMPARE(written.count("slide[$i++]="), 2); // the show list and a.html
            QVERIFY(written.contains("slide[$i++]=\"slides/guarded/a.html\"\n"));
        }
        // Still working: the same folder loads once it can be read.
        DialogScript again;
        again.answer(f);
        w->PushButtonOpenFolder()->click();
        QCOMPARE(Module1::ncount, 3);
        QCOMPARE(messages.messages.size(), 1);
#endif
    }

    // An entry that cannot be looked at through a link (a dangling link, or one into
    // a folder this user cannot enter) is no page: it is skipped without a word.
    void linksToNothingAreSkipped() {
#ifndef Q_OS_LINUX
        QSKIP("needs Linux capabilities");
#else
        Window1* w = startAndShowMain();
        const QString f = m_home + QStringLiteral("/slides/links");
        page(f + QStringLiteral("/a.html"));
        page(f + QStringLiteral("/d.html"));
        const QString closed = m_dir.path() + QStringLiteral("/closed");
        page(closed + QStringLiteral("/c.html"));
        QVERIFY(QFile::link(f + QStringLiteral("/gone.html"), f + QStringLiteral("/b.html")));
        QVERIFY(QFile::link(closed + QStringLiteral("/c.html"), f + QStringLiteral("/c.html")));
        QCOMPARE(FolderItem::fromNative(f).Count(), 4); // both links are listed
        QVERIFY(QFile::setPermissions(closed, QFile::Permissions()));
        MessageRecorder messages;
        if (!loadFolderAsUser(w, f))
            QSKIP("cannot drop the file permission override");
        QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.messages.join(u'|')));
        QCOMPARE(slideAddresses(), (QStringList{"slides/links/a.html", "slides/links/d.html"}));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("2 slides found"));
#endif
    }
};

PAGEWICK_TEST_MAIN(LoadFolderTest)
#include "tst_loadfolder.moc"
