#include "SkinFixture.h"

#include "skin/drawing/ColorKey.h"
#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kBlue = qRgb(10, 90, 200);
constexpr QRgb kGrey = qRgb(128, 128, 128);

class CKeyWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = 2000; }
};

QByteArray bmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A 60 x 40 window: a blue background with a magenta 10 x 10 square at 40, 10,
// and a 20 x 20 grey push button at 10, 10 whose images (all states but
// Disabled) have a magenta 6 x 6 square at 7, 7, at 17, 17 in the window.
class Transparency : public CSkinFixture
{
protected:
    void Build(const std::string& strProperties)
    {
        QImage bg(60, 40, QImage::Format_RGB32);
        bg.fill(kBlue);
        for (int y = 10; y < 20; ++y)
            for (int x = 40; x < 50; ++x)
                bg.setPixel(x, y, kMagenta);
        QImage strip(80, 20, QImage::Format_RGB32);  // Normal, Highlight, Selected, Disabled
        strip.fill(kGrey);
        for (int nPart = 0; nPart < 3; ++nPart)
            for (int y = 7; y < 13; ++y)
                for (int x = 7; x < 13; ++x)
                    strip.setPixel(nPart * 20 + x, y, kMagenta);
        m_store.Add("BITMAP", "I6267.bmp", bmpBytes(bg));           // "bg.bmp"
        m_store.Add("BITMAP", "I7374726970.bmp", bmpBytes(strip));  // "strip.bmp"
        PutHeader("#define IDW_TEST 2000\r\n#define IDC_BTN_KEY 2001\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_TEST"/><Rect Size="60,40" Location="0,0"/>)"
                         R"(<BackgroundNormal RelativePath="bg.bmp"/>)"
                         + strProperties
                         + R"(<Controls><PUSHBUTTON><ID Value="IDC_BTN_KEY"/><Rect Size="20,20" Location="10,10"/>)"
                           R"(<IsSpecifyImages Value="true"/><IsCombineImages Value="true"/>)"
                           R"(<BkCombine RelativePath="strip.bmp"/></PUSHBUTTON></Controls></Window>)"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        m_pHost = m_wnd.GetSafeHwnd();
        m_pHost->move(100, 100);
        m_pButton = m_wnd.GetDlgItem(2001);
        ASSERT_NE(m_pButton, nullptr);
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }
    // Whether the window keeps the pixel: no shape, or a shape that holds it.
    bool InShape(QPoint pt) const { return m_pHost->mask().isEmpty() || m_pHost->mask().contains(pt); }
    // What the window paints, with its alpha.
    QImage Painted() const { return m_pHost->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    CKeyWnd m_wnd;
    QWidget* m_pHost = nullptr;
    QWidget* m_pButton = nullptr;
};

}  // namespace

TEST(PixelRegionOfValue, FindsExactlyThePixelsOfTheValue)
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(kBlue);
    for (int y = 1; y < 4; ++y)
        for (int x = 2; x < 5; ++x)
            img.setPixel(x, y, kMagenta);
    img.setPixel(7, 5, kMagenta);
    img.setPixel(0, 0, qRgb(254, 0, 255));  // near the colour is not the colour
    const QRegion region = PixelRegionOfValue(img, kMagenta, QPoint(10, 20));
    EXPECT_EQ(region, QRegion(12, 21, 3, 3) | QRegion(17, 25, 1, 1));
    EXPECT_TRUE(PixelRegionOfValue(img, qRgb(1, 2, 3)).isEmpty());

    // With alpha: an opaque colour matches opaque pixels only; 0 finds the
    // transparent ones.
    QImage argb(4, 1, QImage::Format_ARGB32_Premultiplied);
    argb.fill(Qt::transparent);
    argb.setPixel(1, 0, kMagenta);
    argb.setPixel(2, 0, qPremultiply(qRgba(255, 0, 255, 128)));
    EXPECT_EQ(PixelRegionOfValue(argb, kMagenta), QRegion(1, 0, 1, 1));
    EXPECT_EQ(PixelRegionOfValue(argb, 0), QRegion(0, 0, 1, 1) | QRegion(3, 0, 1, 1));
    EXPECT_TRUE(PixelRegionOfValue(QImage(), kMagenta).isEmpty());
}

