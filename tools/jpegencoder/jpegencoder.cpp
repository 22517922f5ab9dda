/*
 * Compresses raw pixel rows into an in-memory JPEG file with libjpeg. The general overload fills a
 * compressor from JpegSettings, writes an optional comment marker right after the headers and
 * feeds the rows one scanline at a time. The QImage overload converts the picture to 24-bit RGB
 * and maps a JpegCoding choice onto the settings before calling the general one.
 */
#include "jpegencoder/jpegencoder.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

QByteArray encodeJpeg(const std::uint8_t *pixels, qsizetype bytesPerLine, int width, int height, int components,
                      const JpegSettings &settings)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // jpeg_mem_dest allocates and grows this buffer itself; after jpeg_finish_compress, buffer and
    // size describe the whole file, and the buffer is released with free.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    // jpeg_set_defaults reads in_color_space to pick the stored colour space, so the component
    // count and colour space must be set before it, and every setting below must come after it or
    // it would be reset.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, settings.quality, TRUE);
    if (settings.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = settings.arithmetic ? TRUE : FALSE;
    cinfo.optimize_coding = settings.optimise ? TRUE : FALSE;
    cinfo.restart_interval = static_cast<unsigned int>(settings.restartInterval);
    // Sampling factors are touched only for three components, so grey and CMYK keep libjpeg's
    // defaults.
    if (components == 3) {
        cinfo.comp_info[0].h_samp_factor = settings.horizontalSampling;
        cinfo.comp_info[0].v_samp_factor = settings.verticalSampling;
    }
    if (settings.dotsPerInch > 0) {
        // A density_unit of 1 means dots per inch in the JFIF header.
        cinfo.density_unit = 1;
        cinfo.X_density = UINT16(settings.dotsPerInch);
        cinfo.Y_density = UINT16(settings.dotsPerInch);
    }
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts markers only between jpeg_start_compress and the first scanline, which is
    // why the comment is written here.
    if (!settings.comment.empty())
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(settings.comment.data()),
                          unsigned(settings.comment.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are found by bytesPerLine rather than width times components, so padded strides,
        // such as QImage's 4-byte-aligned lines, are followed.
        JSAMPROW row = const_cast<JSAMPROW>(pixels + qsizetype(cinfo.next_scanline) * bytesPerLine);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The QByteArray constructor copies the bytes, so freeing the buffer afterwards is fine.
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

QByteArray encodeJpeg(const QImage &source, int quality, JpegCoding coding, std::string_view comment)
{
    // RGB888 gives exactly the three one-byte components that are passed below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    JpegSettings settings;
    settings.quality = quality;
    settings.progressive = coding == JpegCoding::Progressive;
    // Both OptimisedBaseline and Progressive get fitted Huffman tables; only Baseline keeps the
    // standard ones.
    settings.optimise = coding != JpegCoding::Baseline;
    settings.dotsPerInch = 72;
    settings.comment = comment;
    return encodeJpeg(image.constBits(), image.bytesPerLine(), image.width(), image.height(), 3, settings);
}
