// DELETE SLIDE driven through the status line, and the address VIEW SLIDE loads.
#include "editor/module1.h"
#include "editor/window1.h"
#include "slide_tools/window2.h"
#include "support/testsupport.h"

#include <QFile>

using namespace testsupport;

namespace {
// Hue steps 47 degrees per slide, so slides 1 to 5 get hues 47, 94, 141, 188 and 235; distinct
// colours let remaining() tell whether a picture travelled with its address.
QColor colourOf(int slide) {
    return QColor::fromHsv((slide * 47) % 360, 200, 200);
}

// Five slides s1..s5, each with a picture of its own colour.
Window1* fiveSlides() {
    // Fills the Module1 arrays from index 1 up, as the rest of this file reads them, and puts a
    // marker in the address field so a test can see whether the delete wrote into it.
    Window1* w = startAndShowMain();
    Module1::ncount = 5;
    for (int i = 1; i <= 5; ++i) {
        Module1::path[i] = QStringLiteral("slides/s%1.html").arg(i);
        Module1::p[i] = solidPicture(colourOf(i));
    }
    w->EditField2()->setText(QStringLiteral("untouched"));
    return w;
}

// Types through key events so the field's own change handling runs as it would for a user; the
// closing QCOMPARE fails the test if anything rewrote the text while it was typed.
void typeStatus(Window1* w, const QString& text) {
    w->EditField3()->selectAll();
    w->EditField3()->clear();
    QTest::keyClicks(w->EditField3(), text);
    QCOMPARE(w->EditField3()->text(), text);
}

void pressDelete(Window1* w) {
    QTest::mouseClick(w->PushButtonDelete(), Qt::LeftButton);
}

// The slides now in the show, by their original numbers; the picture must have
// moved with its address.
QList<int> remaining() {
    // Walks from index 1 to the current count, so slots above the count are never read here.
    QList<int> out;
    for (qint64 i = 1; i <= Module1::ncount; ++i) {
        // mid(8) drops the eight characters of "slides/s" and the section before the dot is the
        // number: "slides/s3.html" gives "3.html", then "3", then 3.
        const int original = Module1::path[i].mid(8).section(u'.', 0, 0).toInt();
        out << original;
        // Sampled at 200, 150; a mismatch appends -1 after the number, which makes the list
        // comparison fail and shows which slide lost its picture.
        if (Module1::p[i].pixel(200, 150) != colourOf(original).rgb())
            out << -1;
    }
    return out;
}
} // namespace

class DeleteTest : public QObject {
    Q_OBJECT
private slots:
    // Resets the shared Module1 state before every test function, so counts and arrays set by one
    // row never reach the next.
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    // Each row gives the status text typed, the original numbers left afterwards, the status line
    // expected after the press, and the address the delete puts in the address field.
    void deletes_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<QString>("address");

