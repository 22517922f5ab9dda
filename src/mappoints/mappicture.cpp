#include "mappoints/mappicture.h"

#include "mapdecoder/jpegerror.h"
#include "mapdecoder/jpegpicture.h"

#include <QCoreApplication>
#include <QFile>

namespace {

std::optional<JpegPicture> readPicture(const QString &file, QString *error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("MapPicture", "cannot read the map picture %1").arg(file);
        return std::nullopt;
    }
    int code = 0;
    std::optional<JpegPicture> picture = JpegPicture::fromData(in.readAll(), &code);
    if (!picture)
        *error = file + QStringLiteral(": ") + JpegError(code).message();
    return picture;
}

} // namespace

std::optional<QSize> readMapPictureSize(const QString &file, QString *error)
{
    const std::optional<JpegPicture> picture = readPicture(file, error);
    if (!picture)
        return std::nullopt;
    return picture->size();
}

std::optional<QImage> readMapPicture(const QString &file, QString *error)
{
    const std::optional<JpegPicture> picture = readPicture(file, error);
    if (!picture)
        return std::nullopt;
    DecodeResult decoded = picture->decode(false);
    if (decoded.errorCode != 0) {
        *error = file + QStringLiteral(": ") + JpegError(decoded.errorCode).message();
        return std::nullopt;
    }
    return decoded.image;
}
