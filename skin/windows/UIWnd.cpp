#include "skin/windows/UIWnd.h"

#include "skin/controls/AccessibleFactory.h"
#include "skin/document/ResourceStore.h"
#include "skin/document/SkinImages.h"
#include "skin/windows/DataExchange.h"
#include "skin/windows/UIWndHost.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {
CUIWnd* g_pMainWnd = nullptr;

QIcon LoadIconResource(UINT nID)
{
    auto bytes = CurrentResources().Find("ICON", std::to_string(nID));
    const QImage image = bytes ? DecodeImage(*bytes) : QImage();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
}  // namespace

CUIWnd* AfxGetMainWnd()
{
    return g_pMainWnd;
}

void AfxSetMainWnd(CUIWnd* pWnd)
{
    g_pMainWnd = pWnd;
}

CUIWnd::CUIWnd() = default;

CUIWnd::~CUIWnd()
{
    if (m_pHost) {
        m_pHost->Detach();
        delete m_pHost;
        m_pHost = nullptr;
    }
    for (CWindowlessCtrl* p : m_windowless)
        delete p;
    if (g_pMainWnd == this)
        g_pMainWnd = nullptr;
}

const MessageMap* CUIWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MapCreate<&CUIWnd::OnCreate>(),
        MapSize<&CUIWnd::OnSize>(),
        MapDestroy<&CUIWnd::OnDestroy>(),
    };
    static constexpr MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CUIWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

void CUIWnd::DoDataExchange(CDataExchange*) {}

QWidget* CUIWnd::GetSafeHwnd() const
{
    return m_pHost;
}

LRESULT CUIWnd::SendMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // No exception may cross the event loop: a throwing handler ends a modal run
    // with -1 and is otherwise treated as unhandled.
    try {
        if (const MessageMapEntry* e = FindMessageEntry(GetMessageMap(), nMessage, wParam))
            return e->pfn(*this, wParam, lParam);
        return DefWindowProc(nMessage, wParam, lParam);
    } catch (...) {
        if (IsRunningModal())
            EndModalWithCode(-1);
        return nMessage == WM_CREATE ? -1 : 0;
    }
}

LRESULT CUIWnd::DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM)
{
    switch (nMessage) {
    case WM_INITDIALOG: return UpdateData(false) ? 1 : 0;
    case WM_CLOSE:
        if (IsRunningModal())
            EndModalWithCode(IDCANCEL);
        else
            DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        if (!m_pHost)
            return 0;
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: return SendMessage(WM_CLOSE);
        case SC_MINIMIZE: m_pHost->showMinimized(); return 0;
        // The maximise check boxes follow the state change the host reports.
        case SC_MAXIMIZE: MaximizeHost(); return 0;
        case SC_RESTORE: RestoreHost(); return 0;
        }
        return 0;
    default: return 0;
    }
}

int CUIWnd::OnCreate(CREATESTRUCT*)
{
    return 0;
}

void CUIWnd::OnSize(UINT, int, int) {}

void CUIWnd::OnDestroy()
{
    // The skin objects go with the window; the controls' widgets go with the
    // host, so the layout record must not outlive it.
    m_layout.clear();
    m_ctrlCuts.clear();
    m_shownPrints.clear();
    for (CWindowlessCtrl* p : m_windowless)
        delete p;
    m_windowless.clear();
}

