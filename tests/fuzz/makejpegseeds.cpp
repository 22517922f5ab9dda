// Writes the seed pictures of the JPEG fuzz target: small pictures of every kind the decoder
// takes, encoded here with libjpeg.
//   make_jpeg_seeds FOLDER
#include "jpegencode.h"

#include <cstdio>
#include <string>

// keep below 100 writes only that share of the picture's bytes, a file cut off.
static bool writeSeed(const std::string &folder, const char *name, const JpegEncoding &encoding, int keep = 100)
{
    std::string bytes = encodeJpeg(encoding);
    // Cuts the picture to keep percent of its bytes, rounding down: with keep 60, a 1000-byte
    // picture keeps 600 bytes, and 100 leaves it whole.
    bytes.resize(bytes.size() * std::size_t(keep) / 100);
    // Binary mode, so the bytes reach the file unchanged on every platform.
    std::FILE *file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and a failed close also counts as failure,
    // since buffered bytes may not have reached the file.
    return std::fclose(file) == 0 && written;
}

int main(int argc, char **argv)
{
    // Exit code 2 marks wrong usage, apart from 1 for a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    JpegEncoding baseline;
    JpegEncoding progressive;
    progressive.progressive = true;
    progressive.width = 24;
    progressive.comment = "seed";
    JpegEncoding grey;
    grey.components = 1;
    grey.width = 9;
    grey.height = 7;
    JpegEncoding restarts;
    restarts.restartInterval = 1;
    restarts.width = 32;
    restarts.height = 8;
    JpegEncoding arithmetic;
    arithmetic.arithmetic = true;
    arithmetic.progressive = true;
    arithmetic.width = 17;
    arithmetic.height = 13;
    JpegEncoding full;
    full.horizontalSampling = 1;
    full.verticalSampling = 1;
    full.optimise = true;
    full.quality = 95;
    full.width = 8;
    full.height = 8;
    JpegEncoding cmyk;
    cmyk.components = 4;
    cmyk.width = 8;
    cmyk.height = 8;
    // The && chain stops at the first failed write, so no later seeds are written after it; the
    // last seed reuses the progressive settings, cut to 60 percent.
    const bool ok = writeSeed(folder, "baseline-420", baseline) && writeSeed(folder, "progressive", progressive)
        && writeSeed(folder, "grey", grey) && writeSeed(folder, "restarts", restarts)
        && writeSeed(folder, "arithmetic-progressive", arithmetic) && writeSeed(folder, "444-optimised", full)
        && writeSeed(folder, "cmyk", cmyk) && writeSeed(folder, "progressive-cut", progressive, 60);
    return ok ? 0 : 1;
}
