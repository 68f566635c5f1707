/*
 * Builds windows whose controls sit on a central content widget at fixed rectangles and follow
 * resizes by their edge locks, plus a canvas widget that forwards its events to handler functions.
 * Each placed control's design rectangle and locks are recorded; when the content area resizes, an
 * event filter re-applies the locks against the design size captured at the first placement or set
 * by setContentSize. Before either happens, applyLocks does nothing. Overridable events, menu
 * handlers, button presses and canvas handlers all run inside guard.
 */
#include "platform/window.h"

#include "platform/exceptions.h"
#include "platform/keyboard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace platform {

DesktopWindow::DesktopWindow(QWidget* parent) : QMainWindow(parent), m_content(new QWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_content);
    // Resizes of the content widget, not of the main window, drive applyLocks through eventFilter.
    m_content->installEventFilter(this);
}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::placeControl(QWidget* control, const QString& name, QRect r, Locks locks) {
    control->setParent(m_content);
    control->setObjectName(name);
    control->setGeometry(r);
    // Lock offsets are measured from this size. For example, controls placed while the content is
    // 400x300 keep their rectangles until the content grows to 500x300, which adds 100 to dx.
    if (m_designSize.isEmpty())
        m_designSize = m_content->size();
    // m_placed keeps creation order for controlNames and setTabOrderByCreation. A repeated name
    // replaces only the m_byName entry; both controls stay in m_placed.
    m_placed.push_back({control, r, locks});
    m_byName[name] = control;
    control->show();
}

QWidget* DesktopWindow::controlByName(const QString& name) const {
    auto it = m_byName.find(name);
    if (it == m_byName.end())
        throw NilObjectException(QStringLiteral("no control named ") + name);
    return it->second;
}

QStringList DesktopWindow::controlNames() const {
    QStringList names;
    for (const Placed& p : m_placed)
        names << p.widget->objectName();
    return names;
}

void DesktopWindow::setTabOrderByCreation() {
    // Starting at 1 links each control to the one before it; zero or one control sets no order.
    for (size_t i = 1; i < m_placed.size(); ++i)
        QWidget::setTabOrder(m_placed[i - 1].widget, m_placed[i].widget);
}

void DesktopWindow::setControlGeometry(QWidget* control, QRect r) {
    for (Placed& p : m_placed)
        if (p.widget == control)
            p.design = r;
    // Applying the locks at once places the control by the new rectangle plus the current size
    // difference.
    applyLocks();
}

int DesktopWindow::Left() const { return geometry().x() + m_content->x(); }
// The content's y offset inside the window includes the menu bar, so Top is where the controls'
// area begins.
int DesktopWindow::Top() const { return geometry().y() + m_content->y(); }
int DesktopWindow::Width() const { return m_content->width(); }
int DesktopWindow::Height() const { return m_content->height(); }

void DesktopWindow::setLeft(int left) {
    QRect g = geometry();
    // Subtracting the content offset puts the content area, not the window, at the requested left.
    g.moveLeft(left - m_content->x());
    setGeometry(g);
}

void DesktopWindow::setTop(int top) {
    QRect g = geometry();
    g.moveTop(top - m_content->y());
    setGeometry(g);
}

void DesktopWindow::setContentSize(int width, int height) {
    // The menu bar's height is added so the content area gets exactly width by height.
    const int extra = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    m_content->resize(width, height);
    // Resetting the design size makes the current size the baseline, so dx and dy return to zero.
    m_designSize = QSize(width, height);
    resize(width, height + extra);
}

void DesktopWindow::Refresh() {
    update();
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
}

void DesktopWindow::addMenuHandler(const QString& itemName, std::function<bool()> handler) {
    m_menuHandlers[itemName] = std::move(handler);
}

bool DesktopWindow::hasMenuHandler(const QString& itemName) const {
    return m_menuHandlers.count(itemName) > 0;
}

bool DesktopWindow::runMenuHandler(const QString& itemName) {
    auto it = m_menuHandlers.find(itemName);
    if (it == m_menuHandlers.end())
        return false;
    bool result = false;
    // The handler is copied before it runs, so it can replace or remove its own entry without
    // destroying the function that is running.
    const auto handler = it->second;
    guard([&] { result = handler(); });
    return result;
}