bool CUIWnd::CreateHost(QWidget* pParentWidget, DWORD dwStyle, const QString& title, UINT nID)
{
    InitSkinWndID();
    m_look = CWindowLook{};
    LoadLookFromSkin();

    const bool bChild = pParentWidget && (dwStyle & WS_CHILD);
    Qt::WindowFlags flags = bChild ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint;
    // A tool window, and a window that is no application window, get no
    // task-bar entry: Qt gives that to tool windows on every system (on X11 as
    // a utility window transient for the application).
    if (!bChild && (m_look.bToolWindow || !m_look.bAppWindow))
        flags |= Qt::Tool;
    if (!bChild && m_look.bTopmost)
        flags |= Qt::WindowStaysOnTopHint;
    // A window that is never activated takes no focus from the window system
    // either, so no later show, raise or activation makes it the active one.
    if (!bChild && m_look.bNoActivate)
        flags |= Qt::WindowDoesNotAcceptFocus;
    InstallSkinAccessibility();
    m_pHost = new CUIWndHost(this, pParentWidget, flags);
    // Transparency applies to top-level windows; a child window is drawn whole.
    m_transparency = bChild ? CTransparencyPlan{} : TransparencyPlan(m_look);
    if (m_transparency.bColorKey) {
        // A colour-keyed window is translucent before its platform window is
        // made: its mask-coloured pixels are painted fully transparent, which a
        // compositor shows; the shape cuts them where there is none.
        m_pHost->setAttribute(Qt::WA_OpaquePaintEvent, false);
        m_pHost->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_pHost->setWindowTitle(title);
    m_pHost->setProperty("UIWND_CTRLID", nID);
    m_pHost->setProperty("UIWND_STRINGID", QString::fromStdString(m_look.strIdName));
    m_pHost->setAttribute(Qt::WA_ShowWithoutActivating, m_look.bNoActivate);
    m_pHost->setAcceptDrops(m_look.bAcceptFiles);
    m_clrBackground =
        m_look.clrBackground.isValid() ? m_look.clrBackground : m_pHost->palette().color(QPalette::Button);
    m_nTitleBarHeight = m_look.nTitleBarHeight;
    m_bResizingBorder = m_look.bResizing && m_look.bResizingBorder;
    m_pHost->resize(m_look.sizeSkin);
    ApplySizeLimits();
    PrepareBackground();
    m_bSkinControlsMade = false;
    if (!DefersSkinControls())
        MakeSkinControls();
    ApplyTransparency();

    CREATESTRUCT cs;
    cs.style = dwStyle;
    cs.cx = m_pHost->width();
    cs.cy = m_pHost->height();
    cs.nID = nID;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return false;
    }
    return m_pHost != nullptr;
}

void CUIWnd::MakeSkinControls()
{
    if (m_bSkinControlsMade || !m_pHost)
        return;
    m_bSkinControlsMade = true;
    // The state backgrounds at the skin size, from which controls without
    // images of their own cut theirs; needed only while the controls are made.
    std::array<QImage, 4> stateBkRendered;
    for (std::size_t i = 0; i < m_look.stateBk.size(); ++i) {
        // States that name the same image share one rendering.
        const auto end = m_look.stateBk.begin() + static_cast<std::ptrdiff_t>(i);
        const auto same = std::find(m_look.stateBk.begin(), end, m_look.stateBk[i]);
        stateBkRendered[i] = same != end ? stateBkRendered[static_cast<std::size_t>(same - m_look.stateBk.begin())]
                                         : RenderBackground(m_look.stateBk[i], m_look.sizeSkin, m_look.eBkMode,
                                                            m_look.ptResizing, m_look.nRepeatX, m_look.nRepeatY);
    }
    m_ctrlCuts.clear();
    m_shownPrints.clear();
    CreateControlsFromSkin(stateBkRendered);
    // Made after a resize, they are laid out for the window's present size.
    if (m_pHost->size() != m_look.sizeSkin)
        LayOutControls(m_pHost->size());
    // Made after creation, they join the window's shape now; at creation the
    // shape is made once they all exist.
    if (DefersSkinControls())
        RebuildShape();
}

bool CUIWnd::CreateSkinWindow(UINT nResourceID, DWORD dwStyle, CUIWnd* pParent)
{
    if (m_pHost)
        return false;
    QWidget* pParentWidget = pParent ? pParent->GetSafeHwnd() : nullptr;
    if (!CreateHost(pParentWidget, dwStyle & ~WS_CHILD, QString::fromStdString(LoadStringResource(nResourceID)), 0))
        return false;
    m_pHost->setWindowIcon(LoadIconResource(nResourceID));
    if (dwStyle & WS_VISIBLE)
        m_pHost->show();
    return true;
}

bool CUIWnd::Create(const char*, const char* lpszWindowName, DWORD dwStyle, const QRect& rect, CUIWnd* pParent,
                    UINT nID)
{
    if (m_pHost || !pParent || !pParent->GetSafeHwnd())
        return false;
    if (!CreateHost(pParent->GetSafeHwnd(), dwStyle | WS_CHILD, QString::fromUtf8(lpszWindowName ? lpszWindowName : ""),
                    nID))
        return false;
    m_pHost->setGeometry(rect);
    if (dwStyle & WS_VISIBLE)
        m_pHost->show();
    return true;
}

