#include "skin/document/SkinImages.h"
#include "skin/document/ResourceStore.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(SkinImagesTest, ResourceNamesEncodeTheLowerCasedBaseName)
{
    struct Case
    {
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
    EXPECT_EQ(ImageResourceType("bmp", "SkinKitSkin"), "SkinKitSkin");
}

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
    store.Add("BITMAP", "I62726F6B656E.bmp", "not an image");
    SetCurrentResources(&store);

    EXPECT_EQ(LoadSkinImage("main_bg.bmp", "SkinKitSkin").size(), QSize(3, 2));
    EXPECT_EQ(LoadSkinImage("Logo.png", "SkinKitSkin").pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(LoadSkinImage("logo.bmp", "SkinKitSkin").isNull());
    EXPECT_TRUE(LoadSkinImage("Logo.png", "OtherType").isNull());
    EXPECT_TRUE(LoadSkinImage("broken.bmp", "SkinKitSkin").isNull());
    EXPECT_TRUE(LoadSkinImage("", "SkinKitSkin").isNull());
    SetCurrentResources(nullptr);
}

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
    const QImage scaled = RescaleForDpi(keyed, 192, 96, 96, 96);
    ASSERT_EQ(scaled.size(), QSize(4, 1));
    EXPECT_EQ(scaled.pixelColor(1, 0), QColor(255, 0, 255));
    EXPECT_EQ(scaled.pixelColor(2, 0), QColor(0, 0, 0));
}

}  // namespace
