#include "update/windowdownload.h"

#include <QPointer>

namespace {
QPointer<WindowDownload> g_window;
}

WindowDownload* WindowDownload::instance() {
    if (!g_window) {
        auto* w = new WindowDownload();
        g_window = w;
        w->Event_Opening();
    }
    return g_window;
}

WindowDownload* WindowDownload::existing() { return g_window; }

WindowDownload::WindowDownload() {
    Layout();
    CreateControls();
}

WindowDownload::~WindowDownload() {
    if (g_window == this)
        g_window = nullptr;
}

// Filled in by the update-check work.
void WindowDownload::Layout() { setWindowTitle(QStringLiteral("Update")); setContentSize(370, 200); }
void WindowDownload::CreateControls() {}
void WindowDownload::Event_Opening() {}
void WindowDownload::PushButton1_Pressed() { close(); }
void WindowDownload::PushButton2_Pressed() {}
QProgressBar* WindowDownload::ProgressBar1() const { return control<QProgressBar>("ProgressBar1"); }
QLabel* WindowDownload::StaticText2() const { return control<QLabel>("StaticText2"); }
QLabel* WindowDownload::StaticText1() const { return control<QLabel>("StaticText1"); }
QPushButton* WindowDownload::PushButton1() const { return control<QPushButton>("PushButton1"); }
QPushButton* WindowDownload::PushButton2() const { return control<QPushButton>("PushButton2"); }
QLabel* WindowDownload::StaticText3() const { return control<QLabel>("StaticText3"); }
QLineEdit* WindowDownload::EditField1() const { return control<QLineEdit>("EditField1"); }
QLabel* WindowDownload::Label1() const { return control<QLabel>("Label1"); }
