/*
 * Builds and runs the main editor window. instance() creates it once: the constructor lays it out,
 * creates its named controls, wires button, canvas, scroll bar and field events to handler methods
 * and registers menu actions, then Event_Opening seeds the shared slide state. Controls are found
 * again by name through the accessors, so each name given to addControl must match its accessor's.
 * Six of the eight menu actions press the matching button, so menu and button run one handler.
 */
#include "editor/window1.h"

#include "editor/menubar1.h"
#include "editor/module1.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/hooks.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "update/windowdownload.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>

using namespace platform;

namespace {
// QPointer becomes null when the window is deleted, so instance() builds a fresh window once the
// old one is gone.
QPointer<Window1> g_window1;
} // namespace

Window1* Window1::instance() {
    if (!g_window1) {
        auto* w = new Window1();
        // Set before Event_Opening runs, so an instance() call made during it returns this window
        // rather than building another.
        g_window1 = w;
        w->Event_Opening();
    }
    return g_window1;
}

Window1* Window1::existing() {
    return g_window1;
}

Window1::Window1() {
    // Event_Opening is not called here but by instance(), once the window is fully built.
    Layout();
    CreateControls();
    AddMenuHandlers();
}

Window1::~Window1() {
    // Cleared only when this is the registered window, so deleting some other Window1 leaves the
    // pointer intact.
    if (g_window1 == this)
        g_window1 = nullptr;
}

void Window1::Layout() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    content()->setPalette(pal);
    content()->setAutoFillBackground(true);
#ifdef Q_OS_MACOS
    MenuBar1::instance(); // the application's global bar
#else
    setMenuBar(menus::buildMenuBar(*MenuBar1::instance(), this));
