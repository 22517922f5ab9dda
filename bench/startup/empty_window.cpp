// The reference: an empty Qt window that shows, becomes active and quits.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 538);
    window.show();
    window.activateWindow();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.isActiveWindow())
            app.quit();
    });
    poll.start(0);
    return app.exec();
}
