// Filled in when its piece is built.
#include "editor/window1.h"

void Window1::PushButtonAdd_Pressed() {}