#endif
    setWindowTitle(QStringLiteral("Pagewick"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setContentSize(780, 550);
}

void Window1::CreateControls() {
    auto textColours = [](QWidget* w) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, Qt::black);
        w->setPalette(pal);
    };

    auto* refresh =
        addControl(new QPushButton(QStringLiteral("Refresh")), QStringLiteral("PushButtonRefresh"),
                   {712, 2, 64, 20}, {false, true, true, false});
    onPressed(refresh, [this] { PushButtonRefresh_Pressed(); });

    auto* list = addControl(new QPlainTextEdit(), QStringLiteral("EditField1"), {6, 53, 185, 485},
                            {true, true, false, true});
    list->setReadOnly(true);
    // textChanged also fires for changes made by code, so any rewrite of the list sets
    // m_listTouched.
    connect(list, &QPlainTextEdit::textChanged, this, [this] { m_listTouched = true; });
    // A horizontal scroll bar instead of wrapping: wrapping a very long address
    // costs seconds at every change of the list.
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    textColours(list);

    auto* canvas = addControl(new DesktopCanvas(), QStringLiteral("Canvas1"), {192, 52, 568, 486},
                              {true, true, true, true});
    canvas->onFocusReceived = [this] { Canvas1_FocusReceived(); };
    canvas->onMouseUp = [this](int x, int y) { Canvas1_MouseUp(x, y); };
    // The mouse-down and wheel handlers return their result to the canvas; the others return
    // nothing.
    canvas->onMouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
    canvas->onDoublePressed = [this](int x, int y) { Canvas1_DoublePressed(x, y); };
    canvas->onPaint = [this](QPainter& g) { Canvas1_Paint(g); };
    canvas->onMouseWheel = [this](int x, int y, int dx, int dy) {
        return Canvas1_MouseWheel(x, y, dx, dy);
    };

    auto* address = addControl(new QLineEdit(), QStringLiteral("EditField2"), {471, 2, 235, 20},
                               {true, true, true, false});
    textColours(address);

    auto* bar = addControl(new QScrollBar(Qt::Vertical), QStringLiteral("ScrollBar1"),
                           {765, 52, 16, 483}, {false, true, true, true});
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setValue(0);
    // Without tracking, valueChanged fires only when the thumb is released, not at every step of a
    // drag.
    bar->setTracking(false);
    bar->setFocusPolicy(Qt::ClickFocus);
    connect(bar, &QScrollBar::valueChanged, this,
            [this] { guard([this] { ScrollBar1_ValueChanged(); }); });

    // Table of the six plain buttons, each created with an empty anchor set: object name, caption,
    // geometry and handler.
    struct Btn {
        const char* name;
        const char* caption;
        QRect r;
        void (Window1::*handler)();
    };
    const Btn buttons[] = {
        {"PushButtonSaveShow",
         "save show",
         {175, 27, 90, 20},
         &Window1::PushButtonSaveShow_Pressed},
        {"PushButtonDelete", "delete slide", {270, 2, 95, 20}, &Window1::PushButtonDelete_Pressed},
        {"PushButtonAdd", "add slide", {175, 2, 90, 20}, &Window1::PushButtonAdd_Pressed},
        {"PushButtonOpen", "load show", {6, 2, 90, 20}, &Window1::PushButtonOpen_Pressed},
        {"PushButtonContents",
         "make contents slide",
         {324, 27, 140, 20},
         &Window1::PushButtonContents_Pressed},
        {"PushButtonOpenFolder",
         "load folder",
         {6, 27, 90, 20},
         &Window1::PushButtonOpenFolder_Pressed},
    };
    for (const Btn& b : buttons) {
        auto* button = addControl(new QPushButton(QString::fromUtf8(b.caption)),
                                  QString::fromLatin1(b.name), b.r, {});
        auto handler = b.handler;
        // The member pointer is copied into the lambda because b refers to an array element that
        // ends with this function.
        onPressed(button, [this, handler] { (this->*handler)(); });
    }
    // The save-show button exists only once the loop has run, so the cancel button can be set only
    // here.
    setCancelButton(PushButtonSaveShow());

    auto* status = addControl(new QLineEdit(), QStringLiteral("EditField3"), {471, 27, 235, 20},
                              {true, true, true, false});
    textColours(status);

    auto* check = addControl(new QCheckBox(QStringLiteral("New")), QStringLiteral("CheckBox1"),
                             {106, 14, 59, 16}, {});
    check->setChecked(true);

    auto* view = addControl(new QPushButton(QStringLiteral("view slide")),
                            QStringLiteral("PushButtonView"), {374, 2, 90, 20}, {});
    onPressed(view, [this] { PushButtonView_Pressed(); });

    // Event_Opening reads this text into isize, so the starting size is 2.
    auto* size = addControl(new QLineEdit(QStringLiteral("2")), QStringLiteral("EditField4"),
                            {747, 27, 26, 20}, {false, true, true, false});
    textColours(size);
    connect(size, &QLineEdit::textChanged, this,
            [this] { guard([this] { EditField4_TextChanged(); }); });

    auto* label = addControl(new QLabel(QStringLiteral("size")), QStringLiteral("StaticText1"),
                             {715, 27, 39, 20}, {false, true, true, false});
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(lp);

    auto* move = addControl(new QPushButton(QStringLiteral("move")),
                            QStringLiteral("PushButtonMove"), {270, 27, 50, 20}, {});
    onPressed(move, [this] { PushButtonMove_Pressed(); });

    // Tab order follows creation order, so moving an addControl call changes the order.
    setTabOrderByCreation();
}

void Window1::AddMenuHandlers() {
    addMenuHandler(QStringLiteral("FileSaveShow"), [this] { return _FileSaveShow_Action(); });
    addMenuHandler(QStringLiteral("FileAddSlide"), [this] { return _FileAddSlide_Action(); });
    addMenuHandler(QStringLiteral("FileDeleteSlide"), [this] { return _FileDeleteSlide_Action(); });
    addMenuHandler(QStringLiteral("FileOpenShow"), [this] { return _FileOpenShow_Action(); });
    addMenuHandler(QStringLiteral("FileViewSlide"), [this] { return _FileViewSlide_Action(); });
    addMenuHandler(QStringLiteral("FileMakeContents"),
                   [this] { return _FileMakeContents_Action(); });
    addMenuHandler(QStringLiteral("FileAboutthisprogram"),
                   [this] { return _FileAboutthisprogram_Action(); });
    addMenuHandler(QStringLiteral("FileCheckforupdates"),
                   [this] { return _FileCheckforupdates_Action(); });
}

