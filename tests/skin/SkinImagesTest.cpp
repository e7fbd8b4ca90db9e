/*
 * Turns skin image file names into resource names and types, decodes the bytes stored there and
 * stretches control images to the screen's resolution, checking each step against known results.
 * The lookup test fills a CMemoryResourceStore, makes it current and goes through LoadSkinImage,
 * while the decoding tests hand bytes straight to the decoders. Those bytes come from encoded(),
 * where Qt writes the file, or from handMadeBitmap(), where the place of each header field is
 * known. For bitmaps Qt's own reader is the reference.
 */
#include "skin/document/SkinImages.h"
#include "skin/document/ResourceStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The expected name is "I", two or four hex digits per UTF-16 unit, then the lower-cased
// extension: "LOGO.BMP" becomes logo, 6C 6F 67 6F, so I6C6F676F.bmp. Folders go, with either
// slash, and only the last dot splits off the extension, so "a.b.png" keeps its first dot as 2E.
TEST(SkinImagesTest, ResourceNamesEncodeTheLowerCasedBaseName)
{
    struct Case
    {
        // UTF-8: the escaped cases below are one character of two or three bytes each.
        const char* fileName;
        const char* expected;
    } cases[] = {
        {"main_bg.bmp", "I6D61696E5F6267.bmp"},
        {"Restore_N.bmp", "I726573746F72655F6E.bmp"},
        {"LOGO.BMP", "I6C6F676F.bmp"},
        {"images\\logo.png", "I6C6F676F.png"},
        {"images/sub/logo.jpg", "I6C6F676F.jpg"},
        {"a.b.png", "I612E62.png"},
        {"noext", "I6E6F657874"},
        {"\xE5\x9B\xBE.bmp", "IFE56.bmp"},  // U+56FE: low byte, then high byte
        {"\xC3\xA9.bmp", "IE9.bmp"},        // U+00E9: the zero high byte is dropped
        {"\xC3\x89.bmp", "IE9.bmp"},        // U+00C9 lower-cases to U+00E9
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageResourceName(c.fileName), c.expected) << c.fileName;
}

TEST(SkinImagesTest, BitmapsLiveUnderTheBitmapTypeOthersUnderTheSkinsType)
{
    EXPECT_EQ(ImageResourceType("a.bmp", "SkinKitSkin"), "BITMAP");
    EXPECT_EQ(ImageResourceType("a.BmP", "SkinKitSkin"), "BITMAP");
    EXPECT_EQ(ImageResourceType("a.png", "SkinKitSkin"), "SkinKitSkin");
    // Without a dot there is no extension, so the name does not count as a bitmap.
    EXPECT_EQ(ImageResourceType("bmp", "SkinKitSkin"), "SkinKitSkin");
}

