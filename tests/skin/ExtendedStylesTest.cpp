#include "SkinFixture.h"

#include "skin/windows/UIWnd.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace {

// A window that records the files dropped on it.
class CDropWnd : public CUIWnd
{
public:
    explicit CDropWnd(UINT nSkinWndID) : m_nID(nSkinWndID) {}
    void InitSkinWndID() override { m_nSkinWndID = m_nID; }

    struct Dropped
    {
        std::vector<std::string> vecPaths;
        QPoint pt;
    };
    std::vector<Dropped> m_dropped;

protected:
    static const MessageMap* GetThisMessageMap()
    {
        static constexpr MessageMapEntry entries[] = {
            MapDropFiles<&CDropWnd::OnDropFiles>(),
        };
        static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

    void OnDropFiles(HDROP hDropInfo) { m_dropped.push_back({hDropInfo->vecPaths, {hDropInfo->x, hDropInfo->y}}); }

private:
    UINT m_nID;
};

// A plain 60 x 40 window with the given extended-style properties.
class ExtendedStyles : public CSkinFixture
{
protected:
    void Build(const std::string& strProperties)
    {
        PutHeader("#define IDW_TEST 2000\r\n");
        PutSkin(SkinWith(R"(<Window><ID Value="IDW_TEST"/><Rect Size="60,40" Location="0,0"/>)" + strProperties
                         + "<Controls/></Window>"));
        ASSERT_EQ(Load(), 0);
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        m_other.DestroyWindow();
        CSkinFixture::TearDown();
    }

    CDropWnd m_wnd{2000};
    CDropWnd m_other{2001};  // names no window of the skin: the defaults
};

QMimeData* urlData(const QStringList& urls)
{
    auto* pData = new QMimeData;
    QList<QUrl> list;
    for (const QString& str : urls)
        list.push_back(QUrl(str));
    pData->setUrls(list);
    return pData;
}

}  // namespace

// A drag of files over a window that accepts them is taken and its drop
// reaches the window as WM_DROPFILES with the local paths, as they were given,
// and the drop point; other addresses are passed over, and a drag without any
// local file is refused. A window without IsAcceptFiles takes no drag at all.
TEST_F(ExtendedStyles, DroppedFilesReachTheWindowAsItsMessage)
{
    struct Case
    {
        const char* name;
        bool bAcceptFiles;
        QStringList urls;
        std::optional<std::vector<std::string>> paths;  // none: the drag is refused
    };
    const Case cases[] = {
        {"files",
         true,
         {"file:///tmp/a.txt", "file:///tmp/dir%20x/b%20c.TXT", "file:///tmp/%E6%96%87.txt"},
         std::vector<std::string>{"/tmp/a.txt", "/tmp/dir x/b c.TXT", "/tmp/\xE6\x96\x87.txt"}},
        {"files among addresses",
         true,
         {"http://example.com/a.txt", "file:///tmp/a.txt", "mailto:x@example.com", "ftp://h/f"},
         std::vector<std::string>{"/tmp/a.txt"}},
        {"no files", true, {"http://example.com/a.txt", "data:text/plain,x"}, std::nullopt},
        {"nothing", true, {}, std::nullopt},
        {"not accepting", false, {"file:///tmp/a.txt"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.bAcceptFiles ? R"(<IsAcceptFiles Value="true"/>)" : "");
        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        QWidget* pHost = m_wnd.GetSafeHwnd();
        EXPECT_EQ(pHost->acceptDrops(), c.bAcceptFiles);
        std::unique_ptr<QMimeData> pData(urlData(c.urls));

        QDragEnterEvent enter(QPoint(12, 7), Qt::CopyAction | Qt::MoveAction, pData.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(pHost, &enter);
        EXPECT_EQ(enter.isAccepted(), c.paths.has_value());
        if (c.paths) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        }

        QDropEvent drop(QPointF(23, 17), Qt::CopyAction | Qt::MoveAction, pData.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pHost, &drop);
        EXPECT_EQ(drop.isAccepted(), c.paths.has_value());
        if (c.paths) {
            ASSERT_EQ(m_wnd.m_dropped.size(), 1u);
            EXPECT_EQ(m_wnd.m_dropped[0].vecPaths, *c.paths);
            EXPECT_EQ(m_wnd.m_dropped[0].pt, QPoint(23, 17));
        } else {
            EXPECT_TRUE(m_wnd.m_dropped.empty());
        }
        m_wnd.m_dropped.clear();
        m_wnd.DestroyWindow();
        ReleaseSkin();
    }
}

// A window with IsNoActivate is never made the active window: not when shown,
// raised or asked to activate. Another window stays active meanwhile; a window
// without the property takes the activation.
TEST_F(ExtendedStyles, NoActivateWindowIsNeverActivated)
{
    for (const bool bNoActivate : {true, false}) {
        SCOPED_TRACE(bNoActivate);
        Build(bNoActivate ? R"(<IsNoActivate Value="true"/>)" : "");
        // The other window, active first, is built from the defaults.
        ASSERT_TRUE(m_other.CreateSkinWindow(128, WS_VISIBLE, nullptr));
        QWidget* pOther = m_other.GetSafeHwnd();
        pOther->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pOther));

        ASSERT_TRUE(m_wnd.CreateSkinWindow(128, 0, nullptr));
        QWidget* pHost = m_wnd.GetSafeHwnd();
        m_wnd.ShowWindow(SW_SHOW);
        pHost->raise();
        pHost->activateWindow();
        QApplication::processEvents();  // the window system's answers to all that
        if (bNoActivate) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == pOther; }));
            EXPECT_FALSE(pHost->isActiveWindow());
            EXPECT_TRUE(pHost->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
            EXPECT_TRUE(pHost->testAttribute(Qt::WA_ShowWithoutActivating));
        } else {
            EXPECT_TRUE(QTest::qWaitForWindowActive(pHost));
        }
        m_wnd.DestroyWindow();
        m_other.DestroyWindow();
        ReleaseSkin();
    }
}
