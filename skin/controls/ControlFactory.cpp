/*
 * Turns one property record into a live control. CreateSkinControl fills the layout data first,
 * then branches on the kind: a picture becomes a windowless object and returns at once, while the
 * other supported kinds go to a create function that returns a child widget of pHost. Buttons,
 * statics, edits and combo boxes share loadBackgrounds, which puts state images into the control's
 * own look, indexed by state number. Final geometry, enabling, focus policy and visibility are
 * then applied in one place for all widgets.
 */
#include "skin/controls/ControlFactory.h"

#include "skin/controls/InputFilter.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinHtmlCtrl.h"
#include "skin/controls/SkinMultiEdit.h"
#include "skin/controls/SkinPicture.h"
#include "skin/controls/SkinStatic.h"
#include "skin/document/Skin.h"
#include "skin/drawing/StripCut.h"
#include "skin/windows/UIWnd.h"

#include <QBitmap>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Indexed by state number, like the bk slots: 0 to 3 are the unchecked states, 4 to 7 the same
// four when checked. Reordering the entries would load images into the wrong states.
constexpr const char* kBkNames[8] = {
    "BackgroundNormal",        "BackgroundHighlight",        "BackgroundSelected",        "BackgroundDisabled",
    "BackgroundCheckedNormal", "BackgroundCheckedHighlight", "BackgroundCheckedSelected", "BackgroundCheckedDisabled"};
// Keeps the order of kBkNames, since loadForegrounds uses the same state numbers.
constexpr const char* kFgNames[8] = {
    "ForegroundNormal",        "ForegroundHighlight",        "ForegroundSelected",        "ForegroundDisabled",
    "ForegroundCheckedNormal", "ForegroundCheckedHighlight", "ForegroundCheckedSelected", "ForegroundCheckedDisabled"};

// The state of each strip part: a static's two parts are Normal and Disabled.
int stateOfPart(int nParts, int nPart)
{
    // Part 1 of 2 gives state 3. With four or eight parts the part number already is the state
    // number, so part 2 gives state 2.
    return nParts == 2 ? (nPart == 0 ? 0 : 3) : nPart;
}

// Background state images. From the skin when IsSpecifyImages (a strip of
// nParts, or one image per state); otherwise cut out of the window's rendered
// backgrounds at the control's rectangle, with the checked states of check and
// radio buttons loaded from their own images.
void loadBackgrounds(const CSkin& skin, const CPropertyRecord& rec, const std::array<QImage, 4>& windowBk,
                     const QRect& rect, int nParts, CCtrlLook& look)
{
    if (rec.GetBool("IsSpecifyImages")) {
        if (rec.GetBool("IsCombineImages")) {
            const std::vector<QImage> parts = CutStrip(skin.LoadControlImage(rec.GetText("BkCombine")), nParts);
            // Runs over the parts CutStrip returned, not over nParts, so an empty result writes no
            // slot.
            for (int i = 0; i < static_cast<int>(parts.size()); ++i)
                look.bk[stateOfPart(nParts, i)] = parts[i];
        } else {
            for (int i = 0; i < nParts; ++i) {
                const int nState = stateOfPart(nParts, i);
                look.bk[nState] = skin.LoadControlImage(rec.GetText(kBkNames[nState]));
            }
        }
        return;
    }
    // The window has only four backgrounds, so at most four states are cut here: a static with 2
    // parts takes states 0 and 3, a check box with 8 parts takes 0 to 3.
    for (int i = 0; i < std::min(nParts, 4); ++i) {
        const int nState = stateOfPart(nParts, i);
        // Where the window has no background for a state, the control's slot stays as it was.
        if (!windowBk[nState].isNull())
            look.bk[nState] = windowBk[nState].copy(rect);
    }
    // Runs only for eight parts, with i from 4 to 7. Here i is the state number itself, so
    // stateOfPart is not needed.
    for (int i = 4; i < nParts; ++i)
        look.bk[i] = skin.LoadControlImage(rec.GetText(kBkNames[i]));
}

