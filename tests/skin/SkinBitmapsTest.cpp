// The skin's bitmaps: their file layout, the state order of their strips, the
// labels drawn into the login background, their resource names in the program,
// and that tools/skin-painter regenerates them: the same drawing, with room only
// for the few edge pixels that anti-aliasing shades differently on another
// processor.

#include "skin/document/ResourceStore.h"
#include "support/SameDrawing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

// What a bitmap file must look like, written down independently of the painter that makes it.
struct BitmapRow
{
    const char* name;
    int width;
    int height;
    int resourceBytes;  // the bitmap resource: the file less its 14-byte file header
};

// A new bitmap needs a row here, since the painter's output and the names in the skin are both
// compared with this list as a whole. The byte counts follow from rows padded to 4 bytes, plus a
// 40-byte header and 2 closing bytes: logo.bmp has 25 * 3 = 75, padded to 76, times 25 rows =
// 1900, and 1900 + 42 = 1942.
const BitmapRow kBitmaps[] = {
    {"main_bg.bmp", 1000, 105, 315042}, {"login.bmp", 626, 440, 827242},       {"logo.bmp", 25, 25, 1942},
    {"ico_xiao.bmp", 80, 20, 4842},     {"ico_close.bmp", 80, 20, 4842},       {"ico_login_close.bmp", 80, 20, 4842},
    {"ico_da.bmp", 160, 20, 9642},      {"login_checked.bmp", 160, 18, 8682},  {"login_serverlist.bmp", 688, 19, 39258},
    {"login_user.bmp", 688, 19, 39258}, {"login_setting.bmp", 384, 20, 23082}, {"login_submit.bmp", 384, 20, 23082},
    {"menu_1.bmp", 360, 45, 48642},     {"menu_2.bmp", 360, 45, 48642},        {"menu_3.bmp", 360, 45, 48642},
    {"menu_4.bmp", 360, 45, 48642},     {"menu_5.bmp", 360, 45, 48642},        {"menu_6.bmp", 360, 45, 48642},
    {"menu_7.bmp", 360, 45, 48642},     {"menu_8.bmp", 360, 45, 48642},        {"menu_9.bmp", 360, 45, 48642},
    {"menu_10.bmp", 360, 45, 48642},    {"menu_11.bmp", 360, 45, 48642},       {"menu_fenge.bmp", 1, 75, 342},
};

QString dataPath(const QString& name)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/skin/data/") + name;
}

// A file that cannot be opened gives an empty array, just like an empty file, so callers check the
// size or content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a little-endian number from its highest byte down: 36 00 00 00 gives 54. There is no
// bounds check, so the caller must ensure that at + 3 lies inside the data.
std::uint32_t u32(const QByteArray& bytes, int at)
{
    std::uint32_t v = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // bytes already gathered.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::uint16_t u16(const QByteArray& bytes, int at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at])
                                      | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// One common pixel format lets parts of strips be compared with each other. A file that does not
// load gives a null image.
QImage loadBitmap(const char* name)
{
    return QImage(dataPath(QString::fromLatin1(name))).convertToFormat(QImage::Format_RGB32);
}

// The part of a strip at index i of n.
QImage part(const QImage& strip, int i, int n)
{
    // Multiplies before dividing, so the start is exact for evenly divided strips: part 2 of 8 in
    // a 360-pixel strip starts at 90 and is 45 wide.
    return strip.copy(strip.width() * i / n, 0, strip.width() / n, strip.height());
}

// Exact, with no tolerance: a key colour that is slightly off would no longer count as
// transparent.
bool isMagenta(QRgb c)
{
    return qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 255;
}
// Magenta does not pass, since its red and blue are equal.
bool isBlue(QRgb c)
{
    return qBlue(c) > qRed(c) + 80;
}
// The lower bound on green keeps this apart from isRed, which wants green below 60; no colour
// passes both.
bool isOrange(QRgb c)
{
    return qRed(c) > 200 && qRed(c) > qBlue(c) + 100 && qGreen(c) > 80;
}
bool isRed(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 60 && qBlue(c) < 70;
}
// Tests only how close the channels are, not brightness, so white and black pass too.
bool isGrey(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) < 24;
}
bool isDark(QRgb c)
{
    return qGray(c) < 70;
}
bool isWhite(QRgb c)
{
    return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}

