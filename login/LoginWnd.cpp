#include "login/LoginWnd.h"

#include "app/SessionRecord.h"
#include "app/Settings.h"
#include "app/SupportLog.h"
#include "login/LoginPost.h"
#include "login/LoginReply.h"
#include "skin/controls/AccessibleNames.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinComboBox.h"
#include "skin/controls/SkinEdit.h"
#include "skin/controls/SkinStatic.h"
#include "skin/data/RESOURCE.h"
#include "skin/windows/DataExchange.h"
#include "skin/windows/MessageBox.h"

#include <algorithm>
#include <utility>

namespace {
// The width of a notice: the form's, from the labels to the check box.
constexpr int kNoticeWidth = 400;

// The window's labels are drawn in its background, not static texts beside
// its fields, so it names its controls for assistive technology itself.
void nameControls(CUIWnd& wnd)
{
    const struct
    {
        UINT nID;
        const char* pszName;
    } names[] = {
        {IDC_CMB_LOGIN_USERTYPE, "用户类型"},   {IDC_CMB_LOGIN_SERVERLIST, "服务器地址"},
        {IDC_EDT_LOGIN_USER, "用户名"},         {IDC_EDT_LOGIN_PASSWORD, "密码"},
        {IDC_CHK_LOGIN_BAOCUNMIMA, "记住密码"}, {IDC_BTN_LOGIN_SETTING, "设置"},
        {IDC_BTN_LOGIN_SUBMIT, "登录"},         {IDC_BTN_LOGIN_CLOSE, "关闭"},
    };
    SetControlAccessibleName(wnd.GetSafeHwnd(), QStringLiteral("用户登录"));
    for (const auto& name : names)
        SetControlAccessibleName(wnd.GetDlgItem(name.nID), QString::fromUtf8(name.pszName));
}
}  // namespace

CLoginWnd::CLoginWnd(CSessionRecord& session, std::string strNotice)
    : m_session(session), m_strNotice(std::move(strNotice))
{}

CLoginWnd::~CLoginWnd() = default;

void CLoginWnd::InitSkinWndID()
{
    m_nSkinWndID = IDW_LOGIN;
}

const MessageMap* CLoginWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MapCreate<&CLoginWnd::OnCreate>(),
        MapSize<&CLoginWnd::OnSize>(),
        MapCommand<IDC_CHK_LOGIN_BAOCUNMIMA, &CLoginWnd::OnSavePasswordClicked>(),
        MapCommand<IDC_BTN_LOGIN_SETTING, &CLoginWnd::OnLoginSetting>(),
        MapCommand<IDC_BTN_LOGIN_SUBMIT, &CLoginWnd::OnLoginSubmit>(),
    };
    static const MessageMap map{CUIWnd::GetThisMessageMap(), entries};
    return &map;
}

const MessageMap* CLoginWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

void CLoginWnd::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_CMB_LOGIN_SERVERLIST, m_strServerAddr);
    DDX_Text(pDX, IDC_EDT_LOGIN_USER, m_strUser);
    DDX_Text(pDX, IDC_EDT_LOGIN_PASSWORD, m_strPassword);
    DDX_Check(pDX, IDC_CHK_LOGIN_BAOCUNMIMA, m_nSavePassword);
}