void loadForegrounds(const CSkin& skin, const CPropertyRecord& rec, int nParts, CCtrlLook& look)
{
    // Without foreground images, the alignment and margin in the look keep their initial values as
    // well.
    if (!rec.GetBool("IsSpecifyForegroundImages"))
        return;
    if (rec.GetBool("IsCombineForegroundImages")) {
        const std::vector<QImage> parts = CutStrip(skin.LoadControlImage(rec.GetText("ForeGroundCombine")), nParts);
        for (int i = 0; i < static_cast<int>(parts.size()); ++i)
            look.fg[stateOfPart(nParts, i)] = ForegroundWithMaskTransparent(parts[i]);
    } else {
        for (int i = 0; i < nParts; ++i) {
            const int nState = stateOfPart(nParts, i);
            look.fg[nState] = ForegroundWithMaskTransparent(skin.LoadControlImage(rec.GetText(kFgNames[nState])));
        }
    }
    look.eFgHorizontal = static_cast<ForegroundAlignHorizontal>(rec.GetChoice("ForegroundAlignMode", "Horizontal"));
    look.eFgVertical = static_cast<ForegroundAlignVertical>(rec.GetChoice("ForegroundAlignMode", "Vertical"));
    look.fgMargin = rec.GetMargin("ForegroundMargin");
}

// Slot i gets the font, escapement and colour of state i. Callers pass eight for check and radio
// buttons and four for push buttons and statics; edits and combo boxes resolve the Normal state
// themselves instead.
void loadFontsAndColors(const CSkin& skin, const CPropertyRecord& rec, int nStates, CCtrlLook& look)
{
    for (int i = 0; i < nStates; ++i) {
        const auto eState = static_cast<ControlState>(i);
        const CLogFont& lf = skin.ResolveFont(rec, eState);
        look.font[i] = ToQFont(lf);
        // QFont has no rotation, so the angle is kept beside it and handed to the caption drawing
        // separately.
        look.escapement[i] = lf.lfEscapement;
        look.color[i] = ToQColor(skin.ResolveColor(rec, eState));
    }
}

// Choice 0 and any number outside 1 to 3 give the caller's default, so choice 0 centres a button's
// caption but puts a static's at the left.
Qt::Alignment horizontalAlign(int nChoice, Qt::Alignment byDefault)
{
    switch (nChoice) {
    case 1: return Qt::AlignLeft;
    case 2: return Qt::AlignRight;
    case 3: return Qt::AlignHCenter;
    default: return byDefault;
    }
}

// Numbered like horizontalAlign, with the same fallback: choice 0 means the middle for a button
// and the top for a static.
Qt::Alignment verticalAlign(int nChoice, Qt::Alignment byDefault)
{
    switch (nChoice) {
    case 1: return Qt::AlignTop;
    case 2: return Qt::AlignBottom;
    case 3: return Qt::AlignVCenter;
    default: return byDefault;
    }
}

