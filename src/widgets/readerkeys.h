#pragma once

#include "widgets/fontpreload.h"

#include <QApplication>

#include <memory>

class ReaderKeys;

namespace readerapplication_detail {

// A base class is built before the next one: the font configuration is read while Qt's
// application object connects to the window system, and has been read once it has.
class PreloadedApplication : private FontConfigurationPreload, public QApplication
{
public:
    PreloadedApplication(int &argc, char **argv) : QApplication(argc, argv) { wait(); }
};

} // namespace readerapplication_detail

// The application object of a program with a window: before a key reaches the window, a screen
// reader that listens for keys is asked whether it takes the key (its own commands, such as the
// keypad's review keys), and the key goes on, in the order typed, only if the reader leaves it.
//
// Qt's bridge asks too, but waits 100 ms for the answer and then hands that key and every key still
// waiting to the window. A reader that is busy longer (reading a window out on a slow school
// machine) has its review commands move the route row's cell and type into it. Here each key waits
// for its own answer as long as the accessibility registry waits for the reader. Without a reader
// listening for keys, keys are delivered at once, as before.
//
// Its font configuration is read beside Qt's connection to the window system (FontConfigurationPreload).
class ReaderApplication : public readerapplication_detail::PreloadedApplication
{
    Q_OBJECT
public:
    ReaderApplication(int &argc, char **argv);
    ~ReaderApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::unique_ptr<ReaderKeys> m_readerKeys;
};
