#pragma once

#include "app/LoginFields.h"
#include "app/SessionRecord.h"

#include <optional>
#include <string>

class QWidget;

// One login post, made as a press of the submit button makes it: the address
// and the form composed from login for session's user type (LoginUrls.h;
// nothing is sent for a server entry, name or password those rules refuse),
// PostForm with the login's limits, the cookies read from and stored into the
// process's one store. While the post runs pBusyWindow takes no input
// (CBusyWindow); Escape, the system's close or a press on pCloseBox cancel it.
// Returns the answer read into UTF-8 (LoginReplyTextToUtf8), or nothing when
// no usable answer came. A network library that fails its checks sends
// nothing, and what it fails is put in *pstrLibraryProblem (left empty
// otherwise). The support log gets the address and the outcome, never the
// form.
std::optional<std::string> PostLoginForm(const CLoginFields& login, const CSessionRecord& session, QWidget* pBusyWindow,
                                         QWidget* pCloseBox, std::string* pstrLibraryProblem);
