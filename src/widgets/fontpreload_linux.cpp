#include "widgets/fontpreload.h"

#include <fontconfig/fontconfig.h>

// fontconfig loads its configuration once per process and guards that itself: should Qt ask
// before this thread is done, both read it and one copy is dropped.
FontConfigurationPreload::FontConfigurationPreload() : m_reader([] { FcInit(); }) { }

void FontConfigurationPreload::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}
