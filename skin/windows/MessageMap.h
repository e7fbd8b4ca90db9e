#pragma once

#include "skin/windows/WinDefs.h"

#include <span>

class CUIWnd;

// A message map binds window messages, and clicks of controls by identifier, to
// member functions. Each window class has one static table and chains to its
// base class's table; what no table handles goes to the window's default
// processing. Entries are made with the helpers below, e.g.
//
//   static constexpr MessageMapEntry entries[] = {
//       MapCreate<&CLoginWnd::OnCreate>(),
//       MapCommand<IDC_BTN_LOGIN_SUBMIT, &CLoginWnd::OnLoginSubmit>(),
//   };

using MessageThunk = LRESULT (*)(CUIWnd& wnd, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry
{
    UINT nMessage;
    UINT nCode;  // notification code for WM_COMMAND, 0 otherwise
    UINT nID;    // control identifier for WM_COMMAND, 0 otherwise
    MessageThunk pfn;
};

struct MessageMap
{
    const MessageMap* pBaseMap;
    std::span<const MessageMapEntry> entries;
};

namespace detail {
template <class>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)>
{
    using type = C;
};
template <auto F>
using MemberClassOf = typename MemberClass<decltype(F)>::type;
}  // namespace detail

// WM_CREATE: int OnCreate(CREATESTRUCT*), 0 to go on, -1 to fail the creation.
template <auto F>
constexpr MessageMapEntry MapCreate()
{
    return {WM_CREATE, 0, 0, [](CUIWnd& w, WPARAM, LPARAM l) -> LRESULT {
                using C = detail::MemberClassOf<F>;
                return (static_cast<C&>(w).*F)(reinterpret_cast<CREATESTRUCT*>(l));
            }};
}

// WM_SIZE: void OnSize(UINT nType, int cx, int cy).
template <auto F>
constexpr MessageMapEntry MapSize()
{
    return {WM_SIZE, 0, 0, [](CUIWnd& w, WPARAM wp, LPARAM l) -> LRESULT {
                using C = detail::MemberClassOf<F>;
                (static_cast<C&>(w).*F)(static_cast<UINT>(wp), static_cast<short>(l & 0xFFFF),
                                        static_cast<short>((l >> 16) & 0xFFFF));
                return 0;
            }};
}

// WM_DESTROY: void OnDestroy().
template <auto F>
constexpr MessageMapEntry MapDestroy()
{
    return {WM_DESTROY, 0, 0, [](CUIWnd& w, WPARAM, LPARAM) -> LRESULT {
                using C = detail::MemberClassOf<F>;
                (static_cast<C&>(w).*F)();
                return 0;
            }};
}

// WM_DROPFILES: void OnDropFiles(HDROP hDropInfo), the files dropped on a
// window that accepts files.
template <auto F>
constexpr MessageMapEntry MapDropFiles()
{
    return {WM_DROPFILES, 0, 0, [](CUIWnd& w, WPARAM wp, LPARAM) -> LRESULT {
                using C = detail::MemberClassOf<F>;
                (static_cast<C&>(w).*F)(reinterpret_cast<HDROP>(wp));
                return 0;
            }};
}

// A click (BN_CLICKED) of the control nID: void Handler().
template <UINT nID, auto F>
constexpr MessageMapEntry MapCommand()
{
    return {WM_COMMAND, BN_CLICKED, nID, [](CUIWnd& w, WPARAM, LPARAM) -> LRESULT {
                using C = detail::MemberClassOf<F>;
                (static_cast<C&>(w).*F)();
                return 0;
            }};
}

// Finds the entry that handles a message, searching the class's table first and
// then its bases'. nullptr when none does.
const MessageMapEntry* FindMessageEntry(const MessageMap* pMap, UINT nMessage, WPARAM wParam);
