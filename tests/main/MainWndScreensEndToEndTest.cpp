// The main window on its users' screens: small work areas, display scales and
// task bars, against the demo server. CTest runs this program's cases once per
// screen (tests/CMakeLists.txt gives each its offscreen screen and scale).

#include "MainWndFixture.h"

#include "app/Modules.h"
#include "support/SameDrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The picture of the main window as it was drawn before the window learnt
// small screens, for the screen's size in device pixels.
QString ReferencePath(QSize device)
{
    return QStringLiteral(TARVIK_SOURCE_DIR "/tests/main/reference/main-%1x%2.png")
        .arg(device.width())
        .arg(device.height());
}

}  // namespace

// An administrator's window, maximised, with the page view hidden so that only
// the skin's drawing shows, is the same picture as before. With TARVIK_SHOT_DIR
// set the picture is written there too.
TEST_F(MainWndEndToEnd, LargeScreensDrawTheWindowAsBefore)
{
    CreateAndShow("admin", "admin123", 1);
    ASSERT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));
    m_wnd.m_wndBrowser.ShowWindow(SW_HIDE);
    QWidget* pHost = m_wnd.GetSafeHwnd();
    const QImage picture = pHost->grab().toImage();
    const QSize device = picture.size();
    if (const QString strDir = qEnvironmentVariable("TARVIK_SHOT_DIR"); !strDir.isEmpty())
        picture.save(QDir(strDir).filePath(QFileInfo(ReferencePath(device)).fileName()));
    const QImage reference(ReferencePath(device));
    ASSERT_FALSE(reference.isNull()) << "no reference picture " << ReferencePath(device).toStdString();
    QString strWhy;
    EXPECT_TRUE(SameDrawing(picture, reference, &strWhy)) << strWhy.toStdString();
    // The band and row, and their right end, alone too: over the whole window
    // the allowance would let a window button drawn elsewhere pass.
    const qreal dScale = picture.devicePixelRatio();
    const QRect band(0, 0, device.width(), qRound(103 * dScale));
    const QRect rightEnd(device.width() - qRound(110 * dScale), 0, qRound(110 * dScale), band.height());
    for (const QRect& part : {band, rightEnd})
        EXPECT_TRUE(SameDrawing(picture.copy(part), reference.copy(part), &strWhy))
            << part.x() << "," << part.y() << " " << part.width() << "x" << part.height() << ": "
            << strWhy.toStdString();
}

namespace {

// The work area this run's screen is meant to give, in logical pixels, from
// TARVIK_WORK_AREA ("853x643"); none where the run was not given one.
std::optional<QSize> IntendedWorkArea()
{
    const QStringList parts = qEnvironmentVariable("TARVIK_WORK_AREA").split(u'x');
    if (parts.size() != 2)
        return std::nullopt;
    return QSize(parts[0].toInt(), parts[1].toInt());
}

// The title band's controls and the two at the right end of the module row.
constexpr UINT kBandControls[] = {IDC_BTN_MIN, IDC_CHK_MAX, IDC_BTN_CLOSE, IDC_STA_USER_NAME, IDC_BTN_ZHUXIAO};

}  // namespace

class MainWndWorkArea : public MainWndEndToEnd
{
protected:
    QWidget* Host() const { return m_wnd.GetSafeHwnd(); }

    // Whether the control lies wholly inside the window and is what a click on
    // its middle reaches.
    ::testing::AssertionResult Reachable(UINT nID) const
    {
        QWidget* pCtrl = m_wnd.GetDlgItem(nID);
        if (!pCtrl || !pCtrl->isVisible())
            return ::testing::AssertionFailure() << nID << " is not shown";
        const QRect rect = pCtrl->geometry();
        if (!Host()->rect().contains(rect))
            return ::testing::AssertionFailure()
                   << nID << " at " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height()
                   << " outside " << Host()->width() << "x" << Host()->height();
        if (Host()->childAt(rect.center()) != pCtrl)
            return ::testing::AssertionFailure() << nID << " is covered at its middle";
        return ::testing::AssertionSuccess();
    }

    // Clicks the control's middle as the mouse would.
    void ClickAt(UINT nID)
    {
        QWidget* pCtrl = m_wnd.GetDlgItem(nID);
        ASSERT_NE(pCtrl, nullptr) << nID;
        QTest::mouseClick(pCtrl, Qt::LeftButton, {}, pCtrl->rect().center());
    }

