#include "SkinFixture.h"

#include "skin/controls/SkinStatic.h"
#include "skin/windows/UIWnd.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <string>

namespace {

class CStaticWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = 8000; }
};

// A 120 x 60 static in black on a white window, built in memory.
class StaticText : public CSkinFixture
{
protected:
    QWidget* Build(const std::string& strProps, const char* caption = "Hi")
    {
        PutHeader("#define IDW_STA 8000\r\n#define IDC_STA 8001\r\n#define IDR_WHITE 8002\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_STA"/><Rect Size="200,100" Location="0,0"/>)"
                         R"(<BackgroundColorID Value="IDR_WHITE"/><Controls>)"
                         R"(<STATIC><ID Value="IDC_STA"/><Rect Size="120,60" Location="10,10"/><Caption Value=")"
                             + std::string(caption) + R"("/>)" + strProps + "</STATIC></Controls></Window>",
                         R"(<Resources><Colors><COLOR><ID Value="IDR_WHITE"/><Color Value="#00FFFFFF"/></COLOR>)"
                         R"(</Colors></Resources>)"));
        EXPECT_EQ(Load(), 0);
        EXPECT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        return m_wnd.GetDlgItem(8001);
    }
    void Rebuild()
    {
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }
    static QRect TextBox(QWidget* pStatic) { return DarkPixelBox(pStatic); }
    CStaticWnd m_wnd;
};

}  // namespace

// A static left-aligns by default and centres one line vertically unless its
// skin names "Default" (top), "Top" or "Bottom".
TEST_F(StaticText, AlignmentDefaultsAndChoices)
{
    enum class Where { Start, Middle, End };
    struct Case
    {
        const char* props;
        Where eHorizontal, eVertical;
    };
    const Case cases[] = {
        {"", Where::Start, Where::Middle},
        {R"(<TextAlignment Vertical="Default"/>)", Where::Start, Where::Start},
        {R"(<TextAlignment Vertical="Top"/>)", Where::Start, Where::Start},
        {R"(<TextAlignment Vertical="Bottom"/>)", Where::Start, Where::End},
        {R"(<TextAlignment Horizontal="Right"/>)", Where::End, Where::Middle},
        {R"(<TextAlignment Horizontal="Center" Vertical="Center"/>)", Where::Middle, Where::Middle},
        {R"(<TextAlignment Horizontal="Default"/>)", Where::Start, Where::Middle},
    };
    auto where = [](int nLow, int nHigh, int nSize) {
        if (nLow < nSize / 4)
            return Where::Start;
        if (nHigh > nSize * 3 / 4)
            return Where::End;
        return Where::Middle;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        QWidget* pStatic = Build(c.props);
        ASSERT_NE(pStatic, nullptr);
        const QRect box = TextBox(pStatic);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_EQ(where(box.left(), box.right(), 120), c.eHorizontal);
        EXPECT_EQ(where(box.top(), box.bottom(), 60), c.eVertical);
        Rebuild();
    }
}

// Wrapped text too long for the static: with an ellipsis the text stops at the
// last line that fits; without one it is cut off at the bottom edge.
TEST_F(StaticText, WrappedTextWithEllipsisKeepsWholeLines)
{
    const char* text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho "
                       "sigma tau upsilon phi chi psi omega alpha beta gamma delta epsilon zeta eta theta";
    for (const char* ellipsis : {"IsEndEllipsis", "IsPathEllipsis"}) {
        SCOPED_TRACE(ellipsis);
        QWidget* pStatic = Build(std::string(R"(<Nowrap Value="false"/><TextAlignment Vertical="Top"/><)") + ellipsis
                                     + R"( Value="true"/>)",
                                 text);
        ASSERT_NE(pStatic, nullptr);
        auto* pSkinStatic = qobject_cast<CSkinStatic*>(pStatic);
        ASSERT_NE(pSkinStatic, nullptr);
        const QFontMetrics fm(pSkinStatic->m_look.Font(ControlState::Normal));
        const int nLines = 60 / fm.lineSpacing();
        ASSERT_GE(nLines, 1);
        const QRect box = TextBox(pStatic);
        // Nothing of a line that does not fit whole is drawn (a descender's
        // shading may reach one pixel past the last line's spacing).
        EXPECT_LE(box.bottom(), nLines * fm.lineSpacing() + 1);
        EXPECT_LE(box.right(), 119);
        Rebuild();
    }
}
