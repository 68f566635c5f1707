// The viewer window: its layout, VIEW SLIDE of HTML and PDF slides in the real
// web view, "Load", "Add", "Close" and its menu items.
#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/menu.h"
#include "platform/picture.h"
#include "slide_tools/window2.h"
#include "support/testsupport.h"

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace testsupport;

namespace {
constexpr int kLoadTimeout = 30000;

// A home folder holding the fixture slides; the show lives in its "shows".
struct Home {
    QTemporaryDir dir;
    QString home;
    Home() {
        home = makeHome(dir.path());
        const QString from = QStringLiteral(PAGEWICK_FIXTURES "/viewer/slides/");
        // The results of QFile::copy are not checked, so a missing fixture only shows up later as
        // a failed load or a wrong title.
        for (const char* name : {"page.html", "solid.html", "doc.pdf"})
            QFile::copy(from + QLatin1String(name),
                        home + QStringLiteral("/slides/") + QLatin1String(name));
        // This only points Module1::showpath at a show file inside the home's "shows" folder;
        // nothing here creates that file.
        Module1::showpath = home + QStringLiteral("/shows/talk.html");
    }
    // For example, slide("page.html") gives "<home>/slides/page.html". That is the local path the
    // viewer's URL is compared with.
    QString slide(const QString& name) const { return home + QStringLiteral("/slides/") + name; }
};

// Fills slots 1 to count and leaves slot 0 alone. Each slot gets a relative path "slides/s1.html",
// "slides/s2.html", … and a grey picture, so an added entry can be told apart by its path. No file
// is written for these paths.
void setSlides(int count) {
    Module1::ncount = count;
    for (int i = 1; i <= count; ++i) {
        Module1::path[i] = QStringLiteral("slides/s%1.html").arg(i);
        Module1::p[i] = solidPicture(Qt::gray);
    }
}

// Selecting and clearing first leaves the field holding exactly text, whatever it held before.
// keyClicks then types one character at a time, as a person would.
void typeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    field->clear();
    QTest::keyClicks(field, text);
}

// VIEW SLIDE of an address typed into the main window's address field, waiting
// until the view reports the page loaded.
Window2* viewAndWait(Window1* w, const QString& address, bool* ok = nullptr) {
    // VIEW SLIDE takes its address from the main window's EditField2.
    typeInto(w->EditField2(), address);
    // A viewer that already exists is reused by VIEW
    // (secondViewUsesSameViewerAndCloseMakesFreshOne checks this). Its spy is therefore attached
    // before the click, so a load started by the click is counted.
    Window2* before = Window2::existing();
    QSignalSpy* spy =
        before ? new QSignalSpy(before->HTMLViewer1(), &QWebEngineView::loadFinished) : nullptr;
    QTest::mouseClick(w->PushButtonView(), Qt::LeftButton);
    // Null means the click opened no viewer, and the caller's QVERIFY fails.
    Window2* v = Window2::existing();
    if (!v)
        return nullptr;
    // A viewer made by this click only exists now, so its spy can only be attached after the
    // click.
    if (!spy)
        spy = new QSignalSpy(v->HTMLViewer1(), &QWebEngineView::loadFinished);
    // Runs the event loop, polling the spy, for up to kLoadTimeout milliseconds.
    const bool loaded = QTest::qWaitFor([&] { return spy->count() > 0; }, kLoadTimeout);
    // loadFinished carries the load's success as its one bool argument. ok is true only when a
    // load finished in time and the last such load succeeded.
    if (ok)
        *ok = loaded && spy->last().at(0).toBool();
    delete spy;
    return v;
}

// The page hands its text to a callback, so this spins the event loop for up to 10 s until the
// callback has run. On time-out it warns and returns an empty string, so a caller's contains()
// check fails instead of hanging.
QString pageText(QWebEngineView* view) {
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("page text did not arrive");
    return text;
}
} // namespace

class ViewerTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home; // the web engine's own files stay out of the real home

