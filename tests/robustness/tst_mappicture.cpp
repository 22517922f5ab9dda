// A map picture that is cut off or corrupted: reading the header either succeeds or names
// libjpeg's message code (shown as "JPEG error #%d"); decoding always gives a bitmap of the
// header's size, with the rows decoded before a fatal error, and an 8-bit bitmap whose every
// pixel names a colour of its table.
#include "fuzz/jpegencode.h"
#include "mapdecoder/jpegpicture.h"

#include "mapdecoder/jpegerror.h"
#include "quiz/runtimeerror.h"

#include <QTest>

#include <jerror.h>

namespace {

enum class Damage { None, Empty, NotJpeg, CutInHeader, CutAt60, CutInFirstScan, CutInLastScanHeader, WidthZero,
                    BadLastScan, NoQuantTable, GarbageEntropy, GarbageWithMarkers, StrayMarker };

std::string damaged(std::string bytes, Damage damage)
{
    const auto marker = [&](char second, bool last = false) {
        const std::string m{'\xFF', second};
        return last ? bytes.rfind(m) : bytes.find(m);
    };
    switch (damage) {
    case Damage::None:
        break;
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::NotJpeg:
        bytes = "\x89PNG\r\n\x1a\n" + bytes.substr(8);
        break;
    case Damage::CutInHeader:
        bytes.resize(marker('\xC4'));
        break;
    case Damage::CutAt60:
        bytes.resize(bytes.size() * 6 / 10);
        break;
    case Damage::CutInFirstScan:
        bytes.resize((marker('\xDA') + bytes.find("\xFF\xDA", marker('\xDA') + 2)) / 2);
        break;
    case Damage::CutInLastScanHeader:
        bytes.resize(marker('\xDA', true) + 6);
        break;
    case Damage::WidthZero: {
        std::size_t sof = marker('\xC0');
        if (sof == std::string::npos)
            sof = marker('\xC2');
        bytes[sof + 7] = bytes[sof + 8] = 0;
        break;
    }
    case Damage::BadLastScan:
        // Ss of the last scan header beyond 63: an impossible progression.
        bytes[marker('\xDA', true) + 5 + 2 * std::size_t(bytes[marker('\xDA', true) + 4])] = 0x40;
        break;
    case Damage::NoQuantTable:
        for (std::size_t at = marker('\xDB'); at != std::string::npos; at = bytes.find("\xFF\xDB", at))
            bytes[at + 1] = '\xFE'; // the tables become comments
        break;
    case Damage::GarbageEntropy:
    case Damage::GarbageWithMarkers:
        // Without markers: never a 0xFF, and never a byte after one (its stuffed 0).
        for (std::size_t at = marker('\xDA') + 20; at + 2 < bytes.size(); at += 7)
            if (damage == Damage::GarbageWithMarkers || bytes[at - 1] != '\xFF')
                bytes[at] = char(at * 13 % 0x7F);
        break;
    case Damage::StrayMarker:
        bytes.replace(marker('\xDA') + 40, 2, "\xFF\xC0");
        break;
    }
    return bytes;
}

} // namespace

class MapPicture : public QObject
{
    Q_OBJECT

private slots:
    void damagedPicturesFailWithTheirCode_data();
    void damagedPicturesFailWithTheirCode();
};

void MapPicture::damagedPicturesFailWithTheirCode_data()
{
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("headerCode");
    QTest::addColumn<int>("decodeCode");
    QTest::addColumn<bool>("rowsKept"); // the top rows hold picture, not black
    QTest::newRow("sound baseline") << false << Damage::None << 0 << 0 << true;
    QTest::newRow("sound progressive") << true << Damage::None << 0 << 0 << true;
    QTest::newRow("empty data") << false << Damage::Empty << int(JERR_INPUT_EMPTY) << 0 << false;
    QTest::newRow("PNG signature") << false << Damage::NotJpeg << int(JERR_NO_SOI) << 0 << false;
    QTest::newRow("cut inside the header") << false << Damage::CutInHeader << int(JERR_SOF_NO_SOS) << 0 << false;
    // Running out of data is only a warning to libjpeg: the rest of the picture is filled in.
    QTest::newRow("baseline cut at 60 %") << false << Damage::CutAt60 << 0 << 0 << true;
    QTest::newRow("progressive cut in its first scan") << true << Damage::CutInFirstScan << 0 << 0 << true;
    // A cut scan header reads libjpeg's stand-in end marker as scan parameters: fatal.
    QTest::newRow("progressive cut in its last scan header") << true << Damage::CutInLastScanHeader << 0
                                                             << int(JERR_BAD_PROGRESSION) << false;
    QTest::newRow("width 0 in the frame header") << false << Damage::WidthZero << int(JERR_EMPTY_IMAGE) << 0 << false;
    QTest::newRow("impossible last scan") << true << Damage::BadLastScan << 0 << int(JERR_BAD_PROGRESSION) << false;
    QTest::newRow("no quantisation table") << false << Damage::NoQuantTable << 0 << int(JERR_NO_QUANT_TABLE) << false;
    QTest::newRow("garbage in the entropy data") << false << Damage::GarbageEntropy << 0 << 0 << true;
    QTest::newRow("garbage with markers in the entropy data") << false << Damage::GarbageWithMarkers << 0
                                                              << int(JERR_UNKNOWN_MARKER) << true;
    QTest::newRow("stray frame marker in the entropy data") << false << Damage::StrayMarker << 0
                                                            << int(JERR_SOF_DUPLICATE) << true;
}

void MapPicture::damagedPicturesFailWithTheirCode()
{
    QFETCH(bool, progressive);
    QFETCH(Damage, damage);
    QFETCH(int, headerCode);
    QFETCH(int, decodeCode);
    QFETCH(bool, rowsKept);
    JpegEncoding encoding;
    encoding.width = 64;
    encoding.height = 48;
    encoding.progressive = progressive;
    const std::string bytes = damaged(encodeJpeg(encoding), damage);
    int code = -1;
    const std::optional<JpegPicture> picture = JpegPicture::fromData(QByteArray::fromStdString(bytes), &code);
    QCOMPARE(code, headerCode);
    QCOMPARE(picture.has_value(), headerCode == 0);
    if (!picture) {
        QCOMPARE(JpegError(code).message(), QStringLiteral("JPEG error #%1").arg(headerCode));
        return;
    }
    QCOMPARE(picture->size(), QSize(64, 48));
    for (const bool eightBit : {false, true}) {
        const DecodeResult result = picture->decode(eightBit);
        QCOMPARE(result.errorCode, decodeCode);
        QCOMPARE(result.image.size(), QSize(64, 48));
        const QImage rgb = result.image.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(rgb.pixel(1, 1) != qRgb(0, 0, 0), rowsKept);
        if (!eightBit)
            continue;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                QVERIFY(result.image.pixelIndex(x, y) < result.image.colorCount());
    }
}

QTEST_GUILESS_MAIN(MapPicture)
#include "tst_mappicture.moc"
