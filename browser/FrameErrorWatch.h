#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QWebEnginePage;

// Tells when a document of a page, in its main frame or in any of its frames,
// arrives with an HTTP error status (400 or more). Qt WebEngine 6.4 reports the
// status of the main frame's load only, and a frame that answers an error with a
// body of its own (or with none) shows that body without any sign of failure;
// nothing in the page can read a document's status either. The engine's
// developer tools see every response, so the watch attaches a hidden tools page
// to the page and follows its network events. The tools' own front end is never
// loaded: that page runs nothing but the watch's script.
class CFrameErrorWatch : public QObject
{
    Q_OBJECT

public:
    // The watch belongs to pParent and lets go of pInspected when it goes,
    // unless the page went first.
    CFrameErrorWatch(QWebEnginePage* pInspected, QObject* pParent);
    ~CFrameErrorWatch() override;

    // True once the page's responses are followed, or once it is clear that
    // they cannot be (the tools page failed to start); loads may start then.
    bool IsSettled() const { return m_bSettled; }

signals:
    // IsSettled() became true.
    void settled();
    // A document of the page or of one of its frames answered with the error
    // status nStatus.
    void documentFailed(const QUrl& url, int nStatus);

private:
    void OnScriptMessage(const QString& strMessage);
    void Settle(bool bFollowing);

    QPointer<QWebEnginePage> m_pInspected;
    QWebEnginePage* m_pToolsPage;
    bool m_bSettled = false;
};
