// Selecting slides with the mouse and moving them by press and release.
#include "editor/module1.h"
#include "editor/window1.h"
#include "support/testsupport.h"

#include <QWindow>

using namespace testsupport;

namespace {
// Canvas points inside slides 1 to 6 with the default divisor (two columns).
QPoint at(int slide) {
    // Slide i, counted from 1, sits in column (i-1) % 2 and row (i-1) / 2 of cells 210 wide and
    // 160 tall, and the point lies 100, 75 into its cell; for slide 4, i is 3, so the point is
    // (310, 235).
    const int i = slide - 1;
    return QPoint((i % 2) * 210 + 100, (i / 2) * 160 + 75);
}

// Slides A to F, each with a picture of its own.
void makeLetters(int n = 6) {
    for (int i = 1; i <= n; ++i) {
        Module1::path[i] = QString(QChar(u'A' + i - 1));
        // Each slide gets its own hue, i times 40.
        Module1::p[i] = solidPicture(QColor::fromHsv(i * 40, 200, 200));
        // The picture carries its slide's letter as a text key, so order() can tell whether a move
        // shifted the addresses without their pictures.
        Module1::p[i].setText(QStringLiteral("slide"), Module1::path[i]);
    }
    Module1::ncount = n;
}

// Joins the addresses of slides 1 to ncount; a picture that no longer matches its address adds a
// '!' after that letter, so a broken move shows up as something like "AC!DEBF".
QString order() {
    QString s;
    for (qint64 i = 1; i <= Module1::ncount; ++i) {
        s += Module1::path[i];
        // Each picture must travel with its address.
        if (Module1::p[i].text(QStringLiteral("slide")) != Module1::path[i])
            s += u'!';
    }
    return s;
}

void click(QWidget* canvas, int slide, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(canvas, Qt::LeftButton, mods, at(slide));
}

// A press at one slide and a release at another with no move events in between; the modifiers are
// given separately because a range move needs Control at both press and release.
void drag(QWidget* canvas, int from, int to, Qt::KeyboardModifiers pressMods = Qt::NoModifier,
          Qt::KeyboardModifiers releaseMods = Qt::NoModifier) {
    QTest::mousePress(canvas, Qt::LeftButton, pressMods, at(from));
    QTest::mouseRelease(canvas, Qt::LeftButton, releaseMods, at(to));
}
} // namespace

