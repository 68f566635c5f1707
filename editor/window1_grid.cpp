// Filled in when its piece is built.
#include "editor/window1.h"

void Window1::PushButtonRefresh_Pressed() {}
void Window1::Canvas1_FocusReceived() {}
void Window1::Canvas1_DoublePressed(int, int) {}
void Window1::Canvas1_Paint(QPainter&) {}
bool Window1::Canvas1_MouseWheel(int, int, int, int) { return false; }
void Window1::ScrollBar1_ValueChanged() {}
void Window1::EditField4_TextChanged() {}
void Window1::draw(QPainter&) {}
qint64 Window1::id(qint64, qint64) { return 0; }
