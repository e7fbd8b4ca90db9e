/*
 * Stacks one CDownloadItem per download in a vertical layout, showing itself when a line is added
 * and hiding when the last is dismissed.
 */
#include "browser/DownloadBar.h"

#include "browser/DownloadItem.h"

#include <QVBoxLayout>

CDownloadBar::CDownloadBar(QWidget* pParent) : QFrame(pParent), m_pLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DownloadBar"));
    setStyleSheet(QStringLiteral("#DownloadBar { background: #f3f5f8; border-top: 1px solid #c8d0da; }"));
    m_pLayout->setContentsMargins(6, 2, 6, 2);
    m_pLayout->setSpacing(0);
    hide();
}

void CDownloadBar::Add(QWebEngineDownloadRequest* pRequest)
{
    auto* pItem = new CDownloadItem(pRequest, this);
    connect(pItem, &CDownloadItem::dismissed, this, [this, pItem] { Remove(pItem); });
    m_pLayout->addWidget(pItem);
    show();
}

QList<CDownloadItem*> CDownloadBar::Items() const
{
    return findChildren<CDownloadItem*>(Qt::FindDirectChildrenOnly);
}

void CDownloadBar::Remove(CDownloadItem* pItem)
{
    // Taken out of the layout first, because deleteLater() leaves the item alive for now; deleting
    // at once would destroy it inside its own dismissed signal.
    m_pLayout->removeWidget(pItem);
    pItem->deleteLater();
    if (m_pLayout->isEmpty())
        hide();
}
