// The status-line readers, the home-folder rules and the text functions they use.
#include "editor/module1.h"
#include "platform/exceptions.h"
#include "platform/text.h"
#include "support/testsupport.h"

using namespace platform;

// Covers the text functions and Module1's readers, which take slide numbers and home folders from
// strings without building any window.
class StateTest : public QObject {
    Q_OBJECT
private slots:
    // ValInt reads a leading number: it skips blanks, accepts a sign, stops at the first non-digit
    // so that fractions are cut toward zero, gives 0 when no digit comes first, and saturates at
    // the largest qint64.
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "12" << qint64(12);
        QTest::newRow("blanks first") << "   7 total" << qint64(7);
        QTest::newRow("fraction cut") << "3.9" << qint64(3);
        QTest::newRow("negative fraction cut toward zero") << "-2.7x" << qint64(-2);
        QTest::newRow("leading plus") << " +3 total" << qint64(3);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("sign only") << "-" << qint64(0);
        QTest::newRow("huge saturates")
            << "99999999999999999999999" << qint64(9223372036854775807LL);
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(ValInt(text), value);
    }

    // Middle counts from zero, so Middle("abcdef", 2, 3) is "cde"; a start at or past the end, or
    // a negative length, gives an empty string.
    void middleEdges() {
        QCOMPARE(Middle(QStringLiteral("abc"), 3), QString());
        QCOMPARE(Middle(QStringLiteral("abc"), 9), QString());
        QCOMPARE(Middle(QStringLiteral("abc"), 0, -1), QString());
        QCOMPARE(Middle(QStringLiteral("abcdef"), 2, 3), QStringLiteral("cde"));
        // IndexOf ignores case: "to" matches "TO" at index 8 and returns -1 when there is no
        // match. CountFields counts pieces, so two slashes give 3.
        QCOMPARE(IndexOf(QStringLiteral("Slide 3 TO 5"), QStringLiteral("to")), 8);
        QCOMPARE(IndexOf(QStringLiteral("abc"), QStringLiteral("x")), -1);
        QCOMPARE(CountFields(QStringLiteral("Zorizirav/shows/trip.html"), QStringLiteral("/")), 3);
        // Format000 pads to three digits and leaves longer numbers unpadded.
        QCOMPARE(Format000(1), QStringLiteral("001"));
        QCOMPARE(Format000(42), QStringLiteral("042"));
        QCOMPARE(Format000(1000), QStringLiteral("1000"));
    }

    // What each reader takes from a status line, with nine slides.
    void readers_data() {
        QTest::addColumn<QString>("t");
        QTest::addColumn<qint64>("frameFirst"); // 0: nothing framed
        QTest::addColumn<qint64>("frameLast");
        QTest::addColumn<qint64>("deleteStart");
        QTest::addColumn<qint64>("deleteEnd");
        QTest::addColumn<qint64>("insertAt");
        QTest::addColumn<qint64>("thumbnailSlide");
        // For "Slide 3 to 5" the frame covers 3..5 and insertion falls at 3. Rows with no usable
        // slide number in 1..9 insert at 10, one past the nine slides.
        QTest::newRow("range") << "Slide 3 to 5" << qint64(3) << qint64(5) << qint64(3) << qint64(5)
                               << qint64(3) << qint64(3);
        QTest::newRow("typed lower case") << "slide 4" << qint64(4) << qint64(4) << qint64(4)
                                          << qint64(0) << qint64(4) << qint64(4);
        // Without a blank, "to5" gives a frame of only 3..3, while statusEnd still reads 5.
        QTest::newRow("typed to5") << "Slide 3 to5" << qint64(3) << qint64(3) << qint64(3)
                                   << qint64(5) << qint64(3) << qint64(3);
        QTest::newRow("move message") << "Slide 12 after slide 3" << qint64(0) << qint64(0)
                                      << qint64(12) << qint64(0) << qint64(10) << qint64(12);
        // A reversed range frames nothing, even though the delete readers still return 7 and 3.
        QTest::newRow("reversed range") << "Slide 7 to 3" << qint64(0) << qint64(0) << qint64(7)
                                        << qint64(3) << qint64(7) << qint64(7);
        QTest::newRow("zero") << "Slide 0" << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                              << qint64(10) << qint64(0);
        QTest::newRow("negative") << "Slide -2" << qint64(0) << qint64(0) << qint64(-2) << qint64(0)
                                  << qint64(10) << qint64(-2);
        QTest::newRow("beyond") << "Slide 10" << qint64(0) << qint64(0) << qint64(10) << qint64(0)
                                << qint64(10) << qint64(10);
        QTest::newRow("file saved") << "File photo2.html saved" << qint64(0) << qint64(0)
                                    << qint64(0) << qint64(2) << qint64(10) << qint64(0);
        QTest::newRow("file a1") << "File a1.html saved" << qint64(0) << qint64(0) << qint64(0)
                                 << qint64(0) << qint64(10) << qint64(1);
        QTest::newRow("count") << "7 total slides" << qint64(0) << qint64(0) << qint64(0)
                               << qint64(0) << qint64(10) << qint64(0);
        QTest::newRow("found") << "7 slides found" << qint64(0) << qint64(0) << qint64(0)
                               << qint64(0) << qint64(10) << qint64(0);
        QTest::newRow("click first") << "Click on a slide first" << qint64(0) << qint64(0)
                                     << qint64(0) << qint64(0) << qint64(10) << qint64(0);
        // The frame is clipped to the nine slides (3..9), but statusEnd keeps 99 unclipped.
        QTest::newRow("range past end") << "Slide 3 to 99" << qint64(3) << qint64(9) << qint64(3)
                                        << qint64(99) << qint64(3) << qint64(3);
        QTest::newRow("Zorizirav begins with no Slide")
            << "Zorizirav 3" << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(10)
            << qint64(0);
    }
    void readers() {
        QFETCH(QString, t);
        QFETCH(qint64, frameFirst);
        QFETCH(qint64, frameLast);
        QFETCH(qint64, deleteStart);
        QFETCH(qint64, deleteEnd);
        QFETCH(qint64, insertAt);
        QFETCH(qint64, thumbnailSlide);
        // Every row uses nine slides. When frameFirst is 0, any empty range passes: a first value
        // below 1, or one greater than last.
        const Module1::FrameRange r = Module1::gridFrameRange(t, 9);
        if (frameFirst == 0)
            QVERIFY(r.first < 1 || r.first > r.last);
        else {
            QCOMPARE(r.first, frameFirst);
            QCOMPARE(r.last, frameLast);
        }
        // The delete readers are checked only for lines that begin with Slide; for the other rows
        // those columns go unused.
        if (Module1::beginsWithSlide(t)) {
            QCOMPARE(Module1::statusStart(t), deleteStart);
            QCOMPARE(Module1::statusEnd(t, 2), deleteEnd);
        }
        QCOMPARE(Module1::insertPosition(t, 9), insertAt);
        QCOMPARE(Module1::thumbnailSlideNumber(t), thumbnailSlide);
    }

    // byParents is two folders above the show file. byName cuts the path just after the Zorizirav
    // folder, matched without regard to case and written back capitalised with a trailing slash,
    // and gives "/Zorizirav/" when there is none.
    void homeFolders_data() {
        QTest::addColumn<QString>("showpath");
        QTest::addColumn<QString>("byParents");
        QTest::addColumn<QString>("byName");
        QTest::newRow("usual") << "/Volumes/Work/Zorizirav/shows/tour.html"
                               << "/Volumes/Work/Zorizirav"
                               << "/Volumes/Work/Zorizirav/";
        QTest::newRow("lower case") << "/Volumes/Work/zorizirav/shows/tour.html"
                                    << "/Volumes/Work/zorizirav"
                                    << "/Volumes/Work/Zorizirav/";
        QTest::newRow("no Zorizirav") << "/Volumes/Data/shows/tour.html"
                                      << "/Volumes/Data"
                                      << "/Zorizirav/";
        QTest::newRow("begins with it") << "/Zorizirav/shows/a.html"
                                        << "/Zorizirav"
                                        << "/Zorizirav/";
    }
    void homeFolders() {
        QFETCH(QString, showpath);
        QFETCH(QString, byParents);
        QFETCH(QString, byName);
        // homeByParents returns a folder object whose NativePath is compared, while homeByName
        // returns a plain string.
        QCOMPARE(Module1::homeByParents(showpath).NativePath(), byParents);
        QCOMPARE(Module1::homeByName(showpath), byName);
    }

    // "/a" and "/" have no folder two levels up, so a null object comes back, and calling
    // NativePath on it throws NilObjectException.
    void homeByParentsNearTheRoot() {
        QVERIFY(Module1::homeByParents(QStringLiteral("/a")).isNull());
        QVERIFY(Module1::homeByParents(QStringLiteral("/")).isNull());
        QVERIFY_THROWS_EXCEPTION(platform::NilObjectException,
                                 Module1::homeByParents(QStringLiteral("/a")).NativePath());
    }
};

PAGEWICK_TEST_MAIN(StateTest)
#include "tst_state.moc"
