// The references: an empty Qt window that shows, becomes active and quits, and the same window
// with one line of text, which pays for loading the font database as every window with text does.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 538);
#ifdef WITH_TEXT
    QLabel text(QStringLiteral("Тальвира"), &window);
#endif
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