QWidget* createButton(CUIWnd& wnd, QWidget* pHost, const CSkin& skin, const CPropertyRecord& rec,
                      const std::array<QImage, 4>& windowBk, const QRect& rect, ESkinKind eKind)
{
    const auto eButton = eKind == ESkinKind::PUSHBUTTON ? CSkinButton::EKind::PushButton
                         : eKind == ESkinKind::CHECK    ? CSkinButton::EKind::Check
                                                        : CSkinButton::EKind::Radio;
    // A push button is not checkable, so it needs only states 0 to 3; check and radio buttons also
    // need the checked states 4 to 7.
    const int nParts = eKind == ESkinKind::PUSHBUTTON ? 4 : 8;
    auto* pButton = new CSkinButton(&wnd, pHost, static_cast<UINT>(rec.GetIDNumber()), eButton);
    // A reference to the button's own look, so the loaders below write straight into the button.
    CCtrlLook& look = pButton->m_look;
    loadBackgrounds(skin, rec, windowBk, rect, nParts, look);
    loadForegrounds(skin, rec, nParts, look);
    loadFontsAndColors(skin, rec, nParts, look);
    look.eBkMode = static_cast<BkImageResizeMode>(rec.GetChoice("BkImageResizeMode"));
    const bool bSpecify = rec.GetBool("IsSpecifyImages");
    // The record's resizing point counts only with images of the control's own, and for a push
    // button only in NineGrid mode as well. A push button with its own images in Stretch mode
    // therefore gets (3, 3), which its painting does not use when stretching.
    const bool bOwnPoint =
        eKind == ESkinKind::PUSHBUTTON ? bSpecify && look.eBkMode == BkImageResizeMode::NineGrid : bSpecify;
    look.ptResizing = bOwnPoint ? rec.GetPoint("ResizingPoint") : QPoint(3, 3);
    look.textMargin = rec.GetMargin("TextMarginN");
    look.textAlign = horizontalAlign(rec.GetChoice("TextAlignment", "Horizontal"), Qt::AlignHCenter)
                     | verticalAlign(rec.GetChoice("TextAlignment", "Vertical"), Qt::AlignVCenter);
    look.bMultiline = rec.GetBool("IsMultiline");
    look.bEndEllipsis = rec.GetBool("IsEndEllipsis");
    pButton->setText(QString::fromStdString(rec.GetText("Caption")));
    pButton->m_nButtonType = rec.GetChoice("ButtonType");
    pButton->m_nCheckBoxType = rec.GetChoice("CheckBoxType");
    pButton->m_bDefault = rec.GetBool("IsDefPushButton");
    pButton->m_bTabStop = rec.GetBool("IsTabStop");
    if (rec.GetBool("ToolTip", "Enable"))
        pButton->setToolTip(QString::fromStdString(rec.GetText("ToolTip", "ToolTip")));
    // The mask shapes the button for painting and for mouse hits alike. The comparison is exact,
    // so (254, 0, 255) does not count as the key colour, and converting to RGB32 first gives the
    // pixels the full alpha that qRgb has. Without a mask image the button stays a full rectangle.
    const QImage mask = skin.LoadImage(rec.GetText("MaskBitmap"));
    if (!mask.isNull())
        pButton->setMask(QBitmap::fromImage(
            mask.convertToFormat(QImage::Format_RGB32).createMaskFromColor(qRgb(255, 0, 255), Qt::MaskInColor)));
    return pButton;
}

QWidget* createStatic(CUIWnd& wnd, QWidget* pHost, const CSkin& skin, const CPropertyRecord& rec,
                      const std::array<QImage, 4>& windowBk, const QRect& rect)
{
    auto* pStatic = new CSkinStatic(&wnd, pHost, static_cast<UINT>(rec.GetIDNumber()));
    CCtrlLook& look = pStatic->m_look;
    loadBackgrounds(skin, rec, windowBk, rect, 2, look);
    loadForegrounds(skin, rec, 2, look);
    // Four, although there are only two image parts: this loader counts states up from 0 and does
    // not use stateOfPart, so passing 2 would never reach Disabled, which is state 3.
    loadFontsAndColors(skin, rec, 4, look);
    look.ptResizing = rec.GetBool("IsSpecifyImages") ? rec.GetPoint("ResizingPoint") : QPoint(3, 3);
    look.textMargin = rec.GetMargin("TextMargin");
    look.textAlign = horizontalAlign(rec.GetChoice("TextAlignment", "Horizontal"), Qt::AlignLeft)
                     | verticalAlign(rec.GetChoice("TextAlignment", "Vertical"), Qt::AlignTop);
    // The record stores the opposite: Nowrap switches wrapping off.
    look.bMultiline = !rec.GetBool("Nowrap");
    look.bEndEllipsis = rec.GetBool("IsEndEllipsis");
    look.bPathEllipsis = rec.GetBool("IsPathEllipsis");
    if (rec.GetBool("ToolTip", "Enable"))
        pStatic->setToolTip(QString::fromStdString(rec.GetText("ToolTip", "ToolTip")));
    pStatic->SetText(QString::fromStdString(rec.GetText("Caption")));
    return pStatic;
}

