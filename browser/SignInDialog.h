#pragma once

#include "browser/BrowserDialogs.h"

#include <QDialog>

class QLineEdit;

// Asks for the user name and password a server or proxy wants. What is typed
// lives only in the dialog and goes to the one request that asked.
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
