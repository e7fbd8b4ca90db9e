#pragma once

class CUIWnd;

// One data exchange between a window's controls and its fields: the load
// direction puts fields into controls, the save direction reads controls into
// fields. A DDX function that cannot do its part calls Fail().
class CDataExchange
{
public:
    CDataExchange(CUIWnd* pWnd, bool bSaveAndValidate) : m_pDlgWnd(pWnd), m_bSaveAndValidate(bSaveAndValidate) {}

    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

    CUIWnd* const m_pDlgWnd;
    const bool m_bSaveAndValidate;

private:
    bool m_bFailed = false;
};

#include "skin/windows/WinDefs.h"

#include <string>

// The data exchange of one control with one field, as a window's
// DoDataExchange calls them. A missing control fails the exchange.

// An edit field's text.
void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value);
// A check box's state: 0 unchecked, 1 checked.
void DDX_Check(CDataExchange* pDX, UINT nIDC, int& value);
// A combo box's text. Loading selects the first entry that begins with the
// text or, when none does, puts the text into the combo box's text field.
void DDX_CBString(CDataExchange* pDX, UINT nIDC, std::string& value);
