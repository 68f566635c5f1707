#pragma once
#include "platform/menu.h"

// The one menu bar: "File" and "Edit".
class MenuBar1 : public platform::MenuItem {
public:
    static MenuBar1* instance();
    static int constructions(); // how often the bar was built (once)

private:
    MenuBar1();
    void Untitled0(); // the File menu
    void Untitled1(); // the Edit menu
};