int CLoginWnd::OnCreate(CREATESTRUCT* lpCreateStruct)
{
    if (CUIWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    ReadSettings(SettingsFilePath(), *this, m_session);
    UpdateData(false);
    InitControls();
    if (!m_strNotice.empty())
        ShowNotice();
    return 0;
}

void CLoginWnd::InitControls()
{
    m_pCmbServer = qobject_cast<CSkinComboBox*>(GetDlgItem(IDC_CMB_LOGIN_SERVERLIST));
    m_pCmbUserType = qobject_cast<CSkinComboBox*>(GetDlgItem(IDC_CMB_LOGIN_USERTYPE));
    m_pEdtUser = qobject_cast<CSkinEdit*>(GetDlgItem(IDC_EDT_LOGIN_USER));
    m_pEdtPassword = qobject_cast<CSkinEdit*>(GetDlgItem(IDC_EDT_LOGIN_PASSWORD));
    m_pChkSavePassword = qobject_cast<CSkinButton*>(GetDlgItem(IDC_CHK_LOGIN_BAOCUNMIMA));
    m_pBtnSetting = qobject_cast<CSkinButton*>(GetDlgItem(IDC_BTN_LOGIN_SETTING));
    m_pBtnSubmit = qobject_cast<CSkinButton*>(GetDlgItem(IDC_BTN_LOGIN_SUBMIT));
    m_pBtnClose = qobject_cast<CSkinButton*>(GetDlgItem(IDC_BTN_LOGIN_CLOSE));

    if (m_pChkSavePassword)
        m_pChkSavePassword->setChecked(m_nSavePassword != 0);
    if (m_pCmbUserType) {
        m_pCmbUserType->InsertString(0, QStringLiteral("普通用户"));
        m_pCmbUserType->InsertString(1, QStringLiteral("管理员"));
        m_pCmbUserType->SetCurSel(m_session.m_nUserType);
    }
    nameControls(*this);
    // Enter submits, as a press of the submit button would.
    if (m_pBtnSubmit)
        m_pBtnSubmit->m_bDefault = true;
    UpdateData(true);
}

void CLoginWnd::OnSavePasswordClicked()
{
    UpdateData(true);
    if (m_pChkSavePassword)
        m_pChkSavePassword->setChecked(m_nSavePassword != 0);
    UpdateData(false);
}

void CLoginWnd::OnLoginSetting()
{
    AfxMessageBox("IDC_BTN_LOGIN_SETTING", MB_OK);
}

void CLoginWnd::OnLoginSubmit()
{
    UpdateData(true);
    CSessionRecord& session = m_session;
    const int nSel = m_pCmbUserType ? m_pCmbUserType->GetCurSel() : -1;
    session.m_nUserType = nSel < 0 ? 0 : nSel;
    WriteSettings(SettingsFilePath(), *this, session);

    std::string strLibraryProblem;
    const std::optional<std::string> reply =
        PostLoginForm(*this, session, GetSafeHwnd(), m_pBtnClose, &strLibraryProblem);
    if (!strLibraryProblem.empty()) {
        SetErrorText(kNetworkUnusableText);
        UpdateData(false);
        return;
    }
    ApplyLoginReply(reply.has_value(), reply.value_or(std::string()));
}

void CLoginWnd::ApplyLoginReply(bool bPosted, const std::string& strReply)
{
    const CLoginOutcome outcome = ApplyLoginReplyData(bPosted, strReply, *this, m_session);
    if (bPosted)
        SupportLog(outcome.m_bAccepted ? "login accepted" : "login refused by the server");
    if (outcome.m_bAccepted) {
        EndModal();
        UpdateData(false);
        return;
    }
    SetErrorText(outcome.m_strError);
    UpdateData(false);
}

void CLoginWnd::ShowNotice()
{
    auto* pError = qobject_cast<CSkinStatic*>(GetDlgItem(IDC_STA_LOGIN_ERROR));
    if (!pError)
        return;
    // A server's words are longer than a refusal's: they wrap onto a second
    // line of a wider field (PlaceNotice), end in an ellipsis where they do
    // not fit, and show whole as the field's tool tip.
    pError->m_look.bMultiline = true;
    pError->m_look.bEndEllipsis = true;
    pError->m_look.textAlign = Qt::AlignHCenter | Qt::AlignVCenter;
    // Its background was cut from the window's at the skin size; the wider
    // field shows the window's own instead.
    pError->m_look.bk.fill(QImage());
    pError->setToolTip(QString::fromStdString(m_strNotice));
    m_sizeErrorField = pError->size();
    PlaceNotice();
    SetErrorText(m_strNotice);
}

void CLoginWnd::PlaceNotice()
{
    auto* pError = qobject_cast<CSkinStatic*>(GetDlgItem(IDC_STA_LOGIN_ERROR));
    if (!pError || m_sizeErrorField.isEmpty())
        return;
    // The form's width above the fields, centred, and twice the field's
    // height about the same middle.
    const int nWindowWidth = GetClientRect().width();
    const int nWidth = std::min(kNoticeWidth, nWindowWidth - m_sizeErrorField.height());
    const int nMiddle = pError->geometry().center().y();
    pError->setGeometry(
        QRect((nWindowWidth - nWidth) / 2, nMiddle - m_sizeErrorField.height(), nWidth, m_sizeErrorField.height() * 2));
}

void CLoginWnd::OnSize(UINT nType, int cx, int cy)
{
    CUIWnd::OnSize(nType, cx, cy);
    // The kit's layout puts the field back at its skin place and size.
    PlaceNotice();
}

void CLoginWnd::SetErrorText(const std::string& strText)
{
    if (auto* pError = qobject_cast<CSkinStatic*>(GetDlgItem(IDC_STA_LOGIN_ERROR)))
        pError->SetText(QString::fromStdString(strText));
}
