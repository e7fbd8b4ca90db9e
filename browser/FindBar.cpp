/*
 * Searches the page for the text in a field and shows the position among the matches. Typing,
 * Enter and the two buttons all end in Find(), which hands the text to the page; the page answers
 * later through a callback that reaches ShowResult(). Searching for an empty string is how both
 * Find() and Close() remove the highlighting. The bar does not own the page, which must stay alive
 * while the bar is in use.
 */
#include "browser/FindBar.h"

#include "browser/BrowserTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace {
// Enter finds the next match, Shift+Enter the previous one.
class CFindField : public QLineEdit
{
public:
    CFindField(CFindBar* pBar) : QLineEdit(pBar), m_pBar(pBar) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (event->modifiers() & Qt::ShiftModifier)
                m_pBar->FindPrevious();
            else
                m_pBar->FindNext();
            // The key is not passed on to QLineEdit, so returnPressed is never emitted for this
            // field.
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    CFindBar* m_pBar;
};

QToolButton* barButton(const QString& strText, QWidget* pParent)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setText(strText);
    pButton->setAutoRaise(true);
    return pButton;
}
}  // namespace

CFindBar::CFindBar(QWebEnginePage* pPage, QWidget* pParent)
    : QFrame(pParent), m_pPage(pPage), m_pField(new CFindField(this)), m_pResult(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    // The selector needs the object name set above, and keeps the border off the child widgets.
    setStyleSheet(QStringLiteral("#FindBar { background: #f3f5f8; border-top: 1px solid #c8d0da; }"));
    m_pField->setPlaceholderText(QString::fromUtf8(kTextFind));
    m_pField->setClearButtonEnabled(true);
    m_pField->setFixedWidth(220);
    m_pResult->setMinimumWidth(60);

    QToolButton* pPrevious = barButton(QString::fromUtf8(kTextFindPrevious), this);
    QToolButton* pNext = barButton(QString::fromUtf8(kTextFindNext), this);
    QToolButton* pClose = barButton(QStringLiteral("×"), this);
    pClose->setToolTip(QString::fromUtf8(kTextClose));

    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(6, 2, 6, 2);
    pLayout->setSpacing(4);
    pLayout->addWidget(m_pField);
    pLayout->addWidget(pPrevious);
    pLayout->addWidget(pNext);
    pLayout->addWidget(m_pResult);
    pLayout->addStretch(1);
    pLayout->addWidget(pClose);

    connect(pPrevious, &QToolButton::clicked, this, &CFindBar::FindPrevious);
    connect(pNext, &QToolButton::clicked, this, &CFindBar::FindNext);
    connect(pClose, &QToolButton::clicked, this, &CFindBar::Close);
    // textEdited fires for the user's changes only, so setting the field's text from code starts
    // no search.
    connect(m_pField, &QLineEdit::textEdited, this, [this] { Find(false); });
    // The shortcut works only while the focus is inside the bar, so Escape pressed in the page
    // still reaches the page.
    connect(new QShortcut(Qt::Key_Escape, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &CFindBar::Close);
    hide();
}

void CFindBar::Open()
{
    show();
    m_pField->setFocus(Qt::ShortcutFocusReason);
    m_pField->selectAll();
}

void CFindBar::Close()
{
    // Closing a hidden bar does nothing, so closed() is emitted once per opening. isHidden() asks
    // about the bar itself and stays false when merely its window is not visible.
    if (isHidden())
        return;
    hide();
    m_pResult->clear();
    m_pPage->findText(QString());
    emit closed();
}

void CFindBar::FindNext()
{
    Find(false);
}

void CFindBar::FindPrevious()
{
    Find(true);
}

QString CFindBar::ResultText() const
{
    return m_pResult->text();
}

void CFindBar::Find(bool bBackward)
{
    const QString strText = m_pField->text();
    // An emptied field must also drop the old count and highlighting, which would otherwise remain
    // from the last search.
    if (strText.isEmpty()) {
        m_pResult->clear();
        m_pPage->findText(QString());
        return;
    }
    // The result arrives asynchronously, possibly after the bar has been destroyed; the QPointer
    // is null by then and the result is dropped.
    QPointer<CFindBar> pThis(this);
    m_pPage->findText(strText, bBackward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags(),
                      [pThis](const QWebEngineFindTextResult& result) {
                          if (pThis)
                              pThis->ShowResult(result);
                      });
}

void CFindBar::ShowResult(const QWebEngineFindTextResult& result)
{
    // The third of twelve matches shows as "3/12"; without matches a fixed text replaces the
    // count.
    m_pResult->setText(result.numberOfMatches() > 0
                           ? QString::fromUtf8(kTextFindCount).arg(result.activeMatch()).arg(result.numberOfMatches())
                           : QString::fromUtf8(kTextFindNone));
}