        // The expected address is the one now at the first deleted position: deleting 2 shifts s3
        // down into position 2.
        QTest::newRow("single") << "Slide 2" << QList<int>{1, 3, 4, 5} << "Slide 2 deleted"
                                << "slides/s3.html";
        // Deleting 2 to 4 brings s5 down to position 2, so s5 is the address shown.
        QTest::newRow("range") << "Slide 2 to 4" << QList<int>{1, 5} << "Slide 2 to 4 deleted"
                               << "slides/s5.html";
        QTest::newRow("range with equal ends")
            << "Slide 3 to 3" << QList<int>{1, 2, 4, 5} << "Slide 3 to 3 deleted"
            << "slides/s4.html";
        // Only the first number is used; the words after it are ignored and the status is
        // rewritten to name that one slide.
        QTest::newRow("move message")
            << "Slide 4 after slide 1" << QList<int>{1, 2, 3, 5} << "Slide 4 deleted"
            << "slides/s5.html";
        QTest::newRow("moved range")
            << "Slide 2 to 3 before slide 5" << QList<int>{1, 4, 5} << "Slide 2 to 3 deleted"
            << "slides/s4.html";
        // A lower-case word is accepted, and the status comes back with a capital.
        QTest::newRow("lower case") << "slide 1" << QList<int>{2, 3, 4, 5} << "Slide 1 deleted"
                                    << "slides/s2.html";
        QTest::newRow("added message")
            << "Slide 3 added" << QList<int>{1, 2, 4, 5} << "Slide 3 deleted"
            << "slides/s4.html";
        // The entry above the new count keeps the deleted slide's address.
        QTest::newRow("last slide") << "Slide 5" << QList<int>{1, 2, 3, 4} << "Slide 5 deleted"
                                    << "slides/s5.html";
        // With every slide gone the count is 0, and path[1] still holds s1 because nothing moved
        // into it.
        QTest::newRow("whole show") << "Slide 1 to 5" << QList<int>{} << "Slide 1 to 5 deleted"
                                    << "slides/s1.html";
    }

    void deletes() {
        QFETCH(QString, status);
        QFETCH(QList<int>, left);
        QFETCH(QString, statusAfter);
        QFETCH(QString, address);
        Window1* w = fiveSlides();
        // Selection values chosen to differ from most rows' status text, so those rows show that
        // the delete follows the status line.
        Module1::mfirst = 2;
        Module1::mprev = 4;
        typeStatus(w, status);
        pressDelete(w);
        QCOMPARE(remaining(), left);
        // ncount is compared as qint64, the type it has in Module1.
        QCOMPARE(Module1::ncount, qint64(left.size()));
        QCOMPARE(w->EditField3()->text(), statusAfter);
        QCOMPARE(w->EditField2()->text(), address);
        // The selection values and the entries above the count stay as they were.
        QCOMPARE(Module1::mfirst, 2);
        QCOMPARE(Module1::mprev, 4);
        // Deleting shifts entries down without clearing the old top slot, so in every row slot 5
        // keeps s5 and its picture.
        QCOMPARE(Module1::path[5], QStringLiteral("slides/s5.html"));
        QCOMPARE(Module1::p[5].pixel(0, 0), colourOf(5).rgb());
    }

    // Every row names no slide between 1 and the count of 5: a number out of range, a reversed
    // range, or text not of the form "Slide n".
    void namesNoSlide_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("zero") << "Slide 0";
        QTest::newRow("negative") << "Slide -2";
        QTest::newRow("above count") << "Slide 6";
        QTest::newRow("range end above count") << "Slide 2 to 6";
        QTest::newRow("range back to front") << "Slide 4 to 2";
        QTest::newRow("no number") << "Slide contents.html saved";
        QTest::newRow("saved show") << "File 2.html saved";
        QTest::newRow("total") << "12 total slides";
        QTest::newRow("empty") << "";
    }

    void namesNoSlide() {
        QFETCH(QString, status);
        Window1* w = fiveSlides();
        // The empty row clears the field directly instead of typing.
        if (status.isEmpty())
            w->EditField3()->clear();
        else
            typeStatus(w, status);
        pressDelete(w);
        // A status naming no slide only sets this message; the show and the address field stay as
        // they were.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Click on a slide first"));
        QCOMPARE(remaining(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("untouched"));
    }

    // The status "Slide 2 deleted" still names slide 2, so each press removes whatever is at
    // position 2: originals 2, 3, 4 and 5 in turn, leaving 1.
    void repeatedPressesDeleteOneAfterAnother() {
        Window1* w = fiveSlides();
        typeStatus(w, QStringLiteral("Slide 2"));
        for (int i = 0; i < 4; ++i)
            pressDelete(w);
        QCOMPARE(remaining(), QList<int>{1});
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2 deleted"));
        pressDelete(w); // slide 2 is gone now
        // With a count of 1, position 2 lies above it, so the fifth press is refused and nothing
        // is removed.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Click on a slide first"));
        QCOMPARE(remaining(), QList<int>{1});
    }

    void menuItemDeletes() {
        Window1* w = fiveSlides();
        typeStatus(w, QStringLiteral("Slide 1"));
        // Focus is moved to the canvas, away from the status field, before Ctrl+D is sent to the
        // window; the menu item then reads the status text typed above.
        w->Canvas1()->setFocus();
        QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(remaining(), (QList<int>{2, 3, 4, 5}));
    }

    // Relative addresses resolve against the show path up to a folder named Zorizirav, matched
    // without regard to case but written in the program's own case; with no such folder the
    // address goes under /Zorizirav.
    void viewAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("showpath");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("in a home folder") << "slides/a.html"
                                          << "/Volumes/Data/Zorizirav/shows/trip.html"
                                          << "file:////Volumes/Data/Zorizirav/slides/a.html";
        QTest::newRow("home folder in other case")
            << "slides/a.html"
            << "/Volumes/Data/zoriziRAV/shows/trip.html"
            << "file:////Volumes/Data/Zorizirav/slides/a.html";
        QTest::newRow("outside any home folder") << "slides/a.html"
                                                 << "/tmp/elsewhere"
                                                 << "file:////Zorizirav/slides/a.html";
        // Only http and https, in any case, pass through unchanged; the ftp, file and plain-text
        // rows below are appended as paths.
        QTest::newRow("web address") << "http://example.org/x.html"
                                     << "/tmp/Zorizirav/shows/s.html"
                                     << "http://example.org/x.html";
        QTest::newRow("web address in capitals") << "HTTPS://example.org/x"
                                                 << "/tmp/Zorizirav/shows/s.html"
                                                 << "HTTPS://example.org/x";
        QTest::newRow("ftp is a path") << "ftp://example.org/x"
                                       << "/h/Zorizirav/shows/s.html"
                                       << "file:////h/Zorizirav/ftp://example.org/x";
        QTest::newRow("file url is a path") << "file:///x.html"
                                            << "/h/Zorizirav/shows/s.html"
                                            << "file:////h/Zorizirav/file:///x.html";
        QTest::newRow("load message") << "Load trip.html"
                                      << "/h/Zorizirav/shows/s.html"
                                      << "file:////h/Zorizirav/Load trip.html";
    }

    void viewAddress() {
        QFETCH(QString, address);
        QFETCH(QString, showpath);
        QFETCH(QString, loaded);
        QCOMPARE(viewer::viewSlideAddress(address, showpath), loaded);
    }

    // The view gets the file the text names, taken literally.
    void urlForLocalText() {
        QTemporaryDir dir;
        // The name holds "%25", which must reach the file name literally rather than being decoded
        // to "%".
        const QString page = dir.filePath(QStringLiteral("a 100%25 b.html"));
        writeText(page, "<p>x</p>");
        // The result must equal QUrl::fromLocalFile on the same path, and converting back must
        // give the path unchanged.
        QCOMPARE(viewer::urlForText(QStringLiteral("file:///") + page), QUrl::fromLocalFile(page));
        QCOMPARE(viewer::urlForText(QStringLiteral("file:///") + page).toLocalFile(), page);

        // Text after "#" becomes the fragment and is kept out of the local path.
        const QUrl withFragment =
            viewer::urlForText(QStringLiteral("file:///") + page + QStringLiteral("#top"));
        QCOMPARE(withFragment.toLocalFile(), page);
        QCOMPARE(withFragment.fragment(), QStringLiteral("top"));

        // A file that does not exist still maps to its path; a web address keeps its query and
        // fragment.
        const QString missing = dir.filePath(QStringLiteral("gone.html"));
        QCOMPARE(viewer::urlForText(QStringLiteral("file:///") + missing).toLocalFile(), missing);
        QCOMPARE(viewer::urlForText(QStringLiteral("http://example.org/a?b=1#c")),
                 QUrl(QStringLiteral("http://example.org/a?b=1#c")));
    }
};

PAGEWICK_TEST_MAIN(DeleteTest)
#include "tst_delete.moc"
