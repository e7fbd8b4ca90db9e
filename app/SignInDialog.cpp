/*
 * Builds the sign-in window in its constructor and keeps the typed texts in two line edits. The
 * buttons end the dialog through accept or reject, and User and Password read the edits
 * afterwards, so the caller must fetch both before the dialog is destroyed.
 */
#include "app/SignInDialog.h"

#include "skin/document/ResourceStore.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr char kTextSignInServer[] = "服务器 %1 要求输入用户名和密码。";
constexpr char kTextSignInProxy[] = "代理服务器 %1 要求输入用户名和密码。";
constexpr char kTextSignInRealm[] = "提示：%1";
constexpr char kTextUserName[] = "用户名：";
constexpr char kTextPassword[] = "密码：";
constexpr char kTextSignIn[] = "登录";
constexpr char kTextCancel[] = "取消";

// The caption of the client's dialogs: the application's name.
QString caption()
{
    const std::string strCaption = LoadStringResource(57344);
    return strCaption.empty() ? QStringLiteral("Tarvik_client") : QString::fromStdString(strCaption);
}
}  // namespace

CSignInDialog::CSignInDialog(const CSignInRequest& request, QWidget* pParent)
    : QDialog(pParent), m_pUser(new QLineEdit(this)), m_pPassword(new QLineEdit(this))
{
    setWindowTitle(caption());
    const bool bProxy = !request.m_strProxyHost.isEmpty();
    QString strText = QString::fromUtf8(bProxy ? kTextSignInProxy : kTextSignInServer)
                          .arg(bProxy ? request.m_strProxyHost : request.m_url.host());
    // The realm is put into its own template before being appended, so a "%1" inside it stays as
    // text.
    if (!request.m_strRealm.isEmpty())
        strText += u'\n' + QString::fromUtf8(kTextSignInRealm).arg(request.m_strRealm);
    auto* pText = new QLabel(strText, this);
    // The realm is the server's text; QLabel's default format would render markup in it.
    pText->setTextFormat(Qt::PlainText);
    pText->setWordWrap(true);

    m_pPassword->setEchoMode(QLineEdit::Password);
    // Has no parent until addLayout below hands it to pLayout.
    auto* pForm = new QFormLayout;
    pForm->addRow(QString::fromUtf8(kTextUserName), m_pUser);
    pForm->addRow(QString::fromUtf8(kTextPassword), m_pPassword);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the captions change; the buttons keep their roles, so accepted and rejected still fire.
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
    // Returns the typed text, as the echo mode masks only the display.
    return m_pPassword->text();
}