// Shared by the one-line and the multi-line edit so that both read the same three flags. A combo
// box gets its case flags through its own options.
CInputFilter inputFilter(const CPropertyRecord& rec)
{
    return CInputFilter{
        .bNumber = rec.GetBool("IsNumber"),
        .bUpper = rec.GetBool("IsUpperCase"),
        .bLower = rec.GetBool("IsLowerCase"),
    };
}

QWidget* createMultiEdit(CUIWnd& wnd, QWidget* pHost, const CSkin& skin, const CPropertyRecord& rec,
                         const std::array<QImage, 4>& windowBk, const QRect& rect)
{
    // The scrolling and Return options go in through the constructor; the remaining settings are
    // applied to the finished object below.
    const CMultiEditOptions options{
        .bWantReturn = rec.GetBool("IsWantReturn"),
        .bAutoHScroll = rec.GetBool("IsAutoHScroll"),
        .bAutoVScroll = rec.GetBool("IsAutoVScroll"),
        .bHScroll = rec.GetBool("IsHScroll"),
        .bVScroll = rec.GetBool("IsVScroll"),
    };
    auto* pEdit = new CSkinMultiEdit(&wnd, pHost, static_cast<UINT>(rec.GetIDNumber()), options);
    loadBackgrounds(skin, rec, windowBk, rect, 4, pEdit->m_look);
    pEdit->m_look.ptResizing = rec.GetPoint("ResizingPoint");
    pEdit->SetFontAndColor(ToQFont(skin.ResolveFont(rec, ControlState::Normal)),
                           ToQColor(skin.ResolveColor(rec, ControlState::Normal)));
    pEdit->setReadOnly(rec.GetBool("IsReadOnly"));
    pEdit->SetInputFilter(inputFilter(rec));
    // Only the horizontal choice is passed on, as the document's default option, so it holds for
    // paragraphs without an alignment of their own.
    pEdit->document()->setDefaultTextOption(
        QTextOption(horizontalAlign(rec.GetChoice("TextAlignment", "Horizontal"), Qt::AlignLeft)));
    pEdit->SetTextMarginRect(rec.GetMargin("TextMargin"));
    // Comes after the images and the read-only flag, since a read-only edit shows its Disabled
    // image.
    pEdit->Refresh();
    return pEdit;
}

QWidget* createEdit(CUIWnd& wnd, QWidget* pHost, const CSkin& skin, const CPropertyRecord& rec,
                    const std::array<QImage, 4>& windowBk, const QRect& rect)
{
    // IsMultiline picks a different widget class, so a setting meant for both kinds of edit must
    // be added to both functions.
    if (rec.GetBool("IsMultiline"))
        return createMultiEdit(wnd, pHost, skin, rec, windowBk, rect);
    auto* pEdit = new CSkinEdit(&wnd, pHost, static_cast<UINT>(rec.GetIDNumber()));
    loadBackgrounds(skin, rec, windowBk, rect, 4, pEdit->m_look);
    pEdit->m_look.ptResizing = rec.GetPoint("ResizingPoint");
    pEdit->SetFontAndColor(ToQFont(skin.ResolveFont(rec, ControlState::Normal)),
                           ToQColor(skin.ResolveColor(rec, ControlState::Normal)));
    if (rec.GetBool("IsPassword"))
        pEdit->setEchoMode(QLineEdit::Password);
    pEdit->setReadOnly(rec.GetBool("IsReadOnly"));
    pEdit->SetInputFilter(inputFilter(rec));
    // The vertical part is fixed to the middle; the record's choice applies to the horizontal
    // direction only.
    pEdit->setAlignment(horizontalAlign(rec.GetChoice("TextAlignment", "Horizontal"), Qt::AlignLeft)
                        | Qt::AlignVCenter);
    pEdit->SetTextMarginRect(rec.GetMargin("TextMargin"));
    // The inverse of the flag: a field that may not scroll sideways limits its text to its width.
    pEdit->SetLimitToWidth(!rec.GetBool("IsAutoHScroll"));
    pEdit->Refresh();
    return pEdit;
}

