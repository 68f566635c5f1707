/*
 * Builds Qt menu bars from a MenuItem tree and routes every triggered item through dispatch by its
 * name. dispatch tries, in order: handlers that controls registered, from the focused widget up
 * through its parents inside the active window; then the window's own menu handler; then built-in
 * handling of Quit and the edit commands. The first handler found decides the result. Actions are
 * remembered by item name so actionFor can reach them later.
 */
#include "platform/menu.h"

#include "platform/exceptions.h"
#include "platform/hooks.h"
#include "platform/window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <map>

namespace platform {

void MenuItem::AddMenu(std::unique_ptr<MenuItem> item) { m_children.push_back(std::move(item)); }

// Searches direct children only; the first match wins.
MenuItem* MenuItem::Child(const QString& name) const {
    for (const auto& c : m_children)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

// Depth-first with this item before its children, so the first match in menu order is returned.
MenuItem* MenuItem::Lookup(const QString& name) {
    if (Name == name)
        return this;
    for (const auto& c : m_children)
        if (MenuItem* found = c->Lookup(name))
            return found;
    return nullptr;
}

namespace menus {

namespace {
struct ControlHandlers {
    // Turns null once the control is destroyed; dispatch drops such entries.
    QPointer<QWidget> control;
    std::map<QString, std::function<bool()>> handlers;
};
std::vector<ControlHandlers>& controlHandlers() {
    static std::vector<ControlHandlers> all;
    return all;
}
std::map<QString, QPointer<QAction>>& actions() {
    static std::map<QString, QPointer<QAction>> all;
    return all;
}

// Returns true when the command was carried out. FileQuit works anywhere, while edit commands
// apply only when a QLineEdit or QPlainTextEdit has focus.
bool standardHandling(const QString& name) {
    QWidget* focus = QApplication::focusWidget();
    if (name == QStringLiteral("FileQuit")) {
        hooks::quit(0);
        return true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // EditClear deletes the selection, or the character after the cursor when nothing is
        // selected. Any other name gives false.
        if (name == QStringLiteral("EditUndo"))
            line->undo();
        else if (name == QStringLiteral("EditCut"))
            line->cut();
        else if (name == QStringLiteral("EditCopy"))
            line->copy();
        else if (name == QStringLiteral("EditPaste"))
            line->paste();
        else if (name == QStringLiteral("EditClear"))
            line->del();
        else
            return false;
        return true;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) {
        // Here EditClear removes only selected text; without a selection it does nothing.
        if (name == QStringLiteral("EditUndo"))
            text->undo();
        else if (name == QStringLiteral("EditCut"))
            text->cut();
        else if (name == QStringLiteral("EditCopy"))
            text->copy();
        else if (name == QStringLiteral("EditPaste"))
            text->paste();
        else if (name == QStringLiteral("EditClear"))
            text->textCursor().removeSelectedText();
        else
            return false;
        return true;
    }
    return false;
}
} // namespace

// Qt's Ctrl+ already stands for Command on macOS, so "Cmd+S" becomes "Ctrl+S" and means Command-S
// there and Control-S elsewhere.
QString keySequenceText(const QString& shortcut) {
    QString s = shortcut;
    if (s.startsWith(QStringLiteral("Cmd+"), Qt::CaseInsensitive))
        s = QStringLiteral("Ctrl+") + s.mid(4);
    return s;
}

QMenuBar* buildMenuBar(MenuItem& bar, QWidget* parent) {
    auto* qbar = new QMenuBar(parent);
    // Two levels are read: the bar's menus and the items in each.
    for (int i = 0; i < bar.Count(); ++i) {
        MenuItem* menu = bar.MenuAt(i);
        QMenu* qmenu = qbar->addMenu(menu->Text);
        qmenu->setObjectName(menu->Name);
        qmenu->menuAction()->setVisible(menu->Visible);
        for (int j = 0; j < menu->Count(); ++j) {
            MenuItem* item = menu->MenuAt(j);
            if (item->isSeparator()) {
                qmenu->addSeparator()->setObjectName(item->Name);
                continue;
            }
            QAction* action = qmenu->addAction(item->Text);
            action->setObjectName(item->Name);
            action->setVisible(item->Visible);
            if (!item->Shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(keySequenceText(item->Shortcut)));
                // Application-wide, so the shortcut fires in any window, not only the one holding
                // this bar.
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            const QString name = item->Name;
            // The name is captured by value, so dispatch gets it even after the MenuItem is gone.
            // With the action as context, the connection ends when the action is destroyed.
            QObject::connect(action, &QAction::triggered, action, [name] { dispatch(name); });
            // A later bar with an item of the same name replaces the entry, so actionFor gives the
            // newest action.
            actions()[name] = action;
        }
    }
    return qbar;
}

// One entry per control; a second handler for the same item replaces the first.
void addControlHandler(QWidget* control, const QString& itemName, std::function<bool()> handler) {
    auto& all = controlHandlers();
    for (auto& entry : all)
        if (entry.control == control) {
            entry.handlers[itemName] = std::move(handler);
            return;
        }
    ControlHandlers entry;
    entry.control = control;
    entry.handlers[itemName] = std::move(handler);
    all.push_back(std::move(entry));
}

bool dispatch(const QString& itemName) {
    auto& all = controlHandlers();
    // Entries of destroyed controls are dropped here, the only place the list shrinks.
    std::erase_if(all, [](const ControlHandlers& e) { return e.control.isNull(); });

    // Control and window handlers are consulted only when the active window is a DesktopWindow;
    // otherwise only standard handling applies.
    auto* window = qobject_cast<DesktopWindow*>(QApplication::activeWindow());
    if (window) {
        // The walk stops before the window itself, and the innermost control with a handler for
        // the item wins.
        for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
            for (auto& entry : all)
                if (entry.control == w) {
                    auto it = entry.handlers.find(itemName);
                    if (it != entry.handlers.end()) {
                        bool result = false;
                        // Copied out before running, because the handler may register handlers and
                        // so move the vector entry it lives in. If it throws, guard reports it and
                        // the result stays false.
                        const auto handler = it->second;
                        guard([&] { result = handler(); });
                        return result;
                    }
                }
        if (window->hasMenuHandler(itemName))
            return window->runMenuHandler(itemName);
    }
    // Also reached when no control or window handler exists for the item.
    return standardHandling(itemName);
}

QAction* actionFor(const QString& itemName) {
    auto it = actions().find(itemName);
    // Null for an unknown name or for an action already destroyed.
    return it == actions().end() ? nullptr : it->second.data();
}

} // namespace menus
} // namespace platform