// The bounds are inclusive because QRect's bottom() and right() are the last row and column
// inside: QRect(12, 12, 21, 21) covers 12 to 32, 441 pixels. The area must lie within the image.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The kit's resource name of a bitmap with an ASCII name.
QString encodedName(const QString& fileName)
{
    // Four characters are the length of ".bmp". The name is lower-cased before encoding, so
    // spellings that differ only in case give the same resource name; m becomes 6D.
    const QString base = fileName.toLower().chopped(4);
    return QStringLiteral("I") + QString::fromLatin1(base.toLatin1().toHex().toUpper()) + QStringLiteral(".bmp");
}

}  // namespace

TEST(SkinBitmaps, FilesAreUncompressed24BitBitmapsOfTheListedSizes)
{
    for (const BitmapRow& row : kBitmaps) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = readFile(dataPath(QString::fromLatin1(row.name)));
        // Stops here on a missing or short file; the header reads below index the bytes unchecked.
        ASSERT_GE(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(u32(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(bytes.size() - 14, row.resourceBytes);
        // The pixels start right after the 14-byte file header and the 40-byte info header, so
        // there is no palette between them.
        EXPECT_EQ(u32(bytes, 10), 54u);
        EXPECT_EQ(u32(bytes, 14), 40u);
        EXPECT_EQ(static_cast<int>(u32(bytes, 18)), row.width);
        EXPECT_EQ(static_cast<int>(u32(bytes, 22)), row.height);  // positive: bottom-up
        EXPECT_EQ(u16(bytes, 28), 24);
        EXPECT_EQ(u32(bytes, 30), 0u);  // BI_RGB
        // Decoding with Qt checks the pixel data as a whole, beyond the header fields read by
        // hand.
        const QImage image = QImage::fromData(bytes);
        EXPECT_EQ(image.size(), QSize(row.width, row.height));
    }
}

TEST(SkinBitmaps, PainterRegeneratesTheCommittedFiles)
{
    // The test runs the built program, so that target has to be built beforehand.
    const QString painter = QStringLiteral(TARVIK_BINARY_DIR "/bin/skin-painter");
    ASSERT_TRUE(QFile::exists(painter)) << "build the skin-painter target first";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess process;
    process.start(painter, {out.path()});
    // Waits up to two minutes; a program that fails to start ends the test here as well.
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    // The icon is a PNG and so has no row in kBitmaps.
    QStringList expected{QStringLiteral("icon128.png")};
    for (const BitmapRow& row : kBitmaps)
        expected << QString::fromLatin1(row.name);
    QStringList written = QDir(out.path()).entryList(QDir::Files);
    // Both lists are sorted the same way so that only the set of names counts, not the order in
    // which the directory lists them. A surplus file fails the comparison just as a missing one
    // does.
    expected.sort();
    written.sort();
    EXPECT_EQ(written, expected);
    for (const QString& name : expected) {
        SCOPED_TRACE(name.toStdString());
        const QString freshPath = QDir(out.path()).filePath(name);
        const QByteArray fresh = readFile(freshPath);
        const QByteArray committed = readFile(dataPath(name));
        ASSERT_FALSE(fresh.isEmpty());
        // Headers and sizes do not depend on how edges are shaded.
        if (name.endsWith(QLatin1String(".bmp"))) {
            EXPECT_EQ(fresh.size(), committed.size());
            // The 54 header bytes must match exactly; the pixels after them go through the
            // tolerant comparison below.
            EXPECT_EQ(fresh.left(54), committed.left(54));
        }
        QString strWhy;
        EXPECT_TRUE(SameDrawing(QImage(freshPath), QImage(dataPath(name)), &strWhy))
            << "regenerated drawing differs from skin/data: " << strWhy.toStdString();
    }
}

// The comparison above lets anti-aliasing differences through and nothing else.
TEST(SkinBitmaps, SameDrawingToleratesEdgeShadingOnly)
{
    const QImage icon(dataPath(QStringLiteral("icon128.png")));
    ASSERT_FALSE(icon.isNull());
    const QImage base = icon.convertToFormat(QImage::Format_ARGB32);
    struct Case
    {
        const char* name;
        std::function<QImage()> make;
        bool bSame;
    };
    // Every changed image starts from its own copy of base, so one case cannot affect another.
    const Case cases[] = {
        {"identical", [&] { return base; }, true},
        {"a few edge pixels shaded apart",
         [&] {
             QImage img = base;
             // Twelve neighbouring pixels in one row, with red raised by at most 30 and capped at
             // 255, stand for a small shading difference.
             for (int i = 0; i < 12; ++i) {
                 const QRgb c = img.pixel(40 + i, 64);
                 img.setPixel(40 + i, 64, qRgba(std::min(255, qRed(c) + 30), qGreen(c), qBlue(c), qAlpha(c)));
             }
             return img;
         },
         true},
        {"shifted by one pixel",
         [&] {
             QImage img = base;
             img.fill(Qt::transparent);
             // The temporary painter ends with this statement, so the image is no longer being
             // painted on when it is returned. Column 0 stays transparent and the last column is
             // lost.
             QPainter(&img).drawImage(1, 0, base);
             return img;
         },
         false},
        {"another colour",
         [&] {
             QImage img = base;
             for (int y = 0; y < img.height(); ++y)
                 for (int x = 0; x < img.width(); ++x) {
                     const QRgb c = img.pixel(x, y);
                     // Swapping red and blue keeps the alpha, so the outline is unchanged and only
                     // the colour can give the difference away.
                     img.setPixel(x, y, qRgba(qBlue(c), qGreen(c), qRed(c), qAlpha(c)));
                 }
             return img;
         },
         false},
        {"a shape missing",
         [&] {
             QImage img = base;
             // Covers the middle of the icon with a colour taken from near its left edge, so no
             // new colour is needed to make the drawings differ.
             QPainter(&img).fillRect(QRect(54, 54, 20, 20), QColor(img.pixel(2, 64)));
             return img;
         },
         false},
        {"another size", [&] { return base.scaled(64, 64); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameDrawing(base, c.make()), c.bSame) << c.name;
}

TEST(SkinBitmaps, ModuleIconStatesLieInStripOrder)
{
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        const QImage strip = loadBitmap(QStringLiteral("menu_%1.bmp").arg(n).toLatin1().constData());
        ASSERT_EQ(strip.size(), QSize(360, 45));
        // The expected plate by position in the strip. Only part 3 is grey; the checked half stays
        // orange throughout, its disabled part 7 included.
        const std::function<bool(QRgb)> plates[] = {isBlue,   isOrange, isOrange, isGrey,
                                                    isOrange, isOrange, isOrange, isOrange};
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const QImage icon = part(strip, i, 8);
            EXPECT_TRUE(isMagenta(icon.pixel(0, 0)));  // outside the plate: transparent
            EXPECT_TRUE(isMagenta(icon.pixel(44, 44)));
            EXPECT_TRUE(plates[i](icon.pixel(5, 22)));                         // the plate, left of the symbol
            // Looks at columns and rows 12 to 32 of the 45, so white has to be in the middle of
            // the icon; 20 pixels is a floor that any real symbol exceeds.
            EXPECT_GT(countPixels(icon, QRect(12, 12, 21, 21), isWhite), 20);  // the symbol
        }
        // Highlight is the lighter orange, Selected the full one.
        EXPECT_GT(qGray(part(strip, 1, 8).pixel(5, 22)), qGray(part(strip, 2, 8).pixel(5, 22)));
    }
}

TEST(SkinBitmaps, WindowAndLoginControlStatesLieInStripOrder)
{
    const QImage close = loadBitmap("ico_close.bmp");
    const QImage loginClose = loadBitmap("ico_login_close.bmp");
    for (const QImage* strip : {&close, &loginClose}) {
        // The pixel lies near the left edge at half height, away from the symbol, so it shows the
        // plate. Only parts 1 and 2 may be red.
        EXPECT_FALSE(isRed(part(*strip, 0, 4).pixel(2, 10)));
        EXPECT_TRUE(isRed(part(*strip, 1, 4).pixel(2, 10)));
        EXPECT_TRUE(isRed(part(*strip, 2, 4).pixel(2, 10)));
        EXPECT_FALSE(isRed(part(*strip, 3, 4).pixel(2, 10)));
    }
    const QImage minimize = loadBitmap("ico_xiao.bmp");
    // The plate is blue in all four parts, so this does not tell the states apart.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(isBlue(part(minimize, i, 4).pixel(2, 10))) << i;

    // The maximise frame in the unchecked states, the restore symbol in the checked ones.
    const QImage maximize = loadBitmap("ico_da.bmp");
    EXPECT_NE(part(maximize, 0, 8), part(maximize, 4, 8));
    // Both points lie on the left side of the single frame and match; in the restore symbol the
    // same two points differ.
    EXPECT_EQ(part(maximize, 0, 8).pixel(5, 12), part(maximize, 0, 8).pixel(5, 6));
    EXPECT_NE(part(maximize, 4, 8).pixel(5, 6), part(maximize, 4, 8).pixel(5, 12));

    const QImage check = loadBitmap("login_checked.bmp");
    // Parts are 20 pixels wide, and the area covers the inside of the box. Unchecked parts may not
    // hold a single dark pixel there, checked ones need at least one.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(countPixels(part(check, i, 8), QRect(4, 3, 12, 12), isDark) > 0, i >= 4) << i;
}

TEST(SkinBitmaps, LoginLabelsSitBesideTheirFields)
{
    const QImage login = loadBitmap("login.bmp");
    // Each field's label ends left of the field, within its rows.
    for (const QRect& field :
         {QRect(268, 144, 172, 19), QRect(268, 190, 172, 19), QRect(268, 234, 172, 19), QRect(268, 283, 172, 19)}) {
        SCOPED_TRACE(field.top());
        // For a field at 268 this is columns 228 to 259, where the end of the label must show.
        EXPECT_GT(countPixels(login, QRect(field.left() - 40, field.top(), 32, field.height()), isWhite), 10);
        // The six columns next to the field stay free of white, also four rows above and below it,
        // so the label cannot run into the field.
        EXPECT_EQ(countPixels(login, QRect(field.left() - 6, field.top() - 4, 6, field.height() + 8), isWhite), 0);
        // Four rows just above the field, from 8 to 5 rows over its top, catch a label drawn too
        // high.
        EXPECT_EQ(countPixels(login, QRect(field.left() - 120, field.top() - 8, 200, 4), isWhite), 0);
    }
    // The save-password label follows its check box.
    const QRect box(446, 283, 20, 18);
    // Starts at column 469, past the box's last column of 465.
    EXPECT_GT(countPixels(login, QRect(box.right() + 4, box.top(), 40, box.height()), isWhite), 10);
}

TEST(SkinBitmaps, ProgramResourcesHoldEveryBitmapTheSkinNames)
{
    const auto xui = CurrentResources().Find("SkinKitSkin", "the.xui");
    ASSERT_TRUE(xui.has_value());
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xui->mid(3)));

    QSet<QString> named;
    const QRegularExpression bmp(QStringLiteral("\\.bmp$"), QRegularExpression::CaseInsensitiveOption);
    // A std::function rather than auto, because the lambda calls itself by name to walk down the
    // tree.
    std::function<void(const QDomElement&)> collect = [&](const QDomElement& element) {
        // The skin names images in either attribute. Value also carries other settings, so only
        // texts ending in .bmp are taken.
        for (const char* attribute : {"RelativePath", "Value"}) {
            const QString value = element.attribute(QString::fromLatin1(attribute));
            if (bmp.match(value).hasMatch())
                named.insert(value);
        }
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            collect(child);
    };
    collect(doc.documentElement());

    QSet<QString> listed;
    for (const BitmapRow& row : kBitmaps)
        listed.insert(QString::fromLatin1(row.name));
    // The skin names these three although they have no row in kBitmaps.
    const QSet<QString> restore{QStringLiteral("Restore_N.bmp"), QStringLiteral("Restore_H.bmp"),
                                QStringLiteral("Restore_S.bmp")};
    // Equality works both ways: an image the skin names without a row fails, and so does a row the
    // skin never names.
    EXPECT_EQ(named, listed + restore);

    // Pins the encoding with a known pair first, since the lookups below depend on it.
    EXPECT_EQ(encodedName(QStringLiteral("main_bg.bmp")), QStringLiteral("I6D61696E5F6267.bmp"));
    for (const QString& name : named) {
        SCOPED_TRACE(name.toStdString());
        const auto bytes = CurrentResources().Find("BITMAP", encodedName(name).toStdString());
        // The three restore images must be absent from the resources, and every other named one
        // present.
        EXPECT_EQ(bytes.has_value(), !restore.contains(name));
        if (bytes) {
            // The resource holds the whole file, file header included. Comparing inside
            // EXPECT_TRUE keeps a failure from printing the bitmap's bytes.
            EXPECT_TRUE(*bytes == readFile(dataPath(name)));
        }
    }
}
