/*
 * Reads a map picture in two steps, the file with its JPEG header and then its RGB decoding, which
 * readMapPicture chains. Every failure writes a reason into *error, so error must be valid
 * whenever one can occur.
 */
#include "mappoints/mappicture.h"

#include "mapdecoder/jpegerror.h"

#include <QCoreApplication>
#include <QFile>

std::optional<JpegPicture> readMapPictureHeader(const QString &file, QString *error)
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

std::optional<QImage> decodeMapPicture(const JpegPicture &picture, const QString &file, QString *error)
{
    // Always RGB, whatever the screen; any error code rejects the picture even though part of it
    // was decoded.
    DecodeResult decoded = picture.decode(false);
    if (decoded.errorCode != 0) {
        *error = file + QStringLiteral(": ") + JpegError(decoded.errorCode).message();
        return std::nullopt;
    }
    return decoded.image;
}

std::optional<QImage> readMapPicture(const QString &file, QString *error)
{
    const std::optional<JpegPicture> picture = readMapPictureHeader(file, error);
    if (!picture)
        return std::nullopt;
    return decodeMapPicture(*picture, file, error);
}
