#pragma once

#include <QFrame>

class CDownloadItem;
class QVBoxLayout;
class QWebEngineDownloadRequest;

// A slim strip along the bottom of a browser view listing its downloads, one
// line each, with progress and a way to cancel. Hidden while it lists nothing.
class CDownloadBar : public QFrame
{
    Q_OBJECT

public:
    explicit CDownloadBar(QWidget* pParent);

    // Shows an accepted download until the user dismisses its line.
    void Add(QWebEngineDownloadRequest* pRequest);
    QList<CDownloadItem*> Items() const;

private:
    void Remove(CDownloadItem* pItem);

    QVBoxLayout* m_pLayout;
};
