/*
 * Builds the one HTML viewer window, wires its buttons and its Edit and File menu items, and turns
 * a typed address into the URL the view loads. A file-scope QPointer holds the live viewer:
 * instance() builds one on demand, and both the destructor and an accepted close clear it, so a
 * later call builds a fresh window. Load passes the address text through urlForText. Add appends
 * the address as a slide to the shared Module1 arrays, then moves it to the position that the main
 * window's status line names. Close refreshes the main window before closing.
 */
#include "slide_tools/window2.h"

#include "editor/module1.h"
#include "editor/window1.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/hooks.h"
#include "platform/menu.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace platform;

namespace {
// QPointer also turns null by itself when the window is destroyed, so existing() never hands back
// a deleted viewer.
QPointer<Window2> g_viewer;

// Sets the given background role to white and the text role to black on a copy of the widget's
// palette, then assigns the copy back.
void whiteOnBlack(QWidget* w, QPalette::ColorRole background, QPalette::ColorRole text) {
    QPalette pal = w->palette();
    pal.setColor(background, Qt::white);
    pal.setColor(text, Qt::black);
    w->setPalette(pal);
}
} // namespace

// A newly built viewer is already shown, because the constructor ends with show().
Window2* Window2::instance() {
    if (!g_viewer)
        g_viewer = new Window2();
    return g_viewer;
}

// Unlike instance(), never builds a window: it gives null when no viewer is open.
Window2* Window2::existing() {
    return g_viewer;
}

// Layout sets the 800 by 640 content area that the fixed control rectangles fill, with the view at
// {0, 40, 800, 600} below a 40-pixel strip of field and buttons. The window is shown only once all
// of it exists.
Window2::Window2() {
    Layout();
    CreateControls();
    AddMenuHandlers();
    show();
}

// Clears the global only while it still points here, so deleting an old viewer after a new one was
// built leaves the new one registered.
Window2::~Window2() {
    if (g_viewer == this)
        g_viewer = nullptr;
}

void Window2::closeEvent(QCloseEvent* event) {
    DesktopWindow::closeEvent(event);
    // A closed viewer is gone at once: the next use builds a fresh one, even
    // before the event loop has deleted this one.
    if (event->isAccepted() && g_viewer == this)
        g_viewer = nullptr;
}

