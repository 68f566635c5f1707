#pragma once
// The "Update" window: compares the running version with the newest one online
// and downloads the newest build to the desktop.
#include "platform/window.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

class WindowDownload : public platform::DesktopWindow {
    Q_OBJECT
public:
    // The single update window; building it runs the whole version check.
    static WindowDownload* instance();
    static WindowDownload* existing();
    ~WindowDownload() override;

    QProgressBar* ProgressBar1() const;
    QLabel* StaticText2() const;
    QLabel* StaticText1() const;
    QPushButton* PushButton1() const;
    QPushButton* PushButton2() const;
    QLabel* StaticText3() const;
    QLineEdit* EditField1() const;
    QLabel* Label1() const;

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void Event_Opening();

private:
    WindowDownload();
    void Layout();
    void CreateControls();
};