QWidget* createCombo(CUIWnd& wnd, QWidget* pHost, const CSkin& skin, const CPropertyRecord& rec,
                     const std::array<QImage, 4>& windowBk, const QRect& rect)
{
    auto* pCombo = new CSkinComboBox(&wnd, pHost, static_cast<UINT>(rec.GetIDNumber()), rec.GetChoice("ComboStyle"));
    loadBackgrounds(skin, rec, windowBk, rect, 4, pCombo->m_look);
    pCombo->m_look.ptResizing = rec.GetBool("IsSpecifyImages") ? rec.GetPoint("ResizingPoint") : QPoint(3, 3);
    // Gives the widget the record's size before Configure, which then sets the height to field
    // plus list. nFieldHeight passes the field's own height separately, because the widget's
    // height no longer tells it afterwards.
    pCombo->resize(rect.size());
    pCombo->Configure(CComboOptions{
        .font = ToQFont(skin.ResolveFont(rec, ControlState::Normal)),
        .color = ToQColor(skin.ResolveColor(rec, ControlState::Normal)),
        .nFieldHeight = rect.height(),
        .nButtonWidth = rec.GetInt("ButtonWidth"),
        .nItemHeight = rec.GetInt("DropListItemHeight"),
        .nListHeight = rec.GetInt("DropListHeight"),
        .nHorOffset = rec.GetInt("TextAlignment", "HorOffset"),
        .nVerOffset = rec.GetInt("TextAlignment", "VerOffset"),
        .bSort = rec.GetBool("IsSort"),
        .bUpperCase = rec.GetBool("IsUpperCase"),
        .bLowerCase = rec.GetBool("IsLowerCase"),
        .bVScroll = rec.GetBool("IsVScroll"),
        .bAutoHScroll = rec.GetBool("IsAutoHScroll"),
        .bDisableNoScroll = rec.GetBool("IsDisableNoScroll"),
    });
    pCombo->Refresh();
    return pCombo;
}

// Takes neither window nor skin, as this control has no state images, fonts or colours to load.
QWidget* createHtml(QWidget* pHost, const CPropertyRecord& rec)
{
    auto* pHtml = new CSkinHtmlCtrl(pHost, static_cast<UINT>(rec.GetIDNumber()),
                                    CHtmlHostFlags{
                                        .bNoBorder = rec.GetBool("IsHideBorder"),
                                        .bNoScrollBars = rec.GetBool("IsHideScrollBar"),
                                        .bNoContextMenu = rec.GetBool("IsHideContextMenu"),
                                    });
    const std::string& strStart = rec.GetText("StartPage");
    // An empty start page means no navigation at all here.
    if (!strStart.empty())
        pHtml->Navigate2(strStart);
    return pHtml;
}

}  // namespace

