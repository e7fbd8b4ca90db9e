/*
 * Loads small skin documents from memory and checks the result code, the message boxes shown and
 * the CSkin that GetLoadedSkin() then returns. A test puts a document, and a header where names
 * need numbers, into the fixture's store and calls Load(). The failure tests also pin the order of
 * the checks: resource, document element, version, then windows. The loaded skin is shared by the
 * whole program: a later load replaces it and a failed one leaves none, so tests fetch it again
 * after each load.
 */
#include "SkinFixture.h"

#include "skin/document/Skin.h"
#include "skin/document/SkinReader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// Adds nothing to CSkinFixture; it gives these tests a suite name of their own.
class SkinLoadTest : public CSkinFixture
{};

// Holds the odd cases beside the plain ones: a control of an unknown kind, a windowless control,
// and a window under an arbitrary element name without Rect or Controls.
const char* const kTwoWindows = R"(
<Window>
  <ID Value="IDW_MAIN"/><Rect Size="1000,650" Location="0,0"/>
  <Controls>
    <PUSHBUTTON><ID Value="IDC_BTN_MIN"/><Rect Size="20,20" Location="921,3"/></PUSHBUTTON>
    <NOT_A_KIND><ID Value="IDC_ODD"/></NOT_A_KIND>
    <WL_PICTURE><ID Value="IDC_WL_PIC_LOGO"/></WL_PICTURE>
  </Controls>
</Window>
<AnyName><ID Value="IDW_LOGIN"/></AnyName>)";