// The result of save() is not looked at: a format Qt cannot write leaves the array empty, which a
// caller has to check.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(SkinImagesTest, ImagesAreDecodedFromTheCurrentResources)
{
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    CMemoryResourceStore store;
    store.Add("BITMAP", "I6D61696E5F6267.bmp", encoded(red, "BMP"));
    store.Add("SkinKitSkin", "I6C6F676F.png", encoded(red, "PNG"));
    store.Add("SkinKitSkin", "I6C6F676F.bmp", encoded(red, "BMP"));  // a bitmap is never looked for here
    // The name encodes "broken", so the lookup succeeds and the null image further down comes from
    // decoding.
    store.Add("BITMAP", "I62726F6B656E.bmp", "not an image");
    SetCurrentResources(&store);

    EXPECT_EQ(LoadSkinImage("main_bg.bmp", "SkinKitSkin").size(), QSize(3, 2));
    EXPECT_EQ(LoadSkinImage("Logo.png", "SkinKitSkin").pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(LoadSkinImage("logo.bmp", "SkinKitSkin").isNull());
    EXPECT_TRUE(LoadSkinImage("Logo.png", "OtherType").isNull());
    EXPECT_TRUE(LoadSkinImage("broken.bmp", "SkinKitSkin").isNull());
    EXPECT_TRUE(LoadSkinImage("", "SkinKitSkin").isNull());
    // The store is a local variable, so it must stop being current before it goes out of scope.
    SetCurrentResources(nullptr);
}

// A 24-bit bitmap file written by hand: width x height pixels whose colour
// names their column and row, stored bottom-up or (negative height) top-down,
// rows padded to four bytes.
QByteArray handMadeBitmap(int nWidth, int nHeight, bool bTopDown)
{
    // Rounds a row up to a multiple of four: width 5 gives 15 bytes, (15 + 3) / 4 * 4 = 16, one
    // byte of padding.
    const int nStride = (nWidth * 3 + 3) / 4 * 4;
    // 54 bytes are the 14-byte file header and the 40-byte info header. The zero fill also sets
    // the fields not written below, among them the compression field, where zero means
    // uncompressed.
    QByteArray bytes(54 + nStride * nHeight, '\0');
    auto put32 = [&bytes](int n, qint32 v) { qToLittleEndian<qint32>(v, bytes.data() + n); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<qint32>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, nWidth);
    put32(22, bTopDown ? -nHeight : nHeight);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    for (int y = 0; y < nHeight; ++y) {
        // Bottom-up files store the last row first: with three rows, y = 0 lands in stored row 2.
        char* pRow = bytes.data() + 54 + nStride * (bTopDown ? y : nHeight - 1 - y);
        for (int x = 0; x < nWidth; ++x) {
            pRow[3 * x] = static_cast<char>(y);          // blue
            pRow[3 * x + 1] = static_cast<char>(x);      // green
            pRow[3 * x + 2] = static_cast<char>(x + y);  // red
        }
    }
    return bytes;
}

TEST(SkinImagesTest, PlainBitmapsDecodeAsQtsReaderDecodesThem)
{
    struct Case
    {
        int nWidth;
        int nHeight;
        bool bTopDown;
    };
    // Widths 1 to 5 cover every row padding.
    for (const Case& c :
         {Case{1, 1, false}, Case{2, 3, false}, Case{3, 2, true}, Case{4, 4, false}, Case{5, 3, true}}) {
        SCOPED_TRACE(testing::Message() << c.nWidth << "x" << c.nHeight << (c.bTopDown ? " top-down" : ""));
        const QByteArray bytes = handMadeBitmap(c.nWidth, c.nHeight, c.bTopDown);
        const QImage image = DecodeBitmap(bytes);
        // Stops here on a wrong size, since the loops below would read pixels outside the image.
        ASSERT_EQ(image.size(), QSize(c.nWidth, c.nHeight));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        for (int y = 0; y < c.nHeight; ++y)
            for (int x = 0; x < c.nWidth; ++x)
                EXPECT_EQ(image.pixel(x, y), qRgb(x + y, x, y)) << x << "," << y;
        EXPECT_EQ(image, QImage::fromData(bytes, "BMP"));
    }

    // The program's own bitmaps, exactly as Qt's reader reads them.
    const QDir data(TARVIK_SOURCE_DIR "/skin/data");
    const QStringList names = data.entryList({"*.bmp"});
    // Guards against a wrong or empty directory, with which the loop would pass without checking a
    // file.
    EXPECT_GE(names.size(), 24);
    for (const QString& name : names) {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage expected = QImage::fromData(bytes, "BMP");
        // Two null images compare equal, so a file that neither reader could decode would
        // otherwise pass.
        ASSERT_FALSE(expected.isNull()) << name.toStdString();
        EXPECT_EQ(DecodeBitmap(bytes), expected) << name.toStdString();
    }
}

TEST(SkinImagesTest, OtherOrBrokenBitmapsAreLeftToQtsReader)
{
    QImage alpha(3, 2, QImage::Format_ARGB32);
    alpha.fill(QColor(10, 20, 30, 128));
    const QByteArray withAlpha = encoded(alpha, "BMP");
    EXPECT_EQ(DecodeBitmap(withAlpha), QImage::fromData(withAlpha, "BMP"));

    // Damaged files get what Qt's reader makes of them (its pixels for a file
    // cut short are not defined), and nothing is read beyond the data.
    const QByteArray whole = handMadeBitmap(5, 4, false);
    QByteArray hugeWidth = whole;
    // Offset 18 holds the width. At 2^30 pixels, three bytes each exceed a 32-bit integer, so a
    // row size worked out in 32 bits would come out wrong.
    qToLittleEndian<qint32>(1 << 30, hugeWidth.data() + 18);
    QByteArray offsetPastEnd = whole;
    // Offset 10 says where the pixels start. Adding the 64 pixel bytes (4 rows of 16) to this
    // value passes INT_MAX.
    qToLittleEndian<quint32>(0x7FFFFFF0u, offsetPastEnd.data() + 10);
    for (const QByteArray& bytes :
         {whole.left(whole.size() - 1), whole.left(20), hugeWidth, offsetPastEnd, QByteArray()})
        EXPECT_EQ(DecodeBitmap(bytes).size(), QImage::fromData(bytes, "BMP").size()) << bytes.size() << " bytes";
    EXPECT_TRUE(DecodeBitmap(whole.left(20)).isNull());
}

TEST(SkinImagesTest, ImagesAreDecodedByTheReaderTheirFirstBytesCallFor)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 10));
    for (const char* pFormat : {"BMP", "PNG", "JPEG", "ICO"}) {
        const QByteArray bytes = encoded(picture, pFormat);
        ASSERT_FALSE(bytes.isEmpty()) << pFormat << ": Qt cannot write it here";
        EXPECT_EQ(ImageFormatOf(bytes), pFormat);
        const QImage decoded = DecodeImage(bytes);
        EXPECT_EQ(decoded.size(), picture.size()) << pFormat;
        // JPEG is lossy, so the red value may differ slightly from 200.
        EXPECT_LE(std::abs(decoded.pixelColor(8, 4).red() - 200), 8) << pFormat;
    }

    const struct
    {
        // The cursor case needs its explicit length: as a plain literal it would end at its first
        // zero byte and be empty.
        QByteArray m_bytes;
        QByteArray m_format;
    } cases[] = {
        {"GIF89a...", "GIF"},
        {"GIF87a...", "GIF"},
        {QByteArray("\0\0\2\0\1\0", 6), "ICO"},  // a cursor
        {"\x89PNG\r\n", ""},                          // cut short in its signature
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", ""},
        {"B", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageFormatOf(c.m_bytes), c.m_format) << c.m_bytes.toStdString();
    // Unknown or broken data is left to Qt, which makes nothing of this.
    EXPECT_TRUE(DecodeImage("\x89PNG\r\n\x1A\nbroken").isNull());
    EXPECT_TRUE(DecodeImage("no image at all").isNull());
}

