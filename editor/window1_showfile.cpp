// Filled in when its piece is built.
#include "editor/window1.h"

void Window1::PushButtonSaveShow_Pressed() {}
void Window1::PushButtonOpen_Pressed() {}
