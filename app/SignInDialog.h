#pragma once

#include "app/SignIn.h"

#include <QDialog>

class QLineEdit;

// Asks for the user name and password a server or proxy wants. What is typed
// goes to the one that asked; a proxy's answer is kept in memory for the rest
// of the process (net/ProxyCredentials), never written anywhere.
class CSignInDialog : public QDialog
{
    Q_OBJECT

public:
    CSignInDialog(const CSignInRequest& request, QWidget* pParent);

    QString User() const;
    QString Password() const;

private:
    QLineEdit* m_pUser;
    QLineEdit* m_pPassword;
};