TEST(ClearColorKeyPixels, ClearsTheKeyOnlyWithinTheAreaOfImagesWithAlpha)
{
    QImage img(6, 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(kMagenta);
    img.setPixel(1, 0, kGrey);
    ASSERT_TRUE(ClearColorKeyPixels(img, kMagenta, QRegion(0, 0, 4, 1) | QRegion(100, 100, 5, 5)));
    EXPECT_EQ(img.pixel(0, 0), 0u);
    EXPECT_EQ(img.pixel(1, 0), kGrey);
    EXPECT_EQ(img.pixel(3, 0), 0u);
    EXPECT_EQ(img.pixel(4, 0), kMagenta);  // outside the area
    EXPECT_EQ(img.pixel(0, 1), kMagenta);

    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(kMagenta);
    EXPECT_FALSE(ClearColorKeyPixels(opaque, kMagenta, QRegion(0, 0, 2, 2)));
    EXPECT_EQ(opaque.pixel(0, 0), kMagenta);
}

// What each combination of the transparency properties does: the shape, the
// painting of mask-coloured pixels (the background's and the button's) and the
// constant opacity.
TEST_F(Transparency, LayeredAndShapedWindowsTreatTheMaskColour)
{
    struct Case
    {
        const char* props;
        bool bCut;    // the mask colour's pixels are out of the shape
        bool bKeyed;  // and painted fully transparent
        double dOpacity;
    };
    const Case cases[] = {
        {R"(<IsUseMaskColor Value="true"/>)", true, true, 1.0},  // layered by default
        {R"(<IsLayeredWindow Value="false"/><IsUseMaskColor Value="true"/>)", true, false, 1.0},
        {R"(<IsLayeredWindow Value="true"/>)", false, false, 1.0},
        {R"(<IsAlpha Value="true"/><Alpha Value="128"/>)", false, false, 128 / 255.0},
        {R"(<IsAlpha Value="true"/><Alpha Value="51"/><IsUseMaskColor Value="true"/>)", true, true, 0.2},
        {R"(<IsLayeredWindow Value="false"/><IsAlpha Value="true"/><Alpha Value="51"/>)", false, false, 1.0},
        {R"(<IsLayeredWindow Value="false"/><IsUseMaskColor Value="false"/>)", false, false, 1.0},
    };
    const QPoint ptButtonKey(18, 18), ptButton(11, 11), ptBgKey(45, 15), ptBg(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        Build(c.props);
        EXPECT_EQ(InShape(ptButtonKey), !c.bCut);
        EXPECT_EQ(InShape(ptBgKey), !c.bCut);
        EXPECT_TRUE(InShape(ptButton));
        EXPECT_TRUE(InShape(ptBg));
        EXPECT_EQ(m_pHost->testAttribute(Qt::WA_TranslucentBackground), c.bKeyed);
        const QImage painted = Painted();
        EXPECT_EQ(qAlpha(painted.pixel(ptButtonKey)), c.bKeyed ? 0 : 255);
        EXPECT_EQ(qAlpha(painted.pixel(ptBgKey)), c.bKeyed ? 0 : 255);
        EXPECT_EQ(painted.pixel(ptButton), kGrey | 0xFF000000u);
        EXPECT_EQ(painted.pixel(ptBg), kBlue | 0xFF000000u);
        EXPECT_NEAR(m_pHost->windowOpacity(), c.dOpacity, 0.01);
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// A control that changes state changes the shape with it: the disabled image
// has no mask-coloured pixels, so the window keeps them while the button is
// disabled. The shape follows once the repaint has happened.
TEST_F(Transparency, ShapeFollowsTheControlsState)
{
    for (const char* props :
         {R"(<IsUseMaskColor Value="true"/>)", R"(<IsLayeredWindow Value="false"/><IsUseMaskColor Value="true"/>)"}) {
        SCOPED_TRACE(props);
        Build(props);
        ASSERT_FALSE(InShape(QPoint(18, 18)));
        m_pButton->setEnabled(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return InShape(QPoint(18, 18)); }));
        EXPECT_FALSE(InShape(QPoint(45, 15)));
        EXPECT_EQ(qAlpha(Painted().pixel(18, 18)), 255);
        m_pButton->setEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !InShape(QPoint(18, 18)); }));
        // Hidden, the button cuts nothing; the background under it is whole.
        m_pButton->hide();
        EXPECT_TRUE(QTest::qWaitFor([&] { return InShape(QPoint(18, 18)); }));
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// The button keeps its place on a resize; the shape is rebuilt for the new
// size with its pixels and the background's at their new places.
TEST_F(Transparency, ShapeIsRebuiltAfterASizeChange)
{
    Build(R"(<IsUseMaskColor Value="true"/><IsResizing Value="true"/><ResizingPoint X="30" Y="30"/>)");
    m_pHost->resize(90, 60);
    EXPECT_FALSE(InShape(QPoint(18, 18)));
    EXPECT_FALSE(InShape(QPoint(75, 15)));  // the square after the repeated column
    EXPECT_TRUE(InShape(QPoint(45, 15)));   // the stretched column 30
    EXPECT_TRUE(InShape(QPoint(85, 55)));
}

// The picture of a colour-keyed window as it is painted, for a look by eye:
// written only when TARVIK_SHOT_DIR names a directory.
TEST_F(Transparency, PictureOfAColourKeyedWindow)
{
    const QString strDir = qEnvironmentVariable("TARVIK_SHOT_DIR");
    if (strDir.isEmpty())
        GTEST_SKIP() << "TARVIK_SHOT_DIR not set";
    Build(R"(<IsUseMaskColor Value="true"/>)");
    const QImage painted = Painted().scaled(240, 160);
    QImage shot(painted.size(), QImage::Format_RGB32);
    shot.fill(qRgb(250, 220, 40));  // what lies behind the window
    {
        QPainter painter(&shot);
        painter.drawImage(0, 0, painted);
    }
    EXPECT_TRUE(shot.save(QDir(strDir).filePath("colour-keyed-window.png")));
    // And the screen where the window shows over a yellow window: under X11
    // without a compositor only the shape lets the yellow through.
    const QRect around = m_pHost->geometry().adjusted(-10, -10, 10, 10);
    QWidget behind(nullptr, Qt::FramelessWindowHint);
    behind.setAutoFillBackground(true);
    behind.setPalette(QPalette(QColor(250, 220, 40)));
    behind.setGeometry(around);
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
    m_pHost->raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pHost));
    QTest::qWait(200);  // the window system draws the windows; no signal tells when
    const QPixmap screen = m_pHost->screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height());
    EXPECT_TRUE(screen.scaled(screen.size() * 4).save(QDir(strDir).filePath("colour-keyed-window-screen.png")));
}
