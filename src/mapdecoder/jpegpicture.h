#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

// The outcome of decoding: the full-size bitmap and libjpeg's message code of a fatal
// error, 0 when there was none. After an error the rows decoded before it stay and the
// rest of the bitmap is black.
struct DecodeResult
{
    QImage image;
    int errorCode = 0;
};

// A JPEG picture held as its complete file bytes, of which only the header has been read.
// fromData() rejects data whose header libjpeg cannot read; decode() turns the bytes into
// a bitmap at full size: 24-bit RGB, or for an 8-bit screen 236 dithered palette colours.
class JpegPicture
{
public:
    static constexpr int screenColours = 236;

    static std::optional<JpegPicture> fromData(QByteArray data, int *errorCode = nullptr);

    QSize size() const { return m_size; }
    const QByteArray &data() const { return m_data; }

    DecodeResult decode(bool eightBitScreen) const;

private:
    JpegPicture(QByteArray data, QSize size) : m_data(std::move(data)), m_size(size) { }

    QByteArray m_data;
    QSize m_size;
};
