#pragma once

#include <functional>

class Application;
class QByteArray;
class TForm1;

// Start-up as the program runs it: takes in the map picture, builds Form1, shows it centred and
// active, and runs the message loop. Returns the exit code: 0, or 1 after a fatal error while
// the window was being created. `shown` runs once the window is shown (benchmarks use it).
int runTalvira(Application &app, const std::function<void(TForm1 &)> &shown = {});
// The same with map data of the caller's, for tests of a picture that cannot be read.
int runTalvira(Application &app, const QByteArray &mapData, const std::function<void(TForm1 &)> &shown = {});
// The map picture built into the program, without a copy.
QByteArray builtInMapData();