QPushButton* Window1::PushButtonRefresh() const {
    // Each accessor finds its control by the name it was given in CreateControls.
    return control<QPushButton>("PushButtonRefresh");
}
QPlainTextEdit* Window1::EditField1() const {
    return control<QPlainTextEdit>("EditField1");
}
DesktopCanvas* Window1::Canvas1() const {
    return control<DesktopCanvas>("Canvas1");
}
QLineEdit* Window1::EditField2() const {
    return control<QLineEdit>("EditField2");
}
QScrollBar* Window1::ScrollBar1() const {
    return control<QScrollBar>("ScrollBar1");
}
QPushButton* Window1::PushButtonSaveShow() const {
    return control<QPushButton>("PushButtonSaveShow");
}
QPushButton* Window1::PushButtonDelete() const {
    return control<QPushButton>("PushButtonDelete");
}
QPushButton* Window1::PushButtonAdd() const {
    return control<QPushButton>("PushButtonAdd");
}
QPushButton* Window1::PushButtonOpen() const {
    return control<QPushButton>("PushButtonOpen");
}
QPushButton* Window1::PushButtonContents() const {
    return control<QPushButton>("PushButtonContents");
}
QPushButton* Window1::PushButtonOpenFolder() const {
    return control<QPushButton>("PushButtonOpenFolder");
}
QLineEdit* Window1::EditField3() const {
    return control<QLineEdit>("EditField3");
}
QCheckBox* Window1::CheckBox1() const {
    return control<QCheckBox>("CheckBox1");
}
QPushButton* Window1::PushButtonView() const {
    return control<QPushButton>("PushButtonView");
}
QLineEdit* Window1::EditField4() const {
    return control<QLineEdit>("EditField4");
}
QLabel* Window1::StaticText1() const {
    return control<QLabel>("StaticText1");
}
QPushButton* Window1::PushButtonMove() const {
    return control<QPushButton>("PushButtonMove");
}

void Window1::Event_Opening() {
    const FolderItem f = FolderItem::fromNative(QString());
    // isize comes from the size field's text; with the default "2" it is 2.
    Module1::isize = ValInt(EditField4()->text());
    Module1::ncount = 0;
    const FolderItem parent = f.Parent();
    // An item with no parent gives showpath its own path instead of its parent's.
    Module1::showpath = parent.isNull() ? f.NativePath() : parent.NativePath();
}

void Window1::Event_Resized() {
    // A resize puts both the scroll offset and the bar back at the top before redrawing.
    Module1::sLastY = 0;
    ScrollBar1()->setValue(0);
    Window1::instance()->Refresh();
}

void Window1::Event_Closing() {
    hooks::quit(0);
}

void Window1::refreshCanvas() {
    // keepOffsetInExtent runs before update() so that the paint update() queues sees its result.
    keepOffsetInExtent();
    Canvas1()->update();
}

bool Window1::_FileSaveShow_Action() {
    // The menu action presses the button, so the button handler runs; the press actions return
    // true, while About and Check for updates return false.
    press(PushButtonSaveShow());
    return true;
}
bool Window1::_FileAddSlide_Action() {
    press(PushButtonAdd());
    return true;
}
bool Window1::_FileDeleteSlide_Action() {
    press(PushButtonDelete());
    return true;
}
bool Window1::_FileOpenShow_Action() {
    press(PushButtonOpen());
    return true;
}
bool Window1::_FileViewSlide_Action() {
    press(PushButtonView());
    return true;
}
bool Window1::_FileMakeContents_Action() {
    press(PushButtonContents());
    return true;
}
bool Window1::_FileAboutthisprogram_Action() {
    Module1::about();
    return false;
}
bool Window1::_FileCheckforupdates_Action() {
    // The download window is one shared instance; each call shows it, brings it to the front and
    // focuses it.
    WindowDownload* w = WindowDownload::instance();
    w->show();
    w->raise();
    w->activateWindow();
    return false;
}
