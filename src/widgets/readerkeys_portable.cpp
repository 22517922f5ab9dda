#include "widgets/readerkeys.h"

// Where no accessibility registry takes keys, Qt's own delivery is all there is.
class ReaderKeys
{
};

ReaderApplication::ReaderApplication(int &argc, char **argv)
    : PreloadedApplication(argc, argv)
{
}

ReaderApplication::~ReaderApplication() = default;

bool ReaderApplication::notify(QObject *receiver, QEvent *event)
{
    return QApplication::notify(receiver, event);
}
