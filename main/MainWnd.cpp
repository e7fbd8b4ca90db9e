#include "main/MainWnd.h"

namespace {
constexpr UINT IDW_MAIN = 1000;
}

CMainWnd::CMainWnd() = default;

CMainWnd::~CMainWnd() = default;

void CMainWnd::InitSkinWndID()
{
    m_nSkinWndID = IDW_MAIN;
}

const MessageMap* CMainWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MapCreate<&CMainWnd::OnCreate>(),
        MapSize<&CMainWnd::OnSize>(),
        MapDestroy<&CMainWnd::OnDestroy>(),
    };
    static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
    return &map;
}

const MessageMap* CMainWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

int CMainWnd::OnCreate(CREATESTRUCT* lpCreateStruct)
{
    if (CUIWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bCreated = true;
    return 0;
}

void CMainWnd::OnSize(UINT nType, int cx, int cy)
{
    CUIWnd::OnSize(nType, cx, cy);
}

void CMainWnd::OnDestroy()
{
    CUIWnd::OnDestroy();
}
