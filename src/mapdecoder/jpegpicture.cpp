#include "mapdecoder/jpegpicture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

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

// A progressive picture keeps all its coefficients until the last scan: for the map 35 MB in
// arrays that libjpeg's memory manager takes from malloc in small pages, one fault per 4 KB,
// which costs as much as a tenth of the decoding. The arrays are asked for through the
// manager's method table, which the library lets its user replace; the wrappers below note
// each large array and, once the manager has allocated them, ask the kernel for huge pages over
// each one, as for the bitmap. Each array is one allocation (libjpeg allocates up to a gigabyte in
// one piece), so only the array's own pages are advised; the advice changes no byte of them.
struct HugeCoefficients
{
    struct Array
    {
        jvirt_barray_ptr handle;
        size_t bytes;
    };
    static constexpr size_t worthAdvising = size_t(4) << 20;
    static constexpr size_t onePiece = 1000000000;

    static HugeCoefficients &of(j_common_ptr cinfo) { return *static_cast<HugeCoefficients *>(cinfo->client_data); }

    static jvirt_barray_ptr request(j_common_ptr cinfo, int pool, boolean preZero, JDIMENSION blocksPerRow,
                                    JDIMENSION rows, JDIMENSION maxAccess)
    {
        HugeCoefficients &self = of(cinfo);
        const jvirt_barray_ptr handle = self.originalRequest(cinfo, pool, preZero, blocksPerRow, rows, maxAccess);
        const size_t bytes = size_t(blocksPerRow) * rows * sizeof(JBLOCK);
        if (bytes >= worthAdvising && bytes < onePiece && self.count < std::size(self.arrays))
            self.arrays[self.count++] = Array { handle, bytes };
        return handle;
    }

    static void realize(j_common_ptr cinfo)
    {
        HugeCoefficients &self = of(cinfo);
        self.originalRealize(cinfo);
        const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
        for (size_t i = 0; i < self.count; ++i) {
            // The first row's address is where the array's one piece begins.
            const JBLOCKARRAY first = cinfo->mem->access_virt_barray(cinfo, self.arrays[i].handle, 0, 1, TRUE);
            const auto start = reinterpret_cast<uintptr_t>(first[0]);
            const uintptr_t from = (start + page - 1) & ~(page - 1);
            const uintptr_t to = (start + self.arrays[i].bytes) & ~(page - 1);
            if (to > from)
                madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
        }
    }

    void install(j_decompress_ptr cinfo)
    {
        originalRequest = cinfo->mem->request_virt_barray;
        originalRealize = cinfo->mem->realize_virt_arrays;
        cinfo->client_data = this;
        cinfo->mem->request_virt_barray = request;
        cinfo->mem->realize_virt_arrays = realize;
    }

    decltype(jpeg_memory_mgr::request_virt_barray) originalRequest = nullptr;
    decltype(jpeg_memory_mgr::realize_virt_arrays) originalRealize = nullptr;
    Array arrays[4] {};
    size_t count = 0;
};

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
    HugeCoefficients huge;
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
    d.huge.install(&d.cinfo);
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

// The bitmap lives in its own anonymous mapping: the kernel hands it out zero-filled (black
// where decoding stops early), and huge pages cut the cost of faulting in 35 MB.
struct Mapping
{
    void *address;
    size_t length;
};

void unmapBitmap(void *info)
{
    const std::unique_ptr<Mapping> mapping(static_cast<Mapping *>(info));
    munmap(mapping->address, mapping->length);
}

QImage zeroedImage(QSize size, QImage::Format format)
{
    const int depthBytes = format == QImage::Format_Indexed8 ? 1 : 3;
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depthBytes + 3) & ~qsizetype(3);
    const size_t length = size_t(bytesPerLine) * size_t(size.height());
    if (length == 0)
        return {};
    void *address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return {};
    madvise(address, length, MADV_HUGEPAGE);
    return QImage(static_cast<uchar *>(address), size.width(), size.height(), bytesPerLine, format,
                  unmapBitmap, new Mapping { address, length });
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
    result.image = zeroedImage(m_size, eightBitScreen ? QImage::Format_Indexed8 : QImage::Format_RGB888);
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
