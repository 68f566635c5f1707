#pragma once
// Menus are a tree of items addressed by name. Choosing an item, or typing its
// shortcut, runs the handler that the active window (or the focused control in it)
// registered under the item's name; items nobody handles get the standard
// behaviour (editing the focused text field, quitting).
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;
class QWidget;
class QAction;

namespace platform {

class MenuItem {
public:
    virtual ~MenuItem() = default;
    QString Name;
    QString Text;
    QString Shortcut; // "Cmd+A"; empty for none
    bool AutoEnabled = true;
    bool Visible = true;

    void AddMenu(std::unique_ptr<MenuItem> item);
    // The direct child of that name, or null.
    MenuItem* Child(const QString& name) const;
    // The item of that name at any depth, or null.
    MenuItem* Lookup(const QString& name);
    int Count() const { return static_cast<int>(m_children.size()); }
    MenuItem* MenuAt(int index) const { return m_children.at(index).get(); }
    bool isSeparator() const { return Text == QStringLiteral("-"); }

private:
    std::vector<std::unique_ptr<MenuItem>> m_children;
};

namespace menus {
// Builds a Qt menu bar showing the tree (menus are the bar's children).
QMenuBar* buildMenuBar(MenuItem& bar, QWidget* parent);
// The Qt key sequence text for a "Cmd+X" shortcut.
QString keySequenceText(const QString& shortcut);
// Registers a handler on a control for an item name (such as an HTML view's own
// Edit handlers); it answers while that control or a child of it has the focus.
void addControlHandler(QWidget* control, const QString& itemName, std::function<bool()> handler);
// Chooses the item for the active window: its focused control's handler, the
// window's handler, or the standard behaviour. Returns the handler's result.
bool dispatch(const QString& itemName);
// The action that shows an item, for tests that trigger it as a user would.
QAction* actionFor(const QString& itemName);
} // namespace menus

} // namespace platform