// Each side becomes size * screen DPI / skin DPI, cut to a whole number: 80 * 100 / 96 = 83 and 20
// * 100 / 96 = 20. The axes scale separately, but a zero or negative skin DPI on one leaves both
// alone, so {120, 120, 0, 96} keeps the height at 20, not 25.
TEST(SkinImagesTest, ControlImagesFollowTheScreensResolution)
{
    const QImage image(80, 20, QImage::Format_RGB32);
    struct Case
    {
        int nScreenX, nScreenY, nLogX, nLogY;
        QSize expected;
    } cases[] = {
        {96, 96, 96, 96, {80, 20}},   {120, 120, 96, 96, {100, 25}},
        {144, 96, 96, 96, {120, 20}}, {100, 100, 96, 96, {83, 20}},  // truncated
        {96, 96, -1, -1, {80, 20}},                                  // no DPI element
        {120, 120, 0, 96, {80, 20}},  {120, 120, -5, 96, {80, 20}},
        {1000, 1000, 1, 1, {80, 20}},  // far too large: left as it is
        {1, 1, 96, 96, {80, 20}},      // would vanish: left as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(RescaleForDpi(image, c.nScreenX, c.nScreenY, c.nLogX, c.nLogY).size(), c.expected)
            << c.nScreenX << ' ' << c.nLogX;

    // Nearest-pixel stretching keeps the colour key exact.
    QImage keyed(2, 1, QImage::Format_RGB32);
    keyed.setPixelColor(0, 0, QColor(255, 0, 255));
    keyed.setPixelColor(1, 0, QColor(0, 0, 0));
    // Doubles the width only: columns 0 and 1 come from the first pixel, 2 and 3 from the second.
    // Blending would show at columns 1 and 2, where a mixed colour would no longer equal the key.
    const QImage scaled = RescaleForDpi(keyed, 192, 96, 96, 96);
    ASSERT_EQ(scaled.size(), QSize(4, 1));
    EXPECT_EQ(scaled.pixelColor(1, 0), QColor(255, 0, 255));
    EXPECT_EQ(scaled.pixelColor(2, 0), QColor(0, 0, 0));
}

}  // namespace
