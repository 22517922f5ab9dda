/*
 * Starts the program: decodes the map picture from the application's resources. When decoding
 * fails, it shows a fatal start-up box with the JPEG error code and returns 1 without building the
 * window. Otherwise it builds TForm1 on the stack, shows it centred and active, calls the optional
 * hook and runs the event loop.
 */
#include "startup.h"

#include "Unit1.h"
#include "application.h"
#include "apptitle.h"
#include "errorbox.h"
#include "jpegpicture.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray mapData()
{
    QFile file(QStringLiteral(":/map.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int failStartup(const Application &app, int jpegCode)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const auto address = reinterpret_cast<quintptr>(&runTalvira);
    showFatalStartupBox(fatalErrorText(QStringLiteral("EJPEG"), module, address,
                                       QStringLiteral("JPEG error #%1").arg(jpegCode)));
    Q_UNUSED(app);
    return 1;
}

} // namespace

int runTalvira(Application &app, const std::function<void(TForm1 &)> &shown)
{
    int jpegCode = 0;
    std::optional<JpegPicture> map = JpegPicture::fromData(mapData(), &jpegCode);
    if (!map)
        return failStartup(app, jpegCode);

    TForm1 form(*map);
    form.showCentred();
    if (shown)
        shown(form);
    return app.exec();
}