    // The module buttons shown, from left to right, with their rectangles.
    std::vector<std::pair<UINT, QRect>> Row() const
    {
        std::vector<std::pair<UINT, QRect>> row;
        for (const CModule& module : kModules)
            if (QWidget* p = m_wnd.GetDlgItem(module.nButtonID); p && p->isVisible())
                row.emplace_back(module.nButtonID, p->geometry());
        std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.second.x() < b.second.x(); });
        return row;
    }
    // The same as text, for comparing rows: "1006 0,28 80x75; ...".
    std::string RowText() const
    {
        std::string text;
        for (const auto& [nID, r] : Row())
            text += QStringLiteral("%1 %2,%3 %4x%5; ")
                        .arg(nID)
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height())
                        .toStdString();
        return text;
    }

    // The row is the given buttons from the left, none overlapping another or
    // a control of the band, each reachable and enabled as given.
    void ExpectRow(const std::vector<UINT>& ids, const std::vector<UINT>& disabled)
    {
        const auto row = Row();
        std::vector<UINT> shown;
        for (const auto& [nID, rect] : row)
            shown.push_back(nID);
        EXPECT_EQ(shown, ids);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const auto& [nID, rect] = row[i];
            EXPECT_TRUE(Reachable(nID));
            EXPECT_EQ(rect.top(), 28) << nID;
            EXPECT_GE(rect.width(), 60) << nID << ": too narrow for its caption";
            if (i > 0) {
                EXPECT_LT(row[i - 1].second.right(), rect.left()) << nID;
            }
            for (UINT nBand : kBandControls)
                EXPECT_FALSE(rect.intersects(m_wnd.GetDlgItem(nBand)->geometry())) << nID << " under " << nBand;
            const bool bDisabled = std::find(disabled.begin(), disabled.end(), nID) != disabled.end();
            EXPECT_EQ(Button(nID)->isEnabled(), !bDisabled) << nID;
        }
    }

    // The page view takes the content area: below the row, the window's whole
    // width, down to its bottom.
    void ExpectPageFillsTheContentArea()
    {
        const QRect page = m_wnd.m_wndBrowser.GetSafeHwnd()->geometry();
        EXPECT_TRUE(m_wnd.m_wndBrowser.IsWindowVisible());
        EXPECT_EQ(page.left(), 0);
        EXPECT_EQ(page.top(), 103);
        EXPECT_EQ(page.right(), Host()->rect().right());
        EXPECT_GE(page.bottom(), Host()->rect().bottom());
    }

    // Every control of the band is inside the window and clicked there; the
    // row survives a restore and a maximise, a minimise and a maximise, and
    // no module is opened again.
    void ExpectTheBandWorksAndTheRowStays(const QString& firstPage, int nFirstPageBefore)
    {
        for (UINT nID : kBandControls)
            EXPECT_TRUE(Reachable(nID));
        ExpectPageFillsTheContentArea();
        const std::string row = RowText();

        ClickAt(IDC_CHK_MAX);
        EXPECT_FALSE(m_wnd.IsZoomed());
        EXPECT_TRUE(Host()->screen()->availableGeometry().contains(Host()->geometry()));
        ExpectPageFillsTheContentArea();
        ClickAt(IDC_CHK_MAX);
        EXPECT_TRUE(m_wnd.IsZoomed());
        EXPECT_EQ(Host()->geometry(), Host()->screen()->availableGeometry());
        EXPECT_EQ(RowText(), row);

        ClickAt(IDC_BTN_MIN);
        EXPECT_TRUE(m_wnd.IsIconic());
        m_wnd.ShowWindow(SW_SHOWMAXIMIZED);
        EXPECT_EQ(RowText(), row);
        ExpectPageFillsTheContentArea();

        // The label takes the click (it has no command) and changes nothing.
        ClickAt(IDC_STA_USER_NAME);
        EXPECT_EQ(RowText(), row);
        QCoreApplication::processEvents();
        EXPECT_EQ(CountRequests(firstPage) - nFirstPageBefore, 1) << firstPage.toStdString();
    }
};

// On every work area: after each login the row is that user's, its first page
// is asked for once, and every control of the window works there.
TEST_F(MainWndWorkArea, EveryControlWorksOnTheScreensWorkArea)
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    const QSize area = pScreen->availableGeometry().size();
    if (const std::optional<QSize> intended = IntendedWorkArea()) {
        ASSERT_EQ(area, *intended) << "scale " << pScreen->devicePixelRatio();
    }
    SCOPED_TRACE(QStringLiteral("%1x%2 at %3")
                     .arg(area.width())
                     .arg(area.height())
                     .arg(pScreen->devicePixelRatio())
                     .toStdString());

    // An ordinary user: five of the modules, in the role's order.
    CreateAndShow("zhangsan", "demo123", 0);
    ASSERT_TRUE(m_wnd.IsZoomed());
    EXPECT_EQ(Host()->geometry(), pScreen->availableGeometry());
    const QString kFirst = QStringLiteral("/tms/module/renwudan.do");
    ASSERT_TRUE(SawRequest([&](const QJsonObject& l) { return l["path"] == kFirst; }));
    EXPECT_TRUE(Button(IDC_RAD_MENU_RENWUDAN)->isChecked());
    ExpectRow(
        {IDC_RAD_MENU_RENWUDAN, IDC_RAD_MENU_XINXILURU, IDC_RAD_MENU_WEIZHI, IDC_RAD_MENU_BAOBIAO, IDC_RAD_MENU_SHEBEI},
        {});
    ExpectTheBandWorksAndTheRowStays(kFirst, 0);
    // Another module, clicked where it is shown, opens its page.
    ClickAt(IDC_RAD_MENU_BAOBIAO);
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/baobiao.do"; }));

    // The logout link, then an administrator: all eleven, two of them disabled.
    const int nBefore = CountRequests("/tms/module/xinxiluru.do");
    LogInWhenAsked("admin", "admin123", 1);
    ClickAt(IDC_BTN_ZHUXIAO);
    ASSERT_TRUE(m_wnd.IsWindow());
    EXPECT_EQ(qobject_cast<CSkinStatic*>(m_wnd.GetDlgItem(IDC_STA_USER_NAME))->Text(), "admin");
    ASSERT_TRUE(SawRequest([&](const QJsonObject& l) { return l["path"] == "/tms/module/xinxiluru.do"; }));
    std::vector<UINT> adminRow;
    for (int i = 0; i < 11; ++i)
        adminRow.push_back(ModuleInAdminSlot(i).nButtonID);
    ExpectRow(adminRow, {IDC_RAD_MENU_XIANGMU, IDC_RAD_MENU_SHEBEI});
    ExpectTheBandWorksAndTheRowStays(QStringLiteral("/tms/module/xinxiluru.do"), nBefore);
    ClickAt(IDC_RAD_ZHANGHAO);
    EXPECT_TRUE(SawRequest([](const QJsonObject& l) { return l["path"] == "/tms/module/zhanghao.do"; }));

    // The close box ends the window.
    ClickAt(IDC_BTN_CLOSE);
    EXPECT_FALSE(m_wnd.IsWindow());
}