int CUIWnd::RunModal(DWORD dwExtraStyle)
{
    if (m_pHost)
        return 0;
    // The owner takes no input while the run lasts. Application modality blocks
    // it without repainting its controls as disabled.
    QPointer<QWidget> pOwner = g_pMainWnd && g_pMainWnd != this ? g_pMainWnd->GetSafeHwnd() : nullptr;

    int nResult = 0;
    if (CreateHost(nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | dwExtraStyle,
                   QStringLiteral("UIDIALOG"), 0)) {
        m_pHost->setWindowModality(Qt::ApplicationModal);
        if (SendMessage(WM_INITDIALOG) == 0) {
            nResult = -1;
        } else {
            CenterWindow();
            m_pHost->show();
            if (!m_look.bNoActivate)
                m_pHost->activateWindow();
            QEventLoop loop;
            m_pModalLoop = &loop;
            m_nModalResult = 0;
            loop.exec();
            m_pModalLoop = nullptr;
            nResult = m_nModalResult;
        }
        if (m_pHost)
            m_pHost->hide();
        DestroyWindow();
    }

    if (pOwner && pOwner->isVisible())
        pOwner->activateWindow();
    return nResult;
}

void CUIWnd::EndModal()
{
    if (!IsRunningModal() || !UpdateData(true))
        return;
    EndModalWithCode(IDOK);
}

void CUIWnd::EndModalWithCode(int nCode)
{
    if (!m_pModalLoop)
        return;
    m_nModalResult = nCode;
    m_pModalLoop->exit(nCode);
}

CWindowlessCtrl* CUIWnd::GetWindowlessCtrl(UINT nID) const
{
    for (CWindowlessCtrl* p : m_windowless)
        if (p->GetID() == nID)
            return p;
    return nullptr;
}

bool CUIWnd::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (...) {
        return false;
    }
    return !dx.Failed();
}

bool CUIWnd::DestroyWindow()
{
    if (!m_pHost)
        return false;
    SendMessage(WM_DESTROY);
    CUIWndHost* pHost = m_pHost;
    m_pHost = nullptr;
    pHost->Detach();
    pHost->hide();
    // The host may be on the call stack (a click that closes the window); Qt
    // deletes it once control is back in the event loop.
    pHost->deleteLater();
    OnHostDestroyed();
    return true;
}

void CUIWnd::OnHostDestroyed()
{
    m_pHost = nullptr;
    if (g_pMainWnd == this) {
        g_pMainWnd = nullptr;
        QCoreApplication::quit();
    }
}

bool CUIWnd::ShowWindow(int nCmdShow)
{
    if (!m_pHost)
        return false;
    const bool bWasVisible = m_pHost->isVisible();
    if (nCmdShow != SW_HIDE)
        MakeSkinControls();
    switch (nCmdShow) {
    case SW_HIDE: m_pHost->hide(); break;
    case SW_SHOWMAXIMIZED: MaximizeHost(); break;
    case SW_SHOWNORMAL: RestoreHost(); break;
    default: m_pHost->show(); break;
    }
    return bWasVisible;
}

void CUIWnd::UpdateWindow()
{
    if (m_pHost)
        m_pHost->repaint();
}

void CUIWnd::CenterWindow()
{
    if (!m_pHost || m_pHost->parentWidget())
        return;
    QScreen* pScreen = m_pHost->screen() ? m_pHost->screen() : QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    QRect frame = m_pHost->frameGeometry();
    frame.moveCenter(pScreen->availableGeometry().center());
    m_pHost->move(frame.topLeft());
}

void CUIWnd::MaximizeHost()
{
    if (!m_pHost->isMaximized() && !m_pHost->isMinimized())
        m_rectNormal = m_pHost->geometry();
    // A frameless window takes the work area itself first, so it is maximised
    // also where no window manager does that for it.
    if (m_pHost->isWindow())
        if (QScreen* pScreen = m_pHost->screen() ? m_pHost->screen() : QGuiApplication::primaryScreen())
            m_pHost->setGeometry(pScreen->availableGeometry());
    m_pHost->showMaximized();
}

void CUIWnd::RestoreHost()
{
    const bool bWasMaximized = m_pHost->isMaximized();
    m_pHost->showNormal();
    if (bWasMaximized && m_pHost->isWindow() && m_rectNormal.isValid())
        m_pHost->setGeometry(m_rectNormal);
}

bool CUIWnd::IsZoomed() const
{
    return m_pHost && m_pHost->isMaximized();
}

bool CUIWnd::IsIconic() const
{
    return m_pHost && m_pHost->isMinimized();
}

QRect CUIWnd::GetClientRect() const
{
    return m_pHost ? m_pHost->rect() : QRect();
}

void CUIWnd::MoveWindow(const QRect& rect, bool bRepaint)
{
    if (!m_pHost)
        return;
    m_pHost->setGeometry(rect);
    if (bRepaint)
        m_pHost->update();
}

QWidget* CUIWnd::GetDlgItem(UINT nID) const
{
    if (!m_pHost)
        return nullptr;
    for (QWidget* w : m_pHost->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->property("UIWND_CTRLID").toUInt() == nID)
            return w;
    return nullptr;
}
