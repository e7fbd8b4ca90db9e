#pragma once

#include "skin/drawing/BorderZones.h"
#include "skin/drawing/Layout.h"
#include "skin/drawing/WindowLook.h"
#include "skin/windows/MessageMap.h"
#include "skin/windows/WinDefs.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QEventLoop;
class QPainter;
class QWidget;
class CUIWndHost;
class CDataExchange;
class CWindowlessCtrl;

// One control of a window, as the window lays it out on every resize.
struct CLayoutRecord
{
    QWidget* pWidget = nullptr;              // a windowed control
    CWindowlessCtrl* pWindowless = nullptr;  // or a windowless one (owned by the window)
    int nKind = 0;                           // element kind number
    UINT nID = 0;
    LayoutItem item;      // skin rectangle, layout modes and margin
    bool bCombo = false;  // keeps its height on resize
    bool bRadio = false;
    bool bIsGroup = false;
};

// What a point of a window's client area is for the mouse: a zone of its
// armed resizing border, its title band (the drag band), or the client area.
struct CWndHit
{
    enum class EPart { Client, TitleBand, Border };
    EPart ePart = EPart::Client;
    BorderZone eZone = BorderZone::None;  // for Border
};

// The kit's skinned window. The object exists before and after its platform
// window (a QWidget host created by CreateSkinWindow, RunModal or Create and
// deleted by DestroyWindow). Messages reach the member functions through the
// class's message map; Qt events are turned into these messages in CUIWndHost.
class CUIWnd
{
public:
    CUIWnd();
    virtual ~CUIWnd();
    CUIWnd(const CUIWnd&) = delete;
    CUIWnd& operator=(const CUIWnd&) = delete;

    // The kit calls this just before creation; a derived window stores the
    // identifier of its skin window (IDW_...) in m_nSkinWndID.
    virtual void InitSkinWndID() {}
    // Whether the window is created without its skin controls, which it then
    // makes itself with MakeSkinControls() before it is first shown: a window
    // that waits hidden behind another one need not delay that one.
    virtual bool DefersSkinControls() const { return false; }
    // Makes the window's controls from the skin, once; later calls do nothing.
    void MakeSkinControls();

