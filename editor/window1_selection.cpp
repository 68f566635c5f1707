// Filled in when its piece is built.
#include "editor/window1.h"

void Window1::Canvas1_MouseUp(int, int) {}
bool Window1::Canvas1_MouseDown(int, int) { return true; }
void Window1::PushButtonMove_Pressed() {}
