/*
 * Shows one download request as a row of widgets and ties the request's lifetime to that row. The
 * request's change signals all lead to Update(), which redraws the whole row from the request's
 * current state instead of tracking what changed. The button either cancels the request, whose
 * signals then redraw the row, or emits dismissed() for the owner to remove it. The request is
 * held through a QPointer, since it may be deleted before the row.
 */
#include "browser/DownloadItem.h"

#include "browser/BrowserTexts.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QToolButton>
#include <QUrl>

CDownloadItem::CDownloadItem(QWebEngineDownloadRequest* pRequest, QWidget* pParent)
    : QFrame(pParent), m_pRequest(pRequest), m_pText(new QLabel(this)), m_pProgress(new QProgressBar(this)),
      m_pSize(new QLabel(this)), m_pOpenFolder(new QToolButton(this)), m_pButton(new QToolButton(this))
{
    // The text contains a file name that may come from a server; a label left on automatic format
    // could render it as markup.
    m_pText->setTextFormat(Qt::PlainText);
    m_pProgress->setTextVisible(false);
    m_pProgress->setFixedSize(140, 6);
    m_pOpenFolder->setText(QString::fromUtf8(kTextOpenFolder));
    m_pOpenFolder->setAutoRaise(true);
    m_pButton->setAutoRaise(true);

    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(8);
    // Everything of one download sits together at the left.
    pLayout->addWidget(m_pText);
    pLayout->addWidget(m_pProgress);
    pLayout->addWidget(m_pSize);
    pLayout->addWidget(m_pOpenFolder);
    pLayout->addWidget(m_pButton);
    pLayout->addStretch(1);

    connect(m_pButton, &QToolButton::clicked, this, &CDownloadItem::ClickButton);
    connect(m_pOpenFolder, &QToolButton::clicked, this, [this] {
        if (m_pRequest)
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_pRequest->downloadDirectory()));
    });
    connect(pRequest, &QWebEngineDownloadRequest::receivedBytesChanged, this, &CDownloadItem::Update);
    connect(pRequest, &QWebEngineDownloadRequest::totalBytesChanged, this, &CDownloadItem::Update);
    connect(pRequest, &QWebEngineDownloadRequest::stateChanged, this, &CDownloadItem::Update);
    connect(pRequest, &QWebEngineDownloadRequest::isFinishedChanged, this, &CDownloadItem::Update);
    // The request may have been accepted before this row existed, so its present state is drawn
    // now instead of waiting for the next signal.
    Update();
}

CDownloadItem::~CDownloadItem()
{
    if (!m_pRequest)
        return;
    // Nothing may go on writing once no view shows it.
    if (!m_pRequest->isFinished())
        m_pRequest->cancel();
    // The row takes over the request: destroying the row also disposes of the request, so nobody
    // may keep using it afterwards.
    m_pRequest->deleteLater();
}

QString CDownloadItem::StatusText() const
{
    return m_pText->text();
}

void CDownloadItem::ClickButton()
{
    // Cancelling keeps the row, which then shows the cancelled text; a second click dismisses it.
    // A request that is already gone counts as ended.
    if (m_pRequest && !m_pRequest->isFinished())
        m_pRequest->cancel();
    else
        emit dismissed();
}

void CDownloadItem::Update()
{
    if (!m_pRequest)
        return;
    const QString strName = m_pRequest->downloadFileName();
    const qint64 nReceived = m_pRequest->receivedBytes();
    const qint64 nTotal = m_pRequest->totalBytes();
    const QLocale locale;
    QString strText;
    QString strSize;
    switch (m_pRequest->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        strText = QString::fromUtf8(kTextDownloading).arg(strName);
        strSize = locale.formattedDataSize(nReceived);
        // The total is not positive while the size is unknown; then only the received amount is
        // shown.
        if (nTotal > 0)
            strSize += QStringLiteral(" / ") + locale.formattedDataSize(nTotal);
        break;
    case QWebEngineDownloadRequest::DownloadCompleted: strText = QString::fromUtf8(kTextDownloaded).arg(strName); break;
    case QWebEngineDownloadRequest::DownloadCancelled:
        strText = QString::fromUtf8(kTextDownloadCancelled).arg(strName);
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        // Both values go into one arg() call, so a "%2" inside the file name is not taken for the
        // place of the reason.
        strText = QString::fromUtf8(kTextDownloadFailed).arg(strName, m_pRequest->interruptReasonString());
        break;
    }
    m_pText->setText(strText);
    m_pSize->setText(strSize);
    m_pSize->setVisible(!strSize.isEmpty());

    const bool bRunning = !m_pRequest->isFinished();
    m_pProgress->setVisible(bRunning);
    // An unknown total shows a busy bar.
    m_pProgress->setRange(0, nTotal > 0 ? 1000 : 0);
    // Bytes are scaled to 0..1000 because the bar takes int and large files exceed it: 512 of 2048
    // bytes gives 250. The range is set beforehand, as the bar ignores a value outside its range.
    if (nTotal > 0)
        m_pProgress->setValue(static_cast<int>(nReceived * 1000 / nTotal));
    m_pOpenFolder->setVisible(m_pRequest->state() == QWebEngineDownloadRequest::DownloadCompleted);
    m_pButton->setText(bRunning ? QString::fromUtf8(kTextCancel) : QStringLiteral("×"));
    m_pButton->setToolTip(bRunning ? QString::fromUtf8(kTextCancel) : QString::fromUtf8(kTextClose));
}
