#pragma once

#include "app/LoginFields.h"
#include "skin/windows/UIWnd.h"

#include <QSize>

#include <string>

struct CSessionRecord;
class CSkinComboBox;
class CSkinEdit;
class CSkinButton;

// The modal window in which the user picks the server and the user type, types
// name and password and logs in. It reads Setting.ini when it is created,
// writes it back on every submit, posts the login form and ends its run with 1
// when the server accepts the login.
class CLoginWnd : public CUIWnd, public CLoginFields
{
public:
    // The login fills session, the record the main window carries. A notice
    // (the server's words when it has dropped the session) shows in the error
    // text from the start, until a login's outcome replaces it.
    explicit CLoginWnd(CSessionRecord& session, std::string strNotice = std::string());
    ~CLoginWnd() override;

    void InitSkinWndID() override;

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;

    int OnCreate(CREATESTRUCT* lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void InitControls();
    void OnSavePasswordClicked();
    void OnLoginSetting();
    void OnLoginSubmit();
    void ApplyLoginReply(bool bPosted, const std::string& strReply);

private:
    void SetErrorText(const std::string& strText);
    void ShowNotice();
    void PlaceNotice();

    CSessionRecord& m_session;
    std::string m_strNotice;
    QSize m_sizeErrorField;  // the error field's skin size, once a notice is shown
    CSkinComboBox* m_pCmbServer = nullptr;
    CSkinComboBox* m_pCmbUserType = nullptr;
    CSkinEdit* m_pEdtUser = nullptr;
    CSkinEdit* m_pEdtPassword = nullptr;
    CSkinButton* m_pChkSavePassword = nullptr;
    CSkinButton* m_pBtnSetting = nullptr;
    CSkinButton* m_pBtnSubmit = nullptr;
    CSkinButton* m_pBtnClose = nullptr;
};
