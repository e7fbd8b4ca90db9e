#include "SkinFixture.h"

#include "skin/document/FontRules.h"
#include "skin/document/SkinValues.h"
#include "skin/drawing/CtrlLook.h"
#include "skin/windows/UIWnd.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The character-set codes of the platform the skins are written on.
constexpr std::uint8_t kAnsi = 0, kDefault = 1, kSymbol = 2, kShiftJis = 128, kHangul = 129, kGb2312 = 134, kBig5 = 136,
                       kGreek = 161, kTurkish = 162, kHebrew = 177, kArabic = 178, kBaltic = 186, kRussian = 204,
                       kThai = 222, kEastEurope = 238, kOem = 255;

CLogFont logFont(const char* face, int nHeight, int nWidth = 0, std::uint8_t nCharSet = kAnsi)
{
    CLogFont lf;
    lf.lfFaceName = face;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfCharSet = nCharSet;
    return lf;
}

// The faces the height and width rules are checked on: the skins' own face
// (not installed here, so Qt's substitute draws), a serif and a CJK face.
const char* const kFaces[] = {"Tahoma", "DejaVu Serif", "Noto Sans CJK SC"};

}  // namespace

// A positive height is the cell height: the face's ascent plus descent, which
// for every face is more than its em height.
TEST(FontFields, PositiveHeightIsTheCellHeight)
{
    for (const char* face : kFaces) {
        for (int nHeight : {6, 9, 12, 13, 16, 19, 24, 33, 48, 96}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(nHeight));
            const QFontMetrics fm(ToQFont(logFont(face, nHeight)));
            EXPECT_LE(std::abs(fm.ascent() + fm.descent() - nHeight), 1);
        }
    }
}

// A negative height is the em height; 0 leaves Qt's default size; heights no
// face can have still give a drawable size, and quickly.
TEST(FontFields, NegativeHeightIsTheEmHeightAndAbsurdHeightsStayDrawable)
{
    for (int nHeight : {-1, -8, -12, -15, -40, -200})
        EXPECT_EQ(ToQFont(logFont("Tahoma", nHeight)).pixelSize(), -nHeight) << nHeight;
    EXPECT_EQ(ToQFont(logFont("Tahoma", 0)).pixelSize(), QFont().pixelSize());
    EXPECT_EQ(ToQFont(logFont("Tahoma", 0)).pointSizeF(), QFont().pointSizeF());
    for (int nHeight : {INT_MIN, INT_MAX, 1, 2}) {
        const QFont font = ToQFont(logFont("Tahoma", nHeight));
        EXPECT_GE(font.pixelSize(), 1) << nHeight;
        EXPECT_LE(font.pixelSize(), kMaxFontPixelSize) << nHeight;
    }
}

// A non-zero width is the average character width (its sign ignored), reached
// by stretching the face; 0 keeps the face's own proportions.
TEST(FontFields, WidthIsTheAverageCharacterWidth)
{
    for (const char* face : kFaces) {
        for (int nHeight : {-16, 20}) {
            for (int nWidth : {3, 5, 7, 12, 25, -9}) {
                SCOPED_TRACE(std::string(face) + " height " + std::to_string(nHeight) + " width "
                             + std::to_string(nWidth));
                const QFont font = ToQFont(logFont(face, nHeight, nWidth));
                EXPECT_LE(std::abs(QFontMetricsF(font).averageCharWidth() - std::abs(nWidth)), 1.0);
                // The stretch is horizontal: the height rule still holds.
                const QFontMetrics fm(font);
                if (nHeight > 0) {
                    EXPECT_LE(std::abs(fm.ascent() + fm.descent() - nHeight), 1);
                } else {
                    EXPECT_EQ(font.pixelSize(), -nHeight);
                }
            }
        }
        const QFont natural = ToQFont(logFont(face, -16));
        EXPECT_EQ(natural.stretch(), QFont().stretch()) << face;
    }
    // Widths no face can have stay within Qt's stretch range.
    for (int nWidth : {INT_MIN, INT_MAX, 1}) {
        const int nStretch = ToQFont(logFont("Tahoma", -12, nWidth)).stretch();
        EXPECT_GE(nStretch, kMinFontStretch) << nWidth;
        EXPECT_LE(nStretch, kMaxFontStretch) << nWidth;
    }
}

