// Start-up, the about box, the main window's layout and the menu bar.
#include "editor/app.h"
#include "editor/filetypes.h"
#include "editor/menubar1.h"
#include "editor/module1.h"
#include "editor/window1.h"
#include "editor/windowintro.h"
#include "platform/menu.h"
#include "support/testsupport.h"

#include <QAction>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

using namespace testsupport;

// Each test starts from resetProgram() through init, and cleanupTestCase resets once more after
// the last test so that no program state outlives the run.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function, so no test depends on what an earlier one
    // left behind.
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    // Calls Module1::Initialise alone, without startProgram, to check the state that exists before
    // any window is built.
    void initialStateAtLoad() {
        Module1::Initialise();
        QCOMPARE(Module1::ncount, 0);
        // Both arrays hold 1001 entries, so indices 0 through 1000 are valid; that is why the loop
        // below runs with an inclusive bound of 1000.
        QCOMPARE(int(Module1::path.size()), 1001);
        QCOMPARE(int(Module1::p.size()), 1001);
        for (int i = 0; i <= 1000; ++i) {
            QVERIFY(Module1::path[i].isEmpty());
            QVERIFY(Module1::p[i].isNull());
        }
        QVERIFY(Module1::showpath.isEmpty());
        QCOMPARE(Module1::retina, 0);
    }

    // Checks what startProgram leaves behind: the main window exists but is hidden while the about
    // box is showing, and its fields hold their defaults.
    void startupState() {
        Window1* w = startProgram();
        QCOMPARE(Module1::CR, QStringLiteral("\n"));
        QCOMPARE(Module1::appname, QStringLiteral("Pagewick.app"));
        QVERIFY(Module1::showname.isEmpty());
        QCOMPARE(Module1::version, QStringLiteral("2.22 August 10, 2022"));
        QVERIFY(Module1::websource.startsWith(QStringLiteral("https://")));
        QVERIFY(Module1::websource.endsWith(QStringLiteral("/classes/programs/")));
        QCOMPARE(Module1::ncount, 0);
        QCOMPARE(Module1::isize, 2);
        // showpath starts as the cleaned parent of the working directory; for a working directory
        // of /x/y it is /x.
        QCOMPARE(Module1::showpath, QDir::cleanPath(QDir::currentPath() + QStringLiteral("/..")));
        // The main window stays hidden until the about box is dismissed, as
        // returnPressesOkAndShowsMainWindow shows.
        QVERIFY(!w->isVisible());
        QVERIFY(WindowIntro::existing() && WindowIntro::existing()->isVisible());
        QCOMPARE(Window1::instance(), w); // one main window
        QVERIFY(w->EditField1()->toPlainText().isEmpty());
        QVERIFY(w->EditField2()->text().isEmpty());
        QVERIFY(w->EditField3()->text().isEmpty());
        QCOMPARE(w->EditField4()->text(), QStringLiteral("2"));
        QVERIFY(w->CheckBox1()->isChecked());

        App* app = App::instance();
        QVERIFY(app);
        QCOMPARE(app->MajorVersion, 2);
        QCOMPARE(app->MinorVersion, 2);
        QCOMPARE(app->BugVersion, 2);
        QCOMPARE(app->NonReleaseVersion, 0);
        QCOMPARE(app->StageCode, 2);
        QCOMPARE(app->LongVersion, QStringLiteral("2022"));
        QVERIFY(app->ShortVersion.isEmpty());
        QVERIFY(app->PackageInfo.isEmpty());
    }

    // The index order in pAllFileTypes is the order of registration, with four entries in all.
    void fileTypesRegisteredInOrder() {
        startProgram();
        QCOMPARE(int(FileTypes::pAllFileTypes.size()), 4);
        const QStringList names = {"text/html", "image/jpeg", "image/gif", "application/pdf"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(FileTypes::pAllFileTypes[i]->Name, names[i]);
        QCOMPARE(FileTypes::ApplicationPdf()->MacType, QStringLiteral("PDF "));
        QCOMPARE(FileTypes::ApplicationPdf()->UTI, QStringLiteral("com.adobe.pdf"));
        QVERIFY(FileTypes::ApplicationPdf()->MacCreator.isEmpty());
        // Extensions is a single string of dotted suffixes separated by semicolons, not a list.
        QCOMPARE(FileTypes::ImageJpeg()->Extensions, QStringLiteral(".jfif;.jpe;.jpeg;.jpg"));
    }

    // The box is 475 wide, and its Left is placed so that its right edge meets the main window's
    // right edge, clamped at 0. With Left 100 and Width 780, it lands at 100 + 780 - 475 = 405.
    void aboutBoxTextsAndPlace() {
        Window1* w = startProgram();
        WindowIntro* intro = WindowIntro::existing();
        QVERIFY(intro);
        QCOMPARE(intro->Width(), 475);
        QCOMPARE(intro->Height(), 490);
        QCOMPARE(intro->windowTitle(), QStringLiteral("Pagewick"));
        QCOMPARE(intro->Left(), qMax(w->Left() + w->Width() - 475, 0));
        QCOMPARE(intro->PushButton1()->text(), QStringLiteral("OK"));
        QCOMPARE(intro->PushButton2()->text(), QStringLiteral("Quit"));
        QCOMPARE(intro->PushButton1()->x(), 303);
        QCOMPARE(intro->PushButton2()->x(), 383);
        // Label1 and Label3 each hold exactly one line break, and Label2 holds twelve, one of them
        // at its end.
        QCOMPARE(intro->Label1()->text().count(u'\n'), 1);
        QCOMPARE(intro->Label2()->text().count(u'\n'), 12);
        QVERIFY(intro->Label2()->text().endsWith(u'\n'));
        QVERIFY(intro->Label2()->text().contains(
            QStringLiteral("in a browser.  Remember to do this or any changes will be lost. \n")));
        // Counts exactly five occurrences of character U+2022 in the second label.
        QCOMPARE(intro->Label2()->text().count(QChar(0x2022)), 5);
        QCOMPARE(intro->Label3()->text().count(u'\n'), 1);
        QVERIFY(intro->Label3()->text().endsWith(
            QStringLiteral("\nVersion 2.22 August 10, 2022 (64 bit) HiDPI.")));
        QVERIFY(!pagewickicon().isNull());
    }

    void aboutBoxLeftNeverBelowZero() {
        Window1* w = startProgram();
        {
            QuitRecorder quits; // closing the box alone would end the program
            // Closing the box only schedules its deletion; the flush below destroys it, so that
            // about() has to build a fresh box at the new place.
            WindowIntro::existing()->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->setLeft(-400); // right edge at 380, left of the box's width
        // With Left -400 and Width 780 the right edge is at 380, so the unclamped Left would be
        // 380 - 475 = -95, which the clamp raises to 0.
        Module1::about();
        QCOMPARE(WindowIntro::existing()->Left(), 0);
    }

    // Return activates OK. The box is deleted through deferred deletion, and the QPointer turns
    // null only once the object is really gone rather than just hidden.
    void returnPressesOkAndShowsMainWindow() {
        Window1* w = startProgram();
        WindowIntro* intro = WindowIntro::existing();
        // Waits until the box is exposed so that the key event reaches a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(intro));
        QPointer<WindowIntro> guardIntro(intro);
        QTest::keyClick(intro, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guardIntro.isNull());
        QVERIFY(w->isVisible());
        // Once shown, the main window measures 780 by 550.
        QCOMPARE(w->Width(), 780);
        QCOMPARE(w->Height(), 550);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pagewick"));
    }

    // QuitRecorder records quit codes in place of ending the program, so the test can read the
    // code that Quit sent.
    void quitButtonEndsWithStatusZero() {
        startProgram();
        QuitRecorder quits;
        WindowIntro::existing()->PushButton2()->click();
        QCOMPARE(quits.codes, QList<int>{0});
    }

    // What the second button does depends on its caption: after it is renamed "Exit", a click
    // records no quit at all.
    void exitCaptionDoesNothing() {
        startProgram();
        QuitRecorder quits;
        WindowIntro::existing()->PushButton2()->setText(QStringLiteral("Exit"));
        WindowIntro::existing()->PushButton2()->click();
        QVERIFY(quits.codes.isEmpty());
    }

    void closingMainWindowQuits() {
        Window1* w = startAndShowMain();
        QuitRecorder quits;
        w->close();
        QCOMPARE(quits.codes, QList<int>{0});
    }

    // No QuitRecorder here, so a real event loop runs. The zero-delay timer fires only after
    // exec() has started, clicks Quit, and exec() returns that code.
    void quitFromEventLoopReturnsZero() {
        startProgram();
        QTimer::singleShot(0, [] { WindowIntro::existing()->PushButton2()->click(); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // The title bar's close button, as the window system asks for it.
    void closeButtonOfAboutBox_data() {
        QTest::addColumn<bool>("mainShown");
        QTest::newRow("at start, main window hidden") << false;
        QTest::newRow("from the menu, main window shown") << true;
    }

    // In the shown row, the main window comes up first and the about menu action opens a new box.
    // windowHandle()->close() asks for the close the way the title bar would.
    void closeButtonOfAboutBox() {
        QFETCH(bool, mainShown);
        Window1* w = mainShown ? startAndShowMain() : startProgram();
        // The action returns false, and it must build a box here because startAndShowMain leaves
        // none, as aboutMenuReturnsFalseAndShowsBox checks.
        if (mainShown)
            QCOMPARE(w->_FileAboutthisprogram_Action(), false);
        QPointer<WindowIntro> intro(WindowIntro::existing());
        QVERIFY(intro && QTest::qWaitForWindowExposed(intro));
        QuitRecorder quits;
        // QWindow::close returns true when the close was accepted.
        QVERIFY(intro->windowHandle()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(intro.isNull());
        QCOMPARE(w->isVisible(), mainShown);
#ifdef Q_OS_MACOS
        // The application's menu bar still offers Quit.
        QVERIFY(quits.codes.isEmpty());
#else
        // With the menu bar inside the hidden main window, nothing else could quit.
        QCOMPARE(quits.codes, mainShown ? QList<int>{} : QList<int>{0});
#endif
    }

#ifndef Q_OS_MACOS
    // Checks that closing the about box at start really ends a running loop with status 0.
    void closeButtonOfAboutBoxEndsTheEventLoopWithStatusZero() {
        startProgram();
        QTimer::singleShot(0, [] { WindowIntro::existing()->windowHandle()->close(); });
        // A five-second fallback exits with 1, so a loop that does not end fails the comparison
        // instead of blocking the run.
        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stillRunning.start(5000);
        QCOMPARE(QApplication::exec(), 0);
    }
#endif

    // A second call to about() must reuse the box it finds, keeping both the same object and its
    // text, and must not add another top-level window.
    void aboutTwiceKeepsOneBox() {
        startProgram();
        WindowIntro* first = WindowIntro::existing();
        const QString text = first->Label2()->text();
        Module1::about();
        QCOMPARE(WindowIntro::existing(), first);
        QCOMPARE(first->Label2()->text(), text);
        int boxes = 0;
        // Counts every top-level WindowIntro so that a second box that is hidden or unregistered
        // would also be caught.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<WindowIntro*>(top))
                ++boxes;
        QCOMPARE(boxes, 1);
    }

    // controlNames must list all 17 controls in exactly this order, because QCOMPARE on a string
    // list also compares positions.
    void mainWindowControls() {
        Window1* w = startAndShowMain();
        const QStringList expected = {
            "PushButtonRefresh",  "EditField1",           "Canvas1",
            "EditField2",         "ScrollBar1",           "PushButtonSaveShow",
            "PushButtonDelete",   "PushButtonAdd",        "PushButtonOpen",
            "PushButtonContents", "PushButtonOpenFolder", "EditField3",
            "CheckBox1",          "PushButtonView",       "EditField4",
            "StaticText1",        "PushButtonMove"};
        QCOMPARE(w->controlNames(), expected);
        QCOMPARE(w->Canvas1()->geometry(), QRect(192, 52, 568, 486));
        QCOMPARE(w->PushButtonContents()->text(), QStringLiteral("make contents slide"));
        QCOMPARE(w->PushButtonContents()->geometry(), QRect(324, 27, 140, 20));
        QCOMPARE(w->ScrollBar1()->maximum(), 100);
        QCOMPARE(w->ScrollBar1()->pageStep(), 20);
    }

    // The window grows by 100 by 50, from 780 by 550 to 880 by 600. Canvas1 grows by exactly that
    // (568 to 668, 486 to 536) and keeps its top-left corner, so it follows all four edges.
    // EditField1 keeps its x and its width of 185 and only grows taller.
    void resizeMovesControlsByTheirLocks() {
        Window1* w = startAndShowMain();
        // Non-zero starting values, so that the reset to 0 after the resize can be seen.
        w->ScrollBar1()->setValue(40);
        Module1::sLastY = 77;
        w->resize(w->width() + 100, w->height() + 50);
        // QTRY_COMPARE polls, because a shown window's resize takes effect through events rather
        // than at once.
        QTRY_COMPARE(w->Width(), 880);
        QCOMPARE(w->Height(), 600);
        QCOMPARE(w->Canvas1()->geometry(), QRect(192, 52, 668, 536));
        QCOMPARE(w->EditField1()->geometry(), QRect(6, 53, 185, 535));
        QCOMPARE(w->EditField2()->geometry(), QRect(471, 2, 335, 20));
        QCOMPARE(w->EditField3()->geometry(), QRect(471, 27, 335, 20));
        QCOMPARE(w->PushButtonRefresh()->geometry(), QRect(812, 2, 64, 20));
        QCOMPARE(w->EditField4()->geometry(), QRect(847, 27, 26, 20));
        QCOMPARE(w->StaticText1()->geometry(), QRect(815, 27, 39, 20));
        QCOMPARE(w->ScrollBar1()->geometry(), QRect(865, 52, 16, 533));
        QCOMPARE(w->PushButtonAdd()->geometry(), QRect(175, 2, 90, 20));
        // Resizing sets both the scroll bar value (from 40) and sLastY (from 77) back to 0.
        QCOMPARE(w->ScrollBar1()->value(), 0);
        QCOMPARE(Module1::sLastY, 0);
    }

    void menuTree() {
        startProgram();
        MenuBar1* bar = MenuBar1::instance();
        QCOMPARE(MenuBar1::instance(), bar);
        // instance() was called twice but the bar was built once, so the same object is handed out
        // each time.
        QCOMPARE(MenuBar1::constructions(), 1);
        QCOMPARE(bar->Count(), 2);
        QCOMPARE(bar->MenuAt(0)->Text, QStringLiteral("File"));
        QCOMPARE(bar->MenuAt(1)->Text, QStringLiteral("Edit"));
        struct Row {
            const char *name, *text, *shortcut;
        };
        // Each row is name, caption and shortcut. Separators have the caption "-" and an empty
        // shortcut, and shortcuts are written with "Cmd+".
        const Row file[] = {{"FileAddSlide", "Add Slide", "Cmd+A"},
                            {"FileDeleteSlide", "Delete Slide", "Cmd+D"},
                            {"FileViewSlide", "View Slide", "Cmd+R"},
                            {"FileCloseSlide", "Close Slide", "Cmd+W"},
                            {"UntitledSeparator0", "-", ""},
                            {"FileMakeContents", "Make Contents Slide", "Cmd+Y"},
                            {"FileThumbnail", "Make Thumbnail Slide", "Cmd+T"},
                            {"UntitledSeparator1", "-", ""},
                            {"FileOpenShow", "Open Show", "Cmd+O"},
                            {"FileSaveShow", "Save Show", "Cmd+S"},
                            {"FileQuit", "Quit", "Cmd+Q"},
                            {"UntitledSeparator2", "-", ""},
                            {"FileCheckforupdates", "Check for updates", ""},
                            {"FileAboutthisprogram", "About this program", ""}};
        // The Edit separator is named UntitledMenu0, not UntitledSeparator, and names are compared
        // exactly.
        const Row edit[] = {{"EditUndo", "Undo", "Cmd+Z"},   {"UntitledMenu0", "-", ""},
                            {"EditCut", "Cut", "Cmd+X"},     {"EditCopy", "Copy", "Cmd+C"},
                            {"EditPaste", "Paste", "Cmd+V"}, {"EditClear", "Clear", ""}};
        platform::MenuItem* fileMenu = bar->MenuAt(0);
        QCOMPARE(fileMenu->Count(), 14);
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(fileMenu->MenuAt(i)->Name, QString::fromLatin1(file[i].name));
            QCOMPARE(fileMenu->MenuAt(i)->Text, QString::fromLatin1(file[i].text));
            QCOMPARE(fileMenu->MenuAt(i)->Shortcut, QString::fromLatin1(file[i].shortcut));
        }
        platform::MenuItem* editMenu = bar->MenuAt(1);
        QCOMPARE(editMenu->Count(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(editMenu->MenuAt(i)->Name, QString::fromLatin1(edit[i].name));
            QCOMPARE(editMenu->MenuAt(i)->Text, QString::fromLatin1(edit[i].text));
            QCOMPARE(editMenu->MenuAt(i)->Shortcut, QString::fromLatin1(edit[i].shortcut));
        }
    }

    // Exactly these eight File items reach a handler in the main window; the other eight,
    // including Quit and every Edit item, do not.
    void mainWindowHandlesOnlyItsEightItems() {
        Window1* w = startProgram();
        for (const char* name :
             {"FileSaveShow", "FileAddSlide", "FileDeleteSlide", "FileOpenShow", "FileViewSlide",
              "FileMakeContents", "FileAboutthisprogram", "FileCheckforupdates"})
            QVERIFY2(w->hasMenuHandler(QString::fromLatin1(name)), name);
        for (const char* name : {"FileCloseSlide", "FileThumbnail", "FileQuit", "EditUndo",
                                 "EditCut", "EditCopy", "EditPaste", "EditClear"})
            QVERIFY2(!w->hasMenuHandler(QString::fromLatin1(name)), name);
#ifndef Q_OS_MACOS
        // Off macOS the menu bar lives inside the main window and holds two top-level actions,
        // File and Edit.
        QVERIFY(w->menuBar());
        QCOMPARE(w->menuBar()->actions().size(), 2);
#endif
    }

    // In Qt, ControlModifier is the Command key on macOS, so this one key press stands for Cmd+S
    // on every platform.
    void shortcutSaveShowPressesTheButton() {
        Window1* w = startAndShowMain();
        DialogScript dialogs;
        dialogs.cancel();
        QSignalSpy pressed(w->PushButtonSaveShow(), &QPushButton::clicked);
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(pressed.count(), 1);
        // Calling the action directly returns true and presses the button a second time, so the
        // spy's count rises to 2.
        QCOMPARE(w->_FileSaveShow_Action(), true);
        QCOMPARE(pressed.count(), 2);
    }

    // Escape typed in EditField2 presses Save Show once, even with focus inside an edit field.
    void escapePressesSaveShow() {
        Window1* w = startAndShowMain();
        QSignalSpy pressed(w->PushButtonSaveShow(), &QPushButton::clicked);
        DialogScript dialogs;
        dialogs.cancel();
        w->EditField2()->setFocus();
        QTest::keyClick(w->EditField2(), Qt::Key_Escape);
        QCOMPARE(pressed.count(), 1);
    }

    void menuCommandsPressTheirButtons() {
        Window1* w = startAndShowMain();
        DialogScript dialogs;
        MessageRecorder messages;
        struct Pair {
            Qt::Key key;
            QPushButton* button;
        };
        const Pair pairs[] = {{Qt::Key_D, w->PushButtonDelete()},
                              {Qt::Key_O, w->PushButtonOpen()},
                              {Qt::Key_Y, w->PushButtonContents()}};
        // A new spy is made for each pair, so each count covers only its own key press.
        for (const Pair& pair : pairs) {
            QSignalSpy pressed(pair.button, &QPushButton::clicked);
            w->Canvas1()->setFocus();
            QTest::keyClick(w, pair.key, Qt::ControlModifier);
            QCOMPARE(pressed.count(), 1);
        }
    }

    // After startAndShowMain no box exists; the action then returns false and shows one.
    void aboutMenuReturnsFalseAndShowsBox() {
        Window1* w = startAndShowMain();
        QVERIFY(!WindowIntro::existing());
        QCOMPARE(w->_FileAboutthisprogram_Action(), false);
        QVERIFY(WindowIntro::existing() && WindowIntro::existing()->isVisible());
    }
};

PAGEWICK_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