// Nothing stored, an empty resource, a wrong name and a wrong type all give the same result,
// without a message box.
TEST_F(SkinLoadTest, MissingOrEmptySkinResourceGives215)
{
    EXPECT_EQ(Load(), kSkinResourceMissing);
    PutSkin(QByteArray());
    EXPECT_EQ(Load(), kSkinResourceMissing);
    PutSkin(SkinWith(""));
    // The document is now in the store, so these two loads fail on the name or the type alone.
    EXPECT_EQ(LoadSkinFromResources("other.xui", "RESOURCE.h", "SkinKitSkin"), kSkinResourceMissing);
    EXPECT_EQ(LoadSkinFromResources("the.xui", "RESOURCE.h", "OtherType"), kSkinResourceMissing);
    EXPECT_EQ(GetLoadedSkin(), nullptr);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(SkinLoadTest, OversizedDocumentGives215)
{
    // The document is well formed and has its version and windows, so only its size, over 17 MiB,
    // can be the reason for refusing it.
    PutSkin(SkinWith("", "<Pad>" + std::string(17 * 1024 * 1024, ' ') + "</Pad>"));
    EXPECT_EQ(Load(), kSkinResourceMissing);
}

TEST_F(SkinLoadTest, DocumentWithoutElementGives211)
{
    // 100000 nested elements, correctly closed. A reader that calls itself for each level could
    // run out of stack; the load has to end with an error code instead.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    // Among these, "ab" is shorter than the three bytes dropped at the start, and the fifth closes
    // the root while Windows is still open. The last has a good version and Windows before the
    // deep part, yet the whole document is refused.
    const QByteArray cases[] = {
        "\xEF\xBB\xBFnot xml at all",
        "\xEF\xBB\xBF",
        "ab",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- only a comment -->",
        "\xEF\xBB\xBF<SkinKitUI><Version Version=\"0700\" Build=\"5295\"/><Windows></SkinKitUI>",
        Document(CurrentVersion() + "<Windows/>" + deep),
    };
    for (const QByteArray& doc : cases) {
        // Storing under the same name and type replaces the document of the round before.
        PutSkin(doc);
        EXPECT_EQ(Load(), kSkinNoDocumentElement) << doc.left(60).toStdString();
    }
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(SkinLoadTest, FirstThreeBytesAreDroppedUnseen)
{
    // SkinWith() begins with the three-byte mark; cutting it off leaves "<?xml" in front. The load
    // then drops "<?x", and what remains does not parse.
    QByteArray withoutMark = SkinWith("").mid(3);
    PutSkin(withoutMark);
    EXPECT_EQ(Load(), kSkinNoDocumentElement) << "the declaration lost its first three bytes";

    // Three arbitrary bytes do as well as the mark, because they are skipped without being
    // compared.
    PutSkin("xyz" + withoutMark);
    EXPECT_EQ(Load(), kSkinLoaded);
}

TEST_F(SkinLoadTest, DocumentElementIsTakenWhateverItsName)
{
    PutSkin(Document(CurrentVersion() + "<Windows/>", "AnotherRoot"));
    EXPECT_EQ(Load(), kSkinLoaded);
}

TEST_F(SkinLoadTest, MissingVersionGivesMinusOneBeforeAnythingElse)
{
    // Windows is present here and absent in the next document, yet both give kSkinNoVersion: the
    // version is looked for first.
    PutSkin(Document(R"(<Windows/><Configuration OpenProgram="x"/>)"));
    EXPECT_EQ(Load(), kSkinNoVersion);
    PutSkin(Document(""));
    EXPECT_EQ(Load(), kSkinNoVersion);
    EXPECT_TRUE(m_shown.empty());
}

// The version must equal 700: a lower one such as 0600 also gives the "too new" result. With an
// equal version, a higher build is refused, a lower or absent one asks the user, and 5295 loads
// silently. Numbers are decimal despite leading zeros, so "0700" is 700 and not octal 448.
TEST_F(SkinLoadTest, VersionCheck)
{
    // Compared in full, with nothing between the two quotes. The cases below keep pointers into
    // this string, so it has to outlive them.
    const std::string question =
        "The project\r\n\r\n''\r\n\r\nmust be converted to the current project format. After it has been "
        "converted,\r\nyou will not be able to edit this project in previous versions of SkinEditor.\r\nConvert "
        "and open this project?";
    struct Case
    {
        const char* version;
        // Counts only where the box is a yes/no question; the "too new" rows fail although the
        // answer is IDYES.
        int nAnswer;
        int nResult;
        const char* message;  // nullptr: none shown
        UINT nType;
    } cases[] = {
        {R"(Version="0700" Build="5295")", IDYES, kSkinLoaded, nullptr, 0},
        {R"(Version="700" Build="05295")", IDYES, kSkinLoaded, nullptr, 0},
        {R"(Version="0800" Build="5295")", IDYES, kSkinVersionTooNew, kSkinTooNewMessage, MB_OK},
        {R"(Version="0600" Build="9999")", IDYES, kSkinVersionTooNew, kSkinTooNewMessage, MB_OK},
        {R"(Version="0701" Build="0")", IDYES, kSkinVersionTooNew, kSkinTooNewMessage, MB_OK},
        {R"(Version="0700" Build="5296")", IDYES, kSkinVersionTooNew, kSkinTooNewMessage, MB_OK},
        {R"(Build="5295")", IDYES, kSkinVersionTooNew, kSkinTooNewMessage, MB_OK},
        {R"(Version="0700" Build="5294")", IDYES, kSkinLoaded, question.c_str(), MB_YESNO},
        {R"(Version="0700")", IDYES, kSkinLoaded, question.c_str(), MB_YESNO},
        {R"(Version="0700" Build="5294")", IDNO, kSkinConversionDeclined, question.c_str(), MB_YESNO},
    };
    for (const Case& c : cases) {
        // The fixture collects boxes over all loads of a test, so the count must start afresh for
        // each case.
        m_shown.clear();
        m_nAnswer = c.nAnswer;
        PutSkin(Document(std::string("<Version ") + c.version + "/><Windows/>"));
        EXPECT_EQ(Load(), c.nResult) << c.version;
        if (!c.message) {
            EXPECT_TRUE(m_shown.empty()) << c.version;
            continue;
        }
        // Has to stop on failure, since the next lines index the first entry.
        ASSERT_EQ(m_shown.size(), 1u) << c.version;
        EXPECT_EQ(m_shown[0].strText, c.message);
        EXPECT_EQ(m_shown[0].nType, c.nType);
    }
}

TEST_F(SkinLoadTest, MissingWindowsGives213)
{
    // The version is good, so the load gets as far as looking for Windows. An empty Windows
    // element would be enough, as the version cases show.
    PutSkin(Document(CurrentVersion() + "<Resources/>"));
    EXPECT_EQ(Load(), kSkinNoWindows);
    EXPECT_EQ(GetLoadedSkin(), nullptr);
}

TEST_F(SkinLoadTest, ConfigurationVersionAndDpiAreKept)
{
    // DPI and Configuration stand before Version here, so what is kept does not depend on Version
    // coming first.
    PutSkin(Document(R"(<DPI LogPixelsX="120" LogPixelsY="0x60"/><Configuration OpenProgram="SkinEditor.exe"/>)"
                     R"(<Version Version="0700" Build="5295" ChangeList="5320"/><Windows/>)"));
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin* pSkin = GetLoadedSkin();
    ASSERT_NE(pSkin, nullptr);
    EXPECT_EQ(pSkin->GetOpenProgram(), "SkinEditor.exe");
    EXPECT_EQ(pSkin->GetVersion(), 700);
    EXPECT_EQ(pSkin->GetBuild(), 5295);
    EXPECT_EQ(pSkin->GetChangeList(), 5320);
    EXPECT_EQ(pSkin->GetLogPixelsX(), 120);
    // Reading stops at the "x" of "0x60", which leaves 0; read as hexadecimal it would be 96.
    EXPECT_EQ(pSkin->GetLogPixelsY(), 0) << "integers are decimal";
    EXPECT_EQ(pSkin->GetResourceType(), "SkinKitSkin");

    PutSkin(SkinWith(""));
    ASSERT_EQ(Load(), kSkinLoaded);
    // Without a DPI element both values are -1, and the 120 of the skin loaded before does not
    // linger.
    EXPECT_EQ(GetLoadedSkin()->GetLogPixelsX(), -1);
    EXPECT_EQ(GetLoadedSkin()->GetLogPixelsY(), -1);
}

TEST_F(SkinLoadTest, WindowsAndControlsInDocumentOrder)
{
    // IDC_ODD and IDC_WL_PIC_LOGO are left out on purpose of checking the rest: only names defined
    // here get a number.
    PutHeader("#define IDW_MAIN 1000\r\n#define IDC_BTN_MIN 1002\r\n#define IDW_LOGIN 1031\r\n");
    PutSkin(SkinWith(kTwoWindows));
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin& skin = *GetLoadedSkin();

    ASSERT_EQ(skin.GetWindows().size(), 2u);
    const CSkinWindowDesc& main = skin.GetWindows()[0];
    EXPECT_EQ(main.m_record.GetKind(), ESkinKind::UIWND);
    EXPECT_EQ(main.m_record.GetIDNumber(), 1000);
    ASSERT_EQ(main.m_controls.size(), 3u);
    EXPECT_EQ(main.m_controls[0].GetKind(), ESkinKind::PUSHBUTTON);
    EXPECT_EQ(main.m_controls[0].GetIDNumber(), 1002);
    // Location gives the left and top, Size is added for the right and bottom: 921 + 20 = 941, 3 +
    // 20 = 23.
    EXPECT_EQ(main.m_controls[0].GetRect("Rect"), (CSkinRect{921, 3, 941, 23}));
    EXPECT_EQ(main.m_controls[1].GetKindNumber(), 0) << "an unknown element name is kind 0";
    EXPECT_EQ(main.m_controls[2].GetKind(), ESkinKind::WL_PICTURE);
    EXPECT_TRUE(IsWindowlessKind(main.m_controls[2].GetKind()));

    const CSkinWindowDesc& login = skin.GetWindows()[1];
    EXPECT_EQ(login.m_record.GetIDName(), "IDW_LOGIN");
    EXPECT_TRUE(login.m_controls.empty());
    // This window has no Rect, so it gets the default of 480 x 320 at the origin.
    EXPECT_EQ(login.m_record.GetRect("Rect"), (CSkinRect{0, 0, 480, 320}));

    // Compares addresses: the lookups return the very entries of GetWindows(), not copies. The
    // search by name is case-sensitive, as "idw_main" below shows.
    EXPECT_EQ(skin.FindWindowByNumber(1031), &login);
    EXPECT_EQ(skin.FindWindow("IDW_MAIN"), &main);
    EXPECT_EQ(skin.FindWindow("idw_main"), nullptr);
    EXPECT_EQ(skin.IdFromName("IDC_BTN_MIN"), 1002);
    EXPECT_EQ(skin.NameFromId(1002), "IDC_BTN_MIN");
}

TEST_F(SkinLoadTest, IdentifierMissingFromTheHeaderStillMatchesByText)
{
    PutHeader("#define IDW_MAIN 1000\n");
    // Both windows end up with number 0, the first because the header lacks its name, the second
    // because it has no ID. A search that compared bare numbers would return one of them for 0.
    PutSkin(SkinWith(R"(<Window><ID Value="IDW_EXTRA"/></Window><Window/>)"));
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin& skin = *GetLoadedSkin();
    const CSkinWindowDesc* pExtra = skin.FindWindow("IDW_EXTRA");
    ASSERT_NE(pExtra, nullptr);
    EXPECT_EQ(pExtra->m_record.GetIDNumber(), 0);
    // The header defines 1000 as IDW_MAIN, but no window carries that name.
    EXPECT_EQ(skin.FindWindowByNumber(1000), nullptr);
    EXPECT_EQ(skin.FindWindowByNumber(0), nullptr) << "no name matches the window without an ID";
    EXPECT_EQ(skin.FindWindow(""), nullptr);
}

TEST_F(SkinLoadTest, MissingHeaderLeavesEveryNumberZero)
{
    // No header is stored, and the load still succeeds; windows can then be found by name only.
    PutSkin(SkinWith(kTwoWindows));
    ASSERT_EQ(Load(), kSkinLoaded);
    EXPECT_EQ(GetLoadedSkin()->GetWindows()[0].m_record.GetIDNumber(), 0);
    EXPECT_NE(GetLoadedSkin()->FindWindow("IDW_MAIN"), nullptr);
}

TEST_F(SkinLoadTest, ResourcesAndStyles)
{
    // Styles are sorted by the name of their group: the push button style inside Unknown is
    // dropped although its own element name is valid, while Whatever inside PushButtons is kept.
    PutSkin(SkinWith("", R"(
<Styles>
  <RadioButtons><STYLE_RADIO><ID Value="R1"/><IsGroup Value="true"/></STYLE_RADIO></RadioButtons>
  <Unknown><STYLE_PUSHBUTTON><ID Value="X"/></STYLE_PUSHBUTTON></Unknown>
  <PushButtons>
    <STYLE_PUSHBUTTON><ID Value="P1"/><ButtonType Value="CloseBox"/></STYLE_PUSHBUTTON>
    <Whatever><ID Value="P2"/></Whatever>
  </PushButtons>
</Styles>
<Resources>
  <Colors><COLOR><ID Value="C1"/><Color Value="#00FF0000"/></COLOR><Other><ID Value="C2"/></Other></Colors>
  <DefaultColor><DEFAULT_COLOR><Color Value="#000000FF"/></DEFAULT_COLOR></DefaultColor>
  <DefaultFont>
    <DEFAULT_FONT><Font Height="-20" FaceName="First"/></DEFAULT_FONT>
    <DEFAULT_FONT><Font Weight="700" FaceName="Second"/></DEFAULT_FONT>
  </DefaultFont>
  <Fonts><FONT><ID Value="F1"/><Font Italic="1"/></FONT><X><ID Value="F2"/><Caption Value="ignored"/></X></Fonts>
</Resources>)"));
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin& skin = *GetLoadedSkin();

    const CLogFont& def = skin.GetDefaultFont();
    // The two DEFAULT_FONT children are applied in turn to one font: the height comes from the
    // first, the weight from the second, and the second's face name replaces "First".
    EXPECT_EQ(def.lfHeight, -20) << "a later child overrides only what it sets";
    EXPECT_EQ(def.lfWeight, 700);
    EXPECT_EQ(def.lfFaceName, "Second");
    // Colour values hold red in the lowest byte, so #000000FF is red and #00FF0000, used for C1,
    // is blue.
    EXPECT_EQ(skin.GetDefaultColor(), RGB(255, 0, 0));

    ASSERT_EQ(skin.GetFonts().size(), 2u);
    // The second font's element is named X, yet its kind is FONT. Styles differ: there an unknown
    // element name gives kind 0.
    EXPECT_EQ(skin.GetFonts()[1].GetKind(), ESkinKind::FONT);
    ASSERT_NE(skin.FindFont("F1"), nullptr);
    EXPECT_EQ(skin.FindFont("F1")->lfItalic, 1);
    // F2 sets no font values and gets the built-in face name, not "Second" from the document's
    // default font.
    EXPECT_EQ(skin.FindFont("F2")->lfFaceName, "Tahoma");
    EXPECT_EQ(skin.FindFont("f1"), nullptr);
    EXPECT_EQ(skin.FindColor("C1"), RGB(0, 0, 255));
    // A colour entry without a value exists and is 0; an unknown name gives no value at all, so
    // callers can tell the two apart.
    EXPECT_EQ(skin.FindColor("C2"), 0u);
    EXPECT_EQ(skin.FindColor("C3"), std::nullopt);

    const auto& pushButtons = skin.GetStyles(ESkinKind::PUSHBUTTON);
    // P1 and P2 only; the style X from the unknown group would make it three.
    ASSERT_EQ(pushButtons.size(), 2u);
    EXPECT_EQ(pushButtons[0].GetKind(), ESkinKind::STYLE_PUSHBUTTON);
    EXPECT_EQ(pushButtons[0].GetChoiceName("ButtonType"), "CloseBox");
    EXPECT_EQ(pushButtons[1].GetKindNumber(), 0);
    EXPECT_EQ(pushButtons[1].GetIDName(), "P2");
    ASSERT_EQ(skin.GetStyles(ESkinKind::RADIO).size(), 1u);
    EXPECT_TRUE(skin.GetStyles(ESkinKind::RADIO)[0].GetBool("IsGroup"));
    EXPECT_TRUE(skin.GetStyles(ESkinKind::EDIT).empty());
}

// A colour or font written directly in an element is stored as a resource, and the element's
// reference property is set to that resource's name. ResolveColor() and ResolveFont() then give
// the inline values back.
TEST_F(SkinLoadTest, InlineFontsAndColoursBecomeResources)
{
    PutSkin(
        SkinWith(R"(
<Window>
  <ID Value="W"/><MaskColor Value="#00112233"/>
  <Controls>
    <STATIC><ID Value="A"/><ColorN Value="#000080FF"/><FontN Height="-20"/><ColorResN Value="C1"/></STATIC>
    <STATIC><ID Value="B"/><ColorN Value="33023"/><IsDSameNColor Value="false"/><ColorD Value="#00FF0000"/></STATIC>
  </Controls>
</Window>)",
                 R"(<Resources><Colors><COLOR><ID Value="C1"/><Color Value="#000000FF"/></COLOR></Colors></Resources>
<Styles><Statics><STYLE_STATIC><ColorN Value="#000000FF"/></STYLE_STATIC></Statics></Styles>)"));
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin& skin = *GetLoadedSkin();
    const CSkinWindowDesc& window = skin.GetWindows()[0];
    const CPropertyRecord& a = window.m_controls[0];
    const CPropertyRecord& b = window.m_controls[1];

    EXPECT_EQ(skin.FindColor(window.m_record.GetText("MaskColorResID")), 0x00112233u);
    EXPECT_NE(a.GetText("ColorResN"), "C1") << "the inline colour wins over the reference beside it";
    // 33023 is 0x80FF, the same colour as #000080FF on the first control, so both share one
    // resource.
    EXPECT_EQ(a.GetText("ColorResN"), b.GetText("ColorResN")) << "an equal colour reuses its resource";
    EXPECT_EQ(skin.ResolveColor(a, ControlState::Normal), RGB(255, 128, 0));
    EXPECT_EQ(skin.ResolveFont(a, ControlState::Normal).lfHeight, -20);
    // IsDSameNColor is false here, so the disabled state takes its own ColorD, #00FF0000, which is
    // blue, and not the normal colour.
    EXPECT_EQ(skin.ResolveColor(b, ControlState::Disabled), RGB(0, 0, 255));
    EXPECT_TRUE(a.GetText("FontResN").starts_with("IDR_FONT_INLINE_"));
    EXPECT_TRUE(b.GetText("ColorResD").starts_with("IDR_COLOR_INLINE_"));
    // Styles are read after the resources, so their inline colour finds C1.
    EXPECT_EQ(skin.GetStyles(ESkinKind::STATIC)[0].GetText("ColorResN"), "C1");
    // C1, the mask colour, the shared 0x80FF and the blue ColorD. The second control's ColorN and
    // the style's colour add nothing, since equal ones exist already.
    EXPECT_EQ(skin.GetColors().size(), 4u);
    EXPECT_EQ(skin.GetFonts().size(), 1u);
}

// A bad value never fails the load. Leading digits still count, so "0700x" and "5295abc" pass the
// version check as 700 and 5295, while text without digits, such as "many", leaves the default.
TEST_F(SkinLoadTest, BrokenValuesKeepTheirDefaults)
{
    PutSkin(Document(R"(<Version Version="0700x" Build="5295abc"/><DPI LogPixelsX="many"/><Windows>
<Window><ID/><Rect Size="wide,tall"/><XRepeatPixel Value="-5"/><Alpha Value="99999999999999"/>
  <ResizingPoint X="" Y="y"/><WindowType Value="7"/><IsResizing/>
  <Controls><EDIT><TextMargin Left="x" Top="5"/><Rect Size="0xFFFFFFFFFF,1"/></EDIT></Controls>
</Window></Windows>)"));
    ASSERT_EQ(Load(), kSkinLoaded);
    const CSkin& skin = *GetLoadedSkin();
    EXPECT_EQ(skin.GetLogPixelsX(), -1);
    const CPropertyRecord& window = skin.GetWindows()[0].m_record;
    EXPECT_EQ(window.GetRect("Rect"), (CSkinRect{0, 0, 480, 320}));
    EXPECT_EQ(window.GetInt("XRepeatPixel"), 1);
    // A number too large for an int comes back as 255 and does not wrap round.
    EXPECT_EQ(window.GetInt("Alpha"), 255);
    EXPECT_EQ(window.GetPoint("ResizingPoint"), QPoint(3, 3));
    // 7 names none of the window types, so the choice stays at its default.
    EXPECT_EQ(window.GetChoiceName("WindowType"), "Normal");
    EXPECT_FALSE(window.GetBool("IsResizing"));
    const CPropertyRecord& edit = skin.GetWindows()[0].m_controls[0];
    // The parts of a margin are read one by one: the bad Left stays 0 and the good Top of 5 is
    // still taken.
    EXPECT_EQ(edit.GetMargin("TextMargin"), QMargins(0, 5, 0, 0));
    // Sizes accept hexadecimal, unlike the DPI values, and one too large for an int is held at
    // INT_MAX.
    EXPECT_EQ(edit.GetRect("Rect"), (CSkinRect{0, 0, INT_MAX, 1}));
}

TEST_F(SkinLoadTest, ManyControlsLoad)
{
    std::string controls;
    for (int i = 0; i < 20000; ++i)
        controls += "<STATIC><ID Value=\"IDC_" + std::to_string(i) + "\"/><Caption Value=\"x\"/></STATIC>";
    PutSkin(SkinWith("<Window><Controls>" + controls + "</Controls></Window>"));
    ASSERT_EQ(Load(), kSkinLoaded);
    // Each of the 20000 controls has to arrive, so neither a limit nor a merge may drop some.
    EXPECT_EQ(GetLoadedSkin()->GetWindows()[0].m_controls.size(), 20000u);
}

TEST_F(SkinLoadTest, ReleaseAndFailedLoadsLeaveNoSkin)
{
    PutSkin(SkinWith(""));
    ASSERT_EQ(Load(), kSkinLoaded);
    EXPECT_NE(GetLoadedSkin(), nullptr);
    ReleaseSkin();
    EXPECT_EQ(GetLoadedSkin(), nullptr);

    // The document is still in the store after ReleaseSkin(), so the same skin can be loaded
    // again.
    ASSERT_EQ(Load(), kSkinLoaded);
    PutSkin(Document("<Windows/>"));
    EXPECT_EQ(Load(), kSkinNoVersion);
    // The failed load has also removed the skin that was loaded before it; the old one is not kept
    // as a fallback.
    EXPECT_EQ(GetLoadedSkin(), nullptr);
}

QByteArray bitmapBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is written out.
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST_F(SkinLoadTest, ControlImagesAreRescaledForTheSkinsDpi)
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    ASSERT_NE(pScreen, nullptr);
    // Qt gives the resolution as a fraction; it is rounded to a whole DPI here before the expected
    // size is worked out.
    const int nScreenX = static_cast<int>(std::lround(pScreen->logicalDotsPerInchX()));
    const int nScreenY = static_cast<int>(std::lround(pScreen->logicalDotsPerInchY()));
    // The name encodes "logo", the base name of the file asked for below.
    m_store.Add("BITMAP", "I6C6F676F.bmp", bitmapBytes({40, 20}));

    // The two values differ so that mixed-up axes show: on a 96 DPI screen 40 x 20 becomes 80 x
    // 80, but 160 x 40 if they were swapped.
    PutSkin(Document(CurrentVersion() + R"(<DPI LogPixelsX="48" LogPixelsY="24"/><Windows/>)"));
    ASSERT_EQ(Load(), kSkinLoaded);
    EXPECT_EQ(GetLoadedSkin()->LoadImage("logo.bmp").size(), QSize(40, 20)) << "window images are used as drawn";
    EXPECT_EQ(GetLoadedSkin()->LoadControlImage("logo.bmp").size(), QSize(40 * nScreenX / 48, 20 * nScreenY / 24));
    // A missing image stays null through the rescaling step.
    EXPECT_TRUE(GetLoadedSkin()->LoadControlImage("missing.bmp").isNull());
}

}  // namespace