void Window2::Layout() {
    whiteOnBlack(content(), QPalette::Window, QPalette::WindowText);
    content()->setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("html viewer"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setContentSize(800, 640);
}

void Window2::CreateControls() {
    auto* view = addControl(new QWebEngineView(), QStringLiteral("HTMLViewer1"), {0, 40, 800, 600},
                            {true, true, true, true});
    // Lets the view show PDF documents as well as HTML pages.
    QWebEngineSettings* settings = view->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    // The view's own Edit handlers answer while it has the focus.
    menus::addControlHandler(view, QStringLiteral("EditClear"), [view] {
        // Clear has no page action in this table, so it runs the page's delete command on the
        // current selection.
        view->page()->runJavaScript(QStringLiteral("document.execCommand('delete', false);"));
        return true;
    });
    // The other Edit items map one to one onto the page's built-in actions.
    const std::pair<const char*, QWebEnginePage::WebAction> actions[] = {
        {"EditCopy", QWebEnginePage::Copy},
        {"EditCut", QWebEnginePage::Cut},
        {"EditPaste", QWebEnginePage::Paste},
        {"EditSelectAll", QWebEnginePage::SelectAll},
    };
    for (const auto& [name, action] : actions) {
        // Copied into a plain local so the lambda captures a value. Before C++20 a lambda cannot
        // capture a structured binding.
        const QWebEnginePage::WebAction a = action;
        menus::addControlHandler(view, QString::fromLatin1(name), [view, a] {
            view->page()->triggerAction(a);
            return true;
        });
    }

    auto* thumbnail = addControl(new QPushButton(QStringLiteral("Save thumbnail")),
                                 QStringLiteral("PushButtonThumbnail"), {695, 1, 103, 18},
                                 {false, true, true, false});
    onPressed(thumbnail, [this] { PushButtonThumbnail_Pressed(); });

    auto* close =
        addControl(new QPushButton(QStringLiteral("Close")), QStringLiteral("PushButtonClose"),
                   {695, 20, 60, 18}, {false, true, true, false});
    onPressed(close, [this] { PushButtonClose_Pressed(); });

    auto* field = new QLineEdit();
    whiteOnBlack(field, QPalette::Base, QPalette::Text);
    addControl(field, QStringLiteral("EditField1"), {0, 0, 475, 40}, {true, true, true, false});

    auto* load =
        addControl(new QPushButton(QStringLiteral("Load")), QStringLiteral("PushButtonLoad"),
                   {478, 0, 50, 18}, {false, true, true, false});
    onPressed(load, [this] { PushButtonLoad_Pressed(); });

    auto* add = addControl(new QPushButton(QStringLiteral("Add")), QStringLiteral("PushButtonAdd"),
                           {478, 20, 50, 18}, {false, true, true, false});
    onPressed(add, [this] { PushButtonAdd_Pressed(); });

    // None of the four buttons is default or auto-default, so none is pressed as a default button
    // on Return.
    for (QPushButton* b : {thumbnail, close, load, add}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    setTabOrderByCreation();
}

void Window2::AddMenuHandlers() {
    addMenuHandler(QStringLiteral("FileCloseSlide"), [this] { return _FileCloseSlide_Action(); });
    addMenuHandler(QStringLiteral("FileThumbnail"), [this] { return _FileThumbnail_Action(); });
}

QWebEngineView* Window2::HTMLViewer1() const {
    return control<QWebEngineView>("HTMLViewer1");
}
QPushButton* Window2::PushButtonThumbnail() const {
    return control<QPushButton>("PushButtonThumbnail");
}
QPushButton* Window2::PushButtonClose() const {
    return control<QPushButton>("PushButtonClose");
}
QLineEdit* Window2::EditField1() const {
    return control<QLineEdit>("EditField1");
}
QPushButton* Window2::PushButtonLoad() const {
    return control<QPushButton>("PushButtonLoad");
}
QPushButton* Window2::PushButtonAdd() const {
    return control<QPushButton>("PushButtonAdd");
}

// The main window is refreshed before this one closes.
void Window2::PushButtonClose_Pressed() {
    Window1::instance()->Refresh();
    close();
}

void Window2::PushButtonLoad_Pressed() {
    LoadURL(EditField1()->text());
}

void Window2::PushButtonAdd_Pressed() {
    // The slide arrays end at index 1000; a full show takes no more.
    if (!Module1::hasRoom()) {
        hooks::messageBox(
            QStringLiteral("The show already holds ") + Str(Module1::kLastIndex) +
            QStringLiteral(" slides, the most it can hold: 1 slide could not be added."));
        return;
    }
    const QString address = EditField1()->text();
    // The slide is appended first, so n is the new count and the slot the new slide starts in.
    const qint64 n = ++Module1::ncount;
    Module1::path[n] = address;
    Module1::p[n] = Module1::webSlidePicture(address);

    Window1* w1 = Window1::instance();
    // The insert position is worked out over the n - 1 slides that came before this one. The
    // status-line fuzz test holds it within 1 to count + 1, so k lies between 1 and n.
    const qint64 k = Module1::insertPosition(w1->EditField3()->text(), n - 1);
    // When k < n, entries k to n - 1 move up one slot and the new slide lands at k. For n = 5 and
    // k = 2, slots 4, 3 and 2 move to 5, 4 and 3, and slot 2 takes the saved copy. The copy is
    // needed because the first step overwrites slot n.
    if (k < n) {
        const QString newPath = Module1::path[n];
        const QImage newPicture = Module1::p[n];
        for (qint64 i = n; i >= k + 1; --i) {
            Module1::path[i] = Module1::path[i - 1];
            Module1::p[i] = Module1::p[i - 1];
        }
        Module1::path[k] = newPath;
        Module1::p[k] = newPicture;
    }
    // The main window then shows the added slide's address and its final number.
    w1->EditField2()->setText(Module1::path[k]);
    w1->EditField3()->setText(QStringLiteral("Slide ") + Str(k) + QStringLiteral(" added"));
    w1->refreshCanvas();
}

bool Window2::_FileCloseSlide_Action() {
    close();
    return true;
}

// The menu item presses the same button, so both take one capture path.
bool Window2::_FileThumbnail_Action() {
    press(PushButtonThumbnail());
    return true;
}

// Loading runs in the background; this returns before the page is there.
void Window2::LoadURL(const QString& url) {
    HTMLViewer1()->load(viewer::urlForText(url));
}

namespace viewer {

QUrl urlForText(const QString& text) {
    static const QString prefix = QStringLiteral("file:///");
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return QUrl(text);
    // The platform reads "file:///" + native path without decoding anything.
    const QString whole = FolderItem(text, FolderItem::URLPathMode).NativePath();
    // A file whose own name holds "#" or "?" is loaded whole, without any split.
    if (QFileInfo::exists(whole))
        return QUrl::fromLocalFile(whole);
    // The search starts after the prefix and stops at whichever of "#" or "?" comes first.
    const qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[#?]")), prefix.size());
    if (cut < 0)
        return QUrl::fromLocalFile(whole);
    const QString file = FolderItem(text.left(cut), FolderItem::URLPathMode).NativePath();
    // If the part before the cut names no file either, the whole text is still loaded as one path.
    if (!QFileInfo::exists(file))
        return QUrl::fromLocalFile(whole);
    QUrl url = QUrl::fromLocalFile(file);
    QString rest = text.mid(cut);
    const qsizetype hash = rest.indexOf(u'#');
    if (rest.startsWith(u'?')) {
        // For rest "?x=1#top", hash is 4: the query is "x=1" (length hash - 1 leaves out "?" and
        // "#"), and rest becomes "#top". With no "#", length -1 takes everything after "?".
        url.setQuery(rest.mid(1, hash < 0 ? -1 : hash - 1), QUrl::TolerantMode);
        rest = hash < 0 ? QString() : rest.mid(hash);
    }
    // Only a "#" part that comes first or follows the query becomes the fragment. A "?" after the
    // "#" stays inside the fragment.
    if (rest.startsWith(u'#'))
        url.setFragment(rest.mid(1), QUrl::TolerantMode);
    return url;
}

} // namespace viewer
