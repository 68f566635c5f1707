/*
 * Drives the program from tests. Each of the three recorder classes installs a platform hook in
 * its constructor and clears it in its destructor, so one lives per test, and two of a kind must
 * not overlap: the inner one's destructor would clear the outer one's hook. resetProgram,
 * startProgram and startAndShowMain build on one another to take the program from any state to a
 * fresh start and then to its main window shown. The other helpers write fixture files and
 * pictures, set Module1's slide globals directly, probe the painted canvas by colour and by
 * clicks, and lower a process limit while a FileSizeLimit lives.
 */
#include "support/testsupport.h"

#include "editor/app.h"
#include "editor/module1.h"
#include "editor/window1.h"
#include "editor/windowintro.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPointer>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace testsupport {

DialogScript::DialogScript() {
    // Each dialog is recorded before it is answered, so requests also counts dialogs that found no
    // answer queued. Answers are taken from the front; an empty entry (from cancel()) or an empty
    // queue gives a null FolderItem.
    platform::hooks::setDialogHook([this](const platform::FileDialogRequest& r) {
        requests.push_back(r);
        if (m_answers.empty())
            return platform::FolderItem();
        const QString next = m_answers.front();
        m_answers.pop_front();
        return next.isEmpty() ? platform::FolderItem() : platform::FolderItem::fromNative(next);
    });
}
DialogScript::~DialogScript() {
    // Clears the hook instead of restoring whatever was set before this script.
    platform::hooks::setDialogHook({});
}
void DialogScript::answer(const QString& nativePath) {
    m_answers.push_back(nativePath);
}
void DialogScript::cancel() {
    m_answers.push_back(QString());
}

MessageRecorder::MessageRecorder() {
    platform::hooks::setMessageHook([this](const QString& m) { messages << m; });
}
MessageRecorder::~MessageRecorder() {
    platform::hooks::setMessageHook({});
}

QuitRecorder::QuitRecorder() {
    platform::hooks::setQuitHook([this](int code) { codes << code; });
}
QuitRecorder::~QuitRecorder() {
    platform::hooks::setQuitHook({});
}

void resetProgram() {
    // Closing the main window would quit: take it down without its Closing event.
    QList<QPointer<QWidget>> windows;
    // Guarded pointers are collected first, so a window already deleted along with an earlier one
    // is skipped by the null check.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<platform::DesktopWindow*>(w))
            windows << w;
    for (const QPointer<QWidget>& w : windows) {
        if (w) {
            w->hide();
            delete w.data();
        }
    }
    // Runs the deletions queued during teardown now, so none of them runs after
    // Module1::Initialise has reset the globals.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::Initialise();
}

Window1* startProgram() {
    resetProgram();
    startup::EarlyStartup();
    startup::LateStartup();
    App::instance()->Event_Opening();
    return Window1::instance();
}

Window1* startAndShowMain() {
    Window1* w = startProgram();
    // PushButton1 of the intro window is the about box's "OK"; pressing it shows the main window.
    WindowIntro::instance()->PushButton1()->click();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("main window not exposed");
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w, 2000);
    return w;
}

QString makeHome(const QString& dir) {
    QDir d(dir);
    d.mkpath(QStringLiteral("Zorizirav/shows"));
    d.mkpath(QStringLiteral("Zorizirav/slides/contents"));
    d.mkpath(QStringLiteral("Zorizirav/navigation"));
    return d.filePath(QStringLiteral("Zorizirav"));
}

void writeJpeg(const QString& path, QColor colour, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    // Quality 100 keeps the decoded colour close to the requested one, which the nearColour checks
    // in tests rely on.
    QImageWriter w(path, "jpg");
    w.setQuality(100);
    if (!w.write(img))
        qFatal("cannot write %s", qPrintable(path));
}

QImage noisyPicture(QSize size, int seed) {
    QImage img(size, QImage::Format_RGB32);
    // The seed is mixed into a fixed start and stepped as a linear congruential generator, so the
    // same seed always yields the same pixels. noise() keeps the top 5 bits (0 to 31) and
    // subtracts 16, giving -16 to 15.
    quint32 state = 0x9E3779B9u ^ (static_cast<quint32>(seed) * 2654435761u);
    auto noise = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>(state >> 27) - 16;
    };
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Red ramps from left to right and green from top to bottom. Blue depends only on the
            // seed: for seed 2 it is 74, plus noise. Noise is drawn in the order r, g, b for each
            // pixel.
            const int r = (x * 255) / qMax(1, size.width()) + noise();
            const int g = (y * 255) / qMax(1, size.height()) + noise();
            const int b = (seed * 37) % 256 + noise();
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return img;
}

void writeThumbnail(const QString& path, Thumb kind, int seed) {
    auto jpeg = [seed](QSize size) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter w(&buffer, "jpg");
        // Quality 85, unlike writeJpeg, so the noise gives real JPEG detail.
        w.setQuality(85);
        w.write(noisyPicture(size, seed));
        return bytes;
    };
    switch (kind) {
    case Thumb::Exact:
        writeText(path, jpeg(QSize(400, 300)));
        break;
    case Thumb::Large:
        writeText(path, jpeg(QSize(900, 700)));
        break;
    case Thumb::Small:
        writeText(path, jpeg(QSize(120, 90)));
        break;
    case Thumb::PngNamedJpg: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        noisyPicture(QSize(200, 150), seed).save(&buffer, "png");
        writeText(path, bytes);
        break;
    }
    case Thumb::Missing:
        QFile::remove(path);
        break;
    case Thumb::Truncated: {
        const QByteArray whole = jpeg(QSize(400, 300));
        // For a non-negative seed, this keeps 30 to 79 percent of the bytes. Seed 7 keeps 37
        // percent, so 37/100 of the whole file is written.
        writeText(path, whole.left(whole.size() * (30 + seed % 50) / 100));
        break;
    }
    case Thumb::Empty:
        writeText(path, QByteArray());
        break;
    case Thumb::NotAPicture:
        writeText(path, "<html><body>not a picture</body></html>\n");
        break;
    }
}

void writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Any file that cannot be written ends the test run through qFatal instead of letting the test
    // go on with fixtures missing.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QImage solidPicture(QColor colour) {
    QImage img = platform::picture::newPicture(Module1::kThumbWidth, Module1::kThumbHeight);
    img.fill(colour);
    return img;
}

void setSlides(const QStringList& addresses) {
    // Slides are 1-based, so index 0 of path and p is left as it was, and so are entries past the
    // new count.
    Module1::ncount = addresses.size();
    for (int i = 0; i < addresses.size(); ++i) {
        Module1::path[i + 1] = addresses[i];
        Module1::p[i + 1] = solidPicture(Qt::gray);
    }
}

QStringList slideAddresses() {
    QStringList out;
    for (qint64 i = 1; i <= Module1::ncount; ++i)
        out << Module1::path[i];
    return out;
}

void openScrolledShow(Window1* w, int count) {
    QStringList old;
    for (int i = 1; i <= count; ++i)
        old << QStringLiteral("old/%1.html").arg(i);
    setSlides(old);
    Module1::showname = QStringLiteral("mine");
    w->setWindowTitle(Module1::showname);
    w->EditField3()->setText(QString::number(count) + QStringLiteral(" total slides"));
    // grab() paints the canvas once before the scroll bar is moved.
    w->Canvas1()->grab();
    w->ScrollBar1()->setValue(100);
}

namespace {
// The bounds of the canvas's pixels, as painted now, that the test picks.
template <typename Pick> QRect onCanvas(Window1* w, Pick pick) {
    const QImage canvas = w->Canvas1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect bounds;
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (pick(line[x] | 0xFF000000u))
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}
} // namespace

QRect drawnOnCanvas(Window1* w) {
    return onCanvas(w, [](QRgb rgb) { return rgb != 0xFFFFFFFFu; });
}

QString gridShowsItsSlides(Window1* w) {
    const QRect drawn = drawnOnCanvas(w);
    if (drawn.isEmpty())
        return QStringLiteral("the canvas is blank");
    const QString status = w->EditField3()->text();
    const QString address = w->EditField2()->text();
    // The click lands halfway down the white margin above the grid, 5 pixels in from the grid's
    // left edge. If the grid starts at row 0, the click falls on row 0 instead.
    QTest::mouseClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(drawn.left() + 5, drawn.top() / 2));
    if (Module1::mfirst != 0 || w->EditField3()->text() != status ||
        w->EditField2()->text() != address)
        return QStringLiteral("a click above the grid named slide %1").arg(Module1::mfirst);
    QTest::mouseClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, drawn.topLeft() + QPoint(5, 5));
    if (Module1::mfirst != 1 || w->EditField3()->text() != QStringLiteral("Slide 1"))
        return QStringLiteral("a click on the first slide drawn named slide %1")
            .arg(Module1::mfirst);
    return QString();
}

QString slideTextShown(Window1* w, qint64 n) {
    // Pixels with lightness below 100 count as text; the click goes to the centre of their bounds.
    const QRect text = onCanvas(w, [](QRgb rgb) { return QColor(rgb).lightness() < 100; });
    if (text.isEmpty())
        return QStringLiteral("the text of slide %1 is not on the canvas").arg(n);
    QTest::mouseClick(w->Canvas1(), Qt::LeftButton, Qt::NoModifier, text.center());
    if (Module1::mfirst != n || w->EditField3()->text() != QStringLiteral("Slide %1").arg(n))
        return QStringLiteral("a click on the text of slide %1 named slide %2")
            .arg(n)
            .arg(Module1::mfirst);
    return QString();
}

bool nearColour(QColor a, QColor b, int tolerance) {
    // Each of red, green and blue is compared separately; alpha is not compared.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

void useTemporaryHome(const QTemporaryDir& dir) {
    qputenv("HOME", dir.path().toUtf8());
    // Each XDG variable points to its own subfolder named after it, such as <dir>/XDG_CACHE_HOME;
    // these folders are not created here.
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(var, (dir.path() + u'/' + QString::fromLatin1(var)).toUtf8());
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    // The signal is ignored before the limit is lowered, so no write can hit the lower limit while
    // the default action of SIGXFSZ still ends the process. Only the soft limit changes; a value
    // above the hard limit makes setrlimit fail and ends the run.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        qFatal("getrlimit: %s", std::strerror(errno));
    rlimit lowered = m_saved;
    lowered.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        qFatal("setrlimit: %s", std::strerror(errno));
}

FileSizeLimit::~FileSizeLimit() {
    // Restored in the reverse order of the constructor: the limit first, then the old handler.
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_handler);
}

QString FileSizeLimit::reason() {
    // The system's text for EFBIG, which is the error a write past RLIMIT_FSIZE reports.
    return qt_error_string(EFBIG);
}

} // namespace testsupport
