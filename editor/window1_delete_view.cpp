// Filled in when its piece is built.
#include "editor/window1.h"

void Window1::PushButtonDelete_Pressed() {}
void Window1::PushButtonView_Pressed() {}
