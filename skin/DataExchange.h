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
