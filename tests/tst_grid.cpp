// The thumbnail grid: positions, frames, hit tests, scrolling and the size field.
#include "editor/gridgeometry.h"
#include "editor/module1.h"
#include "editor/window1.h"
#include "support/testsupport.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace testsupport;

namespace {
// Same hue steps as the delete test, but value 230, so slides 1 to 5 still differ from one
// another.
QColor colourOf(int i) {
    return QColor::fromHsv((i * 47) % 360, 200, 230);
}

// JPEG compression shifts colours slightly, so pictures loaded from files are compared with a
// tolerance rather than exactly.
bool near(QColor a, QColor b) {
    return nearColour(a, b);
}

// n slides whose pictures come from one-colour JPEG files, as a load would make them.
void makeSlides(const QString& dir, int n) {
    // Each picture goes through Module1::storepicture from a 40 by 30 JPEG, the path a load takes;
    // the count is set only after every slot is filled.
    for (int i = 1; i <= n; ++i) {
        const QString jpg = dir + QStringLiteral("/s%1.jpg").arg(i);
        writeJpeg(jpg, colourOf(i), QSize(40, 30));
        Module1::path[i] = QStringLiteral("slides/s%1.html").arg(i);
        Module1::storepicture(platform::FolderItem::fromNative(jpg), i);
    }
    Module1::ncount = n;
}

// Grabbing paints the canvas, and the tests rely on that paint to update Module1::cheight and the
// address list in EditField1 before they read them.
QImage paintCanvas(Window1* w) {
    return w->Canvas1()->grab().toImage();
}

// A colour of its own for each of up to 1000 slides, far from white and the frame colour.
QRgb slideRgb(int i) {
    // Red runs through 200 values and green steps 40 every 200 slides, so each index below 1000
    // gets its own pair: slide 1 is (21, 30, 90), slide 300 is (120, 70, 90); blue 90 keeps every
    // colour off white and off the frame colour (1, 1, 1).
    return qRgb(20 + i % 200, 30 + (i / 200) * 40, 90);
}

// n slides, each a picture of its own colour, without files.
void makeColouredSlides(int n) {
    // Pictures are set directly, without a JPEG, so drawn pixels carry the exact colour and can be
    // matched by value.
    for (int i = 1; i <= n; ++i) {
        Module1::path[i] = QStringLiteral("slides/s%1.html").arg(i);
        Module1::p[i] = solidPicture(QColor(slideRgb(i)));
    }
    Module1::ncount = n;
}

// Where the canvas's pixels show each slide: the bounding box of its colour.
QMap<int, QRect> drawnSlides(const QImage& canvas, int n) {
    // Reverse lookup from colour to slide number; pixels of any other colour, such as white gaps
    // or frames, give 0 and are skipped.
    QHash<QRgb, int> slideOf;
    for (int i = 1; i <= n; ++i)
        slideOf.insert(slideRgb(i), i);
    QMap<int, QRect> boxes;
    // RGB32 lets each scan line be read as an array of QRgb.
    const QImage img = canvas.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Alpha is forced to 0xFF so the pixel compares equal to the opaque qRgb values in the
            // table.
            const int i = slideOf.value(line[x] | 0xFF000000u, 0);
            if (i > 0)
                boxes[i] = boxes.value(i).united(QRect(x, y, 1, 1));
        }
    }
    return boxes;
}

// The size field, typed as a user pastes it.
void typeSize(Window1* w, const QString& text) {
    // Paste replaces the selection in one edit; typed digit by digit, the field would pass through
    // an empty text or a first digit alone, and an emptied field resets to 2.
    QLineEdit* size = w->EditField4();
    size->setFocus();
    size->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(size, Qt::Key_V, Qt::ControlModifier);
}

