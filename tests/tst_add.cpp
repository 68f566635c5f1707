// ADD SLIDE through the "add slide" button: the relative address, the picture
// beside the chosen file, the place in the show, and the save it asks for first.
#include "editor/module1.h"
#include "editor/showfile.h"
#include "editor/window1.h"
#include "support/testsupport.h"

using namespace testsupport;

namespace {

QStringList slides() {
    return slideAddresses();
}

// A tolerance of 11 per channel absorbs the colour drift of the JPEG fixtures.
bool near(QColor a, QColor b) {
    return nearColour(a, b, 11);
}

} // namespace

class AddTest : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a fresh program, so globals set by one test do not leak into the
    // next.
    void init() { resetProgram(); }
    void cleanupTestCase() { resetProgram(); }

    // The rows expect the file's path after the folders it shares with the show's path, preceded
    // by one "../" for each of the show's own folders past the shared ones except the first. For
    // the Extra row the shared folders are Volumes and Data; past them come Zorizirav and shows,
    // which gives one "../".
    void relativeAddress_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("showpath");
        QTest::addColumn<QString>("address");
        const QString trip = QStringLiteral("/Volumes/Data/Zorizirav/shows/trip.html");
        QTest::newRow("page in slides")
            << "/Volumes/Data/Zorizirav/slides/trip/p1.html" << trip << "slides/trip/p1.html";
        QTest::newRow("page outside the home folder")
            << "/Volumes/Data/Extra/page.html" << trip << "../Extra/page.html";
        // Folders are matched by whole name: "shots" shares letters with "shows" but no folder, so
        // only Zorizirav is shared.
        QTest::newRow("folders sharing leading letters")
            << "/Volumes/Data/Zorizirav/shots/a.html" << trip << "shots/a.html";
        QTest::newRow("folder named after the show's folder, parting at its /")
            << "/Volumes/Data/Zorizirav/shows-old/a.html" << trip << "shows-old/a.html";
        // Here showpath is a folder, so its last part "trip" is treated like a file name. The
        // shared folders run up to Zorizirav, and "slides2" is not inside "slides".
        QTest::newRow("after LOAD FOLDER, folder named after the parent's, parting at its /")
            << "/Volumes/Data/Zorizirav/slides2/p1.html"
            << "/Volumes/Data/Zorizirav/slides/trip"
            << "slides2/p1.html";
        QTest::newRow("page beside the show")
            << "/Volumes/Data/Zorizirav/shows/extra.html" << trip << "extra.html";
        // Letter case is ignored when folders are matched, but the result keeps the case of the
        // chosen file.
        QTest::newRow("letter case ignored")
            << "/volumes/data/zorizirav/Slides/a.html" << trip << "Slides/a.html";
        // The shared folders run through "slides", and nothing of showpath lies past them, so no
        // "../" is added and "trip/p1.html" remains.
        QTest::newRow("after LOAD FOLDER") << "/Volumes/Data/Zorizirav/slides/trip/p1.html"
                                           << "/Volumes/Data/Zorizirav/slides/trip"
                                           << "trip/p1.html";
        // No folder is shared. Volumes, Data, Zorizirav and shows lie past the root, and all but
        // the first give a "../", three in all.
        QTest::newRow("another volume") << "/Other/x/a.html" << trip << "../../../Other/x/a.html";
        QTest::newRow("the show file itself") << trip << trip << "trip.html";
    }
    void relativeAddress() {
        QFETCH(QString, file);
        QFETCH(QString, showpath);
        QFETCH(QString, address);
        QCOMPARE(showfile::relativeAddress(file, showpath), address);
    }

    // The worked examples through the real button, in a real home folder.
    void addressesAndPictures_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QColor>("colour");
        // In every row the picture comes from the JPEG beside the chosen file with the same base
        // name, and its colour tells the rows apart.
        QTest::newRow("page") << "Zorizirav/slides/trip/p1.html"
                              << "slides/trip/p1.html" << QColor(Qt::red);
        // Choosing the thumbnail itself adds the page beside it: the address ends in .html, not
        // .jpg.
        QTest::newRow("its thumbnail") << "Zorizirav/slides/trip/p1.jpg"
                                       << "slides/trip/p1.html" << QColor(Qt::red);
        QTest::newRow("PDF") << "Zorizirav/slides/doc.pdf"
                             << "slides/doc.pdf" << QColor(Qt::blue);
        QTest::newRow("outside the home folder") << "Extra/page.html"
                                                 << "../Extra/page.html" << QColor(Qt::green);
        QTest::newRow("beside the show") << "Zorizirav/shows/extra.html"
                                         << "extra.html" << QColor(Qt::yellow);
    }
    void addressesAndPictures() {
        QFETCH(QString, chosen);
        QFETCH(QString, address);
        QFETCH(QColor, colour);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        QDir(home).mkpath(QStringLiteral("slides/trip"));
        QDir(dir.path()).mkpath(QStringLiteral("Extra"));
        writeJpeg(home + "/slides/trip/p1.jpg", Qt::red);
        writeJpeg(home + "/slides/doc.jpg", Qt::blue);
        writeJpeg(dir.path() + "/Extra/page.jpg", Qt::green);
        writeJpeg(home + "/shows/extra.jpg", Qt::yellow);
        Module1::showpath = home + QStringLiteral("/shows/trip.html");
        Module1::showname = QStringLiteral("trip");
        setSlides({"slides/one.html"});
        // "1 total slides" names no slide, so the new slide goes at the end, as slide 2.
        w->EditField3()->setText(QStringLiteral("1 total slides"));

        // The script and the recorder are made after startAndShowMain, so their hooks are in place
        // only for the ADD.
        DialogScript dialogs;
        MessageRecorder messages;
        dialogs.answer(dir.filePath(chosen));
        w->PushButtonAdd()->click();

        QCOMPARE(int(dialogs.requests.size()), 1);
        const platform::FileDialogRequest& r = dialogs.requests[0];
        QCOMPARE(r.kind, platform::FileDialogRequest::OpenFile);
        QCOMPARE(r.initialFolder.NativePath(), home + QStringLiteral("/slides"));
        // The filter expected here is the three types written one after another, with no
        // separator.
        QCOMPARE(r.filter, QStringLiteral("image/jpegtext/htmlapplication/pdf"));
        QCOMPARE(r.promptText, QStringLiteral("Please select a slide from Zorizirav/slides"));
        QCOMPARE(slides(), (QStringList{"slides/one.html", address}));
        // The picture keeps the 400 by 300 size of the fixture JPEG, and its centre pixel shows
        // which file it was read from.
        QCOMPARE(Module1::p[2].size(), QSize(400, 300));
        QVERIFY(near(Module1::p[2].pixelColor(200, 150), colour));
        QCOMPARE(w->EditField2()->text(), address);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2 added"));
        QVERIFY(messages.messages.isEmpty());
    }

    void placeInTheShow_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("place");
        // The number after "Slide" in the status line, in either letter case, picks the place when
        // it is between 1 and the count. Any other text or number appends the slide at count + 1.
        // With the empty show, "Slide 1" is past a count of 0 and so appends at place 1.
        QTest::newRow("slide 3") << "Slide 3" << 5 << 3;
        QTest::newRow("range") << "Slide 3 to 4" << 5 << 3;
        QTest::newRow("after a move") << "Slide 3 after slide 5" << 5 << 3;
        QTest::newRow("before, typed lower case") << "slide 3 before slide 1" << 5 << 3;
        QTest::newRow("first") << "Slide 1" << 5 << 1;
        QTest::newRow("last") << "Slide 5" << 5 << 5;
        QTest::newRow("zero") << "Slide 0" << 5 << 6;
        QTest::newRow("negative") << "Slide -2" << 5 << 6;
        QTest::newRow("past the end") << "Slide 99" << 5 << 6;
        QTest::newRow("count") << "5 total slides" << 5 << 6;
        QTest::newRow("no slide") << "Click on a slide first" << 5 << 6;
        QTest::newRow("empty show") << "Slide 1" << 0 << 1;
    }
    void placeInTheShow() {
        QFETCH(QString, status);
        QFETCH(int, count);
        QFETCH(int, place);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        writeJpeg(home + "/slides/new.jpg", Qt::magenta);
        Module1::showpath = home + QStringLiteral("/shows/s.html");
        Module1::showname = QStringLiteral("s");
        QStringList old;
        for (int i = 1; i <= count; ++i)
            old << QStringLiteral("slides/%1.html").arg(i);
        setSlides(old);
        // The selection is set to slides 2 to 4 to show that the place comes from the status text
        // alone, and the checks at the end show the selection is left unchanged.
        Module1::mfirst = 2;
        Module1::mprev = 4;
        w->EditField3()->setText(status);
        DialogScript dialogs;
        dialogs.answer(home + QStringLiteral("/slides/new.html"));
        w->PushButtonAdd()->click();
        QStringList expected = old;
        // Places are 1-based and QStringList is 0-based, hence place - 1.
        expected.insert(place - 1, QStringLiteral("slides/new.html"));
        QCOMPARE(slides(), expected);
        QVERIFY(near(Module1::p[place].pixelColor(10, 10), Qt::magenta));
        // Every other slide keeps a grey picture, so only the added slide got the new picture.
        for (int i = 1; i <= count + 1; ++i)
            if (i != place)
                QCOMPARE(Module1::p[i], solidPicture(Qt::gray));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide %1 added").arg(place));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("slides/new.html"));
        QCOMPARE(Module1::mfirst, 2);
        QCOMPARE(Module1::mprev, 4);
    }

    // Each ADD names the slide it added, so the next one goes before it.
    void seriesOfAddsEndsInReverseOrder() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        Module1::showpath = home + QStringLiteral("/shows/s.html");
        Module1::showname = QStringLiteral("s");
        setSlides({"slides/x.html"});
        DialogScript dialogs;
        for (const char* name : {"a", "b", "c"})
            dialogs.answer(home + QStringLiteral("/slides/") + name + QStringLiteral(".html"));
        // Trace: a is appended as slide 2 and the status reads "Slide 2 added". Then b goes in at
        // 2, pushing a to 3. Then c goes in at 2, pushing b and a down.
        for (int i = 0; i < 3; ++i)
            w->PushButtonAdd()->click();
        QCOMPARE(slides(),
                 (QStringList{"slides/x.html", "slides/c.html", "slides/b.html", "slides/a.html"}));
    }

    // An unnamed show has no home folder yet: the message, then SAVE SHOW's
    // dialog, then ADD's dialog in the folder taken before the save.
    void unnamedShowIsSavedFirst() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        writeJpeg(home + "/slides/a.jpg", Qt::cyan);
        Module1::showpath = home + QStringLiteral("/shows/start");
        DialogScript dialogs;
        MessageRecorder messages;
        // The answers are used in the order the dialogs come: the first goes to SAVE SHOW's save
        // dialog and the second to ADD's open dialog.
        dialogs.answer(home + QStringLiteral("/shows/trip.html"));
        dialogs.answer(home + QStringLiteral("/slides/a.html"));
        w->PushButtonAdd()->click();
        QCOMPARE(messages.messages,
                 QStringList{"Please SAVE the show to establish the home folder and then select "
                             "the slide to ADD."});
        QCOMPARE(int(dialogs.requests.size()), 2);
        QCOMPARE(dialogs.requests[0].kind, platform::FileDialogRequest::SaveFile);
        // The show path has no .html name, so the save dialog suggests "show.html".
        QCOMPARE(dialogs.requests[0].suggestedFileName, QStringLiteral("show.html"));
        QCOMPARE(dialogs.requests[1].kind, platform::FileDialogRequest::OpenFile);
        QCOMPARE(dialogs.requests[1].initialFolder.NativePath(), home + QStringLiteral("/slides"));
        QVERIFY(QFile::exists(home + QStringLiteral("/shows/trip.html")));
        QCOMPARE(Module1::showname, QStringLiteral("trip"));
        QCOMPARE(slides(), QStringList{"slides/a.html"});
        QVERIFY(near(Module1::p[1].pixelColor(200, 150), Qt::cyan));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1 added"));
    }

    // Cancelling the save still leads to ADD's dialog; the walk then works from
    // the unchanged location.
    void unnamedShowWithCancelledSave() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        // The show lies in a folder "deck" under slides, and no show file is named there.
        Module1::showpath = home + QStringLiteral("/slides/deck");
        DialogScript dialogs;
        MessageRecorder messages;
        dialogs.cancel();
        dialogs.answer(home + QStringLiteral("/slides/deck/p.html"));
        w->PushButtonAdd()->click();
        QCOMPARE(messages.messages.size(), 1);
        // The show is named "show" even though its save was cancelled.
        QCOMPARE(Module1::showname, QStringLiteral("show"));
        QCOMPARE(int(dialogs.requests.size()), 2);
        // The address is taken from the unchanged showpath: shared folders run through "slides",
        // which leaves "deck/p.html".
        QCOMPARE(slides(), QStringList{"deck/p.html"});
    }

    void cancelChangesNothing() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        Module1::showpath = home + QStringLiteral("/shows/s.html");
        Module1::showname = QStringLiteral("s");
        setSlides({"slides/a.html", "slides/b.html"});
        w->EditField3()->setText(QStringLiteral("Slide 1"));
        w->EditField2()->setText(QStringLiteral("slides/a.html"));
        DialogScript dialogs;
        dialogs.cancel();
        w->PushButtonAdd()->click();
        QCOMPARE(slides(), (QStringList{"slides/a.html", "slides/b.html"}));
        // A cancel leaves both the status line and the address field as they were.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("slides/a.html"));
    }

    // A file of another kind has no thumbnail beside it: the slide shows the
    // "No thumbnail" picture, never a left-over of an earlier slide.
    void otherFileKindGetsThePlaceholder() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        writeText(home + "/slides/old.htm", "<html></html>");
        // This red JPEG shares the .htm file's base name, but the checks below expect the
        // placeholder and not red.
        writeJpeg(home + "/slides/old.jpg", Qt::red); // not this file's thumbnail
        Module1::showpath = home + QStringLiteral("/shows/s.html");
        Module1::showname = QStringLiteral("s");
        // The left-over picture in slide 1's place must be replaced, not kept.
        Module1::p[1] = solidPicture(Qt::darkGreen); // left over
        DialogScript dialogs;
        dialogs.answer(home + QStringLiteral("/slides/old.htm"));
        w->PushButtonAdd()->click();
        QCOMPARE(slides(), QStringList{"slides/old.htm"});
        const QImage& pic = Module1::p[1];
        QCOMPARE(pic.size(), QSize(400, 300));
        QCOMPARE(pic.pixelColor(5, 5), QColor(Qt::white));
        // White at the corner but not all white: the placeholder has something drawn on it.
        QVERIFY(pic != solidPicture(Qt::white));
    }

    void fullShowAddsNothing() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        Module1::showpath = home + QStringLiteral("/shows/s.html");
        Module1::showname = QStringLiteral("s");
        // Only the addresses are filled; the pictures of the 1000 slides are not needed, because
        // nothing is added.
        Module1::ncount = 1000;
        for (int i = 1; i <= 1000; ++i)
            Module1::path[i] = QStringLiteral("slides/%1.html").arg(i);
        w->EditField3()->setText(QStringLiteral("Slide 3"));
        DialogScript dialogs;
        MessageRecorder messages;
        dialogs.answer(home + QStringLiteral("/slides/a.html"));
        w->PushButtonAdd()->click();
        QCOMPARE(messages.messages,
                 QStringList{"1 slide could not be added: a show holds at most 1000 slides."});
        // The queued answer is still pending, so the limit was checked before any dialog opened.
        QCOMPARE(dialogs.pending(), 1); // no dialog was shown
        QCOMPARE(Module1::ncount, 1000);
        QCOMPARE(Module1::path[3], QStringLiteral("slides/3.html"));
        QCOMPARE(Module1::path[1000], QStringLiteral("slides/1000.html"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 3"));
    }

    // A show right below the root has no home folder: the dialog opens where the
    // system chooses and the slide is still added.
    void noHomeFolderStillAdds() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        Module1::showpath = QStringLiteral("/pagewick-top.html");
        Module1::showname = QStringLiteral("top");
        DialogScript dialogs;
        MessageRecorder messages;
        dialogs.answer(dir.filePath(QStringLiteral("a.html")));
        w->PushButtonAdd()->click();
        QVERIFY(messages.messages.isEmpty());
        // A null initial folder leaves the choice of folder to the system.
        QVERIFY(dialogs.requests.at(0).initialFolder.isNull());
        // No folder is shared beyond the root, so the address is the chosen path without its
        // leading "/".
        QCOMPARE(slides(), QStringList{dir.filePath(QStringLiteral("a.html")).mid(1)});
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1 added"));
    }

    // The menu item presses the same button.
    void menuCommandAdds() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        Module1::showpath = home + QStringLiteral("/shows/s.html");
        Module1::showname = QStringLiteral("s");
        DialogScript dialogs;
        dialogs.answer(home + QStringLiteral("/slides/a.pdf"));
        // The menu action returns true when it has handled the command.
        QCOMPARE(w->_FileAddSlide_Action(), true);
        QCOMPARE(slides(), QStringList{"slides/a.pdf"});
    }
};

// Builds the QApplication as the program does and runs the test class with it.
PAGEWICK_TEST_MAIN(AddTest)
#include "tst_add.moc"