void DesktopWindow::applyLocks() {
    if (m_designSize.isEmpty())
        return;
    const int dx = m_content->width() - m_designSize.width();
    const int dy = m_content->height() - m_designSize.height();
    for (const Placed& p : m_placed) {
        QRect r = p.design;
        // Locked left and right stretches the width by dx, clamped at 0; locked right alone moves
        // the control by dx; no right lock leaves it at its design place.
        if (p.locks.right) {
            if (p.locks.left)
                r.setWidth(qMax(0, r.width() + dx));
            else
                r.moveLeft(r.left() + dx);
        }
        if (p.locks.bottom) {
            if (p.locks.top)
                r.setHeight(qMax(0, r.height() + dy));
            else
                r.moveTop(r.top() + dy);
        }
        p.widget->setGeometry(r);
    }
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Resize)
        applyLocks();
    return QMainWindow::eventFilter(watched, event);
}

void DesktopWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // isVisible skips resizes before showing, and m_inResize stops Event_Resized from re-entering
    // when it resizes the window itself.
    if (isVisible() && !m_inResize) {
        m_inResize = true;
        guard([this] { Event_Resized(); });
        m_inResize = false;
    }
}

void DesktopWindow::closeEvent(QCloseEvent* event) {
    guard([this] { Event_Closing(); });
    // The close is always accepted after Event_Closing; WA_DeleteOnClose then deletes the window.
    event->accept();
}

void DesktopWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // A hidden or disabled default button lets the key fall through to QMainWindow.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_default && m_default->isVisible() &&
        m_default->isEnabled()) {
        press(m_default);
        return;
    }
    if (key == Qt::Key_Escape && m_cancel && m_cancel->isVisible() && m_cancel->isEnabled()) {
        press(m_cancel);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

DesktopCanvas::DesktopCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // The canvas promises to paint every pixel itself, so Qt does not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesktopCanvas::Scroll(int dx, int dy) {
    if (dx != 0 || dy != 0)
        scroll(dx, dy);
}

void DesktopCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!backdrop.isNull())
        painter.drawImage(QRect(0, 0, width(), height()), backdrop);
    m_paintArea = event->rect();
    if (onPaint)
        guard([&] { onPaint(painter); });
    // Clearing the area makes paintArea report the whole canvas outside a paint.
    m_paintArea = QRect();
}

void DesktopCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    keyboard::EventModifiersScope scope(event->modifiers());
    bool handled = false;
    if (onMouseDown)
        guard([&] { handled = onMouseDown(p.x(), p.y()); });
    // Only a press the handler accepted gets its matching onMouseUp.
    m_tracking = handled;
}

void DesktopCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_tracking)
        return;
    m_tracking = false;
    const QPoint p = event->position().toPoint();
    keyboard::EventModifiersScope scope(event->modifiers());
    if (onMouseUp)
        guard([&] { onMouseUp(p.x(), p.y()); });
}

void DesktopCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The second press of a double click still counts as a press.
    mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    keyboard::EventModifiersScope scope(event->modifiers());
    if (onDoublePressed)
        guard([&] { onDoublePressed(p.x(), p.y()); });
}

void DesktopCanvas::wheelEvent(QWheelEvent* event) {
    // One notch (120) scrolls three lines; positive means down, as the handlers expect.
    m_wheelRemainder += -event->angleDelta().y() * 3;
    // Division truncates toward zero, so the remainder keeps partial notches. For example, two
    // high-resolution deltas of 20 each add -60; only the second reaches -120 and gives one line
    // up.
    const int lines = m_wheelRemainder / 120;
    m_wheelRemainder -= lines * 120;
    // Horizontal movement keeps no remainder, so deltas below 40 are dropped.
    const int hx = -event->angleDelta().x() * 3 / 120;
    if (lines == 0 && hx == 0)
        return;
    const QPoint p = event->position().toPoint();
    keyboard::EventModifiersScope scope(event->modifiers());
    if (onMouseWheel)
        guard([&] { onMouseWheel(p.x(), p.y(), hx, lines); });
    event->accept();
}

void DesktopCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (onFocusReceived)
        guard([&] { onFocusReceived(); });
}

void onPressed(QAbstractButton* button, std::function<void()> handler) {
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { guard(handler); });
}

void press(QAbstractButton* button) {
    // Press runs the handler even for a hidden button, at once.
    const bool wasEnabled = button->isEnabled();
    // A disabled button is never clicked.
    if (!wasEnabled)
        return;
    button->click();
}

} // namespace platform