// Each character set asks for the writing system of its code page; the sets
// that name none constrain nothing.
TEST(FontFields, CharSetNamesAWritingSystem)
{
    struct Case
    {
        std::uint8_t nCharSet;
        QFontDatabase::WritingSystem eSystem;
    };
    const Case cases[] = {
        {kAnsi, QFontDatabase::Latin},
        {kDefault, QFontDatabase::Any},
        {kSymbol, QFontDatabase::Symbol},
        {kShiftJis, QFontDatabase::Japanese},
        {kHangul, QFontDatabase::Korean},
        {130, QFontDatabase::Korean},  // Johab
        {kGb2312, QFontDatabase::SimplifiedChinese},
        {kBig5, QFontDatabase::TraditionalChinese},
        {kGreek, QFontDatabase::Greek},
        {kTurkish, QFontDatabase::Latin},
        {163, QFontDatabase::Vietnamese},
        {kHebrew, QFontDatabase::Hebrew},
        {kArabic, QFontDatabase::Arabic},
        {kBaltic, QFontDatabase::Latin},
        {kRussian, QFontDatabase::Cyrillic},
        {kThai, QFontDatabase::Thai},
        {kEastEurope, QFontDatabase::Latin},
        {77, QFontDatabase::Latin},  // Mac
        {kOem, QFontDatabase::Any},
        {99, QFontDatabase::Any},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WritingSystemOfCharSet(c.nCharSet), c.eSystem) << int(c.nCharSet);
}

// A substitute face is the one of its writing system's region first, then the
// one of the requested style, then the first listed.
TEST(FontFields, SubstituteFaceFollowsRegionThenStyle)
{
    const QStringList cjk = {"Noto Sans CJK HK",      "Noto Sans CJK JP",  "Noto Sans CJK KR",
                             "Noto Sans CJK SC",      "Noto Sans CJK TC",  "Noto Sans Mono CJK JP",
                             "Noto Sans Mono CJK KR", "Noto Serif CJK JP", "Noto Serif CJK SC"};
    struct Case
    {
        QStringList candidates;
        QFontDatabase::WritingSystem eSystem;
        QFont::StyleHint eHint;
        QString expected;
    };
    const Case cases[] = {
        {cjk, QFontDatabase::Japanese, QFont::SansSerif, "Noto Sans CJK JP"},
        {cjk, QFontDatabase::Japanese, QFont::Serif, "Noto Serif CJK JP"},
        {cjk, QFontDatabase::Japanese, QFont::Monospace, "Noto Sans Mono CJK JP"},
        {cjk, QFontDatabase::Korean, QFont::SansSerif, "Noto Sans CJK KR"},
        {cjk, QFontDatabase::Korean, QFont::Serif, "Noto Sans CJK KR"},  // no serif face of the region
        {cjk, QFontDatabase::SimplifiedChinese, QFont::Serif, "Noto Serif CJK SC"},
        {cjk, QFontDatabase::TraditionalChinese, QFont::SansSerif, "Noto Sans CJK TC"},
        {{"Noto Sans CJK HK"}, QFontDatabase::TraditionalChinese, QFont::SansSerif, "Noto Sans CJK HK"},
        {{"DejaVu Serif", "Microsoft Sans Serif", "DejaVu Sans Mono"},
         QFontDatabase::Greek,
         QFont::SansSerif,
         "Microsoft Sans Serif"},
        {{"DejaVu Sans", "DejaVu Serif"}, QFontDatabase::Greek, QFont::Serif, "DejaVu Serif"},
        {{"DejaVu Sans", "DejaVu Sans Mono"}, QFontDatabase::Cyrillic, QFont::TypeWriter, "DejaVu Sans Mono"},
        {{"Alpha", "Beta"}, QFontDatabase::Hebrew, QFont::Serif, "Alpha"},
        {{}, QFontDatabase::Thai, QFont::SansSerif, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickFamilyForWritingSystem(c.candidates, c.eSystem, c.eHint), c.expected)
            << c.candidates.join(',').toStdString() << " " << int(c.eSystem) << " " << int(c.eHint);
}

// The character set picks the face that draws: the named face (or Qt's own
// substitute for it) when it writes the set's script, otherwise an installed
// face that does. Where no installed face writes the script, the font stays as
// named.
TEST(FontFields, CharSetPicksAFaceThatWritesItsScript)
{
    struct Case
    {
        const char* face;
        std::uint8_t nCharSet;
    };
    const Case cases[] = {
        {"Tahoma", kAnsi},           {"Tahoma", kDefault},
        {"Tahoma", kShiftJis},       {"DejaVu Sans", kGreek},
        {"DejaVu Sans", kRussian},   {"DejaVu Sans", kHangul},
        {"DejaVu Serif", kGb2312},   {"Noto Sans CJK JP", kShiftJis},
        {"Noto Sans CJK JP", kBig5}, {"Noto Sans CJK SC", kHebrew},
        {"NoSuchFace", kHangul},     {"NoSuchFace", kThai},
        {"NoSuchFace", kSymbol},     {"", kGb2312},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.nCharSet));
        CLogFont lf = logFont(c.face, -14, 0, c.nCharSet);
        const QString drawn = QFontInfo(ToQFont(lf)).family();
        lf.lfCharSet = kDefault;
        const QString asNamed = QFontInfo(ToQFont(lf)).family();
        const QFontDatabase::WritingSystem eSystem = WritingSystemOfCharSet(c.nCharSet);
        const bool bNamedWrites =
            eSystem == QFontDatabase::Any || QFontDatabase::writingSystems(asNamed).contains(eSystem);
        if (bNamedWrites || QFontDatabase::families(eSystem).isEmpty()) {
            EXPECT_EQ(drawn, asNamed);
        } else {
            EXPECT_TRUE(QFontDatabase::writingSystems(drawn).contains(eSystem)) << drawn.toStdString();
        }
    }
    // The named face keeps its place when it (or Qt's substitute for it) writes
    // the script.
    EXPECT_EQ(ToQFont(logFont("Tahoma", -12, 0, kAnsi)).family(), "Tahoma");
    if (QFontDatabase::families().contains("DejaVu Sans")) {
        EXPECT_EQ(QFontInfo(ToQFont(logFont("DejaVu Sans", -12, 0, kGreek))).family(), "DejaVu Sans");
    }
}

