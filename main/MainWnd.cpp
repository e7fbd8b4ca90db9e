#include "main/MainWnd.h"

#include "app/Modules.h"
#include "login/LoginUrls.h"
#include "login/LoginWnd.h"
#include "main/MenuLayout.h"
#include "main/ModuleUrls.h"
#include "main/MonitorWnd.h"
#include "net/CurlLibrary.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinHtmlCtrl.h"
#include "skin/controls/SkinStatic.h"
#include "skin/controls/WebView.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/WindowlessCtrl.h"

#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {
// Long enough for the login window to be on the screen first.
constexpr int kWarmUpDelayMs = 250;

// A click of module i's button opens its page, whose path the session record
// keeps, or the position module, which has none.
template <std::size_t i>
constexpr MessageMapEntry MapModule()
{
    return {WM_COMMAND, BN_CLICKED, kModules[i].nButtonID, [](CUIWnd& w, WPARAM, LPARAM) -> LRESULT {
                auto& wnd = static_cast<CMainWnd&>(w);
                if constexpr (kModules[i].pPath == nullptr)
                    wnd.OpenPositionModule();
                else
                    wnd.OpenModulePage(wnd.*kModules[i].pPath);
                return 0;
            }};
}

// The window's own entries followed by one entry per module.
template <std::size_t n, std::size_t... i>
constexpr std::array<MessageMapEntry, n + sizeof...(i)> withModules(const std::array<MessageMapEntry, n>& own,
                                                                    std::index_sequence<i...>)
{
    std::array<MessageMapEntry, n + sizeof...(i)> all{};
    const std::array<MessageMapEntry, sizeof...(i)> modules{MapModule<i>()...};
    for (std::size_t k = 0; k < n; ++k)
        all[k] = own[k];
    for (std::size_t k = 0; k < modules.size(); ++k)
        all[n + k] = modules[k];
    return all;
}
}  // namespace

CMainWnd::CMainWnd() = default;

CMainWnd::~CMainWnd() = default;

void CMainWnd::InitSkinWndID()
{
    m_nSkinWndID = IDW_MAIN;
}

const MessageMap* CMainWnd::GetThisMessageMap()
{
    static constexpr auto entries = withModules(
        std::array{
            MapCreate<&CMainWnd::OnCreate>(),
            MapCommand<IDC_BTN_ZHUXIAO, &CMainWnd::OnLogout>(),
            MapSize<&CMainWnd::OnSize>(),
            MapDestroy<&CMainWnd::OnDestroy>(),
        },
        std::make_index_sequence<kModules.size()>());
    static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
    return &map;
}

const MessageMap* CMainWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

void CMainWnd::MakeControls()
{
    MakeSkinControls();
    FindControls();
}

void CMainWnd::FindControls()
{
    m_pBtnMin = qobject_cast<CSkinButton*>(GetDlgItem(IDC_BTN_MIN));
    m_pChkMax = qobject_cast<CSkinButton*>(GetDlgItem(IDC_CHK_MAX));
    m_pBtnClose = qobject_cast<CSkinButton*>(GetDlgItem(IDC_BTN_CLOSE));
    for (std::size_t i = 0; i < m_modules.size(); ++i)
        m_modules[i] = qobject_cast<CSkinButton*>(GetDlgItem(ModuleInAdminSlot(static_cast<int>(i)).nButtonID));
    m_pHtmlInfo = GetDlgItem(IDC_HTMLCTRL_INFO);
    m_pBtnLogout = qobject_cast<CSkinButton*>(GetDlgItem(IDC_BTN_ZHUXIAO));
    // Found before any row is laid out, so the buttons have their skin size.
    if (m_modules[0] && m_row.empty())
        m_sizeModule = m_modules[0]->size();
}

CSkinButton* CMainWnd::ModuleButton(UINT nID) const
{
    for (const CModule& module : kModules)
        if (module.nButtonID == nID)
            return m_modules[static_cast<std::size_t>(module.nAdminSlot)];
    return nullptr;
}

QRect CMainWnd::ContentRect() const
{
    if (!m_pHtmlInfo)
        return QRect();
    // The kit lays the placeholder out for at least the background's width;
    // on a narrower window the content ends at the window's right edge.
    QRect rect = m_pHtmlInfo->geometry();
    rect.setRight(std::min(rect.right(), GetClientRect().right()));
    return rect;
}

void CMainWnd::ShowUserName()
{
    if (auto* pLabel = qobject_cast<CSkinStatic*>(GetDlgItem(IDC_STA_USER_NAME)))
        pLabel->SetText(QString::fromStdString(m_nUserType == 0 ? m_strLoginName : m_strUserName));
}

void CMainWnd::CreateBrowserControl()
{
    // The browser control covers the content placeholder.
    if (m_wndBrowser.GetSafeHwnd())
        return;
    m_wndBrowser.CreateChild(ContentRect(), this, IDC_HTMLCTRL_INFO);
    if (m_pHtmlInfo)
        m_pHtmlInfo->hide();
}

