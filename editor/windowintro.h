#pragma once
#include "platform/window.h"

#include <QLabel>
#include <QPushButton>

// The about box: purpose, instructions, version; "OK" shows the main window.
class WindowIntro : public platform::DesktopWindow {
    Q_OBJECT
public:
    static WindowIntro* instance();
    static WindowIntro* existing();
    ~WindowIntro() override;

    platform::DesktopCanvas* Canvas1() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QLabel* Label3() const;
    QPushButton* PushButton1() const;
    QPushButton* PushButton2() const;

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void Event_Opening();

protected:
    void Event_Closing() override;

private:
    WindowIntro();
    void Layout();
    void CreateControls();
};

// The bundle's icon image, cached; loaded again while the cache holds nothing.
QImage pagewickicon();