// The box turned text is laid out in spans the area along the base line.
TEST(FontFields, TurnedCaptionBoxSpansTheAreaAlongTheBaseLine)
{
    struct Case
    {
        int nEscapement;
        double dWidth, dHeight;
    };
    const QRect area(10, 20, 120, 60);
    const Case cases[] = {
        {0, 120, 60},    {900, 60, 120},  {1800, 120, 60},     {2700, 60, 120},      {-900, 60, 120},
        {3600, 120, 60}, {4500, 60, 120}, {450, 84.85, 84.85}, {1350, 84.85, 84.85},
    };
    for (const Case& c : cases) {
        const QRectF box = TurnedCaptionBox(area, c.nEscapement);
        EXPECT_NEAR(box.width(), c.dWidth, 0.01) << c.nEscapement;
        EXPECT_NEAR(box.height(), c.dHeight, 0.01) << c.nEscapement;
        EXPECT_NEAR(box.center().x(), 0, 1e-9) << c.nEscapement;
        EXPECT_NEAR(box.center().y(), 0, 1e-9) << c.nEscapement;
    }
}

namespace {

class CFontWnd : public CUIWnd
{
public:
    void InitSkinWndID() override { m_nSkinWndID = 8100; }
};

// A white window with controls in black whose fonts turn their text.
class TurnedText : public CSkinFixture
{
protected:
    struct Control
    {
        const char* kind;  // STATIC or PUSHBUTTON
        int nEscapement;
        int x, y, w, h;
        const char* props;  // more properties of the control
    };

    // Builds the window with the controls, identifiers 8101 on, each with a
    // font of its own.
    void Build(const std::vector<Control>& controls, const char* caption, int nWidth = 300, int nHeight = 200)
    {
        std::string header = "#define IDW_FONTS 8100\r\n#define IDR_WHITE 8099\r\n";
        std::string body;
        std::string fonts;
        for (size_t i = 0; i < controls.size(); ++i) {
            const Control& c = controls[i];
            const std::string id = "IDC_" + std::to_string(i);
            const std::string font = "F" + std::to_string(i);
            header += "#define " + id + " " + std::to_string(8101 + i) + "\r\n";
            fonts += "<FONT><ID Value=\"" + font + "\"/><Font Height=\"-16\" lfEscapement=\""
                     + std::to_string(c.nEscapement) + "\" Orientation=\"" + std::to_string(c.nEscapement)
                     + "\"/></FONT>";
            body += std::string("<") + c.kind + "><ID Value=\"" + id + "\"/><Rect Size=\"" + std::to_string(c.w) + ","
                    + std::to_string(c.h) + "\" Location=\"" + std::to_string(c.x) + "," + std::to_string(c.y)
                    + "\"/><Caption Value=\"" + caption + "\"/><FontResN Value=\"" + font + "\"/>" + c.props + "</"
                    + c.kind + ">";
        }
        PutHeader(QByteArray::fromStdString(header));
        PutSkin(SkinWith("<Window><ID Value=\"IDW_FONTS\"/><Rect Size=\"" + std::to_string(nWidth) + ","
                             + std::to_string(nHeight) + "\" Location=\"0,0\"/>"
                             + R"(<BackgroundColorID Value="IDR_WHITE"/><Controls>)" + body + "</Controls></Window>",
                         R"(<Resources><Fonts>)" + fonts
                             + R"(</Fonts><Colors><COLOR><ID Value="IDR_WHITE"/><Color Value="#00FFFFFF"/></COLOR>)"
                               R"(</Colors></Resources>)"));
        ASSERT_EQ(Load(), 0);
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        CSkinFixture::TearDown();
    }
    static QRect TextBox(QWidget* pCtrl) { return DarkPixelBox(pCtrl); }
    CFontWnd m_wnd;
};

}  // namespace

