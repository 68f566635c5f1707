// The thumbnail grid: positions, frames, hit tests, scrolling and the size field.
#include "editor/module1.h"
#include "editor/window1.h"
#include "support/testsupport.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace testsupport;

namespace {
QColor colourOf(int i) {
    return QColor::fromHsv((i * 47) % 360, 200, 230);
}

bool near(QColor a, QColor b) {
    return nearColour(a, b);
}

// n slides whose pictures come from one-colour JPEG files, as a load would make them.
void makeSlides(const QString& dir, int n) {
    for (int i = 1; i <= n; ++i) {
        const QString jpg = dir + QStringLiteral("/s%1.jpg").arg(i);
        writeJpeg(jpg, colourOf(i), QSize(40, 30));
        Module1::path[i] = QStringLiteral("slides/s%1.html").arg(i);
        Module1::storepicture(platform::FolderItem::fromNative(jpg), i);
    }
    Module1::ncount = n;
}

QImage paintCanvas(Window1* w) {
    return w->Canvas1()->grab().toImage();
}
} // namespace

class GridTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    void positionsAtDivisorTwo() {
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
        QCOMPARE(img.pixelColor(100, 155), QColor(Qt::white));
        QCOMPARE(img.pixelColor(520, 75), QColor(Qt::white));
        QCOMPARE(w->EditField1()->toPlainText(),
                 QStringLiteral("slides/s1.html\nslides/s2.html\nslides/s3.html\nslides/s4.html\n"
                                "slides/s5.html\n"));
    }

    void positionsAtDivisorThree() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 4);
        w->EditField4()->setText(QStringLiteral("3"));
        QCOMPARE(Module1::isize, 3);
        const QImage img = paintCanvas(w);
        // Columns drawn 143 apart, three in a row on a canvas 568 wide; rows 110 apart.
        QVERIFY(near(img.pixelColor(60, 50), colourOf(1)));
        QVERIFY(near(img.pixelColor(143 + 60, 50), colourOf(2)));
        QVERIFY(near(img.pixelColor(286 + 60, 50), colourOf(3)));
        QVERIFY(near(img.pixelColor(60, 110 + 50), colourOf(4)));
        QCOMPARE(img.pixelColor(138, 50), QColor(Qt::white));
        // The hit test uses the unrounded pitch 143.33: 143 still lies in column 1.
        QCOMPARE(w->id(143, 10), qint64(1));
        QCOMPARE(w->id(144, 10), qint64(2));
        QCOMPARE(w->id(300, 10), qint64(3));
    }

    void cheightEmptyAndTenSlides() {
        Window1* w = startAndShowMain();
        paintCanvas(w);
        QCOMPARE(Module1::cheight, qint64(-340));
        QVERIFY(w->EditField1()->toPlainText().isEmpty());
        QCOMPARE(paintCanvas(w).pixelColor(100, 75), QColor(Qt::white));
        makeSlides(m_dir.path(), 10);
        paintCanvas(w);
        QCOMPARE(Module1::cheight, qint64(300));
    }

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
    }
    void hitTest() {
        QFETCH(int, slides);
        QFETCH(QPoint, point);
        QFETCH(qint64, slide);
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), slides);
        QCOMPARE(w->id(point.x(), point.y()), slide);
    }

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
        const QPoint topLeft[] = {{0, 0}, {210, 0}, {0, 160}, {210, 160}, {0, 320}};
        for (int i = 1; i <= 5; ++i) {
            // The frame is drawn on the thumbnail's edge: its left column and top row.
            const QPoint left = topLeft[i - 1] + QPoint(0, 75);
            const QPoint top = topLeft[i - 1] + QPoint(100, 0);
            const bool isFramed = framed.contains(i);
            QCOMPARE(img.pixelColor(left) == QColor(1, 1, 1), isFramed);
            QCOMPARE(img.pixelColor(top) == QColor(1, 1, 1), isFramed);
        }
    }

    void scrollBarScrollsAndClicksFollow() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 10);
        paintCanvas(w);
        QCOMPARE(Module1::cheight, qint64(300));
        w->ScrollBar1()->setValue(50);
        QCOMPARE(Module1::sLastY, qint64(150));
        // Row 1 of the grid now starts 10 points from the top.
        QCOMPARE(w->id(10, 20), qint64(3));
        const QImage img = paintCanvas(w);
        QVERIFY(near(img.pixelColor(100, 60), colourOf(3)));
        QCOMPARE(img.pixelColor(100, 5), QColor(Qt::white)); // the gap above row 1
        QVERIFY(near(img.pixelColor(310, 60), colourOf(4)));
    }

    void negativeExtentMovesTheGridDown() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 2);
        paintCanvas(w);
        QCOMPARE(Module1::cheight, qint64(-340));
        w->ScrollBar1()->setValue(50);
        QCOMPARE(Module1::sLastY, qint64(-170));
        QVERIFY(w->id(10, 10) <= 0);
        QCOMPARE(w->id(10, 200), qint64(1));
        const QImage img = paintCanvas(w);
        QVERIFY(near(img.pixelColor(100, 170 + 75), colourOf(1)));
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
        QCOMPARE(w->ScrollBar1()->value(), 100);
        QCOMPARE(Module1::sLastY, qint64(300));
    }

    void sizeField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("divisor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << "abc" << qint64(2) << "2";
        QTest::newRow("zero") << "0" << qint64(2) << "2";
        QTest::newRow("negative") << "-3" << qint64(2) << "2";
        QTest::newRow("fraction") << "3.9" << qint64(3) << "3.9";
        QTest::newRow("leading plus") << "+3" << qint64(3) << "+3";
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
        QSignalSpy viewed(w->PushButtonView(), &QPushButton::clicked);
        QTest::mouseDClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
        QCOMPARE(viewed.count(), 1);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2"));
    }

    void hugeAddressDoesNotStallThePaint() {
        Window1* w = startAndShowMain();
        makeSlides(m_dir.path(), 2);
        Module1::path[2] = QString(3 * 1024 * 1024, u'x');
        QElapsedTimer timer;
        timer.start();
        paintCanvas(w);
        QApplication::processEvents();
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        const QString list = w->EditField1()->toPlainText();
        QVERIFY(list.startsWith(QStringLiteral("slides/s1.html\nxxxx")));
        QVERIFY(list.endsWith(QString(QChar(0x2026)) + u'\n'));
        QVERIFY(list.size() < 1000);
    }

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
