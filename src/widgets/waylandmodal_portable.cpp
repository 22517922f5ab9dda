#include "widgets/waylandmodal.h"

// Where no Wayland client library is built in, the window system places the dialogs as it does.
void installWaylandModal(QApplication &)
{
}
