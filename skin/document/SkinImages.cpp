/*
 * Finds, decodes and resizes the images a skin refers to by file name. LoadSkinImage turns the
 * name into a resource type and a resource name, looks the bytes up and hands them to DecodeImage,
 * which picks a decoder by the leading bytes. Plain 24-bit bitmaps are unpacked here by hand;
 * other data goes to Qt. RescaleForDpi is a separate step on an image already decoded, and nothing
 * is cached between calls.
 */
#include "skin/document/SkinImages.h"

#include "skin/document/ResourceStore.h"

#include <QBuffer>
#include <QImageReader>
#include <QString>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr long long kMaxImageSide = 32767;

// Qt's reader told the format. Told only the format, it would still load and
// ask every image plugin whether it reads that format better than Qt's own
// reader; here only the reader of that format is used.
QImage readAs(const QByteArray& bytes, const char* pFormat)
{
    QBuffer buffer;
    // QBuffer ignores setData while it is open, so the data goes in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, pFormat);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
}  // namespace

std::string ImageResourceName(std::string_view fileName)
{
    QString name = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())).toLower();
    // lastIndexOf gives -1 when nothing is found, so the larger result is the last separator of
    // either kind, or -1 for a bare name.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    // Searched after the directory is cut off, so a dot in a folder name is not taken for the
    // start of the extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();

    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result = "I";
    for (QChar unit : base) {
        // Low byte first: U+0436 gives 36 then 04 and adds "3604", while an ASCII letter such as m
        // has a zero high byte and adds just "6D".
        for (unsigned byte : {unsigned(unit.unicode() & 0xFF), unsigned(unit.unicode() >> 8)}) {
            if (byte == 0)
                continue;
            result += kHex[byte >> 4];
            result += kHex[byte & 0xF];
        }
    }
    result += extension.toStdString();
    return result;
}

std::string_view ImageResourceType(std::string_view fileName, std::string_view skinResourceType)
{
    const QString name = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
    return name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? kBitmapResourceType : skinResourceType;
}

QImage LoadSkinImage(std::string_view fileName, std::string_view skinResourceType)
{
    if (fileName.empty())
        return {};
    const auto bytes =
        CurrentResources().Find(ImageResourceType(fileName, skinResourceType), ImageResourceName(fileName));
    if (!bytes)
        return {};
    return DecodeImage(*bytes);
}

QByteArray ImageFormatOf(const QByteArray& bytes)
{
    // The size is tested first so that a short file is not read past its end; it is passed
    // explicitly because the ICO patterns contain zero bytes.
    const auto starts = [&bytes](const char* pMagic, qsizetype nSize) {
        return bytes.size() >= nSize && std::equal(pMagic, pMagic + nSize, bytes.constData());
    };
    if (starts("BM", 2))
        return "BMP";
    if (starts("\x89PNG\r\n\x1A\n", 8))
        return "PNG";
    if (starts("\xFF\xD8\xFF", 3))
        return "JPEG";
    if (starts("GIF87a", 6) || starts("GIF89a", 6))
        return "GIF";
    if (starts("\0\0\1\0", 4) || starts("\0\0\2\0", 4))
        return "ICO";
    return {};
}

QImage DecodeImage(const QByteArray& bytes)
{
    // Guessing the format would load and ask every image plugin first, which
    // costs more than decoding.
    const QByteArray format = ImageFormatOf(bytes);
    if (format == "BMP")
        return DecodeBitmap(bytes);
    return format.isEmpty() ? QImage::fromData(bytes) : readAs(bytes, format.constData());
}

QImage DecodeBitmap(const QByteArray& bytes)
{
    constexpr qsizetype kInfoEnd = 14 + 40;  // file header and BITMAPINFOHEADER
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const auto u16 = [p](int n) { return qFromLittleEndian<quint16>(p + n); };
    const auto u32 = [p](int n) { return qFromLittleEndian<quint32>(p + n); };
    const auto i32 = [p](int n) { return qFromLittleEndian<qint32>(p + n); };
    // The size test comes first because the later reads reach into the 54 header bytes. The fields
    // are the info header's size, the planes, the bits per pixel and the compression.
    const bool bPlain = bytes.size() >= kInfoEnd && p[0] == 'B' && p[1] == 'M' && u32(14) >= 40 && u16(26) == 1
                        && u16(28) == 24 && u32(30) == 0;
    if (!bPlain)
        return readAs(bytes, "BMP");
    const qint64 nWidth = i32(18);
    const qint64 nSignedHeight = i32(22);
    const qint64 nHeight = nSignedHeight < 0 ? -nSignedHeight : nSignedHeight;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const qint64 nStride = (nWidth * 3 + 3) / 4 * 4;
    const qint64 nOffset = u32(10);
    // The side limits are tested before the product is formed, which keeps it well within 64 bits;
    // the last test ensures that all rows lie inside the data.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxImageSide || nHeight > kMaxImageSide || nOffset < kInfoEnd
        || nOffset > bytes.size() || nStride * nHeight > bytes.size() - nOffset)
        return readAs(bytes, "BMP");

    QImage image(static_cast<int>(nWidth), static_cast<int>(nHeight), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height(); ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const qint64 nRow = nSignedHeight < 0 ? y : nHeight - 1 - y;
        const uchar* pSource = p + nOffset + nRow * nStride;
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Pixels are stored blue, green, red.
        for (int x = 0; x < image.width(); ++x, pSource += 3)
            pLine[x] = qRgb(pSource[2], pSource[1], pSource[0]);
    }
    if (i32(38) > 0 && i32(42) > 0) {
        image.setDotsPerMeterX(i32(38));
        image.setDotsPerMeterY(i32(42));
    }
    return image;
}

QImage RescaleForDpi(const QImage& image, int nScreenX, int nScreenY, int nLogPixelsX, int nLogPixelsY)
{
    if (image.isNull() || (nScreenX == nLogPixelsX && nScreenY == nLogPixelsY))
        return image;
    if (nLogPixelsX <= 0 || nLogPixelsY <= 0 || nScreenX <= 0 || nScreenY <= 0)
        return image;
    // Multiplied before dividing to keep the fraction: 15 pixels taken from 96 to 120 dpi give
    // 1800 / 96 = 18, whereas 120 / 96 alone would truncate to 1.
    const long long nWidth = static_cast<long long>(image.width()) * nScreenX / nLogPixelsX;
    const long long nHeight = static_cast<long long>(image.height()) * nScreenY / nLogPixelsY;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxImageSide || nHeight > kMaxImageSide)
        return image;
    return image.scaled(static_cast<int>(nWidth), static_cast<int>(nHeight), Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}