int CMainWnd::OnCreate(CREATESTRUCT* lpCreateStruct)
{
    if (CUIWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();

    // Making the window's controls, starting the web engine and making the
    // browser control take a moment; all are done while the login window
    // waits for the user, not before it is shown, so that after the login the
    // window only has to show and load. Nothing is loaded before the login:
    // the browser control stays empty and hidden. The network library loads
    // meanwhile on a thread of its own, so that the first post is as quick as
    // the others.
    QTimer::singleShot(kWarmUpDelayMs, GetSafeHwnd(), [this] {
        PreloadCurlLibrary();
        MakeControls();
        WarmUpWebViews();
        CreateBrowserControl();
    });
    {
        CLoginWnd login(*this);
        if (login.RunModal() != 1)
            return -1;
        m_wndBrowser.SetLoginPageUrl(ComposeLoginUrl(login));
    }
    MakeControls();
    ShowUserName();
    // The logged-in server's pages may ask for the location and full screen.
    SetWebViewTrustedServer(m_strServer);

    CreateBrowserControl();
    WatchSessionLoss();

    m_pMonitorWnd = std::make_unique<CMonitorWnd>();
    m_pMonitorWnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, QRect(), this, IDW_MONITOR);

    m_bCreated = true;
    m_bMonitorNavigated = false;
    return 0;
}

void CMainWnd::OnSize(UINT nType, int cx, int cy)
{
    CUIWnd::OnSize(nType, cx, cy);
    if (!m_bCreated)
        return;
    const QRect rect = ContentRect();
    m_wndBrowser.MoveWindow(rect, true);
    if (m_pMonitorWnd)
        m_pMonitorWnd->MoveWindow(rect, true);

    if (m_nUserType == 0) {
        HideModuleMenu();
        LayOutMenuByRole();
    } else if (!m_bMenuLaidOut) {
        LayOutAdministratorMenu();
    } else {
        PlaceModuleRow();
    }
    m_bMenuLaidOut = true;

    CSkinButton* pPosition = ModuleButton(IDC_RAD_MENU_WEIZHI);
    if (pPosition && pPosition->isChecked() && m_pMonitorWnd)
        m_pMonitorWnd->ShowWindow(SW_SHOW);
}

void CMainWnd::OnLogout()
{
    m_bMonitorNavigated = false;
    m_bMenuLaidOut = false;
    BlankContent();
    int nResult = 0;
    {
        CLoginWnd login(*this);
        nResult = login.RunModal();
        m_wndBrowser.SetLoginPageUrl(ComposeLoginUrl(login));
    }
    if (nResult != 1) {
        // Nobody logged in: the previous session is not resumed.
        SendMessage(WM_CLOSE);
        return;
    }
    LayOutForNewLogin();
}

void CMainWnd::LayOutForNewLogin()
{
    SetWebViewTrustedServer(m_strServer);
    if (m_nUserType == 0) {
        HideModuleMenu();
        LayOutMenuByRole();
    } else {
        LayOutAdministratorMenu();
    }
    ShowUserName();
}

void CMainWnd::BlankContent()
{
    // Nothing the leaving user saw may reach the next one: not behind the
    // login window, not through Back, and not through a position button left
    // checked, which the next resize would answer with the monitor window.
    // Both views are hidden while they empty; the browser control then shows
    // its empty page until the next login opens a module.
    m_wndBrowser.ShowWindow(SW_HIDE);
    if (m_pMonitorWnd) {
        m_pMonitorWnd->ShowWindow(SW_HIDE);
        m_pMonitorWnd->Blank();
    }
    m_wndBrowser.Blank();
    m_wndBrowser.ShowWindow(SW_SHOW);
    CheckModule(nullptr);  // no button stays selected, the position button included
}

void CMainWnd::OnDestroy()
{
    CUIWnd::OnDestroy();
    if (m_pMonitorWnd) {
        m_pMonitorWnd->DestroyWindow();
        m_pMonitorWnd.reset();
    }
}

void CMainWnd::CheckModule(CSkinButton* pButton)
{
    // The module opened by a layout becomes the one selected button: a button
    // left checked from an earlier session would otherwise stay selected too,
    // and a checked position button would bring the monitor window back over
    // the page on the next resize.
    for (CSkinButton* pOther : m_modules)
        if (pOther && pOther != pButton)
            pOther->setChecked(false);
    if (pButton)
        pButton->setChecked(true);
}

void CMainWnd::ShowSeparator(int nSeparator, bool bShow)
{
    if (nSeparator < 1 || nSeparator > static_cast<int>(kSeparators.size()))
        return;
    if (CWindowlessCtrl* pSeparator = GetWindowlessCtrl(kSeparators[nSeparator - 1]))
        pSeparator->ShowWindowlessCtrl(bShow ? SW_SHOW : SW_HIDE);
}