// A press and release at a canvas point. QTest would take the point 0, 0 for the centre.
void clickCanvas(Window1* w, QPoint p) {
    // Press and release go straight to the canvas with the given local point and its global
    // position, so the point clicked is exactly the one checked.
    QWidget* canvas = w->Canvas1();
    QMouseEvent press(QEvent::MouseButtonPress, p, canvas->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, canvas->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
}

// The window resized so that the canvas is this wide.
void widenCanvasTo(Window1* w, int canvasWidth) {
    // Assumes the canvas grows one for one with the window; QTRY_COMPARE waits until the layout
    // has given the canvas its new width.
    const int extra = canvasWidth - w->Canvas1()->width();
    if (extra != 0)
        w->resize(w->width() + extra, w->height());
    QTRY_COMPARE(w->Canvas1()->width(), canvasWidth);
}
} // namespace

// m_dir holds the JPEG files for the whole test object; makeSlides rewrites s1.jpg upward in it
// for each test.
class GridTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    void positionsAtDivisorTwo() {
        // At the default divisor 2 the thumbnails are 200 by 150 with a 10-point gap after each,
        // which gives the pitches 210 across and 160 down.
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 5);
        const QImage img = paintCanvas(w);
        // Two columns 210 apart, rows 160 apart; a point inside each thumbnail.
        const QPoint centres[] = {{100, 75}, {310, 75}, {100, 235}, {310, 235}, {100, 395}};
        for (int i = 0; i < 5; ++i)
            QVERIFY2(near(img.pixelColor(centres[i]), colourOf(i + 1)),
                     qPrintable(QString::number(i + 1)));
        // The gaps stay white.
        QCOMPARE(img.pixelColor(205, 75), QColor(Qt::white));
        // 205, 75 falls in the column gap, 100, 155 in the row gap, and 520, 75 right of the
        // second column, where no third one is drawn.
        QCOMPARE(img.pixelColor(100, 155), QColor(Qt::white));
        QCOMPARE(img.pixelColor(520, 75), QColor(Qt::white));
        // The address list has one line per slide, each ending in a newline.
        QCOMPARE(w->EditField1()->toPlainText(),
                 QStringLiteral("slides/s1.html\nslides/s2.html\nslides/s3.html\nslides/s4.html\n"
                                "slides/s5.html\n"));
    }

    void positionsAtDivisorThree() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 4);
        // Setting the text updates Module1::isize; thumbnails become 133 by 100, so the pitch is
        // 143 across and 110 down.
        w->EditField4()->setText(QStringLiteral("3"));
        QCOMPARE(Module1::isize, 3);
        const QImage img = paintCanvas(w);
        // Columns drawn 143 apart, three in a row on a canvas 568 wide; rows 110 apart.
        QVERIFY(near(img.pixelColor(60, 50), colourOf(1)));
        QVERIFY(near(img.pixelColor(143 + 60, 50), colourOf(2)));
        QVERIFY(near(img.pixelColor(286 + 60, 50), colourOf(3)));
        QVERIFY(near(img.pixelColor(60, 110 + 50), colourOf(4)));
        // x 138 lies between the end of slide 1 at 133 and the start of slide 2 at 143.
        QCOMPARE(img.pixelColor(138, 50), QColor(Qt::white));
        // The hit test steps by the drawn pitch: 143 is where slide 2 begins.
        QCOMPARE(w->id(142, 10), qint64(1));
        QCOMPARE(w->id(143, 10), qint64(2));
        QCOMPARE(w->id(300, 10), qint64(3));
        // x 430 is past three pitches, 3 × 143 = 429, where no column stands.
        QCOMPARE(w->id(430, 10), qint64(0));
    }

    void cheightEmptyAndTenSlides() {
        Window1* w = startAndShowMain();
        // Painting an empty show sets cheight: one row's 150 + 10 is counted even with no slides,
        // minus the canvas height 486.
        paintCanvas(w);
        // Measured against the canvas, 486 high: 150 + 10 - 486.
        QCOMPARE(Module1::cheight, qint64(-326));
        QVERIFY(w->EditField1()->toPlainText().isEmpty());
        QCOMPARE(paintCanvas(w).pixelColor(100, 75), QColor(Qt::white));
        makeSlides(m_dir.path(), 10);
        paintCanvas(w);
        // Ten slides at two per row make five rows; the last row's top is 4 × 160 = 640, so the
        // extent is 640 + 150 + 10 − 486 = 314.
        QCOMPARE(Module1::cheight, qint64(640 + 150 + 10 - 486));
    }

    // A gap belongs to the slide before it, x 210 starts the second pitch, a point past the last
    // slide or below the grid gives the last slide, and points outside the canvas, y 486 at its
    // height included, give 0.
    void hitTest_data() {
        QTest::addColumn<int>("slides");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<qint64>("slide");
        QTest::newRow("gap after slide 1") << 5 << QPoint(205, 10) << qint64(1);
        QTest::newRow("right of the last column") << 5 << QPoint(430, 10) << qint64(0);
        QTest::newRow("on the pitch boundary") << 5 << QPoint(210, 10) << qint64(2);
        QTest::newRow("after the last slide") << 3 << QPoint(300, 200) << qint64(3);
        QTest::newRow("below the grid") << 3 << QPoint(10, 480) << qint64(3);
        QTest::newRow("empty show") << 0 << QPoint(10, 10) << qint64(0);
        QTest::newRow("left of the canvas") << 5 << QPoint(-100, 200) << qint64(0);
        QTest::newRow("far left of the canvas") << 5 << QPoint(-300, 200) << qint64(0);
        QTest::newRow("above the canvas") << 5 << QPoint(10, -30) << qint64(0);
        QTest::newRow("below the canvas") << 3 << QPoint(10, 486) << qint64(0);
    }
    void hitTest() {
        QFETCH(int, slides);
        QFETCH(QPoint, point);
        QFETCH(qint64, slide);
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), slides);
        QCOMPARE(w->id(point.x(), point.y()), slide);
    }

    // Every slide the canvas shows, at its centre and its four inner corners as the pixels
    // show them, is the slide a real click there selects.
    void clicksNameTheSlideDrawn_data() {
        // firstRow is checked only for the four pairs listed; the number of columns is the canvas
        // width over the pitch, rounded down.
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("canvasWidth");
        QTest::addColumn<int>("firstRow"); // slides drawn in the first row; 0: not checked
        // At divisor 13 the thumbnail is 30 wide and the pitch 40, so 568 holds 14 columns and 888
        // holds 22; divisor 2 gives 568 / 210 = 2, divisor 3 gives 568 / 143 = 3.
        const QHash<QPair<int, int>, int> firstRows = {
            {{2, 568}, 2}, {{3, 568}, 3}, {{13, 568}, 14}, {{13, 888}, 22}};
        for (int width : {568, 888})
            for (int d = 1; d <= 20; ++d)
                QTest::addRow("size %d, canvas %d", d, width)
                    << d << width << firstRows.value({d, width}, 0);
        // Three thumbnails and their gaps fill the canvas exactly: the third still fits.
        QTest::newRow("size 2, canvas 630") << 2 << 630 << 3;
    }
    void clicksNameTheSlideDrawn() {
        QFETCH(int, divisor);
        QFETCH(int, canvasWidth);
        QFETCH(int, firstRow);
        // 300 slides give many rows at most divisors, so moving the bar changes which slides the
        // canvas shows.
        const int slides = 300;
        Window1* w = startAndShowMain();
        widenCanvasTo(w, canvasWidth);
        makeColouredSlides(slides);
        typeSize(w, QString::number(divisor));
        QCOMPARE(Module1::isize, qint64(divisor));
        paintCanvas(w); // the extent the bar refers to
        int fullHeight = 0;
        // Bar values 0, 50 and 100 check the top, the middle and the end of the bar's range.
        for (int bar : {0, 50, 100}) {
            w->ScrollBar1()->setValue(bar);
            QCOMPARE(w->ScrollBar1()->value(), bar);
            w->EditField3()->clear(); // no frame over the pictures
            const QImage img = paintCanvas(w);
            const QMap<int, QRect> drawn = drawnSlides(img, slides);
            QVERIFY2(!drawn.isEmpty(), "the canvas shows no slide");
            if (bar == 0) {
                QVERIFY(drawn.contains(1));
                QCOMPARE(drawn[1].topLeft(), QPoint(0, 0));
                // Slide 1 at the top left with the bar at 0 gives the full thumbnail height, used
                // for the check at the end of the range.
                fullHeight = drawn[1].height();
                if (firstRow > 0) {
                    int inFirstRow = 0;
                    for (const QRect& r : drawn)
                        inFirstRow += r.top() == 0 ? 1 : 0;
                    QCOMPARE(inFirstRow, firstRow);
                }
            }
            if (bar == 100) {
                // The end of the range shows the last row whole.
                QVERIFY(drawn.contains(slides));
                QCOMPARE(drawn[slides].height(), fullHeight);
            }
            // Every slide drawn, even one cut by an edge, is checked at its centre and four
            // corners: the pixel must carry its colour, and a click there must make it
            // Module1::mfirst.
            for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
                const QRect r = it.value();
                const QPoint points[] = {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(),
                                         r.bottomRight()};
                for (const QPoint& p : points) {
                    QCOMPARE(img.pixel(p) | 0xFF000000u, slideRgb(it.key()));
                    clickCanvas(w, p);
                    if (Module1::mfirst != it.key())
                        QFAIL(qPrintable(QStringLiteral("bar %1: slide %2 drawn at %3, %4; "
                                                        "the click names %5")
                                             .arg(bar)
                                             .arg(it.key())
                                             .arg(p.x())
                                             .arg(p.y())
                                             .arg(Module1::mfirst)));
                }
            }
        }
        QCOMPARE(Module1::ncount, qint64(slides));
        QCOMPARE(Module1::path[7], QStringLiteral("slides/s7.html")); // clicks move nothing
    }

    // After the extent changed under a scrolled grid, and at the end of the range, the
    // canvas shows the grid and its last row whole.
    void gridStaysInView_data() {
        // lastShown is the count after the change and the position a click on the last picture
        // selects; lastPicture is the original slide whose colour that position shows.
        QTest::addColumn<int>("slides");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("lastShown");   // the last slide after the change
        QTest::addColumn<int>("lastPicture"); // and whose picture it shows
        QTest::newRow("at the end of the range") << 10 << "" << 10 << 10;
        QTest::newRow("size change while scrolled") << 100 << "size 10" << 100 << 100;
        // Deleting 3 to 99 of 100 leaves originals 1, 2 and 100, so position 3 shows slide 100's
        // picture.
        QTest::newRow("delete while scrolled") << 100 << "delete 3 to 99" << 3 << 100;
    }
    void gridStaysInView() {
        QFETCH(int, slides);
        QFETCH(QString, change);
        QFETCH(int, lastShown);
        QFETCH(int, lastPicture);
        Window1* w = startAndShowMain();
        makeColouredSlides(slides);
        paintCanvas(w);
        // The bar is put at the end of its range before the change, so the stored offset refers to
        // the old, larger extent.
        w->ScrollBar1()->setValue(100);
        if (change == QStringLiteral("size 10")) {
            typeSize(w, QStringLiteral("10"));
        } else if (change.startsWith(QStringLiteral("delete"))) {
            // setText and click() send no key events; the delete reads the status text however it
            // got there.
            w->EditField3()->setText(QStringLiteral("Slide 3 to 99"));
            w->PushButtonDelete()->click();
            QCOMPARE(Module1::ncount, qint64(lastShown));
        }
        w->EditField3()->clear();
        const QImage img = paintCanvas(w);
        const QMap<int, QRect> drawn = drawnSlides(img, slides);
        QVERIFY2(drawn.contains(lastPicture), "the last slide is not on the canvas");
        // Whole: as tall as a thumbnail, and the canvas's bottom row is white.
        const qint64 thumbHeight = 300 / Module1::isize;
        QVERIFY2(drawn[lastPicture].height() >= thumbHeight,
                 qPrintable(QString::number(drawn[lastPicture].height())));
        // A white bottom line shows the grid was not cut off at the canvas's lower edge.
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(img.pixelColor(x, img.height() - 1), QColor(Qt::white));
        // And a click on it names it.
        clickCanvas(w, drawn[lastPicture].center());
        // The click reports the position, lastShown, not the original slide number.
        QCOMPARE(Module1::mfirst, qint64(lastShown));
    }

    // The rows show offsetWithin keeping an offset that lies between 0 and the extent, inclusive
    // and in either direction, and otherwise returning extent × bar / 100.
    void offsetWithinTheExtent_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("extent");
        QTest::addColumn<qint64>("bar");
        QTest::addColumn<qint64>("kept");
        QTest::newRow("within: stays") << qint64(150) << qint64(314) << qint64(50) << qint64(150);
        QTest::newRow("at the end: stays")
            << qint64(314) << qint64(314) << qint64(100) << qint64(314);
        QTest::newRow("beyond: follows the bar")
            << qint64(7500) << qint64(300) << qint64(100) << qint64(300);
        // 7500 lies outside 0 to −86, so the result is −86 × 100 / 100 = −86.
        QTest::newRow("beyond a negative extent")
            << qint64(7500) << qint64(-86) << qint64(100) << qint64(-86);
        QTest::newRow("within a negative extent")
            << qint64(-50) << qint64(-86) << qint64(60) << qint64(-50);
        QTest::newRow("moved down, the grid now taller")
            << qint64(-163) << qint64(314) << qint64(50) << qint64(157);
    }
    void offsetWithinTheExtent() {
        QFETCH(qint64, offset);
        QFETCH(qint64, extent);
        QFETCH(qint64, bar);
        QFETCH(qint64, kept);
        QCOMPARE(gridgeometry::offsetWithin(offset, extent, bar), kept);
    }

    // A range past the count is clamped to it; words after the first number are ignored; a
    // reversed range, zero, a number past the count, or text not of the form "Slide n" frames
    // nothing.
    void framesFollowTheStatusLine_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("framed");
        QTest::newRow("one") << "Slide 3" << QList<int>{3};
        QTest::newRow("range") << "Slide 3 to 5" << QList<int>{3, 4, 5};
        QTest::newRow("range past the end") << "Slide 3 to 99" << QList<int>{3, 4, 5};
        QTest::newRow("move message") << "Slide 4 after slide 9" << QList<int>{4};
        QTest::newRow("reversed") << "Slide 5 to 3" << QList<int>{};
        QTest::newRow("zero") << "Slide 0" << QList<int>{};
        QTest::newRow("zero to 4") << "Slide 0 to 4" << QList<int>{};
        QTest::newRow("beyond") << "Slide 9" << QList<int>{};
        QTest::newRow("found") << "123 slides found" << QList<int>{};
        QTest::newRow("click first") << "Click on a slide first" << QList<int>{};
    }
    void framesFollowTheStatusLine() {
        QFETCH(QString, status);
        QFETCH(QList<int>, framed);
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 5);
        w->EditField3()->setText(status);
        const QImage img = paintCanvas(w);
        // Top left corners at the pitches 210 across and 160 down, two thumbnails per row.
        const QPoint topLeft[] = {{0, 0}, {210, 0}, {0, 160}, {210, 160}, {0, 320}};
        for (int i = 1; i <= 5; ++i) {
            // The frame is drawn on the thumbnail's edge: its left column and top row.
            const QPoint left = topLeft[i - 1] + QPoint(0, 75);
            const QPoint top = topLeft[i - 1] + QPoint(100, 0);
            const bool isFramed = framed.contains(i);
            // (1, 1, 1) is the frame colour; an unframed thumbnail must not show it at either
            // point.
            QCOMPARE(img.pixelColor(left) == QColor(1, 1, 1), isFramed);
            QCOMPARE(img.pixelColor(top) == QColor(1, 1, 1), isFramed);
        }
    }

    void scrollBarScrollsAndClicksFollow() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 10);
        paintCanvas(w);
        // Ten slides give an extent of 314; bar 50 then sets sLastY to 314 × 50 / 100 = 157.
        QCOMPARE(Module1::cheight, qint64(314));
        w->ScrollBar1()->setValue(50);
        QCOMPARE(Module1::sLastY, qint64(157));
        // Row 1 of the grid now starts 3 points from the top.
        QCOMPARE(w->id(10, 20), qint64(3));
        QCOMPARE(w->id(10, 2), qint64(1)); // the gap below row 0
        const QImage img = paintCanvas(w);
        // Canvas y 60 is grid y 217, inside row 1, so slide 3 shows there; canvas y 1 is grid y
        // 158, in the gap.
        QVERIFY(near(img.pixelColor(100, 60), colourOf(3)));
        QCOMPARE(img.pixelColor(100, 1), QColor(Qt::white)); // the gap above row 1
        QVERIFY(near(img.pixelColor(310, 60), colourOf(4)));
    }

    void negativeExtentMovesTheGridDown() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 2);
        paintCanvas(w);
        // Two slides fit in one row, so the extent keeps the empty-show value −326; bar 50 gives
        // −163, which moves the grid 163 points down.
        QCOMPARE(Module1::cheight, qint64(-326));
        w->ScrollBar1()->setValue(50);
        QCOMPARE(Module1::sLastY, qint64(-163));
        // The white space above the grid names no slide.
        QCOMPARE(w->id(10, 10), qint64(0));
        // y 162 is still above the grid; y 163 is the top of its first row.
        QCOMPARE(w->id(10, 162), qint64(0));
        QCOMPARE(w->id(10, 163), qint64(1));
        QCOMPARE(w->id(10, 200), qint64(1));
        const QImage img = paintCanvas(w);
        // The first thumbnail's middle is 75 below the grid's top at 163.
        QVERIFY(near(img.pixelColor(100, 163 + 75), colourOf(1)));
        QCOMPARE(img.pixelColor(100, 75), QColor(Qt::white));
    }

    void wheelAddsItsDeltaToTheBar() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 10);
        paintCanvas(w);
        w->ScrollBar1()->setValue(98);
        // Five lines down: the bar stops at its maximum.
        QWheelEvent wheel(QPointF(50, 50), w->Canvas1()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, -200), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->Canvas1(), &wheel);
        // 98 plus the wheel's delta would pass 100, so the bar stops at 100 and sLastY becomes the
        // full extent, 314 × 100 / 100.
        QCOMPARE(w->ScrollBar1()->value(), 100);
        QCOMPARE(Module1::sLastY, qint64(314));
    }

    // Text giving no whole number above 0 resets the divisor and the field to 2; a fraction or a
    // leading plus gives its whole number and leaves the text as pasted.
    void sizeField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("divisor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << "abc" << qint64(2) << "2";
        QTest::newRow("zero") << "0" << qint64(2) << "2";
        QTest::newRow("negative") << "-3" << qint64(2) << "2";
        QTest::newRow("fraction") << "3.9" << qint64(3) << "3.9";
        QTest::newRow("leading plus") << "+3" << qint64(3) << "+3";
        // 1000 is accepted as typed; no upper bound is applied here.
        QTest::newRow("large") << "1000" << qint64(1000) << "1000";
    }
    void sizeField() {
        QFETCH(QString, typed);
        QFETCH(qint64, divisor);
        QFETCH(QString, shown);
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 3);
        QLineEdit* size = w->EditField4();
        size->setFocus();
        size->selectAll();
        // Pasted, so the whole text arrives at once.
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(size, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Module1::isize, divisor);
        QCOMPARE(size->text(), shown);
        paintCanvas(w); // a tiny divisor still paints
    }

    // The field starts at "2": Backspace empties it and it returns to "2" at once, then a "0"
    // typed at the end makes "20".
    void typingKeepsTheDivisorAboveZero() {
        Window1* w = startAndShowMain();
        QLineEdit* size = w->EditField4();
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Backspace);
        QCOMPARE(size->text(), QStringLiteral("2")); // emptied: back to 2 at once
        QTest::keyClick(size, Qt::Key_End);
        QTest::keyClicks(size, QStringLiteral("0"));
        QCOMPARE(Module1::isize, qint64(20));
    }

    void narrowCanvasPutsEverySlideOnItsOwnRow() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 3);
        // The canvas shrinks to 168, less than the 210 pitch, so no whole column fits across it.
        w->resize(w->width() - 400, w->height());
        QTRY_COMPARE(w->Canvas1()->width(), 168);
        const QImage img = paintCanvas(w);
        // The first row stays empty; slides 1 and 2 stand at x 0, rows 160 and 320.
        QCOMPARE(img.pixelColor(80, 75), QColor(Qt::white));
        QVERIFY(near(img.pixelColor(80, 160 + 75), colourOf(1)));
        QVERIFY(near(img.pixelColor(80, 320 + 75), colourOf(2)));
        QCOMPARE(w->id(10, 200), qint64(0));
    }

    void doubleClickViewsTheSlide() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 3);
        // The spy counts clicked signals from the view button, which the double click must raise
        // once.
        QSignalSpy viewed(w->PushButtonView(), &QPushButton::clicked);
        // 300, 60 lies in the second column of the first row, so slide 2 is selected before it is
        // viewed.
        QTest::mouseDClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
        QCOMPARE(viewed.count(), 1);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2"));
    }

    void addressesAreListedWholeUpToABound_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("listed"); // characters of it in the list
        // Up to 8192 characters an address is listed whole; past that it is cut to 8192 and
        // followed by an ellipsis, U+2026.
        QTest::newRow("a long web address") << 8192 << 8192;
        QTest::newRow("one past the bound") << 8193 << 8192;
        QTest::newRow("megabytes from a damaged file") << 3 * 1024 * 1024 << 8192;
    }
    void addressesAreListedWholeUpToABound() {
        QFETCH(int, length);
        QFETCH(int, listed);
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 2);
        const QString address =
            QStringLiteral("https://example.org/?q=") + QString(length - 23, u'x');
        Module1::path[2] = address;
        QElapsedTimer timer;
        timer.start();
        paintCanvas(w);
        QApplication::processEvents();
        // The paint and the events it queues must finish within two seconds, even for the 3 MiB
        // address.
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QString expected = QStringLiteral("slides/s1.html\n") + address.left(listed);
        if (listed < length)
            expected += QChar(0x2026);
        QCOMPARE(w->EditField1()->toPlainText(), expected + u'\n');
    }

    // The refresh button rewrites the stale list from the show; QTRY_COMPARE waits in case the
    // repaint comes later.
    void refreshRepaints() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 2);
        w->EditField1()->setPlainText(QStringLiteral("stale"));
        w->PushButtonRefresh()->click();
        QTRY_COMPARE(w->EditField1()->toPlainText(),
                     QStringLiteral("slides/s1.html\nslides/s2.html\n"));
    }
};

PAGEWICK_TEST_MAIN(GridTest)
#include "tst_grid.moc"