private slots:
    // Runs once, before the first test opens any window or web view.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        useTemporaryHome(m_home);
    }
    // Runs before every test. layoutAndResize expects no viewer at its start, and
    // addToEmptyShowWithEmptyAddress expects a count of 0.
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    // Checks the viewer's first size of 800 by 640, its six controls in creation order, their
    // captions and settings, and its menu handlers. It then checks that a resize moves and
    // stretches the controls.
    void layoutAndResize() {
        Window1* w = startAndShowMain();
        Home h;
        QVERIFY(!Window2::existing());
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("html viewer"));
        QCOMPARE(v->Width(), 800);
        QCOMPARE(v->Height(), 640);
        QCOMPARE(v->controlNames(),
                 (QStringList{"HTMLViewer1", "PushButtonThumbnail", "PushButtonClose", "EditField1",
                              "PushButtonLoad", "PushButtonAdd"}));
        QCOMPARE(v->PushButtonThumbnail()->text(), QStringLiteral("Save thumbnail"));
        QCOMPARE(v->PushButtonClose()->text(), QStringLiteral("Close"));
        QCOMPARE(v->PushButtonLoad()->text(), QStringLiteral("Load"));
        QCOMPARE(v->PushButtonAdd()->text(), QStringLiteral("Add"));
        QVERIFY(v->EditField1()->text().isEmpty()); // VIEW does not fill it
        QVERIFY(!v->EditField1()->isReadOnly());
        // viewPdfSlide needs the PDF shown in place, and that needs both of these attributes on.
        QVERIFY(v->HTMLViewer1()->settings()->testAttribute(QWebEngineSettings::PdfViewerEnabled));
        QVERIFY(v->HTMLViewer1()->settings()->testAttribute(QWebEngineSettings::PluginsEnabled));
        QVERIFY(v->hasMenuHandler(QStringLiteral("FileCloseSlide")));
        QVERIFY(v->hasMenuHandler(QStringLiteral("FileThumbnail")));
        // The viewer handles Close Slide and Make Thumbnail, but has no handler of its own for
        // FileAddSlide.
        QVERIFY(!v->hasMenuHandler(QStringLiteral("FileAddSlide")));

        struct Place {
            QWidget* control;
            QRect first, resized;
        };
        // The web view sits below a 40-pixel strip: 40 + 600 = 640. Resizing to 1000 by 700 adds
        // 200 to the width and 60 to the height. The right-hand buttons move from 695 to 895, the
        // address field widens from 475 to 675, and Load and Add move from 478 to 678. The view
        // grows to 1000 by 660, and the heights of the strip's controls stay the same.
        const Place places[] = {
            {v->HTMLViewer1(), {0, 40, 800, 600}, {0, 40, 1000, 660}},
            {v->PushButtonThumbnail(), {695, 1, 103, 18}, {895, 1, 103, 18}},
            {v->PushButtonClose(), {695, 20, 60, 18}, {895, 20, 60, 18}},
            {v->EditField1(), {0, 0, 475, 40}, {0, 0, 675, 40}},
            {v->PushButtonLoad(), {478, 0, 50, 18}, {678, 0, 50, 18}},
            {v->PushButtonAdd(), {478, 20, 50, 18}, {678, 20, 50, 18}},
        };
        for (const Place& p : places)
            QCOMPARE(p.control->geometry(), p.first);
        v->resize(1000, 700);
        // The new size may only be reported once events have run, so Width() is polled.
        QTRY_COMPARE(v->Width(), 1000);
        QCOMPARE(v->Height(), 700);
        for (const Place& p : places)
            QCOMPARE(p.control->geometry(), p.resized);
    }

    // Tab must visit the five strip controls in the order they were created.
    void tabOrderFollowsCreation() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        QWidget* order[] = {v->PushButtonThumbnail(), v->PushButtonClose(), v->EditField1(),
                            v->PushButtonLoad(), v->PushButtonAdd()};
        // Four neighbouring pairs are checked. The inner loop steps over any widget whose focus
        // policy is Qt::NoFocus, since Tab never lands on it.
        for (int i = 0; i + 1 < 5; ++i) {
            QWidget* next = order[i]->nextInFocusChain();
            while (next && next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            QCOMPARE(next, order[i + 1]);
        }
    }

    // The load must succeed, and the view's URL must be the copied local file. The fixture's title
    // and text must both appear.
    void viewHtmlSlide() {
        Window1* w = startAndShowMain();
        Home h;
        bool ok = false;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"), &ok);
        QVERIFY(v);
        QVERIFY(ok);
        QCOMPARE(v->HTMLViewer1()->url().toLocalFile(), h.slide(QStringLiteral("page.html")));
        // The title can change after loadFinished, so it is polled.
        QTRY_COMPARE(v->HTMLViewer1()->title(), QStringLiteral("Viewer fixture"));
        QVERIFY(pageText(v->HTMLViewer1()).contains(QStringLiteral("Harbour lights")));
    }

    void viewPdfSlide() {
        Window1* w = startAndShowMain();
        Home h;
        bool ok = false;
        Window2* v = viewAndWait(w, QStringLiteral("slides/doc.pdf"), &ok);
        QVERIFY(v);
        QVERIFY(ok);
        // The URL must stay the local PDF file, so the file is not handed off elsewhere.
        QCOMPARE(v->HTMLViewer1()->url().toLocalFile(), h.slide(QStringLiteral("doc.pdf")));
        // The PDF viewer shows the file rather than offering it as a download.
        QVERIFY(v->HTMLViewer1()->title().contains(QStringLiteral("doc.pdf")));
    }

    // VIEW into an open viewer reuses that same window and keeps what was typed in its address
    // field. After Close, VIEW builds a new viewer whose field starts empty.
    void secondViewUsesSameViewerAndCloseMakesFreshOne() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        typeInto(v->EditField1(), QStringLiteral("typed"));
        bool ok = false;
        QCOMPARE(viewAndWait(w, QStringLiteral("slides/solid.html"), &ok), v);
        QVERIFY(ok);
        QCOMPARE(v->HTMLViewer1()->url().toLocalFile(), h.slide(QStringLiteral("solid.html")));
        QCOMPARE(v->EditField1()->text(), QStringLiteral("typed"));

        // existing() must be null straight after the click, without waiting for deferred deletion.
        QTest::mouseClick(v->PushButtonClose(), Qt::LeftButton);
        QVERIFY(!Window2::existing());
        Window2* fresh = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(fresh);
        QVERIFY(fresh->EditField1()->text().isEmpty());
    }

    // Load opens the viewer's own address field, here a file URL. It leaves the show's slides and
    // the main window's address field as they were.
    void loadTypedAddress() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/solid.html"));
        QVERIFY(v);
        // Two slides are set up so that any count change caused by Load would be visible.
        setSlides(2);
        // The spy is attached before the click, so the count only reflects this load.
        QSignalSpy loaded(v->HTMLViewer1(), &QWebEngineView::loadFinished);
        typeInto(v->EditField1(),
                 QStringLiteral("file:///") + h.slide(QStringLiteral("page.html")));
        QTest::mouseClick(v->PushButtonLoad(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, kLoadTimeout);
        QVERIFY(loaded.last().at(0).toBool());
        QTRY_COMPARE(v->HTMLViewer1()->title(), QStringLiteral("Viewer fixture"));
        QCOMPARE(Module1::ncount, 2); // Load adds nothing
        QCOMPARE(w->EditField2()->text(), QStringLiteral("slides/solid.html"));
    }

    // Each row pairs a status line with the insert position expected among 5 slides. Numbers 1 to
    // 6 (6 being one past the end) are used as given. 0, larger numbers and text without a slide
    // number all append at 6. Lower-case "slide" still counts. Only the first number counts, so
    // "Slide 2 to 4" inserts at 2 and "Slide 4 after slide 1" at 4.
    void add_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("position");
        QTest::newRow("active slide") << "Slide 3" << 3;
        QTest::newRow("one past the end") << "Slide 6" << 6;
        QTest::newRow("far past the end") << "Slide 9" << 6;
        QTest::newRow("zero") << "Slide 0" << 6;
        QTest::newRow("no number") << "Slide contents.html saved" << 6;
        QTest::newRow("total") << "12 total slides" << 6;
        QTest::newRow("empty") << "" << 6;
        QTest::newRow("lower case") << "slide 2" << 2;
        QTest::newRow("range") << "Slide 2 to 4" << 2;
        QTest::newRow("move message") << "Slide 4 after slide 1" << 4;
    }

    void add() {
        QFETCH(QString, status);
        QFETCH(int, position);
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        setSlides(5);
        typeInto(w->EditField3(), status);
        const QString address = QStringLiteral("http://example.org/new.html");
        typeInto(v->EditField1(), address);
        QTest::mouseClick(v->PushButtonAdd(), Qt::LeftButton);

        // Every row adds exactly one slide, taking the count from 5 to 6.
        QCOMPARE(Module1::ncount, 6);
        QStringList expected;
        for (int i = 1; i <= 5; ++i)
            expected << QStringLiteral("slides/s%1.html").arg(i);
        // Worked example: position 3 inserts at list index 2, giving s1, s2, new, s3, s4, s5.
        // Every later entry moves up one slot.
        expected.insert(position - 1, address);
        QStringList actual;
        for (int i = 1; i <= 6; ++i)
            actual << Module1::path[i];
        QCOMPARE(actual, expected);
        // The new slide's picture must equal what webSlidePicture makes from the address, at 400
        // by 300.
        QCOMPARE(Module1::p[position], Module1::webSlidePicture(address));
        QCOMPARE(Module1::p[position].size(), QSize(400, 300));
        // Add also copies the address into the main window's address field and reports the
        // position, for example "Slide 3 added".
        QCOMPARE(w->EditField2()->text(), address);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide %1 added").arg(position));
        // The viewer stays open with the typed text.
        QCOMPARE(Window2::existing(), v);
        QCOMPARE(v->EditField1()->text(), address);
    }

    // A short grid scrolled to its end sits low on the canvas; the slide added below
    // it is still drawn where the user sees it.
    void addedSlideIsDrawnOnAScrolledGrid() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        // Four slides are shown on a grid scrolled to its end, so the new slide becomes slide 5.
        openScrolledShow(w, 4);
        typeInto(v->EditField1(), QStringLiteral("http://example.org/new.html"));
        QTest::mouseClick(v->PushButtonAdd(), Qt::LeftButton);
        QCOMPARE(Module1::ncount, 5);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 5 added"));
        // An empty result is the pass. Any text returned is printed by QVERIFY2.
        const QString shown = slideTextShown(w, 5);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }

    // The status line is not retyped between the two adds. After the first add it reads "Slide 3
    // added", which still names slide 3. The second add therefore also goes in at 3, pushing
    // "first" to 4 and the old third slide to 5. The count ends at 5 + 2 = 7.
    void addTwiceReversesTyping() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        setSlides(5);
        typeInto(w->EditField3(), QStringLiteral("Slide 3"));
        typeInto(v->EditField1(), QStringLiteral("first"));
        QTest::mouseClick(v->PushButtonAdd(), Qt::LeftButton);
        typeInto(v->EditField1(), QStringLiteral("second"));
        QTest::mouseClick(v->PushButtonAdd(), Qt::LeftButton);
        QCOMPARE(Module1::path[3], QStringLiteral("second"));
        QCOMPARE(Module1::path[4], QStringLiteral("first"));
        QCOMPARE(Module1::path[5], QStringLiteral("slides/s3.html"));
        QCOMPARE(Module1::ncount, 7);
    }

    // With no slides and an empty viewer field, Add appends at 1 and keeps the empty address as it
    // is.
    void addToEmptyShowWithEmptyAddress() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        QCOMPARE(Module1::ncount, 0);
        QTest::mouseClick(v->PushButtonAdd(), Qt::LeftButton);
        QCOMPARE(Module1::ncount, 1);
        QVERIFY(Module1::path[1].isEmpty());
        // Nothing drawn: a plain new picture.
        QCOMPARE(Module1::p[1], platform::picture::newPicture(400, 300));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1 added"));
    }

    // With 1000 slides the show is full. Add shows one message naming 1000 and changes nothing:
    // not the count, not the paths at either end, not the status line.
    void addToFullShowSaysSo() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        setSlides(1000);
        typeInto(w->EditField3(), QStringLiteral("Slide 3"));
        typeInto(v->EditField1(), QStringLiteral("one too many"));
        // The recorder starts just before the click, so only messages raised by Add are counted.
        MessageRecorder messages;
        QTest::mouseClick(v->PushButtonAdd(), Qt::LeftButton);
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages.first().contains(QStringLiteral("1000")));
        QCOMPARE(Module1::ncount, 1000);
        QCOMPARE(Module1::path[3], QStringLiteral("slides/s3.html"));
        QCOMPARE(Module1::path[1000], QStringLiteral("slides/s1000.html"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 3"));
    }

    // Ctrl+W, which QTest maps to Command on macOS, closes the viewer and leaves the main window
    // open.
    void closeSlideShortcutClosesViewer() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        // A key shortcut goes to the active window, so the test waits until the viewer is active
        // before pressing keys.
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        // The QPointer turns null once the window object is deleted.
        QPointer<Window2> alive(v);
        QTest::keyClick(v, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!Window2::existing());
        // Runs pending deleteLater calls now, so the next check sees the window deleted and not
        // merely closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
        QVERIFY(w->isVisible()); // only the viewer closed
    }

    // Select All and Copy from the Edit menu act on the focused web view, which puts the page's
    // text on the clipboard.
    void editItemsGoToTheView() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        v->HTMLViewer1()->setFocus();
        // QWebEngineView can pass focus to an inner proxy widget, so whichever of the two holds
        // focus is checked.
        QTRY_VERIFY(v->HTMLViewer1()->focusProxy() ? v->HTMLViewer1()->focusProxy()->hasFocus()
                                                   : v->HTMLViewer1()->hasFocus());
        // The clipboard is first filled with text that lacks the fixture's words, so the wait
        // below can only pass after Copy.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // dispatch reports whether some handler took the item. Copy below is run through its menu
        // action instead.
        QVERIFY(platform::menus::dispatch(QStringLiteral("EditSelectAll")));
        platform::menus::actionFor(QStringLiteral("EditCopy"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(
            QApplication::clipboard()->text().contains(QStringLiteral("Harbour lights")), 10000);
    }

    // Clear deletes the selection inside a page's text box. The box starts with "abc", Select All
    // selects its 3 characters, and Clear empties the box.
    void clearDeletesTheSelection() {
        Window1* w = startAndShowMain();
        Home h;
        Window2* v = viewAndWait(w, QStringLiteral("slides/page.html"));
        QVERIFY(v);
        QSignalSpy loaded(v->HTMLViewer1(), &QWebEngineView::loadFinished);
        // A data: address gives a page whose text box takes focus on load, without needing a
        // fixture file.
        typeInto(v->EditField1(),
                 QStringLiteral("data:text/html,<textarea id=t autofocus>abc</textarea>"));
        QTest::mouseClick(v->PushButtonLoad(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, kLoadTimeout);
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        v->HTMLViewer1()->setFocus();
        // Runs a script in the page and waits up to 10 s for its result as a string. It returns
        // "?" if no result arrives, and no check expects "?".
        auto evaluate = [v](const QString& script) {
            QString text = QStringLiteral("?");
            bool done = false;
            v->HTMLViewer1()->page()->runJavaScript(script, [&](const QVariant& r) {
                text = r.toString();
                done = true;
            });
            if (!QTest::qWaitFor([&] { return done; }, 10000))
                qWarning("no answer from the page");
            return text;
        };
        auto value = [&] { return evaluate(QStringLiteral("document.getElementById('t').value")); };
        QCOMPARE(value(), QStringLiteral("abc"));
        // On a busy machine the page takes a moment to focus its field.
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("document.activeElement.id")),
                                  QStringLiteral("t"), 10000);
        QVERIFY(platform::menus::dispatch(QStringLiteral("EditSelectAll")));
        // The page selects in its own time; a person would see it before choosing Clear.
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(QStringLiteral("String(document.getElementById('t').selectionEnd - "
                                    "document.getElementById('t').selectionStart)")),
            QStringLiteral("3"), 10000);
        QVERIFY(platform::menus::dispatch(QStringLiteral("EditClear")));
        // The page applies the deletion in its own time, so the value is polled.
        QTRY_COMPARE(value(), QString());
    }
};

PAGEWICK_TEST_MAIN(ViewerTest)
#include "tst_browser_viewer.moc"
