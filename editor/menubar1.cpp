/*
 * Builds the program's single menu bar: a File menu with slide, show, quit, update and about
 * items, and an Edit menu with undo and clipboard items. instance() makes the bar on its first
 * call and keeps it. The constructor adds File before Edit, and each item is added under its menu,
 * which Child looks up by the name given to AddMenu.
 */
#include "editor/menubar1.h"

#include <memory>

using platform::MenuItem;

namespace {
MenuBar1* g_bar = nullptr;
// Counts constructor runs, so a caller can check through constructions() that the bar was built
// only once.
int g_constructions = 0;

std::unique_ptr<MenuItem> makeItem(const char* name, const char* text, const char* shortcut,
                                   bool separator = false) {
    auto item = std::make_unique<MenuItem>();
    item->Name = QString::fromLatin1(name);
    item->AutoEnabled = true;
    item->Text = QString::fromLatin1(text);
    item->Visible = true;
    // Separators get no shortcut; an empty shortcut string leaves an item without a key.
    if (!separator)
        item->Shortcut = QString::fromLatin1(shortcut);
    return item;
}
} // namespace

MenuBar1* MenuBar1::instance() {
    if (!g_bar)
        g_bar = new MenuBar1(); // lives until the program ends
    return g_bar;
}

int MenuBar1::constructions() { return g_constructions; }

MenuBar1::MenuBar1() {
    ++g_constructions;
    Untitled0();
    Untitled1();
}

void MenuBar1::Untitled0() {
    AddMenu(makeItem("FileMenu", "File", ""));
    struct Row {
        const char* name;
        const char* text;
        const char* shortcut;
    };
    const Row rows[] = {
        {"FileAddSlide", "Add Slide", "Cmd+A"},
        {"FileDeleteSlide", "Delete Slide", "Cmd+D"},
        {"FileViewSlide", "View Slide", "Cmd+R"},
        {"FileCloseSlide", "Close Slide", "Cmd+W"},
        {"UntitledSeparator0", "-", nullptr},
        {"FileMakeContents", "Make Contents Slide", "Cmd+Y"},
        {"FileThumbnail", "Make Thumbnail Slide", "Cmd+T"},
        {"UntitledSeparator1", "-", nullptr},
        {"FileOpenShow", "Open Show", "Cmd+O"},
        {"FileSaveShow", "Save Show", "Cmd+S"},
        {"FileQuit", "Quit", "Cmd+Q"},
        {"UntitledSeparator2", "-", nullptr},
        {"FileCheckforupdates", "Check for updates", ""},
        {"FileAboutthisprogram", "About this program", ""},
    };
    // A null shortcut marks a separator row, so !r.shortcut passes separator as true. Child must
    // use the same name as the AddMenu call above.
    for (const Row& r : rows)
        Child(QStringLiteral("FileMenu"))->AddMenu(makeItem(r.name, r.text, r.shortcut, !r.shortcut));
}

void MenuBar1::Untitled1() {
    AddMenu(makeItem("EditMenu", "Edit", ""));
    struct Row {
        const char* name;
        const char* text;
        const char* shortcut;
    };
    const Row rows[] = {
        {"EditUndo", "Undo", "Cmd+Z"},  {"UntitledMenu0", "-", nullptr},
        {"EditCut", "Cut", "Cmd+X"},    {"EditCopy", "Copy", "Cmd+C"},
        {"EditPaste", "Paste", "Cmd+V"}, {"EditClear", "Clear", ""},
    };
    // Same pattern for Edit: its items are found under the name "EditMenu" given above, and the
    // null shortcut of UntitledMenu0 makes it a separator.
    for (const Row& r : rows)
        Child(QStringLiteral("EditMenu"))->AddMenu(makeItem(r.name, r.text, r.shortcut, !r.shortcut));
}
