#include "skin/document/SkinImages.h"

#include "skin/document/ResourceStore.h"

#include <QString>

namespace {
constexpr long long kMaxImageSide = 32767;
}

std::string ImageResourceName(std::string_view fileName)
{
    QString name = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())).toLower();
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();

    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result = "I";
    for (QChar unit : base) {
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
    // Bitmaps are read by the built-in BMP reader straight away: guessing the
    // format would load and ask every image plugin first, which costs more
    // than the decoding. Data that is no bitmap after all is guessed.
    if (ImageResourceType(fileName, skinResourceType) == kBitmapResourceType) {
        QImage image = QImage::fromData(*bytes, "BMP");
        if (!image.isNull())
            return image;
    }
    return QImage::fromData(*bytes);
}

QImage RescaleForDpi(const QImage& image, int nScreenX, int nScreenY, int nLogPixelsX, int nLogPixelsY)
{
    if (image.isNull() || (nScreenX == nLogPixelsX && nScreenY == nLogPixelsY))
        return image;
    if (nLogPixelsX <= 0 || nLogPixelsY <= 0 || nScreenX <= 0 || nScreenY <= 0)
        return image;
    const long long nWidth = static_cast<long long>(image.width()) * nScreenX / nLogPixelsX;
    const long long nHeight = static_cast<long long>(image.height()) * nScreenY / nLogPixelsY;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxImageSide || nHeight > kMaxImageSide)
        return image;
    return image.scaled(static_cast<int>(nWidth), static_cast<int>(nHeight), Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}
