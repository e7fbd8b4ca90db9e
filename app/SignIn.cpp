/*
 * Sends every sign-in question through one replaceable function, which starts out running
 * CSignInDialog modally.
 */
#include "app/SignIn.h"

#include "app/SignInDialog.h"

SignInPrompt& SignInPromptHook()
{
    static SignInPrompt prompt = [](QWidget* pParent, const CSignInRequest& request, QString* pUser,
                                    QString* pPassword) {
        CSignInDialog dialog(request, pParent);
        // On cancel the caller's two strings stay untouched.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *pUser = dialog.User();
        *pPassword = dialog.Password();
        return true;
    };
    return prompt;
}

bool AskSignIn(QWidget* pParent, const CSignInRequest& request, QString* pUser, QString* pPassword)
{
    // Called through a copy: the prompt may replace the hook while it runs.
    const SignInPrompt prompt = SignInPromptHook();
    // An empty hook counts as a cancel; calling an empty std::function would throw.
    return prompt && prompt(pParent, request, pUser, pPassword);
}
