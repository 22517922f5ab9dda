#include "mapdecoder/jpegpicture.h"

#include "mapdecoder/zeroedbitmap.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg's own error_exit ends the process. This one jumps back to the setjmp of the
// function that called into libjpeg; msg_code stays in the error manager.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void ignoreWarning(j_common_ptr, int) { }
void ignoreOutput(j_common_ptr) { }

// Owns the decompressor; destroying a decompressor that was never created is harmless.
struct Decompressor
{
    Decompressor()
    {
        cinfo.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = jumpBack;
        errors.pub.emit_message = ignoreWarning;
        errors.pub.output_message = ignoreOutput;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    int errorCode() const { return errors.pub.msg_code; }

    jpeg_decompress_struct cinfo {};
    ErrorManager errors {};
};

// Between setjmp and a libjpeg call that may jump back only trivially destructible
// objects live in these two functions, so the jump skips no destructor.
int openAndReadHeader(Decompressor &d, const QByteArray &data)
{
    if (setjmp(d.errors.jump))
        return d.errorCode();
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    return 0;
}

// The quantiser's colour map lives in libjpeg's image pool, which finishing or aborting the
// decompression frees: it is copied while it is still there.
void copyPalette(const jpeg_decompress_struct &cinfo, QList<QRgb> *palette)
{
    if (!palette || !cinfo.colormap || !palette->isEmpty())
        return;
    const int last = cinfo.out_color_components == 3 ? 2 : 0;
    for (int i = 0; i < cinfo.actual_number_of_colors; ++i)
        palette->append(qRgb(cinfo.colormap[0][i], cinfo.colormap[last / 2][i], cinfo.colormap[last][i]));
}

int decompressInto(Decompressor &d, const QByteArray &data, JSAMPROW *rows, int height, QList<QRgb> *palette)
{
    const bool quantise = palette != nullptr;
    if (openAndReadHeader(d, data) != 0)
        return d.errorCode();
    if (setjmp(d.errors.jump)) {
        copyPalette(d.cinfo, palette);
        return d.errorCode();
    }
    if (quantise) {
        d.cinfo.quantize_colors = TRUE;
        d.cinfo.desired_number_of_colors = JpegPicture::screenColours;
        d.cinfo.two_pass_quantize = TRUE;
        d.cinfo.dither_mode = JDITHER_FS;
    } else {
        d.cinfo.out_color_space = JCS_RGB;
    }
    jpeg_start_decompress(&d.cinfo);
    copyPalette(d.cinfo, palette);
    const auto outputHeight = JDIMENSION(height) < d.cinfo.output_height ? JDIMENSION(height) : d.cinfo.output_height;
    while (d.cinfo.output_scanline < outputHeight)
        jpeg_read_scanlines(&d.cinfo, rows + d.cinfo.output_scanline, outputHeight - d.cinfo.output_scanline);
    jpeg_finish_decompress(&d.cinfo);
    return 0;
}

} // namespace

std::optional<JpegPicture> JpegPicture::fromData(QByteArray data, int *errorCode)
{
    Decompressor d;
    const int code = openAndReadHeader(d, data);
    if (errorCode)
        *errorCode = code;
    if (code != 0)
        return std::nullopt;
    return JpegPicture(std::move(data), QSize(int(d.cinfo.image_width), int(d.cinfo.image_height)));
}

DecodeResult JpegPicture::decode(bool eightBitScreen) const
{
    DecodeResult result;
    result.image = zeroedBitmap(m_size, eightBitScreen ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (result.image.isNull()) {
        result.errorCode = JERR_OUT_OF_MEMORY;
        return result;
    }
    std::vector<JSAMPROW> rows(size_t(m_size.height()));
    uchar *bits = result.image.bits();
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = bits + qsizetype(y) * result.image.bytesPerLine();

    Decompressor d;
    QList<QRgb> colours;
    result.errorCode = decompressInto(d, m_data, rows.data(), m_size.height(), eightBitScreen ? &colours : nullptr);
    if (!eightBitScreen)
        return result;

    if (result.errorCode != 0) {
        const int done = int(d.cinfo.output_scanline);
        const int black = int(colours.size());
        colours << qRgb(0, 0, 0);
        for (int y = done; y < m_size.height(); ++y)
            std::memset(rows[size_t(y)], black, size_t(m_size.width()));
    }
    result.image.setColorTable(colours);
    return result;
}
