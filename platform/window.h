#pragma once
// The window and control kinds the program is built from. Controls sit at fixed
// positions in points and follow window resizes by their edge locks.
#include <QMainWindow>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace platform {

struct Locks {
    bool left = false, top = false, right = false, bottom = false;
};

class DesktopWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DesktopWindow(QWidget* parent = nullptr);
    ~DesktopWindow() override;

    // The content area that holds the controls.
    QWidget* content() const { return m_content; }

    // Adds a control under its name at a fixed place with its edge locks.
    template <class T> T* addControl(T* control, const QString& name, QRect r, Locks locks) {
        placeControl(control, name, r, locks);
        return control;
    }
    // The control of that name; NilObjectException when there is none.
    QWidget* controlByName(const QString& name) const;
    template <class T> T* control(const QString& name) const {
        return static_cast<T*>(controlByName(name));
    }
    QStringList controlNames() const;
    // The keyboard moves through the controls in the order they were added.
    void setTabOrderByCreation();
    // Moves a control; its edge locks then work from the new place.
    void setControlGeometry(QWidget* control, QRect r);

    // The content area on the screen, in points.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setContentSize(int width, int height);
    // Requests a repaint of the whole window, later.
    void Refresh();

    void setDefaultButton(QPushButton* button) { m_default = button; }
    void setCancelButton(QPushButton* button) { m_cancel = button; }
    QPushButton* defaultButton() const { return m_default; }

    void addMenuHandler(const QString& itemName, std::function<bool()> handler);
    bool hasMenuHandler(const QString& itemName) const;
    // Runs the handler registered for the item; false when none is.
    bool runMenuHandler(const QString& itemName);

protected:
    virtual void Event_Resized() {}
    virtual void Event_Closing() {}

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControl(QWidget* control, const QString& name, QRect r, Locks locks);
    void applyLocks();

    struct Placed {
        QWidget* widget;
        QRect design;
        Locks locks;
    };
    QWidget* m_content;
    QSize m_designSize;
    std::vector<Placed> m_placed;
    std::map<QString, QWidget*> m_byName;
    std::map<QString, std::function<bool()>> m_menuHandlers;
    QPushButton* m_default = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_inResize = false;
};

// A canvas: its paint, mouse, wheel, focus and double-click events call handlers.
class DesktopCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesktopCanvas(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;
    std::function<void(int x, int y)> onDoublePressed;
    std::function<bool(int x, int y, int dx, int dy)> onMouseWheel;
    std::function<void()> onFocusReceived;
    QImage backdrop;

    // Moves what is drawn by dy points; the uncovered part is painted again.
    void Scroll(int dx, int dy);
    // While a paint runs: the part of the canvas being painted (the whole canvas
    // otherwise), so a painter can skip what lies outside it.
    QRect paintArea() const { return m_paintArea.isNull() ? rect() : m_paintArea; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_tracking = false;
    int m_wheelRemainder = 0;
    QRect m_paintArea;
};

// Connects a button's press to a handler that runs under the unhandled-error guard.
void onPressed(QAbstractButton* button, std::function<void()> handler);
// DesktopButton.Press: runs the Pressed handler at once.
void press(QAbstractButton* button);

} // namespace platform
