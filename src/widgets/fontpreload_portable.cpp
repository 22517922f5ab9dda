#include "widgets/fontpreload.h"

// Elsewhere the platform's fonts are Qt's own business.
FontConfigurationPreload::FontConfigurationPreload() = default;

void FontConfigurationPreload::wait() { }