// Kind, ID and layout data are written to out before the kind is checked, so they are set even
// when the result is false; in that case neither pWidget nor pWindowless is assigned.
bool CreateSkinControl(CUIWnd& wnd, QWidget* pHost, const CSkin& skin, const CPropertyRecord& rec,
                       const std::array<QImage, 4>& windowBk, CLayoutRecord& out)
{
    const ESkinKind eKind = rec.GetKind();
    const QRect rect = rec.GetRect("Rect").ToQRect();
    out.nKind = rec.GetKindNumber();
    out.nID = static_cast<UINT>(rec.GetIDNumber());
    out.item.skinRect = rect;
    out.item.eHorizontal = static_cast<HorizontalLayoutMode>(rec.GetChoice("LayoutMode", "Horizontal"));
    out.item.eVertical = static_cast<VerticalLayoutMode>(rec.GetChoice("LayoutMode", "Vertical"));
    out.item.parentLayoutMargin = rec.GetMargin("ParentLayoutMargin");

    // A picture has no widget, so it must return before the widget settings at the end, and it
    // handles its own visibility here.
    if (eKind == ESkinKind::WL_PICTURE) {
        const QImage image = skin.LoadControlImage(rec.GetText("Image"));
        auto* pPicture = new CSkinPicture(&wnd, out.nID, rect, image,
                                          static_cast<BkImageResizeMode>(rec.GetChoice("BkImageResizeMode")),
                                          rec.GetPoint("ImageResizePoint"));
        if (!rec.GetBool("IsVisible"))
            pPicture->ShowWindowlessCtrl(SW_HIDE);
        out.pWindowless = pPicture;
        return true;
    }

    QWidget* pWidget = nullptr;
    switch (eKind) {
    case ESkinKind::PUSHBUTTON:
    case ESkinKind::CHECK:
    case ESkinKind::RADIO:
        pWidget = createButton(wnd, pHost, skin, rec, windowBk, rect, eKind);
        out.bRadio = eKind == ESkinKind::RADIO;
        // Only a radio button can start a group; the flag stays false for check boxes and push
        // buttons even if their record sets IsGroup.
        out.bIsGroup = out.bRadio && rec.GetBool("IsGroup");
        break;
    case ESkinKind::STATIC: pWidget = createStatic(wnd, pHost, skin, rec, windowBk, rect); break;
    case ESkinKind::EDIT: pWidget = createEdit(wnd, pHost, skin, rec, windowBk, rect); break;
    case ESkinKind::COMBOBOX:
        pWidget = createCombo(wnd, pHost, skin, rec, windowBk, rect);
        // Makes the geometry step keep the height Configure chose: a record of 120 by 22 whose
        // widget has become 122 high is placed at 120 by 122. Using the record's rectangle would
        // cut off the list.
        out.bCombo = true;
        break;
    case ESkinKind::HTMLCTRL: pWidget = createHtml(pHost, rec); break;
    // Returns before anything has been created, so there is nothing to release.
    default: return false;
    }
    // A combo box's window is its field plus its list (Configure sized it).
    pWidget->setGeometry(out.bCombo ? QRect(rect.topLeft(), QSize(rect.width(), pWidget->height())) : rect);
    pWidget->setEnabled(!rec.GetBool("IsDisabled"));
    // IsTabStop decides only whether Tab stops at the control; a click still
    // focuses it. A static never takes the focus.
    const Qt::FocusPolicy eFocus = eKind == ESkinKind::STATIC ? Qt::NoFocus
                                   : rec.GetBool("IsTabStop") ? Qt::StrongFocus
                                                              : Qt::ClickFocus;
    // Replaces the policy set in the constructor; a CSkinButton, for one, starts with NoFocus.
    pWidget->setFocusPolicy(eFocus);
    // The field inside a combo box is a widget with a policy of its own, so without this Tab could
    // still stop there when IsTabStop is off. Edit() can be null, hence the test.
    if (auto* pCombo = qobject_cast<CSkinComboBox*>(pWidget); pCombo && pCombo->Edit())
        pCombo->Edit()->setFocusPolicy(eFocus);
    // Done last, so the control appears already placed and enabled as the record says. An explicit
    // false also keeps it hidden when its parent is shown later.
    pWidget->setVisible(rec.GetBool("IsVisible"));
    out.pWidget = pWidget;
    return true;
}
