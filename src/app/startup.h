#pragma once

#include <functional>

class Application;
class TForm1;

// Start-up as the program runs it: takes in the map picture, builds Form1, shows it centred and
// active, and runs the message loop. Returns the exit code: 0, or 1 after a fatal error while
// the window was being created. `shown` runs once the window is shown (benchmarks use it).
int runTalvira(Application &app, const std::function<void(TForm1 &)> &shown = {});
