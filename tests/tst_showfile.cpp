// SAVE SHOW and LOAD SHOW through the main window's buttons: the saved page byte
// for byte, the dialogs, the show's name and place, thumbnails, reports, and
// show files of every kind of bad content.
#include "editor/module1.h"
#include "editor/showfile.h"
#include "editor/thumbnaildecoder.h"
#include "editor/window1.h"
#include "support/testsupport.h"
#include "support/threadlimit.h"

#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <optional>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Fixed head of a show page, ending with the first slide line, which names the show list. The
// loads below never add that entry to the slides, even written in capitals. So the first address a
// page built on this head gives the program is the first one passed to page().
const QString kHead = QStringLiteral(
    "<HTML>\n<HEAD>\n<TITLE>Contents</TITLE>\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
    "<script language=\"JavaScript\" src=\"../navigation/navigation.js\"></script>\n"
    "</HEAD>\n<script>\nvar slide=new Array()\n$i=0\nslide[$i++]=\"showlist.html\"\n");

// Reads the addresses now held in memory, in slide order, so each check compares whole lists.
QStringList slides() {
    return slideAddresses();
}

// A page with the given slide lines in the frame SAVE SHOW writes.
QByteArray page(const QStringList& slideLines, const char* eol = "\n") {
    // The text is built with plain line feeds first; the line ends are swapped only on the UTF-8
    // bytes at the end.
    QString text = kHead;
    for (const QString& line : slideLines)
        text += line + u'\n';
    text += QStringLiteral("forward()\n</script>\n</HTML>\n");
    // Every "\n" becomes eol, so passing "\r\n" gives a page with CRLF line ends and "\r" one with
    // bare CR ends. The line-end rows of badShowFiles rely on this.
    return text.toUtf8().replace("\n", eol);
}

// The address goes between the quotes exactly as given, with no escaping. Callers pass only
// addresses that need none.
QString slideLine(const QString& address) {
    return QStringLiteral("slide[$i++]=\"") + address + u'"';
}

// A tolerance of 11 is given to nearColour because the pictures compared come from JPEG
// thumbnails, and lossy decoding does not give back the exact colour written.
bool near(QColor a, QColor b) {
    return nearColour(a, b, 11);
}

// The drawn "No thumbnail" / "Contents" picture: white with dark text in the middle.
bool isPlaceholder(const QImage& img) {
    // A picture of another size, or one whose pixel at (5, 5) is not pure white, is rejected
    // before any scan.
    if (img.size() != QSize(400, 300) || img.pixelColor(5, 5) != QColor(Qt::white))
        return false;
    // Scans the band y 110 to 159, x 50 to 299, and answers true at the first pixel with lightness
    // under 100. A right-sized all-white picture therefore gives false.
    for (int y = 110; y < 160; ++y)
        for (int x = 50; x < 300; ++x)
            if (img.pixelColor(x, y).lightness() < 100)
                return true;
    return false;
}

void pressLoad(Window1* w, const QString& file) {
    // The script lives only for this call, so the queued answer serves just the dialog this one
    // click opens.
    DialogScript dialogs;
    dialogs.answer(file);
    w->PushButtonOpen()->click();
}

void pressSave(Window1* w, const QString& file) {
    DialogScript dialogs;
    dialogs.answer(file);
    w->PushButtonSaveShow()->click();
}

} // namespace

