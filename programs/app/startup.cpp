/*
 * Takes the map picture from the resources and reads it into a JpegPicture. If that fails, it
 * shows a fatal start-up box and returns 1. Otherwise it builds the window, shows it, and returns
 * whatever the event loop returns.
 */
#include "app/startup.h"

#include "app/Unit1.h"
#include "app/application.h"
#include "app/applicationtexts.h"
#include "mapdecoder/jpegerror.h"
#include "mapdecoder/jpegpicture.h"
#include "quiz/runtimeerror.h"
#include "widgets/errorbox.h"

#include <QResource>
#include <QFileInfo>

namespace {

int failStartup(const RuntimeError &error)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The function's own address fills the "at" part of the fatal text.
    const auto address = reinterpret_cast<quintptr>(&failStartup);
    showFatalStartupBox(fatalErrorText(QString::fromLatin1(error.className()), module, address, error.message()));
    return 1;
}

} // namespace

QByteArray builtInMapData()
{
    const QResource resource(QStringLiteral(":/map.jpg"));
    // A missing resource gives an empty array here rather than an error.
    if (!resource.isValid())
        return QByteArray();
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
    return resource.uncompressedData();
}

int runTalvira(Application &app, const std::function<void(TForm1 &)> &shown)
{
    return runTalvira(app, builtInMapData(), shown);
}

int runTalvira(Application &app, const QByteArray &mapData, const std::function<void(TForm1 &)> &shown)
{
    int jpegCode = 0;
    // jpegCode is read only when no picture comes back, and becomes the JpegError that failStartup
    // shows.
    std::optional<JpegPicture> map = JpegPicture::fromData(mapData, &jpegCode);
    if (!map)
        return failStartup(JpegError(jpegCode));

    // Form1 lives in this frame, so the window lasts for all of app.exec().
    TForm1 Form1(*map);
    Form1.showCentred();
    if (shown)
        shown(Form1);
    return app.exec();
}
