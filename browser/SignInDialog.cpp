/*
 * Builds the sign-in form from a request and hands back what was typed. The buttons only close the
 * dialog with a result, so User() and Password() are read afterwards, while the dialog still
 * exists.
 */
#include "browser/SignInDialog.h"

#include "browser/BrowserTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSignInDialog::CSignInDialog(const CSignInRequest& request, QWidget* pParent)
    : QDialog(pParent), m_pUser(new QLineEdit(this)), m_pPassword(new QLineEdit(this))
{
    setWindowTitle(DialogCaption());
    // A non-empty proxy host means the proxy is asking, so its name is shown in place of the URL's
    // host.
    const bool bProxy = !request.m_strProxyHost.isEmpty();
    QString strText = QString::fromUtf8(bProxy ? kTextSignInProxy : kTextSignInServer)
                          .arg(bProxy ? request.m_strProxyHost : request.m_url.host());
    if (!request.m_strRealm.isEmpty())
        strText += u'\n' + QString::fromUtf8(kTextSignInRealm).arg(request.m_strRealm);
    auto* pText = new QLabel(strText, this);
    // The realm is text from the other side: as plain text, HTML tags in it are displayed
    // literally rather than rendered.
    pText->setTextFormat(Qt::PlainText);
    pText->setWordWrap(true);

    m_pPassword->setEchoMode(QLineEdit::Password);
    // Made without a parent: addLayout below hands it to pLayout.
    auto* pForm = new QFormLayout;
    pForm->addRow(QString::fromUtf8(kTextUserName), m_pUser);
    pForm->addRow(QString::fromUtf8(kTextPassword), m_pPassword);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kTextSignIn));
    pButtons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(kTextCancel));
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pText);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pButtons);
    setMinimumWidth(360);
}

QString CSignInDialog::User() const
{
    return m_pUser->text();
}

QString CSignInDialog::Password() const
{
    return m_pPassword->text();
}
