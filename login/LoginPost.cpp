#include "login/LoginPost.h"

#include "app/SupportLog.h"
#include "login/BusyWindow.h"
#include "login/LoginReplyText.h"
#include "login/LoginUrls.h"
#include "net/CurlLibrary.h"
#include "net/PostForm.h"

#include <QElapsedTimer>

std::optional<std::string> PostLoginForm(const CLoginFields& login, const CSessionRecord& session, QWidget* pBusyWindow,
                                         QWidget* pCloseBox, std::string* pstrLibraryProblem)
{
    // Empty for an entry that is not a host with an optional port: nothing is
    // sent, and the login fails as any failed post does.
    const std::string strUrl = ComposeLoginUrl(login);
    // A name or password that the servers' code page cannot hold is not sent
    // at all either.
    const std::optional<std::string> body = ComposeLoginBodyInCodePage(login, session.m_nUserType, session.m_nCodePage);
    std::string strReply;
    std::string strContentType;
    bool bPosted = false;
    std::string strLibraryProblem;
    CPostCancel cancel;
    QElapsedTimer clock;
    clock.start();
    if (body && !strUrl.empty()) {
        // One post: what the user does meanwhile is dropped, but Escape or the
        // close box ends the wait.
        const CBusyWindow busy(pBusyWindow, pCloseBox, [&cancel] { cancel.Cancel(); });
        // A network library that fails its checks sends nothing.
        strLibraryProblem = CurlLibraryProblem();
        if (strLibraryProblem.empty())
            bPosted = PostForm(strUrl, *body, strReply, LoginPostLimits(), &cancel, &strContentType);
    }
    // The reply is read in the servers' code page, or in the one its
    // Content-Type names; one that does not read there is no usable reply.
    std::optional<std::string> reply =
        bPosted ? LoginReplyTextToUtf8(strReply, strContentType, session.m_nCodePage) : std::nullopt;
    // The address only: the form carries the password.
    const std::string strFailed =
        strLibraryProblem.empty() ? "failed" : "not sent, the network library is unusable: " + strLibraryProblem;
    const std::string strOutcome =
        strUrl.empty()         ? "not sent, the server entry is not a host with an optional port"
        : !body                ? "not sent, the name or password does not fit the servers' code page"
        : cancel.IsCancelled() ? "cancelled"
        : !bPosted             ? strFailed
        : reply                ? "answered"
                               : "answered, but not readable in code page "
                      + std::to_string(ReplyCodePage(strReply, strContentType, session.m_nCodePage));
    SupportLog("login post: " + (strUrl.empty() ? std::string("(no address)") : LoggableUrl(strUrl)) + " as user type "
               + std::to_string(session.m_nUserType) + ": " + strOutcome + " after " + std::to_string(clock.elapsed())
               + " ms");
    if (pstrLibraryProblem)
        *pstrLibraryProblem = strLibraryProblem;
    return reply;
}
