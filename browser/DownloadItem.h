#pragma once

#include <QFrame>
#include <QPointer>
#include <QWebEngineDownloadRequest>

class QLabel;
class QProgressBar;
class QToolButton;

// One download's line in the download bar: its file name and state, a thin
// progress bar while it runs, and a button that cancels it while it runs and
// dismisses the line once it has ended.
class CDownloadItem : public QFrame
{
    Q_OBJECT

public:
    CDownloadItem(QWebEngineDownloadRequest* pRequest, QWidget* pParent);
    ~CDownloadItem() override;

    QWebEngineDownloadRequest* Request() const { return m_pRequest; }
    QString StatusText() const;
    // Cancels a running download, dismisses an ended one.
    void ClickButton();

signals:
    void dismissed();

private:
    void Update();

    QPointer<QWebEngineDownloadRequest> m_pRequest;
    QLabel* m_pText;
    QProgressBar* m_pProgress;
    QLabel* m_pSize;  // after the bar, so that the growing count does not move it
    QToolButton* m_pOpenFolder;
    QToolButton* m_pButton;
};