void CMainWnd::HideModuleMenu()
{
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i]) {
            m_modules[i]->setEnabled(false);
            m_modules[i]->hide();
        }
        ShowSeparator(static_cast<int>(i) + 1, false);
    }
}

void CMainWnd::PlaceModuleRow()
{
    if (m_row.empty() || m_sizeModule.isEmpty())
        return;
    int nSlots = 0;
    for (const CMenuPlan::CPlacement& p : m_row)
        nSlots = std::max(nSlots, p.nSlot + 1);
    // The user's name and the logout link end the row.
    int nRightEdge = GetClientRect().width();
    for (UINT nID : {IDC_STA_USER_NAME, IDC_BTN_ZHUXIAO})
        if (const QWidget* pCtrl = GetDlgItem(nID))
            nRightEdge = std::min(nRightEdge, pCtrl->geometry().left());
    const int nWidth = RowButtonWidth(m_sizeModule.width(), nSlots, nRightEdge);
    for (const CMenuPlan::CPlacement& p : m_row)
        if (CSkinButton* pButton = ModuleButton(p.nButtonID))
            pButton->setGeometry(SlotLeft(p.nSlot, nWidth), kMenuTop, nWidth, m_sizeModule.height());
    for (std::size_t i = 0; i < kSeparators.size(); ++i) {
        CWindowlessCtrl* pSeparator = GetWindowlessCtrl(kSeparators[i]);
        if (!pSeparator)
            continue;
        QRect rect = pSeparator->GetRect();
        const int nLeft = SlotLeft(static_cast<int>(i) + 1, nWidth) - 1;
        if (rect.left() == nLeft)
            continue;
        GetSafeHwnd()->update(rect);
        rect.moveLeft(nLeft);
        pSeparator->SetRect(rect);
        GetSafeHwnd()->update(rect);
    }
}

void CMainWnd::LayOutMenuByRole()
{
    if (!ModuleButton(IDC_RAD_MENU_XINXILURU))
        return;
    const CMenuPlan plan = PlanMenuByRole(m_jsonRole, m_bMenuLaidOut);
    if (plan.nOpenButtonID != 0) {
        SendMessage(WM_COMMAND, MAKEWPARAM(plan.nOpenButtonID, BN_CLICKED));
        CheckModule(ModuleButton(plan.nOpenButtonID));
    }
    m_row = plan.placements;
    PlaceModuleRow();
    for (const CMenuPlan::CPlacement& p : plan.placements) {
        if (CSkinButton* pButton = ModuleButton(p.nButtonID)) {
            pButton->setEnabled(true);
            pButton->show();
        }
    }
    for (int nSeparator : plan.separators)
        ShowSeparator(nSeparator, true);
    // Laid out for this login: later layouts open nothing.
    m_bMenuLaidOut = true;
}

void CMainWnd::LayOutAdministratorMenu()
{
    CSkinButton* pFirst = ModuleButton(IDC_RAD_MENU_XINXILURU);
    if (!pFirst)
        return;
    m_row.clear();
    for (std::size_t i = 0; i < m_modules.size(); ++i)
        m_row.push_back({ModuleInAdminSlot(static_cast<int>(i)).nButtonID, static_cast<int>(i)});
    PlaceModuleRow();
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        if (CSkinButton* pButton = m_modules[i]) {
            pButton->setEnabled(ModuleInAdminSlot(static_cast<int>(i)).bAdminUsable);
            pButton->show();
        }
        ShowSeparator(static_cast<int>(i) + 1, true);
    }
    CheckModule(pFirst);
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RAD_MENU_XINXILURU, BN_CLICKED));
    m_bMenuLaidOut = true;
}

void CMainWnd::OpenModulePage(const std::string& strPath)
{
    // A module the user opens is a new try, should its session be lost.
    m_bLoggedInSinceLoss = false;
    m_wndBrowser.ShowWindow(SW_SHOW);
    if (m_pMonitorWnd)
        m_pMonitorWnd->ShowWindow(SW_HIDE);
    m_strUrl = ComposeModuleUrl(m_strServer, strPath);
    m_wndBrowser.Navigate2(m_strUrl);
}

void CMainWnd::OpenPositionModule()
{
    // Credentials that the servers' code page cannot hold are not sent: the
    // tracking page is then not opened.
    const std::optional<std::string> url =
        ComposePositionUrlInCodePage(m_strServer, m_strUserName, m_strUserPsw, std::rand(), m_nCodePage);
    m_strUrl = url.value_or(std::string());
    // The tracking page is opened once per login, and again while it shows
    // the error page for a failed load.
    if (url && m_pMonitorWnd && (!m_bMonitorNavigated || m_pMonitorWnd->HasFailed())) {
        m_pMonitorWnd->Navigate2(m_strUrl);
        m_bMonitorNavigated = true;
    }
    m_wndBrowser.ShowWindow(SW_HIDE);
    if (m_pMonitorWnd)
        m_pMonitorWnd->ShowWindow(SW_SHOW);
}
