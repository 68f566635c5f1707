#pragma once
// Shared test helpers: a fresh program state, scripted dialog answers, recorded
// message boxes, fixture folders and pictures.
#include "platform/folderitem.h"
#include "platform/hooks.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <sys/resource.h>

class Window1;

namespace testsupport {

// Answers the program's dialogs in order and records what they asked.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    void answer(const QString& nativePath); // choose this file or folder
    void cancel();
    std::vector<platform::FileDialogRequest> requests;
    int pending() const { return static_cast<int>(m_answers.size()); }

private:
    std::deque<QString> m_answers; // empty text: cancel
};

// Records the message boxes the program shows instead of showing them.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList messages;
};

// Records quit requests instead of ending the test process.
class QuitRecorder {
public:
    QuitRecorder();
    ~QuitRecorder();
    QList<int> codes;
};

// Closes every window and gives every global its value at load.
void resetProgram();
// The start-up sequence, as the program runs it, without the event loop.
// Returns the main window (hidden; the about box is showing).
Window1* startProgram();
// startProgram, then "OK" in the about box: the main window is shown.
Window1* startAndShowMain();

// A home folder "Zorizirav" with shows, slides, slides/contents and navigation
// under dir; returns its path.
QString makeHome(const QString& dir);
// A JPEG of one colour.
void writeJpeg(const QString& path, QColor colour, QSize size = QSize(400, 300));
void writeText(const QString& path, const QByteArray& bytes);
// A photo-like picture (gradients under noise), the same for the same seed.
QImage noisyPicture(QSize size, int seed);
// The kinds of thumbnail file a load meets: good JPEGs of the thumbnail size and of
// other sizes, a picture of another format under a .jpg name, and files that give
// no picture (missing, cut short, empty, not a picture at all).
enum class Thumb { Exact, Large, Small, PngNamedJpg, Missing, Truncated, Empty, NotAPicture };
// Writes (or, for Missing, does not write) a thumbnail of that kind at path.
void writeThumbnail(const QString& path, Thumb kind, int seed);
QByteArray readBytes(const QString& path);
// Makes a slide picture of one colour, as storepicture would store it.
QImage solidPicture(QColor colour);
// The open show's slides 1.. with these addresses, each with a grey picture.
void setSlides(const QStringList& addresses);
// The addresses of slides 1 to ncount.
QStringList slideAddresses();
// A show named "mine" of `count` slides old/1.html, old/2.html, ... open, with the
// status line a load writes and the grid scrolled to its end.
void openScrolledShow(Window1* w, int count);
// The part of the main window's canvas, as painted now, that is not white: where
// the grid shows slides. Empty when the canvas is blank.
QRect drawnOnCanvas(Window1* w);
// For a show whose grid fits the canvas: the canvas shows slides, a click on the
// white space above them names no slide, and a click on the first one names slide
// 1. Empty when all holds, otherwise what did not.
QString gridShowsItsSlides(Window1* w);
// For a grid on which only slide n's picture has dark text: that text is seen on
// the canvas, and a click on it names slide n. Empty when all holds, otherwise what
// did not.
QString slideTextShown(Window1* w, qint64 n);
// Colours equal within a tolerance per channel (JPEG changes them a little).
bool nearColour(QColor a, QColor b, int tolerance = 12);
// Points HOME and the XDG folders into dir, so nothing touches the real home.
void useTemporaryHome(const QTemporaryDir& dir);

// While it lives, no file this process writes may grow past `bytes`: a write
// beyond it fails as on a full disk ("File too large"). It lowers only the soft
// limit, so the earlier limit comes back when it goes; SIGXFSZ is ignored
// meanwhile so that the write fails instead of ending the process. Keep checks
// that may print outside its life: a log file could not grow either.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // The system's text for a write past the limit.
    static QString reason();

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace testsupport

// A test main that prepares the application as the program does.
#define PAGEWICK_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                \
        QApplication app(argc, argv);                                                              \
        QApplication::setQuitOnLastWindowClosed(false);                                            \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
