#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

// Encodes a small deterministic picture with libjpeg into memory, for seeds and tests made by
// our own hands. Components 1 (grey), 3 (RGB in, YCbCr stored) or 4 (CMYK).
struct JpegEncoding
{
    int width = 16;
    int height = 16;
    int components = 3;
    int quality = 75;
    bool progressive = false;
    bool arithmetic = false;
    bool optimise = false;
    int restartInterval = 0;
    int horizontalSampling = 2; // of the first component; the others 1
    int verticalSampling = 2;
    const char *comment = nullptr;
};

inline std::string encodeJpeg(const JpegEncoding &e)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(e.width);
    cinfo.image_height = JDIMENSION(e.height);
    cinfo.input_components = e.components;
    cinfo.in_color_space = e.components == 1 ? JCS_GRAYSCALE : e.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, e.quality, TRUE);
    if (e.progressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = e.arithmetic ? TRUE : FALSE;
    cinfo.optimize_coding = e.optimise ? TRUE : FALSE;
    cinfo.restart_interval = static_cast<unsigned int>(e.restartInterval);
    if (e.components == 3) {
        cinfo.comp_info[0].h_samp_factor = e.horizontalSampling;
        cinfo.comp_info[0].v_samp_factor = e.verticalSampling;
    }
    jpeg_start_compress(&cinfo, TRUE);
    if (e.comment)
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(e.comment),
                          static_cast<unsigned int>(std::string(e.comment).size()));
    std::vector<JSAMPLE> row(std::size_t(e.width * e.components));
    for (int y = 0; y < e.height; ++y) {
        for (int x = 0; x < e.width; ++x)
            for (int c = 0; c < e.components; ++c)
                row[std::size_t(x * e.components + c)] = JSAMPLE((x * 37 + y * 11 + c * 80 + (x ^ y) * 5) & 0xFF);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char *>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}