    // A top-level window titled with string resource nResourceID and carrying its
    // icon, sized by the skin, shown only when dwStyle has WS_VISIBLE. (The
    // kit's two further creation options, always on, have no effect here and
    // are not taken.)
    bool CreateSkinWindow(UINT nResourceID, DWORD dwStyle, CUIWnd* pParent);
    // Plain child-window creation (the monitor window): a child of pParent with
    // the control identifier nID, still built from the skin window it names.
    bool Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const QRect& rect,
                CUIWnd* pParent, UINT nID);

    // Runs the window modally and returns its end code: 1 after EndModal, the
    // identifier of a close-box button, 2 for Escape or the system close, -1 when
    // the loading data exchange fails or a handler throws, 0 when the window
    // cannot be created.
    int RunModal(DWORD dwExtraStyle = 0);
    // Saves the controls into the fields and, if that succeeds, ends the run with 1.
    void EndModal();
    // Ends the modal run with nCode (the kit's own close-box, Escape and close).
    void EndModalWithCode(int nCode);
    bool IsRunningModal() const { return m_pModalLoop != nullptr; }

    // The windowless control with that identifier, or nullptr.
    CWindowlessCtrl* GetWindowlessCtrl(UINT nID) const;
    // The windowless controls, in skin order.
    const std::vector<CWindowlessCtrl*>& WindowlessCtrls() const { return m_windowless; }

    LRESULT SendMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
    bool DestroyWindow();
    bool UpdateData(bool bSaveAndValidate = true);

    QWidget* GetSafeHwnd() const;
    bool IsWindow() const { return GetSafeHwnd() != nullptr; }
    bool ShowWindow(int nCmdShow);
    void UpdateWindow();
    void CenterWindow();
    bool IsZoomed() const;
    bool IsIconic() const;
    QRect GetClientRect() const;
    void MoveWindow(const QRect& rect, bool bRepaint = true);
    // A child control of the window by its identifier, or nullptr.
    QWidget* GetDlgItem(UINT nID) const;

    // A button of the window was clicked: the window's own action for close,
    // minimise and maximise buttons and radio groups, then the command handlers.
    void OnControlClicked(UINT nID);
    // Enter: clicks the window's default push button, if it has an enabled one.
    bool ClickDefaultButton();
    // Draws the part of the window's current background that lies under pCtrl,
    // at pCtrl's origin, so the window shows through the control.
    void DrawBackgroundUnder(QPainter& painter, const QWidget* pCtrl) const;

    // Draws the whole client area: the displayed background and the shown
    // windowless controls in skin order, or the background colour when there is
    // no displayed background. Reads the window; changes nothing.
    void Paint(QPainter& painter) const;
    // What pt (client coordinates) is: a border zone while the resizing border
    // is armed (IsResizing and IsResizingBorder, a top-level window neither
    // maximised nor minimised); else the title band when pt lies outside every
    // zone and within the title-bar height (anywhere for a negative one); else
    // the client area. The band is reported whatever the window's state; the
    // caller decides what a maximised window does with it.
    CWndHit HitTest(QPoint pt) const;

    // Whether the window has a CHECK control of type "MaximizeBox".
    bool HasMaximizeBox() const { return m_bHasMaximizeBox; }

    UINT m_nSkinWndID = 0;
    int m_nTitleBarHeight = 0;       // drag band: 0 none, negative the whole window
    bool m_bResizingBorder = false;  // IsResizing and IsResizingBorder

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
    virtual void DoDataExchange(CDataExchange* pDX);
    // What a message gets when no map entry handles it.
    virtual LRESULT DefWindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam);

    int OnCreate(CREATESTRUCT* lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();

    std::vector<CWindowlessCtrl*> m_windowless;  // owned, in skin order
    std::vector<CLayoutRecord> m_layout;         // every control, in skin order
    bool m_bHasMaximizeBox = false;
    QColor m_clrBackground;
    bool m_bMaskColorShown = false;    // the displayed background has mask-colour pixels
    CWindowLook m_look;                // from the skin, at creation
    CTransparencyPlan m_transparency;  // from the look, for a top-level window

private:
    friend class CUIWndHost;
    friend class CDataExchange;
    void SetMaximizeBoxChecks(bool bChecked);
    void MaximizeHost();
    void RestoreHost();
    // Creation from the skin, in UIWndSkin.cpp.
    void LoadLookFromSkin();
    void CreateControlsFromSkin(const std::array<QImage, 4>& stateBkRendered);
    void ApplySizeLimits();
    void ApplyTransparency();
    // The window's shape, in UIWndShape.cpp: the client area less the pixels
    // of the mask colour that the window and its skin controls draw. Each
    // control's mask-coloured pixels are kept from its last rendering, which
    // is redone when the control paints again or changes size.
    struct CCtrlCut
    {
        QSize size;        // the control's size when rendered
        QRegion rgnKey;    // its mask-coloured pixels, in its own coordinates
        QRegion rgnClear;  // pixels it leaves unpainted (the window shows there)
        bool bRepainted = true;
    };
    // Rebuilds the whole shape: at creation and after every size change.
    void RebuildShape();
    // Rebuilds it for the controls that painted since the last rebuild.
    void RebuildShapeOfRepaintedControls();
    void NoteControlRepainted(QWidget* pCtrl);
    // Whether pWidget (a skin control or a widget in one) shows something else
    // than at its last paint, by a print of its pixels; true without a print.
    bool ShownLookChanged(const QWidget* pWidget, std::optional<size_t> nPrint);
    // The skin control (a direct child of the host, from m_layout) that
    // pWidget is or lies in; nullptr for other widgets and for HTML controls,
    // whose pages are not part of the skin's drawing.
    QWidget* SkinControlOf(const QWidget* pWidget) const;
    // The mask-coloured pixels of the window's own painting (background and
    // windowless controls).
    QRegion PaintedKeyRegion() const;
    const CCtrlCut& ControlCut(QWidget* pCtrl);
    void ApplyShape();
    void PrepareBackground();
    // The displayed background at client size (the background colour where it
    // leaves pixels uncovered), drawn within the painter's clip.
    void PaintBackground(QPainter& painter, QSize client) const;
    void LayOutControls(QSize client);
    void OnHostResized(UINT nType, QSize client);
    bool CreateHost(QWidget* pParentWidget, DWORD dwStyle, const QString& title, UINT nID);
    void OnHostDestroyed();

    CUIWndHost* m_pHost = nullptr;
    bool m_bSkinControlsMade = false;
    QEventLoop* m_pModalLoop = nullptr;
    int m_nModalResult = 0;
    QRect m_rectNormal;                                       // the window's place before it was maximised
    QRegion m_rgnPaintedKey;                                  // see PaintedKeyRegion
    std::unordered_map<const QWidget*, CCtrlCut> m_ctrlCuts;  // by control
    std::unordered_map<const QWidget*, size_t> m_shownPrints; // by painted widget, see ShownLookChanged
    bool m_bBuildingShape = false;                            // the controls are rendered for the shape
};

// The application's main window, as the platform keeps it: set by the
// application before the main window is created, cleared when that window is
// destroyed, which also ends the message loop.
CUIWnd* AfxGetMainWnd();
void AfxSetMainWnd(CUIWnd* pWnd);
