// Filled in when the viewer is built.
#include "slide_tools/window2.h"

#include <QPointer>
#include <QWebEngineView>

namespace {
QPointer<Window2> g_viewer;
}

Window2* Window2::instance() {
    if (!g_viewer)
        g_viewer = new Window2();
    return g_viewer;
}
Window2* Window2::existing() { return g_viewer; }
Window2::Window2() {
    Layout();
    CreateControls();
    AddMenuHandlers();
}
Window2::~Window2() = default;
void Window2::Layout() {}
void Window2::CreateControls() {}
void Window2::AddMenuHandlers() {}
QWebEngineView* Window2::HTMLViewer1() const { return control<QWebEngineView>("HTMLViewer1"); }
QPushButton* Window2::PushButtonThumbnail() const { return control<QPushButton>("PushButtonThumbnail"); }
QPushButton* Window2::PushButtonClose() const { return control<QPushButton>("PushButtonClose"); }
QLineEdit* Window2::EditField1() const { return control<QLineEdit>("EditField1"); }
QPushButton* Window2::PushButtonLoad() const { return control<QPushButton>("PushButtonLoad"); }
QPushButton* Window2::PushButtonAdd() const { return control<QPushButton>("PushButtonAdd"); }
void Window2::PushButtonThumbnail_Pressed() {}
void Window2::PushButtonClose_Pressed() {}
void Window2::PushButtonLoad_Pressed() {}
void Window2::PushButtonAdd_Pressed() {}
bool Window2::_FileCloseSlide_Action() { return true; }
bool Window2::_FileThumbnail_Action() { return true; }
void Window2::LoadURL(const QString&) {}
