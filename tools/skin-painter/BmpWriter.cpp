#include "BmpWriter.h"

#include <cstdint>

namespace {

void putU16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void putU32(QByteArray& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Two zero bytes follow the pixel rows, as in the bitmaps the skin was first
// drawn with: the resource a Windows build embeds (the file less its file
// header) then keeps their byte counts.
constexpr std::uint32_t kTrailerSize = 2;
constexpr std::uint32_t kPixelsPerMetre96Dpi = 3780;

}  // namespace

QByteArray encodeBmp24(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const std::uint32_t width = static_cast<std::uint32_t>(rgb.width());
    const std::uint32_t height = static_cast<std::uint32_t>(rgb.height());
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    const std::uint32_t fileSize = offset + pixelBytes + kTrailerSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(fileSize));
    out.append("BM", 2);
    putU32(out, fileSize);
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, offset);

    putU32(out, kInfoHeaderSize);
    putU32(out, width);
    putU32(out, height);  // positive: rows run bottom-up
    putU16(out, 1);       // planes
    putU16(out, 24);      // bits per pixel
    putU32(out, 0);       // BI_RGB, no compression
    putU32(out, pixelBytes);
    putU32(out, kPixelsPerMetre96Dpi);
    putU32(out, kPixelsPerMetre96Dpi);
    putU32(out, 0);  // colours used
    putU32(out, 0);  // important colours

    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad)
            out.append('\0');
    }
    out.append(kTrailerSize, '\0');
    return out;
}
