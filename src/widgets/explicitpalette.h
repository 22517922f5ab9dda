#pragma once

#include <QPalette>

// The application's palette with every role of every group set explicitly. A widget given it
// takes none of its parent's colours, so the window turning yellow leaves the widget as it is.
QPalette explicitApplicationPalette();
