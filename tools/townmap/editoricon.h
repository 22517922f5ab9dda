#pragma once

#include <QImage>

// The quiz editor's icon at size × size pixels: a folded town map with a red route on it and a
// pencil drawing it, so that beside the quiz's white page with its A, in a menu or the
// application grid, the teacher's program is told apart at a glance.
QImage editorIconPicture(int size);
