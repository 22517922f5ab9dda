/*
 * Wraps the shared encoder with this map's fixed coding settings, and searches for the quality
 * whose file lands nearest a target size.
 */
#include "townmap/jpegwriter.h"

#include "jpegencoder/jpegencoder.h"

#include <cstdlib>

QByteArray encodeJpeg(const QImage &image, int quality)
{
    return encodeJpeg(image, quality, JpegCoding::OptimisedBaseline, "Talvira townmap");
}

int qualityNearSize(const QImage &image, qsizetype targetBytes, QByteArray *encoded)
{
    // The binary search assumes size grows with quality, and over 50..98 it encodes at most six
    // times. It starts at 74 and keeps whichever file came nearest the target.
    int low = 50, high = 98;
    QByteArray best;
    int bestQuality = low;
    while (low <= high) {
        const int mid = (low + high) / 2;
        QByteArray data = encodeJpeg(image, mid);
        if (best.isEmpty() || std::abs(data.size() - targetBytes) < std::abs(best.size() - targetBytes)) {
            best = data;
            bestQuality = mid;
        }
        if (data.size() < targetBytes)
            low = mid + 1;
        else
            high = mid - 1;
    }
    *encoded = best;
    return bestQuality;
}