// The escapement turns a control's text counter-clockwise about the middle of
// its text area: at 900 the text runs up the control, at 2700 down it, at 0
// and 1800 across it. A left-aligned caption starts where its base line
// starts: at the bottom for 900, at the top for 2700.
TEST_F(TurnedText, EscapementTurnsStaticAndButtonText)
{
    enum class Shape { Wide, Tall };
    enum class Start { Any, Low, High };
    struct Case
    {
        Control control;
        Shape eShape;
        Start eStart;
    };
    const char* kLeft = R"(<TextAlignment Horizontal="Left"/>)";
    const Case cases[] = {
        {{"STATIC", 0, 10, 10, 120, 120, kLeft}, Shape::Wide, Start::Any},
        {{"STATIC", 900, 10, 10, 120, 120, kLeft}, Shape::Tall, Start::Low},
        {{"STATIC", 2700, 10, 10, 120, 120, kLeft}, Shape::Tall, Start::High},
        {{"STATIC", -900, 10, 10, 120, 120, kLeft}, Shape::Tall, Start::High},
        {{"STATIC", 1800, 10, 10, 120, 120, kLeft}, Shape::Wide, Start::Any},
        {{"STATIC", 900, 10, 10, 60, 140, ""}, Shape::Tall, Start::Low},
        {{"PUSHBUTTON", 0, 10, 10, 120, 120, ""}, Shape::Wide, Start::Any},
        {{"PUSHBUTTON", 900, 10, 10, 120, 120, ""}, Shape::Tall, Start::Any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control.kind) + " " + std::to_string(c.control.nEscapement) + " " + c.control.props);
        Build({c.control}, "Lengthy");
        QWidget* pCtrl = m_wnd.GetDlgItem(8101);
        ASSERT_NE(pCtrl, nullptr);
        const QRect box = TextBox(pCtrl);
        ASSERT_FALSE(box.isEmpty());
        if (c.eShape == Shape::Tall) {
            EXPECT_GT(box.height(), 2 * box.width()) << box.width() << "x" << box.height();
        } else {
            EXPECT_GT(box.width(), 2 * box.height()) << box.width() << "x" << box.height();
        }
        // The turned text stays inside the control, centred across its base
        // line (its ink sits a little off the line's centre: descenders).
        if (c.eShape == Shape::Tall) {
            EXPECT_LE(std::abs(box.center().x() - pCtrl->width() / 2), 5);
        }
        const int nMiddle = pCtrl->height() / 2;
        if (c.eStart == Start::Low) {
            EXPECT_GT(box.top(), nMiddle - 20) << "from the bottom up";
        }
        if (c.eStart == Start::High) {
            EXPECT_LT(box.bottom(), nMiddle + 20) << "from the top down";
        }
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// A line at 450 runs up to the right: the text's dark pixels fill the box's
// lower left and upper right corners and leave the others white.
TEST_F(TurnedText, EscapementOf450RunsUpToTheRight)
{
    Build({{"STATIC", 450, 10, 10, 160, 160, R"(<TextAlignment Horizontal="Center"/>)"}}, "MMMMMMMM");
    QWidget* pCtrl = m_wnd.GetDlgItem(8101);
    ASSERT_NE(pCtrl, nullptr);
    const QImage shot = pCtrl->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto darkIn = [&](int x0, int y0) {
        int nDark = 0;
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 40; ++x)
                nDark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        return nDark;
    };
    EXPECT_GT(darkIn(30, 90), 50) << "lower left";
    EXPECT_GT(darkIn(90, 30), 50) << "upper right";
    EXPECT_EQ(darkIn(10, 10), 0) << "upper left";
    EXPECT_EQ(darkIn(110, 110), 0) << "lower right";
}

// With TARVIK_SHOT_DIR set, a window of statics at 0, 450, 900 and 2700 and a
// button at 900 is saved there as turned-text.png, to be looked at.
TEST_F(TurnedText, ShotOfTurnedTextWhenAsked)
{
    const char* dir = std::getenv("TARVIK_SHOT_DIR");
    if (!dir || !*dir)
        GTEST_SKIP() << "TARVIK_SHOT_DIR is not set";
    const char* kCentred = R"(<TextAlignment Horizontal="Center"/>)";
    Build({{"STATIC", 0, 10, 10, 180, 30, kCentred},
           {"STATIC", 450, 10, 50, 180, 140, kCentred},
           {"STATIC", 900, 200, 10, 40, 180, kCentred},
           {"STATIC", 2700, 250, 10, 40, 180, R"(<TextAlignment Horizontal="Left"/>)"},
           {"PUSHBUTTON", 900, 300, 10, 40, 180, ""}},
          "Turned text 转", 350, 200);
    const QImage shot = m_wnd.GetSafeHwnd()->grab().toImage();
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(dir)));
    EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("turned-text.png")));
}
