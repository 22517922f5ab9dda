#pragma once

#include <thread>

// Reads the system's font configuration, its files and its font caches, on a thread of its own
// from its construction on. Qt reads it when the first text is measured, after the application
// object has connected to the window system; built before the application object, the reading is
// done while that connection is made, mostly waiting on the window system. wait() returns once it
// is read; the destructor waits too.
class FontConfigurationPreload
{
public:
    FontConfigurationPreload();

    void wait();

private:
    std::jthread m_reader;
};