class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    // Each test resets the program first, and the state is reset once more after the last test.
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    void clickSelects() {
        Window1* w = startAndShowMain();
        makeLetters();
        click(w->Canvas1(), 4);
        QCOMPARE(Module1::mfirst, qint64(4));
        QCOMPARE(Module1::mprev, qint64(0));
        // The status field names the selected slide, and the address field shows that slide's
        // address.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 4"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("D"));
        // Below the last row names the last slide; right of the last column names none.
        QTest::mouseClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 470));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 6"));
        // No slide is selected here, yet both fields keep showing slide 6.
        QTest::mouseClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 20));
        QCOMPARE(Module1::mfirst, qint64(0));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 6"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("F"));
        QCOMPARE(order(), QStringLiteral("ABCDEF"));
    }

    void shiftExtendsEitherWay() {
        Window1* w = startAndShowMain();
        makeLetters();
        click(w->Canvas1(), 2);
        click(w->Canvas1(), 5, Qt::ShiftModifier);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2 to 5"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("B"));
        click(w->Canvas1(), 5);
        click(w->Canvas1(), 2, Qt::ShiftModifier);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2 to 5"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("B"));
        // Whichever end was clicked first, mfirst holds the lower end of the range and mprev the
        // upper end.
        QCOMPARE(Module1::mfirst, qint64(2));
        QCOMPARE(Module1::mprev, qint64(5));
        // The anchor of the next Shift press is the range's first slide.
        click(w->Canvas1(), 1, Qt::ShiftModifier);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1 to 2"));
        click(w->Canvas1(), 3);
        // A Shift click on the anchor itself gives a range of one slide.
        click(w->Canvas1(), 3, Qt::ShiftModifier);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 3 to 3"));
        QCOMPARE(order(), QStringLiteral("ABCDEF"));
    }

    void singleMoves_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("address");
        // A forward move places the slide after the target and a backward move places it before;
        // afterwards the address field shows the slide now at the pressed position, which is C at
        // position 2.
        QTest::newRow("B after E") << 2 << 5 << "Slide 2 after slide 5"
                                   << "ACDEBF"
                                   << "C";
        QTest::newRow("E before B") << 5 << 2 << "Slide 5 before slide 2"
                                    << "AEBCDF"
                                    << "D";
        QTest::newRow("to the end") << 1 << 6 << "Slide 1 after slide 6"
                                    << "BCDEFA"
                                    << "B";
    }
    void singleMoves() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, status);
        QFETCH(QString, result);
        QFETCH(QString, address);
        Window1* w = startAndShowMain();
        makeLetters();
        drag(w->Canvas1(), from, to);
        QCOMPARE(w->EditField3()->text(), status);
        QCOMPARE(order(), result);
        QCOMPARE(w->EditField2()->text(), address);
        QCOMPARE(Module1::ncount, qint64(6));
    }

    void releaseAfterTheLastSlideMovesToTheEnd() {
        Window1* w = startAndShowMain();
        makeLetters(5);
        QTest::mousePress(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, at(2));
        // (310, 400) lies in column 1 of row 2, where slide 6 would be, but there are only 5
        // slides, so slide 2 moves to the end.
        QTest::mouseRelease(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(310, 400));
        QCOMPARE(order(), QStringLiteral("ACDEB"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2 after slide 5"));
        // A release right of the last column does nothing.
        QTest::mousePress(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, at(1));
        QTest::mouseRelease(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 10));
        QCOMPARE(order(), QStringLiteral("ACDEB"));
        // Nothing moved, but the press still selected slide 1.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1"));
    }

    // The press on the canvas holds the mouse: the release comes to the canvas wherever the
    // pointer is let go, with a point outside it.
    void releaseOffTheGridMovesNothing_data() {
        // The points are in window coordinates because the events go to the window handle, which
        // passes the press to the canvas the way a real pointer would.
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("where");
        QTest::newRow("over the address list") << 6 << "list";
        QTest::newRow("over the button bar") << 6 << "buttons";
        QTest::newRow("left of the window") << 6 << "left";
        QTest::newRow("below the window") << 2 << "below";
    }
    void releaseOffTheGridMovesNothing() {
        QFETCH(int, pressed);
        QFETCH(QString, where);
        Window1* w = startAndShowMain();
        makeLetters();
        QWidget* canvas = w->Canvas1();
        const QPoint pressAt = canvas->mapTo(w, at(pressed));
        QPoint releaseAt;
        if (where == QStringLiteral("list"))
            releaseAt = w->EditField1()->mapTo(w, w->EditField1()->rect().center());
        else if (where == QStringLiteral("buttons"))
            releaseAt = w->PushButtonAdd()->mapTo(w, w->PushButtonAdd()->rect().center());
        else if (where == QStringLiteral("left"))
            releaseAt = QPoint(-40, pressAt.y());
        else
            releaseAt = QPoint(pressAt.x(), w->height() + 40);
        // Confirms that the release point really lies outside the canvas, so the row tests what
        // its name says.
        QVERIFY(!canvas->rect().contains(canvas->mapFrom(w, releaseAt)));
        QWindow* window = w->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pressAt);
        QCOMPARE(Module1::mfirst, qint64(pressed));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, releaseAt);
        QCOMPARE(order(), QStringLiteral("ABCDEF"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide %1").arg(pressed));
        QCOMPARE(w->EditField2()->text(), QString(QChar(u'A' + pressed - 1)));
        // A Shift press on the white space right of the grid, let go off the grid: the
        // fields still show the slide pressed before.
        QTest::mousePress(window, Qt::LeftButton, Qt::ShiftModifier,
                          canvas->mapTo(w, QPoint(500, 20)));
        // The Shift press right of the grid clears mfirst to 0.
        QCOMPARE(Module1::mfirst, qint64(0));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::ShiftModifier, releaseAt);
        QCOMPARE(order(), QStringLiteral("ABCDEF"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide %1").arg(pressed));
        QCOMPARE(w->EditField2()->text(), QString(QChar(u'A' + pressed - 1)));
    }

    void rangeMoves_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("address");
        // Afterwards the address field shows the slide now at position first: D here, B at
        // position 4 in the next row, and F at position 3 in the last.
        QTest::newRow("B C after E") << 2 << 3 << 5 << "Slide 2 to 3 after slide 5"
                                     << "ADEBCF"
                                     << "D";
        QTest::newRow("D E before B") << 4 << 5 << 2 << "Slide 4 to 5 before slide 2"
                                      << "ADEBCF"
                                      << "B";
        QTest::newRow("C to E after F") << 3 << 5 << 6 << "Slide 3 to 5 after slide 6"
                                        << "ABFCDE"
                                        << "F";
    }
    void rangeMoves() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, target);
        QFETCH(QString, status);
        QFETCH(QString, result);
        QFETCH(QString, address);
        Window1* w = startAndShowMain();
        makeLetters();
        MessageRecorder messages;
        click(w->Canvas1(), first);
        click(w->Canvas1(), last, Qt::ShiftModifier);
        // A press and a release with Control on the same target slide move the selected range
        // there.
        drag(w->Canvas1(), target, target, Qt::ControlModifier, Qt::ControlModifier);
        QCOMPARE(w->EditField3()->text(), status);
        QCOMPARE(order(), result);
        QCOMPARE(w->EditField2()->text(), address);
        QVERIFY(messages.messages.isEmpty());
        // The selection still names the old positions.
        QCOMPARE(Module1::mfirst, qint64(first));
        QCOMPARE(Module1::mprev, qint64(last));
    }

    void controlReleaseInsideTheRangeSaysSo() {
        Window1* w = startAndShowMain();
        makeLetters();
        MessageRecorder messages;
        click(w->Canvas1(), 3);
        click(w->Canvas1(), 5, Qt::ShiftModifier);
        for (int target : {3, 4, 5})
            drag(w->Canvas1(), target, target, Qt::ControlModifier, Qt::ControlModifier);
        QCOMPARE(messages.messages.size(), 3);
        QCOMPARE(messages.messages.first(),
                 QStringLiteral("Target point must be outside the selection range."));
        QCOMPARE(order(), QStringLiteral("ABCDEF"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 3 to 5"));
    }

    void controlReleaseWithoutARangeDoesNothing() {
        Window1* w = startAndShowMain();
        makeLetters();
        MessageRecorder messages;
        click(w->Canvas1(), 2);
        // A Control drag with only a single slide selected moves nothing and shows no message.
        drag(w->Canvas1(), 5, 5, Qt::ControlModifier, Qt::ControlModifier);
        QCOMPARE(order(), QStringLiteral("ABCDEF"));
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2"));
    }

    void staleSelectionNeverMovesEntriesFromBeyondTheList() {
        Window1* w = startAndShowMain();
        makeLetters();
        MessageRecorder messages;
        click(w->Canvas1(), 4);
        click(w->Canvas1(), 6, Qt::ShiftModifier);
        // Slides 4 to 6 deleted: the range now lies beyond the list.
        Module1::ncount = 3;
        drag(w->Canvas1(), 1, 1, Qt::ControlModifier, Qt::ControlModifier);
        QCOMPARE(order(), QStringLiteral("ABC"));
        QVERIFY(messages.messages.isEmpty());
        // A pressed slide that lies beyond the list after a delete moves nothing.
        Module1::mfirst = 6;
        Module1::mprev = 0;
        // The handler is called directly with canvas coordinates because no real press could leave
        // mfirst beyond the list.
        w->Canvas1_MouseUp(at(1).x(), at(1).y());
        QCOMPARE(order(), QStringLiteral("ABC"));
    }

    void moveButtonExplains() {
        Window1* w = startAndShowMain();
        MessageRecorder messages;
        // The button only shows how to move slides; it moves nothing itself.
        w->PushButtonMove()->click();
        QCOMPARE(messages.messages,
                 QStringList{QStringLiteral(
                     "To move one slide, drag it to the new location.\nTo move multiple slides, "
                     "click one slide, shift click to extend the selection, then control click "
                     "at the new location.")});
    }
};

PAGEWICK_TEST_MAIN(SelectionTest)
#include "tst_selection.moc"
