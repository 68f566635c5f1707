// Handlers not built yet; each moves to its own file when it is.
#include "editor/window1.h"

// Does nothing when pressed.
void Window1::PushButtonRefresh_Pressed() {}
void Window1::Canvas1_FocusReceived() {}
void Window1::Canvas1_MouseUp(int, int) {}
// Returns true for every press and does nothing else.
bool Window1::Canvas1_MouseDown(int, int) { return true; }
void Window1::Canvas1_DoublePressed(int, int) {}
void Window1::Canvas1_Paint(QPainter&) {}
// Returns false for every wheel turn, whatever the position and deltas.
bool Window1::Canvas1_MouseWheel(int, int, int, int) { return false; }
void Window1::ScrollBar1_ValueChanged() {}
void Window1::PushButtonSaveShow_Pressed() {}
void Window1::PushButtonDelete_Pressed() {}
void Window1::PushButtonAdd_Pressed() {}
void Window1::PushButtonOpen_Pressed() {}
void Window1::PushButtonContents_Pressed() {}
void Window1::PushButtonOpenFolder_Pressed() {}
void Window1::PushButtonView_Pressed() {}
void Window1::EditField4_TextChanged() {}
void Window1::PushButtonMove_Pressed() {}
// Paints nothing.
void Window1::draw(QPainter&) {}
// Gives 0 whatever the two arguments are.
qint64 Window1::id(qint64, qint64) { return 0; }
