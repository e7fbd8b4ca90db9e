/*
 * Takes a new download from the save dialog to the download bar, logging its start and its end.
 * The order matters: the target folder and name must be set before accept(), after which the
 * engine no longer takes them, and the bar gets only accepted requests.
 */
#include "browser/Downloads.h"

#include "app/SupportLog.h"

#include "browser/BrowserDialogs.h"
#include "browser/DownloadBar.h"
#include "browser/FocusReturn.h"
#include "browser/WebPage.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineView>

void HandleDownloadRequest(QWebEngineDownloadRequest* pRequest)
{
    // A request in another state has already been answered.
    if (!pRequest || pRequest->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    auto* pPage = qobject_cast<CWebPage*>(pRequest->page());
    CDownloadBar* pBar = pPage ? pPage->DownloadBarForDownload() : nullptr;

    QString strName = pRequest->suggestedFileName();
    if (strName.isEmpty())
        strName = pRequest->downloadFileName();
    // For a download without a CWebPage there is no bar, and the dialog opens without a parent.
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    QString strPath;
    {
        // The block ends the guard's life right after the dialog closes, which is when the focus
        // goes back to the view.
        const CFocusReturn focusReturn(pPage ? QWebEngineView::forPage(pPage) : nullptr);
        strPath = BrowserDialogs().saveAs(pBar ? pBar->window() : nullptr, folder.filePath(strName));
    }
    if (strPath.isEmpty()) {
        pRequest->cancel();
        return;
    }
    // For example, "/tmp/docs/a.pdf" splits into the folder "/tmp/docs" and the name "a.pdf".
    const QFileInfo target(strPath);
    pRequest->setDownloadDirectory(target.absolutePath());
    pRequest->setDownloadFileName(target.fileName());
    pRequest->accept();
    const std::string strWhat = "download of " + target.fileName().toStdString() + " from "
                                + LoggableUrl(pRequest->url().toString().toStdString());
    SupportLog(strWhat + ": started");
    QObject::connect(pRequest, &QWebEngineDownloadRequest::isFinishedChanged, pRequest, [pRequest, strWhat] {
        if (!pRequest->isFinished())
            return;
        switch (pRequest->state()) {
        case QWebEngineDownloadRequest::DownloadCompleted: SupportLog(strWhat + ": completed"); break;
        case QWebEngineDownloadRequest::DownloadCancelled: SupportLog(strWhat + ": cancelled"); break;
        default: SupportLog(strWhat + ": failed, " + pRequest->interruptReasonString().toStdString()); break;
        }
    });
    if (pBar)
        pBar->Add(pRequest);
}