// Each test works through the main window's buttons and then checks the shared Module1 state
// (paths, pictures, names, counts) and the window's fields.
class ShowFileTest : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function and every data row, so no Module1 state left by one
    // row reaches the next.
    void init() { resetProgram(); }
    // Resets once more after the last test so nothing is left behind.
    void cleanupTestCase() { resetProgram(); }

    // Each row names a fixture file that the saved page must match exactly. The eight addresses
    // mix the extension cases: capital .JPG, .jpg inside a longer suffix, .jpeg, .jpg as a folder
    // name, a web address with a query, a "../" address and a pdf.
    void savedPageIsByteForByte_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("no slides") << QStringList() << "no-slides.html";
        QTest::newRow("eight slides")
            << QStringList{"slides/a.jpg",       "slides/b.JPG",
                           "slides/c.jpg.bak",   "slides/d.jpeg",
                           ".jpg/x.html",        "http://example.com/photo.jpg?size=2",
                           "../Extra/page.html", "slides/doc.pdf"}
            << "eight-slides.html";
    }
    // The file name has two dots. The show name keeps only the text before the first one ("Trip"),
    // while the status line names the whole file without its folder.
    void savedPageIsByteForByte() {
        QFETCH(QStringList, addresses);
        QFETCH(QString, fixture);
        Window1* w = startAndShowMain();
        setSlides(addresses);
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        // The file goes in the home's shows folder, the same layout the load tests use.
        const QString file = home + QStringLiteral("/shows/Trip.2022.html");
        pressSave(w, file);
        QCOMPARE(readBytes(file), readBytes(QStringLiteral(PAGEWICK_FIXTURES "/show/") + fixture));
        // The list in memory keeps its own addresses.
        QCOMPARE(slides(), addresses);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("File Trip.2022.html saved"));
        QCOMPARE(Module1::showpath, file);
        QCOMPARE(Module1::showname, QStringLiteral("Trip"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Trip"));
    }

    // Rows for the show-name rule: text up to the first dot. "holiday" has no dot and stays whole;
    // ".hidden.html" starts with a dot and gives an empty name.
    void saveDialogAndShowName_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::newRow("name with dots") << "Trip.2022.html"
                                        << "Trip";
        QTest::newRow("no dot") << "holiday"
                                << "holiday";
        QTest::newRow("leading dot") << ".hidden.html"
                                     << "";
    }
    void saveDialogAndShowName() {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        // Taken before the save, so the check can see that the dialog opens at the show path the
        // program already held.
        const QString start = Module1::showpath;
        DialogScript dialogs;
        dialogs.answer(dir.filePath(fileName));
        w->PushButtonSaveShow()->click();
        // A single click must ask for exactly one file dialog.
        QCOMPARE(int(dialogs.requests.size()), 1);
        const platform::FileDialogRequest& r = dialogs.requests[0];
        QCOMPARE(r.kind, platform::FileDialogRequest::SaveFile);
        QCOMPARE(r.filter, QStringLiteral("text/html"));
        QCOMPARE(r.promptText, QStringLiteral("Please save in ZorizIrav/shows"));
        QCOMPARE(r.suggestedFileName, QStringLiteral("show.html"));
        // The first save's dialog starts at the show path held before the click.
        QCOMPARE(r.initialFolder.NativePath(), start);
        QCOMPARE(Module1::showname, name);
        QCOMPARE(w->windowTitle(), name);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("File ") + fileName + " saved");

        // The next save starts at the saved file and suggests its name.
        MessageRecorder messages;
        // Only the dialog request made by this second click is checked. The recorder takes any
        // message it brings, so that message does not stop the test.
        w->PushButtonSaveShow()->click();
        // After a save the next dialog starts at the saved file itself.
        QCOMPARE(dialogs.requests[1].initialFolder.NativePath(), dir.filePath(fileName));
        // The suggested name is the show name plus ".html", falling back to "show.html" when the
        // name is empty, as in the ".hidden.html" row.
        QCOMPARE(dialogs.requests[1].suggestedFileName,
                 (name.isEmpty() ? QStringLiteral("show") : name) + QStringLiteral(".html"));
    }

    // Cancelling the save dialog still sets the show name to "show". The window title, status
    // line, show path and slide list all stay as they were.
    void cancelledSaveNamesTheShowOnly() {
        Window1* w = startAndShowMain();
        setSlides({"slides/a.html"});
        w->EditField3()->setText(QStringLiteral("Slide 1"));
        const QString start = Module1::showpath;
        DialogScript dialogs;
        dialogs.cancel();
        w->PushButtonSaveShow()->click();
        QCOMPARE(Module1::showname, QStringLiteral("show"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Pagewick"));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1"));
        QCOMPARE(Module1::showpath, start);
        QCOMPARE(slides(), QStringList{"slides/a.html"});
    }

    // The target folder does not exist, so the write fails.
    void failedSaveIsReported() {
        Window1* w = startAndShowMain();
        setSlides({"slides/a.html"});
        // A show name is set first so the checks can show that a failed save does not move it into
        // the title.
        Module1::showname = QStringLiteral("trip");
        QTemporaryDir dir;
        const QString start = Module1::showpath;
        MessageRecorder messages;
        pressSave(w, dir.filePath(QStringLiteral("no-such-folder/trip.html")));
        // One message only, naming the exception class. The status line is emptied rather than
        // claiming a save, and the show path and default title stay.
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].contains(QStringLiteral("IOException")));
        QVERIFY(w->EditField3()->text().isEmpty());
        QCOMPARE(Module1::showpath, start);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pagewick"));
    }

    // A full disk keeps the earlier show file whole: the message names the file
    // and the system's reason, and nothing claims a save.
    void fullDiskKeepsTheEarlierShow_data() {
        // Number of slides in the show that the save tries to write.
        QTest::addColumn<int>("count");
        // Smaller than the file's write buffer, so only the last flush can fail.
        QTest::newRow("80 slides") << 80;
        QTest::newRow("1000 slides") << 1000;
    }
    // The earlier show is loaded first, so the show path and the name "keep" belong to it before
    // the failing save.
    void fullDiskKeepsTheEarlierShow() {
        QFETCH(int, count);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        const QString file = home + QStringLiteral("/shows/keep.html");
        const QByteArray earlier = page({slideLine("slides/earlier.html")});
        // Written before any limit is set, so the earlier page exists in full.
        writeText(file, earlier);
        pressLoad(w, file);
        QStringList addresses;
        for (int i = 1; i <= count; ++i)
            addresses << QStringLiteral("slides/slide%1.html").arg(i);
        setSlides(addresses);
        w->EditField3()->setText(QStringLiteral("Slide 1"));
        MessageRecorder messages;
        {
            // The size limit holds only inside these braces. It is lifted before the checks and
            // before the second save.
            FileSizeLimit full(2048);
            pressSave(w, file);
        }
        // The file still holds exactly the earlier page, not a partly written new one.
        QCOMPARE(readBytes(file), earlier);
        // The Hidden flag makes any leftover dot-named file show up too. Only the show file itself
        // may remain in the folder.
        QCOMPARE(QDir(home + QStringLiteral("/shows")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"keep.html"});
        // The whole text is compared: the exception line, then "cannot write", the file's path and
        // the reason FileSizeLimit gives.
        QCOMPARE(messages.messages,
                 QStringList{QStringLiteral("An exception of class IOException was not handled.\n"
                                            "cannot write ") +
                             file + QStringLiteral(": ") + FileSizeLimit::reason()});
        // A failed save leaves the status line, show path, show name and slide list as they were.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1"));
        QCOMPARE(Module1::showpath, file);
        QCOMPARE(Module1::showname, QStringLiteral("keep"));
        QCOMPARE(slides(), addresses);

        // With room again the same save goes through.
        pressSave(w, file);
        // With the limit gone, the same click saves and reports it.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("File keep.html saved"));
        // The last slide line followed by a blank line and the marker proves the whole list was
        // written. For 80 slides the text searched for is "slide80.html" and then the marker.
        QVERIFY(readBytes(file).contains(
            QStringLiteral("slide%1.html\"\n\n//MAKE NO EDITS BELOW").arg(count).toUtf8()));
    }

    // Save, load with "New" ticked, save again: the same file.
    void saveLoadSaveGivesTheSameFile() {
        // The addresses mix .jpg, .jpg.bak, pdf, web and "../" cases.
        Window1* w = startAndShowMain();
        const QStringList addresses = {"slides/a.jpg", "slides/doc.pdf", "http://example.com/x",
                                       "../Extra/page.html", "slides/c.jpg.bak"};
        setSlides(addresses);
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        const QString first = home + QStringLiteral("/shows/one.html");
        const QString second = home + QStringLiteral("/shows/two.html");
        pressSave(w, first);
        // Another list is set so the load must replace it; "New" is ticked after startup.
        setSlides({"old/x.html"});
        MessageRecorder messages; // nothing has a thumbnail
        pressLoad(w, first);
        // After loading, the .jpg and .jpg.bak addresses read back as .html ("slides/c.jpg.bak"
        // becomes "slides/c.html"), while the pdf, web and "../" addresses stay as they were.
        QCOMPARE(slides(), (QStringList{"slides/a.html", "slides/doc.pdf", "http://example.com/x",
                                        "../Extra/page.html", "slides/c.html"}));
        pressSave(w, second);
        // Saving the list as loaded gives the same bytes as saving the first list.
        QCOMPARE(readBytes(second), readBytes(first));
        QVERIFY(messages.messages.isEmpty());
    }

    // Quotes, backslashes and "</script>" would break the page's script; the
    // page holds them as string escapes and the reader gives them back.
    void awkwardAddressesSurviveTheRoundTrip() {
        // Each address holds a character the writer must escape: a quote, a backslash,
        // "</script>", non-ASCII text, LF, CR, tab, the two Unicode separators and low control
        // codes.
        Window1* w = startAndShowMain();
        const QStringList addresses = {QStringLiteral("slides/say \"hi\".html"),
                                       QStringLiteral("slides\\back.html"),
                                       QStringLiteral("slides/</script><b>.html"),
                                       QStringLiteral("slides/caf\u00e9 \u65e5\u672c.html"),
                                       QStringLiteral("slides/line\nfeed.html"),
                                       QStringLiteral("slides/carriage\rreturn\r\n.html"),
                                       QStringLiteral("slides/tab\there.html"),
                                       QStringLiteral("slides/para\u2029line\u2028.html"),
                                       QStringLiteral("http://example.com/\x01\x1f")};
        setSlides(addresses);
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        const QString file = home + QStringLiteral("/shows/odd.html");
        pressSave(w, file);
        const QByteArray bytes = readBytes(file);
        // Non-ASCII text makes the page UTF-8 with a byte-order mark.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF<HTML>\n"));
        // A quote becomes backslash-quote, and a backslash is doubled.
        QVERIFY(bytes.contains("slide[$i++]=\"slides/say \\\"hi\\\".html\"\n"));
        QVERIFY(bytes.contains("slide[$i++]=\"slides\\\\back.html\"\n"));
        QVERIFY(bytes.contains("slide[$i++]=\"slides/\\u003C/script>\\u003Cb>.html\"\n"));
        QVERIFY(!bytes.contains("</script><b>"));
        QVERIFY(bytes.contains("slide[$i++]=\"slides/line\\u000Afeed.html\"\n"));
        QVERIFY(
            bytes.contains("slide[$i++]=\"slides/carriage\\u000Dreturn\\u000D\\u000A.html\"\n"));
        QVERIFY(bytes.contains("slide[$i++]=\"slides/tab\\u0009here.html\"\n"));
        QVERIFY(bytes.contains("slide[$i++]=\"slides/para\\u2029line\\u2028.html\"\n"));
        QVERIFY(bytes.contains("slide[$i++]=\"http://example.com/\\u0001\\u001F\"\n"));
        // One line per slide: 21 fixed lines and a line end after each.
        QCOMPARE(int(bytes.count('\n')), 21 + int(addresses.size()));
        // No raw CR or tab is left anywhere in the page.
        QVERIFY(!bytes.contains('\r') && !bytes.contains('\t'));
        // The list is emptied so the load alone must bring back the exact addresses, unescaped.
        setSlides({});
        pressLoad(w, file);
        QCOMPARE(slides(), addresses);

        // Plain ASCII pages carry no byte-order mark.
        setSlides({"slides/a.html"});
        // The same file is saved again with an ASCII-only list.
        pressSave(w, file);
        QVERIFY(readBytes(file).startsWith("<HTML>\n"));
    }

    // "New" is ticked after startup, so this load replaces the open show.
    void loadWithNewTicked() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        QDir(home).mkpath(QStringLiteral("slides/trip"));
        QDir(dir.path()).mkpath(QStringLiteral("other"));
        // Thumbnails are placed where each address resolves: "slides/trip/a.html" to
        // "slides/trip/a.jpg", "slides/doc.pdf" to "slides/doc.jpg", and "../other/p.html" to the
        // folder above home.
        writeJpeg(home + "/slides/trip/a.jpg", Qt::red);
        writeJpeg(home + "/slides/doc.jpg", Qt::blue);
        writeJpeg(dir.path() + "/other/p.jpg", Qt::green);
        // x.htm gets an HTML file but no thumbnail, so its slide must get the "No thumbnail"
        // picture.
        writeText(home + "/slides/x.htm", "<html></html>");
        const QString file = home + QStringLiteral("/shows/trip.html");
        writeText(file, page({slideLine("slides/trip/a.html"), slideLine("SHOWLIST.HTML"),
                              slideLine("slides/doc.pdf"), slideLine("../other/p.html"),
                              slideLine("slides/x.htm"), slideLine("http://example.com/w.jpg"),
                              slideLine("slides/contents/c.html")}));
        // Eight old slides, more than the file holds, so the check can show they are replaced and
        // not kept at the end.
        setSlides({"old/1.html", "old/2.html", "old/3.html", "old/4.html", "old/5.html",
                   "old/6.html", "old/7.html", "old/8.html"});
        // These are set to odd values. The load resets sLastY and the scroll bar to 0 but leaves
        // mfirst and mprev alone.
        Module1::mfirst = 4;
        Module1::mprev = 6;
        Module1::sLastY = 80;
        w->ScrollBar1()->setValue(40);
        DialogScript dialogs;
        dialogs.answer(file);
        w->PushButtonOpen()->click();

        const platform::FileDialogRequest& r = dialogs.requests.at(0);
        QCOMPARE(r.kind, platform::FileDialogRequest::OpenFile);
        QCOMPARE(r.filter, QStringLiteral("text/html"));
        QCOMPARE(r.promptText, QStringLiteral("Please open a file from ZorizIrav/shows"));
        // The show-list line is dropped, written in capitals here. The other six addresses keep
        // their order and spelling.
        QCOMPARE(slides(), (QStringList{"slides/trip/a.html", "slides/doc.pdf", "../other/p.html",
                                        "slides/x.htm", "http://example.com/w.jpg",
                                        "slides/contents/c.html"}));
        // Checks the middle pixel of each picture, allowing for JPEG error.
        QVERIFY(near(Module1::p[1].pixelColor(200, 150), Qt::red));
        QVERIFY(near(Module1::p[2].pixelColor(200, 150), Qt::blue));
        QVERIFY(near(Module1::p[3].pixelColor(200, 150), Qt::green));
        // x.htm and the "contents" address both get a drawn placeholder, but not the same one, as
        // the inequality below checks.
        QVERIFY(isPlaceholder(Module1::p[4]));
        // A web address gets the fixed web picture; no file is read for it.
        QCOMPARE(Module1::p[5], Module1::webSlidePicture("http://example.com/w.jpg"));
        QVERIFY(isPlaceholder(Module1::p[6]));
        QVERIFY(Module1::p[4] != Module1::p[6]); // "No thumbnail" and "Contents"
        // Loaded thumbnails are scaled to 400 by 300.
        QCOMPARE(Module1::p[1].size(), QSize(400, 300));

        QCOMPARE(w->EditField3()->text(), QStringLiteral("6 total slides"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("Load trip.html"));
        // The report starts with an empty line, then lists each address that got a placeholder, in
        // slide order.
        QCOMPARE(w->EditField1()->toPlainText(),
                 QStringLiteral("\nNo thumbnail found:\nslides/x.htm\nslides/contents/c.html\n"));
        QCOMPARE(Module1::showname, QStringLiteral("trip"));
        QCOMPARE(w->windowTitle(), QStringLiteral("trip"));
        QCOMPARE(Module1::showpath, file);
        QCOMPARE(Module1::sLastY, 0);
        QCOMPARE(w->ScrollBar1()->value(), 0);
        QCOMPARE(Module1::mfirst, 4);
        QCOMPARE(Module1::mprev, 6);
    }

    // The report lists an address as the list of addresses does: whole up to a
    // bound that real addresses keep within.
    void reportListsLongAddresses_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("listed");
        // The bound is 8192 characters. At 8193 the address is cut to 8192 and an ellipsis
        // (U+2026) is added.
        QTest::newRow("a few thousand characters") << 3000 << 3000;
        QTest::newRow("at the bound") << 8192 << 8192;
        QTest::newRow("one past the bound") << 8193 << 8192;
    }
    void reportListsLongAddresses() {
        QFETCH(int, length);
        QFETCH(int, listed);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        // Cutting with left() makes the address exactly length characters long. For 3000 that is
        // "slides/" plus 2993 n's.
        const QString address = (QStringLiteral("slides/") + QString(length, u'n')).left(length);
        const QString file = home + QStringLiteral("/shows/long.html");
        writeText(file, page({slideLine(address)}));
        pressLoad(w, file);
        // The list itself keeps the whole address; only the report cuts it.
        QCOMPARE(slides(), QStringList{address});
        QString shown = address.left(listed);
        if (listed < length)
            shown += QChar(0x2026);
        QCOMPARE(w->EditField1()->toPlainText(),
                 QStringLiteral("\nNo thumbnail found:\n") + shown + u'\n');
    }

    // With "New" unticked, each load appends the file's slides to the open show.
    void loadWithNewUntickedAppendsTwice() {
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        const QString file = home + QStringLiteral("/shows/more.html");
        writeText(file, page({slideLine("slides/a.html"), slideLine("http://example.com/")}));
        Module1::showname = QStringLiteral("mine");
        w->setWindowTitle(QStringLiteral("mine"));
        setSlides({"mine/1.html", "mine/2.html"});
        // Unticks "New", which is ticked after startup.
        w->CheckBox1()->click();
        QVERIFY(!w->CheckBox1()->isChecked());
        MessageRecorder messages;
        pressLoad(w, file);
        pressLoad(w, file);
        // Two loads append the two slides twice after the two slides already open.
        QCOMPARE(slides(),
                 (QStringList{"mine/1.html", "mine/2.html", "slides/a.html", "http://example.com/",
                              "slides/a.html", "http://example.com/"}));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("6 total slides"));
        // An appending load keeps the show name and title, but the show path still moves to the
        // loaded file.
        QCOMPARE(Module1::showname, QStringLiteral("mine"));
        QCOMPARE(w->windowTitle(), QStringLiteral("mine"));
        QCOMPARE(Module1::showpath, file);
        // No message, even though neither slide has a thumbnail.
        QVERIFY(messages.messages.isEmpty());
    }

    // Cancelling the open dialog only rewrites the status line with the slide count. The report,
    // the second field, the show path, the title and the list all stay.
    void cancelledLoadOnlyReportsTheCount() {
        Window1* w = startAndShowMain();
        setSlides({"a.html", "b.html", "c.html"});
        w->EditField1()->setPlainText(QStringLiteral("a.html\nb.html\nc.html\n"));
        w->EditField2()->setText(QStringLiteral("b.html"));
        const QString start = Module1::showpath;
        DialogScript dialogs;
        dialogs.cancel();
        w->PushButtonOpen()->click();
        QCOMPARE(w->EditField3()->text(), QStringLiteral("3 total slides"));
        QCOMPARE(w->EditField1()->toPlainText(), QStringLiteral("a.html\nb.html\nc.html\n"));
        QCOMPARE(w->EditField2()->text(), QStringLiteral("b.html"));
        QCOMPARE(Module1::showpath, start);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pagewick"));
        QCOMPARE(slides(), (QStringList{"a.html", "b.html", "c.html"}));
    }

    // A show file right below the root has no home folder above the "../"
    // address: the load stops there and names the thumbnail it worked on. The
    // window then shows the slides read, also when it was scrolled far down.
    void troubleWithAMissingHomeFolder() {
        Window1* w = startAndShowMain();
        // A long show is opened and scrolled far down first, so the check can show that the grid
        // is redrawn from the top after the load.
        openScrolledShow(w, 300);
        QVERIFY(Module1::sLastY > 20000);
        // A file directly in /tmp puts the show one level below the root.
        QTemporaryFile file(QStringLiteral("/tmp/pagewick-XXXXXX.html"));
        QVERIFY(file.open());
        file.write(page({slideLine("http://example.com/a"), slideLine("slides/a.html"),
                         slideLine("../up/b.html"), slideLine("slides/c.html")}));
        file.close();
        w->EditField3()->setText(QStringLiteral("Slide 1"));
        MessageRecorder messages;
        pressLoad(w, file.fileName());
        // The message names the thumbnail, with .jpg, of the "../" slide that was being worked on.
        QCOMPARE(messages.messages, QStringList{"Trouble with ../up/b.jpg"});
        // The slides before it and the "../" slide itself are in the list. The slide after it is
        // never read.
        QCOMPARE(slides(), (QStringList{"http://example.com/a", "slides/a.html", "../up/b.html"}));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("3 total slides"));
        // The helper returns an empty text when the grid matches the list, and a description of
        // any difference otherwise.
        const QString grid = gridShowsItsSlides(w);
        QVERIFY2(grid.isEmpty(), qPrintable(grid));
        // After the stop, the first field lists the slides read, not the "No thumbnail" report.
        QCOMPARE(w->EditField1()->toPlainText(),
                 QStringLiteral("http://example.com/a\nslides/a.html\n../up/b.html\n"));
    }

    // A few hundred slides with every kind of thumbnail mixed: the load gives the
    // same slides, pictures (pixel for pixel), report, status line and messages as
    // storing them one after the other. One row stops at a "../" slide that has no
    // folder above the home folder, part way through; one appends to a show that has
    // room for only a few of them.
    void mixedThumbnailsMatchASequentialLoad_data() {
        QTest::addColumn<bool>("belowRoot");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("threads"); // that may start during the load; -1: any number
        // "before" is how many slides are already open and kept ("New" unticked when it is
        // nonzero). 993 leaves room for 7 of the 300.
        QTest::newRow("in a home folder") << false << 0 << -1;
        QTest::newRow("no folder above the home folder") << true << 0 << -1;
        QTest::newRow("room for 7") << false << 993 << -1;
        QTest::newRow("no thread can start") << false << 0 << 0;
        QTest::newRow("one thread can start") << false << 0 << 1;
        QTest::newRow("one thread can start, no folder above the home folder") << true << 0 << 1;
    }
    // The ThreadLimit rows check that the load still gives the same result when the decoder cannot
    // start all its threads.
    void mixedThumbnailsMatchASequentialLoad() {
        QFETCH(bool, belowRoot);
        QFETCH(int, before);
        QFETCH(int, threads);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        std::unique_ptr<QTemporaryDir> top;
        if (belowRoot) {
            // A temporary folder at the filesystem root, so the show file sits one level below it.
            // The row is skipped where that cannot be made.
            top = std::make_unique<QTemporaryDir>(QStringLiteral("/pagewick-showfile-XXXXXX"));
            if (!top->isValid())
                QSKIP("cannot make a folder at the root");
        }
        // Below the root, home is "/", and no thumbnails are written there.
        const QString home = belowRoot ? QStringLiteral("/") : makeHome(dir.path());
        const QString file = belowRoot ? top->filePath(QStringLiteral("mixed.html"))
                                       : home + QStringLiteral("/shows/mixed.html");
        if (!belowRoot)
            QDir(home).mkpath(QStringLiteral("slides/mix"));

        const int count = 300;
        // Slide 217 is replaced by a "../" address; 0 means no such slide.
        const int troubleAt = belowRoot ? 217 : 0; // in file order, from 1
        // With a stop at slide 217, only the 216 before it get pictures. Otherwise it is min(300,
        // 1000 - before), which is 7 when before is 993.
        const int stored = troubleAt ? troubleAt - 1 : qMin(count, 1000 - before);
        QStringList addresses;
        QStringList listed; // the report, as a sequential load writes it
        // A fixed seed and a linear congruential step make every run build the same mix.
        quint32 state = 12345;
        for (int i = 1; i <= count; ++i) {
            state = state * 1103515245u + 12345u;
            // Bits from 16 up, mod 12. Kinds 0 to 7 are .html slides with thumbnail kind
            // Thumb(kind). Kind 8 is a pdf, given a Thumb(0) thumbnail. Kind 9 is an .htm with a
            // page but no thumbnail, kind 10 a "contents" address and kind 11 a web address.
            const int kind = static_cast<int>((state >> 16) % 12);
            const QString stem = QStringLiteral("slides/mix/s%1").arg(i, 3, 10, QLatin1Char('0'));
            QString address = stem + QStringLiteral(".html");
            if (i == troubleAt)
                address = QStringLiteral("../up/b.html");
            else if (kind == 8)
                address = stem + QStringLiteral(".pdf");
            else if (kind == 9)
                address = stem + QStringLiteral(".htm");
            else if (kind == 10)
                address = QStringLiteral("slides/contents/c%1.html").arg(i);
            else if (kind == 11)
                address = QStringLiteral("http://example.com/%1").arg(i);
            addresses << address;
            // Kinds 9 and 10 always go in the report, kinds 0 to 7 only when their thumbnail is
            // Missing, and pdf and web slides never. Only slides within the stored count are
            // listed.
            const bool inReport =
                kind == 9 || kind == 10 || (kind < 8 && Thumb(kind) == Thumb::Missing);
            if (inReport && i <= stored)
                listed << address;
            // Below the root no thumbnail is written: that row checks no report.
            if (belowRoot || kind >= 10 || i == troubleAt)
                continue;
            if (kind == 9)
                writeText(home + u'/' + address, "<html></html>");
            else
                writeThumbnail(home + u'/' + Module1::thumbnailName(address), Thumb(kind % 8), i);
        }
        QStringList lines;
        for (const QString& a : addresses)
            lines << slideLine(a);
        writeText(file, page(lines));

        // The reference: each slide stored in turn by the picture routine itself.
        std::vector<QImage> expected(stored);
        for (int k = 0; k < stored; ++k) {
            const QString& a = addresses[k];
            const qint64 n = before + 1 + k;
            Module1::path[n] = a;
            if (a.startsWith(QStringLiteral("http")))
                expected[k] = Module1::webSlidePicture(a);
            else {
                Module1::storepicture(
                    platform::FolderItem::fromNative(home + u'/' + Module1::thumbnailName(a)), n);
                expected[k] = Module1::p[n];
            }
        }

        // All pictures are cleared, so nothing stored for the reference is mistaken for a result
        // of the load.
        for (auto& picture : Module1::p)
            picture = QImage();
        QStringList old;
        // With before at 0 this makes 300 old slides, the same length as the file, for the
        // replacing load to overwrite.
        for (int i = 1; i <= qMax(before, count); ++i)
            old << QStringLiteral("old/%1.html").arg(i);
        setSlides(old);
        // ncount is set to match the old list.
        Module1::ncount = before ? before : count;
        // "New" is unticked only for an appending row.
        if (before)
            w->CheckBox1()->click();
        // The status line is set to something else, so its later value must come from the load.
        w->EditField3()->setText(QStringLiteral("Slide 4"));
        MessageRecorder messages;
        {
            // The limit covers only the load. A limited row in which no thread was refused would
            // test nothing, so it is skipped.
            std::optional<ThreadLimit> limit;
            if (threads >= 0)
                limit.emplace(threads);
            pressLoad(w, file);
            if (threads >= 0 && ThreadLimit::refused() == 0)
                QSKIP("the load asked for no more threads than the limit allows");
        }
        // No worker outlives the load.
        QCOMPARE(threadsNamed(ThumbnailDecoder::kWorkerName), 0);

        // With a stop, the trouble slide is in the list too: 217 added, 216 with pictures.
        const int added = troubleAt ? troubleAt : stored;
        QCOMPARE(Module1::ncount, qint64(before + added));
        QCOMPARE(slides(), old.mid(0, before) + addresses.mid(0, added));
        for (int k = 0; k < stored; ++k) {
            const QImage& got = Module1::p[before + 1 + k];
            // Pixels and image format must both match the reference.
            QVERIFY2(got == expected[k] && got.format() == expected[k].format(),
                     qPrintable(QStringLiteral("slide %1").arg(before + 1 + k)));
        }
        QCOMPARE(w->EditField3()->text(), QString::number(before + added) + " total slides");
        if (troubleAt) {
            // The slide in hand keeps its old picture; nothing after it is read, and
            // the window shows the list as it now is.
            QCOMPARE(Module1::p[troubleAt], solidPicture(Qt::gray));
            QCOMPARE(messages.messages, QStringList{"Trouble with ../up/b.jpg"});
            // The comparison is retried while events are processed, so the list may appear after
            // the load returns.
            QTRY_COMPARE(w->EditField1()->toPlainText(),
                         addresses.mid(0, added).join(u'\n') + u'\n');
        } else {
            QCOMPARE(w->EditField1()->toPlainText(),
                     QStringLiteral("\nNo thumbnail found:\n") + listed.join(u'\n') + u'\n');
            // The message counts the slides left out. For before 993 it is 293.
            QCOMPARE(messages.messages,
                     stored < count ? QStringList{QString::number(count - stored) +
                                                  " slides could not be added: a show holds at "
                                                  "most 1000 slides."}
                                    : QStringList());
        }
        // The window still answers: a click names the slide under it.
        QTest::mouseClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        // The click at (30, 30) lands on the first slide, which proves the window still takes
        // input.
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 1"));
    }

    // The loads above count the decoder's workers by their name: every worker that
    // starts bears it for as long as it runs, and none runs once the decoder is gone.
    void decoderWorkersBearTheirName_data() {
        QTest::addColumn<int>("limit"); // threads that may start; -1: any number
        QTest::newRow("as many as it asks for") << -1;
        QTest::newRow("one") << 1;
        QTest::newRow("none") << 0;
    }
    void decoderWorkersBearTheirName() {
        QFETCH(int, limit);
        QTemporaryDir dir;
        QStringList paths;
        // 64 paths to files that do not exist, so every decode fails.
        for (int i = 0; i < 64; ++i)
            paths << dir.path() + QStringLiteral("/none%1.jpg").arg(i);
        // A decoder starts at most one worker per path, and no more than threadCount.
        const int wanted = qMin(ThumbnailDecoder::threadCount(), int(paths.size()));
        {
            std::optional<ThreadLimit> threads;
            if (limit >= 0)
                threads.emplace(limit);
            ThumbnailDecoder decoder(paths);
            // The limit is dropped right after construction, so the count shows the workers
            // started then.
            threads.reset();
            QCOMPARE(threadsNamed(ThumbnailDecoder::kWorkerName),
                     limit < 0 ? wanted : qMin(limit, wanted));
            // A missing file gives a null image.
            QVERIFY(decoder.next().isNull());
        }
        // Once the block ends and the decoder is destroyed, no worker remains.
        QCOMPARE(threadsNamed(ThumbnailDecoder::kWorkerName), 0);
    }

    void loadStopsAtTheLastIndex_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("inFile");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<QString>("message");
        // 998 + 5 fits 2 and refuses 3; 999 + 3 fits 1 and refuses 2; a fresh load of 1001 fits
        // 1000 and refuses 1, with "slide" in the singular; 995 + 5 fills the show exactly and
        // gives no message.
        QTest::newRow("append 5 to 998") << 998 << 5 << false
                                         << "3 slides could not be added: a show holds at most "
                                            "1000 slides.";
        QTest::newRow("append 3 to 999") << 999 << 3 << false
                                         << "2 slides could not be added: a show holds at most "
                                            "1000 slides.";
        QTest::newRow("new show of 1001") << 4 << 1001 << true
                                          << "1 slide could not be added: a show holds at most "
                                             "1000 slides.";
        QTest::newRow("exactly full") << 995 << 5 << false << "";
    }
    void loadStopsAtTheLastIndex() {
        QFETCH(int, before);
        QFETCH(int, inFile);
        QFETCH(bool, fresh);
        QFETCH(QString, message);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        QStringList lines;
        for (int i = 1; i <= inFile; ++i)
            lines << slideLine(QStringLiteral("http://example.com/%1").arg(i));
        const QString file = home + QStringLiteral("/shows/big.html");
        writeText(file, page(lines));
        QStringList old;
        for (int i = 1; i <= before; ++i)
            old << QStringLiteral("old/%1.html").arg(i);
        setSlides(old);
        if (!fresh)
            w->CheckBox1()->click();
        MessageRecorder messages;
        pressLoad(w, file);
        QCOMPARE(messages.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Module1::ncount, 1000);
        // path is indexed from 1, so slot 0 plus 1000 slides makes 1001 entries.
        QCOMPARE(int(Module1::path.size()), 1001);
        const int firstNew = fresh ? 1 : before + 1;
        // Slot 1000 holds file slide number 1000 - firstNew + 1. Appending to 998 gives number 2;
        // a fresh load gives 1000.
        QCOMPARE(Module1::path[1000],
                 QStringLiteral("http://example.com/%1").arg(1000 - firstNew + 1));
        if (!fresh)
            QCOMPARE(Module1::path[before], QStringLiteral("old/%1.html").arg(before));
        QCOMPARE(w->EditField3()->text(), QStringLiteral("1000 total slides"));
    }

    // Whatever the chosen file holds, the load ends quickly, keeps the slides
    // already open (with "New" unticked) and adds what the lines say.
    void badShowFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("added");
        // 3 MiB of 'a', used to make lines megabytes long.
        const QByteArray big(3 * 1024 * 1024, 'a');
        QTest::newRow("empty") << QByteArray() << QStringList();
        // A PNG signature followed by 8192 scattered bytes. Every colon is replaced because the
        // rows below show that a line with a colon adds an entry even without quotes, and this row
        // must add nothing.
        QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        for (int i = 0; i < 8192; ++i) {
            const char c = char((i * 37 + 11) % 256);
            binary += c == ':' ? '.' : c;
        }
        QTest::newRow("binary") << binary << QStringList();
        // Only the link line is read, giving the text inside its quotes.
        QTest::newRow("another program's page")
            << QByteArray("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                          "<title>Notes</title></head>\n<body><p>See <a "
                          "href=\"https://example.org/a\">this</a>.</p>\n"
                          "<script>var slide = [];</script>\n</body></html>\n")
            << QStringList{"https://example.org/a"};
        // Three lines of megabytes each. The middle one has a colon but no quotes, so it adds an
        // empty address.
        QTest::newRow("lines of megabytes")
            << "slide[$i++]=\"slides/" + big + ".html\"\n" + big + ":" + big +
                   "\nslide[$i++]=\"http://example.com/" + big + "\"\n"
            << QStringList{"slides/" + QString::fromLatin1(big) + ".html", "",
                           "http://example.com/" + QString::fromLatin1(big)};
        // A line with a lone quote gives an empty address, not the rest of the line.
        QTest::newRow("one double quote")
            << QByteArray("slide[$i++]=\"slides/a.html\nslide[$i++]=\"http://x\n")
            << QStringList{"", ""};
        QTest::newRow("comment with a colon")
            << QByteArray("// note: keep\nslide[$i++]=\"slides/a.html\"\n")
            << QStringList{"", "slides/a.html"};
        QTest::newRow("CR line ends")
            << page({slideLine("slides/a.html"), slideLine("slides/b.html")}, "\r")
            << QStringList{"slides/a.html", "slides/b.html"};
        QTest::newRow("CRLF line ends")
            << page({slideLine("slides/a.html"), slideLine("slides/b.html")}, "\r\n")
            << QStringList{"slides/a.html", "slides/b.html"};
        QTest::newRow("no line end at the end")
            << QByteArray("slide[$i++]=\"slides/a.html\"") << QStringList{"slides/a.html"};
        // Bytes that are not valid UTF-8 are read as Latin-1, so byte E9 becomes é.
        QTest::newRow("invalid UTF-8 read as Latin-1")
            << QByteArray("slide[$i++]=\"slides/caf\xe9.html\"\n")
            << QStringList{QStringLiteral("slides/caf\u00e9.html")};
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFslide[$i++]=\"slides/caf\xc3\xa9.html\"\n")
            << QStringList{QStringLiteral("slides/caf\u00e9.html")};
        QTest::newRow("escaped control characters and separators")
            << QByteArray("slide[$i++]=\"slides/a\\u000Ab\\u000dc\\u0009d\\u2028e\\u001F.html\"\n")
            << QStringList{QStringLiteral("slides/a\nb\rc\td\u2028e\x1f.html")};
        QTest::newRow("other escapes stay as written")
            << QByteArray("slide[$i++]=\"slides/\\u0041\\u000\\U000A\\U003C\\n.html\"\n")
            << QStringList{QStringLiteral("slides/\\u0041\\u000\\U000A\\U003C\\n.html")};
        QTest::newRow("escape of < in lower case")
            << QByteArray("slide[$i++]=\"slides/\\u003cb>.html\"\n")
            << QStringList{QStringLiteral("slides/<b>.html")};
        QTest::newRow("SLIDE[ in capitals")
            << QByteArray("SLIDE[$i++]=\"slides/a.html\"\n") << QStringList{"slides/a.html"};
        // The same lines as UTF-16 with a byte-order mark and CRLF ends, in both byte orders. The
        // show-list line is dropped.
        const QString utf16 = QStringLiteral("<HTML>\r\nslide[$i++]=\"showlist.html\"\r\n"
                                             "slide[$i++]=\"slides/caf\u00e9.html\"\r\n"
                                             "slide[$i++]=\"http://example.com/\u65e5\"\r\n");
        const QStringList utf16Slides{QStringLiteral("slides/caf\u00e9.html"),
                                      QStringLiteral("http://example.com/\u65e5")};
        QTest::newRow("UTF-16 little-endian with byte-order mark")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
                              .encode(utf16))
            << utf16Slides;
        QTest::newRow("UTF-16 big-endian with byte-order mark")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)
                              .encode(utf16))
            << utf16Slides;
    }
    // Each file is loaded into a show of two slides with "New" unticked. The load must end within
    // 10 seconds and show no message.
    void badShowFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, added);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString home = makeHome(dir.path());
        const QString file = home + QStringLiteral("/shows/odd.html");
        writeText(file, bytes);
        setSlides({"old/1.html", "old/2.html"});
        // A red picture on slide 1 shows that loading does not touch open slides.
        Module1::p[1] = solidPicture(Qt::red);
        w->CheckBox1()->click();
        MessageRecorder messages;
        QElapsedTimer timer;
        timer.start();
        pressLoad(w, file);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(slides(), QStringList({"old/1.html", "old/2.html"}) + added);
        // The open slide's picture is untouched.
        QCOMPARE(Module1::p[1], solidPicture(Qt::red));
        // Every added slide gets a 400 by 300 picture, the empty addresses included.
        for (qint64 i = 3; i <= Module1::ncount; ++i)
            QCOMPARE(Module1::p[i].size(), QSize(400, 300));
        QCOMPARE(w->EditField3()->text(), QString::number(2 + added.size()) + " total slides");
        QVERIFY(messages.messages.isEmpty());
    }

    // A file that cannot be read, or is no file at all, costs nothing of the open
    // show, and the load ends at once.
    void unreadableFileKeepsTheShow_data() {
        // A FIFO would block on open, and /dev/zero never ends. A folder and a missing file cannot
        // be read as a file.
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a FIFO") << "link to fifo";
        QTest::newRow("link to /dev/zero") << "link to /dev/zero";
        QTest::newRow("folder") << "folder";
    }
    void unreadableFileKeepsTheShow() {
        QFETCH(QString, kind);
        Window1* w = startAndShowMain();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("show.html"));
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        if (kind.contains(QStringLiteral("fifo")))
            QCOMPARE(mkfifo(QFile::encodeName(kind == "fifo" ? file : fifo).constData(), 0600), 0);
        if (kind == QStringLiteral("link to fifo"))
            QVERIFY(QFile::link(fifo, file));
        if (kind == QStringLiteral("link to /dev/zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        if (kind == QStringLiteral("folder"))
            QVERIFY(QDir().mkdir(file));
        setSlides({"a.html", "b.html"});
        Module1::showname = QStringLiteral("mine");
        w->EditField3()->setText(QStringLiteral("Slide 2"));
        const QString start = Module1::showpath;
        MessageRecorder messages;
        QElapsedTimer timer;
        timer.start();
        pressLoad(w, file);
        // The load must end within one second, so neither the FIFO nor /dev/zero may be read until
        // it blocks or forever.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(messages.messages.size(), 1);
        // The one message names the exception class and the file.
        QVERIFY2(messages.messages[0].contains(QStringLiteral("IOException")) &&
                     messages.messages[0].contains(file),
                 qPrintable(messages.messages[0]));
        // The list, show name, show path and status line stay as they were.
        QCOMPARE(slides(), (QStringList{"a.html", "b.html"}));
        QCOMPARE(Module1::showname, QStringLiteral("mine"));
        QCOMPARE(Module1::showpath, start);
        QCOMPARE(w->EditField3()->text(), QStringLiteral("Slide 2"));
    }

    void javaScriptEscapes_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "slides/a b.html"
                               << "slides/a b.html";
        // Each quote gets a backslash, and a backslash before a quote is doubled first, giving
        // three backslashes in front of the quote.
        QTest::newRow("quote") << "a\"b"
                               << "a\\\"b";
        QTest::newRow("backslash before quote") << "a\\\""
                                                << "a\\\\\\\"";
        QTest::newRow("trailing backslash") << "a\\"
                                            << "a\\\\";
        QTest::newRow("less than") << "</script>"
                                   << "\\u003C/script>";
        // Text that already looks like an escape gets its backslash doubled, so reading it back
        // gives the text and not the escaped character.
        QTest::newRow("looks escaped") << "\\u003C"
                                       << "\\\\u003C";
        QTest::newRow("line feed") << "a\nb"
                                   << "a\\u000Ab";
        QTest::newRow("carriage return and tab") << "a\r\tb"
                                                 << "a\\u000D\\u0009b";
        // NUL and 0x1F are escaped; space, "~" and DEL (0x7F) stay as written.
        QTest::newRow("lowest and highest control characters")
            << QString(QChar(0)) + QStringLiteral("x\x1f ~\x7f") << "\\u0000x\\u001F ~\x7f";
        QTest::newRow("line and paragraph separators")
            << QStringLiteral("a\u2028b\u2029c") << "a\\u2028b\\u2029c";
        QTest::newRow("looks like an escaped line feed") << "\\u000A"
                                                         << "\\\\u000A";
    }
    void javaScriptEscapes() {
        QFETCH(QString, address);
        QFETCH(QString, written);
        QCOMPARE(showfile::escapeJs(address), written);
        // lineAddress takes the first quoted string of the line and undoes the escapes. It stops
        // at the first unescaped quote, so the trailing comment and its own quotes are ignored.
        QCOMPARE(showfile::lineAddress("slide[$i++]=\"" + written + "\" // x\"y\""), address);
    }
};

PAGEWICK_TEST_MAIN(ShowFileTest)
#include "tst_showfile.moc"
